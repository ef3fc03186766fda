// SPDX-License-Identifier: MIT
// The label with Unicode line breaking beside a word-wrapping QLabel at the
// same font and width: a URL and hyphenated words break where QLabel's
// lines break; a word without any opportunity, which QLabel clips, breaks
// between characters. With KX_TEST_PICTURES set to a folder, the test
// writes the two side by side there, for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "kxqt/kx_fonts.h"
#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_markup_document.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;

constexpr int kWidth = 120;

// The label's lines as text (a cut word's pieces in their lines).
std::vector<QString> LabelLines(const TKxLabel& L) {
  std::vector<QString> Lines;
  for (const auto& Line : kxqttest::EngineOf(L).Lines()) {
    QString Text;
    for (const kx::TPlacedItem W : Line.Items)
      Text += QString::fromUtf16(W.Text().data(), static_cast<qsizetype>(W.Text().size()));
    Lines.push_back(Text.trimmed());
  }
  return Lines;
}

// QLabel's lines: its text laid out as it lays out a word-wrapped plain
// text (at line-break opportunities only), at its contents width.
std::vector<QString> QLabelLines(const QLabel& Q) {
  QTextLayout Layout(Q.text(), Q.font());
  QTextOption Option;
  Option.setWrapMode(QTextOption::WordWrap);
  Layout.setTextOption(Option);
  Layout.beginLayout();
  std::vector<QString> Lines;
  for (QTextLine Line = Layout.createLine(); Line.isValid(); Line = Layout.createLine()) {
    Line.setLineWidth(Q.contentsRect().width());
    Lines.push_back(Q.text().mid(Line.textStart(), Line.textLength()).trimmed());
  }
  Layout.endLayout();
  return Lines;
}

std::string Joined(const std::vector<QString>& Lines) {
  std::string Out;
  for (const QString& L : Lines) Out += (Out.empty() ? "" : " / ") + L.toStdString();
  return Out;
}

TEST(LabelLineBreaking, BreaksWhereAWordWrappingQLabelBreaks) {
  struct TCase {
    QString Text;
    bool QLabelBreaksIt;
  };
  const TCase Cases[] = {
      {QStringLiteral("https://example.com/docs/markup/international-text.html?lang=fr&page=2"), true},
      {QStringLiteral("Read the state-of-the-art well-known guide"), true},
      {QStringLiteral("Donaudampfschifffahrtsgesellschaft"), false},
  };
  std::vector<QImage> Pictures;
  for (const auto& [Text, QLabelBreaksIt] : Cases) {
    SCOPED_TRACE(Text.toStdString());
    TKxLabel L;
    L.setAttribute(Qt::WA_DontShowOnScreen);
    L.setAutoSizeWidth(false);
    L.setLineBreaking(TKxLabel::UnicodeBreaking);
    L.setCaption(Text.toHtmlEscaped());
    L.resize(kWidth, 20);
    L.show();
    QLabel Q(Text);
    Q.setAttribute(Qt::WA_DontShowOnScreen);
    Q.setFont(kxqt::ToQFont(L.KxFont()));
    Q.setWordWrap(true);
    Q.setFixedWidth(kWidth);
    Q.setFixedHeight(Q.heightForWidth(kWidth));
    Q.show();

    const std::vector<QString> Ours = LabelLines(L);
    EXPECT_GT(Ours.size(), 1u);
    if (QLabelBreaksIt)
      EXPECT_EQ(Joined(Ours), Joined(QLabelLines(Q)));
    else
      EXPECT_EQ(QLabelLines(Q).size(), 1u);
    for (const auto& Line : kxqttest::EngineOf(L).Lines()) EXPECT_LE(Line.Width, kWidth);
    // The white-space default breaks at spaces only: a long word runs past
    // the edge, hyphenated words wrap whole, so its lines joined by spaces
    // are the text.
    L.setLineBreaking(TKxLabel::WhiteSpaceBreaking);
    std::string Spaced;
    for (const QString& Line : LabelLines(L)) Spaced += (Spaced.empty() ? "" : " ") + Line.toStdString();
    EXPECT_EQ(Spaced, Text.toStdString());
    L.setLineBreaking(TKxLabel::UnicodeBreaking);

    const QImage Ourselves = kxqttest::Grab(L);
    const QImage Theirs = kxqttest::Grab(Q);
    QImage Both(2 * kWidth + 10, std::max(Ourselves.height(), Theirs.height()), QImage::Format_ARGB32);
    Both.fill(Qt::white);
    QPainter P(&Both);
    P.drawImage(0, 0, Ourselves);
    P.drawImage(kWidth + 10, 0, Theirs);
    P.end();
    Pictures.push_back(Both);
  }
  if (const char* Folder = std::getenv("KX_TEST_PICTURES")) {
    int Height = 0;
    for (const QImage& I : Pictures) Height += I.height() + 10;
    QImage Sheet(Pictures.front().width(), Height, QImage::Format_ARGB32);
    Sheet.fill(Qt::lightGray);
    QPainter P(&Sheet);
    int Y = 0;
    for (const QImage& I : Pictures) {
      P.drawImage(0, Y, I);
      Y += I.height() + 10;
    }
    P.end();
    const QString Path =
        QDir(QString::fromLocal8Bit(Folder)).filePath(QStringLiteral("line-breaking-beside-qlabel.png"));
    EXPECT_TRUE(Sheet.save(Path));
  }
}

TEST(LabelLineBreaking, AMarkupDocumentBreaksAsTheLabelDoes) {
  const QString Caption = QStringLiteral("<a>https://example.com/docs/markup</a> Donaudampfschifffahrtsgesellschaft !");
  TKxLabel Label;
  Label.setAutoSizeWidth(false);
  Label.setLineBreaking(TKxLabel::UnicodeBreaking);
  Label.resize(kWidth, Label.height());
  Label.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  Label.setCaption(Caption);
  const QImage Shown = kxqttest::Grab(Label);

  kxqt::TKxMarkupDocument Document(Caption);
  Document.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  Document.setTextWidth(kWidth);
  EXPECT_FALSE(Document.unicodeLineBreaking());
  Document.setUnicodeLineBreaking(true);
  EXPECT_TRUE(Document.unicodeLineBreaking());
  EXPECT_EQ(Document.size(), Label.size());
  QImage Painted(Label.size(), QImage::Format_RGB32);
  Painted.fill(Label.color());
  QPainter Painter(&Painted);
  Document.paint(Painter, QPoint(0, 0), QApplication::palette());
  Painter.end();
  EXPECT_EQ(kxqttest::PixelDifference(Painted, Shown), "");
}

}  // namespace
