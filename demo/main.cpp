// SPDX-License-Identifier: MIT
// kxlabel-demo: the test tool of the markup label.
//
//   kxlabel-demo                        opens the window
//   kxlabel-demo --screenshot OUT.png   lays the window out, writes a picture
//                                       of it to OUT.png, prints the path and
//                                       exits; needs no display
//   kxlabel-demo --help | --version
#include <QApplication>
#include <QImageWriter>
#include <QPixmap>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kxqt/kx_fonts.h"
#include "main_form.h"

namespace {

constexpr const char* kUsage = "usage: kxlabel-demo [--screenshot OUT.png]\n       kxlabel-demo --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "The test tool of the markup label: type markup into the memo and the label\n"
    "above it shows it at once; the settings below change the label.\n"
    "\n"
    "Options:\n"
    "  --screenshot OUT.png  lay the window out, write a picture of it to OUT.png,\n"
    "                        print the path and exit (off-screen when there is no\n"
    "                        display)\n"
    "  -h, --help            show this help\n"
    "  --version             print the version\n"
    "\n"
    "Exit status: 0 on success, 1 when the picture cannot be written, 2 on a bad\n"
    "command line.\n";

bool HasEnv(const char* Name) {
  const char* V = std::getenv(Name);
  return V != nullptr && *V != '\0';
}

}  // namespace

int main(int argc, char* argv[]) {
  std::string Screenshot;
  for (int I = 1; I < argc; ++I) {
    if (std::strcmp(argv[I], "--screenshot") == 0 && I + 1 < argc && argv[I + 1][0] != '\0') {
      Screenshot = argv[++I];
    } else if (std::strcmp(argv[I], "--help") == 0 || std::strcmp(argv[I], "-h") == 0) {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    } else if (std::strcmp(argv[I], "--version") == 0) {
      std::puts("kxlabel-demo " KX_VERSION);
      return 0;
    } else {
      std::fprintf(stderr, "kxlabel-demo: unknown or incomplete argument '%s'\n", argv[I]);
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  // A picture needs no screen: without a chosen platform and without a
  // display, render off-screen.
  if (!Screenshot.empty() && !HasEnv("QT_QPA_PLATFORM") && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication App(argc, argv);
  // A picture must not depend on how long start-up took: a caret that
  // blinks would be drawn or not by the time of the grab.
  if (!Screenshot.empty()) QApplication::setCursorFlashTime(0);
  kxqt::EnsureFonts();
  kxdemo::TMainForm Form;
  Form.show();
  if (Screenshot.empty()) return QApplication::exec();

  QApplication::processEvents();
  QApplication::processEvents();
  const QPixmap Picture = Form.grab();
  const QString Path = QString::fromLocal8Bit(Screenshot.c_str());
  if (!Picture.save(Path, "PNG")) {
    std::fprintf(stderr, "kxlabel-demo: cannot write '%s'\n", Screenshot.c_str());
    return 1;
  }
  std::printf("%s\n", Screenshot.c_str());
  return 0;
}
