// SPDX-License-Identifier: MIT
// Handlers of the label widget that change or delete the label in the
// middle of a mouse event: the label is gone without anything of it being
// touched afterwards (the sanitizer run of the tests watches every access),
// and a new caption always ends up shown.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;

// A shown window holding one label with the caption.
struct TShownLabel {
  explicit TShownLabel(std::u16string_view Caption) {
    Window.resize(400, 120);
    Label = new TKxLabel(&Window);
    Label->setCaption(QString::fromStdU16String(std::u16string(Caption)));
    Window.show();
    (void)QTest::qWaitForWindowExposed(&Window);
  }
  QWidget Window;
  // The window is the label's parent and deletes it if it is still there at the end. The guarded
  // pointer turns null as soon as a handler deletes the label first, which is what the tests
  // check.
  QPointer<TKxLabel> Label;
};

// The middle of the first painted box of link N (paints first).
QPoint LinkCentre(TKxLabel& L, int N) {
  (void)kxqttest::Grab(L);
  // Boxes exist only for a laid-out and painted caption, hence the grab first. A link broken over
  // several lines can have several boxes, and the first painted one is taken.
  for (const auto& R : kxqttest::EngineOf(L).LinkRects())
    if (R->LinkIndex == N && R->Painted) return kxqttest::ToQRect(R->Rect).center();
  // This records a failure without stopping the test, so the caller goes on with the point (0,0).
  ADD_FAILURE() << "link " << N << " has no painted box";
  return {};
}

// A press and release at P: straight to the widget, or through the window
// system as real input arrives.
void ClickAt(TKxLabel& L, QPoint P, bool RealInput) {
  if (RealInput)
    QTest::mouseClick(&L, Qt::LeftButton, Qt::NoModifier, P);
  else
    kxqttest::Click(L, P, P);
}

// The texts are copied into strings of their own, so the result can outlive the label it was read
// from.
std::vector<std::u16string> WordTexts(const kx::TKxLabel& L) {
  std::vector<std::u16string> Out;
  for (const auto& W : L.Words()) Out.emplace_back(W->Text());
  return Out;
}

// The reference for a rewritten caption: the words of an engine that has never held any other
// text. Host is declared before L because the label uses it until it is destroyed.
std::vector<std::u16string> FreshWordTexts(std::u16string_view Caption) {
  kx::THeadlessHost Host;
  kx::TKxLabel L(Host);
  L.SetCaption(Caption);
  return WordTexts(L);
}

TEST(LabelWidgetReentrancy, LinkClickMayDeleteTheLabel) {
  struct TCase {
    const char* Name;
    // Connects the handler under test, which adds one to Clicks each time it runs.
    std::function<void(TKxLabel&, int& Clicks)> Attach;
  };
  const TCase Cases[] = {
      {"delete in a slot of linkActivated",
       [](TKxLabel& L, int& Clicks) {
         // There is no receiver object, so the lambda runs directly inside the emit and the label
         // dies while its own signal is still on the stack. The count comes first because the
         // delete also drops the connection that holds the lambda.
         QObject::connect(&L, &TKxLabel::linkActivated, [&Clicks, Label = &L](const QString&) {
           ++Clicks;
           delete Label;
         });
       }},
      {"delete in a slot of mouseUp",
       [](TKxLabel& L, int& Clicks) {
         QObject::connect(&L, &TKxLabel::mouseUp,
                          [&Clicks, Label = &L](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint&) {
                            ++Clicks;
                            delete Label;
                          });
       }},
      {"delete in a slot of linkClicked",
       [](TKxLabel& L, int& Clicks) {
         QObject::connect(&L, &TKxLabel::linkClicked, [&Clicks, Label = &L](int, const QString&) {
           ++Clicks;
           delete Label;
         });
       }},
      {"deleteLater in a slot of linkClicked",
       [](TKxLabel& L, int& Clicks) {
         QObject::connect(&L, &TKxLabel::linkClicked, [&Clicks, Label = &L](int, const QString&) {
           ++Clicks;
           // The label outlives the rest of the mouse event here and goes only when the deferred
           // deletes are sent below.
           Label->deleteLater();
         });
       }},
      {"delete in a slot of clicked, before the link click",
       [](TKxLabel& L, int& Clicks) {
         QObject::connect(&L, &TKxLabel::clicked, [&Clicks, Label = &L] {
           ++Clicks;
           delete Label;
         });
       }},
  };
  for (const TCase& C : Cases) {
    for (const bool RealInput : {false, true}) {
      SCOPED_TRACE(std::string(C.Name) + (RealInput ? ", real input" : ", sent events"));
      TShownLabel S(u"<a>close</a> this");
      int Clicks = 0;
      C.Attach(*S.Label, Clicks);
      ClickAt(*S.Label, LinkCentre(*S.Label, 1), RealInput);
      // Deferred deletes have to be asked for by type, since no event loop runs here to carry them
      // out. For the cases that delete at once this does nothing.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(Clicks, 1);
      EXPECT_TRUE(S.Label.isNull());
      // The window goes on working.
      (void)kxqttest::Grab(S.Window);
    }
  }
}

TEST(LabelWidgetReentrancy, HoverSizeHandlersMayDeleteTheLabel) {
  for (const bool Leave : {false, true}) {
    SCOPED_TRACE(Leave ? "on leaving" : "on hovering");
    TShownLabel S(u"a <a>link</a>");
    QFont Big = S.Label->linkFontHover();
    // The bigger hover font makes heightChanged fire both when the link becomes hovered and when
    // it stops being so.
    Big.setPointSize(20);  // hovering changes the label's height
    S.Label->setLinkFontHover(Big);
    const QPoint P = LinkCentre(*S.Label, 1);
    int Deleted = 0;
    auto Kill = [&Deleted, Label = S.Label.data()] {
      ++Deleted;
      delete Label;
    };
    if (Leave) {
      kxqttest::SendMouse(*S.Label, QEvent::MouseMove, P);
      ASSERT_TRUE(kxqttest::EngineOf(*S.Label).IsLinkHovered(1));
      // Connected only after the hover has taken effect: the move above already changes the height
      // and would delete the label too early.
      QObject::connect(S.Label, &TKxLabel::heightChanged, Kill);
      kxqttest::SendLeave(*S.Label);
    } else {
      QObject::connect(S.Label, &TKxLabel::heightChanged, Kill);
      QTest::mouseMove(S.Label, P);
    }
    EXPECT_EQ(Deleted, 1);
    EXPECT_TRUE(S.Label.isNull());
  }
}

TEST(LabelWidgetReentrancy, ClickHandlerThatRewritesTheCaption) {
  TShownLabel S(u"<a>first</a>");
  std::vector<QString> Clicked;
  // The text is stored before the caption is replaced, so the list holds what was clicked and not
  // what came after.
  QObject::connect(S.Label, &TKxLabel::linkClicked, [&Clicked, Label = S.Label.data()](int, const QString& Text) {
    Clicked.push_back(Text);
    Label->setCaption(QStringLiteral("then <a>second</a>"));
  });
  ClickAt(*S.Label, LinkCentre(*S.Label, 1), true);
  EXPECT_EQ(S.Label->caption(), QStringLiteral("then <a>second</a>"));
  // The centre is worked out again because link 1 is now "second" and sits to the right of "then".
  // The two clicks give "first", then "second".
  ClickAt(*S.Label, LinkCentre(*S.Label, 1), true);
  EXPECT_EQ(Clicked, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second")}));
}

TEST(LabelWidgetReentrancy, SizeHandlerThatRewritesTheCaptionIsNotLost) {
  TShownLabel S(u"start");
  bool Done = false;
  QObject::connect(S.Label, &TKxLabel::heightChanged, [&Done, Label = S.Label.data()] {
    if (Done) return;
    // Set before the new caption, because going from three lines back to one changes the height
    // again and calls this handler from within itself.
    Done = true;
    Label->setCaption(QStringLiteral("the <b>final</b> caption"));
  });
  // Three lines instead of one, so the handler runs inside this call. The caption it sets must
  // survive when the outer call finishes.
  S.Label->setCaption(QStringLiteral("a<br>b<br>c"));
  ASSERT_TRUE(Done);
  EXPECT_EQ(S.Label->caption(), QStringLiteral("the <b>final</b> caption"));
  EXPECT_EQ(WordTexts(kxqttest::EngineOf(*S.Label)), FreshWordTexts(u"the <b>final</b> caption"));
  (void)kxqttest::Grab(*S.Label);
  ASSERT_EQ(kxqttest::EngineOf(*S.Label).Lines().size(), 1u);
  // Three words and the two spaces between them make five items.
  EXPECT_EQ(kxqttest::EngineOf(*S.Label).Lines()[0].Items.size(), 5u);
}

TEST(LabelWidgetReentrancy, BackgroundHandlerMayChangeProperties) {
  TShownLabel S(u"old");
  int Paints = 0;
  // The caption, alignment and width limit change in the middle of a paint, after the engine was
  // laid out for "old". Later paints write the same values again.
  QObject::connect(S.Label, &TKxLabel::paintBackground,
                   [&Paints, Label = S.Label.data()](QPainter* Painter, int W, int H) {
                     ++Paints;
                     Painter->fillRect(0, 0, W, H, Qt::white);
                     Label->setCaption(QStringLiteral("<b>new</b> <a>caption</a>"));
                     Label->setTextAlignment(Qt::AlignHCenter);
                     Label->setMaxWidth(50);
                   });
  (void)kxqttest::Grab(*S.Label);
  (void)kxqttest::Grab(*S.Label);
  // A lower bound only, as the property changes may cause repaints beyond the two grabs.
  EXPECT_GE(Paints, 2);
  EXPECT_EQ(S.Label->caption(), QStringLiteral("<b>new</b> <a>caption</a>"));
  EXPECT_EQ(WordTexts(kxqttest::EngineOf(*S.Label)), FreshWordTexts(u"<b>new</b> <a>caption</a>"));
  for (const auto& R : kxqttest::EngineOf(*S.Label).LinkRects()) EXPECT_TRUE(R->Painted);
}

}  // namespace
