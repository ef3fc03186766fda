// SPDX-License-Identifier: MIT
#include "cli_label_run.h"

#include <charconv>

#include "cli_escape.h"

namespace kxcli {

// Drives a label through a script and records its events as text lines. RunLabelScript applies the
// settings, sets the caption and performs the mouse actions, painting after the caption and after
// each action until no layout is pending or the paint limit is reached.
void PaintSettled(kx::TKxLabel& Label, kx::ICanvas& Canvas) {
  for (int Paints = 0; Paints < kMaxSettlePaints; ++Paints) {
    if (Paints > 0 && !Label.LayoutPending()) break;
    Label.Paint(Canvas);
  }
}

// The handlers hold this log's address, so it must stay in place while the label can fire events.
void LabelEventLog::Attach(kx::TKxLabel& Label) {
  Label.OnWidthChanged = [this](kx::TKxLabel&) { Lines_ += "event\tOnWidthChanged\n"; };
  Label.OnHeightChanged = [this](kx::TKxLabel&) { Lines_ += "event\tOnHeightChanged\n"; };
  Label.OnLinkClicked = [this](kx::TKxLabel&, std::int32_t LinkIndex, std::u16string LinkText) {
    char Number[16];
    const auto Converted = std::to_chars(Number, Number + sizeof Number, LinkIndex);
    Lines_ += "clicked\t";
    Lines_.append(Number, Converted.ptr);
    Lines_ += '\t';
    AppendQuoted(Lines_, LinkText);
    Lines_ += '\n';
  };
}

void RunLabelScript(kx::TKxLabel& Label, const LabelScript& Script, kx::ICanvas& Canvas, LabelEventLog& Log) {
  ApplyLabelSettings(Label, Script.Settings);
  if (Script.BeforeCaption) Script.BeforeCaption(Label, Script.Caption);
  // Attached after the settings, so events they cause stay out of the log.
  Log.Attach(Label);
  Label.SetCaption(Script.Caption);
  PaintSettled(Label, Canvas);
  for (const MouseAction& Action : Script.Actions) {
    PerformMouseAction(Label, Action);
    PaintSettled(Label, Canvas);
  }
}

}  // namespace kxcli
