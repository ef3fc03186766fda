// Markup diagnostics. The caption is cut by GetNextToken; the raw
// characters of every token are then read again by a small re-reader that
// follows the tokenizer's transition table and notes each tag attempt in the
// token: where it began, which character ended it and in which state. The
// token the tokenizer returned decides what became of those attempts (shown
// as part of a word, vanished, or the tag itself), so a finding is only ever
// reported for what the tokenizer really did. The re-reader must agree with
// the tokenizer on the token's kind; where it would not, the token's
// attempts are not reported at all rather than reported wrongly.
#include "kxlabel/diagnostics.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kxlabel/markup.h"
#include "kxlabel/types.h"

namespace kx {

namespace {

// The states of one tag attempt, as in the tokenizer (a white-space run is
// not followed: the rest of its token is white space by construction).
enum class TState : std::uint8_t {
  Outside,
  Lt,
  B,
  Br,
  I,
  U,
  S,
  A,
  F,
  Fs,
  FsColon,
  FsDigits,
  FsGap,
  C,
  CColon,
  CHex,
  CDec,
  CName,
  CGap,
  T,
  Tf,
  TColon,
  TDec,
  THex,
  TGap,
  D,
  Ds,
  Dsp,
  Slash,
  SB,
  SBc,
  SI,
  SU,
  SS,
  SA,
  SF,
  SFs,
  SC,
};

enum class TValueForm : std::uint8_t { Hex, Dec, Name };

inline char16_t Classify(char16_t c) { return c > 0xFF ? u'a' : c; }
inline char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
inline bool IsWhite(char16_t c) { return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20; }
inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool IsHex(char16_t c) { return IsDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); }
inline bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// How a tag attempt ended.
enum class TEnd : std::uint8_t {
  Broke,    // a character the state does not accept: consumed, back outside
  NotATag,  // '<' or '</' followed by something that starts no name: a word begins
  Tag,      // a complete tag (its value may still be invalid)
  Open,     // the token ended inside it (only at the end of the caption)
};

struct TAttempt {
  std::size_t Start = 0;  // index of its '<'
  std::size_t Stop = 0;   // index of the character that ended it; the caption length for Open
  TEnd End = TEnd::Open;
  TState State = TState::Lt;    // the state that character met
  std::size_t ExtraLt = kNone;  // the first and the last '<' skipped before the tag name
  std::size_t LastExtraLt = kNone;
  // For a complete tag: the kind it gives (tkText for an invalid value) and,
  // when the value is invalid, why.
  TTokenKind Kind = tkNone;
  std::string Reason;
};

struct TReading {
  std::vector<TAttempt> Attempts;
  TTokenKind Kind = tkNone;  // what the span reads as: tkText, tkSpace, a tag kind, or tkNone
  bool InvalidValue = false;
};

std::string Count(std::size_t N, const char* What) { return std::to_string(N) + " " + What; }

// Reads the span [From, To) of Src the way one GetNextToken call reads it.
TReading Reread(std::u16string_view Src, std::size_t From, std::size_t To) {
  TReading R;
  TState State = TState::Outside;
  std::string Value;  // collected value characters, as classified
  std::u16string_view RawValue;
  std::size_t ValueFrom = 0;
  TValueForm Form = TValueForm::Dec;
  bool Variant = false;
  bool TabHex = false;

  auto Collect = [&](std::size_t I, char16_t C) {
    if (Value.empty()) ValueFrom = I;
    Value.push_back(static_cast<char>(C));
    RawValue = Src.substr(ValueFrom, I + 1 - ValueFrom);
  };
  auto Finish = [&](std::size_t I, TEnd End, TState At) {
    TAttempt& A = R.Attempts.back();
    A.Stop = I;
    A.End = End;
    A.State = At;
  };
  auto Emit = [&](std::size_t I, TTokenKind Kind) {
    Finish(I, TEnd::Tag, State);
    R.Attempts.back().Kind = Kind;
    R.Kind = Kind;
  };
  auto Invalid = [&](std::size_t I, std::string Reason) {
    Emit(I, tkText);
    R.Attempts.back().Reason = std::move(Reason);
    R.InvalidValue = true;
  };
  auto Raw = [&] { return "'" + WideToUtf8(RawValue) + "'"; };

  auto EvalColor = [&](std::size_t I) {
    TColor Color = 0;
    switch (Form) {
      case TValueForm::Hex:
        if (HexStrToColor(Value, Color)) return Emit(I, Variant ? tkBackColor : tkFontColor);
        if (Value.empty()) return Invalid(I, "no hexadecimal digit after '$'");
        return Invalid(I, Count(Value.size(), "hexadecimal digits; a colour has at most 6"));
      case TValueForm::Dec:
        if (DecStrToColor(Value, Color)) return Emit(I, Variant ? tkBackColor : tkFontColor);
        return Invalid(I, Count(Value.size(), "decimal digits; a colour has at most 8"));
      case TValueForm::Name:
        if (ColorNameToColor(Value, Color)) return Emit(I, Variant ? tkBackColor : tkFontColor);
        return Invalid(I, "unknown colour name " + Raw());
    }
  };
  auto EvalFontSize = [&](std::size_t I) {
    if (!Value.empty() && Value.size() <= 3) return Emit(I, tkFontSize);
    return Invalid(I, Count(Value.size(), "digits; a font size has at most 3 (0 to 999)"));
  };
  auto EvalTab = [&](std::size_t I) {
    if (!TabHex && Value.empty()) return Emit(I, tkTab);
    if (!Value.empty() && Value.size() <= 4) return Emit(I, Variant ? tkTabFixed : tkTab);
    if (TabHex && Value.empty()) return Invalid(I, "no hexadecimal digit after '$'");
    if (TabHex) return Invalid(I, Count(Value.size(), "hexadecimal digits; a tab position has at most 4"));
    return Invalid(I, Count(Value.size(), "digits; a tab position has at most 4 (0 to 9999)"));
  };

  for (std::size_t I = From; I < To; ++I) {
    const char16_t c = Classify(Src[I]);
    const char16_t l = Lower(c);
    bool Reset = false;
    switch (State) {
      case TState::Outside:
        if (c == u'<') {
          R.Attempts.push_back(TAttempt{});
          R.Attempts.back().Start = I;
          Value.clear();
          RawValue = {};
          Variant = false;
          TabHex = false;
          State = TState::Lt;
          break;
        }
        // A word or a white-space run: the rest of the span is that.
        R.Kind = IsWhite(c) ? tkSpace : tkText;
        return R;

      case TState::Lt:
        if (IsWhite(c)) break;
        if (c == u'<') {
          if (R.Attempts.back().ExtraLt == kNone) R.Attempts.back().ExtraLt = I;
          R.Attempts.back().LastExtraLt = I;
          break;
        }
        switch (l) {
          case u'b': State = TState::B; break;
          case u'f': State = TState::F; break;
          case u'i': State = TState::I; break;
          case u'u': State = TState::U; break;
          case u's': State = TState::S; break;
          case u'c': State = TState::C; break;
          case u'a': State = TState::A; break;
          case u't': State = TState::T; break;
          case u'd': State = TState::D; break;
          case u'/': State = TState::Slash; break;
          default:
            Finish(I, TEnd::NotATag, State);
            R.Kind = tkText;
            return R;
        }
        break;

      case TState::B:
        if (c == u'>') {
          Emit(I, tkBold);
          return R;
        }
        if (l == u'r')
          State = TState::Br;
        else if (l == u'c') {
          Variant = true;
          State = TState::C;
        } else
          Reset = true;
        break;
      case TState::Br:
      case TState::I:
      case TState::U:
      case TState::S:
      case TState::A:
      case TState::Dsp:
      case TState::SBc:
      case TState::SI:
      case TState::SU:
      case TState::SS:
      case TState::SA:
      case TState::SFs:
      case TState::SC:
        if (c == u'>') {
          static constexpr struct {
            TState State;
            TTokenKind Kind;
          } kEmits[] = {
              {TState::Br, tkBreak},         {TState::I, tkItalic},     {TState::U, tkUnderline},
              {TState::S, tkStrikeOut},      {TState::A, tkLink},       {TState::Dsp, tkDSP},
              {TState::SBc, tkBackColorEnd}, {TState::SI, tkItalicEnd}, {TState::SU, tkUnderlineEnd},
              {TState::SS, tkStrikeOutEnd},  {TState::SA, tkLinkEnd},   {TState::SFs, tkFontSizeEnd},
              {TState::SC, tkFontColorEnd},
          };
          for (const auto& E : kEmits)
            if (E.State == State) Emit(I, E.Kind);
          return R;
        }
        Reset = true;
        break;

      case TState::F:
        if (l == u's')
          State = TState::Fs;
        else if (l == u'c')
          State = TState::C;
        else
          Reset = true;
        break;
      case TState::Fs:
        if (c == u':')
          State = TState::FsColon;
        else
          Reset = true;
        break;
      case TState::FsColon:
        if (IsDigit(c)) {
          Collect(I, c);
          State = TState::FsDigits;
        } else
          Reset = true;
        break;
      case TState::FsDigits:
        if (IsDigit(c))
          Collect(I, c);
        else if (IsWhite(c))
          State = TState::FsGap;
        else if (c == u'>') {
          EvalFontSize(I);
          return R;
        } else
          Reset = true;
        break;
      case TState::FsGap:
        if (c == u'>') {
          EvalFontSize(I);
          return R;
        }
        Reset = true;
        break;

      case TState::C:
        if (c == u':')
          State = TState::CColon;
        else
          Reset = true;
        break;
      case TState::CColon:
        if (c == u'$') {
          Form = TValueForm::Hex;
          State = TState::CHex;
        } else if (IsDigit(c)) {
          Collect(I, c);
          Form = TValueForm::Dec;
          State = TState::CDec;
        } else if (l == u'c') {
          Collect(I, c);
          Form = TValueForm::Name;
          State = TState::CName;
        } else
          Reset = true;
        break;
      case TState::CHex:
      case TState::CDec:
      case TState::CName: {
        const bool Accepts = State == TState::CHex ? IsHex(c) : State == TState::CDec ? IsDigit(c) : IsLetter(c);
        if (Accepts)
          Collect(I, c);
        else if (IsWhite(c))
          State = TState::CGap;
        else if (c == u'>') {
          EvalColor(I);
          return R;
        } else
          Reset = true;
        break;
      }
      case TState::CGap:
        if (c == u'>') {
          EvalColor(I);
          return R;
        }
        Reset = true;
        break;

      case TState::T:
        if (c == u':')
          State = TState::TColon;
        else if (c == u'f') {
          Variant = true;
          State = TState::Tf;
        } else if (c == u'>') {
          EvalTab(I);
          return R;
        } else
          Reset = true;
        break;
      case TState::Tf:
        if (c == u':')
          State = TState::TColon;
        else
          Reset = true;
        break;
      case TState::TColon:
        if (c == u'$') {
          TabHex = true;
          State = TState::THex;
        } else if (IsDigit(c)) {
          Collect(I, c);
          State = TState::TDec;
        } else
          Reset = true;
        break;
      case TState::TDec:
      case TState::THex:
        if (State == TState::TDec ? IsDigit(c) : IsHex(c))
          Collect(I, c);
        else if (IsWhite(c))
          State = TState::TGap;
        else if (c == u'>') {
          EvalTab(I);
          return R;
        } else
          Reset = true;
        break;
      case TState::TGap:
        if (c == u'>') {
          EvalTab(I);
          return R;
        }
        Reset = true;
        break;

      case TState::D:
        if (l == u's')
          State = TState::Ds;
        else
          Reset = true;
        break;
      case TState::Ds:
        if (l == u'p')
          State = TState::Dsp;
        else
          Reset = true;
        break;

      case TState::Slash:
        if (IsWhite(c)) break;
        switch (l) {
          case u'b': State = TState::SB; break;
          case u'i': State = TState::SI; break;
          case u'u': State = TState::SU; break;
          case u's': State = TState::SS; break;
          case u'c': State = TState::SC; break;
          case u'a': State = TState::SA; break;
          case u'f': State = TState::SF; break;
          default:
            Finish(I, TEnd::NotATag, State);
            R.Kind = tkText;
            return R;
        }
        break;
      case TState::SB:
        if (c == u'>') {
          Emit(I, tkBoldEnd);
          return R;
        }
        if (l == u'c')
          State = TState::SBc;
        else
          Reset = true;
        break;
      case TState::SF:
        if (l == u's')
          State = TState::SFs;
        else if (l == u'c')
          State = TState::SC;
        else
          Reset = true;
        break;
    }
    if (Reset) {
      Finish(I, TEnd::Broke, State);
      State = TState::Outside;
    }
  }
  // The span ended inside an attempt: only at the end of the caption.
  if (State != TState::Outside) Finish(To, TEnd::Open, State);
  return R;
}

// Text for a message: control characters escaped, at most 32 code units.
std::string Quoted(std::u16string_view Text) {
  constexpr std::size_t kMax = 32;
  bool Cut = false;
  if (Text.size() > kMax) {
    std::size_t K = kMax;
    if (Text[K - 1] >= 0xD800 && Text[K - 1] <= 0xDBFF) --K;  // keep a surrogate pair whole
    Text = Text.substr(0, K);
    Cut = true;
  }
  std::u16string Shown;
  for (const char16_t C : Text) {
    if (C >= 0x20 && C != 0x7F) {
      Shown.push_back(C);
      continue;
    }
    const char* Escape = C == u'\n' ? "\\n" : C == u'\r' ? "\\r" : C == u'\t' ? "\\t" : nullptr;
    std::string E;
    if (Escape != nullptr) {
      E = Escape;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      E = "\\u00";
      E += kHex[(C >> 4) & 0xF];
      E += kHex[C & 0xF];
    }
    Shown.append(E.begin(), E.end());
  }
  return "'" + WideToUtf8(Shown) + (Cut ? "...'" : "'");
}

// One character named for a message.
std::string CharName(char16_t C) {
  if (C == u' ' || C == u'\t') return "white space";
  if (C == u'\n' || C == u'\r') return "a line break";
  return Quoted(std::u16string_view(&C, 1));
}

bool IsNameEnd(TState S) {
  switch (S) {
    case TState::B:
    case TState::Br:
    case TState::I:
    case TState::U:
    case TState::S:
    case TState::A:
    case TState::T:
    case TState::Dsp:
    case TState::SB:
    case TState::SBc:
    case TState::SI:
    case TState::SU:
    case TState::SS:
    case TState::SA:
    case TState::SFs:
    case TState::SC: return true;
    default: return false;
  }
}

// Why the character at Stop broke the attempt.
std::string WhyBroken(std::u16string_view Src, const TAttempt& A) {
  const char16_t Raw = Src[A.Stop];
  const char16_t c = Classify(Raw);
  const TState S = A.State;
  if (c == u'<') return "'<' inside a tag starts nothing";
  if (IsWhite(c)) {
    switch (S) {
      case TState::FsColon:
      case TState::CColon:
      case TState::TColon: return "no white space may stand before a value";
      case TState::FsGap:
      case TState::CGap:
      case TState::TGap: return "at most one white-space character may stand between a value and '>'";
      default:
        return IsNameEnd(S) ? "no white space may stand between a tag name and '>'"
                            : "no white space may stand inside a tag name";
    }
  }
  if (S == TState::T && c == u'F') return "the 'f' of <tf:n> must be lower case";
  if (S == TState::SB && Lower(c) == u'r') return "<br> has no closing tag";
  switch (S) {
    case TState::FsColon: return c == u'>' ? "the font size is missing" : "a font size is written in decimal digits";
    case TState::TColon:
      return c == u'>' ? "the tab position is missing"
                       : "a tab position is written in digits or as '$' and hexadecimal digits";
    case TState::CColon:
      if (c == u'>') return "the colour is missing";
      if (IsLetter(c)) return "colour names start with 'cl' (clRed, clSkyBlue, ...)";
      return "a colour is written as '$' and hexadecimal digits, as decimal digits or as a name such as clRed";
    case TState::FsDigits:
    case TState::CDec:
    case TState::TDec: return CharName(Raw) + " is not a decimal digit";
    case TState::CHex:
    case TState::THex: return CharName(Raw) + " is not a hexadecimal digit";
    case TState::CName: return CharName(Raw) + " is not a letter; colour names are letters only";
    case TState::FsGap:
    case TState::CGap:
    case TState::TGap: return "only '>' may follow the white space after a value";
    case TState::Fs:
    case TState::C:
    case TState::Tf:
      return c == u'>' ? "the tag needs ':' and a value" : "unexpected " + CharName(Raw) + "; expected ':'";
    default: return "unexpected " + CharName(Raw);
  }
}

const char* ClosedWhat(TTokenKind Kind) {
  switch (Kind) {
    case tkBoldEnd: return "bold is off";
    case tkItalicEnd: return "italic is off";
    case tkUnderlineEnd: return "underline is off";
    case tkStrikeOutEnd: return "strike-out is off";
    case tkFontColorEnd: return "no font colour is open";
    case tkBackColorEnd: return "no background colour is open";
    case tkFontSizeEnd: return "no font size is open";
    case tkLinkEnd: return "not inside a link";
    default: return "nothing is open";
  }
}

class TChecker {
 public:
  explicit TChecker(std::u16string_view Src) : FSrc(Src) {}

  std::vector<TMarkupDiagnostic> Run() {
    std::size_t Pos = 1;
    TToken Token;
    const std::size_t N = FSrc.size();
    while (Pos <= N) {
      const std::size_t From = Pos - 1;
      const bool Got = GetNextToken(FSrc, Pos, Token);
      const std::size_t To = Got ? Pos - 1 : N;
      const TReading R = Reread(FSrc, From, To);
      const bool Agrees = Got ? R.Kind == Token.Kind : R.Kind == tkNone;
      if (Agrees) ReportAttempts(R, Got ? Token.Kind : tkNone, To == N);
      if (!Got) break;
      if (Agrees && Token.Kind == tkText && !R.InvalidValue) CheckEntities(From, To);
      std::size_t TagFrom = From;
      if (Agrees && !R.Attempts.empty() && R.Attempts.back().End == TEnd::Tag) TagFrom = R.Attempts.back().Start;
      Track(Token.Kind, TagFrom, To);
      if (Pos <= From + 1) break;  // never stall, whatever the tokenizer does
    }
    ReportUnclosed();
    std::stable_sort(FOut.begin(), FOut.end(),
                     [](const TMarkupDiagnostic& X, const TMarkupDiagnostic& Y) { return X.Pos < Y.Pos; });
    PlaceLines();
    return std::move(FOut);
  }

 private:
  struct TOpen {
    std::size_t From = 0;
    std::size_t To = 0;
  };

  void Add(TDiagnosticCode Code, std::size_t From, std::size_t To, std::string Message) {
    TMarkupDiagnostic D;
    D.Code = Code;
    D.Pos = From + 1;
    D.Length = std::max<std::size_t>(1, To - From);
    D.Message = std::move(Message);
    FOut.push_back(std::move(D));
  }

  std::string Text(std::size_t From, std::size_t To) const { return Quoted(FSrc.substr(From, To - From)); }

  void ReportAttempts(const TReading& R, TTokenKind Kind, bool AtEnd) {
    const bool Word = Kind == tkText && !R.InvalidValue;
    for (const TAttempt& A : R.Attempts) {
      switch (A.End) {
        case TEnd::NotATag: {
          const bool Closing = A.State == TState::Slash;
          std::string M = Text(A.Start, A.Stop + 1) + (Closing ? " starts no closing tag" : " starts no tag");
          const char16_t Next = Lower(Classify(FSrc[A.Stop]));
          if (Closing && (Next == u't' || Next == u'd')) M += " (<t>, <tf:n> and <dsp> have no closing tag)";
          M += "; shown as text";
          if (!Closing) M += " (write &lt; for a literal '<')";
          Add(TDiagnosticCode::NotATag, A.Start, A.Stop + 1, std::move(M));
          break;
        }
        case TEnd::Broke: {
          std::string M = "broken tag " + Text(A.Start, A.Stop) + ": " + WhyBroken(FSrc, A);
          if (Word) {
            Add(TDiagnosticCode::TagAsText, A.Start, A.Stop + 1, M + "; shown as text");
          } else if (Kind == tkSpace && AtEnd) {
            Add(TDiagnosticCode::TagVanished, A.Start, A.Stop + 1,
                M + "; its characters vanish into the white space that ends the caption");
          } else {
            Add(TDiagnosticCode::TagVanished, A.Start, A.Stop + 1, M + "; its characters vanish");
          }
          break;
        }
        case TEnd::Tag:
          if (A.ExtraLt != kNone)
            Add(TDiagnosticCode::StrayLt, A.ExtraLt, A.LastExtraLt + 1,
                "extra '<' in " + Text(A.Start, A.Stop + 1) + " is ignored (write &lt; for a literal '<')");
          if (R.InvalidValue)
            Add(TDiagnosticCode::InvalidValue, A.Start, A.Stop + 1,
                Text(A.Start, A.Stop + 1) + " shows nothing and changes nothing: " + A.Reason);
          break;
        case TEnd::Open:
          Add(TDiagnosticCode::IncompleteTag, A.Start, A.Stop,
              "incomplete tag " + Text(A.Start, A.Stop) + " at the end of the caption vanishes");
          break;
      }
    }
  }

  // Mirrors DecodeEntities over the raw characters of a word.
  void CheckEntities(std::size_t From, std::size_t To) {
    std::size_t I = From;
    while (I < To) {
      if (FSrc[I] != u'&') {
        ++I;
        continue;
      }
      std::size_t J = I + 1;
      while (J < To && FSrc[J] != u';' && FSrc[J] != u'&') ++J;
      if (J >= To) return;    // no ';' left: the rest stands as it is
      if (FSrc[J] == u'&') {  // a second '&': the first stays as it is
        I = J;
        continue;
      }
      const std::u16string_view Name = FSrc.substr(I + 1, J - I - 1);
      std::u16string Lowered(Name);
      for (char16_t& C : Lowered)
        if (C >= u'A' && C <= u'Z') C = static_cast<char16_t>(C + (u'a' - u'A'));
      if (Name.empty()) {
        Add(TDiagnosticCode::UnknownEntity, I, J + 1, "empty entity '&;' shows nothing");
      } else if (EntityNameToText(Lowered) == Lowered) {
        std::string M = "unknown entity " + Text(I, J + 1) + " is shown as " + Quoted(Lowered);
        if (Name[0] == u'#') M += "; there are no numeric entities";
        Add(TDiagnosticCode::UnknownEntity, I, J + 1, std::move(M));
      }
      I = J + 1;
    }
  }

  void Unmatched(TTokenKind Kind, std::size_t From, std::size_t To) {
    Add(TDiagnosticCode::UnmatchedClose, From, To, Text(From, To) + " closes nothing: " + ClosedWhat(Kind));
  }

  void Switch(int Index, bool On, TTokenKind Kind, std::size_t From, std::size_t To) {
    TOpen& Open = FStyles[Index];
    const bool IsOn = Open.To != 0;
    if (On) {
      if (!IsOn) Open = TOpen{From, To};
    } else if (!IsOn) {
      Unmatched(Kind, From, To);
    } else {
      Open = TOpen{};
    }
  }

  void Pop(std::vector<TOpen>& Stack, TTokenKind Kind, std::size_t From, std::size_t To) {
    if (Stack.empty())
      Unmatched(Kind, From, To);
    else
      Stack.pop_back();
  }

  // Follows the format state as the item builder does.
  void Track(TTokenKind Kind, std::size_t From, std::size_t To) {
    switch (Kind) {
      case tkBold: Switch(0, true, Kind, From, To); break;
      case tkBoldEnd: Switch(0, false, Kind, From, To); break;
      case tkItalic: Switch(1, true, Kind, From, To); break;
      case tkItalicEnd: Switch(1, false, Kind, From, To); break;
      case tkUnderline: Switch(2, true, Kind, From, To); break;
      case tkUnderlineEnd: Switch(2, false, Kind, From, To); break;
      case tkStrikeOut: Switch(3, true, Kind, From, To); break;
      case tkStrikeOutEnd: Switch(3, false, Kind, From, To); break;
      case tkFontColor: FFontColors.push_back(TOpen{From, To}); break;
      case tkFontColorEnd: Pop(FFontColors, Kind, From, To); break;
      case tkBackColor: FBackColors.push_back(TOpen{From, To}); break;
      case tkBackColorEnd: Pop(FBackColors, Kind, From, To); break;
      case tkFontSize: FFontSizes.push_back(TOpen{From, To}); break;
      case tkFontSizeEnd: Pop(FFontSizes, Kind, From, To); break;
      case tkLink:
        ++FLinkCounter;
        if (FLink.To != 0)
          Add(TDiagnosticCode::LinkInLink, From, To,
              Text(From, To) + " inside link " + std::to_string(FLinkCounter - 1) + " ends it and starts link " +
                  std::to_string(FLinkCounter));
        FLink = TOpen{From, To};
        FLinkNumber = FLinkCounter;
        break;
      case tkLinkEnd:
        if (FLink.To == 0)
          Unmatched(Kind, From, To);
        else
          FLink = TOpen{};
        break;
      default: break;
    }
  }

  void ReportUnclosed() {
    auto Open = [this](const TOpen& O, const std::string& Extra) {
      Add(TDiagnosticCode::Unclosed, O.From, O.To,
          Text(O.From, O.To) + Extra + " is still open at the end of the caption");
    };
    for (const TOpen& O : FStyles)
      if (O.To != 0) Open(O, "");
    for (const std::vector<TOpen>* Stack : {&FFontColors, &FBackColors, &FFontSizes})
      for (const TOpen& O : *Stack) Open(O, "");
    if (FLink.To != 0) Open(FLink, " (link " + std::to_string(FLinkNumber) + ")");
  }

  // Findings are sorted by position: one pass gives every line and column.
  void PlaceLines() {
    std::size_t Line = 1;
    std::size_t LineStart = 0;  // index of the first code unit of Line
    std::size_t I = 0;
    for (TMarkupDiagnostic& D : FOut) {
      const std::size_t Index = D.Pos - 1;
      while (I < Index && I < FSrc.size()) {
        const char16_t C = FSrc[I];
        ++I;
        if (C == u'\n' || (C == u'\r' && (I >= FSrc.size() || FSrc[I] != u'\n'))) {
          ++Line;
          LineStart = I;
        }
      }
      D.Line = Line;
      D.Column = Index - LineStart + 1;
    }
  }

  std::u16string_view FSrc;
  std::vector<TMarkupDiagnostic> FOut;
  TOpen FStyles[4];  // bold, italic, underline, strike-out; To == 0 when off
  std::vector<TOpen> FFontColors;
  std::vector<TOpen> FBackColors;
  std::vector<TOpen> FFontSizes;
  TOpen FLink;
  std::int32_t FLinkCounter = 0;
  std::int32_t FLinkNumber = 0;
};

}  // namespace

const char* DiagnosticCodeName(TDiagnosticCode Code) {
  switch (Code) {
    case TDiagnosticCode::NotATag: return "not-a-tag";
    case TDiagnosticCode::TagAsText: return "tag-as-text";
    case TDiagnosticCode::TagVanished: return "tag-vanished";
    case TDiagnosticCode::StrayLt: return "stray-lt";
    case TDiagnosticCode::InvalidValue: return "invalid-value";
    case TDiagnosticCode::UnmatchedClose: return "unmatched-close";
    case TDiagnosticCode::Unclosed: return "unclosed";
    case TDiagnosticCode::LinkInLink: return "link-in-link";
    case TDiagnosticCode::UnknownEntity: return "unknown-entity";
    case TDiagnosticCode::IncompleteTag: return "incomplete-tag";
  }
  return "unknown";
}

std::vector<TMarkupDiagnostic> CheckMarkup(std::u16string_view Caption) { return TChecker(Caption).Run(); }

TLineColumn LineColumnOf(std::u16string_view Text, std::size_t Pos) {
  TLineColumn R;
  const std::size_t Index = Pos == 0 ? 0 : Pos - 1;
  std::size_t LineStart = 0;
  for (std::size_t I = 0; I < Index && I < Text.size(); ++I) {
    const char16_t C = Text[I];
    if (C == u'\n' || (C == u'\r' && (I + 1 >= Text.size() || Text[I + 1] != u'\n'))) {
      ++R.Line;
      LineStart = I + 1;
    }
  }
  R.Column = Index - LineStart + 1;
  return R;
}

}  // namespace kx
