// SPDX-License-Identifier: MIT
// Geometry that Qt gives a label before it is shown (what a Designer form's
// setupUi does, or move/resize/setGeometry in code) is not announced by
// move or resize events until the label is shown. It must still reach the
// engine before the next property write, or the engine lays out from its
// old bounds and puts the label back where it was.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>

#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;

// The engine works from the bounds Qt holds.
void ExpectSameBounds(const TKxLabel& L) {
  const kx::TBounds B = kxqttest::EngineOf(L).Bounds();
  EXPECT_EQ(L.geometry(), QRect(B.Left, B.Top, B.Width, B.Height));
}

TEST(LabelWidgetBeforeShow, PlaceGivenByQtSurvivesTheCaption) {
  QWidget Parent;
  TKxLabel L(&Parent);
  L.setGeometry(12, 20, 100, 13);
  L.setCaption(QStringLiteral("<b>Hello</b> world"));
  EXPECT_EQ(L.pos(), QPoint(12, 20));
  EXPECT_EQ(L.x(), 12);
  EXPECT_EQ(L.y(), 20);
  EXPECT_GT(L.width(), 20);  // auto-sized to the text
  ExpectSameBounds(L);

  L.move(3, 4);
  L.setCompressSpaces(true);
  EXPECT_EQ(L.pos(), QPoint(3, 4));
  ExpectSameBounds(L);
}

TEST(LabelWidgetBeforeShow, FixedWidthGivenByQtIsTheWidthOfTheLayout) {
  QWidget Parent;
  TKxLabel L(&Parent);
  L.setAutoSizeWidth(false);
  L.resize(60, 13);
  L.setCaption(QStringLiteral("one two three four five six seven"));
  EXPECT_EQ(L.width(), 60);
  EXPECT_GT(kxqttest::EngineOf(L).Lines().size(), 1u);
  for (const auto& Line : kxqttest::EngineOf(L).Lines()) EXPECT_LE(Line.Width, 60);
  ExpectSameBounds(L);

  // A later width from Qt is laid out against as well, with one
  // widthChanged, as for a shown label.
  QSignalSpy Widths(&L, &TKxLabel::widthChanged);
  L.resize(400, L.height());
  L.setTabWidth(3);
  EXPECT_EQ(Widths.count(), 1);
  EXPECT_EQ(L.width(), 400);
  EXPECT_EQ(kxqttest::EngineOf(L).Lines().size(), 1u);
  ExpectSameBounds(L);
}

TEST(LabelWidgetBeforeShow, AMoveAloneKeepsTheWidthGivenByQt) {
  QWidget Parent;
  TKxLabel L(&Parent);
  L.setAutoSizeWidth(false);
  L.setGeometry(30, 40, 150, 13);
  L.move(35, L.y());
  L.setCaption(QStringLiteral("x"));
  EXPECT_EQ(L.geometry().topLeft(), QPoint(35, 40));
  EXPECT_EQ(L.width(), 150);
  ExpectSameBounds(L);
}

}  // namespace
