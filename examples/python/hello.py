# SPDX-License-Identifier: MIT
import sys

from PyQt6.QtWidgets import QApplication, QLabel, QVBoxLayout, QWidget

from kxlabel import KxLabel

app = QApplication(sys.argv)
window = QWidget(windowTitle="Hello")
layout = QVBoxLayout(window)
label = KxLabel("<b>Hello</b> from <fc:clRed>Python</fc>: <a>this link</a> or <a>that one</a>.", wordWrap=True)
status = QLabel("Nothing clicked yet.")
label.linkClicked.connect(lambda number, text: status.setText(f"Link {number}: {text}"))
layout.addWidget(label)
layout.addWidget(status)
window.show()
sys.exit(app.exec())
