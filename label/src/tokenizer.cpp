// The markup tokenizer: a character-driven state machine that
// cuts a caption into words, white-space runs and tags, one token per call.
//
// The four "complete" states of the state machine (after the '>' of a value
// tag or of <dsp>) evaluate their tag on the next character without
// consuming it, or at the end of the caption; both ways give the same token
// and the same Pos, so this implementation evaluates right after the '>'.
#include <cstdint>
#include <string>
#include <string_view>

#include "kxlabel/markup.h"

namespace kx {

namespace {

enum class TState : std::uint8_t {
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

enum class TValueForm : std::uint8_t { Hex, Dec, Name };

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

// Value texts hold digits only when these run; at most 4 characters.
bool ReadDecimal(const std::string& s, std::size_t maxLen, std::int32_t& value) {
  if (s.empty() || s.size() > maxLen) return false;
  std::int32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

bool ReadHex(const std::string& s, std::size_t maxLen, std::int32_t& value) {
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

}  // namespace

const char* TokenKindName(TTokenKind kind) {
  static constexpr const char* kNames[kTokenKindCount] = {
      "tkNone",      "tkText",         "tkBold",        "tkBoldEnd",      "tkItalic",       "tkItalicEnd",
      "tkUnderline", "tkUnderlineEnd", "tkStrikeOut",   "tkStrikeOutEnd", "tkFontColor",    "tkFontColorEnd",
      "tkLink",      "tkLinkEnd",      "tkSpace",       "tkBreak",        "tkTab",          "tkTabFixed",
      "tkDSP",       "tkFontSize",     "tkFontSizeEnd", "tkBackColor",    "tkBackColorEnd",
  };
  const auto k = static_cast<std::int32_t>(kind);
  if (k < 0 || k >= kTokenKindCount) return "tkUnknown";
  return kNames[k];
}

bool GetNextToken(std::u16string_view Source, std::size_t& Pos, TToken& Token) {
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
  TState state = TState::Outside;
  std::string value;  // collected value characters, as classified
  TValueForm form = TValueForm::Dec;
  bool variant = false;  // <bc (background) or <tf (fixed tab)
  bool tabHex = false;   // the tab value was written after '$'

  auto finishWord = [&]() {
    Token.Text = DecodeEntities(Source.substr(start, i - start));
    Pos = i + 1;
    return true;
  };
  auto emit = [&](TTokenKind kind) {  // consumes the '>'
    Token.Kind = kind;
    Pos = i + 2;
    return true;
  };
  auto evalColor = [&]() {
    Token.Kind = tkText;
    TColor color = 0;
    bool ok = false;
    switch (form) {
      case TValueForm::Hex: ok = HexStrToColor(value, color); break;
      case TValueForm::Dec: ok = DecStrToColor(value, color); break;
      case TValueForm::Name: ok = ColorNameToColor(value, color); break;
    }
    if (ok) {
      Token.Value = color;
      Token.Kind = variant ? tkBackColor : tkFontColor;
    }
    Pos = i + 2;
    return true;
  };
  auto evalFontSize = [&]() {
    Token.Kind = tkText;
    std::int32_t size = 0;
    if (ReadDecimal(value, 3, size)) {
      Token.Value = size;
      Token.Kind = tkFontSize;
    }
    Pos = i + 2;
    return true;
  };
  auto evalTab = [&]() {
    Token.Kind = tkText;
    std::int32_t tab = 0;
    if (!tabHex && value.empty()) {  // <t>
      Token.Kind = tkTab;
    } else if (tabHex ? ReadHex(value, 4, tab) : ReadDecimal(value, 4, tab)) {
      Token.Value = tab;
      Token.Kind = variant ? tkTabFixed : tkTab;
    }
    Pos = i + 2;
    return true;
  };

  while (i < n) {
    const char16_t c = Classify(Source[i]);
    const char16_t l = Lower(c);
    // "go to" / "stay" transitions consume the character and continue; a
    // character not listed for a state resets (consume, go outside).
    bool reset = false;
    switch (state) {
      case TState::Outside:
        if (c == u'<') {
          if (Token.Kind == tkText) return finishWord();
          value.clear();
          variant = false;
          tabHex = false;
          state = TState::Lt;
        } else if (IsWhite(c)) {
          if (Token.Kind == tkText) return finishWord();
          Token.Kind = tkSpace;
          AppendWhite(Token.Text, c);
          state = TState::Space;
        } else {
          Token.Kind = tkText;
        }
        break;

      case TState::Space:
        if (!IsWhite(c)) {
          Pos = i + 1;
          return true;
        }
        AppendWhite(Token.Text, c);
        break;

      case TState::Lt:
        if (IsWhite(c) || c == u'<') break;  // stay
        switch (l) {
          case u'b': state = TState::B; break;
          case u'f': state = TState::F; break;
          case u'i': state = TState::I; break;
          case u'u': state = TState::U; break;
          case u's': state = TState::S; break;
          case u'c': state = TState::C; break;
          case u'a': state = TState::A; break;
          case u't': state = TState::T; break;
          case u'd': state = TState::D; break;
          case u'/': state = TState::Slash; break;
          default:  // becomes a word
            Token.Kind = tkText;
            state = TState::Outside;
            break;
        }
        break;

      case TState::B:
        if (c == u'>') return emit(tkBold);
        if (l == u'r')
          state = TState::Br;
        else if (l == u'c') {
          variant = true;
          state = TState::C;
        } else
          reset = true;
        break;
      case TState::Br:
        if (c == u'>') return emit(tkBreak);
        reset = true;
        break;
      case TState::I:
        if (c == u'>') return emit(tkItalic);
        reset = true;
        break;
      case TState::U:
        if (c == u'>') return emit(tkUnderline);
        reset = true;
        break;
      case TState::S:
        if (c == u'>') return emit(tkStrikeOut);
        reset = true;
        break;
      case TState::A:
        if (c == u'>') return emit(tkLink);
        reset = true;
        break;

      case TState::F:
        if (l == u's')
          state = TState::Fs;
        else if (l == u'c')
          state = TState::C;
        else
          reset = true;
        break;
      case TState::Fs:
        if (c == u':')
          state = TState::FsColon;
        else
          reset = true;
        break;
      case TState::FsColon:
        if (IsDigit(c)) {
          value.push_back(static_cast<char>(c));
          state = TState::FsDigits;
        } else
          reset = true;
        break;
      case TState::FsDigits:
        if (IsDigit(c))
          value.push_back(static_cast<char>(c));
        else if (IsWhite(c))
          state = TState::FsGap;
        else if (c == u'>')
          return evalFontSize();
        else
          reset = true;
        break;
      case TState::FsGap:
        if (c == u'>') return evalFontSize();
        reset = true;
        break;

      case TState::C:
        if (c == u':')
          state = TState::CColon;
        else
          reset = true;
        break;
      case TState::CColon:
        if (c == u'$') {
          form = TValueForm::Hex;
          state = TState::CHex;
        } else if (IsDigit(c)) {
          value.push_back(static_cast<char>(c));
          form = TValueForm::Dec;
          state = TState::CDec;
        } else if (l == u'c') {
          value.push_back(static_cast<char>(c));
          form = TValueForm::Name;
          state = TState::CName;
        } else
          reset = true;
        break;
      case TState::CHex:
        if (IsHex(c))
          value.push_back(static_cast<char>(c));
        else if (IsWhite(c))
          state = TState::CGap;
        else if (c == u'>')
          return evalColor();
        else
          reset = true;
        break;
      case TState::CDec:
        if (IsDigit(c))
          value.push_back(static_cast<char>(c));
        else if (IsWhite(c))
          state = TState::CGap;
        else if (c == u'>')
          return evalColor();
        else
          reset = true;
        break;
      case TState::CName:
        if (IsLetter(c))
          value.push_back(static_cast<char>(c));
        else if (IsWhite(c))
          state = TState::CGap;
        else if (c == u'>')
          return evalColor();
        else
          reset = true;
        break;
      case TState::CGap:
        if (c == u'>') return evalColor();
        reset = true;
        break;

      case TState::T:
        if (c == u':')
          state = TState::TColon;
        else if (c == u'f') {  // lower case only
          variant = true;
          state = TState::Tf;
        } else if (c == u'>')
          return evalTab();
        else
          reset = true;
        break;
      case TState::Tf:
        if (c == u':')
          state = TState::TColon;
        else
          reset = true;
        break;
      case TState::TColon:
        if (c == u'$') {
          tabHex = true;
          state = TState::THex;
        } else if (IsDigit(c)) {
          value.push_back(static_cast<char>(c));
          state = TState::TDec;
        } else
          reset = true;
        break;
      case TState::TDec:
        if (IsDigit(c))
          value.push_back(static_cast<char>(c));
        else if (IsWhite(c))
          state = TState::TGap;
        else if (c == u'>')
          return evalTab();
        else
          reset = true;
        break;
      case TState::THex:
        if (IsHex(c))
          value.push_back(static_cast<char>(c));
        else if (IsWhite(c))
          state = TState::TGap;
        else if (c == u'>')
          return evalTab();
        else
          reset = true;
        break;
      case TState::TGap:
        if (c == u'>') return evalTab();
        reset = true;
        break;

      case TState::D:
        if (l == u's')
          state = TState::Ds;
        else
          reset = true;
        break;
      case TState::Ds:
        if (l == u'p')
          state = TState::Dsp;
        else
          reset = true;
        break;
      case TState::Dsp:
        if (c == u'>') return emit(tkDSP);
        reset = true;
        break;

      case TState::Slash:
        if (IsWhite(c)) break;  // stay
        switch (l) {
          case u'b': state = TState::SB; break;
          case u'i': state = TState::SI; break;
          case u'u': state = TState::SU; break;
          case u's': state = TState::SS; break;
          case u'c': state = TState::SC; break;
          case u'a': state = TState::SA; break;
          case u'f': state = TState::SF; break;
          default:  // becomes a word (also for '<')
            Token.Kind = tkText;
            state = TState::Outside;
            break;
        }
        break;
      case TState::SB:
        if (c == u'>') return emit(tkBoldEnd);
        if (l == u'c')
          state = TState::SBc;
        else
          reset = true;
        break;
      case TState::SBc:
        if (c == u'>') return emit(tkBackColorEnd);
        reset = true;
        break;
      case TState::SI:
        if (c == u'>') return emit(tkItalicEnd);
        reset = true;
        break;
      case TState::SU:
        if (c == u'>') return emit(tkUnderlineEnd);
        reset = true;
        break;
      case TState::SS:
        if (c == u'>') return emit(tkStrikeOutEnd);
        reset = true;
        break;
      case TState::SA:
        if (c == u'>') return emit(tkLinkEnd);
        reset = true;
        break;
      case TState::SF:
        if (l == u's')
          state = TState::SFs;
        else if (l == u'c')
          state = TState::SC;
        else
          reset = true;
        break;
      case TState::SFs:
        if (c == u'>') return emit(tkFontSizeEnd);
        reset = true;
        break;
      case TState::SC:
        if (c == u'>') return emit(tkFontColorEnd);
        reset = true;
        break;
    }
    if (reset) state = TState::Outside;  // Token.Kind and the token start stay
    ++i;                                 // every transition that gets here consumes
  }

  // Step 5: end of the caption. The complete states never remain here (they
  // are evaluated at their '>'), so only a pending word or run can be left.
  Pos = n + 1;
  if (Token.Kind == tkNone) return false;
  if (Token.Kind == tkText)
    Token.Text = DecodeEntities(Source.substr(start));
  else
    Token.Text.assign(Source.substr(start));  // a run: its raw characters
  return true;
}

}  // namespace kx
