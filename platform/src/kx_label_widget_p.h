// SPDX-License-Identifier: MIT
// The private side of kxqt::TKxLabel: the engine it hosts, the measurer,
// the state that turns Qt's geometry into the engine's bounds, and the link
// fonts as the widget derives them. Not installed; the library and its
// tests include it.
#pragma once

#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMargins>
#include <QPainter>
#include <QPointer>
#include <QSize>

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "kxlabel/label.h"
#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_measurer.h"

namespace kxqt {

// Not polymorphic: the engine's host is a member (Host) rather than a base,
// so that tests may reach this class of a library built with hidden
// visibility also under UndefinedBehaviorSanitizer, whose checks of a
// polymorphic type need its type information.
class TKxLabelPrivate final {
 public:
  explicit TKxLabelPrivate(TKxLabel& Owner);
  ~TKxLabelPrivate();
  TKxLabelPrivate(const TKxLabelPrivate&) = delete;
  TKxLabelPrivate& operator=(const TKxLabelPrivate&) = delete;

  static TKxLabelPrivate& Of(TKxLabel& Label) { return *Label.d; }
  static const TKxLabelPrivate& Of(const TKxLabel& Label) { return *Label.d; }

  // Creates the engine; the widget's constructor calls it once d is set.
  void Init();

  // --- What the engine sees of the widget -------------------------------------
  kx::TBounds Bounds() const { return KnownBounds; }
  void ApplyBounds(const kx::TBounds& NewBounds);
  void Invalidate();
  void InvalidateRect(const kx::TRect& Rect);
  void SetCursor(kx::TCursor Cursor);
  bool IsLoading() const { return Loading; }
  bool IsVisible() const;

  // The engine's host: forwards to the private side.
  class THost final : public kx::ILabelHost {
   public:
    explicit THost(TKxLabelPrivate& Owner) : P(Owner) {}
    kx::TBounds Bounds() const override { return P.Bounds(); }
    void ApplyBounds(const kx::TBounds& NewBounds) override { P.ApplyBounds(NewBounds); }
    void Invalidate() override { P.Invalidate(); }
    void InvalidateRect(const kx::TRect& Rect) override { P.InvalidateRect(Rect); }
    void SetCursor(kx::TCursor Cursor) override { P.SetCursor(Cursor); }
    bool IsLoading() const override { return P.IsLoading(); }
    bool IsDesigning() const override { return false; }
    bool IsVisible() const override { return P.IsVisible(); }
    kx::ITextMeasurer& Measurer() override { return P.TextMeasurer; }

   private:
    TKxLabelPrivate& P;
  };

  const kx::TKxLabel& Engine() const { return *Eng; }
  TQtTextMeasurer& QtMeasurer() { return TextMeasurer; }
  // The width last given from outside: what a label without autoSizeWidth
  // shows, whenever that was given.
  int GivenWidth() const { return Given; }

  // The engine, once a geometry change that Qt made without an event (as it
  // does for hidden widgets) has been passed to it. Every write that may lay
  // out goes through here, so the layout starts from the widget's real
  // bounds.
  kx::TKxLabel& Synced();
  // Carries out a layout that the engine's own size changes left pending,
  // so that the state after a write does not depend on what came before.
  void Settle();
  // Geometry from outside (Qt, align): remembered as the given width and
  // passed to the engine's bounds handling.
  void SetBoundsFromOutside(const QRect& Geometry);
  void GeometryChangedFromOutside();

  // Lays the text out again when the screen's device pixel ratio asks for
  // another glyph placement.
  void FollowDevicePixelRatio();

  // --- Appearance -------------------------------------------------------------
  void TakeParentColor();
  // An explicit background colour: parentColor goes off.
  void SetOwnColor(kx::TColor C);
  void TakeParentFont();
  // The engine's text font becomes Font; the link fonts follow it.
  void SetTextFont(const kx::TFont& Font);
  // The link font I (0 normal, 1 hover) as the widget derives it from the
  // text font, the link colour and what was written explicitly.
  kx::TFont LinkFont(int I) const;
  // Gives the engine link fonts that differ from LinkFont(I), with one
  // rebuild, and reports them.
  void UpdateLinkFonts();

  // --- Size hints ---------------------------------------------------------------
  // The caption, a font or a property that shapes the text changed: layouts
  // hear of it (the engine knows when its sizes are to be found afresh).
  void ContentChanged();
  // The label's text laid out as the label would lay it out at the widget
  // width Width (autoSizeWidth off) or at its own width (on), margins
  // added: the size the label takes for that width.
  QSize SizeAt(bool AutoWidth, int Width) const;
  // Between the widget and its text lies the text frame.
  QMargins Margins() const { return Frame; }

  // --- Text frame -----------------------------------------------------------
  // The space between the control's edges and its text: the contents
  // margins (setContentsMargins) plus, where a style sheet rule applies to
  // the label, the rule's border and padding, as a QLabel has them. The
  // text is laid out and painted inside; the automatic size includes it.
  QMargins TextFrame() const { return Frame; }
  // Where the text's box begins in the control: the engine's coordinates
  // (item and link boxes) plus this are the widget's.
  QPoint TextOrigin() const { return QPoint(Frame.left(), Frame.top() + VerticalShift()); }
  // Selection keys (Shift with arrows, Home, End; Ctrl+A, Ctrl+C) of a
  // selectable label; true when the key was used.
  bool SelectionKey(QKeyEvent& Event);
  // A press soon after a double click at the same place is a triple click.
  qint64 DoubleClickTime = -1;
  QPoint DoubleClickAt;
  // The text's box (what the engine knows as its bounds) for the control's
  // geometry R, and back.
  kx::TBounds TextBoundsOf(const QRect& R) const;
  QRect GeometryOf(const kx::TBounds& Text) const;
  QMargins CurrentTextFrame() const;
  // After the contents margins or the style sheet changed.
  void UpdateTextFrame();
  // Paints what lies around the text: the background colour, or the style
  // sheet's background and border.
  void PaintFrame(QPainter& Painter, bool StyleSheetBackground);
  bool HasStyleSheetBackground() const;
  bool CoversItsArea() const;
  bool MayPaintStraight(const QPainter& Target) const;
  void UpdateOpaquePaint();
  void OpaquePaintLater();

  // --- Text formats, mnemonics and link targets (kx_label_formats.cpp, kx_label_links.cpp)
  // The core's format for the widget's textFormat and Text (AutoText asks
  // Qt::mightBeRichText).
  kx::TTextFormat CoreFormat(const QString& Text) const;
  // Gives the engine the format (and mnemonics) for the caption Text;
  // rebuilds only when they changed.
  void ApplyTextFormat(const QString& Text);
  // Grabs the shortcut of the caption's mnemonic for the buddy.
  void UpdateMnemonic();
  bool Shortcut(int Id);
  // A link was clicked or activated: linkClicked, then linkActivated with
  // its target (or openExternalLinks opens it).
  void LinkActivated(int LinkIndex, const QString& LinkText);
  // The tool tip of the link at Position (widget coordinates); false when
  // there is none to show.
  bool LinkToolTip(const QPoint& Position, const QPoint& Global);
  // Links take the palette's Link colour: in the QLabel formats, or when
  // asked, unless their colours were set.
  bool PaletteLinks() const;
  kx::TColor LinkColorOf(int I) const;

  // --- Painting the text in its box (kx_label_paint.cpp) -----------------------
  // A label that follows its parent's colour draws no ground: the parent
  // shows through.
  bool Transparent() const;
  // Pixels the text moves down for a vertical alignment of the label taller
  // than its text.
  int VerticalShift() const {
    if (!Eng || !(Vertical & (Qt::AlignBottom | Qt::AlignVCenter))) return 0;
    const int Free = KnownBounds.Height - Eng->Layout().TextHeight();
    if (Free <= 0) return 0;
    return (Vertical & Qt::AlignBottom) ? Free : Free / 2;
  }

  // --- Other widget chores ----------------------------------------------------
  void ShowCursor(kx::TCursor Cursor);
  void WatchParent();
  void ApplyAlign();
  void UpdateSizePolicy();
  // After the links may have changed (a new caption): the focus policy
  // follows them, and accessibility tools hear of the new text.
  void LinksChanged();
  // Reports a change of the focused link (signal, accessibility).
  void ReportLinkFocus();
  // Reports a change of the link under the mouse.
  void ReportHover();
  // Runs F with the engine blocked, then rebuilds once (unless the widget
  // is loading anyway).
  template <typename TFunc>
  void Batch(TFunc&& F);

  TKxLabel& Q;
  THost Host{*this};
  mutable TQtTextMeasurer TextMeasurer;  // also for the size hints, which are const
  std::unique_ptr<kx::TKxLabel> Eng;
  kx::TBounds KnownBounds;  // the text's bounds the engine last applied
  // Connections of paintBackground, counted (-1: not known).
  int BackgroundHandlers = 0;
  QMargins Frame;
  // The widget width last given from outside.
  int Given = 100;
  bool Applying = false;
  bool Loading = false;
  bool OwnParentColor = true;
  bool OwnParentFont = true;
  bool ClickArmed = false;
  TKxLabel::Align AlignMode = TKxLabel::AlignNone;
  QPointer<QWidget> WatchedParent;
  int ReportedFocusedLink = 0;  // the focused link last reported
  int SavedFocusedLink = 0;     // kept while another window is active
  int ReportedHoverLink = 0;    // the hovered link last reported
  // Link fonts: what was written (unset attributes follow the text font)
  // and the colours, normal [0] and hover [1].
  std::array<std::optional<QFont>, 2> ExplicitLinkFont;
  std::array<kx::TColor, 2> LinkColor{kx::clBlue, kx::clRed};
  std::array<bool, 2> ExplicitLinkColor{false, false};
  bool PaletteLinkColors = false;
  // QLabel's: the format as set, the buddy and its shortcut, the vertical
  // alignment, margin and indent, link settings.
  Qt::TextFormat Format = Qt::AutoText;
  bool Markup = true;
  QPointer<QWidget> Buddy;
  int ShortcutId = 0;
  // The vertical alignment set (none: at the top, as always, with no top
  // indent).
  Qt::Alignment Vertical;
  int Margin = 0;
  int Indent = -1;
  bool MouseLinks = true;
  bool OpenExternalLinks = false;
  bool LinkToolTips = false;
  std::map<int, QString> LinkTargets;
  TKxLabel::LinkTargetResolver Resolver;
};

template <typename TFunc>
void TKxLabelPrivate::Batch(TFunc&& F) {
  const bool Was = Loading;
  Loading = true;
  F();
  Loading = Was;
  if (!Was) Eng->Loaded();
}

}  // namespace kxqt
