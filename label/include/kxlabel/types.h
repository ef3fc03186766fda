// SPDX-License-Identifier: MIT
// Basic value types shared by the markup reader, the layout engine and the
// platform layer: colours, font styles, alignment, rectangles and fonts.
#pragma once

#include <cstdint>
#include <string>

namespace kx {

// A colour as 0x00BBGGRR (red in the low byte). A value whose high byte is
// 0xFF names a system colour that the platform resolves when drawing.
using TColor = std::int32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;  // "no colour": no background behind an item
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours: high byte 0xFF, the low byte selects the role.
inline constexpr TColor SystemColor(int role) {
  return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(role));
}
inline constexpr bool IsSystemColor(TColor c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u; }
inline constexpr TColor clScrollBar = SystemColor(0x00);
inline constexpr TColor clBackground = SystemColor(0x01);
inline constexpr TColor clActiveCaption = SystemColor(0x02);
inline constexpr TColor clInactiveCaption = SystemColor(0x03);
inline constexpr TColor clMenu = SystemColor(0x04);
inline constexpr TColor clWindow = SystemColor(0x05);
inline constexpr TColor clWindowFrame = SystemColor(0x06);
inline constexpr TColor clMenuText = SystemColor(0x07);
inline constexpr TColor clWindowText = SystemColor(0x08);
inline constexpr TColor clCaptionText = SystemColor(0x09);
inline constexpr TColor clActiveBorder = SystemColor(0x0A);
inline constexpr TColor clInactiveBorder = SystemColor(0x0B);
inline constexpr TColor clAppWorkSpace = SystemColor(0x0C);
inline constexpr TColor clHighlight = SystemColor(0x0D);
inline constexpr TColor clHighlightText = SystemColor(0x0E);
inline constexpr TColor clBtnFace = SystemColor(0x0F);
inline constexpr TColor clBtnShadow = SystemColor(0x10);
inline constexpr TColor clGrayText = SystemColor(0x11);
inline constexpr TColor clBtnText = SystemColor(0x12);
inline constexpr TColor clInactiveCaptionText = SystemColor(0x13);
inline constexpr TColor clBtnHighlight = SystemColor(0x14);
inline constexpr TColor cl3DDkShadow = SystemColor(0x15);
inline constexpr TColor cl3DLight = SystemColor(0x16);
inline constexpr TColor clInfoText = SystemColor(0x17);
inline constexpr TColor clInfoBk = SystemColor(0x18);

// Font styles: a one-byte set.
using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;
// Set by the QLabel formats (<sub>, <sup>, vertical-align), never by the
// markup: the text is drawn smaller, below or above the others.
inline constexpr TFontStyles fsSubscript = 16;
inline constexpr TFontStyles fsSuperscript = 32;
// The styles a font is made with; the vertical ones change its size and
// place instead.
inline constexpr TFontStyles kFontFaceStyles = fsBold | fsItalic | fsUnderline | fsStrikeOut;

enum TAlignment : std::uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// Direction of a paragraph (or of a piece of text to draw). tdAuto: from
// the first letter of a strong direction, left to right when there is none.
enum TTextDirection : std::uint8_t { tdAuto = 0, tdLeftToRight = 1, tdRightToLeft = 2 };

// Where lines may break. lbWhiteSpace (the default): at white space, and
// inside a word only where its text asks for it (scripts written without
// spaces, U+200B ZERO WIDTH SPACE, U+00AD SOFT HYPHEN). lbUnicode: wherever
// the Unicode line breaking rules (UAX #14) allow, as browsers and Qt
// break (no line starts with "!" or ")" after a space, URLs break after
// "/"), and a word still wider than the line breaks between grapheme
// clusters.
enum TLineBreaking : std::uint8_t { lbWhiteSpace = 0, lbUnicode = 1 };
// How a caption is written. tfMarkup, the default, is the label's own
// markup (docs/markup.md); the others are the formats a QLabel reads: the
// HTML subset labels use, text shown as it is, and Markdown.
enum TTextFormat : std::uint8_t { tfMarkup = 0, tfHtml = 1, tfPlain = 2, tfMarkdown = 3 };

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// A font as a plain value. Size is in points, measured as on a 96 pixels per
// inch screen. Charset is carried along for platforms that need it.
struct TFont {
  std::string Name = "Tahoma";
  std::int32_t Size = 8;
  TFontStyles Style = 0;
  TColor Color = clWindowText;
  std::int32_t Charset = 1;  // the platform's default character set
  friend bool operator==(const TFont&, const TFont&) = default;
};

}  // namespace kx
