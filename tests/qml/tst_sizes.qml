// SPDX-License-Identifier: MIT
// Implicit sizes as Qt Quick's Text has them: an unwrapped label as large
// as its text, a wrapping one as wide as its text unwrapped and as high as
// its text at the width it is given, in a ColumnLayout beside a Text at
// several widths; the text placed by the alignments in a larger item.
import QtQuick
import QtQuick.Layouts
import QtTest
import KxLabel

Item {
    id: root
    width: 800
    height: 600

    readonly property string words: "Keep your notes on every device you use. Notes are encrypted on this "
        + "computer before they leave it, and only your devices hold the key; <a>how it works</a>."

    Component {
        id: plainComponent
        KxLabel {
            font.family: "DejaVu Sans"
            font.pointSize: 9
        }
    }

    Component {
        id: column
        ColumnLayout {
            id: columnRoot
            property string words
            property alias label: label
            property alias other: other
            spacing: 0
            KxLabel {
                id: label
                Layout.fillWidth: true
                wrapMode: KxLabel.WordWrap
                font.family: "DejaVu Sans"
                font.pointSize: 9
                text: columnRoot.words
            }
            Text {
                id: other
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font: label.font
                text: "Beside it, as a Text: " + columnRoot.words
            }
        }
    }

    TestCase {
        name: "Sizes"
        when: windowShown

        // A label in DejaVu Sans 9 with Properties; the words by default.
        function plain(properties) {
            return createTemporaryObject(plainComponent, root, Object.assign({text: root.words}, properties || {}))
        }

        function test_unwrapped_label_is_as_large_as_its_text() {
            const label = plain()
            verify(label.implicitWidth > 300)
            compare(label.lineCount, 1)
            compare(label.width, label.implicitWidth)
            compare(label.height, label.implicitHeight)
            compare(label.contentWidth, label.implicitWidth)
            compare(label.contentHeight, label.implicitHeight)
            // A line break makes two lines; the width is the longer line's.
            const oneLine = label.implicitHeight
            const wide = label.implicitWidth
            label.text = "short<br>" + root.words
            compare(label.lineCount, 2)
            compare(label.implicitHeight, 2 * oneLine)
            compare(label.implicitWidth, wide)
        }

        function test_empty_text_keeps_the_height_of_a_line() {
            const label = plain({text: ""})
            const line = plain({text: "x"}).implicitHeight
            compare(label.implicitWidth, 0)
            compare(label.implicitHeight, line)
        }

        function test_height_follows_the_width_in_a_column_layout_data() {
            return [{tag: "120 px", width: 120}, {tag: "250 px", width: 250}, {tag: "600 px", width: 600},
                    {tag: "wider than the text", width: 1400}]
        }

        function test_height_follows_the_width_in_a_column_layout(data) {
            const c = createTemporaryObject(column, root, {width: data.width, words: root.words})
            const label = c.label
            tryCompare(label, "height", label.implicitHeight)
            compare(label.width, data.width)
            // The natural width stays that of the text unwrapped, as Text's.
            const unwrapped = plain()
            compare(label.implicitWidth, unwrapped.implicitWidth)
            // The lines are those of the same text wrapping at maxWidth.
            const reference = plain({maxWidth: data.width})
            compare(label.lineCount, reference.lineCount)
            compare(label.implicitHeight, reference.implicitHeight)
            verify(label.contentWidth <= data.width)
            if (data.width < unwrapped.implicitWidth)
                verify(label.lineCount > 1)
            // The layout stacks it and the Text as it stacks two Texts.
            compare(c.other.y, label.height)
            tryCompare(c, "implicitHeight", label.implicitHeight + c.other.implicitHeight)
        }

        function test_resizing_the_layout_lays_the_text_out_again() {
            const c = createTemporaryObject(column, root, {width: 600, words: root.words})
            const label = c.label
            tryCompare(label, "height", label.implicitHeight)
            const lines = label.lineCount
            const height = label.height
            c.width = 150
            tryCompare(label, "height", label.implicitHeight)
            verify(label.lineCount > lines)
            verify(label.height > height)
            c.width = 600
            tryCompare(label, "height", height)
            compare(label.lineCount, lines)
        }

        function test_max_width_wraps_an_unwrapped_label() {
            const label = plain({maxWidth: 200})
            verify(label.implicitWidth <= 200)
            verify(label.lineCount > 2)
            // A wrapping label without a width of its own wraps there too.
            label.wrapMode = KxLabel.WordWrap
            verify(label.width <= 200)
            verify(label.lineCount > 2)
            label.maxWidth = 0
            label.wrapMode = KxLabel.NoWrap
            compare(label.lineCount, 1)
        }

        function test_texts_other_wrap_modes_wrap_at_the_width() {
            const label = plain({width: 200})
            label.wrapMode = Text.Wrap
            compare(label.wrapMode, KxLabel.WordWrap)
            verify(label.lineCount > 2)
            label.wrapMode = Text.NoWrap
            compare(label.wrapMode, KxLabel.NoWrap)
            compare(label.lineCount, 1)
        }

        function test_pixel_sizes_become_whole_points() {
            const sixteen = plain({text: "x", font: Qt.font({family: "DejaVu Sans", pixelSize: 16})})
            const twelve = plain({text: "x", font: Qt.font({family: "DejaVu Sans", pointSize: 12})})
            compare(sixteen.implicitHeight, twelve.implicitHeight)
            compare(sixteen.font.pixelSize, 16)  // the font as written
        }

        function test_alignment_places_the_text_in_a_larger_item_data() {
            return [{tag: "left top", h: KxLabel.AlignLeft, v: KxLabel.AlignTop, x: 0, y: 0},
                    {tag: "centre", h: KxLabel.AlignHCenter, v: KxLabel.AlignVCenter, x: 0.5, y: 0.5},
                    {tag: "right bottom", h: Text.AlignRight, v: Text.AlignBottom, x: 1, y: 1},
                    {tag: "right to left: left is the right edge", h: KxLabel.AlignLeft, v: KxLabel.AlignTop,
                     x: 1, y: 0, direction: Qt.RightToLeft}]
        }

        function test_alignment_places_the_text_in_a_larger_item(data) {
            const label = plain({text: "Read <a>the notes</a>"})
            if (data.direction !== undefined)
                label.textDirection = data.direction
            const w = label.implicitWidth
            const h = label.implicitHeight
            const atRest = label.linkRect(1)
            label.horizontalAlignment = data.h
            label.verticalAlignment = data.v
            label.width = w + 101
            label.height = h + 51
            const moved = label.linkRect(1)
            compare(moved.x - atRest.x, Math.round(Math.trunc(101 * data.x)))
            compare(moved.y - atRest.y, Math.round(Math.trunc(51 * data.y)))
            // Clicks find the link where it is drawn.
            compare(label.linkIndexAt(moved.x + 2, moved.y + 2), 1)
        }

        function test_plain_text_format_shows_markup_as_it_is() {
            const label = plain({text: "<b>bold</b> &amp; <a>more</a>"})
            compare(label.visibleText, "bold & more")
            compare(label.linkCount, 1)
            label.textFormat = KxLabel.PlainText
            compare(label.visibleText, "<b>bold</b> &amp; <a>more</a>")
            compare(label.linkCount, 0)
            label.text = "a\nb"
            compare(label.lineCount, 2)
        }
    }
}
