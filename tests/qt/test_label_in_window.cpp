// SPDX-License-Identifier: MIT
// The label beside a QLabel in one window: palette changes of the parent,
// the disabled state. Colours are told apart exactly, so each test picks
// colours that nothing else in the window has.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "kx_panel_p.h"
#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;
using kxqttest::CountPixels;
using kxqttest::IsExactly;

// A window holding a QLabel (plain text, drawn in the foreground role as
// ours is) and our label with a link.
struct SideBySide {
  QWidget Window;
  QLabel* Theirs = new QLabel(QStringLiteral("Sample link"), &Window);
  TKxLabel* Ours = new TKxLabel(&Window);

  SideBySide() {
    Window.resize(400, 100);
    Theirs->move(10, 10);
    Ours->move(10, 50);
    // Large and bold, so that glyph stems show the exact colour.
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPixelSize(21);
    Font.setBold(true);
    Theirs->setFont(Font);
    Ours->setFont(QFont(QStringLiteral("DejaVu Sans"), 16, QFont::Bold));
    QFont Link;
    Link.setBold(true);
    Ours->setLinkFontNormal(Link);  // blue, and otherwise the text font
    Ours->setCaption(QStringLiteral("Sample <a>link</a>"));
    Window.show();
    QApplication::processEvents();
  }
  void SetColours(QPalette::ColorGroup Group, QPalette::ColorRole Role, const QColor& Colour) {
    QPalette P = Window.palette();
    P.setColor(Group, Role, Colour);
    Window.setPalette(P);
    QApplication::processEvents();
  }
  // Pixels of exactly Colour in each label, as the window shows them.
  std::pair<int, int> Count(const QColor& Colour) {
    const QImage Shown = kxqttest::Grab(Window);
    const auto Test = [&](QRgb Pixel) { return IsExactly(Pixel, Colour); };
    return {CountPixels(Shown, Theirs->geometry(), Test), CountPixels(Shown, Ours->geometry(), Test)};
  }
};

TEST(LabelInWindow, TextColourFollowsTheParentsWindowTextAndDisabledGroup) {
  SideBySide W;
  struct Step {
    const char* What;
    QColor Text;  // every other colour below must be absent
  };
  const QColor Active(170, 0, 0), Changed(0, 0, 170), Disabled(0, 130, 0);
  W.SetColours(QPalette::All, QPalette::WindowText, Active);
  W.SetColours(QPalette::Disabled, QPalette::WindowText, Disabled);
  const auto Expect = [&](const Step& S) {
    SCOPED_TRACE(S.What);
    for (const QColor& C : {Active, Changed, Disabled}) {
      const auto [Theirs, Ours] = W.Count(C);
      if (C == S.Text) {
        EXPECT_GT(Theirs, 5) << "the QLabel does not show the expected colour";
        EXPECT_GT(Ours, 5);
      } else {
        EXPECT_EQ(Theirs, 0);
        EXPECT_EQ(Ours, 0);
      }
    }
  };
  Expect({"the parent's WindowText", Active});
  W.SetColours(QPalette::Active, QPalette::WindowText, Changed);
  W.SetColours(QPalette::Inactive, QPalette::WindowText, Changed);
  Expect({"the parent's palette changed", Changed});
  W.Window.setEnabled(false);
  QApplication::processEvents();
  Expect({"disabled: the Disabled group", Disabled});
  W.Window.setEnabled(true);
  QApplication::processEvents();
  Expect({"enabled again", Changed});
}

// A QLabel's rich text keeps its links in the colour they were parsed with;
// ours greys them with the rest, in the Disabled group's Link colour.
TEST(LabelInWindow, ADisabledLabelDrawsItsLinksInTheDisabledLinkColour) {
  SideBySide W;
  const QColor DisabledLink(0, 120, 120);
  W.SetColours(QPalette::Disabled, QPalette::Link, DisabledLink);
  EXPECT_EQ(W.Count(DisabledLink), std::make_pair(0, 0));
  const QColor Blue(0, 0, 255);  // the link font's colour
  EXPECT_GT(W.Count(Blue).second, 5);
  W.Ours->setEnabled(false);
  QApplication::processEvents();
  EXPECT_GT(W.Count(DisabledLink).second, 5);
  EXPECT_EQ(W.Count(Blue).second, 0);
  W.Ours->setEnabled(true);
  QApplication::processEvents();
  EXPECT_EQ(W.Count(DisabledLink).second, 0);
  EXPECT_GT(W.Count(Blue).second, 5);
}

// ParentColor: a new palette on the parent reaches the label's background,
// and through a panel in a system colour the panel and the label in it.
TEST(LabelInWindow, AParentsNewPaletteReachesTheBackground) {
  SideBySide W;
  auto* Panel = new kxqt::TKxPanel(&W.Window);
  Panel->setGeometry(200, 0, 150, 90);
  // A system colour, resolved through the palette: the panel's Qt API
  // speaks plain colours, its private side the core's.
  kxqt::TKxPanelPrivate::Of(*Panel).Color = kx::clBtnFace;
  Panel->setBorderWidth(0);
  Panel->show();
  auto* Inner = new TKxLabel(Panel);
  Inner->move(10, 10);
  Inner->setCaption(QStringLiteral("inside"));
  Inner->show();
  ASSERT_TRUE(Inner->parentColor());
  QApplication::processEvents();

  const QColor Window(250, 240, 200), Face(200, 240, 250);
  W.SetColours(QPalette::All, QPalette::Window, Window);
  W.SetColours(QPalette::All, QPalette::Button, Face);
  const QImage Shown = kxqttest::Grab(W.Window);
  const auto Is = [](const QColor& C) { return [C](QRgb P) { return IsExactly(P, C); }; };
  const QRect Ours = W.Ours->geometry();
  EXPECT_TRUE(IsExactly(Shown.pixel(Ours.topLeft()), Window));
  EXPECT_TRUE(IsExactly(Shown.pixel(Ours.bottomRight()), Window));
  EXPECT_EQ(CountPixels(Shown, Panel->geometry(), Is(Window)), 0);
  const QRect InPanel = Inner->geometry().translated(Panel->pos());
  EXPECT_EQ(CountPixels(Shown, Panel->geometry(), Is(Face)) + CountPixels(Shown, InPanel, kxqttest::Not(Face)),
            Panel->width() * Panel->height());
  EXPECT_TRUE(IsExactly(Shown.pixel(InPanel.topLeft()), Face));
}

}  // namespace
