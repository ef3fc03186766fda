// SPDX-License-Identifier: MIT
// Right-to-left text in the label widget, with real fonts: where words are
// drawn, and links that hover where their words are.
#include <gtest/gtest.h>

#include <QImage>

#include <string_view>

#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;
using kxqttest::CountPixels;
using kxqttest::Grab;
using kxqttest::ToQRect;

QRect Box(const TKxLabel& L, std::u16string_view Text) {
  for (const auto& Line : kxqttest::EngineOf(L).Lines())
    for (const kx::TPlacedItem W : Line.Items)
      if (W.Text() == Text) return ToQRect(W.Rect());
  ADD_FAILURE() << "no placed item with that text";
  return {};
}

TEST(LabelRightToLeft, ArabicFirstWordIsDrawnAtTheRight) {
  TKxLabel L;
  L.setAutoSizeWidth(false);
  L.resize(240, L.height());
  // "He read the book": the first word in red.
  L.setCaption(QStringLiteral("<fc:clRed>قرأ</fc> الكتاب"));
  const QImage I = Grab(L);
  const QRect First = Box(L, u"قرأ");
  EXPECT_EQ(First.right() + 1, 240);
  EXPECT_LT(Box(L, u"الكتاب").right(), First.left());
  // The red glyphs are all in the right half, inside the first word's box.
  EXPECT_GT(CountPixels(I, First, kxqttest::IsReddish), 3);
  EXPECT_EQ(CountPixels(I, QRect(0, 0, 120, I.height()), kxqttest::IsReddish), 0);
}

TEST(LabelRightToLeft, HoveredLinkIsWhereItsWordsAreDrawn) {
  TKxLabel L;
  L.setCaption(QStringLiteral("שלום <a>עולם יפה</a> טקסט"));
  QImage I = Grab(L);  // the paint gives the link rectangles their boxes
  const QRect Hello = Box(L, u"שלום");
  const QRect World = Box(L, u"עולם");
  const QRect Nice = Box(L, u"יפה");
  // Right to left: שלום at the right, then the link, then טקסט.
  EXPECT_EQ(Hello.right() + 1, L.width());
  EXPECT_LT(World.right(), Hello.left());
  EXPECT_LT(Nice.right(), World.left());
  EXPECT_GT(CountPixels(I, World, kxqttest::IsBluish), 3);

  kxqttest::SendMouse(L, QEvent::MouseMove, World.center());
  EXPECT_TRUE(kxqttest::EngineOf(L).IsLinkHovered(1));
  EXPECT_EQ(L.cursor().shape(), Qt::PointingHandCursor);
  I = Grab(L);
  // The whole link in the hover font, nothing else.
  EXPECT_GT(CountPixels(I, Box(L, u"עולם"), kxqttest::IsReddish), 3);
  EXPECT_GT(CountPixels(I, Box(L, u"יפה"), kxqttest::IsReddish), 3);
  EXPECT_EQ(CountPixels(I, Box(L, u"שלום"), kxqttest::IsReddish), 0);
  EXPECT_EQ(CountPixels(I, Box(L, u"טקסט"), kxqttest::IsReddish), 0);

  kxqttest::SendMouse(L, QEvent::MouseMove, Box(L, u"שלום").center());
  EXPECT_FALSE(kxqttest::EngineOf(L).IsLinkHovered(1));
  EXPECT_EQ(L.cursor().shape(), Qt::ArrowCursor);
}

TEST(LabelRightToLeft, TextDirectionPropertyForcesTheDirection) {
  TKxLabel L;
  L.setAutoSizeWidth(false);
  L.resize(200, L.height());
  L.setCaption(QStringLiteral("Hello"));
  EXPECT_EQ(L.property("textDirection").value<Qt::LayoutDirection>(), Qt::LayoutDirectionAuto);
  EXPECT_EQ(Box(L, u"Hello").left(), 0);
  ASSERT_TRUE(L.setProperty("textDirection", QVariant::fromValue(Qt::RightToLeft)));
  EXPECT_EQ(L.textDirection(), Qt::RightToLeft);
  EXPECT_EQ(Box(L, u"Hello").right() + 1, 200);
  L.resetTextDirection();
  EXPECT_EQ(L.textDirection(), Qt::LayoutDirectionAuto);
  EXPECT_EQ(Box(L, u"Hello").left(), 0);
}

}  // namespace
