// SPDX-License-Identifier: MIT
// The label widget: construction, the properties (forwarded to the engine)
// and Qt's events. Geometry, appearance, painting and the mouse have files
// of their own, as have selection, keyboard and accessibility.
#include "kxqt/kx_label_widget.h"

#include <QHelpEvent>
#include <QPointer>
#include <QShortcutEvent>

#include "kx_label_accessible.h"
#include "kx_label_widget_p.h"
#include "kx_qt_convert.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"

namespace kxqt {

using detail::FromAlignment;
using detail::ToAlignment;
using detail::ToQString;
using detail::View;

// --- Private side ---------------------------------------------------------------

TKxLabelPrivate::TKxLabelPrivate(TKxLabel& Owner) : Q(Owner) {}

TKxLabelPrivate::~TKxLabelPrivate() = default;

void TKxLabelPrivate::Init() {
  KnownBounds = TextBoundsOf(Q.geometry());
  Eng = std::make_unique<kx::TKxLabel>(Host, kx::TFont{});
  Given = Q.width();
  Eng->OnHeightChanged = [this](kx::TKxLabel&) { emit Q.heightChanged(); };
  Eng->OnWidthChanged = [this](kx::TKxLabel&) { emit Q.widthChanged(); };
  Eng->OnSelectionChanged = [this](kx::TKxLabel&) {
    NotifyTextSelection(Q);
    emit Q.selectionChanged();
  };
  Eng->OnLinkClicked = [this](kx::TKxLabel&, std::int32_t LinkIndex, std::u16string LinkText) {
    LinkActivated(LinkIndex, ToQString(LinkText));
  };
}

// --- Construction -------------------------------------------------------------

TKxLabel::TKxLabel(QWidget* Parent, Qt::WindowFlags Flags)
    : QWidget(Parent, Flags), d(std::make_unique<TKxLabelPrivate>(*this)) {
  EnsureFonts();
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);  // until keyboard links are on and there are links
  InstallLabelAccessibility();
  d->Init();
  d->UpdateSizePolicy();
  d->FollowDevicePixelRatio();
  if (parentWidget() != nullptr) {
    d->TakeParentColor();
    d->TakeParentFont();
  } else {
    // A window of its own: the application's font, the one font() reports,
    // kept until the first caption or property lays the label out (a new
    // label is 100 x 13).
    d->Loading = true;
    d->TakeParentFont();
    d->Loading = false;
  }
  d->UpdateOpaquePaint();
}

TKxLabel::TKxLabel(const QString& Caption, QWidget* Parent, Qt::WindowFlags Flags) : TKxLabel(Parent, Flags) {
  setCaption(Caption);
}

TKxLabel::~TKxLabel() {
  if (d->WatchedParent) d->WatchedParent->removeEventFilter(this);
  d->Eng.reset();
}

// --- Properties -----------------------------------------------------------------

QString TKxLabel::caption() const { return ToQString(d->Eng->Caption()); }

void TKxLabel::setCaption(const QString& Value) {
  if (View(Value) == d->Eng->Caption()) return;
  const QPointer<TKxLabel> Self(this);
  if (!d->Markup && d->Format == Qt::AutoText) d->ApplyTextFormat(Value);
  if (!Self) return;
  d->Synced().SetCaption(View(Value));
  d->Settle();
  d->ContentChanged();
  d->LinksChanged();
  d->UpdateMnemonic();
  d->ReportHover();
  emit captionChanged(Value);
}

QByteArray TKxLabel::captionUTF8() const {
  const std::string& S = d->Eng->CaptionUTF8();
  return QByteArray(S.data(), static_cast<qsizetype>(S.size()));
}

void TKxLabel::setCaptionUTF8(const QByteArray& Value) {
  const std::string_view Bytes(Value.constData(), static_cast<std::size_t>(Value.size()));
  if (Bytes == d->Eng->CaptionUTF8()) return;
  const QPointer<TKxLabel> Self(this);
  if (!d->Markup && d->Format == Qt::AutoText) d->ApplyTextFormat(QString::fromUtf8(Value));
  if (!Self) return;
  d->Synced().SetCaptionUTF8(Bytes);
  d->Settle();
  d->ContentChanged();
  d->LinksChanged();
  d->UpdateMnemonic();
  d->ReportHover();
  emit captionChanged(caption());
}

bool TKxLabel::autoSizeWidth() const { return d->Eng->AutoSizeWidth(); }

void TKxLabel::setAutoSizeWidth(bool Value) {
  if (Value == autoSizeWidth()) return;
  kx::TKxLabel& E = d->Synced();
  if (E.MaxWidth() != 0 && E.AutoSizeWidth()) {
    // Words shortened to fit MaxWidth come back whole.
    d->Batch([&] { E.SetAutoSizeWidth(Value); });
  } else {
    E.SetAutoSizeWidth(Value);
  }
  // Without autoSizeWidth the label shows the width it was given, not the
  // one the text gave it.
  const int GivenText = d->Given - d->Frame.left() - d->Frame.right();
  if (!Value && E.Width() != GivenText) E.SetWidth(GivenText);
  d->Settle();
  d->UpdateSizePolicy();
  d->ContentChanged();
  const QPointer<TKxLabel> Self(this);
  emit autoSizeWidthChanged(Value);
  if (Self) emit wordWrapChanged(!Value);
}

bool TKxLabel::autoSizeHeight() const { return d->Eng->AutoSizeHeight(); }

void TKxLabel::setAutoSizeHeight(bool Value) {
  if (Value == autoSizeHeight()) return;
  d->Synced().SetAutoSizeHeight(Value);
  d->Settle();
  emit autoSizeHeightChanged(Value);
}

int TKxLabel::maxWidth() const { return d->Eng->MaxWidth(); }

void TKxLabel::setMaxWidth(int Value) {
  if (Value == maxWidth()) return;
  kx::TKxLabel& E = d->Synced();
  if (E.MaxWidth() != 0 && E.AutoSizeWidth()) {
    // Words shortened to fit the old MaxWidth are built whole again.
    d->Batch([&] { E.SetMaxWidth(Value); });
  } else {
    E.SetMaxWidth(Value);
  }
  d->Settle();
  d->ContentChanged();
  emit maxWidthChanged(Value);
}

bool TKxLabel::compressSpaces() const { return d->Eng->CompressSpaces(); }

void TKxLabel::setCompressSpaces(bool Value) {
  if (Value == compressSpaces()) return;
  d->Synced().SetCompressSpaces(Value);
  d->Settle();
  d->ContentChanged();
  emit compressSpacesChanged(Value);
}

Qt::Alignment TKxLabel::textAlignment() const { return FromAlignment(d->Eng->TextAlignment()); }

void TKxLabel::setTextAlignment(Qt::Alignment Value) {
  const kx::TAlignment A = ToAlignment(Value);
  if (A == d->Eng->TextAlignment()) return;
  d->Synced().SetTextAlignment(A);
  d->Settle();
  if (d->Indent > 0) d->UpdateTextFrame();  // the indent goes with the alignment
  const QPointer<TKxLabel> Self(this);
  emit textAlignmentChanged(textAlignment());
  if (Self) emit alignmentChanged(alignment());
}

Qt::LayoutDirection TKxLabel::textDirection() const {
  switch (d->Eng->TextDirection()) {
    case kx::tdLeftToRight: return Qt::LeftToRight;
    case kx::tdRightToLeft: return Qt::RightToLeft;
    case kx::tdAuto: break;
  }
  return Qt::LayoutDirectionAuto;
}

void TKxLabel::setTextDirection(Qt::LayoutDirection Value) {
  const kx::TTextDirection D = Value == Qt::LeftToRight   ? kx::tdLeftToRight
                               : Value == Qt::RightToLeft ? kx::tdRightToLeft
                                                          : kx::tdAuto;
  if (D == d->Eng->TextDirection()) return;
  d->Synced().SetTextDirection(D);
  d->Settle();
  d->ContentChanged();
  emit textDirectionChanged(textDirection());
}

int TKxLabel::tabWidth() const { return d->Eng->TabWidth(); }

void TKxLabel::setTabWidth(int Value) {
  if (Value == tabWidth()) return;
  d->Synced().SetTabWidth(Value);
  d->Settle();
  d->ContentChanged();
  emit tabWidthChanged(Value);
}

int TKxLabel::textHeight() const { return d->Eng->TextHeight(); }

QColor TKxLabel::color() const { return ToQColor(d->Eng->Color(), palette()); }

void TKxLabel::setColor(const QColor& Value) { d->SetOwnColor(FromQColor(Value)); }

kx::TColor TKxLabel::KxColor() const { return d->Eng->Color(); }

const kx::TFont& TKxLabel::KxFont() const { return d->Eng->Font(); }

QString TKxLabel::linkText(int LinkIndex) const { return ToQString(d->Eng->GetLinkText(LinkIndex)); }

void TKxLabel::beginLoading() { d->Loading = true; }

void TKxLabel::endLoading() {
  if (!d->Loading) return;
  d->Loading = false;
  const QPointer<TKxLabel> Self(this);
  d->Synced().Loaded();
  if (!Self) return;
  d->Settle();
  d->ContentChanged();
  d->LinksChanged();
}

bool TKxLabel::isLoading() const { return d->Loading; }

bool TKxLabel::event(QEvent* Event) {
  if (!d || !d->Eng) return QWidget::event(Event);
  switch (Event->type()) {
    // Input may lay the text out again (a hover font, keyboard links): a
    // geometry given while the label was hidden, of which Qt tells it only
    // when it is shown, is taken first, as a property write takes it.
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Leave:
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::FocusOut: d->GeometryChangedFromOutside(); break;
    case QEvent::Polish:  // a style sheet applies from now on
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange: {
      const bool Handled = QWidget::event(Event);
      d->UpdateTextFrame();
      d->UpdateOpaquePaint();
      return Handled;
    }
    case QEvent::ParentChange:
      d->WatchParent();
      if (d->OwnParentColor) d->TakeParentColor();
      if (d->OwnParentFont) d->TakeParentFont();
      d->ApplyAlign();
      d->UpdateOpaquePaint();
      break;
    case QEvent::FontChange:
      // A font set on the label itself through Qt (Designer's font editor,
      // QWidget::setFont) becomes the text font; otherwise the inherited Qt
      // font changed, which means the parent's did.
      if (testAttribute(Qt::WA_SetFont)) {
        const bool WasParent = d->OwnParentFont;
        d->OwnParentFont = false;
        d->SetTextFont(WithQtFont(d->Eng->Font(), font()));
        if (WasParent) emit parentFontChanged(false);
      } else if (d->OwnParentFont) {
        d->TakeParentFont();
      }
      break;
    case QEvent::Show:
    case QEvent::ScreenChangeInternal:  // the window moved to another screen
      d->FollowDevicePixelRatio();
      break;
    case QEvent::PaletteChange:  // system colours may resolve differently now
      if (d->OwnParentColor) d->TakeParentColor();
      d->UpdateOpaquePaint();
      update();
      break;
    case QEvent::ApplicationPaletteChange:
      // Also a label whose palette a style sheet set follows the parent's
      // colour (which it paints no ground for anyway).
      if (d->OwnParentColor) d->TakeParentColor();
      update();
      break;
    case QEvent::Shortcut:
      if (d->Shortcut(static_cast<QShortcutEvent*>(Event)->shortcutId())) return true;
      break;
    case QEvent::ToolTip: {
      const auto* Help = static_cast<QHelpEvent*>(Event);
      if (d->LinkToolTip(Help->pos(), Help->globalPos())) return true;
      break;
    }
    default:
      if (Event->type() == ParentAppearanceChangedEvent()) {
        if (d->OwnParentColor) d->TakeParentColor();
        if (d->OwnParentFont) d->TakeParentFont();
        return true;
      }
      break;
  }
  return QWidget::event(Event);
}

}  // namespace kxqt
