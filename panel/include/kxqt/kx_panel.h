// kxqt::TKxPanel: a panel that fills itself with one colour and draws a
// straight border line of a chosen width and colour along any subset of its
// four sides. No bevel, frame or caption.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

#include "kxlabel/platform.h"
#include "kxlabel/types.h"
#include "kxqt/kx_appearance.h"
#include "kxqt/kx_fonts.h"

namespace kxqt {

// The sides that get a border line, as a one-byte set.
using TKxPanelBorders = std::uint8_t;
inline constexpr TKxPanelBorders pbLeft = 1;
inline constexpr TKxPanelBorders pbTop = 2;
inline constexpr TKxPanelBorders pbBottom = 4;
inline constexpr TKxPanelBorders pbRight = 8;
inline constexpr TKxPanelBorders pbAll = pbLeft | pbTop | pbBottom | pbRight;

class TKxPanel : public QWidget, public IKxAppearance {
  Q_OBJECT

 public:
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
  // as their font, labels with ParentFont take it as it is).
  const kx::TFont& Font() const { return FFont; }
  void SetFont(const kx::TFont& Value);

  // Draws the whole panel onto Canvas at (0, 0) with the panel's size;
  // nothing when the panel is hidden.
  void PaintOn(kx::ICanvas& Canvas) const;

  // A left press and release inside the panel; the signal fires right after.
  TNotifyEvent OnClick;

  kx::TColor KxColor() const override { return FColor; }
  const kx::TFont& KxFont() const override { return FFont; }

 signals:
  void clicked();

 protected:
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
  TQtFontCache FFonts;  // for the canvas; the panel itself draws no text
};

}  // namespace kxqt
