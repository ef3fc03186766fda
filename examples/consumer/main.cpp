// SPDX-License-Identifier: MIT
// Uses an installed KxLabel: a form made in Qt Designer (a panel holding a
// label, compiled by uic) and a label made in code. Renders the form
// off-screen, checks what was drawn, optionally writes the picture to the
// file named by the first argument, and exits 0 when all is as expected.
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <string>

#include "kxlabel/markup.h"
#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"
#include "ui_consumer_form.h"

namespace {

int Failures = 0;

void Check(bool Ok, const char* What) {
  if (Ok) return;
  std::fprintf(stderr, "kxlabel_consumer: failed: %s\n", What);
  ++Failures;
}

// Pixels inside the rectangle that are not white.
int InkIn(const QImage& Image, const QRect& Area) {
  int Count = 0;
  for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
    for (int X = Area.left(); X <= Area.right(); ++X)
      if (Image.pixelColor(X, Y) != QColor(Qt::white)) ++Count;
  return Count;
}

}  // namespace

int main(int argc, char** argv) {
  // No display needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);

  QWidget Form;
  Ui::ConsumerForm Ui;
  Ui.setupUi(&Form);

  // A label made in code: a fixed width, so the text wraps; one link.
  kxqt::TKxLabel Body(Ui.panel);
  Body.setAutoSizeWidth(false);
  Body.setGeometry(12, 40, 200, 13);
  Body.setCaption(
      QStringLiteral("Text that wraps at 200 pixels, with a <a>link</a>, <i>italics</i>, "
                     "<u>underline</u> and <fc:clGreen>colour</fc>."));

  // The toolkit-free core is there too.
  std::size_t Pos = 1;
  kx::TToken Token;
  const bool Read = kx::GetNextToken(u"<b>bold", Pos, Token);
  Check(Read && Token.Kind == kx::tkBold, "the core reads <b> as tkBold");

  Check(Ui.title->caption().startsWith(QStringLiteral("<b>KxLabel</b>")), "the form's caption reached the label");
  Check(Ui.title->pos() == QPoint(12, 12), "the title stays where the form put it");
  Check(Ui.title->width() > 100, "the title's width follows its text");
  Check(Ui.panel->borderWidth() == 4 && Ui.panel->borders() == kxqt::TKxPanel::AllBorders,
        "the form's border settings");
  Check(Body.linkText(1) == QStringLiteral("link"), "the link's text");
  Check(Body.width() == 200 && Body.height() > Ui.title->height(), "the body wraps into several lines");

  const QImage Image = Form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  Check(Image.size() == QSize(320, 120), "the picture has the form's size");
  if (Image.size() == QSize(320, 120)) {
    Check(Image.pixelColor(1, 60) == QColor(255, 0, 0), "the panel's left border is red");
    Check(Image.pixelColor(318, 60) == QColor(255, 0, 0), "the panel's right border is red");
    Check(Image.pixelColor(300, 100) == QColor(Qt::white), "the panel is white inside");
    Check(InkIn(Image, Ui.title->geometry()) > 20, "the title is drawn");
    Check(InkIn(Image, Body.geometry()) > 50, "the body is drawn");
  }
  if (argc > 1 && !Image.save(QString::fromLocal8Bit(argv[1]), "PNG")) Check(false, "writing the picture");

  if (Failures != 0) return 1;
  std::printf("kxlabel_consumer: ok, title %d x %d, body %d x %d\n", Ui.title->width(), Ui.title->height(),
              Body.width(), Body.height());
  return 0;
}
