// SPDX-License-Identifier: MIT
// TMainForm: the test tool's window. A memo with markup above a settings
// panel; the test label above the memo renders the memo's text live; a
// scroll box at the bottom shows the description of the markup in a second
// label.
//
// The controls are laid out by hand like the aligned controls of a classic
// form: inside a 16-pixel margin, LabelPanel, Panel4, Memo1, Panel5 and
// Panel3 stack from the top at the full client width, and ScrollBox1 takes
// the rest. Every control carries its name as objectName.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QString>
#include <QWidget>

#include <memory>

#include "demo_controls.h"
#include "demo_dialogs.h"
#include "kxlabel/types.h"
#include "kxqt/kx_label_widget.h"
#include "kxqt/kx_panel.h"

namespace kxdemo {

inline constexpr int kFormMargin = 16;           // between the window's edge and its client area
inline constexpr int kClientWidth = 732;         // set at creation
inline constexpr int kDesignClientHeight = 630;  // the client height the window starts with
inline constexpr int kMinOuterHeight = 550;      // the window is never lower than this
inline constexpr int kResizeRuleMinWidth = 700;  // windows wider than this keep their width
inline constexpr int kLabelPanelGap = 16;        // free space under the test label
inline constexpr char kTitle[] = "KxLabel test tool";

// The state of the colour dialog and of the font dialog between two runs.
struct TColorDialog {
  kx::TColor Color = kx::clBlack;
};
struct TFontDialog {
  kx::TFont Font{"Tahoma", 8, 0, kx::clWindowText, 1};
};

class TMainForm final : public QWidget {
  Q_OBJECT

 public:
  // Dialogs: the dialogs and message box to use; null for Qt's own. The
  // object must outlive the form.
  explicit TMainForm(IDemoDialogs* Dialogs = nullptr, QWidget* Parent = nullptr);
  ~TMainForm() override;

  // --- Controls, in creation order ------------------------------------------
  TImage* Image1 = nullptr;
  TUnicodeMemo* Memo1 = nullptr;
  TPanel* Panel3 = nullptr;
  QLabel* SizeLabel = nullptr;
  QLabel* Label1 = nullptr;
  TPanel* Panel1 = nullptr;
  QLabel* FWLabel1 = nullptr;
  QLabel* FWLabel2 = nullptr;
  QLabel* FWLabel4 = nullptr;
  QLabel* FWLabel3 = nullptr;
  QRadioButton* AutoSizeRB = nullptr;
  QRadioButton* FixedSizeRB = nullptr;
  QSlider* FWTrackBar = nullptr;
  // Where the test label's lines break: White space, or Unicode (UAX #14).
  QLabel* BreakingLabel = nullptr;
  QComboBox* BreakingCombo = nullptr;
  TPanel* Panel2 = nullptr;
  QRadioButton* ColorBackRB = nullptr;
  QRadioButton* ImageBackRB = nullptr;
  kxqt::TKxPanel* ColorPanel = nullptr;
  QCheckBox* CompressCB = nullptr;
  // Lets the user select the test label's text and copy it.
  QCheckBox* SelectableCB = nullptr;
  QComboBox* TextAlignCombo = nullptr;
  // The test label's text direction: Auto, Left to right, Right to left.
  QLabel* DirectionLabel = nullptr;
  QComboBox* DirectionCombo = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  TPanel* LabelPanel = nullptr;
  TPanel* Panel5 = nullptr;
  // The markup check of the memo's text, on one line inside Panel5: the
  // number of findings and the first of them (all of them in its tool tip).
  QLabel* MarkupStatus = nullptr;
  TPanel* Panel4 = nullptr;
  QLabel* Label2 = nullptr;
  TScrollBox* ScrollBox1 = nullptr;
  TColorDialog ColorDialog;
  TFontDialog FontDialog1;

  kxqt::TKxLabel* TestLabel() const { return FTestLabel; }
  kxqt::TKxLabel* HelpLabel() const { return FHelpLabel; }
  // The outer width remembered at the last activation; 0 before the first.
  int ActiveWidth() const { return FActiveWidth; }

  // The area inside the margin, where the controls are.
  int ClientWidth() const { return width() - 2 * kFormMargin; }
  int ClientHeight() const { return height() - 2 * kFormMargin; }
  // Height of the screen the window is on.
  int ScreenHeight() const;

  // --- Handlers ---------------------------------------------------------------
  void FormCreate();
  void Memo1Change();
  void TextAlignComboChange();
  void DirectionComboChange();
  void BreakingComboChange();
  void FWTrackBarChange();
  void AutoSizeRBClick();
  void CompressCBClick();
  void SelectableCBClick();
  void ColorBackRBClick();
  void ColorPanelClick();
  void Button1Click();
  void Button2Click();
  // Asks for a file name and saves the test label there as PDF, SVG or PNG
  // (the name's suffix chooses); a failure is shown in a message.
  void SaveTestLabelClick();
  // The test label's context menu for a right click at At (in the label's
  // coordinates): the label's own entries while it is selectable (Copy,
  // Select All, Copy Link Text over a link), then one that runs
  // SaveTestLabelClick. The caller owns the menu.
  QMenu* MakeTestLabelMenu(const QPoint& At = QPoint());
  void FormActivate();
  // The rule for a proposed outer size: True lets it happen, with NewWidth
  // possibly forced back to the remembered width. Once the window is wider
  // than 700 pixels only heights from 551 to the screen height - 1 pass.
  bool FormCanResize(int& NewWidth, int NewHeight) const;
  // Wheel input at MousePos (screen coordinates): over ScrollBox1 it scrolls
  // the help text by WheelDelta div 3 and sets Handled.
  void FormMouseWheel(int WheelDelta, const QPoint& MousePos, bool& Handled);
  void LabelLinkClicked(kxqt::TKxLabel& Sender, int LinkIndex, const QString& LinkText);
  void LabelPaintBackground(QPainter& Painter, int Width, int Height);
  void ShowLabelSize();
  void TestLabelWidthChanged();
  void TestLabelHeightChanged();
  void HelpLabelHeightChanged();
  // Runs the markup check on the memo's text and shows the result.
  void ShowMarkupStatus();
  // Scrolls the help text so that link LinkIndex, which took the keyboard
  // focus, is in view.
  void ShowHelpLink(int LinkIndex);

  // "Link number N was clicked." CR LF "Link text = "..."": the text of the
  // link message, with the link text exactly as delivered.
  static QString LinkMessage(int LinkIndex, const QString& LinkText);

 protected:
  bool event(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void CreateControls();
  // Stacks the top-aligned controls and gives ScrollBox1 the rest.
  void AlignControls();
  // Turns the resize rule into the window's size limits.
  void ApplySizeRules();
  void SetLinkFont(int Index);
  // Fits the markup status line to Panel5's width.
  void FitMarkupStatus();

  std::unique_ptr<IDemoDialogs> FOwnDialogs;
  IDemoDialogs* FDialogs = nullptr;
  kxqt::TKxLabel* FTestLabel = nullptr;
  kxqt::TKxLabel* FHelpLabel = nullptr;
  int FActiveWidth = 0;
  QString FMarkupStatus;  // the whole status line, before eliding
};

}  // namespace kxdemo
