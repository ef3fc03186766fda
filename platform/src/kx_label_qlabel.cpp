// SPDX-License-Identifier: MIT
// QLabel's names for what the label widget has under its own (wordWrap is
// inline in the header): the alignment with its vertical part, margin and
// indent as part of the text frame, and the text interaction flags mapped
// onto selectable and keyboardLinks.
#include <QPointer>

#include "kx_label_widget_p.h"
#include "kx_qt_convert.h"
#include "kxqt/kx_label_widget.h"

namespace kxqt {

namespace {

constexpr Qt::TextInteractionFlags kSelecting = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;

}  // namespace

Qt::Alignment TKxLabel::alignment() const {
  return textAlignment() | (d->Vertical ? d->Vertical : Qt::Alignment(Qt::AlignTop));
}

void TKxLabel::setAlignment(Qt::Alignment Value) {
  const Qt::Alignment Vertical = Value & Qt::AlignBottom    ? Qt::AlignBottom
                                 : Value & Qt::AlignVCenter ? Qt::AlignVCenter
                                                            : Qt::AlignTop;
  const QPointer<TKxLabel> Self(this);
  setTextAlignment(Value);
  if (!Self) return;
  if (Vertical == d->Vertical) return;
  d->Vertical = Vertical;
  d->UpdateTextFrame();  // the indent may go to another side
  update();
  emit alignmentChanged(alignment());
}

int TKxLabel::margin() const { return d->Margin; }

void TKxLabel::setMargin(int Value) {
  if (Value == d->Margin) return;
  d->Margin = Value;
  const QPointer<TKxLabel> Self(this);
  d->UpdateTextFrame();
  if (Self) emit marginChanged(Value);
}

int TKxLabel::indent() const { return d->Indent; }

void TKxLabel::setIndent(int Value) {
  if (Value == d->Indent) return;
  d->Indent = Value;
  const QPointer<TKxLabel> Self(this);
  d->UpdateTextFrame();
  if (Self) emit indentChanged(Value);
}

Qt::TextInteractionFlags TKxLabel::textInteractionFlags() const {
  Qt::TextInteractionFlags Flags;
  if (selectable()) Flags |= kSelecting;
  if (keyboardLinks()) Flags |= Qt::LinksAccessibleByKeyboard;
  if (d->MouseLinks) Flags |= Qt::LinksAccessibleByMouse;
  return Flags;
}

void TKxLabel::setTextInteractionFlags(Qt::TextInteractionFlags Flags) {
  const Qt::TextInteractionFlags Was = textInteractionFlags();
  d->MouseLinks = Flags.testFlag(Qt::LinksAccessibleByMouse);
  const QPointer<TKxLabel> Self(this);
  setSelectable((Flags & kSelecting) != 0);
  if (Self) setKeyboardLinks(Flags.testFlag(Qt::LinksAccessibleByKeyboard));
  if (Self && textInteractionFlags() != Was) emit textInteractionFlagsChanged(textInteractionFlags());
}

}  // namespace kxqt
