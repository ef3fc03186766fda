// SPDX-License-Identifier: MIT
// kxqt::TKxPanel: a panel that fills itself with one colour and draws a
// straight border line of a chosen width and colour along any subset of its
// four sides. No bevel, frame or caption.
#pragma once

#include <QColor>
#include <QFlags>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "kxlabel/platform.h"
#include "kxlabel/types.h"
#include "kxqt/kx_appearance.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_panel_export.h"

namespace kxqt {

// The sides that get a border line, as a one-byte set.
using TKxPanelBorders = std::uint8_t;
inline constexpr TKxPanelBorders pbLeft = 1;
inline constexpr TKxPanelBorders pbTop = 2;
inline constexpr TKxPanelBorders pbBottom = 4;
inline constexpr TKxPanelBorders pbRight = 8;
inline constexpr TKxPanelBorders pbAll = pbLeft | pbTop | pbBottom | pbRight;

class KX_PANEL_EXPORT TKxPanel : public QWidget, public IKxAppearance {
  Q_OBJECT
  // The properties that Qt Designer edits and .ui files store; uic calls the
  // Qt-style setters further down.
  Q_PROPERTY(QColor color READ color WRITE setColor)
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
  Q_PROPERTY(int borderWidth READ BorderWidth WRITE setBorderWidth)
  Q_PROPERTY(TBorderSides borders READ borders WRITE setBorders)

 public:
  // The sides of the borders property, as Qt flags (same bits as pbLeft ...).
  enum TBorderSide {
    BorderLeft = pbLeft,
    BorderTop = pbTop,
    BorderBottom = pbBottom,
    BorderRight = pbRight,
  };
  Q_DECLARE_FLAGS(TBorderSides, TBorderSide)
  Q_FLAG(TBorderSides)

  using TNotifyEvent = std::function<void(TKxPanel& Sender)>;

  // White, a one-pixel blue border on all four sides, font Tahoma 8.
  explicit TKxPanel(QWidget* Parent = nullptr);

  // Fill colour (system colours resolve through the palette). Children with
  // ParentColor follow it.
  kx::TColor Color() const { return FColor; }
  void SetColor(kx::TColor Value);

  // The three border setters store and repaint at once, also when the value
  // does not change. A width of 0 or less draws no border; a width larger
  // than the panel covers it.
  kx::TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(kx::TColor Value);
  std::int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(std::int32_t Value);
  TKxPanelBorders Borders() const { return FBorders; }
  void SetBorders(TKxPanelBorders Value);

  // The panel draws no text; its font is for its children (Qt widgets get it
  // as their font, labels with ParentFont take it as it is). Qt's own font
  // property (QWidget::setFont, as Designer's font editor uses it) sets the
  // name, size and styles of this font too; its colour stays.
  const kx::TFont& Font() const { return FFont; }
  void SetFont(const kx::TFont& Value);

  // Draws the whole panel onto Canvas at (0, 0) with the panel's size;
  // nothing when the panel is hidden.
  void PaintOn(kx::ICanvas& Canvas) const;

  // A left press and release inside the panel; the signal fires right after.
  TNotifyEvent OnClick;

  kx::TColor KxColor() const override { return FColor; }
  const kx::TFont& KxFont() const override { return FFont; }

  // --- Qt-style accessors of the properties above, for Designer forms (uic
  // calls set<Property>) and property-based code. Colours are resolved through
  // the palette when read; setting one stores an RGB colour. ----------------
  QColor color() const;
  void setColor(const QColor& Value);
  QColor borderColor() const;
  void setBorderColor(const QColor& Value);
  void setBorderWidth(int Value) { SetBorderWidth(Value); }
  TBorderSides borders() const { return TBorderSides(FBorders & pbAll); }
  void setBorders(TBorderSides Value) { SetBorders(static_cast<TKxPanelBorders>(Value.toInt() & pbAll)); }

 signals:
  void clicked();

 protected:
  void changeEvent(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  bool OwnVisible() const;
  void ApplyPalette();

  kx::TColor FColor = kx::clWhite;
  kx::TColor FBorderColor = kx::clBlue;
  std::int32_t FBorderWidth = 1;
  TKxPanelBorders FBorders = pbAll;
  kx::TFont FFont;
  bool FClickArmed = false;
  bool FApplyingFont = false;  // our own QWidget::setFont is running
  TQtFontCache FFonts;         // for the canvas; the panel itself draws no text
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TKxPanel::TBorderSides)

}  // namespace kxqt
