// SPDX-License-Identifier: MIT
// The markup document as an application paints with it: the pixels a
// label widget shows, onto images of any device pixel ratio and onto PDF,
// its size and height for a width as the label's layout gives them, and
// its links.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_markup_document.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;
using kxqt::TKxMarkupDocument;

constexpr char16_t kCaption[] =
    u"<b>Bold</b> and <i>italic</i>, <fc:clRed>red</fc> <bc:clYellow>on yellow</bc>, <fs:12>bigger</fs>, "
    u"a <a>link</a> and <a>another link</a><br><t:40>tabbed &amp; wrapped text that goes on";

QString Caption() { return QString::fromUtf16(kCaption); }

// The document painted where a label with the same settings would draw its
// text, over the label's background colour.
QImage Painted(const TKxMarkupDocument& Document, const QSize& Size, const QColor& Ground, qreal Ratio = 1) {
  QImage Image(Size * Ratio, QImage::Format_RGB32);
  Image.setDevicePixelRatio(Ratio);
  Image.fill(Ground);
  QPainter Painter(&Image);
  Document.paint(Painter, QPoint(0, 0), QApplication::palette());
  return Image;
}

TEST(MarkupDocument, PaintsTheLabelsPixels) {
  for (const int Width : {-1, 120, 260}) {
    SCOPED_TRACE(Width);
    TKxLabel Label;
    Label.setAutoSizeWidth(Width < 0);
    if (Width >= 0) Label.resize(Width, Label.height());
    Label.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    Label.setCaption(Caption());
    const QImage Shown = kxqttest::Grab(Label);

    TKxMarkupDocument Document(Caption());
    Document.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    Document.setTextWidth(Width);
    EXPECT_EQ(Document.size(), Label.size());
    EXPECT_EQ(kxqttest::PixelDifference(Painted(Document, Label.size(), Label.color()), Shown), "");
  }
}

TEST(MarkupDocument, HeightForWidthIsTheWrappingLabelsHeight) {
  TKxMarkupDocument Document(Caption());
  for (const int Width : {40, 100, 180, 400, 2000}) {
    SCOPED_TRACE(Width);
    TKxLabel Label;
    Label.setAutoSizeWidth(false);
    Label.setFont(Document.font());  // a label of its own draws in the application's font
    Label.setCaption(Caption());
    EXPECT_EQ(Document.heightForWidth(Width), Label.heightForWidth(Width));
  }
}

TEST(MarkupDocument, LinksAtTheirBoxesAndTheirTexts) {
  TKxMarkupDocument Document(Caption());
  EXPECT_EQ(Document.linkCount(), 2);
  EXPECT_EQ(Document.linkText(2), QStringLiteral("another link"));
  const QImage Plain = Painted(Document, Document.size(), Qt::white);
  int Found = 0;
  for (int Y = 0; Y < Document.size().height(); ++Y)
    for (int X = 0; X < Document.size().width(); ++X) Found |= 1 << Document.linkAt(QPoint(X, Y));
  EXPECT_EQ(Found, 0b111);  // plain text, link 1 and link 2
  // Hovering draws the link in the hover colour, the rest as it was.
  Document.setHoveredLink(1);
  const QImage Hovered = Painted(Document, Document.size(), Qt::white);
  EXPECT_NE(kxqttest::PixelDifference(Plain, Hovered), "");
  EXPECT_GT(kxqttest::CountPixels(Hovered, Hovered.rect(), kxqttest::IsReddish), 0);
}

TEST(MarkupDocument, PaintsAtAnyRatioAndOntoPdf) {
  TKxMarkupDocument Document(Caption());
  Document.setTextWidth(200);
  for (const qreal Ratio : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(Ratio);
    const QImage Image = Painted(Document, Document.size(), Qt::white, Ratio);
    EXPECT_GT(kxqttest::CountPixels(Image, Image.rect(), kxqttest::Not(Qt::white)), 100);
  }
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  QPdfWriter Pdf(Dir.filePath(QStringLiteral("document.pdf")));
  {
    QPainter Painter(&Pdf);
    Document.paint(Painter, QPoint(10, 10));
  }
  EXPECT_GT(QFileInfo(Dir.filePath(QStringLiteral("document.pdf"))).size(), 0);
}

TEST(MarkupDocument, CopiesAreIndependent) {
  TKxMarkupDocument A(Caption());
  const QSize Own = A.size();
  TKxMarkupDocument B = A;
  B.setTextWidth(80);
  EXPECT_GT(B.size().height(), Own.height());
  EXPECT_EQ(A.size(), Own);
  B.setMarkup(QStringLiteral("x"));
  EXPECT_EQ(A.markup(), Caption());
}

TEST(MarkupDocument, ReadsTheQLabelFormatsAsALabelDoes) {
  const QString Html = QStringLiteral("<p><b>Bold</b> and <a href='https://example.org/'>a link</a></p><p>next</p>");
  TKxLabel Label;
  Label.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  Label.setTextFormat(Qt::RichText);
  Label.setCaption(Html);
  TKxMarkupDocument Document(Html);
  Document.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  Document.setTextFormat(Qt::RichText);
  EXPECT_EQ(Document.size(), Label.size());
  EXPECT_EQ(Document.linkCount(), 1);
  EXPECT_EQ(Document.linkText(1), QStringLiteral("a link"));
  Document.setTextFormat(Qt::PlainText);
  EXPECT_EQ(Document.linkCount(), 0);
}

}  // namespace
