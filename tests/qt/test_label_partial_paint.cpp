// SPDX-License-Identifier: MIT
// Repainting any part of a label gives exactly the pixels of a full paint
// there: through QWidget::render with random source rectangles, through
// the real paint path of a label in a scroll area scrolled by small steps,
// and after hovering a link, where only the link is repainted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "demo_texts.h"
#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqttest::RenderAt;

using kxqt::TKxLabel;

struct Caption {
  const char* Name;
  std::u16string Text;
  std::function<void(TKxLabel&)> Setup;
};

// The label's item showing Text, for hovering it.
QPoint CentreOf(const TKxLabel& L, std::u16string_view Text) {
  for (const auto& Line : kxqttest::EngineOf(L).Lines())
    for (const kx::TPlacedItem W : Line.Items)
      if (W.Text() == Text) return kxqttest::ToQRect(W.Rect()).center();
  ADD_FAILURE() << "no placed item with that text";
  return {};
}

std::vector<Caption> Captions() {
  return {
      {"memo", kxdemo::MemoText(), nullptr},
      {"help text", std::u16string(kxdemo::HelpText()),
       [](TKxLabel& L) {
         L.setAutoSizeWidth(false);
         L.resize(700, L.height());  // wider than a paint tile
       }},
      {"selection over many lines", std::u16string(kxdemo::HelpText()),
       [](TKxLabel& L) {
         L.setAutoSizeWidth(false);
         L.resize(700, L.height());
         L.setSelectable(true);
         L.setSelection(150, 1500);  // line ends of wrapped lines and of <br> among them
       }},
      {"decorations",
       u"<u>Underline</u> and <s>Strikeout</s>, <b><u>bold underlined</u></b>, <i><s>italic struck</s></i>,"
       u" <fs:14><u><s>big and both</s></u></fs><br><fs:5><u>tiny underline</u></fs>",
       nullptr},
      {"hovered link", u"Go to <a>the example page</a> or <a>elsewhere</a> <u>now</u>.",
       [](TKxLabel& L) {
         const QPoint P = CentreOf(L, u"example");
         kxqttest::SendMouse(L, QEvent::MouseMove, P);
       }},
      {"back colours", u"<bc:clYellow>yellow <bc:clAqua>aqua</bc> back</bc> <fc:clRed><bc:clNavy>red on navy</bc></fc>",
       nullptr},
      {"tabs", u"one\ttwo<t:120>three<tf:40>four<br>\tfive<t:300>six", nullptr},
      {"ellipsis", u"Averyveryverylongwordthatcannotfitanywhere and more words that wrap at the limit",
       [](TKxLabel& L) { L.setMaxWidth(90); }},
      {"huge sizes", u"<fs:200>Wg</fs><fs:60><i><u>big</u></i></fs>", nullptr},
      {"clipped italics", u"<i>fff</i><i><fs:30>ffj</fs></i><b><i>ffW</i></b>", nullptr},
      // Glyphs that Qt fills as outlines, in a word far wider than the
      // label: their pixels must not follow the clip of the repaint.
      {"outline glyphs wider than the label", u"<fs:999>99",
       [](TKxLabel& L) {
         QFont F(QStringLiteral("Tahoma"));
         F.setPointSize(26);
         F.setBold(true);
         F.setItalic(true);
         L.setFont(F);
         L.setAutoSizeWidth(false);
         L.setTextAlignment(Qt::AlignHCenter);
         L.resize(96, L.height());
       }},
      {"frame", u"<u>Framed</u> <a>link</a> <bc:clYellow>text</bc>",
       [](TKxLabel& L) {
         L.setStyleSheet(
             QStringLiteral("border: 3px solid rgb(0, 90, 0); border-radius: 5px; padding: 4px;"
                            " background-color: rgb(240, 240, 255)"));
         L.setContentsMargins(2, 1, 5, 3);
         L.ensurePolished();  // as showing it would
         EXPECT_EQ(kxqttest::TextFrameOf(L), QMargins(9, 8, 12, 10));
       }},
  };
}

QImage Render(TKxLabel& L, const QRect& Source) {
  QImage I(Source.size(), QImage::Format_RGB32);
  I.fill(QColor(1, 2, 3));  // anything the paint leaves out shows
  L.render(&I, QPoint(), QRegion(Source));
  return I;
}

TEST(LabelPartialPaint, AnyRenderedRectangleHasThePixelsOfTheFullPicture) {
  std::mt19937 Random(20240611);
  for (const Caption& C : Captions()) {
    SCOPED_TRACE(C.Name);
    QWidget Window;
    auto* L = new TKxLabel(&Window);
    L->setColor(Qt::white);
    L->setCaption(QString::fromStdU16String(C.Text));
    if (C.Setup) C.Setup(*L);
    Render(*L, L->rect());  // a paint settles a layout left pending
    Window.resize(L->width() + 10, L->height() + 10);
    const QRect All = L->rect();
    ASSERT_FALSE(All.isEmpty());
    const QImage Full = Render(*L, All);

    std::vector<QRect> Sources = {QRect(0, 0, 1, All.height()), QRect(All.width() - 1, 0, 1, All.height()),
                                  QRect(0, All.height() / 2, All.width(), 1)};
    for (int N = 0; N < 60; ++N) {
      std::uniform_int_distribution<int> X(0, All.width() - 1), Y(0, All.height() - 1);
      const QPoint Origin(X(Random), Y(Random));
      // Small and large rectangles, and the thin ones a scrolled strip gives.
      std::uniform_int_distribution<int> W(1, N % 3 == 0 ? 3 : All.width()), H(1, N % 3 == 1 ? 3 : All.height());
      Sources.push_back(QRect(Origin, QSize(W(Random), H(Random))) & All);
    }
    for (const QRect& Source : Sources) {
      const QImage Part = Render(*L, Source);
      if (Part != Full.copy(Source)) {
        ADD_FAILURE() << "rectangle " << Source.x() << "," << Source.y() << " " << Source.width() << "x"
                      << Source.height() << " differs from the full picture";
        break;
      }
    }
  }
}

// Under a painter that scales, the label's tiles are its picture in device
// pixels, copied one to one where Qt's drawImage of that picture would put
// them: at fractional device offsets too, onto both formats a backing
// store has. (The picture itself is painted into an image whose format the
// tiles leave to Qt's drawImage.)
TEST(LabelPartialPaint, AtAScaleThePictureLandsWhereQtWouldDrawIt) {
  TKxLabel L;
  L.setColor(Qt::white);
  L.setCaption(QString::fromStdU16String(kxdemo::MemoText()));
  for (const qreal Ratio : {1.25, 1.5, 2.0}) {
    for (const QImage::Format Format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      SCOPED_TRACE(std::to_string(Ratio) + " format " + std::to_string(Format));
      const auto Image = [&](QImage::Format In) {
        QImage I((QSizeF(L.size() + QSize(8, 8)) * Ratio).toSize(), In);
        I.setDevicePixelRatio(Ratio);
        I.fill(QColor(1, 2, 3));
        return I;
      };
      QImage Picture = Image(QImage::Format_ARGB32);
      L.render(&Picture);
      Picture = Picture.convertToFormat(Format);
      for (const QPointF& At : {QPointF(1, 1), QPointF(3, 2), QPointF(2.4, 5.7)}) {
        QImage Expected = Image(Format);
        QImage Shown = Image(Format);
        {
          QPainter P(&Expected);
          P.drawImage(At, Picture.copy(QRect(QPoint(), (QSizeF(L.size()) * Ratio).toSize())));
        }
        {
          QPainter P(&Shown);
          P.translate(At);
          L.render(&P);
        }
        // The device pixels inside the label's edges (the edges' partly
        // covered pixels are the backing store's business).
        const QRect Inside(static_cast<int>(std::ceil(At.x() * Ratio)) + 1,
                           static_cast<int>(std::ceil(At.y() * Ratio)) + 1, static_cast<int>(L.width() * Ratio) - 3,
                           static_cast<int>(L.height() * Ratio) - 3);
        EXPECT_EQ(kxqttest::PixelDifference(Shown.copy(Inside), Expected.copy(Inside)), "")
            << "at " << At.x() << "," << At.y();
      }
    }
  }
}

// A label that covers its area is drawn straight onto a 32-bit image where
// the painter moves it by whole device pixels; onto an image of another
// format, or at a fraction of a pixel, through the paint tiles. Both give
// the same pixels, and so do parts of the picture drawn straight at other
// whole-pixel shifts: fills, glyphs from Qt's glyph cache or blended here
// land alike; glyphs Qt fills as outlines ("huge sizes") send the drawing
// through the tiles again.
TEST(LabelPartialPaint, StraightOntoTheImageOrThroughTheTilesThePixelsAgree) {
  std::mt19937 Random(20270102);
  for (const Caption& C : Captions()) {
    SCOPED_TRACE(C.Name);
    QWidget Window;
    auto* L = new TKxLabel(&Window);
    L->setColor(Qt::white);
    L->setCaption(QString::fromStdU16String(C.Text));
    if (C.Setup) C.Setup(*L);
    Render(*L, L->rect());
    const QRect All = L->rect();
    for (const qreal Ratio : {1.0, 1.25, 1.5, 2.0}) {
      SCOPED_TRACE(std::to_string(Ratio));
      const QImage Tiled = RenderAt(*L, All, Ratio, QImage::Format_ARGB32);
      for (const QImage::Format Format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        EXPECT_EQ(kxqttest::PixelDifference(RenderAt(*L, All, Ratio, Format), Tiled), "") << "format " << Format;
        // The whole label 3 and 7 device pixels in, and parts of it whose
        // corners lie on whole device pixels (multiples of 4 logical
        // pixels at every ratio here).
        const QImage Shifted = RenderAt(*L, All, Ratio, Format, QPoint(3, 7));
        EXPECT_EQ(kxqttest::PixelDifference(Shifted.copy(QRect(QPoint(3, 7), Tiled.size())), Tiled), "")
            << "shifted, format " << Format;
        std::vector<QRect> Parts = {QRect(4, 4, 52, 9), QRect(All.width() / 8 * 4, All.height() / 8 * 4, 200, 40)};
        for (int N = 0; N < 12; ++N) {
          std::uniform_int_distribution<int> X(0, All.width() / 4), Y(0, All.height() / 4);
          std::uniform_int_distribution<int> W(1, All.width()), H(1, N % 2 == 0 ? 5 : All.height());
          Parts.push_back(QRect(4 * X(Random), 4 * Y(Random), W(Random), H(Random)));
        }
        for (const QRect& Part : Parts) {
          const QRect Source = Part & All;
          if (Source.isEmpty()) continue;
          const QRect Device(QPoint(qRound(Source.x() * Ratio), qRound(Source.y() * Ratio)),
                             (QSizeF(Source.size()) * Ratio).toSize());
          EXPECT_EQ(kxqttest::PixelDifference(RenderAt(*L, Source, Ratio, Format), Tiled.copy(Device)), "")
              << "part at " << Source.x() << "," << Source.y() << ", format " << Format;
        }
      }
    }
  }
}

// Repainting in pieces must not just be consistent but right: a word is
// drawn alike wherever it stands, near the label's origin or far from it.
TEST(LabelPartialPaint, AWordLooksTheSameWhereverItStands) {
  const std::u16string Styles[] = {u"<u>Under</u>",           u"<s>Struck</s>", u"<b><i><u><s>All</s></u></i></b>",
                                   u"<bc:clYellow>Back</bc>", u"<i>fij</i>",    u"<a>Link</a>"};
  for (const std::u16string& Word : Styles) {
    SCOPED_TRACE(std::string(Word.begin(), Word.end()));
    // Three across (far beyond the first paint tile), then again far below.
    const std::u16string Row = u"<t:8>" + Word + u"<t:530>" + Word + u"<t:1100>" + Word;
    QWidget Window;
    auto* L = new TKxLabel(&Window);
    L->setColor(Qt::white);
    L->setCaption(QString::fromStdU16String(Row + u"<br><fs:200> </fs><br><fs:200> </fs><br>" + Row));
    if (Word.starts_with(u"<a>")) kxqttest::SendMouse(*L, QEvent::MouseMove, QPoint(1105, 5));  // hover the third
    const QImage Full = Render(*L, L->rect());
    std::vector<QRect> Boxes;
    for (const auto& Line : kxqttest::EngineOf(*L).Lines())
      for (const kx::TPlacedItem W : Line.Items)
        if (W.Rect().Left >= 8 && !W.Text().empty() && W.Text().find(u' ') == std::u16string::npos &&
            W.Text()[0] != u'\t')
          Boxes.push_back(kxqttest::ToQRect(W.Rect()));
    ASSERT_EQ(Boxes.size(), 6u);
    ASSERT_GT(Boxes.back().top(), 512);
    const QImage First = Full.copy(Boxes[0]);
    for (std::size_t I = 1; I < Boxes.size(); ++I) {
      if (Word.starts_with(u"<a>") && I == 2) continue;  // the hovered one
      EXPECT_TRUE(Full.copy(Boxes[I]) == First) << "occurrence " << I << " at " << Boxes[I].x() << "," << Boxes[I].y();
    }
  }
}

// Labels share their paint tiles: a label painted from inside another one's
// paint (here a background handler rendering a second label) must leave the
// first one's half-built picture alone.
TEST(LabelPartialPaint, ALabelPaintedInsideAnothersPaintLeavesItsPictureAlone) {
  QWidget Window;
  auto* Outer = new TKxLabel(&Window);
  Outer->setColor(Qt::white);
  Outer->setCaption(QString::fromStdU16String(std::u16string(kxdemo::HelpText())));
  auto* Inner = new TKxLabel(&Window);
  Inner->setColor(Qt::yellow);
  Inner->setCaption(QStringLiteral("<fs:30><b>Inner</b></fs> label <bc:clAqua>drawn</bc> meanwhile"));
  const QImage InnerAlone = Render(*Inner, Inner->rect());

  bool Nested = false;
  QImage InnerNested;
  QObject::connect(Outer, &TKxLabel::paintBackground, Outer, [&](QPainter* Painter, int W, int H) {
    Painter->fillRect(0, 0, W, H, QColor(250, 250, 240));
    if (Nested) InnerNested = Render(*Inner, Inner->rect());
  });
  const QImage Plain = Render(*Outer, Outer->rect());
  Nested = true;
  const QImage WithNested = Render(*Outer, Outer->rect());
  EXPECT_TRUE(WithNested == Plain);
  EXPECT_TRUE(InnerNested == InnerAlone);
}

// What a window shows, from its backing store (no repaint).
QImage OnScreen(QWidget& Window) {
  return Window.screen()->grabWindow(Window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(LabelPartialPaint, ScrollingInSmallStepsNeverChangesWhatTheLabelShows) {
  for (const Caption& C : Captions()) {
    if (std::string(C.Name) != "help text" && std::string(C.Name) != "decorations") continue;
    SCOPED_TRACE(C.Name);
    QWidget Window;
    Window.resize(520, 300);
    auto* Area = new QScrollArea(&Window);
    Area->setGeometry(0, 0, 520, 300);
    Area->setFrameShape(QFrame::NoFrame);
    auto* L = new TKxLabel;
    L->setColor(Qt::white);
    L->setCaption(QString::fromStdU16String(C.Text));
    if (C.Setup) C.Setup(*L);
    L->setAutoSizeWidth(false);
    L->resize(700, L->height());
    Area->setWidget(L);
    Area->setWidgetResizable(false);
    Window.show();
    QApplication::processEvents();
    const QImage Full = Render(*L, L->rect());
    QScrollBar* Vertical = Area->verticalScrollBar();
    QScrollBar* Horizontal = Area->horizontalScrollBar();
    const QRect Viewport(Area->viewport()->mapTo(&Window, QPoint()), Area->viewport()->size());
    // Down in wheel-sized and odd steps, across, then back up.
    const std::vector<std::pair<int, int>> Steps = {{0, 3},   {0, 3},  {0, 7},    {0, 20},  {0, 60},    {5, 0},
                                                    {31, 11}, {0, -4}, {-17, -9}, {0, -60}, {-19, -20}, {0, -1}};
    for (const auto& [DX, DY] : Steps) {
      Horizontal->setValue(Horizontal->value() + DX);
      Vertical->setValue(Vertical->value() + DY);
      QApplication::processEvents();
      const QImage Shown = OnScreen(Window).copy(Viewport);
      const QPoint Offset = -L->pos();
      const QRect Visible = QRect(Offset, Viewport.size()) & L->rect();
      ASSERT_FALSE(Visible.isEmpty());
      if (Shown.copy(QRect(QPoint(), Visible.size())) != Full.copy(Visible)) {
        ADD_FAILURE() << "scrolled to " << Offset.x() << "," << Offset.y() << ": the label shows other pixels";
        break;
      }
    }
  }
}

// The region of the paint events a widget gets.
class PaintRecorder : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(E)->region();
    return false;
  }
  QRegion Painted;
};

// The help text in a label 600 px wide below a QLabel in Window, set up
// further by Setup (if any), shown and painted.
TKxLabel* ShowHelpBesideAQLabel(QWidget& Window, const std::function<void(TKxLabel&)>& Setup) {
  auto* Theirs = new QLabel(QStringLiteral("A QLabel beside it"), &Window);
  Theirs->move(10, 5);
  auto* L = new TKxLabel(&Window);
  L->setColor(Qt::white);
  L->setAutoSizeWidth(false);
  L->setGeometry(10, 30, 600, 10);
  L->setCaption(QString::fromStdU16String(std::u16string(kxdemo::HelpText())));
  if (Setup) Setup(*L);
  Window.resize(620, L->geometry().bottom() + 10);
  Window.show();
  QApplication::processEvents();
  return L;
}

// What a change of link N's hover mark may repaint, in the label's
// coordinates: the link's boxes, or with a selection the lines they are on.
QRegion LinkRegion(const TKxLabel& L, int N) {
  const kx::TKxLabel& E = kxqttest::EngineOf(L);
  QRegion R;
  if (!E.HasSelection()) {
    for (const kx::TRect& Box : E.LinkBoxes(N)) R += kxqttest::ToQRect(Box).translated(kxqttest::TextOriginOf(L));
    return R;
  }
  int Top = 0;
  for (const auto& Line : E.Lines()) {
    for (const kx::TPlacedItem W : Line.Items)
      if (W.LinkIndex() == N) R += QRect(0, Top, E.Width(), Line.Height).translated(kxqttest::TextOriginOf(L));
    Top += Line.Height;
  }
  return R;
}

// A label beside a QLabel in a shown window: hovering a link and leaving it
// repaint what the label asked for, and the window then shows what a full
// repaint shows. A hover font of the same size asks for the link's boxes
// alone; one that moves the text after the link, for the label from the
// link's paragraph down.
TEST(LabelPartialPaint, HoveringALinkRepaintsItsBoxesAndShowsWhatAFullRepaintShows) {
  struct HoverCase {
    const char* Name;
    std::function<void(TKxLabel&)> Setup;
    bool OnlyTheLink;
  };
  const HoverCase Cases[] = {
      {"colour and underline", nullptr, true},
      {"with a text frame",
       [](TKxLabel& L) {
         L.setContentsMargins(7, 5, 3, 2);
         L.setSelectable(true);
         L.setSelection(40, 400);
       },
       true},
      {"bold hover font",
       [](TKxLabel& L) {
         QFont Bold;
         Bold.setBold(true);
         L.setLinkFontHover(Bold);
       },
       false},
  };
  for (const HoverCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    QWidget Window;
    TKxLabel* L = ShowHelpBesideAQLabel(Window, C.Setup);
    const QImage Normal = OnScreen(Window);
    PaintRecorder Recorder;
    L->installEventFilter(&Recorder);

    // The first link whose hover mark the mouse can reach.
    const auto& Rects = kxqttest::EngineOf(*L).LinkRects();
    ASSERT_FALSE(Rects.empty());
    const int Link = Rects.front()->LinkIndex;
    const QRect First = kxqttest::ToQRect(Rects.front()->Rect).translated(kxqttest::TextOriginOf(*L));
    const QRegion Before = LinkRegion(*L, Link);
    kxqttest::SendMouse(*L, QEvent::MouseMove, First.center());
    ASSERT_TRUE(kxqttest::EngineOf(*L).IsLinkHovered(Link));
    QApplication::processEvents();
    const QRegion Hovered = LinkRegion(*L, Link);
    ASSERT_FALSE(Recorder.Painted.isEmpty());
    if (C.OnlyTheLink) {
      EXPECT_TRUE((Recorder.Painted - (Before + Hovered)).isEmpty()) << "repainted beyond the link's boxes";
    } else {
      // From the top of the link's paragraph down (the label kept its size).
      const int Top = Recorder.Painted.boundingRect().top();
      EXPECT_EQ(Recorder.Painted, QRegion(L->rect().adjusted(0, Top, 0, 0)));
      EXPECT_LE(Top, Before.boundingRect().top());
    }
    const QImage Shown = OnScreen(Window);
    EXPECT_NE(Shown, Normal) << "the hover shows nothing";
    Window.repaint();
    EXPECT_EQ(kxqttest::PixelDifference(Shown, OnScreen(Window)), "") << "after entering";

    Recorder.Painted = QRegion();
    kxqttest::SendLeave(*L);
    QApplication::processEvents();
    if (C.OnlyTheLink) {
      EXPECT_TRUE((Recorder.Painted - (Before + Hovered)).isEmpty()) << "repainted beyond the link's boxes";
    }
    const QImage Left = OnScreen(Window);
    EXPECT_EQ(kxqttest::PixelDifference(Left, Normal), "") << "leaving shows the label as before";
    Window.repaint();
    EXPECT_EQ(kxqttest::PixelDifference(Left, OnScreen(Window)), "") << "after leaving";
  }
}

// Writing a link font or colour beside a QLabel in a shown window: a new
// colour or underline repaints the links' boxes alone, a bold font that
// moves the text after the links the whole label; the window then shows
// what a full repaint shows.
TEST(LabelPartialPaint, ALinkFontWriteRepaintsTheLinksAndShowsWhatAFullRepaintShows) {
  struct WriteCase {
    const char* Name;
    std::function<void(TKxLabel&)> Write;
    bool OnlyTheLinks;
  };
  const WriteCase Cases[] = {
      {"colour", [](TKxLabel& L) { L.setLinkColorNormal(Qt::darkGreen); }, true},
      {"underline",
       [](TKxLabel& L) {
         QFont Underlined;
         Underlined.setUnderline(true);
         L.setLinkFontNormal(Underlined);
       },
       true},
      {"bold",
       [](TKxLabel& L) {
         QFont Bold;
         Bold.setBold(true);
         L.setLinkFontNormal(Bold);
       },
       false},
  };
  for (const WriteCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    QWidget Window;
    TKxLabel* L = ShowHelpBesideAQLabel(Window, nullptr);
    const QImage Before = OnScreen(Window);
    const auto Links = [&] {
      QRegion R;
      for (const auto& Rect : kxqttest::EngineOf(*L).LinkRects()) R += LinkRegion(*L, Rect->LinkIndex);
      return R;
    };
    const QRegion Old = Links();
    ASSERT_FALSE(Old.isEmpty());
    PaintRecorder Recorder;
    L->installEventFilter(&Recorder);

    C.Write(*L);
    QApplication::processEvents();
    ASSERT_FALSE(Recorder.Painted.isEmpty());
    if (C.OnlyTheLinks) {
      EXPECT_TRUE((Recorder.Painted - (Old + Links())).isEmpty()) << "repainted beyond the links' boxes";
    } else {
      EXPECT_EQ(Recorder.Painted, QRegion(L->rect()));
    }
    const QImage Shown = OnScreen(Window);
    EXPECT_NE(Shown, Before) << "the write shows nothing";
    Window.repaint();
    EXPECT_EQ(kxqttest::PixelDifference(Shown, OnScreen(Window)), "");
  }
}

}  // namespace
