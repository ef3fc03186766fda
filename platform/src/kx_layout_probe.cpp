// SPDX-License-Identifier: MIT
#include "kx_layout_probe.h"

#include <algorithm>

namespace kxqt {

namespace {

// Sizes kept; layouts ask for a handful of widths, a resized window for
// one more at each step.
constexpr std::size_t kMaxSizes = 64;
// Passes of the settling layout, as the widget's.
constexpr int kMaxSettlePasses = 4;

}  // namespace

TLayoutProbe::TLayoutProbe(kx::ITextMeasurer& Measurer) : FHost(Measurer) {}

TLayoutProbe::~TLayoutProbe() = default;

void TLayoutProbe::Invalidate() {
  FStale = true;
  FSizes.clear();
}

void TLayoutProbe::CopyFrom(const kx::TKxLabel& Model, bool AutoWidth, std::int32_t Width) {
  // Everything is stored while the host is loading; Loaded() builds once.
  FHost.Loading = true;
  if (!FEngine) FEngine = std::make_unique<kx::TKxLabel>(FHost, Model.Font());
  FEngine->SetFont(Model.Font());
  FEngine->SetLinkFontNormal(Model.LinkFontNormal());
  FEngine->SetLinkFontHover(Model.LinkFontHover());
  FEngine->SetCompressSpaces(Model.CompressSpaces());
  FEngine->SetTabWidth(Model.TabWidth());
  FEngine->SetMaxWidth(Model.MaxWidth());
  FEngine->SetTextDirection(Model.TextDirection());
  FEngine->SetAutoSizeHeight(true);
  FEngine->SetAutoSizeWidth(AutoWidth);
  FEngine->SetBounds(0, 0, Width, 0);
  FEngine->SetCaption(Model.Caption());
  FHost.Loading = false;
  FEngine->Loaded();
  FStale = false;
}

TLayoutProbe::TTextSize TLayoutProbe::At(const kx::TKxLabel& Model, bool AutoWidth, std::int32_t Width) {
  if (AutoWidth) Width = 0;
  Width = std::max(Width, 0);
  // A hovered link may have a font of another size: the copy hovers the
  // same links as the label.
  std::vector<char> Hovered = Model.HoveredLinks();
  if (Hovered != FHovered) {
    FSizes.clear();
    FHovered = std::move(Hovered);
  }
  const auto Key = std::make_pair(AutoWidth, Width);
  if (!FStale) {
    const auto Found = FSizes.find(Key);
    if (Found != FSizes.end()) return Found->second;
  }
  // A layout with an ellipsis shortens the words themselves: they are
  // built afresh before another layout.
  if (FStale || FShortened) {
    CopyFrom(Model, AutoWidth, Width);
  } else {
    FHost.Loading = true;
    FEngine->SetAutoSizeWidth(AutoWidth);
    FEngine->SetBounds(0, 0, Width, 0);
    FHost.Loading = false;
    FEngine->LayoutLines();
  }
  FEngine->SetHoveredLinks(FHovered);  // lays out again only where that changes it
  FShortened = AutoWidth && Model.MaxWidth() != 0;
  for (int Pass = 0; Pass < kMaxSettlePasses && FEngine->LayoutPending(); ++Pass) FEngine->SettleLayout();

  TTextSize Size;
  Size.Height = FEngine->Height();
  if (AutoWidth) {
    Size.Width = FEngine->Width();
  } else {
    for (const auto& Line : FEngine->Lines()) Size.Width = std::max(Size.Width, Line->Width);
  }
  if (FSizes.size() >= kMaxSizes) FSizes.clear();
  FSizes.emplace(Key, Size);
  return Size;
}

}  // namespace kxqt
