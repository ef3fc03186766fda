// SPDX-License-Identifier: MIT
// BuildItems turns a caption into word items; the label's BuildWords runs
// it on the label's caption, and Rebuild runs the whole pipeline: word
// items, link rectangles, line layout.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "built_items.h"
#include "international_items.h"
#include "kxlabel/label.h"
#include "kxlabel/markup.h"
#include "label_state.h"
#include "rich_reader.h"
#include "scope_exit.h"
#include "tag_table.h"

namespace kx {

namespace {

// Font families a caption's items can tell apart (Face is a byte); later
// ones are drawn in the text font's.
constexpr std::size_t kMaxFaces = 255;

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

void detail::TBuiltItems::Clear() {
  LinkCount = 0;
  Words.clear();
  Texts.clear();
  LinkSpans.clear();
  LinkTargets.clear();
  Faces.clear();
  ParagraphAligns.clear();
  ParagraphLevels.clear();
  HasBidi = false;
  Caption.reset();
}

void detail::BuildItems(TCaptionPtr Caption, const TFont& Font, TTextDirection Direction, TBuiltItems& Items,
                        TBuildFormat Build, TLineBreaking Breaking) {
  static std::atomic<std::uint64_t> Builds{0};
  std::vector<TWordInfo>& Words = Items.Words;
  Items.Id = Builds.fetch_add(1, std::memory_order_relaxed) + 1;
  Items.LinkSpans.clear();
  Items.LinkTargets.clear();
  Items.Faces.clear();
  Items.ParagraphAligns.clear();
  Items.LinksKeepFormat = Build.Format != tfMarkup;
  Items.LinkCount = 0;
  Words.clear();
  Items.Texts.clear();
  Items.ParagraphLevels.clear();
  Items.Direction = Direction;
  Items.HasBidi = Direction == tdRightToLeft;
  // The caption stays as it is while the items live: texts that are their
  // markup as written are views into it, the others go to Texts.
  Items.Caption = std::move(Caption);
  const std::u16string_view Source = Items.Caption ? std::u16string_view(Items.Caption->Text) : std::u16string_view();
  if (Source.empty()) {
    Items.Texts.shrink_to_fit();
    return;
  }
  if (Items.Texts.capacity() > 2 * Source.size() + 64) Items.Texts = std::u16string();
  // Room for the items, from a quick count: a word and its white space or
  // tag after it make at most two items each. Growing the list instead
  // would hold up to one and a half times its size at its peak.
  const std::size_t Estimate = EstimatedItemCount(Source);
  if (Words.capacity() > 2 * Estimate + 64) Words = std::vector<TWordInfo>();
  Words.reserve(Estimate);

  // The format in force, from the label's font; the tag table says what
  // each token does to it.
  TFormatState<> Format(Font.Style, Font.Color, clNone, Font.Size);
  std::size_t Breaks = 0;  // the paragraphs passed
  // One token with its text as the item keeps it.
  auto Add = [&](const TToken& Token, auto&& ItemText) {
    // A token that makes an item changes no format: the item takes the
    // format in force after it.
    const TTokenItem Item = Format.Apply(Token).Item;
    const std::int32_t LinkIndex = Format.LinkIndex();
    const std::int32_t FontSize = Format.FontSize();
    const TColor FontColor = Format.FontColor();
    const TColor BackColor = Format.BackColor();
    const TFontStyles Style = Format.Style();
    const auto Face = static_cast<std::uint8_t>(Format.FontFace());
    switch (Item) {
      case TTokenItem::Word:
        Words.emplace_back(ItemText(), Style, FontColor, FontSize, BackColor, LinkIndex).Face = Face;
        break;
      case TTokenItem::Space:
        Words.push_back(TSpaceInfo(ItemText(), Style, FontColor, FontSize, BackColor, LinkIndex));
        Words.back().Face = Face;
        break;
      case TTokenItem::DigitSpace:
        Words.push_back(TDSPInfo(u" ", Style, FontColor, FontSize, BackColor, LinkIndex));
        Words.back().Face = Face;
        break;
      case TTokenItem::Break:
        Words.push_back(TBreakInfo());
        ++Breaks;
        break;
      case TTokenItem::Tab: Words.push_back(TTabInfo(Token.Value, false)); break;
      case TTokenItem::FixedTab: Words.push_back(TTabInfo(Token.Value, true)); break;
      case TTokenItem::Align:
        if (Items.ParagraphAligns.size() <= Breaks)
          Items.ParagraphAligns.resize(Breaks + 1, TBuiltItems::kNoParagraphAlign);
        Items.ParagraphAligns[Breaks] = static_cast<std::uint8_t>(std::clamp(Token.Value, 0, 2));
        break;
      case TTokenItem::None: break;
    }
  };

  if (Build.Format == tfMarkup) {
    std::size_t Pos = 1;
    TToken Token;
    std::size_t From = Pos;
    // The token's text: its markup when that is what it reads.
    auto TokenText = [&] {
      const std::u16string_view Markup = Source.substr(From - 1, Pos - From);
      return Markup == Token.Text ? Markup : Items.StoreText(Token.Text);
    };
    while (true) {
      Token = TToken{};
      From = Pos;
      if (!GetNextToken(Source, Pos, Token)) break;
      Add(Token, TokenText);
    }
  } else {
    // The QLabel formats: their readers make the same tokens, whose texts
    // are no views into the caption.
    TTextReading Reading;
    Reading.Format = Build.Format;
    Reading.BaseSize = Font.Size;
    Reading.BaseStyle = Font.Style;
    Reading.Mnemonics = Build.Mnemonics;
    ReadRichText(Source, Reading, [&](const TToken& Token) {
      auto Stored = [&] { return Items.StoreText(Token.Text); };
      if (Token.Kind == tkFontFace) {
        // The family by its number among the items' (0, the text font's,
        // once the numbers run out).
        TToken Numbered = Token;
        const std::string Name = WideToUtf8(Token.Text);
        const auto Known = std::find(Items.Faces.begin(), Items.Faces.end(), Name);
        if (Known != Items.Faces.end()) {
          Numbered.Value = static_cast<std::int32_t>(Known - Items.Faces.begin()) + 1;
        } else if (Items.Faces.size() < kMaxFaces) {
          Items.Faces.push_back(Name);
          Numbered.Value = static_cast<std::int32_t>(Items.Faces.size());
        }
        Add(Numbered, Stored);
        return;
      }
      if (Token.Kind == tkLink && !Token.Text.empty()) {
        const auto N = static_cast<std::size_t>(Format.LinkCounter()) + 1;
        if (Items.LinkTargets.size() <= N) Items.LinkTargets.resize(N + 1);
        Items.LinkTargets[N] = Token.Text;
      }
      Add(Token, Stored);
    });
  }

  // International text: mandatory breaks in words become break items,
  // words are cut where a line may break (scripts written without spaces,
  // zero width spaces and soft hyphens; with Unicode line breaking
  // wherever UAX #14 allows), and every item gets its direction. Text of
  // left-to-right scripts written with spaces passes them unchanged.
  // Tags take no room in the texts: the buffer gives back what it has over.
  if (Items.Texts.capacity() > Items.Texts.size() + Items.Texts.size() / 4 + 64) {
    std::u16string Exact(Items.Texts);
    Items.MoveTexts(Exact);
  }
  // A list far bigger than needed (a caption of tags) gives its room back.
  if (Words.capacity() > Words.size() + Words.size() / 4 + 16) Words.shrink_to_fit();
  Items.HasBidi = ApplyInternationalPasses(Words, Direction, Breaking, Items.ParagraphLevels);

  // Where each link's items are.
  Items.LinkCount = Format.LinkCounter();
  Items.LinkSpans.resize(static_cast<std::size_t>(Items.LinkCount) + 1);
  std::uint32_t Paragraph = 0;
  for (std::size_t I = 0; I < Words.size(); ++I) {
    const TWordInfo& W = Words[I];
    if (W.Kind() == TWordKind::Break) ++Paragraph;
    if (W.LinkIndex <= 0) continue;
    const auto N = static_cast<std::size_t>(W.LinkIndex);
    if (Items.LinkSpans.size() <= N) Items.LinkSpans.resize(N + 1);
    TLinkSpan& Span = Items.LinkSpans[N];
    if (!Span.Any) {
      Span.First = static_cast<std::uint32_t>(I);
      Span.Paragraph = Paragraph;
      Span.Any = true;
    }
    Span.Last = static_cast<std::uint32_t>(I);
  }
}

std::u16string_view detail::TBuiltItems::StoreText(std::u16string_view Text) {
  if (Text.empty()) return std::u16string_view();
  if (Texts.size() + Text.size() > Texts.capacity()) {
    std::u16string Bigger;
    Bigger.reserve(std::max(Texts.size() + Text.size(), 2 * Texts.capacity()));
    Bigger = Texts;
    MoveTexts(Bigger);
  }
  const std::size_t At = Texts.size();
  Texts.append(Text);
  return std::u16string_view(Texts.data() + At, Text.size());
}

void detail::TBuiltItems::MoveTexts(std::u16string& Copy) {
  // Where the texts were; a short buffer lives inside the string object,
  // so the items are pointed at the texts' new place after the swap.
  const std::less_equal<const char16_t*> NotAfter;
  const char16_t* Begin = Texts.data();
  const char16_t* End = Begin + Texts.size();
  Texts.swap(Copy);
  for (TWordInfo& W : Words) {
    const std::u16string_view T = W.Text();
    if (!T.empty() && NotAfter(Begin, T.data()) && NotAfter(T.data(), End))
      W.SetText(std::u16string_view(Texts.data() + (T.data() - Begin), T.size()));
  }
}

void TKxLabel::BuildWords() {
  if (Blocked()) return;
  // The layout refers to the words: it goes first so that nothing is left
  // pointing at a freed item until the next layout.
  ClearLayout();
  ForgetTextMap();
  ++d->FBuildCount;
  detail::BuildItems(d->FCaption, d->FFont, d->FTextDirection, d->FItems, {d->FTextFormat, d->FMnemonics},
                     d->FLineBreaking);
}

void TKxLabel::Rebuild() {
  if (Blocked()) return;
  if (d->FRebuilding) {
    // An event handler of this rebuild changed the caption or a font: the
    // running rebuild goes again once its layout is over.
    d->FRebuildRequested = true;
    return;
  }
  const auto Alive = d->FAlive;
  d->FRebuilding = true;
  detail::TScopeExit Reset([this, &Alive] {
    if (*Alive) d->FRebuilding = false;
  });
  for (int Pass = 1;; ++Pass) {
    d->FRebuildRequested = false;
    d->FLinkRects.clear();
    // The pressed rectangle is gone; its index would name another one.
    d->FPressedRectIndex = -1;
    BuildWords();
    for (const TWordInfo& W : d->FWords)
      if (W.LinkIndex > 0) d->FLinkRects.push_back(std::make_unique<TLinkRect>(W.LinkIndex));
    LayoutLines();
    // A request still open after the last pass stays for the next paint.
    if (!*Alive || !d->FRebuildRequested || Pass == kMaxRebuildPasses) return;
  }
}

}  // namespace kx
