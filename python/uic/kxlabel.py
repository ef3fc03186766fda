# SPDX-License-Identifier: MIT
# The PyQt6 uic widget plugin of the kxlabel module: PyQt6.uic.loadUi() and
# pyuic6 create kxqt::TKxLabel and kxqt::TKxPanel of a form (as Qt Designer
# writes them, or promoted without the namespace) from kxlabel, and read
# the values of their enum and flag properties.
#
# PyQt6's uic runs this file itself (it is installed into its widget-plugins
# folder) and calls moduleInformation(); it imports nothing of kxlabel until
# a form holds one of its widgets.

pluginType = MODULE  # noqa: F821 (uic puts MODULE into the plugin's namespace)

# Designer writes an enum value as kxqt::TKxPanel::BorderLeft; PyQt6's enums
# are scoped, so uic needs the enum's own name between the class and the
# value, as its EnumMap gives it for Qt's. tests/python checks this table
# against the module.
_ENUMS = {
    "TKxLabel": {
        "Align": ("AlignNone", "AlignTop", "AlignClient"),
        "LineBreaking": ("WhiteSpaceBreaking", "UnicodeBreaking"),
    },
    "TKxPanel": {
        "BorderSide": ("BorderLeft", "BorderTop", "BorderBottom", "BorderRight"),
    },
}

try:
    from PyQt6.uic.enum_map import EnumMap as _EnumMap
except ImportError:  # another layout of uic: the widgets still load
    _EnumMap = {}

for _class, _enums in _ENUMS.items():
    for _enum, _values in _enums.items():
        for _value in _values:
            _target = "kxqt.%s::%s::%s" % (_class, _enum, _value)
            _EnumMap["kxqt::%s::%s" % (_class, _value)] = _target
            _EnumMap["%s::%s" % (_class, _value)] = _target


def moduleInformation():
    # uic turns kxqt::TKxLabel into kxqt.TKxLabel, and takes the class from
    # the module under the name after the last dot.
    return "kxlabel", ("kxqt.TKxLabel", "kxqt.TKxPanel", "TKxLabel", "TKxPanel")
