// SPDX-License-Identifier: MIT
// Fuzz target of the Qt label widget on the offscreen platform: a random
// sequence of property writes, geometry changes, show and hide, mouse and
// key events, link handlers that write properties, and paints of random
// parts of the label. Checked:
//
//   * after every step: with autoSizeWidth off the label is as wide as it
//     was last made from outside and as high as heightForWidth says; with
//     it on, its size is its sizeHint;
//   * every paint of a part of the label gives the same pixels as the full
//     picture there;
//   * the last value written to each property, applied to fresh labels in
//     a random order, gives the same label (geometry, lines, items, hint)
//     as in the canonical order (geometry last); but for the height where
//     that geometry gave the label a new height alone.
//
// The replays in a random order, and the comparison of a partial paint with
// the full picture, run on a sample of inputs while fuzzing (see
// TCheckSample); a partial paint not compared is still painted.
//
// Input: one byte (the number of steps, 0 to 31, and the handlers), five
// bytes per step, one byte of settings (shown window, shuffle seed), then
// the caption (see fuzz_input.h).
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_input.h"
#include "kx_label_widget_p.h"
#include "kxqt/kx_label_widget.h"

namespace {

using kxqt::TKxLabel;

// Pictures larger than this are not compared (time, not correctness).
constexpr std::int64_t kMaxPixels = 400 * 1000;
constexpr std::size_t kMaxCaptionBytes = 2000;

QApplication& App() {
  static int Argc = 1;
  static char Name[] = "kxlabel_fuzz_widget";
  static char* Argv[] = {Name, nullptr};
  static QApplication* Instance = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Warnings of Qt (geometry limits and the like) are no findings.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return new QApplication(Argc, Argv);
  }();
  return *Instance;
}

// A property write, kept with its key so that the last write of each
// property can be replayed on fresh labels.
struct TWrite {
  TWrite() = default;
  TWrite(int K, std::function<void(TKxLabel&)> A, QRect G = QRect()) : Key(K), Apply(std::move(A)), Geometry(G) {}
  int Key = 0;  // the canonical order; geometry is last
  std::function<void(TKxLabel&)> Apply;
  QRect Geometry;  // of a geometry write
};

enum TKey {
  kCaption,
  kAutoWidth,
  kAutoHeight,
  kMaxWidth,
  kCompress,
  kAlignment,
  kDirection,
  kTabWidth,
  kLineBreaking,
  kFont,
  kLinkFontNormal,
  kLinkFontHover,
  kLinkColorNormal,
  kLinkColorHover,
  kGeometry,
};

// Qt sends no event for a geometry the widget already has (a resize to
// the size an auto-sized label gave itself): the label cannot tell it from
// no write, so such a write gives it no width from outside.
bool NoChangeForQt(const QWidget& W, const QRect& G) { return G == W.geometry(); }

struct TRun {
  explicit TRun(kxfuzz::TCheckSample& S) : Sample(S) {}
  kxfuzz::TCheckSample& Sample;
  std::u16string Caption;
  std::map<int, TWrite> Last;  // by key
  QPointer<TKxLabel> Label;
  int GivenWidth = 100;
  int GivenHeight = 13;
  // The last geometry from outside changed the height alone.
  bool HeightAlone = false;
  int HandlerAction = 0;
  int HandlerDepth = 0;

  // Recorded before it runs: a handler of a signal it raises may write
  // the same property again, and that write is the last.
  void Write(TKxLabel& L, const TWrite& W) {
    Last[W.Key] = W;
    W.Apply(L);
  }
};

// The width the label was last laid out at. A hidden label learns of a
// geometry set from outside only when it is shown, so its widget width may
// be one it has not seen; a new height alone is one given with this width.
// (No frame here: no margins or style sheets are set.)
int LaidOutWidth(const TKxLabel& L) { return kxqt::TKxLabelPrivate::Of(L).Engine().Width(); }

QString CaptionVariant(const TRun& R, std::uint8_t Choice) {
  const std::u16string& C = R.Caption;
  switch (Choice % 4) {
    case 0: return QString::fromStdU16String(C);
    case 1: return QString::fromStdU16String(C.substr(0, C.size() * (Choice >> 2) / 64));
    case 2: return QStringLiteral("Some <b>bold</b> text and <a>a link</a>\tand <a>another one</a> at the end.");
    default: return QString();
  }
}

QFont FontOf(std::uint8_t A, std::uint8_t B) {
  QFont F(A & 1 ? QStringLiteral("DejaVu Sans") : QStringLiteral("Tahoma"));
  F.setPointSize(1 + B % 40);
  F.setBold((A & 2) != 0);
  F.setItalic((A & 4) != 0);
  F.setUnderline((A & 8) != 0);
  return F;
}

// A partly written link font: only the attributes the bytes choose are set.
QFont LinkFontOf(std::uint8_t A, std::uint8_t B) {
  QFont F;
  if (A & 1) F.setFamily(A & 2 ? QStringLiteral("DejaVu Sans") : QStringLiteral("Tahoma"));
  if (A & 4) F.setPointSize(1 + B % 40);
  if (A & 8) F.setBold((A & 16) != 0);
  if (A & 32) F.setUnderline((A & 64) != 0);
  return F;
}

QColor ColorOf(std::uint8_t A, std::uint8_t B) { return QColor(A, B, static_cast<int>((A * 7u + B) & 0xFF)); }

QImage Render(TKxLabel& L, const QRect& Source) {
  QImage I(Source.size(), QImage::Format_RGB32);
  I.fill(QColor(1, 2, 3));
  L.render(&I, QPoint(), QRegion(Source));
  return I;
}

bool SmallEnough(const QWidget& W) {
  return static_cast<std::int64_t>(W.width()) * W.height() <= kMaxPixels && W.width() > 0 && W.height() > 0;
}

void CheckPartialPaint(TKxLabel& L, std::uint8_t A, std::uint8_t B, std::uint8_t C, std::uint8_t D, bool Compare) {
  if (!SmallEnough(L)) return;
  Render(L, QRect(0, 0, 1, 1));  // a paint settles a layout left pending
  if (!SmallEnough(L)) return;   // which may have made the label bigger
  const QRect All = L.rect();
  const QRect Part =
      QRect(A * All.width() / 256, B * All.height() / 256, 1 + C * All.width() / 256, 1 + D * All.height() / 256) & All;
  if (Part.isEmpty()) return;
  if (!Compare) {
    Render(L, Part);
    return;
  }
  const QImage Full = Render(L, All);
  KXFUZZ_CHECK(Render(L, Part) == Full.copy(Part));
}

// Qt tells a hidden widget of a new geometry only when it is shown: until
// then its size is the one set from outside, as for any widget. A new
// height alone is kept (a layout may make the label taller than its text),
// until the next layout.
void CheckSize(const TKxLabel& L, const TRun& R) {
  if (L.isLoading() || !L.isVisible() || L.align() != TKxLabel::AlignNone) return;
  const int TextHeight = L.autoSizeWidth() ? L.sizeHint().height() : L.heightForWidth(L.width());
  if (!L.autoSizeWidth())
    KXFUZZ_CHECK(L.width() == std::max(0, R.GivenWidth));
  else
    KXFUZZ_CHECK(L.width() == L.sizeHint().width());
  KXFUZZ_CHECK(L.height() == TextHeight || (R.HeightAlone && L.height() == R.GivenHeight));
}

// What a label shows: its place and width, lines and items, and its hint.
// The height is apart (see TReplayed).
std::string State(const TKxLabel& L) {
  std::string Out = std::to_string(L.x()) + "," + std::to_string(L.y()) + " " + std::to_string(L.width()) + "\n";
  const kx::TKxLabel& E = kxqt::TKxLabelPrivate::Of(L).Engine();
  // textHeight is left out: it changes only in a layout that changes the
  // height, so a height given from outside that equals the text's keeps an
  // older value; it records the layouts before, by design.
  for (const auto& Line : E.Lines()) {
    Out += "line " + std::to_string(Line.Width) + "x" + std::to_string(Line.Height) + ":";
    for (const kx::TPlacedItem W : Line.Items)
      Out += " " + std::to_string(W.Rect().Left) + "," + std::to_string(W.Rect().Top) + "-" +
             std::to_string(W.Rect().Right) + "," + std::to_string(W.Rect().Bottom);
    Out += "\n";
  }
  Out += "hint " + std::to_string(L.sizeHint().width()) + "x" + std::to_string(L.sizeHint().height()) + "\n";
  return Out;
}

struct TReplayed {
  std::string State;
  int Height = 0;
  // The last geometry kept the width, so the label kept the height given
  // with it, but only until its next layout (which gives it the text's
  // height, autoSizeHeight or not): in another order a later write lays it
  // out again.
  bool HeightKept = false;
  // The geometry was the one the label had already (see NoChangeForQt).
  bool GeometryUnseen = false;
};

TReplayed Replay(const std::vector<TWrite>& Writes, bool Shown) {
  QWidget Window;
  Window.resize(320, 200);  // a small backing store: the labels may reach out of it
  Window.setAttribute(Qt::WA_DontShowOnScreen);
  auto* L = new TKxLabel(&Window);
  if (Shown) Window.show();
  bool WidthKept = false;
  bool Unseen = false;
  for (const TWrite& W : Writes) {
    if (W.Key == kGeometry) {
      WidthKept = LaidOutWidth(*L) == std::max(0, W.Geometry.width());
      Unseen = NoChangeForQt(*L, W.Geometry);
    }
    W.Apply(*L);
  }
  if (!Shown) Window.show();
  return {State(*L), L->height(), WidthKept, Unseen};
}

void CheckOrder(const TRun& R, std::uint8_t Settings) {
  std::vector<TWrite> Canonical;
  for (const auto& [Key, W] : R.Last) Canonical.push_back(W);  // by key: geometry last
  if (Canonical.size() < 2) return;
  std::vector<TWrite> Shuffled = Canonical;
  std::mt19937 Random(Settings);
  std::shuffle(Shuffled.begin(), Shuffled.end(), Random);
  const bool Shown = (Settings & 0x80) != 0;
  const TReplayed Expected = Replay(Canonical, Shown);
  const TReplayed Got = Replay(Shuffled, Shown);
  if (Expected.GeometryUnseen || Got.GeometryUnseen) return;
  KXFUZZ_CHECK(Got.State == Expected.State);
  KXFUZZ_CHECK(Got.Height == Expected.Height || Expected.HeightKept);
}

void SendMouse(TKxLabel& L, QEvent::Type Type, QPoint P, Qt::MouseButton Button) {
  const Qt::MouseButtons Buttons = Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button);
  QMouseEvent E(Type, QPointF(P), QPointF(L.mapToGlobal(P)), Type == QEvent::MouseMove ? Qt::NoButton : Button, Buttons,
                Qt::NoModifier);
  QApplication::sendEvent(&L, &E);
}

// A linkClicked or heightChanged handler that writes a property.
void Handle(TRun& R) {
  if (!R.Label || R.HandlerDepth > 2) return;
  ++R.HandlerDepth;
  TKxLabel& L = *R.Label;
  switch (R.HandlerAction) {
    case 1: {
      const QString Text = CaptionVariant(R, 5);
      R.Write(L, {kCaption, [Text](TKxLabel& T) { T.setCaption(Text); }});
      break;
    }
    // Fixed values: a handler that flips a property at every layout would
    // never let the label settle (the label stops after a few passes).
    case 2: R.Write(L, {kAutoWidth, [](TKxLabel& T) { T.setAutoSizeWidth(true); }}); break;
    case 3: R.Write(L, {kMaxWidth, [](TKxLabel& T) { T.setMaxWidth(80); }}); break;
    default: break;
  }
  --R.HandlerDepth;
}

void Step(TRun& R, QWidget& Window, std::uint8_t Op, std::uint8_t A, std::uint8_t B, std::uint8_t C, std::uint8_t D) {
  TKxLabel& L = *R.Label;
  const int Kind = Op % 24;
  if (Kind == 21 && L.isLoading()) return;
  switch (Kind) {
    case 0: {
      const QString Text = CaptionVariant(R, A);
      R.Write(L, {kCaption, [Text](TKxLabel& T) { T.setCaption(Text); }});
      break;
    }
    case 1: R.Write(L, {kAutoWidth, [On = (A & 1) != 0](TKxLabel& T) { T.setAutoSizeWidth(On); }}); break;
    case 2: R.Write(L, {kAutoHeight, [On = (A & 1) != 0](TKxLabel& T) { T.setAutoSizeHeight(On); }}); break;
    case 3: R.Write(L, {kMaxWidth, [W = (A & 1) ? 0 : B * 3](TKxLabel& T) { T.setMaxWidth(W); }}); break;
    case 4: R.Write(L, {kCompress, [On = (A & 1) != 0](TKxLabel& T) { T.setCompressSpaces(On); }}); break;
    case 5: {
      const Qt::Alignment Al = A % 3 == 0 ? Qt::AlignLeft : A % 3 == 1 ? Qt::AlignRight : Qt::AlignHCenter;
      R.Write(L, {kAlignment, [Al](TKxLabel& T) { T.setTextAlignment(Al); }});
      break;
    }
    case 6: {
      const Qt::LayoutDirection Dir = A % 3 == 0   ? Qt::LeftToRight
                                      : A % 3 == 1 ? Qt::RightToLeft
                                                   : Qt::LayoutDirectionAuto;
      R.Write(L, {kDirection, [Dir](TKxLabel& T) { T.setTextDirection(Dir); }});
      // The line breaking rebuilds the items too.
      const TKxLabel::LineBreaking Breaking = (B & 1) != 0 ? TKxLabel::UnicodeBreaking : TKxLabel::WhiteSpaceBreaking;
      R.Write(L, {kLineBreaking, [Breaking](TKxLabel& T) { T.setLineBreaking(Breaking); }});
      break;
    }
    case 7: R.Write(L, {kTabWidth, [N = A % 20](TKxLabel& T) { T.setTabWidth(N); }}); break;
    case 8: R.Write(L, {kFont, [F = FontOf(A, B)](TKxLabel& T) { T.setFont(F); }}); break;
    case 9:
      if (C & 1)
        R.Write(L, {kLinkFontNormal, [](TKxLabel& T) { T.resetLinkFontNormal(); }});
      else
        R.Write(L, {kLinkFontNormal, [F = LinkFontOf(A, B)](TKxLabel& T) { T.setLinkFontNormal(F); }});
      break;
    case 10:
      if (C & 1)
        R.Write(L, {kLinkFontHover, [](TKxLabel& T) { T.resetLinkFontHover(); }});
      else
        R.Write(L, {kLinkFontHover, [F = LinkFontOf(A, B)](TKxLabel& T) { T.setLinkFontHover(F); }});
      break;
    case 11: R.Write(L, {kLinkColorNormal, [Co = ColorOf(A, B)](TKxLabel& T) { T.setLinkColorNormal(Co); }}); break;
    case 12: R.Write(L, {kLinkColorHover, [Co = ColorOf(A, B)](TKxLabel& T) { T.setLinkColorHover(Co); }}); break;
    case 13:
    case 14: {
      const QRect G(static_cast<std::int8_t>(A), static_cast<std::int8_t>(B), C * 3, D);
      if (!NoChangeForQt(L, G)) {
        R.HeightAlone = G.width() == LaidOutWidth(L);
        R.GivenWidth = G.width();
        R.GivenHeight = G.height();
      }
      R.Write(L, {kGeometry, [G](TKxLabel& T) { T.setGeometry(G); }, G});
      break;
    }
    case 15: {
      // resize() keeps the place: recorded as the whole geometry it gives.
      const int W = A * 3;
      const QRect G(L.pos(), QSize(W, B));
      if (!NoChangeForQt(L, G)) {
        R.HeightAlone = W == LaidOutWidth(L);
        R.GivenWidth = W;
        R.GivenHeight = B;
      }
      R.Write(L, {kGeometry, [G](TKxLabel& T) { T.setGeometry(G); }, G});
      break;
    }
    case 16:
      if (A & 1)
        L.setVisible(!L.isVisible());
      else
        Window.setVisible(!Window.isVisible());
      break;
    case 17: {
      const QPoint P(A * (L.width() + 20) / 256 - 10, B * (L.height() + 20) / 256 - 10);
      const Qt::MouseButton Button = C % 3 == 0 ? Qt::LeftButton : C % 3 == 1 ? Qt::RightButton : Qt::MiddleButton;
      SendMouse(L, QEvent::MouseButtonPress, P, Button);
      if (R.Label && (D & 1)) SendMouse(*R.Label, QEvent::MouseMove, P + QPoint(D % 7 - 3, 0), Button);
      if (R.Label) SendMouse(*R.Label, QEvent::MouseButtonRelease, P + QPoint((D & 2) ? 1 : 0, 0), Button);
      break;
    }
    case 18: {
      const QPoint P(A * (L.width() + 20) / 256 - 10, B * (L.height() + 20) / 256 - 10);
      SendMouse(L, QEvent::MouseMove, P, Qt::NoButton);
      break;
    }
    case 19: {
      QEvent Leave(QEvent::Leave);
      QApplication::sendEvent(&L, &Leave);
      break;
    }
    case 20: {
      L.setKeyboardLinks(true);
      const int Key = A % 3 == 0 ? Qt::Key_Tab : A % 3 == 1 ? Qt::Key_Backtab : Qt::Key_Return;
      QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier);
      QApplication::sendEvent(&L, &Press);
      break;
    }
    case 21:
      if (A & 1) {
        L.beginLoading();
        for (int I = 0; I < 3 && R.Label; ++I) Step(R, Window, B + I * 7, C, D, A, B);
        if (R.Label) R.Label->endLoading();
      } else {
        QCoreApplication::processEvents();
      }
      break;
    default: CheckPartialPaint(L, A, B, C, D, R.Sample.Take(3)); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  App();
  kxfuzz::TByteReader In(Data, Size);
  kxfuzz::TCheckSample Sample(Data, Size);
  const std::uint8_t Header = In.Byte();
  const int Steps = Header & 0x1F;
  struct TOp {
    std::uint8_t Op, A, B, C, D;
  };
  std::vector<TOp> Ops;
  for (int I = 0; I < Steps; ++I) Ops.push_back({In.Byte(), In.Byte(), In.Byte(), In.Byte(), In.Byte()});
  const std::uint8_t OrderSettings = In.Byte();
  TRun R(Sample);
  R.Caption = kxfuzz::CaptionFromBytes(In.Rest(), std::min(In.RestSize(), kMaxCaptionBytes));
  R.HandlerAction = (Header >> 5) & 3;

  QWidget Window;
  Window.resize(320, 200);
  Window.setAttribute(Qt::WA_DontShowOnScreen);
  R.Label = new TKxLabel(&Window);
  QObject::connect(R.Label, &TKxLabel::linkClicked, [&R] { Handle(R); });
  if (Header & 0x80) QObject::connect(R.Label, &TKxLabel::heightChanged, [&R] { Handle(R); });
  if (OrderSettings & 1) Window.show();

  for (const TOp& O : Ops) {
    if (!R.Label) break;
    Step(R, Window, O.Op, O.A, O.B, O.C, O.D);
    if (R.Label) CheckSize(*R.Label, R);
  }
  if (R.Label) {
    Window.show();
    R.Label->show();
    CheckSize(*R.Label, R);
    CheckPartialPaint(*R.Label, OrderSettings, 255 - OrderSettings, 200, 100, Sample.Take(2));
  }
  if (Sample.Take(4)) CheckOrder(R, OrderSettings);
  return 0;
}
