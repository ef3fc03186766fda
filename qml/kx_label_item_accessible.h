// SPDX-License-Identifier: MIT
// Accessibility of the QML label: what screen readers see through
// QAccessible, as for the widget. The item is static text whose name is
// Accessible.name when set, else its visible text; each link is a child
// with the role Link, the link text as its name, its area on screen and a
// press action that reports the link as a click would; the text interface
// gives the text as copying gives it, the selection and where characters
// are. While accessibility is active, every label takes part in Qt Quick's
// accessible tree (as a Text does).
#pragma once

#include <QAccessible>
#include <QAccessibleObject>
#include <QPointer>

#include <map>

namespace kxqt {

class TKxLabelItem;

// Registers the factory of the labels' interfaces, after Qt Quick's own
// (called again once a label is in a window, whose creation may have
// registered Qt Quick's), and follows accessibility being switched on.
void InstallItemAccessibility();
// Puts Item into Qt Quick's accessible tree when accessibility is active
// (or Always).
void MakeItemAccessible(TKxLabelItem& Item, bool Always = false);
// Keeps the labels alive known, for accessibility switched on later.
void RegisterLiveItem(TKxLabelItem& Item, bool Alive);

// Tell assistive tools, when any listen, that link LinkIndex of Item took
// the keyboard focus, that Item shows another text, that its selection
// changed.
void NotifyItemLinkFocus(TKxLabelItem& Item, int LinkIndex);
void NotifyItemTextChanged(TKxLabelItem& Item);
void NotifyItemSelection(TKxLabelItem& Item);

class TKxLabelItemAccessible final : public QAccessibleObject, public QAccessibleTextInterface {
 public:
  explicit TKxLabelItemAccessible(TKxLabelItem* Item);
  ~TKxLabelItemAccessible() override;

  QWindow* window() const override;
  QRect rect() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int Index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* Child) const override;
  QAccessibleInterface* childAt(int X, int Y) const override;
  QAccessibleInterface* focusChild() const override;
  QString text(QAccessible::Text Type) const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType Type) override;

  void selection(int SelectionIndex, int* StartOffset, int* EndOffset) const override;
  int selectionCount() const override;
  void addSelection(int StartOffset, int EndOffset) override;
  void removeSelection(int SelectionIndex) override;
  void setSelection(int SelectionIndex, int StartOffset, int EndOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int Position) override;
  QString text(int StartOffset, int EndOffset) const override;
  int characterCount() const override;
  QRect characterRect(int Offset) const override;
  int offsetAtPoint(const QPoint& Point) const override;
  void scrollToSubstring(int StartIndex, int EndIndex) override;
  QString attributes(int Offset, int* StartOffset, int* EndOffset) const override;

 private:
  TKxLabelItem* Item() const;
  // The interface of link N, made once and then kept (ids stay stable
  // while the label lives).
  QAccessibleInterface* LinkInterface(int LinkIndex) const;

  mutable std::map<int, QAccessible::Id> FLinks;
};

}  // namespace kxqt
