// SPDX-License-Identifier: MIT
// The state behind kx::TKxLabel's private pointer: the caption and the
// properties, the built items, the layout the label shows, the link
// rectangles, the guard flags, and the state of selecting and keyboard
// links.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "built_items.h"
#include "kxlabel/label.h"
#include "kxlabel/layout.h"
#include "layout_pass.h"
#include "text_map.h"

namespace kx::detail {

// The selected part of a placed item: code units From to To of item
// Item's text, shown between Left and Right on line Line.
struct TSelectedPart {
  std::size_t Line = 0;
  std::size_t Item = 0;
  std::int32_t From = 0;
  std::int32_t To = 0;
  std::int32_t Left = 0;
  std::int32_t Right = 0;
};

// A selected line end (a line feed, or the white space a wrap hides): a
// space's width past the end of line Line's text, Left to Right.
struct TSelectedLineEnd {
  std::size_t Line = 0;
  std::int32_t Left = 0;
  std::int32_t Right = 0;
};

struct TLabelState : TLabelProperties {
  TLabelState(ILabelHost& AHost, const TFont& AFont) : TLabelProperties(AHost, AFont) {}
  TLabelState(const TLabelState&) = delete;
  TLabelState& operator=(const TLabelState&) = delete;

  // Never changed in place: a new caption is a new string, and the items
  // built from the old one keep it until the next rebuild.
  TCaptionPtr FCaption = MakeCaption(std::u16string());
  // Kept as given by SetCaptionUTF8; after SetCaption made on demand (a big
  // caption set in UTF-16 holds no second copy nobody reads).
  mutable std::string FCaptionUTF8;
  mutable bool FCaptionUTF8Made = true;

  // The word items (FWords) and what the layout needs to know of them.
  TBuiltItems FItems;
  std::vector<TWordInfo>& FWords = FItems.Words;
  kx::TWordList FWordList{FWords};
  // The layout the label shows; FLines are its lines.
  TLayout FLayout;
  std::vector<std::unique_ptr<TLinkRect>> FLinkRects;
  // Counts the runs of BuildWords: items of another run are other items.
  std::uint64_t FBuildCount = 0;
  // True while the label lives; the destructor clears it. Code that calls an
  // event handler keeps a copy and stops when it reads false afterwards.
  struct TLife {
    bool Alive = true;
    explicit operator bool() const { return Alive; }
  };
  std::shared_ptr<TLife> FAlive = std::make_shared<TLife>();

  std::int32_t FSelectionAnchor = 0;
  std::int32_t FSelectionPosition = 0;
  mutable std::unique_ptr<TTextMap> FTextMap;
  // What the press that selects selected (FSelectUnit says by what).
  TTextRange FSelectOrigin;

  // Size queries: a layout of the label's items of their own, and the sizes
  // found, valid while the items and the rules (but the width) stay.
  struct TSizeQueries {
    TLayout Layout;
    std::uint64_t Build = 0;
    // The measurer's widths generation the sizes were found at (0: none).
    std::uint64_t Generation = 0;
    TLayoutRules Rules;
    std::map<std::pair<bool, std::int32_t>, TTextSize> Sizes;
  };
  mutable TSizeQueries FSizeQueries;
};

// The items of the label's layout, which the text map, the selection and
// the link texts count in: the label's own, unless the layout cut words
// between grapheme clusters into a copy of its own.
inline const std::vector<TWordInfo>& LaidWords(const TLabelState& S) {
  const std::vector<TWordInfo>* Laid = LaidItems(S.FLayout);
  return Laid != nullptr ? *Laid : S.FWords;
}

}  // namespace kx::detail
