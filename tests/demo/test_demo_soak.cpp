// SPDX-License-Identifier: MIT
// Soak: the test tool off-screen through 10,000 caption edits and 10,000
// hover and click cycles on a link. The memory the process holds may not
// grow by more than kMaxGrowthBytes once the first cycles have warmed the
// caches up. (Under AddressSanitizer, whose quarantine holds freed memory
// back on purpose, the bound is not checked; LeakSanitizer's check at the
// end of that run covers leaks there.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "demo_test_util.h"
#include "demo_texts.h"
#include "kx_label_widget_p.h"

namespace kxdemotest {
namespace {

constexpr int kEdits = 10'000;
constexpr int kClicks = 10'000;
constexpr int kWarmUp = 500;
constexpr long kMaxGrowthBytes = 24L << 20;

// g++ defines __SANITIZE_ADDRESS__, clang answers __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define KX_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_SOAK_UNDER_ASAN 1
#endif
#endif
#if defined(KX_SOAK_UNDER_ASAN)
constexpr bool kCheckGrowth = false;
#else
constexpr bool kCheckGrowth = true;
#endif

long ResidentBytes() {
  std::ifstream Statm("/proc/self/statm");
  long Size = 0;
  long Resident = 0;
  Statm >> Size >> Resident;
  return Resident * sysconf(_SC_PAGESIZE);
}

class DemoSoak : public ::testing::Test {
 protected:
  TShownForm F;
  kxdemo::TMainForm& M = *F.Form;
  kxqt::TKxLabel& T = *M.TestLabel();
  const QString Sample = Q(kxdemo::MemoText());

  // One edit of the memo: the sample with a changing tail, so every edit
  // rebuilds the label with other words, links and sizes.
  void Edit(int I) {
    static const char* const kTails[] = {"", " <a>more</a>", "<br><fs:14>big</fs>", " &bull;<t:300>x", " <b>bold"};
    M.Memo1->SetText(Sample + QString::fromLatin1(kTails[I % 5]) + QString::number(I));
    if (I % 100 == 0) QApplication::processEvents();
  }

  // Onto link 2, a left click, and off the link again; gives the number of
  // link messages the click showed.
  int HoverAndClick(QPoint OnLink, QPoint OffLink, int I) {
    SendMouse(T, QEvent::MouseMove, OnLink);
    SendMouse(T, QEvent::MouseButtonPress, OnLink, Qt::LeftButton, Qt::LeftButton);
    SendMouse(T, QEvent::MouseButtonRelease, OnLink, Qt::LeftButton, Qt::NoButton);
    SendMouse(T, QEvent::MouseMove, OffLink);
    const int Shown = static_cast<int>(F.Dialogs.Messages.size());
    F.Dialogs.Messages.clear();
    if (I % 100 == 0) QApplication::processEvents();
    return Shown;
  }
};

TEST_F(DemoSoak, EditsAndClicksDoNotGrowMemory) {
  for (int I = 0; I < kWarmUp; ++I) Edit(I);
  M.Memo1->SetText(Sample);
  const QRect Box = LinkBox(T, 2);
  ASSERT_FALSE(Box.isEmpty());
  const QPoint OnLink = Box.center();
  const QPoint OffLink(1, 1);
  for (int I = 0; I < kWarmUp; ++I) {
    ASSERT_EQ(HoverAndClick(OnLink, OffLink, I), 1);
  }
  QApplication::processEvents();

  const long Before = ResidentBytes();
  for (int I = 0; I < kEdits; ++I) Edit(I);
  M.Memo1->SetText(Sample);
  ASSERT_EQ(LinkBox(T, 2), Box);
  int Clicks = 0;
  for (int I = 0; I < kClicks; ++I) Clicks += HoverAndClick(OnLink, OffLink, I);
  QApplication::processEvents();
  const long After = ResidentBytes();

  EXPECT_EQ(Clicks, kClicks);  // every cycle reported its click
  EXPECT_EQ(T.caption(), Sample);
  EXPECT_FALSE(kxqt::TKxLabelPrivate::Of(T).Engine().IsLinkHovered(2));
  std::printf("soak: resident memory %ld KiB before, %ld KiB after (%+ld KiB)\n", Before / 1024, After / 1024,
              (After - Before) / 1024);
  if (kCheckGrowth) {
    EXPECT_LE(After - Before, kMaxGrowthBytes);
  }
}

}  // namespace
}  // namespace kxdemotest
