// TQtCanvas::DrawFocusRect: the keyboard focus mark of the canvas.
#include <algorithm>
#include <cstdint>

#include "kxqt/kx_canvas.h"

namespace kxqt {
namespace {

// (L, T)-(R, B), exclusive right and bottom, intersected with Area.
QRect Clipped(std::int64_t L, std::int64_t T, std::int64_t R, std::int64_t B, const QRect& Area) {
  const std::int64_t Left = std::max<std::int64_t>(L, Area.left());
  const std::int64_t Top = std::max<std::int64_t>(T, Area.top());
  const std::int64_t Right = std::min<std::int64_t>(R, std::int64_t{Area.left()} + Area.width());
  const std::int64_t Bottom = std::min<std::int64_t>(B, std::int64_t{Area.top()} + Area.height());
  if (Right <= Left || Bottom <= Top) return {};
  return QRect(static_cast<int>(Left), static_cast<int>(Top), static_cast<int>(Right - Left),
               static_cast<int>(Bottom - Top));
}

}  // namespace

void TQtCanvas::DrawFocusRect(const kx::TRect& Rect) {
  if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) return;
  const QRect Area = VisibleArea();
  const std::int64_t L = Rect.Left, T = Rect.Top, R = Rect.Right, B = Rect.Bottom;
  // The four one-pixel edges, clipped first: a box may be far wider than
  // the surface.
  const QRect Edges[] = {
      Clipped(L, T, R, T + 1, Area),
      Clipped(L, std::max(T + 1, B - 1), R, B, Area),
      Clipped(L, T + 1, L + 1, B - 1, Area),
      Clipped(std::max(L + 1, R - 1), T + 1, R, B - 1, Area),
  };
  // White under black dots on every other pixel: shows on any background.
  for (const QRect& Edge : Edges) {
    if (Edge.isEmpty()) continue;
    FPainter.fillRect(Edge, Qt::white);
    for (int Y = Edge.top(); Y <= Edge.bottom(); ++Y)
      for (int X = Edge.left() + ((Edge.left() + Y) & 1); X <= Edge.right(); X += 2)
        FPainter.fillRect(QRect(X, Y, 1, 1), Qt::black);
  }
}

}  // namespace kxqt
