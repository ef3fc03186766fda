// SPDX-License-Identifier: MIT
#include "cli_qt.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include <cstdlib>

#include "cli_error.h"
#include "cli_escape.h"
#include "cli_output.h"
#include "kxlabel/headless.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_measurer.h"

namespace kxcli {
namespace {

void HandleQtMessage(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
  if (Type != QtFatalMsg && Type != QtCriticalMsg) return;
  const QString FirstLine = Message.section(QLatin1Char('\n'), 0, 0).trimmed();
  PrintError("Qt: " + FirstLine.toStdString());
  if (Type == QtFatalMsg) std::_Exit(kExitError);
}

}  // namespace

void StartQt() {
  static QGuiApplication* App = nullptr;
  if (App != nullptr) return;
  // Measuring and painting into files need no display, and a display that
  // cannot be reached (a stale DISPLAY, a platform set for other programs)
  // must not stop us: always Qt's offscreen platform.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(HandleQtMessage);
  static int Argc = 1;
  static char Name[] = "kxlabel";
  static char* Argv[] = {Name, nullptr};
  // Lives until the process ends: fonts and images made later may outlive
  // any scope we could give it.
  App = new QGuiApplication(Argc, Argv);
  kxqt::EnsureFonts();
}

bool FontInstalled(const std::string& Name) {
  StartQt();
  const QString Family = QString::fromStdString(Name);
  return QFontDatabase::hasFamily(Family) || !QFont::substitutes(Family).isEmpty();
}

MetricsKind ParseMetricsKind(std::string_view Text) {
  if (Text == "fixed") return MetricsKind::Fixed;
  if (Text == "qt") return MetricsKind::Qt;
  throw UsageError("'" + PrintableArg(Text) + "' is not a kind of metrics (fixed or qt)");
}

Metrics::Metrics(MetricsKind Kind) {
  if (Kind == MetricsKind::Qt) {
    StartQt();
    Measurer_ = std::make_unique<kxqt::TQtTextMeasurer>();
  } else {
    Measurer_ = std::make_unique<kx::TFixedMetrics>();
  }
}

Metrics::~Metrics() = default;

}  // namespace kxcli
