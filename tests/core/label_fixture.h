// SPDX-License-Identifier: MIT
// A label on a headless host with fixed metrics (8 points: 6 px a code
// unit, 13 px a line), an event log and compact dumps of items and lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "kxlabel/markup.h"

namespace kxtest {

// ASCII rendering of UTF-16 text: space as '_', tab as '>', others above
// 0x7E as \x{XXXX}.
inline std::string Ascii(std::u16string_view S) {
  std::string Out;
  for (char16_t C : S) {
    if (C == u' ')
      Out += '_';
    else if (C == u'\t')
      Out += '>';
    else if (C == u'\r')
      Out += "\\r";
    else if (C == u'\n')
      Out += "\\n";
    else if (C >= 0x20 && C <= 0x7E)
      Out += static_cast<char>(C);
    else {
      char Buf[16];
      std::snprintf(Buf, sizeof Buf, "\\x{%04X}", static_cast<unsigned>(C));
      Out += Buf;
    }
  }
  return Out;
}

inline std::u16string U16(std::string_view S) { return std::u16string(S.begin(), S.end()); }

// One line per laid-out line: "text[left,right]" per item, a tab as
// "<t>[left,right]". Lines are separated by " / ".
inline std::string Horizontal(const kx::TKxLabel& Label) {
  std::string Out;
  bool FirstLine = true;
  for (const auto& Line : Label.Lines()) {
    if (!FirstLine) Out += " / ";
    FirstLine = false;
    bool FirstItem = true;
    for (const kx::TPlacedItem W : Line.Items) {
      if (!FirstItem) Out += ' ';
      FirstItem = false;
      Out += W.Kind() == kx::TWordKind::Tab ? std::string("<t>") : Ascii(W.Text());
      Out += '[' + std::to_string(W.Rect().Left) + ',' + std::to_string(W.Rect().Right) + ']';
    }
  }
  return Out;
}

// The item texts of each line in UTF-8 joined by '|' (a tab as "<t>"),
// lines separated by " / ".
inline std::string Pieces(const kx::TKxLabel& Label) {
  std::string Out;
  for (const auto& Line : Label.Lines()) {
    if (!Out.empty()) Out += " / ";
    bool First = true;
    for (const kx::TPlacedItem W : Line.Items) {
      if (!First) Out += '|';
      First = false;
      Out += W.Kind() == kx::TWordKind::Tab ? std::string("<t>") : kx::WideToUtf8(W.Text());
    }
  }
  return Out;
}

// "width x height" of each line, separated by " ".
inline std::string LineSizes(const kx::TKxLabel& Label) {
  std::string Out;
  for (const auto& Line : Label.Lines()) {
    if (!Out.empty()) Out += ' ';
    Out += std::to_string(Line.Width) + 'x' + std::to_string(Line.Height);
  }
  return Out;
}

inline std::string RectText(const kx::TRect& R) {
  return '(' + std::to_string(R.Left) + ',' + std::to_string(R.Top) + ',' + std::to_string(R.Right) + ',' +
         std::to_string(R.Bottom) + ')';
}

class LabelTest : public ::testing::Test {
 protected:
  LabelTest() {
    Label.OnWidthChanged = [this](kx::TKxLabel& L) {
      EXPECT_EQ(&L, &Label);
      Events.push_back("W" + std::to_string(L.Width()));
    };
    Label.OnHeightChanged = [this](kx::TKxLabel& L) {
      EXPECT_EQ(&L, &Label);
      Events.push_back("H" + std::to_string(L.Height()));
    };
  }

  // Fixed-width label: no auto-size of the width.
  void FixedWidth(std::int32_t W) {
    Label.SetAutoSizeWidth(false);
    Label.SetWidth(W);
  }
  // Lays out again until nothing is pending, as repeated paints would.
  void SettleByPaint() {
    for (int I = 0; I < 5 && Label.LayoutPending(); ++I) Label.Paint(Canvas);
  }
  std::string EventLog() const {
    std::string Out;
    for (const auto& E : Events) Out += (Out.empty() ? "" : " ") + E;
    return Out;
  }
  void ResetCounters() {
    Events.clear();
    Host.InvalidateCount = 0;
  }

  kx::THeadlessHost Host;
  kx::TKxLabel Label{Host};
  kx::TRecordingCanvas Canvas;
  std::vector<std::string> Events;
};

}  // namespace kxtest
