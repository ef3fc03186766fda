// SPDX-License-Identifier: MIT
#include "demo_dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"

namespace kxdemo {
namespace {

// A font dialog for the label's fonts: family, size in points, the four
// styles and the colour, with a sample. Attributes the user leaves alone come
// back exactly as given (a family this machine lacks, a system colour).
class TFontDialog final : public QDialog {
 public:
  // FFont starts as a copy of Font, and only the handlers write to it. The starting values go into
  // the widgets before those handlers are connected, so filling the form does not count as a
  // change by the user.
  TFontDialog(QWidget* Parent, const kx::TFont& Font) : QDialog(Parent), FFont(Font) {
    setWindowTitle(QStringLiteral("Font"));
    auto* Layout = new QVBoxLayout(this);
    auto* Form = new QFormLayout;
    Layout->addLayout(Form);

    FFamily = new QFontComboBox(this);
    // For a family that is not installed the box may show another one; FFont.Name keeps the given
    // name until the user picks.
    FFamily->setCurrentFont(QFont(QString::fromStdString(Font.Name)));
    Form->addRow(QStringLiteral("&Font:"), FFamily);

    FSize = new QSpinBox(this);
    FSize->setRange(1, 999);  // the sizes markup can ask for
    FSize->setSuffix(QStringLiteral(" pt"));
    // Limits only what the box shows: a size of 0 appears as 1, yet Result still gives 0 until the
    // value is changed.
    FSize->setValue(std::clamp(Font.Size, 1, 999));
    Form->addRow(QStringLiteral("&Size:"), FSize);

    auto* Styles = new QHBoxLayout;
    FBold = AddStyle(Styles, QStringLiteral("&Bold"), kx::fsBold);
    FItalic = AddStyle(Styles, QStringLiteral("&Italic"), kx::fsItalic);
    FUnderline = AddStyle(Styles, QStringLiteral("&Underline"), kx::fsUnderline);
    FStrikeOut = AddStyle(Styles, QStringLiteral("S&trike-out"), kx::fsStrikeOut);
    Form->addRow(QStringLiteral("Style:"), Styles);

    auto* ColorRow = new QHBoxLayout;
    FSwatch = new QLabel(this);
    FSwatch->setFixedSize(40, 18);
    FSwatch->setFrameShape(QFrame::Box);
    FSwatch->setAutoFillBackground(true);
    ColorRow->addWidget(FSwatch);
    auto* ColorButton = new QPushButton(QStringLiteral("&Choose..."), this);
    ColorRow->addWidget(ColorButton);
    ColorRow->addStretch(1);
    Form->addRow(QStringLiteral("Color:"), ColorRow);

    FSample = new QLabel(QStringLiteral("AaBbYyZz 123"), this);
    FSample->setAlignment(Qt::AlignCenter);
    FSample->setMinimumSize(260, 60);
    FSample->setFrameShape(QFrame::StyledPanel);
    FSample->setAutoFillBackground(true);
    Layout->addWidget(FSample);

    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Layout->addWidget(Buttons);

    connect(FFamily, &QFontComboBox::currentFontChanged, this, [this](const QFont& F) {
      FFont.Name = F.family().toStdString();
      ShowSample();
    });
    connect(FSize, &QSpinBox::valueChanged, this, [this](int V) {
      FFont.Size = V;
      ShowSample();
    });
    connect(ColorButton, &QPushButton::clicked, this, [this] {
      const QColor Chosen = QColorDialog::getColor(kxqt::ToQColor(FFont.Color), this, QStringLiteral("Font color"),
                                                   QColorDialog::DontUseNativeDialog);
      if (!Chosen.isValid()) return;
      FFont.Color = kxqt::FromQColor(Chosen);
      ShowSample();
    });
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Must come last, since it writes to FSwatch and FSample. The style boxes were connected
    // before FSample was made, which works because nothing toggles them during construction.
    ShowSample();
  }

  // Refers into the dialog, so it must be copied before the dialog goes. It holds the edits after
  // a cancel too; the caller has to check the outcome of exec.
  const kx::TFont& Result() const { return FFont; }

 private:
  QCheckBox* AddStyle(QHBoxLayout* Row, const QString& Caption, kx::TFontStyles Bit) {
    auto* Box = new QCheckBox(Caption, this);
    // Set before connecting, so that the starting state does not run the handler and reach
    // ShowSample while FSample is still null.
    Box->setChecked((FFont.Style & Bit) != 0);
    connect(Box, &QCheckBox::toggled, this, [this, Bit](bool On) {
      // Changes a single bit and leaves the other styles alone: with bold and italic set, clearing
      // bold leaves italic.
      FFont.Style = static_cast<kx::TFontStyles>(On ? (FFont.Style | Bit) : (FFont.Style & ~Bit));
      ShowSample();
    });
    Row->addWidget(Box);
    return Box;
  }

  void ShowSample() {
    // Resolves a system colour for display only; FFont.Color keeps the unresolved value.
    const QColor Color = kxqt::ToQColor(FFont.Color, palette());
    QPalette P = FSwatch->palette();
    P.setColor(QPalette::Window, Color);
    FSwatch->setPalette(P);
    // The limit applies to a copy: a 72 point font is sampled at 48 and still returned as 72.
    kx::TFont Shown = FFont;
    Shown.Size = std::min(Shown.Size, 48);  // a sample, not a poster
    FSample->setFont(kxqt::ToQFont(Shown));
    QPalette S = FSample->palette();
    S.setColor(QPalette::WindowText, Color);
    S.setColor(QPalette::Window, Qt::white);
    FSample->setPalette(S);
  }

  kx::TFont FFont;
  // The widgets belong to the dialog through their Qt parent, which deletes them; the pointers own
  // nothing.
  QFontComboBox* FFamily = nullptr;
  QSpinBox* FSize = nullptr;
  QCheckBox* FBold = nullptr;
  QCheckBox* FItalic = nullptr;
  QCheckBox* FUnderline = nullptr;
  QCheckBox* FStrikeOut = nullptr;
  QLabel* FSwatch = nullptr;
  QLabel* FSample = nullptr;
};

}  // namespace

bool TQtDialogs::ExecuteColorDialog(QWidget* Parent, kx::TColor& Color) {
  const QColor Chosen =
      QColorDialog::getColor(kxqt::ToQColor(Color), Parent, QStringLiteral("Color"), QColorDialog::DontUseNativeDialog);
  if (!Chosen.isValid()) return false;
  Color = kxqt::FromQColor(Chosen);
  return true;
}

bool TQtDialogs::ExecuteFontDialog(QWidget* Parent, kx::TFont& Font) {
  TFontDialog Dialog(Parent, Font);
  if (Dialog.exec() != QDialog::Accepted) return false;
  // Copies the whole font, with the members this dialog has no field for as they came in.
  Font = Dialog.Result();
  return true;
}

std::unique_ptr<QMessageBox> TQtDialogs::MakeMessageBox(QWidget* Parent, const QString& Text) {
  QString Shown = Text;
  Shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  auto Box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), Shown,
                                           QMessageBox::Ok, Parent);
  // By default a message box guesses from the text whether it is rich text, so the format has to
  // be set.
  Box->setTextFormat(Qt::PlainText);
  return Box;
}

// The temporary pointer lives until the end of the statement, so the box is deleted only after
// exec returns.
void TQtDialogs::ShowMessage(QWidget* Parent, const QString& Text) { MakeMessageBox(Parent, Text)->exec(); }

bool TQtDialogs::AskPicturePath(QWidget* Parent, QString& Path) {
  const QString Chosen =
      QFileDialog::getSaveFileName(Parent, QStringLiteral("Save the label as"), QStringLiteral("label.pdf"),
                                   QStringLiteral("PDF document (*.pdf);;SVG drawing (*.svg);;PNG image (*.png)"));
  // The file dialog returns an empty string when cancelled.
  if (Chosen.isEmpty()) return false;
  Path = Chosen;
  return true;
}

}  // namespace kxdemo
