// SPDX-License-Identifier: MIT
// A relayout keeps the widths the last layout measured while measuring
// would give them again, and measures anew what may have changed: the
// items of a link whose hover changed, white space after a change of
// CompressSpaces or TabWidth, a word the ellipsis shortened, everything
// after the measurer's widths changed. A label laid out over and over must
// look exactly like a new label in the same state.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "label_fixture.h"

namespace {

using namespace kx;

// Widths that follow the style as well as the size (a bold hover font is
// wider), and a scale that stands for the fonts changing under the label.
class TStyledMetrics final : public ITextMeasurer {
 public:
  TFontHandle CreateFont(const TFont& Font) override {
    return std::make_shared<const TPlatformFont>(Font, TFontMetrics{Font.Size * 2, 0, Font.Size * 2});
  }
  std::int32_t MeasureWidth(std::u16string_view Text, const TPlatformFont& Font) override {
    ++Calls;
    const std::int32_t Unit = Scale * (Font.Font().Size / 2 + ((Font.Font().Style & fsBold) != 0 ? 1 : 0));
    return static_cast<std::int32_t>(Text.size()) * Unit;
  }
  std::uint64_t WidthsGeneration() const override { return Generation; }

  std::int32_t Scale = 1;
  std::uint64_t Generation = 1;
  std::int64_t Calls = 0;
};

// What a label shows, as one text: its size and every line's items.
std::string Look(const TKxLabel& L) {
  return std::to_string(L.Width()) + "x" + std::to_string(L.Height()) + " | " + kxtest::Horizontal(L) + " | " +
         kxtest::LineSizes(L);
}

// The state both labels are brought to: the reused one step by step, the
// new one at once.
struct TState {
  bool AutoSize = false;
  std::int32_t Width = 200;
  std::int32_t MaxWidth = 0;
  bool Compress = false;
  std::int32_t TabWidth = 8;
  TAlignment Alignment = taLeftJustify;
  std::int32_t Hovered = 0;
};

void Apply(TKxLabel& L, const TState& S) {
  L.SetAutoSizeWidth(S.AutoSize);
  L.SetMaxWidth(S.MaxWidth);
  if (!S.AutoSize) L.SetWidth(S.Width);
  L.SetCompressSpaces(S.Compress);
  L.SetTabWidth(S.TabWidth);
  L.SetTextAlignment(S.Alignment);
  L.SetHoveredLink(S.Hovered);
  // A layout that changed the label's size lays out once more.
  for (int I = 0; I < 5 && L.LayoutPending(); ++I) L.SettleLayout();
}

TFont HoverFont() {
  TFont F;
  F.Size = 12;
  F.Style = fsBold | fsUnderline;
  return F;
}

TEST(KeptWidths, ARelaidLabelLooksLikeANewOne) {
  const std::u16string Captions[] = {
      u"one two three four five six seven eight nine ten",
      u"<a>link one</a> and <a>link two</a> then <a>a third link that wraps</a>",
      u"  lead   runs\tof\t\twhite <b>bold</b> <fs:14>big</fs> <c:red>red</c>",
      u"Averyveryverylongwordthatneedsanellipsis and <a>Alinkthatisalsoverylong</a>",
      u"<a>one</a>&dsp;&dsp;2<br><a>one</a> again<br>\t<t:30>tab <a>one</a>",
  };
  // Each step changes one thing, from where the step before left it.
  const std::vector<std::function<void(TState&)>> Steps = {
      [](TState& S) { S.Width = 60; },
      [](TState& S) { S.Hovered = 1; },
      [](TState& S) { S.Width = 130; },
      [](TState& S) { S.Compress = true; },
      [](TState& S) { S.Hovered = 2; },
      [](TState& S) { S.TabWidth = 2; },
      [](TState& S) { S.Alignment = taCenter; },
      [](TState& S) { S.Hovered = 0; },
      [](TState& S) { S.AutoSize = true, S.MaxWidth = 70; },
      [](TState& S) { S.Hovered = 3; },
      [](TState& S) { S.MaxWidth = 0; },
      [](TState& S) { S.Compress = false, S.Hovered = 0; },
      [](TState& S) { S.AutoSize = false, S.Width = 45; },
  };
  for (const std::u16string& Caption : Captions) {
    SCOPED_TRACE(kxtest::Ascii(Caption));
    TStyledMetrics Metrics;
    THeadlessHost Host(Metrics);
    TKxLabel Reused(Host);
    Reused.SetLinkFontHover(HoverFont());
    TState State;
    Apply(Reused, State);
    Reused.SetCaption(Caption);
    for (std::size_t I = 0; I < Steps.size(); ++I) {
      SCOPED_TRACE("step " + std::to_string(I));
      Steps[I](State);
      Apply(Reused, State);
      TStyledMetrics FreshMetrics;
      THeadlessHost FreshHost(FreshMetrics);
      TKxLabel Fresh(FreshHost);
      Fresh.SetLinkFontHover(HoverFont());
      Apply(Fresh, State);
      Fresh.SetCaption(Caption);
      Apply(Fresh, State);
      ASSERT_EQ(Look(Reused), Look(Fresh));
    }
  }
}

class KeptWidthsCount : public ::testing::Test {
 protected:
  KeptWidthsCount() {
    Label.SetLinkFontHover(HoverFont());
    Label.SetAutoSizeWidth(false);
    Label.SetWidth(300);
    Label.SetCaption(u"some words <a>a link of four</a> and more words after it");
  }
  // Measuring calls of one action.
  std::int64_t CallsOf(const std::function<void()>& Action) {
    const std::int64_t Before = Metrics.Calls;
    Action();
    return Metrics.Calls - Before;
  }

  TStyledMetrics Metrics;
  THeadlessHost Host{Metrics};
  TKxLabel Label{Host};
};

TEST_F(KeptWidthsCount, ARelayoutMeasuresOnlyWhatMayHaveChanged) {
  // Nothing: the widths and the fonts (with their line heights) are kept.
  EXPECT_EQ(CallsOf([&] { Label.SetWidth(90); }), 0);
  EXPECT_EQ(CallsOf([&] { Label.SetTextAlignment(taRightJustify); }), 0);
  // The link's words and the spaces between them, in the hover font.
  EXPECT_EQ(CallsOf([&] { Label.SetHoveredLink(1); }), 7);
  EXPECT_EQ(CallsOf([&] { Label.SetWidth(300); }), 0);
  EXPECT_EQ(CallsOf([&] { Label.SetHoveredLink(0); }), 7);
  // White-space runs measure again; words keep their widths.
  EXPECT_EQ(CallsOf([&] { Label.SetCompressSpaces(true); }), 10);
  EXPECT_EQ(CallsOf([&] { Label.SetTabWidth(3); }), 10);
}

TEST_F(KeptWidthsCount, NewWidthsOfTheMeasurerAreTakenUp) {
  const std::string Before = Look(Label);
  Metrics.Scale = 2;
  ++Metrics.Generation;
  Label.SetWidth(301);
  Label.SetWidth(300);
  EXPECT_NE(Look(Label), Before);
  TStyledMetrics Doubled;
  Doubled.Scale = 2;
  THeadlessHost FreshHost(Doubled);
  TKxLabel Fresh(FreshHost);
  Fresh.SetLinkFontHover(HoverFont());
  Fresh.SetAutoSizeWidth(false);
  Fresh.SetWidth(300);
  Fresh.SetCaption(u"some words <a>a link of four</a> and more words after it");
  EXPECT_EQ(Look(Label), Look(Fresh));
}

// Sizes asked for at other widths (size hints) follow the new widths too,
// and cost nothing while nothing changed.
TEST_F(KeptWidthsCount, SizesAtOtherWidthsFollowNewWidthsOfTheMeasurer) {
  const TTextSize Narrow = Label.TextSizeAt(false, 60);
  const TTextSize Own = Label.TextSizeAt(true, 0);
  EXPECT_EQ(CallsOf([&] { Label.TextSizeAt(false, 60); }), 0);
  Metrics.Scale = 2;
  ++Metrics.Generation;
  EXPECT_GT(Label.TextSizeAt(false, 60).Height, Narrow.Height);
  EXPECT_GT(Label.TextSizeAt(true, 0).Width, Own.Width);
}

TEST_F(KeptWidthsCount, AMeasurerThatPromisesNothingMeasuresEveryLayout) {
  Metrics.Generation = 0;
  Label.SetWidth(299);
  // All 21 items, every time.
  EXPECT_EQ(CallsOf([&] { Label.SetWidth(90); }), 21);
  EXPECT_EQ(CallsOf([&] { Label.SetWidth(300); }), 21);
}

}  // namespace
