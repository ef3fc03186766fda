// SPDX-License-Identifier: MIT
// Link targets of the label widget: what the caller gives (setLinkTarget,
// a resolver) before what the caption gives (an href), carried by
// linkActivated, shown in tool tips; links that do not answer the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>

#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;

struct TLinks {
  QWidget Window;
  TKxLabel* L = new TKxLabel(&Window);
  explicit TLinks(const QString& Caption, bool Html) {
    if (Html) L->setTextFormat(Qt::RichText);
    L->setCaption(Caption);
    Window.resize(300, 60);
    Window.show();
    QApplication::processEvents();
    kxqttest::Grab(Window);  // the mouse finds links a paint drew
  }
  QString Activate(int N) {
    QSignalSpy Activated(L, &TKxLabel::linkActivated);
    const QPoint At = L->linkBounds(N).center();
    kxqttest::Click(*L, At, At);
    return Activated.isEmpty() ? QStringLiteral("(none)") : Activated.at(0).at(0).toString();
  }
};

TEST(LabelLinkTargets, TheCallerComesBeforeTheCaption) {
  TLinks W(
      QStringLiteral("<a href='https://one.example/'>one</a> <a>two</a> <a href='https://three.example/'>three</a>"),
      true);
  // An <a> without href is no link in HTML: two links.
  EXPECT_EQ(W.L->linkNumbers(), QList<int>({1, 2}));
  EXPECT_EQ(W.Activate(1), QStringLiteral("https://one.example/"));
  W.L->setLinkTargetResolver([](int N, const QString& Text) {
    return N == 2 ? QStringLiteral("https://resolved.example/") + Text : QString();
  });
  EXPECT_EQ(W.L->linkTarget(1), QStringLiteral("https://one.example/")) << "an empty answer leaves the href";
  EXPECT_EQ(W.Activate(2), QStringLiteral("https://resolved.example/three"));
  W.L->setLinkTarget(2, QStringLiteral("https://given.example/"));
  EXPECT_EQ(W.Activate(2), QStringLiteral("https://given.example/"));
  W.L->setLinkTarget(2, QString());
  EXPECT_EQ(W.L->linkTarget(2), QStringLiteral("https://resolved.example/three"));

  // The markup's links carry their text until given a target.
  TLinks M(QStringLiteral("<a>release notes</a>"), false);
  EXPECT_EQ(M.L->linkTarget(1), QString());
  EXPECT_EQ(M.Activate(1), QStringLiteral("release notes"));
  M.L->setLinkTarget(1, QStringLiteral("https://example.org/notes"));
  EXPECT_EQ(M.Activate(1), QStringLiteral("https://example.org/notes"));
}

TEST(LabelLinkTargets, ToolTipsShowTheTargetWhenAsked) {
  TLinks W(QStringLiteral("Read <a href='https://example.org/doc'>the doc</a>"), true);
  const QPoint At = W.L->linkBounds(1).center();
  auto ToolTip = [&] {
    QToolTip::hideText();
    QHelpEvent Help(QEvent::ToolTip, At, W.L->mapToGlobal(At));
    QApplication::sendEvent(W.L, &Help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(ToolTip(), QString());
  W.L->setLinkToolTips(true);
  EXPECT_EQ(ToolTip(), QStringLiteral("https://example.org/doc"));
  QToolTip::hideText();
}

TEST(LabelLinkTargets, WithoutMouseLinksTheLinksDoNotAnswer) {
  TLinks W(QStringLiteral("<a href='x'>link</a>"), true);
  W.L->setTextInteractionFlags(Qt::NoTextInteraction);
  QSignalSpy Clicked(W.L, &TKxLabel::linkClicked);
  const QPoint At = W.L->linkBounds(1).center();
  kxqttest::SendMouse(*W.L, QEvent::MouseMove, At);
  kxqttest::Click(*W.L, At, At);
  EXPECT_EQ(Clicked.count(), 0);
  W.L->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  kxqttest::Click(*W.L, At, At);
  EXPECT_EQ(Clicked.count(), 1);
}

}  // namespace
