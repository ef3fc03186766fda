// SPDX-License-Identifier: MIT
// The label in Qt's layouts: size hints that depend on the text alone,
// height for width without moving the label, and the same geometry as a
// word-wrapping QLabel beside it in dialogs, form layouts, scroll areas,
// adjustSize() and resize sequences.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "kxqt/kx_fonts.h"
#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;

const QString kParagraph = QStringLiteral(
    "The quick brown fox jumps over the lazy dog while the five boxing wizards jump quickly and a "
    "wizard's job is to vex chumps quickly in fog; pack my box with five dozen liquor jugs.");

// The height the text takes at the label's width: what the label shows when
// no layout stretched it.
int TextHeight(const TKxLabel& L) {
  int H = 0;
  for (const auto& Line : kxqttest::EngineOf(L).Lines()) H += Line.Height;
  return H;
}

void Settle() {
  for (int I = 0; I < 3; ++I) QCoreApplication::processEvents();
}

TEST(LabelLayouts, HeightForWidthIsTheLayoutAtThatWidthAndMovesNothing) {
  TKxLabel L;
  L.setAutoSizeWidth(false);
  L.setCaption(kParagraph + QStringLiteral("<br><fs:14>bigger</fs> <a>and a link</a>"));
  ASSERT_TRUE(L.hasHeightForWidth());
  EXPECT_TRUE(L.sizePolicy().hasHeightForWidth());
  const QRect Before = L.geometry();
  for (const int W : {40, 90, 200, 333, 700, 2000}) {
    SCOPED_TRACE(W);
    const int Asked = L.heightForWidth(W);
    EXPECT_EQ(L.geometry(), Before);  // asking moved nothing
    TKxLabel Real;
    Real.setAutoSizeWidth(false);
    Real.setCaption(L.caption());
    Real.setAttribute(Qt::WA_DontShowOnScreen);
    Real.show();
    Real.resize(W, 10);
    EXPECT_EQ(Real.width(), W);
    EXPECT_EQ(Asked, Real.height());
  }
  // Narrower means taller.
  EXPECT_GT(L.heightForWidth(60), L.heightForWidth(600));
}

// A hint asked while autoSizeWidth and MaxWidth shortened a word to "...":
// the height for a width asked after autoSizeWidth went off is that of the
// whole word, as the label lays it out.
TEST(LabelLayouts, HeightForWidthAfterAShortenedHintSeesWholeWords) {
  TKxLabel L;
  L.setAttribute(Qt::WA_DontShowOnScreen);
  L.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
  L.setMaxWidth(30);
  L.setCaption(QStringLiteral("p; a-single-word-far-too-long-for-three-hundred-pixels"));
  L.show();
  EXPECT_LE(L.sizeHint().width(), 30);
  L.setAutoSizeWidth(false);
  const int Asked = L.heightForWidth(333);
  L.resize(333, 10);
  EXPECT_EQ(kxqttest::EngineOf(L).Lines().size(), 2u);
  EXPECT_EQ(Asked, L.height());
}

// A link whose hover font has another size lays the label out anew while
// the mouse is over it: the hints are those of the label as it shows, in
// both sizing modes, and again those of the plain text once the mouse left.
TEST(LabelLayouts, HintsFollowAHoveredLinkOfAnotherSize) {
  for (const bool AutoWidth : {true, false}) {
    SCOPED_TRACE(AutoWidth);
    TKxLabel L;
    L.setAttribute(Qt::WA_DontShowOnScreen);
    L.setAutoSizeWidth(AutoWidth);
    QFont Big(QStringLiteral("DejaVu Sans"));
    Big.setPointSize(28);
    L.setLinkFontNormal(Big);
    QFont Small(QStringLiteral("DejaVu Sans"));
    Small.setPointSize(8);
    L.setLinkFontHover(Small);
    L.setCaption(QStringLiteral("Some words before <a>a link in the middle</a> and some after it."));
    L.show();
    if (!AutoWidth) L.resize(200, 10);
    const QSize PlainHint = L.sizeHint();
    const int PlainHeight = L.heightForWidth(200);

    L.grab();  // a paint places the link rectangles
    const auto& Rects = kxqttest::EngineOf(L).LinkRects();
    ASSERT_FALSE(Rects.empty());
    const kx::TRect& R = Rects.front()->Rect;
    kxqttest::SendMouse(L, QEvent::MouseMove, QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    ASSERT_TRUE(kxqttest::EngineOf(L).IsLinkHovered(1));
    if (AutoWidth) {
      EXPECT_NE(L.sizeHint(), PlainHint);
      EXPECT_EQ(L.size(), L.sizeHint());
    } else {
      EXPECT_NE(L.heightForWidth(200), PlainHeight);
      EXPECT_EQ(L.height(), L.heightForWidth(L.width()));
    }

    kxqttest::SendLeave(L);
    EXPECT_EQ(L.sizeHint(), PlainHint);
    if (!AutoWidth) {
      EXPECT_EQ(L.heightForWidth(200), PlainHeight);
    }
  }
}

TEST(LabelLayouts, SizeHintsDependOnTheTextAlone) {
  struct TCase {
    const char* Name;
    bool AutoWidth;
    int MaxWidth;
  };
  const TCase Cases[] = {{"fixed width", false, 0}, {"auto width", true, 0}, {"auto width, max 150", true, 150}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TKxLabel L;
    L.setAutoSizeWidth(C.AutoWidth);
    L.setMaxWidth(C.MaxWidth);
    L.setCaption(kParagraph);
    const QSize Hint = L.sizeHint();
    const QSize Minimum = L.minimumSizeHint();
    for (const int W : {30, 120, 900}) {
      L.resize(W, 7);
      L.setTabWidth(L.tabWidth() + 1);  // hands the hidden label its new size
      EXPECT_EQ(L.sizeHint(), Hint) << W;
      EXPECT_EQ(L.minimumSizeHint(), Minimum) << W;
    }
    if (C.AutoWidth) {
      // The size the label gives itself.
      EXPECT_EQ(Hint, L.size());
      EXPECT_EQ(L.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
      EXPECT_FALSE(L.hasHeightForWidth());
      if (C.MaxWidth != 0) {
        EXPECT_LE(Hint.width(), C.MaxWidth);
      }
    } else {
      // As QLabel: wrapped near 80 average characters, the height for that
      // width; at least the widest word wide.
      EXPECT_GT(Hint.width(), 150);
      EXPECT_LT(Hint.width(), 1000);
      EXPECT_EQ(Hint.height(), L.heightForWidth(Hint.width()));
      EXPECT_GT(Minimum.width(), 0);
      EXPECT_LT(Minimum.width(), 100);
      EXPECT_LE(Minimum.height(), Hint.height());
      EXPECT_EQ(L.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    }
  }
}

TEST(LabelLayouts, HintsFollowTheCaptionAndTheFont) {
  TKxLabel L;
  L.setAutoSizeWidth(false);
  L.setCaption(QStringLiteral("short"));
  const QSize Short = L.sizeHint();
  L.setCaption(kParagraph);
  const QSize Long = L.sizeHint();
  EXPECT_GT(Long.width(), Short.width());
  const int At300 = L.heightForWidth(300);
  L.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
  EXPECT_GT(L.heightForWidth(300), At300);
  L.setTabWidth(2);
  L.setCompressSpaces(true);
  EXPECT_GT(L.heightForWidth(300), At300);
}

// A window with a layout; Make fills it with the label under test.
struct TWindow {
  std::unique_ptr<QWidget> Top;
  QWidget* Label = nullptr;
  QLineEdit* Edit = nullptr;
};

QWidget* MakeOurs(const QString& Text) {
  auto* L = new TKxLabel;
  L->setAutoSizeWidth(false);
  L->setCaption(Text);
  return L;
}

QWidget* MakeQLabel(const QString& Text) {
  auto* L = new QLabel(Text);
  L->setWordWrap(true);
  L->setFont(kxqt::ToQFont(kx::TFont{}));
  return L;
}

TWindow DialogWith(QWidget* Label) {
  TWindow W;
  auto* D = new QDialog;
  W.Top.reset(D);
  auto* Layout = new QVBoxLayout(D);
  W.Label = Label;
  W.Edit = new QLineEdit;
  Layout->addWidget(Label);
  Layout->addWidget(W.Edit);
  D->show();
  Settle();
  return W;
}

TWindow FormWith(QWidget* Label) {
  TWindow W;
  W.Top = std::make_unique<QWidget>();
  auto* Form = new QFormLayout(W.Top.get());
  W.Label = Label;
  W.Edit = new QLineEdit;
  Form->addRow(QStringLiteral("Note:"), Label);
  Form->addRow(QStringLiteral("Name:"), W.Edit);
  W.Top->show();
  Settle();
  return W;
}

// What a layout around the label must give: the label exactly as high as
// its text at its width (no blank band inside it or around it), the edit
// right under it, and the window exactly as high as that.
void ExpectTight(const TWindow& W, const TKxLabel& L) {
  EXPECT_EQ(L.height(), L.heightForWidth(L.width()));
  EXPECT_EQ(L.height(), TextHeight(L));
  const int Spacing = W.Edit->geometry().top() - L.geometry().bottom() - 1;
  EXPECT_GE(Spacing, 0);
  EXPECT_LE(Spacing, 12);
}

// The parts of the window that are not the label: the same as with a
// word-wrapping QLabel.
void ExpectSameFrame(const TWindow& Ours, const TWindow& Theirs) {
  EXPECT_EQ(Ours.Top->height() - Ours.Label->height(), Theirs.Top->height() - Theirs.Label->height());
  EXPECT_EQ(Ours.Edit->geometry().top() - Ours.Label->geometry().bottom(),
            Theirs.Edit->geometry().top() - Theirs.Label->geometry().bottom());
  EXPECT_EQ(Ours.Label->geometry().left(), Theirs.Label->geometry().left());
  EXPECT_EQ(Ours.Top->width() - Ours.Label->width(), Theirs.Top->width() - Theirs.Label->width());
}

TEST(LabelLayouts, DialogAndFormLayoutFitTheTextLikeAQLabel) {
  using TMake = TWindow (*)(QWidget*);
  const std::pair<const char*, TMake> Layouts[] = {{"dialog with a box layout", DialogWith}, {"form layout", FormWith}};
  for (const auto& [Name, Make] : Layouts) {
    SCOPED_TRACE(Name);
    TWindow Ours = Make(MakeOurs(kParagraph));
    TWindow Theirs = Make(MakeQLabel(kParagraph));
    const auto& L = static_cast<const TKxLabel&>(*Ours.Label);
    ExpectTight(Ours, L);
    ExpectSameFrame(Ours, Theirs);

    // Resized by the user: the label follows the width, the window's
    // layout keeps it tight at every step.
    for (const int Width : {700, 260, 420, 180}) {
      SCOPED_TRACE(Width);
      for (TWindow* W : {&Ours, &Theirs}) {
        W->Top->resize(Width, W->Top->heightForWidth(Width) > 0 ? W->Top->heightForWidth(Width) : W->Top->height());
        Settle();
      }
      ExpectTight(Ours, L);
      ExpectSameFrame(Ours, Theirs);
    }
  }
}

TEST(LabelLayouts, ScrollAreaGivesTheViewportWidthAndAtLeastTheTextHeight) {
  for (const bool Tall : {false, true}) {
    SCOPED_TRACE(Tall ? "text taller than the view" : "view taller than the text");
    QString Text = kParagraph;
    if (Tall)
      for (int I = 0; I < 5; ++I) Text += QStringLiteral("<br>") + kParagraph;
    QScrollArea OursArea, TheirsArea;
    auto* L = static_cast<TKxLabel*>(MakeOurs(Text));
    QWidget* Q = MakeQLabel(Text);
    OursArea.setWidget(L);
    TheirsArea.setWidget(Q);
    for (QScrollArea* A : {&OursArea, &TheirsArea}) {
      A->setWidgetResizable(true);
      A->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      A->resize(300, 200);
      A->show();
    }
    Settle();
    for (const int Width : {300, 180, 520}) {
      SCOPED_TRACE(Width);
      OursArea.resize(Width, 200);
      TheirsArea.resize(Width, 200);
      Settle();
      const int View = OursArea.viewport()->height();
      EXPECT_EQ(L->width(), OursArea.viewport()->width());
      EXPECT_EQ(L->width(), Q->width());
      EXPECT_EQ(L->height(), std::max(View, L->heightForWidth(L->width())));
      EXPECT_EQ(TextHeight(*L), L->heightForWidth(L->width()));
      if (Tall) {
        EXPECT_GT(L->height(), View);
      }
    }
  }
}

TEST(LabelLayouts, AdjustSizeTakesTheHint) {
  QWidget Parent;
  Parent.resize(800, 400);
  Parent.show();
  auto* L = new TKxLabel(&Parent);
  L->show();
  L->setAutoSizeWidth(false);
  L->setCaption(kParagraph);
  L->resize(37, 5);
  L->adjustSize();
  EXPECT_EQ(L->size(), L->sizeHint());
  EXPECT_EQ(L->height(), TextHeight(*L));

  auto* Q = static_cast<QLabel*>(MakeQLabel(kParagraph));
  Q->setParent(&Parent);
  Q->adjustSize();
  EXPECT_EQ(Q->height(), Q->heightForWidth(Q->width()));
  EXPECT_EQ(L->height(), L->heightForWidth(L->width()));

  // An auto-sized label adjusts to the size it gives itself.
  auto* A = new TKxLabel(&Parent);
  A->setCaption(QStringLiteral("one line<br>and <b>another</b>"));
  const QSize Own = A->size();
  A->adjustSize();
  EXPECT_EQ(A->size(), Own);
}

}  // namespace
