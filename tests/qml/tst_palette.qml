// SPDX-License-Identifier: MIT
// A dark palette: the text is painted in palette.windowText of the palette
// the label inherits (the markup's own colours stay), a change of the
// palette repaints, color overrides it, a disabled label takes the
// Disabled group and a selection the highlight colours.
import QtQuick
import QtTest
import KxLabel

Item {
    id: root
    width: 400
    height: 200
    palette.window: "#1e1e1e"
    palette.windowText: "#e6e6e6"
    palette.highlight: "#3d6fb4"
    palette.highlightedText: "#fff0a0"
    palette.disabled.windowText: "#7f7f7f"

    Rectangle {
        anchors.fill: parent
        color: root.palette.window
    }

    KxLabel {
        id: label
        x: 10
        y: 10
        font.family: "DejaVu Sans"
        font.pointSize: 14
        font.bold: true
        text: "Light <fc:clRed>red</fc>"
    }

    SignalSpy {
        id: colorChanges
        target: label
        signalName: "colorChanged"
    }

    TestCase {
        name: "Palette"
        when: windowShown

        function cleanupTestCase() {
            colorChanges.target = null
        }

        function init() {
            label.color = undefined  // reset: the palette's colour
            label.enabled = true
            label.selectable = false
            // (windowText sets every colour group's.)
            root.palette.windowText = "#e6e6e6"
            root.palette.disabled.windowText = "#7f7f7f"
            colorChanges.clear()
        }

        // How many of the label's pixels are exactly Color.
        function count(color) {
            const image = grabImage(label)
            let n = 0
            for (let y = 0; y < image.height; ++y)
                for (let x = 0; x < image.width; ++x)
                    if (Qt.colorEqual(image.pixel(x, y), color))
                        ++n
            return n
        }

        function test_text_is_painted_in_the_inherited_window_text() {
            compare(label.color, root.palette.windowText)
            verify(count("#e6e6e6") > 20)
            verify(count("#ff0000") > 20, "colours the markup names stay")
            compare(count("#000000"), 0)
        }

        function test_a_new_palette_repaints_the_text() {
            root.palette.windowText = "#ffd000"
            compare(label.color, "#ffd000")
            verify(colorChanges.count > 0)
            tryVerify(() => count("#ffd000") > 20)
            compare(count("#e6e6e6"), 0)
        }

        function test_color_wins_over_the_palette_until_reset() {
            label.color = "#ff4040"
            verify(count("#ff4040") > 20)
            root.palette.windowText = "#ffd000"
            compare(label.color, "#ff4040")
            compare(count("#ffd000"), 0)
            label.color = undefined
            compare(label.color, "#ffd000")
            verify(count("#ffd000") > 20)
        }

        function test_a_disabled_label_takes_the_disabled_colours() {
            label.enabled = false
            verify(count("#7f7f7f") > 20)
            compare(count("#e6e6e6"), 0)
        }

        function test_a_selection_shows_in_the_highlight_colours() {
            label.selectable = true
            label.selectAll()
            compare(label.selectedText, "Light red")
            verify(count("#fff0a0") > 20)
            verify(count("#3d6fb4") > 100)
            compare(count("#e6e6e6"), 0)
            label.deselect()
            compare(label.selectedText, "")
            verify(count("#e6e6e6") > 20)
        }
    }
}
