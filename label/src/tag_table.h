// SPDX-License-Identifier: MIT
// The markup's tags, one row each: the name as written, the value it takes,
// the tokens the reader makes of it and what it does to the format. Beside
// it the format state that applies those effects token by token. Everything
// that knows a tag reads it here: the reader's kinds at '>' (through the
// states of markup_reader.h), the item builder, the diagnostics, the
// selection's HTML, the benchmarks' HTML, and the tag list of
// docs/markup.md, which a test holds to the rows. The QLabel formats (HTML
// and Markdown) reach the same rows: their elements (kHtmlElements, below)
// say which of the rows' tags they stand for, and a few rows are theirs
// alone (sub- and superscript, font families, paragraph alignment), which
// the markup does not read. Internal: not installed; header only, so the
// tests and the benchmarks can read it too.
//
// Adding a tag is one row, its effect and its line in the docs; the reader
// and the token kinds are the parts that cannot be a row. For a
// superscript <sup> ... </sup>:
//   1. the row in kTags: name, value form, tokens, effect, noun and HTML.
//      A style, a stack, a link or an item is an effect the format state,
//      the diagnostics and the HTML exports know already; only a new kind
//      of effect needs code, in TFormatState::Apply and where it shows;
//   2. its line in the tag table of docs/markup.md;
//   3. its token kinds at the end of TTokenKind (markup.h) with their names
//      in TokenKindName (tokenizer.cpp), and a new style's bit in types.h
//      (which the platform layer has to draw);
//   4. the states that read its name in markup_reader.h: the reader goes
//      character by character, and StateName tells which name each state
//      has read, so the kinds it gives come from the row.
// The compiler holds the rows to each other (TableIsSound); the TagTable
// and TagList tests hold the reader and the docs to the rows.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kxlabel/markup.h"
#include "kxlabel/types.h"

namespace kx::detail {

// What a tag takes after its name and ':'.
enum class TValueForm : std::uint8_t { None, Colour, FontSize, TabPosition };

struct TValueFormInfo {
  TValueForm Form;
  std::string_view Placeholder;  // stands for the value where a tag is named: <fs:n>
  std::string_view Noun;         // in messages: "the font size is missing"
  std::string_view Written;      // how it is written, in messages: "a font size is written ..."
  std::uint8_t MaxDecimalDigits;
  std::uint8_t MaxHexDigits;  // after '$'; 0: no hexadecimal form
};

inline constexpr TValueFormInfo kValueForms[] = {
    {TValueForm::None, "", "", "", 0, 0},
    {TValueForm::Colour, "colour", "colour",
     "as '$' and hexadecimal digits, as decimal digits or as a name such as clRed", 8, 6},
    {TValueForm::FontSize, "n", "font size", "in decimal digits", 3, 0},
    {TValueForm::TabPosition, "n", "tab position", "in digits or as '$' and hexadecimal digits", 4, 4},
};

constexpr const TValueFormInfo& ValueFormOf(TValueForm Form) { return kValueForms[static_cast<std::size_t>(Form)]; }

// What a tag does. The first five change the format, and their closing
// tag undoes it; the others make an item and have no closing tag.
enum class TTagEffect : std::uint8_t {
  Style,       // sets its style bit; the closing tag clears it
  FontColors,  // pushes its value on the font colours; the closing tag pops it
  BackColors,  // the same for the colours behind the text
  FontSizes,   // the same for the font sizes
  Link,        // starts the next link (ending one it is in); the closing tag ends it
  Break,       // a line break item
  Tab,         // a tab item to its value (0: the next default stop)
  FixedTab,    // a tab item whose position becomes the hanging indent
  DigitSpace,  // a digit space item
  FontFaces,   // pushes its font family (the token's value, an index into the items' families); the closing tag pops it
  ParagraphAlign,  // the alignment of the paragraph it stands in (its value, a TAlignment)
};

// How a format looks in HTML. A style has both an element (the
// benchmarks' HTML) and a whole declaration (the selection's inline
// style); a value tag has its property, and its value is the token's.
struct TTagHtml {
  std::string_view Element;   // "b"
  std::string_view Property;  // "font-weight"
  std::string_view Value;     // "bold"
};

struct TTag {
  std::string_view Name;  // as written, lower case
  TValueForm Value;
  bool ValueOptional;  // the tag may also stand without ':' and value (<t> is <t:0>)
  TTokenKind Open;
  TTokenKind Close;  // tkNone: no closing form
  TTagEffect Effect;
  TFontStyles Style;      // the bit of a Style tag
  std::string_view Noun;  // what it sets, in messages: "bold is off", "no font size is open"
  TTagHtml Html;
  bool Markup = true;  // the markup reader reads it; false: only the QLabel formats make its tokens
};

// The HTML export writes its declarations in the order of the rows. Rows
// with the same tokens (fc and c) are two names of one tag: the first is
// the one the others are reported and exported as.
inline constexpr auto kTags = [] {
  using enum TValueForm;
  using enum TTagEffect;
  // clang-format off
  return std::to_array<TTag>({
      // name, value, value optional, opening and closing kinds, effect, style bit, noun; then the HTML
      {"b",   None,        false, tkBold,      tkBoldEnd,      Style,      fsBold,      "bold",
       {"b", "font-weight", "bold"}},
      {"i",   None,        false, tkItalic,    tkItalicEnd,    Style,      fsItalic,    "italic",
       {"i", "font-style", "italic"}},
      {"u",   None,        false, tkUnderline, tkUnderlineEnd, Style,      fsUnderline, "underline",
       {"u", "text-decoration", "underline"}},
      {"s",   None,        false, tkStrikeOut, tkStrikeOutEnd, Style,      fsStrikeOut, "strike-out",
       {"s", "text-decoration", "line-through"}},
      {"fs",  FontSize,    false, tkFontSize,  tkFontSizeEnd,  FontSizes,  0,           "font size",
       {"", "font-size", ""}},
      {"fc",  Colour,      false, tkFontColor, tkFontColorEnd, FontColors, 0,           "font colour",
       {"", "color", ""}},
      {"c",   Colour,      false, tkFontColor, tkFontColorEnd, FontColors, 0,           "font colour",
       {"", "color", ""}},
      {"bc",  Colour,      false, tkBackColor, tkBackColorEnd, BackColors, 0,           "background colour",
       {"", "background-color", ""}},
      {"a",   None,        false, tkLink,      tkLinkEnd,      Link,       0,           "link",        {}},
      {"br",  None,        false, tkBreak,     tkNone,         Break,      0,           "line break",  {}},
      {"t",   TabPosition, true,  tkTab,       tkNone,         Tab,        0,           "tab",         {}},
      {"tf",  TabPosition, false, tkTabFixed,  tkNone,         FixedTab,   0,           "fixed tab",   {}},
      {"dsp", None,        false, tkDSP,       tkNone,         DigitSpace, 0,           "digit space", {}},
      // The QLabel formats' own.
      {"sub",   None,      false, tkSubscript,   tkSubscriptEnd,   Style,     fsSubscript,   "subscript",
       {"sub", "vertical-align", "sub"}, false},
      {"sup",   None,      false, tkSuperscript, tkSuperscriptEnd, Style,     fsSuperscript, "superscript",
       {"sup", "vertical-align", "super"}, false},
      {"face",  None,      false, tkFontFace,    tkFontFaceEnd,    FontFaces, 0,             "font family",
       {"", "font-family", ""}, false},
      {"align", None,      false, tkAlign,       tkNone,     ParagraphAlign, 0,             "paragraph alignment",
       {}, false},
  });
  // clang-format on
}();

// The row of a lower-case name, of any reader; nullptr when none.
constexpr const TTag* FindAnyTag(std::string_view Name) {
  for (const TTag& Tag : kTags)
    if (Tag.Name == Name) return &Tag;
  return nullptr;
}

// The row of a lower-case name of the markup; nullptr when no tag of the
// markup has that name.
constexpr const TTag* FindTag(std::string_view Name) {
  const TTag* Tag = FindAnyTag(Name);
  return Tag != nullptr && Tag->Markup ? Tag : nullptr;
}

// The first row of the markup whose name starts with Prefix; nullptr when
// none does.
constexpr const TTag* FindTagStartingWith(std::string_view Prefix) {
  for (const TTag& Tag : kTags)
    if (Tag.Markup && Tag.Name.starts_with(Prefix)) return &Tag;
  return nullptr;
}

// The first row that makes Kind, opening or closing; nullptr for the kinds
// of no tag (tkNone, tkText, tkSpace).
constexpr const TTag* TagOfKind(TTokenKind Kind) {
  for (const TTag& Tag : kTags)
    if (Kind != tkNone && (Tag.Open == Kind || Tag.Close == Kind)) return &Tag;
  return nullptr;
}

// The row that stands for its tag (fc for c).
constexpr bool IsFirstOfItsTokens(const TTag& Tag) { return TagOfKind(Tag.Open) == &Tag; }

// The opening kind of the tag named Name, for the reader: a name that is
// no row does not compile.
consteval TTokenKind OpenKindOf(std::string_view Name) {
  const TTag* Tag = FindTag(Name);
  return Tag != nullptr ? Tag->Open : throw "no tag of that name";
}

constexpr bool MakesItem(TTagEffect Effect) {
  return Effect == TTagEffect::Break || Effect == TTagEffect::Tab || Effect == TTagEffect::FixedTab ||
         Effect == TTagEffect::DigitSpace || Effect == TTagEffect::ParagraphAlign;
}

// What the rows must agree on; a row that breaks it does not compile.
constexpr bool TableIsSound() {
  for (std::size_t I = 0; I < std::size(kValueForms); ++I)
    if (static_cast<std::size_t>(kValueForms[I].Form) != I) return false;
  TFontStyles Styles = 0;
  for (const TTag& Tag : kTags) {
    for (const char C : Tag.Name)
      if (C < 'a' || C > 'z') return false;
    if (Tag.Name.empty() || FindAnyTag(Tag.Name) != &Tag) return false;  // one row per name
    // The markup's kinds are its own rows', the others' the rest.
    if (Tag.Markup != (Tag.Open < kMarkupTokenKindCount)) return false;
    if (Tag.Open == tkNone || Tag.Open == tkText || Tag.Open == tkSpace) return false;
    if (Tag.ValueOptional && Tag.Value == TValueForm::None) return false;
    // Items have no closing tag; formats have one.
    if (MakesItem(Tag.Effect) != (Tag.Close == tkNone)) return false;
    const bool IsStyle = Tag.Effect == TTagEffect::Style;
    if (IsStyle != (Tag.Style != 0) || (IsStyle && !std::has_single_bit(Tag.Style))) return false;
    if (IsStyle && (Tag.Html.Element.empty() || Tag.Html.Property.empty() || Tag.Html.Value.empty())) return false;
    const TTag& First = *TagOfKind(Tag.Open);
    if (&First == &Tag) {
      if ((Styles & Tag.Style) != 0) return false;  // a bit of its own
      Styles |= Tag.Style;
      if (Tag.Close != tkNone && TagOfKind(Tag.Close) != &Tag) return false;
    } else if (First.Close != Tag.Close || First.Effect != Tag.Effect || First.Value != Tag.Value ||
               First.ValueOptional != Tag.ValueOptional || First.Noun != Tag.Noun) {
      return false;  // another name of a tag is that tag in all but its name
    }
  }
  // Every kind but tkNone, tkText and tkSpace is a tag's.
  for (int Kind = 0; Kind < kTokenKindCount; ++Kind)
    if ((TagOfKind(static_cast<TTokenKind>(Kind)) == nullptr) != (Kind == tkNone || Kind == tkText || Kind == tkSpace))
      return false;
  return true;
}
static_assert(TableIsSound());

// A tag as messages name it: its shortest form (<b>, <t>, <tf:n>).
inline std::string TagForm(const TTag& Tag) {
  std::string Form = "<" + std::string(Tag.Name);
  if (Tag.Value != TValueForm::None && !Tag.ValueOptional)
    Form += ":" + std::string(ValueFormOf(Tag.Value).Placeholder);
  return Form + ">";
}

// Every way a tag is written, as the docs list it: <t>, <t:n>, </b>.
inline std::vector<std::string> TagForms(const TTag& Tag) {
  std::vector<std::string> Forms;
  const std::string Name(Tag.Name);
  if (Tag.Value == TValueForm::None || Tag.ValueOptional) Forms.push_back("<" + Name + ">");
  if (Tag.Value != TValueForm::None)
    Forms.push_back("<" + Name + ":" + std::string(ValueFormOf(Tag.Value).Placeholder) + ">");
  if (Tag.Close != tkNone) Forms.push_back("</" + Name + ">");
  return Forms;
}

// --- Applying the effects --------------------------------------------------

// The item a token makes besides its change of format.
enum class TTokenItem : std::uint8_t { None, Word, Space, DigitSpace, Break, Tab, FixedTab, Align };

// What Apply did with a token's format.
enum class TFormatChange : std::uint8_t {
  None,         // the token changes no format (a word, white space, an item)
  Opened,       // a style switched on, a value pushed, a link started
  AlreadyOn,    // a style tag while its style is on: nothing changes
  LinkInLink,   // a link started inside a link, which it ends
  Closed,       // a style switched off, a value popped, a link ended
  NothingOpen,  // a closing tag with nothing to close: nothing changes
};

struct TFormatStep {
  TTokenItem Item = TTokenItem::None;
  TFormatChange Change = TFormatChange::None;
};

// Per token kind: the row of its tag, whether it closes, and its item.
struct TTokenAction {
  const TTag* Tag = nullptr;
  bool Closing = false;
  TTokenItem Item = TTokenItem::None;
};

constexpr TTokenItem ItemOf(TTagEffect Effect) {
  switch (Effect) {
    case TTagEffect::Break: return TTokenItem::Break;
    case TTagEffect::Tab: return TTokenItem::Tab;
    case TTagEffect::FixedTab: return TTokenItem::FixedTab;
    case TTagEffect::DigitSpace: return TTokenItem::DigitSpace;
    case TTagEffect::ParagraphAlign: return TTokenItem::Align;
    default: return TTokenItem::None;
  }
}

// Looked up once per token, so built once from the rows.
inline constexpr auto kTokenActions = [] {
  std::array<TTokenAction, kTokenKindCount> Actions{};
  Actions[tkText].Item = TTokenItem::Word;
  Actions[tkSpace].Item = TTokenItem::Space;
  for (int Kind = 0; Kind < kTokenKindCount; ++Kind) {
    const TTag* Tag = TagOfKind(static_cast<TTokenKind>(Kind));
    if (Tag == nullptr) continue;
    const bool Closing = Tag->Close == Kind;
    Actions[static_cast<std::size_t>(Kind)] = {Tag, Closing, Closing ? TTokenItem::None : ItemOf(Tag->Effect)};
  }
  return Actions;
}();

// What a caller keeps with each format a tag opened: nothing for the item
// builder, the tag's place for the diagnostics (which report what is left
// open and what closes nothing).
struct TNoMark {};

// The format in force while a caption is read: the style, stacks of font
// colours, back colours, font sizes and font families whose bottom entry
// (the label's own format) is never popped, and the links. Apply takes one token after the
// other, as the item builder, the diagnostics and the benchmarks' HTML all
// read them, so the three agree by construction.
template <typename TMark = TNoMark>
class TFormatState {
 public:
  TFormatState(TFontStyles AStyle, TColor AFontColor, TColor ABackColor, std::int32_t AFontSize)
      : FStyle(AStyle), FFontColors(AFontColor), FBackColors(ABackColor), FFontSizes(AFontSize) {}

  // Applies Token's effect; Mark goes with what it opens.
  TFormatStep Apply(const TToken& Token, const TMark& Mark = TMark{}) {
    if (Token.Kind < 0 || Token.Kind >= kTokenKindCount) return {};
    const TTokenAction& Action = kTokenActions[static_cast<std::size_t>(Token.Kind)];
    if (Action.Tag == nullptr) return {Action.Item, TFormatChange::None};
    const TTag& Tag = *Action.Tag;
    switch (Tag.Effect) {
      case TTagEffect::Style: return {TTokenItem::None, SwitchStyle(Tag.Style, Action.Closing, Mark)};
      case TTagEffect::FontColors: return {TTokenItem::None, FFontColors.Apply(Action.Closing, Token.Value, Mark)};
      case TTagEffect::BackColors: return {TTokenItem::None, FBackColors.Apply(Action.Closing, Token.Value, Mark)};
      case TTagEffect::FontSizes: return {TTokenItem::None, FFontSizes.Apply(Action.Closing, Token.Value, Mark)};
      case TTagEffect::FontFaces: return {TTokenItem::None, FFontFaces.Apply(Action.Closing, Token.Value, Mark)};
      case TTagEffect::Link: return {TTokenItem::None, SwitchLink(Action.Closing, Mark)};
      default: return {Action.Item, TFormatChange::None};
    }
  }

  TFontStyles Style() const { return FStyle; }
  TColor FontColor() const { return FFontColors.Top(); }
  TColor BackColor() const { return FBackColors.Top(); }
  std::int32_t FontSize() const { return FFontSizes.Top(); }
  // The index of the font family in force (0: the label font's).
  std::int32_t FontFace() const { return FFontFaces.Top(); }
  // Links are numbered from 1 as they start.
  std::int32_t LinkCounter() const { return FLinkCounter; }
  bool InLink() const { return FInLink; }
  // The link of the text in force: 0 outside links.
  std::int32_t LinkIndex() const { return FInLink ? FLinkCounter : 0; }

  // Calls Visit(Tag, Mark) for every format that a tag opened and that is
  // still open, in the order of the rows (a stack from the bottom up).
  template <typename TVisit>
  void ForEachOpen(TVisit&& Visit) const {
    for (const TTag& Tag : kTags) {
      if (!IsFirstOfItsTokens(Tag)) continue;
      switch (Tag.Effect) {
        case TTagEffect::Style:
          if ((FOpenedStyles & Tag.Style) != 0) Visit(Tag, FStyleMarks[BitIndex(Tag.Style)]);
          break;
        case TTagEffect::FontColors: FFontColors.ForEachOpen(Tag, Visit); break;
        case TTagEffect::BackColors: FBackColors.ForEachOpen(Tag, Visit); break;
        case TTagEffect::FontSizes: FFontSizes.ForEachOpen(Tag, Visit); break;
        case TTagEffect::FontFaces: FFontFaces.ForEachOpen(Tag, Visit); break;
        case TTagEffect::Link:
          if (FInLink) Visit(Tag, FLinkMark);
          break;
        default: break;
      }
    }
  }

 private:
  class TStack {
   public:
    explicit TStack(std::int32_t Bottom) : FEntries{TEntry{Bottom, TMark{}}} {}
    TFormatChange Apply(bool Pop, std::int32_t Value, const TMark& Mark) {
      if (!Pop) {
        FEntries.push_back(TEntry{Value, Mark});
        return TFormatChange::Opened;
      }
      if (FEntries.size() == 1) return TFormatChange::NothingOpen;
      FEntries.pop_back();
      return TFormatChange::Closed;
    }
    std::int32_t Top() const { return FEntries.back().Value; }
    template <typename TVisit>
    void ForEachOpen(const TTag& Tag, TVisit& Visit) const {
      for (std::size_t I = 1; I < FEntries.size(); ++I) Visit(Tag, FEntries[I].Mark);
    }

   private:
    struct TEntry {
      std::int32_t Value;
      [[no_unique_address]] TMark Mark;
    };
    std::vector<TEntry> FEntries;
  };

  static constexpr std::size_t BitIndex(TFontStyles Bit) { return static_cast<std::size_t>(std::countr_zero(Bit)); }

  TFormatChange SwitchStyle(TFontStyles Bit, bool Off, const TMark& Mark) {
    const bool On = (FStyle & Bit) != 0;
    if (Off) {
      if (!On) return TFormatChange::NothingOpen;
      FStyle &= static_cast<TFontStyles>(~Bit);
      FOpenedStyles &= static_cast<TFontStyles>(~Bit);
      return TFormatChange::Closed;
    }
    if (On) return TFormatChange::AlreadyOn;  // one closing tag turns it off however many opened it
    FStyle |= Bit;
    FOpenedStyles |= Bit;
    FStyleMarks[BitIndex(Bit)] = Mark;
    return TFormatChange::Opened;
  }

  TFormatChange SwitchLink(bool End, const TMark& Mark) {
    if (End) {
      if (!FInLink) return TFormatChange::NothingOpen;
      FInLink = false;
      return TFormatChange::Closed;
    }
    ++FLinkCounter;
    const bool Inside = FInLink;
    FInLink = true;
    FLinkMark = Mark;
    return Inside ? TFormatChange::LinkInLink : TFormatChange::Opened;
  }

  TFontStyles FStyle;
  TFontStyles FOpenedStyles = 0;  // the bits a tag set (not those of the label's font)
  std::array<TMark, 8 * sizeof(TFontStyles)> FStyleMarks{};
  TStack FFontColors;
  TStack FBackColors;
  TStack FFontSizes;
  TStack FFontFaces{0};
  std::int32_t FLinkCounter = 0;
  bool FInLink = false;
  TMark FLinkMark{};
};

// --- The QLabel formats' elements --------------------------------------------

// What an element of the HTML subset (and the Markdown reader, which names
// its blocks and spans by the same elements) does, in the rows' terms.
enum class THtmlRole : std::uint8_t {
  Inline,     // its Tag's format, or none; its attributes may set more
  Block,      // a line of its own, a gap of an empty line where its margins ask for one
  Break,      // a line break (br)
  Link,       // a link to its href
  List,       // a list of items (ul, ol)
  ListItem,   // an item of the list it stands in (li)
  Hidden,     // its content is not shown (head, title)
  RawText,    // its content is not HTML and is not shown (style, script)
  Void,       // no content; nothing shown
  Structure,  // html, body: only its attributes count
};

inline constexpr std::int8_t kNoSizeStep = -128;

struct THtmlElement {
  std::string_view Name;  // lower case
  THtmlRole Role;
  TTokenKind Tag = tkNone;             // the row whose format it sets: tkBold for <strong>
  std::int8_t SizeStep = kNoSizeStep;  // font size steps from the text font: <big> 1, <h1> 3
  bool Monospace = false;              // <code>, <tt>: the monospace family
  bool Preformatted = false;           // <pre>: white space as written
  std::uint8_t Margin = 0;             // the gap above and below a block, in pixels (0: none)
  TAlignment Align = taLeftJustify;
  bool Aligned = false;     // Align holds (<center>)
  std::uint8_t Indent = 0;  // pixels its lines are indented (<blockquote>)
  bool Shown = true;        // false: read, but what it stands for is not shown (<img>, <hr>)
};

// The elements, as QLabel's rich text reads them; an element not here shows
// its content. Sizes step as Qt's do (kSizeStepFactors).
inline constexpr auto kHtmlElements = [] {
  using enum THtmlRole;
  constexpr std::int8_t N = kNoSizeStep;
  // clang-format off
  return std::to_array<THtmlElement>({
      // name, role, tag, size step, monospace, preformatted, margin, alignment, aligned, indent, shown
      {"html", Structure}, {"body", Structure}, {"head", Hidden}, {"title", Hidden},
      {"style", RawText}, {"script", RawText}, {"meta", Void}, {"link", Void},
      {"b", Inline, tkBold, N}, {"strong", Inline, tkBold, N},
      {"i", Inline, tkItalic, N}, {"em", Inline, tkItalic, N}, {"cite", Inline, tkItalic, N},
      {"dfn", Inline, tkItalic, N}, {"var", Inline, tkItalic, N},
      {"u", Inline, tkUnderline, N},
      {"s", Inline, tkStrikeOut, N}, {"del", Inline, tkStrikeOut, N}, {"strike", Inline, tkStrikeOut, N},
      {"sub", Inline, tkSubscript, N}, {"sup", Inline, tkSuperscript, N},
      {"big", Inline, tkNone, 1}, {"small", Inline, tkNone, -1},
      {"code", Inline, tkNone, N, true}, {"tt", Inline, tkNone, N, true},
      {"kbd", Inline, tkNone, N, true}, {"samp", Inline, tkNone, N, true},
      {"span", Inline, tkNone, N}, {"font", Inline, tkNone, N}, {"q", Inline, tkNone, N},
      {"nobr", Inline, tkNone, N}, {"ins", Inline, tkNone, N},
      {"a", Link, tkNone, N},
      {"br", Break, tkNone, N},
      {"p", Block, tkNone, N, false, false, 12},
      {"div", Block, tkNone, N},
      {"center", Block, tkNone, N, false, false, 0, taCenter, true},
      {"blockquote", Block, tkNone, N, false, false, 12, taLeftJustify, false, 40},
      {"pre", Block, tkNone, N, true, true, 12},
      {"h1", Block, tkBold, 3, false, false, 12}, {"h2", Block, tkBold, 2, false, false, 12},
      {"h3", Block, tkBold, 1, false, false, 12}, {"h4", Block, tkBold, 0, false, false, 12},
      {"h5", Block, tkBold, -1, false, false, 12}, {"h6", Block, tkBold, -2, false, false, 12},
      {"ul", List, tkNone, N, false, false, 12}, {"ol", List, tkNone, N, false, false, 12},
      {"li", ListItem, tkNone, N},
      {"table", Block, tkNone, N}, {"tr", Block, tkNone, N}, {"td", Block, tkNone, N},
      {"th", Block, tkBold, N}, {"thead", Structure}, {"tbody", Structure}, {"tfoot", Structure},
      {"hr", Block, tkNone, N, false, false, 0, taLeftJustify, false, 0, false},
      {"img", Void, tkNone, N, false, false, 0, taLeftJustify, false, 0, false},
  });
  // clang-format on
}();

// Qt's factors for the font size steps -2 to 4, from the text font.
inline constexpr double kSizeStepFactors[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
inline constexpr int kMinSizeStep = -2;
inline constexpr int kMaxSizeStep = 4;

constexpr const THtmlElement* FindHtmlElement(std::string_view Name) {
  for (const THtmlElement& E : kHtmlElements)
    if (E.Name == Name) return &E;
  return nullptr;
}

// The elements' rows exist and say what an element is.
constexpr bool HtmlElementsAreSound() {
  for (const THtmlElement& E : kHtmlElements) {
    if (E.Name.empty() || FindHtmlElement(E.Name) != &E) return false;
    if (E.Tag != tkNone) {
      const TTag* Tag = TagOfKind(E.Tag);
      if (Tag == nullptr || Tag->Open != E.Tag || Tag->Effect != TTagEffect::Style) return false;
    }
    if (E.SizeStep != kNoSizeStep && (E.SizeStep < kMinSizeStep || E.SizeStep > kMaxSizeStep)) return false;
  }
  return true;
}
static_assert(HtmlElementsAreSound());

}  // namespace kx::detail
