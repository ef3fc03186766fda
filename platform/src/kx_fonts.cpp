// SPDX-License-Identifier: MIT
#include "kxqt/kx_fonts.h"
#include "kx_text_runs.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "kx_glyph_blit.h"
#include "kx_plain_shaping.h"
#include "kx_shared_caches.h"
#include "kx_text_hash.h"

namespace kxqt {
namespace {

// The wine project's Tahoma, shipped by Debian's fonts-wine. Only the
// regular face: its bold file has the regular outlines on wider advances,
// so bold text would look regular and spaced out; from the regular face
// alone Qt makes a real-looking bold.
constexpr const char* kWineTahomaFile = "/usr/share/wine/fonts/tahoma.ttf";

// Sans-serif families to stand in for Tahoma, best first.
constexpr const char* kSansFallbacks[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans"};

std::uint16_t ReadU16(const QByteArray& Table, int Offset) {
  if (Offset < 0 || Table.size() < Offset + 2) return 0;
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(Table[Offset]) << 8) |
                                    static_cast<std::uint8_t>(Table[Offset + 1]));
}

// The pixel size from which Qt's raster engine no longer draws glyphs from
// its glyph cache (Qt's default, or what QT_MAX_CACHED_GLYPH_SIZE sets) but
// fills them as outlines, where neighbours may blend into pixels that
// neither would touch alone.
int MaxCachedGlyphPixels() {
  static const int Pixels = [] {
    const int Set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
    return Set != 0 ? std::abs(Set) : 64;
  }();
  return Pixels;
}
// Bounds of the glyph pixels kept per font entry: fonts (the entry's and
// its fallbacks) and glyphs per font.
constexpr std::size_t kMaxInkFonts = 16;
constexpr std::size_t kMaxInkGlyphs = 4096;

// Largest scratch image kept for finding pixels (larger ones are made
// for the one text).
constexpr std::int64_t kMaxKeptScratchPixels = 256 * 256;

// Where a glyph may put pixels, relative to its origin, in whole pixels:
// its outline's box from the font, with room for what the box may leave
// out (hinting moves outlines by a pixel, a made-up bold or slant reaches a
// few beyond). Empty for a glyph without an outline.
QRect GlyphReach(const QRawFont& Raw, quint32 Glyph, int PixelSize) {
  const QRectF Box = Raw.boundingRect(Glyph);
  if (Box.isEmpty()) return {};
  const int Margin = 2 + PixelSize / 8;
  return Box.toAlignedRect().adjusted(-Margin, -Margin, Margin, Margin);
}

// The reach of every glyph of Shape at its place, from the start of the
// baseline.
QRect TextReach(const TQtShapedText& Shape, int PixelSize) {
  QRect Reach;
  for (const QGlyphRun& Run : Shape.Runs) {
    const QRawFont Raw = Run.rawFont();
    const QList<quint32> Glyphs = Run.glyphIndexes();
    const QList<QPointF> Positions = Run.positions();
    for (qsizetype I = 0; I < Glyphs.size() && I < Positions.size(); ++I) {
      const QRect Glyph = GlyphReach(Raw, Glyphs[I], PixelSize);
      if (Glyph.isEmpty()) continue;
      const QPointF At = Positions[I];
      if (!(std::abs(At.x()) < 1e6 && std::abs(At.y()) < 1e6)) return QRect(-(1 << 20), -(1 << 20), 1 << 21, 1 << 21);
      Reach |= Glyph.translated(static_cast<int>(std::floor(At.x())), static_cast<int>(std::floor(At.y())))
                   .adjusted(0, 0, 1, 1);
    }
  }
  return Reach;
}

// Where drawing Shape's runs puts pixels: they are drawn once onto a
// transparent scratch image the way painting draws them onto a raster
// image (same glyph images, same lines), and the touched pixels are looked
// up. The image leaves Room pixels all round the text's box, and more
// where a glyph's outline reaches further (a mark placed high above its
// letter); ink that reaches its edge is not known. The glyph boxes only
// size the image: synthetic bold, for one, reaches a pixel beyond them, and
// hinting moves outlines by up to a pixel. Small images are the top left
// part of the thread's scratch image, clipped to it.
// Coverage, when given, receives the coverage of what was drawn (empty
// when nothing was; null when not known or in colour).
void DrawnInk(TQtShapedText& Shape, qreal Advance, std::int64_t Room, int Ascent, int Descent, int PixelSize,
              std::shared_ptr<const TGlyphBitmap>* Coverage = nullptr) {
  Shape.Ink = QRect();
  Shape.InkKnown = false;
  if (Shape.Runs.isEmpty()) {
    Shape.InkKnown = true;
    return;
  }
  // The image's edges relative to the start of the baseline.
  const QRect Reach = TextReach(Shape, PixelSize);
  std::int64_t ImageLeft = -Room;
  std::int64_t ImageTop = -(std::int64_t{Ascent} + Room);
  std::int64_t ImageRight = static_cast<std::int64_t>(std::ceil(Advance)) + Room;
  std::int64_t ImageBottom = std::int64_t{Descent} + Room;
  if (!Reach.isEmpty()) {
    ImageLeft = std::min<std::int64_t>(ImageLeft, Reach.left() - 1);
    ImageTop = std::min<std::int64_t>(ImageTop, Reach.top() - 1);
    ImageRight = std::max<std::int64_t>(ImageRight, std::int64_t{Reach.left()} + Reach.width() + 1);
    ImageBottom = std::max<std::int64_t>(ImageBottom, std::int64_t{Reach.top()} + Reach.height() + 1);
  }
  const std::int64_t W = ImageRight - ImageLeft;
  const std::int64_t H = ImageBottom - ImageTop;
  if (W > 4096 || H > 4096) return;
  const int Width = static_cast<int>(W);
  const int Height = static_cast<int>(H);
  const QPointF Origin(static_cast<qreal>(-ImageLeft), static_cast<qreal>(-ImageTop));
  QImage Own;
  const QImage* Scratch = &Own;
  detail::TInkScratch* Kept = nullptr;
  if (W * H <= kMaxKeptScratchPixels) {
    Kept = &detail::InkScratch();
    QPainter& P = Kept->Begin(Width, Height);
    for (const QGlyphRun& Run : Shape.Runs) P.drawGlyphRun(Origin, Run);
    Scratch = &Kept->Image();
  } else {
    Own = QImage(Width, Height, QImage::Format_ARGB32_Premultiplied);
    Own.fill(Qt::transparent);
    QPainter P(&Own);
    P.setPen(QPen(QColor(Qt::black)));
    for (const QGlyphRun& Run : Shape.Runs) P.drawGlyphRun(Origin, Run);
  }
  const QRect Touched = detail::InkedBox(*Scratch, QRect(0, 0, Width, Height));
  if (Touched.isEmpty()) {
    if (Kept != nullptr) Kept->Touched(QRect());
    if (Coverage != nullptr) *Coverage = std::make_shared<TGlyphBitmap>();
    Shape.InkKnown = true;
    return;
  }
  // Ink at the edge of the scratch image may go on beyond it.
  const bool AtEdge =
      Touched.left() == 0 || Touched.top() == 0 || Touched.right() == Width - 1 || Touched.bottom() == Height - 1;
  if (Coverage != nullptr && !AtEdge) *Coverage = detail::CoverageOf(*Scratch, Touched, Origin.toPoint());
  if (Kept != nullptr) Kept->Touched(Touched);
  if (AtEdge) return;
  Shape.Ink = Touched.translated(static_cast<int>(ImageLeft), static_cast<int>(ImageTop));
  Shape.InkKnown = true;
}

}  // namespace

int FontPixelSize(std::int32_t Points) {
  const double Pixels = std::round(static_cast<double>(Points) * 96.0 / 72.0);
  if (!(Pixels >= kMinFontPixelSize)) return kMinFontPixelSize;
  if (Pixels > kMaxFontPixelSize) return kMaxFontPixelSize;
  return static_cast<int>(Pixels);
}

TQtGlyphPlacement GlyphPlacementFor(qreal DevicePixelRatio) {
  return DevicePixelRatio == 1.0 ? TQtGlyphPlacement::WholePixels : TQtGlyphPlacement::QtDefault;
}

QFont ToQFont(const kx::TFont& Font, TQtGlyphPlacement Placement) {
  QFont F(QString::fromStdString(Font.Name));
  F.setPixelSize(FontPixelSize(Font.Size));
  F.setBold((Font.Style & kx::fsBold) != 0);
  F.setItalic((Font.Style & kx::fsItalic) != 0);
  F.setUnderline((Font.Style & kx::fsUnderline) != 0);
  F.setStrikeOut((Font.Style & kx::fsStrikeOut) != 0);
  if (Placement == TQtGlyphPlacement::WholePixels) {
    F.setKerning(false);
    F.setHintingPreference(QFont::PreferFullHinting);
  }
  // Otherwise Qt's defaults, as its own labels draw text at that ratio.
  return F;
}

kx::TFont FromQFont(const QFont& Font) {
  kx::TFont F;
  F.Name = Font.family().toStdString();
  if (Font.pointSizeF() > 0)
    F.Size = static_cast<std::int32_t>(std::lround(Font.pointSizeF()));
  else if (Font.pixelSize() > 0)
    F.Size = static_cast<std::int32_t>(std::lround(Font.pixelSize() * 72.0 / 96.0));
  F.Style =
      static_cast<kx::TFontStyles>((Font.bold() ? kx::fsBold : 0) | (Font.italic() ? kx::fsItalic : 0) |
                                   (Font.underline() ? kx::fsUnderline : 0) | (Font.strikeOut() ? kx::fsStrikeOut : 0));
  F.Color = kx::clWindowText;
  return F;
}

kx::TFont WithQtFont(const kx::TFont& Base, const QFont& Font) {
  const kx::TFont Given = FromQFont(Font);
  kx::TFont Result = Base;
  Result.Name = Given.Name;
  Result.Size = Given.Size;
  Result.Style = Given.Style;
  return Result;
}

void EnsureFonts() {
  static bool Done = false;
  if (Done || qGuiApp == nullptr) return;
  Done = true;
  const QString Tahoma = QStringLiteral("Tahoma");
  if (QFontDatabase::hasFamily(Tahoma)) return;
  if (QFile::exists(QString::fromUtf8(kWineTahomaFile)))
    QFontDatabase::addApplicationFont(QString::fromUtf8(kWineTahomaFile));
  if (QFontDatabase::hasFamily(Tahoma)) return;
  // No Tahoma at all: pick a sans-serif family ourselves rather than leave
  // the choice to the system's matching, which may pick a serif face.
  QString Sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  for (const char* Name : kSansFallbacks) {
    if (QFontDatabase::hasFamily(QString::fromUtf8(Name))) {
      Sans = QString::fromUtf8(Name);
      break;
    }
  }
  QFont::insertSubstitution(Tahoma, Sans);
}

TQtFontEntry::TQtFontEntry(const QFont& AFont) : Font(AFont), DesignFont(AFont), Metrics(AFont), MetricsF(AFont) {
  DesignFont.setHintingPreference(QFont::PreferNoHinting);
  PixelSize = Font.pixelSize();
  WholePixels = Font.hintingPreference() == QFont::PreferFullHinting;
  Decorated = Font.underline() || Font.strikeOut();
  Ascent = Metrics.ascent();
  Descent = Metrics.descent();
  // Desktop text services size a line by the font's Windows ascent and
  // descent; fonts that prefer their typographic metrics (Tahoma does) come
  // out tighter in Qt and would clip accents at the top of their box.
  const QRawFont Raw = QRawFont::fromFont(Font);
  if (Raw.isValid()) {
    const QByteArray Os2 = Raw.fontTable("OS/2");
    const double UnitsPerEm = Raw.unitsPerEm();
    const std::uint16_t WinAscent = ReadU16(Os2, 74);
    const std::uint16_t WinDescent = ReadU16(Os2, 76);
    if (UnitsPerEm > 0 && WinAscent > 0) {
      Ascent = std::max(Ascent, static_cast<int>(std::lround(WinAscent * PixelSize / UnitsPerEm)));
      Descent = std::max(Descent, static_cast<int>(std::lround(WinDescent * PixelSize / UnitsPerEm)));
    }
  }
  LineHeight = Ascent + Descent;
  ChunkLength = std::max<std::size_t>(64, (std::size_t{1} << 23) / static_cast<std::size_t>(2 * PixelSize + 1));
}

std::size_t TTextHash::operator()(std::u16string_view S) const noexcept {
  return static_cast<std::size_t>(HashText(S));
}

TQtShapedText& TQtFontEntry::ShapeOf(std::u16string_view Text) const {
  const auto Found = FShaped.find(Text);
  return Found != FShaped.end() ? Found->second : ShapeNew(Text);
}

// Kept glyphs (setCacheEnabled): else Qt frees them at endLayout and
// shapes the text a second time for glyphRuns.
TQtShapedText& TQtFontEntry::ShapeNew(std::u16string_view Text) const {
  detail::NoteShapedText();
  if (FShaped.size() >= kMaxShapedTexts) ForgetShapes();
  static const QTextOption Option = [] {
    QTextOption O;
    O.setWrapMode(QTextOption::NoWrap);
    O.setTextDirection(Qt::LeftToRight);
    return O;
  }();
  const QString Line = LineText(Text);
  if (!FPlain) FPlain = std::make_shared<detail::TPlainShaper>(Font);
  QGlyphRun Plain;
  qreal PlainAdvance = 0;
  const bool Shaped = FPlain->Shape(Line, Plain, PlainAdvance);
  if (Shaped && !FPlain->Checking()) {
    TQtShapedText Result;
    Result.Runs.append(Plain);
    Result.Advance = PlainAdvance;
    Result.Plain = true;
    return FShaped.emplace(std::u16string(Text), std::move(Result)).first->second;
  }
  QTextLayout Layout(Line, Font);
  Layout.setTextOption(Option);
  Layout.setCacheEnabled(true);
  Layout.beginLayout();
  QTextLine Laid = Layout.createLine();
  Layout.endLayout();
  TQtShapedText Result;
  if (Laid.isValid()) {
    // Baseline at y = 0.
    Laid.setPosition(QPointF(0, -Laid.ascent()));
    Result.Runs = Laid.glyphRuns();
    Result.Advance = Laid.horizontalAdvance();
  }
  if (Shaped) FPlain->Confirm(Plain, PlainAdvance, Result.Runs, Result.Advance);
  return FShaped.emplace(std::u16string(Text), std::move(Result)).first->second;
}

void TQtFontEntry::ForgetShapes() const {
  detail::NoteShapedAhead(-static_cast<std::ptrdiff_t>(FAhead));
  FAhead = 0;
  FShaped.clear();
}

const TQtShapedText& TQtFontEntry::Shaped(std::u16string_view Text) const {
  TQtShapedText& Found = ShapeOf(Text);
  if (Found.Ahead) {
    Found.Ahead = false;
    --FAhead;
    detail::NoteShapedAhead(-1);
  }
  if (!Found.InkLooked) FindInk(Found);
  return Found;
}

std::int64_t TQtFontEntry::DecoratedWidth(std::u16string_view Text) const {
  if (Text.empty()) return 0;
  const QString Line = LineText(Text);
  if (!FPlain) FPlain = std::make_shared<detail::TPlainShaper>(Font);
  QGlyphRun Plain;
  qreal Advance = 0;
  if (!FPlain->Shape(Line, Plain, Advance)) return TextAdvance(*this, Text);
  const std::int64_t Width = WidthOf(*this, Advance);
  if (FPlain->Checking()) {
    const std::int64_t Measured = TextAdvance(*this, Text);
    FPlain->ConfirmWidth(Measured == Width);
    return Measured;
  }
  return Width;
}

bool TQtFontEntry::BlankSpace() const {
  if (FBlankSpace < 0) {
    const TQtShapedText& Space = Shaped(u" ");
    FBlankSpace = Space.InkKnown && Space.Ink.isEmpty() ? 1 : 0;
  }
  return FBlankSpace == 1;
}

std::int64_t TQtFontEntry::ShapedWidth(std::u16string_view Text) const {
  if (Text.empty()) return 0;
  const auto Found = FShaped.find(Text);
  if (Found != FShaped.end()) return WidthOf(*this, Found->second.Advance);
  if (detail::ShapedAhead() >= kMaxShapedAhead) return TextAdvance(*this, Text);
  TQtShapedText& New = ShapeNew(Text);
  New.Ahead = true;
  ++FAhead;
  detail::NoteShapedAhead(1);
  return WidthOf(*this, New.Advance);
}

// Glyphs from the glyph cache land at whole pixels, each on its own: the
// pixels of a text at whole-pixel glyph positions are those of its glyphs
// drawn one by one, so each glyph is looked up once per font rather than
// each word drawn on a scratch image. Anything else (fractional positions,
// glyphs filled as outlines, underline and strike-out drawn with the runs)
// is drawn whole as before, and so is a text with a glyph whose pixels
// could not be found alone.
void TQtFontEntry::FindInk(TQtShapedText& Shape) const {
  Shape.InkLooked = true;
  const auto Whole = [](qreal V) { return V == std::floor(V) && std::abs(V) < 1e6; };
  bool ByGlyph = WholePixels && !Decorated && PixelSize < MaxCachedGlyphPixels();
  for (const QGlyphRun& Run : Shape.Runs) {
    if (!ByGlyph) break;
    for (const QPointF& P : Run.positions()) ByGlyph = ByGlyph && Whole(P.x()) && Whole(P.y());
  }
  if (ByGlyph) {
    QRect Ink;
    bool Blittable = true;
    std::vector<TQtPlacedGlyph> Placed;
    for (const QGlyphRun& Run : Shape.Runs) {
      const QRawFont Raw = Run.rawFont();
      TGlyphInks& Inks = GlyphInks(Raw);
      const QList<quint32> Glyphs = Run.glyphIndexes();
      const QList<QPointF> Positions = Run.positions();
      ProbeGlyphs(Inks, Raw, Glyphs);
      for (qsizetype I = 0; I < Glyphs.size() && I < Positions.size() && ByGlyph; ++I) {
        const TGlyphInk& G = GlyphInk(Inks, Raw, Glyphs[I]);
        ByGlyph = G.Known;
        const int X = static_cast<int>(Positions[I].x());
        const int Y = static_cast<int>(Positions[I].y());
        if (ByGlyph && !G.Ink.isEmpty()) Ink |= G.Ink.translated(X, Y);
        if (!G.Bitmap)
          Blittable = false;
        else if (Blittable && !G.Ink.isEmpty())
          Placed.push_back(TQtPlacedGlyph{G.Bitmap, X, Y});
      }
    }
    if (ByGlyph) {
      Shape.Ink = Ink;
      Shape.InkKnown = true;
      if (Blittable) {
        Shape.Glyphs = std::move(Placed);
        Shape.Blittable = true;
      }
      return;
    }
  }
  DrawnInk(Shape, std::max<qreal>(0, Shape.Advance), PixelSize / 2 + 4, Ascent, Descent, PixelSize);
}

// Each glyph in a cell of its own with a little room all round, where
// nearly every glyph's pixels lie; a glyph that reaches its cell's edge is
// left to GlyphInk, which draws it alone with more room. Glyphs go to one
// drawing call per strip of cells that fits the thread's scratch image.
void TQtFontEntry::ProbeGlyphs(TGlyphInks& Inks, const QRawFont& Raw, const QList<quint32>& Glyphs) const {
  const int Room = PixelSize / 4 + 2;
  const std::int64_t Height = std::int64_t{Ascent} + Descent + 2 * Room;
  if (Height <= 0 || Height > 4096) return;
  const std::int64_t MaxWidth = std::min<std::int64_t>(4096, kMaxKeptScratchPixels / Height);
  // New glyphs whose outlines stay inside their cells (the rest are left
  // to GlyphInk): a glyph's pixels may not land in another's cell, nor
  // beyond the strip.
  QVarLengthArray<quint32, 32> New;
  QVarLengthArray<QPointF, 32> Advances;
  for (const quint32 G : Glyphs) {
    if (Inks.find(G) != Inks.end() || std::find(New.begin(), New.end(), G) != New.end()) continue;
    QPointF Advance;
    if (!Raw.advancesForGlyphIndexes(&G, &Advance, 1)) continue;
    const std::int64_t CellRight = static_cast<std::int64_t>(std::ceil(std::max<qreal>(0, Advance.x()))) + Room;
    const QRect Reach = GlyphReach(Raw, G, PixelSize);
    if (!Reach.isEmpty() && (Reach.left() <= -Room || Reach.top() <= -(Ascent + Room) ||
                             std::int64_t{Reach.left()} + Reach.width() >= CellRight ||
                             std::int64_t{Reach.top()} + Reach.height() >= std::int64_t{Descent} + Room))
      continue;
    New.append(G);
    Advances.append(Advance);
  }
  if (New.isEmpty()) return;
  if (Inks.size() + static_cast<std::size_t>(New.size()) > kMaxInkGlyphs) return;
  QVarLengthArray<int, 32> Left(New.size());
  QVarLengthArray<int, 32> Width(New.size());
  QVarLengthArray<QPointF, 32> At(New.size());
  qsizetype From = 0;
  while (From < New.size()) {
    // The strip's cells.
    std::int64_t X = 0;
    qsizetype To = From;
    for (; To < New.size(); ++To) {
      const std::int64_t W = static_cast<std::int64_t>(std::ceil(std::max<qreal>(0, Advances[To].x()))) + 2 * Room;
      if (X + W > MaxWidth) break;
      Left[To - From] = static_cast<int>(X);
      Width[To - From] = static_cast<int>(W);
      At[To - From] = QPointF(static_cast<qreal>(X + Room), static_cast<qreal>(Room + Ascent));
      X += W;
    }
    if (To == From) return;  // too large for the strip: GlyphInk
    detail::TInkScratch& Kept = detail::InkScratch();
    QPainter& P = Kept.Begin(static_cast<int>(X), static_cast<int>(Height));
    QGlyphRun Strip;
    Strip.setRawFont(Raw);
    Strip.setRawData(New.constData() + From, At.constData(), static_cast<int>(To - From));
    P.drawGlyphRun(QPointF(0, 0), Strip);
    const QImage& Scratch = Kept.Image();
    for (qsizetype I = From; I < To; ++I) {
      const int CellLeft = Left[I - From];
      const int CellWidth = Width[I - From];
      const QRect Cell(CellLeft, 0, CellWidth, static_cast<int>(Height));
      const QRect Touched = detail::InkedBox(Scratch, Cell);
      TGlyphInk Ink;
      if (Touched.isEmpty()) {
        Ink.Known = true;
        Ink.Bitmap = std::make_shared<TGlyphBitmap>();
      } else if (Touched.left() > Cell.left() && Touched.top() > Cell.top() && Touched.right() < Cell.right() &&
                 Touched.bottom() < Cell.bottom()) {
        Ink.Known = true;
        Ink.Ink = Touched.translated(-(CellLeft + Room), -(Room + Ascent));
        Ink.Bitmap = detail::CoverageOf(Scratch, Touched, QPoint(CellLeft + Room, Room + Ascent));
      } else {
        continue;  // for GlyphInk
      }
      Inks.emplace(New[I], std::move(Ink));
    }
    Kept.Touched(QRect(0, 0, static_cast<int>(X), static_cast<int>(Height)));
    From = To;
  }
}

TQtFontEntry::TGlyphInks& TQtFontEntry::GlyphInks(const QRawFont& Raw) const {
  auto Font = std::find_if(FGlyphInks.begin(), FGlyphInks.end(), [&Raw](const auto& F) { return F.first == Raw; });
  if (Font != FGlyphInks.end()) return Font->second;
  if (FGlyphInks.size() >= kMaxInkFonts) FGlyphInks.clear();
  return FGlyphInks.emplace_back(Raw, TGlyphInks{}).second;
}

// One glyph drawn alone at the origin, with a glyph's size of room all round
// (a mark may reach far left of its zero advance).
const TQtFontEntry::TGlyphInk& TQtFontEntry::GlyphInk(TGlyphInks& Inks, const QRawFont& Raw, quint32 Glyph) const {
  const auto Found = Inks.find(Glyph);
  if (Found != Inks.end()) return Found->second;
  if (Inks.size() >= kMaxInkGlyphs) Inks.clear();
  QGlyphRun One;
  One.setRawFont(Raw);
  One.setGlyphIndexes({Glyph});
  One.setPositions({QPointF(0, 0)});
  TQtShapedText Alone;
  Alone.Runs.append(One);
  const QList<QPointF> Advances = Raw.advancesForGlyphIndexes(QList<quint32>{Glyph});
  const qreal Advance = Advances.isEmpty() ? 0 : std::max<qreal>(0, Advances.front().x());
  std::shared_ptr<const TGlyphBitmap> Bitmap;
  DrawnInk(Alone, Advance, PixelSize + 4, Ascent, Descent, PixelSize, &Bitmap);
  if (!Alone.InkKnown) Bitmap.reset();
  return Inks.emplace(Glyph, TGlyphInk{Alone.Ink, Alone.InkKnown, std::move(Bitmap)}).first->second;
}

std::size_t TQtFontEntry::ProbedGlyphs() const {
  std::size_t N = 0;
  for (const auto& F : FGlyphInks) N += F.second.size();
  return N;
}

bool DrawsAsShaped(std::u16string_view Text) {
  if (Text.size() > TQtFontEntry::kMaxShapedLength) return false;
  for (const char16_t C : Text) {
    if (C >= 0x20 && C <= 0x7E) continue;
    if (C == u'\t' || (C >= 0xA0 && C <= 0x58F && C != 0xAD)) continue;
    if ((C >= 0x2010 && C <= 0x2027) || (C >= 0x2030 && C <= 0x205E)) continue;  // punctuation
    if ((C >= 0x20A0 && C <= 0x20CF) || (C >= 0x2100 && C <= 0x214F)) continue;  // currency, letter-like
    return false;
  }
  return true;
}

std::shared_ptr<const TQtFontEntry> TQtFontCache::Get(const kx::TFont& Font) {
  const int Pixels = FontPixelSize(Font.Size);
  // Runs of items in one font are the common case: no hashing for them.
  const std::uint64_t Generation = detail::SharedFontsGeneration();
  if (FLast && FLastGeneration == Generation && FLastPixels == Pixels && FLastStyle == Font.Style &&
      FLastName == Font.Name)
    return FLast;
  bool Built = false;
  FLast = detail::SharedFonts(FPlacement).Get(Font, Pixels, FPlacement, Built);
  if (Built) ++FBuilds;
  FLastName = Font.Name;
  FLastPixels = Pixels;
  FLastStyle = Font.Style;
  FLastGeneration = Generation;
  return FLast;
}

std::size_t TQtFontCache::Size() const { return detail::SharedFonts(FPlacement).Size(); }

void TQtFontCache::SetGlyphPlacement(TQtGlyphPlacement Placement) {
  if (Placement == FPlacement) return;
  FPlacement = Placement;
  Clear();
}

void TQtFontCache::Clear() {
  FLast.reset();
  FLastName.clear();
}

QString LineText(std::u16string_view Text) {
  const auto* Data = reinterpret_cast<const QChar*>(Text.data());
  const auto Length = static_cast<qsizetype>(Text.size());
  if (Text.find(u'\t') == std::u16string_view::npos) return QString::fromRawData(Data, Length);
  QString Copy(Data, Length);
  Copy.replace(QChar(u'\t'), QChar(u' '));
  return Copy;
}

std::int64_t WidthOf(const TQtFontEntry& Entry, qreal Advance) {
  if (Entry.WholePixels) {
    // QFontMetrics rounds Qt's 26.6 fixed-point width half up; the double
    // holds that value exactly.
    return static_cast<std::int64_t>(std::floor(Advance + 0.5));
  }
  const qreal Whole = std::floor(Advance);
  return static_cast<std::int64_t>(Whole) + static_cast<std::int64_t>(std::ceil(Advance - Whole));
}

std::int64_t TextAdvance(const TQtFontEntry& Entry, std::u16string_view Text) {
  std::int64_t Sum = 0;
  qreal Fraction = 0;  // pieces' fractional advances, added up exactly first
  while (!Text.empty()) {
    std::size_t N = std::min(Text.size(), Entry.ChunkLength);
    // Never split a surrogate pair.
    if (N < Text.size() && N > 1 && Text[N - 1] >= 0xD800 && Text[N - 1] <= 0xDBFF) --N;
    const QString Piece = LineText(Text.substr(0, N));
    if (Entry.WholePixels) {
      Sum += Entry.Metrics.horizontalAdvance(Piece);
    } else {
      const qreal Advance = Entry.MetricsF.horizontalAdvance(Piece);
      const qreal Whole = std::floor(Advance);
      Sum += static_cast<std::int64_t>(Whole);
      Fraction += Advance - Whole;
    }
    Text.remove_prefix(N);
  }
  return Sum + static_cast<std::int64_t>(std::ceil(Fraction));
}

qreal PieceAdvance(const TQtFontEntry& Entry, const QString& Piece) {
  return Entry.WholePixels ? static_cast<qreal>(Entry.Metrics.horizontalAdvance(Piece))
                           : Entry.MetricsF.horizontalAdvance(Piece);
}

}  // namespace kxqt
