// SPDX-License-Identifier: MIT
// Shared by the fuzz targets: turning fuzzer bytes into captions and
// settings, and a check that stops the run with a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kxfuzz {

// A broken property: print it and abort, so that libFuzzer keeps the input
// and a replay run fails.
[[noreturn]] inline void Fail(const char* What, const char* File, int Line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", File, Line, What);
  std::fflush(stderr);
  std::abort();
}

#define KXFUZZ_CHECK(Condition)                                       \
  do {                                                                \
    if (!(Condition)) ::kxfuzz::Fail(#Condition, __FILE__, __LINE__); \
  } while (false)

// Reads fuzzer bytes front to back; past the end every read gives 0.
class TByteReader {
 public:
  TByteReader(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}

  std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
  std::uint16_t Word() {
    const std::uint16_t Low = Byte();
    return static_cast<std::uint16_t>(Low | (Byte() << 8));
  }
  const std::uint8_t* Rest() const { return FData + FPos; }
  std::size_t RestSize() const { return FPos < FSize ? FSize - FPos : 0; }

 private:
  const std::uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};

// Fuzzer bytes as a UTF-16 caption: every well-formed UTF-8 sequence
// (encoded surrogates included) gives its code units, every other byte the
// code unit of the same value. Text seeds so read as the text they are,
// and random bytes still reach every code unit: NUL, controls, lone
// surrogates, characters above U+00FF.
inline std::u16string CaptionFromBytes(const std::uint8_t* Data, std::size_t Size) {
  std::u16string Out;
  Out.reserve(Size);
  std::size_t I = 0;
  while (I < Size) {
    const std::uint8_t C0 = Data[I];
    std::size_t Len = 0;
    std::uint32_t Cp = 0;
    if (C0 >= 0xC2 && C0 <= 0xDF) {
      Len = 2;
      Cp = C0 & 0x1Fu;
    } else if (C0 >= 0xE0 && C0 <= 0xEF) {
      Len = 3;
      Cp = C0 & 0x0Fu;
    } else if (C0 >= 0xF0 && C0 <= 0xF4) {
      Len = 4;
      Cp = C0 & 0x07u;
    }
    bool Ok = Len != 0 && I + Len <= Size;
    for (std::size_t K = 1; Ok && K < Len; ++K) {
      const std::uint8_t Ck = Data[I + K];
      Ok = (Ck & 0xC0) == 0x80;
      Cp = (Cp << 6) | (Ck & 0x3Fu);
    }
    // No overlong forms and nothing above U+10FFFF.
    if (Ok) Ok = (Len == 3 && Cp >= 0x800) || (Len == 4 && Cp >= 0x10000 && Cp <= 0x10FFFF) || Len == 2;
    if (!Ok) {
      Out.push_back(static_cast<char16_t>(C0));
      ++I;
      continue;
    }
    if (Cp >= 0x10000) {
      Cp -= 0x10000;
      Out.push_back(static_cast<char16_t>(0xD800 + (Cp >> 10)));
      Out.push_back(static_cast<char16_t>(0xDC00 + (Cp & 0x3FF)));
    } else {
      Out.push_back(static_cast<char16_t>(Cp));
    }
    I += Len;
  }
  return Out;
}

}  // namespace kxfuzz
