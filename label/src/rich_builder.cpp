// SPDX-License-Identifier: MIT
#include "rich_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "html_values.h"

namespace kx::detail {

namespace {

// Names a tag for a message: b gives '<b>', or '</b>' when Closing is set.
std::string Named(std::string_view Name, bool Closing = false) {
  return std::string(Closing ? "'</" : "'<") + std::string(Name) + ">'";
}

bool IsHighSurrogate(char16_t C) { return C >= 0xD800 && C <= 0xDBFF; }

// The style bit a row of the tag table sets, and its tokens.
struct TStyleTokens {
  TFontStyles Bit;
  TTokenKind Open;
  TTokenKind Close;
};

// Built at compile time from kTags, so the tag table stays the one source of style tokens. Slots
// are filled from the front in table order, which is also the order in which EmitFormat opens and
// closes styles.
constexpr auto kStyleTokens = [] {
  std::array<TStyleTokens, 6> Styles{};
  std::size_t N = 0;
  for (const TTag& Tag : kTags)
    if (Tag.Effect == TTagEffect::Style && IsFirstOfItsTokens(Tag) && N < Styles.size())
      Styles[N++] = {Tag.Style, Tag.Open, Tag.Close};
  return Styles;
}();
// An unfilled slot keeps the zero of its initialisation. As slots fill from the front, a bit in
// the last one proves that all six are filled.
static_assert(kStyleTokens.back().Bit != 0, "every style row has its tokens");

// Looks a style up by its opening token. Zero means the token sets no style, which is how Open
// tells a style element from the rest.
TFontStyles StyleOf(TTokenKind Kind) {
  for (const TStyleTokens& S : kStyleTokens)
    if (S.Open == Kind) return S.Bit;
  return 0;
}

// Sets or clears Bit and leaves the other styles alone, so a value such as "normal" can take off
// what a parent element put on.
void SetBit(TFontStyles& Style, TFontStyles Bit, bool On) {
  Style = static_cast<TFontStyles>(On ? Style | Bit : Style & ~Bit);
}

// Folds ASCII letters only; other characters pass through unchanged, which is enough for comparing
// with the ASCII keywords used here.
std::u16string Lower(std::u16string_view Text) {
  std::u16string Out(Text);
  for (char16_t& C : Out)
    if (C >= u'A' && C <= u'Z') C = static_cast<char16_t>(C - u'A' + u'a');
  return Out;
}

// A length in pixels (px, or pt at 96 pixels per inch; a bare number is
// pixels), or -1.
std::int32_t CssPixels(std::u16string_view Value) {
  Value = TrimHtml(Value);
  double Factor = 1;
  if (Value.size() >= 2 && EqualsNoCase(Value.substr(Value.size() - 2), "px")) {
    Value.remove_suffix(2);
  } else if (Value.size() >= 2 && EqualsNoCase(Value.substr(Value.size() - 2), "pt")) {
    Value.remove_suffix(2);
    Factor = 96.0 / 72.0;
  }
  // At most nine characters are read, so the largest value, 999999999pt, becomes 1333333332 pixels
  // and still fits the 32-bit result.
  if (Value.empty() || Value.size() > 9) return -1;
  double N = 0;
  bool Digits = false;
  // Zero until a '.' is met, then the weight of the next fraction digit. A second '.' finds it
  // non-zero and fails the value. "1.5" gives 1 + 5 * 0.1 and rounds to 2; "12pt" gives 12 * 96 /
  // 72 = 16.
  double Scale = 0;
  for (const char16_t C : Value) {
    if (C >= u'0' && C <= u'9') {
      Digits = true;
      if (Scale > 0) {
        N += (C - u'0') * Scale;
        Scale /= 10;
      } else {
        N = N * 10 + (C - u'0');
      }
    } else if (C == u'.' && Scale == 0) {
      Scale = 0.1;
    } else {
      // Signs end up here too, so a negative length counts as unreadable and callers can use any
      // value below zero as "not set".
      return -1;
    }
  }
  return Digits ? static_cast<std::int32_t>(std::lround(N * Factor)) : -1;
}

// A number with an optional fraction, and what follows it.
bool SplitNumber(std::u16string_view Value, double& Number, std::u16string_view& Unit) {
  // No sign is taken: callers that allow one strip it first. The whole part stops after nine
  // digits, and a tenth is left in Unit, so a caller that wants Unit empty rejects the number.
  // ".5" is accepted, "." alone is not, and "12pt" gives 12 and "pt".
  std::size_t I = 0;
  double N = 0;
  bool Digits = false;
  while (I < Value.size() && Value[I] >= u'0' && Value[I] <= u'9' && I < 9) {
    N = N * 10 + (Value[I++] - u'0');
    Digits = true;
  }
  if (I < Value.size() && Value[I] == u'.') {
    double Scale = 0.1;
    ++I;
    while (I < Value.size() && Value[I] >= u'0' && Value[I] <= u'9') {
      N += (Value[I++] - u'0') * Scale;
      Scale /= 10;
      Digits = true;
    }
  }
  Number = N;
  Unit = Value.substr(I);
  return Digits;
}

// Takes the largest value that still fits, again and again; the subtractive pairs are entries of
// their own, so 1994 goes m, cm, xc, iv. Zero or less gives an empty string, and BulletOf calls it
// only for 1 to 3999.
std::u16string Roman(std::int32_t N, bool Upper) {
  static constexpr std::pair<std::int32_t, std::u16string_view> kDigits[] = {
      {1000, u"m"}, {900, u"cm"}, {500, u"d"}, {400, u"cd"}, {100, u"c"}, {90, u"xc"}, {50, u"l"},
      {40, u"xl"},  {10, u"x"},   {9, u"ix"},  {5, u"v"},    {4, u"iv"},  {1, u"i"}};
  std::u16string Out;
  for (const auto& [Value, Digits] : kDigits)
    while (N >= Value) {
      Out += Digits;
      N -= Value;
    }
  if (Upper)
    for (char16_t& C : Out) C = static_cast<char16_t>(C - u'a' + u'A');
  return Out;
}

// Counts a to z, then aa, with no digit for zero; hence the decrement before each letter. For 28:
// 27 % 26 = 1 gives "b", 27 / 26 = 1 is left, and that gives "a" in front: "ab". Zero or less
// gives an empty string.
std::u16string Alphabetic(std::int32_t N, bool Upper) {
  std::u16string Out;
  while (N > 0) {
    --N;
    Out.insert(Out.begin(), static_cast<char16_t>((Upper ? u'A' : u'a') + N % 26));
    N /= 26;
  }
  return Out;
}

std::u16string Decimal(std::int32_t N) {
  const std::string S = std::to_string(N);
  // The digits and the minus sign are ASCII, so copying char by char is a correct conversion to
  // UTF-16.
  return std::u16string(S.begin(), S.end());
}

// A list marker style as ul/ol type attributes and list-style-type write
// it, as one of: disc circle square none decimal lower-alpha upper-alpha
// lower-roman upper-roman; empty when not one.
std::u16string MarkerStyle(std::u16string_view Value, bool Attribute) {
  // A one-character attribute keeps its case, because "a" and "A" ask for different markers.
  // Longer values and CSS values are compared trimmed and in lower case.
  const std::u16string V = Attribute && Value.size() == 1 ? std::u16string(Value) : Lower(TrimHtml(Value));
  if (Attribute && V.size() == 1) {
    switch (V[0]) {
      case u'1': return u"decimal";
      case u'a': return u"lower-alpha";
      case u'A': return u"upper-alpha";
      case u'i': return u"lower-roman";
      case u'I': return u"upper-roman";
      default: return {};
    }
  }
  for (const std::u16string_view Known : {u"disc", u"circle", u"square", u"none", u"decimal", u"lower-alpha",
                                          u"upper-alpha", u"lower-roman", u"upper-roman"})
    if (V == Known) return V;
  // The latin names are CSS synonyms of the alpha ones; folding them here leaves BulletOf one
  // spelling to handle.
  if (V == u"lower-latin") return u"lower-alpha";
  if (V == u"upper-latin") return u"upper-alpha";
  return {};
}

// CSS properties that Qt's editors write and that change nothing a label
// shows (indents of the first line, block indents of Qt's own, empty
// paragraph marks): read without a word.
constexpr std::string_view kQuietCss[] = {
    "margin-left",     "margin-right",           "-qt-block-indent",       "text-indent",
    "-qt-list-indent", "-qt-list-number-prefix", "-qt-list-number-suffix", "-qt-user-state",
    "line-height",     "font-variant",           "letter-spacing",         "word-spacing"};

}  // namespace

TRichBuilder::TRichBuilder(const TTextReading& Reading, const TTokenSink& Sink, const TRichReport* Report)
    : FReading(Reading), FSink(Sink), FReport(Report) {
  // FRoot is the format outside all elements. FEmitted starts with the same base style, so styles
  // the label already has cost no tokens, and text that turns one off gets its closing token.
  FRoot.Style = Reading.BaseStyle;
  FRoot.Pre = Reading.Format == tfPlain;
  FEmitted.Style = Reading.BaseStyle;
  FSpaceFormat = FRoot;
}

void TRichBuilder::Report(TDiagnosticCode Code, std::size_t From, std::size_t To, std::string Message) const {
  // Without a report callback, findings are dropped and the tokens come out the same.
  if (FReport == nullptr) return;
  (*FReport)(TRichFinding{Code, From, std::max(To, From + 1), std::move(Message)});
}

void TRichBuilder::Emit(TTokenKind Kind, std::int32_t Value, std::u16string_view Text) {
  // One token object is refilled for every call, so its text buffer is reused; the next Emit
  // overwrites what this one held.
  FToken.Kind = Kind;
  FToken.Value = Value;
  FToken.Text.assign(Text);
  FSink(FToken);
}

// Sends only the difference between what the token stream has in force (FEmitted) and what F
// wants. Elements therefore emit nothing when they open or close; the tokens come out when the
// next text needs them. Going from bold to italic closes bold and opens italic.
void TRichBuilder::EmitFormat(const TFormat& F) {
  for (const TStyleTokens& S : kStyleTokens) {
    const bool Want = (F.Style & S.Bit) != 0;
    if (Want == ((FEmitted.Style & S.Bit) != 0)) continue;
    Emit(Want ? S.Open : S.Close);
    SetBit(FEmitted.Style, S.Bit, Want);
  }
  // One entry above the label's own on each stack: a change pops the old
  // value before it pushes the new one.
  auto Value = [this](auto& Emitted, const auto& Wanted, auto None, TTokenKind Close, auto&& Push) {
    // From red to blue this closes red and then opens blue; from red to clNone it only closes.
    // Emitted has to follow each change, or the next comparison would close a value that is not
    // open.
    if (Emitted == Wanted) return;
    if (Emitted != None) Emit(Close);
    if (Wanted != None) Push();
    Emitted = Wanted;
  };
  Value(FEmitted.Color, F.Color, clNone, tkFontColorEnd, [&] { Emit(tkFontColor, F.Color); });
  Value(FEmitted.Back, F.Back, clNone, tkBackColorEnd, [&] { Emit(tkBackColor, F.Back); });
  Value(FEmitted.Size, F.Size, 0, tkFontSizeEnd, [&] { Emit(tkFontSize, F.Size); });
  Value(FEmitted.Face, F.Face, std::u16string(), tkFontFaceEnd, [&] { Emit(tkFontFace, 0, F.Face); });
  // Compared by link number, not by address, so two neighbouring links to the same address remain
  // two links.
  Value(FEmitted.Link, F.Link, 0u, tkLinkEnd, [&] { Emit(tkLink, 0, F.Href); });
}

// Only notes that a line must end; BeginContent emits the break once something follows. So a block
// end at the very end adds no empty line, and boundaries before the first content are ignored.
// Adjacent margins collapse to the larger: 12 after one block and 8 before the next leave 12.
void TRichBuilder::Boundary(std::int32_t Margin) {
  FSpacePending = false;
  FPendingNewlines = 0;
  if (!FAnyContent) return;
  FNeedBreak = true;
  FGap = std::max(FGap, Margin);
}

void TRichBuilder::BeginContent() {
  // The block break comes before pending newlines and the paragraph start, since both belong to
  // the new line. Any margin above zero gives the same single empty line, whether it is 1 or 30.
  if (FNeedBreak) {
    Emit(tkBreak);
    if (FGap > 0) Emit(tkBreak);  // a margin: an empty line
    FNeedBreak = false;
    FGap = 0;
    FParagraphStart = true;
  }
  // An empty line gets its paragraph start as well, so alignment and a waiting bullet land on it.
  // For "a\n\nb" in preformatted text, the first newline ends a's line, the second starts and ends
  // an empty one, and b then starts its own.
  for (; FPendingNewlines > 0; --FPendingNewlines) {
    if (FParagraphStart) ParagraphStart();
    Emit(tkBreak);
    FParagraphStart = true;
  }
  if (FParagraphStart) ParagraphStart();
  FAnyContent = true;
}

void TRichBuilder::ParagraphStart() {
  // Runs once for a line: BeginContent calls it only while the flag is set, and whatever ends a
  // line sets the flag again.
  FParagraphStart = false;
  const TFormat& F = Current();
  if (F.Align >= 0) Emit(tkAlign, F.Align);
  // The innermost item of a list that has not shown its bullet yet.
  TOpen* Item = nullptr;
  // The search stops at the nearest list. Text placed straight in an inner list, before its first
  // item, must not use up the bullet of the outer item.
  for (auto It = FOpen.rbegin(); It != FOpen.rend(); ++It) {
    if (It->Element->Role == THtmlRole::ListItem) {
      Item = &*It;
      break;
    }
    if (It->Element->Role == THtmlRole::List) break;
  }
  if (Item != nullptr && Item->BulletPending) {
    // Cleared even when the bullet is empty (marker "none"), so later lines of the item get the
    // indent only.
    Item->BulletPending = false;
    if (!Item->Bullet.empty()) {
      // The bullet starts kBulletRoom to the left of the item's text, but never below 1. The fixed
      // tab after it brings the text to the full indent, the same place as on the item's later
      // lines.
      Emit(tkTab, std::max(1, F.Indent - kBulletRoom));
      // F is the format of the item's first content, so in an item that begins with bold text the
      // bullet is bold too.
      EmitFormat(F);
      Emit(tkText, 0, Item->Bullet);
    }
  }
  if (F.Indent > 0) Emit(tkTabFixed, F.Indent);
}

void TRichBuilder::Word(std::u16string_view W) {
  // Must come before the pending space is looked at: breaks, bullet and indent belong in front of
  // the word.
  BeginContent();
  if (FSpacePending) {
    // The space keeps the format of the place where it stood. In "a <u>b</u>" it was met before
    // the underline began, so it is not underlined.
    EmitFormat(FSpaceFormat);
    Emit(tkSpace, 0, u" ");
    FSpacePending = false;
  }
  const TFormat& F = Current();
  EmitFormat(F);
  if (!FReading.Mnemonics) {
    Emit(tkText, 0, W);
    return;
  }
  // "&x" underlines x, "&&" is '&'; a lone '&' at the end stays.
  std::u16string Run;
  // Plain characters gather in Run and go out as one token; only a marked character splits the
  // word. "&Save" gives an underlined "S" and then "ave".
  for (std::size_t I = 0; I < W.size(); ++I) {
    if (W[I] != u'&' || I + 1 >= W.size()) {
      Run.push_back(W[I]);
      continue;
    }
    if (W[I + 1] == u'&') {
      Run.push_back(u'&');
      ++I;
      continue;
    }
    if (!Run.empty()) Emit(tkText, 0, Run);
    Run.clear();
    // A character outside the basic plane takes two UTF-16 units; both go into the marked token,
    // as half a pair is not a character.
    const std::size_t N = IsHighSurrogate(W[I + 1]) && I + 2 < W.size() ? 2 : 1;
    TFormat Marked = F;
    Marked.Style |= fsUnderline;
    // In text that is underlined already, Marked equals F and no extra tokens come out.
    EmitFormat(Marked);
    Emit(tkText, 0, W.substr(I + 1, N));
    EmitFormat(F);
    // Skips the marked character; the loop's own increment skips the '&'.
    I += N;
  }
  if (!Run.empty()) Emit(tkText, 0, Run);
}

// Preformatted white space is real content: it keeps its length and can start a line, unlike the
// collapsed space that Word emits.
void TRichBuilder::Space(std::u16string_view Run) {
  BeginContent();
  EmitFormat(Current());
  Emit(tkSpace, 0, Run);
}

void TRichBuilder::Text(std::u16string_view T) {
  // Inside hidden or raw-text elements all text is dropped, and no pending break or space is
  // touched.
  if (FHiddenDepth > 0 || T.empty()) return;
  const bool Pre = Current().Pre;
  std::size_t I = 0;
  while (I < T.size()) {
    const char16_t C = T[I];
    if (Pre && (C == u'\n' || C == u'\r')) {
      // A line end shows once more text of the block follows.
      I += C == u'\r' && I + 1 < T.size() && T[I + 1] == u'\n' ? 2 : 1;
      // Counted rather than emitted, so that BeginContent can place the breaks once content
      // follows, and Boundary can discard them when the block ends first.
      ++FPendingNewlines;
      continue;
    }
    if (IsHtmlWhite(C)) {
      std::size_t End = I;
      while (End < T.size() && IsHtmlWhite(T[End]) && !(Pre && (T[End] == u'\n' || T[End] == u'\r'))) ++End;
      if (Pre) {
        Space(T.substr(I, End - I));
      } else if (FAnyContent && !FNeedBreak && !FParagraphStart && !FSpacePending) {
        // One space for a run, in the format of where it stands; dropped
        // at the start and end of a line.
        FSpacePending = true;
        FSpaceFormat = Current();
      }
      I = End;
      continue;
    }
    std::size_t End = I;
    while (End < T.size() && !IsHtmlWhite(T[End])) ++End;
    // A word ends at white space or at the end of this piece of text. "foo<b>bar</b>" therefore
    // gives two calls with no space between them.
    Word(T.substr(I, End - I));
    I = End;
  }
}

void TRichBuilder::LineBreak() {
  if (FHiddenDepth > 0) return;
  // The paragraph marked empty already stands for one line. BeginContent makes that line count as
  // content, so the paragraph's own end breaks it; a tkBreak here would add a second empty line.
  if (!FOpen.empty() && FOpen.back().Empty) {
    BeginContent();  // the empty paragraph's line, with nothing on it
    return;
  }
  // A line break is content itself: it first brings out a block break still owed, so a <br> after
  // a paragraph starts on a new line.
  BeginContent();
  // A space before a line break would be at the end of the line, where spaces are dropped.
  FSpacePending = false;
  Emit(tkBreak);
  FParagraphStart = true;
}

std::int32_t TRichBuilder::SteppedSize(const TFormat& F, int Step) const {
  // Also keeps the index into kSizeStepFactors within the table.
  Step = std::clamp(Step, kMinSizeStep, kMaxSizeStep);
  // Steps count from the last size set in points or pixels, or else from the label's own, and not
  // from F.Size. So nested steps do not multiply: an inner step replaces the outer one.
  const std::int32_t Base = F.SizeBase > 0 ? F.SizeBase : FReading.BaseSize;
  const double Size = Base * kSizeStepFactors[Step - kMinSizeStep];
  return std::clamp(static_cast<std::int32_t>(std::lround(Size)), 1, 999);
}

std::u16string TRichBuilder::BulletOf(TOpen* List) {
  const std::u16string Marker = List != nullptr && !List->Marker.empty() ? List->Marker
                                : List != nullptr && List->Ordered       ? u"decimal"
                                                                         : u"disc";
  // The counter already includes this item, because Open raises it before asking for the bullet.
  const std::int32_t N = List != nullptr ? List->Counter : 1;
  if (Marker == u"none") return {};
  if (Marker == u"circle") return u"\u25E6";
  if (Marker == u"square") return u"\u25AA";
  if (Marker == u"disc") return u"\u2022";
  if (Marker == u"lower-alpha" || Marker == u"upper-alpha") return Alphabetic(N, Marker[0] == u'u') + u".";
  // Roman numerals are used for 1 to 3999; a number outside that range falls through to decimal,
  // so item 4000 shows "4000.".
  if ((Marker == u"lower-roman" || Marker == u"upper-roman") && N > 0 && N < 4000)
    return Roman(N, Marker[0] == u'u') + u".";
  return Decimal(N) + u".";
}

void TRichBuilder::Open(const THtmlElement& Element, const TElementAttributes& A, std::size_t From, std::size_t To,
                        bool SelfClosing) {
  switch (Element.Role) {
    case THtmlRole::Break: LineBreak(); return;
    case THtmlRole::Void:
      if (!Element.Shown) Report(TDiagnosticCode::NotShown, From, To, Named(Element.Name) + " is not shown");
      return;
    default: break;
  }
  if (Element.Role == THtmlRole::Block && !Element.Shown) {  // <hr>: a line of its own, empty
    Report(TDiagnosticCode::NotShown, From, To, Named(Element.Name) + " is not drawn; it only ends the line");
    Boundary(0);
    return;
  }
  // A paragraph ends at the next one; a list item at the next of its list.
  if (Element.Name == "p" || Element.Role == THtmlRole::ListItem) {
    // Looks outwards for an open element of the same kind and closes everything down to it, so
    // "<li>a<li>b" makes two items. An item's search stops at its list, which keeps a nested item
    // from closing the outer one. A paragraph's search passes only inline elements and links: a
    // <p> in a <div> leaves a <p> around that <div> open.
    for (std::size_t K = FOpen.size(); K-- > 0;) {
      const THtmlElement& Open = *FOpen[K].Element;
      if (Open.Role == THtmlRole::List ||
          (Element.Name == "p" && Open.Role != THtmlRole::Inline && Open.Role != THtmlRole::Link && Open.Name != "p"))
        break;
      if (&Open == &Element) {
        while (FOpen.size() > K) CloseTop();
        break;
      }
    }
  }
  // Past the limit nothing is pushed, but the start tag is counted so that Close can swallow its
  // end tag instead of reporting it. A self-closing tag has no end tag to wait for. The finding is
  // reported once for the whole text.
  if (FOpen.size() >= kMaxOpenElements) {
    if (!SelfClosing) ++FIgnoredOpen;
    if (!FTooDeepReported)
      Report(TDiagnosticCode::TooDeep, From, To,
             "elements are nested deeper than " + std::to_string(kMaxOpenElements) +
                 "; the tags of the deeper ones are ignored");
    FTooDeepReported = true;
    return;
  }
  TOpen E;
  E.Element = &Element;
  // The element starts from a copy of its parent's format and changes only the copy. Popping it
  // brings the parent's format back with nothing to undo.
  E.Format = Current();
  E.From = From;
  E.To = To;
  E.MarginAfter = Element.Margin;
  TFormat& F = E.Format;
  if (const TFontStyles Bit = StyleOf(Element.Tag); Bit != 0) {
    F.Style |= Bit;
    // Subscript and superscript exclude each other; the inner element wins.
    if (Bit == fsSubscript) SetBit(F.Style, fsSuperscript, false);
    if (Bit == fsSuperscript) SetBit(F.Style, fsSubscript, false);
  }
  if (Element.SizeStep != kNoSizeStep) F.Size = SteppedSize(F, Element.SizeStep);
  if (Element.Monospace) F.Face = u"monospace";
  if (Element.Preformatted) F.Pre = true;
  if (Element.Aligned) F.Align = static_cast<std::int8_t>(Element.Align);
  F.Indent += Element.Indent;
  std::int32_t MarginBefore = Element.Margin;
  if (Element.Role == THtmlRole::List) {
    ++F.ListDepth;
    F.Indent += kListIndent;
    E.Ordered = Element.Name == "ol";
    if (F.ListDepth > 1) MarginBefore = E.MarginAfter = 0;  // a list in a list: no gap
    if (A.Type.Present) {
      E.Marker = MarkerStyle(A.Type.Value, true);
      if (E.Marker.empty())
        Report(TDiagnosticCode::InvalidValue, A.Type.From, A.Type.To,
               "list type " + QuotedText(A.Type.Value) + " is not one of disc, circle, square, 1, a, A, i, I");
    }
    if (A.Start.Present) {
      // The counter is set one below the start value, because each item raises it before use:
      // start="5" stores 4 and the first item shows 5. A value that is not a plain number is
      // ignored, and so is one with a sign.
      double N = 0;
      std::u16string_view Unit;
      if (SplitNumber(A.Start.Value, N, Unit) && Unit.empty()) E.Counter = static_cast<std::int32_t>(N) - 1;
    }
  } else if (Element.Role == THtmlRole::ListItem) {
    TOpen* List = nullptr;
    for (auto It = FOpen.rbegin(); It != FOpen.rend(); ++It)
      if (It->Element->Role == THtmlRole::List) {
        List = &*It;
        break;
      }
    if (List != nullptr) ++List->Counter;
    if (List == nullptr) F.Indent += kListIndent;  // an item outside a list: as in one
    // The bullet's text is fixed here, from the list's marker and count at this moment;
    // ParagraphStart shows it when the item gets its first content.
    E.Bullet = BulletOf(List);
    E.BulletPending = true;
  } else if (Element.Role == THtmlRole::Link && A.Href.Present) {
    // Each element with an address takes a new number from 1 up, leaving 0 for "no link". One
    // without an address keeps the link of its parent, if there is one.
    F.Link = ++FLinks;
    F.Href = A.Href.Value;
  }
  TCssBlock Css;
  // Comes after the element's own defaults, so attributes and CSS override them. Margins are
  // returned in Css, where a negative value means that the default stays.
  ApplyAttributes(Element, A, E, Css);
  if (Css.MarginTop >= 0) MarginBefore = Css.MarginTop;
  // MarginAfter is eight bits wide, so a larger margin is held at 255 instead of wrapping round.
  if (Css.MarginBottom >= 0) E.MarginAfter = static_cast<std::uint8_t>(std::min(Css.MarginBottom, 255));
  if (!Css.Marker.empty() && Element.Role == THtmlRole::List) E.Marker = Css.Marker;
  E.Empty = Css.Empty;
  const bool Hides = Element.Role == THtmlRole::Hidden || Element.Role == THtmlRole::RawText;
  const bool Block =
      Element.Role == THtmlRole::Block || Element.Role == THtmlRole::List || Element.Role == THtmlRole::ListItem;
  // The role tests above are taken from Element, as E is moved from here. The push must come
  // before CloseTop, which works on the last open element.
  FOpen.push_back(std::move(E));
  if (Hides) ++FHiddenDepth;
  if (Block) Boundary(MarginBefore);
  // Closing goes the normal way, so the hidden depth is lowered again and a block still ends its
  // line.
  if (SelfClosing) CloseTop();
}

// Runs from the weakest to the strongest source: font attributes, then align, then the style
// attribute, which overrides both.
void TRichBuilder::ApplyAttributes(const THtmlElement& Element, const TElementAttributes& A, TOpen& E, TCssBlock& Css) {
  TFormat& F = E.Format;
  const bool Block = Element.Role == THtmlRole::Block || Element.Role == THtmlRole::ListItem;
  if (Element.Name == "font") {
    if (A.Color.Present) {
      if (const std::optional<TColor> C = CssColor(A.Color.Value))
        F.Color = *C;
      else
        Report(TDiagnosticCode::InvalidValue, A.Color.From, A.Color.To,
               "colour " + QuotedText(A.Color.Value) + " is not a colour (#rrggbb, #rgb or a name such as red)");
    }
    if (A.Size.Present) {
      // 1 to 7 (3 is the text font's size), or steps from it: +1, -1.
      const std::u16string_view V = TrimHtml(A.Size.Value);
      const bool Relative = !V.empty() && (V[0] == u'+' || V[0] == u'-');
      double N = 0;
      std::u16string_view Unit;
      if (SplitNumber(V.substr(Relative ? 1 : 0), N, Unit) && Unit.empty() && N <= 100) {
        // An absolute size becomes a step from 3: "5" gives +2 and "1" gives -2. A signed value is
        // the step itself, and SteppedSize limits both.
        const int Step = Relative ? (V[0] == u'-' ? -1 : 1) * static_cast<int>(N) : static_cast<int>(N) - 3;
        F.Size = SteppedSize(F, Step);
      } else {
        Report(TDiagnosticCode::InvalidValue, A.Size.From, A.Size.To,
               "font size " + QuotedText(A.Size.Value) + " is not 1 to 7, +n or -n");
      }
    }
    if (A.Face.Present) F.Face = std::u16string(TrimHtml(A.Face.Value));
  }
  if (Block && A.Align.Present) {
    const std::u16string V = Lower(TrimHtml(A.Align.Value));
    if (V == u"left" || V == u"justify")
      F.Align = taLeftJustify;
    else if (V == u"right")
      F.Align = taRightJustify;
    else if (V == u"center" || V == u"middle")
      F.Align = taCenter;
    else
      Report(TDiagnosticCode::InvalidValue, A.Align.From, A.Align.To,
             "alignment " + QuotedText(A.Align.Value) + " is not left, right, center or justify");
    if (V == u"justify")
      Report(TDiagnosticCode::NotShown, A.Align.From, A.Align.To, "justified text is shown left-aligned");
  }
  // Structure elements accept no align attribute above, but their CSS may set text-align.
  if (A.Style.Present) ApplyCss(A.Style, Block || Element.Role == THtmlRole::Structure, F, Css);
}

// Returns false with F unchanged when the size is not understood, em and percentages included, and
// leaves the report to the caller.
bool TRichBuilder::ApplyCssSize(std::u16string_view V, TFormat& F) {
  static constexpr std::pair<std::string_view, int> kKeywords[] = {
      {"xx-small", -2}, {"x-small", -2}, {"small", -1}, {"medium", 0}, {"large", 1}, {"x-large", 2}, {"xx-large", 3}};
  for (const auto& [Keyword, Step] : kKeywords)
    if (EqualsNoCase(V, Keyword)) {
      // A keyword is a step from the current base and leaves SizeBase alone, while a size in
      // points or pixels replaces the base.
      F.Size = SteppedSize(F, Step);
      return true;
    }
  double N = 0;
  std::u16string_view Unit;
  if (!SplitNumber(V, N, Unit)) return false;
  double Points = 0;
  if (EqualsNoCase(Unit, "pt"))
    Points = N;
  else if (EqualsNoCase(Unit, "px"))
    Points = N * 72.0 / 96.0;
  else
    return false;
  // Anything smaller would round to zero points; 0.5 itself rounds up to 1.
  if (!(Points >= 0.5)) return false;
  // Setting SizeBase too makes steps inside this element count from the new size: 16px is 16 * 72
  // / 96 = 12 points, and a smaller step within it is taken from 12.
  F.Size = F.SizeBase = std::clamp(static_cast<std::int32_t>(std::lround(Points)), 1, 999);
  return true;
}

// Reads the declarations from left to right, so a later one overrides an earlier one. Text formats
// go straight into F; what concerns the element as a block goes into Css for Open to apply. A bad
// declaration is reported and the rest are still read.
void TRichBuilder::ApplyCss(const TAttribute& Style, bool Block, TFormat& F, TCssBlock& Css) {
  const std::u16string_view S = Style.Value;
  std::size_t At = 0;
  while (At < S.size()) {
    std::size_t End = S.find(u';', At);
    if (End == std::u16string_view::npos) End = S.size();
    const std::u16string_view Declaration = S.substr(At, End - At);
    const std::size_t From = Style.From + At;
    const std::size_t To = Style.From + End;
    // Moved on before any check, so each "continue" below goes to the next declaration and the
    // loop always ends.
    At = End + 1;
    if (TrimHtml(Declaration).empty()) continue;
    const std::size_t Colon = Declaration.find(u':');
    if (Colon == std::u16string_view::npos) {
      Report(TDiagnosticCode::InvalidValue, From, To,
             "style declaration " + QuotedText(TrimHtml(Declaration)) + " has no ':'");
      continue;
    }
    const std::u16string Name = Lower(TrimHtml(Declaration.substr(0, Colon)));
    std::u16string_view Value = TrimHtml(Declaration.substr(Colon + 1));
    // Takes off "!important"; it gives no priority here, where order alone decides.
    if (const std::size_t Bang = Value.find(u'!'); Bang != std::u16string_view::npos)
      Value = TrimHtml(Value.substr(0, Bang));
    const std::u16string LowerValue = Lower(Value);
    auto Invalid = [&](const char* What) {
      Report(TDiagnosticCode::InvalidValue, From, To,
             "'" + WideToUtf8(Name) + "' " + QuotedText(Value) + " is not " + What);
    };
    if (Name == u"color") {
      if (const std::optional<TColor> C = CssColor(Value))
        F.Color = *C == clNone ? F.Color : *C;
      else
        Invalid("a colour (#rrggbb, #rgb, rgb(r, g, b) or a name such as red)");
    } else if (Name == u"background-color" || Name == u"background") {
      // Of a background, the colour alone: its first word.
      std::u16string_view First = Value.substr(0, Value.find(u' '));
      // The rgb form may hold spaces, so it is cut after its ')' instead: "rgb(1, 2, 3) url(x)"
      // leaves "rgb(1, 2, 3)". Without a ')' the search result plus one wraps to zero and First is
      // empty.
      if (Value.starts_with(u"rgb") || Value.starts_with(u"RGB")) First = Value.substr(0, Value.find(u')') + 1);
      if (const std::optional<TColor> C = CssColor(First))
        F.Back = *C;
      else if (LowerValue == u"none")
        F.Back = clNone;
      else
        Invalid("a colour");
    } else if (Name == u"font-weight") {
      double N = 0;
      std::u16string_view Unit;
      if (LowerValue == u"bold" || LowerValue == u"bolder")
        F.Style |= fsBold;
      else if (LowerValue == u"normal" || LowerValue == u"lighter")
        SetBit(F.Style, fsBold, false);
      else if (SplitNumber(Value, N, Unit) && Unit.empty())
        SetBit(F.Style, fsBold, N > 500);  // Qt's bold: heavier than medium
      else
        Invalid("a weight (normal, bold or 100 to 900)");
    } else if (Name == u"font-style") {
      if (LowerValue == u"italic" || LowerValue == u"oblique")
        F.Style |= fsItalic;
      else if (LowerValue == u"normal")
        SetBit(F.Style, fsItalic, false);
      else
        Invalid("normal, italic or oblique");
    } else if (Name == u"text-decoration" || Name == u"text-decoration-line") {
      // Searched for rather than compared, since one value may name several lines: "underline
      // line-through" sets both.
      const bool Under = LowerValue.find(u"underline") != std::u16string::npos;
      const bool Through = LowerValue.find(u"line-through") != std::u16string::npos;
      if (!Under && !Through && LowerValue != u"none" && LowerValue.find(u"overline") == std::u16string::npos)
        Invalid("none, underline or line-through");
      // Both bits follow the value, so "none" also removes a line inherited from the parent.
      SetBit(F.Style, fsUnderline, Under);
      SetBit(F.Style, fsStrikeOut, Through);
    } else if (Name == u"font-size") {
      if (!ApplyCssSize(Value, F))
        Report(TDiagnosticCode::NotShown, From, To,
               "font size " + QuotedText(Value) + " is not read; sizes are points, pixels or a word such as large");
    } else if (Name == u"font-family") {
      // The families, quotes taken off, as one list.
      std::u16string Families;
      for (const char16_t C : Value)
        if (C != u'\'' && C != u'"') Families.push_back(C);
      F.Face = std::u16string(TrimHtml(Families));
    } else if (Name == u"vertical-align") {
      const bool Sub = LowerValue == u"sub";
      const bool Super = LowerValue == u"super";
      if (!Sub && !Super && LowerValue != u"baseline" && LowerValue != u"middle" && LowerValue != u"top" &&
          LowerValue != u"bottom")
        Invalid("sub, super or baseline");
      // Both bits are written each time; "baseline" clears them, and so do "middle", "top" and
      // "bottom", which are accepted without a finding.
      SetBit(F.Style, fsSubscript, Sub);
      SetBit(F.Style, fsSuperscript, Super);
    } else if (Name == u"text-align") {
      if (!Block) continue;  // a paragraph's, as in Qt
      if (LowerValue == u"left" || LowerValue == u"start" || LowerValue == u"justify")
        F.Align = taLeftJustify;
      else if (LowerValue == u"right" || LowerValue == u"end")
        F.Align = taRightJustify;
      else if (LowerValue == u"center")
        F.Align = taCenter;
      else
        Invalid("left, right, center or justify");
      if (LowerValue == u"justify") Report(TDiagnosticCode::NotShown, From, To, "justified text is shown left-aligned");
    } else if (Name == u"white-space") {
      // Every other value turns preformatting off, even inside an element that had it on.
      F.Pre = LowerValue == u"pre" || LowerValue == u"pre-wrap";
    } else if (Name == u"margin-top" || Name == u"margin-bottom") {
      const std::int32_t Px = CssPixels(Value);
      if (Px < 0) {
        Invalid("a length in px or pt");
        continue;
      }
      (Name == u"margin-top" ? Css.MarginTop : Css.MarginBottom) = Px;
    } else if (Name == u"margin") {
      // One value for all sides, or top, right, bottom(, left).
      std::vector<std::u16string_view> Parts;
      for (std::size_t P = 0; P < Value.size();) {
        // At the last part the search finds no space, and the minimum turns that into the end of
        // the value. Runs of spaces give empty parts, which are skipped.
        const std::size_t Q = std::min(Value.find(u' ', P), Value.size());
        if (Q > P) Parts.push_back(Value.substr(P, Q - P));
        P = Q + 1;
      }
      if (Parts.empty() || Parts.size() > 4) {
        Invalid("one to four lengths");
        continue;
      }
      // A part that cannot be read, such as "auto", gives -1, and Open then keeps the element's
      // default for that side.
      Css.MarginTop = CssPixels(Parts[0]);
      // With three or four parts the bottom is the third; with fewer it equals the top. "4px 0
      // 12px" gives 4 and 12, "4px 8px" gives 4 for both.
      Css.MarginBottom = CssPixels(Parts.size() >= 3 ? Parts[2] : Parts[0]);
    } else if (Name == u"-qt-paragraph-type") {
      Css.Empty = LowerValue == u"empty";
    } else if (Name == u"list-style-type" || Name == u"list-style") {
      Css.Marker = MarkerStyle(Value, false);
      if (Css.Marker.empty()) Invalid("a list style such as disc, circle, square or decimal");
    } else if (std::none_of(std::begin(kQuietCss), std::end(kQuietCss),
                            [&](std::string_view Q) { return EqualsNoCase(Name, Q); })) {
      Report(TDiagnosticCode::NotShown, From, To, "the style property " + QuotedText(Name) + " is not read");
    }
  }
}

void TRichBuilder::CloseTop() {
  TOpen& E = FOpen.back();
  // Role and margin are copied first, because E refers into FOpen and is gone after the pop.
  const THtmlRole Role = E.Element->Role;
  const std::int32_t Margin = E.MarginAfter;
  // The counterpart of the increment in Open. The two must test the same roles, or text would stay
  // hidden or show too early.
  if (Role == THtmlRole::Hidden || Role == THtmlRole::RawText) --FHiddenDepth;
  FOpen.pop_back();
  if (Role == THtmlRole::Block || Role == THtmlRole::List || Role == THtmlRole::ListItem) Boundary(Margin);
}

void TRichBuilder::Close(std::string_view Name, std::size_t From, std::size_t To) {
  // Ends one past the innermost open element of that name, so the match is at K - 1 and zero means
  // there is none. The closing loop at the end runs while the size is at least K, which takes the
  // match out too.
  std::size_t K = FOpen.size();
  while (K > 0 && FOpen[K - 1].Element->Name != Name) --K;
  if (K == 0) {
    // Ignored start tags are only counted, not named, so any end tag without a match uses one up.
    if (FIgnoredOpen > 0) {
      --FIgnoredOpen;  // the end of a start tag that was too deep
      return;
    }
    const THtmlElement* E = FindHtmlElement(Name);
    // Break and void elements are never pushed, so their end tags can have no match; they are
    // passed over without a finding.
    if (E != nullptr && (E->Role == THtmlRole::Break || E->Role == THtmlRole::Void)) return;
    Report(TDiagnosticCode::UnmatchedClose, From, To,
           Named(Name, true) + " closes nothing: no " + Named(Name) + " is open");
    return;
  }
  // Formats opened inside it end with it, as in Qt's rich text.
  for (std::size_t I = K; I < FOpen.size(); ++I) {
    const THtmlRole Role = FOpen[I].Element->Role;
    if (Role == THtmlRole::Inline || Role == THtmlRole::Link) {
      Report(TDiagnosticCode::CrossedClose, From, To,
             Named(Name, true) + " also closes " + Named(FOpen[I].Element->Name) + ", opened inside it");
      break;
    }
  }
  while (FOpen.size() >= K) CloseTop();
}

void TRichBuilder::Finish() {
  // In plain text the line ends at the very end count and show as empty lines; in HTML those after
  // the last content are dropped.
  if (FPendingNewlines > 0 && FReading.Format == tfPlain) BeginContent();
  for (const TOpen& E : FOpen) {
    const THtmlElement& El = *E.Element;
    // Reports the elements whose missing end tag lets formatting or hiding run on to the end.
    // Plain paragraphs, list items and lists may stay open without a finding.
    const bool Formats = El.Role == THtmlRole::Inline || El.Role == THtmlRole::Link || El.Role == THtmlRole::Hidden ||
                         (El.Role == THtmlRole::Block && (El.Tag != tkNone || El.SizeStep != kNoSizeStep ||
                                                          El.Monospace || El.Aligned || El.Indent != 0));
    if (Formats)
      Report(TDiagnosticCode::Unclosed, E.From, E.To, Named(El.Name) + " is still open at the end of the caption");
  }
}

}  // namespace kx::detail
