// SPDX-License-Identifier: MIT
// Contents margins and style sheets around the label's text, beside a
// QLabel with the same margins or rule: the text moves inside the contents
// rectangle exactly as the QLabel's does, the size grows by the same
// amount, and the style sheet's background and border are drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "kxqt/kx_label_widget.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxLabel;
using kxqttest::CountPixels;
using kxqttest::IsExactly;

const QColor Ground(255, 255, 255);

// Left and top of the ink (anything that is not Background) in Image.
QPoint InkOrigin(const QImage& Image, const QColor& Background) {
  int Left = Image.width(), Top = Image.height();
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (!IsExactly(Image.pixel(X, Y), Background) && !IsExactly(Image.pixel(X, Y), QColor(200, 0, 0))) {
        Left = std::min(Left, X);
        Top = std::min(Top, Y);
      }
  return QPoint(Left, Top);
}

// A QLabel and our label with the same text, in one window.
struct Pair {
  QWidget Window;
  QLabel* Theirs = new QLabel(QStringLiteral("Wavy"), &Window);
  TKxLabel* Ours = new TKxLabel(&Window);

  Pair() {
    QPalette P = Window.palette();
    P.setColor(QPalette::Window, Ground);
    Window.setPalette(P);
    Window.resize(400, 200);
    Theirs->move(10, 10);
    Ours->move(10, 100);
    Ours->setCaption(QStringLiteral("Wavy"));
    Window.show();
    QApplication::processEvents();
  }
  QImage Picture(QWidget& W) {
    QApplication::processEvents();
    W.resize(W.sizeHint());
    return kxqttest::Grab(W);
  }
  // W as the window shows it.
  QImage Shown(QWidget& W) {
    QApplication::processEvents();
    return kxqttest::Grab(Window).copy(W.geometry());
  }
};

TEST(LabelFrame, ContentsMarginsMoveTheTextAndAddToTheSize) {
  Pair P;
  const QImage PlainTheirs = P.Picture(*P.Theirs), PlainOurs = P.Picture(*P.Ours);
  const QSize OursBefore = P.Ours->size(), TheirsBefore = P.Theirs->sizeHint();
  const QMargins Margins(7, 5, 3, 2);
  P.Theirs->setContentsMargins(Margins);
  P.Ours->setContentsMargins(Margins);
  const QImage Theirs = P.Picture(*P.Theirs), Ours = P.Picture(*P.Ours);

  const QSize Grown(Margins.left() + Margins.right(), Margins.top() + Margins.bottom());
  EXPECT_EQ(P.Theirs->sizeHint(), TheirsBefore + Grown);
  EXPECT_EQ(P.Ours->size(), OursBefore + Grown);
  EXPECT_EQ(P.Ours->sizeHint(), P.Ours->size());
  EXPECT_EQ(kxqttest::EngineOf(*P.Ours).Width() + Margins.left() + Margins.right(), P.Ours->width());
  const QPoint Shift(Margins.left(), Margins.top());
  EXPECT_EQ(InkOrigin(Theirs, Ground) - InkOrigin(PlainTheirs, Ground), Shift) << "the QLabel moves otherwise";
  // Our text is the same picture, moved; the margins show the background.
  EXPECT_EQ(Ours.copy(QRect(Shift, OursBefore)), PlainOurs);
  EXPECT_EQ(CountPixels(Ours, Ours.rect(), kxqttest::Not(Ground)),
            CountPixels(PlainOurs, PlainOurs.rect(), kxqttest::Not(Ground)));

  // Removed again: as before.
  P.Ours->setContentsMargins(QMargins());
  EXPECT_EQ(P.Picture(*P.Ours), PlainOurs);
}

// A label of fixed width keeps it; the text wraps inside what the frame
// leaves, and the height is the text's plus the frame.
TEST(LabelFrame, AFixedWidthStaysAndTheTextWrapsInside) {
  QWidget Window;
  auto* L = new TKxLabel(&Window);
  L->setAutoSizeWidth(false);
  L->setCaption(QStringLiteral("one two three four five six seven eight nine ten"));
  L->resize(120, L->height());
  const int TextHeight = L->height();
  L->setContentsMargins(30, 4, 30, 6);
  Window.show();
  QApplication::processEvents();
  EXPECT_EQ(L->width(), 120);
  EXPECT_EQ(kxqttest::EngineOf(*L).Width(), 60);
  EXPECT_GT(kxqttest::EngineOf(*L).Height(), TextHeight) << "the narrower text did not wrap into more lines";
  EXPECT_EQ(L->height(), kxqttest::EngineOf(*L).Height() + 10);
}

// The mouse and linkBounds speak the widget's coordinates, the frame
// included.
TEST(LabelFrame, LinksAreFoundWhereTheyAreDrawn) {
  QWidget Window;
  auto* L = new TKxLabel(&Window);
  L->setCaption(QStringLiteral("<a>link</a>"));
  const QRect Plain = L->linkBounds(1);
  L->setStyleSheet(QStringLiteral("padding: 9px 4px; border: 1px solid red"));
  L->setContentsMargins(20, 30, 0, 0);
  Window.show();
  QApplication::processEvents();
  ASSERT_EQ(kxqttest::TextOriginOf(*L), QPoint(25, 40));
  const QRect Link = L->linkBounds(1);
  EXPECT_EQ(Link, Plain.translated(25, 40));
  kxqttest::SendMouse(*L, QEvent::MouseMove, Plain.center());
  EXPECT_NE(L->cursor().shape(), Qt::PointingHandCursor) << "the link is found where it would be without the frame";
  kxqttest::SendMouse(*L, QEvent::MouseMove, Link.center());
  EXPECT_EQ(L->cursor().shape(), Qt::PointingHandCursor);
  int Clicked = 0;
  QObject::connect(L, &TKxLabel::linkClicked, [&](int Index, const QString&) { Clicked = Index; });
  kxqttest::Click(*L, Link.center(), Link.center());
  EXPECT_EQ(Clicked, 1);
}

TEST(LabelFrame, AStyleSheetsBackgroundBorderAndPaddingAreHonoured) {
  Pair P;
  const QImage PlainTheirs = P.Picture(*P.Theirs), PlainOurs = P.Picture(*P.Ours);
  const QImage PlainShown = P.Shown(*P.Ours);
  const QSize OursBefore = P.Ours->size(), TheirsBefore = P.Theirs->sizeHint();
  const QColor Back(250, 240, 200), Border(200, 0, 0);
  const QString Rule = QStringLiteral(
      "background-color: rgb(250, 240, 200); border: 2px solid rgb(200, 0, 0);"
      " padding: 3px 6px;");
  // A framed QLabel also indents its text by half an 'x'; the box model
  // alone is compared.
  P.Theirs->setIndent(0);
  P.Theirs->setStyleSheet(Rule);
  P.Ours->setStyleSheet(Rule);
  const QImage Theirs = P.Picture(*P.Theirs), Ours = P.Picture(*P.Ours);

  const QSize Grown(2 * (2 + 6), 2 * (2 + 3));
  EXPECT_EQ(P.Theirs->sizeHint(), TheirsBefore + Grown);
  EXPECT_EQ(P.Ours->size(), OursBefore + Grown);
  const QPoint Shift(2 + 6, 2 + 3);
  EXPECT_EQ(InkOrigin(Theirs, Back) - InkOrigin(PlainTheirs, Ground), Shift);
  EXPECT_EQ(InkOrigin(Ours, Back) - InkOrigin(PlainOurs, Ground), Shift);
  // The border, then the background (the label's own colour gives way).
  for (const QImage* Image : {&Theirs, &Ours}) {
    SCOPED_TRACE(Image == &Theirs ? "QLabel" : "ours");
    const QRect All = Image->rect();
    for (const QPoint At : {All.topLeft(), All.bottomRight(), QPoint(1, All.height() / 2)})
      EXPECT_TRUE(IsExactly(Image->pixel(At), Border));
    for (const QPoint At : {QPoint(2, 2), All.bottomRight() - QPoint(2, 2), QPoint(4, All.height() / 2)})
      EXPECT_TRUE(IsExactly(Image->pixel(At), Back));
    EXPECT_EQ(CountPixels(*Image, All, [](QRgb Pixel) { return IsExactly(Pixel, Ground); }), 0);
  }

  // Without the rule the label looks as before where it is shown (its
  // ground is the window's; a grab of the label alone would show the
  // palette Qt's style sheets leave it, as a QLabel's does).
  P.Ours->setStyleSheet(QString());
  P.Picture(*P.Ours);
  EXPECT_EQ(P.Shown(*P.Ours), PlainShown);
}

}  // namespace
