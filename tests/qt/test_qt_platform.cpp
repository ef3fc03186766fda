// SPDX-License-Identifier: MIT
// The Qt platform layer on its own: colours, fonts at 96 pixels per inch,
// measuring, and the canvas drawing primitives.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <string>

#include "kx_font_entry.h"
#include "kxqt/kx_canvas.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_measurer.h"
#include "qt_test_util.h"

namespace {

using kxqttest::CountPixels;
using kxqttest::IsExactly;

// Checks the layer between the kx text types and Qt from the bottom up: colour and font
// conversion, then the measurer that turns a text and a font into an extent, then the canvas that
// paints through a QPainter. The canvas tests paint on small in-memory images and count or compare
// exact pixels. Several take their boxes from the measurer, so measuring and drawing have to agree
// to the pixel. Font entries can be shared across the process, so the test that counts font builds
// empties the shared caches first. Images are read after their painter has ended, except where a
// test asks what has reached the image so far.
kx::TFont Tahoma(int Size, kx::TFontStyles Style = 0) { return kx::TFont{"Tahoma", Size, Style, kx::clBlack, 1}; }

TEST(QtColors, ConvertsRgbSystemAndNone) {
  QPalette Palette;
  Palette.setColor(QPalette::Base, QColor(1, 2, 3));
  Palette.setColor(QPalette::WindowText, QColor(4, 5, 6));
  // Text differs from WindowText on purpose: clWindowText has to give (4, 5, 6), and a mix-up of
  // the two roles would show as (40, 50, 60).
  Palette.setColor(QPalette::Text, QColor(40, 50, 60));
  Palette.setColor(QPalette::Button, QColor(7, 8, 9));
  Palette.setColor(QPalette::Highlight, QColor(10, 11, 12));
  struct Case {
    kx::TColor In;
    QColor Out;
  };
  // A TColor keeps red in its lowest byte, so 0x00336699 is red 0x99, green 0x66, blue 0x33. The
  // last entry has the high byte of a system colour but matches no palette role, and comes out
  // black.
  const Case Cases[] = {
      {kx::clRed, QColor(255, 0, 0)},         {kx::clBlue, QColor(0, 0, 255)},
      {0x00336699, QColor(0x99, 0x66, 0x33)}, {kx::clWindow, QColor(1, 2, 3)},
      {kx::clWindowText, QColor(4, 5, 6)},    {kx::clBtnFace, QColor(7, 8, 9)},
      {kx::clHighlight, QColor(10, 11, 12)},  {static_cast<kx::TColor>(0xFF0000FFu), QColor(Qt::black)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.In);
    EXPECT_EQ(kxqt::ToQColor(C.In, Palette), C.Out);
    // A system colour becomes whatever the palette holds, and the resulting QColor no longer tells
    // which system colour it was. The way back is therefore checked for plain RGB values alone.
    if (!kx::IsSystemColor(C.In)) {
      EXPECT_EQ(kxqt::FromQColor(C.Out), C.In);
    }
  }
  EXPECT_EQ(kxqt::ToQColor(kx::clNone, Palette).alpha(), 0);
}

// Each role gets a different colour per group, so a lookup in the wrong group or role shows up as
// a wrong number. The same palette is asked twice, with the current group switched in between.
TEST(QtColors, SystemColoursFollowTheCurrentGroupAndTheForegroundRole) {
  QPalette Palette;
  Palette.setColor(QPalette::Active, QPalette::WindowText, QColor(1, 1, 1));
  Palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(2, 2, 2));
  Palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(3, 3, 3));
  Palette.setColor(QPalette::Active, QPalette::Button, QColor(4, 4, 4));
  Palette.setColor(QPalette::Disabled, QPalette::Button, QColor(5, 5, 5));
  Palette.setColor(QPalette::Disabled, QPalette::Text, QColor(6, 6, 6));
  Palette.setCurrentColorGroup(QPalette::Active);
  EXPECT_EQ(kxqt::ToQColor(kx::clWindowText, Palette), QColor(1, 1, 1));
  // The optional third argument replaces the role behind clWindowText: with ButtonText the answer
  // is (3, 3, 3) instead of (1, 1, 1).
  EXPECT_EQ(kxqt::ToQColor(kx::clWindowText, Palette, QPalette::ButtonText), QColor(3, 3, 3));
  EXPECT_EQ(kxqt::ToQColor(kx::clBtnFace, Palette), QColor(4, 4, 4));
  // Grey text is read from the Disabled group's Text even while Active is the current group.
  EXPECT_EQ(kxqt::ToQColor(kx::clGrayText, Palette), QColor(6, 6, 6));  // a group of its own
  Palette.setCurrentColorGroup(QPalette::Disabled);
  EXPECT_EQ(kxqt::ToQColor(kx::clWindowText, Palette), QColor(2, 2, 2));
  EXPECT_EQ(kxqt::ToQColor(kx::clBtnFace, Palette), QColor(5, 5, 5));
  EXPECT_EQ(kxqt::ToQColor(kx::clRed, Palette), QColor(255, 0, 0));
}

TEST(QtFonts, PointsBecomePixelsAt96DpiClampedToValidSizes) {
  // Pixels are points * 96 / 72, rounded: 8 gives 10.67, so 11, and 7 gives 9.33, so 9. Points are
  // held to 1..999, hence 1 pixel for 0 and -5, and 999 * 96 / 72 = 1332 for everything above.
  // INT32_MAX would overflow if it were multiplied before being clamped.
  const std::pair<int, int> Cases[] = {{8, 11}, {10, 13},    {7, 9},       {1, 1},           {0, 1},
                                       {-5, 1}, {999, 1332}, {5000, 1332}, {INT32_MAX, 1332}};
  for (const auto& [Points, Pixels] : Cases) {
    SCOPED_TRACE(Points);
    EXPECT_EQ(kxqt::FontPixelSize(Points), Pixels);
    EXPECT_EQ(kxqt::ToQFont(Tahoma(Points)).pixelSize(), Pixels);
  }
}

TEST(QtFonts, Tahoma8IsAnElevenPixelFontFromTheRegisteredFile) {
  kxqt::TQtFontCache Cache;
  const auto Entry = Cache.Get(kx::TFont{});  // the default font: Tahoma 8
  // QFontInfo reports the font Qt really matched, not the one requested, so a missing Tahoma
  // replaced by another family fails here.
  const QFontInfo Info(Entry->Font);
  EXPECT_EQ(Info.family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(Info.pixelSize(), 11);
  EXPECT_EQ(Entry->PixelSize, 11);
  // A line fits the whole character cell: never tighter than Qt's metrics,
  // and about one and a fifth of the character height.
  EXPECT_GE(Entry->LineHeight, Entry->Metrics.ascent() + Entry->Metrics.descent());
  // One and a fifth of 11 pixels is 13.2; the range 12 to 15 leaves room for rounding of ascent
  // and descent.
  EXPECT_GE(Entry->LineHeight, 12);
  EXPECT_LE(Entry->LineHeight, 15);
  EXPECT_EQ(Entry->LineHeight, Entry->Ascent + Entry->Descent);
}

TEST(QtFonts, StylesReachQFont) {
  const QFont F = kxqt::ToQFont(Tahoma(8, kx::fsBold | kx::fsItalic | kx::fsUnderline | kx::fsStrikeOut));
  EXPECT_TRUE(F.bold());
  EXPECT_TRUE(F.italic());
  EXPECT_TRUE(F.underline());
  EXPECT_TRUE(F.strikeOut());
  const kx::TFont Back = kxqt::FromQFont(F);
  EXPECT_EQ(Back.Name, "Tahoma");
  // The size survives the trip through whole pixels: 8 points became 11 pixels, and 11 * 72 / 96 =
  // 8.25 rounds back to 8.
  EXPECT_EQ(Back.Size, 8);
  EXPECT_EQ(Back.Style, kx::fsBold | kx::fsItalic | kx::fsUnderline | kx::fsStrikeOut);
}

TEST(QtMeasurer, SizeZeroIsClampedWithoutQtRejectingIt) {
  // The log has to exist before the first measurement, because that is when the font is resolved
  // and Qt would complain about its size.
  kxqttest::QtMessageLog Log;
  kxqt::TQtTextMeasurer M;
  const kx::TTextExtent Zero = M.MeasureLine(u"xyz", Tahoma(0));
  const kx::TTextExtent One = M.MeasureLine(u"xyz", kx::TFont{"Tahoma", 1, 0, kx::clBlack, 1});
  EXPECT_EQ(Zero, One);  // both one pixel, not Qt's fallback of 12 points
  EXPECT_GE(Zero.Height, 1);
  // A fallback to 12 points would be 16 pixels at 96 per inch, well above this limit of 3.
  EXPECT_LE(Zero.Height, 3);
  for (const std::string& Message : Log.Messages()) EXPECT_EQ(Message.find("size <= 0"), std::string::npos) << Message;
}

TEST(QtMeasurer, OneLineNothingInterpreted) {
  kxqt::TQtTextMeasurer M;
  const kx::TFont F = Tahoma(8);
  auto W = [&](std::u16string_view S) { return M.MeasureLine(S, F).Width; };
  EXPECT_EQ(W(u""), 0);
  // An empty text has no width but still the full line height, so an empty line takes as much room
  // as a written one.
  EXPECT_EQ(M.MeasureLine(u"", F).Height, M.MeasureLine(u"Hello", F).Height);
  EXPECT_GT(W(u"Hello"), 15);
  EXPECT_EQ(W(u"a\tb"), W(u"a b"));   // no tab stops
  EXPECT_EQ(W(u"&&"), 2 * W(u"&"));   // no mnemonic: both ampersands count
  EXPECT_EQ(W(u"a\r\nb"), W(u"ab"));  // no line break
  // Advances simply add up, character by character. Adding up the widths of separately measured
  // pieces relies on this.
  EXPECT_EQ(W(u"abc"), W(u"a") + W(u"b") + W(u"c"));
  EXPECT_GT(M.MeasureLine(u"Hello", Tahoma(16, kx::fsBold)).Width, M.MeasureLine(u"Hello", Tahoma(16)).Width);
}

TEST(QtMeasurer, HugeTextAddsUpWithoutOverflow) {
  kxqt::TQtTextMeasurer M;
  const kx::TFont Big = Tahoma(999);
  const std::u16string Thousand(1000, u'W');
  // Held in 64 bits so that 100 * One below cannot overflow in the test itself.
  const std::int64_t One = M.MeasureLine(Thousand, Big).Width;
  ASSERT_GT(One, 1000);
  // 100 000 large glyphs lie far beyond Qt's own coordinate range.
  const std::u16string Many(100000, u'W');
  const kx::TTextExtent Extent = M.MeasureLine(Many, Big);
  // 100 000 characters are 100 times the measured thousand. The result must be that exact product
  // or, where the product is larger, the cap kMaxTextExtent; a wrapped or rounded sum fails.
  EXPECT_EQ(Extent.Width, std::min<std::int64_t>(100 * One, kx::kMaxTextExtent));
  EXPECT_GE(Extent.Height, 1332);
}

TEST(QtMeasurer, ResolvesEachFontOnce) {
  // Without this, fonts resolved by earlier tests could already be in the shared caches and the
  // count of builds would depend on the order of tests.
  kxqt::ClearSharedTextCaches();
  kxqt::TQtTextMeasurer M;
  for (int I = 0; I < 300; ++I) {
    // I % 3 gives 8, 9 and 10 points, which are 11, 12 and 13 pixels: three different fonts in 300
    // calls, however much colour and charset vary.
    kx::TFont F = Tahoma(8 + I % 3);
    F.Color = static_cast<kx::TColor>(I);  // colour and charset play no part
    F.Charset = I;
    M.MeasureLine(u"word", F);
  }
  EXPECT_EQ(M.FontCache().Builds(), 3);
  EXPECT_EQ(M.Calls, 300);
  // Sizes that round to one pixel size share an entry.
  M.MeasureLine(u"x", Tahoma(0));
  M.MeasureLine(u"x", Tahoma(-7));
  // 0 and -7 both clamp to 1 pixel, so the two calls add one entry to the three from the loop.
  EXPECT_EQ(M.FontCache().Builds(), 4);
}

// A white image with a painter and a canvas over it.
struct CanvasFixture {
  // Size is in logical units and the image gets Size * Ratio real pixels: 20 x 10 at ratio 2 is 40
  // x 20. The ratio is set before the painter begins, so that drawing coordinates stay logical.
  // Canvas holds on to Painter and Fonts and must therefore stay declared after them, as members
  // are built in that order.
  explicit CanvasFixture(QSize Size = QSize(60, 30), qreal Ratio = 1.0) : Image(Size * Ratio, QImage::Format_RGB32) {
    Image.setDevicePixelRatio(Ratio);
    Image.fill(Qt::white);
    Painter.begin(&Image);
  }
  // Ends the painting and hands out the picture. The canvas is still alive here and is not
  // flushed, so a test that merges glyph runs cannot rely on this to bring held-back glyphs out.
  QImage Done() {
    Painter.end();
    return Image;
  }
  QImage Image;
  QPainter Painter;
  kxqt::TQtFontCache Fonts;
  kxqt::TQtCanvas Canvas{Painter, QPalette(), Fonts};
};

TEST(QtCanvas, RectangleCoversExactlyItsAreaWithTheOutlineInside) {
  for (int PenWidth : {0, 1, 2}) {
    SCOPED_TRACE(PenWidth);
    CanvasFixture F;
    F.Canvas.SetBrushColor(kx::clBlue);
    F.Canvas.SetPenColor(kx::clRed);
    F.Canvas.SetPenWidth(PenWidth);
    F.Canvas.Rectangle(2, 3, 12, 10);
    const QImage I = F.Done();
    // Pen width 0 still draws a line one pixel wide, so it shares the expected numbers of width 1.
    const int Band = std::max(1, PenWidth);
    // Right and bottom are exclusive: 12 - 2 = 10 columns and 10 - 3 = 7 rows. Of these 70 pixels
    // a band of 1 leaves 8 * 5 for the fill and 30 red; a band of 2 leaves 6 * 3 and 52 red.
    EXPECT_EQ(CountPixels(I, I.rect(), kxqttest::Not(Qt::white)), 10 * 7);
    EXPECT_EQ(CountPixels(I, QRect(2, 3, 10, 7), [](QRgb P) { return IsExactly(P, Qt::red); }),
              10 * 7 - (10 - 2 * Band) * (7 - 2 * Band));
    EXPECT_TRUE(IsExactly(I.pixel(11, 9), Qt::red));
    EXPECT_TRUE(IsExactly(I.pixel(6, 6), Qt::blue));
  }
  CanvasFixture Clear;
  Clear.Canvas.SetPenColor(kx::clRed);
  Clear.Canvas.SetBrushStyle(kx::bsClear);
  Clear.Canvas.Rectangle(2, 3, 12, 10);
  EXPECT_TRUE(IsExactly(Clear.Done().pixel(6, 6), Qt::white));
}

// The start point is drawn and the end point is not, whichever way the line runs. The same two
// ends therefore cover different pixels in each direction: 1..5 going right, 6..2 going left.
TEST(QtCanvas, LinesLeaveOutTheirEndPoint) {
  CanvasFixture F;
  F.Canvas.SetPenColor(kx::clBlack);
  F.Canvas.MoveTo(1, 5);
  F.Canvas.LineTo(6, 5);  // to the right: 1..5
  F.Canvas.MoveTo(6, 10);
  F.Canvas.LineTo(1, 10);  // to the left: 6..2
  F.Canvas.MoveTo(20, 2);
  F.Canvas.LineTo(20, 8);  // down: 2..7
  const QImage I = F.Done();
  auto Black = [](QRgb P) { return IsExactly(P, Qt::black); };
  EXPECT_EQ(CountPixels(I, QRect(0, 5, 15, 1), Black), 5);
  EXPECT_TRUE(Black(I.pixel(1, 5)) && !Black(I.pixel(6, 5)));
  EXPECT_EQ(CountPixels(I, QRect(0, 10, 15, 1), Black), 5);
  EXPECT_TRUE(Black(I.pixel(6, 10)) && !Black(I.pixel(1, 10)));
  EXPECT_EQ(CountPixels(I, QRect(20, 0, 1, 30), Black), 6);
  EXPECT_FALSE(Black(I.pixel(20, 8)));
}

TEST(QtCanvas, TextIsClippedToItsBox) {
  CanvasFixture F;
  F.Canvas.SetFont(Tahoma(8));
  F.Canvas.SetBrushStyle(kx::bsClear);
  // The same area as the TRect below, which holds edges instead of a size: 5 + 12 = 17 and 4 + 9 =
  // 13.
  const QRect Box(5, 4, 12, 9);
  F.Canvas.DrawText(u"WWWWWWWWWW", kx::TRect{5, 4, 17, 13});
  const QImage I = F.Done();
  const int All = CountPixels(I, I.rect(), kxqttest::Not(Qt::white));
  EXPECT_GT(All, 10);
  // As many inked pixels inside the box as in the whole image means none outside it. The check
  // before this one keeps the comparison from passing on an empty picture.
  EXPECT_EQ(CountPixels(I, Box, kxqttest::Not(Qt::white)), All);
}

TEST(QtCanvas, BackColourFillsBehindTheCharactersWithinTheBox) {
  CanvasFixture F;
  kx::TFont Font = Tahoma(8);
  F.Canvas.SetFont(Font);
  F.Canvas.SetBrushColor(kx::clYellow);
  kxqt::TQtTextMeasurer M;
  const kx::TTextExtent E = M.MeasureLine(u"ab", Font);
  F.Canvas.DrawText(u"ab", kx::TRect{10, 5, 50, 25});  // box larger than the text
  const QImage I = F.Done();
  auto Yellow = [](QRgb P) { return IsExactly(P, Qt::yellow); };
  EXPECT_TRUE(Yellow(I.pixel(10, 5)));
  // The fill has the measured extent of the text, not the size of the 40 x 20 box: its last pixel
  // is at left + width - 1, and the column and row after it must stay white.
  EXPECT_TRUE(Yellow(I.pixel(10 + E.Width - 1, 5 + E.Height - 1)));
  EXPECT_EQ(CountPixels(I, QRect(10 + E.Width, 0, 60, 30), kxqttest::Not(Qt::white)), 0);
  EXPECT_EQ(CountPixels(I, QRect(0, 5 + E.Height, 60, 30), kxqttest::Not(Qt::white)), 0);
}

TEST(QtCanvas, BoldTextIsDrawnBold) {
  // Adds up darkness instead of counting pixels, because antialiased strokes differ in shade. Mere
  // extra spacing moves ink without adding any, so it cannot reach the required fifth more.
  auto Ink = [](kx::TFontStyles Style) {
    CanvasFixture F;
    F.Canvas.SetFont(Tahoma(8, Style));
    F.Canvas.SetBrushStyle(kx::bsClear);
    F.Canvas.DrawText(u"Bold", kx::TRect{0, 0, 60, 30});
    const QImage I = F.Done();
    long Darkness = 0;
    for (int Y = 0; Y < I.height(); ++Y)
      for (int X = 0; X < I.width(); ++X) Darkness += 255 - qGray(I.pixel(X, Y));
    return Darkness;
  };
  // Heavier strokes, not just the regular outlines spaced out.
  EXPECT_GT(Ink(kx::fsBold), Ink(0) * 6 / 5);
}

TEST(QtCanvas, AmpersandIsDrawnAsItself) {
  auto Ink = [](std::u16string_view Text) {
    CanvasFixture F;
    F.Canvas.SetFont(Tahoma(8));
    F.Canvas.SetBrushStyle(kx::bsClear);
    F.Canvas.DrawText(Text, kx::TRect{0, 0, 60, 30});
    const QImage I = F.Done();
    return CountPixels(I, I.rect(), kxqttest::Not(Qt::white));
  };
  const int One = Ink(u"&");
  EXPECT_GT(One, 5);
  // If the first ampersand were taken as a mnemonic prefix, the doubled text would not give twice
  // the ink of a single one.
  EXPECT_EQ(Ink(u"&&"), 2 * One);
}

TEST(QtCanvas, DrawingFarOutsideCostsNothingAndDrawsNothing) {
  CanvasFixture F;
  F.Canvas.SetFont(Tahoma(999));
  F.Canvas.SetBrushColor(kx::clRed);
  const std::u16string Long(200000, u'W');
  // The box starts near the top of the 32-bit range, so adding glyph widths to its left edge in 32
  // bits risks an overflow that could wrap the text back onto the image.
  F.Canvas.DrawText(Long, kx::TRect{2000000000, 0, 2147483647, 2000});
  // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int
  // literal.
  F.Canvas.DrawText(u"W", kx::TRect{-2147483647 - 1, 0, -2000000000, 2000});
  F.Canvas.Rectangle(100, 100, 2000000000, 2000000000);
  const QImage I = F.Done();
  EXPECT_EQ(CountPixels(I, I.rect(), kxqttest::Not(Qt::white)), 0);
}

TEST(QtCanvas, LongTextStartingFarLeftShowsItsVisibleEnd) {
  // A text whose start lies millions of pixels to the left still draws the
  // part that reaches the surface, and only that part.
  CanvasFixture F;
  F.Canvas.SetFont(Tahoma(999));
  F.Canvas.SetBrushColor(kx::clRed);
  const std::u16string Long(100000, u'W');
  kxqt::TQtTextMeasurer M;
  const std::int32_t Width = M.MeasureLine(Long, Tahoma(999)).Width;
  // The box is placed so that the measured text ends exactly at x = 30. A drift between measuring
  // and drawing over 100 000 characters would leave white columns before 30 or colour after it.
  F.Canvas.DrawText(Long, kx::TRect{30 - Width, 0, 30, 20});
  const QImage I = F.Done();
  EXPECT_EQ(CountPixels(I, QRect(0, 0, 30, 20), kxqttest::Not(Qt::white)), 30 * 20);
  EXPECT_EQ(CountPixels(I, QRect(30, 0, 30, 30), kxqttest::Not(Qt::white)), 0);
}

// A sequence of texts in several fonts and colours, overlapping ink (an
// italic "f" reaches into the next word), fills, a selected part, a text
// that needs its clip and one not drawn from its shape, drawn three ways:
// by Qt text by text (shapes not kept), one text at a time, and with glyph
// runs merged. On images Qt blends onto in formats of their own the canvas
// leaves the glyphs to Qt; on the label's own formats it blends them
// itself, at every device pixel ratio (in the glyph placement of that
// ratio) and under a painter moved by fractions of a pixel. Every way gives
// the pixels of the first.
TEST(QtCanvas, MergedRunsAndOwnBlendsDrawWhatQtDraws) {
  enum TWay { ByQt, Apart, Merged };
  // Paints the same scene in the chosen way and returns the image. Nothing but the way differs
  // between the three pictures of one case, so any differing pixel comes from shape caching,
  // merging or the canvas's own blending.
  const auto Draw = [](TWay Way, QImage::Format Format, QColor Ground, qreal Ratio, qreal Shift) {
    QImage Image(QSize(220, 60) * Ratio, Format);
    Image.setDevicePixelRatio(Ratio);
    Image.fill(Ground);
    QPainter Painter(&Image);
    Painter.translate(Shift, Shift / 3);
    kxqt::TQtFontCache Fonts;
    // The font cache and the measurer below must be set to the same ratio, or the boxes would not
    // fit the glyphs as they are placed.
    Fonts.SetGlyphPlacement(kxqt::GlyphPlacementFor(Ratio));
    Fonts.SetShapeCaching(Way != ByQt);
    {
      // The canvas lives in a block of its own: glyphs it still holds are drawn when it goes,
      // which has to happen before Painter.end().
      kxqt::TQtCanvas Canvas(Painter, QPalette(), Fonts);
      Canvas.SetMergesGlyphRuns(Way == Merged);
      Canvas.SetBrushStyle(kx::bsClear);
      kxqt::TQtTextMeasurer M;
      M.SetDevicePixelRatio(Ratio);
      int X = 1;
      // Draws a text in its measured box and moves X to the box's right edge, so neighbouring
      // words touch and can join one run.
      const auto Word = [&](std::u16string_view Text, const kx::TFont& Font, int Y) {
        Canvas.SetFont(Font);
        const kx::TTextExtent E = M.MeasureLine(Text, Font);
        Canvas.DrawText(Text, kx::TRect{X, Y, X + E.Width, Y + E.Height});
        X += E.Width;
      };
      kx::TFont Red = Tahoma(8);
      Red.Color = kx::clRed;
      for (std::u16string_view W : {u"Merged", u" ", u"runs", u" ", u"of"}) Word(W, Tahoma(8), 2);
      Word(u" staff", Tahoma(8, kx::fsItalic), 2);
      Word(u"fff", Tahoma(8, kx::fsItalic), 2);
      Word(u"red", Red, 2);
      Word(u"Big", Tahoma(14, kx::fsBold), 2);
      X = 1;
      Word(u"next", Tahoma(8), 24);
      Canvas.SetBrushColor(kx::clYellow);
      Word(u"filled", Tahoma(8), 24);
      Canvas.SetBrushStyle(kx::bsClear);
      Word(u"after", Tahoma(8), 24);
      // This call and the next leave X alone, so the first word of the row at 40 starts at the
      // same X as the selected text above it.
      Canvas.DrawTextPart(u"selected", kx::TRect{X, 24, X + 40, 37}, kx::TTextPart{0, 3, X + 3, X + 17});
      Canvas.DrawText(u"Wjy", kx::TRect{X + 42, 24, X + 50, 30});  // ink beyond its box: clipped
      Word(u"\u0634\u0645\u0633", Tahoma(8), 40);                  // not drawn from a shape
      Word(u"end", Tahoma(8), 40);
      Word(u"\u00C9t\u00E9 \u0416\u03A9", Tahoma(11), 40);
    }
    Painter.end();
    return Image;
  };
  struct TCase {
    QImage::Format Format;
    QColor Ground;
  };
  // The first four cases use the two formats the canvas blends itself, among them a dark and a
  // half-transparent ground, where blending errors show that white would hide. ARGB32 and RGB16
  // take the path through Qt.
  const TCase Cases[] = {{QImage::Format_RGB32, Qt::white},
                         {QImage::Format_RGB32, QColor(20, 40, 60)},
                         {QImage::Format_ARGB32_Premultiplied, Qt::white},
                         {QImage::Format_ARGB32_Premultiplied, QColor(200, 100, 50, 120)},
                         {QImage::Format_ARGB32, QColor(250, 250, 240)},
                         {QImage::Format_RGB16, Qt::white}};
  for (const TCase& C : Cases) {
    for (const auto& [Ratio, Shift] :
         {std::pair{1.0, 0.0}, {1.25, 0.0}, {1.5, 0.0}, {1.5, 0.3}, {2.0, 0.0}, {2.0, 0.75}}) {
      SCOPED_TRACE(std::to_string(C.Format) + " on " + C.Ground.name(QColor::HexArgb).toStdString() + " at " +
                   std::to_string(Ratio) + " moved by " + std::to_string(Shift));
      {
        // Asks a canvas on a tiny image of the same kind which path it takes. Without this, a
        // canvas that left all glyphs to Qt would pass the comparisons and its own blending would
        // go untested.
        QImage Probe(QSize(4, 4) * Ratio, C.Format);
        Probe.setDevicePixelRatio(Ratio);
        QPainter P(&Probe);
        P.translate(Shift, Shift / 3);
        kxqt::TQtFontCache Fonts;
        const kxqt::TQtCanvas Canvas(P, QPalette(), Fonts);
        const bool Formats = C.Format == QImage::Format_RGB32 || C.Format == QImage::Format_ARGB32_Premultiplied;
        EXPECT_EQ(Canvas.BlendsGlyphsItself(), Formats && Ratio == 1.0);
        EXPECT_EQ(Canvas.BlendsGlyphsScaled(), Formats);
      }
      const QImage Reference = Draw(ByQt, C.Format, C.Ground, Ratio, Shift);
      // Guards against comparing blank pictures: the scene starts at x = 1, y = 2, so pixel (0, 0)
      // shows the bare ground.
      EXPECT_GT(CountPixels(Reference, Reference.rect(), kxqttest::Not(Reference.pixel(0, 0))), 300);
      EXPECT_EQ(kxqttest::PixelDifference(Draw(Apart, C.Format, C.Ground, Ratio, Shift), Reference), "");
      EXPECT_EQ(kxqttest::PixelDifference(Draw(Merged, C.Format, C.Ground, Ratio, Shift), Reference), "");
    }
  }
}

// Merged glyphs reach the painter at Flush, at Painter() and when the
// canvas goes; unmerged ones at once. (On an image whose format the canvas
// does not blend itself: there every glyph is blended at once.)
TEST(QtCanvas, HeldBackGlyphsAreDrawnWhenAskedFor) {
  const auto Inked = [](const QImage& I) { return CountPixels(I, I.rect(), kxqttest::Not(Qt::white)); };
  // Way 0 flushes, way 1 asks for the painter, and way 2 does neither and leaves the drawing to
  // the canvas's destructor.
  for (int Way = 0; Way < 3; ++Way) {
    SCOPED_TRACE(Way);
    QImage Image(60, 20, QImage::Format_ARGB32);
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    kxqt::TQtFontCache Fonts;
    {
      kxqt::TQtCanvas Canvas(Painter, QPalette(), Fonts);
      Canvas.SetMergesGlyphRuns(true);
      Canvas.SetFont(Tahoma(8));
      Canvas.SetBrushStyle(kx::bsClear);
      Canvas.DrawText(u"held", kx::TRect{1, 1, 40, 14});
      EXPECT_EQ(Inked(Image), 0);
      if (Way == 0) Canvas.Flush();
      // The square adds just 4 dark pixels, so the count above 10 can only be reached if the held
      // glyphs came out too.
      if (Way == 1) Canvas.Painter().fillRect(QRect(50, 0, 2, 2), Qt::black);
      if (Way < 2) {
        EXPECT_GT(Inked(Image), 10);
      }
    }
    EXPECT_GT(Inked(Image), 10);
  }
  CanvasFixture Now;
  Now.Canvas.SetFont(Tahoma(8));
  Now.Canvas.SetBrushStyle(kx::bsClear);
  Now.Canvas.DrawText(u"now", kx::TRect{1, 1, 40, 14});
  // Reads the image while the painter is still active, since the question is whether the glyphs
  // arrived without a flush or an end.
  EXPECT_GT(Inked(Now.Image), 10);
}

TEST(QtCanvas, HonoursTheDevicePixelRatio) {
  CanvasFixture F(QSize(20, 10), 2.0);
  F.Canvas.SetBrushColor(kx::clBlue);
  F.Canvas.SetPenColor(kx::clBlue);
  F.Canvas.Rectangle(0, 0, 5, 5);
  const QImage I = F.Done();
  // 5 x 5 logical units are 10 x 10 real pixels at ratio 2. Pen and brush share one colour, so the
  // width of the outline does not affect the count.
  EXPECT_EQ(CountPixels(I, I.rect(), [](QRgb P) { return IsExactly(P, Qt::blue); }), 10 * 10);
}

TEST(QtCanvas, DrawsImages) {
  CanvasFixture F;
  QImage Dot(3, 2, QImage::Format_RGB32);
  Dot.fill(Qt::magenta);
  F.Canvas.Draw(4, 5, Dot);
  const QImage I = F.Done();
  EXPECT_EQ(CountPixels(I, QRect(4, 5, 3, 2), [](QRgb P) { return IsExactly(P, Qt::magenta); }), 6);
  EXPECT_EQ(CountPixels(I, I.rect(), kxqttest::Not(Qt::white)), 6);
}

}  // namespace
