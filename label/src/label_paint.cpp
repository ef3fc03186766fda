// SPDX-License-Identifier: MIT
// Paint: background, then every placed item in its font and colours; the
// drawn link items give the link rectangles their boxes, in order.
#include "event_call.h"
#include "kxlabel/label.h"
#include "kxlabel/saturating.h"

namespace kx {

bool TKxLabel::RunPendingLayout() {
  const auto Alive = FAlive;
  if (FRebuildRequested) {
    // Left by a rebuild whose event handlers kept asking for more.
    Rebuild();
    if (!*Alive) return false;
  }
  if (FLayoutPending) {
    FLayoutPending = false;
    LayoutLines();
    if (!*Alive) return false;
  }
  return true;
}

void TKxLabel::SettleLayout() {
  if (Blocked() || FRebuilding || FInLayout) return;
  RunPendingLayout();
}

// A paint moves no hover mark from one link to another: a link hovered
// before it still has a hovered rectangle after it (the first of its own,
// when the one marked was given to another link), and no other link has.
// A hovered link none of whose items was drawn (the hover font made its
// only word too wide for the line) may have no rectangle left that stands
// for it: one that this paint did not fill takes its mark. Its hover, and
// the layout made with it, last until the mouse moves or leaves.
void TKxLabel::KeepHoveredLinks(const std::vector<char>& Hovered) {
  std::vector<char> Marked(Hovered.size(), 0);
  for (const auto& R : FLinkRects) {
    const auto N = static_cast<std::size_t>(R->LinkIndex);
    if (R->Hovered && R->LinkIndex > 0 && N < Marked.size()) Marked[N] = 1;
  }
  for (const auto& R : FLinkRects) {
    const auto N = static_cast<std::size_t>(R->LinkIndex);
    if (R->LinkIndex <= 0 || N >= Hovered.size() || Hovered[N] == 0 || Marked[N] != 0) continue;
    R->Hovered = true;
    Marked[N] = 1;
  }
  for (std::size_t N = 1; N < Hovered.size(); ++N) {
    if (Hovered[N] == 0 || Marked[N] != 0) continue;
    for (const auto& R : FLinkRects) {
      if (R->Painted || R->Hovered) continue;
      R->LinkIndex = static_cast<std::int32_t>(N);
      R->Hovered = true;
      Marked[N] = 1;
      break;
    }
    // (Not reached: a link none of whose items was drawn leaves as many
    // rectangles unfilled.) The layout follows the marks again.
    if (Marked[N] == 0) FLayoutPending = true;
  }
}

void TKxLabel::Paint(ICanvas& Canvas) {
  if (!FHost.IsDesigning() && !FHost.IsVisible()) return;
  if (FRebuilding || FInLayout) return;
  // Event handlers of the work below may delete the label.
  const auto Alive = FAlive;
  if (!RunPendingLayout()) return;

  const std::int32_t W = Width();
  const std::int32_t H = Height();
  if (OnPaintBackground) {
    // What the handler changes is drawn below: the lists are read afresh.
    detail::CallHandler(OnPaintBackground, *this, Canvas, W, H);
    if (!*Alive) return;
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
  // Items wholly outside the canvas's clip draw nothing: they only give
  // their link rectangles the boxes, which every drawn item does.
  const TRect Clip = Canvas.ClipRect();
  const bool Clipped = Clip != kUnclippedRect;
  TFont PlainFont = FFont;  // plain items set colour, style and size
  // Each item is drawn in its own direction; the canvas is told only of
  // changes, so left-to-right text costs nothing.
  TTextDirection Direction = Canvas.TextDirection();
  // A line's items lie between its top and its bottom (they stand on its
  // bottom and are no higher than it): a line wholly above or below the
  // clip draws nothing. Its link items give their rectangles the boxes
  // the last walk over every line gave them, unless a build or a layout
  // came since: then this walk goes over every line and notes where each
  // line's rectangles start.
  const bool Known = FLinkWalk.Build == FBuildCount && FLinkWalk.Layout == FLayoutCount &&
                     FLinkWalk.LineStarts.size() == FLines.size() + 1 &&
                     FLinkWalk.LineStarts.back() <= FLinkRects.size();
  const bool SkipLines = Clipped && Known;
  if (!Known) FLinkWalk.LineStarts.assign(FLines.size() + 1, 0);
  std::size_t K = 0;
  bool Relinked = false;  // a rectangle came to stand for another link
  std::int32_t LineTop = 0;
  for (std::size_t L = 0; L < FLines.size(); ++L) {
    const TLineInfo* Line = FLines[L].get();
    const std::int32_t Top = LineTop;
    LineTop = SatAdd(LineTop, Line->Height);
    if (!Known) FLinkWalk.LineStarts[L] = static_cast<std::uint32_t>(K);
    if (SkipLines && (LineTop <= Clip.Top || Top >= Clip.Bottom)) {
      for (; K < FLinkWalk.LineStarts[L + 1]; ++K) FLinkRects[K]->Painted = true;
      continue;
    }
    for (const TWordInfo* Item : Line->Items) {
      if (Item->Text().empty()) continue;
      if (Item->LinkIndex > 0 && K < FLinkRects.size()) {
        TLinkRect& R = *FLinkRects[K];
        // A rectangle that now stands for another link (a link item before
        // it is not drawn, or a right-to-left line) drops its hover mark:
        // it is the other link's mark, set again below.
        if (R.LinkIndex != Item->LinkIndex) {
          R.Hovered = false;
          Relinked = true;
        }
        R.UpdateRect(Item->Rect(), Item->LinkIndex);
        R.Painted = true;
        ++K;
      }
      const TRect Box = Item->Rect();
      if (Clipped &&
          (Box.Right <= Clip.Left || Box.Left >= Clip.Right || Box.Bottom <= Clip.Top || Box.Top >= Clip.Bottom))
        continue;
      if (Item->BackColor == clNone) {
        Canvas.SetBrushStyle(bsClear);
      } else {
        Canvas.SetBrushColor(Item->BackColor);
        Canvas.SetBrushStyle(bsSolid);
      }
      if (Item->LinkIndex == 0) {
        PlainFont.Color = Item->FontColor;
        PlainFont.Style = Item->Style;
        PlainFont.Size = Item->FontSize;
        Canvas.SetTextRole(trPlain);
        Canvas.SetFont(PlainFont);
      } else {
        const auto N = static_cast<std::size_t>(Item->LinkIndex);
        const bool IsHovered = Item->LinkIndex > 0 && N < Hovered.size() && Hovered[N] != 0;
        Canvas.SetTextRole(IsHovered ? trHoveredLink : trLink);
        Canvas.SetFont(IsHovered ? FLinkFontHover : FLinkFontNormal);
      }
      const TTextDirection ItemDirection = (Item->BidiLevel & 1) != 0 ? tdRightToLeft : tdLeftToRight;
      if (ItemDirection != Direction) {
        Canvas.SetTextDirection(ItemDirection);
        Direction = ItemDirection;
      }
      Canvas.DrawText(Item->Text(), Box);
    }
  }
  if (!Known) {
    FLinkWalk.LineStarts.back() = static_cast<std::uint32_t>(K);
    FLinkWalk.Build = FBuildCount;
    FLinkWalk.Layout = FLayoutCount;
  }
  if (Relinked) KeepHoveredLinks(Hovered);
  PaintSelection(Canvas);  // over the text; nothing unless text is selected
  PaintLinkFocus(Canvas);  // over the text; nothing unless a link has the keyboard focus
}

}  // namespace kx
