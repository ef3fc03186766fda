// SPDX-License-Identifier: MIT
#include "cli_label_options.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "cli_error.h"
#include "cli_escape.h"
#include "kxlabel/markup.h"

namespace kxcli {
namespace {

// Turns option texts into label settings and mouse actions, and later replays them on a label. The
// Add functions register handlers that check each value and append it to the caller's vector while
// the command line is parsed; nothing touches a label at that stage. ApplyLabelSettings and
// PerformMouseAction then make the writes and send the events. The value readers throw a usage
// error that quotes the rejected text through this helper, which escapes control bytes so that the
// message stays on one line.
std::string Quote(std::string_view Text) { return "'" + PrintableArg(Text) + "'"; }

// Exact match only: "true", "01" and an empty value are all rejected.
std::int32_t ParseBoolean(std::string_view Text) {
  if (Text == "0") return 0;
  if (Text == "1") return 1;
  throw UsageError(Quote(Text) + " is not 0 or 1");
}

// The result is the kx::TAlignment value held as an integer, the form LabelSetting stores;
// ApplyLabelSettings casts it back.
std::int32_t ParseAlignment(std::string_view Text) {
  if (Text == "left") return kx::taLeftJustify;
  if (Text == "right") return kx::taRightJustify;
  if (Text == "center") return kx::taCenter;
  throw UsageError(Quote(Text) + " is not an alignment (left, right or center)");
}

}  // namespace

kx::TTextDirection ParseDirection(std::string_view Text) {
  if (Text == "auto") return kx::tdAuto;
  if (Text == "ltr") return kx::tdLeftToRight;
  if (Text == "rtl") return kx::tdRightToLeft;
  throw UsageError(Quote(Text) + " is not a direction (auto, ltr or rtl)");
}

kx::TLineBreaking ParseLineBreaking(std::string_view Text) {
  if (Text == "white-space") return kx::lbWhiteSpace;
  if (Text == "unicode") return kx::lbUnicode;
  throw UsageError(Quote(Text) + " is not a line breaking (white-space or unicode)");
}

namespace {

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

// On failure Value may hold the digits read so far, such as 1 for "1G", so callers must use it
// only after a true result.
bool ParseHexColor(std::string_view Digits, std::uint32_t& Value) {
  // Eight digits fill 32 bits exactly; a ninth would push the first one out of the shift below.
  if (Digits.empty() || Digits.size() > 8) return false;
  Value = 0;
  for (const char C : Digits) {
    const int Digit = HexValue(C);
    if (Digit < 0) return false;
    // Each digit moves the earlier ones up four bits: "1F" gives 1, then 0x1F.
    Value = (Value << 4) | static_cast<std::uint32_t>(Digit);
  }
  return true;
}

bool ParseDecimalColor(std::string_view Text, std::uint32_t& Value) {
  // Ten digits is the length of 4294967295. Even 9999999999 fits the 64-bit sum, so the range
  // check can wait until after the loop. Leading zeros count towards the ten.
  if (Text.empty() || Text.size() > 10) return false;
  std::uint64_t Number = 0;
  for (const char C : Text) {
    if (C < '0' || C > '9') return false;
    Number = Number * 10 + static_cast<std::uint64_t>(C - '0');
  }
  if (Number > 0xFFFFFFFFu) return false;
  Value = static_cast<std::uint32_t>(Number);
  return true;
}

// Works on its own copy of the font, so the other attributes carry over and the caller can pass
// the result to a setter.
kx::TFont WithSize(kx::TFont Font, std::int32_t Size) {
  Font.Size = Size;
  return Font;
}

}  // namespace

// The handlers keep a reference to Settings, so the vector must outlive every use of Parser that
// may run them.
void AddLabelPropertyOptions(OptionParser& Parser, std::vector<LabelSetting>& Settings) {
  auto Integer = [&](const char* Name, LabelProperty Property, std::int64_t Min, std::int64_t Max) {
    // Property and the bounds are captured by value because these parameters are gone when the
    // handler runs. The bounds passed below all fit 32 bits, so narrowing the checked number loses
    // nothing.
    Parser.AddHandler(Name, [&Settings, Property, Min, Max](const std::string& Value) {
      Settings.push_back({Property, static_cast<std::int32_t>(ParseInteger(Value, Min, Max))});
    });
  };
  auto Boolean = [&](const char* Name, LabelProperty Property) {
    Parser.AddHandler(Name, [&Settings, Property](const std::string& Value) {
      Settings.push_back({Property, ParseBoolean(Value)});
    });
  };
  Integer("width", LabelProperty::Width, 0, kMaxLabelExtent);
  Integer("height", LabelProperty::Height, 0, kMaxLabelExtent);
  Boolean("auto-width", LabelProperty::AutoSizeWidth);
  Boolean("auto-height", LabelProperty::AutoSizeHeight);
  Integer("max-width", LabelProperty::MaxWidth, 0, kMaxLabelExtent);
  Boolean("compress", LabelProperty::CompressSpaces);
  Integer("tab-width", LabelProperty::TabWidth, 0, kMaxTabWidth);
  Parser.AddHandler("align", [&Settings](const std::string& Value) {
    Settings.push_back({LabelProperty::TextAlignment, ParseAlignment(Value)});
  });
  Parser.AddHandler("direction", [&Settings](const std::string& Value) {
    Settings.push_back({LabelProperty::TextDirection, ParseDirection(Value)});
  });
  Parser.AddHandler("line-breaking", [&Settings](const std::string& Value) {
    Settings.push_back({LabelProperty::LineBreaking, ParseLineBreaking(Value)});
  });
  Integer("font-size", LabelProperty::FontSize, kMinFontSize, kMaxFontSize);
  Integer("link-font-size", LabelProperty::LinkFontSize, kMinFontSize, kMaxFontSize);
  Integer("hover-font-size", LabelProperty::HoverFontSize, kMinFontSize, kMaxFontSize);
}

bool IsBoundsSetting(const LabelSetting& S) {
  return S.Property == LabelProperty::Width || S.Property == LabelProperty::Height;
}

void ApplyLabelSettings(kx::TKxLabel& Label, std::span<const LabelSetting> Settings) {
  // The width and the height go last, whatever their place on the command
  // line: a width written while the width is still automatic would be
  // replaced by the text's at once, and stay so when --auto-width 0 follows.
  std::vector<LabelSetting> Ordered(Settings.begin(), Settings.end());
  // The partition is stable, so a repeated option keeps its order and its last value is written
  // last. For example, --width 300 --auto-width 0 --width 200 becomes auto-width 0, width 300,
  // width 200.
  std::stable_partition(Ordered.begin(), Ordered.end(), [](const LabelSetting& S) { return !IsBoundsSetting(S); });
  for (const LabelSetting& S : Ordered) {
    switch (S.Property) {
      case LabelProperty::Width: Label.SetWidth(S.Value); break;
      case LabelProperty::Height: Label.SetHeight(S.Value); break;
      case LabelProperty::AutoSizeWidth: Label.SetAutoSizeWidth(S.Value != 0); break;
      case LabelProperty::AutoSizeHeight: Label.SetAutoSizeHeight(S.Value != 0); break;
      case LabelProperty::MaxWidth: Label.SetMaxWidth(S.Value); break;
      case LabelProperty::CompressSpaces: Label.SetCompressSpaces(S.Value != 0); break;
      case LabelProperty::TabWidth: Label.SetTabWidth(S.Value); break;
      case LabelProperty::TextAlignment: Label.SetTextAlignment(static_cast<kx::TAlignment>(S.Value)); break;
      case LabelProperty::TextDirection: Label.SetTextDirection(static_cast<kx::TTextDirection>(S.Value)); break;
      case LabelProperty::LineBreaking: Label.SetLineBreaking(static_cast<kx::TLineBreaking>(S.Value)); break;
      // Starts from the label's current font, so only the size differs in what is written back.
      case LabelProperty::FontSize: Label.SetFont(WithSize(Label.Font(), S.Value)); break;
      case LabelProperty::LinkFontSize: Label.SetLinkFontNormal(WithSize(Label.LinkFontNormal(), S.Value)); break;
      case LabelProperty::HoverFontSize: Label.SetLinkFontHover(WithSize(Label.LinkFontHover(), S.Value)); break;
    }
  }
}

void AddMouseActionOptions(OptionParser& Parser, std::vector<MouseAction>& Actions) {
  for (const auto& [Name, Kind] :
       {std::pair{"move", MouseActionKind::Move}, std::pair{"click", MouseActionKind::Click}}) {
    // An init-capture: clang before 16 cannot capture a structured binding.
    Parser.AddHandler(Name, [&Actions, Kind = Kind](const std::string& Value) {
      // A malformed point throws here, before anything is appended to Actions.
      const Point P = ParsePoint(Value);
      Actions.push_back({Kind, P.X, P.Y});
    });
  }
}

void PerformMouseAction(kx::TKxLabel& Label, const MouseAction& Action) {
  switch (Action.Kind) {
    case MouseActionKind::Move: Label.MouseMove(0, Action.X, Action.Y); break;
    case MouseActionKind::Click:
      Label.MouseDown(kx::mbLeft, kx::ssLeft, Action.X, Action.Y);
      // The release passes no button in its shift state, as the left button is no longer held by
      // then. No mouse move is sent ahead of the press.
      Label.MouseUp(kx::mbLeft, 0, Action.X, Action.Y);
      break;
  }
}

Point ParsePoint(std::string_view Text) {
  // Splits at the first comma; everything after it must parse as Y.
  const std::size_t Comma = Text.find(',');
  if (Comma == std::string_view::npos) throw UsageError(Quote(Text) + " is not a point X,Y");
  try {
    const auto X = ParseInteger(Text.substr(0, Comma), -kMaxPointCoordinate, kMaxPointCoordinate);
    const auto Y = ParseInteger(Text.substr(Comma + 1), -kMaxPointCoordinate, kMaxPointCoordinate);
    return Point{static_cast<std::int32_t>(X), static_cast<std::int32_t>(Y)};
  } catch (const CliError& E) {
    throw UsageError(Quote(Text) + " is not a point X,Y: " + E.what());
  }
}

kx::TColor ParseColor(std::string_view Text) {
  std::uint32_t Value = 0;
  kx::TColor Named = 0;
  // A leading '$' selects hexadecimal, anything else is tried as decimal. Text that fails, such as
  // "clRed" or the too large "4294967296", falls through to the name lookup, and Value is then not
  // used.
  if (Text.starts_with('$') ? ParseHexColor(Text.substr(1), Value) : ParseDecimalColor(Text, Value))
    return static_cast<kx::TColor>(Value);
  if (kx::ColorNameToColor(Text, Named)) return Named;
  throw UsageError(Quote(Text) +
                   " is not a colour ('$' and 1 to 8 hex digits, 0 to 4294967295, or a name such as clRed)");
}

}  // namespace kxcli
