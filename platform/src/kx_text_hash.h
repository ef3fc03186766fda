// SPDX-License-Identifier: MIT
// The hash of UTF-16 texts in the Qt layer's caches: FNV-1a over the code
// units.
#pragma once

#include <cstdint>
#include <string_view>

namespace kxqt {

inline constexpr std::uint64_t kTextHashStart = 0xCBF29CE484222325ull;

// Start mixes something else into the hash (a font number, say).
inline std::uint64_t HashText(std::u16string_view Text, std::uint64_t Start = kTextHashStart) noexcept {
  std::uint64_t H = Start;
  for (const char16_t C : Text) {
    H ^= C;
    H *= 0x100000001B3ull;
  }
  return H;
}

}  // namespace kxqt
