// SPDX-License-Identifier: MIT
// A layout of word items as a value: the lines, the box of every item, the
// boxes painting gives the link rectangles, and the text's size. It is made
// by one function from the items, a set of rules (width, fonts, white
// space, alignment, the hovered link) and a measurer, and nothing else:
// the label lays its items out into the layout it shows; size hints, item
// views and documents lay the same items out at other widths into layouts
// of their own, without touching the label.
//
// A layout refers to the items it was made from (their texts and formats)
// and is valid while they live.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kxlabel/export.h"
#include "kxlabel/items.h"
#include "kxlabel/platform.h"
#include "kxlabel/saturating.h"
#include "kxlabel/types.h"

namespace kx {

class TLayout;

namespace detail {
struct TLayoutPass;
class TFontTable;
}  // namespace detail

// The box a layout gives an item: Right = Left + Width and Bottom = Top +
// Height (saturating).
struct TItemBox {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  TRect Rect() const { return TRect{Left, Top, SatAdd(Left, Width), SatAdd(Top, Height)}; }
};

// An item on a laid-out line: the item and where the layout put it.
class TPlacedItem {
 public:
  TPlacedItem(const TLayout& ALayout, std::uint32_t AIndex) : FLayout(&ALayout), FIndex(AIndex) {}

  // The item's index in its item list.
  std::size_t Index() const { return FIndex; }
  const TWordInfo& Word() const;
  TWordKind Kind() const { return Word().Kind(); }
  std::int32_t LinkIndex() const { return Word().LinkIndex; }
  std::uint8_t BidiLevel() const { return Word().BidiLevel; }
  // The text as shown: a word the layout shortened ends in "...", one it
  // broke at its soft hyphen in "-".
  std::u16string_view Text() const;
  TRect Rect() const;
  const TItemBox& Box() const;

 private:
  const TLayout* FLayout;
  std::uint32_t FIndex;
};

// The items of one laid-out line, left to right as they are shown.
class KX_CORE_EXPORT TLineItems {
 public:
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = TPlacedItem;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = TPlacedItem;
    Iterator() = default;
    Iterator(const TLayout* ALayout, const std::uint32_t* AAt) : FLayout(ALayout), FAt(AAt) {}
    TPlacedItem operator*() const { return TPlacedItem(*FLayout, *FAt); }
    TPlacedItem operator[](difference_type N) const { return TPlacedItem(*FLayout, FAt[N]); }
    Iterator& operator++() {
      ++FAt;
      return *this;
    }
    Iterator operator++(int) {
      Iterator T = *this;
      ++FAt;
      return T;
    }
    Iterator& operator--() {
      --FAt;
      return *this;
    }
    Iterator& operator+=(difference_type N) {
      FAt += N;
      return *this;
    }
    friend Iterator operator+(Iterator I, difference_type N) { return I += N; }
    friend difference_type operator-(Iterator A, Iterator B) { return A.FAt - B.FAt; }
    friend bool operator==(Iterator A, Iterator B) { return A.FAt == B.FAt; }

   private:
    const TLayout* FLayout = nullptr;
    const std::uint32_t* FAt = nullptr;
  };

  std::size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  TPlacedItem operator[](std::size_t I) const { return begin()[static_cast<std::ptrdiff_t>(I)]; }
  TPlacedItem front() const { return (*this)[0]; }
  TPlacedItem back() const { return (*this)[FCount - 1]; }
  Iterator begin() const;
  Iterator end() const { return begin() + static_cast<std::ptrdiff_t>(FCount); }
  // Where the line's items start in the layout's list of placed items.
  std::uint32_t First() const { return FBegin; }

 private:
  friend class TLayout;
  friend struct detail::TLayoutPass;
  const TLayout* FLayout = nullptr;
  std::uint32_t FBegin = 0;
  std::uint32_t FCount = 0;
};

// One laid-out line.
struct TLineInfo {
  TLineItems Items;
  std::int32_t Width = 0;    // where the content ends (from the start edge), before alignment
  std::int32_t Height = 0;   // the tallest item's, at least the text font's line height
  bool RightToLeft = false;  // the line's paragraph runs right to left
};

// What a layout is made from besides the items.
struct TLayoutRules {
  // The text font (plain items take its name and their own colour, style
  // and size) and the fonts of links.
  TFont Font;
  TFont LinkFontNormal;
  TFont LinkFontHover;
  // The width lines are filled to, unless AutoSizeWidth lets them grow (up
  // to MaxWidth when that is not 0).
  std::int32_t Width = 0;
  bool AutoSizeWidth = true;
  std::int32_t MaxWidth = 0;
  // With AutoSizeWidth and MaxWidth: lines do not wrap; a line wider than
  // MaxWidth is cut there, its last word shown ending in "..." (a
  // one-line cell of an item view).
  bool ElideLines = false;
  bool CompressSpaces = false;
  std::int32_t TabWidth = 8;  // spaces a tab character in white space stands for
  TAlignment Alignment = taLeftJustify;
  std::int32_t HoveredLink = 0;  // its items are in LinkFontHover; 0: none
  // With lbUnicode white space that binds its neighbours is no wrap point,
  // and a word wider than the line breaks between grapheme clusters
  // instead of running past the edge (or being shortened with "...").
  // Items built for lbUnicode hold the rules' other opportunities.
  TLineBreaking LineBreaking = lbWhiteSpace;
  // 0: lay everything out. Else the layout stops (TLayout::Stopped) as soon
  // as the text is known to be larger than this: a line reaching past it
  // with AutoSizeWidth, or the lines reaching below it. Enough to refuse a
  // picture that would be too large without laying a huge caption out.
  std::int32_t StopBeyond = 0;
};

class KX_CORE_EXPORT TLayout {
 public:
  // The boxes paint gives the link rectangles, in order: those of the link
  // items it draws (their text is not empty), line by line as shown.
  struct TLinkBox {
    TRect Rect;
    std::int32_t LinkIndex = 0;
  };

  TLayout();
  TLayout(const TLayout& Other);
  TLayout(TLayout&& Other) noexcept;
  TLayout& operator=(const TLayout& Other);
  TLayout& operator=(TLayout&& Other) noexcept;
  ~TLayout();

  const std::vector<TLineInfo>& Lines() const { return FLines; }
  // The items laid out; none before the first layout. They are the items
  // the layout was made from, unless it broke a word between grapheme
  // clusters (Unicode line breaking, a word wider than the line): then it
  // lays out its own copy of them, in which that word is cut into one
  // piece per line; Word(I) and the placed items' Index() count there.
  std::size_t ItemCount() const { return FBoxes.size(); }
  const TWordInfo& Word(std::size_t I) const { return (*FWords)[I]; }
  // The box the layout gave item I. An item that is on no line keeps the
  // box its last measuring gave it (or the zero box).
  TRect ItemRect(std::size_t I) const { return FBoxes[I].Rect(); }
  const TItemBox& ItemBox(std::size_t I) const { return FBoxes[I]; }
  // The text item I shows: a word shortened to fit MaxWidth ends in "...",
  // one that ends a line at its soft hyphen in "-".
  std::u16string_view ItemText(std::size_t I) const;
  // White space that CompressSpaces hid (at the start of a line): it shows
  // nothing and copies as nothing.
  bool Collapsed(std::size_t I) const { return (FFlags[I] & kCollapsed) != 0; }
  bool Shortened(std::size_t I) const { return (FFlags[I] & kShortened) != 0; }
  // A word that ends a line at its soft hyphen (U+00AD): it shows a hyphen
  // there instead.
  bool Hyphenated(std::size_t I) const { return (FFlags[I] & kHyphenated) != 0; }

  // The widest line, the height of all lines, and the link the layout
  // was made with hovered.
  std::int32_t Widest() const { return FWidest; }
  std::int32_t TextHeight() const { return FTextHeight; }
  std::int32_t HoveredLink() const { return FHoveredLink; }
  // The layout stopped at TLayoutRules::StopBeyond: the lines hold only
  // the items up to there, and Widest or TextHeight is beyond it.
  bool Stopped() const { return FStopped; }
  // The width the lines are aligned in (AlignLayout); 0 before.
  std::int32_t AlignedWidth() const { return FAlignedWidth; }
  // The first line of each paragraph (the text between breaks).
  const std::vector<std::uint32_t>& ParagraphLines() const { return FParagraphLines; }
  // All placed items, line after line: the lines' items are runs of it.
  const std::vector<std::uint32_t>& Placed() const { return FPlaced; }
  const std::vector<TLinkBox>& LinkBoxes() const { return FLinkBoxes; }
  // Where each line's link boxes start in LinkBoxes, and one entry more
  // for the end.
  const std::vector<std::uint32_t>& LinkBoxLineStarts() const { return FLinkBoxLineStarts; }

 private:
  friend class TPlacedItem;
  friend class TLineItems;
  friend struct detail::TLayoutPass;
  static constexpr std::uint8_t kMeasured = 1;  // Width and Height are what measuring gave
  static constexpr std::uint8_t kCollapsed = 2;
  static constexpr std::uint8_t kShortened = 4;
  static constexpr std::uint8_t kHyphenated = 8;
  // In the layout's own items: a piece of a word it cut, and the first
  // piece of each such word.
  static constexpr std::uint8_t kPiece = 16;
  static constexpr std::uint8_t kFirstPiece = 32;
  // The lines' items refer to the layout they are in, and so do its items
  // when it has its own.
  KX_CORE_HIDDEN void Rebind();

  const std::vector<TWordInfo>* FWords = nullptr;
  // The layout's own items (FWords points here when FOwnsWords).
  std::vector<TWordInfo> FOwnWords;
  bool FOwnsWords = false;
  std::vector<TItemBox> FBoxes;
  std::vector<std::uint8_t> FFlags;
  std::vector<std::uint32_t> FPlaced;
  std::vector<TLineInfo> FLines;
  std::vector<std::uint32_t> FParagraphLines;
  // The shown texts of shortened and hyphenated words with their items, in
  // caption order (a layout makes them one after another).
  std::vector<std::pair<std::uint32_t, std::u16string>> FShortenedTexts;
  std::vector<TLinkBox> FLinkBoxes;
  std::vector<std::uint32_t> FLinkBoxLineStarts;
  std::int32_t FWidest = 0;
  std::int32_t FTextHeight = 0;
  std::int32_t FHoveredLink = 0;
  std::int32_t FAlignedWidth = 0;
  bool FStopped = false;
  // What the widths marked measured were measured under: the items (their
  // build), the measurer and its widths generation (0: nothing is kept),
  // and the white-space settings that make white items' display texts. A
  // link's items were measured with the link hovered or not as
  // FHoveredLink says.
  std::uint64_t FMeasuredBuild = 0;
  const ITextMeasurer* FMeasuredBy = nullptr;
  std::uint64_t FMeasuredGeneration = 0;
  bool FMeasuredCompress = false;
  std::int32_t FMeasuredTabWidth = 0;
  // The fonts the items were measured in, for drawing them and for
  // measuring parts of them.
  mutable std::unique_ptr<detail::TFontTable> FFonts;
  // What lets a change of the hovered link lay out only the paragraphs of
  // the links it touches (detail::LayoutTextAgain): the rules of the last
  // pass, whether that pass laid every item out (it did not stop or cut
  // words), and whether the lines were aligned after it, in which width
  // and by which alignment.
  TLayoutRules FLaidRules;
  bool FLaidAll = false;
  bool FAligned = false;
  TAlignment FAlignedAlignment = taLeftJustify;
  // After a pass over some paragraphs: the lines it made (FirstLine to
  // NewEndLine, which stand where FirstLine to OldEndLine stood) and how
  // far the lines below them moved down; they are aligned by
  // detail::AlignLayoutAgain.
  struct TRelaid {
    bool Pending = false;
    std::uint32_t FirstLine = 0;
    std::uint32_t OldEndLine = 0;
    std::uint32_t NewEndLine = 0;
    std::int32_t Shift = 0;
  };
  TRelaid FRelaid;
};

inline const TWordInfo& TPlacedItem::Word() const { return FLayout->Word(FIndex); }
inline std::u16string_view TPlacedItem::Text() const { return FLayout->ItemText(FIndex); }
inline TRect TPlacedItem::Rect() const { return FLayout->ItemRect(FIndex); }
inline const TItemBox& TPlacedItem::Box() const { return FLayout->ItemBox(FIndex); }
inline TLineItems::Iterator TLineItems::begin() const {
  return Iterator(FLayout, FLayout == nullptr ? nullptr : FLayout->FPlaced.data() + FBegin);
}
inline std::u16string_view TLayout::ItemText(std::size_t I) const {
  if ((FFlags[I] & (kShortened | kHyphenated)) != 0) {
    // Few words are shortened or hyphenated: a search from the end finds
    // the last ones (the ones usually drawn) first.
    for (auto It = FShortenedTexts.rbegin(); It != FShortenedTexts.rend(); ++It)
      if (It->first == I) return It->second;
  }
  return (*FWords)[I].Text();
}

}  // namespace kx
