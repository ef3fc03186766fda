// SPDX-License-Identifier: MIT
// The two built-in texts of the test tool: the sample markup that fills the
// memo at start-up and the description of the markup shown by the help label.
#pragma once

#include <string>

namespace kxdemo {

// Eight lines separated by CR LF, no line break after the last; 582 UTF-16
// code units. Built from eight pieces: the Cyrillic and the Greek word are
// stored as UTF-8 bytes and decoded here.
std::u16string MemoText();

// The description of the markup: plain ASCII, every line break a <br> tag.
std::u16string_view HelpText();

}  // namespace kxdemo
