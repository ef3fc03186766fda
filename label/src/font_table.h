// SPDX-License-Identifier: MIT
// The fonts of a layout: one font from the measurer per distinct format its
// items use (the text font at each size and style the markup asks for, the
// two link fonts), made when first needed and kept while the measurer, its
// widths generation and the rules' fonts stay. The one place that decides
// which font and colour an item is measured and drawn in.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kxlabel/items.h"
#include "kxlabel/layout.h"
#include "kxlabel/platform.h"

namespace kx::detail {

class TFontTable {
 public:
  // The fonts of Rules made by Measurer from now on, the items' font
  // families being Faces; what was made for other fonts, families, another
  // measurer or other widths goes.
  void Use(const TLayoutRules& Rules, ITextMeasurer& Measurer, const std::vector<std::string>& Faces = {},
           bool LinksKeepFormat = false);

  // The font item Item is measured and drawn in: a link's in the link font
  // (the hover font while its link is hovered), any other in the text font
  // (or the item's family) at the item's size and style (so is a link's
  // where links keep their format, with the link font's styles added);
  // sub- and
  // superscripts at seven tenths of their size, as Qt draws them.
  const TFontHandle& FontOf(const TWordInfo& Item);
  // Its text colour: the link font's for a link, else its own.
  TColor ColorOf(const TWordInfo& Item) const;
  // The text font itself, whose line height is the least a line has.
  const TFontHandle& TextFont();

 private:
  const TFontHandle& Plain(std::int32_t Size, TFontStyles Style, std::uint8_t Face = 0);

  ITextMeasurer* FMeasurer = nullptr;
  std::uint64_t FGeneration = 0;
  TFont FText;
  TFont FLinkNormal;
  TFont FLinkHover;
  std::vector<std::string> FFaces;
  bool FLinksKeepFormat = false;
  std::int32_t FHoveredLink = 0;
  TFontHandle FLinkNormalFont;
  TFontHandle FLinkHoverFont;
  // The text font by size and style, sorted by key; the last one found
  // first (items in a row mostly keep their format).
  std::vector<std::pair<std::int64_t, TFontHandle>> FPlain;
  std::size_t FLast = 0;
};

}  // namespace kx::detail
