// SPDX-License-Identifier: MIT
// The item delegate in Qt's own views, used as an application uses it:
// row heights of wrapping views, the colours of selected and disabled
// cells, links clicked and hovered after scrolling, their addresses, cut-off cells with
// "..." and their tool tips, cells on images of ratio 2 and on PDF, and
// the bound of its cache.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeView>

#include <map>
#include <memory>

#include "kxqt/kx_item_delegate.h"
#include "kxqt/kx_markup_document.h"
#include "qt_test_util.h"

namespace {

using kxqt::TKxItemDelegate;
using kxqt::TKxMarkupDocument;

const QString kLong = QStringLiteral(
    "<b>Build 42</b> finished: <fc:clGreen>passed</fc> on all six machines, see the <a>full report</a> "
    "or the <a>changes since yesterday</a> for the details that matter");

// Views whose options a test can ask for, as the views give them to their
// delegates.
template <typename TView>
struct TOpenView : TView {
  QStyleOptionViewItem Option(const QModelIndex& Index) const {
    QStyleOptionViewItem O;
    this->initViewItemOption(&O);
    O.rect = this->visualRect(Index);
    return O;
  }
};

std::unique_ptr<QStandardItemModel> Rows(int Count, const std::function<QString(int)>& Text, int Columns = 1) {
  auto Model = std::make_unique<QStandardItemModel>(Count, Columns);
  for (int R = 0; R < Count; ++R)
    for (int C = 0; C < Columns; ++C) Model->setItem(R, C, new QStandardItem(Text(R)));
  return Model;
}

void Settle() {
  for (int I = 0; I < 3; ++I) QApplication::processEvents();
}

// A point of the cell where the delegate finds link N, or (-1, -1).
QPoint LinkPoint(const TKxItemDelegate& Delegate, const QStyleOptionViewItem& Option, const QModelIndex& Index, int N) {
  const QRect R = Option.rect;
  for (int Y = R.top(); Y <= R.bottom(); ++Y)
    for (int X = R.left(); X <= R.right(); ++X)
      if (Delegate.linkAt(Option, Index, QPoint(X, Y)) == N) return QPoint(X, Y);
  return QPoint(-1, -1);
}

TEST(ItemDelegate, WrappingTableRowsAreTheDelegatesHeightForTheColumnWidth) {
  const auto Model = Rows(6, [](int R) { return R % 2 ? QStringLiteral("short <i>one</i>") : kLong; });
  TOpenView<QTableView> View;
  TKxItemDelegate Delegate;
  View.setModel(Model.get());
  View.setItemDelegate(&Delegate);
  View.setWordWrap(true);
  View.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Qt's tables size their rows to the contents when asked; an
  // application that wants them to follow its column widths asks on each
  // resize.
  QObject::connect(View.horizontalHeader(), &QHeaderView::sectionResized, &View, &QTableView::resizeRowsToContents);
  View.resize(700, 500);
  View.show();
  std::map<int, int> LongRowAt;
  for (const int Width : {140, 260, 520}) {
    SCOPED_TRACE(Width);
    View.setColumnWidth(0, Width);
    Settle();
    for (int R = 0; R < Model->rowCount(); ++R) {
      const QModelIndex Index = Model->index(R, 0);
      // The view asks at the column's width less its grid line and adds
      // the line to the row, which is at least as high as its header.
      const int Cell = Delegate.heightForWidth(View.Option(Index), Index, Width - 1) + 1;
      EXPECT_EQ(View.rowHeight(R), std::max(Cell, View.verticalHeader()->sectionSizeHint(R))) << R;
    }
    LongRowAt[Width] = View.rowHeight(0);
  }
  EXPECT_GT(LongRowAt[140], LongRowAt[260]);
  EXPECT_GT(LongRowAt[260], LongRowAt[520]);
  EXPECT_EQ(View.rowHeight(1), View.rowHeight(3));
}

TEST(ItemDelegate, WrappingListsAndTreesGiveEachCellItsHeight) {
  const auto Model = Rows(4, [](int R) { return R == 0 ? kLong : QStringLiteral("row <b>%1</b>").arg(R); });
  TKxItemDelegate Delegate;
  auto Check = [&](auto& View) {
    View.setModel(Model.get());
    View.setItemDelegate(&Delegate);
    View.setWordWrap(true);
    View.resize(220, 400);
    View.show();
    Settle();
    const QModelIndex Long = Model->index(0, 0);
    const QModelIndex Short = Model->index(1, 0);
    const QStyleOptionViewItem Option = View.Option(Long);
    // The long row wraps into several lines and gets their height; the
    // others keep one line.
    EXPECT_EQ(View.visualRect(Long).height(), Delegate.heightForWidth(Option, Long, Option.rect.width()));
    EXPECT_GT(View.visualRect(Long).height(), 2 * View.visualRect(Short).height());
    EXPECT_EQ(View.visualRect(Short).height(), Delegate.sizeHint(View.Option(Short), Short).height());
  };
  {
    SCOPED_TRACE("list");
    TOpenView<QListView> List;
    Check(List);
  }
  {
    SCOPED_TRACE("tree");
    TOpenView<QTreeView> Tree;
    Tree.setUniformRowHeights(false);
    Tree.header()->setStretchLastSection(true);
    Check(Tree);
  }
}

TEST(ItemDelegate, OneLineCellsAreAsHighAsTheStylesTextCells) {
  // Without wrapping, a cell is as high as one of the plain delegate with
  // the same font, and as wide as its text and the style's margins.
  const auto Model = Rows(2, [](int R) { return R == 0 ? QStringLiteral("plain words") : kLong; });
  TOpenView<QTableView> View;
  View.setModel(Model.get());
  View.setWordWrap(false);
  TKxItemDelegate Delegate;
  QStyledItemDelegate Plain;
  const QModelIndex Short = Model->index(0, 0);
  const QStyleOptionViewItem Option = View.Option(Short);
  const QSize Ours = Delegate.sizeHint(Option, Short);
  const QSize Theirs = Plain.sizeHint(Option, Short);
  EXPECT_LE(std::abs(Ours.height() - Theirs.height()), 1);
  EXPECT_LE(std::abs(Ours.width() - Theirs.width()), 3);
  // A bigger font (Qt::FontRole) makes a taller cell.
  QFont Big = QApplication::font();
  Big.setPointSize(Big.pointSize() * 2);
  Model->setData(Short, Big, Qt::FontRole);
  EXPECT_GT(Delegate.sizeHint(View.Option(Short), Short).height(), Ours.height() * 3 / 2);
}

// Paints the view's viewport into an image of the ratio.
QImage ViewportImage(QAbstractItemView& View, qreal Ratio = 1) {
  QImage Image(View.viewport()->size() * Ratio, QImage::Format_RGB32);
  Image.setDevicePixelRatio(Ratio);
  Image.fill(Qt::white);
  View.viewport()->render(&Image);
  return Image;
}

QRect DevicePixels(const QRect& R, qreal Ratio) {
  return QRect(QPoint(qRound(R.left() * Ratio), qRound(R.top() * Ratio)), R.size() * Ratio);
}

TEST(ItemDelegate, CellsDrawInThePalettesColoursForTheirState) {
  const auto Model = Rows(3, [](int) { return QStringLiteral("<b>Words</b> in the text colour"); });
  TOpenView<QTableView> View;
  TKxItemDelegate Delegate;
  View.setModel(Model.get());
  View.setItemDelegate(&Delegate);
  View.setColumnWidth(0, 300);
  View.resize(360, 200);
  QPalette Colors = View.palette();
  for (const auto Group : {QPalette::Active, QPalette::Inactive}) {
    Colors.setColor(Group, QPalette::Text, QColor(0, 0, 0));
    Colors.setColor(Group, QPalette::Highlight, QColor(0, 0, 128));
    Colors.setColor(Group, QPalette::HighlightedText, QColor(0, 255, 0));
  }
  Colors.setColor(QPalette::Disabled, QPalette::Text, QColor(255, 0, 0));
  View.setPalette(Colors);
  View.show();
  Settle();
  View.selectionModel()->select(Model->index(1, 0), QItemSelectionModel::Select);
  auto IsGreen = [](QRgb P) { return qGreen(P) > 150 && qRed(P) < 100 && qBlue(P) < 100; };
  auto IsRed = [](QRgb P) { return qRed(P) > 150 && qGreen(P) < 100 && qBlue(P) < 100; };
  QImage Image = ViewportImage(View);
  const QRect Plain = View.visualRect(Model->index(0, 0));
  const QRect Selected = View.visualRect(Model->index(1, 0));
  EXPECT_GT(kxqttest::CountPixels(Image, Selected, IsGreen), 30);
  EXPECT_EQ(kxqttest::CountPixels(Image, Plain, IsGreen), 0);
  EXPECT_GT(kxqttest::CountPixels(Image, Plain, [](QRgb P) { return qGray(P) < 60; }), 30);
  View.setEnabled(false);
  View.selectionModel()->clear();
  Image = ViewportImage(View);
  EXPECT_GT(kxqttest::CountPixels(Image, Plain, IsRed), 30);
  EXPECT_EQ(kxqttest::CountPixels(Image, Plain, [](QRgb P) { return qGray(P) < 60; }), 0);
}

TEST(ItemDelegate, TheTextAlignmentRoleAndTheViewsDirectionPlaceTheText) {
  struct Case {
    const char* Name;
    Qt::LayoutDirection Direction;
    QVariant Alignment;  // Qt::TextAlignmentRole; none: the view's default
    bool AtLeft;
  };
  const Case Cases[] = {
      {"default", Qt::LeftToRight, QVariant(), true},
      {"right", Qt::LeftToRight, int(Qt::AlignRight | Qt::AlignVCenter), false},
      {"right to left, default", Qt::RightToLeft, QVariant(), false},
      {"right to left, absolute left", Qt::RightToLeft, int(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter),
       true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const auto Model = Rows(1, [](int) { return QStringLiteral("<b>placed</b>"); });
    if (C.Alignment.isValid()) Model->setData(Model->index(0, 0), C.Alignment, Qt::TextAlignmentRole);
    TOpenView<QTableView> View;
    TKxItemDelegate Delegate;
    View.setLayoutDirection(C.Direction);
    View.setModel(Model.get());
    View.setItemDelegate(&Delegate);
    View.setColumnWidth(0, 300);
    View.resize(360, 200);
    View.show();
    Settle();
    const QRect Cell = View.visualRect(Model->index(0, 0));
    const QImage Image = ViewportImage(View);
    auto InkIn = [&](const QRect& Part) {
      return kxqttest::CountPixels(Image, Part, [](QRgb P) { return qGray(P) < 128; });
    };
    const QRect Left(Cell.left(), Cell.top(), Cell.width() / 2, Cell.height());
    const QRect Right(Cell.center().x(), Cell.top(), Cell.width() / 2, Cell.height());
    EXPECT_EQ(InkIn(Left) > 0, C.AtLeft);
    EXPECT_EQ(InkIn(Right) > 0, !C.AtLeft);
  }
}

// A delegate that counts the cells it paints.
class TCountingDelegate : public TKxItemDelegate {
 public:
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    ++Painted[Index.row()];
    TKxItemDelegate::paint(Painter, Option, Index);
  }
  mutable std::map<int, int> Painted;
};

TEST(ItemDelegate, LinksHoverAndClickInTheCellUnderTheMouseAfterScrolling) {
  const auto Model =
      Rows(1000, [](int R) { return QStringLiteral("Row %1: <a>open %1</a> or <a>close %1</a>").arg(R); });
  TOpenView<QTableView> View;
  TCountingDelegate Delegate;
  View.setModel(Model.get());
  View.setItemDelegate(&Delegate);
  View.setColumnWidth(0, 320);
  View.resize(380, 300);
  View.show();
  Settle();
  const QModelIndex Row500 = Model->index(500, 0);
  View.scrollTo(Row500, QAbstractItemView::PositionAtCenter);
  Settle();
  ASSERT_GT(View.verticalScrollBar()->value(), 0);
  const QStyleOptionViewItem Option = View.Option(Row500);
  const QPoint Close = LinkPoint(Delegate, Option, Row500, 2);
  ASSERT_NE(Close, QPoint(-1, -1));
  ASSERT_EQ(View.indexAt(Close), Row500);
  QWidget& Viewport = *View.viewport();

  // Hovering: the hand, the hover colour, and only this cell painted again.
  QSignalSpy Hovered(&Delegate, &TKxItemDelegate::linkHovered);
  Delegate.Painted.clear();
  kxqttest::SendMouse(Viewport, QEvent::MouseMove, Close);
  Settle();
  EXPECT_EQ(Delegate.hoveredIndex(), Row500);
  EXPECT_EQ(Delegate.hoveredLink(), 2);
  EXPECT_EQ(Viewport.cursor().shape(), Qt::PointingHandCursor);
  ASSERT_EQ(Hovered.count(), 1);
  EXPECT_EQ(Hovered[0][2].toString(), QStringLiteral("close 500"));
  EXPECT_EQ(Delegate.Painted, (std::map<int, int>{{500, 1}}));
  const QRect Cell = View.visualRect(Row500);
  EXPECT_GT(kxqttest::CountPixels(ViewportImage(View), Cell, kxqttest::IsReddish), 0);

  // The click reports the row and the link.
  QSignalSpy Clicked(&Delegate, &TKxItemDelegate::linkClicked);
  kxqttest::Click(Viewport, Close, Close);
  ASSERT_EQ(Clicked.count(), 1);
  EXPECT_EQ(Clicked[0][0].toModelIndex(), Row500);
  EXPECT_EQ(Clicked[0][1].toInt(), 2);
  EXPECT_EQ(Clicked[0][2].toString(), QStringLiteral("close 500"));
  // A press on a link and a release elsewhere clicks nothing.
  kxqttest::Click(Viewport, Close, View.visualRect(Model->index(501, 0)).center());
  EXPECT_EQ(Clicked.count(), 1);

  // Leaving: plain colours and cursor again.
  kxqttest::SendMouse(Viewport, QEvent::MouseMove, Close);
  kxqttest::SendLeave(Viewport);
  Settle();
  EXPECT_EQ(Delegate.hoveredLink(), 0);
  EXPECT_FALSE(Delegate.hoveredIndex().isValid());
  EXPECT_NE(Viewport.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(kxqttest::CountPixels(ViewportImage(View), Cell, kxqttest::IsReddish), 0);
}

// linkActivated follows linkClicked with the link's address: an href of
// HTML and Markdown, the text of the markup's links, which have none.
TEST(ItemDelegate, LinkActivatedCarriesTheLinksAddress) {
  struct TCase {
    const char* Name;
    TKxMarkupDocument::TextFormat Format;
    QString Text, Address;
  };
  const TCase Cases[] = {
      {"markup", TKxMarkupDocument::Markup, QStringLiteral("go <a>home</a>"), QStringLiteral("home")},
      {"html", TKxMarkupDocument::RichText, QStringLiteral("go <a href=\"https://example.org/h\">home</a>"),
       QStringLiteral("https://example.org/h")},
      {"markdown", TKxMarkupDocument::MarkdownText, QStringLiteral("go [home](https://example.org/m)"),
       QStringLiteral("https://example.org/m")},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const auto Model = Rows(3, [&](int) { return C.Text; });
    TOpenView<QTableView> View;
    TKxItemDelegate Delegate;
    Delegate.setTextFormat(C.Format);
    View.setModel(Model.get());
    View.setItemDelegate(&Delegate);
    View.resize(300, 200);
    View.show();
    Settle();
    const QModelIndex Row = Model->index(1, 0);
    EXPECT_EQ(Delegate.linkTarget(Row, 1), C.Format == TKxMarkupDocument::Markup ? QString() : C.Address);
    const QPoint At = LinkPoint(Delegate, View.Option(Row), Row, 1);
    ASSERT_NE(At, QPoint(-1, -1));
    QSignalSpy Clicked(&Delegate, &TKxItemDelegate::linkClicked);
    QSignalSpy Activated(&Delegate, &TKxItemDelegate::linkActivated);
    kxqttest::Click(*View.viewport(), At, At);
    ASSERT_EQ(Clicked.count(), 1);
    EXPECT_EQ(Clicked[0][2].toString(), QStringLiteral("home"));
    ASSERT_EQ(Activated.count(), 1);
    EXPECT_EQ(Activated[0][0].toModelIndex(), Row);
    EXPECT_EQ(Activated[0][1].toString(), C.Address);
  }
}

// Sends a tool tip request to the viewport and returns what shows.
QString ToolTipAt(QAbstractItemView& View, const QPoint& At) {
  QHelpEvent Event(QEvent::ToolTip, At, View.viewport()->mapToGlobal(At));
  // A tip that goes hides after a while: only a request that was taken
  // shows one.
  QApplication::sendEvent(View.viewport(), &Event);
  return Event.isAccepted() ? QToolTip::text() : QString();
}

QString PdfText(const QString& File) {
  QProcess P;
  P.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), File, QStringLiteral("-")});
  if (!P.waitForFinished(30000) || P.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed (scripts/setup.sh installs poppler-utils)";
    return {};
  }
  return QString::fromUtf8(P.readAllStandardOutput());
}

TEST(ItemDelegate, CutOffCellsEndInAnEllipsisAndShowTheirTextAsATip) {
  const auto Model = Rows(3, [](int R) {
    return R == 0 ? QStringLiteral("<b>Deployment</b> of release candidate <a>seven</a> to the staging farm")
                  : QStringLiteral("short");
  });
  TOpenView<QTableView> View;
  TKxItemDelegate Delegate;
  View.setModel(Model.get());
  View.setItemDelegate(&Delegate);
  View.setWordWrap(false);
  View.setColumnWidth(0, 150);
  View.resize(260, 200);
  View.show();
  Settle();
  const QModelIndex Cut = Model->index(0, 0);
  const QModelIndex Fits = Model->index(1, 0);

  // On PDF the cell's words stay text, and the cut one ends in "...".
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString File = Dir.filePath(QStringLiteral("cells.pdf"));
  {
    QPdfWriter Pdf(File);
    Pdf.setResolution(96);
    QPainter Painter(&Pdf);
    for (const QModelIndex& Index : {Cut, Fits}) Delegate.paint(&Painter, View.Option(Index), Index);
  }
  const QString Text = PdfText(File).simplified();
  EXPECT_TRUE(Text.contains(QStringLiteral("Deployment of"))) << Text.toStdString();
  EXPECT_TRUE(Text.contains(QStringLiteral("..."))) << Text.toStdString();
  EXPECT_FALSE(Text.contains(QStringLiteral("farm"))) << Text.toStdString();
  EXPECT_TRUE(Text.contains(QStringLiteral("short"))) << Text.toStdString();

  // The cut cell's tip is its whole text; a cell that fits has none.
  const QRect CutRect = View.visualRect(Cut);
  EXPECT_EQ(ToolTipAt(View, QPoint(CutRect.left() + 8, CutRect.center().y())),
            QStringLiteral("Deployment of release candidate seven to the staging farm"));
  EXPECT_EQ(ToolTipAt(View, View.visualRect(Fits).center()), QString());
  // Qt::ToolTipRole wins over the cut-off text.
  Model->setData(Cut, QStringLiteral("own tip"), Qt::ToolTipRole);
  EXPECT_EQ(ToolTipAt(View, QPoint(CutRect.left() + 8, CutRect.center().y())), QStringLiteral("own tip"));
  // Over a link, the link's text.
  Model->setData(Fits, QStringLiteral("a <a>linked word</a>"));
  Settle();
  const QPoint Link = LinkPoint(Delegate, View.Option(Fits), Fits, 1);
  ASSERT_NE(Link, QPoint(-1, -1));
  EXPECT_EQ(ToolTipAt(View, Link), QStringLiteral("linked word"));
  QToolTip::hideText();
  // Qt::ElideNone cuts the line without "...".
  View.setTextElideMode(Qt::ElideNone);
  const QString Cut2 = Dir.filePath(QStringLiteral("clipped.pdf"));
  {
    QPdfWriter Pdf(Cut2);
    QPainter Painter(&Pdf);
    Delegate.paint(&Painter, View.Option(Cut), Cut);
  }
  EXPECT_FALSE(PdfText(Cut2).contains(QStringLiteral("...")));
}

TEST(ItemDelegate, CellsAtRatioTwoAreTheDocumentsPixels) {
  const auto Model = Rows(3, [](int) { return QStringLiteral("<b>Sharp</b> <fc:clRed>text</fc> <a>here</a>"); });
  TOpenView<QTableView> View;
  TKxItemDelegate Delegate;
  View.setModel(Model.get());
  View.setItemDelegate(&Delegate);
  View.setColumnWidth(0, 250);
  View.resize(300, 200);
  View.show();
  Settle();
  // A row away from the current cell's focus frame, painted as a view
  // paints it into an image of ratio 2.
  const QModelIndex Index = Model->index(1, 0);
  QImage Cells(View.viewport()->size() * 2, QImage::Format_RGB32);
  Cells.setDevicePixelRatio(2);
  Cells.fill(View.palette().color(QPalette::Base));
  {
    QPainter Painter(&Cells);
    Delegate.paint(&Painter, View.Option(Index), Index);
  }
  // The same text through the document, where the delegate puts it:
  // vertically centred in the text rectangle, as the view's cells are.
  const QStyleOptionViewItem Option = View.Option(Index);
  const QRect Text = Delegate.textRect(Option, Index);
  TKxMarkupDocument Doc(Model->data(Index).toString());
  Doc.setFont(Option.font);
  Doc.setForegroundRole(QPalette::Text);
  Doc.setPalette(View.palette());
  Doc.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QImage Expected(Cells.size(), QImage::Format_RGB32);
  Expected.setDevicePixelRatio(2);
  Expected.fill(View.palette().color(QPalette::Base));
  {
    QPainter Painter(&Expected);
    Doc.paint(&Painter, QRectF(Text));
  }
  const QRect Box = DevicePixels(QRect(Doc.positionIn(QRectF(Text)).toPoint(), Doc.size()), 2);
  EXPECT_GT(kxqttest::CountPixels(Cells, Box, kxqttest::IsReddish), 20);
  EXPECT_EQ(kxqttest::PixelDifference(Cells.copy(Box), Expected.copy(Box)), "");
}

TEST(ItemDelegate, TheCacheIsBoundedAndRepaintsFindTheirCells) {
  const auto Model = Rows(
      3000, [](int R) { return QStringLiteral("<b>%1</b> <i>cell</i>").arg(R); }, 3);
  TOpenView<QTableView> View;
  TKxItemDelegate Delegate;
  Delegate.setCacheLimit(120);
  View.setModel(Model.get());
  View.setItemDelegate(&Delegate);
  View.resize(400, 300);
  View.show();
  Settle();
  for (int Page = 0; Page < 40; ++Page) {
    View.verticalScrollBar()->setValue(Page * View.verticalScrollBar()->pageStep());
    View.viewport()->repaint();
  }
  EXPECT_LE(Delegate.cachedCells(), 120);
  EXPECT_GT(Delegate.cachedCells(), 0);
  const QImage Before = ViewportImage(View);
  Delegate.clearCache();
  EXPECT_EQ(Delegate.cachedCells(), 0);
  EXPECT_EQ(kxqttest::PixelDifference(ViewportImage(View), Before), "");
}

}  // namespace
