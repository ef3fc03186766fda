// SPDX-License-Identifier: MIT
// What every label and panel of a thread shares: resolved fonts with the
// words measured and shaped in them, one set per glyph placement, and the
// font files' faces HarfBuzz shapes with. A new label in a running application finds the common words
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

#include "kx_font_entry.h"
#include "kxlabel/types.h"
#include "kxqt/kx_fonts.h"

namespace kxqt::detail {

struct THbFace;  // kx_harfbuzz.h

// Resolved fonts by name, pixel size and style.
class TSharedFonts {
 public:
  // The entry for Font, resolved now when it is new (Built is then set).
  std::shared_ptr<const TQtFontEntry> Get(const kx::TFont& Font, int PixelSize, TQtGlyphPlacement Placement,
                                          bool& Built);
  std::size_t Size() const { return FEntries.size(); }
  void Clear();
  // Empties the shapes, or the words with their shapes, of every font held
  // here.
  void ForgetShapes();
  void ForgetWords();
  // Bumped whenever the set starts over: entries found before may be gone
  // from it.
  std::uint64_t Generation() const { return FGeneration; }
  // Words kept by the fonts held here, together (TQtFontEntry::kMaxWords).
  std::size_t Words() const { return FWords; }
  void NoteWords(std::ptrdiff_t Delta);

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
  std::uint64_t FGeneration = 1;
  std::size_t FWords = 0;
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

// The thread's shared fonts for a glyph placement.
TSharedFonts& SharedFonts(TQtGlyphPlacement Placement);
// The set that holds fonts placed like Entry (words it keeps count there).
TSharedFonts& SharedFontsOf(const TQtFontEntry& Entry);
TInkScratch& InkScratch();
// Bumped whenever the shared fonts are emptied: font caches drop the entry
// they hold on to for speed.
std::uint64_t SharedFontsGeneration();
// The HarfBuzz face of a font file (by its key), made by the caller when
// null; emptied with the thread's other text caches.
std::shared_ptr<THbFace>& HarfBuzzFace(const std::string& Key);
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
