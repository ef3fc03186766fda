// SPDX-License-Identifier: MIT
// TLayoutProbe: lays a label's text out at any width without touching the
// label, for size hints and height-for-width. It keeps a second engine with
// the label's caption, fonts and layout properties, brought up to date only
// when the label's content changed, and remembers the sizes it found.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "kxlabel/headless.h"
#include "kxlabel/label.h"

namespace kxqt {

class TLayoutProbe {
 public:
  // The laid-out text: its widest line and its height.
  struct TTextSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
  };

  explicit TLayoutProbe(kx::ITextMeasurer& Measurer);
  ~TLayoutProbe();
  TLayoutProbe(const TLayoutProbe&) = delete;
  TLayoutProbe& operator=(const TLayoutProbe&) = delete;

  // The label's content changed: the next query copies it afresh.
  void Invalidate();

  // The text of Model laid out as Model would lay it out: without
  // AutoWidth wrapped at Width; with it at its own width (MaxWidth
  // respected), Width playing no part.
  TTextSize At(const kx::TKxLabel& Model, bool AutoWidth, std::int32_t Width);

 private:
  // Copies Model's text and properties and lays it out once in the mode
  // asked for: a layout in another mode could shorten words for MaxWidth.
  void CopyFrom(const kx::TKxLabel& Model, bool AutoWidth, std::int32_t Width);

  kx::THeadlessHost FHost;
  std::unique_ptr<kx::TKxLabel> FEngine;
  bool FStale = true;
  bool FShortened = false;     // the last layout may have shortened words
  std::vector<char> FHovered;  // the links the label hovered at the last query
  std::map<std::pair<bool, std::int32_t>, TTextSize> FSizes;
};

}  // namespace kxqt
