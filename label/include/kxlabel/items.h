// SPDX-License-Identifier: MIT
// The label's layout objects: word items (one per visible piece of the
// caption or per layout command), laid-out lines and link hit rectangles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kxlabel/export.h"
#include "kxlabel/types.h"

namespace kx {

// The six kinds of word items. Break and Tab are default-format items: they
// never carry the format or link of the text around them.
enum class TWordKind : std::uint8_t { Word, Space, DSP, DefaultFormat, Break, Tab };

KX_CORE_EXPORT const char* WordKindName(TWordKind Kind);

class TTabInfo;

// A run of visible text in one format; base of all word items.
class KX_CORE_EXPORT TWordInfo {
 public:
  TWordInfo(std::u16string AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize, TColor ABackColor,
            std::int32_t ALinkIndex);
  virtual ~TWordInfo() = default;
  TWordInfo(const TWordInfo&) = delete;
  TWordInfo& operator=(const TWordInfo&) = delete;

  TWordKind Kind() const { return FKind; }
  // Space, DSP and Tab: the items that separate words on a line.
  bool IsWhite() const { return FKind == TWordKind::Space || FKind == TWordKind::DSP || FKind == TWordKind::Tab; }
  // DefaultFormat, Break and Tab.
  bool IsDefaultFormat() const {
    return FKind == TWordKind::DefaultFormat || FKind == TWordKind::Break || FKind == TWordKind::Tab;
  }
  // A plain word (not one of the subclasses).
  bool IsPlainWord() const { return FKind == TWordKind::Word; }
  const TTabInfo* AsTab() const;

  // Places the item from a measured rectangle whose Top is 0.
  void SetMeasuredRect(std::int32_t ALeft, const TRect& ARect);
  // Moves the item to a new left edge, keeping width, Rect.Bottom and Height.
  void MoveTo(std::int32_t ALeft);
  // Aligns the item's bottom edge with the bottom of its line.
  void SetLineBottom(std::int32_t ALineTop, std::int32_t ALineHeight);
  // Shifts the item; the right edge follows from the stored Width.
  void OffsetX(std::int32_t ADelta);

  std::u16string Text;
  TRect Rect;
  TFontStyles Style = 0;
  std::int32_t LinkIndex = 0;
  TColor FontColor = 0;
  TColor BackColor = clNone;
  std::int32_t FontSize = 0;
  std::int32_t Height = 0;
  std::int32_t Width = 0;
  // A line may break before this word although no white space stands
  // before it: set between the characters of scripts written without
  // spaces (ideographs, kana, Thai, ...), where a word token is cut into
  // one item per breakable piece.
  bool BreakBefore = false;
  // Embedding level from the bidirectional algorithm: odd levels run right
  // to left. Lines show their items in the visual order these levels give.
  std::uint8_t BidiLevel = 0;
  // Set by the layout when it shortened Text to end in "...": the word's
  // own text, which copying the word gives.
  std::u16string Unshortened;
  // Set by the layout: white space that CompressSpaces hid (a run or digit
  // space at the start of a line), which shows nothing and copies as
  // nothing.
  bool Collapsed = false;

 protected:
  TWordInfo(TWordKind AKind, std::u16string AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize,
            TColor ABackColor, std::int32_t ALinkIndex);

 private:
  TWordKind FKind;
};

// A run of white space, as the tokenizer delivered it.
class KX_CORE_EXPORT TSpaceInfo final : public TWordInfo {
 public:
  TSpaceInfo(std::u16string AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize, TColor ABackColor,
             std::int32_t ALinkIndex);
};

// A digit space: white space as wide as "0". Its Text is one space.
class KX_CORE_EXPORT TDSPInfo final : public TWordInfo {
 public:
  TDSPInfo(std::u16string AText, TFontStyles AStyle, TColor AFontColor, std::int32_t AFontSize, TColor ABackColor,
           std::int32_t ALinkIndex);
};

// A layout command without a format of its own: empty text, no style, font
// colour 0, size 0, no back colour, no link.
class KX_CORE_EXPORT TDefaultFormatInfo : public TWordInfo {
 protected:
  explicit TDefaultFormatInfo(TWordKind AKind);
};

// An explicit line break; never on a line.
class KX_CORE_EXPORT TBreakInfo final : public TDefaultFormatInfo {
 public:
  TBreakInfo();
};

// A tab to a pixel position. Position 0 means the next default stop;
// Following (from <tf:pos>) makes the position the hanging indent of wrapped
// lines until the next break.
class KX_CORE_EXPORT TTabInfo final : public TDefaultFormatInfo {
 public:
  TTabInfo(std::int32_t APosition, bool AFollowing);

  std::int32_t Position = 0;
  bool Following = false;
};

// One laid-out line. It refers to the word items on it, left to right as
// they are shown, and owns none of them.
class KX_CORE_EXPORT TLineInfo {
 public:
  std::vector<TWordInfo*> Items;
  std::int32_t Width = 0;    // where the content ends (from the start edge), before alignment
  std::int32_t Height = 0;   // set by the vertical pass
  bool RightToLeft = false;  // the line's paragraph runs right to left
};

// The hit rectangle of one drawn link item.
class KX_CORE_EXPORT TLinkRect {
 public:
  explicit TLinkRect(std::int32_t ALinkIndex) : LinkIndex(ALinkIndex) {}

  // Gives the rectangle the box of a drawn link item; Hovered stays.
  void UpdateRect(const TRect& ARect, std::int32_t ALinkIndex);

  TRect Rect;
  bool Hovered = false;
  std::int32_t LinkIndex = 0;
  // True when the last paint that drew the label gave this rectangle its
  // box. Rectangles the last paint did not fill (stale or still the zero
  // rectangle) are not hit by the mouse: nothing is drawn there.
  bool Painted = false;
};

}  // namespace kx
