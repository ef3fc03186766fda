// SPDX-License-Identifier: MIT
// The label widget's keyboard links and what it tells accessibility tools:
// focus policy, Tab and Shift+Tab through the links, Enter and Space.
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

#include "kx_label_accessible.h"
#include "kxlabel/visible_text.h"
#include "kxqt/kx_label_widget.h"

namespace kxqt {

void TKxLabel::SetKeyboardLinks(bool Value) {
  if (Value == FEngine->KeyboardLinks()) return;
  FEngine->SetKeyboardLinks(Value);
  FSavedFocusedLink = 0;
  LinksChanged();
  if (Value && hasFocus()) FEngine->EnterLinks(true);
  ReportLinkFocus();
}

std::vector<int> TKxLabel::LinkNumbers() const {
  const std::vector<std::int32_t> Links = FEngine->LinkNumbers();
  return std::vector<int>(Links.begin(), Links.end());
}

QString TKxLabel::VisibleText() const {
  const std::u16string Text = kx::VisibleText(FEngine->Words());
  return QString(reinterpret_cast<const QChar*>(Text.data()), static_cast<qsizetype>(Text.size()));
}

QRect TKxLabel::LinkBounds(int LinkIndex) const {
  QRect Bounds;
  for (const kx::TRect& R : FEngine->LinkBoxes(LinkIndex))
    Bounds |= QRect(QPoint(R.Left, R.Top), QPoint(R.Right - 1, R.Bottom - 1));
  return Bounds.translated(TextOrigin());
}

bool TKxLabel::ActivateLink(int LinkIndex) { return FEngine->ActivateLink(LinkIndex); }

void TKxLabel::LinksChanged() {
  // Only a label with links to reach takes part in the Tab chain; one that
  // still holds the focus gives it up with the next Tab.
  const bool Reachable = FEngine->KeyboardLinks() && !FEngine->LinkNumbers().empty();
  setFocusPolicy(Reachable ? Qt::TabFocus : Qt::NoFocus);
  NotifyLabelTextChanged(*this);
}

void TKxLabel::ReportLinkFocus() {
  const int Now = FEngine->FocusedLink();
  if (Now == FReportedFocusedLink) return;
  FReportedFocusedLink = Now;
  NotifyLinkFocus(*this, Now);
  emit focusedLinkChanged(Now);
}

void TKxLabel::focusInEvent(QFocusEvent* Event) {
  QWidget::focusInEvent(Event);
  if (!FEngine->KeyboardLinks()) return;
  const std::vector<std::int32_t> Links = FEngine->LinkNumbers();
  switch (Event->reason()) {
    case Qt::TabFocusReason: FEngine->EnterLinks(true); break;
    case Qt::BacktabFocusReason: FEngine->EnterLinks(false); break;
    default:
      // Back from another window (a message box a link opened, say): the
      // link that had the focus gets it again.
      if (std::find(Links.begin(), Links.end(), FSavedFocusedLink) != Links.end())
        FEngine->SetFocusedLink(FSavedFocusedLink);
      else if (FEngine->FocusedLink() == 0)
        FEngine->EnterLinks(true);
      break;
  }
  FSavedFocusedLink = 0;
  ReportLinkFocus();
}

void TKxLabel::focusOutEvent(QFocusEvent* Event) {
  const Qt::FocusReason Reason = Event->reason();
  FSavedFocusedLink =
      Reason == Qt::ActiveWindowFocusReason || Reason == Qt::PopupFocusReason ? FEngine->FocusedLink() : 0;
  FEngine->SetFocusedLink(0);
  ReportLinkFocus();
  QWidget::focusOutEvent(Event);
}

bool TKxLabel::focusNextPrevChild(bool Next) {
  if (FEngine->KeyboardLinks() && hasFocus()) {
    const bool Stays = FEngine->KeyDown(kx::vkTab, Next ? 0 : kx::ssShift);
    ReportLinkFocus();
    if (Stays) return true;
  }
  return QWidget::focusNextPrevChild(Next);
}

void TKxLabel::keyPressEvent(QKeyEvent* Event) {
  const int Key = Event->key();
  const bool Activates = Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Space;
  const bool Plain = (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
  if (Activates && Plain && FEngine->KeyboardLinks() && FEngine->FocusedLink() != 0) {
    Event->accept();
    // Holding the key down reports the link once.
    if (!Event->isAutoRepeat()) FEngine->KeyDown(Key == Qt::Key_Space ? kx::vkSpace : kx::vkReturn, 0);
    return;
  }
  QWidget::keyPressEvent(Event);
}

}  // namespace kxqt
