// SPDX-License-Identifier: MIT
// The Unicode bidirectional algorithm (ICU's): paragraph direction,
// embedding levels and the visual order of a line's pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kxlabel/types.h"

namespace kx::detail {

// No code unit below this one is right-to-left text or a control that
// starts it: text made of such units needs no look-up at all.
inline constexpr char16_t kFirstRightToLeftUnit = 0x0590;

// True when Text holds a right-to-left letter (bidi class R or AL), an
// Arabic digit (AN) or an explicit right-to-left embedding, override or
// isolate: text whose order the bidirectional algorithm may change.
bool HasRightToLeftChar(std::u16string_view Text);

// Resolves the embedding level of every code unit of one paragraph (no
// paragraph separator inside). Direction tdAuto takes the paragraph's
// direction from its first strong character (left to right without one),
// the others force it. Levels gets one entry per code unit of Text; the
// result is the paragraph level, 0 (left to right) or 1. On a failure of
// the library everything is left to right (all 0).
std::uint8_t ResolveLevels(std::u16string_view Text, TTextDirection Direction, std::vector<std::uint8_t>& Levels);

// The visual order, left to right, of pieces with the given levels:
// Order[v] is the index of the piece shown at visual position v. Runs of
// higher levels are reversed as the algorithm's rule L2 says.
void VisualOrder(const std::vector<std::uint8_t>& Levels, std::vector<std::int32_t>& Order);

}  // namespace kx::detail
