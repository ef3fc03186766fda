// SPDX-License-Identifier: MIT
// UTF-8 <-> UTF-16 conversion for the markup reader and the
// label's UTF-8 caption.
//
// Encoding never fails: a surrogate pair becomes one four-byte sequence, an
// unpaired surrogate its three-byte form (ED A0..BF xx), so every UTF-16
// string survives a round trip through WideToUtf8 and Utf8ToWide.
//
// Decoding is strict: truncated sequences, bad or stray continuation bytes,
// overlong forms, code points above U+10FFFF and the lead bytes C0, C1 and
// F5..FF are rejected. Four-byte sequences give surrogate pairs. Encoded
// surrogates are accepted only when allowSurrogates is true; each then gives
// its one code unit.
#include <cstdint>
#include <string>
#include <string_view>

#include "kxlabel/markup.h"

namespace kx {

bool DecodeUtf8(std::string_view Bytes, std::u16string& Out, Utf8Error* Error, bool allowSurrogates) {
  Out.clear();
  const std::size_t n = Bytes.size();
  Out.reserve(n);

  auto fail = [&](std::size_t offset, const char* reason) {
    Out.clear();
    if (Error != nullptr) {
      Error->Offset = offset;
      Error->Reason = reason;
    }
    return false;
  };

  std::size_t i = 0;
  while (i < n) {
    const auto c0 = static_cast<unsigned char>(Bytes[i]);
    if (c0 < 0x80) {
      Out.push_back(static_cast<char16_t>(c0));
      ++i;
      continue;
    }
    if (c0 < 0xC0) return fail(i, "unexpected continuation byte");
    if (c0 < 0xC2 || c0 > 0xF4) return fail(i, "invalid lead byte");

    const std::size_t len = c0 < 0xE0 ? 2 : (c0 < 0xF0 ? 3 : 4);
    std::uint32_t cp = c0 & (len == 2 ? 0x1Fu : (len == 3 ? 0x0Fu : 0x07u));
    for (std::size_t k = 1; k < len; ++k) {
      if (i + k >= n) return fail(i, "truncated sequence");
      const auto ck = static_cast<unsigned char>(Bytes[i + k]);
      if ((ck & 0xC0) != 0x80) return fail(i, "invalid continuation byte");
      if (k == 1) {
        // The second byte decides overlong forms, surrogates and the upper
        // bound (the ranges of Unicode's table of well-formed sequences).
        if (c0 == 0xE0 && ck < 0xA0) return fail(i, "overlong encoding");
        if (c0 == 0xF0 && ck < 0x90) return fail(i, "overlong encoding");
        if (c0 == 0xF4 && ck > 0x8F) return fail(i, "code point above U+10FFFF");
        if (c0 == 0xED && ck >= 0xA0 && !allowSurrogates) return fail(i, "encoded surrogate");
      }
      cp = (cp << 6) | (ck & 0x3Fu);
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      Out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      Out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      Out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return true;
}

std::u16string Utf8ToWide(std::string_view Bytes) {
  std::u16string out;
  if (!DecodeUtf8(Bytes, out, nullptr, /*allowSurrogates=*/true)) out.clear();
  return out;
}

std::string WideToUtf8(std::u16string_view Text) {
  const std::size_t n = Text.size();
  // The exact length first: a big text takes no room it gives back later.
  std::size_t length = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = Text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) {
      length += 4;
      ++i;
    } else {
      length += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
  }
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t cp = Text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(Text[i + 1]) - 0xDC00);
      ++i;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // Also an unpaired surrogate: its three-byte form.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace kx
