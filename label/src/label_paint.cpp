// Paint: background, then every placed item in its font and colours; the
// drawn link items give the link rectangles their boxes, in order.
#include "kxlabel/label.h"

namespace kx {

void TKxLabel::Paint(ICanvas& Canvas) {
  if (!FHost.IsDesigning() && !FHost.IsVisible()) return;
  if (FRebuilding || FInLayout) return;
  if (FLayoutPending) {
    FLayoutPending = false;
    LayoutLines();
  }

  const std::int32_t W = Width();
  const std::int32_t H = Height();
  if (OnPaintBackground) {
    OnPaintBackground(*this, Canvas, W, H);
  } else {
    Canvas.SetPenWidth(0);
    Canvas.SetBrushStyle(bsSolid);
    Canvas.SetBrushColor(FColor);
    Canvas.SetPenColor(Canvas.BrushColor());
    Canvas.Rectangle(0, 0, W, H);
    Canvas.SetBrushStyle(bsClear);
  }

  // Only the rectangles this paint fills are live for the mouse.
  for (const auto& R : FLinkRects) R->Painted = false;
  const std::vector<char> Hovered = HoveredLinks();
  std::size_t K = 0;
  for (const auto& Line : FLines) {
    for (const TWordInfo* Item : Line->Items) {
      if (Item->Text.empty()) continue;
      if (Item->BackColor == clNone) {
        Canvas.SetBrushStyle(bsClear);
      } else {
        Canvas.SetBrushColor(Item->BackColor);
        Canvas.SetBrushStyle(bsSolid);
      }
      if (Item->LinkIndex == 0) {
        TFont Font = FFont;
        Font.Color = Item->FontColor;
        Font.Style = Item->Style;
        Font.Size = Item->FontSize;
        Canvas.SetFont(Font);
      } else {
        const auto N = static_cast<std::size_t>(Item->LinkIndex);
        const bool IsHovered = Item->LinkIndex > 0 && N < Hovered.size() && Hovered[N] != 0;
        Canvas.SetFont(IsHovered ? FLinkFontHover : FLinkFontNormal);
      }
      if (Item->LinkIndex > 0 && K < FLinkRects.size()) {
        TLinkRect& R = *FLinkRects[K];
        R.UpdateRect(Item->Rect, Item->LinkIndex);
        R.Painted = true;
        ++K;
      }
      Canvas.DrawText(Item->Text, Item->Rect);
    }
  }
}

}  // namespace kx
