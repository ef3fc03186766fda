// SPDX-License-Identifier: MIT
// Fonts for the Qt layer: TFont to QFont at 96 pixels per inch, the glyph
// placement that follows the screen, and the start-up font fallback.
#pragma once

#include <QFont>
#include <QtGlobal>

#include <cstdint>

#include "kxlabel/types.h"
#include "kxqt/kx_widgets_export.h"

namespace kxqt {

// Sizes are points on a 96 pixels-per-inch screen, whatever the real screen
// reports: 8 points are 11 pixels. Qt refuses sizes <= 0 (and keeps the
// previous size), so the pixel size is clamped to 1 .. kMaxFontPixelSize;
// the upper end is 999 points, the largest size markup can ask for.
inline constexpr int kMinFontPixelSize = 1;
inline constexpr int kMaxFontPixelSize = 1332;
KX_WIDGETS_EXPORT int FontPixelSize(std::int32_t Points);

// How glyphs are placed, which follows the device pixel ratio of the screen
// the text is shown on.
//   WholePixels (ratio 1): hinting is full and kerning off, so every glyph
//     advance is a whole pixel, as desktop text services give them: a text
//     measures the same as the sum of its pieces.
//   QtDefault (any other ratio): Qt's default hinting and kerning, which
//     Qt's own text drawing uses at that ratio (no hinting once a screen is
//     scaled).
//     Glyphs inside a text sit at the fractional positions Qt's drawText
//     gives them; a text's width in logical pixels is its advance rounded
//     up to a whole pixel, so its box always holds it. Full hinting there
//     would take advances from a whole-pixel 1x font while glyphs are drawn
//     at device resolution, and letters inside words would drift apart.
enum class TQtGlyphPlacement : std::uint8_t { WholePixels, QtDefault };
KX_WIDGETS_EXPORT TQtGlyphPlacement GlyphPlacementFor(qreal DevicePixelRatio);

// Name, clamped pixel size, bold, italic, underline and strike-out; hinting
// and kerning as Placement asks.
KX_WIDGETS_EXPORT QFont ToQFont(const kx::TFont& Font, TQtGlyphPlacement Placement = TQtGlyphPlacement::WholePixels);

// The reverse, for fonts taken over from a Qt parent: point sizes are kept,
// pixel sizes converted at 96 pixels per inch; the colour is clWindowText.
KX_WIDGETS_EXPORT kx::TFont FromQFont(const QFont& Font);

// The font as Qt users and Designer see it (a widget's font properties):
// name, point size (at least 1) and styles, no rendering hints.
KX_WIDGETS_EXPORT QFont ToPointFont(const kx::TFont& Font);

// Base with the name, size and styles of a font given through Qt (a
// widget's own font property); Base's colour and character set stay.
KX_WIDGETS_EXPORT kx::TFont WithQtFont(const kx::TFont& Base, const QFont& Font);

// The font of a link as the label widget, the markup document and the QML
// item derive it from their text font Text: its family and size, no style
// but an underline where Underline says (the hovered link's; the widget's
// HTML links always), in Color. The attributes a written font sets (its resolveMask(),
// as Designer's font editor and QML's font values set it) are taken from
// Written; the others keep following the text font. Written may be null.
KX_WIDGETS_EXPORT kx::TFont DerivedLinkFont(const kx::TFont& Text, bool Underline, kx::TColor Color,
                                            const QFont* Written);

// Once per process, after the application object exists: when no "Tahoma"
// is installed, registers wine's Tahoma file if present, else maps "Tahoma"
// to an installed sans-serif family. Safe to call any number of
// times; does nothing before a QGuiApplication exists.
KX_WIDGETS_EXPORT void EnsureFonts();

// The Qt layer's cache of resolved fonts, which the measurer and the canvas
// share (TQtTextMeasurer::FontCache); its entries are the layer's own.
class TQtFontCache;

// Empties the fonts, with the words measured and shaped in them and their
// glyphs, that the labels and panels of the calling thread share: done by
// itself when screens change; benchmarks call it to measure a start with
// nothing known. What the shaper read of the font files stays until the
// application's font database changes (fonts added or removed) or the
// application object goes, as Qt's own font engines stay.
KX_WIDGETS_EXPORT void ClearSharedTextCaches();

}  // namespace kxqt
