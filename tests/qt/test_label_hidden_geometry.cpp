// SPDX-License-Identifier: MIT
// Geometry that Qt gives a label before it is shown (what a Designer form's
// setupUi does, or move/resize/setGeometry in code) is not announced by
// move or resize events until the label is shown. It must still reach the
// engine before the next property write, or the engine lays out from its
// old bounds and puts the label back where it was.
#include <gtest/gtest.h>

#include <QWidget>

#include "kxqt/kx_label_widget.h"

namespace {

using kxqt::TKxLabel;

void ExpectSameBounds(const TKxLabel& L) { EXPECT_EQ(L.geometry(), QRect(L.Left(), L.Top(), L.Width(), L.Height())); }

TEST(LabelWidgetBeforeShow, PlaceGivenByQtSurvivesTheCaption) {
  QWidget Parent;
  TKxLabel L(&Parent);
  L.setGeometry(12, 20, 100, 13);
  L.SetCaption(u"<b>Hello</b> world");
  EXPECT_EQ(L.pos(), QPoint(12, 20));
  EXPECT_EQ(L.Left(), 12);
  EXPECT_EQ(L.Top(), 20);
  EXPECT_GT(L.Width(), 20);  // auto-sized to the text
  ExpectSameBounds(L);

  L.move(3, 4);
  L.SetCompressSpaces(true);
  EXPECT_EQ(L.pos(), QPoint(3, 4));
  ExpectSameBounds(L);
}

TEST(LabelWidgetBeforeShow, FixedWidthGivenByQtIsTheWidthOfTheLayout) {
  QWidget Parent;
  TKxLabel L(&Parent);
  L.SetAutoSizeWidth(false);
  L.resize(60, 13);
  L.SetCaption(u"one two three four five six seven");
  EXPECT_EQ(L.Width(), 60);
  EXPECT_GT(L.Engine().Lines().size(), 1u);
  for (const auto& Line : L.Engine().Lines()) EXPECT_LE(Line->Width, 60);
  ExpectSameBounds(L);

  // A later width from Qt is laid out against as well, with one
  // OnWidthChanged, as for a shown label.
  int Widths = 0;
  L.OnWidthChanged = [&](TKxLabel&) { ++Widths; };
  L.resize(400, L.height());
  L.SetTabWidth(3);
  EXPECT_EQ(Widths, 1);
  EXPECT_EQ(L.Width(), 400);
  EXPECT_EQ(L.Engine().Lines().size(), 1u);
  ExpectSameBounds(L);
}

TEST(LabelWidgetBeforeShow, SettersOfOneBoundKeepTheOthersGivenByQt) {
  QWidget Parent;
  TKxLabel L(&Parent);
  L.SetAutoSizeWidth(false);
  L.setGeometry(30, 40, 150, 13);
  L.SetLeft(35);
  EXPECT_EQ(L.geometry().topLeft(), QPoint(35, 40));
  EXPECT_EQ(L.Width(), 150);
  ExpectSameBounds(L);
}

}  // namespace
