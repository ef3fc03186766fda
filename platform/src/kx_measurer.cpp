// SPDX-License-Identifier: MIT
#include "kxqt/kx_measurer.h"
#include "kx_text_runs.h"

#include <algorithm>
#include <atomic>

#include "kx_shared_caches.h"

namespace kxqt {
namespace {

std::int32_t ClampExtent(std::int64_t V) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(V, 0, kx::kMaxTextExtent));
}

std::size_t RecentIndex(const kx::TFont& Font) {
  return (static_cast<std::uint32_t>(Font.Size) * 16u + Font.Style) % 64u;
}

}  // namespace

TQtTextMeasurer::TQtTextMeasurer() { EnsureFonts(); }

TQtTextMeasurer::~TQtTextMeasurer() = default;

void TQtTextMeasurer::SetCaching(bool On) {
  FCaching = On;
  FCache.SetShapeCaching(On);
}

bool TQtTextMeasurer::SetDevicePixelRatio(qreal Ratio) {
  const TQtGlyphPlacement Placement = GlyphPlacementFor(Ratio);
  if (Placement == FCache.GlyphPlacement()) return false;
  FCache.SetGlyphPlacement(Placement);
  FTable = nullptr;
  FGeneration = 0;  // the other placement's table: no font key of ours is in it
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

std::size_t TQtTextMeasurer::CachedTexts() const { return detail::SharedWidths(FCache.GlyphPlacement()).Texts(); }

void TQtTextMeasurer::ClearWidthCache() { detail::SharedWidths(FCache.GlyphPlacement()).Clear(); }

detail::TWidthTable& TQtTextMeasurer::ThreadTable() {
  const std::thread::id Thread = std::this_thread::get_id();
  const std::uint64_t Gone = detail::SharedCacheSetsGone();
  if (FTable == nullptr || FTableThread != Thread || FTableSetsGone != Gone) {
    FTable = &detail::SharedWidths(FCache.GlyphPlacement());
    FTableThread = Thread;
    FTableSetsGone = Gone;
  }
  return *FTable;
}

const detail::TWidthFontKey& TQtTextMeasurer::FontKey(detail::TWidthTable& Table, const kx::TFont& Font) {
  if (FGeneration != Table.Generation()) {
    // The table started over (or is another one): the keys we held are gone.
    FLast = nullptr;
    FRecent.fill(nullptr);
    FGeneration = Table.Generation();
  }
  auto Same = [&Font](const detail::TWidthFontKey& K) {
    return K.Size == Font.Size && K.Style == Font.Style && K.Name == Font.Name;
  };
  if (FLast != nullptr && Same(*FLast)) return *FLast;
  // Captions switch between a few fonts all the time: the last font of
  // each size and style is tried next, then all of them.
  const detail::TWidthFontKey*& Recent = FRecent[RecentIndex(Font)];
  if (Recent != nullptr && Same(*Recent)) return *(FLast = Recent);
  if (const detail::TWidthFontKey* Found = Table.FindFont(Font)) return *(FLast = Recent = Found);
  const detail::TWidthFontKey& Added = Table.AddFont(Font, FCache.Get(Font));
  if (FGeneration != Table.Generation()) {
    FRecent.fill(nullptr);
    FGeneration = Table.Generation();
  }
  FLast = FRecent[RecentIndex(Font)] = &Added;
  return Added;
}

kx::TFontHandle TQtTextMeasurer::CreateFont(const kx::TFont& Font) {
  const auto Entry = FCache.Get(Font);
  const kx::TFontMetrics Metrics{ClampExtent(Entry->Ascent), ClampExtent(Entry->Descent),
                                 ClampExtent(Entry->LineHeight)};
  return std::make_shared<const kx::TPlatformFont>(Font, Metrics);
}

std::int32_t TQtTextMeasurer::MeasureWidth(std::u16string_view Text, const kx::TPlatformFont& Font) {
  return MeasureFormat(Text, Font.Font()).Width;
}

kx::TTextExtent TQtTextMeasurer::MeasureFormat(std::u16string_view Text, const kx::TFont& Font) {
  ++Calls;
  if (!FCaching) {
    const auto Entry = FCache.Get(Font);
    std::int64_t Width = 0;
    if (!Text.empty()) {
      ++FQtMeasures;
      Width = TextAdvance(*Entry, Text);
    }
    return kx::TTextExtent{ClampExtent(Width), ClampExtent(Entry->LineHeight)};
  }

  detail::TWidthTable& Table = ThreadTable();
  const detail::TWidthFontKey& F = FontKey(Table, Font);
  const std::int32_t Height = ClampExtent(F.Entry->LineHeight);
  if (Text.empty()) return kx::TTextExtent{0, Height};
  const bool Cacheable = Text.size() <= kMaxCachedLength;
  const std::uint64_t Hash = Cacheable ? detail::TWidthTable::HashOf(Text, F.Id) : 0;
  if (Cacheable) {
    const std::int32_t Known = Table.Find(Text, Hash);
    if (Known >= 0) return kx::TTextExtent{Known, Height};
  }
  ++FQtMeasures;
  // A text that painting draws from its shape is shaped now for both: Qt
  // shapes it once instead of once for its width and once for its glyphs.
  const TQtFontEntry& Entry = *F.Entry;
  const bool Shaped = DrawsAsShaped(Text);
  const std::int32_t Width = ClampExtent(!Shaped           ? TextAdvance(Entry, Text)
                                         : Entry.Decorated ? Entry.DecoratedWidth(Text)
                                                           : Entry.ShapedWidth(Text));
  if (Cacheable) Table.Insert(Text, Hash, Width, kMaxCachedTexts);
  return kx::TTextExtent{Width, Height};
}

}  // namespace kxqt
