# SPDX-License-Identifier: MIT
# kxlabel.TKxPanel: its flag property from Python's enum.Flag, the border
# it paints, its click, and its colour passed on to the labels it holds.
import pytest
from PyQt6.QtCore import QPoint, Qt
from PyQt6.QtGui import QColor
from PyQt6.QtTest import QTest

from kxlabel import TKxLabel, TKxPanel

Side = TKxPanel.BorderSide


def test_borders_are_flags_of_border_side(app):
    panel = TKxPanel(borders=Side.BorderLeft | Side.BorderTop)
    assert panel.borders() == Side.BorderLeft | Side.BorderTop
    assert panel.property("borders") == panel.borders()
    assert TKxPanel.AllBorders == Side.BorderLeft | Side.BorderTop | Side.BorderBottom | Side.BorderRight
    received = []
    panel.bordersChanged.connect(received.append)
    assert panel.setProperty("borders", Side.BorderRight)
    assert received == [Side.BorderRight] and panel.borders() == Side.BorderRight


@pytest.mark.parametrize(
    "borders,red_sides",
    [
        (TKxPanel.AllBorders, {"left", "top", "right", "bottom"}),
        (Side.BorderLeft | Side.BorderBottom, {"left", "bottom"}),
        (Side(0), set()),
    ],
    ids=["all", "left and bottom", "none"],
)
def test_panel_paints_its_fill_and_the_chosen_sides(app, borders, red_sides):
    panel = TKxPanel(color=QColor("white"), borderColor=QColor("red"), borderWidth=3, borders=borders)
    panel.resize(40, 30)
    image = panel.grab().toImage()
    probes = {"left": (1, 15), "top": (20, 1), "right": (38, 15), "bottom": (20, 28)}
    for side, (x, y) in probes.items():
        assert image.pixelColor(x, y) == QColor("red" if side in red_sides else "white"), side
    assert image.pixelColor(20, 15) == QColor("white")


def test_click_and_colour_for_the_children(app, settle):
    panel = TKxPanel(color=QColor("white"))
    label = TKxLabel("inside", panel, parentColor=True)
    panel.resize(100, 40)
    panel.show()
    settle()
    clicks = []
    panel.clicked.connect(lambda: clicks.append(True))
    QTest.mouseClick(panel, Qt.MouseButton.LeftButton, pos=panel.rect().bottomRight() - QPoint(2, 2))
    assert clicks == [True]
    panel.setColor(QColor("#336699"))
    assert label.color() == QColor("#336699")
    panel.close()
