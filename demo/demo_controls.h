// SPDX-License-Identifier: MIT
// The plain controls of the test tool's window that Qt has no exact
// counterpart for: a panel with a colour, a hidden picture holder, a Unicode
// memo with CR LF line ends and a scroll box with an explicit vertical range.
#pragma once

#include <QImage>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <functional>

#include "kxlabel/types.h"

namespace kxdemo {

// A flat panel filled with its colour (system colours resolve through the
// palette). Children are placed by hand at fixed positions.
class TPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit TPanel(QWidget* Parent, kx::TColor Color = kx::clBtnFace);
  kx::TColor Color() const { return FColor; }
  void SetColor(kx::TColor Value);

 private:
  void ApplyColor();
  kx::TColor FColor;
};

// Holds a picture; never shown.
class TImage final : public QWidget {
  Q_OBJECT

 public:
  explicit TImage(QWidget* Parent);
  const QImage& Picture() const { return FPicture; }
  void SetPicture(const QImage& Value) { FPicture = Value; }

 private:
  QImage FPicture;
};

// A multi-line Unicode text control. Text() gives the whole text with its
// lines separated by CR LF (no line break after the last line), exactly as
// typed otherwise (no-break spaces included); SetText() takes a text with
// CR LF, LF or CR line ends. OnChange runs after every change of the text,
// by the user or by SetText.
class TUnicodeMemo final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TUnicodeMemo(QWidget* Parent);
  QString Text() const;
  void SetText(const QString& Value);

  std::function<void()> OnChange;
};

// A scroll box whose vertical range is set from outside. Its client widget
// (Client()) is laid out over the viewport's width and the larger of the
// viewport's height and the range, and shifted up by the scroll position,
// so a child that fills the client scrolls through the whole range. No
// horizontal scrolling.
class TScrollBox final : public QScrollArea {
  Q_OBJECT

 public:
  explicit TScrollBox(QWidget* Parent);
  QWidget* Client() const { return FClient; }
  int VertRange() const { return FVertRange; }
  void SetVertRange(int Value);
  // The scroll bar keeps the position within 0 .. range - visible height.
  int VertPosition() const;
  void SetVertPosition(int Value);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void LayoutClient();
  QWidget* FClient = nullptr;
  int FVertRange = 0;
};

}  // namespace kxdemo
