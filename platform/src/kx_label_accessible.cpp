// SPDX-License-Identifier: MIT
#include "kx_label_accessible.h"

#include <QAccessibleActionInterface>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "kx_label_widget_p.h"
#include "kx_link_accessible.h"
#include "kxqt/kx_label_widget.h"

namespace kxqt {
namespace {

// What a widget's link differs in.
struct TWidgetLinkHost {
  // Link numbers need not run without gaps, so membership is looked up in the label's list rather
  // than checked against a count.
  static bool HasLink(const TKxLabel& Label, int Link) {
    const QList<int> Links = Label.linkNumbers();
    return std::find(Links.begin(), Links.end(), Link) != Links.end();
  }
  static QWindow* Window(const TKxLabel& Label) {
    const QWidget* Top = Label.window();
    // The top-level widget has no window handle until its native window exists, so null is a
    // normal result here.
    return Top != nullptr ? Top->windowHandle() : nullptr;
  }
  static QRect ScreenRect(const TKxLabel& Label, int Link) {
    const QRect Local = Label.linkBounds(Link);
    // Only the corner is mapped to the screen and the size is kept. Empty bounds become a null
    // rectangle, not an empty one at some screen position.
    return Local.isEmpty() ? QRect() : QRect(Label.mapToGlobal(Local.topLeft()), Local.size());
  }
  static bool HasFocus(const TKxLabel& Label) { return Label.hasFocus(); }
};

using TKxLinkAccessible = detail::TLinkAccessible<TKxLabel, TWidgetLinkHost>;

// Returning null for other objects lets Qt go on to its other factories.
QAccessibleInterface* LabelFactory(const QString&, QObject* Object) {
  if (auto* Label = qobject_cast<TKxLabel*>(Object)) return new TKxLabelAccessible(Label);
  return nullptr;
}

// Turns a link number into a child index, the place in linkNumbers(). With links 1 and 3, link 3
// gives 1 and link 2 gives -1.
int IndexOfLink(const TKxLabel& Label, int LinkIndex) {
  const QList<int> Links = Label.linkNumbers();
  const auto It = std::find(Links.begin(), Links.end(), LinkIndex);
  return It == Links.end() ? -1 : static_cast<int>(It - Links.begin());
}

}  // namespace

void InstallLabelAccessibility() {
  // The static's initializer runs once, so repeated calls do not install the factory again.
  static const bool Installed = [] {
    QAccessible::installFactory(LabelFactory);
    return true;
  }();
  (void)Installed;
}

void NotifyLinkFocus(TKxLabel& Label, int LinkIndex) {
  if (!QAccessible::isActive() || LinkIndex <= 0) return;
  const int Index = IndexOfLink(Label, LinkIndex);
  // A child of -1 in an accessibility event means the object itself, so a link that is not in the
  // list must send nothing.
  if (Index < 0) return;
  QAccessibleEvent Event(&Label, QAccessible::Focus);
  Event.setChild(Index);
  QAccessible::updateAccessibility(&Event);
}

void NotifyLabelTextChanged(TKxLabel& Label) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent Event(&Label, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&Event);
}

void NotifyTextSelection(TKxLabel& Label) {
  if (!QAccessible::isActive()) return;
  const kx::TTextRange R = TKxLabelPrivate::Of(Label).Engine().Selection();
  QAccessibleTextSelectionEvent Event(&Label, R.From, R.To);
  // The caret is set apart from the two ends, as the engine keeps its own selection position.
  Event.setCursorPosition(TKxLabelPrivate::Of(Label).Engine().SelectionPosition());
  QAccessible::updateAccessibility(&Event);
}

TKxLabelAccessible::TKxLabelAccessible(TKxLabel* Label) : QAccessibleWidget(Label, QAccessible::StaticText) {}

TKxLabelAccessible::~TKxLabelAccessible() {
  // The link interfaces were registered by LinkInterface(), so they are deleted here by their ids
  // and do not outlive their parent.
  for (const auto& [Link, Id] : FLinks) QAccessible::deleteAccessibleInterface(Id);
}

TKxLabel* TKxLabelAccessible::Label() const { return static_cast<TKxLabel*>(widget()); }

QString TKxLabelAccessible::text(QAccessible::Text Type) const {
  if (Type == QAccessible::Name) {
    const QString Own = widget()->accessibleName();
    // A name set on the widget wins over the visible text.
    return Own.isEmpty() ? Label()->visibleText() : Own;
  }
  return QAccessibleWidget::text(Type);
}

QAccessible::State TKxLabelAccessible::state() const {
  QAccessible::State S = QAccessibleWidget::state();
  S.readOnly = true;
  return S;
}

int TKxLabelAccessible::childCount() const { return static_cast<int>(Label()->linkNumbers().size()); }

// Link interfaces are made on first request and kept by link number, not child index, so a link
// keeps its interface when its place in the list shifts. Registering hands the interface to Qt's
// cache; FLinks holds only the id.
QAccessibleInterface* TKxLabelAccessible::LinkInterface(int LinkIndex) const {
  const auto It = FLinks.find(LinkIndex);
  if (It != FLinks.end()) {
    if (QAccessibleInterface* Known = QAccessible::accessibleInterface(It->second)) return Known;
    // Qt no longer knows this id. The entry has to go first, since emplace() would leave an
    // existing one unchanged.
    FLinks.erase(It);
  }
  auto* Link = new TKxLinkAccessible(Label(), LinkIndex);
  FLinks.emplace(LinkIndex, QAccessible::registerAccessibleInterface(Link));
  return Link;
}

QAccessibleInterface* TKxLabelAccessible::child(int Index) const {
  const QList<int> Links = Label()->linkNumbers();
  if (Index < 0 || Index >= static_cast<int>(Links.size())) return nullptr;
  return LinkInterface(Links[Index]);
}

// Searches only the links that already have an interface. One whose link has left the text still
// gives -1, through IndexOfLink().
int TKxLabelAccessible::indexOfChild(const QAccessibleInterface* Child) const {
  for (const auto& [Link, Id] : FLinks)
    if (QAccessible::accessibleInterface(Id) == Child) return IndexOfLink(*Label(), Link);
  return -1;
}

QAccessibleInterface* TKxLabelAccessible::childAt(int X, int Y) const {
  // Link boxes are relative to the text's origin, so the screen point is taken to the label and
  // then to the text.
  const QPoint Local = Label()->mapFromGlobal(QPoint(X, Y)) - TKxLabelPrivate::Of(*Label()).TextOrigin();
  for (const int Link : Label()->linkNumbers())
    for (const kx::TRect& R : TKxLabelPrivate::Of(*Label()).Engine().LinkBoxes(Link))
      if (R.Left <= Local.x() && Local.x() < R.Right && R.Top <= Local.y() && Local.y() < R.Bottom)
        return LinkInterface(Link);
  return nullptr;
}

QAccessibleInterface* TKxLabelAccessible::focusChild() const {
  const TKxLabel* L = Label();
  // The focused link must still be in the list, or an interface would be made for a link that is
  // no child.
  if (!L->hasFocus() || L->focusedLink() == 0 || IndexOfLink(*L, L->focusedLink()) < 0) return nullptr;
  return LinkInterface(L->focusedLink());
}

// --- Text interface ---------------------------------------------------------

void* TKxLabelAccessible::interface_cast(QAccessible::InterfaceType Type) {
  // The cast picks the text interface's own part of the object; a bare this turned into void*
  // could point to another base.
  if (Type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(Type);
}

void TKxLabelAccessible::selection(int SelectionIndex, int* StartOffset, int* EndOffset) const {
  *StartOffset = 0;
  *EndOffset = 0;
  if (SelectionIndex != 0 || !Label()->hasSelectedText()) return;
  const kx::TTextRange R = TKxLabelPrivate::Of(*Label()).Engine().Selection();
  *StartOffset = R.From;
  *EndOffset = R.To;
}

int TKxLabelAccessible::selectionCount() const { return Label()->hasSelectedText() ? 1 : 0; }

void TKxLabelAccessible::addSelection(int StartOffset, int EndOffset) { setSelection(0, StartOffset, EndOffset); }

void TKxLabelAccessible::removeSelection(int SelectionIndex) {
  // Selecting nothing at the caret drops the selection and leaves the caret where it was.
  if (SelectionIndex == 0) setCursorPosition(cursorPosition());
}

void TKxLabelAccessible::setSelection(int SelectionIndex, int StartOffset, int EndOffset) {
  // The label takes a start and a length, so offsets 3 and 8 become 3 and 5.
  if (SelectionIndex == 0) Label()->setSelection(StartOffset, EndOffset - StartOffset);
}

int TKxLabelAccessible::cursorPosition() const { return TKxLabelPrivate::Of(*Label()).Engine().SelectionPosition(); }

void TKxLabelAccessible::setCursorPosition(int Position) { Label()->setSelection(Position, 0); }

QString TKxLabelAccessible::text(int StartOffset, int EndOffset) const {
  const std::u16string T = TKxLabelPrivate::Of(*Label()).Engine().PlainText(StartOffset, EndOffset);
  // The QString copies the characters, so it may outlive T.
  return QString(reinterpret_cast<const QChar*>(T.data()), static_cast<qsizetype>(T.size()));
}

int TKxLabelAccessible::characterCount() const { return TKxLabelPrivate::Of(*Label()).Engine().TextLength(); }

QRect TKxLabelAccessible::characterRect(int Offset) const {
  const kx::TKxLabel& Engine = TKxLabelPrivate::Of(*Label()).Engine();
  if (Offset < 0 || Offset >= Engine.TextLength()) return {};
  const kx::TCaretPlace From = Engine.PointAtPosition(Offset);
  const kx::TCaretPlace To = Engine.PointAtPosition(Offset + 1);
  // The character lies between the caret places before and after it. When the next place is on
  // another line its X says nothing about this one, and the width becomes zero.
  const int Right = To.Line == From.Line ? To.X : From.X;
  const QPoint Origin = TKxLabelPrivate::Of(*Label()).TextOrigin();
  // QRect's corner points are inclusive, hence the - 1: carets at 10 and 18 give columns 10 to 17,
  // width 8. The min and max keep the rectangle upright when the caret moves left, as in
  // right-to-left text.
  const QRect Local =
      QRect(QPoint(std::min(From.X, Right), From.Top), QPoint(std::max(From.X, Right) - 1, From.Bottom - 1))
          .translated(Origin);
  return QRect(Label()->mapToGlobal(Local.topLeft()), Local.size());
}

int TKxLabelAccessible::offsetAtPoint(const QPoint& Point) const {
  const QPoint Local = Label()->mapFromGlobal(Point) - TKxLabelPrivate::Of(*Label()).TextOrigin();
  // The bounds test uses the label's coordinates, while the engine is asked in the text's. Points
  // outside the label give -1.
  if (!Label()->rect().contains(Label()->mapFromGlobal(Point))) return -1;
  return TKxLabelPrivate::Of(*Label()).Engine().PositionAtPoint(Local.x(), Local.y());
}

void TKxLabelAccessible::scrollToSubstring(int, int) {}

QString TKxLabelAccessible::attributes(int Offset, int* StartOffset, int* EndOffset) const {
  *StartOffset = Offset;
  *EndOffset = Offset;
  return {};
}

}  // namespace kxqt
