// SPDX-License-Identifier: MIT
// A ListView of 1000 labels, as in an application: scrolled by code, by
// the wheel and by a drag; its rows show their own texts at the heights
// their widths give, a link of a row scrolled to is clicked, and a drag
// that starts on a link flicks the list instead of clicking.
import QtQuick
import QtTest
import KxLabel

Item {
    id: root
    width: 400
    height: 300

    ListView {
        id: list
        width: root.width
        height: root.height
        model: 1000
        property int lastClicked: -1
        property string lastText
        delegate: KxLabel {
            id: row
            required property int index
            width: ListView.view.width
            wrapMode: KxLabel.WordWrap
            font.family: "DejaVu Sans"
            font.pointSize: 9
            text: "<b>Row " + index + "</b>" + (index % 7 === 0 ? " has a longer text that wraps onto more lines at"
                                                                  + " the width of the list" : "")
                  + " <a>open " + index + "</a>"
            onLinkClicked: (link, text) => {
                list.lastClicked = row.index
                list.lastText = text
            }
        }
    }

    TestCase {
        name: "ListView"
        when: windowShown

        function init() {
            list.reuseItems = false
            list.positionViewAtBeginning()
            list.lastClicked = -1
            waitForRendering(list)
        }

        function clickLinkOf(index) {
            const item = list.itemAtIndex(index)
            verify(item !== null, "row " + index + " is not shown")
            const r = item.linkRect(1)
            mouseClick(item, r.x + r.width / 2, r.y + r.height / 2)
        }

        function checkShownRows() {
            let shown = 0
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                if (item === null)
                    continue
                ++shown
                compare(item.linkText(1), "open " + i)
                compare(item.height, item.implicitHeight)
                compare(item.width, list.width)
                verify(item.lineCount >= (i % 7 === 0 ? 2 : 1))
            }
            verify(shown > 5)
        }

        function test_rows_scrolled_to_by_code_show_their_text_and_click() {
            checkShownRows()
            list.positionViewAtIndex(500, ListView.Beginning)
            waitForRendering(list)
            checkShownRows()
            clickLinkOf(501)
            compare(list.lastClicked, 501)
            compare(list.lastText, "open 501")
            list.positionViewAtEnd()
            waitForRendering(list)
            checkShownRows()
            clickLinkOf(999)
            compare(list.lastClicked, 999)
        }

        function test_reused_rows_take_their_new_text() {
            list.reuseItems = true
            for (let i = 0; i < 20; ++i) {
                list.contentY += 137
                waitForRendering(list)
            }
            checkShownRows()
            const first = list.indexAt(10, list.contentY + 2)
            clickLinkOf(first + 1)
            compare(list.lastClicked, first + 1)
        }

        function test_the_wheel_scrolls_over_labels() {
            const item = list.itemAtIndex(1)
            const r = item.linkRect(1)
            mouseWheel(item, r.x + 2, r.y + 2, 0, -360)
            tryVerify(() => list.contentY > 0)
            tryVerify(() => !list.moving)
            checkShownRows()
        }

        function test_a_drag_that_starts_on_a_link_flicks_and_clicks_nothing() {
            const item = list.itemAtIndex(3)
            const r = item.linkRect(1)
            const p = item.mapToItem(list, r.x + r.width / 2, r.y + r.height / 2)
            mousePress(list, p.x, p.y)
            for (let step = 1; step <= 10; ++step)
                mouseMove(list, p.x, p.y - step * 15)
            mouseRelease(list, p.x, p.y - 150)
            compare(list.lastClicked, -1)
            verify(list.contentY > 0)
            tryVerify(() => !list.moving)
        }

        function test_a_narrow_list_wraps_its_rows() {
            const wide = list.itemAtIndex(1).implicitHeight
            list.width = 70
            waitForRendering(list)
            verify(list.itemAtIndex(1).height > wide)
            checkShownRows()
            list.width = Qt.binding(() => root.width)
            waitForRendering(list)
            compare(list.itemAtIndex(1).height, wide)
        }
    }
}
