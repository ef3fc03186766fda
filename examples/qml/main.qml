// SPDX-License-Identifier: MIT
// The markup label in Qt Quick: a settings page of wrapping labels with
// links beside Qt Quick Controls, and a ListView of 1000 labels. A click on
// a link shows in the status line at the bottom.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KxLabel

ApplicationWindow {
    id: window
    width: 860
    height: 520
    visible: true
    title: "KxLabel in Qt Quick"

    function clicked(where, index, text) {
        status.text = where + ": link " + index + ", <b>" + text + "</b>"
    }

    // The settings page: labels wrap at the column's width and their height
    // follows, as a Text's with wrapMode does.
    ColumnLayout {
        id: page
        x: 12
        y: 12
        width: 380
        spacing: 8

        KxLabel {
            text: "<fs:14><b>Sync</b></fs>"
        }
        KxLabel {
            Layout.fillWidth: true
            wrapMode: KxLabel.WordWrap
            text: "Keep your notes on every device you use. Notes are encrypted on this computer "
                  + "before they leave it, and only your devices hold the key; <a>how it works</a>."
            onLinkClicked: (index, text) => window.clicked("Sync", index, text)
        }
        RowLayout {
            Layout.fillWidth: true
            Switch {
                id: mobile
                checked: true
            }
            KxLabel {
                Layout.fillWidth: true
                wrapMode: KxLabel.WordWrap
                color: mobile.checked ? palette.windowText : palette.mid
                text: "<b>Over mobile data</b><br>Uses up to <b>50 MB</b> a month. <a>Change the limit</a>"
                onLinkClicked: (index, text) => window.clicked("Mobile data", index, text)
            }
        }
        KxLabel {
            objectName: "storage"
            Layout.fillWidth: true
            wrapMode: KxLabel.WordWrap
            text: "Storage<t:120><fc:clGreen><b>1.2 GB</b></fc> of 5 GB used<br>"
                  + "Attachments<t:120>0.8 GB<t:220><a>Manage</a> &bull; <a>Clean up</a>"
            onLinkClicked: (index, text) => window.clicked("Storage", index, text)
        }
        KxLabel {
            Layout.topMargin: 8
            text: "<fs:14><b>Privacy</b></fs>"
        }
        KxLabel {
            Layout.fillWidth: true
            wrapMode: KxLabel.WordWrap
            selectable: true
            keyboardLinks: true
            text: "Crash reports hold the <i>steps that led to the crash</i> and nothing you wrote. "
                  + "Read the <a>privacy policy</a> or <a>see a sample report</a>. This text can be "
                  + "selected and copied; Tab reaches its links."
            onLinkClicked: (index, text) => window.clicked("Privacy", index, text)
        }
        KxLabel {
            Layout.topMargin: 8
            text: "<fs:14><b>About</b></fs>"
        }
        KxLabel {
            Layout.fillWidth: true
            wrapMode: KxLabel.WordWrap
            text: "Version<t:120><b>2.4.1</b> <fc:clGray>(build 5120)</fc><br>"
                  + "Licence<t:120>MIT &bull; <a>third-party notices</a><br>"
                  + "Support<t:120><a>help pages</a> &bull; <a>report a problem</a>"
            onLinkClicked: (index, text) => window.clicked("About", index, text)
        }
    }

    // A list of labels: each row a label at the list's width.
    Frame {
        anchors.left: page.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        padding: 1

        ListView {
            anchors.fill: parent
            clip: true
            model: 1000
            reuseItems: true
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: entry
                required property int index
                width: ListView.view.width
                height: row.implicitHeight + 10
                color: index % 2 ? palette.alternateBase : palette.base
                KxLabel {
                    id: row
                    x: 8
                    y: 5
                    width: parent.width - 16
                    wrapMode: KxLabel.WordWrap
                    text: "<b>#" + (1000 - entry.index) + "</b> <fc:clGray>" + (entry.index % 60 + 1)
                          + " min ago</fc><t:150>"
                          + ["<fc:clGreen>passed</fc>", "<fc:clRed><b>failed</b></fc>",
                             "<fc:clOlive>running</fc>"][entry.index % 3]
                          + "<t:230><a>log</a> &bull; <a>changes</a>"
                    onLinkClicked: (link, text) => window.clicked("Row " + (entry.index + 1), link, text)
                }
            }
        }
    }

    footer: Item {
        implicitHeight: status.implicitHeight + 12
        KxLabel {
            id: status
            x: 12
            y: 4
            width: parent.width - 24
            wrapMode: KxLabel.WordWrap
            color: palette.mid
            text: "Click a link."
        }
    }
}
