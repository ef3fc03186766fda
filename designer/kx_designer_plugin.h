// SPDX-License-Identifier: MIT
// The Qt Designer plugin of KxLabel: one collection with the label and the
// panel. Designer loads it from its plugin folder (designer/ under a Qt
// plugin path), lists both widgets in the group "KxLabel" and edits their
// Q_PROPERTYs; uic then writes code that includes the widgets' headers and
// calls their Qt-style setters.
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

namespace kxdesigner {

// What Designer is told about one widget class.
struct TWidgetDescription {
  QString Name;         // the full C++ class name, as uic writes it
  QString IncludeFile;  // as #include <...> in generated code
  QString ToolTip;
  QString WhatsThis;
  bool IsContainer = false;
  QString DomXml;  // the widget as dropped from the widget box
  QIcon Icon;
  std::function<QWidget*(QWidget* Parent)> Create;
};

class TWidgetInterface : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  TWidgetInterface(TWidgetDescription Description, QObject* Parent);

  QString name() const override { return FDescription.Name; }
  QString group() const override;
  QString toolTip() const override { return FDescription.ToolTip; }
  QString whatsThis() const override { return FDescription.WhatsThis; }
  QString includeFile() const override { return FDescription.IncludeFile; }
  QIcon icon() const override { return FDescription.Icon; }
  bool isContainer() const override { return FDescription.IsContainer; }
  QWidget* createWidget(QWidget* Parent) override { return FDescription.Create(Parent); }
  bool isInitialized() const override { return FInitialized; }
  void initialize(QDesignerFormEditorInterface* Core) override;
  QString domXml() const override { return FDescription.DomXml; }

 private:
  TWidgetDescription FDescription;
  bool FInitialized = false;
};

class TWidgetCollection : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

 public:
  explicit TWidgetCollection(QObject* Parent = nullptr);

  QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return FWidgets; }

 private:
  QList<QDesignerCustomWidgetInterface*> FWidgets;
};

}  // namespace kxdesigner
