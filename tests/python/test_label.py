# SPDX-License-Identifier: MIT
# kxlabel.TKxLabel as a Python application uses it: properties through the
# constructor's keywords, setProperty/property and their notify signals,
# links clicked and hovered with QTest, the link target resolver, a
# box layout's height for width, and subclasses whose overrides call super().
import gc
import pathlib
import re
import weakref

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QByteArray, QPoint, Qt
from PyQt6.QtGui import QColor, QFont, QImage, QPainter
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QLineEdit, QVBoxLayout, QWidget

import kxlabel
from kxlabel import TKxLabel

from conftest import SOURCE_DIR

PARAGRAPH = (
    "The quick brown fox jumps over the lazy dog while the five boxing wizards jump quickly and a "
    "wizard's job is to vex chumps quickly in fog; pack my box with five dozen liquor jugs."
)


def test_module_names_and_version():
    assert (kxlabel.KxLabel, kxlabel.KxPanel, kxlabel.KxItemDelegate, kxlabel.KxMarkupDocument) == (
        kxlabel.TKxLabel,
        kxlabel.TKxPanel,
        kxlabel.TKxItemDelegate,
        kxlabel.TKxMarkupDocument,
    )
    project = (pathlib.Path(SOURCE_DIR) / "CMakeLists.txt").read_text()
    assert kxlabel.__version__ == re.search(r"project\(KxLabel VERSION ([0-9.]+)", project).group(1)
    assert TKxLabel.staticMetaObject.className() == "kxqt::TKxLabel"


# One value of every kind of property type the label has: Python's and
# PyQt6's types in, the same values back from the getter and property().
PROPERTIES = [
    ("caption", "<b>bold</b> and <a>a link</a>"),
    ("captionUTF8", QByteArray("<i>caf\u00e9</i>".encode())),
    ("autoSizeWidth", False),
    ("maxWidth", 120),
    ("compressSpaces", True),
    ("textAlignment", Qt.AlignmentFlag.AlignRight),
    ("textDirection", Qt.LayoutDirection.RightToLeft),
    ("tabWidth", 4),
    ("lineBreaking", TKxLabel.LineBreaking.UnicodeBreaking),
    ("align", TKxLabel.Align.AlignTop),
    ("color", QColor("#123456")),
    ("linkColorHover", QColor(0, 128, 0)),
    ("linkFontNormal", QFont("DejaVu Sans", 12)),
    ("textFormat", Qt.TextFormat.MarkdownText),
    ("margin", 3),
    ("indent", 5),
    ("textInteractionFlags", Qt.TextInteractionFlag.LinksAccessibleByMouse | Qt.TextInteractionFlag.LinksAccessibleByKeyboard),
    ("selectable", True),
    ("keyboardLinks", True),
    ("openExternalLinks", True),
]


def _check(label, name, value):
    getter = getattr(label, name)()
    for got in (getter, label.property(name)):
        if isinstance(value, QFont):
            assert (got.family(), got.pointSize()) == (value.family(), value.pointSize())
        else:
            assert got == value


@pytest.mark.parametrize("name,value", PROPERTIES, ids=[p[0] for p in PROPERTIES])
def test_property_as_constructor_keyword(app, name, value):
    label = TKxLabel(**{name: value})
    _check(label, name, value)


@pytest.mark.parametrize("name,value", PROPERTIES, ids=[p[0] for p in PROPERTIES])
def test_set_property_emits_the_notify_signal(app, name, value):
    label = TKxLabel()
    meta = label.metaObject().property(label.metaObject().indexOfProperty(name))
    assert meta.hasNotifySignal()
    received = []
    getattr(label, bytes(meta.notifySignal().name()).decode()).connect(lambda *args: received.append(args))
    assert label.setProperty(name, value)
    _check(label, name, value)
    assert received, f"{name}: no {bytes(meta.notifySignal().name()).decode()}"


def test_constructor_takes_caption_parent_and_signals(app):
    window = QWidget()
    clicked = []
    label = TKxLabel("Read <a>the notes</a>", window, linkClicked=lambda n, text: clicked.append((n, text)))
    assert label.parent() is window and label.caption() == "Read <a>the notes</a>"
    assert label.activateLink(1) and clicked == [(1, "the notes")]
    assert not label.activateLink(2)
    with pytest.raises(TypeError, match="noSuchProperty"):
        TKxLabel(noSuchProperty=1)


@pytest.fixture
def shown(app, settle):
    """A shown window holding one label with two links."""
    window = QWidget()
    window.resize(400, 100)
    label = TKxLabel("Read <a>the notes</a> or <a>report a bug</a>.", window)
    label.move(10, 10)
    window.show()
    settle()
    yield window, label
    if not sip.isdeleted(window):
        window.close()


def test_click_on_a_link_with_qtest(shown):
    window, label = shown
    events = []
    label.clicked.connect(lambda: events.append("clicked"))
    label.linkClicked.connect(lambda n, text: events.append((n, text)))
    label.linkActivated.connect(lambda link: events.append(link))
    label.setLinkTarget(2, "https://example.org/bugs")

    QTest.mouseClick(label, Qt.MouseButton.LeftButton, pos=label.linkBounds(2).center())
    QTest.mouseClick(label, Qt.MouseButton.LeftButton, pos=label.linkBounds(1).center())
    QTest.mouseClick(label, Qt.MouseButton.RightButton, pos=label.linkBounds(1).center())
    assert events == [
        "clicked",
        (2, "report a bug"),
        "https://example.org/bugs",
        "clicked",
        (1, "the notes"),
        "the notes",
    ]


def test_hover_reports_both_forms_of_link_hovered(shown):
    window, label = shown
    by_target, by_number = [], []
    # label.linkHovered is QLabel's linkHovered(str); the label's own form
    # takes the link's number too.
    label.linkHovered.connect(by_target.append)
    label.linkHovered[int, str].connect(lambda n, text: by_number.append((n, text)))
    label.setLinkTarget(1, "notes.html")

    QTest.mouseMove(label, label.linkBounds(1).center())
    QTest.mouseMove(label, label.linkBounds(2).center())
    QTest.mouseMove(label, QPoint(label.width() - 1, label.height() - 1))
    assert by_target == ["notes.html", "report a bug", ""]
    assert by_number == [(1, "the notes"), (2, "report a bug"), (0, "")]


class Resolver:
    def __init__(self, answer):
        self.answer = answer
        self.asked = []

    def __call__(self, n, text):
        self.asked.append((n, text))
        if isinstance(self.answer, Exception):
            raise self.answer
        return self.answer


@pytest.mark.parametrize(
    "answer,target,error",
    [
        ("https://example.org/%s", "https://example.org/%s", None),
        (None, "", None),
        (ValueError("no target"), "", ValueError),
        (42, "", TypeError),
    ],
    ids=["str", "None", "raises", "not a str"],
)
def test_link_target_resolver(app, excepthook, answer, target, error):
    label = TKxLabel("<a>one</a> <a>two</a>")
    resolver = Resolver(answer % "two" if isinstance(answer, str) else answer)
    label.setLinkTargetResolver(resolver)
    assert label.linkTarget(2) == (target % "two" if "%s" in target else target)
    assert resolver.asked == [(2, "two")]
    # A target given to the link wins over the resolver.
    label.setLinkTarget(1, "first.html")
    assert label.linkTarget(1) == "first.html"
    assert [type(e) for e in excepthook] == ([error] if error else [])


def test_the_label_keeps_its_resolver_as_long_as_it_needs_it(app):
    label = TKxLabel("<a>one</a>")
    resolver = Resolver("kept")
    alive = weakref.ref(resolver)
    label.setLinkTargetResolver(resolver)
    del resolver
    gc.collect()
    assert label.linkTarget(1) == "kept"

    label.setLinkTargetResolver(None)
    gc.collect()
    assert alive() is None and label.linkTarget(1) == ""

    resolver = Resolver("again")
    alive = weakref.ref(resolver)
    label.setLinkTargetResolver(resolver)
    del resolver
    sip.delete(label)
    gc.collect()
    assert alive() is None


def test_box_layout_gives_the_label_its_height_for_width(app, settle):
    window = QWidget()
    layout = QVBoxLayout(window)
    label = TKxLabel(PARAGRAPH, wordWrap=True)
    edit = QLineEdit()
    layout.addWidget(label)
    layout.addWidget(edit)
    window.show()
    settle()
    assert label.hasHeightForWidth()
    heights = []
    for width in (600, 260, 420, 180):
        window.resize(width, window.heightForWidth(width))
        settle()
        assert label.height() == label.heightForWidth(label.width())
        assert 0 <= edit.geometry().top() - label.geometry().bottom() - 1 <= 12
        heights.append(label.height())
    # Narrower windows, more lines.
    assert heights[1] > heights[2] > heights[0] and heights[3] > heights[1]
    window.close()


def _has_text(image, background):
    return any(
        image.pixelColor(x, y) != background for y in range(image.height()) for x in range(image.width())
    )


def test_subclass_overrides_reach_the_label_through_super(shown, settle):
    window, _ = shown

    class Recording(TKxLabel):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, **kwargs)
            self.calls = []

        def mousePressEvent(self, event):
            self.calls.append("press")
            super().mousePressEvent(event)

        def mouseReleaseEvent(self, event):
            self.calls.append("release")
            super().mouseReleaseEvent(event)

        def paintEvent(self, event):
            self.calls.append("paint")
            super().paintEvent(event)

        def sizeHint(self):
            return super().sizeHint() + super().sizeHint()

    label = Recording("<a>link</a>", window, color=QColor("white"))
    label.show()
    settle()
    clicks = []
    label.linkClicked.connect(lambda n, text: clicks.append(n))
    QTest.mouseClick(label, Qt.MouseButton.LeftButton, pos=label.linkBounds(1).center())
    assert clicks == [1] and label.calls[-2:] == ["press", "release"]
    picture = label.grab().toImage()
    assert "paint" in label.calls and _has_text(picture, QColor("white"))
    assert label.sizeHint() == 2 * TKxLabel.sizeHint(label)


def test_paint_background_from_python(app):
    label = TKxLabel("text", color=QColor("white"))
    plain = label.grab().toImage()
    assert plain.pixelColor(0, 0) == QColor("white")
    sizes = []

    def paint(painter, width, height):
        sizes.append((width, height))
        painter.fillRect(0, 0, width, height, QColor("yellow"))

    # The label paints through the handler only while one is connected.
    label.paintBackground.connect(paint)
    assert label.grab().toImage().pixelColor(0, 0) == QColor("yellow")
    assert sizes[-1] == (label.width(), label.height())
    label.paintBackground.disconnect(paint)
    assert label.grab().toImage() == plain


def test_text_formats_and_qlabel_names(app):
    label = TKxLabel()
    label.setNum(42)
    assert label.text() == "42"
    label.setNum(2.5)
    assert label.text() == "2.5"
    label.setTextFormat(Qt.TextFormat.PlainText)
    label.setText("<b>as written</b>")
    assert not label.markupText() and label.visibleText() == "<b>as written</b>"
    label.resetTextFormat()
    assert label.markupText() and label.visibleText() == "as written"
    label.clear()
    assert label.text() == "" and label.linkNumbers() == []
    label.setCaption("<a>a</a> <a>b</a>")
    assert label.linkNumbers() == [1, 2] and label.linkText(2) == "b"


def test_selection_and_context_menu(app):
    label = TKxLabel("Copy <b>this</b> text", selectable=True)
    label.selectAll()
    assert label.hasSelectedText() and label.selectedText() == "Copy this text"
    assert '<span style="font-weight:bold">this</span>' in label.selectedHtml()
    label.setSelection(5, 4)
    assert label.selectedText() == "this" and label.selectionStart() == 5
    menu = label.createStandardContextMenu(QPoint(2, 2))
    assert [a.text().replace("&", "") for a in menu.actions() if a.text()][:2] == ["Copy", "Select All"]
    gone = []
    menu.destroyed.connect(lambda: gone.append(True))
    del menu
    gc.collect()
    assert gone == [True]
    label.setSelectable(False)
    assert label.createStandardContextMenu(QPoint(2, 2)) is None


def test_label_paints_onto_an_image_through_render(app):
    label = TKxLabel("<fc:clRed>red</fc>", color=QColor("white"))
    image = QImage(label.size(), QImage.Format.Format_ARGB32)
    image.fill(QColor("blue"))
    painter = QPainter(image)
    label.render(painter)
    painter.end()
    colours = {image.pixelColor(x, y).name() for y in range(image.height()) for x in range(image.width())}
    assert "#ffffff" in colours and "#ff0000" in colours and "#0000ff" not in colours


@pytest.mark.parametrize("cls", [kxlabel.TKxLabel, kxlabel.TKxPanel, kxlabel.TKxItemDelegate])
def test_every_signal_and_property_of_the_class_is_there(app, cls):
    # What the C++ class declares to Qt's meta-object system is what Python
    # sees: a signal added in C++ but not in its .sip file fails here.
    obj = cls()
    meta = obj.metaObject()
    signals = {
        bytes(meta.method(i).name()).decode()
        for i in range(meta.methodOffset(), meta.methodCount())
        if meta.method(i).methodType() == meta.method(i).MethodType.Signal
    }
    assert signals
    for name in signals:
        signal = getattr(obj, name, None)
        assert signal is not None and hasattr(signal, "connect"), f"{cls.__name__}.{name}"
    for i in range(meta.propertyOffset(), meta.propertyCount()):
        name = meta.property(i).name()
        assert hasattr(obj, name), f"{cls.__name__}.{name}()"
        assert obj.property(name) == getattr(obj, name)(), name
