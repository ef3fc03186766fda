// SPDX-License-Identifier: MIT
// BuildWords turns the caption into word items; Rebuild runs the whole
// pipeline: link rectangles, word items, line layout.
#include <memory>
#include <vector>

#include "international_items.h"
#include "kxlabel/label.h"
#include "kxlabel/markup.h"
#include "scope_exit.h"

namespace kx {

namespace {

// A format stack whose bottom entry (from the label's font) is never popped.
template <typename T>
class TFormatStack {
 public:
  explicit TFormatStack(T Bottom) : FValues{Bottom} {}
  void Push(T Value) { FValues.push_back(Value); }
  void Pop() {
    if (FValues.size() > 1) FValues.pop_back();
  }
  T Top() const { return FValues.back(); }

 private:
  std::vector<T> FValues;
};

}  // namespace

void TKxLabel::BuildWords() {
  if (Blocked()) return;
  // The lines refer to the words: drop them first so that none is left
  // pointing at a freed item until the next layout.
  ClearLines();
  ForgetTextMap();
  FWords.clear();
  FParagraphLevels.clear();
  FHasBidi = FTextDirection == tdRightToLeft;
  const std::u16string Source = FCaption;
  if (Source.empty()) return;

  TFormatStack<TColor> FontColors(FFont.Color);
  TFormatStack<TColor> BackColors(clNone);
  TFormatStack<std::int32_t> FontSizes(FFont.Size);
  TFontStyles Style = FFont.Style;
  std::int32_t LinkCounter = 0;
  bool InLink = false;
  std::size_t Pos = 1;
  TToken Token;

  while (true) {
    Token = TToken{};
    if (!GetNextToken(Source, Pos, Token)) break;
    const std::int32_t LinkIndex = InLink ? LinkCounter : 0;
    const std::int32_t FontSize = FontSizes.Top();
    const TColor FontColor = FontColors.Top();
    const TColor BackColor = BackColors.Top();
    switch (Token.Kind) {
      case tkText:
        FWords.push_back(
            std::make_unique<TWordInfo>(std::move(Token.Text), Style, FontColor, FontSize, BackColor, LinkIndex));
        break;
      case tkSpace:
        FWords.push_back(
            std::make_unique<TSpaceInfo>(std::move(Token.Text), Style, FontColor, FontSize, BackColor, LinkIndex));
        break;
      case tkDSP:
        FWords.push_back(std::make_unique<TDSPInfo>(u" ", Style, FontColor, FontSize, BackColor, LinkIndex));
        break;
      case tkBreak: FWords.push_back(std::make_unique<TBreakInfo>()); break;
      case tkTab: FWords.push_back(std::make_unique<TTabInfo>(Token.Value, false)); break;
      case tkTabFixed: FWords.push_back(std::make_unique<TTabInfo>(Token.Value, true)); break;
      case tkBold: Style |= fsBold; break;
      case tkBoldEnd: Style &= static_cast<TFontStyles>(~fsBold); break;
      case tkItalic: Style |= fsItalic; break;
      case tkItalicEnd: Style &= static_cast<TFontStyles>(~fsItalic); break;
      case tkUnderline: Style |= fsUnderline; break;
      case tkUnderlineEnd: Style &= static_cast<TFontStyles>(~fsUnderline); break;
      case tkStrikeOut: Style |= fsStrikeOut; break;
      case tkStrikeOutEnd: Style &= static_cast<TFontStyles>(~fsStrikeOut); break;
      case tkFontColor: FontColors.Push(Token.Value); break;
      case tkFontColorEnd: FontColors.Pop(); break;
      case tkBackColor: BackColors.Push(Token.Value); break;
      case tkBackColorEnd: BackColors.Pop(); break;
      case tkFontSize: FontSizes.Push(Token.Value); break;
      case tkFontSizeEnd: FontSizes.Pop(); break;
      case tkLink:
        ++LinkCounter;
        InLink = true;
        break;
      case tkLinkEnd: InLink = false; break;
      case tkNone: break;
    }
  }

  // International text: words of scripts written without spaces are cut
  // where a line may break, and every item gets its direction. Text of
  // left-to-right scripts written with spaces passes both unchanged.
  detail::SplitAtScriptBreaks(FWords);
  FHasBidi = detail::ResolveBidiLevels(FWords, FTextDirection, FParagraphLevels);
}

void TKxLabel::Rebuild() {
  if (Blocked()) return;
  if (FRebuilding) {
    // An event handler of this rebuild changed the caption or a font: the
    // running rebuild goes again once its layout is over.
    FRebuildRequested = true;
    return;
  }
  const auto Alive = FAlive;
  FRebuilding = true;
  detail::TScopeExit Reset([this, &Alive] {
    if (*Alive) FRebuilding = false;
  });
  for (int Pass = 1;; ++Pass) {
    FRebuildRequested = false;
    FLinkRects.clear();
    // The pressed rectangle is gone; its index would name another one.
    FPressedRectIndex = -1;
    BuildWords();
    for (const auto& W : FWords)
      if (W->LinkIndex > 0) FLinkRects.push_back(std::make_unique<TLinkRect>(W->LinkIndex));
    LayoutLines();
    // A request still open after the last pass stays for the next paint.
    if (!*Alive || !FRebuildRequested || Pass == kMaxRebuildPasses) return;
  }
}

}  // namespace kx
