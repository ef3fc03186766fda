// SPDX-License-Identifier: MIT
// The markup label in Qt Quick: loads main.qml, a settings page and a list
// of 1000 labels (see main.qml).
//
//   kxlabel-qml-example                      the window
//   kxlabel-qml-example --screenshot OUT.png off-screen: lays the window out,
//                                            hovers a link, writes a picture
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const char* Screenshot = nullptr;
  for (int I = 1; I < argc; ++I) {
    if (std::strcmp(argv[I], "--screenshot") == 0 && I + 1 < argc) {
      Screenshot = argv[++I];
    } else {
      std::fprintf(stderr, "usage: kxlabel-qml-example [--screenshot OUT.png]\n");
      return 2;
    }
  }
  if (Screenshot != nullptr) {
    // The same picture on any machine: off-screen, drawn by Qt Quick's
    // software renderer, in the Basic style, in the fonts the set-up installs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    qunsetenv("QT_SCALE_FACTOR");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  }
  QGuiApplication App(argc, argv);
  QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));

  QQmlApplicationEngine Engine;
#ifdef KX_QML_IMPORT_PATH
  // Built with the project: the module of this build.
  Engine.addImportPath(QStringLiteral(KX_QML_IMPORT_PATH));
#endif
  Engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
  if (Engine.rootObjects().isEmpty()) return 1;
  auto* Window = qobject_cast<QQuickWindow*>(Engine.rootObjects().constFirst());
  if (Window == nullptr) return 1;
  if (Screenshot == nullptr) return QGuiApplication::exec();

  // The mouse over the first link of the storage label.
  QCoreApplication::processEvents();
  auto* Storage = Window->findChild<QQuickItem*>(QStringLiteral("storage"));
  if (Storage != nullptr) {
    Window->grabWindow();  // lays the window out
    QRectF Link;
    QMetaObject::invokeMethod(Storage, "linkRect", Q_RETURN_ARG(QRectF, Link), Q_ARG(int, 1));
    const QPointF At = Storage->mapToScene(Link.center());
    QMouseEvent Move(QEvent::MouseMove, At, Window->mapToGlobal(At), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QGuiApplication::sendEvent(Window, &Move);
    QCoreApplication::processEvents();
  }
  if (!Window->grabWindow().save(QString::fromLocal8Bit(Screenshot))) {
    std::fprintf(stderr, "kxlabel-qml-example: cannot write %s\n", Screenshot);
    return 1;
  }
  return 0;
}
