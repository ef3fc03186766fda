// SPDX-License-Identifier: MIT
// Passes of the item builder for international text: words of scripts
// written without spaces are cut at their line-break opportunities, and
// every item gets its bidirectional embedding level.
#pragma once

#include <cstdint>
#include <vector>

#include "kxlabel/items.h"
#include "kxlabel/types.h"

namespace kx::detail {

using TItemVector = std::vector<TWordInfo>;

// Cuts words at the mandatory breaks in them (U+000B, U+000C, U+0085,
// U+2028, U+2029): each becomes a break item, as <br> does; the pieces
// keep their word's format.
void SplitAtLineSeparators(TItemVector& Words);

// Cuts the words of every run of adjacent plain words (the pieces of one
// written word, whatever tags stand between them) at the run's line-break
// opportunities in scripts written without spaces, and after zero width
// spaces and soft hyphens. The piece after an opportunity gets
// BreakBefore; the pieces keep their word's format. Words of other scripts
// stay as they are.
void SplitAtScriptBreaks(TItemVector& Words);

// Unicode line breaking, paragraph by paragraph: cuts every run of adjacent
// plain words at every opportunity UAX #14 gives inside it (BreakBefore on
// the piece after), and marks the white space after which the rules allow
// no break (BindsNeighbours).
void SplitAtUnicodeBreaks(TItemVector& Words);

// The passes in order: line separators, the line-break opportunities of
// Breaking (SplitAtScriptBreaks or SplitAtUnicodeBreaks), bidirectional
// levels; the result is ResolveBidiLevels'.
bool ApplyInternationalPasses(TItemVector& Words, TTextDirection Direction, TLineBreaking Breaking,
                              std::vector<std::uint8_t>& ParagraphLevels);

// Resolves the direction of every paragraph (the items between two break
// items) and the embedding level of every item, cutting words where the
// level changes inside them (such pieces stay glued, BreakBefore false).
// ParagraphLevels gets one entry (0 or 1) per paragraph. Returns false,
// with every level 0 and ParagraphLevels empty, when all the text runs
// left to right with nothing to reorder: no right-to-left character and
// Direction not tdRightToLeft.
bool ResolveBidiLevels(TItemVector& Words, TTextDirection Direction, std::vector<std::uint8_t>& ParagraphLevels);

}  // namespace kx::detail
