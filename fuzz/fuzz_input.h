// SPDX-License-Identifier: MIT
// Shared by the fuzz targets: turning fuzzer bytes into captions and
// settings, and a check that stops the run with a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kxlabel/markup.h"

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

// Whether every check runs on every input. Fuzzing runs a sample of the
// costly checks per input (TCheckSample) to try more inputs a second; the
// replay of kept inputs runs each input once so and once with every check,
// as the inputs were found.
inline bool& EveryCheck() {
  static bool Every = false;
  return Every;
}

// Which of the costly checks run for an input: drawn from a hash of the
// whole input, so a failing input fails again when it is replayed.
class TCheckSample {
 public:
  TCheckSample(const std::uint8_t* Data, std::size_t Size) {
    for (std::size_t I = 0; I < Size; ++I) FState = (FState ^ Data[I]) * 0x100000001B3ull;
  }

  // True for one input in OneIn (always with EveryCheck).
  bool Take(unsigned OneIn) { return EveryCheck() || Next() % OneIn == 0; }
  // One of Count choices; Count (meaning "all") with EveryCheck.
  unsigned Pick(unsigned Count) { return EveryCheck() ? Count : static_cast<unsigned>(Next() % Count); }

 private:
  std::uint64_t Next() {
    FState ^= FState >> 33;
    FState *= 0xFF51AFD7ED558CCDull;
    FState ^= FState >> 33;
    return FState;
  }

  std::uint64_t FState = 0xCBF29CE484222325ull;
};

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
  // The core's decoder, sequence by sequence up to each bad one: the
  // bytes before it are good, its first byte stands for itself, and
  // reading goes on after that byte.
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  std::u16string Out;
  Out.reserve(Size);
  std::u16string Good;
  kx::Utf8Error Error;
  std::size_t I = 0;
  while (I < Size) {
    if (kx::DecodeUtf8(Bytes.substr(I), Good, &Error, /*allowSurrogates=*/true)) {
      Out += Good;
      break;
    }
    kx::DecodeUtf8(Bytes.substr(I, Error.Offset), Good, nullptr, /*allowSurrogates=*/true);
    Out += Good;
    Out.push_back(static_cast<char16_t>(Data[I + Error.Offset]));
    I += Error.Offset + 1;
  }
  return Out;
}

}  // namespace kxfuzz
