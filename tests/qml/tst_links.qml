// SPDX-License-Identifier: MIT
// Links as an application meets them: a click by mouse reports the link's
// number and text, a press beside the links reaches the MouseArea below,
// hovering shows the hover font (which lays the text out again), and with
// keyboardLinks Tab walks the links and Enter or Space clicks them.
import QtQuick
import QtTest
import KxLabel

Item {
    id: root
    width: 600
    height: 300

    MouseArea {
        id: below
        anchors.fill: parent
        property int clicks: 0
        onClicked: clicks++
    }

    TextInput {
        id: before
        x: 10
        y: 200
        width: 100
        text: "before"
        activeFocusOnTab: true
    }

    KxLabel {
        id: label
        x: 20
        y: 20
        font.family: "DejaVu Sans"
        font.pointSize: 9
        text: "Read <a>the notes</a> or <a>report a problem</a>. <a>Last</a>"
    }

    TextInput {
        id: after
        x: 10
        y: 240
        width: 100
        text: "after"
        activeFocusOnTab: true
    }

    SignalSpy {
        id: clicked
        target: label
        signalName: "linkClicked"
    }
    SignalSpy {
        id: activated
        target: label
        signalName: "linkActivated"
    }
    SignalSpy {
        id: hovered
        target: label
        signalName: "linkHovered"
    }

    TestCase {
        name: "Links"
        when: windowShown

        function init() {
            label.text = "Read <a>the notes</a> or <a>report a problem</a>. <a>Last</a>"
            label.keyboardLinks = false
            label.enabled = true
            label.linkHoverFont = undefined  // reset: follows the text font again
            mouseMove(root, 590, 290)
            below.clicks = 0
            clicked.clear()
            activated.clear()
            hovered.clear()
        }

        function centre(index) {
            const r = label.linkRect(index)
            return Qt.point(r.x + r.width / 2, r.y + r.height / 2)
        }

        function test_a_click_on_a_link_reports_its_number_and_text() {
            for (let n = 1; n <= 3; ++n) {
                const p = centre(n)
                mouseClick(label, p.x, p.y)
                compare(clicked.count, n)
                compare(clicked.signalArguments[n - 1][0], n)
                compare(clicked.signalArguments[n - 1][1], label.linkText(n))
                compare(activated.signalArguments[n - 1][0], label.linkText(n))
            }
            compare(clicked.signalArguments[1][1], "report a problem")
            compare(below.clicks, 0)
        }

        function test_a_press_beside_the_links_reaches_what_lies_below() {
            mouseClick(label, 2, label.height / 2)
            compare(clicked.count, 0)
            compare(below.clicks, 1)
            // A label without links takes no press at all.
            label.text = "no links here"
            mouseClick(label, label.width / 2, label.height / 2)
            compare(below.clicks, 2)
        }

        function test_press_on_one_link_and_release_on_another_clicks_nothing() {
            const a = centre(1)
            const b = centre(2)
            mousePress(label, a.x, a.y)
            mouseMove(label, b.x, b.y)
            mouseRelease(label, b.x, b.y)
            compare(clicked.count, 0)
        }

        function test_hover_reports_the_link_under_the_mouse() {
            compare(label.hoveredLink, "")
            const p = centre(2)
            mouseMove(label, p.x, p.y)
            compare(label.hoveredLink, "report a problem")
            compare(label.hoveredLinkIndex, 2)
            compare(hovered.count, 1)
            compare(hovered.signalArguments[0][0], "report a problem")
            mouseMove(label, 2, label.height / 2)
            compare(label.hoveredLink, "")
            compare(label.hoveredLinkIndex, 0)
            compare(hovered.signalArguments[1][0], "")
        }

        function test_the_hover_font_lays_the_text_out_again() {
            label.linkHoverFont.pointSize = 14
            const width = label.implicitWidth
            const height = label.implicitHeight
            const second = label.linkRect(2)
            const p = centre(1)
            mouseMove(label, p.x, p.y)
            compare(label.hoveredLinkIndex, 1)
            verify(label.implicitWidth > width)
            verify(label.implicitHeight > height)
            compare(label.width, label.implicitWidth)
            verify(label.linkRect(2).x > second.x)
            // The hover font follows the text font in what is not written.
            compare(label.linkHoverFont.family, label.font.family)
            compare(label.linkHoverFont.underline, true)
            mouseMove(root, 590, 290)
            compare(label.hoveredLinkIndex, 0)
            compare(label.implicitWidth, width)
            compare(label.implicitHeight, height)
        }

        function test_tab_walks_the_links_and_enter_or_space_clicks_them() {
            label.keyboardLinks = true
            before.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(label.activeFocus)
            compare(label.focusedLink, 1)
            keyClick(Qt.Key_Tab)
            compare(label.focusedLink, 2)
            keyClick(Qt.Key_Return)
            compare(clicked.count, 1)
            compare(clicked.signalArguments[0][0], 2)
            keyClick(Qt.Key_Space)
            compare(clicked.count, 2)
            keyClick(Qt.Key_Tab)
            compare(label.focusedLink, 3)
            // Past the last link the focus goes on to the next item, and
            // back into the label at its last link.
            keyClick(Qt.Key_Tab)
            verify(after.activeFocus)
            compare(label.focusedLink, 0)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(label.activeFocus)
            compare(label.focusedLink, 3)
            keyClick(Qt.Key_Backtab)
            compare(label.focusedLink, 2)
        }

        function test_without_keyboard_links_the_label_is_no_tab_stop() {
            before.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(after.activeFocus)
            label.keyboardLinks = true
            label.text = "no links"
            before.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(after.activeFocus)
        }

        function test_a_disabled_label_neither_hovers_nor_clicks() {
            label.enabled = false
            const p = centre(1)
            mouseMove(label, p.x, p.y)
            mouseClick(label, p.x, p.y)
            compare(label.hoveredLinkIndex, 0)
            compare(clicked.count, 0)
            // activateLink still reports it, as for accessibility tools.
            verify(label.activateLink(2))
            compare(clicked.signalArguments[0][0], 2)
            verify(!label.activateLink(4))
        }

        function test_links_count_from_one_in_the_order_of_their_tags() {
            compare(label.linkCount, 3)
            label.text = "<a></a><a>second</a> and <a>third</a>"
            compare(label.linkCount, 3)
            compare(label.linkText(1), "")
            compare(label.linkText(2), "second")
            compare(label.linkText(4), "")
            const r = label.linkRect(3)
            compare(label.linkAt(r.x + 1, r.y + 1), "third")
            compare(label.linkIndexAt(r.x + 1, r.y + 1), 3)
            compare(label.linkIndexAt(-5, -5), 0)
        }
    }
}
