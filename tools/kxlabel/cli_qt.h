// SPDX-License-Identifier: MIT
// Qt for kxlabel's real-font paths ('render', 'layout --metrics qt'). The
// other subcommands never reach this code and need no display.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kxlabel/platform.h"

namespace kxcli {

// Starts Qt once for this process, always on Qt's offscreen platform:
// whatever DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM say, no display is
// needed or used. Qt's warnings stay off standard error; a fatal
// Qt error (for example a platform that cannot start) ends the process with
// "kxlabel: Qt: <first line>" and exit status 2. Later calls do nothing.
void StartQt();

// True when Name is an installed font family, or one Qt maps to another.
// Starts Qt.
bool FontInstalled(const std::string& Name);

enum class MetricsKind {
  Fixed,  // the core's fixed metrics: no fonts, no display
  Qt,     // real fonts through Qt at 96 pixels per inch
};

// Reads "fixed" or "qt"; throws a Usage CliError otherwise.
MetricsKind ParseMetricsKind(std::string_view Text);

// The text measurer of a layout; starts Qt for MetricsKind::Qt.
class Metrics {
 public:
  explicit Metrics(MetricsKind Kind);
  ~Metrics();
  Metrics(const Metrics&) = delete;
  Metrics& operator=(const Metrics&) = delete;

  kx::ITextMeasurer& Measurer() { return *Measurer_; }

 private:
  std::unique_ptr<kx::ITextMeasurer> Measurer_;
};

}  // namespace kxcli
