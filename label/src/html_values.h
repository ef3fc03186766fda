// SPDX-License-Identifier: MIT
// The values the QLabel formats write: HTML's named character entities,
// CSS colours and font sizes. Tables of their own, since no library the
// core may use has Qt's: the entities are the HTML 4 set that Qt's rich
// text knows (and its upper-case AMP, LT, GT, QUOT), the colour names the
// SVG names QColor knows.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kxlabel/types.h"

namespace kx::detail {

// The character a named entity stands for (case matters, "&Auml;" is not
// "&auml;"); 0 for a name HTML does not have.
char16_t HtmlEntity(std::u16string_view Name);

// A colour as CSS and HTML attributes write it: #rgb, #rrggbb, #aarrggbb
// (Qt's order; the alpha is dropped), rgb(r, g, b) and rgba(...) with
// numbers or percentages, or one of the SVG colour names (any case).
// "transparent" gives clNone. Nothing for anything else.
std::optional<TColor> CssColor(std::u16string_view Text);

// White space as HTML has it: space, tab, line feed, form feed, return.
constexpr bool IsHtmlWhite(char16_t C) { return C == u' ' || C == u'\t' || C == u'\n' || C == u'\f' || C == u'\r'; }

// Text without HTML white space at either end.
std::u16string_view TrimHtml(std::u16string_view Text);

// Whether A equals the ASCII B without regard to case.
bool EqualsNoCase(std::u16string_view A, std::string_view B);

}  // namespace kx::detail
