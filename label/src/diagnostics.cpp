// SPDX-License-Identifier: MIT
// Markup diagnostics. The caption is read by the markup's own state machine
// (markup_reader.h), token by token, with an observer that notes each tag
// attempt in the token: where it began, which character ended it and in
// which state, and the entities its word decoding read. The token that
// comes out decides what became of those attempts (shown as part of a
// word, vanished, or the tag itself), so a finding is only ever reported
// for what the label really does.
#include "kxlabel/diagnostics.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entity_reader.h"
#include "kxlabel/markup.h"
#include "kxlabel/types.h"
#include "markup_reader.h"
#include "rich_reader.h"
#include "tag_table.h"

namespace kx {

namespace {

using TState = detail::TMarkupState;
using detail::Classify;
using detail::IsLetter;
using detail::IsWhite;
using detail::Lower;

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
  std::size_t ValueFrom = 0;  // index of the first value character
  detail::TTagValue Value;    // of a complete tag
};

// What the state machine reports while it reads one token.
struct TTokenNotes : detail::TMarkupObserver {
  std::vector<TAttempt> Attempts;
  std::vector<std::pair<std::size_t, std::size_t>> Entities;  // '&' and ';'

  void TagStart(std::size_t Lt) {
    Attempts.emplace_back();
    Attempts.back().Start = Lt;
  }
  void ExtraLt(std::size_t Lt) {
    TAttempt& A = Attempts.back();
    if (A.ExtraLt == kNone) A.ExtraLt = Lt;
    A.LastExtraLt = Lt;
  }
  void ValueChar(std::size_t Index) {
    if (ValueLength++ == 0) Attempts.back().ValueFrom = Index;
  }
  void NotATag(std::size_t Index, TState State) { Finish(Index, TEnd::NotATag, State); }
  void Broken(std::size_t Index, TState State) { Finish(Index, TEnd::Broke, State); }
  void Complete(std::size_t Gt, TState State, const detail::TTagValue& Value) {
    Finish(Gt, TEnd::Tag, State);
    Attempts.back().Value = Value;
  }
  void Open(std::size_t End, TState State) { Finish(End, TEnd::Open, State); }
  void Entity(std::size_t Amp, std::size_t Semicolon) { Entities.emplace_back(Amp, Semicolon); }

  // The last attempt is the token itself: a complete tag.
  bool IsTag() const { return !Attempts.empty() && Attempts.back().End == TEnd::Tag; }

 private:
  void Finish(std::size_t Index, TEnd End, TState State) {
    TAttempt& A = Attempts.back();
    A.Stop = Index;
    A.End = End;
    A.State = State;
    ValueLength = 0;
  }
  std::size_t ValueLength = 0;  // value characters of the attempt being read
};

std::string Count(std::size_t N, const char* What) { return std::to_string(N) + " " + What; }

std::string Quoted(std::u16string_view Text) { return detail::QuotedText(Text); }

}  // namespace

// Text for a message: control characters escaped, at most 32 code units.
std::string detail::QuotedText(std::u16string_view Text) {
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

namespace {

// One character named for a message.
std::string CharName(char16_t C) {
  if (C == u' ' || C == u'\t') return "white space";
  if (C == u'\n' || C == u'\r') return "a line break";
  return Quoted(std::u16string_view(&C, 1));
}

// Why the character at Stop broke the attempt. The state's row names the
// tag and its value; the states of a value tell which characters it takes.
std::string WhyBroken(std::u16string_view Src, const TAttempt& A) {
  const char16_t Raw = Src[A.Stop];
  const char16_t c = Classify(Raw);
  const char16_t l = Lower(c);
  const TState S = A.State;
  const detail::TStateTag& Read = detail::StateTag(S);
  const detail::TValueFormInfo& Value = detail::ValueFormOf(Read.Tag ? Read.Tag->Value : detail::TValueForm::None);
  if (c == u'<') return "'<' inside a tag starts nothing";
  if (IsWhite(c)) {
    switch (Read.Part) {
      case detail::TTagPart::Colon: return "no white space may stand before a value";
      case detail::TTagPart::Gap: return "at most one white-space character may stand between a value and '>'";
      default:
        return detail::NameEndsTag(S) ? "no white space may stand between a tag name and '>'"
                                      : "no white space may stand inside a tag name";
    }
  }
  if (Read.Part == detail::TTagPart::Name && IsLetter(c)) {
    std::string Longer(Read.Name);
    Longer.push_back(static_cast<char>(l));
    if (const detail::TTag* Named = detail::FindTagStartingWith(Longer)) {
      // The name goes on in lower case only (<tf:n>), or goes on to a tag
      // that has no closing form (</br>).
      if (!Read.Closing && c != l)
        return "the '" + std::string(1, static_cast<char>(l)) + "' of " + detail::TagForm(*Named) +
               " must be lower case";
      if (Read.Closing && Named->Close == tkNone) return detail::TagForm(*Named) + " has no closing tag";
    }
  }
  switch (Read.Part) {
    case detail::TTagPart::Colon:
      if (c == u'>') return "the " + std::string(Value.Noun) + " is missing";
      if (Read.Tag != nullptr && Read.Tag->Value == detail::TValueForm::Colour && IsLetter(c))
        return "colour names start with 'cl' (clRed, clSkyBlue, ...)";
      return "a " + std::string(Value.Noun) + " is written " + std::string(Value.Written);
    case detail::TTagPart::Value:
      switch (S) {
        case TState::CHex:
        case TState::THex: return CharName(Raw) + " is not a hexadecimal digit";
        case TState::CName: return CharName(Raw) + " is not a letter; colour names are letters only";
        default: return CharName(Raw) + " is not a decimal digit";
      }
    case detail::TTagPart::Gap: return "only '>' may follow the white space after a value";
    default: break;
  }
  // A name whose tag cannot stand without its value.
  if (Read.Tag != nullptr && !Read.Closing && Read.Tag->Value != detail::TValueForm::None && !Read.Tag->ValueOptional)
    return c == u'>' ? "the tag needs ':' and a value" : "unexpected " + CharName(Raw) + "; expected ':'";
  return "unexpected " + CharName(Raw);
}

// The tags that "</" and their first letter run into: those without a
// closing form whose first letter starts no closing tag (</b goes on as
// </b or </bc, so </br breaks there instead).
struct TUnclosable {
  std::string Letters;  // "td"
  std::string Forms;    // "<t>, <tf:n> and <dsp>"
};

const TUnclosable& UnclosableTags() {
  static const TUnclosable List = [] {
    std::string Closable;
    for (const detail::TTag& Tag : detail::kTags)
      if (Tag.Markup && Tag.Close != tkNone) Closable.push_back(Tag.Name[0]);
    std::vector<std::string> Forms;
    TUnclosable L;
    for (const detail::TTag& Tag : detail::kTags) {
      if (!Tag.Markup || Tag.Close != tkNone || Closable.find(Tag.Name[0]) != std::string::npos) continue;
      if (L.Letters.find(Tag.Name[0]) == std::string::npos) L.Letters.push_back(Tag.Name[0]);
      Forms.push_back(detail::TagForm(Tag));
    }
    for (std::size_t I = 0; I < Forms.size(); ++I)
      L.Forms += (I == 0 ? "" : I + 1 == Forms.size() ? " and " : ", ") + Forms[I];
    return L;
  }();
  return List;
}

// What a closing tag found, said from its row: "bold is off".
std::string ClosedWhat(TTokenKind Kind) {
  const detail::TTag* Tag = detail::TagOfKind(Kind);
  if (Tag == nullptr) return "nothing is open";
  const std::string Noun(Tag->Noun);
  switch (Tag->Effect) {
    case detail::TTagEffect::Style: return Noun + " is off";
    case detail::TTagEffect::Link: return "not inside a " + Noun;
    default: return "no " + Noun + " is open";
  }
}

// Why the value of a complete tag that came out as an (empty) word cannot
// be read. The state at its '>' tells which tag it was, and the tag's row
// how long its value may be.
std::string InvalidValueReason(std::u16string_view Src, const TAttempt& A) {
  const detail::TTagValue& V = A.Value;
  const std::size_t N = V.Chars.size();
  const detail::TTag* Tag = detail::StateTag(A.State).Tag;
  const detail::TValueForm Form = Tag != nullptr ? Tag->Value : detail::TValueForm::Colour;
  const detail::TValueFormInfo& Value = detail::ValueFormOf(Form);
  const std::string AtMost = "; a " + std::string(Value.Noun) + " has at most ";
  const std::string Hex = std::to_string(Value.MaxHexDigits);
  const std::string Dec = std::to_string(Value.MaxDecimalDigits);
  // A number's range: 0 to 999 for three digits.
  const std::string Range = " (0 to " + std::string(Value.MaxDecimalDigits, '9') + ")";
  const bool Hexadecimal = Form == detail::TValueForm::Colour ? V.Notation == detail::TValueNotation::Hex : V.TabHex;
  if (Hexadecimal && N == 0) return "no hexadecimal digit after '$'";
  if (Hexadecimal) return Count(N, "hexadecimal digits") + AtMost + Hex;
  if (Form != detail::TValueForm::Colour) return Count(N, "digits") + AtMost + Dec + Range;
  // A colour's decimal value is masked to 24 bits: it has no range.
  if (V.Notation == detail::TValueNotation::Dec) return Count(N, "decimal digits") + AtMost + Dec;
  return "unknown colour name '" + WideToUtf8(Src.substr(A.ValueFrom, N)) + "'";
}

// Walks a text forwards and tells the line and column of an index; lines
// end at LF, CR LF or a lone CR.
class TLineCounter {
 public:
  explicit TLineCounter(std::u16string_view Text) : FText(Text) {}

  // Index never goes backwards from one call to the next.
  TLineColumn At(std::size_t Index) {
    while (FNext < Index && FNext < FText.size()) {
      const char16_t C = FText[FNext++];
      if (C == u'\n' || (C == u'\r' && (FNext >= FText.size() || FText[FNext] != u'\n'))) {
        ++FLine;
        FLineStart = FNext;
      }
    }
    return TLineColumn{FLine, Index - FLineStart + 1};
  }

 private:
  std::u16string_view FText;
  std::size_t FNext = 0;  // the first code unit not read yet
  std::size_t FLine = 1;
  std::size_t FLineStart = 0;  // index of the first code unit of FLine
};

class TChecker {
 public:
  explicit TChecker(std::u16string_view Src) : FSrc(Src) {}

  std::vector<TMarkupDiagnostic> Run() {
    std::size_t Pos = 1;
    TToken Token;
    const std::size_t N = FSrc.size();
    while (Pos <= N) {
      const std::size_t From = Pos - 1;
      TTokenNotes Notes;
      const bool Got = detail::ReadToken(FSrc, Pos, Token, Notes);
      const std::size_t To = Got ? Pos - 1 : N;
      const TTokenKind Kind = Got ? Token.Kind : tkNone;
      ReportAttempts(Notes.Attempts, Kind, Kind == tkText && Notes.IsTag(), To == N);
      if (!Got) break;
      ReportEntities(Notes.Entities);
      Track(Token, Notes.IsTag() ? Notes.Attempts.back().Start : From, To);
      if (Pos <= From + 1) break;  // never stall, whatever the tokenizer does
    }
    ReportUnclosed();
    std::stable_sort(FOut.begin(), FOut.end(),
                     [](const TMarkupDiagnostic& X, const TMarkupDiagnostic& Y) { return X.Pos < Y.Pos; });
    // Sorted by position: one pass gives every line and column.
    TLineCounter Lines(FSrc);
    for (TMarkupDiagnostic& D : FOut) {
      const TLineColumn At = Lines.At(D.Pos - 1);
      D.Line = At.Line;
      D.Column = At.Column;
    }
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

  // Kind: the token the attempts ended in (tkNone when the caption ended
  // with nothing to show); InvalidValue: that token is a complete tag whose
  // value cannot be read.
  void ReportAttempts(const std::vector<TAttempt>& Attempts, TTokenKind Kind, bool InvalidValue, bool AtEnd) {
    const bool Word = Kind == tkText && !InvalidValue;
    for (const TAttempt& A : Attempts) {
      switch (A.End) {
        case TEnd::NotATag: {
          const bool Closing = A.State == TState::Slash;
          std::string M = Text(A.Start, A.Stop + 1) + (Closing ? " starts no closing tag" : " starts no tag");
          const char16_t Next = Lower(Classify(FSrc[A.Stop]));
          const TUnclosable& Unclosable = UnclosableTags();
          if (Closing && IsLetter(Next) && Unclosable.Letters.find(static_cast<char>(Next)) != std::string::npos)
            M += " (" + Unclosable.Forms + " have no closing tag)";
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
          if (InvalidValue)
            Add(TDiagnosticCode::InvalidValue, A.Start, A.Stop + 1,
                Text(A.Start, A.Stop + 1) + " shows nothing and changes nothing: " + InvalidValueReason(FSrc, A));
          break;
        case TEnd::Open:
          Add(TDiagnosticCode::IncompleteTag, A.Start, A.Stop,
              "incomplete tag " + Text(A.Start, A.Stop) + " at the end of the caption vanishes");
          break;
      }
    }
  }

  // The entities a word's decoding read: '&' and ';' of each.
  void ReportEntities(const std::vector<std::pair<std::size_t, std::size_t>>& Entities) {
    for (const auto& [Amp, Semicolon] : Entities) {
      const std::u16string_view Name = FSrc.substr(Amp + 1, Semicolon - Amp - 1);
      const std::u16string Lowered = detail::LowerEntityName(Name);
      if (Name.empty()) {
        Add(TDiagnosticCode::UnknownEntity, Amp, Semicolon + 1, "empty entity '&;' shows nothing");
      } else if (EntityNameToText(Lowered) == Lowered) {
        std::string M = "unknown entity " + Text(Amp, Semicolon + 1) + " is shown as " + Quoted(Lowered);
        if (Name[0] == u'#') M += "; there are no numeric entities";
        Add(TDiagnosticCode::UnknownEntity, Amp, Semicolon + 1, std::move(M));
      }
    }
  }

  void Unmatched(TTokenKind Kind, std::size_t From, std::size_t To) {
    Add(TDiagnosticCode::UnmatchedClose, From, To, Text(From, To) + " closes nothing: " + ClosedWhat(Kind));
  }

  // Follows the format state as the item builder does, with the place of
  // every tag that opened something.
  void Track(const TToken& Token, std::size_t From, std::size_t To) {
    switch (FFormat.Apply(Token, TOpen{From, To}).Change) {
      case detail::TFormatChange::NothingOpen: Unmatched(Token.Kind, From, To); break;
      case detail::TFormatChange::LinkInLink: {
        const std::int32_t Link = FFormat.LinkCounter();
        Add(TDiagnosticCode::LinkInLink, From, To,
            Text(From, To) + " inside link " + std::to_string(Link - 1) + " ends it and starts link " +
                std::to_string(Link));
        break;
      }
      default: break;
    }
  }

  void ReportUnclosed() {
    FFormat.ForEachOpen([this](const detail::TTag& Tag, const TOpen& O) {
      const std::string Extra =
          Tag.Effect == detail::TTagEffect::Link ? " (link " + std::to_string(FFormat.LinkCounter()) + ")" : "";
      Add(TDiagnosticCode::Unclosed, O.From, O.To,
          Text(O.From, O.To) + Extra + " is still open at the end of the caption");
    });
  }

  std::u16string_view FSrc;
  std::vector<TMarkupDiagnostic> FOut;
  // Closing tags are matched as if the label's font had no style.
  detail::TFormatState<TOpen> FFormat{0, clWindowText, clNone, 8};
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
    case TDiagnosticCode::UnknownElement: return "unknown-element";
    case TDiagnosticCode::UnterminatedValue: return "unterminated-value";
    case TDiagnosticCode::CrossedClose: return "crossed-close";
    case TDiagnosticCode::TooDeep: return "too-deep";
    case TDiagnosticCode::NotShown: return "not-shown";
  }
  return "unknown";
}

std::vector<TMarkupDiagnostic> CheckMarkup(std::u16string_view Caption) { return TChecker(Caption).Run(); }

std::vector<TMarkupDiagnostic> CheckText(std::u16string_view Caption, TTextFormat Format) {
  if (Format == tfMarkup) return CheckMarkup(Caption);
  std::vector<TMarkupDiagnostic> Out;
  const detail::TRichReport Report = [&Out](detail::TRichFinding F) {
    TMarkupDiagnostic D;
    D.Code = F.Code;
    D.Pos = F.From + 1;
    D.Length = std::max<std::size_t>(1, F.To - F.From);
    D.Message = std::move(F.Message);
    Out.push_back(std::move(D));
  };
  TTextReading Reading;
  Reading.Format = Format;
  detail::ReadRichText(
      Caption, Reading, [](const TToken&) {}, &Report);
  std::stable_sort(Out.begin(), Out.end(),
                   [](const TMarkupDiagnostic& A, const TMarkupDiagnostic& B) { return A.Pos < B.Pos; });
  TLineCounter Lines(Caption);
  for (TMarkupDiagnostic& D : Out) {
    const TLineColumn At = Lines.At(D.Pos - 1);
    D.Line = At.Line;
    D.Column = At.Column;
  }
  return Out;
}

TLineColumn LineColumnOf(std::u16string_view Text, std::size_t Pos) {
  return TLineCounter(Text).At(Pos == 0 ? 0 : Pos - 1);
}

}  // namespace kx
