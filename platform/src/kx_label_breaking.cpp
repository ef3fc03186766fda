// SPDX-License-Identifier: MIT
// The label widget's lineBreaking: the engine's LineBreaking in Qt's
// terms.
#include "kx_label_widget_p.h"

namespace kxqt {

TKxLabel::LineBreaking TKxLabel::lineBreaking() const {
  return d->Eng->LineBreaking() == kx::lbUnicode ? UnicodeBreaking : WhiteSpaceBreaking;
}

void TKxLabel::setLineBreaking(LineBreaking Value) {
  const kx::TLineBreaking Breaking = Value == UnicodeBreaking ? kx::lbUnicode : kx::lbWhiteSpace;
  if (Breaking == d->Eng->LineBreaking()) return;
  d->Synced().SetLineBreaking(Breaking);
  d->Settle();
  d->ContentChanged();
  emit lineBreakingChanged(lineBreaking());
}

}  // namespace kxqt
