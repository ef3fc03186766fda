// SPDX-License-Identifier: MIT
#include "cli_label_dump.h"

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "cli_escape.h"
#include "kxlabel/markup.h"

namespace kxcli {
namespace {

// Turns word items and a laid-out label into lines of TAB-separated fields. Small appenders for
// numbers, rectangles and colours extend a string the caller owns. AppendWordItemLine builds one
// item's record from them, and AppendLayoutDump writes the label, then each line with its items,
// then the link rectangles, letting the output flush between records as it grows.
void AppendNumber(std::string& Out, std::int64_t Value) {
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion cannot
  // run out of room and its error code needs no check. to_chars writes no terminator, hence the
  // append up to its end pointer.
  char Number[24];
  const auto Converted = std::to_chars(Number, Number + sizeof Number, Value);
  Out.append(Number, Converted.ptr);
}

// Appends each value preceded by a TAB.
void AppendFields(std::string& Out, std::initializer_list<std::int64_t> Values) {
  for (const std::int64_t Value : Values) {
    Out += '\t';
    AppendNumber(Out, Value);
  }
}

void AppendRect(std::string& Out, const kx::TRect& R) { AppendFields(Out, {R.Left, R.Top, R.Right, R.Bottom}); }

}  // namespace

const char* WordClassName(const kx::TWordInfo& Item) {
  switch (Item.Kind()) {
    case kx::TWordKind::Word: return "TWordInfo";
    case kx::TWordKind::Space: return "TSpaceInfo";
    case kx::TWordKind::DSP: return "TDSPInfo";
    case kx::TWordKind::DefaultFormat: return "TDefaultFormatInfo";
    case kx::TWordKind::Break: return "TBreakInfo";
    case kx::TWordKind::Tab: return "TTabInfo";
  }
  return "T?";  // not a kind of the interface; keep the line readable
}

void AppendColor(std::string& Out, kx::TColor Color) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  const auto Bits = static_cast<std::uint32_t>(Color);
  Out += '$';
  // Goes from the top four bits down and keeps leading zeros, so 255 gives $000000FF.
  for (int Shift = 28; Shift >= 0; Shift -= 4) Out += kHexDigits[(Bits >> Shift) & 0xF];
}

void AppendWordItemLine(std::string& Out, const kx::TWordInfo& Item, std::string_view Family) {
  Out += WordClassName(Item);
  AppendFields(Out, {Item.LinkIndex, Item.Style});
  Out += '\t';
  AppendColor(Out, Item.FontColor);
  Out += '\t';
  AppendColor(Out, Item.BackColor);
  AppendFields(Out, {Item.FontSize});
  Out += '\t';
  // Quoting turns a TAB or line feed inside the text into an escape, so it cannot split the
  // record.
  AppendQuoted(Out, Item.Text());
  if (Item.IsTab()) AppendFields(Out, {Item.TabPosition(), Item.TabFollowing() ? 1 : 0});
  if (Item.BreakBefore) Out += "\tbreak";
  if (Item.BindsNeighbours()) Out += "\tbinds";
  if (Item.BidiLevel != 0) {
    Out += "\tlevel=";
    AppendNumber(Out, Item.BidiLevel);
  }
  // Face decides, not Family: with Face 0 a family passed in is ignored.
  if (Item.Face != 0) {
    Out += "\tface=";
    AppendQuoted(Out, kx::Utf8ToWide(Family));
  }
  Out += '\n';
}

void AppendLayoutDump(CommandOutput& Out, const kx::TKxLabel& Label) {
  Out.Text += "label";
  AppendFields(Out.Text, {Label.Width(), Label.Height(), Label.TextHeight()});
  Out.Text += '\n';
  for (const auto& Line : Label.Lines()) {
    Out.Text += "line";
    AppendFields(Out.Text, {Line.Width, Line.Height});
    if (Line.RightToLeft) Out.Text += "\trtl";
    Out.Text += '\n';
    for (const kx::TPlacedItem Item : Line.Items) {
      Out.Text += "item\t";
      Out.Text += WordClassName(Item.Word());
      AppendRect(Out.Text, Item.Rect());
      Out.Text += '\t';
      AppendQuoted(Out.Text, Item.Text());
      Out.Text += '\n';
      // Asked only after a complete record, so no line is cut by a flush.
      Out.FlushIfLarge();
    }
  }
  for (const auto& Link : Label.LinkRects()) {
    Out.Text += "link";
    AppendFields(Out.Text, {Link->LinkIndex});
    AppendRect(Out.Text, Link->Rect);
    AppendFields(Out.Text, {Link->Hovered ? 1 : 0});
    Out.Text += '\n';
    Out.FlushIfLarge();
  }
}

}  // namespace kxcli
