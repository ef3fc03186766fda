// SPDX-License-Identifier: MIT
// LayoutLines: lays the label's items out into the layout it shows, sizes
// the label (with its size events) and aligns the lines in the width the
// label has then.
#include <cstdint>

#include "event_call.h"
#include "kxlabel/label.h"
#include "label_state.h"
#include "layout_pass.h"
#include "scope_exit.h"

namespace kx {

void TKxLabel::FitHeight(std::int32_t H) {
  if (d->FAutoSizeHeight || H == Height()) return;
  SetHeight(H);
  detail::CallHandler(OnHeightChanged, *this);
}

void TKxLabel::LayoutLines() {
  // Phase 1: guard.
  if (Blocked()) return;
  if (d->FInLayout) {
    // Called from an event handler of the running layout: the running
    // layout must stay intact, so lay out at the next paint.
    d->FLayoutPending = true;
    return;
  }
  // Event handlers below may delete the label: nothing is touched then.
  const auto Alive = d->FAlive;
  d->FInLayout = true;
  // Text positions follow the lines: the map is built afresh when asked
  // for after this run (event handlers below may ask during it).
  ForgetTextMap();
  detail::TScopeExit Reset([this, &Alive] {
    if (!*Alive) return;
    d->FInLayout = false;
    ForgetTextMap();
  });

  // Phases 2 to 4: the lines, from each paragraph's start edge, stacked.
  const TLayoutRules Rules = LayoutRules();
  // A change of the hovered link lays out its paragraphs alone.
  detail::LayoutTextAgain(d->FItems, Rules, d->FHost.Measurer(), d->FLayout);
  const std::int32_t Widest = d->FLayout.Widest();
  const std::int32_t TextHeightNow = d->FLayout.TextHeight();

  // Phase 5: width. Compared before the clamp, so the event also fires when
  // the clamped width equals the old one; and after it too: a label whose
  // text is exactly as wide as the label (as any auto-sized label's is) must
  // still narrow to a MaxWidth set below that width.
  const std::int32_t W = detail::AutoWidth(d->FLayout, Rules);
  if (d->FAutoSizeWidth && (Widest != Width() || W != Width())) {
    SetWidth(W);
    detail::CallHandler(OnWidthChanged, *this);
    if (!*Alive) return;
  }

  // Phase 6: height.
  FitHeight(TextHeightNow);
  if (!*Alive) return;
  if (d->FAutoSizeHeight && Height() != TextHeightNow) {
    SetHeight(TextHeightNow);
    d->FTextHeight = TextHeightNow;
    detail::CallHandler(OnHeightChanged, *this);
    if (!*Alive) return;
  }

  // Phase 7: alignment against the width after phase 5. A handler above
  // may have rebuilt (the layout emptied): the layout is read afresh.
  if (!detail::AlignLayoutAgain(d->FItems, d->FTextAlignment, Width(), d->FLayout)) {
    // The lines kept were aligned in the width before: all of them are
    // laid out as a whole again, by the same rules.
    detail::LayoutText(d->FItems, Rules, d->FHost.Measurer(), d->FLayout);
    detail::AlignLayout(d->FItems, d->FTextAlignment, Width(), d->FLayout);
  }
  // Phase 8: FInLayout is reset by the guard.
}

}  // namespace kx
