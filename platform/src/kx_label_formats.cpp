// SPDX-License-Identifier: MIT
// The label widget's text formats: QLabel's textFormat mapped onto the
// core's formats (Qt::AutoText decided by Qt::mightBeRichText, as QLabel
// decides it), the buddy and its '&' mnemonic, QLabel's clear() and
// setNum(), and the links' palette colours of the QLabel formats.
#include <QAbstractButton>
#include <QKeySequence>
#include <QPointer>
#include <QShortcutEvent>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "kx_label_widget_p.h"
#include "kx_qt_convert.h"
#include "kxqt/kx_label_widget.h"

namespace kxqt {

namespace {

// The palette's Link role as a system colour (resolved at each paint, in
// the palette's current colour group).
constexpr kx::TColor kPaletteLink = kx::SystemColor(0x1A);

}  // namespace

kx::TTextFormat TKxLabelPrivate::CoreFormat(const QString& Text) const {
  if (Markup) return kx::tfMarkup;
  switch (Format) {
    case Qt::PlainText: return kx::tfPlain;
    case Qt::RichText: return kx::tfHtml;
    case Qt::MarkdownText: return kx::tfMarkdown;
    case Qt::AutoText: return Qt::mightBeRichText(Text) ? kx::tfHtml : kx::tfPlain;
    default: return kx::tfMarkup;
  }
}

void TKxLabelPrivate::ApplyTextFormat(const QString& Text) {
  const kx::TTextFormat F = CoreFormat(Text);
  const bool Mnemonics = Buddy != nullptr && F != kx::tfMarkup;
  if (F == Eng->TextFormat() && Mnemonics == Eng->Mnemonics()) return;
  const QPointer<TKxLabel> Self(&Q);
  Synced().SetTextFormat(F, Mnemonics);
  if (!Self) return;
  Settle();
  UpdateLinkFonts();  // the palette's link colour goes with the QLabel formats
  if (!Self) return;
  ContentChanged();
  LinksChanged();
  ReportHover();
}

Qt::TextFormat TKxLabel::textFormat() const { return d->Format; }

void TKxLabel::setTextFormat(Qt::TextFormat Format) {
  const bool WasMarkup = d->Markup;
  const bool Changed = Format != d->Format;
  if (!WasMarkup && !Changed) return;
  d->Format = Format;
  d->Markup = false;
  const QPointer<TKxLabel> Self(this);
  d->ApplyTextFormat(caption());
  if (!Self) return;
  d->UpdateMnemonic();
  if (Changed) emit textFormatChanged(Format);
  if (Self && WasMarkup) emit markupTextChanged(false);
}

bool TKxLabel::markupText() const { return d->Markup; }

void TKxLabel::setMarkupText(bool On) {
  if (On == d->Markup) return;
  d->Markup = On;
  const QPointer<TKxLabel> Self(this);
  d->ApplyTextFormat(caption());
  if (!Self) return;
  d->UpdateMnemonic();
  emit markupTextChanged(On);
}

void TKxLabel::clear() { setCaption(QString()); }

void TKxLabel::setNum(int Number) { setCaption(QString::number(Number)); }

void TKxLabel::setNum(double Number) { setCaption(QString::number(Number)); }

// --- Buddy and mnemonic ----------------------------------------------------------

QWidget* TKxLabel::buddy() const { return d->Buddy; }

void TKxLabel::setBuddy(QWidget* Buddy) {
  d->Buddy = Buddy;
  const QPointer<TKxLabel> Self(this);
  d->ApplyTextFormat(caption());
  if (Self) d->UpdateMnemonic();
}

void TKxLabelPrivate::UpdateMnemonic() {
  if (ShortcutId != 0) Q.releaseShortcut(ShortcutId);
  ShortcutId = 0;
  if (Buddy == nullptr || Eng->TextFormat() == kx::tfMarkup) return;
  // The text as written, with its '&'s: Qt reads the HTML and Markdown as
  // QLabel would, QKeySequence finds the letter.
  QString Text = Q.caption();
  if (Eng->TextFormat() == kx::tfHtml) {
    Text = QTextDocumentFragment::fromHtml(Text).toPlainText();
  } else if (Eng->TextFormat() == kx::tfMarkdown) {
    QTextDocument Doc;
    Doc.setMarkdown(Text);
    Text = Doc.toPlainText();
  }
  const QKeySequence Key = QKeySequence::mnemonic(Text);
  if (!Key.isEmpty()) ShortcutId = Q.grabShortcut(Key);
}

bool TKxLabelPrivate::Shortcut(int Id) {
  if (Id != ShortcutId || ShortcutId == 0 || Buddy == nullptr) return false;
  // As QLabel: the buddy takes the focus, a button is clicked.
  QWidget* W = Buddy;
  if (W->focusPolicy() != Qt::NoFocus) W->setFocus(Qt::ShortcutFocusReason);
  if (auto* Button = qobject_cast<QAbstractButton*>(W))
    Button->animateClick();
  else
    Q.window()->setAttribute(Qt::WA_KeyboardFocusChange);
  return true;
}

// --- Link colours ------------------------------------------------------------------

bool TKxLabelPrivate::PaletteLinks() const { return PaletteLinkColors || Eng->TextFormat() != kx::tfMarkup; }

kx::TColor TKxLabelPrivate::LinkColorOf(int I) const {
  const auto K = static_cast<std::size_t>(I);
  if (ExplicitLinkColor[K]) return LinkColor[K];
  // QLabel's links: the palette's Link colour, also under the mouse.
  if (PaletteLinks()) return kPaletteLink;
  return I == 0 ? kx::clBlue : kx::clRed;
}

bool TKxLabel::paletteLinkColors() const { return d->PaletteLinkColors; }

void TKxLabel::setPaletteLinkColors(bool Use) {
  if (Use == d->PaletteLinkColors) return;
  d->PaletteLinkColors = Use;
  const QPointer<TKxLabel> Self(this);
  d->UpdateLinkFonts();
  if (Self) emit paletteLinkColorsChanged(Use);
}

}  // namespace kxqt
