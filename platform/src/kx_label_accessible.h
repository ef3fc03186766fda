// SPDX-License-Identifier: MIT
// Accessibility of the label widget: what screen readers and other
// assistive tools see through QAccessible. The label is static text whose
// name is its visible text; each link is a child with the role Link, the
// link text as its name, its area on screen and a press action that reports
// the link as a click would.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <map>

namespace kxqt {

class TKxLabel;

// Registers the factory that gives every kxqt::TKxLabel (and subclass) its
// accessible interface. Called by the label's constructor; once is enough,
// further calls do nothing.
void InstallLabelAccessibility();

// Tells assistive tools, when any listen, that link LinkIndex of Label took
// the keyboard focus.
void NotifyLinkFocus(TKxLabel& Label, int LinkIndex);
// Tells assistive tools, when any listen, that Label shows another text.
void NotifyLabelTextChanged(TKxLabel& Label);
// Tells assistive tools, when any listen, that Label's selection changed.
void NotifyTextSelection(TKxLabel& Label);

// The label: role StaticText, name = an accessible name set on the widget,
// else its visible text; one child per link, in link order. Its text
// interface gives the text as copying gives it (offsets as the engine's
// positions), the selection (one range at most, while the label is
// selectable) and where characters are.
class TKxLabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TKxLabelAccessible(TKxLabel* Label);
  ~TKxLabelAccessible() override;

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

  QString text(QAccessible::Text Type) const override;
  QAccessible::State state() const override;
  int childCount() const override;
  QAccessibleInterface* child(int Index) const override;
  int indexOfChild(const QAccessibleInterface* Child) const override;
  QAccessibleInterface* childAt(int X, int Y) const override;
  QAccessibleInterface* focusChild() const override;

 private:
  TKxLabel* Label() const;
  // The interface of link N, created once and then kept (ids stay stable
  // while the label lives).
  QAccessibleInterface* LinkInterface(int LinkIndex) const;

  mutable std::map<int, QAccessible::Id> FLinks;
};

}  // namespace kxqt
