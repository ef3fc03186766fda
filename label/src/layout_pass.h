// SPDX-License-Identifier: MIT
// The line layout as functions of the items, the rules and a measurer:
// LayoutText breaks the items into lines and sizes them, AlignLayout puts
// the lines where the final width and the alignment say and shows them in
// visual order. A label runs the one, sets its size (raising its size
// events), then runs the other; a size query runs both at once.
#pragma once

#include <cstdint>
#include <vector>

#include "built_items.h"
#include "font_table.h"
#include "kxlabel/layout.h"
#include "kxlabel/platform.h"

namespace kx::detail {

// Default tab stops lie every this many pixels.
inline constexpr std::int32_t kDefaultTabStop = 50;
// Longest display text of a white-space run that a layout builds; longer
// runs (a huge TabWidth) are measured in pieces of this length.
inline constexpr std::int32_t kMaxWhiteRunBuild = 4096;

// The fonts Layout was made with (its items measured in them), for drawing
// it and measuring parts of its items.
TFontTable& FontsOf(const TLayout& Layout);

// The items Layout lays out (its Word(I)): those it was made from, its own
// copy with words cut between grapheme clusters, or none before the first
// layout.
const std::vector<TWordInfo>* LaidItems(const TLayout& Layout);

// Lays Items out by Rules into Layout, lines in caption order from each
// paragraph's start edge: places, wraps, shortens with "..." and stacks
// them, and finds the widest line and the text's height. What Layout held
// before is replaced; the widths it measured for the same items under the
// same conditions are kept instead of measured again.
void LayoutText(const TBuiltItems& Items, const TLayoutRules& Rules, ITextMeasurer& Measurer, TLayout& Layout);

// The width the text takes by Rules after LayoutText: with AutoSizeWidth
// its widest line (at most MaxWidth when that is set), else Rules.Width.
std::int32_t AutoWidth(const TLayout& Layout, const TLayoutRules& Rules);

// Aligns the lines in Width by Alignment and shows every line in visual
// order (a right-to-left line mirrored across Width), then notes the link
// boxes.
void AlignLayout(const TBuiltItems& Items, TAlignment Alignment, std::int32_t Width, TLayout& Layout);

// As LayoutText, for a layout that was laid out and aligned before: when
// Rules differ from the last layout's in the hovered link alone, only the
// paragraphs of the link hovered before and the one hovered now are laid
// out again (from the first line of the first to the break that ends the
// last), the other lines kept; those below move up or down by what the
// paragraphs' height changed. The result is what LayoutText gives.
void LayoutTextAgain(const TBuiltItems& Items, const TLayoutRules& Rules, ITextMeasurer& Measurer, TLayout& Layout);

// As AlignLayout after LayoutTextAgain: when that laid out some paragraphs
// alone, only their lines are aligned (the link boxes of the lines below
// moved with them). False, nothing changed, when the kept lines were
// aligned in another width or by another alignment: the text is then
// laid out again with LayoutText and aligned with AlignLayout.
bool AlignLayoutAgain(const TBuiltItems& Items, TAlignment Alignment, std::int32_t Width, TLayout& Layout);

// LayoutText and AlignLayout at the width the text takes (AutoWidth).
void LayoutAndAlign(const TBuiltItems& Items, const TLayoutRules& Rules, ITextMeasurer& Measurer, TLayout& Layout);

}  // namespace kx::detail
