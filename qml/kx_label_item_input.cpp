// SPDX-License-Identifier: MIT
// The QML label's links and selection: the mouse, hover, the keyboard and
// the focus forwarded to the engine in the text box's coordinates, the
// cursor it asks for, the clipboard. As Qt Quick's Text does, the item
// takes presses only on links (and anywhere while selectable), so that a
// press elsewhere reaches what lies below, and lets hover pass on.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

#include "kx_label_item.h"
#include "kx_label_item_accessible.h"
#include "kx_label_item_p.h"
#include "kx_qt_convert.h"
#include "kx_qt_label_input.h"
#include "kxqt/kx_colors.h"

namespace kxqt {

using detail::ToQString;

namespace {

// Paints nothing and clips everything away: a paint through it gives the
// engine's link rectangles their boxes (which the mouse needs) at the cost
// of no drawing, before the first frame or after a layout the frame has
// not shown yet.
class TNoCanvas final : public kx::ICanvas {
 public:
  void SetPenColor(kx::TColor) override {}
  kx::TColor PenColor() const override { return kx::clBlack; }
  void SetPenWidth(std::int32_t) override {}
  std::int32_t PenWidth() const override { return 1; }
  void SetBrushColor(kx::TColor) override {}
  kx::TColor BrushColor() const override { return kx::clWhite; }
  void SetBrushStyle(kx::TBrushStyle) override {}
  kx::TBrushStyle BrushStyle() const override { return kx::bsClear; }
  void SetFont(const kx::TFontHandle&, kx::TColor) override {}
  void SetTextDirection(kx::TTextDirection) override {}
  kx::TTextDirection TextDirection() const override { return kx::tdLeftToRight; }
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void MoveTo(std::int32_t, std::int32_t) override {}
  void LineTo(std::int32_t, std::int32_t) override {}
  void DrawText(std::u16string_view, const kx::TRect&) override {}
  void DrawFocusRect(const kx::TRect&) override {}
  kx::TRect ClipRect() const override { return kx::TRect{0, 0, 0, 0}; }
};

kx::TShiftState ShiftOf(Qt::KeyboardModifiers M, Qt::MouseButtons B) {
  kx::TShiftState S = 0;
  if (M & Qt::ShiftModifier) S |= kx::ssShift;
  if (M & Qt::AltModifier) S |= kx::ssAlt;
  if (M & Qt::ControlModifier) S |= kx::ssCtrl;
  if (B & Qt::LeftButton) S |= kx::ssLeft;
  if (B & Qt::RightButton) S |= kx::ssRight;
  if (B & Qt::MiddleButton) S |= kx::ssMiddle;
  return S;
}

// Where a press would hit: all four edges of a box included.
int LinkAtPoint(const kx::TKxLabel& Engine, const QPoint& P) {
  int Link = 0;
  for (const auto& R : Engine.LinkRects())
    if (R->Painted && R->Rect.Left <= P.x() && P.x() <= R->Rect.Right && R->Rect.Top <= P.y() &&
        P.y() <= R->Rect.Bottom)
      Link = R->LinkIndex;
  return Link;
}

}  // namespace

QPoint TKxLabelItemPrivate::EnginePoint(const QPointF& ItemPoint) const {
  const QPointF P = ItemPoint - Origin();
  const auto Whole = [](qreal V) { return static_cast<int>(std::clamp(std::floor(V), -1e9, 1e9)); };
  return QPoint(Whole(P.x()), Whole(P.y()));
}

void TKxLabelItemPrivate::EnsureLinkRects() {
  Settle();
  const auto& Rects = Eng->LinkRects();
  if (std::all_of(Rects.begin(), Rects.end(), [](const auto& R) { return R->Painted; })) return;
  TNoCanvas Canvas;
  Eng->Paint(Canvas);
}

void TKxLabelItemPrivate::ShowCursor(kx::TCursor Cursor) {
  switch (Cursor) {
    case kx::crHandPoint: Q.setCursor(Qt::PointingHandCursor); return;
    case kx::crIBeam: Q.setCursor(Qt::IBeamCursor); return;
    // No cursor of its own: the item under it shows its own (a MouseArea's
    // cursorShape, say).
    case kx::crArrow:
    case kx::crDefault:
      if (Eng && Eng->Selectable())
        Q.setCursor(Qt::IBeamCursor);
      else
        Q.unsetCursor();
      return;
  }
}

void TKxLabelItemPrivate::UpdateInteraction() {
  const bool Links = Eng->LinkCount() > 0;
  const bool Selecting = Eng->Selectable();
  Q.setAcceptedMouseButtons(Links || Selecting ? Qt::LeftButton : Qt::NoButton);
  Q.setAcceptHoverEvents(Links || Selecting);
  const bool TabStop = Eng->KeyboardLinks() && Links && !Eng->LinkNumbers().empty();
  // Qt Quick keeps the active focus item in the Tab chain: it leaves it
  // when the focus goes.
  if (TabStop || !Q.hasActiveFocus()) Q.setActiveFocusOnTab(TabStop);
}

void TKxLabelItemPrivate::ReportHover() {
  int Now = 0;
  for (const auto& R : Eng->LinkRects()) {
    if (R->Hovered) {
      Now = R->LinkIndex;
      break;
    }
  }
  if (Now == ReportedHover) return;
  ReportedHover = Now;
  const QPointer<TKxLabelItem> Self(&Q);
  emit Q.linkHovered(Now != 0 ? Q.linkAddress(Now) : QString());
  if (Self) emit Q.hoveredLinkChanged();
}

void TKxLabelItemPrivate::ReportFocus() {
  const int Now = Eng->FocusedLink();
  if (Now == ReportedFocus) return;
  ReportedFocus = Now;
  NotifyItemLinkFocus(Q, Now);
  emit Q.focusedLinkChanged();
}

// --- Links ---------------------------------------------------------------------------

QString TKxLabelItem::hoveredLink() const { return d->ReportedHover != 0 ? linkAddress(d->ReportedHover) : QString(); }

int TKxLabelItem::hoveredLinkIndex() const { return d->ReportedHover; }

QString TKxLabelItem::linkAt(qreal X, qreal Y) const {
  const int Link = linkIndexAt(X, Y);
  return Link != 0 ? linkAddress(Link) : QString();
}

int TKxLabelItem::linkIndexAt(qreal X, qreal Y) const {
  d->EnsureLinkRects();
  return LinkAtPoint(*d->Eng, d->EnginePoint(QPointF(X, Y)));
}

QRectF TKxLabelItem::linkRect(int Index) const {
  d->Settle();
  QRect Bounds;
  for (const kx::TRect& R : d->Eng->LinkBoxes(Index))
    Bounds |= QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  return QRectF(Bounds).translated(d->Origin());
}

bool TKxLabelItem::activateLink(int Index) { return d->Eng->ActivateLink(Index); }

bool TKxLabelItem::keyboardLinks() const { return d->Eng->KeyboardLinks(); }

void TKxLabelItem::setKeyboardLinks(bool On) {
  if (On == d->Eng->KeyboardLinks()) return;
  d->Eng->SetKeyboardLinks(On);
  d->SavedFocus = 0;
  d->UpdateInteraction();
  if (On && hasActiveFocus()) d->Eng->EnterLinks(true);
  const QPointer<TKxLabelItem> Self(this);
  d->ReportFocus();
  if (Self) emit keyboardLinksChanged();
}

int TKxLabelItem::focusedLink() const { return d->Eng->FocusedLink(); }

// --- Selection -------------------------------------------------------------------------

bool TKxLabelItem::selectable() const { return d->Eng->Selectable(); }

void TKxLabelItem::setSelectable(bool On) {
  if (On == d->Eng->Selectable()) return;
  const QPointer<TKxLabelItem> Self(this);
  d->Eng->SetSelectable(On);
  if (!Self) return;
  d->UpdateInteraction();
  d->ShowCursor(kx::crDefault);
  emit selectableChanged();
}

QString TKxLabelItem::selectedText() const { return ToQString(d->Eng->SelectedText()); }

int TKxLabelItem::selectionStart() const { return d->Eng->Selection().From; }

int TKxLabelItem::selectionEnd() const { return d->Eng->Selection().To; }

void TKxLabelItem::select(int Start, int End) {
  d->Settle();
  d->Eng->SetSelection(Start, End);
}

void TKxLabelItem::selectAll() {
  d->Settle();
  d->Eng->SelectAll();
}

void TKxLabelItem::deselect() { d->Eng->ClearSelection(); }

QString TKxLabelItem::selectedHtml() const {
  const QPalette Palette = d->Colors();
  return QString::fromStdString(d->Eng->SelectedHtml(
      [&](kx::TColor C) -> std::uint32_t { return ToQColor(C, Palette, QPalette::WindowText).rgb() & 0xFFFFFF; }));
}

void TKxLabelItem::copy() const {
  if (!d->Eng->HasSelection()) return;
  auto* Data = new QMimeData;
  Data->setText(selectedText());
  // The charset tells rich-text editors how to read the bytes.
  Data->setHtml(QStringLiteral("<meta charset=\"utf-8\">") + selectedHtml());
  QGuiApplication::clipboard()->setMimeData(Data, QClipboard::Clipboard);
}

bool TKxLabelItemPrivate::SelectionKey(QKeyEvent& Event) {
  if (!Eng->Selectable()) return false;
  if (Event.matches(QKeySequence::Copy)) {
    Q.copy();
    return true;
  }
  kx::TKey Key = kx::vkNone;
  kx::TShiftState Shift = 0;
  if (!detail::ToSelectionKey(Event, Key, Shift)) return false;
  Settle();
  return Eng->SelectionKeyDown(Key, Shift);
}

// --- Mouse and hover --------------------------------------------------------------------

void TKxLabelItem::hoverEnterEvent(QHoverEvent* Event) { hoverMoveEvent(Event); }

void TKxLabelItem::hoverMoveEvent(QHoverEvent* Event) {
  // What lies below hovers too.
  Event->ignore();
  if (!isEnabled()) return;
  d->EnsureLinkRects();
  const QPoint P = d->EnginePoint(Event->position());
  const QPointer<TKxLabelItem> Self(this);
  d->Eng->MouseMove(ShiftOf(Event->modifiers(), Qt::NoButton), P.x(), P.y());
  if (Self) d->Changed();
}

void TKxLabelItem::hoverLeaveEvent(QHoverEvent* Event) {
  Event->ignore();
  const QPointer<TKxLabelItem> Self(this);
  d->Eng->MouseLeave();
  if (Self) d->Changed();
}

void TKxLabelItem::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton || !isEnabled()) {
    Event->ignore();
    return;
  }
  d->EnsureLinkRects();
  const QPoint P = d->EnginePoint(Event->position());
  const bool Selecting = d->Eng->Selectable();
  // A press beside the links belongs to what lies below (a delegate's
  // MouseArea, a Flickable's drag).
  if (!Selecting && LinkAtPoint(*d->Eng, P) == 0) {
    Event->ignore();
    return;
  }
  Event->accept();
  d->Pressed = true;
  kx::TShiftState Shift = ShiftOf(Event->modifiers(), Event->buttons());
  if (Selecting) {
    // Keys select once the item has the focus; a drag selects rather than
    // flicks the view the item is in.
    forceActiveFocus(Qt::MouseFocusReason);
    setKeepMouseGrab(true);
    const QStyleHints* Hints = QGuiApplication::styleHints();
    if (d->DoubleClickTime >= 0 &&
        static_cast<qint64>(Event->timestamp()) - d->DoubleClickTime <= Hints->mouseDoubleClickInterval() &&
        (Event->position() - d->DoubleClickAt).manhattanLength() <= Hints->startDragDistance())
      Shift |= kx::ssTriple;
  }
  d->DoubleClickTime = -1;
  const QPointer<TKxLabelItem> Self(this);
  d->Eng->MouseDown(kx::mbLeft, Shift, P.x(), P.y());
  if (Self) d->Changed();
}

void TKxLabelItem::mouseDoubleClickEvent(QMouseEvent* Event) {
  // For links the second press of a fast pair is an ordinary press; a
  // selectable label also selects the word there (and a third press soon
  // after, the paragraph).
  if (!d->Eng->Selectable() || Event->button() != Qt::LeftButton) {
    mousePressEvent(Event);
    return;
  }
  Event->accept();
  d->Pressed = true;
  d->EnsureLinkRects();
  const QPoint P = d->EnginePoint(Event->position());
  d->DoubleClickTime = static_cast<qint64>(Event->timestamp());
  d->DoubleClickAt = Event->position();
  const QPointer<TKxLabelItem> Self(this);
  d->Eng->MouseDown(kx::mbLeft, ShiftOf(Event->modifiers(), Event->buttons()) | kx::ssDouble, P.x(), P.y());
  if (Self) d->Changed();
}

void TKxLabelItem::mouseMoveEvent(QMouseEvent* Event) {
  Event->accept();
  const QPoint P = d->EnginePoint(Event->position());
  const QPointer<TKxLabelItem> Self(this);
  d->Eng->MouseMove(ShiftOf(Event->modifiers(), Event->buttons()), P.x(), P.y());
  if (Self) d->Changed();
}

void TKxLabelItem::mouseReleaseEvent(QMouseEvent* Event) {
  Event->accept();
  d->Pressed = false;
  setKeepMouseGrab(false);
  const QPoint P = d->EnginePoint(Event->position());
  const QPointer<TKxLabelItem> Self(this);
  // A click on a link reports it; its handlers may do anything.
  d->Eng->MouseUp(Event->button() == Qt::LeftButton ? kx::mbLeft : kx::mbMiddle,
                  ShiftOf(Event->modifiers(), Event->buttons()), P.x(), P.y());
  if (Self) d->Changed();
}

void TKxLabelItem::mouseUngrabEvent() {
  // Another item took the mouse (a Flickable that saw a drag): the press
  // clicks nothing.
  if (!d->Pressed) return;
  d->Pressed = false;
  setKeepMouseGrab(false);
  d->Eng->MouseDown(kx::mbMiddle, 0, 0, -1);
}

// --- Keyboard and focus -------------------------------------------------------------------

void TKxLabelItem::keyPressEvent(QKeyEvent* Event) {
  if (d->SelectionKey(*Event)) {
    Event->accept();
    return;
  }
  const int Key = Event->key();
  const Qt::KeyboardModifiers Mods = Event->modifiers();
  const bool Plain = (Mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
  if (Plain && d->Eng->KeyboardLinks() && (Key == Qt::Key_Tab || Key == Qt::Key_Backtab)) {
    const bool Back = Key == Qt::Key_Backtab || (Mods & Qt::ShiftModifier);
    d->Settle();
    const bool Stays = d->Eng->KeyDown(kx::vkTab, Back ? kx::ssShift : 0);
    const QPointer<TKxLabelItem> Self(this);
    d->ReportFocus();
    if (!Self) return;
    // Past the last link Qt Quick moves the focus on.
    Event->setAccepted(Stays);
    return;
  }
  const bool Activates = Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Space;
  if (Activates && Plain && d->Eng->KeyboardLinks() && d->Eng->FocusedLink() != 0) {
    Event->accept();
    // Holding the key down reports the link once.
    if (!Event->isAutoRepeat()) d->Eng->KeyDown(Key == Qt::Key_Space ? kx::vkSpace : kx::vkReturn, 0);
    return;
  }
  Event->ignore();
}

void TKxLabelItem::focusInEvent(QFocusEvent* Event) {
  QQuickItem::focusInEvent(Event);
  if (!d->Eng->KeyboardLinks()) return;
  d->Settle();
  detail::FocusLinksOnFocusIn(*d->Eng, Event->reason(), d->SavedFocus);
  d->SavedFocus = 0;
  d->ReportFocus();
}

void TKxLabelItem::focusOutEvent(QFocusEvent* Event) {
  d->SavedFocus = detail::LinkToRestore(*d->Eng, Event->reason());
  d->Eng->SetFocusedLink(0);
  const QPointer<TKxLabelItem> Self(this);
  d->ReportFocus();
  if (!Self) return;
  QQuickItem::focusOutEvent(Event);
  d->UpdateInteraction();
}

}  // namespace kxqt
