# SPDX-License-Identifier: MIT
# kxlabel.TKxMarkupDocument, markup painted with any QPainter: into a
# QImage at a point and into a rectangle, in its palette's colours, its
# size, links and formats, and copies that are independent.
import copy

import pytest
from PyQt6.QtCore import QPoint, QPointF, QRectF, Qt
from PyQt6.QtGui import QColor, QFont, QImage, QPainter, QPalette

from kxlabel import TKxLabel, TKxMarkupDocument

CAPTION = "<b>Bold</b> text with <a>a link</a>"


def painted(paint, size=(300, 60)):
    """The pixels a paint call leaves on a transparent image."""
    image = QImage(*size, QImage.Format.Format_ARGB32)
    image.fill(Qt.GlobalColor.transparent)
    painter = QPainter(image)
    paint(painter)
    painter.end()
    return image


def inked(image):
    """The bounding box of the pixels painted, as (left, top, right, bottom)."""
    points = [(x, y) for y in range(image.height()) for x in range(image.width()) if image.pixelColor(x, y).alpha()]
    if not points:
        return None
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def colours(image):
    return {image.pixelColor(x, y).name() for y in range(image.height()) for x in range(image.width())
            if image.pixelColor(x, y).alpha() == 255}


@pytest.fixture
def document(app):
    doc = TKxMarkupDocument(CAPTION)
    doc.setFont(QFont("DejaVu Sans", 9))
    return doc


def test_paints_inside_its_size_at_the_point(document):
    size = document.size()
    assert size.width() > 0 and size.height() > 0
    left, top, right, bottom = inked(painted(lambda p: document.paint(p, QPointF(20, 10))))
    assert 20 <= left and right < 20 + size.width() and 10 <= top and bottom < 10 + size.height()
    # The QPoint forms paint the same as the QPointF one.
    at_point = painted(lambda p: document.paint(p, QPoint(20, 10)))
    assert at_point == painted(lambda p: document.paint(p, QPointF(20, 10)))
    assert at_point == painted(lambda p: document.paint(p, QPoint(20, 10), document.palette()))


def test_colours_come_from_the_palette_and_the_link_colours(document):
    palette = QPalette()
    palette.setColor(QPalette.ColorRole.WindowText, QColor("#ff0000"))
    document.setLinkColors(QColor("#00ff00"), QColor("#0000ff"))
    seen = colours(painted(lambda p: document.paint(p, QPoint(0, 0), palette)))
    assert {"#ff0000", "#00ff00"} <= seen and "#0000ff" not in seen
    document.setHoveredLink(1)
    assert "#0000ff" in colours(painted(lambda p: document.paint(p, QPoint(0, 0), palette)))


def test_rectangle_places_the_text_by_the_alignment(document):
    rect = QRectF(0, 0, 300, 60)
    document.setAlignment(Qt.AlignmentFlag.AlignRight | Qt.AlignmentFlag.AlignBottom)
    left, top, right, bottom = inked(painted(lambda p: document.paint(p, rect)))
    at = document.positionIn(rect)
    assert at == QPointF(300 - document.size().width(), 60 - document.size().height())
    assert right >= 300 - 4 and bottom >= 60 - 6 and left >= at.x()


def test_links_wrapping_and_plain_text(document):
    assert document.linkCount() == 1 and document.linkText(1) == "a link"
    assert document.linkAt(QPoint(document.size().width() - 3, document.size().height() // 2)) == 1
    assert document.linkAt(QPoint(2, 2)) == 0
    assert document.plainText() == "Bold text with a link"
    one_line = document.size().height()
    assert document.heightForWidth(40) > one_line
    document.setTextWidth(40)
    assert document.size().height() == document.heightForWidth(40)


@pytest.mark.parametrize(
    "fmt,text,plain",
    [
        (TKxMarkupDocument.TextFormat.Markup, "<b>x</b> &amp;", "x &"),
        (TKxMarkupDocument.TextFormat.PlainText, "<b>x</b>", "<b>x</b>"),
        (Qt.TextFormat.RichText, "<p>x <i>y</i></p>", "x y"),
        (Qt.TextFormat.MarkdownText, "**x** [y](https://example.org)", "x y"),
    ],
    ids=["markup", "plain", "Qt rich text", "Qt markdown"],
)
def test_text_formats_by_both_names(app, fmt, text, plain):
    document = TKxMarkupDocument()
    document.setTextFormat(fmt)
    document.setText(text)
    assert document.plainText() == plain


def test_copies_are_independent(document):
    for other in (TKxMarkupDocument(document), copy.copy(document), copy.deepcopy(document)):
        other.setText("changed")
        assert document.text() == CAPTION and other.text() == "changed"
        assert other.font().family() == "DejaVu Sans"


def test_same_pixels_as_a_label_with_the_same_caption(document):
    label = TKxLabel(CAPTION, font=QFont("DejaVu Sans", 9), color=QColor("white"))
    label.adjustSize()
    from_label = label.grab().toImage().convertToFormat(QImage.Format.Format_ARGB32)
    document.setPalette(label.palette())

    def paint(painter):
        painter.fillRect(0, 0, label.width(), label.height(), QColor("white"))
        document.paint(painter, QPoint(0, 0))

    assert document.size() == label.size()
    assert painted(paint, (label.width(), label.height())) == from_label
