# SPDX-License-Identifier: MIT
# One QApplication for the whole run, on the offscreen platform, with the
# project's test fonts registered first (as the C++ Qt tests do), and the
# uic widget plugin of the source tree where PyQt6's uic looks for plugins.
import atexit
import gc
import os
import pathlib
import shutil
import sys

import pytest

import tempfile

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
# Qt wants a private runtime folder; without one it warns at start.
if not os.environ.get("XDG_RUNTIME_DIR"):
    os.environ["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="kxlabel-runtime-")
    atexit.register(shutil.rmtree, os.environ["XDG_RUNTIME_DIR"], True)

from PyQt6 import uic  # noqa: E402
from PyQt6.QtCore import QCoreApplication, QEvent  # noqa: E402
from PyQt6.QtGui import QFontDatabase  # noqa: E402
from PyQt6.QtWidgets import QApplication  # noqa: E402

SOURCE_DIR = pathlib.Path(os.environ.get("KX_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
FORMS = pathlib.Path(__file__).resolve().parent / "forms"
UIC_PLUGIN_DIR = SOURCE_DIR / "python" / "uic"
FONT_FILES = (
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
)

if str(UIC_PLUGIN_DIR) not in uic.widgetPluginPath:
    uic.widgetPluginPath.insert(0, str(UIC_PLUGIN_DIR))


@pytest.fixture(scope="session")
def app():
    application = QApplication.instance() or QApplication(sys.argv[:1])
    for font in FONT_FILES:
        assert QFontDatabase.addApplicationFont(font) >= 0, f"cannot load the test font {font}; run scripts/setup.sh"
    yield application


@pytest.fixture
def settle(app):
    """Runs what Qt has queued (layouts, deferred deletes, paints)."""

    def run():
        for _ in range(3):
            QCoreApplication.sendPostedEvents(None, 0)
            QCoreApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete.value)
            app.processEvents()

    return run


@pytest.fixture
def excepthook(monkeypatch):
    """Collects exceptions that PyQt6 reports from Python code called by
    C++ (slots, virtuals, the link target resolver); without a hook of its
    own PyQt6 aborts the process on them."""
    raised = []
    monkeypatch.setattr(sys, "excepthook", lambda kind, value, tb: raised.append(value))
    return raised


@pytest.fixture(autouse=True)
def _collect():
    yield
    gc.collect()
