// SPDX-License-Identifier: MIT
#include "kx_label_item_accessible.h"

#include <QtQml/qqml.h>
#include <QAccessibleActionInterface>
#include <QMetaType>
#include <QQuickWindow>
#include <QSet>

#include <algorithm>
#include <vector>

#include "kx_label_item.h"
#include "kx_label_item_p.h"
#include "kx_link_accessible.h"
#include "kx_qt_convert.h"

namespace kxqt {
namespace {

using detail::ToQString;

// The labels alive, for accessibility switched on after they were made.
QSet<TKxLabelItem*>& LiveItems() {
  // The set holds bare pointers, and TActivation dereferences what it finds, so an item has to be
  // taken out before it is destroyed.
  static QSet<TKxLabelItem*> Items;
  return Items;
}

// Qt Quick's Accessible attached type (Accessible.role, Accessible.name):
// an item that has one is part of Qt Quick's accessible tree. Its type is
// Qt Quick's own; its meta-object is found by its registered name.
QQmlAttachedPropertiesFunc AccessibleAttached(QObject* Item) {
  // The lookup runs once and its result, null included, is kept for the rest of the process. A
  // null makes the callers skip the attached object.
  static const QMetaObject* Meta = [] {
    const QMetaType Type = QMetaType::fromName("QQuickAccessibleAttached*");
    return Type.isValid() ? Type.metaObject() : nullptr;
  }();
  return Meta != nullptr ? qmlAttachedPropertiesFunction(Item, Meta) : nullptr;
}

// Maps the top-left corner and carries the size over, then grows the result to whole pixels: a
// left edge at 10.4 with width 20.2 ends at 30.6 and becomes 10 to 31, so 21 wide.
QRect OnScreen(const TKxLabelItem& Item, const QRectF& Local) {
  const QPointF TopLeft = Item.mapToGlobal(Local.topLeft());
  return QRectF(TopLeft, Local.size()).toAlignedRect();
}

// What an item's link differs in.
struct TItemLinkHost {
  static bool HasLink(const TKxLabelItem& Item, int Link) {
    // Link numbers count from 1. A link without text counts as absent, since it would have no name
    // to report.
    return Link >= 1 && Link <= Item.linkCount() && !Item.linkText(Link).isEmpty();
  }
  static QWindow* Window(const TKxLabelItem& Item) { return Item.window(); }
  static QRect ScreenRect(const TKxLabelItem& Item, int Link) {
    const QRectF Local = Item.linkRect(Link);
    // An empty area gives a null rectangle; mapping it would yield a zero-sized one at some screen
    // position.
    return Local.isEmpty() ? QRect() : OnScreen(Item, Local);
  }
  static bool HasFocus(const TKxLabelItem& Item) { return Item.hasActiveFocus(); }
};

using TKxItemLinkAccessible = detail::TLinkAccessible<TKxLabelItem, TItemLinkHost>;

// The class name Qt passes is ignored and the cast decides. Returning null lets the next factory
// answer for objects that are not labels.
QAccessibleInterface* ItemFactory(const QString&, QObject* Object) {
  if (auto* Item = qobject_cast<TKxLabelItem*>(Object)) return new TKxLabelItemAccessible(Item);
  return nullptr;
}

// Puts every label into Qt Quick's tree once accessibility is switched on.
class TActivation final : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool Active) override {
    // Switching off undoes nothing: attached objects made earlier stay, and a later switch-on
    // finds them again.
    if (!Active) return;
    for (TKxLabelItem* Item : LiveItems()) MakeItemAccessible(*Item);
  }
};

// The order of this list is the order of the children: a link's position in it is its child index.
QList<int> LinksOf(const TKxLabelItem& Item) {
  const std::vector<std::int32_t> Links = TKxLabelItemPrivate::Of(Item).Engine().LinkNumbers();
  return QList<int>(Links.begin(), Links.end());
}

// Turns a link number (from 1) into a child index (from 0) by searching, so gaps in the numbers do
// no harm: with links 1 and 3, link 3 is child 1. Gives -1 for a number not in the list.
int IndexOfLink(const TKxLabelItem& Item, int LinkIndex) {
  const QList<int> Links = LinksOf(Item);
  const auto It = std::find(Links.begin(), Links.end(), LinkIndex);
  return It == Links.end() ? -1 : static_cast<int>(It - Links.begin());
}

}  // namespace

void InstallItemAccessibility() {
  static TActivation Observer;
  // The static initialiser installs the observer on the first call; repeated calls merely renew
  // the factory's place below.
  static const bool Observing = [] {
    QAccessible::installActivationObserver(&Observer);
    return true;
  }();
  (void)Observing;
  // Factories installed later are asked first: after Qt Quick's, which
  // would otherwise answer for the label with an interface of its own.
  QAccessible::removeFactory(ItemFactory);
  // Qt ignores a factory that is already installed, so without the removal a repeated call would
  // leave this one at its old place, before any registered since.
  QAccessible::installFactory(ItemFactory);
}

void MakeItemAccessible(TKxLabelItem& Item, bool Always) {
  if (!Always && !QAccessible::isActive()) return;
  // Creating the attached object is what puts the item into the tree. An existing one is returned
  // as it is, so calling this again for the same item changes nothing.
  if (const QQmlAttachedPropertiesFunc Attached = AccessibleAttached(&Item))
    qmlAttachedPropertiesObject(&Item, Attached, true);
}

void RegisterLiveItem(TKxLabelItem& Item, bool Alive) {
  if (Alive)
    LiveItems().insert(&Item);
  else
    LiveItems().remove(&Item);
}

void NotifyItemLinkFocus(TKxLabelItem& Item, int LinkIndex) {
  if (!QAccessible::isActive() || LinkIndex <= 0) return;
  // The event names its child by index, not by link number. A link that is not among the children
  // sends nothing.
  const int Index = IndexOfLink(Item, LinkIndex);
  if (Index < 0) return;
  QAccessibleEvent Event(&Item, QAccessible::Focus);
  Event.setChild(Index);
  QAccessible::updateAccessibility(&Event);
}

void NotifyItemTextChanged(TKxLabelItem& Item) {
  if (!QAccessible::isActive()) return;
  // The name is what changes because text() reports the visible text as the accessible name.
  QAccessibleEvent Event(&Item, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&Event);
}

void NotifyItemSelection(TKxLabelItem& Item) {
  if (!QAccessible::isActive()) return;
  const kx::TKxLabel& Engine = TKxLabelItemPrivate::Of(Item).Engine();
  const kx::TTextRange R = Engine.Selection();
  QAccessibleTextSelectionEvent Event(&Item, R.From, R.To);
  // The caret can stand at either end of the range, depending on the direction of selecting, so it
  // is reported apart from From and To.
  Event.setCursorPosition(Engine.SelectionPosition());
  QAccessible::updateAccessibility(&Event);
}

// --- The label ------------------------------------------------------------------------

TKxLabelItemAccessible::TKxLabelItemAccessible(TKxLabelItem* Item) : QAccessibleObject(Item) {}

// LinkInterface registers the links' interfaces with Qt's cache and keeps their ids; they are
// deleted here so that none outlives its label.
TKxLabelItemAccessible::~TKxLabelItemAccessible() {
  for (const auto& [Link, Id] : FLinks) QAccessible::deleteAccessibleInterface(Id);
}

// Null once the item is destroyed, as QAccessibleObject tracks its object weakly while assistive
// tools may still hold this interface. That is why the methods test it first. The cast holds
// because the constructor takes nothing but a TKxLabelItem.
TKxLabelItem* TKxLabelItemAccessible::Item() const { return static_cast<TKxLabelItem*>(object()); }

QWindow* TKxLabelItemAccessible::window() const { return Item() != nullptr ? Item()->window() : nullptr; }

QRect TKxLabelItemAccessible::rect() const {
  const TKxLabelItem* I = Item();
  if (I == nullptr || I->window() == nullptr) return {};
  return OnScreen(*I, I->boundingRect());
}

QAccessibleInterface* TKxLabelItemAccessible::parent() const {
  const TKxLabelItem* I = Item();
  if (I == nullptr) return nullptr;
  // As Qt Quick's items find theirs: the nearest accessible ancestor, else
  // the window.
  for (QQuickItem* P = I->parentItem(); P != nullptr; P = P->parentItem())
    if (QAccessibleInterface* Up = QAccessible::queryAccessibleInterface(P)) return Up;
  return I->window() != nullptr ? QAccessible::queryAccessibleInterface(I->window()) : nullptr;
}

QString TKxLabelItemAccessible::text(QAccessible::Text Type) const {
  const TKxLabelItem* I = Item();
  if (I == nullptr || Type != QAccessible::Name) return {};
  // Accessible.name, when the QML sets one, wins.
  auto* Self = const_cast<TKxLabelItem*>(I);
  if (const QQmlAttachedPropertiesFunc Attached = AccessibleAttached(Self)) {
    // With false, no attached object is created: asking for the name must not put the item into
    // the tree as a side effect.
    if (const QObject* A = qmlAttachedPropertiesObject(Self, Attached, false)) {
      const QString Own = A->property("name").toString();
      if (!Own.isEmpty()) return Own;
    }
  }
  return I->visibleText();
}

QAccessible::Role TKxLabelItemAccessible::role() const { return QAccessible::StaticText; }

QAccessible::State TKxLabelItemAccessible::state() const {
  QAccessible::State S;
  const TKxLabelItem* I = Item();
  if (I == nullptr) {
    S.invalid = true;
    return S;
  }
  S.readOnly = true;
  // A selectable label can take the focus without being a Tab stop, so either condition is enough.
  S.focusable = I->activeFocusOnTab() || I->selectable();
  S.focused = I->hasActiveFocus();
  S.invisible = !I->isVisible();
  S.disabled = !I->isEnabled();
  S.selectableText = I->selectable();
  return S;
}

void* TKxLabelItemAccessible::interface_cast(QAccessible::InterfaceType Type) {
  // The cast to the text interface has to come before the conversion to void*. With two base
  // classes the parts lie at different addresses, and the caller casts the bare pointer straight
  // back to QAccessibleTextInterface.
  if (Type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleObject::interface_cast(Type);
}

int TKxLabelItemAccessible::childCount() const {
  return Item() != nullptr ? static_cast<int>(LinksOf(*Item()).size()) : 0;
}

// Looks the link up by number and makes its interface on first request. Ids are kept instead of
// pointers because Qt's cache owns the interfaces and may have deleted one; such a stale id is
// dropped and a new interface registered.
QAccessibleInterface* TKxLabelItemAccessible::LinkInterface(int LinkIndex) const {
  const auto It = FLinks.find(LinkIndex);
  if (It != FLinks.end()) {
    if (QAccessibleInterface* Known = QAccessible::accessibleInterface(It->second)) return Known;
    FLinks.erase(It);
  }
  auto* Link = new TKxItemLinkAccessible(Item(), LinkIndex);
  FLinks.emplace(LinkIndex, QAccessible::registerAccessibleInterface(Link));
  return Link;
}

QAccessibleInterface* TKxLabelItemAccessible::child(int Index) const {
  if (Item() == nullptr) return nullptr;
  const QList<int> Links = LinksOf(*Item());
  if (Index < 0 || Index >= static_cast<int>(Links.size())) return nullptr;
  // Index counts children while LinkInterface takes a link number: with links 1 and 3, child 1 is
  // link 3.
  return LinkInterface(Links[Index]);
}

// Compares against the interfaces already handed out, without making new ones. A known interface
// whose link has since left the text gives -1 through IndexOfLink.
int TKxLabelItemAccessible::indexOfChild(const QAccessibleInterface* Child) const {
  if (Item() == nullptr) return -1;
  for (const auto& [Link, Id] : FLinks)
    if (QAccessible::accessibleInterface(Id) == Child) return IndexOfLink(*Item(), Link);
  return -1;
}

QAccessibleInterface* TKxLabelItemAccessible::childAt(int X, int Y) const {
  TKxLabelItem* I = Item();
  if (I == nullptr) return nullptr;
  const QPointF Local = I->mapFromGlobal(QPointF(X, Y));
  const int Link = I->linkIndexAt(Local.x(), Local.y());
  // Link 0 means no link at the point. The second test keeps this in step with child(), so that a
  // link not listed as a child is not returned here.
  return Link != 0 && IndexOfLink(*I, Link) >= 0 ? LinkInterface(Link) : nullptr;
}

QAccessibleInterface* TKxLabelItemAccessible::focusChild() const {
  const TKxLabelItem* I = Item();
  if (I == nullptr || !I->hasActiveFocus() || I->focusedLink() == 0 || IndexOfLink(*I, I->focusedLink()) < 0)
    return nullptr;
  return LinkInterface(I->focusedLink());
}

// --- Text interface -----------------------------------------------------------------------

void TKxLabelItemAccessible::selection(int SelectionIndex, int* StartOffset, int* EndOffset) const {
  *StartOffset = 0;
  *EndOffset = 0;
  // The offsets are zeroed before this test, so a wrong index, a destroyed item or an empty
  // selection all report the range 0 to 0.
  if (SelectionIndex != 0 || Item() == nullptr) return;
  const kx::TKxLabel& Engine = TKxLabelItemPrivate::Of(*Item()).Engine();
  if (!Engine.HasSelection()) return;
  *StartOffset = Engine.Selection().From;
  *EndOffset = Engine.Selection().To;
}

int TKxLabelItemAccessible::selectionCount() const {
  return Item() != nullptr && TKxLabelItemPrivate::Of(*Item()).Engine().HasSelection() ? 1 : 0;
}

// The label has a single selection, so adding one replaces whatever was selected.
void TKxLabelItemAccessible::addSelection(int StartOffset, int EndOffset) { setSelection(0, StartOffset, EndOffset); }

void TKxLabelItemAccessible::removeSelection(int SelectionIndex) {
  // Selecting from the caret to itself drops the range but leaves the caret where it was.
  if (SelectionIndex == 0) setCursorPosition(cursorPosition());
}

void TKxLabelItemAccessible::setSelection(int SelectionIndex, int StartOffset, int EndOffset) {
  if (SelectionIndex == 0 && Item() != nullptr) Item()->select(StartOffset, EndOffset);
}

int TKxLabelItemAccessible::cursorPosition() const {
  return Item() != nullptr ? TKxLabelItemPrivate::Of(*Item()).Engine().SelectionPosition() : 0;
}

void TKxLabelItemAccessible::setCursorPosition(int Position) {
  if (Item() != nullptr) Item()->select(Position, Position);
}

QString TKxLabelItemAccessible::text(int StartOffset, int EndOffset) const {
  if (Item() == nullptr) return {};
  return ToQString(TKxLabelItemPrivate::Of(*Item()).Engine().PlainText(StartOffset, EndOffset));
}

int TKxLabelItemAccessible::characterCount() const {
  return Item() != nullptr ? TKxLabelItemPrivate::Of(*Item()).Engine().TextLength() : 0;
}

// Spans the caret places before and after the character, in engine coordinates, then shifts them
// by Origin into the item and maps them to the screen. Offsets outside 0 to TextLength() - 1 give
// an empty rectangle.
QRect TKxLabelItemAccessible::characterRect(int Offset) const {
  const TKxLabelItem* I = Item();
  if (I == nullptr) return {};
  const TKxLabelItemPrivate& P = TKxLabelItemPrivate::Of(*I);
  const kx::TKxLabel& Engine = P.Engine();
  if (Offset < 0 || Offset >= Engine.TextLength()) return {};
  const kx::TCaretPlace From = Engine.PointAtPosition(Offset);
  const kx::TCaretPlace To = Engine.PointAtPosition(Offset + 1);
  // When the next position is already on another line, its X says nothing about this character's
  // width, so the rectangle gets width 0 at From.X.
  const int Right = To.Line == From.Line ? To.X : From.X;
  // In right-to-left text the next caret place lies to the left: From.X 50 and To.X 42 give a left
  // edge of 42 and a width of 8.
  const QRectF Local = QRectF(std::min(From.X, Right), From.Top, std::abs(Right - From.X), From.Bottom - From.Top)
                           .translated(P.Origin());
  return OnScreen(*I, Local);
}

int TKxLabelItemAccessible::offsetAtPoint(const QPoint& Point) const {
  const TKxLabelItem* I = Item();
  if (I == nullptr) return -1;
  const QPointF Local = I->mapFromGlobal(QPointF(Point));
  // Points outside the item give -1 before the engine is asked for a text position.
  if (!I->contains(Local)) return -1;
  const TKxLabelItemPrivate& P = TKxLabelItemPrivate::Of(*I);
  // EnginePoint converts from item to engine coordinates, the opposite direction of the shift by
  // Origin in characterRect.
  const QPoint At = P.EnginePoint(Local);
  return P.Engine().PositionAtPoint(At.x(), At.y());
}

void TKxLabelItemAccessible::scrollToSubstring(int, int) {}

QString TKxLabelItemAccessible::attributes(int Offset, int* StartOffset, int* EndOffset) const {
  *StartOffset = Offset;
  *EndOffset = Offset;
  return {};
}

}  // namespace kxqt
