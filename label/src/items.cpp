// SPDX-License-Identifier: MIT
// Word items and link rectangles.
#include "kxlabel/items.h"

#include <utility>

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

// A big caption holds hundreds of thousands of items: keep them small.
static_assert(sizeof(TWordInfo) <= 32);

TWordInfo::TWordInfo(std::u16string_view AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize,
                     TColor ABackColor, std::int32_t ALinkIndex)
    : TWordInfo(TWordKind::Word, AText, AStyle, AFontColor, AFontSize, ABackColor, ALinkIndex) {}

TWordInfo::TWordInfo(TWordKind AKind, std::u16string_view AText, TFontStyles AStyle, TColor AFontColor,
                     std::int32_t AFontSize, TColor ABackColor, std::int32_t ALinkIndex)
    : LinkIndex(ALinkIndex),
      FontColor(AFontColor),
      BackColor(ABackColor),
      FontSize(AFontSize),
      Style(AStyle),
      FKind(static_cast<std::uint8_t>(AKind)),
      FFollowing(false) {
  SetText(AText);
}

void TWordInfo::SetText(std::u16string_view AText) {
  if (IsTab()) return;
  FText = AText.data();
  FLength = static_cast<std::uint32_t>(AText.size());
}

TSpaceInfo::TSpaceInfo(std::u16string_view AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize,
                       TColor ABackColor, std::int32_t ALinkIndex)
    : TWordInfo(TWordKind::Space, AText, AStyle, AFontColor, AFontSize, ABackColor, ALinkIndex) {}

TDSPInfo::TDSPInfo(std::u16string_view AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize,
                   TColor ABackColor, std::int32_t ALinkIndex)
    : TWordInfo(TWordKind::DSP, AText, AStyle, AFontColor, AFontSize, ABackColor, ALinkIndex) {}

TDefaultFormatInfo::TDefaultFormatInfo(TWordKind AKind) : TWordInfo(AKind, std::u16string_view(), 0, 0, 0, clNone, 0) {}

TBreakInfo::TBreakInfo() : TDefaultFormatInfo(TWordKind::Break) {}

TTabInfo::TTabInfo(std::int32_t APosition, bool AFollowing) : TDefaultFormatInfo(TWordKind::Tab) {
  // A tab has no text: its length field holds the position.
  SetPosition(APosition, AFollowing);
}

void TLinkRect::UpdateRect(const TRect& ARect, std::int32_t ALinkIndex) {
  Rect = ARect;
  LinkIndex = ALinkIndex;
}

}  // namespace kx
