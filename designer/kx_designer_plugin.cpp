// SPDX-License-Identifier: MIT
#include "kx_designer_plugin.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

#include <utility>

#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"

namespace kxdesigner {
namespace {

// Describes two widgets to Qt Designer as plain data and wraps each description in an adapter
// object. Designer's queries are answered from the stored description, and its create call runs
// the factory lambda held there. The icons are painted as pixmaps while the descriptions are
// built, so a QGuiApplication must exist before the collection is constructed.
constexpr int kIconSize = 22;

// A white square with a blue frame, as a new panel looks.
QIcon PanelIcon() {
  QPixmap Picture(kIconSize, kIconSize);
  Picture.fill(Qt::white);
  QPainter Painter(&Picture);
  Painter.setPen(QPen(QColor(0, 0, 255), 2));
  // The 2-pixel pen is centred on the outline, so a rectangle from 1 to 21 puts ink from 0 to 22
  // and the frame fills the icon without being clipped.
  Painter.drawRect(1, 1, kIconSize - 2, kIconSize - 2);
  return QIcon(Picture);
}

// "Kx" in bold and a blue underlined stroke: formatted text with a link.
QIcon LabelIcon() {
  QPixmap Picture(kIconSize, kIconSize);
  // A new pixmap has undefined contents, so it must be filled even where the icon stays
  // see-through.
  Picture.fill(Qt::transparent);
  QPainter Painter(&Picture);
  QFont Font(QStringLiteral("Sans Serif"));
  // A pixel size keeps the text within its 12-pixel-high box whatever the screen's DPI.
  Font.setPixelSize(11);
  Font.setBold(true);
  Painter.setFont(Font);
  Painter.setPen(Qt::black);
  Painter.drawText(QRect(0, 1, kIconSize, 12), Qt::AlignCenter, QStringLiteral("Kx"));
  Painter.setPen(QPen(QColor(0, 0, 255), 2));
  Painter.drawLine(3, 17, kIconSize - 3, 17);
  return QIcon(Picture);
}

TWidgetDescription LabelDescription() {
  TWidgetDescription D;
  D.Name = QStringLiteral("kxqt::TKxLabel");
  D.IncludeFile = QStringLiteral("kxqt/kx_label_widget.h");
  D.ToolTip = QStringLiteral("Markup label");
  D.WhatsThis = QStringLiteral(
      "Shows a caption written in a small HTML-like markup (<b>, <i>, <fc:clRed>, <fs:12>, <a>, <br>, <t:n>, "
      "entities) as formatted, wrapped text with clickable links.");
  // The class here must equal D.Name. The caption is itself markup, so its tags are escaped once
  // for XML: &lt;b&gt; reaches the property as <b>. The multiline specification gives the caption
  // a multi-line editor in Designer.
  D.DomXml = QStringLiteral(
      "<ui language=\"c++\" displayname=\"TKxLabel\">\n"
      " <widget class=\"kxqt::TKxLabel\" name=\"kxLabel\">\n"
      "  <property name=\"caption\">\n"
      "   <string>&lt;b&gt;Kx&lt;/b&gt;Label with a &lt;a&gt;link&lt;/a&gt;</string>\n"
      "  </property>\n"
      " </widget>\n"
      " <customwidgets>\n"
      "  <customwidget>\n"
      "   <class>kxqt::TKxLabel</class>\n"
      "   <propertyspecifications>\n"
      "    <stringpropertyspecification name=\"caption\" type=\"multiline\"/>\n"
      "   </propertyspecifications>\n"
      "  </customwidget>\n"
      " </customwidgets>\n"
      "</ui>\n");
  D.Icon = LabelIcon();
  D.Create = [](QWidget* Parent) -> QWidget* { return new kxqt::TKxLabel(Parent); };
  return D;
}

TWidgetDescription PanelDescription() {
  TWidgetDescription D;
  D.Name = QStringLiteral("kxqt::TKxPanel");
  D.IncludeFile = QStringLiteral("kxqt/kx_panel.h");
  D.ToolTip = QStringLiteral("Bordered panel");
  D.WhatsThis = QStringLiteral(
      "A container filled with one colour, with a straight border line of a chosen width and colour along any "
      "of its four sides.");
  // Lets Designer drop other widgets into the panel; the label keeps the default, false.
  D.IsContainer = true;
  D.DomXml = QStringLiteral(
      "<ui language=\"c++\" displayname=\"TKxPanel\">\n"
      " <widget class=\"kxqt::TKxPanel\" name=\"kxPanel\">\n"
      "  <property name=\"geometry\">\n"
      "   <rect><x>0</x><y>0</y><width>120</width><height>80</height></rect>\n"
      "  </property>\n"
      " </widget>\n"
      "</ui>\n");
  D.Icon = PanelIcon();
  D.Create = [](QWidget* Parent) -> QWidget* { return new kxqt::TKxPanel(Parent); };
  return D;
}

}  // namespace

// Description.Create must hold a callable, because createWidget calls it unchecked and an empty
// std::function throws.
TWidgetInterface::TWidgetInterface(TWidgetDescription Description, QObject* Parent)
    : QObject(Parent), FDescription(std::move(Description)) {}

QString TWidgetInterface::group() const { return QStringLiteral("KxLabel"); }

// No setup is needed from the form editor, so only the flag that isInitialized reports changes.
void TWidgetInterface::initialize(QDesignerFormEditorInterface*) { FInitialized = true; }

TWidgetCollection::TWidgetCollection(QObject* Parent) : QObject(Parent) {
  // The collection owns the adapters as their QObject parent; FWidgets only lists them and deletes
  // nothing.
  FWidgets.append(new TWidgetInterface(LabelDescription(), this));
  FWidgets.append(new TWidgetInterface(PanelDescription(), this));
}

}  // namespace kxdesigner
