// SPDX-License-Identifier: MIT
// The narrow platform interface of the label engine: fonts and text
// measuring, a stateful canvas and the services of the control that hosts
// the engine. A GUI layer implements these three; the core ships headless
// versions (kxlabel/headless.h) for tests and tools. A layout asks the
// measurer for a font once per distinct format (a handle with the font's
// metrics) and passes the handle to measuring and drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include "kxlabel/export.h"
#include "kxlabel/types.h"

namespace kx {

// Largest extent a measurer reports. Measurers saturate to it so that the
// engine's (saturating) coordinate arithmetic keeps a wide margin.
inline constexpr std::int32_t kMaxTextExtent = 0x3FFFFFFF;

// The mouse cursors the engine shows; the host maps them to its own.
enum TCursor : std::uint8_t {
  crDefault = 0,  // the host's own for the control
  crArrow,
  crIBeam,      // over selectable text
  crHandPoint,  // over a link
};

// Mouse buttons and the set of held keys and buttons.
enum TMouseButton : std::uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };
using TShiftState = std::uint16_t;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;
inline constexpr TShiftState ssLeft = 8;
inline constexpr TShiftState ssRight = 16;
inline constexpr TShiftState ssMiddle = 32;
inline constexpr TShiftState ssDouble = 64;
// The third press of a fast series (the host counts), for selecting.
inline constexpr TShiftState ssTriple = 128;

// The keys the engine handles (keyboard links, keyboard selection); the
// host maps its own to them, any other key to vkNone.
enum TKey : std::uint8_t { vkNone = 0, vkTab, vkReturn, vkSpace, vkEnd, vkHome, vkLeft, vkUp, vkRight, vkDown, vkA };

// Position and size of a control in its parent's client coordinates.
struct TBounds {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  friend bool operator==(const TBounds&, const TBounds&) = default;
};

// Width of one line of text and the line height of its font, in pixels.
struct TTextExtent {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  friend bool operator==(const TTextExtent&, const TTextExtent&) = default;
};

// A font's vertical metrics in pixels: a line of it is LineHeight high, its
// baseline Ascent below the line's top.
struct TFontMetrics {
  std::int32_t Ascent = 0;
  std::int32_t Descent = 0;
  std::int32_t LineHeight = 0;
  friend bool operator==(const TFontMetrics&, const TFontMetrics&) = default;
};

// A font a measurer made for one format: what it was made for and its
// metrics. A platform derives its own fonts from it (holding its resolved
// font); the engine only keeps handles and passes them back.
class KX_CORE_EXPORT TPlatformFont {
 public:
  // Maker names the implementation (any address of its own): a platform
  // handed a font compares it before it takes the font for one of its own.
  TPlatformFont(const TFont& AFont, const TFontMetrics& AMetrics, const void* AMaker = nullptr)
      : FFont(AFont), FMetrics(AMetrics), FMaker(AMaker) {}
  virtual ~TPlatformFont() = default;
  TPlatformFont(const TPlatformFont&) = delete;
  TPlatformFont& operator=(const TPlatformFont&) = delete;

  // The format asked for: name, size, style (the colour of the first one
  // that asked, which plays no part).
  const TFont& Font() const { return FFont; }
  const TFontMetrics& Metrics() const { return FMetrics; }
  const void* Maker() const { return FMaker; }

 private:
  TFont FFont;
  TFontMetrics FMetrics;
  const void* FMaker;
};

// Shared: a handle stays valid while anyone holds it, whatever the
// platform's own caches do.
using TFontHandle = std::shared_ptr<const TPlatformFont>;

// Makes fonts and measures text for the layout.
class KX_CORE_EXPORT ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;

  // The font for Font's name, size and style (charset too; the colour plays
  // no part), with its metrics, each >= 0 and <= kMaxTextExtent. Font.Size
  // may be anything markup can produce (0 up to 999) or a caller sets; an
  // implementation must cope with every value (e.g. by clamping). Called
  // once per distinct format a layout uses; the layout keeps the handle.
  virtual TFontHandle CreateFont(const TFont& Font) = 0;

  // The advance width of Text as ONE line in Font (a font this measurer
  // made), in pixels, >= 0 and <= kMaxTextExtent; 0 for the empty text.
  // Nothing is interpreted: tab characters are not expanded, '&' is an
  // ordinary character, CR and LF do not break the line.
  virtual std::int32_t MeasureWidth(std::u16string_view Text, const TPlatformFont& Font) = 0;

  // While this gives the same number other than 0, CreateFont and
  // MeasureWidth give again what they gave before for the same font and
  // text, so a layout may keep its fonts and the widths of the last one. A
  // measurer whose results can change (fonts installed, another screen)
  // gives another number from then on. 0, the default, promises nothing:
  // every layout makes its fonts and measures every text again.
  virtual std::uint64_t WidthsGeneration() const { return 0; }

  // For callers with a format rather than a font (one-off queries): makes
  // the font and measures Text in it; Height is the font's line height.
  TTextExtent MeasureLine(std::u16string_view Text, const TFont& Font) {
    const TFontHandle F = CreateFont(Font);
    return TTextExtent{MeasureWidth(Text, *F), F->Metrics().LineHeight};
  }
};

enum TBrushStyle : std::uint8_t { bsSolid = 0, bsClear = 1 };

// What the next DrawText calls draw: plain text, or the words of a link
// (normal or hovered). A canvas may give links the platform's own look (a
// disabled control draws them in its platform's disabled link colour).
enum TTextRole : std::uint8_t { trPlain = 0, trLink = 1, trHoveredLink = 2 };

// A part of a drawn text: the code units From to To (From < To) of the
// text, which DrawText shows between the x coordinates Left and Right.
struct TTextPart {
  std::size_t From = 0;
  std::size_t To = 0;
  std::int32_t Left = 0;
  std::int32_t Right = 0;
};

// ICanvas::ClipRect of a canvas that clips nothing.
inline constexpr TRect kUnclippedRect{
    std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
    std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()};

// A stateful drawing surface: a pen, a brush and a font are selected, then
// drawing operations use them. Coordinates are client pixels; right and
// bottom edges of rectangles are exclusive.
class KX_CORE_EXPORT ICanvas {
 public:
  virtual ~ICanvas() = default;

  // Pen: outlines and lines. Width 0 means the thinnest pen (one pixel).
  virtual void SetPenColor(TColor Color) = 0;
  virtual TColor PenColor() const = 0;
  virtual void SetPenWidth(std::int32_t Width) = 0;
  virtual std::int32_t PenWidth() const = 0;

  // Brush: fills. Setting a colour also makes a cleared brush solid;
  // setting the style afterwards can clear it again.
  virtual void SetBrushColor(TColor Color) = 0;
  virtual TColor BrushColor() const = 0;
  virtual void SetBrushStyle(TBrushStyle Style) = 0;
  virtual TBrushStyle BrushStyle() const = 0;

  // Font and text colour for DrawText. The font is one the layout's
  // measurer made; a canvas that did not make it resolves its Font().
  virtual void SetFont(const TFontHandle& Font, TColor Color) = 0;

  // Direction for DrawText: tdLeftToRight (a new canvas's) or tdRightToLeft
  // orders the runs of mixed-direction text inside one DrawText and mirrors
  // brackets and the like; tdAuto takes it from the text's first letter of
  // a strong direction. The text starts at the box's left edge whatever
  // the direction.
  virtual void SetTextDirection(TTextDirection Direction) = 0;
  virtual TTextDirection TextDirection() const = 0;

  // Fills (Left, Top)-(Right, Bottom) with the brush when it is solid and
  // outlines it with the pen.
  virtual void Rectangle(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) = 0;

  // Moves the pen position / draws a line from it with the pen (the end
  // point is not drawn) and moves the pen position there.
  virtual void MoveTo(std::int32_t X, std::int32_t Y) = 0;
  virtual void LineTo(std::int32_t X, std::int32_t Y) = 0;

  // Draws Text as one line starting at Rect's top-left corner, clipped to
  // Rect, in the canvas font and its colour. No tab expansion, '&' is drawn
  // as itself, CR and LF do not break. With a solid brush, the brush colour
  // is filled behind the drawn characters (within Rect) first; with a clear
  // brush only the glyphs are drawn.
  virtual void DrawText(std::u16string_view Text, const TRect& Rect) = 0;

  // Draws the part of Text that DrawText(Text, Rect) shows between
  // Part.Left and Part.Right, changing no pixel outside that band: the
  // selected part of a word in the selection's colours. A canvas that can
  // clip draws the whole text clipped to the band, so the part keeps the
  // shapes and positions it has in the whole; this default draws the
  // part's own code units from Part.Left.
  virtual void DrawTextPart(std::u16string_view Text, const TRect& Rect, const TTextPart& Part) {
    if (Part.From >= Part.To || Part.To > Text.size() || Part.Left >= Part.Right) return;
    DrawText(Text.substr(Part.From, Part.To - Part.From), TRect{Part.Left, Rect.Top, Part.Right, Rect.Bottom});
  }

  // Outlines Rect as the keyboard focus mark: a dotted one-pixel line along
  // the inside of its edges, (Left, Top) to (Right - 1, Bottom - 1), that
  // shows on any background. Pen, brush and font are neither used nor
  // changed.
  virtual void DrawFocusRect(const TRect& Rect) = 0;

  // The part of the surface that drawing can still change (for example the
  // area being repainted), in the same coordinates, right and bottom edges
  // exclusive. Painting skips the text of items whose box lies wholly
  // outside it, which draws nothing there anyway. The default,
  // kUnclippedRect, lets everything through.
  virtual TRect ClipRect() const { return kUnclippedRect; }

  // Set by painting before each item's font; the default ignores it.
  virtual void SetTextRole(TTextRole) {}
};

// What the hosting control gives the label engine. The engine never owns its
// host; the host outlives the engine.
class KX_CORE_EXPORT ILabelHost {
 public:
  virtual ~ILabelHost() = default;

  // The control's current bounds as the platform holds them.
  virtual TBounds Bounds() const = 0;
  // The platform's own bounds setter. The platform may apply other values
  // (limits, layouts); the engine reads Bounds() back afterwards. Must not
  // call back into the engine's SetBounds.
  virtual void ApplyBounds(const TBounds& Bounds) = 0;
  // Marks the whole control for repainting; the paint happens later.
  virtual void Invalidate() = 0;
  // Marks Rect (client pixels, right and bottom edges exclusive) for
  // repainting; the paint happens later. A host that cannot repaint a part
  // repaints the whole control.
  virtual void InvalidateRect(const TRect& Rect) {
    static_cast<void>(Rect);
    Invalidate();
  }
  // Shows Cursor while the mouse is over the control.
  virtual void SetCursor(TCursor Cursor) = 0;
  // True while the control is being read from a form or designer file; the
  // host calls TKxLabel::Loaded() once that is over.
  virtual bool IsLoading() const = 0;
  // True when the control is shown in a designer.
  virtual bool IsDesigning() const = 0;
  // The control's own visibility flag.
  virtual bool IsVisible() const = 0;
  // The measuring service; lives as long as the host.
  virtual ITextMeasurer& Measurer() = 0;
};

}  // namespace kx
