// SPDX-License-Identifier: MIT
// A label gives the same widths and pixels whatever other labels measured
// and drew before it in the process: a set of captions is laid out and
// painted, then a long random history of other labels fills the shared text
// caches past every bound they have (words, fonts, shapes), and the same
// captions, in new labels, must come out exactly as the first time. The
// test runs with the test fonts and, registered once more by the build,
// with the machine's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>

#include <random>
#include <string>
#include <vector>

#include "captions/sample_captions.h"
#include "demo_texts.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;

struct TShown {
  std::string Layout;
  QImage Picture;
};

struct TCaptionCase {
  std::u16string Caption;
  QFont Font;
  int Width;  // -1: automatic width
};

std::vector<TCaptionCase> Cases() {
  std::vector<TCaptionCase> C;
  C.push_back({kxdemo::MemoText(), QFont(QStringLiteral("Tahoma"), 8), -1});
  C.push_back({std::u16string(kxdemo::HelpText()), QFont(QStringLiteral("Tahoma"), 8), 500});
  C.push_back({kxbench::GenerateCaption(2000, 11), QFont(QStringLiteral("DejaVu Sans"), 9), 400});
  QFont Italic(QStringLiteral("DejaVu Serif"), 11);
  Italic.setItalic(true);
  C.push_back(
      {u"<b>Kerning</b> AV To Wa fi fl ffi \u00E9\u0301 caf\u00E9 <a>link</a> \u05E9\u05DC\u05D5\u05DD \u4E2D\u6587 "
       u"\u0928\u092E\u0938\u094D\u0924\u0947 &amp; <i>more</i>",
       Italic, 300});
  return C;
}

// The label's size, every placed item's box and text, and its picture.
TShown Show(const TCaptionCase& C) {
  TKxLabel L;
  L.setFont(C.Font);
  L.setAutoSizeWidth(C.Width < 0);
  if (C.Width >= 0) L.resize(C.Width, L.height());
  L.setCaption(QString::fromStdU16String(C.Caption));
  TShown S;
  S.Picture = kxqttest::Grab(L);
  const kx::TKxLabel& E = kxqttest::EngineOf(L);
  S.Layout = std::to_string(E.Width()) + "x" + std::to_string(E.Height());
  for (const auto& Line : E.Lines())
    for (const kx::TPlacedItem W : Line.Items) {
      const kx::TRect R = W.Rect();
      S.Layout += " " + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
                  std::to_string(R.Bottom);
    }
  return S;
}

// Distinct words w<seed>x0 w<seed>x1 ...: each one new to every store.
std::u16string NewWords(int Count, std::uint32_t Seed) {
  std::u16string Out;
  for (int I = 0; I < Count; ++I) {
    const std::string W = "w" + std::to_string(Seed) + "x" + std::to_string(I) + " ";
    Out.append(W.begin(), W.end());
  }
  return Out;
}

// What other labels of an application leave in the shared caches: many
// fonts (more than the shared set keeps), more words than the word stores
// keep, more shapes drawn than are kept, hovered links, random captions.
void RandomHistory(std::uint32_t Seed) {
  std::mt19937 Random(Seed);
  const char* Families[] = {"Tahoma", "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
  auto Label = [&](const std::u16string& Caption, int Width, bool Paint) {
    QFont Font(QString::fromUtf8(Families[Random() % 4]), 4 + static_cast<int>(Random() % 30));
    Font.setBold(Random() % 3 == 0);
    Font.setItalic(Random() % 4 == 0);
    TKxLabel L;
    L.setFont(Font);
    L.setAutoSizeWidth(Width < 0);
    if (Width >= 0) L.resize(Width, L.height());
    L.setCaption(QString::fromStdU16String(Caption));
    if (!Paint) return;
    kxqttest::Grab(L);
    if (!kxqttest::EngineOf(L).LinkRects().empty()) {
      kxqttest::SendMouse(L, QEvent::MouseMove, kxqttest::ToQRect(kxqttest::EngineOf(L).LinkRects()[0]->Rect).center());
      kxqttest::Grab(L);
    }
  };
  // 300 sizes: more fonts than the shared set keeps.
  std::u16string Sizes;
  for (int Size = 1; Size <= 300; ++Size) {
    const std::string Tag = "<fs:" + std::to_string(Size) + ">s" + std::to_string(Size) + "</fs> ";
    Sizes.append(Tag.begin(), Tag.end());
  }
  Label(Sizes, 3000, false);
  // More words than the stores keep, measured; more shapes drawn than kept.
  Label(NewWords(70000, Seed), 4000, false);
  Label(NewWords(18000, Seed + 1000), 3000, true);
  for (int I = 0; I < 40; ++I)
    Label(kxbench::GenerateCaption(200 + Random() % 2000, 100000u + Random()),
          Random() % 3 == 0 ? -1 : 60 + static_cast<int>(Random() % 500), true);
}

TEST(MeasureHistory, ALabelLooksTheSameWhateverRanBefore) {
  const std::vector<TCaptionCase> All = Cases();
  std::vector<TShown> First;
  for (const TCaptionCase& C : All) First.push_back(Show(C));
  // A label that lives through an emptying of the caches keeps measuring
  // and drawing as before (no font key it holds may go stale).
  TKxLabel Living;
  Living.setFont(All.front().Font);
  Living.setCaption(QString::fromStdU16String(All.front().Caption));
  kxqttest::Grab(Living);
  for (const std::uint32_t Seed : {1u, 2u}) {
    RandomHistory(Seed);
    if (Seed == 2) kxqt::ClearSharedTextCaches();
    for (std::size_t I = 0; I < All.size(); ++I) {
      SCOPED_TRACE("caption " + std::to_string(I) + " after history " + std::to_string(Seed));
      const TShown Again = Show(All[I]);
      EXPECT_EQ(Again.Layout, First[I].Layout);
      EXPECT_EQ(kxqttest::PixelDifference(Again.Picture, First[I].Picture), "");
    }
  }
  Living.setCaption(Living.caption() + QStringLiteral(" <a>more</a> words"));
  TKxLabel Fresh;
  Fresh.setFont(All.front().Font);
  Fresh.setCaption(Living.caption());
  EXPECT_EQ(Living.size(), Fresh.size());
  EXPECT_EQ(kxqttest::PixelDifference(kxqttest::Grab(Living), kxqttest::Grab(Fresh)), "");
}

}  // namespace
