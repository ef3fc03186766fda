// SPDX-License-Identifier: MIT
// Sample captions for the benchmarks and the measuring-equivalence tests:
// generated markup with a realistic mix of words, tags, links, tabs and
// entities, and a converter from markup to the HTML that Qt's rich-text
// engines read, so both sides of a comparison get the same content.
// Standard C++ only; uses the core's markup reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kxbench {

inline constexpr std::uint32_t kDefaultSeed = 20261215;

// Markup of at least ApproxUnits UTF-16 code units (a little more: pieces
// are never cut), the same for the same seed on every machine. Lines of 8
// to 20 words end in <br>; words come from a fixed vocabulary with a few
// frequent and many rare ones (some non-ASCII); about one piece in three
// carries bold, italic, underline, strike-out, a font or back colour, a
// font size, a link, an entity, a number, a tab or a digit space. Every
// tag opened in a piece is closed in it.
std::u16string GenerateCaption(std::size_t ApproxUnits, std::uint32_t Seed = kDefaultSeed);

// The same text and formats as HTML, read with the core's tokenizer:
//   * b / i / u / s, font colour, back colour and font size become <b>,
//     <i>, <u>, <s>, <font color> and a <span> with background-color and
//     font-size, re-opened properly nested wherever the markup's switches
//     and stacks change (markup need not nest);
//   * a link becomes <a href="N"> and, as in the label, carries no style
//     of its own (only the back colour);
//   * <br> is <br>; a tab is four no-break spaces (HTML has no pixel tabs);
//     a digit space is U+2007 (figure space); a white-space run is one
//     space; text is escaped, and the plain space of &nbsp; is &nbsp;.
// DefaultPointSize is the label font's size: sizes equal to it get no span.
std::u16string MarkupToHtml(std::u16string_view Markup, std::int32_t DefaultPointSize = 8);

}  // namespace kxbench
