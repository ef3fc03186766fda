// SPDX-License-Identifier: MIT
// A ListView of 1000 delegates, 480 x 640, each row a short caption (the
// item-view benchmark's generated mix of bold, colours, links, tabs and
// entities, 40 to 120 code units) that wraps at the list's width, each side
// through its own delegate on the same font:
//
//   ours:            KxLabel, markup;
//   painted:         the markup document in a QQuickPaintedItem (bench
//                    only): how a painted item would do;
//   text-richtext:   Text { textFormat: Text.RichText } with the same
//                    content as HTML (MarkupToHtml);
//   text-styledtext: Text { textFormat: Text.StyledText } with that HTML
//                    (styled text drops what it does not know: spans).
//
// qml-list-show: the list made (its visible rows and cache buffer with it),
//                laid out and rendered once, then destroyed.
// qml-list-page: the list shown; one iteration scrolls one page on and
//                renders (every page new rows).
// qml-list-step: the list shown; one iteration scrolls 10 pixels on and
//                renders (a frame of a flick: rows move, a few come in).
//
// Input 1000 renders at the screen's ratio 1; under QT_SCALE_FACTOR=2 the
// input is 1000@2x. Rendering is Qt Quick's: frames are rendered by
// QQuickWindow::grabWindow, the same call for every side.
#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "captions/sample_captions.h"
#include "kxqt/kx_markup_document.h"

namespace kxbench {
namespace {

constexpr int kRows = 1000;

enum class TSide { Ours, Painted, RichText, StyledText };

struct TRows {
  QStringList Markup, Html;
};

const TRows& Rows() {
  static const TRows R = [] {
    TRows T;
    for (int I = 0; I < kRows; ++I) {
      const std::u16string Markup =
          GenerateCaption(40 + static_cast<std::size_t>(I * 37 % 81), 5000u + static_cast<std::uint32_t>(I));
      T.Markup.push_back(QString::fromStdU16String(Markup));
      T.Html.push_back(QString::fromStdU16String(MarkupToHtml(Markup, 9)));
    }
    return T;
  }();
  return R;
}

class TRowModel final : public QAbstractListModel {
 public:
  enum { MarkupRole = Qt::UserRole + 1, HtmlRole };
  int rowCount(const QModelIndex& Parent) const override { return Parent.isValid() ? 0 : kRows; }
  QVariant data(const QModelIndex& Index, int Role) const override {
    if (Role == MarkupRole) return Rows().Markup[Index.row()];
    if (Role == HtmlRole) return Rows().Html[Index.row()];
    return QVariant();
  }
  QHash<int, QByteArray> roleNames() const override { return {{MarkupRole, "markup"}, {HtmlRole, "html"}}; }
};

QByteArray DelegateOf(TSide Side) {
  switch (Side) {
    case TSide::Ours:
      return "KxLabel { required property string markup; width: ListView.view.width; wrapMode: KxLabel.WordWrap;"
             " text: markup }";
    case TSide::Painted:
      return "PaintedLabel { required property string markup; width: ListView.view.width; text: markup }";
    case TSide::RichText:
      return "Text { required property string html; width: ListView.view.width; wrapMode: Text.WordWrap;"
             " textFormat: Text.RichText; text: html }";
    case TSide::StyledText:
      return "Text { required property string html; width: ListView.view.width; wrapMode: Text.WordWrap;"
             " textFormat: Text.StyledText; text: html }";
  }
  return {};
}

// A window, the list's component and the model; lists made from them.
class TListScene {
 public:
  explicit TListScene(TSide Side) : FComponent(&FEngine) {
    FComponent.setData(
        "import QtQuick\nimport KxLabel\nimport KxBench\nListView { width: 480; height: 640; delegate: " +
            DelegateOf(Side) + " }",
        QUrl(QStringLiteral("list.qml")));
    FWindow.resize(480, 640);
    FWindow.setColor(Qt::white);
    FWindow.show();
    Frame();
  }
  ~TListScene() { Drop(); }

  QQuickItem* Make() {
    Drop();
    QObject* Made = FComponent.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&FModel)}});
    FList = qobject_cast<QQuickItem*>(Made);
    if (FList == nullptr) {
      std::fprintf(stderr, "%s\n", qPrintable(FComponent.errorString()));
      std::abort();
    }
    FList->setParentItem(FWindow.contentItem());
    return FList;
  }
  void Drop() {
    delete FList;
    FList = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void Frame() { FWindow.grabWindow(); }
  // Scrolls by Step (wrapping round at the end) and renders.
  void Scroll(qreal Step) {
    const qreal Max = FList->property("contentHeight").toReal() - FList->height();
    qreal Y = FList->property("contentY").toReal() + Step;
    if (Y > Max) Y = 0;
    FList->setProperty("contentY", Y);
    Frame();
  }

 private:
  QQmlEngine FEngine;
  QQmlComponent FComponent;
  QQuickWindow FWindow;
  TRowModel FModel;
  QQuickItem* FList = nullptr;
};

void Show(benchmark::State& State, TSide Side) {
  TListScene Scene(Side);
  for (auto _ : State) {
    Scene.Make();
    Scene.Frame();
    State.PauseTiming();
    Scene.Drop();
    State.ResumeTiming();
  }
}

void Page(benchmark::State& State, TSide Side) {
  TListScene Scene(Side);
  Scene.Make();
  Scene.Frame();
  for (auto _ : State) Scene.Scroll(640);
}

void Step(benchmark::State& State, TSide Side) {
  TListScene Scene(Side);
  Scene.Make();
  Scene.Frame();
  for (auto _ : State) Scene.Scroll(10);
}

// KX_BENCH_ITERATIONS, when set, fixes the count: for instruction counts
// under callgrind, where two runs of different counts give one iteration's.
void FixedCount(benchmark::internal::Benchmark* B) {
  if (const char* Fixed = std::getenv("KX_BENCH_ITERATIONS")) B->Iterations(std::atoi(Fixed));
}

}  // namespace

void RegisterQmlBenchmarks() {
  const qreal Ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  const std::string Input = Ratio == 1 ? "1000" : "1000@" + std::to_string(static_cast<int>(Ratio)) + "x";
  struct TNamed {
    const char* Name;
    TSide Side;
  };
  const TNamed Sides[] = {{"ours", TSide::Ours},
                          {"painted", TSide::Painted},
                          {"text-richtext", TSide::RichText},
                          {"text-styledtext", TSide::StyledText}};
  for (const TNamed& S : Sides) {
    const TSide Side = S.Side;
    // Rendering may use threads of its own (a GPU backend's render thread):
    // the process's CPU time counts them too.
    benchmark::RegisterBenchmark(("qml-list-show/" + std::string(S.Name) + "/" + Input).c_str(),
                                 [Side](benchmark::State& St) { Show(St, Side); })
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Apply(FixedCount);
    benchmark::RegisterBenchmark(("qml-list-page/" + std::string(S.Name) + "/" + Input).c_str(),
                                 [Side](benchmark::State& St) { Page(St, Side); })
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Apply(FixedCount);
    benchmark::RegisterBenchmark(("qml-list-step/" + std::string(S.Name) + "/" + Input).c_str(),
                                 [Side](benchmark::State& St) { Step(St, Side); })
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime()
        ->Apply(FixedCount);
  }
}

}  // namespace kxbench
