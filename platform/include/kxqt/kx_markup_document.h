// SPDX-License-Identifier: MIT
// kxqt::TKxMarkupDocument: markup laid out once and painted with any
// QPainter, as QStaticText is to plain text: set the markup, the font, the
// width rules; ask its size, its height for a width, the link at a point;
// paint it onto a widget, an image at any device pixel ratio, a PDF or SVG
// (text stays text there) or a printer. It shows what a kxqt::TKxLabel with
// the same caption and settings shows, with no widget behind it: for item
// delegates, custom paintEvent()s and scene items.
//
// Copies are cheap (they share the built markup) and independent. The
// text is laid out for the device pixel ratio it was last painted at (1
// before the first paint); sizes asked for later follow that ratio. A
// document belongs to the thread that uses it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

#include "kxqt/kx_widgets_export.h"

class QPainter;

namespace kxqt {

class TKxMarkupDocumentPrivate;

class KX_WIDGETS_EXPORT TKxMarkupDocument {
 public:
  TKxMarkupDocument();
  explicit TKxMarkupDocument(const QString& Markup);
  TKxMarkupDocument(const TKxMarkupDocument& Other);
  TKxMarkupDocument(TKxMarkupDocument&& Other) noexcept;
  TKxMarkupDocument& operator=(const TKxMarkupDocument& Other);
  TKxMarkupDocument& operator=(TKxMarkupDocument&& Other) noexcept;
  ~TKxMarkupDocument();

  QString markup() const;
  void setMarkup(const QString& Markup);
  // Family, size and style; the text colour is the palette's text colour
  // (WindowText) unless the markup says otherwise. Default: as a new
  // label's, Tahoma 8 points.
  QFont font() const;
  void setFont(const QFont& Font);
  // Links: blue, and red underlined while hovered (as a label's).
  QColor linkColorNormal() const;
  QColor linkColorHover() const;
  void setLinkColors(const QColor& Normal, const QColor& Hover);

  // A width of -1 (the default) lets the text be as wide as its widest
  // line, wrapping only at maximumWidth() (0: never) and shortening longer
  // words with "..."; a width of 0 or more wraps the lines at it.
  int textWidth() const;
  void setTextWidth(int Width);
  int maximumWidth() const;
  void setMaximumWidth(int Width);
  // The horizontal part counts: left, right or centred lines.
  Qt::Alignment alignment() const;
  void setAlignment(Qt::Alignment Alignment);
  // Qt::LayoutDirectionAuto (the default) takes each paragraph's direction
  // from its first letter of a strong direction.
  Qt::LayoutDirection textDirection() const;
  void setTextDirection(Qt::LayoutDirection Direction);
  bool compressSpaces() const;
  void setCompressSpaces(bool On);
  int tabWidth() const;
  void setTabWidth(int Spaces);
  // The link drawn in the hover colour (0: none).
  int hoveredLink() const;
  void setHoveredLink(int Link);

  // The size of the laid-out text in logical pixels.
  QSize size() const;
  // Its height wrapped at Width.
  int heightForWidth(int Width) const;
  // The link under Point (the text's top left corner at 0, 0), 0 for none;
  // the number of links and the text of link N.
  int linkAt(const QPoint& Point) const;
  int linkCount() const;
  QString linkText(int N) const;

  // Paints the text with its top left corner at TopLeft, in the colours of
  // Palette (its current colour group: disabled text in the Disabled one).
  void paint(QPainter& Painter, const QPoint& TopLeft, const QPalette& Palette) const;
  // The same with the application's palette.
  void paint(QPainter& Painter, const QPoint& TopLeft) const;

  // How the markup is written, as a label's textFormat: the label's markup
  // (the default, or any value but Qt's), Qt::RichText, Qt::PlainText,
  // Qt::MarkdownText, or Qt::AutoText decided now by Qt::mightBeRichText.
  void setTextFormat(Qt::TextFormat Format);

 private:
  std::unique_ptr<TKxMarkupDocumentPrivate> d;
};

}  // namespace kxqt
