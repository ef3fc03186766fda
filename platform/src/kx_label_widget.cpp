// SPDX-License-Identifier: MIT
#include "kxqt/kx_label_widget.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QSizePolicy>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOption>
#include <QThread>

#include <algorithm>
#include <cmath>

#include "kx_label_accessible.h"
#include "kx_label_widget_p.h"
#include "kx_paint_tiles.h"
#include "kxqt/kx_canvas.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"

namespace kxqt {

namespace {

// Passes of Settle: an auto-sized layout changes the width once, the layout
// at that width finds it right.
constexpr int kMaxSettlePasses = 4;

std::u16string_view View(const QString& S) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(S.constData()), static_cast<std::size_t>(S.size()));
}

QString ToQString(std::u16string_view S) {
  return QString(reinterpret_cast<const QChar*>(S.data()), static_cast<qsizetype>(S.size()));
}

kx::TShiftState ShiftOf(const QMouseEvent& E) {
  kx::TShiftState S = 0;
  const Qt::KeyboardModifiers M = E.modifiers();
  if (M & Qt::ShiftModifier) S |= kx::ssShift;
  if (M & Qt::AltModifier) S |= kx::ssAlt;
  if (M & Qt::ControlModifier) S |= kx::ssCtrl;
  const Qt::MouseButtons B = E.buttons();
  if (B & Qt::LeftButton) S |= kx::ssLeft;
  if (B & Qt::RightButton) S |= kx::ssRight;
  if (B & Qt::MiddleButton) S |= kx::ssMiddle;
  return S;
}

kx::TMouseButton ButtonOf(Qt::MouseButton B) {
  switch (B) {
    case Qt::LeftButton: return kx::mbLeft;
    case Qt::RightButton: return kx::mbRight;
    default: return kx::mbMiddle;  // every other button cancels a press like the middle one
  }
}

QPoint PositionOf(const QMouseEvent& E) {
  const QPointF P = E.position();
  return QPoint(static_cast<int>(std::floor(P.x())), static_cast<int>(std::floor(P.y())));
}

kx::TAlignment ToAlignment(Qt::Alignment A) {
  if (A & Qt::AlignRight) return kx::taRightJustify;
  if (A & Qt::AlignHCenter) return kx::taCenter;
  return kx::taLeftJustify;
}

// A font as Qt users and Designer see it: point sizes, no rendering hints.
QFont ToPointFont(const kx::TFont& Font) {
  QFont F(QString::fromStdString(Font.Name));
  F.setPointSize(std::max(1, Font.Size));
  F.setBold((Font.Style & kx::fsBold) != 0);
  F.setItalic((Font.Style & kx::fsItalic) != 0);
  F.setUnderline((Font.Style & kx::fsUnderline) != 0);
  F.setStrikeOut((Font.Style & kx::fsStrikeOut) != 0);
  return F;
}

void SetStyle(kx::TFont& Font, kx::TFontStyles Bit, bool On) {
  Font.Style = static_cast<kx::TFontStyles>(On ? (Font.Style | Bit) : (Font.Style & ~Bit));
}

}  // namespace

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
    const QPointer<TKxLabel> Self(&Q);
    const QString Text = ToQString(LinkText);
    emit Q.linkClicked(LinkIndex, Text);
    if (Self) emit Q.linkActivated(Text);
  };
}

void TKxLabelPrivate::ApplyBounds(const kx::TBounds& NewBounds) {
  const QSize OldSize = Q.size();
  {
    Applying = true;
    const auto Reset = qScopeGuard([this] { Applying = false; });
    Q.setGeometry(GeometryOf(
        kx::TBounds{NewBounds.Left, NewBounds.Top, std::max(0, NewBounds.Width), std::max(0, NewBounds.Height)}));
  }
  // Qt may have applied other values (size limits); the engine reads these.
  KnownBounds = TextBoundsOf(Q.geometry());
  if (Q.size() != OldSize) Q.updateGeometry();
}

void TKxLabelPrivate::Invalidate() { Q.update(); }

void TKxLabelPrivate::InvalidateRect(const kx::TRect& Rect) {
  // The engine's coordinates are the text box's; the widget's add the text
  // frame. Huge boxes are cut to the widget first.
  const QRect Widget = Q.rect();
  const auto Clamp = [](std::int64_t V, int Low, int High) {
    return static_cast<int>(std::clamp<std::int64_t>(V, Low, High));
  };
  const int Left = Clamp(std::int64_t{Rect.Left} + Frame.left(), 0, Widget.width());
  const int Top = Clamp(std::int64_t{Rect.Top} + Frame.top(), 0, Widget.height());
  const int Right = Clamp(std::int64_t{Rect.Right} + Frame.left(), 0, Widget.width());
  const int Bottom = Clamp(std::int64_t{Rect.Bottom} + Frame.top(), 0, Widget.height());
  QRect Area(Left, Top, Right - Left, Bottom - Top);
  if (Area.isEmpty()) return;
  // At a fractional scale a box's edge falls inside a device pixel that
  // the neighbouring box draws into too: that pixel is repainted as well.
  const qreal Scale = Q.devicePixelRatioF();
  if (Scale != std::floor(Scale)) Area = Area.adjusted(-1, -1, 1, 1) & Widget;
  Q.update(Area);
}

void TKxLabelPrivate::SetCursor(kx::TCursor Cursor) { ShowCursor(Cursor); }

bool TKxLabelPrivate::IsVisible() const {
  // The widget's own flag, as opposed to being on screen: a label that was
  // never shown (e.g. rendered off-screen) still paints.
  return !(Q.testAttribute(Qt::WA_WState_ExplicitShowHide) && Q.testAttribute(Qt::WA_WState_Hidden));
}

kx::TKxLabel& TKxLabelPrivate::Synced() {
  GeometryChangedFromOutside();
  return *Eng;
}

void TKxLabelPrivate::Settle() {
  for (int Pass = 0; Pass < kMaxSettlePasses && Eng && (Eng->LayoutPending() || Eng->RebuildRequested()); ++Pass)
    Eng->SettleLayout();
}

void TKxLabelPrivate::SetBoundsFromOutside(const QRect& Geometry) {
  Given = Geometry.width();
  const kx::TBounds Text = TextBoundsOf(Geometry);
  const QPointer<TKxLabel> Self(&Q);
  Eng->SetBounds(Text.Left, Text.Top, Text.Width, Text.Height);
  if (Self) Settle();
}

void TKxLabelPrivate::GeometryChangedFromOutside() {
  if (Applying || !Eng) return;
  const QRect Geometry = Q.geometry();
  const kx::TBounds Now = TextBoundsOf(Geometry);
  if (Now == KnownBounds) return;  // our own change, delivered late
  if (Now.Width == KnownBounds.Width) {
    // A move or a new height alone: no layout. The width came from outside
    // too, so it is the one kept when autoSizeWidth is turned off.
    Given = Geometry.width();
    Eng->SetBounds(Now.Left, Now.Top, Now.Width, Now.Height);
    return;
  }
  SetBoundsFromOutside(Geometry);
}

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
  if (P == nullptr) return;
  SetTextFont(ParentFontOf(*P));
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
  const kx::TFont& Text = Eng->Font();
  kx::TFont R = Text;
  R.Style = I == 0 ? kx::TFontStyles{0} : kx::fsUnderline;
  R.Color = LinkColor[static_cast<std::size_t>(I)];
  const std::optional<QFont>& Written = ExplicitLinkFont[static_cast<std::size_t>(I)];
  if (!Written) return R;
  const kx::TFont W = FromQFont(*Written);
  const uint Mask = Written->resolveMask();
  if (Mask & (QFont::FamilyResolved | QFont::FamiliesResolved)) R.Name = W.Name;
  if (Mask & QFont::SizeResolved) R.Size = W.Size;
  if (Mask & QFont::WeightResolved) SetStyle(R, kx::fsBold, (W.Style & kx::fsBold) != 0);
  if (Mask & QFont::StyleResolved) SetStyle(R, kx::fsItalic, (W.Style & kx::fsItalic) != 0);
  if (Mask & QFont::UnderlineResolved) SetStyle(R, kx::fsUnderline, (W.Style & kx::fsUnderline) != 0);
  if (Mask & QFont::StrikeOutResolved) SetStyle(R, kx::fsStrikeOut, (W.Style & kx::fsStrikeOut) != 0);
  return R;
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

void TKxLabelPrivate::UpdateSizePolicy() {
  // With autoSizeWidth the text gives both extents. Without, the label is a
  // word-wrapping QLabel to layouts: the width is the layout's, the height
  // follows it.
  if (Eng->AutoSizeWidth()) {
    Q.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return;
  }
  QSizePolicy Policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  Policy.setHeightForWidth(true);
  Q.setSizePolicy(Policy);
}

void TKxLabelPrivate::ContentChanged() { Q.updateGeometry(); }

QSize TKxLabelPrivate::SizeAt(bool AutoWidth, int Width) const {
  const QMargins M = Margins();
  const int Extra = M.left() + M.right();
  const kx::TTextSize Text = Eng->TextSizeAt(AutoWidth, std::max(0, Width - Extra));
  return QSize(Text.Width + Extra, Text.Height + M.top() + M.bottom());
}

void TKxLabelPrivate::ReportHover() {
  int Now = 0;
  for (const auto& R : Eng->LinkRects()) {
    if (R->Hovered) {
      Now = R->LinkIndex;
      break;
    }
  }
  if (Now == ReportedHoverLink) return;
  ReportedHoverLink = Now;
  emit Q.linkHovered(Now, Now != 0 ? Q.linkText(Now) : QString());
}

// --- Construction -------------------------------------------------------------

TKxLabel::TKxLabel(QWidget* Parent) : QWidget(Parent), d(std::make_unique<TKxLabelPrivate>(*this)) {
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
  }
  d->UpdateOpaquePaint();
}

// Qt holds its lock of the connections here (a disconnection at least):
// the background handlers are counted, not asked for.
void TKxLabel::connectNotify(const QMetaMethod& Signal) {
  QWidget::connectNotify(Signal);
  if (!d || Signal != QMetaMethod::fromSignal(&TKxLabel::paintBackground)) return;
  ++d->BackgroundHandlers;
  d->OpaquePaintLater();
}

void TKxLabel::disconnectNotify(const QMetaMethod& Signal) {
  QWidget::disconnectNotify(Signal);
  if (!d) return;
  if (Signal == QMetaMethod::fromSignal(&TKxLabel::paintBackground)) {
    d->BackgroundHandlers = std::max(0, d->BackgroundHandlers - 1);
  } else if (Signal.isValid()) {
    return;
  } else {
    d->BackgroundHandlers = -1;  // all went at once: asked for later
  }
  d->OpaquePaintLater();
}

TKxLabel::TKxLabel(const QString& Caption, QWidget* Parent) : TKxLabel(Parent) { setCaption(Caption); }

TKxLabel::~TKxLabel() {
  if (d->WatchedParent) d->WatchedParent->removeEventFilter(this);
  d->Eng.reset();
}

// --- Properties -----------------------------------------------------------------

QString TKxLabel::caption() const { return ToQString(d->Eng->Caption()); }

void TKxLabel::setCaption(const QString& Value) {
  if (View(Value) == d->Eng->Caption()) return;
  d->Synced().SetCaption(View(Value));
  d->Settle();
  d->ContentChanged();
  d->LinksChanged();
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
  d->Synced().SetCaptionUTF8(Bytes);
  d->Settle();
  d->ContentChanged();
  d->LinksChanged();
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
  emit autoSizeWidthChanged(Value);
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

Qt::Alignment TKxLabel::textAlignment() const {
  switch (d->Eng->TextAlignment()) {
    case kx::taRightJustify: return Qt::AlignRight;
    case kx::taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

void TKxLabel::setTextAlignment(Qt::Alignment Value) {
  const kx::TAlignment A = ToAlignment(Value);
  if (A == d->Eng->TextAlignment()) return;
  d->Synced().SetTextAlignment(A);
  d->Settle();
  emit textAlignmentChanged(textAlignment());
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
  if (Self && WasParent) emit Q.parentColorChanged(false);
}

bool TKxLabel::parentColor() const { return d->OwnParentColor; }

void TKxLabel::setParentColor(bool Value) {
  if (Value == d->OwnParentColor) return;
  d->OwnParentColor = Value;
  if (Value) d->TakeParentColor();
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

QColor TKxLabel::linkColorNormal() const { return ToQColor(d->LinkColor[0], palette()); }

void TKxLabel::setLinkColorNormal(const QColor& Value) {
  const kx::TColor C = FromQColor(Value);
  if (C == d->LinkColor[0]) return;
  d->LinkColor[0] = C;
  const QPointer<TKxLabel> Self(this);
  d->UpdateLinkFonts();
  if (Self) emit linkColorNormalChanged(linkColorNormal());
}

QColor TKxLabel::linkColorHover() const { return ToQColor(d->LinkColor[1], palette()); }

void TKxLabel::setLinkColorHover(const QColor& Value) {
  const kx::TColor C = FromQColor(Value);
  if (C == d->LinkColor[1]) return;
  d->LinkColor[1] = C;
  const QPointer<TKxLabel> Self(this);
  d->UpdateLinkFonts();
  if (Self) emit linkColorHoverChanged(linkColorHover());
}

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

QSize TKxLabel::sizeHint() const {
  if (autoSizeWidth()) return d->SizeAt(true, 0);
  // As a word-wrapping QLabel: the text wrapped at 80 average characters (or
  // the maximum width), narrower while that leaves it short and wide, so
  // that a dialog does not open as one long line.
  const QFontMetrics Metrics(ToQFont(d->Eng->Font()));
  const int LineHeight = d->TextMeasurer.MeasureLine(u" ", d->Eng->Font()).Height;
  const QMargins M = d->Margins();
  const int Extra = M.left() + M.right();
  const int Try = std::min(Metrics.averageCharWidth() * 80, maximumWidth());
  QSize Size = d->SizeAt(false, Try);
  const int Text = Try - Extra;
  if (Size.height() - M.top() - M.bottom() < 4 * LineHeight && Size.width() - Extra > Text / 2)
    Size = d->SizeAt(false, Extra + Text / 2);
  if (Size.height() - M.top() - M.bottom() < 2 * LineHeight && Size.width() - Extra > Text / 4)
    Size = d->SizeAt(false, Extra + Text / 4);
  return Size;
}

QSize TKxLabel::minimumSizeHint() const {
  if (autoSizeWidth()) return sizeHint();
  // As QLabel: as narrow as the widest word, as high as the unwrapped text.
  const QSize Unwrapped = d->SizeAt(false, QWIDGETSIZE_MAX);
  const int Height = std::min(Unwrapped.height(), sizeHint().height());
  return QSize(d->SizeAt(false, 0).width(), Height);
}

bool TKxLabel::hasHeightForWidth() const { return !autoSizeWidth(); }

int TKxLabel::heightForWidth(int Width) const {
  if (autoSizeWidth()) return -1;
  return d->SizeAt(false, Width).height();
}

// --- Text frame -----------------------------------------------------------------------

kx::TBounds TKxLabelPrivate::TextBoundsOf(const QRect& R) const {
  return kx::TBounds{R.x() + Frame.left(), R.y() + Frame.top(), R.width() - Frame.left() - Frame.right(),
                     R.height() - Frame.top() - Frame.bottom()};
}

QRect TKxLabelPrivate::GeometryOf(const kx::TBounds& Text) const {
  return QRect(Text.Left - Frame.left(), Text.Top - Frame.top(), std::max(0, Text.Width + Frame.left() + Frame.right()),
               std::max(0, Text.Height + Frame.top() + Frame.bottom()));
}

QMargins TKxLabelPrivate::CurrentTextFrame() const {
  QMargins Result = Q.contentsMargins();
  if (Q.testAttribute(Qt::WA_StyleSheetTarget)) {
    // The rule's border and padding, as the style gives a frameless QLabel
    // its contents; any rectangle tells them.
    QStyleOptionFrame Option;
    Option.initFrom(&Q);
    Option.rect = QRect(0, 0, 1000, 1000);
    Option.frameShape = QFrame::NoFrame;
    Option.lineWidth = 0;
    Option.midLineWidth = 0;
    const QRect Inside = Q.style()->subElementRect(QStyle::SE_ShapedFrameContents, &Option, &Q);
    Result += QMargins(std::max(0, Inside.left()), std::max(0, Inside.top()), std::max(0, 999 - Inside.right()),
                       std::max(0, 999 - Inside.bottom()));
  }
  return Result;
}

void TKxLabelPrivate::UpdateTextFrame() {
  const QMargins New = CurrentTextFrame();
  if (New == Frame || !Eng) return;
  // A geometry that Qt set without an event counts with the old frame.
  GeometryChangedFromOutside();
  // The text keeps its box where its size is automatic, and the control
  // grows or shrinks around it; a fixed width stays (the one given), and
  // the text gets what is left inside it.
  const kx::TBounds Old = KnownBounds;
  Frame = New;
  const QRect G = Q.geometry();
  const int TextWidth = Eng->AutoSizeWidth() ? Old.Width : Given - New.left() - New.right();
  const QPointer<TKxLabel> Self(&Q);
  Eng->SetBounds(G.x() + New.left(), G.y() + New.top(), TextWidth, Old.Height);
  if (!Self) return;
  Settle();
  ContentChanged();  // the hints hold the frame
  Q.update();
}

bool TKxLabelPrivate::HasStyleSheetBackground() const {
  // A style sheet's background-color or background sets the background
  // role of the label's palette.
  return Q.testAttribute(Qt::WA_StyleSheetTarget) && Q.palette().isBrushSet(QPalette::Active, Q.backgroundRole());
}

void TKxLabelPrivate::PaintFrame(QPainter& Painter, bool StyleSheetBackground) {
  if (!StyleSheetBackground && !Frame.isNull()) {
    const QColor Fill = ToQColor(Eng->Color(), Q.palette(), Q.foregroundRole());
    if (Fill.alpha() != 0) Painter.fillRect(Q.rect(), Fill);
  }
  if (Q.testAttribute(Qt::WA_StyleSheetTarget)) {
    QStyleOption Option;
    Option.initFrom(&Q);
    Q.style()->drawPrimitive(QStyle::PE_Widget, &Option, &Painter, &Q);
  }
}

// --- Geometry -----------------------------------------------------------------------

void TKxLabel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  d->GeometryChangedFromOutside();
}

void TKxLabel::moveEvent(QMoveEvent* Event) {
  QWidget::moveEvent(Event);
  d->GeometryChangedFromOutside();
}

TKxLabel::Align TKxLabel::align() const { return d->AlignMode; }

void TKxLabel::setAlign(Align Value) {
  const bool Changed = Value != d->AlignMode;
  d->AlignMode = Value;
  d->WatchParent();
  d->ApplyAlign();
  if (Changed) emit alignChanged(Value);
}

void TKxLabelPrivate::WatchParent() {
  QWidget* Wanted = AlignMode != TKxLabel::AlignNone ? Q.parentWidget() : nullptr;
  if (WatchedParent == Wanted) return;
  if (WatchedParent) WatchedParent->removeEventFilter(&Q);
  WatchedParent = Wanted;
  if (Wanted != nullptr) Wanted->installEventFilter(&Q);
}

void TKxLabelPrivate::ApplyAlign() {
  const QWidget* P = Q.parentWidget();
  if (AlignMode == TKxLabel::AlignNone || P == nullptr) return;
  GeometryChangedFromOutside();
  const QRect Client = P->contentsRect();
  SetBoundsFromOutside(
      QRect(Client.x(), Client.y(), Client.width(), AlignMode == TKxLabel::AlignClient ? Client.height() : Q.height()));
}

bool TKxLabel::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == d->WatchedParent && Event->type() == QEvent::Resize) d->ApplyAlign();
  return QWidget::eventFilter(Watched, Event);
}

bool TKxLabel::event(QEvent* Event) {
  if (!d || !d->Eng) return QWidget::event(Event);
  switch (Event->type()) {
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

// --- Painting ---------------------------------------------------------------------

// The engine's first drawing fills the whole label with its own colour, and
// nothing drawn over it makes a pixel transparent: no frame, style sheet or
// background handler, the engine's colour opaque, its bounds the label's.
bool TKxLabelPrivate::CoversItsArea() const {
  if (!Frame.isNull() || Q.testAttribute(Qt::WA_StyleSheetTarget)) return false;
  if (Q.isSignalConnected(QMetaMethod::fromSignal(&TKxLabel::paintBackground))) return false;
  if (KnownBounds.Width != Q.width() || KnownBounds.Height != Q.height()) return false;
  return ToQColor(Eng->Color(), Q.palette(), Q.foregroundRole()).alpha() == 255;
}

// Every pixel of a paint is opaque (Qt need not paint the parent under the
// label) where the paint tiles start from an opaque ground and no
// background handler may draw transparency into them: the ground is the
// palette's background, in every colour group, and opaque whatever colour
// the label has (a style sheet's transparent background makes it
// transparent).
void TKxLabelPrivate::UpdateOpaquePaint() {
  if (BackgroundHandlers < 0)
    BackgroundHandlers = Q.isSignalConnected(QMetaMethod::fromSignal(&TKxLabel::paintBackground)) ? 1 : 0;
  const QPalette& P = Q.palette();
  bool Opaque = BackgroundHandlers == 0;
  for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    Opaque = Opaque && P.color(Group, Q.backgroundRole()).alpha() == 255;
  if (Q.testAttribute(Qt::WA_OpaquePaintEvent) != Opaque) Q.setAttribute(Qt::WA_OpaquePaintEvent, Opaque);
}

// From the label's own thread, outside Qt's lock of the connections.
void TKxLabelPrivate::OpaquePaintLater() {
  if (QThread::currentThread() == Q.thread() && BackgroundHandlers >= 0) {
    UpdateOpaquePaint();
    return;
  }
  QMetaObject::invokeMethod(
      &Q,
      [Self = QPointer<TKxLabel>(&Q)] {
        if (Self) TKxLabelPrivate::Of(*Self).UpdateOpaquePaint();
      },
      Qt::QueuedConnection);
}

void TKxLabelPrivate::FollowDevicePixelRatio() {
  if (!TextMeasurer.SetDevicePixelRatio(Q.devicePixelRatioF())) return;
  Eng->FontsChanged();
  ContentChanged();  // the size hints were measured for the old ratio
}

void TKxLabel::paintEvent(QPaintEvent* Event) {
  // A resize made while hidden may not have been reported yet.
  d->GeometryChangedFromOutside();
  d->FollowDevicePixelRatio();
  const QRect Area = Event->rect() & rect();
  if (Area.isEmpty()) return;

  // The whole picture in the label's coordinates, clipped by the painter.
  const bool StyleSheetBackground = d->HasStyleSheetBackground();
  const auto Draw = [this, StyleSheetBackground](QPainter& Painter) {
    if (!d->Frame.isNull() || testAttribute(Qt::WA_StyleSheetTarget)) {
      d->PaintFrame(Painter, StyleSheetBackground);
      // The text in its box.
      Painter.translate(d->Frame.left(), d->Frame.top());
      Painter.setClipRect(QRect(0, 0, d->KnownBounds.Width, d->KnownBounds.Height), Qt::IntersectClip);
    }
    TQtCanvas Canvas(Painter, palette(), d->TextMeasurer.FontCache(), foregroundRole());
    Canvas.SetMergesGlyphRuns(true);
    // The engine tests its own event for assignment: bind it only while a
    // handler is connected, and only for this paint. Under a style sheet's
    // background the label's colour gives way.
    if (isSignalConnected(QMetaMethod::fromSignal(&TKxLabel::paintBackground))) {
      d->Eng->OnPaintBackground = [this, &Canvas](kx::TKxLabel&, kx::ICanvas&, std::int32_t W, std::int32_t H) {
        QPainter& On = Canvas.Painter();
        On.save();
        emit paintBackground(&On, W, H);
        On.restore();
      };
    } else if (StyleSheetBackground) {
      d->Eng->OnPaintBackground = [](kx::TKxLabel&, kx::ICanvas&, std::int32_t, std::int32_t) {};
    }
    const auto Unbind = qScopeGuard([this] { d->Eng->OnPaintBackground = nullptr; });
    d->Eng->Paint(Canvas);
    return Canvas.Used();
  };
  QPainter Target(this);
  if (PaintsPixelsThroughTiles(Target)) {
    // Pixels (the screen, images): built in tiles off-screen and copied
    // whole, so nothing flickers and a pixel never depends on the area
    // being repainted. The ground gives defined content under a background
    // handler that leaves gaps.
    PaintThroughTiles(Target, Area, palette().color(backgroundRole()),
                      d->CoversItsArea() ? TTileGround::WhereNothingDrawn : TTileGround::Under, Draw);
  } else {
    // PDF, SVG, printers, pictures: drawn straight onto the device, so text
    // stays text and rectangles stay rectangles.
    Target.setClipRect(Area, Qt::IntersectClip);
    Draw(Target);
  }
}

// --- Mouse ------------------------------------------------------------------------

void TKxLabelPrivate::ShowCursor(kx::TCursor Cursor) {
  switch (Cursor) {
    case kx::crDefault: Q.unsetCursor(); return;
    case kx::crHandPoint: Q.setCursor(Qt::PointingHandCursor); return;
    case kx::crIBeam: Q.setCursor(Qt::IBeamCursor); return;
    case kx::crArrow: Q.setCursor(Qt::ArrowCursor); return;
  }
}

void TKxLabel::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint At = PositionOf(*Event);
  const QPoint P = At - d->TextOrigin();
  Event->accept();
  const QPointer<TKxLabel> Self(this);
  d->Eng->MouseMove(ShiftOf(*Event), P.x(), P.y());
  if (!Self) return;
  d->ReportHover();
  if (Self) emit mouseMove(Event->buttons(), Event->modifiers(), At);
}

void TKxLabel::mousePressEvent(QMouseEvent* Event) {
  const QPoint At = PositionOf(*Event);
  const QPoint P = At - d->TextOrigin();
  // Accepting makes this label the receiver of the moves and the release
  // that follow (Qt's implicit grab), also outside it.
  Event->accept();
  d->ClickArmed = Event->button() == Qt::LeftButton;
  kx::TShiftState Shift = ShiftOf(*Event);
  if (d->DoubleClickTime >= 0 && Event->button() == Qt::LeftButton &&
      Event->timestamp() - static_cast<quint64>(d->DoubleClickTime) <=
          static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
      (At - d->DoubleClickAt).manhattanLength() <= QGuiApplication::styleHints()->startDragDistance())
    Shift |= kx::ssTriple;
  d->DoubleClickTime = -1;
  d->Eng->MouseDown(ButtonOf(Event->button()), Shift, P.x(), P.y());
  emit mouseDown(Event->button(), Event->modifiers(), At);
}

void TKxLabel::mouseReleaseEvent(QMouseEvent* Event) {
  const QPoint At = PositionOf(*Event);
  const QPoint P = At - d->TextOrigin();
  Event->accept();
  const QPointer<TKxLabel> Self(this);
  if (Event->button() == Qt::LeftButton && d->ClickArmed && rect().contains(At)) {
    d->ClickArmed = false;
    emit clicked();
    if (!Self) return;
  }
  d->ClickArmed = false;
  d->Eng->MouseUp(ButtonOf(Event->button()), ShiftOf(*Event), P.x(), P.y());
  if (Self) emit mouseUp(Event->button(), Event->modifiers(), At);
}

void TKxLabel::mouseDoubleClickEvent(QMouseEvent* Event) {
  // For links the second press of a fast pair is an ordinary press; a
  // selectable label also selects the word there (and a third press soon
  // after, the paragraph).
  if (!d->Eng->Selectable() || Event->button() != Qt::LeftButton) {
    mousePressEvent(Event);
    return;
  }
  const QPoint At = PositionOf(*Event);
  const QPoint P = At - d->TextOrigin();
  Event->accept();
  d->ClickArmed = true;
  d->Eng->MouseDown(kx::mbLeft, ShiftOf(*Event) | kx::ssDouble, P.x(), P.y());
  d->DoubleClickTime = static_cast<qint64>(Event->timestamp());
  d->DoubleClickAt = At;
  emit mouseDown(Event->button(), Event->modifiers(), At);
}

void TKxLabel::leaveEvent(QEvent* Event) {
  QWidget::leaveEvent(Event);
  // Last: a size handler of the layout that ends the hover may delete this label.
  const QPointer<TKxLabel> Self(this);
  d->Eng->MouseLeave();
  if (Self) d->ReportHover();
}

}  // namespace kxqt
