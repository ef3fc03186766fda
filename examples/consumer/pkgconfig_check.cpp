// SPDX-License-Identifier: MIT
// One file built with pkg-config alone:
//
//   g++ -std=c++20 pkgconfig_check.cpp $(pkg-config --cflags --libs kxlabel-widgets)
//
// Makes a label and a panel, renders the panel off-screen and exits 0 when
// the label has laid its caption out and the panel drew its border.
#include <QApplication>
#include <QImage>

#include <cstdio>

#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  kxqt::TKxPanel Panel;
  Panel.resize(200, 40);
  kxqt::TKxLabel Label(&Panel);
  Label.SetBounds(4, 4, 100, 13);
  Label.SetCaption(QStringLiteral("<b>pkg-config</b> <a>works</a>"));
  const QImage Image = Panel.grab().toImage();
  const bool Ok = Label.Width() > 40 && Label.GetLinkText(1) == QStringLiteral("works") &&
                  Image.pixelColor(0, 20) == QColor(0, 0, 255) && Image.pixelColor(150, 20) == QColor(Qt::white);
  std::printf("pkgconfig_check: %s\n", Ok ? "ok" : "FAILED");
  return Ok ? 0 : 1;
}
