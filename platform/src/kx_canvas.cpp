// SPDX-License-Identifier: MIT
#include "kxqt/kx_canvas.h"

#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "kx_font_entry.h"
#include "kx_glyph_blit.h"
#include "kx_text_runs.h"
#include "kxlabel/saturating.h"
#include "kxqt/kx_colors.h"

namespace kxqt {
namespace {

// Coordinates Qt can take without its fixed-point text positions
// overflowing; anything beyond is off any real surface anyway.
constexpr std::int64_t kSafeCoordinate = std::int64_t{1} << 24;

// (L, T)-(R, B), exclusive right and bottom, intersected with Area.
QRect Intersect(std::int64_t L, std::int64_t T, std::int64_t R, std::int64_t B, const QRect& Area) {
  const std::int64_t Left = std::max<std::int64_t>(L, Area.left());
  const std::int64_t Top = std::max<std::int64_t>(T, Area.top());
  const std::int64_t Right = std::min<std::int64_t>(R, std::int64_t{Area.left()} + Area.width());
  const std::int64_t Bottom = std::min<std::int64_t>(B, std::int64_t{Area.top()} + Area.height());
  if (Right <= Left || Bottom <= Top) return {};
  return QRect(static_cast<int>(Left), static_cast<int>(Top), static_cast<int>(Right - Left),
               static_cast<int>(Bottom - Top));
}

}  // namespace

// One glyph run in the making: the glyphs of consecutive texts in one raw
// font and pen colour, at the positions drawGlyphRun would give each of
// them (the text's origin plus the glyph's position, added as Qt adds them).
struct TQtCanvas::TPendingGlyphs {
  QRawFont Font;
  QColor Color;
  QList<quint32> Glyphs;
  QList<QPointF> Positions;
  QGlyphRun Run;
};

// A glyph of a text drawn under a scale: its store, bucket and pixel, then
// its coverage.
struct TQtCanvas::TScaledGlyph {
  detail::TScaledGlyphs* Store = nullptr;
  quint32 Glyph = 0;
  int Bucket = 0;
  QPoint At;
  const TGlyphBitmap* Bitmap = nullptr;
};

TQtCanvas::TQtCanvas(QPainter& Painter, const QPalette& Palette, TQtFontCache& Fonts, QPalette::ColorRole Foreground)
    : FPainter(Painter), FPalette(Palette), FFonts(Fonts), FForeground(Foreground) {}

void TQtCanvas::SetMergesGlyphRuns(bool On) {
  if (!On) Flush();
  FMerges = On;
}

void TQtCanvas::Flush() {
  if (!FPending || FPending->Glyphs.isEmpty()) return;
  TPendingGlyphs& P = *FPending;
  if (FPainter.isActive()) {
    UseTextPen(P.Color);
    P.Run.setRawFont(P.Font);
    P.Run.setRawData(P.Glyphs.constData(), P.Positions.constData(), static_cast<int>(P.Glyphs.size()));
    FPainter.drawGlyphRun(QPointF(), P.Run);
    P.Run.setRawData(nullptr, nullptr, 0);
  }
  // Emptied, keeping the room.
  P.Glyphs.clear();
  P.Positions.clear();
}

QPainter& TQtCanvas::Painter() {
  Flush();
  FVisible.reset();
  FAsOnScratch.reset();
  FBlits.reset();
  FDeviceShift.reset();
  FSystemClip = QRect();
  FScaledBlits.reset();
  // Whatever the caller draws.
  FAlikeAtAnyShift = false;
  return FPainter;
}

void TQtCanvas::CheckCachedGlyphs(const TQtFontEntry& Entry) {
  if (!FAlikeAtAnyShift) return;
  const qreal Scale = std::sqrt(std::abs(FPainter.deviceTransform().determinant()));
  // A pixel of room below Qt's limit, which it compares with the font
  // engine's own size.
  if (Entry.PixelSize <= 0 || !(Entry.PixelSize * Scale < detail::MaxCachedGlyphPixels() - 1)) FAlikeAtAnyShift = false;
  // Qt's underline and strike-out at a scale, lines of a pen of the font's
  // width with edges between device pixels, come out a level of grey apart
  // at the edges of the image drawn into (a tile's, or the target's): with
  // tile cells each such text is looked at where it is drawn.
  if (Entry.Decorated && Scale != 1 && FTileCells == 0) FAlikeAtAnyShift = false;
}

// Qt's lines of an underlined or struck-out text at a scale come out alike
// in a tile and on the target where the edges of the image drawn into cut
// them alike: near the lines (within the item's width) the target's
// image reaches exactly as far as the tile of the item's first pixel (both
// beyond the item, or both ending at the same place, as at the label's own
// edge). Otherwise the tiles draw its box again.
void TQtCanvas::NoteDecorated(const kx::TRect& Rect, const QRect& Box, const TQtFontEntry& Entry) {
  const QTransform& T = FPainter.deviceTransform();
  if (T.m11() == 1) return;
  const QImage* Image = TargetImage();
  // The rows the lines may take: from the strike-out (a third of Qt's
  // ascent above the baseline) to the underline (within the descent), a
  // line's width and a pixel more on both sides.
  const qreal Baseline = static_cast<qreal>(std::int64_t{Rect.Top} + Entry.Ascent);
  const qreal Pen = Entry.MetricsF.lineWidth() + 1;
  const QRectF Lines(QPointF(Rect.Left, Baseline - Entry.Ascent / 2.0 - Pen),
                     QPointF(Rect.Right, Baseline + Entry.Descent + Pen));
  const QRectF Device = T.mapRect(Lines);
  const QPointF Origin = T.map(QPointF(0, 0));
  constexpr qreal kRoom = 3;
  const QRectF Near = Device.adjusted(-kRoom, -kRoom, kRoom, kRoom);
  const auto Cell = [this](qreal V) { return std::floor(V / FTileCells) * FTileCells; };
  const QRectF Tile(Origin.x() + Cell(Device.left() - Origin.x()), Origin.y() + Cell(Device.top() - Origin.y()),
                    FTileCells, FTileCells);
  const bool Alike = Image != nullptr && (Near & QRectF(Image->rect())) == (Near & Tile);
  if (Alike) return;
  // Boxes of one line next to each other are drawn again as one.
  if (!FRedraw.empty()) {
    QRect& Last = FRedraw.back();
    if (Last.top() == Box.top() && Last.bottom() == Box.bottom() && Box.left() <= Last.right() + 64 &&
        Box.right() >= Last.left() - 64) {
      Last |= Box;
      return;
    }
  }
  FRedraw.push_back(Box);
}

void TQtCanvas::UseTextPen(const QColor& Color) {
  if (FTextPen.color() != Color || FTextPen.style() != Qt::SolidLine) FTextPen = QPen(Color);
  if (!(FPainter.pen() == FTextPen)) {
    if (!FPainterPen) FPainterPen = FPainter.pen();
    FPainter.setPen(FTextPen);
  }
}

// Asked at each text: the painter may begin on its device after the canvas
// was made.
bool TQtCanvas::DrawsPixels() const {
  const QPaintEngine* Engine = FPainter.paintEngine();
  return Engine != nullptr && Engine->type() == QPaintEngine::Raster;
}

TQtCanvas::~TQtCanvas() {
  Flush();
  if (FPainterPen && FPainter.isActive()) FPainter.setPen(*FPainterPen);
}

QColor TQtCanvas::Resolve(kx::TColor Color) const { return ToQColor(Color, FPalette, FForeground); }

QColor TQtCanvas::TextColor() const {
  if (FTextRole != kx::trPlain && FPalette.currentColorGroup() == QPalette::Disabled)
    return FPalette.color(QPalette::Disabled, QPalette::Link);
  return Resolve(FFont.Color);
}

QRect TQtCanvas::VisibleArea() const {
  if (FVisible) return *FVisible;
  QRect Area;
  if (FPainter.hasClipping()) {
    Area = FPainter.clipBoundingRect().toAlignedRect();
  } else if (const QPaintDevice* Device = FPainter.device()) {
    // Widgets report logical sizes, images and pixmaps device pixels.
    const double Scale = Device->devType() == QInternal::Widget ? 1.0 : Device->devicePixelRatioF();
    const QRectF Logical(0, 0, Device->width() / Scale, Device->height() / Scale);
    Area = FPainter.worldTransform().inverted().mapRect(Logical).toAlignedRect();
  }
  // A painter that has not begun yet may begin on another device.
  if (FPainter.isActive()) FVisible = Area;
  return Area;
}

kx::TRect TQtCanvas::ClipRect() const {
  const QRect Area = VisibleArea();
  if (Area.isEmpty()) return kx::TRect{};
  return kx::TRect{Area.left(), Area.top(), kx::ClampToInt32(std::int64_t{Area.left()} + Area.width()),
                   kx::ClampToInt32(std::int64_t{Area.top()} + Area.height())};
}

void TQtCanvas::SetBrushColor(kx::TColor Color) {
  FBrushColor = Color;
  FBrushStyle = kx::bsSolid;
}

void TQtCanvas::SetFont(const kx::TFontHandle& Font, kx::TColor Color) {
  FFont.Color = Color;
  // Items in a row mostly keep their font: no look-up for them.
  if (FFontEntry && Font && Font == FFontHandle) return;
  FFontHandle = Font;
  FFont = Font ? Font->Font() : kx::TFont{};
  FFont.Color = Color;
  // A font of our measurer's, resolved for this canvas's glyph placement,
  // brings its entry; any other is resolved here.
  const TQtFontEntry* Entry = Font ? TQtFont::EntryOf(*Font) : nullptr;
  if (Entry != nullptr && Entry->WholePixels == (FFonts.GlyphPlacement() == TQtGlyphPlacement::WholePixels)) {
    FFontEntry = static_cast<const TQtFont&>(*Font).Entry;
  } else {
    FFontEntry = FFonts.Get(FFont);
  }
  CheckCachedGlyphs(*FFontEntry);
}

void TQtCanvas::SetFont(const kx::TFont& Font) {
  FFontHandle.reset();
  if (FFontEntry && Font == FFont) return;
  FFont = Font;
  FFontEntry = FFonts.Get(Font);
  CheckCachedGlyphs(*FFontEntry);
}

void TQtCanvas::Rectangle(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  FUsed = true;
  if (Right <= Left || Bottom <= Top) return;
  Flush();
  const QRect Area = VisibleArea();
  const std::int64_t L = Left, T = Top, R = Right, B = Bottom;
  if (FBrushStyle == kx::bsSolid) {
    const QRect Fill = Intersect(L, T, R, B, Area);
    if (!Fill.isEmpty()) FPainter.fillRect(Fill, Resolve(FBrushColor));
  }
  const std::int64_t W = std::max(1, FPenWidth);
  const QColor Pen = Resolve(FPenColor);
  const QRect Bands[] = {
      Intersect(L, T, R, std::min(B, T + W), Area),
      Intersect(L, std::max(T, B - W), R, B, Area),
      Intersect(L, T, std::min(R, L + W), B, Area),
      Intersect(std::max(L, R - W), T, R, B, Area),
  };
  for (const QRect& Band : Bands)
    if (!Band.isEmpty()) FPainter.fillRect(Band, Pen);
}

void TQtCanvas::MoveTo(std::int32_t X, std::int32_t Y) {
  FPenX = X;
  FPenY = Y;
}

void TQtCanvas::LineTo(std::int32_t X, std::int32_t Y) {
  const std::int64_t X0 = FPenX, Y0 = FPenY, X1 = X, Y1 = Y;
  FPenX = X;
  FPenY = Y;
  FUsed = true;
  if (X0 == X1 && Y0 == Y1) return;
  Flush();
  const std::int64_t W = std::max(1, FPenWidth);
  const QColor Pen = Resolve(FPenColor);
  const QRect Area = VisibleArea();
  if (Y0 == Y1) {
    // Columns from the start up to, not including, the end point.
    const std::int64_t From = X0 < X1 ? X0 : X1 + 1;
    const std::int64_t To = X0 < X1 ? X1 : X0 + 1;
    const std::int64_t Top = Y0 - W / 2;
    const QRect Band = Intersect(From, Top, To, Top + W, Area);
    if (!Band.isEmpty()) FPainter.fillRect(Band, Pen);
    return;
  }
  if (X0 == X1) {
    const std::int64_t From = Y0 < Y1 ? Y0 : Y1 + 1;
    const std::int64_t To = Y0 < Y1 ? Y1 : Y0 + 1;
    const std::int64_t Left = X0 - W / 2;
    const QRect Band = Intersect(Left, From, Left + W, To, Area);
    if (!Band.isEmpty()) FPainter.fillRect(Band, Pen);
    return;
  }
  const auto Safe = [](std::int64_t V) { return static_cast<qreal>(std::clamp(V, -kSafeCoordinate, kSafeCoordinate)); };
  FAlikeAtAnyShift = false;
  FPainter.save();
  FPainter.setRenderHint(QPainter::Antialiasing, false);
  FPainter.setPen(QPen(Pen, static_cast<qreal>(W), Qt::SolidLine, Qt::FlatCap));
  FPainter.drawLine(QPointF(Safe(X0), Safe(Y0)), QPointF(Safe(X1), Safe(Y1)));
  FPainter.restore();
}

void TQtCanvas::DrawTextPart(std::u16string_view Text, const kx::TRect& Rect, const kx::TTextPart& Part) {
  FUsed = true;
  if (Part.Left >= Part.Right) return;
  const QRect Visible = VisibleArea();
  const QRect Band = Intersect(Part.Left, Rect.Top, Part.Right, Rect.Bottom, Visible);
  if (Band.isEmpty()) return;
  Flush();
  FPainter.save();
  FPainter.setClipRect(Band, Qt::IntersectClip);
  FVisible = Band;
  // The band's clip is Qt's to round under a scale: Qt draws the part.
  FInPart = true;
  DrawText(Text, Rect);
  FInPart = false;
  // Drawn under the band's clip, before the clip goes.
  Flush();
  FPainter.restore();
  FVisible = Visible;
}

void TQtCanvas::DrawText(std::u16string_view Text, const kx::TRect& Rect) {
  FUsed = true;
  if (Text.empty()) return;
  const QRect Visible = VisibleArea();
  QRect Box = Intersect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Visible);
  if (Box.isEmpty()) return;
  if (!FFontEntry) {
    FFontEntry = FFonts.Get(FFont);
    CheckCachedGlyphs(*FFontEntry);
  }
  const TQtFontEntry& Entry = *FFontEntry;
  const std::int64_t Left = Rect.Left;
  const std::int64_t Top = Rect.Top;
  const bool Raster = DrawsPixels();

  const qreal Baseline = static_cast<qreal>(Top + Entry.Ascent);
  const bool SafeLeft = Left > -kSafeCoordinate && Left < kSafeCoordinate;
  if (Raster && !Entry.Decorated && SafeLeft && Top > -kSafeCoordinate && Top < kSafeCoordinate &&
      FFonts.ShapeCaching() && DrawsAsShaped(Text) && FTextDirection == kx::tdLeftToRight) {
    // The space between two words, in most fonts blank: what DrawShaped
    // would do with it, without looking its shape up.
    if (Text.size() == 1 && Text[0] == u' ' && FBrushStyle != kx::bsSolid && Entry.BlankSpace() && InkAsOnScratch())
      return;
    if (!Entry.WholePixels && !FInPart && BlendsGlyphsScaled() &&
        DrawScaled(Entry.Shaped(Text, false), Rect, Box, Left, Top))
      return;
    DrawShaped(Entry.Shaped(Text), Box, Left, Top + Entry.Ascent, Top + Entry.LineHeight);
    return;
  }

  Flush();
  // Off pixels (PDF, SVG, printers) hinting means nothing, and readers that
  // take the text back out of a document expect the font's own advances:
  // the text is drawn unhinted there, and its clip widened where that makes
  // it a little wider than the box the layout measured.
  const QFont& Font = Raster ? Entry.Font : Entry.DesignFont;
  std::optional<QFontMetricsF> Design;
  if (!Raster) {
    Design.emplace(Font);
    if (Text.size() <= Entry.ChunkLength) {
      const std::int64_t Right = Left + static_cast<std::int64_t>(std::ceil(Design->horizontalAdvance(LineText(Text))));
      if (Right > Rect.Right) Box = Intersect(Rect.Left, Rect.Top, Right, Rect.Bottom, Visible);
    }
  }
  const auto Advance = [&](const QString& Piece) {
    return Design ? Design->horizontalAdvance(Piece) : PieceAdvance(Entry, Piece);
  };
  if (FTileCells > 0 && Entry.Decorated && Raster) NoteDecorated(Rect, Box, Entry);

  // The text on P, the pieces of a long one that reach from From to To.
  const auto DrawOn = [&](QPainter& P, qreal From, qreal To) {
    P.setLayoutDirection(FTextDirection == kx::tdRightToLeft ? Qt::RightToLeft
                         : FTextDirection == kx::tdAuto      ? Qt::LayoutDirectionAuto
                                                             : Qt::LeftToRight);
    P.setPen(TextColor());
    P.setFont(Font);
    if (Text.size() <= Entry.ChunkLength && SafeLeft) {
      P.drawText(QPointF(static_cast<qreal>(Left), Baseline), LineText(Text));
      return;
    }
    // Piece by piece, drawing only the pieces that reach the box. Pieces
    // start far left of any real surface only in very long texts, where a
    // double still holds the position exactly.
    auto X = static_cast<qreal>(Left);
    std::u16string_view Rest = Text;
    while (!Rest.empty() && X < To) {
      std::size_t N = std::min(Rest.size(), Entry.ChunkLength);
      if (N < Rest.size() && N > 1 && Rest[N - 1] >= 0xD800 && Rest[N - 1] <= 0xDBFF) --N;
      const std::u16string_view Piece = Rest.substr(0, N);
      const QString PieceText = LineText(Piece);
      const qreal Width = Advance(PieceText);
      if (X + Width > From) P.drawText(QPointF(X, Baseline), PieceText);
      X += Width;
      Rest.remove_prefix(N);
    }
  };

  FPainter.save();
  FPainter.setClipRect(Box, Qt::IntersectClip);
  if (FBrushStyle == kx::bsSolid) {
    const QRect Fill = Intersect(Left, Top, Left + TextAdvance(Entry, Text), Top + Entry.LineHeight, Box);
    if (!Fill.isEmpty()) FPainter.fillRect(Fill, Resolve(FBrushColor));
  }
  // Outlines in squares of the device's grid, as DrawShaped draws them.
  if (Raster && OutlineSized(Entry) &&
      DrawInSquares(Box, [&](QPainter& On, const QRectF& Square) { DrawOn(On, Square.left(), Square.right()); })) {
    FPainter.restore();
    return;
  }
  DrawOn(FPainter, static_cast<qreal>(Box.left()), static_cast<qreal>(std::int64_t{Box.left()} + Box.width()));
  FPainter.restore();
}

// Drawing here touches the pixels that it touches on the scratch image of
// TQtShapedText::Ink: a 32-bit raster image at one device pixel per pixel,
// moved by whole pixels only, with the painter's default hints.
// The image the painter's engine writes into: the painter's own device,
// or, for a widget painted through a raster backing store (or rendered
// into an image), the image the widget is redirected to. The painter's
// device transform leads from its coordinates there.
QImage* TQtCanvas::TargetImage() const {
  QPaintDevice* Device = FPainter.device();
  if (Device != nullptr && Device->devType() == QInternal::Widget && FPainter.paintEngine() != nullptr)
    Device = FPainter.paintEngine()->paintDevice();
  if (Device == nullptr || Device->devType() != QInternal::Image) return nullptr;
  return static_cast<QImage*>(Device);
}

bool TQtCanvas::InkAsOnScratch() const {
  if (FAsOnScratch) return *FAsOnScratch;
  const bool As = [this] {
    const QImage* Image = TargetImage();
    if (Image == nullptr) return false;
    if (Image->depth() != 32 || Image->devicePixelRatio() != 1.0) return false;
    if (FPainter.renderHints() != QPainter::TextAntialiasing) return false;
    const QTransform T = FPainter.deviceTransform();
    return T.type() <= QTransform::TxTranslate && T.dx() == std::floor(T.dx()) && T.dy() == std::floor(T.dy());
  }();
  // Found once while the painter is active, as the visible area.
  if (FPainter.isActive()) FAsOnScratch = As;
  return As;
}

// Blending the glyphs' coverages ourselves gives what Qt draws: an image
// of one of the two formats the blend is checked on, ink found as drawn, a
// plain source-over painter, at most a rectangle for a clip (whole pixels
// at one device pixel per pixel), the painter's and, for a widget, the
// part of the backing store being painted.
bool TQtCanvas::BlendsGlyphsItself() const {
  if (FBlits) return *FBlits;
  const bool Blits = [this] {
    if (!InkAsOnScratch()) return false;
    const QImage* Image = TargetImage();
    if (Image->format() != QImage::Format_RGB32 && Image->format() != QImage::Format_ARGB32_Premultiplied) return false;
    if (FPainter.opacity() != 1.0 || FPainter.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
    if (FPainter.hasClipping()) {
      const QRectF Bounds = FPainter.clipBoundingRect();
      if (QRectF(Bounds.toAlignedRect()) != Bounds || FPainter.clipRegion().rectCount() != 1) return false;
    }
    const QRegion System = FPainter.paintEngine()->systemClip();
    if (!System.isEmpty() && System.rectCount() != 1) return false;
    return detail::GlyphBlitsMatchQt();
  }();
  if (FPainter.isActive()) {
    FBlits = Blits;
    const QTransform T = FPainter.deviceTransform();
    FDeviceShift = QPoint(static_cast<int>(T.dx()), static_cast<int>(T.dy()));
    if (Blits) {
      const QRegion System = FPainter.paintEngine()->systemClip();
      FSystemClip = System.isEmpty() ? TargetImage()->rect() : System.boundingRect();
    }
  }
  return Blits && FDeviceShift;
}

bool TQtCanvas::BlendsGlyphsScaled() const {
  if (FScaledBlits) return *FScaledBlits;
  QRect Clip;
  const bool Blits = [this, &Clip] {
    const QImage* Image = TargetImage();
    if (Image == nullptr) return false;
    if (Image->format() != QImage::Format_RGB32 && Image->format() != QImage::Format_ARGB32_Premultiplied) return false;
    if (FPainter.renderHints() != QPainter::TextAntialiasing) return false;
    if (FPainter.opacity() != 1.0 || FPainter.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
    const QTransform& T = FPainter.deviceTransform();
    if (T.type() > QTransform::TxScale || T.m11() != T.m22() || !(T.m11() > 0)) return false;
    Clip = Image->rect();
    // A clip, as the one of a paint tile, on whole device pixels.
    if (FPainter.hasClipping()) {
      if (FPainter.clipRegion().rectCount() != 1) return false;
      const QRectF Device = T.mapRect(FPainter.clipBoundingRect());
      const QRect Whole = Device.toRect();
      const auto Near = [](qreal A, int B) { return std::abs(A - B) < 1e-6; };
      if (!Near(Device.left(), Whole.left()) || !Near(Device.top(), Whole.top()) ||
          !Near(Device.right(), Whole.left() + Whole.width()) || !Near(Device.bottom(), Whole.top() + Whole.height()))
        return false;
      Clip &= Whole;
    }
    const QRegion System = FPainter.paintEngine()->systemClip();
    if (!System.isEmpty()) {
      if (System.rectCount() != 1) return false;
      Clip &= System.boundingRect();
    }
    return detail::ScaledBlitsMatchQt(T.m11());
  }();
  if (FPainter.isActive()) {
    FScaledBlits = Blits;
    FScaledTransform = FPainter.deviceTransform();
    FScaledClip = Clip;
  }
  return Blits && FPainter.isActive();
}

// Each glyph's fixed-point device position is found as QPainter finds it
// for a glyph run drawn at the text's origin (the mapped sum of origin and
// position, truncated to 1/64 pixel); Qt then draws the glyph's coverage
// for that position's bucket at the pixel below it and the nearest row.
bool TQtCanvas::DrawScaled(const TQtShapedText& Shape, const kx::TRect& Rect, const QRect& Box, std::int64_t Left,
                           std::int64_t Top) {
  const TQtFontEntry& Entry = *FFontEntry;
  const QTransform& T = FScaledTransform;
  const qreal Scale = T.m11();
  const QPointF Origin(static_cast<qreal>(Left), static_cast<qreal>(Top + Entry.Ascent));
  FScaledGlyphs.clear();
  detail::TScaledGlyphs* Store = nullptr;
  std::uint32_t StoreRun = ~0u;
  bool Missing = false;
  for (const TQtGlyphAt& G : Shape.Flat) {
    if (G.Run != StoreRun) {
      Store = &Entry.ScaledGlyphs(Shape.Runs[static_cast<qsizetype>(G.Run)].rawFont(), Scale);
      StoreRun = G.Run;
      if (!Store->Usable()) return false;
    }
    const QPointF P = T.map(Origin + G.Pos);
    if (!(std::abs(P.x()) < 1e7 && std::abs(P.y()) < 1e7)) return false;
    const int FixedX = static_cast<int>(P.x() * 64);
    const int FixedY = static_cast<int>(P.y() * 64);
    TScaledGlyph& Placed = FScaledGlyphs.emplace_back();
    Placed.Store = Store;
    Placed.Glyph = G.Glyph;
    Placed.Bucket = detail::SubPixelBucket(FixedX);
    Placed.At = QPoint(FixedX >> 6, (FixedY + 32) >> 6);
    bool Known = false;
    Placed.Bitmap = Store->Find(G.Glyph, Placed.Bucket, Known);
    Missing = Missing || !Known;
  }
  if (Missing) {
    // The new glyphs of each font file in one drawing, then all of them
    // looked up again (a store may have started over).
    for (std::size_t I = 0; I < FScaledGlyphs.size(); ++I) {
      detail::TScaledGlyphs* S = FScaledGlyphs[I].Store;
      if (S == nullptr) continue;
      std::vector<std::uint64_t> Keys;
      for (std::size_t K = I; K < FScaledGlyphs.size(); ++K)
        if (FScaledGlyphs[K].Store == S)
          Keys.push_back(detail::TScaledGlyphs::Key(FScaledGlyphs[K].Glyph, FScaledGlyphs[K].Bucket));
      S->Probe(Keys);
      for (std::size_t K = I; K < FScaledGlyphs.size(); ++K)
        if (FScaledGlyphs[K].Store == S) FScaledGlyphs[K].Store = nullptr;
    }
    std::uint32_t Run = ~0u;
    std::size_t I = 0;
    for (const TQtGlyphAt& G : Shape.Flat) {
      if (G.Run != Run) {
        Store = &Entry.ScaledGlyphs(Shape.Runs[static_cast<qsizetype>(G.Run)].rawFont(), Scale);
        Run = G.Run;
      }
      bool Known = false;
      FScaledGlyphs[I].Bitmap = Store->Find(G.Glyph, FScaledGlyphs[I].Bucket, Known);
      ++I;
    }
  }
  // The device pixels wholly inside the item's box: a clip to the box
  // changes no pixel drawn there.
  const auto Safe = [](std::int64_t V) { return static_cast<qreal>(std::clamp(V, -kSafeCoordinate, kSafeCoordinate)); };
  const QRectF Device =
      T.mapRect(QRectF(QPointF(Safe(Rect.Left), Safe(Rect.Top)), QPointF(Safe(Rect.Right), Safe(Rect.Bottom))));
  const QRect Inner(
      QPoint(static_cast<int>(std::ceil(Device.left())), static_cast<int>(std::ceil(Device.top()))),
      QPoint(static_cast<int>(std::floor(Device.right())) - 1, static_cast<int>(std::floor(Device.bottom())) - 1));
  for (const TScaledGlyph& G : FScaledGlyphs) {
    if (G.Bitmap == nullptr) return false;
    if (G.Bitmap->Width == 0) continue;
    if (!Inner.contains(QRect(G.At.x() + G.Bitmap->Left, G.At.y() + G.Bitmap->Top, G.Bitmap->Width, G.Bitmap->Height)))
      return false;
  }
  if (FBrushStyle == kx::bsSolid) {
    const QRect Fill = Intersect(Left, Top, Left + WidthOf(Entry, Shape.Advance), Top + Entry.LineHeight, Box);
    if (!Fill.isEmpty()) {
      Flush();
      FPainter.fillRect(Fill, Resolve(FBrushColor));
    }
  }
  Flush();
  QImage& Image = *TargetImage();
  const quint32 Pen = detail::PenPixel(TextColor());
  for (const TScaledGlyph& G : FScaledGlyphs)
    if (G.Bitmap->Width != 0) detail::BlitGlyph(Image, FScaledClip, G.At.x(), G.At.y(), *G.Bitmap, Pen);
  return true;
}

// The side of the squares outlines are drawn in. Qt fills glyphs from its
// cached-glyph limit up (the size CheckCachedGlyphs takes for it) as
// outlines, and a filled outline's pixels depend on the clip it is filled
// under (a 999 point italic word drew less ink under a small clip than
// under a large one): a repaint of part of a label would differ from the
// whole.
constexpr int kOutlineSquare = 256;

bool TQtCanvas::OutlineSized(const TQtFontEntry& Entry) const {
  return !(Entry.PixelSize * FPainter.deviceTransform().m11() < detail::MaxCachedGlyphPixels() - 1);
}

bool TQtCanvas::DrawInSquares(const QRect& Box, const std::function<void(QPainter&, const QRectF&)>& Draw) {
  if (!DrawsPixels()) return false;
  const QTransform Device = FPainter.deviceTransform();
  if (Device.type() > QTransform::TxScale || Device.m11() <= 0 || Device.m11() != Device.m22()) return false;
  Flush();
  // The squares of the device's grid that the visible part of the box
  // touches; each is the same whatever the area being painted.
  const QRect Pixels = Device.mapRect(QRectF(Box)).toAlignedRect();
  if (Pixels.isEmpty()) return true;
  const auto Floor = [](int V) { return V >= 0 ? V / kOutlineSquare : -((-V + kOutlineSquare - 1) / kOutlineSquare); };
  QImage Square(kOutlineSquare, kOutlineSquare, QImage::Format_ARGB32_Premultiplied);
  if (Square.isNull()) return true;
  FPainter.save();
  FPainter.setClipRect(Box, Qt::IntersectClip);
  const QTransform ToLogical = Device.inverted();
  for (int Row = Floor(Pixels.top()); Row <= Floor(Pixels.bottom()); ++Row) {
    for (int Column = Floor(Pixels.left()); Column <= Floor(Pixels.right()); ++Column) {
      const QPoint Corner(Column * kOutlineSquare, Row * kOutlineSquare);
      const QRectF Where = ToLogical.mapRect(QRectF(Corner, QSizeF(kOutlineSquare, kOutlineSquare)));
      Square.fill(Qt::transparent);
      {
        QPainter On(&Square);
        On.setRenderHints(FPainter.renderHints());
        On.setTransform(Device * QTransform::fromTranslate(-Corner.x(), -Corner.y()));
        Draw(On, Where);
      }
      FPainter.drawImage(Where, Square);
    }
  }
  FPainter.restore();
  return true;
}

// The glyphs land where drawText puts them (the text holds nothing right to
// left, so automatic direction is left to right). Decorated fonts never
// come here: QPainter draws the underline and strike-out of a glyph run
// displaced under a translated painter. The clip to the box is
// only set up when some glyph or line reaches outside it: a painter state
// save per word costs more than drawing the word.
void TQtCanvas::DrawShaped(const TQtShapedText& Shape, const QRect& Box, std::int64_t Left, std::int64_t Baseline,
                           std::int64_t Bottom) {
  if (FBrushStyle == kx::bsSolid) {
    const QRect Fill =
        Intersect(Left, Bottom - FFontEntry->LineHeight, Left + WidthOf(*FFontEntry, Shape.Advance), Bottom, Box);
    if (!Fill.isEmpty()) {
      Flush();
      FPainter.fillRect(Fill, Resolve(FBrushColor));
    }
  }
  if (Shape.Runs.isEmpty()) return;
  const bool AsOnScratch = InkAsOnScratch();
  // Blank text (spaces) touches no pixel.
  if (Shape.InkKnown && Shape.Ink.isEmpty() && AsOnScratch) return;
  // Where the ink is not drawn as on the scratch image (another device
  // pixel ratio, fractional offsets) the glyphs land within a pixel of it
  // under a painter that only moves: a box that holds that needs no clip.
  const QRect Ink = Shape.Ink.translated(static_cast<int>(Left), static_cast<int>(Baseline));
  const bool Clip = !Shape.InkKnown || (!AsOnScratch && FPainter.worldTransform().type() > QTransform::TxTranslate) ||
                    (!Shape.Ink.isEmpty() && !Box.contains(AsOnScratch ? Ink : Ink.adjusted(-1, -1, 1, 1)));
  const QColor Color = TextColor();
  const QPointF Origin(static_cast<qreal>(Left), static_cast<qreal>(Baseline));
  if (Shape.Blittable && BlendsGlyphsItself()) {
    // Clipped to the box where the pixels reach out of it, as Qt's clip
    // to the box would.
    Flush();
    QImage& Image = *TargetImage();
    const QPoint Shift = *FDeviceShift;
    const QRect Within = (Clip ? Box : VisibleArea()).translated(Shift) & Image.rect() & FSystemClip;
    const quint32 Pen = detail::PenPixel(Color);
    const int X = static_cast<int>(Left) + Shift.x();
    const int Y = static_cast<int>(Baseline) + Shift.y();
    for (const TQtPlacedGlyph& G : Shape.Glyphs) detail::BlitGlyph(Image, Within, X + G.X, Y + G.Y, *G.Bitmap, Pen);
    return;
  }
  if (OutlineSized(*FFontEntry) && DrawInSquares(Box, [&](QPainter& On, const QRectF&) {
        On.setPen(Color);
        for (const QGlyphRun& Run : Shape.Runs) On.drawGlyphRun(Origin, Run);
      }))
    return;
  if (Clip) {
    Flush();
    FPainter.save();
    FPainter.setClipRect(Box, Qt::IntersectClip);
    FPainter.setPen(Color);
    for (const QGlyphRun& Run : Shape.Runs) FPainter.drawGlyphRun(Origin, Run);
    FPainter.restore();
    return;
  }
  for (const QGlyphRun& Run : Shape.Runs) {
    if (!FMerges || Run.flags() != QGlyphRun::GlyphRunFlags()) {
      Flush();
      UseTextPen(Color);
      FPainter.drawGlyphRun(Origin, Run);
      continue;
    }
    if (!FPending) FPending = std::make_unique<TPendingGlyphs>();
    TPendingGlyphs& P = *FPending;
    const QRawFont Font = Run.rawFont();
    if (!P.Glyphs.isEmpty() && (P.Color != Color || !(P.Font == Font))) Flush();
    if (P.Glyphs.isEmpty()) {
      P.Font = Font;
      P.Color = Color;
    }
    const QList<quint32> Glyphs = Run.glyphIndexes();
    const QList<QPointF> Positions = Run.positions();
    const qsizetype N = std::min(Glyphs.size(), Positions.size());
    for (qsizetype I = 0; I < N; ++I) {
      P.Glyphs.append(Glyphs[I]);
      P.Positions.append(Origin + Positions[I]);
    }
  }
}

void TQtCanvas::Draw(std::int32_t X, std::int32_t Y, const QImage& Image) {
  FUsed = true;
  FAlikeAtAnyShift = false;
  Flush();
  FPainter.drawImage(QPoint(X, Y), Image);
}

void TQtCanvas::Draw(std::int32_t X, std::int32_t Y, const QPixmap& Pixmap) {
  FUsed = true;
  FAlikeAtAnyShift = false;
  Flush();
  FPainter.drawPixmap(QPoint(X, Y), Pixmap);
}

// The keyboard focus mark.
void TQtCanvas::DrawFocusRect(const kx::TRect& Rect) {
  FUsed = true;
  if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) return;
  Flush();
  const QRect Area = VisibleArea();
  const std::int64_t L = Rect.Left, T = Rect.Top, R = Rect.Right, B = Rect.Bottom;
  // The four one-pixel edges, clipped first: a box may be far wider than
  // the surface.
  const QRect Edges[] = {
      Intersect(L, T, R, T + 1, Area),
      Intersect(L, std::max(T + 1, B - 1), R, B, Area),
      Intersect(L, T + 1, L + 1, B - 1, Area),
      Intersect(std::max(L + 1, R - 1), T + 1, R, B - 1, Area),
  };
  // White under black dots on every other pixel: shows on any background.
  for (const QRect& Edge : Edges) {
    if (Edge.isEmpty()) continue;
    FPainter.fillRect(Edge, Qt::white);
    for (int Y = Edge.top(); Y <= Edge.bottom(); ++Y)
      for (int X = Edge.left() + ((Edge.left() + Y) & 1); X <= Edge.right(); X += 2)
        FPainter.fillRect(QRect(X, Y, 1, 1), Qt::black);
  }
}

}  // namespace kxqt
