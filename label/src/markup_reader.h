// SPDX-License-Identifier: MIT
// The markup's state machine: the one place that knows how characters
// become words, white-space runs and tags. GetNextToken runs it with an
// observer that does nothing (the calls compile away); the diagnostics run
// it with one that notes every tag attempt, value character and entity, so
// they report what the label really shows. The tags it reads, their
// kinds and the lengths of their values come from the tag table
// (tag_table.h): StateName says which name each state has read.
//
// A tag is evaluated at its '>', which it consumes: a value tag whose
// value cannot be read gives an empty word there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "entity_reader.h"
#include "kxlabel/markup.h"
#include "tag_table.h"

namespace kx::detail {

enum class TMarkupState : std::uint8_t {
  Outside,   // outside a tag
  Space,     // in a white-space run
  Lt,        // <
  B,         // <b
  Br,        // <br
  I,         // <i
  U,         // <u
  S,         // <s
  A,         // <a
  F,         // <f
  Fs,        // <fs
  FsColon,   // <fs:
  FsDigits,  // <fs: digits
  FsGap,     // <fs: value and gap
  C,         // <c (also reached through <f and <b)
  CColon,    // <c:
  CHex,      // <c:$ digits
  CDec,      // <c: digits
  CName,     // <c: name
  CGap,      // <c: value and gap
  T,         // <t
  Tf,        // <tf
  TColon,    // <t:
  TDec,      // <t: digits
  THex,      // <t:$ digits
  TGap,      // <t: value and gap
  D,         // <d
  Ds,        // <ds
  Dsp,       // <dsp
  Slash,     // </
  SB,        // </b
  SBc,       // </bc
  SI,        // </i
  SU,        // </u
  SS,        // </s
  SA,        // </a
  SF,        // </f
  SFs,       // </fs
  SC,        // </c
};

// How a colour value is written: after '$', in decimal digits, as a name.
enum class TValueNotation : std::uint8_t { Hex, Dec, Name };

// A code unit above U+00FF counts as the letter 'a' for every decision.
inline char16_t Classify(char16_t c) { return c > 0xFF ? u'a' : c; }
inline char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
inline bool IsWhite(char16_t c) { return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20; }
inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool IsHex(char16_t c) { return IsDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }
inline bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// A white-space character as it goes into a run's Text.
inline void AppendWhite(std::u16string& text, char16_t c) {
  if (c == 0x0A)
    text.push_back(u' ');
  else if (c != 0x0D)
    text.push_back(c);
}

// The number of states (SC is the last).
inline constexpr std::size_t kMarkupStateCount = static_cast<std::size_t>(TMarkupState::SC) + 1;

// Which part of a tag a state reads.
enum class TTagPart : std::uint8_t { None, Name, Colon, Value, Gap };

// What a state has read of a tag: the name so far, whether it is a
// closing tag, and the part it reads. The states of a value carry the name
// of the tag it belongs to; <fc and <bc share the states of <c (so does
// </fc with </c), <tf those of <t from ':' on.
struct TStateName {
  std::string_view Name;
  bool Closing = false;
  TTagPart Part = TTagPart::None;
};

constexpr TStateName StateName(TMarkupState State) {
  using enum TMarkupState;
  using enum TTagPart;
  switch (State) {
    case Outside:
    case Space: return {"", false, None};
    case Lt: return {"", false, Name};
    case B: return {"b", false, Name};
    case Br: return {"br", false, Name};
    case I: return {"i", false, Name};
    case U: return {"u", false, Name};
    case S: return {"s", false, Name};
    case A: return {"a", false, Name};
    case F: return {"f", false, Name};
    case Fs: return {"fs", false, Name};
    case FsColon: return {"fs", false, Colon};
    case FsDigits: return {"fs", false, Value};
    case FsGap: return {"fs", false, Gap};
    case C: return {"c", false, Name};
    case CColon: return {"c", false, Colon};
    case CHex:
    case CDec:
    case CName: return {"c", false, Value};
    case CGap: return {"c", false, Gap};
    case T: return {"t", false, Name};
    case Tf: return {"tf", false, Name};
    case TColon: return {"t", false, Colon};
    case TDec:
    case THex: return {"t", false, Value};
    case TGap: return {"t", false, Gap};
    case D: return {"d", false, Name};
    case Ds: return {"ds", false, Name};
    case Dsp: return {"dsp", false, Name};
    case Slash: return {"", true, Name};
    case SB: return {"b", true, Name};
    case SBc: return {"bc", true, Name};
    case SI: return {"i", true, Name};
    case SU: return {"u", true, Name};
    case SS: return {"s", true, Name};
    case SA: return {"a", true, Name};
    case SF: return {"f", true, Name};
    case SFs: return {"fs", true, Name};
    case SC: return {"c", true, Name};
  }
  return {};
}

// A state's tag, looked up once: its row (nullptr while the name read is
// no tag's), and the kind a '>' gives right after the name (tkNone where
// the tag needs a value first, or where the reader evaluates the tag
// itself, as for <t>).
struct TStateTag : TStateName {
  const TTag* Tag = nullptr;
  TTokenKind KindAtGt = tkNone;
};

inline constexpr auto kStateTags = [] {
  std::array<TStateTag, kMarkupStateCount> States{};
  for (std::size_t I = 0; I < kMarkupStateCount; ++I) {
    TStateTag& S = States[I];
    static_cast<TStateName&>(S) = StateName(static_cast<TMarkupState>(I));
    S.Tag = FindTag(S.Name);
    if (S.Tag == nullptr || S.Part != TTagPart::Name) continue;
    if (S.Closing)
      S.KindAtGt = S.Tag->Close;
    else if (S.Tag->Value == TValueForm::None)
      S.KindAtGt = S.Tag->Open;
  }
  return States;
}();

constexpr const TStateTag& StateTag(TMarkupState State) { return kStateTags[static_cast<std::size_t>(State)]; }

// The kind of the tag whose whole name has been read in State.
constexpr TTokenKind NamedTagKind(TMarkupState State) { return StateTag(State).KindAtGt; }

// Whether a '>' right after the name read in State makes a tag: a name
// that needs no value, or whose value may be left out, or that of a tag
// that has a closing form.
constexpr bool NameEndsTag(TMarkupState State) {
  const TStateTag& S = StateTag(State);
  if (S.Tag == nullptr || S.Part != TTagPart::Name) return false;
  return S.Closing ? S.Tag->Close != tkNone : S.Tag->Value == TValueForm::None || S.Tag->ValueOptional;
}

// What a value tag collected on its way to '>'.
struct TTagValue {
  std::string Chars;  // the value characters, as classified
  TValueNotation Notation = TValueNotation::Dec;
  bool Variant = false;  // <bc (background) or <tf (fixed tab)
  bool TabHex = false;   // the tab value was written after '$'
};

// Value texts hold digits only when these run; at most 4 characters.
inline bool ReadDecimal(const std::string& s, std::size_t maxLen, std::int32_t& value) {
  if (s.empty() || s.size() > maxLen) return false;
  std::int32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

inline bool ReadHex(const std::string& s, std::size_t maxLen, std::int32_t& value) {
  if (s.empty() || s.size() > maxLen) return false;
  std::int32_t v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      return false;
    v = v * 16 + d;
  }
  value = v;
  return true;
}

// The hooks of ReadToken; every index is 0-based in the whole source. A
// tag attempt starts at a '<' and ends in exactly one of NotATag, Broken,
// Complete or Open. An observer derives from this and hides what it needs.
struct TMarkupObserver {
  void TagStart(std::size_t /*Lt*/) {}
  void ExtraLt(std::size_t /*Lt*/) {}                   // a '<' skipped before the tag name
  void ValueChar(std::size_t /*Index*/) {}              // collected into the tag's value
  void NotATag(std::size_t /*Index*/, TMarkupState) {}  // '<' or '</' then no name: a word begins
  void Broken(std::size_t /*Index*/, TMarkupState) {}   // the state does not take the character
  // At the '>'; the token (its kind tkText when the value is invalid) is
  // known once ReadToken returns.
  void Complete(std::size_t /*Gt*/, TMarkupState, const TTagValue&) {}
  void Open(std::size_t /*End*/, TMarkupState) {}                 // the caption ended inside the tag
  void Entity(std::size_t /*Amp*/, std::size_t /*Semicolon*/) {}  // read by a word's decoding
};

// One GetNextToken call (see markup.h) with the observer told of what it
// reads.
template <typename TObserver>
bool ReadToken(std::u16string_view Source, std::size_t& Pos, TToken& Token, TObserver& Observer) {
  using enum TMarkupState;
  // Step 1: reset the token and the scratch state.
  Token.Kind = tkNone;
  Token.Text.clear();
  Token.Value = 0;
  if (Pos == 0) Pos = 1;  // positions are 1-based; 0 is read as the start

  const std::size_t n = Source.size();
  const std::size_t start = Pos - 1;  // token start, 0-based
  // Step 2 on entry: nothing to read, nothing pending.
  if (start >= n) return false;

  std::size_t i = start;  // 0-based index of the character at Pos
  TMarkupState state = Outside;
  TTagValue value;

  auto decodeWord = [&](std::size_t end) {
    Token.Text = DecodeEntitiesReporting(Source.substr(start, end - start), [&](std::size_t Amp, std::size_t Semi) {
      Observer.Entity(start + Amp, start + Semi);
    });
  };
  auto finishWord = [&]() {
    decodeWord(i);
    Pos = i + 1;
    return true;
  };
  auto collect = [&](char16_t c) {
    value.Chars.push_back(static_cast<char>(c));
    Observer.ValueChar(i);
  };
  auto emit = [&](TTokenKind kind) {  // consumes the '>'
    Observer.Complete(i, state, value);
    Token.Kind = kind;
    Pos = i + 2;
    return true;
  };
  auto evalColor = [&]() {
    Observer.Complete(i, state, value);
    Token.Kind = tkText;
    TColor color = 0;
    bool ok = false;
    switch (value.Notation) {
      case TValueNotation::Hex: ok = HexStrToColor(value.Chars, color); break;
      case TValueNotation::Dec: ok = DecStrToColor(value.Chars, color); break;
      case TValueNotation::Name: ok = ColorNameToColor(value.Chars, color); break;
    }
    if (ok) {
      Token.Value = color;
      Token.Kind = value.Variant ? OpenKindOf("bc") : OpenKindOf("fc");
    }
    Pos = i + 2;
    return true;
  };
  auto evalFontSize = [&]() {
    Observer.Complete(i, state, value);
    Token.Kind = tkText;
    std::int32_t size = 0;
    if (ReadDecimal(value.Chars, ValueFormOf(TValueForm::FontSize).MaxDecimalDigits, size)) {
      Token.Value = size;
      Token.Kind = OpenKindOf("fs");
    }
    Pos = i + 2;
    return true;
  };
  auto evalTab = [&]() {
    Observer.Complete(i, state, value);
    Token.Kind = tkText;
    std::int32_t tab = 0;
    constexpr const TValueFormInfo& Tab = ValueFormOf(TValueForm::TabPosition);
    if (!value.TabHex && value.Chars.empty()) {  // <t>
      Token.Kind = OpenKindOf("t");
    } else if (value.TabHex ? ReadHex(value.Chars, Tab.MaxHexDigits, tab)
                            : ReadDecimal(value.Chars, Tab.MaxDecimalDigits, tab)) {
      Token.Value = tab;
      Token.Kind = value.Variant ? OpenKindOf("tf") : OpenKindOf("t");
    }
    Pos = i + 2;
    return true;
  };
  auto notATag = [&]() {  // the '<' and what follows become a word
    Observer.NotATag(i, state);
    Token.Kind = tkText;
    state = Outside;
  };

  while (i < n) {
    const char16_t c = Classify(Source[i]);
    const char16_t l = Lower(c);
    // "go to" / "stay" transitions consume the character and continue; a
    // character not listed for a state resets (consume, go outside).
    bool reset = false;
    switch (state) {
      case Outside:
        if (c == u'<') {
          if (Token.Kind == tkText) return finishWord();
          Observer.TagStart(i);
          value.Chars.clear();
          value.Variant = false;
          value.TabHex = false;
          state = Lt;
        } else if (IsWhite(c)) {
          if (Token.Kind == tkText) return finishWord();
          Token.Kind = tkSpace;
          AppendWhite(Token.Text, c);
          state = Space;
        } else {
          Token.Kind = tkText;
        }
        break;

      case Space:
        if (!IsWhite(c)) {
          Pos = i + 1;
          return true;
        }
        AppendWhite(Token.Text, c);
        break;

      case Lt:
        if (IsWhite(c)) break;  // stay
        if (c == u'<') {        // stay
          Observer.ExtraLt(i);
          break;
        }
        switch (l) {
          case u'b': state = B; break;
          case u'f': state = F; break;
          case u'i': state = I; break;
          case u'u': state = U; break;
          case u's': state = S; break;
          case u'c': state = C; break;
          case u'a': state = A; break;
          case u't': state = T; break;
          case u'd': state = D; break;
          case u'/': state = Slash; break;
          default: notATag(); break;
        }
        break;

      case B:
        if (c == u'>') return emit(NamedTagKind(B));
        if (l == u'r')
          state = Br;
        else if (l == u'c') {
          value.Variant = true;
          state = C;
        } else
          reset = true;
        break;

      case F:
        if (l == u's')
          state = Fs;
        else if (l == u'c')
          state = C;
        else
          reset = true;
        break;
      case Fs:
        if (c == u':')
          state = FsColon;
        else
          reset = true;
        break;
      case FsColon:
        if (IsDigit(c)) {
          collect(c);
          state = FsDigits;
        } else
          reset = true;
        break;

      case C:
        if (c == u':')
          state = CColon;
        else
          reset = true;
        break;
      case CColon:
        if (c == u'$') {
          value.Notation = TValueNotation::Hex;
          state = CHex;
        } else if (IsDigit(c)) {
          collect(c);
          value.Notation = TValueNotation::Dec;
          state = CDec;
        } else if (l == u'c') {
          collect(c);
          value.Notation = TValueNotation::Name;
          state = CName;
        } else
          reset = true;
        break;

      case T:
        if (c == u':')
          state = TColon;
        else if (c == u'f') {  // lower case only
          value.Variant = true;
          state = Tf;
        } else if (c == u'>')
          return evalTab();
        else
          reset = true;
        break;
      case Tf:
        if (c == u':')
          state = TColon;
        else
          reset = true;
        break;
      case TColon:
        if (c == u'$') {
          value.TabHex = true;
          state = THex;
        } else if (IsDigit(c)) {
          collect(c);
          state = TDec;
        } else
          reset = true;
        break;

      case FsDigits:
        if (IsDigit(c))
          collect(c);
        else if (IsWhite(c))
          state = FsGap;
        else if (c == u'>')
          return evalFontSize();
        else
          reset = true;
        break;
      case FsGap:
        if (c == u'>') return evalFontSize();
        reset = true;
        break;
      case CHex:
        if (IsHex(c))
          collect(c);
        else if (IsWhite(c))
          state = CGap;
        else if (c == u'>')
          return evalColor();
        else
          reset = true;
        break;
      case CDec:
        if (IsDigit(c))
          collect(c);
        else if (IsWhite(c))
          state = CGap;
        else if (c == u'>')
          return evalColor();
        else
          reset = true;
        break;
      case CName:
        if (IsLetter(c))
          collect(c);
        else if (IsWhite(c))
          state = CGap;
        else if (c == u'>')
          return evalColor();
        else
          reset = true;
        break;
      case CGap:
        if (c == u'>') return evalColor();
        reset = true;
        break;
      case TDec:
        if (IsDigit(c))
          collect(c);
        else if (IsWhite(c))
          state = TGap;
        else if (c == u'>')
          return evalTab();
        else
          reset = true;
        break;
      case THex:
        if (IsHex(c))
          collect(c);
        else if (IsWhite(c))
          state = TGap;
        else if (c == u'>')
          return evalTab();
        else
          reset = true;
        break;
      case TGap:
        if (c == u'>') return evalTab();
        reset = true;
        break;
      // A whole tag name: only '>' may follow.
      case Br:
      case I:
      case U:
      case S:
      case A:
      case Dsp:
      case SBc:
      case SI:
      case SU:
      case SS:
      case SA:
      case SFs:
      case SC:
        if (c == u'>') return emit(NamedTagKind(state));
        reset = true;
        break;

      case D:
        if (l == u's')
          state = Ds;
        else
          reset = true;
        break;
      case Ds:
        if (l == u'p')
          state = Dsp;
        else
          reset = true;
        break;

      case Slash:
        if (IsWhite(c)) break;  // stay
        switch (l) {
          case u'b': state = SB; break;
          case u'i': state = SI; break;
          case u'u': state = SU; break;
          case u's': state = SS; break;
          case u'c': state = SC; break;
          case u'a': state = SA; break;
          case u'f': state = SF; break;
          default: notATag(); break;  // also for '<'
        }
        break;
      case SB:
        if (c == u'>') return emit(NamedTagKind(SB));
        if (l == u'c')
          state = SBc;
        else
          reset = true;
        break;
      case SF:
        if (l == u's')
          state = SFs;
        else if (l == u'c')
          state = SC;
        else
          reset = true;
        break;
    }
    if (reset) {
      Observer.Broken(i, state);
      state = Outside;  // Token.Kind and the token start stay
    }
    ++i;  // every transition that gets here consumes
  }

  // Step 5: end of the caption. The complete states never remain here (they
  // are evaluated at their '>'), so only a pending word or run, or a tag
  // still being read, can be left.
  if (state != Outside && state != Space) Observer.Open(n, state);
  Pos = n + 1;
  if (Token.Kind == tkNone) return false;
  if (Token.Kind == tkText)
    decodeWord(n);
  else
    Token.Text.assign(Source.substr(start));  // a run: its raw characters
  return true;
}

}  // namespace kx::detail
