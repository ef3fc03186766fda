// SPDX-License-Identifier: MIT
// The markup document's state, for the library's own users of it (the item
// delegate): the core document, the measurer it lays out with, and what
// the Qt-typed API keeps besides (the text as given, the link fonts as
// written, the palette).
#pragma once

#include <QPalette>
#include <QString>

#include <array>
#include <memory>
#include <optional>

#include "kxlabel/document.h"
#include "kxqt/kx_markup_document.h"
#include "kxqt/kx_measurer.h"

namespace kxqt {

class TKxMarkupDocumentPrivate {
 public:
  static TKxMarkupDocumentPrivate& Of(TKxMarkupDocument& Document) { return *Document.d; }
  static const TKxMarkupDocumentPrivate& Of(const TKxMarkupDocument& Document) { return *Document.d; }

  // The font of link I (0 normal, 1 hover) from the text font, the style
  // of its own, its colour and the font written for it.
  kx::TFont LinkFont(int I) const;
  void UpdateLinkFonts();
  // Uses Measurer from now on; documents that the caller keeps many of
  // (a delegate's cache) share one per glyph placement.
  void ShareMeasurer(std::shared_ptr<TQtTextMeasurer> Shared) { Measurer = std::move(Shared); }
  // Paints at a whole logical pixel of Painter, in Palette with the
  // default text colour in Role.
  void PaintAt(QPainter& Painter, int X, int Y, const QPalette& Palette, QPalette::ColorRole Role) const;
  void PaintAt(QPainter& Painter, int X, int Y, const QPalette& Palette) const {
    PaintAt(Painter, X, Y, Palette, Foreground);
  }
  // The measurer, made when first needed.
  TQtTextMeasurer& Measuring() const {
    if (!Measurer) {
      Measurer = std::make_shared<TQtTextMeasurer>();
      Measurer->SetDevicePixelRatio(Ratio);
    }
    return *Measurer;
  }

  kx::TMarkupDocument Document;
  // A measurer of its own unless shared: each copy lays out for the ratio
  // it paints at. Measurers share the thread's fonts and widths, so one
  // costs little.
  mutable std::shared_ptr<TQtTextMeasurer> Measurer;
  mutable qreal Ratio = 1;  // the last painted at
  int TextWidth = -1;
  QString Text;
  TKxMarkupDocument::TextFormat Format = TKxMarkupDocument::Markup;
  Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
  // Link colours may be system colours (the delegate's selected cells
  // draw links in clHighlightText).
  std::array<kx::TColor, 2> LinkColors{kx::clBlue, kx::clRed};
  std::array<std::optional<QFont>, 2> LinkFonts;
  std::optional<QPalette> Palette;
  QPalette::ColorRole Foreground = QPalette::WindowText;
};

}  // namespace kxqt
