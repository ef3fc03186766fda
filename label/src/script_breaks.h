// SPDX-License-Identifier: MIT
// Line-break opportunities inside words of scripts written without spaces
// (ideographs, kana, Thai, Lao, Khmer, Myanmar, ...), from the Unicode line
// breaking rules and dictionaries of ICU. Text in scripts written with
// spaces gets none: it breaks at its white space only.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Characters with which a text asks for a line-break opportunity inside a
// word, in any script: after U+200B ZERO WIDTH SPACE, and after U+00AD SOFT
// HYPHEN (which then shows as a hyphen at the end of the line).
inline constexpr char16_t kZeroWidthSpace = 0x200B;
inline constexpr char16_t kSoftHyphen = 0x00AD;

// True when Text holds a character for which IsUnspacedChar is true, a
// zero width space or a soft hyphen: a word that FindScriptBreaks may cut.
bool HasInWordBreaks(std::u16string_view Text);

// The offsets (in code units, ascending, each inside (0, Text.size())) at
// which a line may break inside Text, a word without white space. Only
// opportunities next to a character of a script written without spaces,
// and those right after a zero width space or a soft hyphen, count, so a
// hyphen between Latin letters stays unbroken. Spaces in Text (decoded
// &nbsp;) never break. Breaks is replaced.
void FindScriptBreaks(std::u16string_view Text, std::vector<std::size_t>& Breaks);

// Unicode line breaking: Opportunities gets Text.size() + 1 entries, 1 at
// every offset where UAX #14 lets a line break (Text: one paragraph, white
// space as spaces, no mandatory break inside), 0 elsewhere. ICU's rules,
// with the quotation marks of Unicode 15.1 (rules LB15a and LB15b, which
// ICU 72 predates): no break after an opening quotation mark and the
// spaces after it (« texte), none before a closing one that ends a phrase
// (texte »).
void FindUnicodeBreaks(std::u16string_view Text, std::vector<std::uint8_t>& Opportunities);

// Mandatory breaks of UAX #14 other than CR and LF (which a caption reads
// as white space): U+000B, U+000C, U+0085 NEXT LINE, U+2028 LINE SEPARATOR
// and U+2029 PARAGRAPH SEPARATOR. They break the line as <br> does.
inline bool IsLineSeparator(char16_t C) { return C == 0x0B || C == 0x0C || C == 0x85 || C == 0x2028 || C == 0x2029; }

}  // namespace kx::detail
