// SPDX-License-Identifier: MIT
// Text dumps of a label's word items and of its laid-out state, one record
// per line with TAB-separated fields; texts are quoted as AppendQuoted does.
#pragma once

#include <string>

#include "cli_output.h"
#include "kxlabel/items.h"
#include "kxlabel/label.h"

namespace kxcli {

// The class name of a word item: TWordInfo, TSpaceInfo, TDSPInfo,
// TDefaultFormatInfo, TBreakInfo or TTabInfo.
const char* WordClassName(const kx::TWordInfo& Item);

// Appends '$' and the 8 upper-case hex digits of Color's 32-bit pattern.
void AppendColor(std::string& Out, kx::TColor Color);

// One line for the item as the builder made it:
//   CLASS LINK STYLE $FONTCOLOR $BACKCOLOR FONTSIZE "TEXT" [POSITION FOLLOWING]
//   [break] [level=N] [face="FAMILY"]
// POSITION and FOLLOWING for a TTabInfo only (FOLLOWING 0 or 1); "break"
// when a line may break before the item (BreakBefore), "level=N" when its
// bidirectional level is not 0, "face=" when it has a font family of its
// own (Family, from the QLabel formats).
void AppendWordItemLine(std::string& Out, const kx::TWordInfo& Item, std::string_view Family = {});

// The laid-out state of Label:
//   label WIDTH HEIGHT TEXTHEIGHT
//   line WIDTH HEIGHT [rtl]                per line, followed by its items
//                                          (left to right as shown):
//   item CLASS LEFT TOP RIGHT BOTTOM "TEXT"
//   link LINK LEFT TOP RIGHT BOTTOM HOVERED   per link rectangle (HOVERED 0 or 1)
void AppendLayoutDump(CommandOutput& Out, const kx::TKxLabel& Label);

}  // namespace kxcli
