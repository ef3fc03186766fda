// SPDX-License-Identifier: MIT
// Saturating int32 arithmetic for pixel coordinates: huge captions or fonts
// must clamp at the int32 limits instead of wrapping around.
#pragma once

#include <cstdint>
#include <limits>

namespace kx {

inline constexpr std::int32_t ClampToInt32(std::int64_t V) {
  if (V > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (V < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(V);
}

inline constexpr std::int32_t SatAdd(std::int32_t A, std::int32_t B) {
  return ClampToInt32(static_cast<std::int64_t>(A) + B);
}

inline constexpr std::int32_t SatSub(std::int32_t A, std::int32_t B) {
  return ClampToInt32(static_cast<std::int64_t>(A) - B);
}

}  // namespace kx
