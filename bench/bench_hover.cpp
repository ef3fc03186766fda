// SPDX-License-Identifier: MIT
// Hover: the mouse enters the first link and leaves it again; one iteration
// is one enter and one leave. Ours: a mouse move onto the link's box and a
// leave event, each of which lays the label out again in the link's hover
// font. Peer: QTextDocument has no hover of its own, so the first link's
// text gets the hover format (red, underlined) and back through a cursor,
// which re-lays out the block in question.
//
// hover:         each change is followed by a repaint of the visible part.
// hover-relayout: no repaint; the layout work alone.
// hover-paint:    the label in a shown window of the visible part's size,
//                 each change followed by the repaint Qt does for what the
//                 label asked to repaint (backing store, paint events,
//                 flush). Peer: the same with the whole label asked for,
//                 as a label that cannot repaint a part does it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

#include "bench_inputs.h"
#include "kx_label_widget_p.h"

namespace kxbench {
namespace {

// The centre of the first link box that the last paint gave coordinates.
bool FirstLinkPoint(const kxqt::TKxLabel& L, QPoint& Point) {
  for (const auto& R : kxqt::TKxLabelPrivate::Of(L).Engine().LinkRects()) {
    if (!R->Painted || R->Rect.Right <= R->Rect.Left) continue;
    Point = QPoint((R->Rect.Left + R->Rect.Right) / 2, (R->Rect.Top + R->Rect.Bottom) / 2);
    return true;
  }
  return false;
}

void Move(QWidget& W, QPoint P) {
  QMouseEvent E(QEvent::MouseMove, QPointF(P), W.mapToGlobal(QPointF(P)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&W, &E);
}

void Leave(QWidget& W) {
  QEvent E(QEvent::Leave);
  QCoreApplication::sendEvent(&W, &E);
}

void Ours(benchmark::State& State, const TInput& In, bool Repaint) {
  auto L = MakeOurLabel();
  L->setCaption(QString::fromStdU16String(In.Markup));
  PaintOurs(*L);
  QPoint P;
  if (!FirstLinkPoint(*L, P)) {
    State.SkipWithError("no link");
    return;
  }
  for (auto _ : State) {
    Move(*L, P);
    if (Repaint) PaintOurs(*L);
    Leave(*L);
    if (Repaint) PaintOurs(*L);
  }
  if (!kxqt::TKxLabelPrivate::Of(*L).Engine().LinkRects().empty())
    State.counters["link_items"] = static_cast<double>(kxqt::TKxLabelPrivate::Of(*L).Engine().LinkRects().size());
}

// Counts the paint events of a widget and the pixels they asked for.
class TPaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Paint) {
      ++Paints;
      for (const QRect& R : static_cast<QPaintEvent*>(E)->region())
        Pixels += static_cast<double>(R.width()) * R.height();
    }
    return false;
  }
  int Paints = 0;
  double Pixels = 0;
};

// Delivers what the change posted, the window's repaint among it, as the
// event loop would.
void RepaintPending() { QCoreApplication::sendPostedEvents(); }

void OursInWindow(benchmark::State& State, const TInput& In, bool Whole) {
  QWidget Window;
  auto* L = MakeOurLabel().release();
  L->setParent(&Window);
  L->setCaption(In.Caption);
  L->move(0, 0);
  Window.resize(kWidth, ViewportHeight(L->height()));
  Window.show();
  QCoreApplication::processEvents();
  QPoint P;
  if (!FirstLinkPoint(*L, P)) {
    State.SkipWithError("no link");
    return;
  }
  TPaintCounter Counter;
  L->installEventFilter(&Counter);
  Move(*L, P);
  RepaintPending();
  Leave(*L);
  RepaintPending();
  if (Counter.Paints != 2) {
    State.SkipWithError("the hover was not repainted");
    return;
  }
  Counter.Paints = 0;
  Counter.Pixels = 0;
  for (auto _ : State) {
    Move(*L, P);
    if (Whole) L->update();
    RepaintPending();
    Leave(*L);
    if (Whole) L->update();
    RepaintPending();
  }
  // Pixels repainted per enter or leave.
  if (Counter.Paints > 0) State.counters["pixels"] = Counter.Pixels / Counter.Paints;
}

// The character range of the first link in the document.
bool FirstLinkRange(QTextDocument& Doc, int& Start, int& End) {
  Start = End = -1;
  QString Href;
  for (QTextBlock B = Doc.begin(); B.isValid(); B = B.next()) {
    for (auto It = B.begin(); !It.atEnd(); ++It) {
      const QTextFragment F = It.fragment();
      const QTextCharFormat Fmt = F.charFormat();
      if (Start < 0) {
        if (!Fmt.isAnchor()) continue;
        Href = Fmt.anchorHref();
        Start = F.position();
        End = F.position() + F.length();
      } else if (Fmt.isAnchor() && Fmt.anchorHref() == Href) {
        End = F.position() + F.length();
      } else {
        return true;
      }
    }
    if (Start >= 0) return true;
  }
  return Start >= 0;
}

void Document(benchmark::State& State, const TInput& In, bool Repaint) {
  auto Doc = MakeDocument();
  Doc->setUndoRedoEnabled(false);
  Doc->setHtml(In.Html);
  PaintDocument(*Doc);
  int Start = 0, End = 0;
  if (!FirstLinkRange(*Doc, Start, End)) {
    State.SkipWithError("no link");
    return;
  }
  QTextCharFormat Hover;
  Hover.setForeground(QColor(Qt::red));
  Hover.setFontUnderline(true);
  QTextCharFormat Normal;
  Normal.setForeground(QColor(Qt::blue));
  Normal.setFontUnderline(false);
  QTextCursor C(Doc.get());
  C.setPosition(Start);
  C.setPosition(End, QTextCursor::KeepAnchor);
  for (auto _ : State) {
    C.mergeCharFormat(Hover);
    if (Repaint)
      PaintDocument(*Doc);
    else
      benchmark::DoNotOptimize(Doc->size());
    C.mergeCharFormat(Normal);
    if (Repaint)
      PaintDocument(*Doc);
    else
      benchmark::DoNotOptimize(Doc->size());
  }
}

const bool kRegistered = [] {
  const auto& All = InputNames();
  RegisterPerInput("hover", "ours", All, [](benchmark::State& S, const TInput& In) { Ours(S, In, true); });
  RegisterPerInput("hover", "qtextdocument", All, [](benchmark::State& S, const TInput& In) { Document(S, In, true); });
  RegisterPerInput("hover-relayout", "ours", All, [](benchmark::State& S, const TInput& In) { Ours(S, In, false); });
  RegisterPerInput("hover-relayout", "qtextdocument", All,
                   [](benchmark::State& S, const TInput& In) { Document(S, In, false); });
  RegisterPerInput("hover-paint", "ours", All,
                   [](benchmark::State& S, const TInput& In) { OursInWindow(S, In, false); });
  RegisterPerInput("hover-paint", "whole-label", All,
                   [](benchmark::State& S, const TInput& In) { OursInWindow(S, In, true); });
  return true;
}();

}  // namespace
}  // namespace kxbench
