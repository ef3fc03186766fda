// SPDX-License-Identifier: MIT
#include "bench_qml_painted.h"

#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace kxbench {

TPaintedLabel::TPaintedLabel(QQuickItem* Parent) : QQuickPaintedItem(Parent) {
  FDocument.setFont(QGuiApplication::font());
}

void TPaintedLabel::setText(const QString& Text) {
  if (Text == FDocument.text()) return;
  FDocument.setText(Text);
  Relayout();
  emit textChanged();
}

// Lays the text out twice. The unwrapped pass (-1) gives the implicit width, the pass at the
// item's width gives the implicit height: an item 120.7 wide wraps at 120 but still reports its
// full natural width.
void TPaintedLabel::Relayout() {
  FDocument.setTextWidth(-1);
  const int Natural = FDocument.size().width();
  const int W = static_cast<int>(std::floor(width()));
  FDocument.setTextWidth(W > 0 ? W : -1);
  setImplicitSize(Natural, FDocument.size().height());
  update();
}

void TPaintedLabel::geometryChange(const QRectF& NewGeometry, const QRectF& OldGeometry) {
  QQuickPaintedItem::geometryChange(NewGeometry, OldGeometry);
  // Line breaks depend on the width alone, so a height-only change needs no new layout.
  if (NewGeometry.width() != OldGeometry.width()) Relayout();
}

void TPaintedLabel::paint(QPainter* Painter) { FDocument.paint(Painter, QPointF(0, 0)); }

}  // namespace kxbench
