// SPDX-License-Identifier: MIT
// The layout's text measuring service on Qt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kxlabel/platform.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_widgets_export.h"

namespace kxqt {

namespace detail {
class TWidthTable;
struct TWidthFontKey;
}  // namespace detail

// Width: the advance width of the text as one line (a tab counts as one
// space-wide character, '&' is an ordinary character, CR and LF take no
// room). Height: the font's line height. Fonts are resolved once per name,
// size and style and kept in a cache that painting shares.
//
// Widths are cached per font and text: a layout measures the same words and
// spaces over and over (every relayout, every hover), and Qt shapes the text
// anew on each call. A width depends on nothing but the resolved font and
// the text, so a cached width is the one Qt would give; caching per code
// unit instead would not be exact (shaping may join characters). The table
// is shared by every measurer of the thread that places glyphs alike, so a
// new label measures only the words no label measured before. Texts up to
// kMaxCachedLength code units are cached; the table starts over when it
// holds kMaxCachedTexts texts, so it stays small whatever is measured.
class KX_WIDGETS_EXPORT TQtTextMeasurer final : public kx::ITextMeasurer {
 public:
  static constexpr std::size_t kMaxCachedLength = 64;
  static constexpr std::size_t kMaxCachedTexts = 1 << 16;

  TQtTextMeasurer();  // calls EnsureFonts()
  ~TQtTextMeasurer() override;
  TQtTextMeasurer(const TQtTextMeasurer&) = delete;
  TQtTextMeasurer& operator=(const TQtTextMeasurer&) = delete;

  // A font resolved once: its entry in the shared font cache, its metrics.
  kx::TFontHandle CreateFont(const kx::TFont& Font) override;
  std::int32_t MeasureWidth(std::u16string_view Text, const kx::TPlatformFont& Font) override;
  // Changes when the glyph placement changes or the shared caches are
  // emptied (fonts or screens changed, or by hand).
  std::uint64_t WidthsGeneration() const override;

  TQtFontCache& FontCache() { return FCache; }
  // Places glyphs for a screen of this device pixel ratio (1 at first;
  // TQtGlyphPlacement): the fonts shared with painting and the widths
  // follow. True when that changes the placement, after which the caller
  // lays its text out again.
  bool SetDevicePixelRatio(qreal Ratio);
  // Caching of widths, and of shaped texts in the font cache that painting
  // shares (TQtFontCache::SetShapeCaching), on by default. Off, every call
  // asks Qt and every text is shaped as it is drawn; layouts and pictures
  // are the same either way.
  void SetCaching(bool On);
  bool Caching() const { return FCaching; }
  // Texts in the shared width table, and the calls that Qt had to measure
  // for this measurer.
  std::size_t CachedTexts() const;
  std::int64_t QtMeasures() const { return FQtMeasures; }
  // Empties the shared width table (of this measurer's glyph placement).
  void ClearWidthCache();

  std::int64_t Calls = 0;

 private:
  const detail::TWidthFontKey& FontKey(detail::TWidthTable& Table, const kx::TFont& Font);
  // The width of Text in Font's name, size and style, and the font's line
  // height.
  kx::TTextExtent MeasureFormat(std::u16string_view Text, const kx::TFont& Font);
  // The calling thread's shared width table for this measurer's glyph
  // placement, kept between calls: finding a thread's caches is a
  // thread-local look-up, once per word otherwise.
  detail::TWidthTable& ThreadTable();

  TQtFontCache FCache;
  // The last font keys found, by size and style; valid while the shared
  // table's generation is FGeneration.
  const detail::TWidthFontKey* FLast = nullptr;
  std::array<const detail::TWidthFontKey*, 64> FRecent{};
  std::uint64_t FGeneration = 0;
  // The table found last, the thread it belongs to, and the count of
  // thread cache sets gone at the time (a new thread may get the id of
  // one that ended).
  detail::TWidthTable* FTable = nullptr;
  std::thread::id FTableThread;
  std::uint64_t FTableSetsGone = 0;
  bool FCaching = true;
  std::int64_t FQtMeasures = 0;
  // WidthsGeneration: a number no other measurer's conditions had, taken
  // anew when the placement changes or the thread's shared caches were
  // emptied since (FSeenFonts is their generation then).
  mutable std::uint64_t FWidths = 0;
  mutable std::uint64_t FSeenFonts = 0;
};

}  // namespace kxqt
