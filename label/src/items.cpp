// SPDX-License-Identifier: MIT
// Word items, lines and link rectangles: construction and placement.
#include "kxlabel/items.h"

#include <utility>

#include "kxlabel/saturating.h"

namespace kx {

const char* WordKindName(TWordKind Kind) {
  switch (Kind) {
    case TWordKind::Word: return "Word";
    case TWordKind::Space: return "Space";
    case TWordKind::DSP: return "DSP";
    case TWordKind::DefaultFormat: return "DefaultFormat";
    case TWordKind::Break: return "Break";
    case TWordKind::Tab: return "Tab";
  }
  return "?";
}

TWordInfo::TWordInfo(std::u16string AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize,
                     TColor ABackColor, std::int32_t ALinkIndex)
    : TWordInfo(TWordKind::Word, std::move(AText), AStyle, AFontColor, AFontSize, ABackColor, ALinkIndex) {}

TWordInfo::TWordInfo(TWordKind AKind, std::u16string AText, TFontStyles AStyle, TColor AFontColor,
                     std::int32_t AFontSize, TColor ABackColor, std::int32_t ALinkIndex)
    : Text(std::move(AText)),
      Style(AStyle),
      LinkIndex(ALinkIndex),
      FontColor(AFontColor),
      BackColor(ABackColor),
      FontSize(AFontSize),
      FKind(AKind) {}

const TTabInfo* TWordInfo::AsTab() const {
  return FKind == TWordKind::Tab ? static_cast<const TTabInfo*>(this) : nullptr;
}

void TWordInfo::SetMeasuredRect(std::int32_t ALeft, const TRect& ARect) {
  Width = SatSub(ARect.Right, ARect.Left);
  Rect.Left = ALeft;
  Rect.Right = SatAdd(ALeft, Width);
  Rect.Top = 0;
  Rect.Bottom = ARect.Bottom;
  Height = ARect.Bottom;
}

void TWordInfo::MoveTo(std::int32_t ALeft) {
  Width = SatSub(Rect.Right, Rect.Left);
  Rect.Left = ALeft;
  Rect.Right = SatAdd(ALeft, Width);
  Rect.Top = 0;
}

void TWordInfo::SetLineBottom(std::int32_t ALineTop, std::int32_t ALineHeight) {
  Rect.Bottom = SatAdd(ALineTop, ALineHeight);
  Rect.Top = SatSub(Rect.Bottom, Height);
}

void TWordInfo::OffsetX(std::int32_t ADelta) {
  Rect.Left = SatAdd(Rect.Left, ADelta);
  Rect.Right = SatAdd(Rect.Left, Width);
}

TSpaceInfo::TSpaceInfo(std::u16string AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize,
                       TColor ABackColor, std::int32_t ALinkIndex)
    : TWordInfo(TWordKind::Space, std::move(AText), AStyle, AFontColor, AFontSize, ABackColor, ALinkIndex) {}

TDSPInfo::TDSPInfo(std::u16string AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize,
                   TColor ABackColor, std::int32_t ALinkIndex)
    : TWordInfo(TWordKind::DSP, std::move(AText), AStyle, AFontColor, AFontSize, ABackColor, ALinkIndex) {}

TDefaultFormatInfo::TDefaultFormatInfo(TWordKind AKind) : TWordInfo(AKind, std::u16string(), 0, 0, 0, clNone, 0) {}

TBreakInfo::TBreakInfo() : TDefaultFormatInfo(TWordKind::Break) {}

TTabInfo::TTabInfo(std::int32_t APosition, bool AFollowing)
    : TDefaultFormatInfo(TWordKind::Tab), Position(APosition), Following(AFollowing) {}

void TLinkRect::UpdateRect(const TRect& ARect, std::int32_t ALinkIndex) {
  Rect = ARect;
  LinkIndex = ALinkIndex;
}

}  // namespace kx
