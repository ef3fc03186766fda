// SPDX-License-Identifier: MIT
// The label widget's geometry: Qt's geometry passed to the engine as the
// text's bounds (inside the text frame) and the engine's bounds applied to
// the widget, the size policy and hints, contents margins and style-sheet
// frames, and aligning to the parent.
#include "kxqt/kx_label_widget.h"

#include <QFontMetrics>
#include <QPointer>
#include <QSizePolicy>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

#include "kx_label_widget_p.h"
#include "kx_qt_convert.h"
#include "kxqt/kx_fonts.h"

namespace kxqt {

namespace {

// Passes of Settle: an auto-sized layout changes the width once, the layout
// at that width finds it right.
constexpr int kMaxSettlePasses = 4;

}  // namespace

void TKxLabelPrivate::ApplyBounds(const kx::TBounds& NewBounds) {
  const QSize OldSize = Q.size();
  {
    Applying = true;
    const auto Reset = qScopeGuard([this] { Applying = false; });
    Q.setGeometry(GeometryOf(
        kx::TBounds{NewBounds.Left, NewBounds.Top, std::max(0, NewBounds.Width), std::max(0, NewBounds.Height)}));
  }
  // Qt may have applied other values (size limits); the engine reads these.
  KnownBounds = TextBoundsOf(Q.geometry());
  if (Q.size() != OldSize) Q.updateGeometry();
}

void TKxLabelPrivate::Invalidate() { Q.update(); }

void TKxLabelPrivate::InvalidateRect(const kx::TRect& Rect) {
  // The engine's coordinates are the text box's; the widget's add the text
  // frame. Huge boxes are cut to the widget first.
  const QRect Widget = Q.rect();
  const auto Clamp = [](std::int64_t V, int Low, int High) {
    return static_cast<int>(std::clamp<std::int64_t>(V, Low, High));
  };
  const int Left = Clamp(std::int64_t{Rect.Left} + Frame.left(), 0, Widget.width());
  const QPoint Origin = TextOrigin();
  const int Top = Clamp(std::int64_t{Rect.Top} + Origin.y(), 0, Widget.height());
  const int Right = Clamp(std::int64_t{Rect.Right} + Frame.left(), 0, Widget.width());
  const int Bottom = Clamp(std::int64_t{Rect.Bottom} + Origin.y(), 0, Widget.height());
  QRect Area(Left, Top, Right - Left, Bottom - Top);
  if (Area.isEmpty()) return;
  // At a fractional scale a box's edge falls inside a device pixel that
  // the neighbouring box draws into too: that pixel is repainted as well.
  const qreal Scale = Q.devicePixelRatioF();
  if (Scale != std::floor(Scale)) Area = Area.adjusted(-1, -1, 1, 1) & Widget;
  Q.update(Area);
}

void TKxLabelPrivate::SetCursor(kx::TCursor Cursor) { ShowCursor(Cursor); }

bool TKxLabelPrivate::IsVisible() const {
  // The widget's own flag, as opposed to being on screen: a label that was
  // never shown (e.g. rendered off-screen) still paints.
  return !(Q.testAttribute(Qt::WA_WState_ExplicitShowHide) && Q.testAttribute(Qt::WA_WState_Hidden));
}

kx::TKxLabel& TKxLabelPrivate::Synced() {
  GeometryChangedFromOutside();
  return *Eng;
}

void TKxLabelPrivate::Settle() {
  for (int Pass = 0; Pass < kMaxSettlePasses && Eng && (Eng->LayoutPending() || Eng->RebuildRequested()); ++Pass)
    Eng->SettleLayout();
}

void TKxLabelPrivate::SetBoundsFromOutside(const QRect& Geometry) {
  Given = Geometry.width();
  const kx::TBounds Text = TextBoundsOf(Geometry);
  const QPointer<TKxLabel> Self(&Q);
  Eng->SetBounds(Text.Left, Text.Top, Text.Width, Text.Height);
  if (Self) Settle();
}

void TKxLabelPrivate::GeometryChangedFromOutside() {
  if (Applying || !Eng) return;
  const QRect Geometry = Q.geometry();
  const kx::TBounds Now = TextBoundsOf(Geometry);
  if (Now == KnownBounds) return;  // our own change, delivered late
  if (Now.Width == KnownBounds.Width) {
    // A move or a new height alone: no layout. The width came from outside
    // too, so it is the one kept when autoSizeWidth is turned off.
    Given = Geometry.width();
    Eng->SetBounds(Now.Left, Now.Top, Now.Width, Now.Height);
    return;
  }
  SetBoundsFromOutside(Geometry);
}

void TKxLabelPrivate::UpdateSizePolicy() {
  // With autoSizeWidth the text gives both extents. Without, the label is a
  // word-wrapping QLabel to layouts: the width is the layout's, the height
  // follows it.
  if (Eng->AutoSizeWidth()) {
    Q.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return;
  }
  QSizePolicy Policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  Policy.setHeightForWidth(true);
  Q.setSizePolicy(Policy);
}

void TKxLabelPrivate::ContentChanged() { Q.updateGeometry(); }

QSize TKxLabelPrivate::SizeAt(bool AutoWidth, int Width) const {
  const QMargins M = Margins();
  const int Extra = M.left() + M.right();
  const kx::TTextSize Text = Eng->TextSizeAt(AutoWidth, std::max(0, Width - Extra));
  return QSize(Text.Width + Extra, Text.Height + M.top() + M.bottom());
}

QSize TKxLabel::sizeHint() const {
  if (autoSizeWidth()) return d->SizeAt(true, 0);
  // As a word-wrapping QLabel: the text wrapped at 80 average characters (or
  // the maximum width), narrower while that leaves it short and wide, so
  // that a dialog does not open as one long line.
  const QFontMetrics Metrics(ToQFont(d->Eng->Font()));
  const int LineHeight = d->TextMeasurer.MeasureLine(u" ", d->Eng->Font()).Height;
  const QMargins M = d->Margins();
  const int Extra = M.left() + M.right();
  const int Try = std::min(Metrics.averageCharWidth() * 80, maximumWidth());
  QSize Size = d->SizeAt(false, Try);
  const int Text = Try - Extra;
  if (Size.height() - M.top() - M.bottom() < 4 * LineHeight && Size.width() - Extra > Text / 2)
    Size = d->SizeAt(false, Extra + Text / 2);
  if (Size.height() - M.top() - M.bottom() < 2 * LineHeight && Size.width() - Extra > Text / 4)
    Size = d->SizeAt(false, Extra + Text / 4);
  return Size;
}

QSize TKxLabel::minimumSizeHint() const {
  if (autoSizeWidth()) return sizeHint();
  // As QLabel: as narrow as the widest word, as high as the unwrapped text.
  const QSize Unwrapped = d->SizeAt(false, QWIDGETSIZE_MAX);
  const int Height = std::min(Unwrapped.height(), sizeHint().height());
  return QSize(d->SizeAt(false, 0).width(), Height);
}

bool TKxLabel::hasHeightForWidth() const { return !autoSizeWidth(); }

int TKxLabel::heightForWidth(int Width) const {
  if (autoSizeWidth()) return -1;
  return d->SizeAt(false, Width).height();
}

// --- Text frame -----------------------------------------------------------------------

kx::TBounds TKxLabelPrivate::TextBoundsOf(const QRect& R) const {
  return kx::TBounds{R.x() + Frame.left(), R.y() + Frame.top(), R.width() - Frame.left() - Frame.right(),
                     R.height() - Frame.top() - Frame.bottom()};
}

QRect TKxLabelPrivate::GeometryOf(const kx::TBounds& Text) const {
  return QRect(Text.Left - Frame.left(), Text.Top - Frame.top(), std::max(0, Text.Width + Frame.left() + Frame.right()),
               std::max(0, Text.Height + Frame.top() + Frame.bottom()));
}

QMargins TKxLabelPrivate::CurrentTextFrame() const {
  QMargins Result = Q.contentsMargins();
  if (Q.testAttribute(Qt::WA_StyleSheetTarget)) {
    // The rule's border and padding, as the style gives a frameless QLabel
    // its contents; any rectangle tells them.
    QStyleOptionFrame Option;
    Option.initFrom(&Q);
    Option.rect = QRect(0, 0, 1000, 1000);
    Option.frameShape = QFrame::NoFrame;
    Option.lineWidth = 0;
    Option.midLineWidth = 0;
    const QRect Inside = Q.style()->subElementRect(QStyle::SE_ShapedFrameContents, &Option, &Q);
    Result += QMargins(std::max(0, Inside.left()), std::max(0, Inside.top()), std::max(0, 999 - Inside.right()),
                       std::max(0, 999 - Inside.bottom()));
  }
  // QLabel's margin all round, and its indent on the sides the text is
  // aligned to.
  const int M = std::max(0, Margin);
  Result += QMargins(M, M, M, M);
  if (Indent > 0) {
    const kx::TAlignment H = Eng ? Eng->TextAlignment() : kx::taLeftJustify;
    if (H == kx::taLeftJustify) Result.setLeft(Result.left() + Indent);
    if (H == kx::taRightJustify) Result.setRight(Result.right() + Indent);
    if (Vertical == Qt::AlignTop) Result.setTop(Result.top() + Indent);
    if (Vertical == Qt::AlignBottom) Result.setBottom(Result.bottom() + Indent);
  }
  return Result;
}

void TKxLabelPrivate::UpdateTextFrame() {
  const QMargins New = CurrentTextFrame();
  if (New == Frame || !Eng) return;
  // A geometry that Qt set without an event counts with the old frame.
  GeometryChangedFromOutside();
  // The text keeps its box where its size is automatic, and the control
  // grows or shrinks around it; a fixed width stays (the one given), and
  // the text gets what is left inside it.
  const kx::TBounds Old = KnownBounds;
  Frame = New;
  const QRect G = Q.geometry();
  const int TextWidth = Eng->AutoSizeWidth() ? Old.Width : Given - New.left() - New.right();
  const QPointer<TKxLabel> Self(&Q);
  Eng->SetBounds(G.x() + New.left(), G.y() + New.top(), TextWidth, Old.Height);
  if (!Self) return;
  Settle();
  ContentChanged();  // the hints hold the frame
  Q.update();
}

// --- Geometry -----------------------------------------------------------------------

void TKxLabel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  d->GeometryChangedFromOutside();
}

void TKxLabel::moveEvent(QMoveEvent* Event) {
  QWidget::moveEvent(Event);
  d->GeometryChangedFromOutside();
}

TKxLabel::Align TKxLabel::align() const { return d->AlignMode; }

void TKxLabel::setAlign(Align Value) {
  const bool Changed = Value != d->AlignMode;
  d->AlignMode = Value;
  d->WatchParent();
  d->ApplyAlign();
  if (Changed) emit alignChanged(Value);
}

void TKxLabelPrivate::WatchParent() {
  QWidget* Wanted = AlignMode != TKxLabel::AlignNone ? Q.parentWidget() : nullptr;
  if (WatchedParent == Wanted) return;
  if (WatchedParent) WatchedParent->removeEventFilter(&Q);
  WatchedParent = Wanted;
  if (Wanted != nullptr) Wanted->installEventFilter(&Q);
}

void TKxLabelPrivate::ApplyAlign() {
  const QWidget* P = Q.parentWidget();
  if (AlignMode == TKxLabel::AlignNone || P == nullptr) return;
  GeometryChangedFromOutside();
  const QRect Client = P->contentsRect();
  SetBoundsFromOutside(
      QRect(Client.x(), Client.y(), Client.width(), AlignMode == TKxLabel::AlignClient ? Client.height() : Q.height()));
}

bool TKxLabel::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == d->WatchedParent && Event->type() == QEvent::Resize) d->ApplyAlign();
  return QWidget::eventFilter(Watched, Event);
}

}  // namespace kxqt
