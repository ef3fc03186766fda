// SPDX-License-Identifier: MIT
// The QLabel formats and QLabel's API beside a QLabel in the same window:
// the words, their styles and the line breaks of the same string (read
// from the QLabel's own text document), links opened and hovered, the
// buddy's mnemonic, the alignment, and the theme (a dark Fusion palette,
// a group box, the font of a label without a parent, a style sheet
// through a palette switch).
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QTextList>
#include <QUrl>
#include <QVBoxLayout>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;
using kxqttest::CountPixels;
using kxqttest::EngineOf;
using kxqttest::Grab;
using kxqttest::IsExactly;

// Puts a QLabel and a TKxLabel with the same text side by side and checks that they agree.
// TheirLines walks the QLabel's text document and OurLines the engine's placed items; both write
// through TFormat and TLine, so equal layouts give equal strings for Joined to compare. TBeside
// must have shown and painted the window before either is read. Other tests compare pixels,
// signals and properties directly. The font returned here is what the notation leaves unmarked, so
// its size and family must agree with TFormat's default size and the family checks in both
// readers.
const QFont& Base() {
  static const QFont Font(QStringLiteral("DejaVu Sans"), 10);
  return Font;
}

std::string Utf8(const QString& S) { return S.toStdString(); }

// A word as "format:text", the format a list of b i u s sub sup, @size
// (when not the text font's), #colour (when not the text's; "link" for a
// link's), {family} (when not the text font's).
struct TFormat {
  bool Bold = false, Italic = false, Underline = false, Strike = false, Sub = false, Sup = false;
  int Size = 10;
  std::string Colour;
  std::string Family;
  // The marks come in a fixed order, so equal formats give equal strings and TLine::Add can
  // compare them to see where the format changes. Bold, underlined and 14 points gives "b,u,@14";
  // a plain word gives "".
  std::string Text() const {
    std::string F;
    auto Mark = [&](bool On, const std::string& M) {
      if (On) F += (F.empty() ? "" : ",") + M;
    };
    Mark(Bold, "b");
    Mark(Italic, "i");
    Mark(Underline, "u");
    Mark(Strike, "s");
    Mark(Sub, "sub");
    Mark(Sup, "sup");
    Mark(Size != 10, "@" + std::to_string(Size));
    Mark(!Colour.empty(), "#" + Colour);
    Mark(!Family.empty(), "{" + Family + "}");
    return F;
  }
};

// A line being read: its words, each as one format and its text. Pieces of
// one word in two formats are two words ("Bo" and "b:ld"); in one format,
// one (a QLabel keeps them as one run, the label as two items).
struct TLine {
  std::string Text;
  std::string LastMarks;
  bool Glued = false;  // the next piece goes on the last word
  // Appends Text in Format.
  void Add(const QString& Piece, const TFormat& F) {
    // Adding plain "Bo" and then bold "ld" gives "Bo b:ld": no space came between, but the marks
    // differ, so a second word starts. Two plain pieces "Bo" and "ld" give "Bold".
    const std::string Marks = F.Text();
    for (const QChar C : Piece) {
      // A QTextDocument keeps a <br> as a line separator inside the block's text, so it can turn
      // up here. Spacing only ends the word and is never written, which makes runs of different
      // spacing on the two sides compare equal.
      if (C.isSpace() || C == QChar::LineSeparator) {
        Glued = false;
        continue;
      }
      if (!Glued || Marks != LastMarks) Text += (Text.empty() ? "" : " ") + (Marks.empty() ? "" : Marks + ":");
      Glued = true;
      LastMarks = Marks;
      Text += Utf8(QString(C));
    }
  }
};

// The QLabel's lines: words with their formats, a list item's marker
// first, "[r]" or "[c]" for a paragraph aligned right or centred. Empty
// lines are left out (a gap between paragraphs is a margin there, an
// empty line here).
std::vector<std::string> TheirLines(QLabel& L) {
  std::vector<std::string> Lines;
  auto* Doc = L.findChild<QTextDocument*>();
  // A QLabel showing plain text may hold no document. The empty result is the caller's sign that
  // there is nothing to compare, not that the lines disagree.
  if (Doc == nullptr) return Lines;
  Doc->documentLayout();  // laid out at the label's width by its paint
  for (QTextBlock B = Doc->begin(); B.isValid(); B = B.next()) {
    QTextLayout* Layout = B.layout();
    const Qt::Alignment A = B.blockFormat().alignment();
    const std::string Align = (A & Qt::AlignRight) ? "[r] " : (A & Qt::AlignHCenter) ? "[c] " : "";
    // One block gives as many entries as it has wrapped lines, each repeating the block's
    // alignment mark. This is how a different line break shows up in the comparison.
    for (int N = 0; N < Layout->lineCount(); ++N) {
      const QTextLine TL = Layout->lineAt(N);
      TLine Line;
      // Only the first line of a list item carries the marker. It is written straight into the
      // text with Glued still false, so the item's first word follows after a space, as in "1.
      // first".
      if (N == 0 && B.textList() != nullptr) {
        const QTextListFormat::Style S = B.textList()->format().style();
        Line.Text = S == QTextListFormat::ListDisc     ? "\u2022"
                    : S == QTextListFormat::ListCircle ? "\u25E6"
                    : S == QTextListFormat::ListSquare ? "\u25AA"
                                                       : Utf8(B.textList()->itemText(B));
      }
      for (auto It = B.begin(); !It.atEnd(); ++It) {
        const QTextFragment Fr = It.fragment();
        // Fragment positions count from the start of the document, a line's from the start of its
        // block, hence the subtraction. In a block at 20, a fragment at 26 of length 5 covers 6 to
        // 11; a line holding 0 to 9 takes 6 to 9, and the next line gets the rest.
        const int From = std::max(Fr.position() - B.position(), TL.textStart());
        const int To = std::min(Fr.position() - B.position() + Fr.length(), TL.textStart() + TL.textLength());
        if (From >= To) continue;
        const QTextCharFormat CF = Fr.charFormat();
        const QFont Ft = CF.font();
        TFormat F;
        F.Bold = Ft.bold();
        F.Italic = Ft.italic();
        F.Underline = Ft.underline();
        F.Strike = Ft.strikeOut();
        F.Sub = CF.verticalAlignment() == QTextCharFormat::AlignSubScript;
        F.Sup = CF.verticalAlignment() == QTextCharFormat::AlignSuperScript;
        // TFormat holds whole points, so a fractional size such as 10.4 becomes 10 and stays
        // unmarked.
        F.Size = qRound(Ft.pointSizeF());
        // The anchor is tested before the brush because a link's format can carry a foreground
        // colour too, which would otherwise be written as a hex value. An anchor without a target
        // is read as ordinary text.
        if (CF.isAnchor() && !CF.anchorHref().isEmpty())
          F.Colour = "link";
        else if (CF.foreground().style() != Qt::NoBrush)
          F.Colour = Utf8(CF.foreground().color().name().mid(1));
        // The first family decides whether the word is marked, but the whole list is written. A
        // fallback list therefore shows up as a difference from our side, which writes one family.
        if (Ft.families().value(0) != Base().family()) F.Family = Utf8(Ft.families().join(QLatin1Char(',')));
        Line.Add(B.text().mid(From, To - From), F);
      }
      if (!Line.Text.empty()) Lines.push_back(Align + Line.Text);
    }
  }
  return Lines;
}

// Ours alike, from the engine's layout.
std::vector<std::string> OurLines(const TKxLabel& L) {
  std::vector<std::string> Lines;
  const kx::TKxLabel& E = EngineOf(L);
  for (const kx::TLineInfo& Line : E.Lines()) {
    TLine Text;
    // Left stays -1 until the first ordinary word, and Right follows the last one. The list marker
    // is left out of both, so it has no part in working out the alignment below.
    int Left = -1, Right = 0;
    bool Marker = false;  // a list item's bullet or number comes after a tab
    for (const kx::TPlacedItem Item : Line.Items) {
      const kx::TWordInfo& W = Item.Word();
      if (W.Kind() != kx::TWordKind::Word) {
        Text.Glued = false;
        // Each item that is not a word sets this afresh, so only a tab before any text on the
        // line, with TabFollowing() false, can make the next word a marker.
        Marker = W.IsTab() && !W.TabFollowing() && Text.Text.empty();
        continue;
      }
      if (Marker) {
        // The marker goes in with a default format, because TheirLines writes its marker without
        // marks as well.
        Text.Add(QString::fromStdU16String(std::u16string(Item.Text())), TFormat{});
        Marker = false;
        continue;
      }
      if (Left < 0) Left = Item.Rect().Left;
      Right = Item.Rect().Right;
      TFormat F;
      const bool Link = W.LinkIndex != 0;
      // The markup's links are drawn in the link font; the QLabel formats'
      // keep their text's format and add the link font's styles.
      const bool Keeps = E.TextFormat() != kx::tfMarkup;
      const kx::TFontStyles S = !Link   ? W.Style
                                : Keeps ? (W.Style | E.LinkFontNormal().Style)
                                        : E.LinkFontNormal().Style;
      F.Bold = S & kx::fsBold;
      F.Italic = S & kx::fsItalic;
      F.Underline = S & kx::fsUnderline;
      F.Strike = S & kx::fsStrikeOut;
      // Subscript and superscript come from the word itself, not from S, because a markup link
      // takes its whole style from the link font and would lose its raised or lowered position
      // here.
      F.Sub = W.Style & kx::fsSubscript;
      F.Sup = W.Style & kx::fsSuperscript;
      F.Size = Link && !Keeps ? E.LinkFontNormal().Size : W.FontSize;
      if (Link)
        F.Colour = "link";
      else if (W.FontColor != E.Font().Color)
        F.Colour = Utf8(kxqt::ToQColor(W.FontColor).name().mid(1));
      if ((!Link || Keeps) && W.Face != 0 && E.FontFamily(W.Face) != Utf8(Base().family()))
        F.Family = E.FontFamily(W.Face);
      Text.Add(QString::fromStdU16String(std::u16string(Item.Text())), F);
    }
    if (Text.Text.empty()) continue;
    const int Width = E.Width();
    // The engine's lines are read by position, since no alignment is asked for here. At width 460,
    // words from 400 to 460 are "[r]"; words from 200 to 260 leave 200 on both sides and are
    // "[c]", with one pixel allowed for an odd remainder. Left > 0 keeps a line that fills the
    // width unmarked.
    const std::string Align = Left > 0 && Right == Width                          ? "[r] "
                              : Left > 0 && std::abs(Left - (Width - Right)) <= 1 ? "[c] "
                                                                                  : "";
    Lines.push_back(Align + Text.Text);
  }
  return Lines;
}

// One string with a line break after each entry lets googletest print a line-by-line difference
// when the two sides disagree.
std::string Joined(const std::vector<std::string>& Lines) {
  std::string Out;
  for (const std::string& L : Lines) Out += L + "\n";
  return Out;
}

// A QLabel and our label with the same string, text format and font, each
// 460 pixels wide and wrapping, in one window.
struct TBeside {
  // Declared before the labels because their initialisers take its address as parent. The window
  // owns both, so nothing here deletes them.
  QWidget Window;
  QLabel* Theirs = new QLabel(&Window);
  TKxLabel* Ours = new TKxLabel(&Window);

  TBeside(Qt::TextFormat Format, const QString& Text) {
    Window.resize(480, 640);
    for (QWidget* W : {static_cast<QWidget*>(Theirs), static_cast<QWidget*>(Ours)}) W->setFont(Base());
    Theirs->setTextFormat(Format);
    // A QLabel centres its text vertically by default. The link test uses a position in the
    // document as a position in the widget, which holds only when the text starts in the top left
    // corner.
    Theirs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Theirs->setWordWrap(true);
    Theirs->setText(Text);
    Theirs->setGeometry(10, 10, 460, 300);
    Ours->setTextFormat(Format);
    Ours->setWordWrap(true);
    Ours->setText(Text);
    Ours->setGeometry(10, 320, 460, 300);
    Window.show();
    QApplication::processEvents();
    Grab(Window);  // lays the QLabel's document out at its width
  }
};

// A file that cannot be opened gives an empty string. In the table test such a rich text case then
// stops at the ASSERT, since a document without words yields no lines.
std::string ReadSource(const std::string& Relative) {
  std::ifstream In(kxtest::SourcePath(Relative), std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

struct TCase {
  const char* What;
  Qt::TextFormat Format;
  std::string Text;
};

TEST(BesideQLabel, TheSameWordsStylesAndLineBreaks) {
  const TCase Cases[] = {
      {"Designer's rich-text editor", Qt::RichText, ReadSource("fuzz/seeds/designer-simple.html")},
      {"Designer's full HTML", Qt::RichText, ReadSource("fuzz/seeds/designer-full.html")},
      {"styles", Qt::RichText,
       "<b>bold</b> <strong>strong</strong> <i>it</i> <em>em</em> <u>u</u> <s>s</s> Bo<b>ld</b>"},
      {"sizes", Qt::RichText,
       "<big>big</big> <small>small</small> <font size=1>one</font> <font size=6>six</font> <font size=-1>less</font>"
       " <span style='font-size:14pt'>pt</span> <span style='font-size:x-large'>xl</span>"},
      {"sub and sup", Qt::RichText, "H<sub>2</sub>O and x<sup>2</sup>"},
      {"families", Qt::RichText,
       "<code>code</code> <tt>tt</tt> <font face='DejaVu Serif'>serif</font> "
       "<span style=\"font-family:'DejaVu Serif'\">css</span>"},
      {"colours", Qt::RichText,
       "<font color=red>red</font> <font color='#00aa00'>green</font> "
       "<span style='color:#0000cc'>blue</span> <span style='color:rgb(1,2,3)'>rgb</span>"},
      {"inline style", Qt::RichText,
       "<span style=\" font-weight:600; font-style:italic; text-decoration: underline;\">all</span> "
       "<span style='font-weight:500'>medium</span>"},
      {"entities", Qt::RichText, "&copy; &amp; &lt;b&gt; &Auml;&auml; &#65;&#x42; &euro; &hellip; &unknown;"},
      {"breaks and blocks", Qt::RichText, "one<br>two<p>three</p><p>four</p><div>five</div><div>six</div><p>seven</p>"},
      {"lists", Qt::RichText,
       "<ul><li>apple</li><li>pear<ul><li>inner</li></ul></li></ul><ol><li>first</li>"
       "<li>second</li></ol><ol type=a><li>alpha</li></ol>"},
      {"paragraph alignment", Qt::RichText,
       "<p align=right>right</p><p align=center>centre</p><p style='text-align:right'>css right</p><p>left</p>"},
      {"headings", Qt::RichText, "<h1>One</h1><h3>Three</h3>text"},
      {"links", Qt::RichText, "see <a href='https://example.org/'>the site</a> now"},
      {"unknown elements show their text", Qt::RichText, "<blink>blink</blink> <foo a=1>foo</foo> end"},
      {"broken HTML", Qt::RichText, "<b>bold <i>both</b> after</i> &amp x"},
      {"auto: rich", Qt::AutoText, "<b>auto</b> rich"},
      {"auto: plain", Qt::AutoText, "a < b and b > c"},
      {"plain", Qt::PlainText, "<b>not bold</b> &amp;\nsecond line"},
      {"Markdown", Qt::MarkdownText, ReadSource("fuzz/seeds/readme.md")},
      {"Markdown spans", Qt::MarkdownText, "**bold** *it* ~~gone~~ `code` _under_ [link](https://example.org/)"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    TBeside W(C.Format, QString::fromStdString(C.Text));
    const std::vector<std::string> Theirs = TheirLines(*W.Theirs);
    // Tells for which cases the QLabel must have a document. For automatic text it asks
    // Qt::mightBeRichText, the test QLabel applies too. Without this check a rich case with no
    // lines would be skipped below and pass unnoticed.
    const bool Rich =
        C.Format != Qt::PlainText && (C.Format != Qt::AutoText || Qt::mightBeRichText(QString::fromStdString(C.Text)));
    if (Rich) {
      ASSERT_FALSE(Theirs.empty()) << "the QLabel has no document";
    }
    if (!Theirs.empty()) {
      EXPECT_EQ(Joined(OurLines(*W.Ours)), Joined(Theirs)) << C.Text;
    }
  }
}

TEST(BesideQLabel, PlainTextAndItsAmpersands) {
  // Without a buddy '&' is a character; with one it marks the mnemonic.
  TBeside W(Qt::PlainText, QStringLiteral("Save && &Quit & more"));
  EXPECT_EQ(Utf8(W.Ours->visibleText()), "Save && &Quit & more");
  QLineEdit Buddy(&W.Window);
  // Nothing repaints between this call and the checks, so setting the buddy has to change the
  // visible text at once.
  W.Ours->setBuddy(&Buddy);
  W.Theirs->setBuddy(&Buddy);
  EXPECT_EQ(Utf8(W.Ours->visibleText()), "Save & Quit & more");
  // "&&" becomes one ampersand, "&Q" an underlined Q, and the ampersand before a space stays. The
  // Q and "uit" differ in format, so the notation splits them into two words.
  EXPECT_EQ(Joined(OurLines(*W.Ours)), "Save & u:Q uit & more\n");
}

// Catches what QDesktopServices::openUrl opens.
class TCatcher : public QObject {
  Q_OBJECT

 public slots:
  void Open(const QUrl& Url) { Opened.push_back(Url.toString().toStdString()); }

 public:
  std::vector<std::string> Opened;
};

TEST(BesideQLabel, ALinksTargetOpensThroughOpenExternalLinks) {
  TCatcher Catcher;
  // Qt calls the handler by its name, so Open has to be a slot. While it is set, https addresses
  // go to Catcher and no browser starts.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &Catcher, "Open");
  TBeside W(Qt::RichText, QStringLiteral("Go <a href=\"https://example.org/about\">about</a> here"));
  QSignalSpy OursActivated(W.Ours, &TKxLabel::linkActivated);
  QSignalSpy TheirsActivated(W.Theirs, &QLabel::linkActivated);
  W.Ours->setOpenExternalLinks(true);
  W.Theirs->setOpenExternalLinks(true);
  // Links are numbered from 1; OurLines relies on index 0 meaning a word outside any link.
  const QPoint OurLink = W.Ours->linkBounds(1).center();
  kxqttest::Click(*W.Ours, OurLink, OurLink);
  // The QLabel's link, where its document has it.
  auto* Doc = W.Theirs->findChild<QTextDocument*>();
  ASSERT_NE(Doc, nullptr);
  const QTextBlock Block = Doc->begin();
  const QTextLine Line = Block.layout()->lineAt(0);
  const int At = Block.text().indexOf(QStringLiteral("about"));
  // The text reads "Go about here", so At is 3 and cursor position 5 lies between the b and the o,
  // well inside the link rather than on its edge.
  const QPoint TheirLink(qRound(Line.cursorToX(At + 2)), qRound(Line.y() + Line.height() / 2));
  QTest::mouseClick(W.Theirs, Qt::LeftButton, {}, TheirLink);
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  // One entry for each of the two clicks. The signal counts below show that an opened link is not
  // reported through linkActivated as well.
  EXPECT_EQ(Catcher.Opened, (std::vector<std::string>{"https://example.org/about", "https://example.org/about"}));
  EXPECT_EQ(OursActivated.count(), 0);
  EXPECT_EQ(TheirsActivated.count(), 0);

  // Without it, linkActivated carries the target.
  W.Ours->setOpenExternalLinks(false);
  kxqttest::Click(*W.Ours, OurLink, OurLink);
  ASSERT_EQ(OursActivated.count(), 1);
  EXPECT_EQ(OursActivated.at(0).at(0).toString(), QStringLiteral("https://example.org/about"));
}

class THovered : public QObject {
  Q_OBJECT

 public slots:
  void Hovered(const QString& Link) { Links.push_back(Link.toStdString()); }

 public:
  std::vector<std::string> Links;
};

TEST(BesideQLabel, LinkHoveredConnectsByName) {
  TBeside W(Qt::RichText, QStringLiteral("Go <a href=\"https://example.org/\">there</a>"));
  THovered Ours, Theirs;
  // The SIGNAL and SLOT strings are matched at run time, and a signature that does not match only
  // makes connect return false. That is why the result is asserted.
  ASSERT_TRUE(QObject::connect(W.Ours, SIGNAL(linkHovered(QString)), &Ours, SLOT(Hovered(QString))));
  ASSERT_TRUE(QObject::connect(W.Theirs, SIGNAL(linkHovered(QString)), &Theirs, SLOT(Hovered(QString))));
  kxqttest::SendMouse(*W.Ours, QEvent::MouseMove, W.Ours->linkBounds(1).center());
  // The bottom left corner is far from the one line of text, so this move leaves the link and is
  // reported as an empty string.
  kxqttest::SendMouse(*W.Ours, QEvent::MouseMove, QPoint(2, W.Ours->height() - 2));
  EXPECT_EQ(Ours.Links, (std::vector<std::string>{"https://example.org/", ""}));
  // The markup's links carry their text, or the target the caller gives.
  TKxLabel Markup(QStringLiteral("<a>release notes</a>"), &W.Window);
  Markup.show();
  Grab(Markup);  // the mouse finds the links a paint drew
  THovered Named;
  QObject::connect(&Markup, SIGNAL(linkHovered(QString)), &Named, SLOT(Hovered(QString)));
  kxqttest::SendMouse(Markup, QEvent::MouseMove, Markup.linkBounds(1).center());
  Markup.setLinkTarget(1, QStringLiteral("https://example.org/notes"));
  // The mouse has to leave before it can enter the link again. The three expected entries are the
  // first hover, this leave and the second hover; changing the target under the mouse adds none.
  kxqttest::SendLeave(Markup);
  kxqttest::SendMouse(Markup, QEvent::MouseMove, Markup.linkBounds(1).center());
  EXPECT_EQ(Named.Links, (std::vector<std::string>{"release notes", "", "https://example.org/notes"}));
}

TEST(BesideQLabel, AltAndTheMnemonicFocusTheBuddy) {
  QWidget Window;
  auto* Layout = new QVBoxLayout(&Window);
  auto* Theirs = new QLabel(QStringLiteral("&Name:"));
  auto* TheirEdit = new QLineEdit;
  // The entity is decoded first and the resulting "&A" then marks the mnemonic, so a rich text
  // label gets its shortcut from "&amp;".
  auto* Ours = new TKxLabel(QStringLiteral("<b>&amp;Address:</b>"));
  Ours->setTextFormat(Qt::RichText);
  Ours->setFont(Base());
  auto* OurEdit = new QLineEdit;
  for (QWidget* W : {static_cast<QWidget*>(Theirs), static_cast<QWidget*>(TheirEdit), static_cast<QWidget*>(Ours),
                     static_cast<QWidget*>(OurEdit)})
    Layout->addWidget(W);
  Theirs->setBuddy(TheirEdit);
  Ours->setBuddy(OurEdit);
  Window.show();
  QApplication::setActiveWindow(&Window);
  // Window shortcuts work only in the active window, so the Alt keys below would do nothing if
  // sent before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  QTest::keyClick(&Window, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(TheirEdit->hasFocus());
  QTest::keyClick(&Window, Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(OurEdit->hasFocus());
  EXPECT_EQ(Utf8(Ours->visibleText()), "Address:");
  EXPECT_EQ(Joined(OurLines(*Ours)), "b,u:A b:ddress:\n");
}

// The box of what is not the ground in Area of Image.
QRect Ink(const QImage& Image, const QRect& Area, const QColor& Ground) {
  // Uniting a null rectangle with another gives the other, so the first inked pixel starts the
  // box. Pixels at (3, 4) and (10, 6) give columns 3 to 10 and rows 4 to 6; no ink leaves it
  // empty.
  QRect Box;
  for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
    for (int X = Area.left(); X <= Area.right(); ++X)
      if (!IsExactly(Image.pixel(X, Y), Ground)) Box |= QRect(X, Y, 1, 1);
  return Box;
}

TEST(BesideQLabel, AlignmentBottomRightPlacesTheTextInTheCorner) {
  QWidget Window;
  auto* Layout = new QHBoxLayout(&Window);
  auto* Theirs = new QLabel(QStringLiteral("Corner"));
  auto* Ours = new TKxLabel(QStringLiteral("Corner"));
  for (QWidget* W : {static_cast<QWidget*>(Theirs), static_cast<QWidget*>(Ours)}) {
    W->setFont(Base());
    Layout->addWidget(W);
  }
  Theirs->setWordWrap(true);
  Ours->setWordWrap(true);
  Theirs->setAlignment(Qt::AlignBottom | Qt::AlignRight);
  Ours->setAlignment(Qt::AlignBottom | Qt::AlignRight);
  EXPECT_EQ(Ours->alignment(), Qt::AlignBottom | Qt::AlignRight);
  Window.resize(400, 120);
  Window.show();
  // Handling one event can post others, such as layout requests, so a single round may not leave
  // the labels at their final size.
  for (int I = 0; I < 3; ++I) QApplication::processEvents();
  ASSERT_GT(Ours->height(), 60) << "the layout gives the label more than its text";
  const QImage Shown = Grab(Window);
  const QColor Ground = Window.palette().color(QPalette::Window);
  // The ink is found in window coordinates and moved into the label's own, because the two labels
  // stand at different places and only distances to their own edges can be compared.
  const QRect Mine = Ink(Shown, Ours->geometry(), Ground).translated(-Ours->pos());
  const QRect Their = Ink(Shown, Theirs->geometry(), Ground).translated(-Theirs->pos());
  ASSERT_FALSE(Mine.isEmpty());
  // Both in the bottom right corner, within a few pixels of each other.
  EXPECT_LE(std::abs((Ours->width() - Mine.right()) - (Theirs->width() - Their.right())), 3);
  EXPECT_LE(std::abs((Ours->height() - Mine.bottom()) - (Theirs->height() - Their.bottom())), 4);
  // Separates bottom alignment from centred text, whose ink would begin above the middle.
  EXPECT_GT(Mine.top(), Ours->height() / 2);
}

TEST(BesideQLabel, ADarkFusionPalettesLinksTakeItsLinkColour) {
  // QWidget::setStyle does not take ownership, so the style is declared before the window and
  // outlives it.
  std::unique_ptr<QStyle> Fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_TRUE(Fusion);
  // The application's palette, which QLabel's rich text takes its link
  // colour from.
  const QPalette Before = QApplication::palette();
  QPalette Dark(QColor(45, 45, 48));
  Dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  Dark.setColor(QPalette::Link, QColor(90, 170, 255));
  QApplication::setPalette(Dark);
  QWidget Window;
  Window.setStyle(Fusion.get());
  QFont Big(QStringLiteral("DejaVu Sans"));
  // Thick strokes have inner pixels in the exact text colour. Small text could consist of blended
  // edge pixels only, and the exact colour counts below would find nothing.
  Big.setPixelSize(28);
  Big.setBold(true);
  auto* Theirs = new QLabel(QStringLiteral("<a href='https://example.org/'>LINK</a>"), &Window);
  auto* Ours = new TKxLabel(QStringLiteral("<a href='https://example.org/'>LINK</a>"), &Window);
  Ours->setTextFormat(Qt::RichText);
  Theirs->setFont(Big);
  Ours->setFont(Big);
  Ours->setLinkFontNormal(Big);
  Theirs->move(10, 10);
  Ours->move(10, 70);
  Window.resize(300, 140);
  Window.show();
  QApplication::processEvents();
  const QImage Shown = Grab(Window);
  const auto Link = [](QRgb P) { return IsExactly(P, QColor(90, 170, 255)); };
  EXPECT_GT(CountPixels(Shown, Theirs->geometry(), Link), 20);
  EXPECT_GT(CountPixels(Shown, Ours->geometry(), Link), 20);
  EXPECT_EQ(CountPixels(Shown, Ours->geometry(), [](QRgb P) { return IsExactly(P, QColor(0, 0, 255)); }), 0);
  // The markup keeps its blue unless asked.
  Ours->setMarkupText(true);
  Ours->setCaption(QStringLiteral("<a>LINK</a>"));
  EXPECT_EQ(Ours->linkColorNormal(), QColor(0, 0, 255));
  Ours->setPaletteLinkColors(true);
  EXPECT_EQ(Ours->linkColorNormal(), QColor(90, 170, 255));
  // The palette belongs to the whole application, so the tests that run later would otherwise
  // inherit the dark one.
  QApplication::setPalette(Before);
}

TEST(BesideQLabel, InAGroupBoxNoBandIsPainted) {
  std::unique_ptr<QStyle> Fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  QWidget Window;
  auto* Box = new QGroupBox(QStringLiteral("Group"), &Window);
  Box->setStyle(Fusion.get());
  Box->setGeometry(10, 10, 300, 140);
  auto* Theirs = new QLabel(QStringLiteral("Their words"), Box);
  auto* Ours = new TKxLabel(QStringLiteral("Our words"), Box);
  Theirs->move(20, 40);
  Ours->move(20, 80);
  Window.show();
  QApplication::processEvents();
  // The box is grabbed with the labels and again with them hidden, so whatever differs was painted
  // by a label.
  const QImage With = Grab(*Box);
  Theirs->hide();
  Ours->hide();
  QApplication::processEvents();
  const QImage Without = Grab(*Box);
  // Only the words differ from the group box without the labels: no band
  // of a ground of their own (which would change every pixel).
  for (QWidget* L : {static_cast<QWidget*>(Theirs), static_cast<QWidget*>(Ours)}) {
    SCOPED_TRACE(L == Ours ? "ours" : "QLabel");
    const QRect Area = L->geometry();
    int Differ = 0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
      for (int X = Area.left(); X <= Area.right(); ++X)
        if (With.pixel(X, Y) != Without.pixel(X, Y)) ++Differ;
    EXPECT_GT(Differ, 0);
    // Letters cover well under half of a label, while a ground of its own would change nearly all
    // of it. In a 60 by 16 label the limit is 480 of 960 pixels.
    EXPECT_LT(Differ, Area.width() * Area.height() / 2);
    for (const QPoint Corner : {Area.topLeft(), Area.topRight(), Area.bottomLeft(), Area.bottomRight()})
      EXPECT_EQ(With.pixel(Corner), Without.pixel(Corner));
  }
}

TEST(BesideQLabel, ALabelWithoutAParentDrawsInTheFontItReports) {
  QLabel Theirs(QStringLiteral("Top level"));
  TKxLabel Ours(QStringLiteral("Top level"));
  EXPECT_EQ(Ours.font(), Theirs.font());
  const kx::TFont& Drawn = EngineOf(Ours).Font();
  EXPECT_EQ(QString::fromStdString(Drawn.Name), Ours.font().family());
  EXPECT_EQ(Drawn.Size, qRound(Ours.font().pointSizeF()));
  // As wide as the QLabel's text, give or take the rounding of advances.
  EXPECT_LE(std::abs(Ours.sizeHint().width() - Theirs.sizeHint().width()), 3);
}

TEST(BesideQLabel, AStyleSheetedLabelFollowsThePaletteSwitch) {
  const QPalette Before = QApplication::palette();
  QPalette Dark(QColor(45, 45, 48));
  Dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  QApplication::setPalette(Dark);
  {
    QWidget Window;
    auto* Ours = new TKxLabel(QStringLiteral("Styled"), &Window);
    auto* Theirs = new QLabel(QStringLiteral("Styled"), &Window);
    for (QWidget* W : {static_cast<QWidget*>(Theirs), static_cast<QWidget*>(Ours)}) {
      W->setFont(Base());
      W->setStyleSheet(QStringLiteral("border: 1px solid rgb(128, 128, 128); padding: 4px"));
    }
    Ours->move(10, 10);
    Theirs->move(100, 10);
    Window.resize(200, 60);
    Window.show();
    QApplication::processEvents();
    QPalette Light(QColor(250, 250, 250));
    Light.setColor(QPalette::WindowText, QColor(10, 10, 10));
    QApplication::setPalette(Light);
    QApplication::processEvents();
    const QImage Shown = Grab(Window);
    // Inside the border, away from the text: the light window.
    EXPECT_TRUE(IsExactly(Shown.pixel(Ours->x() + 2, Ours->y() + 2), QColor(250, 250, 250)));
    EXPECT_EQ(CountPixels(Shown, Ours->geometry(), [](QRgb P) { return IsExactly(P, QColor(45, 45, 48)); }), 0);
    // Its text in the colour the QLabel's is in (Qt's style sheets keep the
    // palette they were polished with).
    const auto Dark = [](QRgb P) { return qRed(P) < 80 && qGreen(P) < 80 && qBlue(P) < 80; };
    EXPECT_EQ(CountPixels(Shown, Ours->geometry(), Dark) > 0, CountPixels(Shown, Theirs->geometry(), Dark) > 0);
  }
  QApplication::setPalette(Before);
}

TEST(BesideQLabel, QLabelsNamesReadAndWriteOurs) {
  TKxLabel L;
  L.setWordWrap(true);
  EXPECT_FALSE(L.autoSizeWidth());
  EXPECT_TRUE(L.property("wordWrap").toBool());
  L.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByKeyboard);
  EXPECT_TRUE(L.selectable());
  EXPECT_TRUE(L.keyboardLinks());
  // The mouse flag alone was set for selecting, yet the keyboard flag is read back too: one
  // selectable state stands for both.
  EXPECT_EQ(L.textInteractionFlags(),
            Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByKeyboard);
  L.setNum(42);
  EXPECT_EQ(L.text(), QStringLiteral("42"));
  L.setNum(2.5);
  EXPECT_EQ(L.text(), QStringLiteral("2.5"));
  L.selectAll();
  EXPECT_TRUE(L.property("hasSelectedText").toBool());
  EXPECT_EQ(L.property("selectedText").toString(), QStringLiteral("2.5"));
  L.clear();
  EXPECT_TRUE(L.text().isEmpty());
  EXPECT_TRUE(L.setProperty("textFormat", QVariant::fromValue(Qt::MarkdownText)));
  EXPECT_EQ(L.textFormat(), Qt::MarkdownText);
  EXPECT_FALSE(L.markupText());
  L.resetTextFormat();
  EXPECT_TRUE(L.markupText());
  EXPECT_EQ(L.textFormat(), Qt::MarkdownText) << "the QLabel format last set";
  // The margin and the indent frame the text as a QLabel's.
  const QSize Plain = L.sizeHint();
  L.setMargin(5);
  L.setIndent(7);
  // The margin counts on both sides, 5 + 5 across and down, while the indent adds its 7 to the
  // width only. Plain is taken just before, so nothing else enters the difference.
  EXPECT_EQ(L.sizeHint(), Plain + QSize(10 + 7, 10));
  TKxLabel Window(QStringLiteral("window"), nullptr, Qt::Tool);
  // Window flags hold the window type together with hint bits, so the mask is needed to compare
  // the type alone.
  EXPECT_EQ(Window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

}  // namespace

#include "test_beside_qlabel.moc"
