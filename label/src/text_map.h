// SPDX-License-Identifier: MIT
// The label's text as copying gives it, where each word item's part of it
// lies, and which positions each laid-out line shows; with the character
// and word boundaries (ICU) that selecting and caret moves use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kxlabel/items.h"
#include "kxlabel/label.h"
#include "kxlabel/layout.h"

namespace kx::detail {

struct TTextMap {
  struct TLine {
    // The positions this line shows: From to To, both included. Hidden
    // white space at a wrap belongs to the line before it.
    std::int32_t From = 0;
    std::int32_t To = 0;
    std::int32_t Top = 0;
    std::int32_t Bottom = 0;
    // Its placed items are Order[First] to Order[Last - 1], left to right.
    std::size_t First = 0;
    std::size_t Last = 0;
    bool RightToLeft = false;
  };

  std::u16string Text;
  // Item I's text is Text[Start[I], Start[I + 1]); one entry more than
  // there are items.
  std::vector<std::int32_t> Start;
  std::vector<TLine> Lines;
  std::vector<std::int32_t> Order;  // item indices of the lines, as shown

  std::int32_t Length() const { return static_cast<std::int32_t>(Text.size()); }
  // The line that shows P: the last one whose From is at most P (0 when
  // there is none).
  std::size_t LineOf(std::int32_t P) const;
  // The length of item I's text.
  std::int32_t ItemLength(std::size_t I) const { return Start[I + 1] - Start[I]; }
};

// The text an item copies as (see TKxLabel::TextLength), appended to Out:
// a word's own text (for a shortened word, what it stands for). Collapsed:
// the layout hid the item (white space at the start of a line).
void AppendItemText(const TWordInfo& Item, bool Collapsed, bool CompressSpaces, std::u16string& Out);

// The map of Layout, which lays out Words.
TTextMap BuildTextMap(const std::vector<TWordInfo>& Words, const TLayout& Layout, bool CompressSpaces);

// The number of code units of item I's shown text that show as its own
// characters: all of them, those before the "..." of a shortened word, or
// those before the hyphen a soft hyphen shows as at the end of a line.
std::size_t ShownPrefix(const TLayout& Layout, std::size_t I);

// The offsets between grapheme clusters of Text, 0 and Text.size()
// included, ascending, into Stops.
void CaretStops(std::u16string_view Text, std::vector<std::int32_t>& Stops);

// The grapheme cluster boundary after P (Text.size() at the end) and
// before P (0 at the start).
std::int32_t NextCharacter(std::u16string_view Text, std::int32_t P);
std::int32_t PreviousCharacter(std::u16string_view Text, std::int32_t P);

// The Unicode word segment (a word, a run of spaces, a punctuation mark)
// that holds the character starting at P.
TTextRange WordSegmentAt(std::u16string_view Text, std::int32_t P);

// Word boundaries after and before P; Next and Previous skip white space
// beyond the word, as Ctrl+Right and Ctrl+Left do.
std::int32_t NextWordStart(std::u16string_view Text, std::int32_t P);
std::int32_t PreviousWordStart(std::u16string_view Text, std::int32_t P);

}  // namespace kx::detail
