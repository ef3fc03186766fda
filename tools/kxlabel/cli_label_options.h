// SPDX-License-Identifier: MIT
// Command-line options that configure a label: property writes, replayed as
// real writes (events and all) in an order that does not depend on the
// command line's, mouse actions, and the value readers behind them
// (colours, points).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "cli_options.h"
#include "kxlabel/label.h"
#include "kxlabel/types.h"

namespace kxcli {

// Bounds of the option values, as the help texts state them.
inline constexpr std::int64_t kMaxLabelExtent = 1'000'000;  // --width, --height, --max-width
inline constexpr std::int64_t kMinFontSize = 1;             // points
inline constexpr std::int64_t kMaxFontSize = 999;
inline constexpr std::int64_t kMaxTabWidth = 1000;              // spaces per tab character
inline constexpr std::int64_t kMaxFontStyle = 15;               // bold 1 | italic 2 | underline 4 | strike-out 8
inline constexpr std::int64_t kMaxPointCoordinate = 1'000'000;  // |X| and |Y| of --move, --click

// One property write of a label option.
enum class LabelProperty {
  Width,           // --width N
  Height,          // --height N
  AutoSizeWidth,   // --auto-width 0|1
  AutoSizeHeight,  // --auto-height 0|1
  MaxWidth,        // --max-width N
  CompressSpaces,  // --compress 0|1
  TabWidth,        // --tab-width N
  TextAlignment,   // --align left|right|center
  TextDirection,   // --direction auto|ltr|rtl
  LineBreaking,    // --line-breaking white-space|unicode
  FontSize,        // --font-size N: the size of Font
  LinkFontSize,    // --link-font-size N: the size of LinkFontNormal
  HoverFontSize,   // --hover-font-size N: the size of LinkFontHover
};

struct LabelSetting {
  LabelProperty Property;
  // Booleans 0/1, alignment as kx::TAlignment, direction as
  // kx::TTextDirection, line breaking as kx::TLineBreaking.
  std::int32_t Value;
};

// Their help, for the usage of each subcommand that registers them.
inline constexpr char kLabelPropertyOptionsHelp[] =
    "Property options (applied before the caption; their order plays no part:\n"
    "--width and --height are written after all the others, so that a width\n"
    "given while the width is still automatic is not lost):\n"
    "  --width N            the label's width, 0 to 1000000\n"
    "  --height N           the label's height, 0 to 1000000\n"
    "  --auto-width 0|1     AutoSizeWidth: the width follows the text\n"
    "  --auto-height 0|1    AutoSizeHeight: TextHeight follows the text\n"
    "  --max-width N        the width limit of an automatic width, 0 to 1000000\n"
    "                       (0: none)\n"
    "  --compress 0|1       CompressSpaces: white space shows as one space\n"
    "  --tab-width N        spaces per tab character in white space, 0 to 1000\n"
    "  --align A            text alignment: left, right or center (in a right-to-\n"
    "                       left paragraph left is its start, at the right edge)\n"
    "  --direction D        TextDirection of every paragraph: auto (the default:\n"
    "                       from its first letter of a strong direction), ltr or\n"
    "                       rtl\n"
    "  --line-breaking B    LineBreaking: white-space (the default: at white space\n"
    "                       and where the text asks for it) or unicode (wherever\n"
    "                       the Unicode line breaking rules allow, a word wider\n"
    "                       than the line between its characters)\n"
    "  --font-size N        the label font's size in points, 1 to 999\n"
    "  --link-font-size N   the normal link font's size in points, 1 to 999\n"
    "  --hover-font-size N  the hover link font's size in points, 1 to 999\n";

// Registers the options above on Parser; every occurrence is checked and
// appended to Settings, in command-line order (ApplyLabelSettings orders
// them).
void AddLabelPropertyOptions(OptionParser& Parser, std::vector<LabelSetting>& Settings);

// Writes each setting to Label through its property setter: first every
// setting but --width and --height, in the order given, then those two, in
// the order given. So the option order plays no part in the result. A font
// size changes that one font and keeps its other attributes.
void ApplyLabelSettings(kx::TKxLabel& Label, std::span<const LabelSetting> Settings);

// Reads a --direction value: auto, ltr or rtl.
kx::TTextDirection ParseDirection(std::string_view Text);

// Reads a --line-breaking value: white-space or unicode.
kx::TLineBreaking ParseLineBreaking(std::string_view Text);

enum class MouseActionKind {
  Move,   // --move X,Y: a mouse move to (X, Y)
  Click,  // --click X,Y: a left press and release at (X, Y)
};

struct MouseAction {
  MouseActionKind Kind;
  std::int32_t X;
  std::int32_t Y;
};

inline constexpr char kMouseActionOptionsHelp[] =
    "Mouse options (after the caption, in the order given; may repeat):\n"
    "  --move X,Y           move the mouse to (X, Y)\n"
    "  --click X,Y          press and release the left button at (X, Y)\n"
    "                       X and Y are integers from -1000000 to 1000000\n";

// Registers --move and --click on Parser; every occurrence is appended to
// Actions, in command-line order.
void AddMouseActionOptions(OptionParser& Parser, std::vector<MouseAction>& Actions);

// Sends Action to Label as the platform would (moves without buttons held;
// a click as press and release of the left button).
void PerformMouseAction(kx::TKxLabel& Label, const MouseAction& Action);

struct Point {
  std::int32_t X;
  std::int32_t Y;
};

// Reads "X,Y": two integers within +-kMaxPointCoordinate. Throws a Usage
// CliError naming the text otherwise.
Point ParsePoint(std::string_view Text);

// Reads a colour: '$' and 1 to 8 hexadecimal digits (so system colours
// such as $FF000008 can be given), a decimal number 0 to 4294967295, or a
// name of the markup's colour table (clRed, clSkyBlue, ...; any case).
// The value is the 32-bit pattern. Throws a Usage CliError otherwise.
kx::TColor ParseColor(std::string_view Text);

}  // namespace kxcli
