// SPDX-License-Identifier: MIT
// One file built with pkg-config alone:
//
//   g++ -std=c++20 pkgconfig_check.cpp $(pkg-config --cflags --libs kxlabel-widgets)
//
// Runs Qt's event loop with a panel shown, then makes a label in another
// panel, renders that panel off-screen and exits 0 when the label has laid its
// caption out and the panel drew its border.
#include <QApplication>
#include <QImage>
#include <QTimer>

#include <cstdio>

#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  // What every real program does, and what crashes in a program compiled
  // without the flags Debian's Qt asks for (-fPIC): use qApp, connect to its
  // signals, show a window and run the event loop.
  {
    bool Shown = false;
    bool Quit = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&Quit] { Quit = true; });
    kxqt::TKxPanel Window;
    Window.show();
    QTimer::singleShot(0, qApp, [&] {
      Shown = Window.isVisible();
      QCoreApplication::quit();
    });
    if (QApplication::exec() != 0 || !Shown || !Quit) {
      std::printf("pkgconfig_check: FAILED: the event loop\n");
      return 1;
    }
  }
  kxqt::TKxPanel Panel;
  Panel.resize(200, 40);
  kxqt::TKxLabel Label(&Panel);
  Label.setGeometry(4, 4, 100, 13);
  Label.setCaption(QStringLiteral("<b>pkg-config</b> <a>works</a>"));
  const QImage Image = Panel.grab().toImage();
  const bool Ok = Label.width() > 40 && Label.linkText(1) == QStringLiteral("works") &&
                  Image.pixelColor(0, 20) == QColor(0, 0, 255) && Image.pixelColor(150, 20) == QColor(Qt::white);
  std::printf("pkgconfig_check: %s\n", Ok ? "ok" : "FAILED");
  return Ok ? 0 : 1;
}
