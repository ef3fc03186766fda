// SPDX-License-Identifier: MIT
// Selecting text as the widget does: a drag selects, a double click a word,
// the keyboard extends the selection once
// the label has the focus; a click on a link of a selectable label still
// clicks it, and a drag over a selectable label in a ListView selects
// rather than flicks.
import QtQuick
import QtTest
import KxLabel

Item {
    id: root
    width: 500
    height: 300

    KxLabel {
        id: label
        x: 10
        y: 10
        font.family: "DejaVu Sans"
        font.pointSize: 9
        selectable: true
        text: "First words here<br>second line with a <a>link</a>"
    }

    ListView {
        id: list
        x: 10
        y: 80
        width: 300
        height: 200
        model: 100
        delegate: KxLabel {
            required property int index
            selectable: true
            font.family: "DejaVu Sans"
            font.pointSize: 9
            text: "Selectable row number " + index
        }
    }

    SignalSpy {
        id: clicked
        target: label
        signalName: "linkClicked"
    }

    TestCase {
        name: "Selection"
        when: windowShown

        function init() {
            label.deselect()
            list.positionViewAtBeginning()
            clicked.clear()
        }

        function test_a_drag_selects_and_keys_extend_the_selection() {
            const h = label.height / 4
            mousePress(label, 1, h)
            mouseMove(label, 30, h)
            mouseMove(label, label.width / 2, h)
            mouseRelease(label, label.width / 2, h)
            verify(label.selectedText.length > 3)
            verify("First words here".startsWith(label.selectedText))
            compare(label.selectionStart, 0)
            compare(label.selectionEnd, label.selectedText.length)
            verify(label.activeFocus, "a click gives the focus, for the keys")
            const end = label.selectionEnd
            keyClick(Qt.Key_Right, Qt.ShiftModifier)
            compare(label.selectionEnd, end + 1)
            keyClick(Qt.Key_End, Qt.ShiftModifier)
            compare(label.selectedText, "First words here")
            keyClick(Qt.Key_A, Qt.ControlModifier)
            compare(label.selectedText, "First words here\nsecond line with a link")
            compare(label.visibleText, label.selectedText)
            keyClick(Qt.Key_Left)
            compare(label.selectedText, "")
        }

        // (A triple click, which needs the events' times, is a C++ test.)
        function test_a_double_click_selects_a_word() {
            mouseDoubleClickSequence(label, 50, label.height / 4)
            compare(label.selectedText, "words")
        }

        function test_a_click_on_a_link_still_clicks_it() {
            const r = label.linkRect(1)
            mouseClick(label, r.x + r.width / 2, r.y + r.height / 2)
            compare(clicked.count, 1)
            compare(label.selectedText, "")
        }

        function test_select_from_code() {
            label.select(6, 11)
            compare(label.selectedText, "words")
            label.selectAll()
            compare(label.selectionStart, 0)
            compare(label.selectionEnd, label.visibleText.length)
            label.selectable = false
            compare(label.selectedText, "")
            label.select(0, 3)
            compare(label.selectedText, "")
            label.selectable = true
        }

        function test_a_drag_over_a_selectable_row_selects_rather_than_flicks() {
            const row = list.itemAtIndex(2)
            const p = row.mapToItem(list, 2, row.height / 2)
            mousePress(list, p.x, p.y)
            for (let step = 1; step <= 8; ++step)
                mouseMove(list, p.x + step * 10, p.y - step * 10)
            mouseRelease(list, p.x + 80, p.y - 80)
            compare(list.contentY, 0)
            verify(row.selectedText.length > 0 || list.itemAtIndex(1).selectedText.length > 0
                   || list.itemAtIndex(0).selectedText.length > 0)
        }
    }
}
