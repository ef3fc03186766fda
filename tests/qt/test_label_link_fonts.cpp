// SPDX-License-Identifier: MIT
// Link fonts follow the label's text font (its own or its parent's): name
// and size, with their own styles and colours, until a link font is
// written; what a written font sets stays, the rest keeps following.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>

#include <functional>
#include <memory>

#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;

// The height of the first placed item of link 1 against the line height of
// a font: the link is laid out in that font.
int LinkItemHeight(const TKxLabel& L) {
  for (const auto& Line : kxqttest::EngineOf(L).Lines())
    for (const kx::TPlacedItem W : Line.Items)
      if (W.LinkIndex() == 1) return W.Box().Height;
  ADD_FAILURE() << "no link item";
  return 0;
}

int LineHeightOf(TKxLabel& L, const QFont& F) {
  return kxqttest::MeasurerOf(L).MeasureLine(u"", kxqt::FromQFont(F)).Height;
}

TEST(LabelLinkFonts, FollowTheTextFontWhereverItComesFrom) {
  const QFont Big(QStringLiteral("DejaVu Sans"), 14);
  struct TCase {
    const char* Name;
    std::function<TKxLabel*(QWidget& Holder)> Make;
  };
  const TCase Cases[] = {
      {"own font",
       [&](QWidget& Holder) {
         auto* L = new TKxLabel(&Holder);
         L->setFont(Big);
         return L;
       }},
      {"a plain parent's font",
       [&](QWidget& Holder) {
         Holder.setFont(Big);
         return new TKxLabel(&Holder);
       }},
      {"a panel's font, set after the label was made",
       [&](QWidget& Holder) {
         auto* Panel = new kxqt::TKxPanel(&Holder);
         auto* L = new TKxLabel(Panel);
         Panel->setFont(Big);
         return L;
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    QWidget Holder;
    TKxLabel* L = C.Make(Holder);
    L->setCaption(QStringLiteral("Some text and <a>a link</a>"));
    for (const QFont& F : {L->linkFontNormal(), L->linkFontHover()}) {
      EXPECT_EQ(F.family(), QStringLiteral("DejaVu Sans"));
      EXPECT_EQ(F.pointSize(), 14);
    }
    EXPECT_FALSE(L->linkFontNormal().underline());
    EXPECT_TRUE(L->linkFontHover().underline());
    EXPECT_EQ(L->linkColorNormal(), QColor(Qt::blue));
    EXPECT_EQ(L->linkColorHover(), QColor(Qt::red));
    EXPECT_EQ(LinkItemHeight(*L), LineHeightOf(*L, Big));
  }
}

TEST(LabelLinkFonts, AWrittenLinkFontStaysTheRestFollows) {
  TKxLabel L;
  L.setCaption(QStringLiteral("x <a>link</a>"));
  QSignalSpy NormalChanged(&L, &TKxLabel::linkFontNormalChanged);

  // Everything written: it stays whatever the text font does.
  const QFont Small(QStringLiteral("DejaVu Sans"), 9);
  L.setLinkFontNormal(Small);
  EXPECT_EQ(NormalChanged.count(), 1);
  L.setFont(QFont(QStringLiteral("Tahoma"), 14));
  EXPECT_EQ(L.linkFontNormal().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(L.linkFontNormal().pointSize(), 9);
  EXPECT_EQ(LinkItemHeight(L), LineHeightOf(L, Small));
  EXPECT_EQ(NormalChanged.count(), 1);
  // The hover font was not written: it follows.
  EXPECT_EQ(L.linkFontHover().pointSize(), 14);
  EXPECT_EQ(L.linkFontHover().family(), QStringLiteral("Tahoma"));

  // Only bold written: the size and the name still follow.
  QFont Bold;
  Bold.setBold(true);
  L.setLinkFontHover(Bold);
  L.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
  EXPECT_TRUE(L.linkFontHover().bold());
  EXPECT_TRUE(L.linkFontHover().underline());
  EXPECT_EQ(L.linkFontHover().pointSize(), 11);
  EXPECT_EQ(L.linkFontHover().family(), QStringLiteral("DejaVu Sans"));

  // Reset: the normal link font follows again, and says so.
  L.resetLinkFontNormal();
  EXPECT_EQ(L.linkFontNormal().pointSize(), 11);
  EXPECT_EQ(NormalChanged.count(), 2);
  L.setFont(QFont(QStringLiteral("DejaVu Sans"), 16));
  EXPECT_EQ(L.linkFontNormal().pointSize(), 16);
  EXPECT_EQ(NormalChanged.count(), 3);

  // Colours are properties of their own; the fonts keep following.
  QSignalSpy ColorChanged(&L, &TKxLabel::linkColorHoverChanged);
  L.setLinkColorHover(QColor(0, 128, 0));
  L.setLinkColorHover(QColor(0, 128, 0));
  EXPECT_EQ(ColorChanged.count(), 1);
  EXPECT_EQ(L.linkColorHover(), QColor(0, 128, 0));
  EXPECT_EQ(kxqttest::EngineOf(L).LinkFontHover().Color, kxqt::FromQColor(QColor(0, 128, 0)));
  EXPECT_EQ(L.linkFontHover().pointSize(), 16);
}

}  // namespace
