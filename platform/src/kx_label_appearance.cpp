// SPDX-License-Identifier: MIT
// The label widget's colours and fonts: taken from the parent or set on
// the label, and the link fonts as the widget derives them from the text
// font, the link colours and what was written explicitly.
#include "kxqt/kx_label_widget.h"

#include <QPointer>

#include "kx_label_widget_p.h"
#include "kx_qt_convert.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"

namespace kxqt {

void TKxLabelPrivate::TakeParentColor() {
  const QWidget* P = Q.parentWidget();
  if (P == nullptr) return;
  const kx::TColor C = ParentColorOf(*P);
  if (C == Eng->Color()) return;
  Eng->SetColor(C);
  NotifyChildrenAppearanceChanged(Q);
  emit Q.colorChanged(Q.color());
}

void TKxLabelPrivate::TakeParentFont() {
  const QWidget* P = Q.parentWidget();
  // A window of its own draws in the font Qt gives it (the application's),
  // which is what font() reports.
  SetTextFont(P != nullptr ? ParentFontOf(*P) : WithQtFont(Eng->Font(), Q.font()));
}

void TKxLabelPrivate::SetTextFont(const kx::TFont& Font) {
  if (Font == Eng->Font()) return;
  Synced();
  // One rebuild for the text font and the link fonts that follow it.
  Batch([&] {
    Eng->SetFont(Font);
    UpdateLinkFonts();
  });
  Settle();
  ContentChanged();
  NotifyChildrenAppearanceChanged(Q);
}

kx::TFont TKxLabelPrivate::LinkFont(int I) const {
  const std::optional<QFont>& Written = ExplicitLinkFont[static_cast<std::size_t>(I)];
  // QLabel's HTML links are underlined (its Markdown links not); the
  // markup's only under the mouse.
  const bool Underline = I != 0 || Eng->TextFormat() == kx::tfHtml;
  return DerivedLinkFont(Eng->Font(), Underline, LinkColorOf(I), Written ? &*Written : nullptr);
}

void TKxLabelPrivate::UpdateLinkFonts() {
  const kx::TFont Normal = LinkFont(0);
  const kx::TFont Hover = LinkFont(1);
  const kx::TFont OldNormal = Eng->LinkFontNormal();
  const kx::TFont OldHover = Eng->LinkFontHover();
  if (Normal == OldNormal && Hover == OldHover) return;
  // One rebuild for both; it repaints only the links when nothing else
  // moved.
  Synced().SetLinkFonts(Normal, Hover);
  Settle();
  ContentChanged();
  const QPointer<TKxLabel> Self(&Q);
  auto Shape = [](kx::TFont F) {
    F.Color = kx::clNone;
    return F;
  };
  if (Shape(Normal) != Shape(OldNormal)) emit Q.linkFontNormalChanged(Q.linkFontNormal());
  if (Self && Shape(Hover) != Shape(OldHover)) emit Q.linkFontHoverChanged(Q.linkFontHover());
}

void TKxLabel::resetColor() {
  // As a new label: the window system colour, replaced by the parent's
  // colour when there is a parent.
  const QPointer<TKxLabel> Self(this);
  d->SetOwnColor(kx::clWindow);
  if (Self) setParentColor(true);
}

void TKxLabelPrivate::SetOwnColor(kx::TColor C) {
  const bool WasParent = OwnParentColor;
  OwnParentColor = false;
  const QPointer<TKxLabel> Self(&Q);
  if (C != Eng->Color()) {
    Eng->SetColor(C);
    NotifyChildrenAppearanceChanged(Q);
    if (Self) emit Q.colorChanged(Q.color());
  }
  if (Self) UpdateOpaquePaint();  // it paints a ground of its own now
  if (Self && WasParent) emit Q.parentColorChanged(false);
}

bool TKxLabel::parentColor() const { return d->OwnParentColor; }

void TKxLabel::setParentColor(bool Value) {
  if (Value == d->OwnParentColor) return;
  d->OwnParentColor = Value;
  const QPointer<TKxLabel> Self(this);
  if (Value) d->TakeParentColor();
  if (!Self) return;
  d->UpdateOpaquePaint();
  update();
  emit parentColorChanged(Value);
}

bool TKxLabel::parentFont() const { return d->OwnParentFont; }

void TKxLabel::setParentFont(bool Value) {
  if (Value == d->OwnParentFont) return;
  d->OwnParentFont = Value;
  if (Value) {
    // A Qt font set on the label earlier would otherwise be taken again at
    // the next font change; inherit the Qt font as well.
    if (testAttribute(Qt::WA_SetFont)) QWidget::setFont(QFont());
    d->TakeParentFont();
  }
  emit parentFontChanged(Value);
}

QFont TKxLabel::linkFontNormal() const { return ToPointFont(d->Eng->LinkFontNormal()); }

void TKxLabel::setLinkFontNormal(const QFont& Value) {
  d->ExplicitLinkFont[0] = Value;
  d->UpdateLinkFonts();
}

void TKxLabel::resetLinkFontNormal() {
  d->ExplicitLinkFont[0].reset();
  d->UpdateLinkFonts();
}

QFont TKxLabel::linkFontHover() const { return ToPointFont(d->Eng->LinkFontHover()); }

void TKxLabel::setLinkFontHover(const QFont& Value) {
  d->ExplicitLinkFont[1] = Value;
  d->UpdateLinkFonts();
}

void TKxLabel::resetLinkFontHover() {
  d->ExplicitLinkFont[1].reset();
  d->UpdateLinkFonts();
}

QColor TKxLabel::linkColorNormal() const { return ToQColor(d->LinkColorOf(0), palette()); }

// A colour written is the link's from now on, whatever the format.
void TKxLabel::setLinkColorNormal(const QColor& Value) {
  const kx::TColor C = FromQColor(Value);
  const kx::TColor Was = d->LinkColorOf(0);
  d->ExplicitLinkColor[0] = true;
  d->LinkColor[0] = C;
  if (C == Was) return;
  const QPointer<TKxLabel> Self(this);
  d->UpdateLinkFonts();
  if (Self) emit linkColorNormalChanged(linkColorNormal());
}

QColor TKxLabel::linkColorHover() const { return ToQColor(d->LinkColorOf(1), palette()); }

void TKxLabel::setLinkColorHover(const QColor& Value) {
  const kx::TColor C = FromQColor(Value);
  const kx::TColor Was = d->LinkColorOf(1);
  d->ExplicitLinkColor[1] = true;
  d->LinkColor[1] = C;
  if (C == Was) return;
  const QPointer<TKxLabel> Self(this);
  d->UpdateLinkFonts();
  if (Self) emit linkColorHoverChanged(linkColorHover());
}

}  // namespace kxqt
