// SPDX-License-Identifier: MIT
// BuildWords turns the caption into word items; Rebuild runs the whole
// pipeline: link rectangles, word items, line layout.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "international_items.h"
#include "kxlabel/label.h"
#include "kxlabel/markup.h"
#include "scope_exit.h"
#include "tag_table.h"

namespace kx {

namespace {

bool IsMarkupWhite(char16_t C) { return C == 0x09 || C == 0x0A || C == 0x0D || C == 0x20; }

std::size_t EstimatedItemCount(std::u16string_view Source) {
  std::size_t Breaks = 0;
  bool White = false;
  for (const char16_t C : Source) {
    const bool W = IsMarkupWhite(C);
    Breaks += (W && !White) || C == u'<' ? 1 : 0;
    White = W;
  }
  return std::min(2 * Breaks + 1, Source.size() + 1);
}

}  // namespace

void TKxLabel::BuildWords() {
  if (Blocked()) return;
  // The lines refer to the words: drop them first so that none is left
  // pointing at a freed item until the next layout.
  ClearLines();
  ForgetTextMap();
  ++FBuildCount;
  FLinkSpans.clear();
  FWords.clear();
  FEllipsisTexts.clear();
  FItemTexts.clear();
  FParagraphLevels.clear();
  FHasBidi = FTextDirection == tdRightToLeft;
  // The caption stays as it is while the items live: texts that are their
  // markup as written are views into it, the others go to FItemTexts.
  FItemsCaption = FCaption;
  const std::u16string_view Source = *FItemsCaption;
  if (Source.empty()) {
    FItemTexts.shrink_to_fit();
    return;
  }
  if (FItemTexts.capacity() > 2 * Source.size() + 64) FItemTexts = std::u16string();
  // Room for the items, from a quick count: a word and its white space or
  // tag after it make at most two items each. Growing the list instead
  // would hold up to one and a half times its size at its peak.
  const std::size_t Estimate = EstimatedItemCount(Source);
  if (FWords.capacity() > 2 * Estimate + 64) FWords = std::vector<TWordInfo>();
  FWords.reserve(Estimate);

  // The format in force, from the label's font; the tag table says what
  // each token does to it.
  detail::TFormatState<> Format(FFont.Style, FFont.Color, clNone, FFont.Size);
  std::size_t Pos = 1;
  TToken Token;
  // The token's text: its markup when that is what it reads.
  auto TokenText = [&](std::size_t From) {
    const std::u16string_view Markup = Source.substr(From - 1, Pos - From);
    return Markup == Token.Text ? Markup : StoreItemText(Token.Text);
  };

  while (true) {
    Token = TToken{};
    const std::size_t From = Pos;
    if (!GetNextToken(Source, Pos, Token)) break;
    // A token that makes an item changes no format: the item takes the
    // format in force after it.
    const detail::TTokenItem Item = Format.Apply(Token).Item;
    const std::int32_t LinkIndex = Format.LinkIndex();
    const std::int32_t FontSize = Format.FontSize();
    const TColor FontColor = Format.FontColor();
    const TColor BackColor = Format.BackColor();
    const TFontStyles Style = Format.Style();
    switch (Item) {
      case detail::TTokenItem::Word:
        FWords.emplace_back(TokenText(From), Style, FontColor, FontSize, BackColor, LinkIndex);
        break;
      case detail::TTokenItem::Space:
        FWords.push_back(TSpaceInfo(TokenText(From), Style, FontColor, FontSize, BackColor, LinkIndex));
        break;
      case detail::TTokenItem::DigitSpace:
        FWords.push_back(TDSPInfo(u" ", Style, FontColor, FontSize, BackColor, LinkIndex));
        break;
      case detail::TTokenItem::Break: FWords.push_back(TBreakInfo()); break;
      case detail::TTokenItem::Tab: FWords.push_back(TTabInfo(Token.Value, false)); break;
      case detail::TTokenItem::FixedTab: FWords.push_back(TTabInfo(Token.Value, true)); break;
      case detail::TTokenItem::None: break;
    }
  }

  // International text: words of scripts written without spaces are cut
  // where a line may break, and every item gets its direction. Text of
  // left-to-right scripts written with spaces passes both unchanged.
  // Tags take no room in the texts: the buffer gives back what it has over.
  if (FItemTexts.capacity() > FItemTexts.size() + FItemTexts.size() / 4 + 64) {
    std::u16string Exact(FItemTexts);
    MoveItemTexts(Exact);
  }
  // A list far bigger than needed (a caption of tags) gives its room back.
  if (FWords.capacity() > FWords.size() + FWords.size() / 4 + 16) FWords.shrink_to_fit();
  detail::SplitAtScriptBreaks(FWords);
  FHasBidi = detail::ResolveBidiLevels(FWords, FTextDirection, FParagraphLevels);
}

std::u16string_view TKxLabel::StoreItemText(std::u16string_view Text) {
  if (Text.empty()) return std::u16string_view();
  if (FItemTexts.size() + Text.size() > FItemTexts.capacity()) {
    std::u16string Bigger;
    Bigger.reserve(std::max(FItemTexts.size() + Text.size(), 2 * FItemTexts.capacity()));
    Bigger = FItemTexts;
    MoveItemTexts(Bigger);
  }
  const std::size_t At = FItemTexts.size();
  FItemTexts.append(Text);
  return std::u16string_view(FItemTexts.data() + At, Text.size());
}

void TKxLabel::MoveItemTexts(std::u16string& Copy) {
  // Where the texts were; a short buffer lives inside the string object,
  // so the items are pointed at the texts' new place after the swap.
  const std::less_equal<const char16_t*> NotAfter;
  const char16_t* Begin = FItemTexts.data();
  const char16_t* End = Begin + FItemTexts.size();
  FItemTexts.swap(Copy);
  for (TWordInfo& W : FWords) {
    const std::u16string_view T = W.Text();
    if (!T.empty() && NotAfter(Begin, T.data()) && NotAfter(T.data(), End))
      W.SetText(std::u16string_view(FItemTexts.data() + (T.data() - Begin), T.size()));
  }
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
    std::uint32_t Paragraph = 0;
    for (std::size_t I = 0; I < FWords.size(); ++I) {
      const TWordInfo& W = FWords[I];
      if (W.Kind() == TWordKind::Break) ++Paragraph;
      if (W.LinkIndex <= 0) continue;
      FLinkRects.push_back(std::make_unique<TLinkRect>(W.LinkIndex));
      const auto N = static_cast<std::size_t>(W.LinkIndex);
      if (FLinkSpans.size() <= N) FLinkSpans.resize(N + 1);
      TLinkSpan& Span = FLinkSpans[N];
      if (!Span.Any) {
        Span.First = static_cast<std::uint32_t>(I);
        Span.Paragraph = Paragraph;
        Span.Any = true;
      }
      Span.Last = static_cast<std::uint32_t>(I);
    }
    LayoutLines();
    // A request still open after the last pass stays for the next paint.
    if (!*Alive || !FRebuildRequested || Pass == kMaxRebuildPasses) return;
  }
}

}  // namespace kx
