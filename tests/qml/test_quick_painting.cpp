// SPDX-License-Identifier: MIT
// What the item paints, and when: nothing when a ListView scrolls the
// labels it shows, a hovered link's tile alone, tiles added to a label
// already shown where they belong, a huge text only near the part that
// shows (and the rest as it is scrolled to), tiles whose nodes the scene
// graph dropped painted again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSGNode>
#include <QTest>

#include <map>
#include <vector>

#include "quick_test_util.h"

namespace {

using kxqt::TKxLabelItem;
using kxquicktest::CountOther;
using kxquicktest::LinkCentre;
using kxquicktest::MoveMouse;
using kxquicktest::PixelDifference;
using kxquicktest::PrivateOf;
using kxquicktest::TScene;

std::int64_t Painted(TKxLabelItem& Label) { return PrivateOf(Label).Tiles.PaintedTiles(); }

// The labels among Item's descendants (a view's delegates are its items'
// children, not its QObject children).
void LabelsIn(QQuickItem* Item, std::vector<TKxLabelItem*>& Out) {
  if (auto* L = qobject_cast<TKxLabelItem*>(Item)) Out.push_back(L);
  for (QQuickItem* Child : Item->childItems()) LabelsIn(Child, Out);
}

std::vector<TKxLabelItem*> LabelsIn(QQuickItem* Item) {
  std::vector<TKxLabelItem*> Out;
  LabelsIn(Item, Out);
  return Out;
}

TEST(QuickPainting, ScrollingAListViewRepaintsNoLabelItShows) {
  TScene Scene(
      "ListView { objectName: 'list'; anchors.fill: parent; model: 200\n"
      "  delegate: KxLabel { required property int index; width: ListView.view.width\n"
      "                      text: '<b>Row ' + index + '</b> with <a>a link</a>' } }",
      QSize(300, 300));
  QQuickItem* List = Scene.Find("list");
  ASSERT_NE(List, nullptr);
  std::map<TKxLabelItem*, std::int64_t> Before;
  for (TKxLabelItem* L : LabelsIn(List)) {
    EXPECT_GT(Painted(*L), 0);
    Before[L] = Painted(*L);
  }
  ASSERT_GT(Before.size(), 10u);
  for (int Step = 1; Step <= 5; ++Step) {
    List->setProperty("contentY", Step * 23.5);
    Scene.Settle();
  }
  int Kept = 0;
  for (TKxLabelItem* L : LabelsIn(List)) {
    const auto It = Before.find(L);
    if (It == Before.end()) {
      EXPECT_GT(Painted(*L), 0) << "a new row is painted";
      continue;
    }
    EXPECT_EQ(Painted(*L), It->second) << L->text().toStdString();
    ++Kept;
  }
  EXPECT_GT(Kept, 5);
}

TEST(QuickPainting, AHoveredLinkRepaintsItsOwnTile) {
  // 1300 pixels wide: three tiles side by side at ratio 1 (more above).
  TScene Scene(
      "KxLabel { objectName: 'label'; x: 5; y: 5\n"
      "  text: '<a>first</a> ' + 'word '.repeat(200) + ' <a>last</a>'; maxWidth: 1300 }",
      QSize(1400, 200));
  TKxLabelItem& Label = Scene.Label();
  const int Tiles = PrivateOf(Label).Tiles.TileCount();
  ASSERT_GE(Tiles, 3);
  // (Qt Quick hovers what lies under the mouse where it last was.)
  MoveMouse(Scene.Window(), QPointF(700, 190));
  Scene.Settle();
  const std::int64_t Start = Painted(Label);
  MoveMouse(Scene.Window(), LinkCentre(Label, 1));
  Scene.Settle();
  ASSERT_EQ(Label.hoveredLinkIndex(), 1);
  EXPECT_EQ(Painted(Label), Start + 1);
  MoveMouse(Scene.Window(), QPointF(700, 190));
  Scene.Settle();
  ASSERT_EQ(Label.hoveredLinkIndex(), 0);
  EXPECT_EQ(Painted(Label), Start + 2);
  EXPECT_EQ(PrivateOf(Label).Tiles.TileCount(), Tiles);
}

TEST(QuickPainting, TilesAddedToALabelShownBeforeLandWhereTheyBelong) {
  const QString Wide = QStringLiteral("<b>Wide</b> ") + QStringLiteral("and wider ").repeated(60) + "<a>end</a>";
  TScene Fresh("Rectangle { anchors.fill: parent; color: 'white' } KxLabel { objectName: 'label'; x: 7; y: 9 }",
               QSize(1400, 100));
  Fresh.Label().setText(Wide);
  Fresh.Settle();
  TScene Grown("Rectangle { anchors.fill: parent; color: 'white' } KxLabel { objectName: 'label'; x: 7; y: 9 }",
               QSize(1400, 100));
  Grown.Label().setText(QStringLiteral("narrow"));
  Grown.Settle();
  Grown.Label().setText(Wide);
  Grown.Settle();
  ASSERT_GT(PrivateOf(Grown.Label()).Tiles.TileCount(), 1);
  const QImage Expected = Fresh.Grab();
  EXPECT_GT(CountOther(Expected, Expected.rect(), Qt::white), 500);
  EXPECT_EQ(PixelDifference(Grown.Grab(), Expected), "");
}

TEST(QuickPainting, AHugeTextPaintsOnlyNearThePartThatShows) {
  QString Lines;
  for (int N = 1; N <= 20000; ++N) Lines += QStringLiteral("Line %1 of a long text <a>link %1</a><br>").arg(N);
  TScene Scene(
      "Rectangle { anchors.fill: parent; color: 'white' }\n"
      "Flickable { objectName: 'flick'; anchors.fill: parent\n"
      "  contentWidth: label.width; contentHeight: label.height\n"
      "  KxLabel { id: label; objectName: 'label' } }",
      QSize(400, 300));
  TKxLabelItem& Label = Scene.Label();
  Label.setText(Lines);
  Scene.Settle();
  ASSERT_GT(Label.height(), 100000);
  // The viewport and a tile every way around it: a few tiles, not hundreds.
  const int Near = PrivateOf(Label).Tiles.TileCount();
  EXPECT_GE(Near, 1);
  EXPECT_LE(Near, 4);
  EXPECT_LE(Painted(Label), 4);
  QImage Shown = Scene.Grab();
  EXPECT_GT(CountOther(Shown, Shown.rect(), Qt::white), 1000);

  // Scrolled to the end, the text there is painted in the frames that
  // follow, and the tiles far above are dropped.
  QQuickItem* Flick = Scene.Find("flick");
  Flick->setProperty("contentY", Label.height() - 300);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        Shown = Scene.Grab();
        return CountOther(Shown, Shown.rect(), Qt::white) > 1000;
      },
      2000));
  EXPECT_LE(PrivateOf(Label).Tiles.TileCount(), 4);
  EXPECT_EQ(Label.linkIndexAt(Label.linkRect(20000).center().x(), Label.linkRect(20000).center().y()), 20000);
}

// The scene graph may drop a label's nodes (a window hidden without a
// persistent scene graph), after the images went into textures: the tiles
// are marked, and the label paints them again.
TEST(QuickPainting, TilesWhoseNodesTheSceneGraphDroppedArePaintedAgain) {
  TScene Scene("KxLabel { objectName: 'label'; text: 'x' }", QSize(100, 40));
  kxqt::TTilePicture Tiles;
  Tiles.Resize(QSize(600, 30), 1);
  int Draws = 0;
  const auto Draw = [&Draws](QPainter&) { ++Draws; };
  ASSERT_TRUE(Tiles.Paint(std::nullopt, Draw));
  EXPECT_EQ(Draws, 2);
  bool Lost = true;
  QSGNode* Nodes = Tiles.Sync(nullptr, Scene.Window(), QPointF(), QSGTexture::Nearest, Lost);
  ASSERT_NE(Nodes, nullptr);
  EXPECT_FALSE(Lost);
  EXPECT_EQ(Nodes->childCount(), 2);
  EXPECT_FALSE(Tiles.NeedsPaint(std::nullopt));
  delete Nodes;  // as the scene graph drops them

  Nodes = Tiles.Sync(nullptr, Scene.Window(), QPointF(), QSGTexture::Nearest, Lost);
  EXPECT_TRUE(Lost);
  EXPECT_TRUE(Tiles.NeedsPaint(std::nullopt));
  ASSERT_TRUE(Tiles.Paint(std::nullopt, Draw));
  EXPECT_EQ(Draws, 4);
  Nodes = Tiles.Sync(Nodes, Scene.Window(), QPointF(), QSGTexture::Nearest, Lost);
  ASSERT_NE(Nodes, nullptr);
  EXPECT_FALSE(Lost);
  EXPECT_EQ(Nodes->childCount(), 2);
  delete Nodes;
}

}  // namespace
