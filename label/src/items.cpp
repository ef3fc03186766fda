// SPDX-License-Identifier: MIT
// Word items and link rectangles.
#include "kxlabel/items.h"

#include <utility>

namespace kx {

// Builds the items a caption is split into and holds the arithmetic that places them. The
// constructors of the derived types pass their kind to the shared TWordInfo constructor, so an
// item's kind is settled there. During layout an item gets its box from SetMeasuredRect, may be
// shifted by MoveTo, and is stood on its line's bottom by SetLineBottom once that line's height is
// known; OffsetX then serves alignment. Text is held as a pointer and a length, so the buffer
// behind it must outlive the item.
const char* WordKindName(TWordKind Kind) {
  switch (Kind) {
    case TWordKind::Word: return "Word";
    case TWordKind::Space: return "Space";
    case TWordKind::DSP: return "DSP";
    case TWordKind::DefaultFormat: return "DefaultFormat";
    case TWordKind::Break: return "Break";
    case TWordKind::Tab: return "Tab";
  }
  return "?";
}

// A big caption holds hundreds of thousands of items: keep them small.
static_assert(sizeof(TWordInfo) <= 32);

}  // namespace kx
