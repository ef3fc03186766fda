// SPDX-License-Identifier: MIT
// The Qt Designer plugin as Designer uses it: the built plugin file is
// loaded with QPluginLoader and cast to the collection interface, both
// widgets are created through it and edited through their Q_PROPERTYs, and
// forms that use them are read back with QUiLoader (what Designer's preview
// and QUiLoader-based applications do).
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>
#include <string>

#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"

namespace {

// Both constants hold the full scoped class name, because the same string is compared with the
// plugin's name(), with the class attribute in its domXml() and with QUiLoader's list of available
// widgets.
const QString kLabelClass = QStringLiteral("kxqt::TKxLabel");
const QString kPanelClass = QStringLiteral("kxqt::TKxPanel");

// A QString cannot be streamed into a gtest message, so every text shown on failure passes through
// here.
std::string Str(const QString& S) { return S.toStdString(); }

// The plugin is loaded once for the suite and its pointers are shared by all tests through static
// members. A test gets its widgets by asking Find for the factory of a class and calling
// createWidget on it; only FormsWithBothWidgetsLoadBack goes through a QUiLoader of its own
// instead.
class DesignerPlugin : public ::testing::Test {
 protected:
  // Nothing is asserted here: if the file does not load, instance() gives null and qobject_cast
  // passes the null on, so the failure is left for SetUp to report.
  static void SetUpTestSuite() {
    Loader = new QPluginLoader(QStringLiteral(KX_DESIGNER_PLUGIN_PATH));
    Instance = Loader->instance();
    Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Instance);
  }

  // A fatal failure in SetUp makes gtest skip the test body, which is why the tests and Find may
  // use Collection without checking it. Instance is checked first so that a file that does not
  // load is told apart from one that loads but has the wrong interface.
  void SetUp() override {
    ASSERT_NE(Instance, nullptr) << "cannot load " << KX_DESIGNER_PLUGIN_PATH << ": " << Str(Loader->errorString());
    ASSERT_NE(Collection, nullptr) << "the plugin is no QDesignerCustomWidgetCollectionInterface";
  }

  // The comparison is exact, so the name must include its namespace. An unknown name gives null.
  static QDesignerCustomWidgetInterface* Find(const QString& Name) {
    for (QDesignerCustomWidgetInterface* W : Collection->customWidgets())
      if (W->name() == Name) return W;
    return nullptr;
  }

  static inline QPluginLoader* Loader = nullptr;
  static inline QObject* Instance = nullptr;
  static inline QDesignerCustomWidgetCollectionInterface* Collection = nullptr;
};

// The class attribute of the first <widget> element, or "" on a parse error.
QString DomWidgetClass(const QString& Xml) {
  // The reader runs to the end even after the class is found, since a fault further on must still
  // count: with the last closing tag missing, hasError() is true and the result is empty. atEnd()
  // also becomes true on an error, so the loop ends on malformed input. For a widget A that
  // contains a widget B the answer is A, because Class is filled only while it is empty.
  QXmlStreamReader Reader(Xml);
  QString Class;
  while (!Reader.atEnd()) {
    Reader.readNext();
    if (Reader.isStartElement() && Reader.name() == QLatin1String("widget") && Class.isEmpty())
      Class = Reader.attributes().value(QLatin1String("class")).toString();
  }
  return Reader.hasError() ? QString() : Class;
}

// QWidget::grab renders a widget that was never shown, so no test here has to open a window. The
// conversion gives pixel() one known format without alpha, whatever the pixmap used.
QImage Grab(QWidget& W) { return W.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST_F(DesignerPlugin, OffersBothWidgetsInTheKxLabelGroup) {
  const QList<QDesignerCustomWidgetInterface*> Widgets = Collection->customWidgets();
  ASSERT_EQ(Widgets.size(), 2);
  struct Expected {
    QString Name;
    QString Header;  // relative to the source tree
    bool Container;
  };
  // The order of this table does not matter, as each entry is looked up by name; the size check
  // above is what rules out a third widget.
  const Expected All[] = {
      {kLabelClass, QStringLiteral("platform/include/kxqt/kx_label_widget.h"), false},
      {kPanelClass, QStringLiteral("panel/include/kxqt/kx_panel.h"), true},
  };
  for (const Expected& E : All) {
    SCOPED_TRACE(Str(E.Name));
    QDesignerCustomWidgetInterface* W = Find(E.Name);
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->group(), QStringLiteral("KxLabel"));
    EXPECT_EQ(W->isContainer(), E.Container);
    // uic writes #include <includeFile()>: it must be the installed header.
    EXPECT_TRUE(E.Header.endsWith(W->includeFile())) << Str(W->includeFile());
    // Together with the suffix check this ties the include path to a real file: "kxqt/kx_panel.h"
    // ends "panel/include/kxqt/kx_panel.h", and that file must exist in the source tree.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(KX_SOURCE_DIR "/") + E.Header));
    EXPECT_FALSE(W->toolTip().isEmpty());
    EXPECT_FALSE(W->whatsThis().isEmpty());
    EXPECT_FALSE(W->icon().isNull());
    // The widget box entry is well-formed XML for this very class.
    EXPECT_EQ(DomWidgetClass(W->domXml()), E.Name) << Str(W->domXml());
    // Designer would pass its form editor here; the plugin has to accept null and still report
    // itself initialized.
    W->initialize(nullptr);
    EXPECT_TRUE(W->isInitialized());
  }
}

TEST_F(DesignerPlugin, CreatesBothWidgetsWithTheirDefaults) {
  QWidget Form;
  QWidget* L = Find(kLabelClass)->createWidget(&Form);
  auto* Label = qobject_cast<kxqt::TKxLabel*>(L);
  // qobject_cast compares meta-objects, so it succeeds only if the plugin and this test share one
  // copy of the class. The message prints the real class name: the right name beside a failed cast
  // points to two copies.
  ASSERT_NE(Label, nullptr) << (L != nullptr ? L->metaObject()->className() : "null");
  EXPECT_EQ(Label->parentWidget(), &Form);
  // The cast would also accept a subclass; the name check does not.
  EXPECT_STREQ(Label->metaObject()->className(), "kxqt::TKxLabel");
  EXPECT_TRUE(Label->property("autoSizeWidth").toBool());
  EXPECT_TRUE(Label->property("autoSizeHeight").toBool());
  EXPECT_EQ(Label->property("tabWidth").toInt(), 8);
  EXPECT_EQ(Label->property("maxWidth").toInt(), 0);
  EXPECT_EQ(Label->property("textAlignment").value<Qt::Alignment>(), Qt::AlignLeft);
  EXPECT_TRUE(Label->property("parentColor").toBool());

  QWidget* P = Find(kPanelClass)->createWidget(&Form);
  auto* Panel = qobject_cast<kxqt::TKxPanel*>(P);
  ASSERT_NE(Panel, nullptr) << (P != nullptr ? P->metaObject()->className() : "null");
  EXPECT_EQ(Panel->parentWidget(), &Form);
  EXPECT_EQ(Panel->property("color").value<QColor>(), QColor(255, 255, 255));
  EXPECT_EQ(Panel->property("borderColor").value<QColor>(), QColor(0, 0, 255));
  EXPECT_EQ(Panel->property("borderWidth").toInt(), 1);
  EXPECT_EQ(Panel->property("borders").value<kxqt::TKxPanel::BorderSides>(), kxqt::TKxPanel::AllBorders);
}

// Designer lists the designable properties and writes them through the
// meta-object; each write must reach the control.
TEST_F(DesignerPlugin, LabelPropertiesAreEditable) {
  QWidget Form;
  auto* Label = qobject_cast<kxqt::TKxLabel*>(Find(kLabelClass)->createWidget(&Form));
  ASSERT_NE(Label, nullptr);
  const QMetaObject* Meta = Label->metaObject();
  for (const char* Name : {"caption", "autoSizeWidth", "autoSizeHeight", "compressSpaces", "textAlignment", "tabWidth",
                           "maxWidth", "color", "parentColor", "parentFont", "linkFontNormal", "linkFontHover",
                           "linkColorNormal", "linkColorHover", "keyboardLinks", "selectable", "align"}) {
    SCOPED_TRACE(Name);
    // indexOfProperty gives -1 for an unknown name, so the assert must come before the index is
    // used.
    const int Index = Meta->indexOfProperty(Name);
    ASSERT_GE(Index, 0);
    EXPECT_TRUE(Meta->property(Index).isDesignable());
    EXPECT_TRUE(Meta->property(Index).isWritable());
  }
  // Read-only, and not a second copy of the caption.
  EXPECT_FALSE(Meta->property(Meta->indexOfProperty("textHeight")).isWritable());
  EXPECT_FALSE(Meta->property(Meta->indexOfProperty("captionUTF8")).isDesignable());
  EXPECT_FALSE(Meta->property(Meta->indexOfProperty("text")).isDesignable());
  // Every property that changes tells so.
  for (int I = Meta->propertyOffset(); I < Meta->propertyCount(); ++I)
    EXPECT_TRUE(Meta->property(I).hasNotifySignal()) << Meta->property(I).name();

  // setProperty returns false when the class declares no such property, and then merely adds a
  // dynamic one to the object. Asserting the result keeps a misspelt or removed property from
  // passing unnoticed.
  ASSERT_TRUE(Label->setProperty("caption", QStringLiteral("<b>Bold</b> and a <a>link</a>")));
  EXPECT_EQ(Label->caption(), QStringLiteral("<b>Bold</b> and a <a>link</a>"));
  // Links are counted from 1, and the text comes back without its tags.
  EXPECT_EQ(Label->linkText(1), QStringLiteral("link"));
  EXPECT_GT(Label->width(), 40);  // laid out: the width follows the text
  EXPECT_GT(Label->property("textHeight").toInt(), 0);

  // autoSizeWidth starts as true, tabWidth as 8 and maxWidth as 0, so the getters below match only
  // if these writes arrived.
  ASSERT_TRUE(Label->setProperty("autoSizeWidth", false));
  ASSERT_TRUE(Label->setProperty("compressSpaces", true));
  ASSERT_TRUE(Label->setProperty("tabWidth", 4));
  ASSERT_TRUE(Label->setProperty("maxWidth", 300));
  EXPECT_FALSE(Label->autoSizeWidth());
  EXPECT_TRUE(Label->compressSpaces());
  EXPECT_EQ(Label->tabWidth(), 4);
  EXPECT_EQ(Label->maxWidth(), 300);

  // Qt's alignment flags; the horizontal part counts.
  ASSERT_TRUE(
      Label->setProperty("textAlignment", QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignVCenter))));
  // AlignHCenter is 0x04 and AlignVCenter 0x80: 0x84 was written and 0x04 is to be read back.
  EXPECT_EQ(Label->textAlignment(), Qt::AlignHCenter);
  ASSERT_TRUE(Label->setProperty("textAlignment", QVariant::fromValue(Qt::Alignment(Qt::AlignRight))));
  EXPECT_EQ(Label->textAlignment(), Qt::AlignRight);
  // An enumeration can be written by key name, as here, or by number, as two lines further on; the
  // meta-object converts both.
  ASSERT_TRUE(Label->setProperty("align", QStringLiteral("AlignTop")));
  EXPECT_EQ(Label->align(), kxqt::TKxLabel::AlignTop);
  ASSERT_TRUE(Label->setProperty("align", int(kxqt::TKxLabel::AlignNone)));

  // A colour turns ParentColor off.
  ASSERT_TRUE(Label->setProperty("color", QColor(255, 128, 0)));
  EXPECT_EQ(Label->color(), QColor(255, 128, 0));
  EXPECT_FALSE(Label->parentColor());
  // Link fonts and colours.
  QFont Link(QStringLiteral("DejaVu Sans"), 13);
  // QFont remembers which attributes were set, and Link sets only family and size. Its own
  // underline() is false, so the true read below can only come from the label's hover style.
  ASSERT_TRUE(Label->setProperty("linkFontHover", Link));
  EXPECT_EQ(Label->linkFontHover().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(Label->linkFontHover().pointSize(), 13);
  EXPECT_TRUE(Label->linkFontHover().underline());  // not written: the hover style stays
  ASSERT_TRUE(Label->setProperty("linkColorNormal", QColor(0, 128, 0)));
  EXPECT_EQ(Label->linkColorNormal(), QColor(0, 128, 0));
  // The text colour is read again to show that writing a link colour leaves it alone.
  EXPECT_EQ(Label->property("color").value<QColor>(), QColor(255, 128, 0));
  ASSERT_TRUE(Label->setProperty("parentFont", false));
  EXPECT_FALSE(Label->parentFont());
}

TEST_F(DesignerPlugin, PanelPropertiesAreEditableAndDrawn) {
  QWidget Form;
  auto* Panel = qobject_cast<kxqt::TKxPanel*>(Find(kPanelClass)->createWidget(&Form));
  ASSERT_NE(Panel, nullptr);
  const QMetaObject* Meta = Panel->metaObject();
  for (const char* Name : {"color", "parentColor", "borderColor", "borderWidth", "borders"}) {
    SCOPED_TRACE(Name);
    const int Index = Meta->indexOfProperty(Name);
    ASSERT_GE(Index, 0);
    EXPECT_TRUE(Meta->property(Index).isDesignable());
    EXPECT_TRUE(Meta->property(Index).isWritable());
  }
  // The sides are flags with their own names, as the property editor shows them.
  const QMetaProperty Borders = Meta->property(Meta->indexOfProperty("borders"));
  ASSERT_TRUE(Borders.isFlagType());
  // valueToKeys joins the names of the set flags. The whole string is compared, so the order of
  // the sides counts too, and AllBorders must come out as its four sides.
  EXPECT_EQ(QString::fromLatin1(Borders.enumerator().valueToKeys(kxqt::TKxPanel::AllBorders)),
            QStringLiteral("BorderLeft|BorderTop|BorderBottom|BorderRight"));

  Panel->resize(24, 24);
  // Green and red differ from the default white and blue, so a write that is lost shows in the
  // pixels as well as in the getters.
  ASSERT_TRUE(Panel->setProperty("color", QColor(0, 255, 0)));
  ASSERT_TRUE(Panel->setProperty("borderColor", QColor(255, 0, 0)));
  ASSERT_TRUE(Panel->setProperty("borderWidth", 3));
  ASSERT_TRUE(Panel->setProperty("borders", int(kxqt::TKxPanel::BorderRight)));
  EXPECT_EQ(Panel->color(), QColor(0, 255, 0));
  EXPECT_EQ(Panel->borderColor(), QColor(255, 0, 0));
  EXPECT_EQ(Panel->borderWidth(), 3);
  EXPECT_EQ(Panel->borders(), kxqt::TKxPanel::BorderRight);

  // Only the right side: a band of three pixels, x = 21 to 23.
  const QImage Image = Grab(*Panel);
  // grab() scales with the device pixel ratio. The coordinates below are widget coordinates only
  // at ratio 1, so any other size stops the test here.
  ASSERT_EQ(Image.size(), QSize(24, 24));
  // The first and last rows prove that no top or bottom border is drawn and that the right band
  // runs the full height.
  for (int Y : {0, 12, 23}) {
    SCOPED_TRACE(Y);
    EXPECT_EQ(QColor(Image.pixel(0, Y)), QColor(0, 255, 0));
    // Column 20 is the last one before the band, which starts at 24 - 3 = 21.
    EXPECT_EQ(QColor(Image.pixel(20, Y)), QColor(0, 255, 0));
    for (int X = 21; X <= 23; ++X) EXPECT_EQ(QColor(Image.pixel(X, Y)), QColor(255, 0, 0)) << X;
  }

  // Flags can also be written as key names, in the form valueToKeys returns them.
  ASSERT_TRUE(Panel->setProperty("borders", QStringLiteral("BorderLeft|BorderTop")));
  EXPECT_EQ(Panel->borders(), kxqt::TKxPanel::BorderLeft | kxqt::TKxPanel::BorderTop);
}

// A form as Designer saves it, with both widgets and non-default values of
// every kind of property (string, enumeration, flags, colour, number).
constexpr char kForm[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>300</width><height>200</height></rect></property>
  <widget class="kxqt::TKxPanel" name="panel">
   <property name="geometry"><rect><x>10</x><y>10</y><width>200</width><height>100</height></rect></property>
   <property name="borderColor"><color><red>255</red><green>0</green><blue>0</blue></color></property>
   <property name="borderWidth"><number>2</number></property>
   <property name="borders"><set>kxqt::TKxPanel::BorderLeft|kxqt::TKxPanel::BorderRight</set></property>
   <widget class="kxqt::TKxLabel" name="label">
    <property name="geometry"><rect><x>5</x><y>5</y><width>100</width><height>13</height></rect></property>
    <property name="caption"><string>&lt;fc:clRed&gt;Hello&lt;/fc&gt; &lt;a&gt;world&lt;/a&gt;</string></property>
    <property name="textAlignment"><set>Qt::AlignHCenter</set></property>
    <property name="tabWidth"><number>3</number></property>
    <property name="color"><color><red>255</red><green>255</green><blue>0</blue></color></property>
   </widget>
  </widget>
 </widget>
 <customwidgets>
  <customwidget><class>kxqt::TKxPanel</class><extends>QWidget</extends>
   <header>kxqt/kx_panel.h</header><container>1</container></customwidget>
  <customwidget><class>kxqt::TKxLabel</class><extends>QWidget</extends>
   <header>kxqt/kx_label_widget.h</header></customwidget>
 </customwidgets>
</ui>
)";

TEST_F(DesignerPlugin, FormsWithBothWidgetsLoadBack) {
  QUiLoader Loader;
  // Dropping the default paths leaves the built plugin's directory as the only source, so an
  // installed copy cannot stand in for it. QUiLoader takes directories, hence absolutePath() and
  // not the file itself.
  Loader.clearPluginPaths();
  Loader.addPluginPath(QFileInfo(QStringLiteral(KX_DESIGNER_PLUGIN_PATH)).absolutePath());
  const QStringList Available = Loader.availableWidgets();
  // Checked before loading, because QUiLoader replaces a class it does not know by the base class
  // the form names. The form would then still load, and the fault would show only later as a
  // missing child.
  ASSERT_TRUE(Available.contains(kLabelClass)) << Str(Available.join(' '));
  ASSERT_TRUE(Available.contains(kPanelClass));

  QByteArray Xml(kForm);
  // The buffer works on Xml itself, so Xml has to outlive it.
  QBuffer Buffer(&Xml);
  ASSERT_TRUE(Buffer.open(QIODevice::ReadOnly));
  // Loaded without a parent, the form belongs to the caller; deleting it deletes the panel and the
  // label with it.
  const std::unique_ptr<QWidget> Form(Loader.load(&Buffer));
  ASSERT_NE(Form, nullptr) << Str(Loader.errorString());

  auto* Panel = Form->findChild<kxqt::TKxPanel*>(QStringLiteral("panel"));
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(Panel->borderColor(), QColor(255, 0, 0));
  EXPECT_EQ(Panel->borderWidth(), 2);
  EXPECT_EQ(Panel->borders(), kxqt::TKxPanel::BorderLeft | kxqt::TKxPanel::BorderRight);

  // findChild searches all levels, so the label is found from the form although it sits inside the
  // panel. The parent check below proves the nesting.
  auto* Label = Form->findChild<kxqt::TKxLabel*>(QStringLiteral("label"));
  ASSERT_NE(Label, nullptr);
  EXPECT_EQ(Label->parentWidget(), Panel);
  // The place from the form is kept although the caption came after it.
  EXPECT_EQ(Label->pos(), QPoint(5, 5));
  EXPECT_EQ(Label->x(), 5);
  EXPECT_EQ(Label->caption(), QStringLiteral("<fc:clRed>Hello</fc> <a>world</a>"));
  EXPECT_EQ(Label->linkText(1), QStringLiteral("world"));
  EXPECT_EQ(Label->textAlignment(), Qt::AlignHCenter);
  EXPECT_EQ(Label->tabWidth(), 3);
  EXPECT_EQ(Label->color(), QColor(255, 255, 0));
  EXPECT_FALSE(Label->parentColor());

  // The label paints its caption on its own colour: red text on yellow.
  const QImage Image = Grab(*Label);
  int Red = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) {
      const QColor C(Image.pixel(X, Y));
      // Smoothed glyph edges blend red into the yellow ground: pure red (255, 0, 0) counts, while
      // a half blend such as (255, 128, 0) and the ground (255, 255, 0) fail the green limit.
      if (C.red() > 200 && C.green() < 80 && C.blue() < 80) ++Red;
    }
  // A low bound and not an exact count, since the number of red pixels depends on the font.
  EXPECT_GT(Red, 10);
  EXPECT_EQ(QColor(Image.pixel(0, 0)), QColor(255, 255, 0));
}

}  // namespace

int main(int argc, char** argv) {
  // QApplication reads this variable when it is constructed, so it must be set before. A platform
  // chosen by the caller is kept; otherwise the tests run without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Widgets need a living QApplication. The plugin is loaded and the widgets are created inside
  // RUN_ALL_TESTS, so App has to exist first and last until it returns.
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
