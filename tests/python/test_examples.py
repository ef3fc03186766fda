# SPDX-License-Identifier: MIT
# The Python examples run as a user runs them: the example's picture in the
# documentation is what the code draws now, and the short example of
# docs/python.md is examples/python/hello.py, which works when clicked.
import os
import pathlib
import subprocess
import sys

from PyQt6.QtGui import QImage

from conftest import SOURCE_DIR

EXAMPLES = pathlib.Path(SOURCE_DIR) / "examples" / "python"
PICTURE = pathlib.Path(SOURCE_DIR) / "docs" / "images" / "python" / "kxlabel-example.png"


def run(*args):
    return subprocess.run([sys.executable, *args], capture_output=True, text=True, timeout=120, env=dict(os.environ))


def test_example_picture_in_the_docs_is_current(tmp_path):
    made = tmp_path / "kxlabel-example.png"
    result = run(str(EXAMPLES / "kxlabel_example.py"), "--screenshot", str(made))
    assert result.returncode == 0, result.stderr
    fresh = QImage(str(made)).convertToFormat(QImage.Format.Format_ARGB32)
    checked_in = QImage(str(PICTURE)).convertToFormat(QImage.Format.Format_ARGB32)
    assert not fresh.isNull() and not checked_in.isNull()
    assert fresh == checked_in, f"{PICTURE} is out of date: run scripts/make-doc-images.sh and check it in"


# Runs hello.py with QApplication.exec replaced by a click on its second
# link, after which the status line is printed.
CLICK_INSTEAD_OF_EXEC = """
import runpy, sys
from PyQt6.QtCore import Qt
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QApplication, QLabel
from kxlabel import KxLabel

def click(*args):
    app = QApplication.instance()
    (window,) = [w for w in app.topLevelWidgets() if w.isVisible()]
    QTest.qWaitForWindowExposed(window)
    label = window.findChild(KxLabel)
    # Wide enough for the text on one line, so that the middle of the
    # link's bounds is on the link.
    window.resize(640, window.heightForWidth(640))
    app.processEvents()
    QTest.mouseClick(label, Qt.MouseButton.LeftButton, pos=label.linkBounds(2).center())
    print(window.windowTitle(), label.height() == label.heightForWidth(label.width()), window.findChild(QLabel).text())
    return 0

QApplication.exec = click
runpy.run_path(sys.argv[1], run_name="__main__")
"""


def test_short_example_is_in_the_docs_and_runs():
    hello = (EXAMPLES / "hello.py").read_text()
    code = "".join(line for line in hello.splitlines(keepends=True) if not line.startswith("# SPDX"))
    assert code.strip() in (pathlib.Path(SOURCE_DIR) / "docs" / "python.md").read_text()
    result = run("-c", CLICK_INSTEAD_OF_EXEC, str(EXAMPLES / "hello.py"))
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip() == "Hello True Link 2: that one"
