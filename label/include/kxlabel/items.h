// SPDX-License-Identifier: MIT
// The word items (one per visible piece of the caption or per layout
// command) and the link hit rectangles. Lines and boxes: kxlabel/layout.h.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "kxlabel/export.h"
#include "kxlabel/types.h"

namespace kx {

// The six kinds of word items. Break and Tab are default-format items: they
// never carry the format or link of the text around them.
enum class TWordKind : std::uint8_t { Word, Space, DSP, DefaultFormat, Break, Tab };

KX_CORE_EXPORT const char* WordKindName(TWordKind Kind);

// A run of visible text in one format: a word item. One plain class for
// every kind (the kinds that need more than the base say so in their
// accessors), kept small because a big caption has hundreds of thousands:
// the text is a view into storage its maker keeps alive (the label's or
// the document's built items). An item holds what the markup says of its
// text and nothing of where a layout puts it: the boxes are the layout's
// (kxlabel/layout.h), so one set of items can be laid out at any width.
class KX_CORE_EXPORT TWordInfo {
 public:
  TWordInfo(std::u16string_view AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize, TColor ABackColor,
            std::int32_t ALinkIndex)
      : TWordInfo(TWordKind::Word, AText, AStyle, AFontColor, AFontSize, ABackColor, ALinkIndex) {}

  TWordKind Kind() const { return static_cast<TWordKind>(FKind); }
  // Space, DSP and Tab: the items that separate words on a line.
  bool IsWhite() const { return Kind() == TWordKind::Space || Kind() == TWordKind::DSP || Kind() == TWordKind::Tab; }
  // DefaultFormat, Break and Tab.
  bool IsDefaultFormat() const {
    return Kind() == TWordKind::DefaultFormat || Kind() == TWordKind::Break || Kind() == TWordKind::Tab;
  }
  // A plain word (not one of the other kinds).
  bool IsPlainWord() const { return Kind() == TWordKind::Word; }
  bool IsTab() const { return Kind() == TWordKind::Tab; }

  // The item's text (empty for breaks and tabs).
  std::u16string_view Text() const { return IsTab() ? std::u16string_view() : std::u16string_view(FText, FLength); }
  // Points the item at another text, which must outlive it (or the next
  // SetText).
  void SetText(std::u16string_view AText) {
    if (IsTab()) return;
    FText = AText.data();
    FLength = static_cast<std::uint32_t>(AText.size());
  }

  // Tabs: the pixel position (0: the next default stop) and whether it
  // becomes the hanging indent of wrapped lines. 0 and false for the others.
  std::int32_t TabPosition() const { return IsTab() ? static_cast<std::int32_t>(FLength) : 0; }
  bool TabFollowing() const { return FFollowing; }

  // White space that no line may break after (Unicode line breaking only):
  // the rules keep what stands on either side of it together, as before
  // "!" or ")" and after "(". Only space and digit-space items have it;
  // a layout by white-space breaking ignores it.
  bool BindsNeighbours() const { return FBinds; }
  void SetBindsNeighbours(bool On) { FBinds = On && IsWhite() && !IsTab(); }

 protected:
  void SetPosition(std::int32_t APosition, bool AFollowing) {
    FLength = static_cast<std::uint32_t>(APosition);
    FFollowing = AFollowing;
  }
  TWordInfo(TWordKind AKind, std::u16string_view AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize,
            TColor ABackColor, std::int32_t ALinkIndex)
      : LinkIndex(ALinkIndex),
        FontColor(AFontColor),
        BackColor(ABackColor),
        FontSize(AFontSize),
        Style(AStyle),
        FKind(static_cast<std::uint8_t>(AKind)),
        FFollowing(false),
        FBinds(false) {
    SetText(AText);
  }

 private:
  const char16_t* FText = nullptr;
  // The text's length; a tab's position.
  std::uint32_t FLength = 0;

 public:
  std::int32_t LinkIndex = 0;
  TColor FontColor = 0;
  TColor BackColor = clNone;
  std::int32_t FontSize = 0;
  TFontStyles Style = 0;
  // The font family: 0 the text font's, N the built items' family N (set
  // by the QLabel formats: <code>, <font face>, font-family).
  std::uint8_t Face = 0;
  // Embedding level from the bidirectional algorithm: odd levels run right
  // to left. Lines show their items in the visual order these levels give.
  std::uint8_t BidiLevel = 0;
  // A line may break before this word although no white space stands
  // before it: set between the characters of scripts written without
  // spaces (ideographs, kana, Thai, ...), after a zero width space or a
  // soft hyphen, and with Unicode line breaking wherever its rules allow,
  // where a word token is cut into one item per breakable piece.
  bool BreakBefore : 1 = false;

 private:
  std::uint8_t FKind : 4;
  bool FFollowing : 1;
  bool FBinds : 1;
};

// A run of white space, as the tokenizer delivered it.
class KX_CORE_EXPORT TSpaceInfo final : public TWordInfo {
 public:
  TSpaceInfo(std::u16string_view AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize,
             TColor ABackColor, std::int32_t ALinkIndex)
      : TWordInfo(TWordKind::Space, AText, AStyle, AFontColor, AFontSize, ABackColor, ALinkIndex) {}
};

// A digit space: white space as wide as "0". Its Text is one space.
class KX_CORE_EXPORT TDSPInfo final : public TWordInfo {
 public:
  TDSPInfo(std::u16string_view AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize, TColor ABackColor,
           std::int32_t ALinkIndex)
      : TWordInfo(TWordKind::DSP, AText, AStyle, AFontColor, AFontSize, ABackColor, ALinkIndex) {}
};

// A layout command without a format of its own: empty text, no style, font
// colour 0, size 0, no back colour, no link.
class KX_CORE_EXPORT TDefaultFormatInfo : public TWordInfo {
 protected:
  explicit TDefaultFormatInfo(TWordKind AKind) : TWordInfo(AKind, std::u16string_view(), 0, 0, 0, clNone, 0) {}
};

// An explicit line break; never on a line.
class KX_CORE_EXPORT TBreakInfo final : public TDefaultFormatInfo {
 public:
  TBreakInfo() : TDefaultFormatInfo(TWordKind::Break) {}
};

// A tab to a pixel position. Position 0 means the next default stop;
// Following (from <tf:pos>) makes the position the hanging indent of wrapped
// lines until the next break. The kinds add no data: an item of any kind
// can be kept as a TWordInfo.
class KX_CORE_EXPORT TTabInfo final : public TDefaultFormatInfo {
 public:
  // A tab has no text: its length field holds the position.
  TTabInfo(std::int32_t APosition, bool AFollowing) : TDefaultFormatInfo(TWordKind::Tab) {
    SetPosition(APosition, AFollowing);
  }
};

// The word items of a label in caption order, seen as pointers to them.
// It refers to the label's item storage: pointers to items stay valid until
// the next rebuild, the list itself as long as the label.
class KX_CORE_EXPORT TWordList {
 public:
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = const TWordInfo*;
    using difference_type = std::ptrdiff_t;
    using pointer = const TWordInfo* const*;
    using reference = const TWordInfo*;
    Iterator() = default;
    explicit Iterator(const TWordInfo* P) : FP(P) {}
    const TWordInfo* operator*() const { return FP; }
    const TWordInfo* operator[](difference_type N) const { return FP + N; }
    Iterator& operator++() {
      ++FP;
      return *this;
    }
    Iterator operator++(int) {
      Iterator T = *this;
      ++FP;
      return T;
    }
    Iterator& operator--() {
      --FP;
      return *this;
    }
    Iterator operator--(int) {
      Iterator T = *this;
      --FP;
      return T;
    }
    Iterator& operator+=(difference_type N) {
      FP += N;
      return *this;
    }
    Iterator& operator-=(difference_type N) {
      FP -= N;
      return *this;
    }
    friend Iterator operator+(Iterator I, difference_type N) { return I += N; }
    friend Iterator operator+(difference_type N, Iterator I) { return I += N; }
    friend Iterator operator-(Iterator I, difference_type N) { return I -= N; }
    friend difference_type operator-(Iterator A, Iterator B) { return A.FP - B.FP; }
    friend auto operator<=>(Iterator A, Iterator B) = default;

   private:
    const TWordInfo* FP = nullptr;
  };

  explicit TWordList(const std::vector<TWordInfo>& AItems) : FItems(&AItems) {}
  TWordList(const TWordList&) = delete;
  TWordList& operator=(const TWordList&) = delete;

  std::size_t size() const { return FItems->size(); }
  bool empty() const { return FItems->empty(); }
  const TWordInfo* operator[](std::size_t I) const { return FItems->data() + I; }
  const TWordInfo* at(std::size_t I) const { return &FItems->at(I); }
  const TWordInfo* front() const { return &FItems->front(); }
  const TWordInfo* back() const { return &FItems->back(); }
  Iterator begin() const { return Iterator(FItems->data()); }
  Iterator end() const { return Iterator(FItems->data() + FItems->size()); }

 private:
  const std::vector<TWordInfo>* FItems;
};

// The hit rectangle of one drawn link item.
class KX_CORE_EXPORT TLinkRect {
 public:
  explicit TLinkRect(std::int32_t ALinkIndex) : LinkIndex(ALinkIndex) {}

  // Gives the rectangle the box of a drawn link item; Hovered stays.
  void UpdateRect(const TRect& ARect, std::int32_t ALinkIndex) {
    Rect = ARect;
    LinkIndex = ALinkIndex;
  }

  TRect Rect;
  bool Hovered = false;
  std::int32_t LinkIndex = 0;
  // True when the last paint that drew the label gave this rectangle its
  // box. Rectangles the last paint did not fill (stale or still the zero
  // rectangle) are not hit by the mouse: nothing is drawn there.
  bool Painted = false;
};

}  // namespace kx
