// SPDX-License-Identifier: MIT
#include "kx_panel_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "kxqt/kx_panel.h"

namespace kxqt {
namespace {

// Gives panels an accessible interface with the Grouping role and returns null for other objects,
// which leaves them to other factories.
QAccessibleInterface* PanelFactory(const QString&, QObject* Object) {
  if (auto* Panel = qobject_cast<TKxPanel*>(Object)) return new QAccessibleWidget(Panel, QAccessible::Grouping);
  return nullptr;
}

}  // namespace

void InstallPanelAccessibility() {
  // The static initialiser runs once, so constructing more panels adds no second factory.
  static const bool Installed = [] {
    QAccessible::installFactory(PanelFactory);
    return true;
  }();
  (void)Installed;
}

}  // namespace kxqt
