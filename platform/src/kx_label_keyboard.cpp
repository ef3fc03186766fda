// SPDX-License-Identifier: MIT
// The label widget's keyboard links and what it tells accessibility tools:
// focus policy, Tab and Shift+Tab through the links, Enter and Space.
#include <QFocusEvent>
#include <QKeyEvent>

#include "kx_label_accessible.h"
#include "kx_label_widget_p.h"
#include "kx_qt_label_input.h"
#include "kxlabel/visible_text.h"
#include "kxqt/kx_label_widget.h"

namespace kxqt {

bool TKxLabel::keyboardLinks() const { return d->Eng->KeyboardLinks(); }

void TKxLabel::setKeyboardLinks(bool Value) {
  if (Value == d->Eng->KeyboardLinks()) return;
  d->Eng->SetKeyboardLinks(Value);
  d->SavedFocusedLink = 0;
  d->LinksChanged();
  if (Value && hasFocus()) d->Eng->EnterLinks(true);
  d->ReportLinkFocus();
  emit keyboardLinksChanged(Value);
}

int TKxLabel::focusedLink() const { return d->Eng->FocusedLink(); }

QList<int> TKxLabel::linkNumbers() const {
  const std::vector<std::int32_t> Links = d->Eng->LinkNumbers();
  return QList<int>(Links.begin(), Links.end());
}

QString TKxLabel::visibleText() const {
  const std::u16string Text = kx::VisibleText(d->Eng->Words());
  return QString(reinterpret_cast<const QChar*>(Text.data()), static_cast<qsizetype>(Text.size()));
}

QRect TKxLabel::linkBounds(int LinkIndex) const {
  QRect Bounds;
  for (const kx::TRect& R : d->Eng->LinkBoxes(LinkIndex))
    Bounds |= QRect(QPoint(R.Left, R.Top), QPoint(R.Right - 1, R.Bottom - 1));
  return Bounds.translated(d->TextOrigin());
}

bool TKxLabel::activateLink(int LinkIndex) { return d->Eng->ActivateLink(LinkIndex); }

void TKxLabelPrivate::LinksChanged() {
  // Only a label with links to reach takes part in the Tab chain; one that
  // still holds the focus gives it up with the next Tab.
  const bool Reachable = Eng->KeyboardLinks() && !Eng->LinkNumbers().empty();
  // A selectable label takes the focus from a click, for its keys.
  const Qt::FocusPolicy Click = Eng->Selectable() ? Qt::ClickFocus : Qt::NoFocus;
  Q.setFocusPolicy(Reachable ? (Eng->Selectable() ? Qt::StrongFocus : Qt::TabFocus) : Click);
  NotifyLabelTextChanged(Q);
}

void TKxLabelPrivate::ReportLinkFocus() {
  const int Now = Eng->FocusedLink();
  if (Now == ReportedFocusedLink) return;
  ReportedFocusedLink = Now;
  NotifyLinkFocus(Q, Now);
  emit Q.focusedLinkChanged(Now);
}

void TKxLabel::focusInEvent(QFocusEvent* Event) {
  QWidget::focusInEvent(Event);
  if (!d->Eng->KeyboardLinks()) return;
  detail::FocusLinksOnFocusIn(*d->Eng, Event->reason(), d->SavedFocusedLink);
  d->SavedFocusedLink = 0;
  d->ReportLinkFocus();
}

void TKxLabel::focusOutEvent(QFocusEvent* Event) {
  d->SavedFocusedLink = detail::LinkToRestore(*d->Eng, Event->reason());
  d->Eng->SetFocusedLink(0);
  d->ReportLinkFocus();
  QWidget::focusOutEvent(Event);
}

bool TKxLabel::focusNextPrevChild(bool Next) {
  if (d->Eng->KeyboardLinks() && hasFocus()) {
    const bool Stays = d->Eng->KeyDown(kx::vkTab, Next ? 0 : kx::ssShift);
    d->ReportLinkFocus();
    if (Stays) return true;
  }
  return QWidget::focusNextPrevChild(Next);
}

void TKxLabel::keyPressEvent(QKeyEvent* Event) {
  if (d->SelectionKey(*Event)) {
    Event->accept();
    return;
  }
  const int Key = Event->key();
  const bool Activates = Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Space;
  const bool Plain = (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
  if (Activates && Plain && d->Eng->KeyboardLinks() && d->Eng->FocusedLink() != 0) {
    Event->accept();
    // Holding the key down reports the link once.
    if (!Event->isAutoRepeat()) d->Eng->KeyDown(Key == Qt::Key_Space ? kx::vkSpace : kx::vkReturn, 0);
    return;
  }
  QWidget::keyPressEvent(Event);
}

}  // namespace kxqt
