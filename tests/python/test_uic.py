# SPDX-License-Identifier: MIT
# Forms with the label and the panel through PyQt6's uic, loaded at run time
# (loadUi) and compiled to Python (what pyuic6 writes): Designer's own form
# shows as designed, in Designer's property order and reversed, with the
# same pixels either way; enum and flag properties, a widget promoted
# without the namespace and a signal connected in the form all work.
import io
import pathlib
import runpy

import pytest
from PyQt6 import uic
from PyQt6.QtCore import QPoint, Qt
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QDialog, QLabel, QWidget

import kxlabel
from kxlabel import TKxLabel, TKxPanel

from conftest import FORMS, SOURCE_DIR, UIC_PLUGIN_DIR

DESIGNER_FORMS = pathlib.Path(SOURCE_DIR) / "tests" / "designer" / "forms"


def loaded(path, base):
    return uic.loadUi(str(path), base())


def compiled(path, base):
    code = io.StringIO()
    uic.compileUi(str(path), code)
    namespace = {}
    exec(compile(code.getvalue(), f"<pyuic6 {path.name}>", "exec"), namespace)
    assert "import kxlabel" in code.getvalue()
    form = base()
    ui = next(v for k, v in namespace.items() if k.startswith("Ui_"))()
    ui.setupUi(form)
    return form


HOW = {"loadUi": loaded, "pyuic6": compiled}


def show(form, settle):
    form.setAttribute(Qt.WidgetAttribute.WA_DontShowOnScreen)
    form.show()
    settle()
    return form


def test_designer_form_shows_as_designed_in_any_property_order(app, settle):
    pictures = {}
    for name in ("designed_form.ui", "designed_form_reversed.ui"):
        for how, make in HOW.items():
            form = show(make(DESIGNER_FORMS / name, QWidget), settle)
            where = f"{how} {name}"
            title, body, inner = (form.findChild(TKxLabel, n) for n in ("title", "body", "inner"))
            panel = form.findChild(TKxPanel, "panel")
            assert title.maxWidth() == 120 and title.tabWidth() == 4, where
            assert title.width() <= 120 and title.autoSizeWidth(), where
            # A wrapping label at its designed place and width, as high as
            # its text there, on more than one line.
            assert not body.autoSizeWidth() and body.compressSpaces(), where
            assert (body.pos(), body.width()) == (QPoint(10, 40), 300), where
            assert body.height() == body.heightForWidth(300) > body.heightForWidth(100000), where
            assert body.textAlignment() == Qt.AlignmentFlag.AlignHCenter, where
            assert panel.borders() == TKxPanel.BorderSide.BorderLeft | TKxPanel.BorderSide.BorderTop, where
            assert inner.parent() is panel and (inner.pos(), inner.width()) == (QPoint(8, 8), 200), where
            pictures[where] = form.grab().toImage()
            form.close()
    first = next(iter(pictures.values()))
    assert all(picture == first for picture in pictures.values()), list(pictures)


@pytest.mark.parametrize("how", list(HOW))
def test_enums_promotion_and_connections(app, settle, how):
    dialog = show(HOW[how](FORMS / "links_dialog.ui", QDialog), settle)
    intro, promoted, in_panel = (dialog.findChild(TKxLabel, n) for n in ("intro", "promoted", "inPanel"))
    panel = dialog.findChild(TKxPanel, "panel")
    assert intro.lineBreaking() == TKxLabel.LineBreaking.UnicodeBreaking
    assert type(promoted) is TKxLabel and promoted.visibleText() == "promoted from a plain widget"
    assert panel.borders() == TKxPanel.BorderSide.BorderBottom and panel.borderWidth() == 2
    # Placed over the whole panel; the height still follows the text.
    assert in_panel.align() == TKxLabel.Align.AlignClient
    assert (in_panel.pos(), in_panel.width()) == (panel.contentsRect().topLeft(), panel.contentsRect().width())
    # A dialog as high as its layout asks gives the wrapping label the
    # height of its text at its width.
    assert intro.hasHeightForWidth()
    dialog.resize(300, dialog.heightForWidth(300))
    settle()
    assert intro.height() == intro.heightForWidth(intro.width()) > intro.heightForWidth(100000)

    QTest.mouseClick(intro, Qt.MouseButton.LeftButton, pos=intro.linkBounds(1).center())
    assert dialog.findChild(QLabel, "status").text() == "the release notes"
    dialog.close()


def load_plugin():
    """The plugin as PyQt6's uic runs it."""
    plugin_globals = {"MODULE": 0, "CW_FILTER": 1, "MATCH": True, "NO_MATCH": False}
    plugin_locals = {}
    exec((UIC_PLUGIN_DIR / "kxlabel.py").read_text(), plugin_globals, plugin_locals)
    return plugin_locals


def test_plugin_names_every_enum_value_of_the_module():
    plugin = load_plugin()
    module, classes = plugin["moduleInformation"]()
    assert module == "kxlabel" and all(getattr(kxlabel, c.split(".")[-1]) for c in classes)
    for class_name in ("TKxLabel", "TKxPanel"):
        cls = getattr(kxlabel, class_name)
        enums = {
            name: tuple(member.name for member in value)
            for name, value in vars(cls).items()
            if isinstance(value, type) and issubclass(value, __import__("enum").Enum)
        }
        assert plugin["_ENUMS"][class_name] == enums, class_name


def test_pyuic6_writes_an_import_of_the_module(tmp_path):
    out = tmp_path / "ui_links.py"
    with open(out, "w") as f:
        uic.compileUi(str(FORMS / "links_dialog.ui"), f)
    text = out.read_text()
    assert "kxlabel.TKxLabel(parent=" in text
    assert "kxlabel.TKxLabel.LineBreaking.UnicodeBreaking" in text
    assert "kxlabel.TKxPanel.BorderSide.BorderBottom" in text
    assert runpy.run_path(str(out))["Ui_LinksDialog"]
