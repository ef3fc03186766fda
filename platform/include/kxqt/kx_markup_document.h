// SPDX-License-Identifier: MIT
// kxqt::TKxMarkupDocument: markup laid out once and painted with any
// QPainter, as QStaticText is to plain text: set the text, the font, the
// width rules, the link colours and fonts, the palette; ask its size, its
// height for a width, the link at a point; paint it onto a widget, an
// image at any device pixel ratio, a PDF or SVG (text stays text there) or
// a printer. It shows what a kxqt::TKxLabel with the same caption and
// settings shows, with no widget behind it: for item delegates
// (kxqt::TKxItemDelegate paints with it), custom paintEvent()s and scene
// items.
//
// Copies are cheap (they share the built markup) and independent. The
// text is laid out for the device pixel ratio it was last painted at (1
// before the first paint, or what setDevicePixelRatio says); sizes asked
// for later follow that ratio. Painting changes nothing a caller sees, so
// a const document may be painted from a delegate's const paint(). A
// document belongs to the thread that uses it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

#include "kxqt/kx_widgets_export.h"

class QPainter;

namespace kxqt {

class TKxMarkupDocumentPrivate;

class KX_WIDGETS_EXPORT TKxMarkupDocument {
 public:
  // What setText() reads. Markup: the label's markup (docs/markup.md), the
  // default. The formats a QLabel reads, as a label reads them: PlainText
  // (every character shown as it is, a line feed a line break), RichText
  // (the HTML subset labels use) and MarkdownText; AutoText is RichText or
  // PlainText as Qt::mightBeRichText finds the text.
  enum TextFormat { Markup, PlainText, RichText, MarkdownText, AutoText };

  TKxMarkupDocument();
  explicit TKxMarkupDocument(const QString& Markup);
  TKxMarkupDocument(const TKxMarkupDocument& Other);
  TKxMarkupDocument(TKxMarkupDocument&& Other) noexcept;
  TKxMarkupDocument& operator=(const TKxMarkupDocument& Other);
  TKxMarkupDocument& operator=(TKxMarkupDocument&& Other) noexcept;
  ~TKxMarkupDocument();

  // The text as given, read in textFormat().
  QString text() const;
  void setText(const QString& Text);
  TextFormat textFormat() const;
  void setTextFormat(TextFormat Format);
  // The same by Qt's names, as a label's textFormat.
  void setTextFormat(Qt::TextFormat Format);
  // The text in the Markup format: setMarkup sets the text and the format;
  // markup() is the text when that is the format, else empty.
  QString markup() const;
  void setMarkup(const QString& Markup);

  // Family, size and style; the text colour is the palette's foreground
  // role unless the markup says otherwise. Default: as a new label's,
  // Tahoma 8 points.
  QFont font() const;
  void setFont(const QFont& Font);
  // Link fonts follow the text font: its family and size, no style for a
  // link the mouse is not over, underlined for the hovered one. Writing one
  // fixes what the written QFont sets (QFont::resolveMask(), as Designer's
  // font editor sets it); the rest keeps following. reset...() follows
  // wholly again.
  QFont linkFontNormal() const;
  void setLinkFontNormal(const QFont& Font);
  void resetLinkFontNormal();
  QFont linkFontHover() const;
  void setLinkFontHover(const QFont& Font);
  void resetLinkFontHover();
  // Links: blue, and red while hovered (as a label's).
  QColor linkColorNormal() const;
  QColor linkColorHover() const;
  void setLinkColorNormal(const QColor& Color);
  void setLinkColorHover(const QColor& Color);
  void setLinkColors(const QColor& Normal, const QColor& Hover);

  // A width of -1 (the default) lets the text be as wide as its widest
  // line, wrapping only at maximumWidth() (0: never) and shortening longer
  // words with "..."; a width of 0 or more wraps the lines at it.
  int textWidth() const;
  void setTextWidth(int Width);
  int maximumWidth() const;
  void setMaximumWidth(int Width);
  // With width -1 and a maximum width: lines never wrap, and one wider
  // than the maximum is cut there, ending in "..." (as a one-line cell of
  // an item view shows its text). Off by default.
  bool elide() const;
  void setElide(bool On);
  // The horizontal part aligns each line in the text's width (left, right
  // or centred); painting into a rectangle also places the text there by
  // both parts (top, vertically centred or bottom). Default: left, top.
  Qt::Alignment alignment() const;
  void setAlignment(Qt::Alignment Alignment);
  // Qt::LayoutDirectionAuto (the default) takes each paragraph's direction
  // from its first letter of a strong direction. With Qt::RightToLeft a
  // rectangle's left and right swap, as QStyle::visualAlignment does,
  // unless the alignment holds Qt::AlignAbsolute.
  Qt::LayoutDirection textDirection() const;
  void setTextDirection(Qt::LayoutDirection Direction);
  // Off (the default), lines break at white space, as the label's
  // lineBreaking WhiteSpaceBreaking; on, as UnicodeBreaking.
  bool unicodeLineBreaking() const;
  void setUnicodeLineBreaking(bool On);
  bool compressSpaces() const;
  void setCompressSpaces(bool On);
  int tabWidth() const;
  void setTabWidth(int Spaces);
  // The link drawn in the hover font and colour (0: none).
  int hoveredLink() const;
  void setHoveredLink(int Link);

  // The colours: system colours of the markup and the default text colour
  // resolve through the palette in its current colour group (a disabled
  // widget's palette draws in the Disabled group, links too). Default: the
  // application's palette at the time of painting. The default text colour
  // is the foreground role's (WindowText, as a label's; HighlightedText on
  // a selection, Text in item views).
  QPalette palette() const;
  void setPalette(const QPalette& Palette);
  void resetPalette();
  QPalette::ColorRole foregroundRole() const;
  void setForegroundRole(QPalette::ColorRole Role);

  // Lays the text out for that ratio from now on (painting sets it too).
  qreal devicePixelRatio() const;
  void setDevicePixelRatio(qreal Ratio);

  // The size of the laid-out text in logical pixels.
  QSize size() const;
  // Its height wrapped at Width.
  int heightForWidth(int Width) const;
  // The link under Point (the text's top left corner at 0, 0), 0 for none;
  // the number of links and the text of link N.
  int linkAt(const QPoint& Point) const;
  int linkCount() const;
  QString linkText(int N) const;
  // The address of link N as the text gives it (the href of an HTML or
  // Markdown link); empty for the markup's links, which have none.
  QString linkTarget(int N) const;
  // The text a reader sees, tags left out and entities decoded (for tool
  // tips and accessibility).
  QString plainText() const;

  // Paints the text with its top left corner at TopLeft, in the colours of
  // palette() (in its current colour group).
  void paint(QPainter* Painter, const QPointF& TopLeft) const;
  // Paints the text into Rect, placed there by alignment() and clipped to
  // it.
  void paint(QPainter* Painter, const QRectF& Rect) const;
  // Where paint(Painter, Rect) puts the text's top left corner.
  QPointF positionIn(const QRectF& Rect) const;
  // The first form with another palette.
  void paint(QPainter& Painter, const QPoint& TopLeft, const QPalette& Palette) const;
  void paint(QPainter& Painter, const QPoint& TopLeft) const;

 private:
  friend class TKxMarkupDocumentPrivate;
  std::unique_ptr<TKxMarkupDocumentPrivate> d;
};

}  // namespace kxqt
