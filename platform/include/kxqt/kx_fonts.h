// SPDX-License-Identifier: MIT
// Fonts for the Qt layer: TFont to QFont at 96 pixels per inch, a cache of
// resolved fonts with their metrics, and the start-up font fallback.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kxlabel/types.h"
#include "kxqt/kx_widgets_export.h"

namespace kxqt {

// Sizes are points on a 96 pixels-per-inch screen, whatever the real screen
// reports: 8 points are 11 pixels. Qt refuses sizes <= 0 (and keeps the
// previous size), so the pixel size is clamped to 1 .. kMaxFontPixelSize;
// the upper end is 999 points, the largest size markup can ask for.
inline constexpr int kMinFontPixelSize = 1;
inline constexpr int kMaxFontPixelSize = 1332;
KX_WIDGETS_EXPORT int FontPixelSize(std::int32_t Points);

// How glyphs are placed, which follows the device pixel ratio of the screen
// the text is shown on.
//   WholePixels (ratio 1): hinting is full and kerning off, so every glyph
//     advance is a whole pixel, as desktop text services give them: a text
//     measures the same as the sum of its pieces.
//   QtDefault (any other ratio): Qt's default hinting and kerning, which
//     Qt's own text drawing uses at that ratio (no hinting once a screen is
//     scaled).
//     Glyphs inside a text sit at the fractional positions Qt's drawText
//     gives them; a text's width in logical pixels is its advance rounded
//     up to a whole pixel, so its box always holds it. Full hinting there
//     would take advances from a whole-pixel 1x font while glyphs are drawn
//     at device resolution, and letters inside words would drift apart.
enum class TQtGlyphPlacement : std::uint8_t { WholePixels, QtDefault };
KX_WIDGETS_EXPORT TQtGlyphPlacement GlyphPlacementFor(qreal DevicePixelRatio);

// Name, clamped pixel size, bold, italic, underline and strike-out; hinting
// and kerning as Placement asks.
KX_WIDGETS_EXPORT QFont ToQFont(const kx::TFont& Font, TQtGlyphPlacement Placement = TQtGlyphPlacement::WholePixels);

// The reverse, for fonts taken over from a Qt parent: point sizes are kept,
// pixel sizes converted at 96 pixels per inch; the colour is clWindowText.
KX_WIDGETS_EXPORT kx::TFont FromQFont(const QFont& Font);

// Base with the name, size and styles of a font given through Qt (a
// widget's own font property); Base's colour and character set stay.
KX_WIDGETS_EXPORT kx::TFont WithQtFont(const kx::TFont& Base, const QFont& Font);

// Once per process, after the application object exists: when no "Tahoma"
// is installed, registers wine's Tahoma file if present, else maps "Tahoma"
// to an installed sans-serif family. Safe to call any number of
// times; does nothing before a QGuiApplication exists.
KX_WIDGETS_EXPORT void EnsureFonts();

// Hash and equality of UTF-16 texts for maps keyed by std::u16string that
// are searched with a std::u16string_view (no copy per look-up).
struct TTextHash {
  using is_transparent = void;
  std::size_t operator()(std::u16string_view S) const noexcept;
};
struct TTextEqual {
  using is_transparent = void;
  bool operator()(std::u16string_view A, std::u16string_view B) const noexcept { return A == B; }
};

// The coverage of one glyph (kx_glyph_blit.h).
struct TGlyphBitmap;
namespace detail {
class TPlainShaper;  // kx_plain_shaping.h
}

// A glyph of a shaped text, where its coverage lands: its origin relative
// to the start of the baseline.
struct TQtPlacedGlyph {
  std::shared_ptr<const TGlyphBitmap> Bitmap;
  int X = 0;
  int Y = 0;
};

// A text shaped once for drawing: Qt's glyph runs of the text as one line
// (more than one where glyphs come from fallback fonts), glyph positions
// relative to the start of the baseline.
struct TQtShapedText {
  QList<QGlyphRun> Runs;
  // The line's advance as Qt gives it (0 for an empty text).
  qreal Advance = 0;
  // The pixels that drawing the runs onto a 32-bit raster image touches,
  // relative to the start of the baseline; empty for blank text. InkKnown
  // is false where the text was too large to find out. Looked up when the
  // text is first drawn (InkLooked): a text shaped to be measured may
  // never be.
  QRect Ink;
  bool InkKnown = false;
  bool InkLooked = false;
  // Drawing the runs onto a 32-bit raster image at a whole-pixel origin
  // blends these glyphs' coverages, in order (Blittable: every glyph comes
  // from Qt's glyph cache at a whole-pixel position and none is in colour;
  // blank glyphs are left out). Found with the ink.
  std::vector<TQtPlacedGlyph> Glyphs;
  bool Blittable = false;
  // Shaped when measured and not drawn since (see kMaxShapedAhead).
  bool Ahead = false;
  // Shaped from the font's glyphs and advances alone, without Qt's text
  // layout, which gives the same for such a word (kx_plain_shaping.h).
  bool Plain = false;
};

// A resolved font with the metrics the layout needs.
struct KX_WIDGETS_EXPORT TQtFontEntry {
  explicit TQtFontEntry(const QFont& AFont);

  QFont Font;
  // Font without hinting, for devices that are not pixels (PDF, SVG,
  // printers): glyphs at the font's design advances.
  QFont DesignFont;
  QFontMetrics Metrics;
  QFontMetricsF MetricsF;
  int PixelSize = 0;
  // Full hinting: advances are whole pixels (TQtGlyphPlacement).
  bool WholePixels = true;
  // Underline or strike-out: drawn through QPainter::drawText, which places
  // the lines right under any transformation (glyph runs do not).
  bool Decorated = false;
  // Ascent and descent as the desktop's text services report them: from the
  // font's Windows metrics when it has them (Tahoma 11 px: 11 + 2), never
  // less than Qt's own. LineHeight = Ascent + Descent.
  int Ascent = 0;
  int Descent = 0;
  int LineHeight = 0;
  // Longest piece of text handed to Qt in one call: Qt's text positions
  // overflow beyond about 2^25 pixels, so very long or very large text is
  // measured and drawn in pieces of at most this many code units.
  std::size_t ChunkLength = 0;

  // Texts up to kMaxShapedLength code units are shaped once and kept, at
  // most kMaxShapedTexts of them (then the store starts over; the fonts a
  // thread shares also have a budget together): drawing a word again skips
  // Qt's shaping.
  static constexpr std::size_t kMaxShapedLength = 64;
  static constexpr std::size_t kMaxShapedTexts = 4096;
  // A text measured before it is drawn is shaped then, and kept for the
  // drawing, only while the thread's fonts together keep fewer than
  // kMaxShapedAhead such shapes not drawn yet: most words of a big caption
  // are measured and never drawn, and their shapes would fill the stores
  // for nothing. Past that, a new text is measured without keeping a shape.
  static constexpr std::size_t kMaxShapedAhead = 512;
  // Text (a tab counts as a space) shaped in this font, left to right,
  // with its pixels. The reference lasts until the next call.
  const TQtShapedText& Shaped(std::u16string_view Text) const;
  // The width TextAdvance gives Text, taken from its kept shape (shaped
  // now when new, while kMaxShapedAhead allows): a text that is measured
  // and then drawn is shaped once. Only for texts that are
  // drawn from their shape (DrawsAsShaped, no underline or strike-out),
  // where both are the same shaping.
  std::int64_t ShapedWidth(std::u16string_view Text) const;
  // TextAdvance's width of a text drawn from its shape but for the
  // underline or strike-out of this font (which change no advance), from
  // the plain shaping where the word is plain; nothing is kept.
  std::int64_t DecoratedWidth(std::u16string_view Text) const;
  std::size_t ShapedTexts() const { return FShaped.size(); }
  // A single space drawn from its shape touches no pixel (its ink is known
  // and empty), as in nearly every font. Found once.
  bool BlankSpace() const;
  void ForgetShapes() const;
  // Glyphs whose pixels were looked up on a scratch image (each once).
  std::size_t ProbedGlyphs() const;

 private:
  // Where drawing one glyph at a whole-pixel origin puts pixels, relative
  // to the origin (Known false: too large to find out).
  struct TGlyphInk {
    QRect Ink;
    bool Known = false;
    // Its coverage (empty for a blank glyph); null when not known (a
    // colour glyph, or Known false).
    std::shared_ptr<const TGlyphBitmap> Bitmap;
  };
  using TGlyphInks = std::unordered_map<quint32, TGlyphInk>;
  TQtShapedText& ShapeOf(std::u16string_view Text) const;
  // Shapes and keeps Text, which the store does not hold.
  TQtShapedText& ShapeNew(std::u16string_view Text) const;
  void FindInk(TQtShapedText& Shape) const;
  TGlyphInks& GlyphInks(const QRawFont& Raw) const;
  const TGlyphInk& GlyphInk(TGlyphInks& Inks, const QRawFont& Raw, quint32 Glyph) const;
  // Finds the pixels of the glyphs of Glyphs not in Inks yet, drawn side by
  // side in one go.
  void ProbeGlyphs(TGlyphInks& Inks, const QRawFont& Raw, const QList<quint32>& Glyphs) const;

  mutable std::unordered_map<std::u16string, TQtShapedText, TTextHash, TTextEqual> FShaped;
  // Shapes plain words without Qt's layout; made at the first shaping.
  mutable std::shared_ptr<detail::TPlainShaper> FPlain;
  // Shapes in FShaped with Ahead set.
  mutable std::size_t FAhead = 0;
  // BlankSpace: -1 not known yet.
  mutable std::int8_t FBlankSpace = -1;
  // Per font the glyphs came from (fallback fonts too).
  mutable std::vector<std::pair<QRawFont, TGlyphInks>> FGlyphInks;
};

// Resolved fonts by name, pixel size and style (the colour and the charset
// play no part). The entries, and the texts shaped in them, are shared by
// every font cache of the thread that places glyphs alike: a new label finds
// the fonts and words other labels used. The shared set holds at most
// kMaxEntries and starts over when full; entries are shared pointers, so a
// caller may keep one while it goes.
class KX_WIDGETS_EXPORT TQtFontCache {
 public:
  static constexpr std::size_t kMaxEntries = 256;

  // Glyph placement of the fonts handed out; WholePixels at first.
  void SetGlyphPlacement(TQtGlyphPlacement Placement);
  TQtGlyphPlacement GlyphPlacement() const { return FPlacement; }

  std::shared_ptr<const TQtFontEntry> Get(const kx::TFont& Font);
  // Fonts in the shared set of this cache's placement.
  std::size_t Size() const;
  // Fonts this cache had to resolve itself (not found in the shared set),
  // for tests of caching.
  std::int64_t Builds() const { return FBuilds; }
  // Lets go of the font this cache holds on to; the shared set stays.
  void Clear();
  // Drawing from shaped texts kept per font (TQtFontEntry::Shaped); on by
  // default. Off, every text is shaped by QPainter::drawText as it is
  // drawn; the picture is the same.
  void SetShapeCaching(bool On) { FShapeCaching = On; }
  bool ShapeCaching() const { return FShapeCaching; }

 private:
  std::string FLastName;
  int FLastPixels = 0;
  kx::TFontStyles FLastStyle = 0;
  std::uint64_t FLastGeneration = 0;
  std::shared_ptr<const TQtFontEntry> FLast;
  std::int64_t FBuilds = 0;
  bool FShapeCaching = true;
  TQtGlyphPlacement FPlacement = TQtGlyphPlacement::WholePixels;
};

// Empties the fonts, shaped texts and widths that the labels and panels of
// the calling thread share. Done by itself when the application's font
// database changes (fonts added or removed) and before the application
// object goes; benchmarks call it to measure a start from nothing.
KX_WIDGETS_EXPORT void ClearSharedTextCaches();

}  // namespace kxqt
