// SPDX-License-Identifier: MIT
// What the QML tests cannot reach: the cursor over links (the hand, and no
// cursor of its own elsewhere, so a MouseArea's shows), a triple click that
// selects the paragraph (it needs the events' times), Ctrl+C putting the
// selection on the clipboard in both flavours.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyleHints>

#include "quick_test_util.h"

namespace {

using kxqt::TKxLabelItem;
using kxquicktest::LinkCentre;
using kxquicktest::MoveMouse;
using kxquicktest::SendMouse;
using kxquicktest::TScene;

TEST(QuickInput, TheHandOverLinksAndTheCursorOfWhatLiesBelowElsewhere) {
  TScene Scene(
      "MouseArea { anchors.fill: parent; cursorShape: Qt.CrossCursor; hoverEnabled: true }\n"
      "KxLabel { objectName: 'label'; x: 10; y: 10; text: 'Read <a>the notes</a> now' }");
  TKxLabelItem& Label = Scene.Label();
  MoveMouse(Scene.Window(), LinkCentre(Label, 1));
  EXPECT_EQ(Scene.Window().cursor().shape(), Qt::PointingHandCursor);
  MoveMouse(Scene.Window(), Label.mapToScene(QPointF(2, Label.height() / 2)));
  EXPECT_EQ(Scene.Window().cursor().shape(), Qt::CrossCursor);
  // A selectable label shows the I-beam over its text, the hand over links.
  Label.setSelectable(true);
  MoveMouse(Scene.Window(), Label.mapToScene(QPointF(3, Label.height() / 2)));
  EXPECT_EQ(Scene.Window().cursor().shape(), Qt::IBeamCursor);
  MoveMouse(Scene.Window(), LinkCentre(Label, 1));
  EXPECT_EQ(Scene.Window().cursor().shape(), Qt::PointingHandCursor);
}

TEST(QuickInput, ATripleClickSelectsTheParagraph) {
  TScene Scene("KxLabel { objectName: 'label'; selectable: true; text: 'First line<br>second line &amp; more' }");
  TKxLabelItem& Label = Scene.Label();
  QQuickWindow& W = Scene.Window();
  const QPointF At = Label.mapToScene(QPointF(20, Label.height() * 3 / 4));
  quint64 Time = 1000;
  SendMouse(W, QEvent::MouseButtonPress, At, Qt::LeftButton, Qt::LeftButton, Time);
  SendMouse(W, QEvent::MouseButtonRelease, At, Qt::LeftButton, Qt::NoButton, Time += 20);
  SendMouse(W, QEvent::MouseButtonPress, At, Qt::LeftButton, Qt::LeftButton, Time += 20);
  SendMouse(W, QEvent::MouseButtonDblClick, At, Qt::LeftButton, Qt::LeftButton, Time);
  SendMouse(W, QEvent::MouseButtonRelease, At, Qt::LeftButton, Qt::NoButton, Time += 20);
  EXPECT_EQ(Label.selectedText(), QStringLiteral("second"));
  SendMouse(W, QEvent::MouseButtonPress, At, Qt::LeftButton, Qt::LeftButton, Time += 20);
  SendMouse(W, QEvent::MouseButtonRelease, At, Qt::LeftButton, Qt::NoButton, Time += 20);
  EXPECT_EQ(Label.selectedText(), QStringLiteral("second line & more"));
  // Too late for a third click: a plain click puts the caret.
  const int Late = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
  SendMouse(W, QEvent::MouseButtonPress, At, Qt::LeftButton, Qt::LeftButton, Time += Late);
  SendMouse(W, QEvent::MouseButtonRelease, At, Qt::LeftButton, Qt::NoButton, Time += 20);
  EXPECT_EQ(Label.selectedText(), QString());
}

TEST(QuickInput, CtrlCCopiesTheSelectionAsTextAndHtml) {
  TScene Scene("KxLabel { objectName: 'label'; selectable: true; text: '<b>Bold</b> and <fc:clRed>red</fc>' }");
  TKxLabelItem& Label = Scene.Label();
  Label.forceActiveFocus();
  Label.selectAll();
  QGuiApplication::clipboard()->clear();
  QKeyEvent Press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
  QCoreApplication::sendEvent(&Scene.Window(), &Press);
  const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(Data, nullptr);
  EXPECT_EQ(Data->text(), QStringLiteral("Bold and red"));
  EXPECT_TRUE(Data->html().contains(QStringLiteral("font-weight"))) << Data->html().toStdString();
  EXPECT_TRUE(Data->html().contains(QStringLiteral("#ff0000"), Qt::CaseInsensitive)) << Data->html().toStdString();
  EXPECT_EQ(Label.selectedHtml(), Data->html().mid(QStringLiteral("<meta charset=\"utf-8\">").size()));
}

}  // namespace
