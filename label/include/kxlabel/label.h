// SPDX-License-Identifier: MIT
// TKxLabel: the markup label engine. Holds the caption and the properties,
// builds word items from the markup, lays them out (a TLayout value made by
// one function of the items, the rules and the measurer), sizes the
// control, paints the layout onto an abstract canvas and handles link hover
// and clicks. Everything that depends on the GUI toolkit goes through
// ILabelHost. Its state lives behind a private pointer.
//
// The pipeline: Rebuild = BuildWords (caption -> word items, FWords), the
// link rectangles (FLinkRects), LayoutLines. LayoutLines lays the items out
// into the label's layout (whose lines are FLines), sizes the label with
// OnWidthChanged and OnHeightChanged, then aligns the lines in the final
// width. Paint draws the layout and gives the link rectangles the boxes the
// layout holds for them; it changes nothing else, so painting twice gives
// the same picture and the same state. Size queries (TextSizeAt) lay the
// same items out at another width into a layout of their own.
//
// Guard flags:
//   FInitialized   false only while the constructor runs
//   FRebuilding    true while Rebuild runs: a nested Rebuild returns, Paint draws nothing
//   FRebuildRequested a nested Rebuild was asked for: the running one goes again
//   FInLayout      true while LayoutLines runs: bounds changes only set FLayoutPending
//   FLayoutPending the next unblocked Paint lays out before drawing
// While the host is loading, BuildWords, Rebuild and LayoutLines return at
// once and SetBounds only applies; Loaded() rebuilds once.
//
// Layout decisions where the rules leave a choice:
//   * A blank item (white-space run, digit space, a word of &nbsp; alone)
//     whose right edge crosses the width limit is the wrap point: it goes on
//     no line, the white items at the end of the line are removed, and the
//     next visible item starts a new line at the hanging indent. Further
//     white items (spaces, digit spaces, tabs) met before that visible item
//     are dropped as white space at a wrap is; a break or the end of the
//     text just closes the line, so a trailing blank never adds an empty
//     line.
//   * Ellipsis: when even "..." alone does not fit between the shortened
//     word's left edge and MaxWidth, the word shows "..." alone. Shortening
//     cuts between grapheme clusters only (ICU's character boundaries):
//     never inside a surrogate pair, an Indic conjunct, a letter with its
//     marks, an emoji sequence or a flag.
//
// International text (ICU's Unicode rules and data):
//   * BuildWords cuts the words of scripts written without spaces
//     (ideographs, kana, Thai, Lao, Khmer, Myanmar, ...) at their line-break
//     opportunities (UAX #14, dictionaries where the script needs them),
//     and any word after a zero width space or a soft hyphen; each piece is
//     a word item with BreakBefore set, which the wrap treats like a word
//     start (a line that breaks at a soft hyphen shows a hyphen). Scripts
//     written with spaces are left alone. Mandatory breaks in a word
//     (U+2028, U+2029, U+0085, U+000B, U+000C) become break items.
//   * With LineBreaking lbUnicode BuildWords cuts every word at every UAX #14
//     opportunity and marks the white space no line may break after
//     (BindsNeighbours), which the wrap keeps in its unit; a word still
//     wider than the line is cut between grapheme clusters by the layout,
//     into pieces of the layout's own copy of the items (Layout().Word(I);
//     Words() stays as built).
//   * BuildWords also resolves each paragraph's direction (TextDirection,
//     or its first strong letter) and, in paragraphs with right-to-left
//     letters, Arabic digits or right-to-left controls, each item's
//     bidirectional level, cutting a word where its level changes.
//     LayoutLines places items in caption order from the paragraph's start
//     edge as always, then shows
//     every line in visual order; a right-to-left line is mirrored across
//     the label's width (start at the right, tabs and hanging indent from
//     the right, left/right alignment meaning start/end).
//   * Captions without such text take none of these paths.
//
// Mends of faults in the straightforward design:
//   * BuildWords clears the lines together with the words, so no line ever
//     refers to a freed item.
//   * Link rectangles the last paint did not fill (Painted false) are not
//     hit by the mouse.
//   * Paint gives the link rectangles the boxes of the drawn link items in
//     order, so a rectangle may come to stand for another link (a link
//     item before it not drawn, a right-to-left line); the hover marks
//     stay with their links, so a paint hovers or unhovers no link.
//   * One link at a time is hovered: where the boxes of two links meet
//     under the mouse, the first in caption order takes the hover.
//   * A Rebuild cancels a pending press (the pressed rectangle is gone).
//   * LayoutLines called while a layout runs (from an event handler) only
//     sets FLayoutPending; the next paint lays out.
//   * Coordinates saturate at the int32 limits.
//   * The automatic width is set when the widest line differs from Width
//     (the event then fires even if the clamped width is the old one) and
//     also when clamping to MaxWidth changes it: an auto-sized label is as
//     wide as its widest line, so a MaxWidth lowered below that width would
//     otherwise never narrow it.
//   * A Rebuild asked for while one runs (an event handler writes the
//     caption or a font) is not lost: it sets FRebuildRequested and the
//     running Rebuild goes through the pipeline again, at most
//     kMaxRebuildPasses times in all; a request still left then is carried
//     out by the next unblocked Paint. So the label always ends up showing
//     its current caption, and a handler that rewrites the caption on every
//     event cannot hang it.
//   * Event handlers may delete the label (also the host with it): every
//     place that goes on after calling a handler first checks a copy of
//     FAlive, which the destructor clears, and touches nothing once it is
//     false. Handlers are called through a copy of the event, so a handler
//     may also clear or replace its own event while it runs.
//   * A white-space run is measured without building more than
//     kMaxWhiteRunBuild code units of its display text, so a huge TabWidth
//     costs neither memory nor time; shorter runs are measured as before.
//
// Exceptions from event handlers or the platform propagate to the caller;
// guard flags and FPressedRectIndex are reset on the way out. A host calls
// its own mouse event dispatch after MouseMove/MouseDown/MouseUp in every
// case (also when they throw).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kxlabel/export.h"
#include "kxlabel/items.h"
#include "kxlabel/layout.h"
#include "kxlabel/platform.h"
#include "kxlabel/types.h"

namespace kx {

class TKxLabel;

namespace detail {
struct TTextMap;
struct TLabelState;

// The label's property values and guard flags, which its getters read
// without a call; the rest of its state (items, layout, link rectangles,
// selection) lives behind the private pointer.
struct TLabelProperties {
  TLabelProperties(ILabelHost& AHost, const TFont& AFont) : FHost(AHost), FFont(AFont) {}
  ILabelHost& FHost;
  TFont FFont;
  TFont FLinkFontNormal;
  TFont FLinkFontHover;
  TColor FColor = clWindow;
  bool FAutoSizeWidth = true;
  bool FAutoSizeHeight = true;
  TAlignment FTextAlignment = taLeftJustify;
  TTextDirection FTextDirection = tdAuto;
  TLineBreaking FLineBreaking = lbWhiteSpace;
  bool FCompressSpaces = false;
  std::int32_t FTabWidth = 8;
  bool FInitialized = false;
  std::int32_t FTextHeight = 0;
  std::int32_t FMaxWidth = 0;
  bool FRebuilding = false;
  bool FInLayout = false;
  bool FLayoutPending = false;
  // A Rebuild asked for while one runs: the running one goes again.
  bool FRebuildRequested = false;
  TCursor FCursor = crDefault;
  std::int32_t FPressedRectIndex = -1;
  bool FKeyboardLinks = false;
  std::int32_t FFocusedLink = 0;
  bool FSelectable = false;
  TTextFormat FTextFormat = tfMarkup;
  bool FMnemonics = false;
  // While the left button selects: 1 by characters, 2 by words, 3 by
  // paragraphs; 0 otherwise.
  std::uint8_t FSelectUnit = 0;
};
struct TSelectedPart;
struct TSelectedLineEnd;
}  // namespace detail

// A range of the label's text, From <= To, in UTF-16 code units.
struct TTextRange {
  std::int32_t From = 0;
  std::int32_t To = 0;
  friend bool operator==(const TTextRange&, const TTextRange&) = default;
};

// Where a text position shows: the x coordinate between the two characters
// around it, and the top and bottom of its line, in client pixels.
struct TCaretPlace {
  std::int32_t X = 0;
  std::int32_t Top = 0;
  std::int32_t Bottom = 0;
  std::int32_t Line = 0;  // index in Lines(); 0 also when there are none
  friend bool operator==(const TCaretPlace&, const TCaretPlace&) = default;
};

// Caret moves of the keyboard selection (MovePosition).
enum class TCaretMove : std::uint8_t {
  Left,       // one character to the left as shown (backward in a right-to-left line)
  Right,      // one character to the right as shown
  WordLeft,   // to the start of the word on the left as shown
  WordRight,  // past the end of the word on the right as shown
  LineStart,  // to the start of the shown line
  LineEnd,    // to the end of the shown line
  Up,         // to the line above, at the same x
  Down,       // to the line below, at the same x
  TextStart,  // to the start of the text
  TextEnd,    // to the end of the text
};

// Turns a colour into 0xRRGGBB for rich text; the platform resolves system
// colours (high byte 0xFF) through its palette.
using TColorResolver = std::function<std::uint32_t(TColor Color)>;

using TNotifyEvent = std::function<void(TKxLabel& Sender)>;
using TOnPaintBackground =
    std::function<void(TKxLabel& Sender, ICanvas& Canvas, std::int32_t Width, std::int32_t Height)>;
using TOnLinkClicked = std::function<void(TKxLabel& Sender, std::int32_t LinkIndex, std::u16string LinkText)>;

// Text shown for a CaptionUTF8 that cannot be decoded.
inline constexpr std::u16string_view kInvalidUtf8Caption = u"invalid UTF8";

// Passes of one Rebuild through the pipeline when event handlers keep
// asking for another (see FRebuildRequested).
inline constexpr int kMaxRebuildPasses = 8;

// The text's size in a layout: its widest line and its height.
struct TTextSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  friend bool operator==(const TTextSize&, const TTextSize&) = default;
};

class KX_CORE_EXPORT TKxLabel {
 public:
  // Link fonts start as copies of AFont: blue without style (normal), red
  // and underlined (hover). The engine keeps a reference to AHost.
  explicit TKxLabel(ILabelHost& AHost, const TFont& AFont = TFont{});
  ~TKxLabel();
  TKxLabel(const TKxLabel&) = delete;
  TKxLabel& operator=(const TKxLabel&) = delete;

  // --- Caption -------------------------------------------------------------
  const std::u16string& Caption() const;
  void SetCaption(std::u16string_view Value);
  // Made from Caption when first asked for after SetCaption.
  const std::string& CaptionUTF8() const;
  // Undecodable bytes are kept here and show as "invalid UTF8".
  void SetCaptionUTF8(std::string_view Value);

  // --- Text format -----------------------------------------------------------
  // How the caption is written: tfMarkup (the default, the label's own
  // markup) or one of the QLabel formats (tfHtml, tfPlain, tfMarkdown),
  // which give the same kind of items. With Mnemonics (the QLabel formats
  // only) an '&' underlines the character after it and "&&" shows one '&',
  // as a QLabel with a buddy shows them. Equal values: nothing; else
  // rebuild and repaint.
  TTextFormat TextFormat() const { return P->FTextFormat; }
  bool Mnemonics() const { return P->FMnemonics; }
  void SetTextFormat(TTextFormat Format, bool Mnemonics = false);
  // The target of link N as the caption gives it (an href of the QLabel
  // formats); empty when it has none, as every link of the markup.
  std::u16string LinkTarget(std::int32_t N) const;
  // The font family an item's Face stands for: the text font's for 0.
  const std::string& FontFamily(std::uint8_t Face) const;

  // --- Fonts and colour ----------------------------------------------------
  const TFont& Font() const { return P->FFont; }
  void SetFont(const TFont& Value);  // equal value: nothing; else rebuild, repaint
  const TFont& LinkFontNormal() const { return P->FLinkFontNormal; }
  const TFont& LinkFontHover() const { return P->FLinkFontHover; }
  // Link font writes always copy the value, rebuild and request a repaint.
  void SetLinkFontNormal(const TFont& Value) { SetLinkFont(1, Value); }
  void SetLinkFontHover(const TFont& Value) { SetLinkFont(2, Value); }
  // Index 1: normal, 2: hover, anything else: nothing.
  void SetLinkFont(int Index, const TFont& Value);
  // Both link fonts at once, with one rebuild.
  void SetLinkFonts(const TFont& Normal, const TFont& Hover);
  TColor Color() const { return P->FColor; }
  void SetColor(TColor Value);  // equal value: nothing; else repaint

  // --- Layout properties (equal value: nothing; else layout, repaint) ------
  bool AutoSizeWidth() const { return P->FAutoSizeWidth; }
  void SetAutoSizeWidth(bool Value);
  bool AutoSizeHeight() const { return P->FAutoSizeHeight; }
  void SetAutoSizeHeight(bool Value);
  bool CompressSpaces() const { return P->FCompressSpaces; }
  void SetCompressSpaces(bool Value);
  TAlignment TextAlignment() const { return P->FTextAlignment; }
  void SetTextAlignment(TAlignment Value);
  // Number of spaces that stand for a tab character in white space.
  std::int32_t TabWidth() const { return P->FTabWidth; }
  void SetTabWidth(std::int32_t Value);
  // Width limit in pixels with AutoSizeWidth; 0: none.
  std::int32_t MaxWidth() const { return P->FMaxWidth; }
  void SetMaxWidth(std::int32_t Value);
  // Direction of every paragraph (the text between line breaks): tdAuto
  // (the default) takes it from the paragraph's first letter of a strong
  // direction, left to right when it has none. A right-to-left paragraph
  // starts at the right: its tab positions and hanging indent count from
  // the right edge, taLeftJustify puts it at the right edge and
  // taRightJustify at the left (start and end, as in Qt). Equal value:
  // nothing; else rebuild (the items' levels depend on it) and repaint.
  TTextDirection TextDirection() const { return P->FTextDirection; }
  void SetTextDirection(TTextDirection Value);
  // Where lines may break (TLineBreaking): lbWhiteSpace (the default) at
  // white space and where the text asks for it, lbUnicode wherever UAX #14
  // allows, a word wider than the line then breaking between grapheme
  // clusters. Equal value: nothing; else rebuild (the items are cut by
  // it) and repaint.
  TLineBreaking LineBreaking() const { return P->FLineBreaking; }
  void SetLineBreaking(TLineBreaking Value);
  // Height of the text of the last layout that changed the height with
  // AutoSizeHeight on; written only by LayoutLines.
  std::int32_t TextHeight() const { return P->FTextHeight; }

  TCursor Cursor() const { return P->FCursor; }
  void SetCursor(TCursor Value);  // tells the host when it changes

  // --- Bounds (read from the host) -----------------------------------------
  std::int32_t Left() const { return P->FHost.Bounds().Left; }
  std::int32_t Top() const { return P->FHost.Bounds().Top; }
  std::int32_t Width() const { return P->FHost.Bounds().Width; }
  std::int32_t Height() const { return P->FHost.Bounds().Height; }
  TBounds Bounds() const { return P->FHost.Bounds(); }
  // The single path of every position and size change, also the platform's
  // own resizing: applies, then lays out and fires OnWidthChanged when the
  // requested width differs from the old one (outside a layout).
  void SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight);
  void SetLeft(std::int32_t Value);
  void SetTop(std::int32_t Value);
  void SetWidth(std::int32_t Value);
  void SetHeight(std::int32_t Value);

  // --- Life cycle ----------------------------------------------------------
  // The host has finished reading the control from a form file: rebuilds
  // once and requests a repaint.
  void Loaded();
  // The host's window exists; PlatformText is the control's platform text
  // (e.g. its name). Adopted as CaptionUTF8 when that is still empty.
  void CreateWnd(std::string_view PlatformText);
  // Font change notification (also the host's, e.g. a parent font): rebuild
  // and request a repaint.
  void FontsChanged();

  // --- Events --------------------------------------------------------------
  TNotifyEvent OnHeightChanged;
  TNotifyEvent OnWidthChanged;
  TOnPaintBackground OnPaintBackground;
  TOnLinkClicked OnLinkClicked;

  // --- Pipeline (normally run by the writes above) -------------------------
  void BuildWords();
  void Rebuild();
  void LayoutLines();
  // With AutoSizeHeight off: a different H becomes Height, then
  // OnHeightChanged.
  void FitHeight(std::int32_t H);
  // Does now what the next Paint would do before drawing: a rebuild that
  // event handlers left open, then a pending layout. For hosts that want a
  // settled layout without painting (size queries, Qt's layouts).
  void SettleLayout();

  // --- Painting and mouse ----------------------------------------------------
  void Paint(ICanvas& Canvas);
  // With Selectable on, the left button also selects: a press puts the
  // caret at the point (with ssShift it extends the selection), ssDouble
  // selects the word there and ssTriple the paragraph; moves with the
  // button held extend the selection by characters (words, paragraphs),
  // also outside the label. Once a drag has selected something, the
  // release reports no link click. The cursor is the I-beam over the label
  // and the hand over links.
  void MouseMove(TShiftState Shift, std::int32_t X, std::int32_t Y);
  void MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);
  void MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);
  // True while a press of the left button selects (until its release).
  bool Selecting() const { return P->FSelectUnit != 0; }
  // The mouse left the control: removes every hover mark.
  void MouseLeave();

  // --- Keyboard links (keyboard_links.cpp) -----------------------------------
  // Off by default, and then nothing below has any effect. On, one link at a
  // time holds the keyboard focus: Tab and Shift+Tab move it from link to
  // link (KeyDown), Enter and Space report it through OnLinkClicked exactly
  // as a click on it would, and Paint outlines its boxes with
  // ICanvas::DrawFocusRect. The host maps its focus and key events here.
  bool KeyboardLinks() const { return P->FKeyboardLinks; }
  // Turning it off also clears the focused link; a change asks for a repaint.
  void SetKeyboardLinks(bool Value);
  // The number of the focused link; 0 for none.
  std::int32_t FocusedLink() const { return P->FFocusedLink; }
  // Focuses link N (0: none) and asks for a repaint when that changes.
  // Ignored while KeyboardLinks is off.
  void SetFocusedLink(std::int32_t N);
  // The numbers of the links that have at least one item, ascending: the
  // links the keyboard can reach.
  std::vector<std::int32_t> LinkNumbers() const;
  // The number of <a> tags of the caption: links are numbered 1 to
  // LinkCount(), those with nothing in them included.
  std::int32_t LinkCount() const;
  // The boxes of the items of link N that the layout put on lines and that
  // paint draws, in line order; boxes that touch on a line are joined.
  std::vector<TRect> LinkBoxes(std::int32_t N) const;
  // The keyboard focus arrives at the control: Forward focuses the first
  // link, otherwise the last. False (and no link focused) when there is
  // none or KeyboardLinks is off.
  bool EnterLinks(bool Forward);
  // A key went down while the control has the keyboard focus. vkTab moves
  // the focus to the next link (with ssShift to the previous one; from no
  // link to the first or the last); when there is none it clears the focus
  // and gives false: the host moves on to the next control. vkReturn and
  // vkSpace activate the focused link. The selection keys come first
  // (SelectionKeyDown). True when the key was used.
  bool KeyDown(TKey Key, TShiftState Shift);
  // Raises OnLinkClicked for the focused link with its number and
  // GetLinkText, as a click does. False when no link is focused.
  bool ActivateFocusedLink();
  // Raises OnLinkClicked for link N as a click on it would, also with
  // KeyboardLinks off (for accessibility tools). False when no item belongs
  // to link N.
  bool ActivateLink(std::int32_t N);

  // --- Text and selection (text_map.cpp, selection.cpp, rich_text.cpp) -------
  // The label's text is what copying all of it gives: the words as decoded
  // (markup removed, entities decoded; a word shortened with "..." by its
  // own text), white space as it is shown (with CompressSpaces one space,
  // or nothing at the start of a line; without it the run's spaces and
  // tab characters), a digit space as U+2007 FIGURE SPACE, <br> as a line
  // feed and <t>, <tf:n> as a tab character, in caption order. Positions
  // in it are UTF-16 code unit offsets, 0 to TextLength(); they follow the
  // last layout.
  std::int32_t TextLength() const;
  // The text between two positions (either order, clamped to the text).
  std::u16string PlainText(std::int32_t From, std::int32_t To) const;
  // The same range as an HTML fragment in UTF-8 that keeps the look: one
  // span with the label font's family and size and white-space:pre-wrap,
  // inside it a span a run of one format, with bold, italic, underline,
  // strike-out, the size when it is not the label font's, the colour when
  // it is not the label font's and the back colour as inline styles; links
  // as <a> around their text (in the normal link font; with an href when
  // the whole link text is a web or mail address), <br> for a line feed.
  // Colors resolves system colours; without it the usual desktop colours
  // are used.
  std::string HtmlText(std::int32_t From, std::int32_t To, const TColorResolver& Colors = {}) const;
  // The position nearest to a point in client pixels: the line under Y
  // (above the first: the first, below the last: the last), then the
  // character boundary nearest to X on it (left of the line: its left end,
  // right of it: its right end). Words are measured with the measurer;
  // characters are grapheme clusters.
  std::int32_t PositionAtPoint(std::int32_t X, std::int32_t Y) const;
  // Where position P shows. At the boundary of two items on one line the
  // item that starts there decides; the end of a line that wrapped and the
  // start of the next are different positions.
  TCaretPlace PointAtPosition(std::int32_t P) const;
  // The word (or run of spaces or punctuation) at position P, by Unicode
  // word boundaries, for a double click; a line feed alone is no word.
  TTextRange WordAt(std::int32_t P) const;
  // The paragraph around P, between line feeds (<br>) and without them, for
  // a triple click.
  TTextRange ParagraphAt(std::int32_t P) const;
  // The position a caret move from P reaches.
  std::int32_t MovePosition(std::int32_t P, TCaretMove Move) const;

  // Off by default; then the selection stays empty. Turning it off clears
  // the selection.
  bool Selectable() const { return P->FSelectable; }
  void SetSelectable(bool Value);
  // The selection runs from the anchor (where it started) to the position
  // (where it ends, the caret); both are clamped to the text when read.
  std::int32_t SelectionAnchor() const;
  std::int32_t SelectionPosition() const;
  TTextRange Selection() const;  // the two in order
  bool HasSelection() const;
  // Sets anchor and position (clamped); repaints and raises
  // OnSelectionChanged when the selection changes. Ignored while
  // Selectable is off.
  void SetSelection(std::int32_t Anchor, std::int32_t Position);
  void SelectAll();
  void ClearSelection();  // an empty selection at the caret
  std::u16string SelectedText() const;
  std::string SelectedHtml(const TColorResolver& Colors = {}) const;
  // The boxes that paint highlights for the selection, line by line: from
  // the top to the bottom of each line, each run of selected items joined.
  // A line whose end the selection crosses gets a space's width more past
  // the end of its text (at the left of a right-to-left line), as text
  // editors show a selected line break.
  std::vector<TRect> SelectionBoxes() const;
  // Keyboard selection, when Selectable is on (KeyDown asks it first):
  // the arrows, Home and End (with ssCtrl: words, the whole text) move the
  // caret, with ssShift extending the selection from its anchor; Ctrl+A
  // selects all. True when the key was used. Copying is the host's.
  bool SelectionKeyDown(TKey Key, TShiftState Shift);
  TNotifyEvent OnSelectionChanged;

  // --- Queries ---------------------------------------------------------------
  bool IsLinkHovered(std::int32_t N) const;
  // The number of the hovered link (its items use the hover font); 0 for
  // none.
  std::int32_t HoveredLink() const;
  // Marks exactly the rectangles of link N as hovered (0: none), as a
  // mouse over the link would, and lays the label out again when that
  // changed anything. For tools and tests that need a hovered layout.
  void SetHoveredLink(std::int32_t N);
  // The texts of all items of link N, in caption order, as they show (a
  // word shortened with "..." by its shortened text).
  std::u16string GetLinkText(std::int32_t N) const;
  static std::u16string Spaces(std::int32_t N);

  // The word items in caption order; valid until the next rebuild.
  const TWordList& Words() const;
  // The layout the label shows (its lines, the item and link boxes), and
  // its lines; valid until the next layout or rebuild.
  const TLayout& Layout() const;
  const std::vector<TLineInfo>& Lines() const;
  const std::vector<std::unique_ptr<TLinkRect>>& LinkRects() const;
  // The size of the text laid out as this label would lay it out with
  // AutoSizeWidth set to AutoWidth and, without it, at the width Width
  // (with it Width plays no part), the label itself untouched: its
  // widest line (with AutoWidth as wide as the label would make itself)
  // and its height. With the same items, fonts, hovered link and rules
  // the sizes are kept, so asking again costs nothing.
  TTextSize TextSizeAt(bool AutoWidth, std::int32_t Width) const;
  bool Initialized() const { return P->FInitialized; }
  bool Rebuilding() const { return P->FRebuilding; }
  bool InLayout() const { return P->FInLayout; }
  bool LayoutPending() const { return P->FLayoutPending; }
  bool RebuildRequested() const { return P->FRebuildRequested; }
  std::int32_t PressedRectIndex() const { return P->FPressedRectIndex; }
  ILabelHost& Host() const { return P->FHost; }

 private:
  friend struct detail::TLabelState;
  KX_CORE_HIDDEN bool Blocked() const;  // loading or constructing
  // The rebuild and the layout left pending, in that order; false when an
  // event handler deleted the label.
  KX_CORE_HIDDEN bool RunPendingLayout();
  KX_CORE_HIDDEN void SetLayoutProperty();
  // Rebuild, then a repaint request unless an event handler deleted the label.
  KX_CORE_HIDDEN void RebuildAndRepaint();
  // The layout goes with the items it refers to.
  KX_CORE_HIDDEN void ClearLayout();
  // What the label's layout is made by, at the label's width.
  KX_CORE_HIDDEN TLayoutRules LayoutRules() const;
  KX_CORE_HIDDEN bool HoverTest(const TLinkRect& R, std::int32_t X, std::int32_t Y) const;
  KX_CORE_HIDDEN bool PressTest(const TLinkRect& R, std::int32_t X, std::int32_t Y) const;
  KX_CORE_HIDDEN void SetHoveredAt(std::size_t Index, bool Hovered);
  // Lays out after link N's hover mark changed and asks for the repaint of
  // link N's boxes when nothing else moved, of the whole label otherwise
  // (link_repaint.cpp).
  KX_CORE_HIDDEN void RelayoutLink(std::int32_t N);
  // Rebuilds after a link font write, and repaints the same way for every
  // link.
  KX_CORE_HIDDEN void LinkFontsChanged();
  // Gives the link rectangles the boxes of the layout's drawn link items.
  KX_CORE_HIDDEN void FillLinkRects();
  KX_CORE_HIDDEN void PaintLinkFocus(ICanvas& Canvas) const;
  KX_CORE_HIDDEN void PaintSelection(ICanvas& Canvas) const;
  // The text map of the last layout, built on first use after it.
  KX_CORE_HIDDEN const detail::TTextMap& TextMap() const;
  KX_CORE_HIDDEN void ForgetTextMap();
  // X of offset O in the text of item I (placed on a line).
  KX_CORE_HIDDEN std::int32_t OffsetX(std::size_t I, std::int32_t O) const;
  // The offset in item I's text nearest to X.
  KX_CORE_HIDDEN std::int32_t OffsetAtX(std::size_t I, std::int32_t X) const;
  KX_CORE_HIDDEN std::int32_t ClampPosition(std::int32_t P) const;
  KX_CORE_HIDDEN void SelectionPress(TShiftState Shift, std::int32_t X, std::int32_t Y);
  KX_CORE_HIDDEN void SelectionDrag(std::int32_t X, std::int32_t Y);
  // The range of the selecting unit at a point: a character boundary, a
  // word or a paragraph.
  KX_CORE_HIDDEN TTextRange UnitAt(std::int32_t X, std::int32_t Y) const;
  KX_CORE_HIDDEN std::vector<detail::TSelectedPart> SelectedParts() const;
  KX_CORE_HIDDEN std::vector<detail::TSelectedLineEnd> SelectedLineEnds() const;
  // A new caption: the selection goes (OnSelectionChanged when there was
  // one, after the rebuild).
  KX_CORE_HIDDEN void CaptionReplaced(bool HadSelection);

  std::unique_ptr<detail::TLabelState> d;
  // The properties part of *d.
  detail::TLabelProperties* P;
};

}  // namespace kx
