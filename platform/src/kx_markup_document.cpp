// SPDX-License-Identifier: MIT
// The markup document with Qt's types: the core document (kxlabel/
// document.h) laid out with the Qt measurer and painted through the Qt
// canvas.
#include "kxqt/kx_markup_document.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "kx_markup_document_p.h"
#include "kx_qt_convert.h"
#include "kxqt/kx_canvas.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"

namespace kxqt {

using detail::ToAlignment;
using detail::ToQString;
using detail::View;

namespace {

// The core's format of what setText() reads; AutoText decides by the text.
kx::TTextFormat CoreFormat(TKxMarkupDocument::TextFormat Format, const QString& Text) {
  switch (Format) {
    case TKxMarkupDocument::Markup: return kx::tfMarkup;
    case TKxMarkupDocument::PlainText: return kx::tfPlain;
    case TKxMarkupDocument::RichText: return kx::tfHtml;
    case TKxMarkupDocument::MarkdownText: return kx::tfMarkdown;
    // Only this case looks at the text, so the same document can change its core format from one
    // caption to the next: "<b>Hi</b>" is taken as HTML, "Hi" as plain text.
    case TKxMarkupDocument::AutoText: return Qt::mightBeRichText(Text) ? kx::tfHtml : kx::tfPlain;
  }
  // Reached only by a value outside the enumerators; it reads the text as the library's own
  // markup.
  return kx::tfMarkup;
}

}  // namespace

kx::TFont TKxMarkupDocumentPrivate::LinkFont(int I) const {
  const std::optional<QFont>& Written = LinkFonts[static_cast<std::size_t>(I)];
  // Nothing is cached here: the font is worked out from the document's current text font, so the
  // result is right only once that font has been set. A null last argument says that no font was
  // written for this link state.
  return DerivedLinkFont(Document.Font(), I != 0, LinkColors[static_cast<std::size_t>(I)],
                         Written ? &*Written : nullptr);
}

// The core document holds finished link fonts, not the parts they come from. Each setter that
// changes the text font, a link colour or a written link font must therefore end with this call,
// or links keep their old look.
void TKxMarkupDocumentPrivate::UpdateLinkFonts() { Document.SetLinkFonts(LinkFont(0), LinkFont(1)); }

// Const for callers, yet it updates the mutable Ratio and the measurer. After a paint, size() and
// the other queries measure for the device painted on last.
void TKxMarkupDocumentPrivate::PaintAt(QPainter& Painter, int X, int Y, const QPalette& Colors,
                                       QPalette::ColorRole Role) const {
  TQtTextMeasurer& M = Measuring();
  // The measurer must know the device's ratio before Paint() uses it for the layout. A painter
  // without a device leaves the last known ratio in force.
  if (const QPaintDevice* Device = Painter.device()) {
    Ratio = Device->devicePixelRatioF();
    M.SetDevicePixelRatio(Ratio);
  }
  // The canvas draws with the font cache of the same measurer that the layout is given, so both
  // work from the same fonts.
  TQtCanvas Canvas(Painter, Colors, M.FontCache(), Role);
  Canvas.SetMergesGlyphRuns(true);
  Document.Paint(Canvas, X, Y, M);
}

TKxMarkupDocument::TKxMarkupDocument() : d(std::make_unique<TKxMarkupDocumentPrivate>()) {}

TKxMarkupDocument::TKxMarkupDocument(const QString& Markup) : TKxMarkupDocument() { setMarkup(Markup); }

// The private state has to exist before the assignment, which writes through d.
TKxMarkupDocument::TKxMarkupDocument(const TKxMarkupDocument& Other) : d(std::make_unique<TKxMarkupDocumentPrivate>()) {
  *this = Other;
}

TKxMarkupDocument::TKxMarkupDocument(TKxMarkupDocument&& Other) noexcept
    : d(std::make_unique<TKxMarkupDocumentPrivate>()) {
  // The swap leaves Other with the fresh default state made above, so a moved-from document still
  // has a valid d and can be used or assigned again.
  std::swap(d, Other.d);
}

// Everything but the measurer: the copy lays out with one of its own.
TKxMarkupDocument& TKxMarkupDocument::operator=(const TKxMarkupDocument& Other) {
  if (this == &Other) return *this;
  // Taken out first because the memberwise assignment below copies the shared pointer too, which
  // would leave both documents using one measurer.
  std::shared_ptr<TQtTextMeasurer> Own = std::move(d->Measurer);
  *d = *Other.d;
  d->Measurer = std::move(Own);
  // Ratio has just been copied from Other, while the kept measurer still has the old one. If there
  // was no measurer, Measuring() later makes one with the copied ratio.
  if (d->Measurer) d->Measurer->SetDevicePixelRatio(d->Ratio);
  return *this;
}

TKxMarkupDocument& TKxMarkupDocument::operator=(TKxMarkupDocument&& Other) noexcept {
  // Other receives this document's former state and frees it when it is destroyed itself; d is
  // null on neither side.
  std::swap(d, Other.d);
  return *this;
}

TKxMarkupDocument::~TKxMarkupDocument() = default;

QString TKxMarkupDocument::text() const { return d->Text; }

void TKxMarkupDocument::setText(const QString& Text) {
  d->Text = Text;
  // The format is chosen anew for every text, since AutoText depends on it, and is set before the
  // text is handed over so that the text is read in the right format.
  d->Document.SetTextFormat(CoreFormat(d->Format, Text));
  d->Document.SetMarkup(View(Text));
}

TKxMarkupDocument::TextFormat TKxMarkupDocument::textFormat() const { return d->Format; }

void TKxMarkupDocument::setTextFormat(TextFormat Format) {
  if (Format == d->Format) return;
  d->Format = Format;
  // The stored text goes through setText() again, because the core document has to read the same
  // characters under the new format.
  setText(d->Text);
}

void TKxMarkupDocument::setTextFormat(Qt::TextFormat Format) {
  switch (Format) {
    case Qt::PlainText: setTextFormat(PlainText); break;
    case Qt::RichText: setTextFormat(RichText); break;
    case Qt::MarkdownText: setTextFormat(MarkdownText); break;
    // Qt::AutoText and any value without a counterpart here end up as AutoText.
    default: setTextFormat(AutoText); break;
  }
}

// Empty for every other format, even when a text is set; text() returns it whatever the format.
QString TKxMarkupDocument::markup() const { return d->Format == Markup ? d->Text : QString(); }

void TKxMarkupDocument::setMarkup(const QString& Text) {
  // Written directly rather than through setTextFormat(), which would first read the old text
  // again in the new format.
  d->Format = TKxMarkupDocument::Markup;
  setText(Text);
}

QFont TKxMarkupDocument::font() const { return ToPointFont(d->Document.Font()); }

void TKxMarkupDocument::setFont(const QFont& Font) {
  d->Document.SetFont(WithQtFont(d->Document.Font(), Font));
  // Must follow SetFont(), as the link fonts are derived from the font the document holds at that
  // moment.
  d->UpdateLinkFonts();
}

QFont TKxMarkupDocument::linkFontNormal() const { return ToPointFont(d->Document.LinkFontNormal()); }

void TKxMarkupDocument::setLinkFontNormal(const QFont& Font) {
  d->LinkFonts[0] = Font;
  d->UpdateLinkFonts();
}

void TKxMarkupDocument::resetLinkFontNormal() {
  // An empty optional makes LinkFont() pass null, so the link goes back to the derived font.
  d->LinkFonts[0].reset();
  d->UpdateLinkFonts();
}

QFont TKxMarkupDocument::linkFontHover() const { return ToPointFont(d->Document.LinkFontHover()); }

void TKxMarkupDocument::setLinkFontHover(const QFont& Font) {
  d->LinkFonts[1] = Font;
  d->UpdateLinkFonts();
}

void TKxMarkupDocument::resetLinkFontHover() {
  d->LinkFonts[1].reset();
  d->UpdateLinkFonts();
}

QColor TKxMarkupDocument::linkColorNormal() const { return ToQColor(d->LinkColors[0], palette()); }
QColor TKxMarkupDocument::linkColorHover() const { return ToQColor(d->LinkColors[1], palette()); }
void TKxMarkupDocument::setLinkColorNormal(const QColor& Color) { setLinkColors(Color, linkColorHover()); }
void TKxMarkupDocument::setLinkColorHover(const QColor& Color) { setLinkColors(linkColorNormal(), Color); }

void TKxMarkupDocument::setLinkColors(const QColor& Normal, const QColor& Hover) {
  // Both colours are stored before the one update, so a change of the pair rebuilds the link fonts
  // once.
  d->LinkColors = {FromQColor(Normal), FromQColor(Hover)};
  d->UpdateLinkFonts();
}

int TKxMarkupDocument::textWidth() const { return d->TextWidth; }

void TKxMarkupDocument::setTextWidth(int Width) {
  // Every negative width is stored as -1, meaning automatic. For example, -5 gives -1, automatic
  // width on and a core width of 0, while 200 turns it off and sets 200. Zero counts as a given
  // width, not as automatic.
  d->TextWidth = std::max(Width, -1);
  d->Document.SetAutoWidth(d->TextWidth < 0);
  d->Document.SetWidth(std::max(d->TextWidth, 0));
}

int TKxMarkupDocument::maximumWidth() const { return d->Document.MaxWidth(); }
void TKxMarkupDocument::setMaximumWidth(int Width) { d->Document.SetMaxWidth(std::max(Width, 0)); }
bool TKxMarkupDocument::elide() const { return d->Document.ElideLines(); }
void TKxMarkupDocument::setElide(bool On) { d->Document.SetElideLines(On); }

Qt::Alignment TKxMarkupDocument::alignment() const { return d->Alignment; }

void TKxMarkupDocument::setAlignment(Qt::Alignment Alignment) {
  // The value is kept as given because positionIn() needs its vertical flags as well, and
  // alignment() returns it unchanged.
  d->Alignment = Alignment;
  d->Document.SetAlignment(ToAlignment(Alignment));
}

Qt::LayoutDirection TKxMarkupDocument::textDirection() const {
  switch (d->Document.TextDirection()) {
    case kx::tdLeftToRight: return Qt::LeftToRight;
    case kx::tdRightToLeft: return Qt::RightToLeft;
    default: return Qt::LayoutDirectionAuto;
  }
}

void TKxMarkupDocument::setTextDirection(Qt::LayoutDirection Direction) {
  // Anything but the two explicit directions becomes automatic.
  d->Document.SetTextDirection(Direction == Qt::LeftToRight   ? kx::tdLeftToRight
                               : Direction == Qt::RightToLeft ? kx::tdRightToLeft
                                                              : kx::tdAuto);
}

bool TKxMarkupDocument::unicodeLineBreaking() const { return d->Document.LineBreaking() == kx::lbUnicode; }
void TKxMarkupDocument::setUnicodeLineBreaking(bool On) {
  d->Document.SetLineBreaking(On ? kx::lbUnicode : kx::lbWhiteSpace);
}
bool TKxMarkupDocument::compressSpaces() const { return d->Document.CompressSpaces(); }
void TKxMarkupDocument::setCompressSpaces(bool On) { d->Document.SetCompressSpaces(On); }
int TKxMarkupDocument::tabWidth() const { return d->Document.TabWidth(); }
void TKxMarkupDocument::setTabWidth(int Spaces) { d->Document.SetTabWidth(Spaces); }
int TKxMarkupDocument::hoveredLink() const { return d->Document.HoveredLink(); }
void TKxMarkupDocument::setHoveredLink(int Link) { d->Document.SetHoveredLink(Link); }

QPalette TKxMarkupDocument::palette() const {
  if (d->Palette) return *d->Palette;
  // Looked up at each call, so without a palette of its own the document follows changes of the
  // application's palette. With no application object a default palette is used.
  return qGuiApp != nullptr ? QGuiApplication::palette() : QPalette();
}

void TKxMarkupDocument::setPalette(const QPalette& Palette) { d->Palette = Palette; }
void TKxMarkupDocument::resetPalette() { d->Palette.reset(); }
QPalette::ColorRole TKxMarkupDocument::foregroundRole() const { return d->Foreground; }
void TKxMarkupDocument::setForegroundRole(QPalette::ColorRole Role) { d->Foreground = Role; }

qreal TKxMarkupDocument::devicePixelRatio() const { return d->Ratio; }

void TKxMarkupDocument::setDevicePixelRatio(qreal Ratio) {
  // Zero, negative and NaN ratios all fail the comparison and become 1.
  d->Ratio = Ratio > 0 ? Ratio : 1;
  d->Measuring().SetDevicePixelRatio(d->Ratio);
}

QSize TKxMarkupDocument::size() const {
  const kx::TTextSize Size = d->Document.Size(d->Measuring());
  return QSize(Size.Width, Size.Height);
}

int TKxMarkupDocument::heightForWidth(int Width) const { return d->Document.HeightForWidth(Width, d->Measuring()); }

int TKxMarkupDocument::linkAt(const QPoint& Point) const {
  return d->Document.LinkAt(Point.x(), Point.y(), d->Measuring());
}

int TKxMarkupDocument::linkCount() const { return d->Document.LinkCount(); }
QString TKxMarkupDocument::linkText(int N) const { return ToQString(d->Document.LinkText(N)); }
QString TKxMarkupDocument::linkTarget(int N) const { return ToQString(d->Document.LinkTarget(N)); }
QString TKxMarkupDocument::plainText() const { return ToQString(d->Document.VisibleText()); }

void TKxMarkupDocument::paint(QPainter* Painter, const QPointF& TopLeft) const {
  if (Painter == nullptr) return;
  const QPalette Colors = palette();
  // Floor, not a cast, keeps the remainder between 0 and 1 for negative corners too: -0.5 splits
  // into -1 and 0.5, where a cast would give 0 and -0.5.
  const QPoint Whole(static_cast<int>(std::floor(TopLeft.x())), static_cast<int>(std::floor(TopLeft.y())));
  const QPointF Rest = TopLeft - QPointF(Whole);
  if (Rest.isNull()) {
    d->PaintAt(*Painter, Whole.x(), Whole.y(), Colors);
    return;
  }
  // The layout is in whole logical pixels: a fractional corner moves the
  // painter.
  Painter->save();
  // Only the fraction is moved here; PaintAt() still gets the whole part. For a corner at 10.25
  // the painter shifts by 0.25 and the text is painted at 10.
  Painter->translate(Rest);
  d->PaintAt(*Painter, Whole.x(), Whole.y(), Colors);
  Painter->restore();
}

QPointF TKxMarkupDocument::positionIn(const QRectF& Rect) const {
  const QSize Size = size();
  Qt::Alignment A = d->Alignment;
  // Mirrors left and right for an explicit right-to-left direction, unless AlignAbsolute is set;
  // an alignment with no horizontal flag ends up at the right. The automatic direction is not
  // mirrored.
  if (d->Document.TextDirection() == kx::tdRightToLeft) A = QStyle::visualAlignment(Qt::RightToLeft, A);
  qreal X = Rect.left();
  // Right wins over centre if both are set, and whatever remains, such as AlignJustify, starts at
  // the left. Centring drops the half pixel: a text 61 wide in a rectangle 100 wide starts 19 in,
  // not 19.5. A text wider than the rectangle gets a negative offset and sticks out on both sides.
  if (A & Qt::AlignRight)
    X = Rect.left() + Rect.width() - Size.width();
  else if (A & Qt::AlignHCenter)
    X = Rect.left() + std::trunc((Rect.width() - Size.width()) / 2);
  qreal Y = Rect.top();
  if (A & Qt::AlignBottom)
    Y = Rect.top() + Rect.height() - Size.height();
  else if (A & Qt::AlignVCenter)
    Y = Rect.top() + std::trunc((Rect.height() - Size.height()) / 2);
  // Whole pixels, as QStyle::alignedRect places them, so that the text's
  // pixels do not depend on where in a pixel the rectangle starts.
  return QPointF(std::round(X), std::round(Y));
}

void TKxMarkupDocument::paint(QPainter* Painter, const QRectF& Rect) const {
  if (Painter == nullptr) return;
  const QPointF At = positionIn(Rect);
  const QRectF Box(At, QSizeF(size()));
  // The clip is set only when needed. Besides a text larger than the rectangle, rounding can cause
  // this: a text as wide as a rectangle starting at 10.5 is placed at 11 and passes the right edge
  // by half a pixel.
  if (Rect.contains(Box)) {
    paint(Painter, At);
    return;
  }
  Painter->save();
  // Intersecting keeps a clip the caller has already set; replacing it could let the text paint
  // outside that area.
  Painter->setClipRect(Rect, Qt::IntersectClip);
  paint(Painter, At);
  Painter->restore();
}

void TKxMarkupDocument::paint(QPainter& Painter, const QPoint& TopLeft, const QPalette& Palette) const {
  // The palette serves this one call and is not stored; the default text colour still comes from
  // the document's foreground role.
  d->PaintAt(Painter, TopLeft.x(), TopLeft.y(), Palette);
}

void TKxMarkupDocument::paint(QPainter& Painter, const QPoint& TopLeft) const { paint(Painter, TopLeft, palette()); }

}  // namespace kxqt
