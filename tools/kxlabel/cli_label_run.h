// SPDX-License-Identifier: MIT
// Driving a label the way a window would: property writes, the caption,
// paints until the layout has settled, mouse actions; with a log of the
// label's size events and link clicks.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "cli_label_options.h"
#include "kxlabel/label.h"
#include "kxlabel/platform.h"

namespace kxcli {

// A paint that lays out can leave another layout pending (the label
// resized itself); a window would paint again. This many paints at most.
inline constexpr int kMaxSettlePaints = 3;

// Paints Label onto Canvas once, then again while a layout is pending, at
// most kMaxSettlePaints times in all.
void PaintSettled(kx::TKxLabel& Label, kx::ICanvas& Canvas);

// Records, in the order they happen, the label's OnWidthChanged and
// OnHeightChanged events and its link clicks, as lines of text:
//   event <TAB> OnWidthChanged | OnHeightChanged
//   clicked <TAB> LINK <TAB> "LINK TEXT"
class LabelEventLog {
 public:
  // Takes over the three events of Label; the log must outlive its use.
  void Attach(kx::TKxLabel& Label);
  const std::string& Lines() const { return Lines_; }

 private:
  std::string Lines_;
};

// What a label run does, in this order: Settings are written (unlogged),
// the log is attached, Caption is set, the label is painted until settled,
// then each action is performed and followed by paints until settled.
struct LabelScript {
  std::span<const LabelSetting> Settings;
  std::u16string_view Caption;
  std::span<const MouseAction> Actions;
  // Called with the label and the caption once the settings are written,
  // before the caption is: it may throw to stop the run there (render's
  // size limit).
  std::function<void(const kx::TKxLabel&, std::u16string_view)> BeforeCaption;
};

void RunLabelScript(kx::TKxLabel& Label, const LabelScript& Script, kx::ICanvas& Canvas, LabelEventLog& Log);

}  // namespace kxcli
