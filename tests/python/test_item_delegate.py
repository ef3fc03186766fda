# SPDX-License-Identifier: MIT
# kxlabel.TKxItemDelegate in a QTableView: markup painted in the cells, a
# link hovered and clicked with QTest on the viewport, wrapped rows as high
# as their text, and a Python subclass that draws through super().paint().
import pytest
from PyQt6.QtCore import QPoint, Qt
from PyQt6.QtGui import QColor, QFont, QImage, QPainter, QStandardItem, QStandardItemModel
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QStyleOptionViewItem, QTableView

from kxlabel import TKxItemDelegate, TKxMarkupDocument

ROWS = [
    ("<b>#12</b> main", "see <a>the log</a> or <a>the changes</a>"),
    ("<b>#11</b> main", "<fc:clRed>failed</fc>: <a>log</a>"),
]
NOTE = "A long note that wraps over several lines in a narrow column of the table, with <a>a link</a> at its end."


@pytest.fixture
def table(app, settle):
    model = QStandardItemModel(len(ROWS), 2)
    for row, cells in enumerate(ROWS):
        for column, text in enumerate(cells):
            model.setItem(row, column, QStandardItem(text))
    view = QTableView()
    view.setModel(model)
    delegate = TKxItemDelegate(view, linkColorNormal=QColor("#00aa00"))
    view.setItemDelegate(delegate)
    view.setFont(QFont("DejaVu Sans", 9))
    view.setColumnWidth(1, 260)
    view.resize(420, 160)
    view.show()
    settle()
    yield view, delegate
    view.close()


def find_link(view, delegate, index, link):
    """A point of the viewport over link N of the cell, found as a user
    finds it: by moving the mouse until the delegate hovers it."""
    area = view.visualRect(index)
    for y in range(area.top(), area.bottom(), 2):
        for x in range(area.left(), area.right(), 2):
            QTest.mouseMove(view.viewport(), QPoint(x, y))
            if delegate.hoveredLink() == link and delegate.hoveredIndex() == index:
                return QPoint(x, y)
    raise AssertionError(f"no link {link} in row {index.row()}")


def view_option(view, index):
    """The option the view paints a cell with (PyQt6 lets a view made in
    Python call its protected initViewItemOption)."""
    option = QStyleOptionViewItem()
    view.initViewItemOption(option)
    option.rect = view.visualRect(index)
    return option


def test_cells_show_markup_in_the_link_colour(table):
    view, _ = table
    image = view.viewport().grab().toImage()
    area = view.visualRect(view.model().index(0, 1))
    greens = [
        (x, y)
        for y in range(area.top(), area.bottom())
        for x in range(area.left(), area.right())
        if image.pixelColor(x, y) == QColor("#00aa00")
    ]
    assert greens, "no link drawn in the link colour"


def test_hover_and_click_a_link(table):
    view, delegate = table
    hovered, clicked, activated = [], [], []
    delegate.linkHovered.connect(lambda index, n, text: hovered.append((index.row(), n, text)))
    delegate.linkClicked.connect(lambda index, n, text: clicked.append((index.row(), index.column(), n, text)))
    delegate.linkActivated.connect(lambda index, link: activated.append((index.row(), link)))
    index = view.model().index(0, 1)
    at = find_link(view, delegate, index, 2)
    assert hovered[-1] == (0, 2, "the changes")
    assert delegate.linkText(index, 2) == "the changes"
    QTest.mouseClick(view.viewport(), Qt.MouseButton.LeftButton, pos=at)
    assert clicked == [(0, 1, 2, "the changes")]
    # The markup's links have no address: linkActivated carries the text.
    assert delegate.linkTarget(index, 2) == ""
    assert activated == [(0, "the changes")]
    # Off the links: the hover goes, with the row's index and link 0.
    QTest.mouseMove(view.viewport(), view.visualRect(view.model().index(1, 0)).center())
    assert delegate.hoveredLink() == 0 and hovered[-1][1:] == (0, "")


def test_wrapping_rows_are_as_high_as_their_text(table, settle):
    view, delegate = table
    view.model().setItem(1, 1, QStandardItem(NOTE))
    view.setWordWrap(True)
    view.resizeRowsToContents()
    settle()
    index = view.model().index(1, 1)
    option = view_option(view, index)
    tall = delegate.heightForWidth(option, index, option.rect.width())
    assert option.rect.height() == tall
    assert tall > 2 * delegate.sizeHint(view_option(view, view.model().index(0, 1)), view.model().index(0, 1)).height()


def test_subclass_paints_through_super(table):
    view, _ = table

    class Marked(TKxItemDelegate):
        def __init__(self, parent):
            super().__init__(parent)
            self.painted = []

        def paint(self, painter, option, index):
            self.painted.append((index.row(), index.column()))
            super().paint(painter, option, index)

    delegate = Marked(view)
    delegate.setTextFormat(TKxMarkupDocument.TextFormat.PlainText)
    assert delegate.textFormat() == TKxMarkupDocument.TextFormat.PlainText
    delegate.setTextFormat(TKxMarkupDocument.TextFormat.Markup)
    index = view.model().index(1, 1)
    option = view_option(view, index)
    image = QImage(option.rect.size(), QImage.Format.Format_ARGB32)
    image.fill(QColor("white"))
    painter = QPainter(image)
    painter.translate(-option.rect.topLeft())
    delegate.paint(painter, option, index)
    painter.end()
    names = {image.pixelColor(x, y).name() for y in range(image.height()) for x in range(image.width())}
    assert delegate.painted == [(1, 1)] and "#ff0000" in names
    # Set on the view, the view paints through the subclass.
    view.setItemDelegate(delegate)
    view.viewport().grab()
    assert (0, 0) in delegate.painted
