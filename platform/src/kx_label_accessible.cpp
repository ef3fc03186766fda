// SPDX-License-Identifier: MIT
#include "kx_label_accessible.h"

#include <QAccessibleActionInterface>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "kx_label_widget_p.h"
#include "kxqt/kx_label_widget.h"

namespace kxqt {
namespace {

// One link of a label. It holds the label weakly and its link number, and
// reads everything else from the label when asked.
class TKxLinkAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // LinkIndex is the label's own link number, not a position in its child list; IndexOfLink turns
  // one into the other.
  TKxLinkAccessible(TKxLabel* Label, int LinkIndex) : FLabel(Label), FLinkIndex(LinkIndex) {}

  // Link numbers are read afresh, so an interface kept by a client turns invalid once the label is
  // gone or stops listing this number.
  bool isValid() const override {
    if (!FLabel) return false;
    const QList<int> Links = FLabel->linkNumbers();
    return std::find(Links.begin(), Links.end(), FLinkIndex) != Links.end();
  }
  // A link has no QObject of its own, which is why NotifyLinkFocus sends its event through the
  // label with a child index.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    if (!FLabel) return nullptr;
    const QWidget* Top = FLabel->window();
    // windowHandle() is null until the top-level widget has a native window.
    return Top != nullptr ? Top->windowHandle() : nullptr;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return FLabel ? QAccessible::queryAccessibleInterface(FLabel.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text Type) const override {
    if (!FLabel || Type != QAccessible::Name) return {};
    return FLabel->linkText(FLinkIndex);
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!FLabel) return {};
    const QRect Local = FLabel->linkBounds(FLinkIndex);
    // Without this a link with no area would be reported as an empty rectangle at a real screen
    // position.
    if (Local.isEmpty()) return {};
    // linkBounds is in the label's coordinates and clients expect screen ones; only the corner is
    // mapped, the size carries over.
    return QRect(FLabel->mapToGlobal(Local.topLeft()), Local.size());
  }
  QAccessible::Role role() const override { return QAccessible::Link; }
  QAccessible::State state() const override {
    QAccessible::State S;
    S.linked = true;
    if (!FLabel) {
      S.invalid = true;
      return S;
    }
    S.focusable = FLabel->keyboardLinks();
    // Both are needed: the label may remember a focused link while the keyboard focus is in
    // another widget.
    S.focused = FLabel->hasFocus() && FLabel->focusedLink() == FLinkIndex;
    S.invisible = !FLabel->isVisible() || FLabel->linkBounds(FLinkIndex).isEmpty();
    S.disabled = !FLabel->isEnabled();
    return S;
  }

  void* interface_cast(QAccessible::InterfaceType Type) override {
    // The cast matters: the action interface is the second base, so its address differs from that
    // of this, and a void pointer cannot be adjusted later.
    if (Type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& Name) override {
    if (Name == pressAction() && FLabel && FLabel->isEnabled()) FLabel->activateLink(FLinkIndex);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  int LinkIndex() const { return FLinkIndex; }

 private:
  // Turns null when the label is destroyed, since a client may still ask afterwards; methods that
  // read the label test it first.
  QPointer<TKxLabel> FLabel;
  int FLinkIndex;
};

// Returning null for other objects lets Qt go on to its other factories.
QAccessibleInterface* LabelFactory(const QString&, QObject* Object) {
  if (auto* Label = qobject_cast<TKxLabel*>(Object)) return new TKxLabelAccessible(Label);
  return nullptr;
}

// Position of a link number in the label's current list, or -1. With links 3 and 7 listed, 7 gives
// 1 and 5 gives -1.
int IndexOfLink(const TKxLabel& Label, int LinkIndex) {
  const QList<int> Links = Label.linkNumbers();
  const auto It = std::find(Links.begin(), Links.end(), LinkIndex);
  return It == Links.end() ? -1 : static_cast<int>(It - Links.begin());
}

}  // namespace

void InstallLabelAccessibility() {
  static const bool Installed = [] {
    QAccessible::installFactory(LabelFactory);
    return true;
  }();
  (void)Installed;
}

void NotifyLinkFocus(TKxLabel& Label, int LinkIndex) {
  // Link numbers start above 0; focusedLink() is 0 when no link has the focus.
  if (!QAccessible::isActive() || LinkIndex <= 0) return;
  const int Index = IndexOfLink(Label, LinkIndex);
  if (Index < 0) return;
  QAccessibleEvent Event(&Label, QAccessible::Focus);
  // The event takes a child index as child() does, so the link number must be translated first.
  Event.setChild(Index);
  QAccessible::updateAccessibility(&Event);
}

// The accessible name falls back to the visible text, so a new text is announced as a new name.
void NotifyLabelTextChanged(TKxLabel& Label) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent Event(&Label, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&Event);
}

void NotifyTextSelection(TKxLabel& Label) {
  if (!QAccessible::isActive()) return;
  const kx::TTextRange R = TKxLabelPrivate::Of(Label).Engine().Selection();
  QAccessibleTextSelectionEvent Event(&Label, R.From, R.To);
  // The event's constructor puts the cursor at the end of the range; the engine's own position
  // replaces that.
  Event.setCursorPosition(TKxLabelPrivate::Of(Label).Engine().SelectionPosition());
  QAccessible::updateAccessibility(&Event);
}

TKxLabelAccessible::TKxLabelAccessible(TKxLabel* Label) : QAccessibleWidget(Label, QAccessible::StaticText) {}

TKxLabelAccessible::~TKxLabelAccessible() {
  // The link interfaces belong to Qt's registry, not to this object, so they are removed there by
  // id.
  for (const auto& [Link, Id] : FLinks) QAccessible::deleteAccessibleInterface(Id);
}

// The cast holds because the constructor accepts nothing but a TKxLabel.
TKxLabel* TKxLabelAccessible::Label() const { return static_cast<TKxLabel*>(widget()); }

QString TKxLabelAccessible::text(QAccessible::Text Type) const {
  if (Type == QAccessible::Name) {
    const QString Own = widget()->accessibleName();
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

// Hands out one interface per link number and reuses it, so clients see a stable object. As the
// interface reads its text from the label when asked, a reused one follows a changed text.
QAccessibleInterface* TKxLabelAccessible::LinkInterface(int LinkIndex) const {
  const auto It = FLinks.find(LinkIndex);
  if (It != FLinks.end()) {
    if (QAccessibleInterface* Known = QAccessible::accessibleInterface(It->second)) return Known;
    // Qt no longer knows this id. The stale entry must go first, as emplace would not overwrite
    // it.
    FLinks.erase(It);
  }
  auto* Link = new TKxLinkAccessible(Label(), LinkIndex);
  // Registering passes ownership to Qt; only the id is kept here.
  FLinks.emplace(LinkIndex, QAccessible::registerAccessibleInterface(Link));
  return Link;
}

QAccessibleInterface* TKxLabelAccessible::child(int Index) const {
  const QList<int> Links = Label()->linkNumbers();
  if (Index < 0 || Index >= static_cast<int>(Links.size())) return nullptr;
  return LinkInterface(Links[Index]);
}

// Searches the interfaces handed out so far. One whose link has since left the label gives -1.
int TKxLabelAccessible::indexOfChild(const QAccessibleInterface* Child) const {
  for (const auto& [Link, Id] : FLinks)
    if (QAccessible::accessibleInterface(Id) == Child) return IndexOfLink(*Label(), Link);
  return -1;
}

QAccessibleInterface* TKxLabelAccessible::childAt(int X, int Y) const {
  // Screen to label to text coordinates, which are what the engine's link boxes use.
  const QPoint Local = Label()->mapFromGlobal(QPoint(X, Y)) - TKxLabelPrivate::Of(*Label()).TextOrigin();
  for (const int Link : Label()->linkNumbers())
    for (const kx::TRect& R : TKxLabelPrivate::Of(*Label()).Engine().LinkBoxes(Link))
      if (R.Left <= Local.x() && Local.x() < R.Right && R.Top <= Local.y() && Local.y() < R.Bottom)
        return LinkInterface(Link);
  return nullptr;
}

QAccessibleInterface* TKxLabelAccessible::focusChild() const {
  const TKxLabel* L = Label();
  if (!L->hasFocus() || L->focusedLink() == 0 || IndexOfLink(*L, L->focusedLink()) < 0) return nullptr;
  return LinkInterface(L->focusedLink());
}

// --- Text interface ---------------------------------------------------------

void* TKxLabelAccessible::interface_cast(QAccessible::InterfaceType Type) {
  if (Type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(Type);
}

void TKxLabelAccessible::selection(int SelectionIndex, int* StartOffset, int* EndOffset) const {
  *StartOffset = 0;
  *EndOffset = 0;
  // The outputs are already zero, so a wrong index or no selection reads as an empty range.
  if (SelectionIndex != 0 || !Label()->hasSelectedText()) return;
  const kx::TTextRange R = TKxLabelPrivate::Of(*Label()).Engine().Selection();
  *StartOffset = R.From;
  *EndOffset = R.To;
}

int TKxLabelAccessible::selectionCount() const { return Label()->hasSelectedText() ? 1 : 0; }

// There is at most one selection, so adding one replaces it.
void TKxLabelAccessible::addSelection(int StartOffset, int EndOffset) { setSelection(0, StartOffset, EndOffset); }

void TKxLabelAccessible::removeSelection(int SelectionIndex) {
  // Asks for a selection of length 0 at the cursor, which leaves the cursor where it was.
  if (SelectionIndex == 0) setCursorPosition(cursorPosition());
}

void TKxLabelAccessible::setSelection(int SelectionIndex, int StartOffset, int EndOffset) {
  // Offsets become start and length: 4 to 9 is passed on as 4 and 5.
  if (SelectionIndex == 0) Label()->setSelection(StartOffset, EndOffset - StartOffset);
}

int TKxLabelAccessible::cursorPosition() const { return TKxLabelPrivate::Of(*Label()).Engine().SelectionPosition(); }

void TKxLabelAccessible::setCursorPosition(int Position) { Label()->setSelection(Position, 0); }

QString TKxLabelAccessible::text(int StartOffset, int EndOffset) const {
  const std::u16string T = TKxLabelPrivate::Of(*Label()).Engine().PlainText(StartOffset, EndOffset);
  // Copies the characters, since T ends with this call.
  return QString(reinterpret_cast<const QChar*>(T.data()), static_cast<qsizetype>(T.size()));
}

int TKxLabelAccessible::characterCount() const { return TKxLabelPrivate::Of(*Label()).Engine().TextLength(); }

QRect TKxLabelAccessible::characterRect(int Offset) const {
  const kx::TKxLabel& Engine = TKxLabelPrivate::Of(*Label()).Engine();
  // The text's end is a caret position but has no character; this also keeps Offset + 1 within the
  // text.
  if (Offset < 0 || Offset >= Engine.TextLength()) return {};
  const kx::TCaretPlace From = Engine.PointAtPosition(Offset);
  const kx::TCaretPlace To = Engine.PointAtPosition(Offset + 1);
  // If the next position is on another line, its X says nothing about this character's width, so
  // the result has width 0 but keeps the line's height.
  const int Right = To.Line == From.Line ? To.X : From.X;
  const QPoint Origin = TKxLabelPrivate::Of(*Label()).TextOrigin();
  // QRect's corner form includes both corners, hence the - 1: X from 10 to 18 covers 10..17, width
  // 8. The min and max give the same box when the caret moves leftwards, from 18 to 10.
  const QRect Local =
      QRect(QPoint(std::min(From.X, Right), From.Top), QPoint(std::max(From.X, Right) - 1, From.Bottom - 1))
          .translated(Origin);
  return QRect(Label()->mapToGlobal(Local.topLeft()), Local.size());
}

int TKxLabelAccessible::offsetAtPoint(const QPoint& Point) const {
  const QPoint Local = Label()->mapFromGlobal(Point) - TKxLabelPrivate::Of(*Label()).TextOrigin();
  // Tested against the whole label, not the text: a point in the label but beside the text still
  // goes to the engine.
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
