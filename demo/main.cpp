// SPDX-License-Identifier: MIT
// kxlabel-demo: the test tool of the markup label.
//
//   kxlabel-demo                        opens the window
//   kxlabel-demo --screenshot OUT.png   lays the window out, writes a picture
//                                       of it to OUT.png, prints the path and
//                                       exits; needs no display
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

void PrintUsage(std::FILE* To) { std::fputs("usage: kxlabel-demo [--screenshot OUT.png]\n", To); }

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
      PrintUsage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "kxlabel-demo: unknown or incomplete argument '%s'\n", argv[I]);
      PrintUsage(stderr);
      return 2;
    }
  }
  // A picture needs no screen: without a chosen platform and without a
  // display, render off-screen.
  if (!Screenshot.empty() && !HasEnv("QT_QPA_PLATFORM") && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication App(argc, argv);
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
