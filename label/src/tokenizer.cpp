// SPDX-License-Identifier: MIT
// The markup tokenizer: one token per call, read by the markup's state
// machine (markup_reader.h) with nobody watching.
#include "kxlabel/markup.h"
#include "markup_reader.h"

namespace kx {

// The number of the kind is the index, so the names must stay in the order of TTokenKind: value 1
// gives "tkText". A list shorter than kTokenKindCount still compiles and leaves null pointers at
// its end.
const char* TokenKindName(TTokenKind kind) {
  static constexpr const char* kNames[kTokenKindCount] = {
      "tkNone",         "tkText",         "tkBold",           "tkBoldEnd",      "tkItalic",       "tkItalicEnd",
      "tkUnderline",    "tkUnderlineEnd", "tkStrikeOut",      "tkStrikeOutEnd", "tkFontColor",    "tkFontColorEnd",
      "tkLink",         "tkLinkEnd",      "tkSpace",          "tkBreak",        "tkTab",          "tkTabFixed",
      "tkDSP",          "tkFontSize",     "tkFontSizeEnd",    "tkBackColor",    "tkBackColorEnd", "tkSubscript",
      "tkSubscriptEnd", "tkSuperscript",  "tkSuperscriptEnd", "tkFontFace",     "tkFontFaceEnd",  "tkAlign",
  };
  const auto k = static_cast<std::int32_t>(kind);
  // Tested before the lookup, because a cast can give a kind below or past the table.
  if (k < 0 || k >= kTokenKindCount) return "tkUnknown";
  return kNames[k];
}

// Nothing is kept here between calls, so the caller holds Pos.
bool GetNextToken(std::u16string_view Source, std::size_t& Pos, TToken& Token) {
  detail::TMarkupObserver Nobody;
  return detail::ReadToken(Source, Pos, Token, Nobody);
}

}  // namespace kx
