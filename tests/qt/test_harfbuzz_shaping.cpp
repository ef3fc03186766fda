// SPDX-License-Identifier: MIT
// Words shaped by HarfBuzz in the Qt layer come out exactly as Qt's own
// text layout shapes them, and draw the pixels Qt's drawText draws: glyph
// indexes, positions, fonts and advances against QTextLayout's glyph runs,
// widths against Qt's metrics, pictures against QPainter::drawText, for
// some 1,900 generated words in four families, three styles and both glyph
// placements. Among the words: ligature candidates, kerning pairs,
// combining marks, Greek and Cyrillic, spaces and punctuation, and words
// with characters the font lacks (another font, or none, supplies them),
// right to left or in two scripts, which Qt's layout keeps shaping.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cstdint>
#include <string>
#include <vector>

#include "kx_font_entry.h"
#include "kxqt/kx_canvas.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_measurer.h"
#include "label_fixture.h"
#include "qt_test_util.h"

namespace {

// A fixed generator: the same words on every machine and every run.
class TWordMaker {
 public:
  std::uint32_t Next(std::uint32_t Below) {
    FSeed = FSeed * 1103515245u + 12345u;
    return (FSeed >> 8) % Below;
  }
  char16_t From(std::u16string_view Pool) { return Pool[Next(static_cast<std::uint32_t>(Pool.size()))]; }
  std::u16string Letters(std::u16string_view Pool, std::uint32_t Least, std::uint32_t Most) {
    std::u16string W;
    for (std::uint32_t N = Least + Next(Most - Least + 1); N > 0; --N) W += From(Pool);
    return W;
  }
  template <typename T>
  const T& Pick(const std::vector<T>& Of) {
    return Of[Next(static_cast<std::uint32_t>(Of.size()))];
  }

 private:
  std::uint32_t FSeed = 2027;
};

constexpr std::u16string_view kLower = u"abcdefghijklmnopqrstuvwxyz";
constexpr std::u16string_view kMixed = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u16string_view kAccented =
    u"\u00E0\u00E1\u00E2\u00E4\u00E5\u00E6\u00E7\u00E8\u00E9\u00EA\u00EB\u00ED"
    u"\u00EE\u00F1\u00F3\u00F4\u00F6\u00F8\u00FA\u00FC\u00FF\u00C5\u00C9\u00D1"
    u"\u00D6\u00DC\u0107\u010D\u0119\u0142\u0144\u0151\u015B\u0161\u017C\u017E";
constexpr std::u16string_view kGreek =
    u"\u03B1\u03B2\u03B3\u03B4\u03B5\u03B6\u03B7\u03B8\u03B9\u03BA\u03BB\u03BC"
    u"\u03BD\u03BE\u03BF\u03C0\u03C1\u03C3\u03C2\u03C4\u03C5\u03C6\u03C7\u03C8"
    u"\u03C9\u0391\u0394\u03A3\u03A9\u03AC\u03AD\u03CC";
constexpr std::u16string_view kCyrillic =
    u"\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437\u0438\u0439\u043A"
    u"\u043B\u043C\u043D\u043E\u043F\u0440\u0441\u0442\u0443\u0444\u0445"
    u"\u0446\u0447\u0448\u0449\u044B\u044C\u044D\u044E\u044F\u0410\u0416"
    u"\u042F\u0451\u0456\u0457";
constexpr std::u16string_view kPunctuation =
    u".,;:!?'\"()[]-/&%$#@*+=<>_~\u00A3\u00A7\u00AB\u00BB\u00B0\u00BF"
    u"\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u2030\u20AC\u2122";
// Combining marks (grave to the combining x below).
constexpr std::u16string_view kMarks =
    u"\u0300\u0301\u0302\u0303\u0304\u0306\u0307\u0308\u030A\u030B\u030C"
    u"\u0323\u0327\u0328\u0331\u0336\u0338\u0345\u035C\u0361";
// Characters some or all of the fonts lack: CJK, arrows, mathematical and
// other symbols, box drawing, Georgian, Thai, Devanagari, Braille.
constexpr std::u16string_view kElsewhere =
    u"\u65E5\u672C\u4E2D\u6587\u2190\u21D2\u2200\u2211\u221A\u2248\u2500"
    u"\u2592\u25CF\u2603\u2665\u2713\u10D0\u10D3\u0E01\u0E32\u0915\u093F"
    u"\u2800\u2817\u0531\u0561\u01C4\u0250\u1E9E\u2C6D";
// Right to left: Hebrew and Arabic letters, Arabic digits.
constexpr std::u16string_view kRightToLeft =
    u"\u05D0\u05D1\u05D2\u05E9\u05DC\u05D5\u05DD\u0627\u0644\u0639\u0631"
    u"\u0628\u064A\u0629\u0661\u0662";

std::vector<std::u16string> Words() {
  std::vector<std::u16string> W = {u"fi",
                                   u"fl",
                                   u"ffi",
                                   u"ffl",
                                   u"ff",
                                   u"office",
                                   u"affluent",
                                   u"fjord",
                                   u"AV",
                                   u"To",
                                   u"Wa",
                                   u"AVAWAY",
                                   u"Ty.",
                                   u"x\u0301",
                                   u"\u0301x",
                                   u"a\u0301\u0302\u0303",
                                   u"e\u0301",
                                   u" ",
                                   u"  ",
                                   u"a b",
                                   u"a\tb",
                                   u"\t",
                                   u"a\u00A0b",
                                   u"1\u20442",
                                   u"\u65E5\u672C",
                                   u"\u2014\u20AC\u2122",
                                   u"\u05E9\u05DC\u05D5\u05DD",
                                   u"abc \u05D0\u05D1 def"};
  const std::vector<std::u16string> Ligatures = {u"fi", u"fl", u"ffi", u"ffl", u"ff", u"ft", u"fj", u"Th", u"st"};
  const std::vector<std::u16string> Kerning = {u"AV", u"To", u"Wa", u"Ty", u"Yo", u"LT", u"P.", u"VA",
                                               u"Av", u"We", u"F,", u"r.", u"y,", u"AT", u"Tr", u"L'"};
  TWordMaker Make;
  for (int I = 0; I < 270; ++I) {
    // Plain words, now and then with accented letters.
    std::u16string Plain = Make.Letters(kMixed, 2, 10);
    if (I % 3 == 0) Plain.insert(Make.Next(static_cast<std::uint32_t>(Plain.size()) + 1), 1, Make.From(kAccented));
    W.push_back(Plain);
    // Ligature candidates inside words.
    std::u16string Ligature = Make.Letters(kLower, 0, 4) + Make.Pick(Ligatures) + Make.Letters(kLower, 0, 4);
    if (I % 4 == 0) Ligature += Make.Pick(Ligatures);
    W.push_back(Ligature);
    // Kerning pairs.
    W.push_back(Make.Pick(Kerning) + Make.Letters(kLower, 0, 3) + (I % 2 == 0 ? Make.Pick(Kerning) : u""));
    // Combining marks after letters, one or two; sometimes before any.
    std::u16string Marked = I % 10 == 0 ? std::u16string(1, Make.From(kMarks)) : u"";
    for (std::uint32_t N = 1 + Make.Next(4); N > 0; --N) {
      Marked += Make.From(I % 5 == 0 ? kGreek : kLower);
      for (std::uint32_t M = Make.Next(3); M > 0; --M) Marked += Make.From(kMarks);
    }
    W.push_back(Marked);
    // Greek and Cyrillic words; now and then both, or with Latin (two
    // scripts).
    std::u16string Script = Make.Letters(I % 2 == 0 ? kGreek : kCyrillic, 2, 9);
    if (I % 9 == 0) Script += Make.Letters(I % 2 == 0 ? kCyrillic : kLower, 1, 3);
    W.push_back(Script);
    // Characters from another font, or from none; right to left text.
    std::u16string Fallback = Make.Letters(kLower, 0, 4);
    Fallback.insert(Make.Next(static_cast<std::uint32_t>(Fallback.size()) + 1), 1,
                    I % 4 == 3 ? Make.From(kRightToLeft) : Make.From(kElsewhere));
    W.push_back(Fallback);
    // Spaces, tabs, punctuation, digits and symbols between letters.
    std::u16string Spaced = Make.Letters(kLower, 1, 5);
    const char16_t Between[] = {u' ', u'\u00A0', u'\t', u' '};
    Spaced += I % 3 == 0 ? std::u16string(1, Between[Make.Next(4)]) : Make.Letters(kPunctuation, 1, 2);
    Spaced += Make.Letters(I % 2 == 0 ? kLower : u"0123456789", 1, 5);
    W.push_back(Spaced);
  }
  return W;
}

QList<QGlyphRun> QtRuns(const QString& Line, const QFont& Font, qreal& Advance) {
  static const QTextOption Option = [] {
    QTextOption O;
    O.setWrapMode(QTextOption::NoWrap);
    O.setTextDirection(Qt::LeftToRight);
    return O;
  }();
  QTextLayout Layout(Line, Font);
  Layout.setTextOption(Option);
  Layout.setCacheEnabled(true);
  Layout.beginLayout();
  QTextLine Laid = Layout.createLine();
  Layout.endLayout();
  Laid.setPosition(QPointF(0, -Laid.ascent()));
  Advance = Laid.horizontalAdvance();
  return Laid.glyphRuns();
}

// How a shape differs from Qt's layout of the same text; "" when it does
// not.
std::string ShapeDifference(const kxqt::TQtShapedText& Shape, const QList<QGlyphRun>& Runs, qreal Advance) {
  if (Shape.Advance != Advance) return "advance " + std::to_string(Shape.Advance) + ", Qt's " + std::to_string(Advance);
  if (Shape.Runs.size() != Runs.size())
    return std::to_string(Shape.Runs.size()) + " runs, Qt's " + std::to_string(Runs.size());
  for (qsizetype R = 0; R < Runs.size(); ++R) {
    const QGlyphRun& Ours = Shape.Runs[R];
    if (Ours.glyphIndexes() != Runs[R].glyphIndexes()) return "glyphs of run " + std::to_string(R);
    if (Ours.positions() != Runs[R].positions()) return "positions of run " + std::to_string(R);
    if (!(Ours.rawFont() == Runs[R].rawFont())) return "font of run " + std::to_string(R);
    if (Ours.flags() != Runs[R].flags()) return "flags of run " + std::to_string(R);
  }
  return "";
}

struct TShapingCase {
  const char* Family;
  int Size;
  qreal Ratio;  // the device pixel ratio drawn at; its glyph placement
};

class HarfBuzzShaping : public ::testing::TestWithParam<TShapingCase> {};

TEST_P(HarfBuzzShaping, WordsShapeMeasureAndDrawAsQtDoesThem) {
  const TShapingCase Case = GetParam();
  const std::vector<std::u16string> All = Words();
  for (const kx::TFontStyles Style : {kx::TFontStyles{0}, kx::TFontStyles{kx::fsBold}, kx::TFontStyles{kx::fsItalic}}) {
    kxqt::ClearSharedTextCaches();
    const kx::TFont Font{Case.Family, Case.Size, Style, kx::clBlack, 1};
    kxqt::TQtTextMeasurer Measurer;
    kxqt::TQtTextMeasurer ByQt;
    Measurer.SetDevicePixelRatio(Case.Ratio);
    ByQt.SetDevicePixelRatio(Case.Ratio);
    ByQt.SetCaching(false);
    kxqt::TQtFontCache& Fonts = Measurer.FontCache();
    const auto Entry = Fonts.Get(Font);
    std::vector<std::string> Failures;
    int ByHarfBuzz = 0;
    int MovedByQt = 0;
    for (const std::u16string& Word : All) {
      const std::string Name = kxtest::Ascii(Word) + " (" + std::to_string(Word.size()) + " units)";
      // Measured first (its shape kept for drawing while the budget of
      // shapes ahead allows, else shaped again to draw).
      const kx::TTextExtent Width = Measurer.MeasureLine(Word, Font);
      if (Width != ByQt.MeasureLine(Word, Font)) Failures.push_back(Name + ": width");
      // The text Qt is given: a tab is a space as wide as the others.
      const QString Line = QString::fromStdU16String(Word).replace(QChar(u'\t'), QChar(u' '));
      const kxqt::TQtShapedText& Shape = Entry->Shaped(Word);
      ByHarfBuzz += Shape.ByHarfBuzz ? 1 : 0;
      qreal Advance = 0;
      const QList<QGlyphRun> Runs = QtRuns(Line, Entry->Font, Advance);
      std::string Difference = ShapeDifference(Shape, Runs, Advance);
      // Qt's layout places marks on outline points (which HarfBuzz never
      // gets from us) as the font file's FreeType face was last sized: at
      // the other glyph placement, what was drawn in between moves them.
      // Words Qt's layout shapes for us are then held to the same glyphs.
      const bool QtMovedItsMarks = !Shape.ByHarfBuzz && Difference.rfind("positions", 0) == 0;
      if (QtMovedItsMarks) ++MovedByQt;
      if (!Difference.empty() && !QtMovedItsMarks) Failures.push_back(Name + ": " + Difference);
      if (QtMovedItsMarks) continue;
      // Drawn by the canvas, clipped to the word's box, and by Qt (the
      // canvas hands Qt the words it draws from no shape).
      const int Room = 2 * Entry->PixelSize + 8;
      const QSize Logical(Width.Width + 2 * Room, Entry->LineHeight + 2 * Room);
      QImage Pictures[2];
      for (QImage& Picture : Pictures) {
        Picture = QImage(Logical * Case.Ratio, QImage::Format_RGB32);
        Picture.setDevicePixelRatio(Case.Ratio);
        Picture.fill(Qt::white);
      }
      const kx::TRect Box{Room, Room, Logical.width(), Logical.height()};
      {
        QPainter P(&Pictures[0]);
        kxqt::TQtCanvas Canvas(P, QPalette(), Fonts);
        Canvas.SetFont(Font);
        Canvas.SetBrushStyle(kx::bsClear);
        Canvas.DrawText(Word, Box);
      }
      {
        QPainter P(&Pictures[1]);
        P.setClipRect(kxqttest::ToQRect(Box));
        P.setLayoutDirection(Qt::LeftToRight);
        P.setFont(Entry->Font);
        P.setPen(Qt::black);
        P.drawText(QPointF(Room, Room + Entry->Ascent), Line);
      }
      if (const std::string Difference = kxqttest::PixelDifference(Pictures[0], Pictures[1]); !Difference.empty())
        Failures.push_back(Name + ": drawn, " + Difference);
    }
    std::string Report;
    for (std::size_t I = 0; I < Failures.size() && I < 20; ++I) Report += "\n  " + Failures[I];
    EXPECT_TRUE(Failures.empty()) << Failures.size() << " of " << All.size() << " words differ in style " << int{Style}
                                  << ":" << Report;
    // Most words were HarfBuzz's; the others went to Qt's layout.
    EXPECT_GT(ByHarfBuzz, static_cast<int>(All.size()) / 2) << "style " << int{Style};
    EXPECT_GT(Entry->LayoutShapes(), 0) << "style " << int{Style};
    if (Case.Ratio == 1.0) {
      EXPECT_EQ(MovedByQt, 0) << "style " << int{Style};
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FontsAndPlacements, HarfBuzzShaping,
                         ::testing::Values(TShapingCase{"Tahoma", 8, 1.0}, TShapingCase{"Tahoma", 13, 1.0},
                                           TShapingCase{"Tahoma", 9, 2.0}, TShapingCase{"DejaVu Sans", 8, 1.0},
                                           TShapingCase{"DejaVu Sans", 13, 1.0}, TShapingCase{"DejaVu Sans", 9, 2.0},
                                           TShapingCase{"DejaVu Serif", 8, 1.0}, TShapingCase{"DejaVu Serif", 13, 1.0},
                                           TShapingCase{"DejaVu Serif", 9, 2.0},
                                           TShapingCase{"DejaVu Sans Mono", 8, 1.0},
                                           TShapingCase{"DejaVu Sans Mono", 13, 1.0},
                                           TShapingCase{"DejaVu Sans Mono", 9, 2.0}),
                         [](const ::testing::TestParamInfo<TShapingCase>& Info) {
                           std::string Name = std::string(Info.param.Family) + "_" + std::to_string(Info.param.Size) +
                                              "pt_ratio" + std::to_string(static_cast<int>(Info.param.Ratio));
                           for (char& C : Name)
                             if (C == ' ') C = '_';
                           return Name;
                         });

// Underlined and struck-out words are drawn by Qt but measured from
// HarfBuzz's shaping where it stands in for Qt's layout (the lines change
// no advance): Qt's widths.
TEST(HarfBuzzShaping, DecoratedWordsMeasureAsQtMeasuresThem) {
  const std::vector<std::u16string> All = Words();
  for (const char* Family : {"Tahoma", "DejaVu Serif"}) {
    for (const int Style : {int{kx::fsUnderline}, int{kx::fsStrikeOut}, kx::fsBold | kx::fsUnderline}) {
      kxqt::ClearSharedTextCaches();
      kxqt::TQtTextMeasurer Measurer;
      kxqt::TQtTextMeasurer ByQt;
      ByQt.SetCaching(false);
      const kx::TFont Font{Family, 8, static_cast<kx::TFontStyles>(Style), kx::clBlack, 1};
      int Differ = 0;
      for (const std::u16string& Word : All) Differ += Measurer.MeasureLine(Word, Font) != ByQt.MeasureLine(Word, Font);
      EXPECT_EQ(Differ, 0) << Family << " style " << Style;
      EXPECT_GT(Measurer.FontCache().Get(Font)->HarfBuzzShapes(), static_cast<std::int64_t>(All.size()) / 2);
    }
  }
}

}  // namespace
