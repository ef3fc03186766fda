// SPDX-License-Identifier: MIT
#include "font_table.h"

#include <algorithm>

namespace kx::detail {

// Has to run before the other methods: FMeasurer is null until then, and the fonts are made
// through it.
void TFontTable::Use(const TLayoutRules& Rules, ITextMeasurer& Measurer, const std::vector<std::string>& Faces,
                     bool LinksKeepFormat) {
  FLinksKeepFormat = LinksKeepFormat;
  const std::uint64_t Generation = Measurer.WidthsGeneration();
  // A widths generation of 0 never counts as unchanged, so with such a measurer each Use drops the
  // fonts.
  const bool Same = FMeasurer == &Measurer && Generation != 0 && Generation == FGeneration && FText == Rules.Font &&
                    FLinkNormal == Rules.LinkFontNormal && FLinkHover == Rules.LinkFontHover && FFaces == Faces;
  // Set before the early return: a new hovered link only changes which link font is picked, so the
  // fonts made stay.
  FHoveredLink = Rules.HoveredLink;
  if (Same) return;
  FMeasurer = &Measurer;
  FGeneration = Generation;
  FText = Rules.Font;
  FLinkNormal = Rules.LinkFontNormal;
  FLinkHover = Rules.LinkFontHover;
  FFaces = Faces;
  FLinkNormalFont.reset();
  FLinkHoverFont.reset();
  FPlain.clear();
  FLast = 0;
}

const TFontHandle& TFontTable::Plain(std::int32_t Size, TFontStyles Style, std::uint8_t Face) {
  // Size from bit 16 up, face in bits 8 to 15, style below: size 10, face 1, style 2 gives 655360
  // + 256 + 2 = 655618. A style above 255 would run into the face.
  const std::int64_t Key = (static_cast<std::int64_t>(Size) << 16) | (static_cast<std::int64_t>(Face) << 8) | Style;
  if (FLast < FPlain.size() && FPlain[FLast].first == Key) return FPlain[FLast].second;
  auto It = std::lower_bound(FPlain.begin(), FPlain.end(), Key,
                             [](const std::pair<std::int64_t, TFontHandle>& E, std::int64_t K) { return E.first < K; });
  if (It == FPlain.end() || It->first != Key) {
    TFont Font = FText;
    // Face counts from 1; 0 or a number past the list keeps the text font's family.
    if (Face > 0 && Face <= FFaces.size()) Font.Name = FFaces[Face - 1u];
    // For a sub- or superscript this is then cut to seven tenths, rounded: 11 gives 82 / 10 = 8.
    // The key keeps the full size.
    Font.Size = Size;
    // Sub- and superscripts are small text, not a style of the font.
    if ((Style & (fsSubscript | fsSuperscript)) != 0) Font.Size = std::max(1, (Size * 7 + 5) / 10);
    Font.Style = Style & kFontFaceStyles;
    // Inserting at the lower bound keeps the keys sorted. It may move the entries, so a reference
    // returned earlier may not outlast the next call.
    It = FPlain.emplace(It, Key, FMeasurer->CreateFont(Font));
  }
  FLast = static_cast<std::size_t>(It - FPlain.begin());
  return It->second;
}

const TFontHandle& TFontTable::FontOf(const TWordInfo& Item) {
  if (Item.LinkIndex != 0 && FLinksKeepFormat) {
    // A negative LinkIndex is still a link but never a hovered one.
    const bool Hovered = Item.LinkIndex > 0 && Item.LinkIndex == FHoveredLink;
    const TFontStyles Link = (Hovered ? FLinkHover : FLinkNormal).Style & kFontFaceStyles;
    return Plain(Item.FontSize, Item.Style | Link, Item.Face);
  }
  if (Item.LinkIndex != 0) {
    const bool Hovered = Item.LinkIndex > 0 && Item.LinkIndex == FHoveredLink;
    TFontHandle& Font = Hovered ? FLinkHoverFont : FLinkNormalFont;
    if (!Font) Font = FMeasurer->CreateFont(Hovered ? FLinkHover : FLinkNormal);
    return Font;
  }
  return Plain(Item.FontSize, Item.Style, Item.Face);
}

TColor TFontTable::ColorOf(const TWordInfo& Item) const {
  if (Item.LinkIndex != 0)
    return Item.LinkIndex > 0 && Item.LinkIndex == FHoveredLink ? FLinkHover.Color : FLinkNormal.Color;
  return Item.FontColor;
}

const TFontHandle& TFontTable::TextFont() { return Plain(FText.Size, FText.Style); }

}  // namespace kx::detail
