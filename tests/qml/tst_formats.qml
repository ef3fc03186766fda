// SPDX-License-Identifier: MIT
// The text formats a QML developer writes: the label's markup, plain
// text, the HTML of a rich-text Text or QLabel, Markdown, AutoText, also
// by Text's own enum values; links of HTML and Markdown carry their
// addresses and HTML links are underlined, as Text draws them.
import QtQuick
import QtTest
import KxLabel

Item {
    id: root
    width: 600
    height: 300

    KxLabel {
        id: label
        x: 10
        y: 10
        font.family: "DejaVu Sans"
        font.pointSize: 9
    }

    SignalSpy {
        id: activated
        target: label
        signalName: "linkActivated"
    }
    SignalSpy {
        id: formatChanged
        target: label
        signalName: "textFormatChanged"
    }

    TestCase {
        name: "Formats"
        when: windowShown

        function init() {
            label.textFormat = KxLabel.Markup
            label.text = ""
            activated.clear()
            formatChanged.clear()
        }

        function test_text_in_each_format_data() {
            return [
                {tag: "markup", format: KxLabel.Markup, text: "<b>bold</b> &amp; <a>more</a>",
                 visible: "bold & more", links: 1, target: ""},
                {tag: "plain", format: KxLabel.PlainText, text: "<b>bold</b> &amp; <a>more</a>",
                 visible: "<b>bold</b> &amp; <a>more</a>", links: 0},
                {tag: "html", format: KxLabel.RichText, text: "<p>A <b>bold</b> <a href=\"https://example.org/x\">link</a></p>",
                 visible: "A bold link", links: 1, target: "https://example.org/x"},
                {tag: "Text.RichText", format: Text.RichText, text: "x &lt; <a href=\"y\">y</a>",
                 visible: "x < y", links: 1, target: "y"},
                {tag: "Text.StyledText", format: Text.StyledText, text: "<i>i</i> <a href=\"s\">s</a>",
                 visible: "i s", links: 1, target: "s"},
                {tag: "markdown", format: KxLabel.MarkdownText, text: "Some **bold** and [a link](https://example.org/md)",
                 visible: "Some bold and a link", links: 1, target: "https://example.org/md"},
                {tag: "auto, rich", format: KxLabel.AutoText, text: "<b>rich</b> <a href=\"r\">r</a>",
                 visible: "rich r", links: 1, target: "r"},
                {tag: "auto, plain", format: KxLabel.AutoText, text: "1 < 2 & 3",
                 visible: "1 < 2 & 3", links: 0},
            ]
        }

        function test_text_in_each_format(data) {
            label.textFormat = data.format
            label.text = data.text
            compare(label.textFormat, data.format)
            compare(label.visibleText, data.visible)
            compare(label.linkCount, data.links)
            if (data.links === 0)
                return
            compare(label.linkTarget(1), data.target)
            // Clicking reports the address, or the link's text where the
            // text gives none.
            const r = label.linkRect(1)
            verify(r.width > 0)
            mouseClick(label, r.x + r.width / 2, r.y + r.height / 2)
            compare(activated.count, 1)
            compare(activated.signalArguments[0][0], data.target !== "" ? data.target : label.linkText(1))
            compare(label.linkAt(r.x + 1, r.y + 1), activated.signalArguments[0][0])
            mouseMove(root, 590, 290)
        }

        function test_a_format_change_reads_the_text_again() {
            label.text = "<b>a</b>\nb"
            compare(label.lineCount, 1)
            label.textFormat = KxLabel.PlainText
            compare(formatChanged.count, 1)
            compare(label.lineCount, 2)
            compare(label.visibleText, "<b>a</b>\nb")
            // A value that is no format leaves the format as it is.
            label.textFormat = 77
            compare(label.textFormat, KxLabel.PlainText)
            compare(formatChanged.count, 1)
        }

        function test_html_links_are_underlined_at_rest() {
            label.textFormat = KxLabel.RichText
            label.text = "<a href=\"u\">link</a>"
            verify(label.linkFont.underline)
            label.textFormat = KxLabel.Markup
            label.text = "<a>link</a>"
            verify(!label.linkFont.underline)
            verify(label.linkHoverFont.underline)
        }
    }
}
