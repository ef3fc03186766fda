// SPDX-License-Identifier: MIT
#include "demo_controls.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>

#include "kxqt/kx_colors.h"

namespace kxdemo {

// --- TPanel ---------------------------------------------------------------------

TPanel::TPanel(QWidget* Parent, kx::TColor Color) : QWidget(Parent), FColor(Color) {
  // Without this Qt would not paint the Window colour that ApplyColor sets.
  setAutoFillBackground(true);
  ApplyColor();
}

void TPanel::SetColor(kx::TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  ApplyColor();
}

void TPanel::ApplyColor() {
  QPalette P = palette();
  P.setColor(QPalette::Window, kxqt::ToQColor(FColor, P));
  setPalette(P);
}

// --- TImage ---------------------------------------------------------------------

TImage::TImage(QWidget* Parent) : QWidget(Parent) { setVisible(false); }

// --- TUnicodeMemo ---------------------------------------------------------------

TUnicodeMemo::TUnicodeMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (OnChange) OnChange();
  });
}

QString TUnicodeMemo::Text() const {
  // The raw text keeps no-break spaces (the plain text would turn them into
  // spaces); blocks are separated by U+2029, soft line breaks are U+2028.
  QString Raw = document()->toRawText();
  QString Out;
  Out.reserve(Raw.size() + Raw.size() / 16);
  for (const QChar C : Raw) {
    if (C == QChar::ParagraphSeparator || C == QChar::LineSeparator)
      Out += QStringLiteral("\r\n");
    else
      Out += C;
  }
  return Out;
}

void TUnicodeMemo::SetText(const QString& Value) {
  QString Text = Value;
  // Pairs must go first: replacing single CRs before this would turn each CR LF into two line
  // breaks.
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text.replace(QChar(u'\r'), QChar(u'\n'));
  setPlainText(Text);
}

// --- TScrollBox -----------------------------------------------------------------

TScrollBox::TScrollBox(QWidget* Parent) : QScrollArea(Parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The scroll area must not size the client itself; LayoutClient does that from the viewport and
  // the range.
  setWidgetResizable(false);
  FClient = new QWidget;
  FClient->setObjectName(QStringLiteral("ScrollBoxClient"));
  setWidget(FClient);
  // The viewport can also change its width when the scroll bar appears or goes, so its own resize
  // events are watched.
  viewport()->installEventFilter(this);
  verticalScrollBar()->setTracking(true);
  LayoutClient();
}

void TScrollBox::SetVertRange(int Value) {
  // A negative range counts as 0, which leaves the client as high as the viewport.
  FVertRange = std::max(0, Value);
  LayoutClient();
}

int TScrollBox::VertPosition() const { return verticalScrollBar()->value(); }

void TScrollBox::SetVertPosition(int Value) { verticalScrollBar()->setValue(Value); }

bool TScrollBox::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == viewport() && Event->type() == QEvent::Resize) LayoutClient();
  // QScrollArea filters events of the widget it holds through this same method, so the call must
  // go on to it.
  return QScrollArea::eventFilter(Watched, Event);
}

void TScrollBox::LayoutClient() {
  const QSize Visible = viewport()->size();
  // A 300 by 200 viewport with range 500 gives a 300 by 500 client and 300 pixels to scroll; with
  // range 100 the client is 300 by 200 and nothing scrolls.
  const QSize Wanted(Visible.width(), std::max(Visible.height(), FVertRange));
  if (FClient->size() != Wanted) FClient->resize(Wanted);
}

}  // namespace kxdemo
