// SPDX-License-Identifier: MIT
#include "kxqt/kx_label_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QSizePolicy>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

#include "kx_label_accessible.h"
#include "kx_paint_tiles.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"

namespace kxqt {

// What the engine sees of this widget.
class TKxLabel::THost final : public kx::ILabelHost {
 public:
  explicit THost(TKxLabel& Widget) : FWidget(Widget) {}

  kx::TBounds Bounds() const override { return FWidget.FKnownBounds; }
  void ApplyBounds(const kx::TBounds& Bounds) override { FWidget.ApplyBounds(Bounds); }
  void Invalidate() override { FWidget.update(); }
  void SetCursor(kx::TCursor Cursor) override { FWidget.ShowCursor(Cursor); }
  bool IsLoading() const override { return FWidget.FLoading; }
  bool IsDesigning() const override { return false; }
  bool IsVisible() const override { return FWidget.OwnVisible(); }
  kx::ITextMeasurer& Measurer() override { return FWidget.FMeasurer; }

 private:
  TKxLabel& FWidget;
};

namespace {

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

}  // namespace

TKxLabel::TKxLabel(QWidget* Parent) : QWidget(Parent), FHost(std::make_unique<THost>(*this)) {
  EnsureFonts();
  FKnownBounds = TextBoundsOf(geometry());
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);  // until keyboard links are on and there are links
  InstallLabelAccessibility();

  FEngine = std::make_unique<kx::TKxLabel>(*FHost, kx::TFont{});
  FEngine->OnHeightChanged = [this](kx::TKxLabel&) {
    const QPointer<TKxLabel> Self(this);
    if (OnHeightChanged) OnHeightChanged(*this);
    if (Self) emit heightChanged();
  };
  FEngine->OnWidthChanged = [this](kx::TKxLabel&) {
    const QPointer<TKxLabel> Self(this);
    if (OnWidthChanged) OnWidthChanged(*this);
    if (Self) emit widthChanged();
  };
  FEngine->OnLinkClicked = [this](kx::TKxLabel&, std::int32_t LinkIndex, std::u16string LinkText) {
    const QPointer<TKxLabel> Self(this);
    const QString Text = ToQString(LinkText);
    if (OnLinkClicked) OnLinkClicked(*this, LinkIndex, Text);
    if (Self) emit linkClicked(LinkIndex, Text);
  };
  UpdateSizePolicy();
  FollowDevicePixelRatio();
  if (parentWidget() != nullptr) {
    TakeParentColor();
    TakeParentFont();
  }
}

TKxLabel::~TKxLabel() {
  if (FWatchedParent) FWatchedParent->removeEventFilter(this);
  FEngine.reset();
}

// --- Properties -----------------------------------------------------------------

QString TKxLabel::Caption() const { return ToQString(FEngine->Caption()); }

void TKxLabel::SetCaption(const QString& Value) {
  Synced().SetCaption(View(Value));
  LinksChanged();
}

void TKxLabel::SetCaption(std::u16string_view Value) {
  Synced().SetCaption(Value);
  LinksChanged();
}

QByteArray TKxLabel::CaptionUTF8() const {
  const std::string& S = FEngine->CaptionUTF8();
  return QByteArray(S.data(), static_cast<qsizetype>(S.size()));
}

void TKxLabel::SetCaptionUTF8(const QByteArray& Value) {
  Synced().SetCaptionUTF8(std::string_view(Value.constData(), static_cast<std::size_t>(Value.size())));
  LinksChanged();
}

void TKxLabel::SetAutoSizeWidth(bool Value) {
  Synced().SetAutoSizeWidth(Value);
  UpdateSizePolicy();
}

void TKxLabel::SetColor(kx::TColor Value) {
  FParentColor = false;
  if (Value == FEngine->Color()) return;
  FEngine->SetColor(Value);
  NotifyChildrenAppearanceChanged(*this);
}

Qt::LayoutDirection TKxLabel::textDirection() const {
  switch (TextDirection()) {
    case kx::tdLeftToRight: return Qt::LeftToRight;
    case kx::tdRightToLeft: return Qt::RightToLeft;
    case kx::tdAuto: break;
  }
  return Qt::LayoutDirectionAuto;
}

void TKxLabel::setTextDirection(Qt::LayoutDirection Value) {
  SetTextDirection(Value == Qt::LeftToRight   ? kx::tdLeftToRight
                   : Value == Qt::RightToLeft ? kx::tdRightToLeft
                                              : kx::tdAuto);
}

QColor TKxLabel::color() const { return ToQColor(Color(), palette()); }

void TKxLabel::setColor(const QColor& Value) { SetColor(FromQColor(Value)); }

void TKxLabel::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  if (Value) TakeParentColor();
}

void TKxLabel::SetFont(const kx::TFont& Value) {
  FParentFont = false;
  if (Value == FEngine->Font()) return;
  Synced().SetFont(Value);
  NotifyChildrenAppearanceChanged(*this);
}

void TKxLabel::SetParentFont(bool Value) {
  if (Value == FParentFont) return;
  FParentFont = Value;
  if (!Value) return;
  // A Qt font set on the label earlier would otherwise be taken again at the
  // next font change; inherit the Qt font as well.
  if (testAttribute(Qt::WA_SetFont)) QWidget::setFont(QFont());
  TakeParentFont();
}

void TKxLabel::TakeParentColor() {
  const QWidget* P = parentWidget();
  if (P == nullptr) return;
  const kx::TColor C = ParentColorOf(*P);
  if (C == FEngine->Color()) return;
  FEngine->SetColor(C);
  NotifyChildrenAppearanceChanged(*this);
}

void TKxLabel::TakeParentFont() {
  const QWidget* P = parentWidget();
  if (P == nullptr) return;
  const kx::TFont F = ParentFontOf(*P);
  if (F == FEngine->Font()) return;
  // The engine's font-change notification: rebuild, repaint.
  Synced().SetFont(F);
  NotifyChildrenAppearanceChanged(*this);
}

QString TKxLabel::GetLinkText(int LinkIndex) const { return ToQString(FEngine->GetLinkText(LinkIndex)); }

void TKxLabel::BeginLoading() { FLoading = true; }

void TKxLabel::EndLoading() {
  if (!FLoading) return;
  FLoading = false;
  Synced().Loaded();
  LinksChanged();
}

void TKxLabel::UpdateSizePolicy() {
  // The height always follows the text; the width does with AutoSizeWidth.
  setSizePolicy(FEngine->AutoSizeWidth() ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TKxLabel::sizeHint() const { return QSize(std::max(0, Width()), std::max(0, Height())); }

QSize TKxLabel::minimumSizeHint() const {
  // A label of fixed width may be narrowed: it wraps (and grows taller).
  return AutoSizeWidth() ? sizeHint() : QSize(0, std::max(0, Height()));
}

// --- Bounds -----------------------------------------------------------------------

void TKxLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const kx::TBounds Text = TextBoundsOf(QRect(ALeft, ATop, AWidth, AHeight));
  Synced().SetBounds(Text.Left, Text.Top, Text.Width, Text.Height);
}

kx::TBounds TKxLabel::TextBoundsOf(const QRect& R) const {
  return kx::TBounds{R.x() + FFrame.left(), R.y() + FFrame.top(), R.width() - FFrame.left() - FFrame.right(),
                     R.height() - FFrame.top() - FFrame.bottom()};
}

QRect TKxLabel::GeometryOf(const kx::TBounds& Text) const {
  return QRect(Text.Left - FFrame.left(), Text.Top - FFrame.top(),
               std::max(0, Text.Width + FFrame.left() + FFrame.right()),
               std::max(0, Text.Height + FFrame.top() + FFrame.bottom()));
}

void TKxLabel::ApplyBounds(const kx::TBounds& Bounds) {
  const QSize OldSize = size();
  {
    FApplying = true;
    const auto Reset = qScopeGuard([this] { FApplying = false; });
    setGeometry(
        GeometryOf(kx::TBounds{Bounds.Left, Bounds.Top, std::max(0, Bounds.Width), std::max(0, Bounds.Height)}));
  }
  // Qt may have applied other values (size limits); the engine reads these.
  FKnownBounds = TextBoundsOf(geometry());
  if (size() != OldSize) updateGeometry();
}

QMargins TKxLabel::CurrentTextFrame() const {
  QMargins Frame = contentsMargins();
  if (testAttribute(Qt::WA_StyleSheetTarget)) {
    // The rule's border and padding, as the style gives a frameless QLabel
    // its contents; any rectangle tells them.
    QStyleOptionFrame Option;
    Option.initFrom(this);
    Option.rect = QRect(0, 0, 1000, 1000);
    Option.frameShape = QFrame::NoFrame;
    Option.lineWidth = 0;
    Option.midLineWidth = 0;
    const QRect Inside = style()->subElementRect(QStyle::SE_ShapedFrameContents, &Option, this);
    Frame += QMargins(std::max(0, Inside.left()), std::max(0, Inside.top()), std::max(0, 999 - Inside.right()),
                      std::max(0, 999 - Inside.bottom()));
  }
  return Frame;
}

void TKxLabel::UpdateTextFrame() {
  const QMargins New = CurrentTextFrame();
  if (New == FFrame || !FEngine) return;
  // The text keeps its box where its size is automatic, and the control
  // grows or shrinks around it; a fixed width stays, and the text gets
  // what is left inside it.
  const kx::TBounds Old = FKnownBounds;
  FFrame = New;
  const QRect G = geometry();
  const int TextWidth = AutoSizeWidth() ? Old.Width : G.width() - New.left() - New.right();
  FEngine->SetBounds(G.x() + New.left(), G.y() + New.top(), TextWidth, Old.Height);
  updateGeometry();
  update();
}

bool TKxLabel::HasStyleSheetBackground() const {
  // A style sheet's background-color or background sets the background
  // role of the label's palette.
  return testAttribute(Qt::WA_StyleSheetTarget) && palette().isBrushSet(QPalette::Active, backgroundRole());
}

void TKxLabel::PaintFrame(QPainter& Painter, bool StyleSheetBackground) {
  if (!StyleSheetBackground && !FFrame.isNull()) {
    const QColor Fill = ToQColor(FEngine->Color(), palette(), foregroundRole());
    if (Fill.alpha() != 0) Painter.fillRect(rect(), Fill);
  }
  if (testAttribute(Qt::WA_StyleSheetTarget)) {
    QStyleOption Option;
    Option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &Option, &Painter, this);
  }
}

void TKxLabel::GeometryChangedFromOutside() {
  if (FApplying || !FEngine) return;
  const kx::TBounds Now = TextBoundsOf(geometry());
  if (Now == FKnownBounds) return;  // our own change, delivered late
  FEngine->SetBounds(Now.Left, Now.Top, Now.Width, Now.Height);
}

void TKxLabel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  GeometryChangedFromOutside();
}

void TKxLabel::moveEvent(QMoveEvent* Event) {
  QWidget::moveEvent(Event);
  GeometryChangedFromOutside();
}

void TKxLabel::SetAlign(TAlign Value) {
  FAlign = Value;
  WatchParent();
  ApplyAlign();
}

void TKxLabel::WatchParent() {
  QWidget* Wanted = FAlign != alNone ? parentWidget() : nullptr;
  if (FWatchedParent == Wanted) return;
  if (FWatchedParent) FWatchedParent->removeEventFilter(this);
  FWatchedParent = Wanted;
  if (Wanted != nullptr) Wanted->installEventFilter(this);
}

void TKxLabel::ApplyAlign() {
  const QWidget* P = parentWidget();
  if (FAlign == alNone || P == nullptr) return;
  const QRect Client = P->contentsRect();
  if (FAlign == alClient)
    SetBounds(Client.x(), Client.y(), Client.width(), Client.height());
  else
    SetBounds(Client.x(), Client.y(), Client.width(), Height());
}

bool TKxLabel::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FWatchedParent && Event->type() == QEvent::Resize) ApplyAlign();
  return QWidget::eventFilter(Watched, Event);
}

bool TKxLabel::event(QEvent* Event) {
  if (!FEngine) return QWidget::event(Event);
  switch (Event->type()) {
    case QEvent::Polish:  // a style sheet applies from now on
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange: {
      const bool Handled = QWidget::event(Event);
      UpdateTextFrame();
      return Handled;
    }
    case QEvent::ParentChange:
      WatchParent();
      if (FParentColor) TakeParentColor();
      if (FParentFont) TakeParentFont();
      ApplyAlign();
      break;
    case QEvent::FontChange:
      // A font set on the label itself through Qt (Designer's font editor,
      // QWidget::setFont) becomes the text font; otherwise the inherited Qt
      // font changed, which means the parent's did.
      if (testAttribute(Qt::WA_SetFont))
        SetFont(WithQtFont(FEngine->Font(), font()));
      else if (FParentFont)
        TakeParentFont();
      break;
    case QEvent::Show:
    case QEvent::ScreenChangeInternal:  // the window moved to another screen
      FollowDevicePixelRatio();
      break;
    case QEvent::PaletteChange:  // system colours may resolve differently now
      if (FParentColor) TakeParentColor();
      update();
      break;
    default:
      if (Event->type() == ParentAppearanceChangedEvent()) {
        if (FParentColor) TakeParentColor();
        if (FParentFont) TakeParentFont();
        return true;
      }
      break;
  }
  return QWidget::event(Event);
}

bool TKxLabel::OwnVisible() const {
  // The widget's own flag, as opposed to being on screen: a label that was
  // never shown (e.g. rendered off-screen) still paints.
  return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

// --- Painting ---------------------------------------------------------------------

void TKxLabel::FollowDevicePixelRatio() {
  if (FMeasurer.SetDevicePixelRatio(devicePixelRatioF())) FEngine->FontsChanged();
}

void TKxLabel::paintEvent(QPaintEvent* Event) {
  // A resize made while hidden may not have been reported yet.
  GeometryChangedFromOutside();
  FollowDevicePixelRatio();
  const QRect Area = Event->rect() & rect();
  if (Area.isEmpty()) return;

  // The whole picture in the label's coordinates, clipped by the painter.
  const bool StyleSheetBackground = HasStyleSheetBackground();
  const auto Draw = [this, StyleSheetBackground](QPainter& Painter) {
    if (!FFrame.isNull() || testAttribute(Qt::WA_StyleSheetTarget)) {
      PaintFrame(Painter, StyleSheetBackground);
      // The text in its box.
      Painter.translate(FFrame.left(), FFrame.top());
      Painter.setClipRect(QRect(0, 0, FKnownBounds.Width, FKnownBounds.Height), Qt::IntersectClip);
    }
    TQtCanvas Canvas(Painter, palette(), FMeasurer.FontCache(), foregroundRole());
    // The engine tests its own event for assignment: bind it only while a
    // handler is set, and only for this paint. Under a style sheet's
    // background the label's colour gives way.
    if (!OnPaintBackground && StyleSheetBackground) {
      FEngine->OnPaintBackground = [](kx::TKxLabel&, kx::ICanvas&, std::int32_t, std::int32_t) {};
    } else if (OnPaintBackground) {
      FEngine->OnPaintBackground = [this, &Canvas](kx::TKxLabel&, kx::ICanvas&, std::int32_t W, std::int32_t H) {
        if (OnPaintBackground) OnPaintBackground(*this, Canvas, W, H);
      };
    }
    const auto Unbind = qScopeGuard([this] { FEngine->OnPaintBackground = nullptr; });
    FEngine->Paint(Canvas);
  };
  QPainter Target(this);
  if (PaintsPixelsThroughTiles(Target)) {
    // Pixels (the screen, images): built in tiles off-screen and copied
    // whole, so nothing flickers and a pixel never depends on the area
    // being repainted. The ground gives defined content under a background
    // handler that leaves gaps.
    PaintThroughTiles(Target, Area, FBuffer, palette().color(backgroundRole()), Draw);
  } else {
    // PDF, SVG, printers, pictures: drawn straight onto the device, so text
    // stays text and rectangles stay rectangles.
    Target.setClipRect(Area, Qt::IntersectClip);
    Draw(Target);
  }
}

// --- Mouse ------------------------------------------------------------------------

void TKxLabel::ShowCursor(kx::TCursor Cursor) {
  switch (Cursor) {
    case kx::crDefault: unsetCursor(); return;
    case kx::crHandPoint: setCursor(Qt::PointingHandCursor); return;
    case kx::crIBeam: setCursor(Qt::IBeamCursor); return;
    case -1:  // crNone
      setCursor(Qt::BlankCursor);
      return;
    case -3:  // crCross
      setCursor(Qt::CrossCursor);
      return;
    case -11:  // crHourGlass
      setCursor(Qt::WaitCursor);
      return;
    case -18:  // crNo
      setCursor(Qt::ForbiddenCursor);
      return;
    default: setCursor(Qt::ArrowCursor); return;
  }
}

void TKxLabel::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint P = PositionOf(*Event) - TextOrigin();
  Event->accept();
  FEngine->MouseMove(ShiftOf(*Event), P.x(), P.y());
}

void TKxLabel::mousePressEvent(QMouseEvent* Event) {
  const QPoint P = PositionOf(*Event) - TextOrigin();
  // Accepting makes this label the receiver of the moves and the release
  // that follow (Qt's implicit grab), also outside it.
  Event->accept();
  FClickArmed = Event->button() == Qt::LeftButton;
  FEngine->MouseDown(ButtonOf(Event->button()), ShiftOf(*Event), P.x(), P.y());
}

void TKxLabel::mouseReleaseEvent(QMouseEvent* Event) {
  const QPoint P = PositionOf(*Event) - TextOrigin();
  Event->accept();
  if (Event->button() == Qt::LeftButton && FClickArmed && rect().contains(P + TextOrigin())) {
    FClickArmed = false;
    const QPointer<TKxLabel> Self(this);
    emit clicked();
    if (!Self) return;
  }
  FClickArmed = false;
  FEngine->MouseUp(ButtonOf(Event->button()), ShiftOf(*Event), P.x(), P.y());
}

void TKxLabel::mouseDoubleClickEvent(QMouseEvent* Event) {
  // No double clicks: the second press of a fast pair is an ordinary press.
  mousePressEvent(Event);
}

void TKxLabel::leaveEvent(QEvent* Event) {
  QWidget::leaveEvent(Event);
  // Last: a size handler of the layout that ends the hover may delete this label.
  FEngine->MouseLeave();
}

}  // namespace kxqt
