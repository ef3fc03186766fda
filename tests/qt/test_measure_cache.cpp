// SPDX-License-Identifier: MIT
// The Qt layer's caches (text widths per font and text, shaped texts for
// drawing) change no result: the sample texts of the test tool and
// generated captions give the same layouts and the same pictures with the
// caches as when Qt measures and shapes every text anew.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <thread>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "captions/sample_captions.h"
#include "demo_texts.h"
#include "kx_font_entry.h"
#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "kxqt/kx_canvas.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_measurer.h"
#include "label_fixture.h"
#include "qt_test_util.h"

namespace {

struct Sample {
  const char* Name;
  std::u16string Text;
};

// Glyphs that reach out of their boxes, fallback fonts, decorations, back
// colours, tabs, marks and a word wider than any label.
constexpr const char16_t* kDrawingEdges =
    u"<i>fifty fjords</i> <b>bold <i>both</i></b> <u>under</u> <s>struck</s> <fs:4>tiny</fs> "
    u"<fs:30>Big gjpqy</fs> <bc:clYellow>back ground</bc> \u00C9\u00C5\u00D1 \u0416\u0436 \u03A9\u03C8 "
    u"&euro; &trade; &bull; \u2014 \u65E5\u672C x\u0301 \u05E9\u05DC\u05D5\u05DD a\tb <a>link <i>it</i></a> "
    u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW<br>"
    u"<fs:14><i>overhanging italic f</i></fs> <fs:6>small<fs:40>Tall</fs>tail</fs> <b><i>Vf/</i></b>";

std::vector<Sample> Samples() {
  return {{"memo", kxdemo::MemoText()},
          {"help", std::u16string(kxdemo::HelpText())},
          {"generated 2K", kxbench::GenerateCaption(2000)},
          {"generated 20K", kxbench::GenerateCaption(20000, 7)},
          {"drawing edges", kDrawingEdges}};
}

// Everything a layout decides: the label's size, each line's size and each
// placed item's text and box.
std::string LayoutDump(const kx::TKxLabel& L) {
  std::string Out = "label " + std::to_string(L.Width()) + "x" + std::to_string(L.Height()) + " text height " +
                    std::to_string(L.TextHeight()) + "\n";
  for (const auto& Line : L.Lines()) {
    Out += "line " + std::to_string(Line.Width) + "x" + std::to_string(Line.Height) + ":";
    for (const kx::TPlacedItem W : Line.Items) {
      Out += " [" + kxtest::Ascii(W.Text()) + " " + std::to_string(W.Rect().Left) + "," + std::to_string(W.Rect().Top) +
             "," + std::to_string(W.Rect().Right) + "," + std::to_string(W.Rect().Bottom) + "]";
    }
    Out += "\n";
  }
  return Out;
}

// The engine over a Qt measurer, caching on or off.
struct Engine {
  explicit Engine(bool Caching) { Measurer.SetCaching(Caching); }
  kxqt::TQtTextMeasurer Measurer;
  kx::THeadlessHost Host{Measurer};
  kx::TKxLabel Label{Host};
  kx::TNullCanvas Canvas;

  void Settle() {
    for (int I = 0; I < 5 && Label.LayoutPending(); ++I) Label.Paint(Canvas);
    Label.Paint(Canvas);
  }
  // Moves the mouse onto the first link the last paint placed.
  bool HoverFirstLink() {
    for (const auto& R : Label.LinkRects()) {
      if (!R->Painted || R->Rect.Right <= R->Rect.Left || R->Rect.Bottom - R->Rect.Top < 2) continue;
      Label.MouseMove(0, (R->Rect.Left + R->Rect.Right) / 2, (R->Rect.Top + R->Rect.Bottom) / 2);
      return true;
    }
    return false;
  }
};

struct Setting {
  const char* Name;
  std::function<void(kx::TKxLabel&)> Apply;
};

TEST(MeasureCache, CachedAndUncachedMeasuringGiveTheSameLayouts) {
  kx::TFont Dejavu;
  Dejavu.Name = "DejaVu Sans";
  Dejavu.Size = 10;
  kx::TFont BigHover = Dejavu;
  BigHover.Size = 13;
  BigHover.Style = kx::fsBold | kx::fsUnderline;
  const std::vector<Setting> Settings = {
      {"fixed 100", [](kx::TKxLabel& L) { L.SetAutoSizeWidth(false), L.SetWidth(100); }},
      {"fixed 250", [](kx::TKxLabel& L) { L.SetAutoSizeWidth(false), L.SetWidth(250); }},
      {"fixed 700", [](kx::TKxLabel& L) { L.SetAutoSizeWidth(false), L.SetWidth(700); }},
      {"auto size", [](kx::TKxLabel&) {}},
      {"max width 200 (ellipsis)", [](kx::TKxLabel& L) { L.SetMaxWidth(200); }},
      {"compressed, centred, tab width 3",
       [](kx::TKxLabel& L) {
         L.SetAutoSizeWidth(false), L.SetWidth(300);
         L.SetCompressSpaces(true);
         L.SetTextAlignment(kx::taCenter);
         L.SetTabWidth(3);
       }},
      {"another font, larger hover font",
       [&](kx::TKxLabel& L) {
         L.SetAutoSizeWidth(false), L.SetWidth(400);
         L.SetFont(Dejavu);
         L.SetLinkFontNormal(Dejavu);
         L.SetLinkFontHover(BigHover);
       }},
  };
  for (const Sample& S : Samples()) {
    for (const Setting& Set : Settings) {
      SCOPED_TRACE(std::string(S.Name) + ", " + Set.Name);
      Engine Cached(true);
      Engine Uncached(false);
      for (Engine* E : {&Cached, &Uncached}) {
        Set.Apply(E->Label);
        E->Label.SetCaption(S.Text);
        E->Settle();
      }
      ASSERT_EQ(LayoutDump(Cached.Label), LayoutDump(Uncached.Label));
      // Every text was measured by Qt on one side, once per font on the other.
      EXPECT_EQ(Cached.Measurer.Calls, Uncached.Measurer.Calls);
      EXPECT_LT(Cached.Measurer.QtMeasures(), Uncached.Measurer.QtMeasures());
      // Hovering re-measures the link in the hover font.
      const bool Hovered = Cached.HoverFirstLink();
      ASSERT_EQ(Uncached.HoverFirstLink(), Hovered);
      Cached.Settle();
      Uncached.Settle();
      EXPECT_EQ(LayoutDump(Cached.Label), LayoutDump(Uncached.Label));
    }
  }
}

TEST(MeasureCache, CachedShapesDrawTheSamePictures) {
  for (const Sample& S : Samples()) {
    for (const int Width : {120, 480}) {
      SCOPED_TRACE(std::string(S.Name) + ", width " + std::to_string(Width));
      kxqt::TKxLabel Cached;
      kxqt::TKxLabel Uncached;
      kxqttest::MeasurerOf(Uncached).SetCaching(false);
      QImage Pictures[2];
      int Side = 0;
      for (kxqt::TKxLabel* L : {&Cached, &Uncached}) {
        L->setColor(Qt::white);
        L->setAutoSizeWidth(false);
        L->setGeometry(0, 0, Width, 10);
        L->setCaption(QString::fromStdU16String(S.Text));
        Pictures[Side++] = kxqttest::Grab(*L);
      }
      EXPECT_FALSE(Pictures[0].isNull());
      EXPECT_EQ(kxqttest::PixelDifference(Pictures[0], Pictures[1]), "");
      EXPECT_GT(kxqttest::MeasurerOf(Cached).FontCache().Size(), 0u);
      // With a link hovered (hover font: red and underlined).
      for (kxqt::TKxLabel* L : {&Cached, &Uncached}) {
        for (const auto& R : kxqttest::EngineOf(*L).LinkRects()) {
          if (!R->Painted || R->Rect.Right <= R->Rect.Left) continue;
          kxqttest::SendMouse(*L, QEvent::MouseMove,
                              QPoint((R->Rect.Left + R->Rect.Right) / 2, (R->Rect.Top + R->Rect.Bottom) / 2));
          break;
        }
      }
      EXPECT_EQ(kxqttest::PixelDifference(kxqttest::Grab(Cached), kxqttest::Grab(Uncached)), "");
    }
  }
}

TEST(MeasureCache, WidthsAreMeasuredOncePerFontAndTextAndTheCacheStaysBounded) {
  kxqt::ClearSharedTextCaches();
  kxqt::TQtTextMeasurer M;
  kx::TFont Larger;
  Larger.Size = 12;
  const kx::TTextExtent First = M.MeasureLine(u"word", kx::TFont{});
  EXPECT_EQ(M.MeasureLine(u"word", kx::TFont{}), First);
  EXPECT_EQ(M.QtMeasures(), 1);
  EXPECT_GT(M.MeasureLine(u"word", Larger).Width, First.Width);  // another font, measured anew
  EXPECT_EQ(M.QtMeasures(), 2);
  EXPECT_EQ(M.Calls, 3);

  // Long texts are measured every time; the store starts over when full.
  const std::u16string Long(kxqt::TQtTextMeasurer::kMaxCachedLength + 1, u'x');
  M.MeasureLine(Long, kx::TFont{});
  M.MeasureLine(Long, kx::TFont{});
  EXPECT_EQ(M.QtMeasures(), 4);
  for (std::size_t I = 0; I < kxqt::TQtTextMeasurer::kMaxCachedTexts + 10; ++I)
    M.MeasureLine(u"n" + kxtest::U16(std::to_string(I)), kx::TFont{});
  EXPECT_LE(M.CachedTexts(), kxqt::TQtTextMeasurer::kMaxCachedTexts);
  EXPECT_EQ(M.MeasureLine(u"word", kx::TFont{}), First);
}

// Widths and fonts are shared by every measurer of the thread that places
// glyphs alike: a second label measures only what no label measured.
TEST(MeasureCache, MeasurersOfAThreadShareWidthsAndFonts) {
  kxqt::ClearSharedTextCaches();
  kxqt::TQtTextMeasurer First;
  const kx::TTextExtent Word = First.MeasureLine(u"shared", kx::TFont{});
  const std::int64_t Builds = First.FontCache().Builds();
  EXPECT_EQ(First.QtMeasures(), 1);
  EXPECT_EQ(Builds, 1);
  kxqt::TQtTextMeasurer Second;
  EXPECT_EQ(Second.MeasureLine(u"shared", kx::TFont{}), Word);
  EXPECT_EQ(Second.QtMeasures(), 0);
  EXPECT_EQ(Second.FontCache().Builds(), 0);

  // Another glyph placement keeps widths of its own, which are Qt's at
  // that placement.
  kxqt::TQtTextMeasurer Scaled;
  ASSERT_TRUE(Scaled.SetDevicePixelRatio(2.0));
  kxqt::TQtTextMeasurer ScaledUncached;
  ScaledUncached.SetCaching(false);
  ScaledUncached.SetDevicePixelRatio(2.0);
  const kx::TFont Dejavu{"DejaVu Sans", 9, 0, kx::clBlack, 1};
  for (const char16_t* Text : {u"shared", u"fifty fjords", u"Wave"}) {
    EXPECT_EQ(Scaled.MeasureLine(Text, Dejavu), ScaledUncached.MeasureLine(Text, Dejavu));
    EXPECT_EQ(First.MeasureLine(Text, Dejavu), kxqt::TQtTextMeasurer().MeasureLine(Text, Dejavu));
  }
  EXPECT_GT(Scaled.QtMeasures(), 0);
}

// White-space runs longer than a word (a huge tab width, runs of spaces)
// are measured in time that does not grow with their length, to the width
// Qt's measuring gives them, at both glyph placements.
TEST(MeasureCache, LongSpaceRunsMeasureAsQtMeasuresThem) {
  const kx::TFont Fonts[] = {kx::TFont{"Tahoma", 8, 0, kx::clBlack, 1},
                             kx::TFont{"DejaVu Sans", 9, kx::fsBold, kx::clBlack, 1},
                             kx::TFont{"DejaVu Serif", 13, kx::fsItalic | kx::fsUnderline, kx::clBlack, 1}};
  for (const qreal Ratio : {1.0, 1.5}) {
    kxqt::TQtTextMeasurer Cached;
    kxqt::TQtTextMeasurer Uncached;
    Uncached.SetCaching(false);
    Cached.SetDevicePixelRatio(Ratio);
    Uncached.SetDevicePixelRatio(Ratio);
    for (const kx::TFont& Font : Fonts)
      for (const std::size_t Count : {65, 100, 777, 3000, 4096, 40000}) {
        SCOPED_TRACE(Font.Name + " " + std::to_string(Count) + " at " + std::to_string(Ratio));
        const std::u16string Spaces(Count, u' ');
        EXPECT_EQ(Cached.MeasureLine(Spaces, Font), Uncached.MeasureLine(Spaces, Font));
        const std::int64_t Measures = Cached.QtMeasures();
        EXPECT_EQ(Cached.MeasureLine(Spaces, Font), Uncached.MeasureLine(Spaces, Font));
        EXPECT_EQ(Cached.QtMeasures(), Measures);  // kept, or known from a space's
      }
  }
}

// Emptying the shared caches, by hand or because the fonts or screens
// changed, leaves every measurer working: what it held is measured anew,
// to the same widths. The measurer's widths generation changes with it (a
// label then measures its words again), and with the glyph placement.
TEST(MeasureCache, EmptiedSharedCachesAreFilledAgain) {
  kxqt::ClearSharedTextCaches();
  kxqt::TQtTextMeasurer M;
  kx::TFont Bold;
  Bold.Style = kx::fsBold;
  const kx::TTextExtent Plain = M.MeasureLine(u"again", kx::TFont{});
  const kx::TTextExtent Heavy = M.MeasureLine(u"again", Bold);
  const std::function<void()> Clears[] = {
      [] { kxqt::ClearSharedTextCaches(); },
      [] { emit qGuiApp->fontDatabaseChanged(); },
      [] { emit qGuiApp->primaryScreenChanged(QGuiApplication::primaryScreen()); },
  };
  std::int64_t Measured = M.QtMeasures();
  for (const auto& Clear : Clears) {
    const std::uint64_t Generation = M.WidthsGeneration();
    EXPECT_NE(Generation, 0u);
    EXPECT_EQ(M.WidthsGeneration(), Generation);
    Clear();
    EXPECT_NE(M.WidthsGeneration(), Generation);
    EXPECT_EQ(M.CachedTexts(), 0u);
    EXPECT_EQ(M.MeasureLine(u"again", kx::TFont{}), Plain);
    EXPECT_EQ(M.MeasureLine(u"again", Bold), Heavy);
    EXPECT_EQ(M.MeasureLine(u"again", Bold), Heavy);
    EXPECT_EQ(M.QtMeasures(), Measured + 2);
    Measured = M.QtMeasures();
  }
  const std::uint64_t Generation = M.WidthsGeneration();
  ASSERT_TRUE(M.SetDevicePixelRatio(2.0));
  EXPECT_NE(M.WidthsGeneration(), Generation);
}

// A text that is drawn from its shape is measured from that shape; its
// width is the one Qt's metrics give, to the pixel, for texts that shape
// awkwardly: ligatures, kerning pairs, combining marks, tabs and spaces,
// right-to-left and mixed scripts, fallback glyphs, a text beyond the shape
// store's length limit, and random strings of the characters drawn from
// shapes. Fonts with and without decorations, both glyph placements.
TEST(MeasureCache, WidthsFromShapesAreTheMeasuredWidths) {
  std::vector<std::u16string> Texts = {u"fi",
                                       u"ffl",
                                       u"office affluent",
                                       u"fifty fjords",
                                       u"AVAVA To Ty. WAVE",
                                       u"x\u0301",
                                       u"\u0301x",
                                       u"a\u0301\u0302\u0303",
                                       u"e\u0301 \u03B9\u0308\u0301 \u0430\u0306",
                                       u"\u05E9\u05DC\u05D5\u05DD",
                                       u"abc \u05E9\u05DC\u05D5\u05DD def",
                                       u"\u0627\u0644\u0639\u0631\u0628\u064A\u0629",
                                       u"\u65E5\u672C",
                                       u"a\tb",
                                       u"\t",
                                       u" ",
                                       u"  a  ",
                                       u"a\u00A0b",
                                       u"\u2014\u20AC\u2122 1\u20442 \u2030",
                                       u"\u0416\u0436 \u03A9\u03C8 \u0531\u0561",
                                       u"\u201Cquoted\u201D\u2026",
                                       std::u16string(63, u'f') + u"i",
                                       std::u16string(65, u'f') + u"i"};
  // Characters of the scripts and symbols drawn from shapes, half of them
  // plain letters, in random strings of 1 to 12.
  std::vector<char16_t> Pool;
  for (char16_t C = 0x20; C <= 0x58F; C = C == 0x7E ? 0xA0 : C + 1) Pool.push_back(C);
  for (char16_t C = 0x2010; C <= 0x214F; ++C) Pool.push_back(C);
  std::uint32_t Seed = 7;
  const auto Next = [&Seed] { return (Seed = Seed * 1103515245u + 12345u) >> 8; };
  for (int I = 0; I < 300; ++I) {
    std::u16string T;
    for (std::uint32_t N = 1 + Next() % 12; N > 0; --N)
      T += Next() % 2 == 0 ? static_cast<char16_t>(u'a' + Next() % 26) : Pool[Next() % Pool.size()];
    Texts.push_back(T);
  }
  const kx::TFont Fonts[] = {{"Tahoma", 8, 0, kx::clBlack, 1},
                             {"Tahoma", 8, kx::fsBold, kx::clBlack, 1},
                             {"Tahoma", 11, kx::fsItalic, kx::clBlack, 1},
                             {"Tahoma", 8, kx::fsUnderline, kx::clBlack, 1},
                             {"DejaVu Sans", 10, 0, kx::clBlack, 1},
                             {"DejaVu Serif", 30, kx::fsBold | kx::fsItalic, kx::clBlack, 1}};
  for (const qreal Ratio : {1.0, 1.5, 2.0}) {
    kxqt::ClearSharedTextCaches();
    kxqt::TQtTextMeasurer Cached;
    kxqt::TQtTextMeasurer Uncached;
    Uncached.SetCaching(false);
    Cached.SetDevicePixelRatio(Ratio);
    Uncached.SetDevicePixelRatio(Ratio);
    for (const kx::TFont& Font : Fonts) {
      // Room to keep the shapes of all the texts (kMaxShapedAhead).
      kxqt::ClearSharedTextCaches();
      for (const std::u16string& Text : Texts) {
        SCOPED_TRACE(Font.Name + " " + std::to_string(Font.Size) + " style " + std::to_string(Font.Style) + " ratio " +
                     std::to_string(Ratio) + ": " + kxtest::Ascii(Text));
        ASSERT_EQ(Cached.MeasureLine(Text, Font), Uncached.MeasureLine(Text, Font));
      }
      // The shaped path was taken, except where the font draws text itself.
      const std::size_t Shapes = Cached.FontCache().Get(Font)->ShapedTexts();
      if ((Font.Style & kx::fsUnderline) != 0)
        EXPECT_EQ(Shapes, 0u);
      else
        EXPECT_GT(Shapes, Texts.size() / 2);
    }
  }
}

// Words are shaped when first measured so that drawing them shapes nothing
// again, but only so many not drawn yet are kept, for all fonts together
// (a big caption measures far more words than it shows): past that, a new
// word is measured without keeping a shape, to the same width. Drawing a
// measured word uses its shape and makes room for one more.
TEST(MeasureCache, ShapesKeptAheadOfDrawingAreBounded) {
  kxqt::ClearSharedTextCaches();
  kxqt::TQtTextMeasurer M;
  kxqt::TQtTextMeasurer Uncached;
  Uncached.SetCaching(false);
  kx::TFont Bold;
  Bold.Style = kx::fsBold;
  const kx::TFont Fonts[] = {kx::TFont{}, Bold};
  const auto Plain = M.FontCache().Get(Fonts[0]);
  const auto Heavy = M.FontCache().Get(Fonts[1]);
  const auto Kept = [&] { return Plain->ShapedTexts() + Heavy->ShapedTexts(); };
  constexpr std::size_t Limit = kxqt::TQtFontEntry::kMaxShapedAhead;
  for (std::size_t I = 0; I < Limit + 100; ++I) {
    const std::u16string Word = u"w" + kxtest::U16(std::to_string(I));
    ASSERT_EQ(M.MeasureLine(Word, Fonts[I % 2]), Uncached.MeasureLine(Word, Fonts[I % 2]));
  }
  EXPECT_EQ(Kept(), Limit);
  Plain->Shaped(u"w0");
  EXPECT_EQ(Kept(), Limit);
  M.MeasureLine(u"one more", Fonts[0]);
  EXPECT_EQ(Kept(), Limit + 1);
  M.MeasureLine(u"and another", Fonts[1]);
  EXPECT_EQ(Kept(), Limit + 1);
}

// A thread measures and draws with caches of its own (Qt's fonts belong to
// the thread that made them) and gets the application thread's results.
TEST(MeasureCache, ThreadsMeasureAndDrawAlikeWithCachesOfTheirOwn) {
  const auto Work = [](kx::TTextExtent& Extent, QImage& Picture) {
    kxqt::TQtTextMeasurer M;
    for (int I = 0; I < 3; ++I) Extent = M.MeasureLine(u"thread words", kx::TFont{});
    Picture = QImage(80, 20, QImage::Format_ARGB32_Premultiplied);
    Picture.fill(Qt::white);
    QPainter P(&Picture);
    kxqt::TQtCanvas Canvas(P, QPalette(), M.FontCache());
    Canvas.SetFont(kx::TFont{});
    Canvas.SetBrushStyle(kx::bsClear);
    for (int I = 0; I < 2; ++I) Canvas.DrawText(u"thread words", kx::TRect{2, 2, 2 + Extent.Width, 2 + Extent.Height});
  };
  kx::TTextExtent Here, There[2];
  QImage HerePicture, TherePictures[2];
  Work(Here, HerePicture);
  std::thread A([&] { Work(There[0], TherePictures[0]); });
  std::thread B([&] { Work(There[1], TherePictures[1]); });
  A.join();
  B.join();
  for (int I = 0; I < 2; ++I) {
    EXPECT_EQ(There[I], Here);
    EXPECT_EQ(kxqttest::PixelDifference(TherePictures[I], HerePicture), "");
  }
}

}  // namespace

namespace {

// The pixels drawing Shape's runs with the baseline at Origin touches on a
// transparent image, relative to Origin.
QRect DrawnPixels(const kxqt::TQtShapedText& Shape, QPoint Origin, QSize Size) {
  QImage Image(Size, QImage::Format_ARGB32_Premultiplied);
  Image.fill(Qt::transparent);
  {
    QPainter P(&Image);
    P.setPen(Qt::black);
    for (const QGlyphRun& Run : Shape.Runs) P.drawGlyphRun(QPointF(Origin), Run);
  }
  QRect Ink;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (Image.pixel(X, Y) != 0) Ink |= QRect(X, Y, 1, 1);
  return Ink.isNull() ? QRect() : Ink.translated(-Origin);
}

// A text's pixels, found from its glyphs' pixels looked up once per glyph
// (or by drawing the text where that would not be exact), are exactly those
// drawing the whole text touches: whole-pixel and fractional glyph
// placement; synthetic bold, italic, underline; tiny sizes, the largest size
// drawn from Qt's glyph cache and the first beyond it; overhanging letters,
// stacked marks and a mark with nothing before it.
TEST(MeasureCache, ShapedTextsKnowTheirPixelsExactly) {
  kxqt::ClearSharedTextCaches();
  const kx::TFont Cases[] = {{"Tahoma", 8, 0, kx::clBlack, 1},
                             {"Tahoma", 8, kx::fsBold, kx::clBlack, 1},
                             {"Tahoma", 8, kx::fsUnderline, kx::clBlack, 1},
                             {"Tahoma", 14, kx::fsItalic, kx::clBlack, 1},
                             {"Tahoma", 4, kx::fsBold | kx::fsItalic, kx::clBlack, 1},
                             {"DejaVu Sans", 30, 0, kx::clBlack, 1},  // a mark placed far above its letter
                             {"DejaVu Sans", 30, kx::fsItalic, kx::clBlack, 1},
                             {"DejaVu Sans", 48, kx::fsItalic, kx::clBlack, 1},
                             {"DejaVu Sans", 49, kx::fsBold, kx::clBlack, 1},
                             {"DejaVu Sans", 60, kx::fsBold, kx::clBlack, 1}};
  const char16_t* Words[] = {u"fifty",
                             u"fjords",
                             u"Vf/",
                             u"gjpqy",
                             u"WAVE",
                             u"x\u0301",
                             u"\u0301x",
                             u"a\u0301\u0302\u0303",
                             u"\u00C9\u00C5\u00D1",
                             u"\u0416\u0436\u03A9",
                             u"&",
                             u" ",
                             u"a\tb",
                             u"\u2014\u20AC"};
  for (const auto Placement : {kxqt::TQtGlyphPlacement::WholePixels, kxqt::TQtGlyphPlacement::QtDefault}) {
    kxqt::TQtFontCache Fonts;
    Fonts.SetGlyphPlacement(Placement);
    for (const kx::TFont& Font : Cases) {
      const auto Entry = Fonts.Get(Font);
      for (const char16_t* Word : Words) {
        SCOPED_TRACE(Font.Name + " " + std::to_string(Font.Size) + " style " + std::to_string(Font.Style) +
                     " placement " + std::to_string(static_cast<int>(Placement)) + ": " + kxtest::Ascii(Word));
        const kxqt::TQtShapedText& Shape = Entry->Shaped(Word);
        // Only ink beyond half a glyph's size from the text's box is unknown.
        EXPECT_TRUE(Shape.InkKnown);
        if (!Shape.InkKnown) continue;
        const int Room = 2 * Entry->PixelSize + 8;
        EXPECT_EQ(Shape.Ink, DrawnPixels(Shape, QPoint(Room, Room + Entry->Ascent),
                                         QSize(6 * Entry->PixelSize + 2 * Room, Entry->LineHeight + 2 * Room)));
      }
    }
  }
  // Many words of five letters: each glyph was looked up once.
  kxqt::TQtFontCache Fonts;
  const auto Entry = Fonts.Get(kx::TFont{"Tahoma", 9, 0, kx::clBlack, 1});
  for (int I = 0; I < 300; ++I) {
    std::u16string Word;
    for (int N = I; N > 0; N /= 5) Word += static_cast<char16_t>(u'a' + N % 5);
    Entry->Shaped(Word);
  }
  EXPECT_LE(Entry->ProbedGlyphs(), 5u);
}

}  // namespace
