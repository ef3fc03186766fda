// SPDX-License-Identifier: MIT
#include "kxqt/kx_measurer.h"
#include "kx_text_runs.h"

#include <algorithm>
#include <atomic>

#include "kx_font_entry.h"
#include "kx_shared_caches.h"

namespace kxqt {
namespace {

// Clamps while the value is still 64 bits wide, so a huge sum ends at kMaxTextExtent instead of
// wrapping when narrowed; a negative one becomes 0.
std::int32_t ClampExtent(std::int64_t V) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(V, 0, kx::kMaxTextExtent));
}

// Ties the measurer's public limits to those the font entries use: changing one side alone stops
// the build.
static_assert(TQtTextMeasurer::kMaxCachedLength == TQtFontEntry::kMaxWordLength);
static_assert(TQtTextMeasurer::kMaxCachedTexts == TQtFontEntry::kMaxWords);

}  // namespace

TQtTextMeasurer::TQtTextMeasurer() : FCache(std::make_unique<TQtFontCache>()) { EnsureFonts(); }

TQtTextMeasurer::~TQtTextMeasurer() = default;

void TQtTextMeasurer::SetCaching(bool On) {
  FCaching = On;
  FCache->SetShapeCaching(On);
}

bool TQtTextMeasurer::SetDevicePixelRatio(qreal Ratio) {
  const TQtGlyphPlacement Placement = GlyphPlacementFor(Ratio);
  if (Placement == FCache->GlyphPlacement()) return false;
  FCache->SetGlyphPlacement(Placement);
  FWidths = 0;  // a new number: the fonts and widths of the other placement go
  return true;
}

// The number is taken lazily, on the first call after the placement or the shared fonts changed.
// The counter is one for all measurers, so two of them don't share a number.
std::uint64_t TQtTextMeasurer::WidthsGeneration() const {
  static std::atomic<std::uint64_t> Taken{0};
  const std::uint64_t Fonts = detail::SharedFontsGeneration();
  if (FWidths == 0 || FSeenFonts != Fonts) {
    // fetch_add returns the old value, so the first number is 1 and 0 stays free to mean none
    // taken yet.
    FWidths = Taken.fetch_add(1, std::memory_order_relaxed) + 1;
    FSeenFonts = Fonts;
  }
  return FWidths;
}

std::size_t TQtTextMeasurer::CachedTexts() const { return detail::SharedFonts(FCache->GlyphPlacement()).Words(); }

void TQtTextMeasurer::ClearWidthCache() { detail::SharedFonts(FCache->GlyphPlacement()).ForgetWords(); }

kx::TFontHandle TQtTextMeasurer::CreateFont(const kx::TFont& Font) {
  auto Entry = FCache->Get(Font);
  // The metrics are read before the return below moves Entry away.
  const kx::TFontMetrics Metrics{ClampExtent(Entry->Ascent), ClampExtent(Entry->Descent),
                                 ClampExtent(Entry->LineHeight)};
  return std::make_shared<const TQtFont>(Font, Metrics, std::move(Entry));
}

// The font's entry itself: no look-up by name, size and style. A font
// another measurer made is resolved here first.
std::int32_t TQtTextMeasurer::MeasureWidth(std::u16string_view Text, const kx::TPlatformFont& Font) {
  if (const TQtFontEntry* Entry = TQtFont::EntryOf(Font)) return WidthIn(*Entry, Text);
  return WidthIn(*FCache->Get(Font.Font()), Text);
}

// Calls counts every request, empty text included; FQtMeasures counts only texts really measured.
// With caching off, the same word asked twice adds 2 to both.
std::int32_t TQtTextMeasurer::WidthIn(const TQtFontEntry& Entry, std::u16string_view Text) {
  ++Calls;
  if (Text.empty()) return 0;
  if (!FCaching) {
    ++FQtMeasures;
    return ClampExtent(TextAdvance(Entry, Text));
  }
  bool Measured = false;
  const std::int64_t Width = Entry.WordWidth(Text, &Measured);
  if (Measured) ++FQtMeasures;
  return ClampExtent(Width);
}

}  // namespace kxqt
