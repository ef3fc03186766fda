// SPDX-License-Identifier: MIT
// Helpers for the test tool's tests: dialogs that answer themselves, a form
// shown on the current platform, pixels and synthetic input.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "demo_dialogs.h"
#include "kxlabel/types.h"
#include "main_form.h"

namespace kxdemotest {

// Answers every dialog from its fields: a value means OK with that value,
// nothing means Cancel. Records what each dialog was started with.
class TFakeDialogs final : public kxdemo::IDemoDialogs {
 public:
  bool ExecuteColorDialog(QWidget* Parent, kx::TColor& Color) override;
  bool ExecuteFontDialog(QWidget* Parent, kx::TFont& Font) override;
  void ShowMessage(QWidget* Parent, const QString& Text) override;
  bool AskPicturePath(QWidget* Parent, QString& Path) override;

  std::optional<kx::TColor> ColorAnswer;
  std::optional<QString> PathAnswer;
  std::optional<kx::TFont> FontAnswer;
  std::vector<kx::TColor> ColorsAsked;
  std::vector<kx::TFont> FontsAsked;
  std::vector<QString> Messages;
};

// A test tool window with fake dialogs, shown and exposed.
struct TShownForm {
  TShownForm();
  ~TShownForm();
  TFakeDialogs Dialogs;
  std::unique_ptr<kxdemo::TMainForm> Form;
};

// The widget as painted, in a plain 32-bit format.
QImage Grab(QWidget& Widget);
QRect ToQRect(const kx::TRect& R);
// The box of the first painted link rectangle of link N of Label, in the
// label's coordinates; an empty rectangle when there is none. Paints first.
QRect LinkBox(kxqt::TKxLabel& Label, int N);

// Synthetic mouse input straight to a widget.
void SendMouse(QWidget& Widget, QEvent::Type Type, QPoint Pos, Qt::MouseButton Button = Qt::NoButton,
               Qt::MouseButtons Buttons = Qt::NoButton);
void Click(QWidget& Widget, QPoint Pos);
// A vertical wheel turn at a global position, delivered to Receiver.
bool SendWheel(QWidget& Receiver, QPoint GlobalPos, int Delta);

QString Q(std::u16string_view Text);

}  // namespace kxdemotest
