// SPDX-License-Identifier: MIT
#include "main_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "background_picture.h"
#include "demo_texts.h"
#include "kxlabel/diagnostics.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"
#include "label_picture.h"

namespace kxdemo {
namespace {

// Tahoma at an 11-pixel character height: 8 points at 96 pixels per inch.
QFont FormFont() {
  QFont F(QStringLiteral("Tahoma"));
  F.setPixelSize(11);
  return F;
}

// Parent owns the returned label, as it does the results of MakePanel and MakeRadio; nothing here
// is deleted by hand.
QLabel* MakeLabel(QWidget* Parent, const char* Name, const char* Caption, int Left, int Top) {
  auto* L = new QLabel(QString::fromLatin1(Caption), Parent);
  L->setObjectName(QString::fromLatin1(Name));
  // Captions are shown literally, even if one looks like markup to Qt.
  L->setTextFormat(Qt::PlainText);
  L->move(Left, Top);
  L->adjustSize();  // labels size themselves to their caption
  return L;
}

TPanel* MakePanel(QWidget* Parent, const char* Name, int Left, int Top, int Width, int Height) {
  auto* P = new TPanel(Parent);
  P->setObjectName(QString::fromLatin1(Name));
  P->setGeometry(Left, Top, Width, Height);
  return P;
}

QRadioButton* MakeRadio(QWidget* Parent, const char* Name, const char* Caption, int Left, int Top, int Width,
                        bool Checked) {
  auto* B = new QRadioButton(QString::fromLatin1(Caption), Parent);
  B->setObjectName(QString::fromLatin1(Name));
  // Qt's indicator may take more room than the classic one: never cut the caption.
  B->setGeometry(Left, Top, std::max(Width, B->sizeHint().width()), 17);
  // Set before CreateControls connects toggled, so the initial state runs no handler.
  B->setChecked(Checked);
  return B;
}

// A flat one-pixel frame in the shadow colour. The frame draws its line in
// its text colour; what it shows keeps the window's text colour.
void MakeFlat(QFrame& Frame) {
  Frame.setFrameStyle(QFrame::Box | QFrame::Plain);
  Frame.setLineWidth(1);
  QPalette P = Frame.palette();
  // Read before WindowText is replaced below. The viewport would otherwise inherit the shadow
  // colour from the frame and draw its content in it.
  const QColor Text = P.color(QPalette::WindowText);
  P.setColor(QPalette::WindowText, P.color(QPalette::Dark));
  Frame.setPalette(P);
  if (auto* Area = qobject_cast<QAbstractScrollArea*>(&Frame)) {
    QPalette Inside = Area->viewport()->palette();
    Inside.setColor(QPalette::WindowText, Text);
    Area->viewport()->setPalette(Inside);
  }
}

}  // namespace

// A Dialogs passed in is borrowed and must outlive the form; with null the form makes and owns the
// Qt ones. CreateControls has to run before FormCreate, which fills in the controls and puts the
// two markup labels inside them.
TMainForm::TMainForm(IDemoDialogs* Dialogs, QWidget* Parent) : QWidget(Parent) {
  if (Dialogs == nullptr) {
    FOwnDialogs = std::make_unique<TQtDialogs>();
    Dialogs = FOwnDialogs.get();
  }
  FDialogs = Dialogs;
  kxqt::EnsureFonts();
  CreateControls();
  FormCreate();
  // Placed at the centre of the screen when first shown.
  if (const QScreen* S = QGuiApplication::primaryScreen()) {
    // Never with its top-left corner off a screen that is too small for it.
    const QRect Area = S->availableGeometry();
    // The offset that brings the two centres together. It can be negative: in an available width
    // of 600 starting at 0, a window 700 wide gets 299 - 349 = -50, which the next line raises to
    // the left edge 0.
    const QPoint Centred = Area.center() - rect().center();
    move(std::max(Centred.x(), Area.left()), std::max(Centred.y(), Area.top()));
  }
  // Wheel input reaches whichever control is under the mouse; the form sees
  // it first, whatever control has the focus.
  qApp->installEventFilter(this);
}

// The controls are children, deleted by the base class destructor when this class's own members
// are already gone. A signal or a wheel event arriving then would run a handler on a
// half-destroyed form, so the links are cut first.
TMainForm::~TMainForm() {
  qApp->removeEventFilter(this);
  // No handler of this form runs while its controls are torn down.
  Memo1->OnChange = nullptr;
  for (QObject* Control :
       {static_cast<QObject*>(ColorPanel), static_cast<QObject*>(FTestLabel), static_cast<QObject*>(FHelpLabel)})
    disconnect(Control, nullptr, this, nullptr);
}

// --- Construction -----------------------------------------------------------------

void TMainForm::CreateControls() {
  setObjectName(QStringLiteral("MainForm"));
  setFont(FormFont());
  {
    // The whole window in the button-face colour, like its panels.
    QPalette P = palette();
    P.setColor(QPalette::Window, kxqt::ToQColor(kx::clBtnFace, P));
    setPalette(P);
  }
  setMinimumHeight(kMinOuterHeight);
  // A provisional size with the width the children are designed for; FormCreate asks for the final
  // width.
  resize(690 + 2 * kFormMargin, kDesignClientHeight + 2 * kFormMargin);

  // Positions of the children are relative to their parent; the form's own
  // children get theirs from AlignControls (the picture holder excepted).
  Image1 = new TImage(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(kFormMargin + 581, kFormMargin + 8, 44, 33);
  Image1->SetPicture(MakeBackgroundPicture());

  Memo1 = new TUnicodeMemo(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(kFormMargin, kFormMargin + 55, 690, 153);
  Memo1->setFont(FormFont());
  {
    QPalette P = Memo1->palette();
    // Fixed colours, so that the memo stays black on white under a dark system palette too.
    P.setColor(QPalette::Base, Qt::white);
    P.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(P);
  }
  MakeFlat(*Memo1);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab leaves the memo instead of typing a tab character; without this the keyboard order set up
  // below could not get past its first control.
  Memo1->setTabChangesFocus(true);

  // AlignControls later replaces the position and width of the form's stacked children, but keeps
  // the height given here.
  Panel3 = MakePanel(this, "Panel3", kFormMargin, kFormMargin + 224, 690, 127);
  SizeLabel = MakeLabel(Panel3, "SizeLabel", "Current size:", 0, 0);
  Label1 = MakeLabel(Panel3, "Label1", "Text alignmnent:", 520, 25);

  Panel1 = MakePanel(Panel3, "Panel1", 0, 19, 273, 105);
  FWLabel1 = MakeLabel(Panel1, "FWLabel1", "Width:", 24, 50);
  FWLabel2 = MakeLabel(Panel1, "FWLabel2", "100", 65, 79);
  FWLabel4 = MakeLabel(Panel1, "FWLabel4", "700", 242, 80);
  FWLabel3 = MakeLabel(Panel1, "FWLabel3", "400", 154, 79);
  AutoSizeRB = MakeRadio(Panel1, "AutoSizeRB", "Auto size width", 8, 8, 113, true);
  FixedSizeRB = MakeRadio(Panel1, "FixedSizeRB", "Fixed width", 8, 28, 113, false);
  FWTrackBar = new QSlider(Qt::Horizontal, Panel1);
  FWTrackBar->setObjectName(QStringLiteral("FWTrackBar"));
  FWTrackBar->setGeometry(62, 47, 200, 34);
  // The captions FWLabel2, FWLabel3 and FWLabel4 (100, 400, 700) mark the ends and the middle of
  // this range, so they have to change together with it.
  FWTrackBar->setRange(100, 700);
  FWTrackBar->setTickPosition(QSlider::TicksBelow);
  FWTrackBar->setTickInterval(100);
  FWTrackBar->setSingleStep(1);
  FWTrackBar->setPageStep(100);
  FWTrackBar->setValue(100);
  FWTrackBar->setFocusPolicy(Qt::ClickFocus);  // no tab stop
  // Beside the width modes: where the wrapped lines break.
  BreakingLabel = MakeLabel(Panel1, "BreakingLabel", "Line breaking:", 136, 8);
  BreakingCombo = new QComboBox(Panel1);
  BreakingCombo->setObjectName(QStringLiteral("BreakingCombo"));
  BreakingCombo->setGeometry(136, 24, 126, 19);
  // BreakingComboChange goes by the index: 1 is Unicode breaking. Keep the order of the items in
  // step with it.
  BreakingCombo->addItems({QStringLiteral("White space"), QStringLiteral("Unicode (UAX #14)")});
  BreakingCombo->setCurrentIndex(0);

  Panel2 = MakePanel(Panel3, "Panel2", 312, 19, 177, 105);
  ColorBackRB = MakeRadio(Panel2, "ColorBackRB", "Colored background", 8, 28, 113, true);
  ImageBackRB = MakeRadio(Panel2, "ImageBackRB", "Image as background", 8, 8, 129, false);
  // This panel is more than a button for the colour dialog: its colour is the stored background
  // colour, which LabelPaintBackground reads at every paint.
  ColorPanel = new kxqt::TKxPanel(Panel2);
  ColorPanel->setObjectName(QStringLiteral("ColorPanel"));
  ColorPanel->setGeometry(24, 51, 24, 24);
  ColorPanel->setBorderColor(kxqt::ToQColor(kx::clBlack));
  ColorPanel->setBorderWidth(1);
  ColorPanel->setBorders(kxqt::TKxPanel::AllBorders);
  ColorPanel->setColor(kxqt::ToQColor(kx::clWhite));
  ColorPanel->setFont(kxqt::ToQFont(kx::TFont{"Tahoma", 8, 0, kx::clBlack, 1}));
  ColorPanel->setCursor(Qt::PointingHandCursor);

  CompressCB = new QCheckBox(QStringLiteral("Compress spaces"), Panel3);
  CompressCB->setObjectName(QStringLiteral("CompressCB"));
  CompressCB->setGeometry(520, 2, std::max(113, CompressCB->sizeHint().width()), 17);
  CompressCB->setChecked(false);

  SelectableCB = new QCheckBox(QStringLiteral("Selectable"), Panel3);
  SelectableCB->setObjectName(QStringLiteral("SelectableCB"));
  SelectableCB->setGeometry(640, 2, std::max(80, SelectableCB->sizeHint().width()), 17);
  SelectableCB->setChecked(false);

  TextAlignCombo = new QComboBox(Panel3);
  TextAlignCombo->setObjectName(QStringLiteral("TextAlignCombo"));
  TextAlignCombo->setGeometry(607, 22, 81, 21);
  // TextAlignComboChange maps the indexes 0, 1 and 2 to left, centre and right, so the order
  // matters.
  TextAlignCombo->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
  TextAlignCombo->setCurrentIndex(0);

  // Beside the size line, above the background settings.
  DirectionLabel = MakeLabel(Panel3, "DirectionLabel", "Text direction:", 312, 2);
  DirectionCombo = new QComboBox(Panel3);
  DirectionCombo->setObjectName(QStringLiteral("DirectionCombo"));
  DirectionCombo->setGeometry(395, 0, 94, 19);
  // The order matters here too: DirectionComboChange takes 1 as left to right, 2 as right to left
  // and the rest as automatic.
  DirectionCombo->addItems({QStringLiteral("Auto"), QStringLiteral("Left to right"), QStringLiteral("Right to left")});
  DirectionCombo->setCurrentIndex(0);

  Button1 = new QPushButton(QStringLiteral("Change normal link font"), Panel3);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(520, 54, 137, 25);
  Button2 = new QPushButton(QStringLiteral("Change hovered link font"), Panel3);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(520, 85, 137, 25);

  LabelPanel = MakePanel(this, "LabelPanel", kFormMargin, kFormMargin, 690, 41);
  Panel5 = MakePanel(this, "Panel5", kFormMargin, kFormMargin + 208, 690, 16);
  MarkupStatus = new QLabel(Panel5);
  MarkupStatus->setObjectName(QStringLiteral("MarkupStatus"));
  MarkupStatus->setTextFormat(Qt::PlainText);
  MarkupStatus->setGeometry(0, 0, Panel5->width(), Panel5->height());
  Panel4 = MakePanel(this, "Panel4", kFormMargin, kFormMargin + 41, 690, 14);
  Label2 = MakeLabel(Panel4, "Label2", "The text in the memo below is displayed by the label above.", 0, 0);

  ScrollBox1 = new TScrollBox(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setGeometry(kFormMargin, kFormMargin + 351, 690, 279);
  MakeFlat(*ScrollBox1);
  // The box itself takes no focus. Its content scrolls by wheel through eventFilter, and by
  // keyboard when ShowHelpLink follows the focused link of the help label.
  ScrollBox1->setFocusPolicy(Qt::NoFocus);

  // SetLinkFont overwrites this with the label's current font before the dialog opens; of these
  // start values only the character set is carried over.
  FontDialog1.Font = kx::TFont{"Tahoma", 8, 0, kx::clWindowText, 1};

  // Keyboard order: the memo, then the settings from left to right.
  QWidget::setTabOrder(Memo1, AutoSizeRB);
  // Each call puts its second widget right after its first, so the calls must form one chain in
  // this order. FormCreate extends the chain from Button2 to the two labels.
  QWidget::setTabOrder(AutoSizeRB, FixedSizeRB);
  QWidget::setTabOrder(FixedSizeRB, BreakingCombo);
  QWidget::setTabOrder(BreakingCombo, ColorBackRB);
  QWidget::setTabOrder(ColorBackRB, ImageBackRB);
  QWidget::setTabOrder(ImageBackRB, CompressCB);
  QWidget::setTabOrder(CompressCB, SelectableCB);
  QWidget::setTabOrder(SelectableCB, TextAlignCombo);
  QWidget::setTabOrder(TextAlignCombo, DirectionCombo);
  QWidget::setTabOrder(DirectionCombo, Button1);
  QWidget::setTabOrder(Button1, Button2);

  // Events. A radio button's click runs when it becomes the checked one.
  Memo1->OnChange = [this] { Memo1Change(); };
  // Connected after the initial values above are set. These handlers use FTestLabel without a
  // check, and FormCreate makes it later, so a signal during construction would reach a label that
  // does not exist yet.
  connect(TextAlignCombo, &QComboBox::currentIndexChanged, this, [this] { TextAlignComboChange(); });
  connect(DirectionCombo, &QComboBox::currentIndexChanged, this, [this] { DirectionComboChange(); });
  connect(BreakingCombo, &QComboBox::currentIndexChanged, this, [this] { BreakingComboChange(); });
  connect(CompressCB, &QCheckBox::toggled, this, [this] { CompressCBClick(); });
  connect(SelectableCB, &QCheckBox::toggled, this, [this] { SelectableCBClick(); });
  // Switching the pair emits toggled from both buttons: a click on FixedSizeRB gives false from
  // AutoSizeRB and true from FixedSizeRB. Reacting to true alone runs the handler once per switch.
  for (QRadioButton* B : {AutoSizeRB, FixedSizeRB})
    connect(B, &QRadioButton::toggled, this, [this](bool Checked) {
      if (Checked) AutoSizeRBClick();
    });
  connect(FWTrackBar, &QSlider::valueChanged, this, [this] { FWTrackBarChange(); });
  for (QRadioButton* B : {ColorBackRB, ImageBackRB})
    connect(B, &QRadioButton::toggled, this, [this](bool Checked) {
      if (Checked) ColorBackRBClick();
    });
  connect(ColorPanel, &kxqt::TKxPanel::clicked, this, [this] { ColorPanelClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

  AlignControls();
}

// The order of the steps counts: the window gets its width first, then the test label is made and
// connected, then the memo text is set, so that the first caption already drives the size display
// and the panel height through the normal handlers.
void TMainForm::FormCreate() {
  setWindowTitle(QString::fromLatin1(kTitle));
  QCoreApplication::setApplicationName(windowTitle());
  QGuiApplication::setApplicationDisplayName(windowTitle());

  {
    int NewWidth = kClientWidth + 2 * kFormMargin;
    const int NewHeight = height();
    // FormCanResize may replace NewWidth with the width it insists on. If it refuses, the size
    // from CreateControls stays.
    if (FormCanResize(NewWidth, NewHeight)) {
      resize(NewWidth, NewHeight);
      // Called directly because Qt holds back the resize event of a hidden window until it is
      // shown, while the code below already works with the panels' widths.
      AlignControls();
    }
  }

  ColorPanel->setColor(kxqt::ToQColor(kx::clWhite));

  FTestLabel = new kxqt::TKxLabel(LabelPanel);
  FTestLabel->setObjectName(QStringLiteral("TestLabel"));
  FTestLabel->move(0, 0);
  FTestLabel->setAutoSizeWidth(true);
  FTestLabel->setAutoSizeHeight(true);
  FTestLabel->setCompressSpaces(false);
  FTestLabel->setKeyboardLinks(true);
  // The signals are connected before the label gets a caption, so the size changes caused by the
  // first text are not missed.
  connect(FTestLabel, &kxqt::TKxLabel::linkClicked, this,
          [this](int LinkIndex, const QString& LinkText) { LabelLinkClicked(*FTestLabel, LinkIndex, LinkText); });
  connect(FTestLabel, &kxqt::TKxLabel::paintBackground, this,
          [this](QPainter* Painter, int Width, int Height) { LabelPaintBackground(*Painter, Width, Height); });
  connect(FTestLabel, &kxqt::TKxLabel::widthChanged, this, [this] { TestLabelWidthChanged(); });
  connect(FTestLabel, &kxqt::TKxLabel::heightChanged, this, [this] { TestLabelHeightChanged(); });
  FTestLabel->setContextMenuPolicy(Qt::CustomContextMenu);
  // Replaces the label's own context menu by the one from MakeTestLabelMenu, built anew for each
  // request.
  connect(FTestLabel, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
    QMenu* Menu = MakeTestLabelMenu(At);
    // popup returns at once, so the menu cannot be a local object; it deletes itself when it
    // closes.
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    Menu->popup(FTestLabel->mapToGlobal(At));
  });

  // Runs Memo1Change, which gives the test label its caption.
  const std::u16string Sample = MemoText();
  // The cast is sound because QChar and char16_t are both one UTF-16 code unit. QString copies the
  // characters, so Sample may go out of scope.
  Memo1->SetText(QString(reinterpret_cast<const QChar*>(Sample.data()), static_cast<qsizetype>(Sample.size())));

  // Sets the panel's height directly as well, so that the layout is right even if setting the
  // caption did not change the label's height. The panel must be resized before AlignControls,
  // which stacks by the current heights.
  LabelPanel->resize(LabelPanel->width(), FTestLabel->height() + kLabelPanelGap);
  AlignControls();

  FHelpLabel = new kxqt::TKxLabel(ScrollBox1->Client());
  FHelpLabel->setObjectName(QStringLiteral("HelpLabel"));
  FHelpLabel->setAlign(kxqt::TKxLabel::AlignClient);
  FHelpLabel->setAutoSizeWidth(false);
  FHelpLabel->setAutoSizeHeight(true);
  FHelpLabel->setColor(kxqt::ToQColor(kx::clWhite));
  FHelpLabel->setCompressSpaces(false);
  FHelpLabel->setKeyboardLinks(true);
  // Connected before the caption is set, so that the first layout of the help text can already set
  // the scroll range.
  connect(FHelpLabel, &kxqt::TKxLabel::heightChanged, this, [this] { HelpLabelHeightChanged(); });
  connect(FHelpLabel, &kxqt::TKxLabel::linkClicked, this,
          [this](int LinkIndex, const QString& LinkText) { LabelLinkClicked(*FHelpLabel, LinkIndex, LinkText); });
  const std::u16string_view Help = HelpText();
  // The same conversion as for the memo text, from a view this time; the length is passed along,
  // so no terminating zero is needed.
  FHelpLabel->setCaption(QString(reinterpret_cast<const QChar*>(Help.data()), static_cast<qsizetype>(Help.size())));
  connect(FHelpLabel, &kxqt::TKxLabel::focusedLinkChanged, this, [this](int LinkIndex) { ShowHelpLink(LinkIndex); });
  // Keyboard users reach the links of both labels after the settings.
  QWidget::setTabOrder(Button2, FTestLabel);
  QWidget::setTabOrder(FTestLabel, FHelpLabel);

  // The radio buttons had their start state before their signals were connected, so this call
  // applies it: it disables the slider and its captions while the width is automatic.
  AutoSizeRBClick();
}

// --- Layout -------------------------------------------------------------------------

void TMainForm::AlignControls() {
  // Stacks the children from top to bottom in the order of the list, each with its own height, and
  // gives the scroll box what remains. With the heights from CreateControls (41, 14, 153, 16, 127)
  // the tops after the margin are 0, 41, 55, 208 and 224, and the box starts at 351. Whoever
  // changes the height of one of these panels must call this again.
  const int Width = std::max(0, ClientWidth());
  int Top = kFormMargin;
  for (QWidget* W : {static_cast<QWidget*>(LabelPanel), static_cast<QWidget*>(Panel4), static_cast<QWidget*>(Memo1),
                     static_cast<QWidget*>(Panel5), static_cast<QWidget*>(Panel3)}) {
    // A control that has not been made yet is passed over and takes no room.
    if (W == nullptr) continue;
    W->setGeometry(kFormMargin, Top, Width, W->height());
    Top += W->height();
  }
  if (ScrollBox1 != nullptr)
    ScrollBox1->setGeometry(kFormMargin, Top, Width, std::max(0, height() - kFormMargin - Top));
  // Panel5 may have a new width, so the status line has to be cut to it again.
  FitMarkupStatus();
}

void TMainForm::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  AlignControls();
}

// Gives 0 when there is no screen. For a window under the width rule FormCanResize then refuses
// every height, and ApplySizeRules falls back on the current height as the maximum.
int TMainForm::ScreenHeight() const {
  const QScreen* S = screen();
  if (S == nullptr) S = QGuiApplication::primaryScreen();
  return S != nullptr ? S->geometry().height() : 0;
}

// --- Markup and label settings ------------------------------------------------------

void TMainForm::Memo1Change() {
  // The memo's handler is set in CreateControls, before FormCreate makes the label; a change in
  // between has nothing to update.
  if (FTestLabel == nullptr) return;
  FTestLabel->setCaption(Memo1->Text());
  ShowMarkupStatus();
}

// Checks the whole memo text again after each change. The first problem goes into the status line,
// a longer list into its tool tip.
void TMainForm::ShowMarkupStatus() {
  const QString Text = Memo1->Text();
  // The view borrows the characters of Text, which therefore has to stay alive and unchanged
  // during the check.
  const std::vector<kx::TMarkupDiagnostic> Found = kx::CheckMarkup(
      std::u16string_view(reinterpret_cast<const char16_t*>(Text.constData()), static_cast<std::size_t>(Text.size())));
  const auto Where = [](const kx::TMarkupDiagnostic& D) {
    // The message is inserted last, so a percent sign followed by a digit in it is not mistaken
    // for a place marker. The outer text below keeps to the same order.
    return QStringLiteral("Line %1, column %2: %3").arg(D.Line).arg(D.Column).arg(QString::fromUtf8(D.Message));
  };
  QPalette P = MarkupStatus->palette();
  // The normal colour comes from Panel5, not from the label itself, whose palette may still hold
  // the red of an earlier check.
  P.setColor(QPalette::WindowText, Found.empty() ? Panel5->palette().color(QPalette::WindowText) : QColor(0xB0, 0, 0));
  MarkupStatus->setPalette(P);
  if (Found.empty()) {
    FMarkupStatus = QStringLiteral("Markup check: no problems.");
    MarkupStatus->setToolTip(QString());
  } else {
    FMarkupStatus = QStringLiteral("Markup check: %1 %2. %3")
                        .arg(Found.size())
                        .arg(Found.size() == 1 ? QStringLiteral("problem") : QStringLiteral("problems"))
                        .arg(Where(Found.front()));
    // Keeps the tool tip to a readable height: 23 problems give 20 lines and "... and 3 more",
    // while exactly 20 give no extra line.
    constexpr std::size_t kTipLines = 20;
    QStringList Tip;
    for (std::size_t I = 0; I < Found.size() && I < kTipLines; ++I) Tip << Where(Found[I]);
    if (Found.size() > kTipLines) Tip << QStringLiteral("... and %1 more").arg(Found.size() - kTipLines);
    MarkupStatus->setToolTip(Tip.join(QLatin1Char('\n')));
  }
  FitMarkupStatus();
}

// Cuts the text from FMarkupStatus, which keeps the full wording, and not from what the label
// shows. Otherwise the part lost in a narrow window would not come back when the window is
// widened.
void TMainForm::FitMarkupStatus() {
  // AlignControls calls this as well, possibly before both controls exist.
  if (MarkupStatus == nullptr || Panel5 == nullptr) return;
  MarkupStatus->setGeometry(0, 0, Panel5->width(), Panel5->height());
  MarkupStatus->setText(MarkupStatus->fontMetrics().elidedText(FMarkupStatus, Qt::ElideRight, MarkupStatus->width()));
}

void TMainForm::TextAlignComboChange() {
  // The default also takes the index -1 that a combo box reports when nothing is selected.
  switch (TextAlignCombo->currentIndex()) {
    case 1: FTestLabel->setTextAlignment(Qt::AlignHCenter); break;
    case 2: FTestLabel->setTextAlignment(Qt::AlignRight); break;
    default: FTestLabel->setTextAlignment(Qt::AlignLeft); break;
  }
}

void TMainForm::DirectionComboChange() {
  switch (DirectionCombo->currentIndex()) {
    case 1: FTestLabel->setTextDirection(Qt::LeftToRight); break;
    case 2: FTestLabel->setTextDirection(Qt::RightToLeft); break;
    // Automatic is not a third direction but the absence of a set one, hence the reset.
    default: FTestLabel->resetTextDirection(); break;
  }
}

void TMainForm::BreakingComboChange() {
  FTestLabel->setLineBreaking(BreakingCombo->currentIndex() == 1 ? kxqt::TKxLabel::UnicodeBreaking
                                                                 : kxqt::TKxLabel::WhiteSpaceBreaking);
}

void TMainForm::CompressCBClick() { FTestLabel->setCompressSpaces(CompressCB->isChecked()); }

void TMainForm::SelectableCBClick() { FTestLabel->setSelectable(SelectableCB->isChecked()); }

// --- Width mode ---------------------------------------------------------------------

void TMainForm::AutoSizeRBClick() {
  // Serves both radio buttons and the first call from FormCreate, so it reads the state instead of
  // being told which button was pressed.
  const bool Fixed = FixedSizeRB->isChecked();
  for (QWidget* W : {static_cast<QWidget*>(FWLabel1), static_cast<QWidget*>(FWLabel2), static_cast<QWidget*>(FWLabel3),
                     static_cast<QWidget*>(FWLabel4), static_cast<QWidget*>(FWTrackBar)})
    W->setEnabled(Fixed);
  // Must come before the resize below: while the width is automatic, the label sizes itself to its
  // text.
  FTestLabel->setAutoSizeWidth(AutoSizeRB->isChecked());
  if (!FTestLabel->autoSizeWidth()) {
    // Takes over the slider's position at once, so the label does not keep its automatic width
    // until the slider is next moved.
    FTestLabel->resize(FWTrackBar->value(), FTestLabel->height());
    FTestLabel->update();
  }
}

void TMainForm::FWTrackBarChange() {
  // The slider is disabled in automatic mode, but its value can still be set by code; the label
  // must not be resized then. Switching to the fixed width later picks the value up in
  // AutoSizeRBClick.
  if (!FTestLabel->autoSizeWidth()) FTestLabel->resize(FWTrackBar->value(), FTestLabel->height());
}

// --- Link fonts ---------------------------------------------------------------------

void TMainForm::Button1Click() { SetLinkFont(1); }

void TMainForm::Button2Click() { SetLinkFont(2); }

// Cancelling ends quietly, and so does success; a message appears just when the picture could not
// be written.
void TMainForm::SaveTestLabelClick() {
  QString Path;
  if (!FDialogs->AskPicturePath(this, Path)) return;
  QString Error;
  if (!SaveWidgetPicture(*FTestLabel, Path, Error)) FDialogs->ShowMessage(this, Error);
}

// Builds the menu without showing it. The caller shows it and sees to its deletion, as the handler
// in FormCreate does with WA_DeleteOnClose.
QMenu* TMainForm::MakeTestLabelMenu(const QPoint& At) {
  // The label's own entries first: the test tool's menu replaces the
  // label's, and must not hide them.
  QMenu* Menu = FTestLabel->createStandardContextMenu(At);
  if (Menu != nullptr)
    Menu->addSeparator();
  else
    Menu = new QMenu(this);
  Menu->addAction(QStringLiteral("Save as PDF, SVG or PNG..."), this, [this] { SaveTestLabelClick(); });
  return Menu;
}

// Index 1 means the normal link font, other values the hovered one. The dialog starts from the
// label's current font, and the label is changed only after the user confirms.
void TMainForm::SetLinkFont(int Index) {
  const QFont Current = Index == 1 ? FTestLabel->linkFontNormal() : FTestLabel->linkFontHover();
  const QColor CurrentColor = Index == 1 ? FTestLabel->linkColorNormal() : FTestLabel->linkColorHover();
  kx::TFont Font = kxqt::FromQFont(Current);
  // A QFont carries no colour, so the label keeps the colour separately; the two are joined for
  // the dialog and split again afterwards.
  Font.Color = kxqt::FromQColor(CurrentColor);
  // A QFont has no character set either. It is taken from the previous dialog font, before the
  // assignment below overwrites that.
  Font.Charset = FontDialog1.Font.Charset;
  FontDialog1.Font = Font;
  if (!FDialogs->ExecuteFontDialog(this, FontDialog1.Font)) return;
  const QFont Chosen = kxqt::ToQFont(FontDialog1.Font);
  // The palette is needed because the chosen colour may be a system colour, such as clWindowText,
  // rather than a fixed value.
  const QColor ChosenColor = kxqt::ToQColor(FontDialog1.Font.Color, FTestLabel->palette());
  if (Index == 1) {
    FTestLabel->setLinkFontNormal(Chosen);
    FTestLabel->setLinkColorNormal(ChosenColor);
  } else {
    FTestLabel->setLinkFontHover(Chosen);
    FTestLabel->setLinkColorHover(ChosenColor);
  }
}

// --- Background ---------------------------------------------------------------------

void TMainForm::ColorBackRBClick() { FTestLabel->repaint(); }

void TMainForm::ColorPanelClick() {
  // The dialog starts at the colour in use, not at the one last picked in it.
  ColorDialog.Color = kxqt::FromQColor(ColorPanel->color());
  if (!FDialogs->ExecuteColorDialog(this, ColorDialog.Color)) return;
  ColorPanel->setColor(kxqt::ToQColor(ColorDialog.Color));
  // setChecked emits nothing when the button is already checked, so in that case the label has to
  // be repainted directly. Otherwise checking the button also switches the label from the picture
  // to the new colour.
  if (ColorBackRB->isChecked())
    FTestLabel->repaint();
  else
    ColorBackRB->setChecked(true);  // runs ColorBackRBClick
}

// Runs inside the label's painting, through its paintBackground signal, with the size to be
// filled. It should therefore do nothing that changes the label or starts another repaint.
void TMainForm::LabelPaintBackground(QPainter& Painter, int Width, int Height) {
  if (ColorBackRB->isChecked()) {
    Painter.fillRect(0, 0, Width, Height, ColorPanel->color());
    return;
  }
  const QImage& Picture = Image1->Picture();
  const int PW = Picture.width();
  const int PH = Picture.height();
  Painter.drawImage(0, 0, Picture);
  // The label blends into its panel outside the picture.
  const QColor Panel = kxqt::ToQColor(LabelPanel->Color(), LabelPanel->palette());
  // The two strips do not overlap. For a label of 800 x 130 and the picture of 700 x 100, the
  // right strip is 100 x 100 at (700, 0) and the lower one 800 x 30 at (0, 100), which includes
  // the corner. The conditions keep the strip sizes positive.
  if (Width > PW) Painter.fillRect(PW, 0, Width - PW, PH, Panel);
  if (PH < Height) Painter.fillRect(0, PH, Width, Height - PH, Panel);
}

// --- Size display and panel height --------------------------------------------------

void TMainForm::ShowLabelSize() {
  SizeLabel->setText(QStringLiteral("Current label size: ") + QString::number(FTestLabel->width()) +
                     QStringLiteral(" x ") + QString::number(FTestLabel->height()));
  // The caption grows and shrinks with the numbers, and the label does not follow by itself
  // because no layout manages it.
  SizeLabel->adjustSize();
}

// Unlike the height, the width moves none of the other controls, so updating the display is
// enough.
void TMainForm::TestLabelWidthChanged() { ShowLabelSize(); }

void TMainForm::TestLabelHeightChanged() {
  // The panel first, then the stack: AlignControls reads the panel's new height, moves what lies
  // below it and takes the difference from the scroll box.
  LabelPanel->resize(LabelPanel->width(), FTestLabel->height() + kLabelPanelGap);
  AlignControls();
  ShowLabelSize();
}

// Uses the height of the text, not that of the label. The label fills the client, which is at
// least as high as the current range, so with the label's height the range could grow but not
// shrink again after a wider layout needs fewer lines.
void TMainForm::HelpLabelHeightChanged() { ScrollBox1->SetVertRange(FHelpLabel->textHeight()); }

// Scrolls just far enough to show the link that got the keyboard focus; a link already in view
// moves nothing.
void TMainForm::ShowHelpLink(int LinkIndex) {
  // No link has the focus, so the position stays as it is.
  if (LinkIndex <= 0) return;
  // The help label fills the scroll box's client: its coordinates are the
  // scrolled content's.
  const QRect Link = FHelpLabel->linkBounds(LinkIndex);
  if (Link.isEmpty()) return;
  const int Visible = ScrollBox1->viewport()->height();
  const int Top = ScrollBox1->VertPosition();
  // The visible rows are Top to Top + Visible - 1, and bottom() is the link's last row, not the
  // one after it. With Visible 200 and Top 0, a link on rows 230 to 244 gives the position 244 + 1
  // - 200 = 45, which makes row 244 the last visible one.
  if (Link.top() < Top)
    ScrollBox1->SetVertPosition(Link.top());
  else if (Link.bottom() >= Top + Visible)
    ScrollBox1->SetVertPosition(Link.bottom() + 1 - Visible);
}

// --- Link click -------------------------------------------------------------------------

QString TMainForm::LinkMessage(int LinkIndex, const QString& LinkText) {
  // The line break is CR LF, as ShowMessage expects it.
  return QStringLiteral("Link number ") + QString::number(LinkIndex) + QStringLiteral(" was clicked.\r\n") +
         QStringLiteral("Link text = \"") + LinkText + QStringLiteral("\"");
}

void TMainForm::LabelLinkClicked(kxqt::TKxLabel&, int LinkIndex, const QString& LinkText) {
  FDialogs->ShowMessage(this, LinkMessage(LinkIndex, LinkText));
}

// --- Window size ------------------------------------------------------------------------

void TMainForm::FormActivate() {
  // The width the window has when it is activated becomes the width it is held to; a later
  // activation takes the measure again.
  FActiveWidth = width();
  ApplySizeRules();
}

// Tells whether a size is allowed and corrects NewWidth to the held width, even when the answer is
// no. Both height limits are exclusive: with a minimum of 550 and a screen 1080 high, 551 to 1079
// pass, while 550 and 1080 do not. Up to kResizeRuleMinWidth the rule is off and NewWidth stays
// untouched.
bool TMainForm::FormCanResize(int& NewWidth, int NewHeight) const {
  if (FActiveWidth <= kResizeRuleMinWidth) return true;
  NewWidth = FActiveWidth;
  return NewHeight > kMinOuterHeight && NewHeight < ScreenHeight();
}

void TMainForm::ApplySizeRules() {
  if (FActiveWidth <= kResizeRuleMinWidth) {
    // Lifts limits that an earlier activation at a larger width may have set.
    setMinimumSize(0, kMinOuterHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return;
  }
  // Only the height may change, within 551 .. screen height - 1. The limits
  // never move the window's current size: a window already outside them
  // stays as it is until the user resizes it.
  setMinimumSize(FActiveWidth, std::min(kMinOuterHeight + 1, height()));
  // On a screen 1080 high the limit is 1079, but a window already 1200 high gets 1200, since Qt
  // would shrink it at once to a smaller maximum. Equal minimum and maximum widths are what fix
  // the width.
  setMaximumSize(FActiveWidth, std::max(ScreenHeight() - 1, height()));
}

bool TMainForm::event(QEvent* Event) {
  // The base class still gets the event afterwards; the size rules are added to Qt's own handling,
  // not put in its place.
  if (Event->type() == QEvent::WindowActivate) FormActivate();
  return QWidget::event(Event);
}

// --- Wheel ------------------------------------------------------------------------------

void TMainForm::FormMouseWheel(int WheelDelta, const QPoint& MousePos, bool& Handled) {
  // The box's client origin and, as offsets from it, its outer size; all
  // four edges count as inside.
  const QWidget* Client = ScrollBox1->viewport();
  const QPoint TL = Client->mapToGlobal(QPoint(0, 0));
  const QPoint BR = Client->mapToGlobal(QPoint(ScrollBox1->width(), ScrollBox1->height()));
  if (MousePos.x() < TL.x() || MousePos.x() > BR.x() || MousePos.y() < TL.y() || MousePos.y() > BR.y()) return;
  // Turning the wheel away from the user gives a positive delta and scrolls up: one usual notch of
  // 120 moves the position by 40. A delta of 2 moves nothing, but still counts as handled. The
  // scroll bar limits the result to its range.
  ScrollBox1->SetVertPosition(ScrollBox1->VertPosition() - WheelDelta / 3);  // truncates toward zero
  Handled = true;
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event) {
  // Installed on the application, the filter sees the events of all its objects. Windows of their
  // own, such as dialogs, menus and the open list of a combo box, are left alone by the window
  // check. isWidgetType must be tested before the cast.
  if (Event->type() == QEvent::Wheel && Watched->isWidgetType() && static_cast<QWidget*>(Watched)->window() == this) {
    auto* Wheel = static_cast<QWheelEvent*>(Event);
    const int Delta = Wheel->angleDelta().y();
    if (Delta != 0) {  // a vertical wheel
      const QPointF P = Wheel->globalPosition();
      bool Handled = false;
      // Rounds down, since a plain cast goes toward zero: on a screen left of or above the main
      // one, -0.5 has to become -1 and not 0.
      FormMouseWheel(Delta, QPoint(static_cast<int>(std::floor(P.x())), static_cast<int>(std::floor(P.y()))), Handled);
      if (Handled) {
        Wheel->accept();
        // Stops the event here, so the widget under the mouse does not scroll a second time. Over
        // the rest of the window it goes on to its control as usual, for example to the memo.
        return true;
      }
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

}  // namespace kxdemo
