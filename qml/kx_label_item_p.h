// SPDX-License-Identifier: MIT
// The private side of the QML label: the engine it hosts, the text box the
// engine knows as its bounds, the state Qt Quick's events need, and the
// picture's tiles. Tests include it to look inside.
#pragma once

#include <QFont>
#include <QPalette>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <optional>

#include "kx_label_item.h"
#include "kx_label_item_tiles.h"
#include "kxlabel/label.h"
#include "kxqt/kx_measurer.h"

class QQuickWindow;

namespace kxqt {

class TKxLabelItemPrivate final {
 public:
  explicit TKxLabelItemPrivate(TKxLabelItem& Owner);
  ~TKxLabelItemPrivate();
  TKxLabelItemPrivate(const TKxLabelItemPrivate&) = delete;
  TKxLabelItemPrivate& operator=(const TKxLabelItemPrivate&) = delete;

  static TKxLabelItemPrivate& Of(TKxLabelItem& Item) { return *Item.d; }
  static const TKxLabelItemPrivate& Of(const TKxLabelItem& Item) { return *Item.d; }

  // The engine's host. The engine's bounds are the text's box: its width is
  // the item's with WordWrap, the text's own otherwise; its height always
  // the text's. Where the box sits in the item is Origin().
  class THost final : public kx::ILabelHost {
   public:
    explicit THost(TKxLabelItemPrivate& Owner) : P(Owner) {}
    kx::TBounds Bounds() const override { return P.Box; }
    void ApplyBounds(const kx::TBounds& NewBounds) override { P.Box = NewBounds; }
    void Invalidate() override { P.Repaint(); }
    void InvalidateRect(const kx::TRect& Rect) override { P.Repaint(Rect); }
    void SetCursor(kx::TCursor Cursor) override { P.ShowCursor(Cursor); }
    bool IsLoading() const override { return P.Loading; }
    bool IsDesigning() const override { return false; }
    bool IsVisible() const override { return true; }
    kx::ITextMeasurer& Measurer() override { return P.Measurer; }

   private:
    TKxLabelItemPrivate& P;
  };

  const kx::TKxLabel& Engine() const { return *Eng; }
  kx::TKxLabel& Engine() { return *Eng; }

  // --- After every change ---------------------------------------------------------
  // Carries out what the engine left pending, then brings what Qt Quick
  // sees up to date: implicit size, content size, what the item accepts,
  // the hovered and focused link; each reported once when it changed.
  // False when a signal handler deleted the item.
  bool Changed();
  void Settle();
  // Runs F with the engine blocked, then rebuilds once.
  template <typename TFunc>
  void Batch(TFunc&& F);

  // --- Geometry ----------------------------------------------------------------------
  // The width the engine lays out at with WordWrap: the item's, in whole
  // pixels, never wider than the item.
  int ItemWidth() const;
  // Where the text's box lies in the item (whole pixels): by the
  // alignments, mirrored for right-to-left text.
  QPointF Origin() const;
  // The width of the text unwrapped (wrapping at maxWidth).
  int NaturalWidth() const;
  // Gives the engine the item's width (WordWrap) or lets it size itself.
  void FollowWidth();

  // --- Appearance ---------------------------------------------------------------------
  kx::TFont LinkFont(int I) const;
  void UpdateLinkFonts();
  // The palette the text is painted in: the item's (Qt Quick's palette
  // inheritance), color as its window text, the Disabled group when the
  // item is.
  QPalette Colors() const;
  QColor QuickColor(const char* Group, const char* Role) const;
  void PaletteChanged();
  // The window's device pixel ratio from now on.
  void FollowDevicePixelRatio();
  // The core's format of Text (AutoText decided by the text), and both
  // given to the engine.
  kx::TTextFormat CoreFormat() const;
  void ApplyText();

  // --- Painting -----------------------------------------------------------------------
  void Repaint();
  void Repaint(const kx::TRect& Rect);
  // The part of the picture to paint (device pixels), nullopt for all of
  // it; larger pictures paint only what is near the viewport.
  std::optional<QRect> WantedTiles() const;
  // Called each frame while only a part is painted: polishes when the
  // viewport reached tiles not painted yet.
  void FollowViewport();
  // Follows the window's frames while only a part is painted.
  void WatchViewport(bool On);
  void SchedulePolish();
  void PaintTiles();
  QSGTexture::Filtering Filtering() const;

  // --- Input --------------------------------------------------------------------------
  void ShowCursor(kx::TCursor Cursor);
  // The point in the engine's coordinates (the text's box), whole pixels.
  QPoint EnginePoint(const QPointF& ItemPoint) const;
  // Gives the link rectangles their boxes when no paint has since the
  // last layout (the mouse hits only boxes a paint gave them).
  void EnsureLinkRects();
  void ReportHover();
  void ReportFocus();
  // Mouse buttons, hover and Tab: what links and selecting need.
  void UpdateInteraction();
  bool SelectionKey(QKeyEvent& Event);

  TKxLabelItem& Q;
  THost Host{*this};
  mutable TQtTextMeasurer Measurer;
  std::unique_ptr<kx::TKxLabel> Eng;
  kx::TBounds Box{0, 0, 0, 0};
  bool Loading = false;

  // Properties as written.
  QString Text;
  TKxLabelItem::TextFormat Format = TKxLabelItem::Markup;
  QFont UserFont;
  std::optional<QColor> TextColor;
  std::array<kx::TColor, 2> LinkColor{kx::clBlue, kx::clRed};
  std::array<std::optional<QFont>, 2> LinkFonts;
  TKxLabelItem::WrapMode Wrap = TKxLabelItem::NoWrap;
  TKxLabelItem::HAlignment HAlign = TKxLabelItem::AlignLeft;
  TKxLabelItem::VAlignment VAlign = TKxLabelItem::AlignTop;

  // What was reported last.
  int ReportedHover = 0;
  int ReportedFocus = 0;
  int ReportedLinkCount = 0;
  int ReportedLines = 0;
  QSize ReportedContent;
  int SavedFocus = 0;  // kept while another window is active

  // Mouse state.
  bool Pressed = false;
  qint64 DoubleClickTime = -1;
  QPointF DoubleClickAt;

  // Colours, read from Qt Quick's palette when first needed after a change,
  // for one colour group, with the selection's colours or without.
  mutable std::optional<QPalette> ItemPalette;
  mutable QPalette::ColorGroup ItemPaletteGroup = QPalette::Active;
  mutable bool ItemPaletteSelects = false;

  // Painting.
  TTilePicture Tiles;
  qreal Ratio = 1;                        // the window's device pixel ratio, which the text is laid out for
  QMetaObject::Connection ViewportWatch;  // the window's afterAnimating
};

template <typename TFunc>
void TKxLabelItemPrivate::Batch(TFunc&& F) {
  const bool Was = Loading;
  Loading = true;
  F();
  Loading = Was;
  if (!Was) Eng->Loaded();
}

}  // namespace kxqt
