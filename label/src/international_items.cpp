// SPDX-License-Identifier: MIT
// Word items for international text: cuts at line-break opportunities of
// scripts written without spaces, and bidirectional levels.
#include "international_items.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bidi.h"
#include "script_breaks.h"

namespace kx::detail {

namespace {

// A word with Text[From, To) of W, in W's format (a view of the same text).
TWordInfo Piece(const TWordInfo& W, std::size_t From, std::size_t To) {
  return TWordInfo(W.Text().substr(From, To - From), W.Style, W.FontColor, W.FontSize, W.BackColor, W.LinkIndex);
}

// W keeps the rest of its text from From on.
void KeepTail(TWordInfo& W, std::size_t From) {
  if (From > 0) W.SetText(W.Text().substr(From));
}

// Paragraph separators inside a word would end the paragraph for the
// bidirectional algorithm; on a line they are just characters.
char16_t BidiUnit(char16_t C) { return (C >= 0x1C && C <= 0x1E) || C == 0x85 || C == 0x2029 ? u' ' : C; }

// What an item stands for in its paragraph's text: a word its text, white
// space one space (it shows as spaces), a tab a tab (a segment separator,
// which always takes the paragraph's direction).
void AppendBidiText(std::u16string& Text, const TWordInfo& W) {
  switch (W.Kind()) {
    case TWordKind::Word:
      for (char16_t C : W.Text()) Text += BidiUnit(C);
      break;
    case TWordKind::Space:
    case TWordKind::DSP: Text += u' '; break;
    case TWordKind::Tab: Text += u'\t'; break;
    case TWordKind::DefaultFormat:
    case TWordKind::Break: break;
  }
}

// Appends the words Words[I, J) (a run of adjacent plain words, whose
// texts start at Starts[K - I] of the run's text) to Out, cut at Breaks
// (offsets in the run's text, ascending).
void AppendCutRun(const TItemVector& Words, std::size_t I, std::size_t J, const std::vector<std::size_t>& Starts,
                  const std::vector<std::size_t>& Breaks, TItemVector& Out) {
  std::size_t B = 0;
  for (std::size_t K = I; K < J; ++K) {
    TWordInfo W = Words[K];
    const std::size_t Start = Starts[K - I];
    const std::size_t End = Start + W.Text().size();
    while (B < Breaks.size() && Breaks[B] < Start) ++B;
    // An opportunity where this word begins, after a tag. An empty word
    // (shown as nothing) leaves it to the next one.
    if (B < Breaks.size() && Breaks[B] == Start && !W.Text().empty()) {
      W.BreakBefore = true;
      ++B;
    }
    std::size_t From = 0;
    for (; B < Breaks.size() && Breaks[B] < End; ++B) {
      const std::size_t At = Breaks[B] - Start;
      TWordInfo P = Piece(W, From, At);
      P.BreakBefore = From == 0 ? W.BreakBefore : true;
      Out.push_back(P);
      From = At;
    }
    if (From > 0) {
      KeepTail(W, From);
      W.BreakBefore = true;
    }
    Out.push_back(W);
  }
}

// What an item stands for in the text the line breaker reads: a word its
// text (a decoded &nbsp; as the no-break space it is), white space one
// space, a tab a tab.
void AppendBreakText(std::u16string& Text, const TWordInfo& W) {
  switch (W.Kind()) {
    case TWordKind::Word:
      for (const char16_t C : W.Text()) Text += C == u' ' ? char16_t{0x00A0} : C;
      break;
    case TWordKind::Space:
    case TWordKind::DSP: Text += u' '; break;
    case TWordKind::Tab: Text += u'\t'; break;
    case TWordKind::DefaultFormat:
    case TWordKind::Break: break;
  }
}

// The paragraph of Words that starts at I, up to the next break item (or
// the end), as one text made by Append, with each item's start in it and
// the text's end last. Returns where the paragraph ends.
template <typename TAppend>
std::size_t GatherParagraph(const TItemVector& Words, std::size_t I, TAppend Append, std::u16string& Text,
                            std::vector<std::size_t>& Starts) {
  Text.clear();
  Starts.clear();
  std::size_t J = I;
  for (; J < Words.size() && Words[J].Kind() != TWordKind::Break; ++J) {
    Starts.push_back(Text.size());
    Append(Text, Words[J]);
  }
  Starts.push_back(Text.size());
  return J;
}

}  // namespace

void SplitAtLineSeparators(TItemVector& Words) {
  const bool Any = std::any_of(Words.begin(), Words.end(), [](const TWordInfo& W) {
    const std::u16string_view T = W.Text();
    return W.IsPlainWord() && std::any_of(T.begin(), T.end(), IsLineSeparator);
  });
  if (!Any) return;
  TItemVector Out;
  Out.reserve(Words.size() + Words.size() / 4 + 4);
  for (const TWordInfo& W : Words) {
    const std::u16string_view T = W.Text();
    if (!W.IsPlainWord() || std::none_of(T.begin(), T.end(), IsLineSeparator)) {
      Out.push_back(W);
      continue;
    }
    std::size_t From = 0;
    for (std::size_t At = 0; At <= T.size(); ++At) {
      if (At < T.size() && !IsLineSeparator(T[At])) continue;
      if (At > From) Out.push_back(Piece(W, From, At));
      if (At < T.size()) Out.push_back(TBreakInfo());
      From = At + 1;
    }
  }
  Words = std::move(Out);
}

void SplitAtScriptBreaks(TItemVector& Words) {
  const bool Any = std::any_of(Words.begin(), Words.end(),
                               [](const TWordInfo& W) { return W.IsPlainWord() && HasInWordBreaks(W.Text()); });
  if (!Any) return;

  TItemVector Out;
  Out.reserve(Words.size() * 2);
  std::u16string Run;
  std::vector<std::size_t> Starts;
  std::vector<std::size_t> Breaks;
  for (std::size_t I = 0; I < Words.size();) {
    if (!Words[I].IsPlainWord()) {
      Out.push_back(Words[I++]);
      continue;
    }
    // A run of adjacent words: one written word, whatever its formats.
    std::size_t J = I;
    Run.clear();
    Starts.clear();
    for (; J < Words.size() && Words[J].IsPlainWord(); ++J) {
      Starts.push_back(Run.size());
      Run += Words[J].Text();
    }
    FindScriptBreaks(Run, Breaks);
    AppendCutRun(Words, I, J, Starts, Breaks, Out);
    I = J;
  }
  Words = std::move(Out);
}

void SplitAtUnicodeBreaks(TItemVector& Words) {
  TItemVector Out;
  Out.reserve(Words.size() + Words.size() / 2 + 4);
  std::u16string Text;
  std::vector<std::size_t> Starts;
  std::vector<std::uint8_t> Opportunities;
  std::vector<std::size_t> RunStarts;
  std::vector<std::size_t> Breaks;
  for (std::size_t I = 0;;) {
    // One paragraph: the items up to the next break item.
    const std::size_t J = GatherParagraph(Words, I, AppendBreakText, Text, Starts);
    FindUnicodeBreaks(Text, Opportunities);
    for (std::size_t K = I; K < J;) {
      const TWordInfo& W = Words[K];
      std::size_t R = K + 1;
      if (W.IsPlainWord()) {
        // A run of adjacent words, cut at the opportunities inside it.
        while (R < J && Words[R].IsPlainWord()) ++R;
        RunStarts.clear();
        Breaks.clear();
        const std::size_t Base = Starts[K - I];
        for (std::size_t Q = K; Q < R; ++Q) RunStarts.push_back(Starts[Q - I] - Base);
        for (std::size_t At = Base + 1; At < Starts[R - I]; ++At)
          if (Opportunities[At] != 0) Breaks.push_back(At - Base);
        AppendCutRun(Words, K, R, RunStarts, Breaks, Out);
      } else if (W.Kind() == TWordKind::Space || W.Kind() == TWordKind::DSP) {
        // A run of white space binds its neighbours when no line may break
        // after it; at the end of the paragraph there is nothing to bind.
        while (R < J && (Words[R].Kind() == TWordKind::Space || Words[R].Kind() == TWordKind::DSP)) ++R;
        const std::size_t End = Starts[R - I];
        const bool Binds = End < Text.size() && Opportunities[End] == 0;
        for (std::size_t Q = K; Q < R; ++Q) {
          Out.push_back(Words[Q]);
          Out.back().SetBindsNeighbours(Binds);
        }
      } else {
        Out.push_back(W);
      }
      K = R;
    }
    if (J == Words.size()) break;
    Out.push_back(Words[J]);  // the break item
    I = J + 1;
  }
  Words = std::move(Out);
}

bool ApplyInternationalPasses(TItemVector& Words, TTextDirection Direction, TLineBreaking Breaking,
                              std::vector<std::uint8_t>& ParagraphLevels) {
  SplitAtLineSeparators(Words);
  if (Breaking == lbUnicode)
    SplitAtUnicodeBreaks(Words);
  else
    SplitAtScriptBreaks(Words);
  return ResolveBidiLevels(Words, Direction, ParagraphLevels);
}

bool ResolveBidiLevels(TItemVector& Words, TTextDirection Direction, std::vector<std::uint8_t>& ParagraphLevels) {
  ParagraphLevels.clear();
  const bool Any = Direction == tdRightToLeft || std::any_of(Words.begin(), Words.end(), [](const TWordInfo& W) {
                     return W.IsPlainWord() && HasRightToLeftChar(W.Text());
                   });
  if (!Any) return false;

  TItemVector Out;
  Out.reserve(Words.size() + Words.size() / 4 + 1);
  std::u16string Text;
  std::vector<std::size_t> Starts;
  std::vector<std::uint8_t> Levels;
  for (std::size_t I = 0;;) {
    // One paragraph: the items up to the next break item.
    const std::size_t J = GatherParagraph(Words, I, AppendBidiText, Text, Starts);
    const bool Needed = Direction == tdRightToLeft || HasRightToLeftChar(Text);
    const std::uint8_t ParagraphLevel = Needed ? ResolveLevels(Text, Direction, Levels) : 0;
    ParagraphLevels.push_back(ParagraphLevel);
    for (std::size_t K = I; K < J; ++K) {
      TWordInfo W = Words[K];
      const std::size_t Start = Starts[K - I];
      const std::size_t Length = (K + 1 < J ? Starts[K + 1 - I] : Text.size()) - Start;
      if (!Needed || Length == 0) {
        W.BidiLevel = ParagraphLevel;
        Out.push_back(W);
        continue;
      }
      // A word whose characters resolve to different levels (a Latin name
      // with a full stop in a right-to-left sentence) is cut, so that each
      // piece has one direction; the pieces stay one unbreakable word.
      std::size_t From = 0;
      if (W.IsPlainWord()) {
        for (std::size_t At = 1; At < Length; ++At) {
          if (Levels[Start + At] == Levels[Start + From]) continue;
          TWordInfo P = Piece(W, From, At);
          P.BreakBefore = From == 0 && W.BreakBefore;
          P.BidiLevel = Levels[Start + From];
          Out.push_back(P);
          From = At;
        }
      }
      W.BidiLevel = Levels[Start + From];
      if (From > 0) {
        KeepTail(W, From);
        W.BreakBefore = false;
      }
      Out.push_back(W);
    }
    if (J == Words.size()) break;
    Out.push_back(Words[J]);  // the break item
    I = J + 1;
  }
  Words = std::move(Out);
  return true;
}

}  // namespace kx::detail
