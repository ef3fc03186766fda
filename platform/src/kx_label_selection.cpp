// SPDX-License-Identifier: MIT
// kxqt::TKxLabel: selecting text and copying it. The engine keeps the
// selection and answers where text is; the widget adds the clipboard, the
// context menu and the focus a keyboard selection needs.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

#include "kx_label_widget_p.h"
#include "kx_qt_convert.h"
#include "kx_qt_label_input.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_label_widget.h"

namespace kxqt {

using detail::ToQString;

bool TKxLabel::selectable() const { return d->Eng->Selectable(); }

// Writing the value it already has returns early, so selectableChanged tells of real changes only.
// The label may be deleted by a handler run inside the engine's call, hence the check of Self
// before d is used again.
void TKxLabel::setSelectable(bool Value) {
  if (Value == d->Eng->Selectable()) return;
  const QPointer<TKxLabel> Self(this);
  d->Eng->SetSelectable(Value);
  if (!Self) return;
  d->LinksChanged();  // the focus policy
  setCursor(Value ? Qt::IBeamCursor : Qt::ArrowCursor);
  emit selectableChanged(Value);
}

bool TKxLabel::hasSelectedText() const { return d->Eng->HasSelection(); }

QString TKxLabel::selectedText() const { return ToQString(d->Eng->SelectedText()); }

// The engine builds the HTML and calls back for each colour it needs as a number. The mask drops
// the alpha byte that rgb() puts on top: opaque red, 0xFFFF0000, becomes 0xFF0000.
QString TKxLabel::selectedHtml() const {
  const QPalette Palette = palette();
  const QPalette::ColorRole Role = foregroundRole();
  return QString::fromStdString(
      d->Eng->SelectedHtml([&](kx::TColor C) -> std::uint32_t { return ToQColor(C, Palette, Role).rgb() & 0xFFFFFF; }));
}

int TKxLabel::selectionStart() const { return hasSelectedText() ? d->Eng->Selection().From : -1; }

// Turns a length into an end position: a start of 3 and a length of 4 reach the engine as 3 and 7.
void TKxLabel::setSelection(int Start, int Length) { d->Eng->SetSelection(Start, Start + Length); }

void TKxLabel::selectAll() { d->Eng->SelectAll(); }

void TKxLabel::copy() const {
  // With nothing selected the clipboard keeps what it holds.
  if (!hasSelectedText()) return;
  auto* Data = new QMimeData;
  Data->setText(selectedText());
  // The charset tells rich-text editors how to read the bytes.
  Data->setHtml(QStringLiteral("<meta charset=\"utf-8\">") + selectedHtml());
  // The clipboard takes ownership of Data, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(Data, QClipboard::Clipboard);
}

QMenu* TKxLabel::createStandardContextMenu(const QPoint& Position) {
  if (!selectable()) return nullptr;
  // Link boxes are compared in the text's coordinates, so the frame and vertical shift come off
  // first. Right and bottom edges are exclusive; Link stays 0 away from links.
  const QPoint P = Position - d->TextOrigin();
  int Link = 0;
  for (const int N : linkNumbers())
    for (const kx::TRect& R : d->Eng->LinkBoxes(N))
      if (P.x() >= R.Left && P.x() < R.Right && P.y() >= R.Top && P.y() < R.Bottom) Link = N;
  auto* Menu = new QMenu(this);
  QAction* Copy = Menu->addAction(tr("&Copy"), this, &TKxLabel::copy);
  Copy->setShortcut(QKeySequence::Copy);
  Copy->setEnabled(hasSelectedText());
  QAction* All = Menu->addAction(tr("Select &All"), this, &TKxLabel::selectAll);
  All->setShortcut(QKeySequence::SelectAll);
  All->setEnabled(d->Eng->TextLength() > 0);
  if (Link != 0) {
    const QString Text = linkText(Link);
    // Text is captured by value, so the entry copies the link as it read when the menu was built.
    Menu->addAction(tr("Copy &Link Text"), this, [Text] { QGuiApplication::clipboard()->setText(Text); });
  }
  return Menu;
}

void TKxLabel::contextMenuEvent(QContextMenuEvent* Event) {
  // Guarded: a handler of an entry may delete the label, and the menu with it.
  const QPointer<QMenu> Menu(createStandardContextMenu(Event->pos()));
  if (!Menu) {
    QWidget::contextMenuEvent(Event);
    return;
  }
  Event->accept();
  Menu->exec(Event->globalPos());
  // exec() runs its own event loop; if the menu died with the label meanwhile, the pointer is null
  // and the delete does nothing.
  delete Menu.data();
}

bool TKxLabelPrivate::SelectionKey(QKeyEvent& Event) {
  if (!Eng->Selectable()) return false;
  // Copy counts as handled even with nothing selected.
  if (Event.matches(QKeySequence::Copy)) {
    Q.copy();
    return true;
  }
  kx::TKey Key = kx::vkNone;
  kx::TShiftState Shift = 0;
  if (!detail::ToSelectionKey(Event, Key, Shift)) return false;
  return Eng->SelectionKeyDown(Key, Shift);
}

}  // namespace kxqt
