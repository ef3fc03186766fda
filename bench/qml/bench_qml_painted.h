// SPDX-License-Identifier: MIT
// The peer that answers "a QQuickPaintedItem, or our own scene-graph
// nodes?": the same markup document painted by a QQuickPaintedItem (into
// an image at the window's ratio, repainted on change), with the implicit
// sizes of a wrapping Text. Interaction left out: it is measured painting.
#pragma once

#include <QQuickPaintedItem>

#include "kxqt/kx_markup_document.h"

namespace kxbench {

class TPaintedLabel : public QQuickPaintedItem {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

 public:
  explicit TPaintedLabel(QQuickItem* Parent = nullptr);
  QString text() const { return FDocument.text(); }
  void setText(const QString& Text);
  void paint(QPainter* Painter) override;

 signals:
  void textChanged();

 protected:
  void geometryChange(const QRectF& NewGeometry, const QRectF& OldGeometry) override;

 private:
  void Relayout();
  kxqt::TKxMarkupDocument FDocument;
};

}  // namespace kxbench
