// SPDX-License-Identifier: MIT
#include "paint_layout.h"

#include "kxlabel/saturating.h"
#include "layout_pass.h"

namespace kx::detail {

void PaintLayout(const TLayout& Layout, ICanvas& Canvas, std::int32_t DX, std::int32_t DY) {
  if (Layout.Lines().empty()) return;
  const TRect Clip = Canvas.ClipRect();
  const bool Clipped = Clip != kUnclippedRect;
  TFontTable& Fonts = FontsOf(Layout);
  // Each item is drawn in its own direction; the canvas is told only of
  // changes, so left-to-right text costs nothing.
  TTextDirection Direction = Canvas.TextDirection();
  // A line's items lie between its top and its bottom (they stand on its
  // bottom and are no higher than it): a line wholly above or below the
  // clip draws nothing.
  // Lines are no lower than the text font's line height: when that is not
  // negative, the lines below one that starts below the clip do too.
  const bool Stacked = Fonts.TextFont() && Fonts.TextFont()->Metrics().LineHeight >= 0;
  std::int32_t LineTop = DY;
  for (const TLineInfo& Line : Layout.Lines()) {
    const std::int32_t Top = LineTop;
    if (Clipped && Stacked && Top >= Clip.Bottom) break;
    LineTop = SatAdd(LineTop, Line.Height);
    if (Clipped && (LineTop <= Clip.Top || Top >= Clip.Bottom)) continue;
    for (const TPlacedItem Item : Line.Items) {
      const std::u16string_view Text = Item.Text();
      if (Text.empty()) continue;
      TRect Box = Item.Rect();
      if (DX != 0 || DY != 0)
        Box = TRect{SatAdd(Box.Left, DX), SatAdd(Box.Top, DY), SatAdd(Box.Right, DX), SatAdd(Box.Bottom, DY)};
      if (Clipped &&
          (Box.Right <= Clip.Left || Box.Left >= Clip.Right || Box.Bottom <= Clip.Top || Box.Top >= Clip.Bottom))
        continue;
      const TWordInfo& W = Item.Word();
      if (W.BackColor == clNone) {
        Canvas.SetBrushStyle(bsClear);
      } else {
        Canvas.SetBrushColor(W.BackColor);
        Canvas.SetBrushStyle(bsSolid);
      }
      const bool Hovered = W.LinkIndex > 0 && W.LinkIndex == Layout.HoveredLink();
      Canvas.SetTextRole(W.LinkIndex == 0 ? trPlain : Hovered ? trHoveredLink : trLink);
      Canvas.SetFont(Fonts.FontOf(W), Fonts.ColorOf(W));
      const TTextDirection ItemDirection = (W.BidiLevel & 1) != 0 ? tdRightToLeft : tdLeftToRight;
      if (ItemDirection != Direction) {
        Canvas.SetTextDirection(ItemDirection);
        Direction = ItemDirection;
      }
      Canvas.DrawText(Text, Box);
    }
  }
}

}  // namespace kx::detail
