// SPDX-License-Identifier: MIT
// The label and the panel rendered onto devices that are not pixels: PDF
// keeps the words as text (read back with pdftotext), SVG keeps them in
// <text> elements, and neither holds a picture of the label.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <string>
#include <vector>

#include "demo_texts.h"
#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;

// Every style the markup has, each word once, in caption order.
constexpr char16_t kEveryStyle[] =
    u"<b>Bold</b> <i>Italic</i> <u>Under</u> <s>Struck</s> <fc:clRed>Red</fc> <bc:clYellow>Yellow</bc>"
    u" <fs:14>Big</fs> <a>Linked</a> <a>Hovered</a> tab<t:260>Tabbed<br><fs:6>small</fs> &amp; last";

// The caption's visible characters without white space: what any reader of
// the document must find, in this order.
QString Ink(const QString& Text) {
  QString Result;
  for (const QChar C : Text)
    if (!C.isSpace() && C != QChar(0x2007)) Result += C;
  return Result;
}

void RenderOnto(QWidget& Widget, QPaintDevice& Device) {
  QPainter Painter(&Device);
  Widget.render(&Painter);
}

QString PdfText(const QString& File) {
  QProcess P;
  P.start(QStringLiteral("pdftotext"), {File, QStringLiteral("-")});
  if (!P.waitForFinished(30000) || P.exitStatus() != QProcess::NormalExit || P.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed (scripts/setup.sh installs poppler-utils): "
                  << P.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(P.readAllStandardOutput());
}

struct SvgContent {
  QString Text;  // the <text> elements' contents, in document order
  int Images = 0;
  int Rects = 0;
  QStringList Fills;
};

SvgContent ReadSvg(const QByteArray& Svg) {
  SvgContent Content;
  QXmlStreamReader Reader(Svg);
  QString Fill;
  while (!Reader.atEnd()) {
    if (Reader.readNext() != QXmlStreamReader::StartElement) continue;
    const QStringView Name = Reader.name();
    if (Reader.attributes().hasAttribute(QStringLiteral("fill")))
      Content.Fills << Reader.attributes().value(QStringLiteral("fill")).toString();
    if (Name == u"text") Content.Text += Reader.readElementText(QXmlStreamReader::IncludeChildElements);
    if (Name == u"image") ++Content.Images;
    if (Name == u"rect") ++Content.Rects;
  }
  EXPECT_FALSE(Reader.hasError()) << Reader.errorString().toStdString();
  return Content;
}

struct Caption {
  const char* Name;
  std::u16string Text;
};

TEST(VectorOutput, PdfAndSvgKeepTheLabelsWordsAsText) {
  const Caption Captions[] = {{"memo", kxdemo::MemoText()}, {"every style", kEveryStyle}};
  for (const Caption& C : Captions) {
    SCOPED_TRACE(C.Name);
    QWidget Window;
    auto* L = new TKxLabel(&Window);
    L->setColor(Qt::white);
    L->setCaption(QString::fromStdU16String(C.Text));
    const QRect Hovered = L->linkBounds(2);
    if (!Hovered.isEmpty()) kxqttest::SendMouse(*L, QEvent::MouseMove, Hovered.center());
    const QString Expected = Ink(L->visibleText());
    ASSERT_GT(Expected.size(), 20);

    QTemporaryDir Dir;
    const QString Pdf = Dir.filePath(QStringLiteral("label.pdf"));
    {
      QPdfWriter Writer(Pdf);
      Writer.setResolution(96);
      RenderOnto(*L, Writer);
    }
    EXPECT_EQ(Ink(PdfText(Pdf)), Expected);
    QFile File(Pdf);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_FALSE(File.readAll().contains("/Subtype /Image")) << "the PDF holds a picture";

    QByteArray Svg;
    {
      QBuffer Buffer(&Svg);
      Buffer.open(QIODevice::WriteOnly);
      QSvgGenerator Generator;
      Generator.setOutputDevice(&Buffer);
      Generator.setSize(L->size());
      Generator.setViewBox(L->rect());
      RenderOnto(*L, Generator);
    }
    const SvgContent Content = ReadSvg(Svg);
    EXPECT_EQ(Ink(Content.Text), Expected);
    EXPECT_EQ(Content.Images, 0) << "the SVG holds a picture";
    if (std::u16string_view(C.Text) == kEveryStyle) {
      // Colours reach the drawing: red text, the yellow back colour, the
      // blue link and the red hovered one.
      EXPECT_TRUE(Content.Fills.contains(QStringLiteral("#ffff00")));
      EXPECT_TRUE(Content.Fills.contains(QStringLiteral("#0000ff")));
      EXPECT_TRUE(Content.Fills.contains(QStringLiteral("#ff0000")));
    }
  }
}

TEST(VectorOutput, PanelBordersAreRectangles) {
  kxqt::TKxPanel P;
  P.resize(40, 30);
  P.setColor(Qt::yellow);
  P.setBorderColor(Qt::red);
  P.setBorderWidth(3);
  QByteArray Svg;
  {
    QBuffer Buffer(&Svg);
    Buffer.open(QIODevice::WriteOnly);
    QSvgGenerator Generator;
    Generator.setOutputDevice(&Buffer);
    Generator.setSize(P.size());
    Generator.setViewBox(P.rect());
    RenderOnto(P, Generator);
  }
  const SvgContent Content = ReadSvg(Svg);
  EXPECT_EQ(Content.Images, 0);
  EXPECT_GE(Content.Rects, 5);  // the fill and four sides
  EXPECT_TRUE(Content.Fills.contains(QStringLiteral("#ffff00")));
  EXPECT_TRUE(Content.Fills.contains(QStringLiteral("#ff0000")));
}

}  // namespace
