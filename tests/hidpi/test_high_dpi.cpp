// SPDX-License-Identifier: MIT
// The label on a screen of device pixel ratio KX_TEST_RATIO (set through
// QT_SCALE_FACTOR): the glyphs of every word sit where Qt's own drawText
// puts them at that ratio, and the layout stays in logical pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqttest::RenderAt;

using kxqt::TKxLabel;

qreal ExpectedRatio() {
  const char* Text = std::getenv("KX_TEST_RATIO");
  return Text != nullptr ? std::atof(Text) : 1.0;
}

// Device pixels that lie wholly inside the logical rectangle R.
QRect InnerPixels(const QRect& R, qreal Ratio) {
  const int Left = static_cast<int>(std::ceil(R.left() * Ratio));
  const int Top = static_cast<int>(std::ceil(R.top() * Ratio));
  const int Right = static_cast<int>(std::floor((R.left() + R.width()) * Ratio));
  const int Bottom = static_cast<int>(std::floor((R.top() + R.height()) * Ratio));
  return QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1));
}

// Word drawn by Qt in Font at (X, Baseline) on a white image of Size device
// pixels at Ratio.
QImage DrawnByQt(const QSize& Size, qreal Ratio, const QFont& Font, const QString& Word, int X, int Baseline) {
  QImage I(Size, QImage::Format_RGB32);
  I.setDevicePixelRatio(Ratio);
  I.fill(Qt::white);
  QPainter P(&I);
  P.setPen(Qt::black);
  P.setFont(Font);
  P.drawText(QPointF(X, Baseline), Word);
  return I;
}

TEST(HighDpi, WordsLookAsQtDrawsThemAtTheScreensRatio) {
  const qreal Ratio = ExpectedRatio();
  struct Family {
    const char* Name;
    int Points;
  };
  for (const Family& F : {Family{"Tahoma", 8}, Family{"DejaVu Sans", 12}}) {
    SCOPED_TRACE(F.Name);
    QWidget Window;
    Window.resize(700, 120);
    auto* L = new TKxLabel(&Window);
    L->setColor(Qt::white);
    L->setFont(QFont(QString::fromUtf8(F.Name), F.Points));
    L->setCaption(
        QStringLiteral("example.org scale any Wave <b>example.org scale Wave</b> <i>example.org any Wave</i>"));
    Window.show();
    QApplication::processEvents();
    ASSERT_EQ(L->devicePixelRatioF(), Ratio) << "QT_SCALE_FACTOR did not reach the screen";

    const QImage Shown = L->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Shown.size(), (QSizeF(L->size()) * Ratio).toSize());
    int Words = 0;
    for (const auto& Line : kxqttest::EngineOf(*L).Lines()) {
      for (const kx::TPlacedItem W : Line.Items) {
        if (W.Text().empty() || W.Text() == u" ") continue;
        ++Words;
        const QString Word = QStringView(W.Text()).toString();
        const kx::TWordInfo& Format = W.Word();
        SCOPED_TRACE(Word.toStdString() + ((Format.Style & kx::fsBold) ? " bold" : "") +
                     ((Format.Style & kx::fsItalic) ? " italic" : ""));
        // Qt's defaults but for the family, size and style.
        QFont Font{QString::fromUtf8(F.Name)};
        Font.setPixelSize(kxqt::FontPixelSize(Format.FontSize));
        Font.setBold((Format.Style & kx::fsBold) != 0);
        Font.setItalic((Format.Style & kx::fsItalic) != 0);
        const QRect Box = kxqttest::ToQRect(W.Rect());
        const QRect Inner = InnerPixels(Box, Ratio);
        const QImage Expected = Shown.copy(Inner);
        // The label's baseline is its own business: some row of the box.
        std::optional<int> Baseline;
        for (int B = Box.top(); B <= Box.bottom() && !Baseline; ++B)
          if (DrawnByQt(Shown.size(), Ratio, Font, Word, Box.left(), B).copy(Inner) == Expected) Baseline = B;
        EXPECT_TRUE(Baseline.has_value()) << "the glyphs are placed otherwise than by QPainter::drawText";
      }
    }
    EXPECT_EQ(Words, 10);
  }
}

// Logical sizes: the same caption is as wide at any ratio, within the
// rounding up of each word to whole logical pixels, as the text's advance.
TEST(HighDpi, TheLayoutStaysInLogicalPixels) {
  const qreal Ratio = ExpectedRatio();
  QWidget Window;
  auto* L = new TKxLabel(&Window);
  L->setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
  L->setCaption(QStringLiteral("one two three four five six seven eight nine ten"));
  Window.show();
  QApplication::processEvents();
  ASSERT_EQ(L->devicePixelRatioF(), Ratio);
  QFont Font(QStringLiteral("DejaVu Sans"));
  Font.setPixelSize(16);
  const qreal Advance =
      QFontMetricsF(Font).horizontalAdvance(QStringLiteral("one two three four five six seven eight nine ten"));
  // Ten words and nine spaces, each rounded up at most one pixel.
  EXPECT_GE(L->width(), std::floor(Advance));
  EXPECT_LE(L->width(), std::ceil(Advance) + 19);
}

// The shared caches of widths and shaped texts change no pixel at this
// ratio: a label measuring and shaping everything anew shows the same
// picture, before and while a link is hovered, next to labels that filled
// the caches first. Sizes stay where Qt draws glyphs from its glyph cache
// (up to 64 device pixels): past that it fills outlines, and a glyph run
// and drawText may then differ by a few levels of grey at glyph edges.
TEST(HighDpi, CachingChangesNoPixel) {
  const qreal Ratio = ExpectedRatio();
  const QString Caption = QStringLiteral(
      "<i>fifty fjords</i> <b>bold <i>both</i></b> <u>under</u> <s>struck</s> <fs:4>tiny</fs> "
      "<fs:20>Big gjpqy</fs> <bc:clYellow>back ground</bc> \u00C9\u00C5 &euro; a\tb <a>link <i>it</i></a> "
      "<fs:14><i>overhanging italic f</i></fs> <b><i>Vf/</i></b>");
  QWidget Window;
  Window.resize(700, 300);
  TKxLabel* Labels[3];
  for (int I = 0; I < 3; ++I) {
    Labels[I] = new TKxLabel(&Window);
    Labels[I]->setColor(Qt::white);
    Labels[I]->setAutoSizeWidth(false);
    Labels[I]->setGeometry(0, 100 * I, 300, 90);
    if (I == 2) kxqttest::MeasurerOf(*Labels[I]).SetCaching(false);
    Labels[I]->setCaption(Caption);
  }
  Window.show();
  QApplication::processEvents();
  ASSERT_EQ(Labels[0]->devicePixelRatioF(), Ratio);
  // The uncached label first, then the cached one.
  const QImage Uncached = kxqttest::Grab(*Labels[2]);
  EXPECT_EQ(kxqttest::PixelDifference(kxqttest::Grab(*Labels[1]), Uncached), "");
  for (TKxLabel* L : {Labels[1], Labels[2]}) {
    for (const auto& R : kxqttest::EngineOf(*L).LinkRects()) {
      if (!R->Painted || R->Rect.Right <= R->Rect.Left) continue;
      kxqttest::SendMouse(*L, QEvent::MouseMove,
                          QPoint((R->Rect.Left + R->Rect.Right) / 2, (R->Rect.Top + R->Rect.Bottom) / 2));
      break;
    }
  }
  EXPECT_EQ(kxqttest::PixelDifference(kxqttest::Grab(*Labels[1]), kxqttest::Grab(*Labels[2])), "");
}

// At the screen's ratio the label blends its glyphs itself; drawn straight
// onto 32-bit images at whole device pixels (the whole label, moved, and
// parts of it) it shows the pixels of its picture through the paint tiles
// (an image of another format). Underlined and struck-out words, and glyphs
// Qt fills as outlines, send the label through the tiles at a scale; the
// words and back colours around them, and selections, are drawn straight.
TEST(HighDpi, StraightOntoTheImageOrThroughTheTilesThePixelsAgree) {
  const qreal Ratio = ExpectedRatio();
  const QString Captions[] = {
      QStringLiteral("Plain words, <b>bold</b> and <i>italic fij</i> ones, <fs:14>bigger</fs>, <bc:clYellow>back "
                     "<fc:clRed>red</fc></bc> <a>a link</a><br><fs:5>tiny</fs> <t:300>tabbed <b><i>Vf/</i></b>"),
      QStringLiteral("<u>Underlined words</u> and <s>struck ones</s>, <b><u>bold underlined</u></b>, <i><s>italic "
                     "struck</s></i>, <fs:14><u><s>big and both</s></u></fs> <bc:clYellow>back <fc:clRed>red</fc></bc>"
                     " <a>a link</a> <i>fij</i><br><fs:5><u>tiny underline</u></fs> <t:300><u>tabbed</u>"),
      QStringLiteral("<fs:60>Wg</fs> <u>after a big one</u>"),
  };
  std::mt19937 Random(20270102);
  for (const QString& Caption : Captions) {
    SCOPED_TRACE(Caption.toStdString());
    QWidget Window;
    auto* L = new TKxLabel(&Window);
    L->setColor(Qt::white);
    L->setAutoSizeWidth(false);
    L->resize(700, 10);
    L->setCaption(Caption);
    L->setSelectable(true);
    L->setSelection(30, 60);
    Window.show();
    QApplication::processEvents();
    ASSERT_EQ(L->devicePixelRatioF(), Ratio);
    const QRect All = L->rect();
    const QImage Tiled = RenderAt(*L, All, Ratio, QImage::Format_ARGB32);
    for (const QImage::Format Format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      EXPECT_EQ(kxqttest::PixelDifference(RenderAt(*L, All, Ratio, Format), Tiled), "") << "format " << Format;
      const QImage Shifted = RenderAt(*L, All, Ratio, Format, QPoint(5, 2));
      EXPECT_EQ(kxqttest::PixelDifference(Shifted.copy(QRect(QPoint(5, 2), Tiled.size())), Tiled), "")
          << "shifted, format " << Format;
      for (int N = 0; N < 40; ++N) {
        // Corners on multiples of 4 logical pixels: whole device pixels at
        // 1.25, 1.5, 2 and 3.
        std::uniform_int_distribution<int> X(0, All.width() / 4), Y(0, All.height() / 4);
        std::uniform_int_distribution<int> W(1, All.width()), H(1, N % 2 == 0 ? 6 : All.height());
        const QRect Source = QRect(4 * X(Random), 4 * Y(Random), W(Random), H(Random)) & All;
        if (Source.isEmpty()) continue;
        const QRect Device(QPoint(qRound(Source.x() * Ratio), qRound(Source.y() * Ratio)),
                           (QSizeF(Source.size()) * Ratio).toSize());
        EXPECT_EQ(kxqttest::PixelDifference(RenderAt(*L, Source, Ratio, Format), Tiled.copy(Device)), "")
            << "part at " << Source.x() << "," << Source.y() << " " << Source.width() << "x" << Source.height()
            << ", format " << Format;
      }
    }
  }
}

}  // namespace
