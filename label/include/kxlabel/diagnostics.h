// SPDX-License-Identifier: MIT
// Markup diagnostics: where a caption's markup does not do what it looks
// like it does. The markup reader never fails, so broken tags quietly turn
// into words or vanish; CheckMarkup finds every such place.
//
// The check is driven by the tokenizer itself: it cuts the caption with the
// same state machine as GetNextToken, which also tells it, token by token,
// where each tag attempt began and how it ended. It therefore agrees with
// what the label shows.
// Format tags are followed as the label's item builder follows them,
// starting from a font without style.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kxlabel/export.h"
#include "kxlabel/types.h"

namespace kx {

enum class TDiagnosticCode : std::uint8_t {
  NotATag,         // '<' followed by something that starts no tag name: shown as text ("<x>y", "</t>")
  TagAsText,       // a tag that broke after its name began, shown as the start of a word ("<bx>y", "<fc:red>x")
  TagVanished,     // a tag that broke after its name began and vanished (white space, '<' or the end followed)
  StrayLt,         // an extra '<' before a tag name, ignored ("<<b>")
  InvalidValue,    // a complete tag whose value cannot be read: shows nothing, changes nothing
  UnmatchedClose,  // a closing tag with nothing to close ("</b>" with bold off, "</fs>" with no size open)
  Unclosed,        // a format or link tag still open at the end of the caption
  LinkInLink,      // "<a>" inside a link: ends that link and starts the next one
  UnknownEntity,   // "&name;" with a name not in the table: shown as the lower-cased name ("&;" shows nothing)
  IncompleteTag,   // a tag cut off by the end of the caption ("<fs:12"): vanishes (in HTML: shown as text)
  // The QLabel formats' (CheckText):
  UnknownElement,     // an HTML element the label does not read ("<blink>"): its content shows
  UnterminatedValue,  // an attribute value whose quote is never closed: it ends at the tag's next '>'
  CrossedClose,       // an end tag that also ends elements opened inside it ("<b><i>x</b>")
  TooDeep,            // elements nested deeper than the label follows: the deeper tags are ignored
  NotShown,           // read, but what it asks for is not shown (an image, a style the label does not read)
};
inline constexpr int kDiagnosticCodeCount = 15;

// The stable short name of a code, e.g. "not-a-tag", "invalid-value".
KX_CORE_EXPORT const char* DiagnosticCodeName(TDiagnosticCode Code);

struct TMarkupDiagnostic {
  TDiagnosticCode Code = TDiagnosticCode::NotATag;
  std::size_t Pos = 0;     // 1-based position in UTF-16 code units, as GetNextToken counts
  std::size_t Length = 0;  // code units the finding covers (at least 1)
  std::size_t Line = 0;    // 1-based; lines end at LF, CR LF or a lone CR
  std::size_t Column = 0;  // 1-based, counted in UTF-16 code units from the line start
  std::string Message;     // one line of UTF-8 for people; control characters escaped
};

// Every finding of Caption, ordered by position (findings at the same
// position keep the order in which the reader meets them). Empty for a
// caption whose markup does exactly what it says.
KX_CORE_EXPORT std::vector<TMarkupDiagnostic> CheckMarkup(std::u16string_view Caption);

// The same for a caption in any format: CheckMarkup for tfMarkup; for HTML
// and Markdown what their readers could not read as written (unknown
// elements, broken tags, values that are no colour or size, what is not
// shown), as they read it for the label; nothing for plain text.
KX_CORE_EXPORT std::vector<TMarkupDiagnostic> CheckText(std::u16string_view Caption, TTextFormat Format);

// Turns a 1-based UTF-16 position into a 1-based line and column (lines end
// at LF, CR LF or a lone CR; a position on a line end belongs to the line it
// ends). Positions beyond the end count from the last line.
struct TLineColumn {
  std::size_t Line = 1;
  std::size_t Column = 1;
};
KX_CORE_EXPORT TLineColumn LineColumnOf(std::u16string_view Text, std::size_t Pos);

}  // namespace kx
