// SPDX-License-Identifier: MIT
#include "kxqt/kx_measurer.h"
#include "kx_text_runs.h"

#include <algorithm>
#include <atomic>

#include "kx_font_entry.h"
#include "kx_shared_caches.h"

namespace kxqt {
namespace {

std::int32_t ClampExtent(std::int64_t V) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(V, 0, kx::kMaxTextExtent));
}

std::size_t RecentIndex(const kx::TFont& Font) {
  return (static_cast<std::uint32_t>(Font.Size) * 16u + Font.Style) % 64u;
}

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
  FSet = nullptr;  // the other placement's set: no font of ours is in it
  FLast = nullptr;
  FWidths = 0;
  return true;
}

std::uint64_t TQtTextMeasurer::WidthsGeneration() const {
  static std::atomic<std::uint64_t> Taken{0};
  const std::uint64_t Fonts = detail::SharedFontsGeneration();
  if (FWidths == 0 || FSeenFonts != Fonts) {
    FWidths = Taken.fetch_add(1, std::memory_order_relaxed) + 1;
    FSeenFonts = Fonts;
  }
  return FWidths;
}

std::size_t TQtTextMeasurer::CachedTexts() const { return detail::SharedFonts(FCache->GlyphPlacement()).Words(); }

void TQtTextMeasurer::ClearWidthCache() { detail::SharedFonts(FCache->GlyphPlacement()).ForgetWords(); }

const TQtFontEntry& TQtTextMeasurer::EntryOf(const kx::TFont& Font) {
  const auto Same = [&Font](const TRecentFont& R) {
    return R.Size == Font.Size && R.Style == Font.Style && R.Name == Font.Name;
  };
  if (FLast != nullptr && Same(*FLast) && FSet->Generation() == FGeneration && FThread == std::this_thread::get_id() &&
      FSetsGone == detail::SharedCacheSetsGone())
    return *FLast->Entry;
  // Captions switch between a few fonts all the time: the last font of
  // each size and style is tried next, then the font cache.
  const std::thread::id Thread = std::this_thread::get_id();
  const std::uint64_t Gone = detail::SharedCacheSetsGone();
  if (FSet == nullptr || FThread != Thread || FSetsGone != Gone) {
    FSet = &detail::SharedFonts(FCache->GlyphPlacement());
    FThread = Thread;
    FSetsGone = Gone;
    FGeneration = 0;
  }
  if (FGeneration != FSet->Generation()) {
    // The set started over (or is another one): the fonts we held are gone.
    for (TRecentFont& R : FRecent) R.Entry.reset();
    FGeneration = FSet->Generation();
  }
  TRecentFont& Recent = FRecent[RecentIndex(Font)];
  if (!Recent.Entry || !Same(Recent)) {
    Recent.Entry = FCache->Get(Font);
    Recent.Name = Font.Name;
    Recent.Size = Font.Size;
    Recent.Style = Font.Style;
    // Resolving a font may start the set over.
    if (FGeneration != FSet->Generation()) {
      for (TRecentFont& R : FRecent)
        if (&R != &Recent) R.Entry.reset();
      FGeneration = FSet->Generation();
    }
  }
  FLast = &Recent;
  return *Recent.Entry;
}

kx::TFontHandle TQtTextMeasurer::CreateFont(const kx::TFont& Font) {
  auto Entry = FCache->Get(Font);
  const kx::TFontMetrics Metrics{ClampExtent(Entry->Ascent), ClampExtent(Entry->Descent),
                                 ClampExtent(Entry->LineHeight)};
  return std::make_shared<const TQtFont>(Font, Metrics, std::move(Entry));
}

// The font's entry itself: no look-up by name, size and style.
std::int32_t TQtTextMeasurer::MeasureWidth(std::u16string_view Text, const kx::TPlatformFont& Font) {
  const TQtFontEntry* Entry = TQtFont::EntryOf(Font);
  if (Entry == nullptr) return MeasureFormat(Text, Font.Font()).Width;
  ++Calls;
  if (Text.empty()) return 0;
  if (!FCaching) {
    ++FQtMeasures;
    return ClampExtent(TextAdvance(*Entry, Text));
  }
  bool Measured = false;
  const std::int64_t Width = Entry->WordWidth(Text, &Measured);
  if (Measured) ++FQtMeasures;
  return ClampExtent(Width);
}

kx::TTextExtent TQtTextMeasurer::MeasureFormat(std::u16string_view Text, const kx::TFont& Font) {
  ++Calls;
  if (!FCaching) {
    const auto Entry = FCache->Get(Font);
    std::int64_t Width = 0;
    if (!Text.empty()) {
      ++FQtMeasures;
      Width = TextAdvance(*Entry, Text);
    }
    return kx::TTextExtent{ClampExtent(Width), ClampExtent(Entry->LineHeight)};
  }
  const TQtFontEntry& Entry = EntryOf(Font);
  bool Measured = false;
  const std::int64_t Width = Entry.WordWidth(Text, &Measured);
  if (Measured) ++FQtMeasures;
  return kx::TTextExtent{ClampExtent(Width), ClampExtent(Entry.LineHeight)};
}

}  // namespace kxqt
