// SPDX-License-Identifier: MIT
// Keyboard links: an opt-in focus that Tab and Shift+Tab move between the
// links of the label, Enter and Space activate, and paint outlines.
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "kxlabel/label.h"
#include "label_state.h"

namespace kx {

// Keeps the number of one focused link, 0 for none, and lets keys move, activate and outline it.
// KeyDown steps through the sorted numbers LinkNumbers collects from the word items and hands the
// result to SetFocusedLink, which repaints. Activation looks the number up among the words again
// and then calls OnLinkClicked, while painting takes its boxes from the layout.
void TKxLabel::SetKeyboardLinks(bool Value) {
  if (Value == d->FKeyboardLinks) return;
  d->FKeyboardLinks = Value;
  d->FFocusedLink = 0;
  d->FHost.Invalidate();
}

// N is not checked against the caption's links. A negative N counts as 0, which takes the focus
// away.
void TKxLabel::SetFocusedLink(std::int32_t N) {
  if (!d->FKeyboardLinks) return;
  if (N < 0) N = 0;
  if (N == d->FFocusedLink) return;
  d->FFocusedLink = N;
  d->FHost.Invalidate();
}

std::vector<std::int32_t> TKxLabel::LinkNumbers() const {
  std::vector<std::int32_t> Result;
  for (const TWordInfo& W : d->FWords)
    if (W.LinkIndex > 0 && (Result.empty() || Result.back() != W.LinkIndex)) Result.push_back(W.LinkIndex);
  // Link numbers grow in caption order; sorting only guards the invariant.
  std::sort(Result.begin(), Result.end());
  // unique drops adjacent repeats only, so it relies on the sort before it.
  Result.erase(std::unique(Result.begin(), Result.end()), Result.end());
  return Result;
}

std::int32_t TKxLabel::LinkCount() const { return d->FItems.LinkCount; }

// Touching items of a link on one line share a box: items from 10 to 30 and from 30 to 45 with
// equal top and bottom give one from 10 to 45.
std::vector<TRect> TKxLabel::LinkBoxes(std::int32_t N) const {
  std::vector<TRect> Result;
  if (N <= 0) return Result;
  for (const TLineInfo& Line : d->FLayout.Lines()) {
    bool Joinable = false;  // the last box is on this line
    for (const TPlacedItem Item : Line.Items) {
      // Another link's item, plain text or an item without text ends the run, so the next item
      // starts a box of its own.
      if (Item.LinkIndex() != N || Item.Text().empty()) {
        Joinable = false;
        continue;
      }
      const TRect R = Item.Rect();
      if (Joinable) {
        TRect& Last = Result.back();
        if (Last.Right == R.Left && Last.Top == R.Top && Last.Bottom == R.Bottom) {
          Last.Right = R.Right;
          continue;
        }
      }
      Result.push_back(R);
      Joinable = true;
    }
  }
  return Result;
}

bool TKxLabel::EnterLinks(bool Forward) {
  if (!d->FKeyboardLinks) return false;
  const std::vector<std::int32_t> Links = LinkNumbers();
  SetFocusedLink(Links.empty() ? 0 : Forward ? Links.front() : Links.back());
  return d->FFocusedLink != 0;
}

bool TKxLabel::KeyDown(TKey Key, TShiftState Shift) {
  if (SelectionKeyDown(Key, Shift)) return true;
  if (!d->FKeyboardLinks) return false;
  if (Key == vkReturn || Key == vkSpace) return ActivateFocusedLink();
  if (Key != vkTab) return false;
  const std::vector<std::int32_t> Links = LinkNumbers();
  std::int32_t Next = 0;
  if ((Shift & ssShift) == 0) {
    // With links 1, 3 and 5, focus 3 moves to 5; from 5 nothing follows, Next stays 0 and the key
    // is reported as not handled. Focus 0 finds the first link.
    const auto It = std::upper_bound(Links.begin(), Links.end(), d->FFocusedLink);
    if (It != Links.end()) Next = *It;
  } else if (d->FFocusedLink == 0) {
    if (!Links.empty()) Next = Links.back();
  } else {
    // The mirror case: focus 3 goes back to 1, and from 1 the focus leaves the links.
    const auto It = std::lower_bound(Links.begin(), Links.end(), d->FFocusedLink);
    if (It != Links.begin()) Next = *std::prev(It);
  }
  SetFocusedLink(Next);
  return Next != 0;
}

bool TKxLabel::ActivateFocusedLink() {
  if (!d->FKeyboardLinks || d->FFocusedLink <= 0) return false;
  return ActivateLink(d->FFocusedLink);
}

bool TKxLabel::ActivateLink(std::int32_t N) {
  if (N <= 0) return false;
  // A link that the caption no longer has (it changed under the focus)
  // cannot be clicked either.
  const bool Exists =
      std::any_of(d->FWords.begin(), d->FWords.end(), [N](const TWordInfo& W) { return W.LinkIndex == N; });
  if (!Exists) return false;
  // The text is gathered before the handler runs; nothing after the call reads the label.
  std::u16string Text = GetLinkText(N);
  if (OnLinkClicked) OnLinkClicked(*this, N, std::move(Text));
  return true;
}

void TKxLabel::PaintLinkFocus(ICanvas& Canvas) const {
  if (!d->FKeyboardLinks || d->FFocusedLink <= 0) return;
  for (const TRect& R : LinkBoxes(d->FFocusedLink)) Canvas.DrawFocusRect(R);
}

}  // namespace kx
