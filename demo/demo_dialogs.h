// SPDX-License-Identifier: MIT
// The modal dialogs of the test tool behind one interface, so that a test can
// answer them without a person: the colour dialog, the font dialog and the
// message box, and where to save a picture.
#pragma once

#include <QString>

#include <memory>

#include "kxlabel/types.h"

class QMessageBox;
class QWidget;

namespace kxdemo {

class IDemoDialogs {
 public:
  virtual ~IDemoDialogs() = default;
  // Shows a colour dialog that starts at Color. True when the user confirms;
  // Color then holds the choice. False leaves Color as it was.
  virtual bool ExecuteColorDialog(QWidget* Parent, kx::TColor& Color) = 0;
  // The same for a font: name, size, style and colour. The character set is
  // passed through unchanged.
  virtual bool ExecuteFontDialog(QWidget* Parent, kx::TFont& Font) = 0;
  // A simple message with one OK button; returns when it is closed. Lines of
  // Text are separated by CR LF.
  virtual void ShowMessage(QWidget* Parent, const QString& Text) = 0;
  // Asks where to save a picture (PDF, SVG or PNG). True with Path set when
  // the user confirms.
  virtual bool AskPicturePath(QWidget* Parent, QString& Path) = 0;
};

// The standard Qt dialogs.
class TQtDialogs final : public IDemoDialogs {
 public:
  bool ExecuteColorDialog(QWidget* Parent, kx::TColor& Color) override;
  bool ExecuteFontDialog(QWidget* Parent, kx::TFont& Font) override;
  void ShowMessage(QWidget* Parent, const QString& Text) override;
  bool AskPicturePath(QWidget* Parent, QString& Path) override;

  // The message box that ShowMessage runs: Text shown exactly, as plain text
  // (markup-like link text is not interpreted), CR LF as line breaks.
  static std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* Parent, const QString& Text);
};

}  // namespace kxdemo
