// SPDX-License-Identifier: MIT
#include "kxqt/kx_measurer.h"
#include "kx_text_runs.h"

#include <algorithm>

#include "kx_text_hash.h"

namespace kxqt {
namespace {

// Fonts (name, size in points, style) the width cache tells apart before it
// starts over; a caption rarely uses more than a handful.
constexpr std::size_t kMaxFonts = 64;

std::int32_t ClampExtent(std::int64_t V) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(V, 0, kx::kMaxTextExtent));
}

}  // namespace

TQtTextMeasurer::TQtTextMeasurer() { EnsureFonts(); }

TQtTextMeasurer::~TQtTextMeasurer() = default;

void TQtTextMeasurer::SetCaching(bool On) {
  FCaching = On;
  FCache.SetShapeCaching(On);
  if (!On) ClearWidthCache();
}

bool TQtTextMeasurer::SetDevicePixelRatio(qreal Ratio) {
  const TQtGlyphPlacement Placement = GlyphPlacementFor(Ratio);
  if (Placement == FCache.GlyphPlacement()) return false;
  FCache.SetGlyphPlacement(Placement);
  ClearWidthCache();
  return true;
}

void TQtTextMeasurer::ClearWidthCache() {
  FFonts.clear();
  FLast = nullptr;
  FRecent.fill(nullptr);
  FSlots.clear();
  FKeys.clear();
  FCachedTexts = 0;
}

const TQtTextMeasurer::TFontKey& TQtTextMeasurer::FontKey(const kx::TFont& Font) {
  auto Same = [&Font](const TFontKey& K) {
    return K.Size == Font.Size && K.Style == Font.Style && K.Name == Font.Name;
  };
  if (FLast != nullptr && Same(*FLast)) return *FLast;
  // Captions switch between a few fonts all the time: the last font of
  // each size and style is tried next, then all of them.
  const TFontKey*& Recent = FRecent[(static_cast<std::uint32_t>(Font.Size) * 16u + Font.Style) % FRecent.size()];
  if (Recent != nullptr && Same(*Recent)) return *(FLast = Recent);
  for (const auto& K : FFonts) {
    if (Same(*K)) {
      FLast = Recent = K.get();
      return *FLast;
    }
  }
  if (FFonts.size() >= kMaxFonts) ClearWidthCache();
  auto New = std::make_unique<TFontKey>();
  New->Name = Font.Name;
  New->Size = Font.Size;
  New->Style = Font.Style;
  New->Id = static_cast<std::uint32_t>(FFonts.size());
  New->Entry = FCache.Get(Font);
  FFonts.push_back(std::move(New));
  FLast = FFonts.back().get();
  FRecent[(static_cast<std::uint32_t>(Font.Size) * 16u + Font.Style) % FRecent.size()] = FLast;
  return *FLast;
}

// The text hash with the font mixed in; never 0 (the empty slot).
std::uint64_t TQtTextMeasurer::HashOf(std::u16string_view Text, std::uint32_t FontId) {
  std::uint64_t H = HashText(Text, kTextHashStart ^ FontId);
  H ^= H >> 29;
  return H != 0 ? H : 1;
}

const TQtTextMeasurer::TSlot* TQtTextMeasurer::Find(std::u16string_view Text, std::uint64_t Hash) const {
  if (FSlots.empty()) return nullptr;
  const std::size_t Mask = FSlots.size() - 1;
  for (std::size_t I = Hash & Mask;; I = (I + 1) & Mask) {
    const TSlot& S = FSlots[I];
    if (S.Hash == 0) return nullptr;
    if (S.Hash == Hash && S.Length == Text.size() && std::u16string_view(FKeys).substr(S.Offset, S.Length) == Text)
      return &S;
  }
}

void TQtTextMeasurer::Insert(std::u16string_view Text, std::uint64_t Hash, std::int32_t Width) {
  if (FCachedTexts >= kMaxCachedTexts) {
    // Start over; the fonts stay.
    FSlots.clear();
    FKeys.clear();
    FCachedTexts = 0;
  }
  if (2 * (FCachedTexts + 1) > FSlots.size()) {
    std::vector<TSlot> Old = std::move(FSlots);
    FSlots.assign(std::max<std::size_t>(1024, 2 * Old.size()), TSlot{});
    const std::size_t Mask = FSlots.size() - 1;
    for (const TSlot& S : Old) {
      if (S.Hash == 0) continue;
      std::size_t I = S.Hash & Mask;
      while (FSlots[I].Hash != 0) I = (I + 1) & Mask;
      FSlots[I] = S;
    }
  }
  const std::size_t Mask = FSlots.size() - 1;
  std::size_t I = Hash & Mask;
  while (FSlots[I].Hash != 0) I = (I + 1) & Mask;
  FSlots[I] = TSlot{Hash, static_cast<std::uint32_t>(FKeys.size()), static_cast<std::uint32_t>(Text.size()), Width};
  FKeys.append(Text);
  ++FCachedTexts;
}

kx::TTextExtent TQtTextMeasurer::MeasureLine(std::u16string_view Text, const kx::TFont& Font) {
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

  const TFontKey& F = FontKey(Font);
  const std::int32_t Height = ClampExtent(F.Entry->LineHeight);
  if (Text.empty()) return kx::TTextExtent{0, Height};
  const bool Cacheable = Text.size() <= kMaxCachedLength;
  const std::uint64_t Hash = Cacheable ? HashOf(Text, F.Id) : 0;
  if (Cacheable) {
    if (const TSlot* S = Find(Text, Hash)) return kx::TTextExtent{S->Width, Height};
  }
  ++FQtMeasures;
  const std::int32_t Width = ClampExtent(TextAdvance(*F.Entry, Text));
  if (Cacheable) Insert(Text, Hash, Width);
  return kx::TTextExtent{Width, Height};
}

}  // namespace kxqt
