// SPDX-License-Identifier: MIT
// Markup in a QTableView of 10,000 rows x 3 columns of short captions,
// each side through its own delegate on the same view settings and font:
//
//   ours:          kxqt::TKxItemDelegate, markup;
//   qtextdocument: the common recipe, a QStyledItemDelegate that builds a
//                  QTextDocument from the same text as HTML (MarkupToHtml)
//                  in every paint() and every sizeHint();
//   plain:         QStyledItemDelegate drawing the text a reader sees as
//                  plain text (no formats);
//   styleonly:     the cells as the style draws them with no text, the
//                  floor every side stands on.
//
// view-page:  the view shown once; one iteration scrolls one page on and
//             paints the whole viewport (wrapping round at the end), so
//             every page shows rows not painted before in that pass.
// view-repaint: the same page painted again (a window exposed, a
//             selection changed): the rows were painted before.
// view-show:  a new view and delegate: the model set, the columns sized to
//             their contents (resizeColumnsToContents asks up to 1000
//             rows' size hints per column, as Qt does), the first paint.
//
// Inputs: 10000x3 repaints the viewport as on a screen of ratio 1 (the
// offscreen platform's backing store), 10000x3@2x paints it into an image
// of device pixel ratio 2 (QWidget::render onto a QImage with
// devicePixelRatio 2: the delegates see that ratio, as on a 2x screen,
// without QT_SCALE_FACTOR, which is process-wide).
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>

#include <memory>
#include <vector>

#include "bench_inputs.h"
#include "captions/sample_captions.h"
#include "kxqt/kx_item_delegate.h"
#include "kxqt/kx_markup_document.h"

namespace kxbench {
namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 3;

enum class TSide { Ours, Html, Plain, StyleOnly };

// The texts of every cell for each side, made once.
struct TCellTexts {
  std::vector<QString> Markup, Html, Plain;
};

const TCellTexts& CellTexts() {
  static const TCellTexts Texts = [] {
    TCellTexts T;
    const int Cells = kRows * kColumns;
    T.Markup.reserve(Cells);
    T.Html.reserve(Cells);
    T.Plain.reserve(Cells);
    for (int I = 0; I < Cells; ++I) {
      // Short captions: 20 to 60 code units with the generator's mix of
      // bold, colours, links, tabs and entities.
      const std::u16string Markup =
          GenerateCaption(20 + static_cast<std::size_t>(I * 37 % 41), 9000u + static_cast<std::uint32_t>(I));
      T.Markup.push_back(QString::fromStdU16String(Markup));
      T.Html.push_back(QString::fromStdU16String(MarkupToHtml(Markup)));
      kxqt::TKxMarkupDocument Doc(T.Markup.back());
      T.Plain.push_back(Doc.plainText().simplified());
    }
    return T;
  }();
  return Texts;
}

class TCellModel final : public QAbstractTableModel {
 public:
  explicit TCellModel(const std::vector<QString>& Texts) : FTexts(Texts) {}
  int rowCount(const QModelIndex& Parent) const override { return Parent.isValid() ? 0 : kRows; }
  int columnCount(const QModelIndex& Parent) const override { return Parent.isValid() ? 0 : kColumns; }
  QVariant data(const QModelIndex& Index, int Role) const override {
    if (Role != Qt::DisplayRole) return QVariant();
    return FTexts[static_cast<std::size_t>(Index.row() * kColumns + Index.column())];
  }

 private:
  const std::vector<QString>& FTexts;
};

// The common recipe for rich text in a cell.
class THtmlDelegate final : public QStyledItemDelegate {
 public:
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QStyleOptionViewItem Opt = Option;
    initStyleOption(&Opt, Index);
    QTextDocument Doc;
    Doc.setDefaultFont(Opt.font);
    Doc.setHtml(Opt.text);
    Opt.text.clear();
    QStyle* Style = Opt.widget != nullptr ? Opt.widget->style() : QApplication::style();
    Style->drawControl(QStyle::CE_ItemViewItem, &Opt, Painter, Opt.widget);
    QAbstractTextDocumentLayout::PaintContext Context;
    if (Opt.state & QStyle::State_Selected)
      Context.palette.setColor(QPalette::Text, Opt.palette.color(QPalette::Active, QPalette::HighlightedText));
    const QRect Text = Style->subElementRect(QStyle::SE_ItemViewItemText, &Opt, Opt.widget);
    Painter->save();
    Painter->translate(Text.topLeft());
    Painter->setClipRect(Text.translated(-Text.topLeft()));
    Doc.documentLayout()->draw(Painter, Context);
    Painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QStyleOptionViewItem Opt = Option;
    initStyleOption(&Opt, Index);
    QTextDocument Doc;
    Doc.setDefaultFont(Opt.font);
    Doc.setHtml(Opt.text);
    Doc.setTextWidth(Opt.rect.width() > 0 ? Opt.rect.width() : -1);
    return QSize(static_cast<int>(Doc.idealWidth()), static_cast<int>(Doc.size().height()));
  }
};

// The cell as the style draws it without text: what every side pays.
class TStyleOnlyDelegate final : public QStyledItemDelegate {
 public:
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QStyleOptionViewItem Opt = Option;
    initStyleOption(&Opt, Index);
    Opt.text.clear();
    QStyle* Style = Opt.widget != nullptr ? Opt.widget->style() : QApplication::style();
    Style->drawControl(QStyle::CE_ItemViewItem, &Opt, Painter, Opt.widget);
  }
};

const std::vector<QString>& TextsOf(TSide Side) {
  const TCellTexts& T = CellTexts();
  return Side == TSide::Ours ? T.Markup : Side == TSide::Html ? T.Html : T.Plain;
}

std::unique_ptr<QAbstractItemDelegate> DelegateOf(TSide Side) {
  if (Side == TSide::Ours) return std::make_unique<kxqt::TKxItemDelegate>();
  if (Side == TSide::Html) return std::make_unique<THtmlDelegate>();
  if (Side == TSide::StyleOnly) return std::make_unique<TStyleOnlyDelegate>();
  return std::make_unique<QStyledItemDelegate>();
}

// A view as each side gets it: same font, size and columns.
struct TTable {
  explicit TTable(TSide Side) : Model(TextsOf(Side)), Delegate(DelegateOf(Side)) {
    View.setFont(LabelQFont());
    View.setWordWrap(false);
    View.resize(960, 640);
    View.setModel(&Model);
    View.setItemDelegate(Delegate.get());
  }
  TCellModel Model;
  std::unique_ptr<QAbstractItemDelegate> Delegate;
  QTableView View;
};

QImage& ViewportImage(const QWidget& Viewport, qreal Ratio) {
  static QImage Image;
  const QSize Size = Viewport.size() * Ratio;
  if (Image.size() != Size || Image.devicePixelRatio() != Ratio) {
    Image = QImage(Size, QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(Ratio);
  }
  return Image;
}

// At ratio 1 the view paints its viewport as on the screen (the offscreen
// platform's backing store); at ratio 2 into an image of that ratio.
void PaintViewport(QTableView& View, qreal Ratio) {
  if (Ratio == 1) {
    View.viewport()->repaint();
    return;
  }
  QImage& Image = ViewportImage(*View.viewport(), Ratio);
  Image.fill(Qt::white);
  View.viewport()->render(&Image);
}

void Page(benchmark::State& State, TSide Side, qreal Ratio, bool Scroll) {
  (void)CellTexts();
  TTable Table(Side);
  for (int C = 0; C < kColumns; ++C) Table.View.setColumnWidth(C, 300);
  Table.View.show();
  QApplication::processEvents();
  QScrollBar* Bar = Table.View.verticalScrollBar();
  int Cells = 0;
  for (auto _ : State) {
    const int Next = Bar->value() + (Scroll ? Bar->pageStep() : 0);
    Bar->setValue(Next > Bar->maximum() ? 0 : Next);
    PaintViewport(Table.View, Ratio);
    Cells += (Table.View.rowAt(Table.View.viewport()->height() - 1) - Table.View.rowAt(0) + 1) * kColumns;
  }
  State.counters["cells_per_page"] = benchmark::Counter(static_cast<double>(Cells) / State.iterations());
}

void Show(benchmark::State& State, TSide Side, qreal Ratio) {
  (void)CellTexts();
  for (auto _ : State) {
    TTable Table(Side);
    Table.View.show();
    Table.View.resizeColumnsToContents();
    PaintViewport(Table.View, Ratio);
  }
}

const bool kRegistered = [] {
  struct TSideName {
    TSide Side;
    const char* Name;
  };
  for (const TSideName S : {TSideName{TSide::Ours, "ours"}, TSideName{TSide::Html, "qtextdocument"},
                            TSideName{TSide::Plain, "plain"}, TSideName{TSide::StyleOnly, "styleonly"}}) {
    for (const qreal Ratio : {1.0, 2.0}) {
      const std::string Input = Ratio == 1.0 ? "10000x3" : "10000x3@2x";
      benchmark::RegisterBenchmark(("view-page/" + std::string(S.Name) + "/" + Input).c_str(),
                                   [S, Ratio](benchmark::State& State) { Page(State, S.Side, Ratio, true); })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("view-repaint/" + std::string(S.Name) + "/" + Input).c_str(),
                                   [S, Ratio](benchmark::State& State) { Page(State, S.Side, Ratio, false); })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("view-show/" + std::string(S.Name) + "/" + Input).c_str(),
                                   [S, Ratio](benchmark::State& State) { Show(State, S.Side, Ratio); })
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
}  // namespace kxbench
