// SPDX-License-Identifier: MIT
// Word items, lines and link rectangles: construction and placement.
#include "kxlabel/items.h"

#include <stdexcept>

#include <utility>

#include "kxlabel/saturating.h"

namespace kx {

// Builds the items a caption is split into and holds the arithmetic that places them. The
// constructors of the derived types pass their kind to the shared TWordInfo constructor, so an
// item's kind is settled there. During layout an item gets its box from SetMeasuredRect, may be
// shifted by MoveTo, and is stood on its line's bottom by SetLineBottom once that line's height is
// known; OffsetX then serves alignment. Text is held as a pointer and a length, so the buffer
// behind it must outlive the item.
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
static_assert(sizeof(TWordInfo) <= 48);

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
      FFollowing(false),
      FCollapsed(false),
      FShortened(false),
      FMeasured(false) {
  SetText(AText);
}

void TWordInfo::SetText(std::u16string_view AText) {
  // For a tab, storing a text length here would overwrite its stop position.
  if (IsTab()) return;
  FText = AText.data();
  FLength = static_cast<std::uint32_t>(AText.size());
}

// ARect must start at top 0, because its bottom is taken as the height. With ALeft 30 and a box of
// 0, 0, 12, 16 the item gets left 30, width 12 and height 16; its top stays 0 until SetLineBottom.
void TWordInfo::SetMeasuredRect(std::int32_t ALeft, const TRect& ARect) {
  Width = SatSub(ARect.Right, ARect.Left);
  FLeft = ALeft;
  FTop = 0;
  Height = ARect.Bottom;
}

void TWordInfo::MoveTo(std::int32_t ALeft) {
  // Gives the measured width back unless the right edge saturates: left 2147483640 and width 20
  // keep only 7.
  const std::int32_t Kept = SatSub(SatAdd(FLeft, Width), FLeft);
  // A box cut at the coordinate limit no longer holds the measured width.
  if (Kept != Width) FMeasured = false;
  Width = Kept;
  FLeft = ALeft;
  FTop = 0;
}

void TWordInfo::SetLineBottom(std::int32_t ALineTop, std::int32_t ALineHeight) {
  // Items of different heights share a bottom edge: line top 40, line height 20 and item height 14
  // give top 46.
  FTop = SatSub(SatAdd(ALineTop, ALineHeight), Height);
}

void TWordInfo::OffsetX(std::int32_t ADelta) { FLeft = SatAdd(FLeft, ADelta); }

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

TWordInfo* TLineItems::at(std::size_t I) const {
  // An index equal to the count throws too.
  if (I >= FCount) throw std::out_of_range("TLineItems::at");
  return (*this)[I];
}

TLineItems::Iterator TLineItems::begin() const {
  if (FStore == nullptr || FStore->Words == nullptr) return Iterator();
  // Lines share one index list and each owns a slice of it: after a first line of three items, the
  // second has FBegin 3.
  return Iterator(FStore->Words->data(), FStore->Index.data() + FBegin);
}

// The hover and painted marks stay as they are; a caller that gives the rectangle to another link
// must clear the hover itself.
void TLinkRect::UpdateRect(const TRect& ARect, std::int32_t ALinkIndex) {
  Rect = ARect;
  LinkIndex = ALinkIndex;
}

}  // namespace kx
