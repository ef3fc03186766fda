// SPDX-License-Identifier: MIT
#include "kx_font_entry.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

#include "kx_glyph_blit.h"
#include "kx_harfbuzz.h"
#include "kx_shared_caches.h"
#include "kx_text_hash.h"
#include "kx_text_runs.h"

namespace kxqt {
namespace {

using detail::MaxCachedGlyphPixels;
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

// Shape's glyphs one after another, with their runs.
void FlattenGlyphs(TQtShapedText& Shape) {
  Shape.Flat.clear();
  for (qsizetype R = 0; R < Shape.Runs.size(); ++R) {
    const QList<quint32> Glyphs = Shape.Runs[R].glyphIndexes();
    const QList<QPointF> Positions = Shape.Runs[R].positions();
    for (qsizetype I = 0; I < Glyphs.size() && I < Positions.size(); ++I)
      Shape.Flat.push_back(TQtGlyphAt{Glyphs[I], static_cast<std::uint32_t>(R), Positions[I]});
  }
}

// A word's hash in the word cache; never 0 (the empty slot).
std::uint64_t WordHash(std::u16string_view Text) {
  std::uint64_t H = HashText(Text);
  H ^= H >> 29;
  return H != 0 ? H : 1;
}

std::u16string_view View(const QString& Text) {
  return {reinterpret_cast<const char16_t*>(Text.utf16()), static_cast<std::size_t>(Text.size())};
}

}  // namespace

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
  FRaw = QRawFont::fromFont(Font);
  if (auto Made = std::make_unique<detail::THbShaper>(FRaw, Font.kerning()); Made->Valid()) FShaper = std::move(Made);
  int WinAscent = 0;
  int WinDescent = 0;
  const double UnitsPerEm = FRaw.isValid() ? FRaw.unitsPerEm() : 0;
  if (UnitsPerEm > 0 && FShaper && FShaper->WindowsAscentDescent(WinAscent, WinDescent) && WinAscent > 0) {
    Ascent = std::max(Ascent, static_cast<int>(std::lround(WinAscent * PixelSize / UnitsPerEm)));
    Descent = std::max(Descent, static_cast<int>(std::lround(WinDescent * PixelSize / UnitsPerEm)));
  }
  LineHeight = Ascent + Descent;
  ChunkLength = std::max<std::size_t>(64, (std::size_t{1} << 23) / static_cast<std::size_t>(2 * PixelSize + 1));
  FSetGeneration = detail::SharedFontsOf(*this).Generation();
}

TQtFontEntry::~TQtFontEntry() = default;

TQtFontEntry::TWordSlot* TQtFontEntry::FindWord(std::u16string_view Text, std::uint64_t Hash) const {
  if (FSlots.empty()) return nullptr;
  const std::size_t Mask = FSlots.size() - 1;
  for (std::size_t I = Hash & Mask;; I = (I + 1) & Mask) {
    TWordSlot& S = FSlots[I];
    if (S.Hash == 0) return nullptr;
    if (S.Hash == Hash && S.Length == Text.size() && std::u16string_view(FKeys).substr(S.Offset, S.Length) == Text)
      return &S;
  }
}

// The entry's words start over at kMaxWords, and all the words of the
// thread's fonts when those together hold as many.
TQtFontEntry::TWordSlot& TQtFontEntry::AddWord(std::u16string_view Text, std::uint64_t Hash, std::int32_t Width) const {
  detail::TSharedFonts& Set = detail::SharedFontsOf(*this);
  const bool Counted = Set.Generation() == FSetGeneration;
  if (FWordCount >= kMaxWords) ForgetWords();
  if (Counted && Set.Words() >= kMaxWords) Set.ForgetWords();
  if (2 * (FWordCount + 1) > FSlots.size()) {
    std::vector<TWordSlot> Old = std::move(FSlots);
    FSlots.assign(std::max<std::size_t>(64, 2 * Old.size()), TWordSlot{});
    const std::size_t Mask = FSlots.size() - 1;
    for (const TWordSlot& S : Old) {
      if (S.Hash == 0) continue;
      std::size_t I = S.Hash & Mask;
      while (FSlots[I].Hash != 0) I = (I + 1) & Mask;
      FSlots[I] = S;
    }
  }
  const std::size_t Mask = FSlots.size() - 1;
  std::size_t I = Hash & Mask;
  while (FSlots[I].Hash != 0) I = (I + 1) & Mask;
  FSlots[I] =
      TWordSlot{Hash, static_cast<std::uint32_t>(FKeys.size()), static_cast<std::uint32_t>(Text.size()), Width, -1};
  FKeys.append(Text);
  ++FWordCount;
  if (Counted) Set.NoteWords(1);
  return FSlots[I];
}

void TQtFontEntry::ForgetShapes() const {
  detail::NoteShapedAhead(-static_cast<std::ptrdiff_t>(FAhead));
  FAhead = 0;
  FShapes.clear();
  for (TWordSlot& S : FSlots) S.Shape = -1;
}

void TQtFontEntry::ForgetWords() const {
  ForgetShapes();
  detail::TSharedFonts& Set = detail::SharedFontsOf(*this);
  if (Set.Generation() == FSetGeneration) Set.NoteWords(-static_cast<std::ptrdiff_t>(FWordCount));
  FSlots = std::vector<TWordSlot>();
  FKeys = std::u16string();
  FWordCount = 0;
}

std::int32_t TQtFontEntry::KeepShape(std::unique_ptr<TQtShapedText> Shape) const {
  detail::NoteShapedText();
  if (FShapes.size() >= kMaxShapedTexts) ForgetShapes();
  if (Shape->Ahead) {
    ++FAhead;
    detail::NoteShapedAhead(1);
  }
  FShapes.push_back(std::move(Shape));
  return static_cast<std::int32_t>(FShapes.size() - 1);
}

// Kept glyphs (setCacheEnabled) where Qt's layout shapes: else Qt frees
// them at endLayout and shapes the text a second time for glyphRuns.
TQtShapedText TQtFontEntry::ShapeNew(std::u16string_view Text) const {
  const QString Line = LineText(Text);
  TQtShapedText Result;
  detail::THbGlyphs Glyphs;
  if (const detail::THbShaper* HarfBuzz = FShaper.get(); HarfBuzz != nullptr && HarfBuzz->Shape(View(Line), Glyphs)) {
    ++FHarfBuzzShapes;
    QGlyphRun Run;
    Run.setRawFont(HarfBuzz->RawFont());
    Run.setGlyphIndexes(Glyphs.Indexes);
    Run.setPositions(Glyphs.Positions);
    Result.Runs.append(std::move(Run));
    Result.Advance = Glyphs.Advance;
    Result.ByHarfBuzz = true;
    if (!WholePixels) FlattenGlyphs(Result);
    return Result;
  }
  ++FLayoutShapes;
  static const QTextOption Option = [] {
    QTextOption O;
    O.setWrapMode(QTextOption::NoWrap);
    O.setTextDirection(Qt::LeftToRight);
    return O;
  }();
  QTextLayout Layout(Line, Font);
  Layout.setTextOption(Option);
  Layout.setCacheEnabled(true);
  Layout.beginLayout();
  QTextLine Laid = Layout.createLine();
  Layout.endLayout();
  if (Laid.isValid()) {
    // Baseline at y = 0.
    Laid.setPosition(QPointF(0, -Laid.ascent()));
    Result.Runs = Laid.glyphRuns();
    Result.Advance = Laid.horizontalAdvance();
  }
  if (!WholePixels) FlattenGlyphs(Result);
  return Result;
}

// A word drawn from its shape is shaped now for both, and its shape kept
// while the budget of shapes ahead of drawing allows. Any other word is
// measured from HarfBuzz's advance where HarfBuzz stands in for Qt's
// layout (underlined and struck-out words too: the lines change no
// advance), else by Qt's metrics.
std::int64_t TQtFontEntry::MeasureNew(std::u16string_view Text, std::unique_ptr<TQtShapedText>& Shape) const {
  if (!Decorated && DrawsAsShaped(Text) && detail::ShapedAhead() < kMaxShapedAhead) {
    Shape = std::make_unique<TQtShapedText>(ShapeNew(Text));
    Shape->Ahead = true;
    return WidthOf(*this, Shape->Advance);
  }
  const QString Line = LineText(Text);
  detail::THbGlyphs Glyphs;
  if (const detail::THbShaper* HarfBuzz = FShaper.get();
      HarfBuzz != nullptr && HarfBuzz->Shape(View(Line), Glyphs, true)) {
    ++FHarfBuzzShapes;
    return WidthOf(*this, Glyphs.Advance);
  }
  return TextAdvance(*this, Text);
}

std::int64_t TQtFontEntry::SpacesWidth(std::size_t Count, bool* Measured) const {
  if (Measured != nullptr) *Measured = false;
  if (Count == 0) return 0;
  if (WholePixels && !Font.kerning()) {
    if (FSpaceWidth < 0) {
      FSpaceWidth = TextAdvance(*this, u" ");
      if (Measured != nullptr) *Measured = true;
    }
    const std::int64_t Limit = std::int64_t{1} << 62;
    return FSpaceWidth == 0 || static_cast<std::int64_t>(Count) <= Limit / FSpaceWidth
               ? static_cast<std::int64_t>(Count) * FSpaceWidth
               : Limit;
  }
  const auto Known = FSpaceRuns.find(Count);
  if (Known != FSpaceRuns.end()) return Known->second;
  if (FSpaceRuns.size() >= kMaxSpaceRuns) FSpaceRuns.clear();
  if (Measured != nullptr) *Measured = true;
  const std::int64_t Width = TextAdvance(*this, std::u16string(Count, u' '));
  FSpaceRuns.emplace(Count, Width);
  return Width;
}

std::int64_t TQtFontEntry::WordWidth(std::u16string_view Text, bool* Measured) const {
  if (Measured != nullptr) *Measured = false;
  if (Text.empty()) return 0;
  if (Measured != nullptr) *Measured = true;
  // A white-space run of the layout (spaces only) longer than a word: its
  // width without shaping every space of it each time.
  if (Text.size() > kMaxWordLength && std::all_of(Text.begin(), Text.end(), [](char16_t C) { return C == u' '; }))
    return SpacesWidth(Text.size(), Measured);
  if (Text.size() > kMaxWordLength) return TextAdvance(*this, Text);
  const std::uint64_t Hash = WordHash(Text);
  if (const TWordSlot* Known = FindWord(Text, Hash)) {
    if (Measured != nullptr) *Measured = false;
    return Known->Width;
  }
  std::unique_ptr<TQtShapedText> Shape;
  const std::int64_t Width = MeasureNew(Text, Shape);
  TWordSlot& Slot = AddWord(Text, Hash, static_cast<std::int32_t>(std::clamp<std::int64_t>(Width, 0, INT32_MAX)));
  if (Shape) Slot.Shape = KeepShape(std::move(Shape));
  return Width;
}

const TQtShapedText& TQtFontEntry::Shaped(std::u16string_view Text, bool WithInk) const {
  const std::uint64_t Hash = WordHash(Text);
  TWordSlot* Slot = Text.size() <= kMaxWordLength ? FindWord(Text, Hash) : nullptr;
  TQtShapedText* Found = nullptr;
  if (Slot != nullptr && Slot->Shape >= 0) {
    Found = FShapes[static_cast<std::size_t>(Slot->Shape)].get();
    if (Found->Ahead) {
      Found->Ahead = false;
      --FAhead;
      detail::NoteShapedAhead(-1);
    }
  } else {
    auto New = std::make_unique<TQtShapedText>(ShapeNew(Text));
    Found = New.get();
    if (Slot == nullptr && Text.size() <= kMaxWordLength)
      Slot = &AddWord(Text, Hash,
                      static_cast<std::int32_t>(std::clamp<std::int64_t>(WidthOf(*this, New->Advance), 0, INT32_MAX)));
    const std::int32_t Index = KeepShape(std::move(New));
    if (Slot != nullptr) Slot->Shape = Index;
  }
  if (WithInk && !Found->InkLooked) FindInk(*Found);
  return *Found;
}

detail::TScaledGlyphs& TQtFontEntry::ScaledGlyphs(const QRawFont& Raw, qreal Scale) const {
  for (const auto& G : FScaled)
    if (G->Scale() == Scale && G->Raw() == Raw) return *G;
  if (FScaled.size() >= kMaxInkFonts) FScaled.clear();
  FScaled.push_back(std::make_unique<detail::TScaledGlyphs>(Raw, Scale, PixelSize));
  return *FScaled.back();
}

bool TQtFontEntry::BlankSpace() const {
  if (FBlankSpace < 0) {
    const TQtShapedText& Space = Shaped(u" ");
    FBlankSpace = Space.InkKnown && Space.Ink.isEmpty() ? 1 : 0;
  }
  return FBlankSpace == 1;
}

// Glyphs from the glyph cache land at whole pixels, each on its own: the
// pixels of a text at whole-pixel glyph positions are its glyphs'
// coverages, each looked up once per font, blended at their places; the
// box of the text's pixels is the union of their boxes. Anything else
// (fractional positions, glyphs filled as outlines, underline and
// strike-out drawn with the runs) is drawn whole to find its pixels, and so
// is a text with a glyph whose coverage could not be found alone.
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
    std::vector<TQtPlacedGlyph> Placed;
    for (const QGlyphRun& Run : Shape.Runs) {
      const QRawFont Raw = Run.rawFont();
      TGlyphCoverages& Known = Coverages(Raw);
      const QList<quint32> Glyphs = Run.glyphIndexes();
      const QList<QPointF> Positions = Run.positions();
      ProbeGlyphs(Known, Raw, Glyphs);
      for (qsizetype I = 0; I < Glyphs.size() && I < Positions.size() && ByGlyph; ++I) {
        const std::shared_ptr<const TGlyphBitmap>& G = GlyphCoverage(Known, Raw, Glyphs[I]);
        ByGlyph = G != nullptr;
        if (!ByGlyph || G->Width == 0) continue;
        const int X = static_cast<int>(Positions[I].x());
        const int Y = static_cast<int>(Positions[I].y());
        Ink |= QRect(X + G->Left, Y + G->Top, G->Width, G->Height);
        Placed.push_back(TQtPlacedGlyph{G, X, Y});
      }
    }
    if (ByGlyph) {
      Shape.Ink = Ink;
      Shape.InkKnown = true;
      Shape.Glyphs = std::move(Placed);
      Shape.Blittable = true;
      return;
    }
  }
  DrawnInk(Shape, std::max<qreal>(0, Shape.Advance), PixelSize / 2 + 4, Ascent, Descent, PixelSize);
}

// Each glyph in a cell of its own with a little room all round, where
// nearly every glyph's pixels lie; a glyph that reaches its cell's edge is
// left to GlyphCoverage, which draws it alone with more room. Glyphs go to one
// drawing call per strip of cells that fits the thread's scratch image.
void TQtFontEntry::ProbeGlyphs(TGlyphCoverages& Coverages, const QRawFont& Raw, const QList<quint32>& Glyphs) const {
  const int Room = PixelSize / 4 + 2;
  const std::int64_t Height = std::int64_t{Ascent} + Descent + 2 * Room;
  if (Height <= 0 || Height > 4096) return;
  const std::int64_t MaxWidth = std::min<std::int64_t>(4096, kMaxKeptScratchPixels / Height);
  // New glyphs whose outlines stay inside their cells (the rest are left
  // to GlyphCoverage): a glyph's pixels may not land in another's cell, nor
  // beyond the strip.
  QVarLengthArray<quint32, 32> New;
  QVarLengthArray<QPointF, 32> Advances;
  for (const quint32 G : Glyphs) {
    if (Coverages.find(G) != Coverages.end() || std::find(New.begin(), New.end(), G) != New.end()) continue;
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
  if (Coverages.size() + static_cast<std::size_t>(New.size()) > kMaxInkGlyphs) return;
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
    if (To == From) return;  // too large for the strip: GlyphCoverage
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
      if (Touched.isEmpty())
        Coverages.emplace(New[I], std::make_shared<TGlyphBitmap>());
      else if (Touched.left() > Cell.left() && Touched.top() > Cell.top() && Touched.right() < Cell.right() &&
               Touched.bottom() < Cell.bottom())
        Coverages.emplace(New[I], detail::CoverageOf(Scratch, Touched, QPoint(CellLeft + Room, Room + Ascent)));
      // else for GlyphCoverage
    }
    Kept.Touched(QRect(0, 0, static_cast<int>(X), static_cast<int>(Height)));
    From = To;
  }
}

TQtFontEntry::TGlyphCoverages& TQtFontEntry::Coverages(const QRawFont& Raw) const {
  auto Font = std::find_if(FCoverages.begin(), FCoverages.end(), [&Raw](const auto& F) { return F.first == Raw; });
  if (Font != FCoverages.end()) return Font->second;
  if (FCoverages.size() >= kMaxInkFonts) FCoverages.clear();
  return FCoverages.emplace_back(Raw, TGlyphCoverages{}).second;
}

// One glyph drawn alone at the origin, with a glyph's size of room all round
// (a mark may reach far left of its zero advance).
const std::shared_ptr<const TGlyphBitmap>& TQtFontEntry::GlyphCoverage(TGlyphCoverages& Known, const QRawFont& Raw,
                                                                       quint32 Glyph) const {
  const auto Found = Known.find(Glyph);
  if (Found != Known.end()) return Found->second;
  if (Known.size() >= kMaxInkGlyphs) Known.clear();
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
  return Known.emplace(Glyph, std::move(Bitmap)).first->second;
}

std::size_t TQtFontEntry::ProbedGlyphs() const {
  std::size_t N = 0;
  for (const auto& F : FCoverages) N += F.second.size();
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
  FLargestPixels = std::max(FLargestPixels, FLast->PixelSize);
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
  FLargestPixels = 0;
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
