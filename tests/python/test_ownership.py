# SPDX-License-Identifier: MIT
# Who owns what between Python and Qt: a widget given a parent (or a
# layout) lives as long as the parent, whatever Python drops; one without a
# parent goes with its last Python reference; a widget deleted from inside
# its own signal handler, or by its parent, is gone once and only once.
import gc

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QPoint, Qt
from PyQt6.QtGui import QColor
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QTableView, QVBoxLayout, QWidget

from kxlabel import TKxItemDelegate, TKxLabel, TKxPanel


class Counted(TKxLabel):
    """A Python subclass with Python state: Qt must hand back this very
    object, not a new plain wrapper."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.clicks = []
        self.linkClicked.connect(lambda n, text: self.clicks.append(n))


def _destroyed_flag(obj):
    gone = []
    obj.destroyed.connect(lambda: gone.append(True))
    return gone


@pytest.mark.parametrize("adopt", ["parent", "layout", "setParent", "panel"])
def test_qt_keeps_a_child_that_python_dropped(app, settle, adopt):
    window = QWidget()
    window.resize(300, 80)
    if adopt == "parent":
        Counted("<a>link</a>", window, objectName="child")
    elif adopt == "layout":
        QVBoxLayout(window).addWidget(Counted("<a>link</a>", objectName="child"))
    elif adopt == "setParent":
        Counted("<a>link</a>", objectName="child").setParent(window)
    else:
        panel = TKxPanel(window)
        Counted("<a>link</a>", panel, objectName="child")
        del panel
    gc.collect()
    window.show()
    settle()

    label = window.findChild(TKxLabel, "child")
    assert isinstance(label, Counted)
    QTest.mouseClick(label, Qt.MouseButton.LeftButton, pos=label.linkBounds(1).center())
    assert label.clicks == [1]

    gone = _destroyed_flag(label)
    del label
    window.close()
    sip.delete(window)
    assert gone == [True]


def test_a_label_without_parent_goes_with_python(app):
    label = TKxLabel("alone")
    gone = _destroyed_flag(label)
    del label
    gc.collect()
    assert gone == [True]


def test_a_label_deleted_with_its_parent_raises_instead_of_crashing(app):
    window = QWidget()
    label = TKxLabel("child", window)
    delegate = TKxItemDelegate(window)
    sip.delete(window)
    for gone in (label, delegate):
        assert sip.isdeleted(gone)
    with pytest.raises(RuntimeError):
        label.caption()
    with pytest.raises(RuntimeError):
        delegate.textRole()
    # Python letting go afterwards frees nothing twice.
    del label, delegate
    gc.collect()


# Handlers of mouse signals may delete the label: nothing of it is touched
# afterwards (the sanitizer run checks that no freed memory is read).
@pytest.mark.parametrize("signal", ["clicked", "linkClicked", "linkActivated", "mouseUp"])
@pytest.mark.parametrize("how", ["sip.delete", "deleteLater"])
def test_a_handler_may_delete_the_label(app, settle, signal, how):
    window = QWidget()
    window.resize(300, 80)
    label = TKxLabel("Read <a>the notes</a>.", window)
    window.show()
    settle()
    gone = _destroyed_flag(label)
    later = []

    def handler(*args):
        if how == "sip.delete":
            sip.delete(label)
        else:
            label.deleteLater()

    getattr(label, signal).connect(handler)
    # What the label would emit after the deleting signal never comes.
    order = ["clicked", "linkClicked", "linkActivated", "mouseUp"]
    for after in order[order.index(signal) + 1 :]:
        getattr(label, after).connect(lambda *args, name=after: later.append(name))
    QTest.mouseClick(label, Qt.MouseButton.LeftButton, pos=label.linkBounds(1).center())
    settle()
    assert gone == [True] and sip.isdeleted(label)
    assert later == ([] if how == "sip.delete" else order[order.index(signal) + 1 :])
    assert window.findChild(TKxLabel) is None
    window.close()


def test_delegate_lives_with_its_view(app):
    view = QTableView()
    view.setItemDelegate(TKxItemDelegate(view, linkColorNormal=QColor("green")))
    gc.collect()
    delegate = view.itemDelegate()
    assert isinstance(delegate, TKxItemDelegate) and delegate.linkColorNormal() == QColor("green")
    gone = _destroyed_flag(delegate)
    del delegate
    sip.delete(view)
    assert gone == [True]


def test_buddy_is_kept_as_qlabel_keeps_it(app):
    label = TKxLabel("&Name", textFormat=Qt.TextFormat.PlainText)
    label.setBuddy(QWidget())
    gc.collect()
    assert label.buddy() is not None and not sip.isdeleted(label.buddy())


def test_context_menu_belongs_to_python_and_goes_with_the_label(app):
    # Python owns the menu (as QLineEdit's in PyQt6); it is also the label's
    # child, so the label takes it along, and Python letting go afterwards
    # frees nothing twice.
    label = TKxLabel("text", selectable=True)
    kept = label.createStandardContextMenu(QPoint(1, 1))
    assert kept.parent() is label
    gone = _destroyed_flag(label.createStandardContextMenu(QPoint(1, 1)))
    gc.collect()
    assert gone == [True]
    sip.delete(label)
    assert sip.isdeleted(kept)
    del kept
    gc.collect()
