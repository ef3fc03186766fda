// SPDX-License-Identifier: MIT
// What building makes of a caption: the word items in caption order with
// the storage their texts point into, the direction of each paragraph and
// where each link's items are. Made once per caption, text font and
// direction; every layout of the caption reads it and none changes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kxlabel/items.h"
#include "kxlabel/types.h"

namespace kx::detail {

// A caption shared by its owner and the items built from it, which point
// into it. A type of the library's own, so that the shared pointer's code
// for it stays inside the library.
struct TCaptionText {
  std::u16string Text;
};
using TCaptionPtr = std::shared_ptr<const TCaptionText>;
inline TCaptionPtr MakeCaption(std::u16string Text) {
  return std::make_shared<const TCaptionText>(TCaptionText{std::move(Text)});
}

// Where a link's items are: the first and the last in caption order and
// the paragraph of the first (the breaks before it).
struct TLinkSpan {
  std::uint32_t First = 0;
  std::uint32_t Last = 0;
  std::uint32_t Paragraph = 0;
  bool Any = false;
};

class TBuiltItems {
 public:
  TBuiltItems() = default;
  // Items point into Texts, which a copy or a move of the string would
  // leave behind (short strings live inside the object).
  TBuiltItems(const TBuiltItems&) = delete;
  TBuiltItems& operator=(const TBuiltItems&) = delete;

  // Forgets the items and their texts (the storage's room goes when it is
  // far too big).
  void Clear();
  // Copies Text to the text buffer and returns the copy; items that point
  // into the buffer follow when it moves.
  std::u16string_view StoreText(std::u16string_view Text);
  // Makes Copy (a copy of the text buffer) the buffer, the items pointing
  // into it; the old buffer goes into Copy.
  void MoveTexts(std::u16string& Copy);
  // Whether paragraph N (counted from 0) runs right to left.
  bool ParagraphRightToLeft(std::size_t N) const {
    if (N < ParagraphLevels.size()) return (ParagraphLevels[N] & 1) != 0;
    return Direction == tdRightToLeft;
  }

  std::vector<TWordInfo> Words;
  // The decoded texts of the words that are not their markup as written.
  std::u16string Texts;
  // The caption the items were built from: the texts that are their markup
  // as it stands (no entities, no normalised white space) are views into
  // it, so it stays as it is while the items live.
  TCaptionPtr Caption;
  // The level (0 or 1) of each paragraph, and whether any item runs right
  // to left or any paragraph does. Without that, lines keep their items in
  // caption order and the levels are not read.
  std::vector<std::uint8_t> ParagraphLevels;
  bool HasBidi = false;
  TTextDirection Direction = tdAuto;
  // The links of the caption (its <a> tags), and where each one's items
  // are, by link number (one entry more: 0 is no link).
  std::int32_t LinkCount = 0;
  std::vector<TLinkSpan> LinkSpans;
  // The targets of the links that have one (the QLabel formats' href), by
  // link number; empty when none has.
  std::vector<std::u16string> LinkTargets;
  // The font families the items' Face numbers (1 up) stand for, in UTF-8.
  std::vector<std::string> Faces;
  // The alignment each paragraph was given (the QLabel formats' <p
  // align>), by paragraph; kNoParagraphAlign where it takes the label's.
  // Empty when no paragraph has one.
  std::vector<std::uint8_t> ParagraphAligns;
  static constexpr std::uint8_t kNoParagraphAlign = 0xFF;
  // Links keep their text's size, family and style, the link fonts adding
  // their own styles and colour (the QLabel formats, as QLabel's links);
  // in the markup the link fonts are the links' whole font.
  bool LinksKeepFormat = false;
  // A number no other build in the process had: a layout keeps measured
  // widths only for the items it measured.
  std::uint64_t Id = 0;
};

// How a caption is read into items: its format, and for the QLabel
// formats whether '&' marks mnemonics.
struct TBuildFormat {
  TTextFormat Format = tfMarkup;
  bool Mnemonics = false;
  friend bool operator==(const TBuildFormat&, const TBuildFormat&) = default;
};

// Builds the items of Caption (kept alive by the items) in Font (the
// bottom of the format stacks) for paragraphs of Direction, cut where
// Breaking lets a line break.
void BuildItems(TCaptionPtr Caption, const TFont& Font, TTextDirection Direction, TBuiltItems& Items,
                TBuildFormat Format = {}, TLineBreaking Breaking = lbWhiteSpace);

}  // namespace kx::detail
