// SPDX-License-Identifier: MIT
// Markup painted into the cells of a list, as an item delegate paints it.
//
// cells:        200 short captions, each laid out at the cell width and
//               painted at its row of one image, a new object per caption
//               per paint (what a delegate without a cache does). Ours: the
//               markup document; the peer: a new QTextDocument per cell,
//               setHtml, setTextWidth and drawContents, the usual recipe.
// cells-kept:   the same with the 200 objects made once and only painted.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include <vector>

#include "bench_inputs.h"
#include "captions/sample_captions.h"
#include "kxqt/kx_markup_document.h"

namespace kxbench {
namespace {

constexpr int kCells = 200;
constexpr int kCellWidth = 300;
constexpr int kRowHeight = 34;

const std::vector<QString>& CellCaptions() {
  static const std::vector<QString> Captions = [] {
    std::vector<QString> C;
    for (int I = 0; I < kCells; ++I)
      C.push_back(QString::fromStdU16String(
          GenerateCaption(30 + static_cast<std::size_t>(I * 53 % 61), 7000u + static_cast<std::uint32_t>(I))));
    return C;
  }();
  return Captions;
}

const std::vector<QString>& CellHtml() {
  static const std::vector<QString> Html = [] {
    std::vector<QString> H;
    for (const QString& C : CellCaptions()) H.push_back(QString::fromStdU16String(MarkupToHtml(C.toStdU16String())));
    return H;
  }();
  return Html;
}

QImage& CellImage() {
  static QImage Image(kCellWidth, kCells * kRowHeight, QImage::Format_ARGB32_Premultiplied);
  return Image;
}

kxqt::TKxMarkupDocument OurCell(int I) {
  kxqt::TKxMarkupDocument Doc(CellCaptions()[static_cast<std::size_t>(I)]);
  Doc.setFont(LabelQFont());
  Doc.setTextWidth(kCellWidth);
  return Doc;
}

std::unique_ptr<QTextDocument> PeerCell(int I) {
  auto Doc = std::make_unique<QTextDocument>();
  Doc->setDefaultFont(LabelQFont());
  Doc->setDocumentMargin(0);
  Doc->setDefaultStyleSheet(QStringLiteral("a { color: #0000ff; text-decoration: none; }"));
  Doc->setHtml(CellHtml()[static_cast<std::size_t>(I)]);
  Doc->setTextWidth(kCellWidth);
  return Doc;
}

void PaintOurCell(QPainter& P, const kxqt::TKxMarkupDocument& Doc, int I) { Doc.paint(P, QPoint(0, I * kRowHeight)); }

void PaintPeerCell(QPainter& P, QTextDocument& Doc, int I) {
  P.save();
  P.translate(0, I * kRowHeight);
  QAbstractTextDocumentLayout::PaintContext Context;
  Context.clip = QRectF(0, 0, kCellWidth, kRowHeight);
  P.setClipRect(Context.clip);
  Doc.documentLayout()->draw(&P, Context);
  P.restore();
}

void CellsOurs(benchmark::State& State) {
  for (auto _ : State) {
    CellImage().fill(Qt::white);
    QPainter P(&CellImage());
    for (int I = 0; I < kCells; ++I) PaintOurCell(P, OurCell(I), I);
  }
}

void CellsPeer(benchmark::State& State) {
  for (auto _ : State) {
    CellImage().fill(Qt::white);
    QPainter P(&CellImage());
    for (int I = 0; I < kCells; ++I) PaintPeerCell(P, *PeerCell(I), I);
  }
}

void CellsKeptOurs(benchmark::State& State) {
  std::vector<kxqt::TKxMarkupDocument> Docs;
  for (int I = 0; I < kCells; ++I) Docs.push_back(OurCell(I));
  for (auto _ : State) {
    CellImage().fill(Qt::white);
    QPainter P(&CellImage());
    for (int I = 0; I < kCells; ++I) PaintOurCell(P, Docs[static_cast<std::size_t>(I)], I);
  }
}

void CellsKeptPeer(benchmark::State& State) {
  std::vector<std::unique_ptr<QTextDocument>> Docs;
  for (int I = 0; I < kCells; ++I) Docs.push_back(PeerCell(I));
  for (auto _ : State) {
    CellImage().fill(Qt::white);
    QPainter P(&CellImage());
    for (int I = 0; I < kCells; ++I) PaintPeerCell(P, *Docs[static_cast<std::size_t>(I)], I);
  }
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("cells/ours/200", CellsOurs)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("cells/qtextdocument/200", CellsPeer)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("cells-kept/ours/200", CellsKeptOurs)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("cells-kept/qtextdocument/200", CellsKeptPeer)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace kxbench
