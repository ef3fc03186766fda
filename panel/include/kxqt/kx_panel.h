// SPDX-License-Identifier: MIT
// kxqt::TKxPanel: a panel that fills itself with one colour and draws a
// straight border line of a chosen width and colour along any subset of its
// four sides. No bevel, frame or caption.
#pragma once

#include <QColor>
#include <QFlags>
#include <QWidget>

#include <memory>

#include "kxqt/kx_appearance.h"
#include "kxqt/kx_panel_export.h"

namespace kxqt {

class TKxPanelPrivate;

class KX_PANEL_EXPORT TKxPanel : public QWidget, public IKxAppearance {
  Q_OBJECT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(bool parentColor READ parentColor WRITE setParentColor NOTIFY parentColorChanged)
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
  Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
  Q_PROPERTY(BorderSides borders READ borders WRITE setBorders NOTIFY bordersChanged)

 public:
  // The sides that get a border line.
  enum BorderSide {
    BorderLeft = 1,
    BorderTop = 2,
    BorderBottom = 4,
    BorderRight = 8,
  };
  Q_DECLARE_FLAGS(BorderSides, BorderSide)
  Q_FLAG(BorderSides)
  static constexpr BorderSides AllBorders{BorderLeft, BorderTop, BorderBottom, BorderRight};

  // White, a one-pixel blue border on all four sides, font Tahoma 8.
  explicit TKxPanel(QWidget* Parent = nullptr);
  ~TKxPanel() override;

  // The fill, resolved through the palette. Children with parentColor
  // follow it; plain Qt children see it as their window colour.
  QColor color() const;
  void setColor(const QColor& Value);
  // Off by default. On, the fill is the parent's colour, now and whenever
  // it changes (a parent of this library: its colour; any other widget:
  // its background in its palette); setColor turns it off.
  bool parentColor() const;
  void setParentColor(bool Value);

  // The three border setters store and repaint at once, also when the value
  // does not change. A width of 0 or less draws no border; a width larger
  // than the panel covers it.
  QColor borderColor() const;
  void setBorderColor(const QColor& Value);
  int borderWidth() const;
  void setBorderWidth(int Value);
  BorderSides borders() const;
  void setBorders(BorderSides Value);

  // The panel draws no text; its Qt font is for its children (labels with
  // parentFont take it, in black).

  kx::TColor KxColor() const override;
  const kx::TFont& KxFont() const override;

 signals:
  void colorChanged(const QColor& Color);
  void parentColorChanged(bool ParentColor);
  void borderColorChanged(const QColor& Color);
  void borderWidthChanged(int Width);
  void bordersChanged(kxqt::TKxPanel::BorderSides Borders);
  // A left press and release inside the panel.
  void clicked();

 protected:
  bool event(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  friend class TKxPanelPrivate;
  std::unique_ptr<TKxPanelPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TKxPanel::BorderSides)

}  // namespace kxqt
