// SPDX-License-Identifier: MIT
#include "kxqt/kx_appearance.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVector>

#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"

namespace kxqt {

// Passes a parent's colour and font on to its children. A change is announced to the direct child
// widgets by an event whose type is registered with Qt on first use; the two getters ask
// IKxAppearance where the parent implements it and otherwise read its Qt palette and font.
QEvent::Type ParentAppearanceChangedEvent() {
  static const auto Type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return Type;
}

void NotifyChildrenAppearanceChanged(QWidget& Parent) {
  // A handler may reparent or delete children: walk a guarded snapshot.
  QVector<QPointer<QWidget>> Children;
  for (QObject* Child : Parent.children())
    if (auto* W = qobject_cast<QWidget*>(Child)) Children.push_back(W);
  for (const QPointer<QWidget>& Child : Children) {
    // sendEvent returns only after the handler has run, so an earlier child's handler may already
    // have deleted this one.
    if (Child.isNull()) continue;
    QEvent Event(ParentAppearanceChangedEvent());
    QCoreApplication::sendEvent(Child.data(), &Event);
  }
}

kx::TColor ParentColorOf(const QWidget& Parent) {
  if (const auto* Kx = dynamic_cast<const IKxAppearance*>(&Parent)) return Kx->KxColor();
  return FromQColor(Parent.palette().color(Parent.backgroundRole()));
}

kx::TFont ParentFontOf(const QWidget& Parent) {
  if (const auto* Kx = dynamic_cast<const IKxAppearance*>(&Parent)) return Kx->KxFont();
  return FromQFont(Parent.font());
}

}  // namespace kxqt
