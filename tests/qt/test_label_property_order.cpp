// SPDX-License-Identifier: MIT
// Property writes in any order end in the same label: each set of values is
// applied in its canonical order (geometry last) and in many seeded random
// orders, to a label in a hidden form (as uic and QUiLoader build one) and
// to a label in a shown window; geometry, lines and items must match.
#include <gtest/gtest.h>

#include <QFont>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;

struct TWrite {
  std::string Name;
  std::function<void(TKxLabel&)> Apply;
  bool Geometry = false;
};

TWrite Geometry(int X, int Y, int W, int H) {
  return {"geometry", [=](TKxLabel& L) { L.setGeometry(X, Y, W, H); }, true};
}
TWrite Caption(const char* Text) {
  return {"caption", [T = QString::fromUtf8(Text)](TKxLabel& L) { L.setCaption(T); }};
}
TWrite AutoWidth(bool On) {
  return {"autoSizeWidth", [=](TKxLabel& L) { L.setAutoSizeWidth(On); }};
}
TWrite AutoHeight(bool On) {
  return {"autoSizeHeight", [=](TKxLabel& L) { L.setAutoSizeHeight(On); }};
}
TWrite MaxWidth(int W) {
  return {"maxWidth", [=](TKxLabel& L) { L.setMaxWidth(W); }};
}
TWrite Alignment(Qt::Alignment A) {
  return {"textAlignment", [=](TKxLabel& L) { L.setTextAlignment(A); }};
}
TWrite TabWidth(int N) {
  return {"tabWidth", [=](TKxLabel& L) { L.setTabWidth(N); }};
}
TWrite Compress(bool On) {
  return {"compressSpaces", [=](TKxLabel& L) { L.setCompressSpaces(On); }};
}
TWrite Font(const char* Family, int Points) {
  return {"font", [=](TKxLabel& L) { L.setFont(QFont(QString::fromUtf8(Family), Points)); }};
}
TWrite HoverFontSize(int Points) {
  return {"linkFontHover", [=](TKxLabel& L) {
            QFont F;
            F.setPointSize(Points);
            L.setLinkFontHover(F);
          }};
}
TWrite NormalLinkColor(QColor C) {
  return {"linkColorNormal", [=](TKxLabel& L) { L.setLinkColorNormal(C); }};
}

// What the label shows: its geometry, its lines and the items on them.
// textHeight records the last layout with autoSizeHeight on, so it counts
// only while that is on.
std::string State(const TKxLabel& L) {
  std::string Out = "geometry " + std::to_string(L.x()) + "," + std::to_string(L.y()) + " " +
                    std::to_string(L.width()) + "x" + std::to_string(L.height()) + "\n";
  const kx::TKxLabel& E = kxqttest::EngineOf(L);
  const kx::TBounds B = E.Bounds();
  Out += "engine " + std::to_string(B.Width) + "x" + std::to_string(B.Height) + "\n";
  if (L.autoSizeHeight()) Out += "text height " + std::to_string(L.textHeight()) + "\n";
  for (const auto& Line : E.Lines()) {
    Out += "line " + std::to_string(Line.Width) + "x" + std::to_string(Line.Height) + ":";
    for (const kx::TPlacedItem W : Line.Items)
      Out += " [" + QStringView(W.Text()).toString().toStdString() + " " + std::to_string(W.Rect().Left) + "," +
             std::to_string(W.Rect().Top) + "-" + std::to_string(W.Rect().Right) + "," +
             std::to_string(W.Rect().Bottom) + "]";
    Out += "\n";
  }
  Out += "hint " + std::to_string(L.sizeHint().width()) + "x" + std::to_string(L.sizeHint().height()) + "\n";
  return Out;
}

// Applies the writes to a new label. InShownWindow: the label's window is
// on screen while the writes arrive; otherwise it is shown afterwards.
std::string Apply(const std::vector<TWrite>& Writes, bool InShownWindow) {
  QWidget Window;
  Window.resize(800, 600);
  Window.setAttribute(Qt::WA_DontShowOnScreen);
  auto* L = new TKxLabel(&Window);
  if (InShownWindow) Window.show();
  for (const TWrite& W : Writes) W.Apply(*L);
  if (!InShownWindow) Window.show();
  return State(*L);
}

std::string Names(const std::vector<TWrite>& Writes) {
  std::string Out;
  for (const TWrite& W : Writes) Out += (Out.empty() ? "" : ", ") + W.Name;
  return Out;
}

const char* const kLong =
    "A wrapping label with <b>bold</b> words, a <a>link that is long</a> and\tsome   spaces, wide enough to wrap "
    "into several lines at three hundred pixels.";

TEST(LabelPropertyOrder, AnyOrderEndsAsWithGeometryLast) {
  const std::vector<std::vector<TWrite>> Sets = {
      // Designer's wrapping label: geometry, caption, autoSizeWidth.
      {Geometry(10, 10, 300, 26), Caption(kLong), AutoWidth(false)},
      // Auto height off: the height still follows the text.
      {Geometry(10, 10, 300, 100), Caption(kLong), AutoWidth(false), AutoHeight(false)},
      // Auto width with a limit, centred.
      {Geometry(5, 5, 500, 13), Caption(kLong), MaxWidth(150), Alignment(Qt::AlignHCenter)},
      // Fonts of every kind and the white-space properties.
      {Geometry(0, 0, 250, 40), Caption(kLong), Font("DejaVu Sans", 12), HoverFontSize(14),
       NormalLinkColor(Qt::darkGreen), AutoWidth(false), TabWidth(3), Compress(true)},
      // A word too long for MaxWidth: shortened with an ellipsis.
      {Geometry(0, 0, 40, 10), Caption("Supercalifragilisticexpialidocious <a>and more</a>"), MaxWidth(80),
       AutoHeight(false), Alignment(Qt::AlignRight)},
      // Narrow fixed width, right-aligned, a link font that follows the text.
      {Geometry(3, 4, 60, 13), AutoWidth(false), Caption(kLong), Alignment(Qt::AlignRight), Font("Tahoma", 10),
       Compress(true)},
  };
  constexpr int kOrders = 24;
  for (std::size_t S = 0; S < Sets.size(); ++S) {
    // Canonical: the same writes with the geometry moved to the end.
    std::vector<TWrite> Canonical = Sets[S];
    std::stable_partition(Canonical.begin(), Canonical.end(), [](const TWrite& W) { return !W.Geometry; });
    for (const bool Shown : {false, true}) {
      SCOPED_TRACE("set " + std::to_string(S) + (Shown ? ", shown window" : ", hidden form"));
      const std::string Expected = Apply(Canonical, Shown);
      std::mt19937 Random(static_cast<unsigned>(1234 + S));
      for (int Order = 0; Order < kOrders; ++Order) {
        std::vector<TWrite> Writes = Sets[S];
        if (Order == 0)
          std::reverse(Writes.begin(), Writes.end());
        else if (Order > 1)
          std::shuffle(Writes.begin(), Writes.end(), Random);
        const std::string Got = Apply(Writes, Shown);
        EXPECT_EQ(Got, Expected) << "order: " << Names(Writes);
        if (Got != Expected) break;
      }
    }
  }
}

// The first write of a wrapping label's form is its geometry, while
// autoSizeWidth is still on; the width comes back when it goes off.
TEST(LabelPropertyOrder, AutoWidthOffRestoresTheGivenWidth) {
  QWidget Window;
  Window.resize(600, 300);
  Window.setAttribute(Qt::WA_DontShowOnScreen);
  Window.show();
  auto* L = new TKxLabel(&Window);
  L->show();
  L->setGeometry(10, 10, 300, 26);
  L->setCaption(QString::fromUtf8(kLong));
  EXPECT_GT(L->width(), 300);  // auto width: one long line
  L->setAutoSizeWidth(false);
  EXPECT_EQ(L->geometry().topLeft(), QPoint(10, 10));
  EXPECT_EQ(L->width(), 300);
  EXPECT_GT(kxqttest::EngineOf(*L).Lines().size(), 1u);
  // Auto width on and off again: still the width that was given.
  L->setAutoSizeWidth(true);
  L->setAutoSizeWidth(false);
  EXPECT_EQ(L->width(), 300);
  // A new width from outside is the one kept from then on.
  L->resize(200, L->height());
  L->setAutoSizeWidth(true);
  L->setAutoSizeWidth(false);
  EXPECT_EQ(L->width(), 200);
  // So is the width the text gave, set again from outside with a new height.
  L->setAutoSizeWidth(true);
  const int TextWidth = L->width();
  ASSERT_NE(TextWidth, 200);
  L->setGeometry(10, 10, TextWidth, 40);
  L->setAutoSizeWidth(false);
  EXPECT_EQ(L->width(), TextWidth);
}

}  // namespace
