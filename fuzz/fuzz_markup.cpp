// SPDX-License-Identifier: MIT
// Fuzz target of the markup reader: cuts a random caption into tokens and
// checks what every caller relies on.
//
//   * A true result consumed at least one code unit, so positions only
//     grow, and the token kind is a real one; a false result leaves the
//     position at the end.
//   * Tag values stay within their bounds: font sizes 0..999, tab positions
//     0..9999 (up to 0xFFFF only when written after '$'), colours 0..0xFFFFFF.
//   * Tags carry no text; white-space runs before the end hold spaces and
//     tabs only; decoded words are never longer than what was read.
//   * Positions 0 and beyond the end behave as documented.
//   * UTF-16 -> UTF-8 -> UTF-16 gives back the caption, strictly decoded
//     UTF-8 encodes back to the same bytes, leniently decoded UTF-8 (encoded
//     surrogates allowed) back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "kxlabel/markup.h"

namespace {

bool IsTagKind(kx::TTokenKind Kind) { return Kind != kx::tkText && Kind != kx::tkSpace; }

void CheckToken(std::u16string_view Source, std::size_t Before, std::size_t After, const kx::TToken& Token) {
  KXFUZZ_CHECK(Token.Kind > kx::tkNone && Token.Kind < kx::kTokenKindCount);
  KXFUZZ_CHECK(After > Before);
  KXFUZZ_CHECK(After <= Source.size() + 1);
  const std::u16string_view Read = Source.substr(Before - 1, After - Before);

  switch (Token.Kind) {
    case kx::tkFontColor:
    case kx::tkBackColor: KXFUZZ_CHECK(Token.Value >= 0 && Token.Value <= 0xFFFFFF); break;
    case kx::tkFontSize: KXFUZZ_CHECK(Token.Value >= 0 && Token.Value <= 999); break;
    case kx::tkTab:
    case kx::tkTabFixed:
      KXFUZZ_CHECK(Token.Value >= 0 && Token.Value <= 0xFFFF);
      // Above 9999 only the hexadecimal form can have been written.
      if (Token.Value > 9999) KXFUZZ_CHECK(Read.find(u'$') != std::u16string_view::npos);
      break;
    default: KXFUZZ_CHECK(Token.Value == 0); break;
  }

  if (IsTagKind(Token.Kind)) {
    KXFUZZ_CHECK(Token.Text.empty());
    // A tag ends with its '>'.
    KXFUZZ_CHECK(!Read.empty() && Read.back() == u'>');
  } else if (Token.Kind == kx::tkSpace) {
    // A run that reaches the end of the caption keeps its raw characters
    // (broken tag text before it included); any other run is normalised.
    if (After <= Source.size())
      for (char16_t C : Token.Text) KXFUZZ_CHECK(C == u' ' || C == u'\t');
    KXFUZZ_CHECK(Token.Text.size() <= Read.size());
  } else {
    // Entities only ever shorten a word.
    KXFUZZ_CHECK(Token.Text.size() <= Read.size());
  }
}

void CheckTokenStream(std::u16string_view Source) {
  std::size_t Pos = 1;
  kx::TToken Token;
  std::size_t Count = 0;
  for (;;) {
    const std::size_t Before = Pos;
    if (!kx::GetNextToken(Source, Pos, Token)) {
      KXFUZZ_CHECK(Token.Kind == kx::tkNone);
      KXFUZZ_CHECK(Pos == Source.size() + 1);
      break;
    }
    CheckToken(Source, Before, Pos, Token);
    ++Count;
    KXFUZZ_CHECK(Count <= Source.size());
  }

  // Position 0 reads as 1; a position beyond the end is left alone.
  std::size_t Zero = 0;
  std::size_t One = 1;
  kx::TToken A;
  kx::TToken B;
  KXFUZZ_CHECK(kx::GetNextToken(Source, Zero, A) == kx::GetNextToken(Source, One, B));
  KXFUZZ_CHECK(Zero == One && A.Kind == B.Kind && A.Text == B.Text && A.Value == B.Value);
  std::size_t Beyond = Source.size() + 2;
  KXFUZZ_CHECK(!kx::GetNextToken(Source, Beyond, A));
  KXFUZZ_CHECK(Beyond == Source.size() + 2);
}

void CheckEncodings(std::u16string_view Source, const std::uint8_t* Data, std::size_t Size) {
  KXFUZZ_CHECK(kx::Utf8ToWide(kx::WideToUtf8(Source)) == Source);
  KXFUZZ_CHECK(kx::DecodeEntities(Source).size() <= Source.size());

  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  for (const bool Surrogates : {false, true}) {
    std::u16string Decoded;
    kx::Utf8Error Error;
    if (kx::DecodeUtf8(Bytes, Decoded, &Error, Surrogates)) {
      // Strict UTF-8 has one form only. With encoded surrogates allowed, a
      // high and a low one in a row decode to a pair, which encodes as one
      // four-byte sequence: only the text comes back then.
      if (Surrogates)
        KXFUZZ_CHECK(kx::Utf8ToWide(kx::WideToUtf8(Decoded)) == Decoded);
      else
        KXFUZZ_CHECK(kx::WideToUtf8(Decoded) == Bytes);
    } else {
      KXFUZZ_CHECK(Decoded.empty());
      KXFUZZ_CHECK(Error.Offset < Size);
      KXFUZZ_CHECK(!Error.Reason.empty());
    }
  }
}

// The value readers on short ASCII pieces of the input.
void CheckValueReaders(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size < 12 ? Size : 12);
  kx::TColor Color = 0;
  if (kx::HexStrToColor(Bytes, Color)) KXFUZZ_CHECK(Color >= 0 && Color <= 0xFFFFFF);
  if (kx::DecStrToColor(Bytes, Color)) KXFUZZ_CHECK(Color >= 0 && Color <= 0xFFFFFF);
  Color = -1;
  if (kx::ColorNameToColor(Bytes, Color)) KXFUZZ_CHECK(Color >= 0 && Color <= 0xFFFFFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::u16string Source = kxfuzz::CaptionFromBytes(Data, Size);
  CheckTokenStream(Source);
  CheckEncodings(Source, Data, Size);
  CheckValueReaders(Data, Size);
  return 0;
}
