// SPDX-License-Identifier: MIT
// Line-break opportunities inside words of scripts written without spaces
// (ideographs, kana, Thai, Lao, Khmer, Myanmar, ...), from the Unicode line
// breaking rules and dictionaries of ICU. Text in scripts written with
// spaces gets none: it breaks at its white space only.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kx::detail {

// No code unit below this one belongs to a script written without spaces:
// text made of such units needs no look-up at all.
inline constexpr char16_t kFirstUnspacedUnit = 0x0E01;

// True for a character of a script written without spaces between its
// words: line-break classes ID, CJ and SA (ideographs, kana, the scripts
// that need a dictionary), and wide or full-width punctuation and letters.
// Emoji and Hangul (written with spaces) are not.
bool IsUnspacedChar(char32_t C);

// True when Text holds a character for which IsUnspacedChar is true.
bool HasUnspacedChar(std::u16string_view Text);

// The offsets (in code units, ascending, each inside (0, Text.size())) at
// which a line may break inside Text, a word without white space. Only
// opportunities next to a character of a script written without spaces
// count, so a hyphen between Latin letters stays unbroken. Spaces in Text
// (decoded &nbsp;) never break. Breaks is replaced.
void FindScriptBreaks(std::u16string_view Text, std::vector<std::size_t>& Breaks);

}  // namespace kx::detail
