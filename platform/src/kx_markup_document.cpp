// SPDX-License-Identifier: MIT
#include "kxqt/kx_markup_document.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

#include "kx_qt_convert.h"
#include "kxlabel/document.h"
#include "kxqt/kx_canvas.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_measurer.h"

namespace kxqt {

class TKxMarkupDocumentPrivate {
 public:
  kx::TMarkupDocument Document;
  // A measurer of its own: each copy lays out for the ratio it paints at.
  // Measurers share the thread's fonts and widths, so one costs little.
  mutable TQtTextMeasurer Measurer;
  int TextWidth = -1;
};

using detail::FromAlignment;
using detail::ToAlignment;
using detail::ToQString;
using detail::View;

TKxMarkupDocument::TKxMarkupDocument() : d(std::make_unique<TKxMarkupDocumentPrivate>()) {}

TKxMarkupDocument::TKxMarkupDocument(const QString& Markup) : TKxMarkupDocument() { setMarkup(Markup); }

TKxMarkupDocument::TKxMarkupDocument(const TKxMarkupDocument& Other) : d(std::make_unique<TKxMarkupDocumentPrivate>()) {
  *this = Other;
}

TKxMarkupDocument::TKxMarkupDocument(TKxMarkupDocument&& Other) noexcept
    : d(std::make_unique<TKxMarkupDocumentPrivate>()) {
  std::swap(d, Other.d);
}

TKxMarkupDocument& TKxMarkupDocument::operator=(const TKxMarkupDocument& Other) {
  if (this == &Other) return *this;
  d->Document = Other.d->Document;
  d->TextWidth = Other.d->TextWidth;
  return *this;
}

TKxMarkupDocument& TKxMarkupDocument::operator=(TKxMarkupDocument&& Other) noexcept {
  std::swap(d, Other.d);
  return *this;
}

TKxMarkupDocument::~TKxMarkupDocument() = default;

QString TKxMarkupDocument::markup() const { return ToQString(d->Document.Markup()); }
void TKxMarkupDocument::setMarkup(const QString& Markup) { d->Document.SetMarkup(View(Markup)); }

QFont TKxMarkupDocument::font() const { return ToPointFont(d->Document.Font()); }

void TKxMarkupDocument::setFont(const QFont& Font) {
  const kx::TFont Text = WithQtFont(d->Document.Font(), Font);
  kx::TFont Normal = Text;
  Normal.Style = 0;
  Normal.Color = d->Document.LinkFontNormal().Color;
  kx::TFont Hover = Text;
  Hover.Style = kx::fsUnderline;
  Hover.Color = d->Document.LinkFontHover().Color;
  d->Document.SetFont(Text);
  d->Document.SetLinkFonts(Normal, Hover);
}

QColor TKxMarkupDocument::linkColorNormal() const { return ToQColor(d->Document.LinkFontNormal().Color); }
QColor TKxMarkupDocument::linkColorHover() const { return ToQColor(d->Document.LinkFontHover().Color); }

void TKxMarkupDocument::setLinkColors(const QColor& Normal, const QColor& Hover) {
  kx::TFont N = d->Document.LinkFontNormal();
  kx::TFont H = d->Document.LinkFontHover();
  N.Color = FromQColor(Normal);
  H.Color = FromQColor(Hover);
  d->Document.SetLinkFonts(N, H);
}

int TKxMarkupDocument::textWidth() const { return d->TextWidth; }

void TKxMarkupDocument::setTextWidth(int Width) {
  d->TextWidth = std::max(Width, -1);
  d->Document.SetAutoWidth(d->TextWidth < 0);
  d->Document.SetWidth(std::max(d->TextWidth, 0));
}

int TKxMarkupDocument::maximumWidth() const { return d->Document.MaxWidth(); }
void TKxMarkupDocument::setMaximumWidth(int Width) { d->Document.SetMaxWidth(std::max(Width, 0)); }

Qt::Alignment TKxMarkupDocument::alignment() const { return FromAlignment(d->Document.Alignment()); }

void TKxMarkupDocument::setAlignment(Qt::Alignment Alignment) { d->Document.SetAlignment(ToAlignment(Alignment)); }

Qt::LayoutDirection TKxMarkupDocument::textDirection() const {
  switch (d->Document.TextDirection()) {
    case kx::tdLeftToRight: return Qt::LeftToRight;
    case kx::tdRightToLeft: return Qt::RightToLeft;
    default: return Qt::LayoutDirectionAuto;
  }
}

void TKxMarkupDocument::setTextDirection(Qt::LayoutDirection Direction) {
  d->Document.SetTextDirection(Direction == Qt::LeftToRight   ? kx::tdLeftToRight
                               : Direction == Qt::RightToLeft ? kx::tdRightToLeft
                                                              : kx::tdAuto);
}

bool TKxMarkupDocument::compressSpaces() const { return d->Document.CompressSpaces(); }
void TKxMarkupDocument::setCompressSpaces(bool On) { d->Document.SetCompressSpaces(On); }
int TKxMarkupDocument::tabWidth() const { return d->Document.TabWidth(); }
void TKxMarkupDocument::setTabWidth(int Spaces) { d->Document.SetTabWidth(Spaces); }
int TKxMarkupDocument::hoveredLink() const { return d->Document.HoveredLink(); }
void TKxMarkupDocument::setHoveredLink(int Link) { d->Document.SetHoveredLink(Link); }

QSize TKxMarkupDocument::size() const {
  const kx::TTextSize Size = d->Document.Size(d->Measurer);
  return QSize(Size.Width, Size.Height);
}

int TKxMarkupDocument::heightForWidth(int Width) const { return d->Document.HeightForWidth(Width, d->Measurer); }

int TKxMarkupDocument::linkAt(const QPoint& Point) const {
  return d->Document.LinkAt(Point.x(), Point.y(), d->Measurer);
}

int TKxMarkupDocument::linkCount() const { return d->Document.LinkCount(); }
QString TKxMarkupDocument::linkText(int N) const { return ToQString(d->Document.LinkText(N)); }

void TKxMarkupDocument::paint(QPainter& Painter, const QPoint& TopLeft, const QPalette& Palette) const {
  if (const QPaintDevice* Device = Painter.device()) d->Measurer.SetDevicePixelRatio(Device->devicePixelRatioF());
  TQtCanvas Canvas(Painter, Palette, d->Measurer.FontCache());
  Canvas.SetMergesGlyphRuns(true);
  d->Document.Paint(Canvas, TopLeft.x(), TopLeft.y(), d->Measurer);
}

void TKxMarkupDocument::paint(QPainter& Painter, const QPoint& TopLeft) const {
  paint(Painter, TopLeft, qGuiApp != nullptr ? QGuiApplication::palette() : QPalette());
}

void TKxMarkupDocument::setTextFormat(Qt::TextFormat Format) {
  kx::TTextFormat F = kx::tfMarkup;
  switch (Format) {
    case Qt::RichText: F = kx::tfHtml; break;
    case Qt::PlainText: F = kx::tfPlain; break;
    case Qt::MarkdownText: F = kx::tfMarkdown; break;
    case Qt::AutoText: F = Qt::mightBeRichText(markup()) ? kx::tfHtml : kx::tfPlain; break;
    default: break;
  }
  d->Document.SetTextFormat(F);
}

}  // namespace kxqt
