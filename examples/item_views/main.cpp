// SPDX-License-Identifier: MIT
// Markup in Qt's item views through kxqt::TKxItemDelegate: a build log in a
// QTableView of 3000 rows (bold, colours, links, tab stops), release notes
// in a QListView whose cells wrap, a project in a QTreeView. A click on a
// link shows in the status line.
//
//   kxlabel-item-views                      the window
//   kxlabel-item-views --screenshot OUT.png off-screen: lays the window out,
//                                           hovers a link, writes a picture
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstring>

#include "kxqt/kx_item_delegate.h"

namespace {

// Doubles as the highest build number, since BuildLog counts down from here to 1.
constexpr int kBuilds = 3000;

// The text depends on the build number alone, so a build reads the same on every run. Build 3000
// leaves 4 when divided by 7 and passed in 40 + 30 = 70 s; build 2999 leaves 3 and is at 38987 mod
// 100 = 87%; build 2996 leaves 0 and failed 2 tests.
QString Status(int Build) {
  switch (Build % 7) {
    case 0: return QStringLiteral("<fc:clRed><b>failed</b></fc>: %1 tests").arg(Build % 5 + 1);
    case 3: return QStringLiteral("<fc:clOlive>running</fc> <i>%1%</i>").arg(Build * 13 % 100);
    default: return QStringLiteral("<fc:clGreen>passed</fc> &bull; <fc:clGray>%1 s</fc>").arg(40 + Build % 90);
  }
}

// The build log: a few thousand rows, as cheap to scroll as a plain table.
QStandardItemModel* BuildLog(QObject* Parent) {
  auto* Model = new QStandardItemModel(kBuilds, 3, Parent);
  Model->setHorizontalHeaderLabels({QStringLiteral("Build"), QStringLiteral("Status"), QStringLiteral("Links")});
  for (int R = 0; R < kBuilds; ++R) {
    // Newest first: row 0 is build 3000, row 2999 is build 1.
    const int Build = kBuilds - R;
    Model->setItem(R, 0, new QStandardItem(QStringLiteral("<b>#%1</b> <fc:clGray>main</fc>").arg(Build)));
    Model->setItem(R, 1, new QStandardItem(Status(Build)));
    // Here log is link 1 and changes is link 2. The screenshot code in main looks for number 2, so
    // another link put before changes would move the hover to the wrong text.
    Model->setItem(
        R, 2,
        new QStandardItem(QStringLiteral("<a>log</a><t:30><a>changes</a><t:95>%1 new commits").arg(Build % 4 + 1)));
  }
  return Model;
}

QStandardItemModel* ReleaseNotes(QObject* Parent) {
  auto* Model = new QStandardItemModel(Parent);
  const char* Notes[] = {
      "<b>Faster tables.</b> Cells are laid out once and kept, so scrolling a long log costs what the "
      "visible rows cost. See <a>the benchmarks</a>.",
      "<b>Links in cells.</b> The hand over a link, the hover colour, and a signal with the row when one is "
      "clicked.",
      "<fc:clMaroon><b>Changed:</b></fc> cut-off cells end in <i>...</i> and show their whole text as a tip.",
      "<b>Wrapping.</b> Lists and tables that wrap their text give every row the height of its lines.",
  };
  for (const char* Note : Notes) Model->appendRow(new QStandardItem(QString::fromUtf8(Note)));
  return Model;
}

QStandardItemModel* Project(QObject* Parent) {
  auto* Model = new QStandardItemModel(Parent);
  Model->setHorizontalHeaderLabels({QStringLiteral("Module"), QStringLiteral("State")});
  const struct {
    const char* Name;
    const char* Children[3];
  } Modules[] = {
      {"<b>label</b> <fc:clGray>core</fc>", {"markup reader", "line layout", "<i>document</i>"}},
      {"<b>platform</b> <fc:clGray>Qt</fc>", {"text module", "<a>item delegate</a>", "widget"}},
  };
  for (const auto& M : Modules) {
    auto* Row = new QStandardItem(QString::fromUtf8(M.Name));
    // Each module needs three names: a shorter list leaves null pointers, which become rows
    // without text. The "3 parts" text below is fixed and has to change with the array.
    for (const char* Child : M.Children)
      Row->appendRow({new QStandardItem(QString::fromUtf8(Child)),
                      new QStandardItem(QStringLiteral("<fc:clGreen>&bull;</fc> ready"))});
    // The children hang on the item in column 0, the column whose children a QTreeView shows. The
    // model takes over the items.
    Model->appendRow({Row, new QStandardItem(QStringLiteral("<b>3</b> parts"))});
  }
  return Model;
}

}  // namespace

int main(int argc, char** argv) {
  const char* Screenshot = nullptr;
  for (int I = 1; I < argc; ++I) {
    // Without a file name after it, --screenshot falls through to the usage text and exit code 2.
    if (std::strcmp(argv[I], "--screenshot") == 0 && I + 1 < argc) {
      Screenshot = argv[++I];
    } else {
      std::fprintf(stderr, "usage: kxlabel-item-views [--screenshot OUT.png]\n");
      return 2;
    }
  }
  // The QApplication constructor picks the platform, so this has to come before it. It replaces a
  // value already set in the environment.
  if (Screenshot != nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));

  QWidget Window;
  Window.setWindowTitle(QStringLiteral("KxLabel in item views"));
  // Views do not take ownership of a delegate or a model, so Window is the parent of both. One
  // delegate serves all three views, and the single linkClicked connection below covers them.
  auto* Delegate = new kxqt::TKxItemDelegate(&Window);

  auto* Table = new QTableView;
  Table->setModel(BuildLog(&Window));
  Table->setItemDelegate(Delegate);
  Table->setAlternatingRowColors(true);
  Table->setWordWrap(false);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->verticalHeader()->hide();
  Table->setColumnWidth(0, 110);
  Table->setColumnWidth(1, 150);
  Table->horizontalHeader()->setStretchLastSection(true);

  auto* List = new QListView;
  List->setModel(ReleaseNotes(&Window));
  List->setItemDelegate(Delegate);
  List->setWordWrap(true);
  List->setSpacing(2);
  // Lays the notes out again whenever the list is resized, so the wrapping follows the splitter.
  List->setResizeMode(QListView::Adjust);

  auto* Tree = new QTreeView;
  Tree->setModel(Project(&Window));
  Tree->setItemDelegate(Delegate);
  // Expands only what the model holds now, so it has to follow setModel.
  Tree->expandAll();
  Tree->header()->resizeSection(0, 170);

  auto* Status = new QLabel(QStringLiteral("Click a link."));
  QObject::connect(Delegate, &kxqt::TKxItemDelegate::linkClicked,
                   [Status](const QModelIndex& Index, int Link, const QString& Text) {
                     // Row and column count from 1 in the message; for a child in the tree the row
                     // counts within its parent. The link text goes in last, because a later arg
                     // would replace a %1 contained in it.
                     Status->setText(QStringLiteral("Row %1, column %2: link %3, \"%4\"")
                                         .arg(Index.row() + 1)
                                         .arg(Index.column() + 1)
                                         .arg(Link)
                                         .arg(Text));
                   });

  auto* Right = new QSplitter(Qt::Vertical);
  Right->addWidget(List);
  Right->addWidget(Tree);
  auto* Views = new QSplitter(Qt::Horizontal);
  Views->addWidget(Table);
  Views->addWidget(Right);
  Views->setSizes({430, 330});
  auto* Layout = new QVBoxLayout(&Window);
  Layout->addWidget(Views);
  Layout->addWidget(Status);
  Window.resize(780, 440);
  Window.show();

  if (Screenshot == nullptr) return QApplication::exec();
  // A selected row, and the mouse over the second row's "changes" link.
  Table->selectRow(1);
  // Lets the pending layout work finish, so that visualRect gives the cell's final place.
  QApplication::processEvents();
  // Indexes count from 0: this is the third row, build 2998, just below the selected one.
  const QModelIndex Cell = Table->model()->index(2, 2);
  const QRect Area = Table->visualRect(Cell);
  // Tries the cell point by point until the delegate reports link 2. Both loops test this, so the
  // last move sent is the one that hit. Without a hit the picture is still written, only without
  // the hover.
  for (int Y = Area.top(); Y < Area.bottom() && Delegate->hoveredLink() != 2; ++Y) {
    for (int X = Area.left(); X < Area.right() && Delegate->hoveredLink() != 2; ++X) {
      const QPoint At(X, Y);
      QMouseEvent Move(QEvent::MouseMove, At, Table->viewport()->mapToGlobal(At), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      // sendEvent delivers at once, so hoveredLink is up to date when the loop tests it. The
      // viewport receives a view's mouse events, and visualRect uses its coordinates.
      QApplication::sendEvent(Table->viewport(), &Move);
    }
  }
  QApplication::processEvents();
  // The file name's suffix chooses the picture format; an unknown suffix fails here too.
  if (!Window.grab().save(QString::fromLocal8Bit(Screenshot))) {
    std::fprintf(stderr, "kxlabel-item-views: cannot write %s\n", Screenshot);
    return 1;
  }
  return 0;
}
