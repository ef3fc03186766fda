// SPDX-License-Identifier: MIT
// The accessible interface of one link of a label, shared by the label
// widget and the QML item: role Link, the link's text as its name, its area
// on screen, and a press action that reports it as a click. It holds the
// label weakly with its link number and reads everything else from the
// label when asked. THost tells what differs between the two labels:
//   static bool HasLink(const TOwner&, int Link);
//   static QWindow* Window(const TOwner&);
//   static QRect ScreenRect(const TOwner&, int Link);  // empty: not shown
//   static bool HasFocus(const TOwner&);
#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>

namespace kxqt::detail {

template <typename TOwner, typename THost>
class TLinkAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TLinkAccessible(TOwner* Owner, int LinkIndex) : FOwner(Owner), FLinkIndex(LinkIndex) {}

  bool isValid() const override { return FOwner && THost::HasLink(*FOwner, FLinkIndex); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FOwner ? THost::Window(*FOwner) : nullptr; }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return FOwner ? QAccessible::queryAccessibleInterface(FOwner.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text Type) const override {
    if (!FOwner || Type != QAccessible::Name) return {};
    return FOwner->linkText(FLinkIndex);
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return FOwner ? THost::ScreenRect(*FOwner, FLinkIndex) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Link; }
  QAccessible::State state() const override {
    QAccessible::State S;
    S.linked = true;
    if (!FOwner) {
      S.invalid = true;
      return S;
    }
    S.focusable = FOwner->keyboardLinks();
    S.focused = THost::HasFocus(*FOwner) && FOwner->focusedLink() == FLinkIndex;
    S.invisible = !FOwner->isVisible() || THost::ScreenRect(*FOwner, FLinkIndex).isEmpty();
    S.disabled = !FOwner->isEnabled();
    return S;
  }

  void* interface_cast(QAccessible::InterfaceType Type) override {
    if (Type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& Name) override {
    if (Name == pressAction() && FOwner && FOwner->isEnabled()) FOwner->activateLink(FLinkIndex);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  int LinkIndex() const { return FLinkIndex; }

 private:
  QPointer<TOwner> FOwner;
  int FLinkIndex;
};

}  // namespace kxqt::detail
