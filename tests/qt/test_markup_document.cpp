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
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_markup_document.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;
using kxqt::TKxMarkupDocument;

// Two links, a line break, a tab, an entity and two font changes in one caption. The tests below
// count on its two links and their order: "link" is 1 and "another link" is 2, so adding or moving
// an <a> here changes their expected numbers.
constexpr char16_t kCaption[] =
    u"<b>Bold</b> and <i>italic</i>, <fc:clRed>red</fc> <bc:clYellow>on yellow</bc>, <fs:12>bigger</fs>, "
    u"a <a>link</a> and <a>another link</a><br><t:40>tabbed &amp; wrapped text that goes on";

QString Caption() { return QString::fromUtf16(kCaption); }

// The document painted where a label with the same settings would draw its
// text, over the label's background colour.
QImage Painted(const TKxMarkupDocument& Document, const QSize& Size, const QColor& Ground, qreal Ratio = 1) {
  // Size is in logical pixels and the image in device pixels: a document 200 wide at ratio 1.5
  // gets an image 300 wide. The ratio must be set before the painter is opened, so that painting
  // at (0, 0) in logical units fills the larger image.
  QImage Image(Size * Ratio, QImage::Format_RGB32);
  Image.setDevicePixelRatio(Ratio);
  Image.fill(Ground);
  QPainter Painter(&Image);
  Document.paint(Painter, QPoint(0, 0), QApplication::palette());
  return Image;
}

TEST(MarkupDocument, PaintsTheLabelsPixels) {
  // -1 stands for no wrapping width: the label then sizes itself to its text, and the document
  // gets the same -1 as its text width.
  for (const int Width : {-1, 120, 260}) {
    SCOPED_TRACE(Width);
    TKxLabel Label;
    // Automatic width goes off before the resize; otherwise the label would take its width from
    // the text and not from the loop.
    Label.setAutoSizeWidth(Width < 0);
    if (Width >= 0) Label.resize(Width, Label.height());
    Label.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    Label.setCaption(Caption());
    const QImage Shown = kxqttest::Grab(Label);

    TKxMarkupDocument Document(Caption());
    Document.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    Document.setTextWidth(Width);
    // The sizes are compared first because the document is then painted into an image of the
    // label's size, over the label's own colour. With ground and size equal, a differing pixel
    // comes from the text.
    EXPECT_EQ(Document.size(), Label.size());
    EXPECT_EQ(kxqttest::PixelDifference(Painted(Document, Label.size(), Label.color()), Shown), "");
  }
}

// Neither side is given the width beforehand: the label is not resized and the document keeps its
// unset text width. Both must work out the height from the argument alone.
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
  // Gathers the set of answers as bits: plain text answers 0 and sets bit 0, link 1 sets bit 1 and
  // link 2 sets bit 2, so 1 | 2 | 4 = 7. A link that no point hits leaves its bit clear, and an
  // index of 3 would add 8; both fail the comparison.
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
    // Image.rect() counts device pixels, so the same text gives more of them at a higher ratio;
    // 100 is a floor that holds for all three ratios.
    EXPECT_GT(kxqttest::CountPixels(Image, Image.rect(), kxqttest::Not(Qt::white)), 100);
  }
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  // Declared after the directory, so the writer is destroyed before the directory and its file are
  // removed.
  QPdfWriter Pdf(Dir.filePath(QStringLiteral("document.pdf")));
  {
    // The inner block ends the painter, which finishes the PDF, before the file's size is read.
    QPainter Painter(&Pdf);
    Document.paint(Painter, QPoint(10, 10));
  }
  EXPECT_GT(QFileInfo(Dir.filePath(QStringLiteral("document.pdf"))).size(), 0);
}

TEST(MarkupDocument, CopiesAreIndependent) {
  TKxMarkupDocument A(Caption());
  const QSize Own = A.size();
  TKxMarkupDocument B = A;
  // Wrapping at 80 makes the copy taller, which shows that it was laid out anew; the original must
  // keep the size noted before the copy. The markup is then changed too, so both the layout and
  // the source text are shown to be separate.
  B.setTextWidth(80);
  EXPECT_GT(B.size().height(), Own.height());
  EXPECT_EQ(A.size(), Own);
  B.setMarkup(QStringLiteral("x"));
  EXPECT_EQ(A.markup(), Caption());
}

TEST(MarkupDocument, LinkFontsFollowTheTextFontUnlessWritten) {
  TKxMarkupDocument Document(QStringLiteral("a <a>link</a>"));
  Document.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
  EXPECT_EQ(Document.linkFontNormal().pointSize(), 14);
  EXPECT_EQ(Document.linkFontHover().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_TRUE(Document.linkFontHover().underline());
  EXPECT_FALSE(Document.linkFontNormal().underline());
  // A written bold fixes only the weight; the size goes on following.
  QFont Bold;
  // A QFont remembers which attributes were set on it. This one carries just the weight, so family
  // and size are still open to be taken from the text font.
  Bold.setBold(true);
  Document.setLinkFontNormal(Bold);
  Document.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
  EXPECT_TRUE(Document.linkFontNormal().bold());
  EXPECT_EQ(Document.linkFontNormal().pointSize(), 20);
  // Drops the written weight as well, so the link font is again the text font, which is not bold.
  Document.resetLinkFontNormal();
  EXPECT_FALSE(Document.linkFontNormal().bold());
  // The colours are the link's own, whatever the font does.
  Document.setLinkColorNormal(QColor(0, 128, 0));
  EXPECT_EQ(Document.linkColorNormal(), QColor(0, 128, 0));
  EXPECT_EQ(Document.linkColorHover(), QColor(Qt::red));
}

TEST(MarkupDocument, PlainTextShowsEveryCharacter) {
  TKxMarkupDocument Document;
  Document.setTextFormat(TKxMarkupDocument::PlainText);
  Document.setText(QStringLiteral("a <b> & c\nnext"));
  EXPECT_EQ(Document.plainText(), QStringLiteral("a <b> & c\nnext"));
  EXPECT_EQ(Document.text(), QStringLiteral("a <b> & c\nnext"));
  EXPECT_EQ(Document.linkCount(), 0);
  // The stored text stays and is read again by the new rules: <b> turns into a tag and disappears,
  // the line break becomes a space, and the lone & remains a character.
  Document.setTextFormat(TKxMarkupDocument::Markup);
  EXPECT_EQ(Document.plainText(), QStringLiteral("a  & c next"));  // the spaces around <b> stay
}

// The text's ink, in an image of the rectangle's size plus a border.
QRect InkBox(const QImage& Image) {
  // Starts as a null rectangle, which |= replaces with the first dark pixel's. An image without
  // ink returns it still null, with top() at 0 and bottom() at -1.
  QRect Box;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (qGray(Image.pixel(X, Y)) < 160) Box |= QRect(X, Y, 1, 1);
  return Box;
}

TEST(MarkupDocument, PaintsIntoARectanglePlacedByTheAlignmentAndClipped) {
  // Covers x 20 to 219 and y 10 to 69, leaving a border of the image around it where stray ink
  // would show.
  const QRect Area(20, 10, 200, 60);
  struct Case {
    Qt::Alignment Alignment;
    const char* Where;
  };
  for (const Case C :
       {Case{Qt::AlignLeft | Qt::AlignTop, "top left"}, Case{Qt::AlignRight | Qt::AlignBottom, "bottom right"},
        Case{Qt::AlignHCenter | Qt::AlignVCenter, "centre"}}) {
    SCOPED_TRACE(C.Where);
    TKxMarkupDocument Document(QStringLiteral("<b>Placed</b> text"));
    Document.setAlignment(C.Alignment);
    QImage Image(240, 80, QImage::Format_RGB32);
    Image.fill(Qt::white);
    {
      QPainter Painter(&Image);
      Document.paint(&Painter, QRectF(Area));
    }
    const QRect Ink = InkBox(Image);
    const QPointF At = Document.positionIn(QRectF(Area));
    // The ink must lie in the box that positionIn() reports, which ties the reported place to the
    // painted one. A blank image fails here too, since contains() is false for a null rectangle.
    EXPECT_TRUE(QRect(At.toPoint(), Document.size()).contains(Ink));
    EXPECT_TRUE(Area.contains(Ink));
    if (C.Alignment & Qt::AlignLeft) {
      EXPECT_EQ(At, QPointF(Area.topLeft()));
    }
    // QRect::right() is the last column inside, 219 here, so the edge to meet is one more, 220.
    // The same holds for bottom(): 69 and 70.
    if (C.Alignment & Qt::AlignRight) {
      EXPECT_EQ(At.x() + Document.size().width(), Area.right() + 1);
    }
    if (C.Alignment & Qt::AlignBottom) {
      EXPECT_EQ(At.y() + Document.size().height(), Area.bottom() + 1);
    }
    // Compares ink, not boxes: glyphs do not fill their box evenly and QRect::center() rounds to
    // whole pixels, hence the tolerance of 3.
    if (C.Alignment & Qt::AlignHCenter) {
      EXPECT_LE(std::abs(Ink.center().x() - Area.center().x()), 3);
    }
  }
  // Text taller than the rectangle is cut at its edges.
  TKxMarkupDocument Tall(QStringLiteral("one<br>two<br>three<br>four<br>five<br>six"));
  QImage Image(240, 80, QImage::Format_RGB32);
  Image.fill(Qt::white);
  {
    QPainter Painter(&Image);
    // The rectangle spans y 10 up to 40, so row 39 is the last that may hold ink. If nothing were
    // drawn, the null ink box's top of 0 would fail the second check.
    Tall.paint(&Painter, QRectF(20, 10, 200, 30));
  }
  EXPECT_LE(InkBox(Image).bottom(), 39);
  EXPECT_GE(InkBox(Image).top(), 10);
}

TEST(MarkupDocument, TheForegroundRoleAndTheColourGroupColourTheText) {
  TKxMarkupDocument Document(QStringLiteral("<b>Coloured</b> <a>link</a>"));
  QPalette Colors;
  Colors.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
  Colors.setColor(QPalette::Active, QPalette::HighlightedText, QColor(0, 255, 0));
  Colors.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 0, 0));
  // The disabled link gets the same red as the disabled text, so that a single blue pixel in the
  // disabled picture means the wrong colour group was used.
  Colors.setColor(QPalette::Disabled, QPalette::Link, QColor(255, 0, 0));
  // Both calls share one document, so palette and role are set anew for each picture and nothing
  // is carried over from the one before.
  auto Paint = [&](QPalette::ColorRole Role, QPalette::ColorGroup Group) {
    QPalette P = Colors;
    P.setCurrentColorGroup(Group);
    Document.setPalette(P);
    Document.setForegroundRole(Role);
    QImage Image(Document.size(), QImage::Format_RGB32);
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    Document.paint(&Painter, QPointF(0, 0));
    return Image;
  };
  // Takes just the strongly coloured core of the glyphs: (0, 255, 0) passes, while an edge pixel
  // blended halfway with white, about (127, 255, 127), does not.
  auto IsGreen = [](QRgb P) { return qGreen(P) > 150 && qRed(P) < 100 && qBlue(P) < 100; };
  const QImage Selected = Paint(QPalette::HighlightedText, QPalette::Active);
  EXPECT_GT(kxqttest::CountPixels(Selected, Selected.rect(), IsGreen), 20);
  EXPECT_GT(kxqttest::CountPixels(Selected, Selected.rect(), kxqttest::IsBluish), 5);  // the link keeps its colour
  const QImage Disabled = Paint(QPalette::WindowText, QPalette::Disabled);
  EXPECT_EQ(kxqttest::CountPixels(Disabled, Disabled.rect(), IsGreen), 0);
  EXPECT_EQ(kxqttest::CountPixels(Disabled, Disabled.rect(), kxqttest::IsBluish), 0);
  EXPECT_GT(kxqttest::CountPixels(Disabled, Disabled.rect(), kxqttest::IsReddish), 30);
}

// A widget that paints a document in its paintEvent(), as applications do.
class TDocumentWidget : public QWidget {
 public:
  explicit TDocumentWidget(const QString& Markup) : Document(Markup) {
    Document.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    resize(260, 60);
  }
  // Ignores the event's region and paints everything; Qt's clip keeps a partial repaint to its
  // part. The offset (7, 9) is repeated by the test's own painters and must stay equal to theirs.
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    Painter.fillRect(rect(), Qt::white);
    Document.paint(&Painter, QPointF(7, 9));
  }
  // Public so that the test can paint it elsewhere and hover its link. The document has no tie to
  // the widget, so a change to it shows after an explicit repaint.
  TKxMarkupDocument Document;
};

// What the screen shows of the widget: the offscreen platform's backing
// store.
QImage OnScreen(QWidget& Widget) {
  return Widget.screen()->grabWindow(Widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(MarkupDocument, PaintsTheSamePixelsOnWidgetsImagesAndPixmaps) {
  TDocumentWidget Widget(QStringLiteral("<b>Bold</b> <fc:clRed>red</fc> and <a>a link</a> <i>slanted</i>"));
  Widget.show();
  // Paints at once instead of waiting for the event loop, so the backing store holds the text when
  // it is grabbed.
  Widget.repaint();
  QApplication::processEvents();
  // Straight onto an image, and onto a pixmap (drawn by Qt).
  QImage Image(Widget.size(), QImage::Format_RGB32);
  QPixmap Pixmap(Widget.size());
  {
    QPainter OnImage(&Image);
    // A new QImage or QPixmap has undefined contents, so both are filled with the white that the
    // widget's paintEvent() lays down.
    OnImage.fillRect(Image.rect(), Qt::white);
    Widget.Document.paint(&OnImage, QPointF(7, 9));
    QPainter OnPixmap(&Pixmap);
    OnPixmap.fillRect(Pixmap.rect(), Qt::white);
    Widget.Document.paint(&OnPixmap, QPointF(7, 9));
  }
  EXPECT_EQ(kxqttest::PixelDifference(OnScreen(Widget), Image), "");
  EXPECT_EQ(kxqttest::PixelDifference(Pixmap.toImage().convertToFormat(QImage::Format_RGB32), Image), "");
  QImage Rendered(Widget.size(), QImage::Format_RGB32);
  Widget.render(&Rendered);
  EXPECT_EQ(kxqttest::PixelDifference(Rendered, Image), "");

  // A repaint of part of the widget changes that part alone, also where
  // the text goes on beyond it.
  const QImage Before = OnScreen(Widget);
  // Finds the first and last column of link 1 along the document's middle row; -1 means not found
  // yet.
  int LinkLeft = -1;
  int LinkRight = -1;
  for (int X = 0; X < Widget.Document.size().width(); ++X)
    if (Widget.Document.linkAt(QPoint(X, Widget.Document.size().height() / 2)) == 1) {
      if (LinkLeft < 0) LinkLeft = X;
      LinkRight = X;
    }
  // The link must be wide enough to be cut in two. With columns 100 to 140, the part is 7 + 120 =
  // 127 wide: columns 0 to 126 are repainted and the 133 from 127 on must stay.
  ASSERT_GT(LinkRight, LinkLeft + 10);
  Widget.Document.setHoveredLink(1);
  // The part ends in the middle of the link.
  const QRect Part(0, 0, 7 + (LinkLeft + LinkRight) / 2, 60);
  Widget.repaint(Part);
  QApplication::processEvents();
  const QImage After = OnScreen(Widget);
  // The right half of the link is hovered in the document by now but was not repainted, so it must
  // still show the old colour.
  EXPECT_EQ(kxqttest::PixelDifference(After.copy(Part.right() + 1, 0, 260 - Part.width(), 60),
                                      Before.copy(Part.right() + 1, 0, 260 - Part.width(), 60)),
            "");
  EXPECT_NE(kxqttest::PixelDifference(After.copy(Part), Before.copy(Part)), "");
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
  // The same text is read again under each format that follows; as plain text its tags are
  // characters, so there are no links and plainText() gives back the whole source.
  Document.setTextFormat(Qt::PlainText);
  EXPECT_EQ(Document.linkCount(), 0);
  EXPECT_EQ(Document.plainText(), Html);
  // Decided by the text, as a label decides.
  Document.setTextFormat(TKxMarkupDocument::AutoText);
  EXPECT_EQ(Document.linkCount(), 1);
  EXPECT_EQ(Document.markup(), QString());
  // setMarkup() also switches the format, from AutoText back to Markup, as the next check shows.
  Document.setMarkup(QStringLiteral("<b>x</b> <a>y</a>"));
  EXPECT_EQ(Document.textFormat(), TKxMarkupDocument::Markup);
  EXPECT_EQ(Document.linkCount(), 1);
}

}  // namespace
