// SPDX-License-Identifier: MIT
// What every label and panel of a thread shares: resolved fonts (with the
// texts shaped in them) and measured text widths, one set per glyph
// placement. A new label in a running application finds the common words
// already measured and shaped. Everything is bounded and starts over when
// full; a change of the font database or of the screens empties it all.
//
// One set per thread, not per process: Qt's font engines, the glyph caches
// behind them and the resolved state inside a QFont belong to the thread
// that made them and are not safe to use from two threads at once. Labels
// live in the application's thread; measurers and canvases drawing into
// images in worker threads get a set of their own, with no locks anywhere.
#pragma once

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kxlabel/types.h"
#include "kxqt/kx_fonts.h"

namespace kxqt::detail {

// Resolved fonts by name, pixel size and style.
class TSharedFonts {
 public:
  // The entry for Font, resolved now when it is new (Built is then set).
  std::shared_ptr<const TQtFontEntry> Get(const kx::TFont& Font, int PixelSize, TQtGlyphPlacement Placement,
                                          bool& Built);
  std::size_t Size() const { return FEntries.size(); }
  void Clear() { FEntries.clear(); }
  // Empties the shaped-text store of every font held here.
  void ForgetShapes();

 private:
  struct TKey {
    std::string Name;
    int PixelSize = 0;
    kx::TFontStyles Style = 0;
    bool operator==(const TKey&) const = default;
  };
  struct TKeyHash {
    std::size_t operator()(const TKey& K) const noexcept;
  };

  std::unordered_map<TKey, std::shared_ptr<const TQtFontEntry>, TKeyHash> FEntries;
};

// A font as the layout names it (name, size in points, style), with its
// resolved entry; Id tells its widths apart in the table.
struct TWidthFontKey {
  std::string Name;
  std::int32_t Size = 0;
  kx::TFontStyles Style = 0;
  std::uint32_t Id = 0;
  std::shared_ptr<const TQtFontEntry> Entry;
};

// Text widths per font and text: open addressing over a power-of-two array,
// at most half full; the texts lie one after another in one buffer. A
// look-up reads one slot and one key.
class TWidthTable {
 public:
  static constexpr std::size_t kMaxFonts = 64;
  using TFontKey = TWidthFontKey;

  // Font keys stay valid while Generation() is unchanged.
  const TFontKey* FindFont(const kx::TFont& Font) const;
  // Starts the table over first when it holds kMaxFonts fonts.
  const TFontKey& AddFont(const kx::TFont& Font, std::shared_ptr<const TQtFontEntry> Entry);
  static std::uint64_t HashOf(std::u16string_view Text, std::uint32_t FontId);
  // The width kept for Text, or -1.
  std::int32_t Find(std::u16string_view Text, std::uint64_t Hash) const;
  // Keeps a width; the widths start over (the fonts stay) at MaxTexts.
  void Insert(std::u16string_view Text, std::uint64_t Hash, std::int32_t Width, std::size_t MaxTexts);
  std::size_t Texts() const { return FTexts; }
  // Forgets fonts and widths; font keys handed out before become invalid.
  void Clear();
  std::uint64_t Generation() const { return FGeneration; }

 private:
  struct TSlot {
    std::uint64_t Hash = 0;  // 0: empty
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
    std::int32_t Width = 0;
  };

  std::vector<std::unique_ptr<TFontKey>> FFonts;
  std::vector<TSlot> FSlots;
  std::u16string FKeys;
  std::size_t FTexts = 0;
  std::uint64_t FGeneration = 1;
};

// An image with a painter open on it, for finding the pixels of texts and
// glyphs drawn alone: a painter begun per glyph costs more than drawing
// the glyph. One per thread; it goes with the thread's shared fonts.
class TInkScratch {
 public:
  // The painter (black pen, the painter's default hints) on an image of at
  // least Width x Height, clipped to (0, 0, Width, Height) and transparent
  // there.
  QPainter& Begin(int Width, int Height);
  const QImage& Image() const { return FImage; }
  // What the drawing since Begin touched, when the caller found out: only
  // that is emptied again.
  void Touched(const QRect& Pixels) { FTouched = Pixels; }
  void Reset();

 private:
  QImage FImage;
  std::unique_ptr<QPainter> FPainter;  // after FImage: ends before it goes
  uchar* FBits = nullptr;
  qsizetype FStride = 0;
  QRect FTouched;
};

// The thread's shared fonts and widths for a glyph placement.
TSharedFonts& SharedFonts(TQtGlyphPlacement Placement);
TWidthTable& SharedWidths(TQtGlyphPlacement Placement);
// How many threads' sets of caches have gone so far: a table found before
// is still the thread's own while this count is unchanged.
std::uint64_t SharedCacheSetsGone();
TInkScratch& InkScratch();
// Bumped whenever the shared fonts are emptied: font caches drop the entry
// they hold on to for speed.
std::uint64_t SharedFontsGeneration();
// Counts a text newly shaped in a shared font. Past kMaxSharedShapes texts
// in the thread, every shared font's store starts over, so the shapes of
// all fonts together stay bounded.
inline constexpr std::size_t kMaxSharedShapes = 16384;
void NoteShapedText();
// Shapes the thread's fonts keep for texts measured and not drawn since
// (TQtFontEntry::kMaxShapedAhead); Delta is added, never below 0.
std::size_t ShapedAhead();
void NoteShapedAhead(std::ptrdiff_t Delta);

}  // namespace kxqt::detail
