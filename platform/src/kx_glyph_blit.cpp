// SPDX-License-Identifier: MIT
#include "kx_glyph_blit.h"

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kxqt::detail {
namespace {

// X * A / 255 per channel, rounded as Qt's raster engine rounds it.
inline quint32 ByteMul(quint32 X, quint32 A) {
  quint32 T = (X & 0xff00ffu) * A;
  T = (T + ((T >> 8) & 0xff00ffu) + 0x800080u) >> 8;
  T &= 0xff00ffu;
  X = ((X >> 8) & 0xff00ffu) * A;
  X = X + ((X >> 8) & 0xff00ffu) + 0x800080u;
  X &= 0xff00ff00u;
  return X | T;
}

// A pixel of the pen Src (premultiplied) at coverage Cov over Dst, as Qt
// blends a glyph's coverage: source over destination. (Qt leaves out the
// products that change nothing, coverage 0 or 255 and an opaque pen; they
// come out the same here.)
inline void Blend(quint32& Dst, quint32 Src, quint32 Cov) {
  const quint32 S = ByteMul(Src, Cov);
  Dst = S + ByteMul(Dst, 255 - qAlpha(S));
}

// The glyph alone, drawn as painting draws it onto a transparent image in a
// black pen, and its coverage read back.
std::shared_ptr<const TGlyphBitmap> ProbeGlyph(const QRawFont& Raw, quint32 Glyph, int PixelSize) {
  const int Room = PixelSize + 4;
  QImage Scratch(2 * PixelSize + 2 * Room, 2 * PixelSize + 2 * Room, QImage::Format_ARGB32_Premultiplied);
  Scratch.fill(Qt::transparent);
  const QPoint Origin(Room, Room + PixelSize);
  {
    QPainter P(&Scratch);
    P.setPen(QPen(QColor(Qt::black)));
    QGlyphRun One;
    One.setRawFont(Raw);
    One.setGlyphIndexes({Glyph});
    One.setPositions({QPointF(0, 0)});
    P.drawGlyphRun(QPointF(Origin), One);
  }
  const QRect Box = InkedBox(Scratch, Scratch.rect());
  if (Box.isEmpty()) return std::make_shared<TGlyphBitmap>();
  return CoverageOf(Scratch, Box, Origin);
}

// Draws a text with Qt and glyph by glyph with BlitGlyph onto images of
// both formats over several grounds in several pens; true when every pixel
// agrees.
bool CheckAgainstQt() {
  if (qGuiApp == nullptr) return false;
  static const QTextOption Option = [] {
    QTextOption O;
    O.setWrapMode(QTextOption::NoWrap);
    O.setTextDirection(Qt::LeftToRight);
    return O;
  }();
  const QRgb Pens[] = {qRgb(0, 0, 0), qRgb(200, 30, 90), qRgba(10, 120, 250, 130)};
  const QRgb Grounds[] = {qRgb(255, 255, 255), qRgb(30, 60, 90), qRgba(200, 100, 50, 120), qRgba(0, 0, 0, 0)};
  for (const int Pixels : {11, 17}) {
    for (const bool Bold : {false, true}) {
      QFont Font = QGuiApplication::font();
      Font.setPixelSize(Pixels);
      Font.setBold(Bold);
      Font.setKerning(false);
      Font.setHintingPreference(QFont::PreferFullHinting);
      QTextLayout Layout(QStringLiteral("Wg&fi AVj,"), Font);
      Layout.setTextOption(Option);
      Layout.setCacheEnabled(true);
      Layout.beginLayout();
      QTextLine Line = Layout.createLine();
      Layout.endLayout();
      if (!Line.isValid()) return false;
      Line.setPosition(QPointF(0, -Line.ascent()));
      const QList<QGlyphRun> Runs = Line.glyphRuns();
      const QPoint Origin(3, 3 + Pixels);
      // Each glyph's coverage once, with its place.
      struct TPlaced {
        std::shared_ptr<const TGlyphBitmap> Bitmap;
        QPoint At;
      };
      std::vector<TPlaced> Placed;
      for (const QGlyphRun& Run : Runs) {
        const QList<quint32> Glyphs = Run.glyphIndexes();
        const QList<QPointF> Positions = Run.positions();
        for (qsizetype I = 0; I < Glyphs.size() && I < Positions.size(); ++I) {
          const QPointF At = Positions[I];
          if (At.x() != std::floor(At.x()) || At.y() != std::floor(At.y())) return false;
          auto Bitmap = ProbeGlyph(Run.rawFont(), Glyphs[I], Pixels);
          if (!Bitmap) return false;
          Placed.push_back({std::move(Bitmap), Origin + QPoint(static_cast<int>(At.x()), static_cast<int>(At.y()))});
        }
      }
      for (const QImage::Format Format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const QRgb Ground : Grounds) {
          if (Format == QImage::Format_RGB32 && qAlpha(Ground) != 255) continue;
          for (const QRgb Pen : Pens) {
            QImage Drawn(12 * Pixels, 2 * Pixels, Format);
            Drawn.fill(QColor::fromRgba(Ground));
            QImage Own = Drawn.copy();
            const QColor PenColor = QColor::fromRgba(Pen);
            {
              QPainter P(&Drawn);
              P.setPen(QPen(PenColor));
              for (const QGlyphRun& Run : Runs) P.drawGlyphRun(QPointF(Origin), Run);
            }
            for (const TPlaced& G : Placed)
              BlitGlyph(Own, Own.rect(), G.At.x(), G.At.y(), *G.Bitmap, PenPixel(PenColor));
            if (Own != Drawn) return false;
          }
        }
      }
    }
  }
  return true;
}

}  // namespace

quint32 PenPixel(const QColor& Color) { return qPremultiply(Color.rgba64()).toArgb32(); }

bool GlyphBlitsMatchQt() {
  // -1 not known yet; a race only checks twice.
  static std::atomic<int> Match{-1};
  int Known = Match.load(std::memory_order_acquire);
  if (Known < 0) {
    Known = CheckAgainstQt() ? 1 : 0;
    Match.store(Known, std::memory_order_release);
  }
  return Known == 1;
}

void BlitGlyph(QImage& Image, const QRect& Clip, int X, int Y, const TGlyphBitmap& Glyph, quint32 Color) {
  const QRect Box(X + Glyph.Left, Y + Glyph.Top, Glyph.Width, Glyph.Height);
  const QRect Part = Box & Clip;
  if (Part.isEmpty()) return;
  // Where Qt's raster engine draws too: the image's own pixels, no copy.
  auto* Base = const_cast<uchar*>(Image.constBits());
  const qsizetype Stride = Image.bytesPerLine();
  const int Width = Part.width();
  // The ground: the background around the text, which the corners of the
  // glyph's box nearly always show (the left ones less often: the glyph
  // before may reach into them). Where the box still shows it, the glyph's
  // pixels over it are copied.
  const auto* TopRow = reinterpret_cast<const quint32*>(Base + Part.top() * Stride);
  const auto* BottomRow = reinterpret_cast<const quint32*>(Base + Part.bottom() * Stride);
  quint32 Ground = TopRow[Part.right()];
  for (const quint32 Other : {BottomRow[Part.right()], TopRow[Part.left()], BottomRow[Part.left()]})
    if (Glyph.IsOver(Color, Other)) Ground = Other;
  const quint32* Over = Glyph.Over(Color, Ground);
  if (Over == nullptr) {
    // A glyph in a pen and over a ground met the first time: blended.
    for (int Row = Part.top(); Row <= Part.bottom(); ++Row) {
      const std::uint8_t* Cov = Glyph.Coverage.data() +
                                static_cast<std::size_t>(Row - Box.top()) * static_cast<std::size_t>(Glyph.Stride) +
                                static_cast<std::size_t>(Part.left() - Box.left());
      auto* Dst = reinterpret_cast<quint32*>(Base + Row * Stride) + Part.left();
      for (int I = 0; I < Width; ++I)
        if (Cov[I] != 0) Blend(Dst[I], Color, Cov[I]);
    }
    return;
  }
#if defined(__SSE2__)
  const __m128i Ground4 = _mm_set1_epi32(static_cast<int>(Ground));
  // Four pixels at once while they lie inside the clip, past the glyph's
  // box by up to three (its rows' padding, the ground itself) where the
  // clip has room.
  const int Room = std::min(Width + 3, Clip.left() + Clip.width() - Part.left());
#endif
  for (int Row = Part.top(); Row <= Part.bottom(); ++Row) {
    const std::size_t From = static_cast<std::size_t>(Row - Box.top()) * static_cast<std::size_t>(Glyph.Stride) +
                             static_cast<std::size_t>(Part.left() - Box.left());
    const std::uint8_t* Cov = Glyph.Coverage.data() + From;
    const quint32* Pixels = Over + From;
    auto* Dst = reinterpret_cast<quint32*>(Base + Row * Stride) + Part.left();
    int I = 0;
#if defined(__SSE2__)
    for (; I < Width && I + 4 <= Room; I += 4) {
      const __m128i D = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Dst + I));
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(D, Ground4)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Dst + I),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(Pixels + I)));
        continue;
      }
      for (int K = I; K < I + 4 && K < Width; ++K) {
        if (Dst[K] == Ground)
          Dst[K] = Pixels[K];
        else if (Cov[K] != 0)
          Blend(Dst[K], Color, Cov[K]);
      }
    }
#endif
    for (; I < Width; ++I) {
      if (Dst[I] == Ground)
        Dst[I] = Pixels[I];
      else if (Cov[I] != 0)
        Blend(Dst[I], Color, Cov[I]);
    }
  }
}

QRect InkedBox(const QImage& Image, const QRect& Area) {
  // Most rows are blank; comparing them as memory is quickest.
  static const std::vector<QRgb> Blank(4096, 0);
  const QRect Within = Area & Image.rect();
  const int Width = Within.width();
  int Left = Within.right() + 1, Top = Within.bottom() + 1, Right = -1, Bottom = -1;
  for (int Y = Within.top(); Y <= Within.bottom(); ++Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y)) + Within.left();
    if (Width <= static_cast<int>(Blank.size()) &&
        std::memcmp(Line, Blank.data(), static_cast<std::size_t>(Width) * sizeof(QRgb)) == 0)
      continue;
    int First = 0;
    while (First < Width && Line[First] == 0) ++First;
    if (First == Width) continue;
    int Last = Width - 1;
    while (Line[Last] == 0) --Last;
    Left = std::min(Left, Within.left() + First);
    Right = std::max(Right, Within.left() + Last);
    Top = std::min(Top, Y);
    Bottom = Y;
  }
  return Right < 0 ? QRect() : QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

std::shared_ptr<const TGlyphBitmap> CoverageOf(const QImage& Scratch, const QRect& Box, QPoint Origin) {
  auto Bitmap = std::make_shared<TGlyphBitmap>();
  Bitmap->Left = Box.left() - Origin.x();
  Bitmap->Top = Box.top() - Origin.y();
  Bitmap->Width = Box.width();
  Bitmap->Height = Box.height();
  Bitmap->Stride = Box.width() + 3;
  Bitmap->Coverage.assign(static_cast<std::size_t>(Bitmap->Stride) * static_cast<std::size_t>(Box.height()), 0);
  for (int Y = Box.top(); Y <= Box.bottom(); ++Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Scratch.constScanLine(Y));
    std::uint8_t* Out = Bitmap->Coverage.data() + static_cast<std::size_t>(Y - Box.top()) * Bitmap->Stride;
    for (int X = Box.left(); X <= Box.right(); ++X) {
      const QRgb P = Line[X];
      // Black drawn premultiplied has no colour but its coverage.
      if ((P & 0x00ffffffu) != 0) return nullptr;
      *Out++ = static_cast<std::uint8_t>(qAlpha(P));
    }
  }
  return Bitmap;
}

}  // namespace kxqt::detail

namespace kxqt {

const quint32* TGlyphBitmap::Over(quint32 Pen, quint32 Ground) const {
  if (OverPen != Pen || OverGround != Ground || !OverMet) {
    // Made at the second meeting in a row: many glyphs of a new text are
    // drawn once.
    const bool Again = OverMet && OverPen == Pen && OverGround == Ground;
    OverPen = Pen;
    OverGround = Ground;
    OverMet = true;
    OverPixels.clear();
    if (!Again) return nullptr;
  }
  if (OverPixels.empty()) {
    OverPixels.assign(Coverage.size(), Ground);
    for (std::size_t I = 0; I < Coverage.size(); ++I) detail::Blend(OverPixels[I], Pen, Coverage[I]);
  }
  return OverPixels.data();
}

}  // namespace kxqt
