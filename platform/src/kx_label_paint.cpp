// SPDX-License-Identifier: MIT
// The label widget's painting: through the paint tiles onto pixels, straight
// onto other devices; the frame around the text; whether the widget may
// claim to be opaque; the glyph placement of its screen.
#include "kxqt/kx_label_widget.h"

#include <QMetaMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOption>
#include <QThread>

#include <algorithm>
#include <vector>

#include "kx_font_entry.h"
#include "kx_glyph_blit.h"
#include "kx_label_widget_p.h"
#include "kx_paint_straight.h"
#include "kx_paint_tiles.h"
#include "kx_qt_convert.h"
#include "kxqt/kx_canvas.h"
#include "kxqt/kx_colors.h"

namespace kxqt {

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

bool TKxLabelPrivate::HasStyleSheetBackground() const {
  // A style sheet's background-color or background sets the background
  // role of the label's palette.
  return Q.testAttribute(Qt::WA_StyleSheetTarget) && Q.palette().isBrushSet(QPalette::Active, Q.backgroundRole());
}

// Following the parent's colour is for looking like the parent: the parent
// itself shows through (a group box's frame, a tab page, a gradient), as
// under a QLabel. A label without a parent, or with a colour, a background
// handler or a style sheet background of its own, paints its ground.
bool TKxLabelPrivate::Transparent() const {
  // The handlers are counted: Qt may hold its lock of the connections here.
  return OwnParentColor && Q.parentWidget() != nullptr && BackgroundHandlers == 0 && !HasStyleSheetBackground();
}

void TKxLabelPrivate::PaintFrame(QPainter& Painter, bool StyleSheetBackground) {
  if (!StyleSheetBackground && !Frame.isNull() && !Transparent()) {
    const QColor Fill = ToQColor(Eng->Color(), Q.palette(), Q.foregroundRole());
    if (Fill.alpha() != 0) Painter.fillRect(Q.rect(), Fill);
  }
  if (Q.testAttribute(Qt::WA_StyleSheetTarget)) {
    QStyleOption Option;
    Option.initFrom(&Q);
    Q.style()->drawPrimitive(QStyle::PE_Widget, &Option, &Painter, &Q);
  }
}

// --- Painting ---------------------------------------------------------------------

// The engine's first drawing fills the whole label with its own colour, and
// nothing drawn over it makes a pixel transparent: no frame, style sheet or
// background handler, the engine's colour opaque, its bounds the label's.
bool TKxLabelPrivate::CoversItsArea() const {
  if (!Frame.isNull() || Q.testAttribute(Qt::WA_StyleSheetTarget)) return false;
  if (Transparent() || VerticalShift() != 0) return false;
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
  bool Opaque = BackgroundHandlers == 0 && !Transparent();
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

// The label's fonts so far leave a straight drawing alike at any shift (as
// the canvas finds it while drawing): no second paint through the tiles.
bool TKxLabelPrivate::MayPaintStraight(const QPainter& Target) const {
  const TQtFontCache& Fonts = TextMeasurer.FontCache();
  const qreal Scale = Target.deviceTransform().m11();
  return Fonts.LargestPixelSize() * Scale < detail::MaxCachedGlyphPixels() - 1;
}

void TKxLabel::paintEvent(QPaintEvent* Event) {
  // A resize made while hidden may not have been reported yet.
  d->GeometryChangedFromOutside();
  d->FollowDevicePixelRatio();
  const QRect Area = Event->rect() & rect();
  if (Area.isEmpty()) return;

  // The whole picture in the label's coordinates, clipped by the painter.
  const bool StyleSheetBackground = d->HasStyleSheetBackground();
  const bool Transparent = d->Transparent();
  const int Shift = d->VerticalShift();
  // Through the tiles, or straight onto the target (Straight then tells
  // whether all of the drawing came out as it would in a tile).
  struct TStraight {
    bool Alike = false;
    std::vector<QRect> Redraw;
  };
  const auto DrawOn = [this, StyleSheetBackground, Transparent, Shift](QPainter& Painter, TStraight* Straight) {
    if (!d->Frame.isNull() || testAttribute(Qt::WA_StyleSheetTarget)) {
      d->PaintFrame(Painter, StyleSheetBackground);
      // The text in its box.
      Painter.translate(d->Frame.left(), d->Frame.top());
      Painter.setClipRect(QRect(0, 0, d->KnownBounds.Width, d->KnownBounds.Height), Qt::IntersectClip);
    }
    // Text placed lower than its box's top (a vertical alignment) stands
    // on a ground the engine does not paint.
    if (Shift != 0 && !Transparent && !StyleSheetBackground &&
        !isSignalConnected(QMetaMethod::fromSignal(&TKxLabel::paintBackground))) {
      const QColor Fill = ToQColor(d->Eng->Color(), palette(), foregroundRole());
      Painter.fillRect(QRect(0, 0, d->KnownBounds.Width, d->KnownBounds.Height), Fill);
    }
    Painter.translate(0, Shift);
    TQtCanvas Canvas(Painter, palette(), d->TextMeasurer.FontCache(), foregroundRole());
    Canvas.SetMergesGlyphRuns(true);
    if (Straight != nullptr) Canvas.SetTileCells(kPaintTileSize);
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
    } else if (StyleSheetBackground || Transparent || Shift != 0) {
      d->Eng->OnPaintBackground = [](kx::TKxLabel&, kx::ICanvas&, std::int32_t, std::int32_t) {};
    }
    const auto Unbind = qScopeGuard([this] { d->Eng->OnPaintBackground = nullptr; });
    d->Eng->Paint(Canvas);
    if (Straight != nullptr) {
      Straight->Alike = Canvas.DrawnAlikeAtAnyWholeShift();
      Straight->Redraw = Canvas.Redraw();
    }
    return Canvas.Used();
  };
  const auto Draw = [&DrawOn](QPainter& Painter) { return DrawOn(Painter, nullptr); };
  QPainter Target(this);
  if (PaintsPixelsThroughTiles(Target)) {
    // Pixels (the screen, images): built in tiles off-screen and copied
    // whole, so nothing flickers and a pixel never depends on the area
    // being repainted. The ground gives defined content under a background
    // handler that leaves gaps. A label that covers its area with opaque
    // colour is drawn straight onto the target where that gives the tiles'
    // pixels (kx_paint_straight.h), the copy saved; the tiles replace a
    // drawing that turns out not to, and draw again the boxes of the
    // underlined and struck-out words that an image's edges would cut.
    const bool Covers = d->CoversItsArea();
    const QColor Ground = Transparent ? QColor(Qt::transparent) : palette().color(backgroundRole());
    TStraight Straight;
    if (Covers && d->MayPaintStraight(Target) && PaintStraight(Target, Area, [&DrawOn, &Straight](QPainter& Painter) {
          if (!DrawOn(Painter, &Straight)) return TStraightDrawing::Nothing;
          return Straight.Alike ? TStraightDrawing::AlikeAtAnyShift : TStraightDrawing::ShiftDependent;
        })) {
      for (const QRect& Box : Straight.Redraw)
        if (const QRect Part = Box & Area; !Part.isEmpty())
          PaintThroughTiles(Target, Part, Ground, TTileGround::WhereNothingDrawn, Draw);
      return;
    }
    PaintThroughTiles(Target, Area, Ground, Covers ? TTileGround::WhereNothingDrawn : TTileGround::Under, Draw);
  } else {
    // PDF, SVG, printers, pictures: drawn straight onto the device, so text
    // stays text and rectangles stay rectangles.
    Target.setClipRect(Area, Qt::IntersectClip);
    Draw(Target);
  }
}

}  // namespace kxqt
