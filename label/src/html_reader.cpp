// SPDX-License-Identifier: MIT
// The HTML reader: cuts a caption into text, start and end tags and hands
// them to the rich-text builder, which knows the elements. Written by hand:
// the HTML parsers Debian has (libxml2's, Gumbo) build an HTML4 or HTML5
// document tree whose repairs of broken markup are not the ones Qt's rich
// text makes, which is what the strings people give a QLabel were written
// against, and they do not tell where they skipped what they could not
// read, which the diagnostics report. The subset is small: tags with
// quoted or bare attributes, comments, declarations, character references.
//
// Broken HTML degrades, never failing and never losing text: a '<' that
// starts no tag, or a tag that never ends ("<b" at the end), is text; a
// tag ends at the first '>' after its name, so a quote not closed before
// it ends there (a '>' inside a quoted value, which labels' strings do not
// write, ends the tag too); an unknown element shows its content. Every
// search ahead remembers where it found nothing, so a caption is read in
// time linear in its length.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "html_values.h"
#include "rich_builder.h"

namespace kx::detail {

namespace {

bool IsAsciiLetter(char16_t C) { return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z'); }
bool IsNameChar(char16_t C) {
  return IsAsciiLetter(C) || (C >= u'0' && C <= u'9') || C == u'-' || C == u':' || C == u'_' || C == u'.';
}
char LowerAscii(char16_t C) { return static_cast<char>(C >= u'A' && C <= u'Z' ? C - u'A' + u'a' : C > 0x7F ? '?' : C); }

// Names longer than any element's are no element's.
constexpr std::size_t kMaxName = 32;

// Finds Needle from From on, remembering a search that found nothing: a
// later one from further on finds nothing either, at no cost.
class TFinder {
 public:
  explicit TFinder(std::u16string_view Text) : FText(Text) {}
  std::size_t Find(char16_t C, std::size_t From) {
    const std::size_t Slot = C == u'>' ? 0 : C == u'"' ? 1 : C == u'\'' ? 2 : 3;
    if (Slot < 3 && From >= FNone[Slot]) return std::u16string_view::npos;
    const std::size_t At = FText.find(C, From);
    if (At == std::u16string_view::npos && Slot < 3) FNone[Slot] = std::min(FNone[Slot], From);
    return At;
  }
  std::size_t Find(std::u16string_view S, std::size_t From, std::size_t& None) {
    if (From >= None) return std::u16string_view::npos;
    const std::size_t At = FText.find(S, From);
    if (At == std::u16string_view::npos) None = std::min(None, From);
    return At;
  }
  // The end tag </Name (any case) from From on.
  std::size_t FindEndTag(std::string_view Name, std::size_t From, std::size_t& None) {
    if (From >= None) return std::u16string_view::npos;
    for (std::size_t At = FText.find(u"</", From); At != std::u16string_view::npos; At = FText.find(u"</", At + 2)) {
      std::size_t I = 0;
      while (I < Name.size() && At + 2 + I < FText.size() && LowerAscii(FText[At + 2 + I]) == Name[I]) ++I;
      if (I == Name.size() && (At + 2 + I >= FText.size() || !IsNameChar(FText[At + 2 + I]))) return At;
    }
    None = std::min(None, From);
    return std::u16string_view::npos;
  }

 private:
  std::u16string_view FText;
  std::array<std::size_t, 3> FNone{std::u16string_view::npos, std::u16string_view::npos, std::u16string_view::npos};
};

class THtmlReader {
 public:
  THtmlReader(TRichBuilder& Builder, std::u16string_view Source, std::size_t Offset)
      : B(Builder), S(Source), FOffset(Offset), Find(Source) {}

  void Read() {
    const std::size_t N = S.size();
    std::size_t I = 0;
    while (I < N) {
      const std::size_t Lt = S.find(u'<', I);
      const std::size_t TextEnd = Lt == std::u16string_view::npos ? N : Lt;
      if (TextEnd > I) AddText(I, TextEnd);
      if (Lt == std::u16string_view::npos) break;
      I = Tag(Lt);
    }
    FlushText();
  }

 private:
  std::size_t At(std::size_t I) const { return FOffset + I; }

  // Text of the caption from From to To, decoded, kept until the next tag
  // (a '<' that is text joins it).
  void AddText(std::size_t From, std::size_t To) {
    const std::u16string_view Run = S.substr(0, To);  // the searches stop at To
    for (std::size_t I = From; I < To;) {
      const std::size_t Amp = Run.find(u'&', I);
      const std::size_t End = std::min(Amp, To);
      FText.append(S.substr(I, End - I));
      if (End >= To) break;
      bool Unknown = false;
      const std::size_t Used = DecodeReference(S.substr(Amp, To - Amp), FText, Unknown);
      if (Used == 0) {
        if (Unknown && B.Reporting()) {
          const std::size_t Semicolon = Run.find(u';', Amp);
          B.Report(TDiagnosticCode::UnknownEntity, At(Amp), At(Semicolon + 1),
                   "unknown entity " + QuotedText(S.substr(Amp, Semicolon + 1 - Amp)) + " is shown as written");
        }
        FText.push_back(u'&');
        I = Amp + 1;
      } else {
        I = Amp + Used;
      }
    }
  }

  void FlushText() {
    if (FText.empty()) return;
    B.Text(FText);
    FText.clear();
  }

  // A '<' that starts nothing: it is text.
  std::size_t Literal(std::size_t Lt) {
    FText.push_back(u'<');
    return Lt + 1;
  }

  std::size_t Incomplete(std::size_t Lt, std::size_t To, const char* What) {
    B.Report(TDiagnosticCode::IncompleteTag, At(Lt), At(To), std::string(What) + "; it is shown as text");
    return Literal(Lt);
  }

  // Reads what starts at the '<' at Lt; gives where reading goes on.
  std::size_t Tag(std::size_t Lt) {
    const std::size_t N = S.size();
    const std::u16string_view Rest = S.substr(Lt);
    if (Rest.starts_with(u"<!--")) {
      const std::size_t End = Find.Find(u"-->", Lt + 4, FNoCommentEnd);
      if (End == std::u16string_view::npos) return Incomplete(Lt, N, "the comment is never closed");
      return End + 3;
    }
    if (Rest.starts_with(u"<!") || Rest.starts_with(u"<?")) {  // <!DOCTYPE ...>, <?xml ...?>
      const std::size_t End = Find.Find(u'>', Lt + 2);
      if (End == std::u16string_view::npos) return Incomplete(Lt, N, "the declaration has no '>'");
      return End + 1;
    }
    const bool Closing = Rest.size() > 1 && Rest[1] == u'/';
    // White space may stand before the name, as Qt's rich text reads it
    // (so "a < b and b > c" holds a <b> tag, as Qt::mightBeRichText says).
    std::size_t NameStart = Lt + (Closing ? 2 : 1);
    while (NameStart < N && IsHtmlWhite(S[NameStart])) ++NameStart;
    if (NameStart >= N || !IsAsciiLetter(S[NameStart])) return Literal(Lt);
    std::size_t NameEnd = NameStart;
    std::string Name;
    while (NameEnd < N && IsNameChar(S[NameEnd])) {
      if (Name.size() <= kMaxName) Name.push_back(LowerAscii(S[NameEnd]));
      ++NameEnd;
    }
    if (Closing) {
      const std::size_t Gt = Find.Find(u'>', NameEnd);
      if (Gt == std::u16string_view::npos) return Incomplete(Lt, N, "the end tag has no '>'");
      FlushText();
      EndTag(Name, Lt, Gt + 1);
      return Gt + 1;
    }
    const std::size_t Gt = Find.Find(u'>', NameEnd);
    if (Gt == std::u16string_view::npos) return Incomplete(Lt, N, "the tag has no '>'");
    TElementAttributes Attributes;
    bool SelfClosing = false;
    const std::size_t End = Gt + 1;
    Attributes_(NameEnd, Gt, Attributes, SelfClosing);
    FlushText();
    const THtmlElement* Element = FindHtmlElement(Name);
    if (Element == nullptr) {
      B.Report(TDiagnosticCode::UnknownElement, At(Lt), At(End),
               "unknown element '<" + Name + ">' is ignored; its content shows as text");
      FUnknown.insert(Name);
      return End;
    }
    B.Open(*Element, Attributes, At(Lt), At(End), SelfClosing);
    if (Element->Role == THtmlRole::RawText && !SelfClosing) {
      // Style sheets and scripts: not HTML, not shown, up to their end tag.
      std::size_t& None = Element->Name == "style" ? FNoStyleEnd : FNoScriptEnd;
      const std::size_t Close = Find.FindEndTag(Element->Name, End, None);
      if (Close == std::u16string_view::npos) {
        B.Report(TDiagnosticCode::Unclosed, At(Lt), At(End),
                 QuotedText(S.substr(Lt, End - Lt)) + " is never closed; what follows is shown");
        B.Close(Element->Name, At(Lt), At(End));
        return End;
      }
      const std::size_t Gt = Find.Find(u'>', Close);
      const std::size_t After = Gt == std::u16string_view::npos ? N : Gt + 1;
      B.Close(Element->Name, At(Close), At(After));
      return After;
    }
    return End;
  }

  void EndTag(const std::string& Name, std::size_t From, std::size_t To) {
    if (FindHtmlElement(Name) != nullptr) {
      B.Close(Name, At(From), At(To));
      return;
    }
    if (FUnknown.count(Name) != 0) return;
    B.Report(TDiagnosticCode::UnknownElement, At(From), At(To),
             "unknown element " + QuotedText(S.substr(From, To - From)) + " is ignored");
  }

  // The attributes from I on, up to the tag's '>' at Gt.
  void Attributes_(std::size_t I, std::size_t Gt, TElementAttributes& A, bool& SelfClosing) {
    const std::u16string_view Tag = S.substr(0, Gt);
    while (true) {
      while (I < Gt && IsHtmlWhite(S[I])) ++I;
      if (I >= Gt) return;
      if (S[I] == u'/') {
        SelfClosing = I + 1 == Gt;
        ++I;
        continue;
      }
      const std::size_t NameStart = I;
      while (I < Gt && !IsHtmlWhite(S[I]) && S[I] != u'=' && S[I] != u'/') ++I;
      std::string Name;
      for (std::size_t K = NameStart; K < I && Name.size() <= kMaxName; ++K) Name.push_back(LowerAscii(S[K]));
      std::size_t J = I;
      while (J < Gt && IsHtmlWhite(S[J])) ++J;
      if (J >= Gt || S[J] != u'=') continue;  // an attribute without a value
      ++J;
      while (J < Gt && IsHtmlWhite(S[J])) ++J;
      if (J >= Gt) return;
      if (S[J] == u'"' || S[J] == u'\'') {
        const std::size_t Close = Tag.find(S[J], J + 1);
        if (Close == std::u16string_view::npos) {
          B.Report(TDiagnosticCode::UnterminatedValue, At(J), At(Gt),
                   "the value of '" + Name + "' has no closing quote before '>'; it ends there");
          Keep(Name, J + 1, Gt, A);
          return;
        }
        Keep(Name, J + 1, Close, A);
        I = Close + 1;
      } else {
        const std::size_t From = J;
        while (J < Gt && !IsHtmlWhite(S[J])) ++J;
        Keep(Name, From, J, A);
        I = J;
      }
    }
  }

  // Keeps the value of an attribute the builder reads, decoded.
  void Keep(const std::string& Name, std::size_t From, std::size_t To, TElementAttributes& A) {
    TAttribute* Slot = Name == "style"   ? &A.Style
                       : Name == "href"  ? &A.Href
                       : Name == "color" ? &A.Color
                       : Name == "size"  ? &A.Size
                       : Name == "face"  ? &A.Face
                       : Name == "align" ? &A.Align
                       : Name == "type"  ? &A.Type
                                         : nullptr;
    if (Slot == nullptr) return;
    Slot->Present = true;
    Slot->From = At(From);
    Slot->To = At(To);
    Slot->Value.clear();
    const std::u16string_view Raw = S.substr(From, To - From);
    for (std::size_t I = 0; I < Raw.size();) {
      bool Unknown = false;
      const std::size_t Used = Raw[I] == u'&' ? DecodeReference(Raw.substr(I), Slot->Value, Unknown) : 0;
      if (Used == 0) Slot->Value.push_back(Raw[I]);
      I += Used == 0 ? 1 : Used;
    }
  }

  TRichBuilder& B;
  std::u16string_view S;
  std::size_t FOffset;
  TFinder Find;
  std::u16string FText;
  std::set<std::string> FUnknown;  // unknown elements met, whose end tags say nothing more
  std::size_t FNoCommentEnd = std::u16string_view::npos;
  std::size_t FNoStyleEnd = std::u16string_view::npos;
  std::size_t FNoScriptEnd = std::u16string_view::npos;
};

void AppendCodePoint(std::u16string& Out, std::uint32_t C) {
  if (C >= 0x10000) {
    C -= 0x10000;
    Out.push_back(static_cast<char16_t>(0xD800 + (C >> 10)));
    Out.push_back(static_cast<char16_t>(0xDC00 + (C & 0x3FF)));
  } else {
    Out.push_back(static_cast<char16_t>(C));
  }
}

}  // namespace

std::size_t DecodeReference(std::u16string_view Text, std::u16string& Out, bool& Unknown) {
  Unknown = false;
  if (Text.size() < 3 || Text[0] != u'&') return 0;
  if (Text[1] == u'#') {
    const bool Hex = Text[2] == u'x' || Text[2] == u'X';
    std::size_t I = Hex ? 3 : 2;
    std::uint32_t C = 0;
    std::size_t Digits = 0;
    for (; I < Text.size() && Digits < 16; ++I, ++Digits) {
      const char16_t D = Text[I];
      int V = -1;
      if (D >= u'0' && D <= u'9') V = D - u'0';
      if (Hex && D >= u'a' && D <= u'f') V = D - u'a' + 10;
      if (Hex && D >= u'A' && D <= u'F') V = D - u'A' + 10;
      if (V < 0) break;
      C = std::min<std::uint32_t>(C * (Hex ? 16 : 10) + static_cast<std::uint32_t>(V), 0x110000);
    }
    if (Digits == 0 || I >= Text.size() || Text[I] != u';') return 0;
    // What no character is: the replacement character.
    if (C == 0 || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) C = 0xFFFD;
    AppendCodePoint(Out, C);
    return I + 1;
  }
  std::size_t I = 1;
  while (I < Text.size() && I <= kMaxName && (IsAsciiLetter(Text[I]) || (Text[I] >= u'0' && Text[I] <= u'9'))) ++I;
  if (I == 1 || I >= Text.size() || Text[I] != u';') return 0;
  const char16_t C = HtmlEntity(Text.substr(1, I - 1));
  if (C == 0) {
    Unknown = true;
    return 0;
  }
  Out.push_back(C);
  return I + 1;
}

void ReadHtml(TRichBuilder& Builder, std::u16string_view Source, std::size_t Offset) {
  THtmlReader(Builder, Source, Offset).Read();
}

}  // namespace kx::detail
