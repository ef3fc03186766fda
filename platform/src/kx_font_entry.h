// SPDX-License-Identifier: MIT
// The Qt layer's text module: a resolved font with everything kept for it
// (metrics, the words measured and shaped in it, its glyphs' coverage), and
// the cache that hands the entries out. Measuring a word is finding its
// font's entry (once per change of font) and one look-up in the entry's
// word cache; drawing it finds the glyphs kept there.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kxlabel/platform.h"
#include "kxlabel/types.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_widgets_export.h"

namespace kxqt {

// The coverage of one glyph (kx_glyph_blit.h).
struct TGlyphBitmap;
namespace detail {
class THbShaper;      // kx_harfbuzz.h
class TScaledGlyphs;  // kx_glyph_blit.h
}  // namespace detail

// A glyph of a shaped text, where its coverage lands: its origin relative
// to the start of the baseline.
struct TQtPlacedGlyph {
  std::shared_ptr<const TGlyphBitmap> Bitmap;
  int X = 0;
  int Y = 0;
};

// A glyph of a shaped text as a scaled painter places it: its run, its
// index in its run's font and its position relative to the start of the
// baseline.
struct TQtGlyphAt {
  quint32 Glyph = 0;
  std::uint32_t Run = 0;
  QPointF Pos;
};

// A text shaped once for drawing: its glyph runs as one line (more than
// one where glyphs come from fallback fonts), glyph positions relative to
// the start of the baseline.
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
  // Every glyph of the runs in order, for drawing under a scale (fonts
  // that place glyphs at fractions of a pixel only).
  std::vector<TQtGlyphAt> Flat;
  // Shaped when measured and not drawn since (see kMaxShapedAhead).
  bool Ahead = false;
  // Shaped by HarfBuzz here rather than by Qt's text layout
  // (kx_harfbuzz.h): the same glyphs and positions.
  bool ByHarfBuzz = false;
};

// A resolved font with the metrics the layout needs and its caches.
struct KX_WIDGETS_EXPORT TQtFontEntry {
  explicit TQtFontEntry(const QFont& AFont);
  ~TQtFontEntry();
  TQtFontEntry(const TQtFontEntry&) = delete;
  TQtFontEntry& operator=(const TQtFontEntry&) = delete;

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

  // Texts up to kMaxWordLength code units are measured once and kept in
  // the entry's word cache; it starts over at kMaxWords words, and the
  // entries of a thread together keep at most as many (kx_shared_caches.h).
  static constexpr std::size_t kMaxWordLength = 64;
  static constexpr std::size_t kMaxWords = 1 << 16;
  // Of those, texts drawn from their shape keep their glyphs too, at most
  // kMaxShapedTexts of them (then the entry's shapes start over; the fonts
  // a thread shares also have a budget together): drawing a word again
  // shapes nothing.
  static constexpr std::size_t kMaxShapedLength = kMaxWordLength;
  static constexpr std::size_t kMaxShapedTexts = 4096;
  // A text measured before it is drawn keeps its shape for the drawing
  // only while the thread's fonts together keep fewer than kMaxShapedAhead
  // such shapes not drawn yet: most words of a big caption are measured
  // and never drawn, and their glyphs would fill the stores for nothing.
  static constexpr std::size_t kMaxShapedAhead = 512;

  // The width of Text (a tab counts as a space) as Qt's metrics give it in
  // whole logical pixels (TextAdvance), from the word cache; Measured tells
  // whether the word had to be measured now.
  std::int64_t WordWidth(std::u16string_view Text, bool* Measured = nullptr) const;
  // The width of Count spaces, as TextAdvance gives it, in time that does
  // not grow with Count: at whole-pixel placement Count times a space's
  // advance (advances are whole pixels and nothing is kerned), else
  // measured once per count and kept (at most kMaxSpaceRuns counts).
  // Measured tells whether Qt had to measure.
  std::int64_t SpacesWidth(std::size_t Count, bool* Measured = nullptr) const;
  static constexpr std::size_t kMaxSpaceRuns = 1024;
  // Text shaped in this font, left to right, with its pixels (WithInk) or
  // without looking them up yet; for texts DrawsAsShaped allows. The
  // reference lasts until the next call.
  const TQtShapedText& Shaped(std::u16string_view Text, bool WithInk = true) const;
  // The coverages of Raw's glyphs under a painter scaled by Scale, kept
  // per font file (the entry's and its fallbacks) and scale, bounded as
  // the glyphs' pixels are. The reference lasts until the next call.
  detail::TScaledGlyphs& ScaledGlyphs(const QRawFont& Raw, qreal Scale) const;
  // A single space drawn from its shape touches no pixel (its ink is known
  // and empty), as in nearly every font. Found once.
  bool BlankSpace() const;

  std::size_t Words() const { return FWordCount; }
  std::size_t ShapedTexts() const { return FShapes.size(); }
  // Glyphs whose coverage was looked up (each once per font).
  std::size_t ProbedGlyphs() const;
  // Texts shaped by HarfBuzz and by Qt's layout since the entry was made.
  std::int64_t HarfBuzzShapes() const { return FHarfBuzzShapes; }
  std::int64_t LayoutShapes() const { return FLayoutShapes; }
  // Forgets the glyphs kept for words (their widths stay), or the words
  // with their glyphs.
  void ForgetShapes() const;
  void ForgetWords() const;

 private:
  // A word of the cache: open addressing over a power-of-two array, at
  // most half full; the texts lie one after another in one buffer. Shape
  // indexes FShapes, or is -1.
  struct TWordSlot {
    std::uint64_t Hash = 0;  // 0: empty
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
    std::int32_t Width = 0;
    std::int32_t Shape = -1;
  };
  // The coverage drawing one glyph at a whole-pixel origin blends, whose
  // box is where its pixels lie (empty for a blank glyph); null where that
  // cannot be found out (too large, or a colour glyph, whose pixels no
  // coverage gives): texts with such a glyph are drawn whole to find theirs.
  using TGlyphCoverages = std::unordered_map<quint32, std::shared_ptr<const TGlyphBitmap>>;

  KX_WIDGETS_HIDDEN TWordSlot* FindWord(std::u16string_view Text, std::uint64_t Hash) const;
  KX_WIDGETS_HIDDEN TWordSlot& AddWord(std::u16string_view Text, std::uint64_t Hash, std::int32_t Width) const;
  // The width of a word not in the cache, with its shape when it is drawn
  // from shapes and the budget of shapes kept ahead allows.
  KX_WIDGETS_HIDDEN std::int64_t MeasureNew(std::u16string_view Text, std::unique_ptr<TQtShapedText>& Shape) const;
  // Text shaped by HarfBuzz, or by Qt's layout where HarfBuzz cannot
  // stand in for it.
  KX_WIDGETS_HIDDEN TQtShapedText ShapeNew(std::u16string_view Text) const;
  // Keeps Shape in the entry's store (which may start over first); its index.
  KX_WIDGETS_HIDDEN std::int32_t KeepShape(std::unique_ptr<TQtShapedText> Shape) const;
  KX_WIDGETS_HIDDEN void FindInk(TQtShapedText& Shape) const;
  KX_WIDGETS_HIDDEN TGlyphCoverages& Coverages(const QRawFont& Raw) const;
  KX_WIDGETS_HIDDEN const std::shared_ptr<const TGlyphBitmap>& GlyphCoverage(TGlyphCoverages& Coverages,
                                                                             const QRawFont& Raw, quint32 Glyph) const;
  // Finds the coverage of the glyphs of Glyphs not in Coverages yet, drawn
  // side by side in one go.
  KX_WIDGETS_HIDDEN void ProbeGlyphs(TGlyphCoverages& Coverages, const QRawFont& Raw,
                                     const QList<quint32>& Glyphs) const;

  mutable std::vector<TWordSlot> FSlots;
  // SpacesWidth: a space's width (-1: not known yet) and, at other
  // placements, the widths of the runs measured.
  mutable std::int64_t FSpaceWidth = -1;
  mutable std::unordered_map<std::size_t, std::int64_t> FSpaceRuns;
  mutable std::u16string FKeys;
  mutable std::size_t FWordCount = 0;
  mutable std::vector<std::unique_ptr<TQtShapedText>> FShapes;
  // The generation of the thread's set of fonts the entry was made for:
  // words are counted there while the entry is still in it.
  std::uint64_t FSetGeneration = 0;
  // Shapes in FShapes with Ahead set.
  mutable std::size_t FAhead = 0;
  // The font's primary font file as Qt draws it.
  QRawFont FRaw;
  // Null when HarfBuzz cannot read the font.
  std::unique_ptr<detail::THbShaper> FShaper;
  // BlankSpace: -1 not known yet.
  mutable std::int8_t FBlankSpace = -1;
  mutable std::int64_t FHarfBuzzShapes = 0;
  mutable std::int64_t FLayoutShapes = 0;
  // Per font the glyphs came from (fallback fonts too).
  mutable std::vector<std::pair<QRawFont, TGlyphCoverages>> FCoverages;
  mutable std::vector<std::unique_ptr<detail::TScaledGlyphs>> FScaled;
};

// The handle of a font the Qt measurer made: the core's font with the
// entry it was resolved to, which measuring and drawing use directly.
class TQtFont final : public kx::TPlatformFont {
 public:
  TQtFont(const kx::TFont& AFont, const kx::TFontMetrics& AMetrics, std::shared_ptr<const TQtFontEntry> AEntry)
      : TPlatformFont(AFont, AMetrics, &kMaker), Entry(std::move(AEntry)) {}
  // The entry when Font is one of these, else null.
  static const TQtFontEntry* EntryOf(const kx::TPlatformFont& Font) {
    return Font.Maker() == &kMaker ? static_cast<const TQtFont&>(Font).Entry.get() : nullptr;
  }

  const std::shared_ptr<const TQtFontEntry> Entry;

 private:
  static constexpr char kMaker = 0;
};

// Resolved fonts by name, pixel size and style (the colour and the charset
// play no part). The entries, and the words kept in them, are shared by
// every font cache of the thread that places glyphs alike: a new label
// finds the fonts and words other labels used. The shared set holds at
// most kMaxEntries and starts over when full; entries are shared pointers,
// so a caller may keep one while it goes.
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
  // The largest pixel size of the fonts handed out since the placement was
  // set.
  int LargestPixelSize() const { return FLargestPixels; }

 private:
  int FLargestPixels = 0;
  std::string FLastName;
  int FLastPixels = 0;
  kx::TFontStyles FLastStyle = 0;
  std::uint64_t FLastGeneration = 0;
  std::shared_ptr<const TQtFontEntry> FLast;
  std::int64_t FBuilds = 0;
  bool FShapeCaching = true;
  TQtGlyphPlacement FPlacement = TQtGlyphPlacement::WholePixels;
};

}  // namespace kxqt
