// SPDX-License-Identifier: MIT
// The item paints what the widget paints: the same caption in the same font
// and rules, pixel for pixel, on a screen of ratio 1 and (the same tests
// under QT_SCALE_FACTOR=2) 2; with a link hovered, wrapped at a width across
// two tiles, with tabs and right-to-left text. The item lies on a white
// Rectangle, the widget paints white itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>

#include <cstdlib>

#include "kx_label_widget_p.h"
#include "kxqt/kx_label_widget.h"
#include "quick_test_util.h"

namespace {

using kxquicktest::PixelDifference;
using kxquicktest::PrivateOf;
using kxquicktest::TScene;

struct TCase {
  const char* Name;
  const char* Caption;
  int Width;  // 0: the text's own; else it wraps there
  int Hovered;
};

const TCase kCases[] = {
    {"styles and colours",
     "<b>Bold</b>, <i>italic</i>, <u>under</u> and <s>struck</s>; <fc:clRed>red</fc>, <bc:clYellow>on yellow</bc>, "
     "<fs:14>big <fs:20>bigger</fs></fs>",
     0, 0},
    {"a link hovered", "Read the <a>release notes</a> or <a>report a problem</a> &bull; <a>more</a>", 0, 2},
    {"wrapped across two tiles",
     "<b>Keep your notes</b> on every device you use. Notes are encrypted on this computer before they leave it, "
     "and only your devices hold the key; <a>how it works</a>. <fs:16>Larger words</fs> wrap as well, "
     "<i>and so do italic ones</i> at the end of a long line.",
     700, 0},
    {"tabs and a hanging indent",
     "Name<t:120>Value<br>Longer name<t:120><b>x</b><br><tf:40>a hanging indent that wraps onto the next line at "
     "the width",
     260, 0},
    {"right to left", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D <b>\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D</b> and <a>english</a>", 0,
     0},
};

// The ratio the screen must have (KX_TEST_RATIO, with QT_SCALE_FACTOR).
qreal ExpectedRatio() {
  const char* Text = std::getenv("KX_TEST_RATIO");
  return Text != nullptr ? std::atof(Text) : 1.0;
}

TEST(QuickPixels, TheItemPaintsWhatTheWidgetPaints) {
  const QFont Font(QStringLiteral("DejaVu Sans"), 9);
  for (const TCase& C : kCases) {
    SCOPED_TRACE(C.Name);
    const QString Caption = QString::fromUtf8(C.Caption);

    kxqt::TKxLabel Widget;
    Widget.setFont(Font);
    Widget.setColor(Qt::white);
    if (C.Width > 0) {
      Widget.setAutoSizeWidth(false);
      Widget.resize(C.Width, 10);
    }
    Widget.setCaption(Caption);
    Widget.show();
    if (C.Hovered != 0) kxqt::TKxLabelPrivate::Of(Widget).Eng->SetHoveredLink(C.Hovered);
    QApplication::processEvents();
    const QImage Painted = Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal Ratio = Widget.devicePixelRatioF();
    ASSERT_EQ(Ratio, ExpectedRatio()) << "QT_SCALE_FACTOR did not reach the screen";
    ASSERT_GT(kxquicktest::CountOther(Painted, Painted.rect(), Qt::white), 100);

    TScene Scene(
        "Rectangle { anchors.fill: parent; color: 'white' }\n"
        "KxLabel { objectName: 'label'; x: 10; y: 10 }",
        QSize(760, 200));
    ASSERT_EQ(Scene.Window().effectiveDevicePixelRatio(), Ratio);
    kxqt::TKxLabelItem& Label = Scene.Label();
    Label.setFont(Font);
    if (C.Width > 0) {
      Label.setWrapMode(kxqt::TKxLabelItem::WordWrap);
      Label.setWidth(C.Width);
    }
    Label.setText(Caption);
    if (C.Hovered != 0) {
      PrivateOf(Label).Engine().SetHoveredLink(C.Hovered);
      PrivateOf(Label).Changed();
    }
    Scene.Settle();
    ASSERT_EQ(QSizeF(Label.width(), Label.height()), QSizeF(Widget.size()));
    const QImage Shown = Scene.Grab().copy(
        QRectF(10 * Ratio, 10 * Ratio, Widget.width() * Ratio, Widget.height() * Ratio).toAlignedRect());
    EXPECT_EQ(PixelDifference(Shown, Painted), "");
  }
}

}  // namespace
