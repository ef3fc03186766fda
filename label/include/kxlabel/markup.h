// SPDX-License-Identifier: MIT
// The markup reader: cuts a caption into tokens, reads tag values and
// decodes entities. Pure functions; no state survives between calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kxlabel/export.h"
#include "kxlabel/types.h"

namespace kx {

// What one GetNextToken call read. Codes 0..22 are part of the interface;
// the markup gives no others. The kinds after them come from the QLabel
// formats alone (ReadTextTokens): sub- and superscript, a font family (its
// name in Text) and the alignment of the paragraph they stand in (Value, a
// TAlignment).
enum TTokenKind : std::int32_t {
  tkNone = 0,
  tkText,
  tkBold,
  tkBoldEnd,
  tkItalic,
  tkItalicEnd,
  tkUnderline,
  tkUnderlineEnd,
  tkStrikeOut,
  tkStrikeOutEnd,
  tkFontColor,
  tkFontColorEnd,
  tkLink,
  tkLinkEnd,
  tkSpace,
  tkBreak,
  tkTab,
  tkTabFixed,
  tkDSP,
  tkFontSize,
  tkFontSizeEnd,
  tkBackColor,
  tkBackColorEnd,
  tkSubscript,
  tkSubscriptEnd,
  tkSuperscript,
  tkSuperscriptEnd,
  tkFontFace,
  tkFontFaceEnd,
  tkAlign,
};
inline constexpr int kTokenKindCount = 30;
// The kinds the markup reader gives.
inline constexpr int kMarkupTokenKindCount = 23;

// The name of a kind as written in tools and diagnostics ("tkText", ...).
KX_CORE_EXPORT const char* TokenKindName(TTokenKind kind);

struct TToken {
  TTokenKind Kind = tkNone;
  // Decoded word (tkText) or normalised white-space run (tkSpace); in the
  // QLabel formats also a link's target (tkLink) and a font family
  // (tkFontFace).
  std::u16string Text;
  std::int32_t Value = 0;  // colour, font size or tab position of a value tag
};

// Reads the next token of Source starting at the 1-based position Pos (in
// UTF-16 code units). Returns false only at the end of the caption with
// nothing left to produce; every true result has consumed at least one code
// unit. On return Pos is the first code unit not consumed (length + 1 at the
// end of the caption). A Pos beyond the end returns false and is left as it
// is; a Pos of 0 is read as 1. Token is reset at the start of every call.
// Tab values written as <t:$hhhh> / <tf:$hhhh> are read as hexadecimal
// (1 to 4 digits, so up to 65535); decimal tab values are 1 to 4 digits.
KX_CORE_EXPORT bool GetNextToken(std::u16string_view Source, std::size_t& Pos, TToken& Token);

// Every token of Source read as Format, in order: for tfMarkup those of
// GetNextToken; for the QLabel formats those their readers give the item
// builder, for a text font of BaseSize points in BaseStyle (relative font
// sizes, <big> or <font size=+1>, are made absolute from it). With
// Mnemonics an '&' in the text underlines the character after it and
// "&&" stands for one '&', as in a QLabel with a buddy.
struct TTextReading {
  TTextFormat Format = tfMarkup;
  std::int32_t BaseSize = 8;
  TFontStyles BaseStyle = 0;
  bool Mnemonics = false;
};
KX_CORE_EXPORT std::vector<TToken> ReadTextTokens(std::u16string_view Source, const TTextReading& Reading);

// Tag value readers. Value strings hold ASCII only.
// HexStrToColor: Color := 0; false for an empty S or more than 6 characters;
//   otherwise true with the hex digits of S read as one number (other
//   characters are dropped by HexStrToBytes).
// DecStrToColor: Color := 0; false for more than 8 characters or when S is
//   not a decimal integer (an optional sign, then at least one digit);
//   otherwise true with the number AND 0xFFFFFF.
// ColorNameToColor: the 26-name table, A-Z lower-cased first; Color is left
//   as it was when the name is not found.
// HexStrToBytes: keeps the hex digits (upper-cased), puts a '0' in front of
//   an odd count, and gives one byte per pair; Bytes is replaced.
// HexDigitValue: '0'..'9' -> 0..9, 'A'..'F' -> 10..15, anything else -> 0
//   (lower-case a..f too, as specified; callers upper-case first).
KX_CORE_EXPORT bool HexStrToColor(std::string_view S, TColor& Color);
KX_CORE_EXPORT bool DecStrToColor(std::string_view S, TColor& Color);
KX_CORE_EXPORT bool ColorNameToColor(std::string_view S, TColor& Color);
KX_CORE_EXPORT void HexStrToBytes(std::string_view S, std::vector<std::uint8_t>& Bytes);
KX_CORE_EXPORT int HexDigitValue(char C);

// Entities. DecodeEntities is a single linear pass; a name
// not in the table comes out without '&' and ';', with A-Z lower-cased and
// every other code unit (also non-ASCII) unchanged. EntityNameToText expects
// a lower-case name and returns it unchanged when it is not in the table.
KX_CORE_EXPORT std::u16string DecodeEntities(std::u16string_view S);
KX_CORE_EXPORT std::u16string EntityNameToText(std::u16string_view Name);

// UTF-8 <-> UTF-16. Utf8ToWide decodes the whole input or gives the empty
// string. Encoding never fails: an unpaired surrogate is written as its
// three-byte form, which Utf8ToWide reads back, so every UTF-16 string
// survives a round trip.
KX_CORE_EXPORT std::u16string Utf8ToWide(std::string_view Bytes);
KX_CORE_EXPORT std::string WideToUtf8(std::u16string_view Text);

// Strict decoding with a position for error messages. Rejects truncated
// sequences, continuation bytes outside 80..BF, stray continuation bytes,
// overlong forms, code points above U+10FFFF and the lead bytes C0, C1 and
// F5..FF; four-byte sequences give surrogate pairs. With allowSurrogates
// false, encoded surrogates (ED A0..BF xx) are rejected too; with it true each
// gives its one code unit. On failure Out is empty and *Error (if given) is
// filled; on success *Error is not touched.
struct Utf8Error {
  std::size_t Offset = 0;  // byte offset of the first byte of the bad sequence
  // One of: "truncated sequence", "invalid continuation byte", "unexpected
  // continuation byte", "overlong encoding", "code point above U+10FFFF",
  // "invalid lead byte", "encoded surrogate".
  std::string Reason;
};
KX_CORE_EXPORT bool DecodeUtf8(std::string_view Bytes, std::u16string& Out, Utf8Error* Error, bool allowSurrogates);

}  // namespace kx
