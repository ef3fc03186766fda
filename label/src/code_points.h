// SPDX-License-Identifier: MIT
// Code points in UTF-16 text. An unpaired surrogate stands for itself.
#pragma once

#include <cstddef>
#include <string_view>

namespace kx::detail {

inline bool IsHighSurrogate(char16_t C) { return C >= 0xD800 && C <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t C) { return C >= 0xDC00 && C <= 0xDFFF; }

inline char32_t Combine(char16_t High, char16_t Low) {
  return 0x10000 + ((static_cast<char32_t>(High) - 0xD800) << 10) + (static_cast<char32_t>(Low) - 0xDC00);
}

// The code point that starts at I (I < S.size()).
inline char32_t CodePointAt(std::u16string_view S, std::size_t I) {
  if (IsHighSurrogate(S[I]) && I + 1 < S.size() && IsLowSurrogate(S[I + 1])) return Combine(S[I], S[I + 1]);
  return S[I];
}

// The code point that ends just before I (0 < I <= S.size()).
inline char32_t CodePointBefore(std::u16string_view S, std::size_t I) {
  if (IsLowSurrogate(S[I - 1]) && I >= 2 && IsHighSurrogate(S[I - 2])) return Combine(S[I - 2], S[I - 1]);
  return S[I - 1];
}

// Code units of a code point: 2 above U+FFFF, else 1.
inline std::size_t UnitCount(char32_t C) { return C > 0xFFFF ? 2 : 1; }

}  // namespace kx::detail
