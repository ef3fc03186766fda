#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""KxLabel from PyQt6: a dialog with a markup label whose link opens a web
page, a bordered panel that shows where the links lead, and a table whose
cells are markup through the item delegate.

    python3 kxlabel_example.py                      the dialog
    python3 kxlabel_example.py --screenshot OUT.png off-screen: lays the dialog
                                                    out, hovers a link in the
                                                    table, writes a picture
"""
import argparse
import os
import sys

from PyQt6.QtCore import QEvent, QPoint, Qt
from PyQt6.QtGui import QColor, QFont, QMouseEvent, QStandardItem, QStandardItemModel
from PyQt6.QtWidgets import QAbstractItemView, QApplication, QDialog, QDialogButtonBox, QTableView, QVBoxLayout

from kxlabel import KxItemDelegate, KxLabel, KxPanel

INTRO = (
    "<b>KxLabel</b> from <fc:clNavy>Python</fc>: <i>markup</i> in a label that wraps like a "
    "word-wrapping QLabel. It reads <a>QLabel's documentation</a> in your browser."
)
FILES = [
    ("<b>label/</b>", "<fc:clGreen>passed</fc> &bull; <fc:clGray>41 s</fc>", "<a>log</a><t:40><a>changes</a>"),
    ("<b>platform/</b>", "<fc:clRed><b>failed</b></fc>: 2 tests", "<a>log</a><t:40><a>changes</a>"),
    ("<b>python/</b>", "<fc:clOlive>running</fc> <i>63%</i>", "<a>log</a>"),
]


def build_dialog():
    dialog = QDialog(windowTitle="KxLabel from PyQt6")
    layout = QVBoxLayout(dialog)

    # openExternalLinks: a click opens the link's target, as on a QLabel.
    intro = KxLabel(INTRO, wordWrap=True, openExternalLinks=True, linkToolTips=True)
    intro.setLinkTarget(1, "https://doc.qt.io/qt-6/qlabel.html")
    layout.addWidget(intro)

    model = QStandardItemModel(len(FILES), 3, dialog)
    model.setHorizontalHeaderLabels(["Folder", "Tests", "Links"])
    for row, cells in enumerate(FILES):
        for column, text in enumerate(cells):
            model.setItem(row, column, QStandardItem(text))
    table = QTableView(dialog)
    table.setModel(model)
    delegate = KxItemDelegate(table, linkColorHover=QColor("darkorange"))
    table.setItemDelegate(delegate)
    table.setSelectionBehavior(QAbstractItemView.SelectionBehavior.SelectRows)
    table.verticalHeader().hide()
    table.horizontalHeader().setStretchLastSection(True)
    table.setColumnWidth(0, 110)
    table.setColumnWidth(1, 170)
    layout.addWidget(table)

    # The panel frames a status line, a label that takes the panel's colour.
    panel = KxPanel(color=QColor("#f4f4ec"), borderColor=QColor("#a0a088"), borders=KxPanel.AllBorders)
    status = KxLabel("Click a link in the table.", panel, parentColor=True)
    status.move(6, 4)
    panel.setMinimumHeight(status.height() + 8)
    layout.addWidget(panel)

    def clicked(index, link, text):
        folder = model.index(index.row(), 0).data()
        status.setCaption(f"<b>{text}</b> of {folder} (row {index.row() + 1}, link {link})")

    delegate.linkClicked.connect(clicked)
    intro.linkHovered.connect(lambda target: status.setCaption(target or "Click a link in the table."))

    buttons = QDialogButtonBox(QDialogButtonBox.StandardButton.Close)
    buttons.rejected.connect(dialog.reject)
    layout.addWidget(buttons)
    dialog.resize(460, 260)
    return dialog, table, delegate


def hover_link(table, delegate, row, column, link):
    """Moves the mouse over link N of a cell, as a user would."""
    area = table.visualRect(table.model().index(row, column))
    for y in range(area.top(), area.bottom()):
        for x in range(area.left(), area.right()):
            at = QPoint(x, y)
            move = QMouseEvent(QEvent.Type.MouseMove, at.toPointF(), table.viewport().mapToGlobal(at).toPointF(),
                               Qt.MouseButton.NoButton, Qt.MouseButton.NoButton, Qt.KeyboardModifier.NoModifier)
            QApplication.sendEvent(table.viewport(), move)
            if delegate.hoveredLink() == link:
                return


def main():
    parser = argparse.ArgumentParser(description="KxLabel from PyQt6")
    parser.add_argument("--screenshot", metavar="OUT.png", help="write a picture of the dialog and quit")
    args = parser.parse_args()
    if args.screenshot:
        os.environ["QT_QPA_PLATFORM"] = "offscreen"
    app = QApplication(sys.argv[:1])
    app.setFont(QFont("DejaVu Sans", 9))
    dialog, table, delegate = build_dialog()
    dialog.show()
    if not args.screenshot:
        return app.exec()
    table.selectRow(1)
    app.processEvents()
    hover_link(table, delegate, 0, 2, 2)
    app.processEvents()
    if not dialog.grab().save(args.screenshot):
        print(f"kxlabel_example: cannot write {args.screenshot}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
