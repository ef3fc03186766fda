// SPDX-License-Identifier: MIT
// The layout's text measuring service on Qt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kxlabel/platform.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_widgets_export.h"

namespace kxqt {

// Width: the advance width of the text as one line (a tab counts as one
// space-wide character, '&' is an ordinary character, CR and LF take no
// room). Height: the font's line height. Fonts are resolved once per name,
// size and style and kept in a cache that painting shares.
//
// Widths are cached per font and text: a layout measures the same words and
// spaces over and over (every relayout, every hover), and Qt shapes the text
// anew on each call. A width depends on nothing but the resolved font and
// the text, so a cached width is the one Qt would give; caching per code
// unit instead would not be exact (shaping may join characters). Texts up
// to kMaxCachedLength code units are cached; the cache starts over when it
// holds kMaxCachedTexts texts, so it stays small whatever is measured.
class KX_WIDGETS_EXPORT TQtTextMeasurer final : public kx::ITextMeasurer {
 public:
  static constexpr std::size_t kMaxCachedLength = 64;
  static constexpr std::size_t kMaxCachedTexts = 1 << 16;

  TQtTextMeasurer();  // calls EnsureFonts()
  ~TQtTextMeasurer() override;
  TQtTextMeasurer(const TQtTextMeasurer&) = delete;
  TQtTextMeasurer& operator=(const TQtTextMeasurer&) = delete;

  kx::TTextExtent MeasureLine(std::u16string_view Text, const kx::TFont& Font) override;

  TQtFontCache& FontCache() { return FCache; }
  // Places glyphs for a screen of this device pixel ratio (1 at first;
  // TQtGlyphPlacement): the fonts shared with painting follow, and widths
  // measured before are forgotten. True when that changes the placement,
  // after which the caller lays its text out again.
  bool SetDevicePixelRatio(qreal Ratio);
  // Caching of widths, and of shaped texts in the font cache that painting
  // shares (TQtFontCache::SetShapeCaching), on by default. Off, every call
  // asks Qt and every text is shaped as it is drawn; layouts and pictures
  // are the same either way.
  void SetCaching(bool On);
  bool Caching() const { return FCaching; }
  // Texts in the width cache, and the calls that Qt had to measure.
  std::size_t CachedTexts() const { return FCachedTexts; }
  std::int64_t QtMeasures() const { return FQtMeasures; }
  void ClearWidthCache();

  std::int64_t Calls = 0;

 private:
  // One font as the layout names it (name, size in points, style), with its
  // resolved entry; Id tells its widths apart in the table.
  struct TFontKey {
    std::string Name;
    std::int32_t Size = 0;
    kx::TFontStyles Style = 0;
    std::uint32_t Id = 0;
    std::shared_ptr<const TQtFontEntry> Entry;
  };
  // The width table: open addressing over a power-of-two array, at most
  // half full; the texts lie one after another in FKeys. A look-up reads
  // one slot and one key, where a node-based map reads three places.
  struct TSlot {
    std::uint64_t Hash = 0;  // 0: empty
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
    std::int32_t Width = 0;
  };

  const TFontKey& FontKey(const kx::TFont& Font);
  static std::uint64_t HashOf(std::u16string_view Text, std::uint32_t FontId);
  const TSlot* Find(std::u16string_view Text, std::uint64_t Hash) const;
  void Insert(std::u16string_view Text, std::uint64_t Hash, std::int32_t Width);

  TQtFontCache FCache;
  std::vector<std::unique_ptr<TFontKey>> FFonts;
  const TFontKey* FLast = nullptr;
  std::array<const TFontKey*, 64> FRecent{};
  std::vector<TSlot> FSlots;
  std::u16string FKeys;
  bool FCaching = true;
  std::size_t FCachedTexts = 0;
  std::int64_t FQtMeasures = 0;
};

}  // namespace kxqt
