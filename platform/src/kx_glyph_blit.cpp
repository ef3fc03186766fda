// SPDX-License-Identifier: MIT
#include "kx_glyph_blit.h"

#include "kx_shared_caches.h"

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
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

#if defined(__SSE2__)
// X * A / 255 per 16-bit lane, rounded as ByteMul rounds it (no lane
// overflows: 255 * 255 + 254 + 128 < 65536).
inline __m128i ByteMul16(__m128i X, __m128i A) {
  __m128i T = _mm_mullo_epi16(X, A);
  T = _mm_add_epi16(T, _mm_srli_epi16(T, 8));
  T = _mm_add_epi16(T, _mm_set1_epi16(0x80));
  return _mm_srli_epi16(T, 8);
}

// Blend for four pixels at once: the pen Src16 (its channels in 16-bit
// lanes, twice) at the coverages Cov4 (one byte a pixel) over Dst. The same
// pixels as Blend, coverage 0 leaving a pixel as it is; the channels of
// premultiplied pixels never carry into each other there, so lanes of their
// own change nothing.
inline __m128i Blend4(__m128i Dst, __m128i Src16, std::uint32_t Cov4) {
  const __m128i Zero = _mm_setzero_si128();
  __m128i C = _mm_cvtsi32_si128(static_cast<int>(Cov4));
  C = _mm_unpacklo_epi8(C, C);
  C = _mm_unpacklo_epi16(C, C);
  const __m128i SLo = ByteMul16(Src16, _mm_unpacklo_epi8(C, Zero));
  const __m128i SHi = ByteMul16(Src16, _mm_unpackhi_epi8(C, Zero));
  const __m128i Full = _mm_set1_epi16(255);
  const __m128i InvLo = _mm_sub_epi16(Full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(SLo, 0xFF), 0xFF));
  const __m128i InvHi = _mm_sub_epi16(Full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(SHi, 0xFF), 0xFF));
  const __m128i Lo = _mm_add_epi16(SLo, ByteMul16(_mm_unpacklo_epi8(Dst, Zero), InvLo));
  const __m128i Hi = _mm_add_epi16(SHi, ByteMul16(_mm_unpackhi_epi8(Dst, Zero), InvHi));
  return _mm_packus_epi16(Lo, Hi);
}

inline __m128i Channels16(quint32 Src) {
  return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(Src)), _mm_setzero_si128());
}
#endif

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

// The pens and grounds the checks against Qt draw with: opaque and
// translucent, on both formats' grounds (a transparent one too).
constexpr QRgb kPens[] = {qRgb(0, 0, 0), qRgb(200, 30, 90), qRgba(10, 120, 250, 130)};
constexpr QRgb kGrounds[] = {qRgb(255, 255, 255), qRgb(30, 60, 90), qRgba(200, 100, 50, 120), qRgba(0, 0, 0, 0)};

// Text laid out by Qt on one line, left to right, with its baseline at
// y 0: the glyph runs the checks draw. Nullopt when Qt made no line.
std::optional<QList<QGlyphRun>> SampleRuns(const QString& Text, const QFont& Font) {
  QTextOption Option;
  Option.setWrapMode(QTextOption::NoWrap);
  Option.setTextDirection(Qt::LeftToRight);
  QTextLayout Layout(Text, Font);
  Layout.setTextOption(Option);
  Layout.setCacheEnabled(true);
  Layout.beginLayout();
  QTextLine Line = Layout.createLine();
  Layout.endLayout();
  if (!Line.isValid()) return std::nullopt;
  Line.setPosition(QPointF(0, -Line.ascent()));
  return Line.glyphRuns();
}

// Draws a text with Qt and glyph by glyph with BlitGlyph onto images of
// both formats over several grounds in several pens; true when every pixel
// agrees.
bool CheckAgainstQt() {
  if (qGuiApp == nullptr) return false;
  for (const int Pixels : {11, 17}) {
    for (const bool Bold : {false, true}) {
      QFont Font = QGuiApplication::font();
      Font.setPixelSize(Pixels);
      Font.setBold(Bold);
      Font.setKerning(false);
      Font.setHintingPreference(QFont::PreferFullHinting);
      const std::optional<QList<QGlyphRun>> Sample = SampleRuns(QStringLiteral("Wg&fi AVj,"), Font);
      if (!Sample) return false;
      const QList<QGlyphRun>& Runs = *Sample;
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
        for (const QRgb Ground : kGrounds) {
          if (Format == QImage::Format_RGB32 && qAlpha(Ground) != 255) continue;
          for (const QRgb Pen : kPens) {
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

int MaxCachedGlyphPixels() {
  static const int Pixels = [] {
    const int Set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
    return Set != 0 ? std::abs(Set) : 64;
  }();
  return Pixels;
}

int SubPixelBucket(int FixedX) {
  if (FixedX == 0) return 0;
  return (((FixedX & 63) + 1) * 4) >> 6;
}

namespace {

// A fraction (1/64 pixel) inside each bucket.
constexpr int kBucketFraction[kSubPixelBuckets] = {7, 23, 39, 55, 63};

bool SameCoverage(const TGlyphBitmap& A, const TGlyphBitmap& B) {
  return A.Left == B.Left && A.Top == B.Top && A.Width == B.Width && A.Height == B.Height && A.Coverage == B.Coverage;
}

// Where a glyph may put pixels under the scale, relative to its origin's
// pixel, in device pixels (empty without an outline).
QRect ScaledReach(const QRawFont& Raw, quint32 Glyph, qreal Scale, int PixelSize) {
  const QRectF Box = Raw.boundingRect(Glyph);
  if (Box.isEmpty()) return {};
  const int Margin = 3 + static_cast<int>(PixelSize * Scale) / 8;
  const QRectF Device(Box.x() * Scale, Box.y() * Scale, Box.width() * Scale, Box.height() * Scale);
  return Device.toAlignedRect().adjusted(-Margin, -Margin, Margin, Margin);
}

}  // namespace

std::vector<std::shared_ptr<const TGlyphBitmap>> ProbeScaled(const QRawFont& Raw, qreal Scale, int PixelSize,
                                                             const std::vector<quint32>& Glyphs,
                                                             const std::vector<int>& Fractions) {
  const std::size_t N = Glyphs.size();
  std::vector<std::shared_ptr<const TGlyphBitmap>> Out(N);
  std::vector<QRect> Reach(N);
  int Top = 0, Bottom = 0;
  for (std::size_t I = 0; I < N; ++I) {
    Reach[I] = ScaledReach(Raw, Glyphs[I], Scale, PixelSize);
    if (Reach[I].isEmpty()) {
      Out[I] = std::make_shared<TGlyphBitmap>();
      continue;
    }
    if (Reach[I].width() > 1024 || Reach[I].height() > 1024) continue;
    Top = std::min(Top, Reach[I].top());
    Bottom = std::max(Bottom, Reach[I].bottom());
  }
  // One strip of cells, a free pixel between them; the origins' rows are
  // one baseline.
  const int Baseline = 1 - Top;
  const int Height = Baseline + Bottom + 2;
  std::size_t From = 0;
  while (From < N) {
    std::vector<quint32> Drawn;
    std::vector<QPointF> At;
    std::vector<std::size_t> Which;
    std::vector<int> CellLeft;
    int X = 0;
    std::size_t To = From;
    for (; To < N; ++To) {
      if (Out[To] || Reach[To].isEmpty() || Reach[To].width() > 1024 || Reach[To].height() > 1024) continue;
      const int Width = Reach[To].width() + 2;
      if (X + Width > 4096 && !Drawn.empty()) break;
      const int Origin = X + 1 - Reach[To].left();
      Drawn.push_back(Glyphs[To]);
      At.push_back(QPointF((Origin + (Fractions[To] + 0.5) / 64.0) / Scale, (Baseline + 0.25) / Scale));
      Which.push_back(To);
      CellLeft.push_back(X);
      X += Width;
    }
    From = To;
    if (Drawn.empty()) continue;
    // The thread's scratch image, its painter kept open (a painter per
    // probe costs more than the probe).
    TInkScratch& Kept = InkScratch();
    QPainter& P = Kept.Begin(X, Height);
    P.setTransform(QTransform::fromScale(Scale, Scale));
    const QTransform Device = P.deviceTransform();
    QGlyphRun Run;
    Run.setRawFont(Raw);
    Run.setRawData(Drawn.data(), At.data(), static_cast<int>(Drawn.size()));
    P.drawGlyphRun(QPointF(), Run);
    P.setTransform(QTransform());
    const QImage& Scratch = Kept.Image();
    for (std::size_t K = 0; K < Drawn.size(); ++K) {
      const std::size_t I = Which[K];
      // The fixed-point position Qt drew at, as the label's drawing finds it.
      const QPointF P = Device.map(At[K]);
      const int FixedX = static_cast<int>(P.x() * 64);
      const int FixedY = static_cast<int>(P.y() * 64);
      const QPoint Origin(FixedX >> 6, (FixedY + 32) >> 6);
      if ((FixedX & 63) != Fractions[I]) continue;
      const QRect Cell(CellLeft[K], 0, Reach[I].width() + 2, Height);
      const QRect Touched = InkedBox(Scratch, Cell);
      if (Touched.isEmpty()) {
        Out[I] = std::make_shared<TGlyphBitmap>();
      } else if (Touched.left() > Cell.left() && Touched.right() < Cell.right() && Touched.top() > 0 &&
                 Touched.bottom() < Height - 1) {
        Out[I] = CoverageOf(Scratch, Touched, Origin);
      }
    }
    Kept.Touched(QRect(0, 0, X, Height));
  }
  return Out;
}

TScaledGlyphs::TScaledGlyphs(const QRawFont& Raw, qreal Scale, int PixelSize)
    : FRaw(Raw), FScale(Scale), FPixelSize(PixelSize) {}

bool TScaledGlyphs::Usable() {
  if (FUsable >= 0) return FUsable == 1;
  FUsable = 0;
  if (!FRaw.isValid() || !(FScale > 0) || !(FPixelSize * FScale < MaxCachedGlyphPixels())) return false;
  // A glyph with a vertical stem, which every shift of a bucket moves.
  quint32 Glyph = 0;
  bool Found = false;
  for (const QChar C : QStringLiteral("lI|1iHn")) {
    const QList<quint32> G = FRaw.glyphIndexesForString(QString(C));
    if (G.size() == 1 && G.front() != 0 && !FRaw.boundingRect(G.front()).isEmpty()) {
      Glyph = G.front();
      Found = true;
      break;
    }
  }
  if (!Found) return false;
  const std::vector<int> Fractions = {0, 14, 15, 30, 31, 46, 47, 62, 63};
  const auto Seen = ProbeScaled(FRaw, FScale, FPixelSize, std::vector<quint32>(Fractions.size(), Glyph), Fractions);
  for (const auto& B : Seen)
    if (!B) return false;
  // Alike inside a bucket, different across each edge.
  for (std::size_t I = 0; I + 1 < Seen.size(); ++I) {
    const bool Same = SameCoverage(*Seen[I], *Seen[I + 1]);
    if (Same != (SubPixelBucket(64 + Fractions[I]) == SubPixelBucket(64 + Fractions[I + 1]))) return false;
  }
  FUsable = 1;
  return true;
}

const TGlyphBitmap TScaledGlyphs::kUnreadable;

const TGlyphBitmap* TScaledGlyphs::Find(quint32 Glyph, int Bucket, bool& Known) const {
  const std::size_t Page = Glyph / kPageGlyphs;
  const TGlyphBitmap* At = nullptr;
  if (Page < FPages.size() && FPages[Page]) At = (*FPages[Page])[(Glyph % kPageGlyphs) * kSubPixelBuckets + Bucket];
  Known = At != nullptr;
  return At == &kUnreadable ? nullptr : At;
}

const TGlyphBitmap*& TScaledGlyphs::Slot(quint32 Glyph, int Bucket) {
  const std::size_t Page = Glyph / kPageGlyphs;
  if (Page >= FPages.size()) FPages.resize(Page + 1);
  if (!FPages[Page]) FPages[Page] = std::make_unique<TPage>(TPage{});
  return (*FPages[Page])[(Glyph % kPageGlyphs) * kSubPixelBuckets + Bucket];
}

void TScaledGlyphs::Probe(const std::vector<std::uint64_t>& Keys) {
  std::vector<quint32> Glyphs;
  std::vector<int> Fractions;
  std::vector<std::uint64_t> New;
  for (const std::uint64_t K : Keys) {
    const auto Glyph = static_cast<quint32>(K / kSubPixelBuckets);
    // Past the largest glyph number a font has: never looked up (Qt draws).
    if (Glyph > kMaxGlyphNumber) continue;
    bool Known = false;
    Find(Glyph, static_cast<int>(K % kSubPixelBuckets), Known);
    if (Known || std::find(New.begin(), New.end(), K) != New.end()) continue;
    New.push_back(K);
    Glyphs.push_back(Glyph);
    Fractions.push_back(kBucketFraction[K % kSubPixelBuckets]);
  }
  if (New.empty()) return;
  if (FOwned.size() + New.size() > kMaxGlyphs) {
    FPages.clear();
    FOwned.clear();
  }
  auto Found = ProbeScaled(FRaw, FScale, FPixelSize, Glyphs, Fractions);
  for (std::size_t I = 0; I < New.size(); ++I) {
    Slot(Glyphs[I], static_cast<int>(New[I] % kSubPixelBuckets)) = Found[I] ? Found[I].get() : &kUnreadable;
    FOwned.push_back(std::move(Found[I]));
  }
}

namespace {

// ScaledBlitsMatchQt's check: the text of CheckAgainstQt in Qt's default
// hinting, drawn by Qt and blended here under the scale, at offsets of
// several fractions.
bool CheckScaledAgainstQt(qreal Scale) {
  if (qGuiApp == nullptr) return false;
  const qreal Offsets[] = {0, 0.5, 0.3, 17.75};
  for (const int Pixels : {11, 17}) {
    if (!(Pixels * Scale < MaxCachedGlyphPixels())) continue;
    for (const bool Bold : {false, true}) {
      QFont Font = QGuiApplication::font();
      Font.setPixelSize(Pixels);
      Font.setBold(Bold);
      const std::optional<QList<QGlyphRun>> Sample = SampleRuns(QStringLiteral("Wg&fi AVj, mil"), Font);
      if (!Sample) return false;
      const QList<QGlyphRun>& Runs = *Sample;
      const QPointF Origin(3, 3 + Pixels);
      const int Width = static_cast<int>(std::ceil((16 * Pixels + 20) * Scale));
      const int Height = static_cast<int>(std::ceil(2 * Pixels * Scale)) + 4;
      for (const qreal Offset : Offsets) {
        const QTransform Device(Scale, 0, 0, Scale, Offset, Offset / 2);
        struct TPlaced {
          const TGlyphBitmap* Bitmap;
          QPoint At;
        };
        std::vector<TPlaced> Placed;
        std::vector<std::unique_ptr<TScaledGlyphs>> Fonts;
        for (const QGlyphRun& Run : Runs) {
          Fonts.push_back(std::make_unique<TScaledGlyphs>(Run.rawFont(), Scale, Pixels));
          TScaledGlyphs& G = *Fonts.back();
          if (!G.Usable()) return false;
          const QList<quint32> Glyphs = Run.glyphIndexes();
          const QList<QPointF> Positions = Run.positions();
          std::vector<std::uint64_t> Keys;
          std::vector<QPoint> At;
          for (qsizetype I = 0; I < Glyphs.size() && I < Positions.size(); ++I) {
            const QPointF P = Device.map(Origin + Positions[I]);
            const int FixedX = static_cast<int>(P.x() * 64);
            const int FixedY = static_cast<int>(P.y() * 64);
            Keys.push_back(TScaledGlyphs::Key(Glyphs[I], SubPixelBucket(FixedX)));
            At.emplace_back(FixedX >> 6, (FixedY + 32) >> 6);
          }
          G.Probe(Keys);
          for (std::size_t I = 0; I < Keys.size(); ++I) {
            bool Known = false;
            const TGlyphBitmap* B = G.Find(static_cast<quint32>(Keys[I] / kSubPixelBuckets),
                                           static_cast<int>(Keys[I] % kSubPixelBuckets), Known);
            if (B == nullptr) return false;
            Placed.push_back({B, At[I]});
          }
        }
        for (const QImage::Format Format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
          for (const QRgb Ground : kGrounds) {
            if (Format == QImage::Format_RGB32 && qAlpha(Ground) != 255) continue;
            for (const QRgb Pen : kPens) {
              QImage Drawn(Width, Height, Format);
              Drawn.fill(QColor::fromRgba(Ground));
              QImage Own = Drawn.copy();
              const QColor PenColor = QColor::fromRgba(Pen);
              {
                QPainter P(&Drawn);
                P.setTransform(Device);
                P.setPen(QPen(PenColor));
                for (const QGlyphRun& Run : Runs) P.drawGlyphRun(Origin, Run);
              }
              for (const TPlaced& G : Placed)
                if (G.Bitmap->Width != 0) BlitGlyph(Own, Own.rect(), G.At.x(), G.At.y(), *G.Bitmap, PenPixel(PenColor));
              if (Own != Drawn) return false;
            }
          }
        }
      }
    }
  }
  return true;
}

}  // namespace

bool ScaledBlitsMatchQt(qreal Scale) {
  // The scales met so far, with the answer: a process nearly always meets one.
  thread_local std::vector<std::pair<qreal, bool>> Known;
  for (const auto& [S, Match] : Known)
    if (S == Scale) return Match;
  const bool Match = CheckScaledAgainstQt(Scale);
  Known.emplace_back(Scale, Match);
  return Match;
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
    std::size_t I = 0;
#if defined(__SSE2__)
    const __m128i Src16 = detail::Channels16(Pen);
    const __m128i Ground4 = _mm_set1_epi32(static_cast<int>(Ground));
    for (; I + 4 <= Coverage.size(); I += 4) {
      std::uint32_t Cov4;
      std::memcpy(&Cov4, Coverage.data() + I, sizeof Cov4);
      if (Cov4 != 0)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(OverPixels.data() + I), detail::Blend4(Ground4, Src16, Cov4));
    }
#endif
    for (; I < Coverage.size(); ++I)
      if (Coverage[I] != 0) detail::Blend(OverPixels[I], Pen, Coverage[I]);
  }
  return OverPixels.data();
}

}  // namespace kxqt
