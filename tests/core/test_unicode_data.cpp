// SPDX-License-Identifier: MIT
// The label against Unicode's own test data (Debian's unicode-data, which
// scripts/setup.sh installs): LineBreakTest.txt for the line-break
// opportunities of the items the label builds, BidiCharacterTest.txt for
// the visual order of the items on a line. Each test prints its pass rate
// per class of cases and checks the classes the label claims (docs/markup.md
// lists what it leaves out on purpose).
#include <gtest/gtest.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "kxlabel/markup.h"

namespace {

using namespace kx;

constexpr const char* kLineBreakTest = "/usr/share/unicode/auxiliary/LineBreakTest.txt";
constexpr const char* kBidiCharacterTest = "/usr/share/unicode/BidiCharacterTest.txt";

std::vector<std::string> ReadLines(const char* Path) {
  std::ifstream In(Path);
  std::vector<std::string> Lines;
  for (std::string Line; std::getline(In, Line);) {
    const std::size_t Hash = Line.find('#');
    if (Hash != std::string::npos) Line.resize(Hash);
    if (Line.find_first_not_of(" \t\r") != std::string::npos) Lines.push_back(Line);
  }
  return Lines;
}

void AppendCodePoint(std::u16string& S, char32_t C) {
  if (C > 0xFFFF) {
    S += static_cast<char16_t>(0xD800 + ((C - 0x10000) >> 10));
    S += static_cast<char16_t>(0xDC00 + ((C - 0x10000) & 0x3FF));
  } else {
    S += static_cast<char16_t>(C);
  }
}

bool IsMarkupWhite(char32_t C) { return C == 0x09 || C == 0x0A || C == 0x0D || C == 0x20; }

// The caption that shows Text: the two characters that start markup
// written as entities.
std::u16string CaptionOf(const std::vector<char32_t>& Text) {
  std::u16string Caption;
  for (const char32_t C : Text) {
    if (C == u'<')
      Caption += u"&lt;";
    else if (C == u'&')
      Caption += u"&amp;";
    else
      AppendCodePoint(Caption, C);
  }
  return Caption;
}

// A label's word items, each with the code points of the caption's text
// it stands for: [From, To).
struct TItemSpan {
  const TWordInfo* Item;
  std::size_t From;
  std::size_t To;
};

std::vector<TItemSpan> ItemSpans(const TKxLabel& Label, const std::vector<char32_t>& Text) {
  std::vector<TItemSpan> Spans;
  std::size_t At = 0;
  for (const TWordInfo* W : Label.Words()) {
    const std::size_t From = At;
    switch (W->Kind()) {
      case TWordKind::Word:
        for (std::size_t U = 0; U < W->Text().size(); ++At) U += Text[At] > 0xFFFF ? 2 : 1;
        break;
      case TWordKind::Space:
        while (At < Text.size() && IsMarkupWhite(Text[At])) ++At;
        break;
      case TWordKind::Break: ++At; break;  // a line or paragraph separator
      default: break;
    }
    Spans.push_back({W, From, At});
  }
  EXPECT_EQ(At, Text.size()) << "the items do not cover the text";
  return Spans;
}

// --- LineBreakTest.txt -----------------------------------------------------------

struct TBreakCase {
  std::vector<char32_t> Text;
  std::vector<bool> Breaks;  // before each code point and at the end: Text.size() + 1
  std::string Line;
};

std::vector<TBreakCase> ReadBreakCases() {
  std::vector<TBreakCase> Cases;
  for (const std::string& Line : ReadLines(kLineBreakTest)) {
    TBreakCase C;
    C.Line = Line;
    std::istringstream In(Line);
    for (std::string Token; In >> Token;) {
      if (Token == "\xC3\xB7")  // ÷
        C.Breaks.push_back(true);
      else if (Token == "\xC3\x97")  // ×
        C.Breaks.push_back(false);
      else
        C.Text.push_back(static_cast<char32_t>(std::stoul(Token, nullptr, 16)));
    }
    if (C.Breaks.size() == C.Text.size() + 1) Cases.push_back(std::move(C));
  }
  return Cases;
}

// Where the items let a line break, before each code point: before a
// piece that a line may break before, after a run of white space that is
// followed by a word (and, with Unicode line breaking, binds nothing), and
// after a mandatory break.
std::vector<bool> LabelBreaks(const std::vector<char32_t>& Text, TLineBreaking Mode) {
  THeadlessHost Host;
  TKxLabel Label(Host);
  Label.SetLineBreaking(Mode);
  Label.SetCaption(CaptionOf(Text));
  const std::vector<TItemSpan> Spans = ItemSpans(Label, Text);
  std::vector<bool> Breaks(Text.size() + 1, false);
  for (std::size_t K = 0; K < Spans.size(); ++K) {
    const TWordInfo& W = *Spans[K].Item;
    if (W.Kind() == TWordKind::Word && W.BreakBefore) Breaks[Spans[K].From] = true;
    if (W.Kind() == TWordKind::Break) Breaks[Spans[K].To] = true;
    const bool BeforeWord = K + 1 < Spans.size() && Spans[K + 1].Item->Kind() == TWordKind::Word;
    if (W.Kind() == TWordKind::Space && BeforeWord && !(Mode == lbUnicode && W.BindsNeighbours()))
      Breaks[Spans[K].To] = true;
  }
  return Breaks;
}

std::int32_t LineBreakClass(char32_t C) { return u_getIntPropertyValue(static_cast<UChar32>(C), UCHAR_LINE_BREAK); }

// Characters of the scripts written without spaces, as docs/markup.md
// names them: ideographs, kana and the scripts that need a dictionary, and
// wide punctuation; Korean and emoji are not.
bool IsUnspaced(char32_t C) {
  const auto Cp = static_cast<UChar32>(C);
  if (u_hasBinaryProperty(Cp, UCHAR_EXTENDED_PICTOGRAPHIC) || u_hasBinaryProperty(Cp, UCHAR_EMOJI_MODIFIER))
    return false;
  switch (LineBreakClass(C)) {
    case U_LB_IDEOGRAPHIC:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:
    case U_LB_COMPLEX_CONTEXT: return true;
    case U_LB_H2:
    case U_LB_H3:
    case U_LB_JL:
    case U_LB_JV:
    case U_LB_JT: return false;
    default: break;
  }
  const std::int32_t Width = u_getIntPropertyValue(Cp, UCHAR_EAST_ASIAN_WIDTH);
  return Width == U_EA_WIDE || Width == U_EA_FULLWIDTH;
}

bool IsMandatory(char32_t C) { return C == 0x0B || C == 0x0C || C == 0x85 || C == 0x2028 || C == 0x2029; }

// Quotation marks that open (Pi) or close (Pf) a phrase: the label follows
// Unicode 15.1's rules for them (LB15a, LB15b), which the data predates.
bool IsInitialOrFinalQuotation(char32_t C) {
  const auto Type = u_charType(static_cast<UChar32>(C));
  return LineBreakClass(C) == U_LB_QUOTATION && (Type == U_INITIAL_PUNCTUATION || Type == U_FINAL_PUNCTUATION);
}

struct TRate {
  std::int64_t Positions = 0;
  std::int64_t Agreeing = 0;
  std::int64_t Cases = 0;
  std::int64_t CasesAgreeing = 0;
  std::vector<std::string> Disagreeing;  // the first few

  void Print(const char* Mode, const char* Class) const {
    std::printf("LineBreakTest.txt, %s, %s: %lld of %lld positions agree (%.2f %%), %lld of %lld cases\n", Mode, Class,
                static_cast<long long>(Agreeing), static_cast<long long>(Positions),
                Positions == 0 ? 100.0 : 100.0 * static_cast<double>(Agreeing) / static_cast<double>(Positions),
                static_cast<long long>(CasesAgreeing), static_cast<long long>(Cases));
    for (const std::string& Line : Disagreeing) std::printf("  differs: %s\n", Line.c_str());
  }
  std::string Failures() const {
    std::string Out;
    for (const std::string& Line : Disagreeing) Out += Line + "\n";
    return Out;
  }
};

// Checks the cases that InClass takes at the positions InScope takes
// (between code points I - 1 and I), in one mode.
TRate Rate(const std::vector<TBreakCase>& Cases, TLineBreaking Mode,
           const std::function<bool(const std::vector<char32_t>&)>& InClass,
           const std::function<bool(const std::vector<char32_t>&, std::size_t)>& InScope) {
  TRate R;
  for (const TBreakCase& C : Cases) {
    if (!InClass(C.Text)) continue;
    const std::vector<bool> Label = LabelBreaks(C.Text, Mode);
    bool Agrees = true;
    bool Any = false;
    for (std::size_t I = 1; I < C.Text.size(); ++I) {
      if (!InScope(C.Text, I)) continue;
      Any = true;
      ++R.Positions;
      if (Label[I] == C.Breaks[I])
        ++R.Agreeing;
      else
        Agrees = false;
    }
    if (!Any) continue;
    ++R.Cases;
    if (Agrees)
      ++R.CasesAgreeing;
    else if (R.Disagreeing.size() < 5)
      R.Disagreeing.push_back(C.Line);
  }
  return R;
}

// The cases with Sample (a character the data uses for its class) written
// as Instead, a character of the same class.
std::vector<TBreakCase> Substituted(const std::vector<TBreakCase>& Cases, char32_t Sample, char32_t Instead) {
  std::vector<TBreakCase> Out;
  for (TBreakCase C : Cases) {
    bool Any = false;
    for (char32_t& Ch : C.Text)
      if (Ch == Sample) {
        Ch = Instead;
        Any = true;
      }
    if (Any) Out.push_back(std::move(C));
  }
  return Out;
}

bool Holds(const std::vector<char32_t>& Text, const std::function<bool(char32_t)>& Is) {
  for (const char32_t C : Text)
    if (Is(C)) return true;
  return false;
}

// A position next to a character of a class, inside a word (white-space
// breaking breaks at every white space, whatever stands beside it).
std::function<bool(const std::vector<char32_t>&, std::size_t)> NextTo(std::function<bool(char32_t)> Is) {
  return [Is](const std::vector<char32_t>& T, std::size_t I) {
    return (Is(T[I - 1]) || Is(T[I])) && !IsMarkupWhite(T[I - 1]) && !IsMarkupWhite(T[I]);
  };
}

// A position right after a character of a class, inside a word.
std::function<bool(const std::vector<char32_t>&, std::size_t)> After(std::function<bool(char32_t)> Is) {
  return [Is](const std::vector<char32_t>& T, std::size_t I) { return Is(T[I - 1]) && !IsMarkupWhite(T[I]); };
}

// Where ICU's rules (which the label uses) differ from Unicode 15.0's data
// on purpose: no break after a hyphen that starts a word (-x: Unicode
// 15.1's rule LB20a), none between a full stop or comma and a digit (a.5,
// .5: ICU reads them as a number).
bool HoldsWordInitialHyphen(const std::vector<char32_t>& T) {
  for (std::size_t I = 0; I < T.size(); ++I) {
    if (T[I] != 0x2D && T[I] != 0x2010) continue;
    if (I == 0) return true;
    switch (LineBreakClass(T[I - 1])) {
      case U_LB_SPACE:
      case U_LB_MANDATORY_BREAK:
      case U_LB_CARRIAGE_RETURN:
      case U_LB_LINE_FEED:
      case U_LB_NEXT_LINE:
      case U_LB_ZWSPACE:
      case U_LB_CONTINGENT_BREAK:
      case U_LB_GLUE: return true;
      default: break;
    }
  }
  return false;
}

bool HoldsSeparatorBeforeDigit(const std::vector<char32_t>& T) {
  for (std::size_t I = 0; I + 1 < T.size(); ++I) {
    if (LineBreakClass(T[I]) != U_LB_INFIX_NUMERIC) continue;
    std::size_t J = I + 1;
    while (J < T.size() && LineBreakClass(T[J]) == U_LB_COMBINING_MARK) ++J;
    if (J < T.size() && LineBreakClass(T[J]) == U_LB_NUMERIC) return true;
  }
  return false;
}

class UnicodeDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BreakCases = new std::vector<TBreakCase>(ReadBreakCases()); }
  static void TearDownTestSuite() {
    delete BreakCases;
    BreakCases = nullptr;
  }
  void SetUp() override {
    ASSERT_GT(BreakCases->size(), 7000u) << kLineBreakTest << " is missing: scripts/setup.sh installs unicode-data";
  }
  static std::vector<TBreakCase>* BreakCases;
};

std::vector<TBreakCase>* UnicodeDataTest::BreakCases = nullptr;

TEST_F(UnicodeDataTest, LineBreaksAtWhiteSpaceFollowUax14WhereTheLabelClaimsIt) {
  const std::vector<TBreakCase>& Cases = *BreakCases;
  auto IsZeroWidthSpace = [](char32_t C) { return C == 0x200B; };
  auto IsSoftHyphen = [](char32_t C) { return C == 0x00AD; };
  // The data's samples of its classes: the tab stands for BA (as the soft
  // hyphen is), U+000B for BK (as the line and paragraph separators are).
  std::vector<TBreakCase> SoftHyphenCases = Substituted(Cases, 0x09, 0x00AD);
  for (const TBreakCase& C : Cases)
    if (Holds(C.Text, IsSoftHyphen)) SoftHyphenCases.push_back(C);
  std::vector<TBreakCase> MandatoryCases = Cases;
  for (const char32_t Separator : {U'\u2028', U'\u2029'})
    for (TBreakCase& C : Substituted(Cases, 0x0B, Separator)) MandatoryCases.push_back(std::move(C));

  auto IsComplex = [](char32_t C) { return LineBreakClass(C) == U_LB_COMPLEX_CONTEXT; };
  auto IsIdeographicOrKana = [&](char32_t C) { return IsUnspaced(C) && !IsComplex(C); };
  using TScope = std::function<bool(const std::vector<char32_t>&, std::size_t)>;
  struct TClass {
    const char* Name;
    const std::vector<TBreakCase>& Cases;
    std::function<bool(char32_t)> Is;
    TScope Scope;
  };
  const TClass Classes[] = {
      {"ideographs and kana", Cases, IsIdeographicOrKana, NextTo(IsIdeographicOrKana)},
      {"Thai, Lao, Khmer and Myanmar", Cases, IsComplex, NextTo(IsComplex)},
      {"U+200B ZERO WIDTH SPACE", Cases, IsZeroWidthSpace, After(IsZeroWidthSpace)},
      {"U+00AD SOFT HYPHEN", SoftHyphenCases, IsSoftHyphen, After(IsSoftHyphen)},
      {"mandatory breaks", MandatoryCases, IsMandatory, NextTo(IsMandatory)},
  };
  for (const TClass& C : Classes) {
    SCOPED_TRACE(C.Name);
    // Left out as in Unicode line breaking (below): CR, LF and tab, which
    // a caption reads as white space, and ICU's own rules.
    auto InClass = [&C](const std::vector<char32_t>& T) {
      return Holds(T, C.Is) && !Holds(T, [](char32_t Ch) { return Ch == 0x09 || Ch == 0x0A || Ch == 0x0D; }) &&
             !HoldsWordInitialHyphen(T) && !HoldsSeparatorBeforeDigit(T);
    };
    const TRate R = Rate(C.Cases, lbWhiteSpace, InClass, C.Scope);
    R.Print("white-space breaking", C.Name);
    EXPECT_GT(R.Positions, 0);
    EXPECT_EQ(R.Agreeing, R.Positions) << R.Failures();
  }
}

TEST_F(UnicodeDataTest, UnicodeLineBreakingFollowsUax14Everywhere) {
  const std::vector<TBreakCase>& Cases = *BreakCases;
  auto Everywhere = [](const std::vector<char32_t>&, std::size_t) { return true; };
  // Left out on purpose (docs/markup.md): CR, LF and tab are white space
  // in a caption (a line end is a space); quotation marks follow Unicode
  // 15.1; two rules of ICU's (see HoldsWordInitialHyphen).
  auto IsCaptionWhite = [](char32_t C) { return C == 0x09 || C == 0x0A || C == 0x0D; };
  // Each case counts in the first class that takes it.
  using TTake = std::function<bool(const std::vector<char32_t>&)>;
  const std::vector<std::pair<const char*, TTake>> LeftOut = {
      {"left out: CR, LF or tab as white space", [&](const auto& T) { return Holds(T, IsCaptionWhite); }},
      {"left out: quotation marks by Unicode 15.1", [&](const auto& T) { return Holds(T, IsInitialOrFinalQuotation); }},
      {"left out: a hyphen that starts a word (ICU, Unicode 15.1)", HoldsWordInitialHyphen},
      {"left out: a full stop or comma before a digit (ICU)", HoldsSeparatorBeforeDigit},
  };
  auto TakenBefore = [&LeftOut](std::size_t K, const std::vector<char32_t>& T) {
    for (std::size_t J = 0; J < K; ++J)
      if (LeftOut[J].second(T)) return true;
    return false;
  };
  struct TClass {
    const char* Name;
    TTake InClass;
    bool Claimed;
  };
  std::vector<TClass> Classes = {{"every case", [](const std::vector<char32_t>&) { return true; }, false}};
  for (std::size_t K = 0; K < LeftOut.size(); ++K)
    Classes.push_back({LeftOut[K].first,
                       [&, K](const std::vector<char32_t>& T) { return !TakenBefore(K, T) && LeftOut[K].second(T); },
                       false});
  Classes.push_back(
      {"all the others", [&](const std::vector<char32_t>& T) { return !TakenBefore(LeftOut.size(), T); }, true});
  for (const TClass& C : Classes) {
    SCOPED_TRACE(C.Name);
    const TRate R = Rate(Cases, lbUnicode, C.InClass, Everywhere);
    R.Print("Unicode line breaking", C.Name);
    if (!C.Claimed) continue;
    EXPECT_GT(R.Cases, 6000);
    EXPECT_EQ(R.Agreeing, R.Positions) << R.Failures();
  }
}

// --- BidiCharacterTest.txt ---------------------------------------------------------

struct TBidiCase {
  std::vector<char32_t> Text;
  TTextDirection Direction = tdAuto;
  int ParagraphLevel = 0;
  std::string Levels;               // resolved, per code point; "x" for those X9 removes
  std::vector<std::size_t> Visual;  // code point indices, left to right; those X9 removes left out
  std::string Line;
};

std::vector<TBidiCase> ReadBidiCases() {
  std::vector<TBidiCase> Cases;
  for (const std::string& Line : ReadLines(kBidiCharacterTest)) {
    std::vector<std::string> Fields;
    std::istringstream Split(Line);
    for (std::string F; std::getline(Split, F, ';');) Fields.push_back(F);
    if (Fields.size() < 5) continue;
    TBidiCase C;
    C.Line = Line;
    std::istringstream Points(Fields[0]);
    for (std::string P; Points >> P;) C.Text.push_back(static_cast<char32_t>(std::stoul(P, nullptr, 16)));
    const int Direction = std::stoi(Fields[1]);
    C.Direction = Direction == 0 ? tdLeftToRight : Direction == 1 ? tdRightToLeft : tdAuto;
    C.ParagraphLevel = std::stoi(Fields[2]);
    C.Levels = Fields[3];
    std::istringstream Order(Fields[4]);
    for (std::string I; Order >> I;) C.Visual.push_back(static_cast<std::size_t>(std::stoul(I)));
    Cases.push_back(std::move(C));
  }
  return Cases;
}

// Whether the label shows the case's paragraph in its direction and its
// items in the data's visual order: the characters of each item stand
// together there (an item is drawn in the direction of its level), in the
// order of the items on the line.
bool ShowsInVisualOrder(const TBidiCase& C) {
  THeadlessHost Host;
  TKxLabel Label(Host);
  Label.SetTextDirection(C.Direction);
  Label.SetCaption(CaptionOf(C.Text));
  const std::vector<TItemSpan> Spans = ItemSpans(Label, C.Text);
  if (Label.Lines().size() != 1 || Label.Lines()[0].RightToLeft != (C.ParagraphLevel == 1)) return false;
  std::vector<std::size_t> ItemOf(C.Text.size());
  for (std::size_t K = 0; K < Spans.size(); ++K)
    for (std::size_t At = Spans[K].From; At < Spans[K].To; ++At) ItemOf[At] = K;
  std::vector<bool> Shown(C.Text.size(), false);
  std::vector<std::size_t> Expected;
  for (const std::size_t At : C.Visual) {
    Shown[At] = true;
    if (Expected.empty() || Expected.back() != ItemOf[At]) Expected.push_back(ItemOf[At]);
  }
  std::vector<std::size_t> Laid;
  for (const TPlacedItem W : Label.Lines()[0].Items) {
    const TItemSpan& Span = Spans[W.Index()];
    for (std::size_t At = Span.From; At < Span.To; ++At)
      if (Shown[At]) {
        Laid.push_back(W.Index());
        break;
      }
  }
  return Laid == Expected;
}

// Whether ICU's bidirectional algorithm, which the label uses, resolves
// the case's levels as the data does (where the data gives one).
bool IcuResolvesTheLevels(const TBidiCase& C) {
  std::u16string Text;
  std::vector<std::size_t> Unit;  // the code unit each code point starts at
  for (const char32_t Ch : C.Text) {
    Unit.push_back(Text.size());
    AppendCodePoint(Text, Ch);
  }
  UBiDi* Bidi = ubidi_open();
  UErrorCode Status = U_ZERO_ERROR;
  const UBiDiLevel Paragraph = C.Direction == tdAuto ? UBIDI_DEFAULT_LTR : C.Direction == tdRightToLeft ? 1 : 0;
  ubidi_setPara(Bidi, reinterpret_cast<const UChar*>(Text.data()), static_cast<std::int32_t>(Text.size()), Paragraph,
                nullptr, &Status);
  const UBiDiLevel* Resolved = ubidi_getLevels(Bidi, &Status);
  bool Same = U_SUCCESS(Status);
  std::istringstream In(C.Levels);
  std::size_t I = 0;
  for (std::string L; Same && In >> L; ++I)
    if (L != "x" && std::stoi(L) != Resolved[Unit[I]]) Same = false;
  ubidi_close(Bidi);
  return Same;
}

TEST(UnicodeData, BidiCharacterTestInVisualOrderAtTheItemsGranularity) {
  const std::vector<TBidiCase> Cases = ReadBidiCases();
  ASSERT_GT(Cases.size(), 90000u) << kBidiCharacterTest << " is missing: scripts/setup.sh installs unicode-data";
  // Left out: characters a caption reads as white space or as line breaks
  // (a tab in white space is no segment separator; each case is one
  // paragraph), and the cases whose levels ICU, whose algorithm the label
  // uses, resolves otherwise than the data (bracket pairs inside
  // overrides, marks after a closing bracket).
  auto IsLeftOut = [](char32_t C) { return (IsMarkupWhite(C) && C != 0x20) || IsMandatory(C); };
  struct TCount {
    std::int64_t Cases = 0;
    std::int64_t Shown = 0;
  };
  TCount Claimed, White, Icu;
  std::vector<std::string> Differing;
  for (const TBidiCase& C : Cases) {
    const bool Shown = ShowsInVisualOrder(C);
    TCount& Count = Holds(C.Text, IsLeftOut) ? White : IcuResolvesTheLevels(C) ? Claimed : Icu;
    ++Count.Cases;
    Count.Shown += Shown ? 1 : 0;
    if (&Count == &Claimed && !Shown && Differing.size() < 5) Differing.push_back(C.Line);
  }
  const std::int64_t All = Claimed.Cases + White.Cases + Icu.Cases;
  const std::int64_t AllShown = Claimed.Shown + White.Shown + Icu.Shown;
  std::printf("BidiCharacterTest.txt: %lld of %lld cases in visual order (%.3f %%)\n", static_cast<long long>(AllShown),
              static_cast<long long>(All), 100.0 * static_cast<double>(AllShown) / static_cast<double>(All));
  std::printf("BidiCharacterTest.txt, levels as ICU resolves them: %lld of %lld cases (%.3f %%)\n",
              static_cast<long long>(Claimed.Shown), static_cast<long long>(Claimed.Cases),
              100.0 * static_cast<double>(Claimed.Shown) / static_cast<double>(Claimed.Cases));
  std::printf(
      "BidiCharacterTest.txt, left out: tabs and line breaks %lld of %lld, ICU resolves otherwise %lld of %lld\n",
      static_cast<long long>(White.Shown), static_cast<long long>(White.Cases), static_cast<long long>(Icu.Shown),
      static_cast<long long>(Icu.Cases));
  std::string Failures;
  for (const std::string& Line : Differing) Failures += Line + "\n";
  EXPECT_GT(Claimed.Cases, 91000);
  EXPECT_EQ(Claimed.Shown, Claimed.Cases) << Failures;
}

}  // namespace
