// SPDX-License-Identifier: MIT
// The bordered panel: defaults, border pixels for every side and width,
// repaint rules and the click event.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>

#include "kx_panel_p.h"
#include "kxlabel/headless.h"
#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxPanel;
using kxqttest::IsExactly;

TEST(Panel, Defaults) {
  TKxPanel P;
  EXPECT_EQ(P.color(), QColor(Qt::white));
  EXPECT_EQ(P.borderColor(), QColor(Qt::blue));
  EXPECT_EQ(P.borderWidth(), 1);
  EXPECT_EQ(P.borders(), TKxPanel::AllBorders);
  EXPECT_EQ(P.borders().toInt(), 15);
  EXPECT_EQ(P.KxFont().Name, "Tahoma");
  EXPECT_EQ(P.KxFont().Size, 8);
  EXPECT_EQ(P.KxFont().Color, kx::clBlack);
  EXPECT_EQ(P.font().pixelSize(), 11);
}

struct BorderCase {
  TKxPanel::BorderSides Borders;
  int Width;
  QSize Size;
};

// Every chosen side shows a band of exactly Width pixels flush against its
// edge over its full length; everything else is the fill.
TEST(Panel, BorderBandsForEachSideAndWidth) {
  std::vector<BorderCase> Cases;
  const TKxPanel::BorderSides Sides[] = {TKxPanel::BorderLeft,   TKxPanel::BorderTop,
                                         TKxPanel::BorderBottom, TKxPanel::BorderRight,
                                         TKxPanel::AllBorders,   TKxPanel::BorderLeft | TKxPanel::BorderBottom};
  for (TKxPanel::BorderSides B : Sides)
    for (int W : {1, 2, 3, 4})
      for (QSize S : {QSize(24, 24), QSize(31, 17)}) Cases.push_back({B, W, S});
  Cases.push_back({TKxPanel::AllBorders, 0, QSize(24, 24)});
  Cases.push_back({TKxPanel::AllBorders, -3, QSize(24, 24)});
  Cases.push_back({{}, 5, QSize(24, 24)});
  Cases.push_back({TKxPanel::BorderRight, 100, QSize(24, 24)});

  for (const BorderCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "borders " << C.Borders.toInt() << " width " << C.Width << " size "
                                    << C.Size.width() << "x" << C.Size.height());
    TKxPanel P;
    P.resize(C.Size);
    P.setColor(Qt::yellow);
    P.setBorderColor(Qt::black);
    P.setBorderWidth(C.Width);
    P.setBorders(C.Borders);
    const QImage I = kxqttest::Grab(P);
    ASSERT_EQ(I.size(), C.Size);
    const int W = std::max(C.Width, 0);
    const int Wd = C.Size.width(), Ht = C.Size.height();
    int Wrong = 0;
    for (int Y = 0; Y < Ht; ++Y) {
      for (int X = 0; X < Wd; ++X) {
        const bool Border = (C.Borders.testFlag(TKxPanel::BorderTop) && Y < W) ||
                            (C.Borders.testFlag(TKxPanel::BorderBottom) && Y >= Ht - W) ||
                            (C.Borders.testFlag(TKxPanel::BorderLeft) && X < W) ||
                            (C.Borders.testFlag(TKxPanel::BorderRight) && X >= Wd - W);
        if (!IsExactly(I.pixel(X, Y), Border ? QColor(Qt::black) : QColor(Qt::yellow))) ++Wrong;
      }
    }
    EXPECT_EQ(Wrong, 0);
  }
}

TEST(Panel, LineCentresForSmallWidths) {
  // Line centres for W = 1..4 on a 24 x 24 panel: top W div 2, bottom
  // Height - (W + 1) div 2, likewise left and right; end point = the far edge.
  TKxPanel P;
  P.resize(24, 24);
  const int Top[] = {0, 1, 1, 2}, Bottom[] = {23, 23, 22, 22};
  for (int W = 1; W <= 4; ++W) {
    SCOPED_TRACE(W);
    P.setBorderWidth(W);
    kx::TRecordingCanvas Canvas;
    kxqt::TKxPanelPrivate::Of(P).PaintOn(Canvas);
    ASSERT_EQ(Canvas.Rectangles.size(), 1u);
    EXPECT_EQ(Canvas.Rectangles[0].Rect, (kx::TRect{0, 0, 24, 24}));
    ASSERT_EQ(Canvas.Lines.size(), 4u);  // top, bottom, left, right
    EXPECT_EQ(Canvas.Lines[0].Y1, Top[W - 1]);
    EXPECT_EQ(Canvas.Lines[0].X2, 24);
    EXPECT_EQ(Canvas.Lines[1].Y1, Bottom[W - 1]);
    EXPECT_EQ(Canvas.Lines[2].X1, Top[W - 1]);
    EXPECT_EQ(Canvas.Lines[2].Y2, 24);
    EXPECT_EQ(Canvas.Lines[3].X1, Bottom[W - 1]);
    for (const auto& Line : Canvas.Lines) {
      EXPECT_EQ(Line.PenWidth, W);
      EXPECT_EQ(Line.PenColor, kx::clBlue);
    }
  }
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& W) { W.installEventFilter(this); }
  int Count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Paint) ++Count;
    return false;
  }
};

TEST(Panel, BorderSettersRepaintAtOnceEvenWithoutAChange) {
  TKxPanel P;
  P.resize(24, 24);
  P.show();
  QCoreApplication::processEvents();
  PaintCounter Paints(P);
  QSignalSpy Widths(&P, &TKxPanel::borderWidthChanged);
  P.setBorderWidth(P.borderWidth());
  EXPECT_EQ(Paints.Count, 1);
  P.setBorderColor(P.borderColor());
  EXPECT_EQ(Paints.Count, 2);
  P.setBorders(P.borders());
  EXPECT_EQ(Paints.Count, 3);
  EXPECT_EQ(Widths.count(), 0);  // nothing changed
  P.setBorderWidth(3);
  EXPECT_EQ(Widths.count(), 1);
}

TEST(Panel, ResizeRepaintsAVisiblePanelAtOnce) {
  QWidget Top;
  auto* Visible = new TKxPanel(&Top);
  auto* Hidden = new TKxPanel(&Top);
  Hidden->hide();
  Top.resize(200, 200);
  Top.show();
  QCoreApplication::processEvents();
  PaintCounter VisiblePaints(*Visible), HiddenPaints(*Hidden);
  Visible->resize(40, 30);
  Hidden->resize(40, 30);
  EXPECT_EQ(VisiblePaints.Count, 1);
  EXPECT_EQ(HiddenPaints.Count, 0);
  kx::TRecordingCanvas Canvas;
  kxqt::TKxPanelPrivate::Of(*Hidden).PaintOn(Canvas);  // a hidden panel draws nothing, even when asked
  EXPECT_TRUE(Canvas.Rectangles.empty());
  EXPECT_TRUE(Canvas.Lines.empty());
}

TEST(Panel, ClickIsALeftPressAndReleaseInside) {
  TKxPanel P;
  P.resize(24, 24);
  QSignalSpy Spy(&P, &TKxPanel::clicked);
  kxqttest::Click(P, QPoint(5, 5), QPoint(20, 20));
  EXPECT_EQ(Spy.count(), 1);
  kxqttest::Click(P, QPoint(5, 5), QPoint(30, 5));  // released outside
  kxqttest::SendMouse(P, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
  kxqttest::SendMouse(P, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(Spy.count(), 1);
}

// With parentColor on, the fill follows the parent's colour the way a
// label's background and a QLabel's do, beside them in one window: palette
// changes on the parent and on the window above it, and a parent panel's
// colour. setColor turns it off.
TEST(Panel, ParentColorFollowsThePaletteOfTheParentLikeALabel) {
  QWidget Window;
  Window.resize(240, 120);
  auto* Frame = new QFrame(&Window);
  Frame->setGeometry(0, 0, 240, 60);
  Frame->setAutoFillBackground(true);
  auto* Panel = new TKxPanel(Frame);
  Panel->setGeometry(10, 10, 30, 30);
  Panel->setBorderWidth(0);
  auto* Label = new kxqt::TKxLabel(QStringLiteral("x"), Frame);
  Label->move(60, 10);
  Label->setParentColor(true);
  auto* Plain = new QLabel(Frame);
  Plain->setAutoFillBackground(true);
  Plain->setGeometry(110, 10, 30, 30);
  // A panel in a panel takes the outer one's colour.
  auto* Outer = new TKxPanel(&Window);
  Outer->setGeometry(0, 60, 240, 60);
  auto* Inner = new TKxPanel(Outer);
  Inner->setGeometry(10, 10, 30, 30);
  Inner->setBorderWidth(0);

  EXPECT_FALSE(Panel->parentColor());  // off by default
  QSignalSpy Switched(Panel, &TKxPanel::parentColorChanged);
  QSignalSpy Coloured(Panel, &TKxPanel::colorChanged);
  Panel->setParentColor(true);
  Inner->setParentColor(true);
  ASSERT_EQ(Switched.count(), 1);
  EXPECT_EQ(Coloured.count(), 1);  // from white to the frame's colour
  Window.show();

  const auto Check = [&](const QColor& Expected, const char* What) {
    SCOPED_TRACE(What);
    const QImage I = kxqttest::Grab(Window);
    EXPECT_TRUE(IsExactly(I.pixel(125, 25), Expected)) << "the QLabel";
    EXPECT_TRUE(IsExactly(I.pixel(Label->x() + 1, Label->y() + Label->height() - 1), Expected)) << "the label";
    EXPECT_TRUE(IsExactly(I.pixel(25, 25), Expected)) << "the panel";
    EXPECT_EQ(Panel->color(), Expected);
  };
  QPalette P = Window.palette();
  P.setColor(QPalette::Window, QColor(10, 120, 200));
  Window.setPalette(P);  // the window above the frame
  Check(QColor(10, 120, 200), "window palette");
  P.setColor(QPalette::Window, QColor(200, 40, 60));
  Frame->setPalette(P);  // the frame's own
  Check(QColor(200, 40, 60), "frame palette");

  Outer->setColor(QColor(0, 90, 0));
  EXPECT_TRUE(IsExactly(kxqttest::Grab(Window).pixel(25, 85), QColor(0, 90, 0)));

  Panel->setColor(Qt::yellow);
  EXPECT_FALSE(Panel->parentColor());
  ASSERT_EQ(Switched.count(), 2);
  EXPECT_FALSE(Switched.last().at(0).toBool());
  P.setColor(QPalette::Window, QColor(1, 2, 3));
  Frame->setPalette(P);
  EXPECT_EQ(Panel->color(), QColor(Qt::yellow));
  EXPECT_TRUE(IsExactly(kxqttest::Grab(Window).pixel(25, 25), QColor(Qt::yellow)));
}

}  // namespace
