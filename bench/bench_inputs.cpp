// SPDX-License-Identifier: MIT
#include "bench_inputs.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <map>

#include "captions/sample_captions.h"
#include "demo_texts.h"
#include "kxqt/kx_fonts.h"

namespace kxbench {
namespace {

// Copies the code units, so the view may end without a terminator and its storage may go away
// afterwards. The cast relies on QChar being one UTF-16 unit wide.
QString ToQString(std::u16string_view S) {
  return QString(reinterpret_cast<const QChar*>(S.data()), static_cast<qsizetype>(S.size()));
}

TInput MakeInput(const std::string& Name, std::u16string Markup) {
  TInput In;
  In.Name = Name;
  // Markup is moved from here on, so every later field has to be derived from In.Markup.
  In.Markup = std::move(Markup);
  // A keystroke: one more word at the end.
  In.Markup2 = In.Markup + u" x";
  In.Caption = ToQString(In.Markup);
  In.Html = ToQString(MarkupToHtml(In.Markup));
  In.Html2 = ToQString(MarkupToHtml(In.Markup2));
  return In;
}

}  // namespace

// A generated size added here also needs its branch in GeneratedUnits; without one, Input asks the
// generator for 0 units.
const std::vector<std::string>& InputNames() {
  static const std::vector<std::string> Names = {"memo", "help", "1K", "10K", "100K", "1M"};
  return Names;
}

std::size_t GeneratedUnits(const std::string& Name) {
  if (Name == "1K") return 1024;
  if (Name == "10K") return 10 * 1024;
  if (Name == "100K") return 100 * 1024;
  if (Name == "1M") return 1024 * 1024;
  return 0;
}

// A map keeps its nodes in place when others are inserted, so references handed out earlier stay
// valid as more inputs are built.
const TInput& Input(const std::string& Name) {
  static std::map<std::string, TInput> Inputs;
  auto It = Inputs.find(Name);
  if (It != Inputs.end()) return It->second;
  std::u16string Markup;
  if (Name == "memo")
    Markup = kxdemo::MemoText();
  else if (Name == "help")
    Markup = std::u16string(kxdemo::HelpText());
  else
    Markup = GenerateCaption(GeneratedUnits(Name));
  return Inputs.emplace(Name, MakeInput(Name, std::move(Markup))).first->second;
}

QFont LabelQFont() { return kxqt::ToQFont(kx::TFont{}); }

std::unique_ptr<kxqt::TKxLabel> MakeOurLabel() {
  auto L = std::make_unique<kxqt::TKxLabel>();
  L->setAutoSizeWidth(false);
  L->setAutoSizeHeight(true);
  L->setColor(Qt::white);
  L->setGeometry(0, 0, kWidth, 13);
  return L;
}

std::unique_ptr<QTextDocument> MakeDocument() {
  auto D = std::make_unique<QTextDocument>();
  D->setDefaultFont(LabelQFont());
  D->setDocumentMargin(0);
  // Qt applies the default style sheet only to HTML set afterwards, so it has to be in place
  // before the caller's setHtml.
  D->setDefaultStyleSheet(QStringLiteral("a { color: #0000ff; text-decoration: none; }"));
  D->setTextWidth(kWidth);
  return D;
}

std::unique_ptr<QLabel> MakeQLabel() {
  auto L = std::make_unique<QLabel>();
  L->setFont(LabelQFont());
  L->setTextFormat(Qt::RichText);
  L->setWordWrap(true);
  L->setMargin(0);
  L->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  L->setAutoFillBackground(true);
  return L;
}

// Height 0 becomes 1, 300 stays 300 and 5000 becomes 1024. The lower bound keeps the canvas from
// being a null image, which IsAtScreenRatio would reject on every call.
int ViewportHeight(int Height) { return std::clamp(Height, 1, kViewportHeight); }

qreal ScreenRatio() { return qApp->devicePixelRatio(); }

QImage ImageAtScreenRatio(const QSize& Size) {
  const qreal Ratio = ScreenRatio();
  // The device size is rounded to whole pixels: 500 x 33 at ratio 1.5 gives 750 x 49.5, so 750 x
  // 50. IsAtScreenRatio has to round the same way to recognise the image.
  QImage Image((QSizeF(Size) * Ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  Image.setDevicePixelRatio(Ratio);
  return Image;
}

bool IsAtScreenRatio(const QImage& Image, const QSize& Size) {
  // Compared in device pixels: at a fractional ratio an odd size in logical
  // pixels has no exact size in device pixels, and a comparison of logical
  // sizes would make a new image at every paint.
  const qreal Ratio = ScreenRatio();
  return !Image.isNull() && Image.devicePixelRatio() == Ratio && Image.size() == (QSizeF(Size) * Ratio).toSize();
}

// All sides share this one image, and it is replaced only when the size or ratio changes. It comes
// back uncleared, with the last paint or, when new, undefined pixels, so the painter must cover
// its background.
QImage& Canvas(int Height) {
  static QImage Image;
  const QSize Size(kWidth, ViewportHeight(Height));
  if (!IsAtScreenRatio(Image, Size)) Image = ImageAtScreenRatio(Size);
  return Image;
}

void PaintOurs(kxqt::TKxLabel& L) {
  QImage& Image = Canvas(L.height());
  L.render(&Image, QPoint(), QRegion(0, 0, kWidth, ViewportHeight(L.height())));
}

void PaintDocument(QTextDocument& Doc) {
  // Asking for the size makes the document finish its layout, so the whole text is laid out even
  // though only the top is drawn.
  const int Height = static_cast<int>(Doc.size().height());
  QImage& Image = Canvas(Height);
  Image.fill(Qt::white);
  QPainter P(&Image);
  Doc.drawContents(&P, QRectF(0, 0, kWidth, ViewportHeight(Height)));
}

void PaintQLabel(QLabel& L) {
  const int Height = L.heightForWidth(kWidth);
  // No parent layout sizes this label, so it needs its height before render.
  L.resize(kWidth, Height);
  QImage& Image = Canvas(Height);
  L.render(&Image, QPoint(), QRegion(0, 0, kWidth, ViewportHeight(Height)));
}

void NewOurs(benchmark::State& State, const TInput& In, bool EmptyCaches) {
  for (auto _ : State) {
    if (EmptyCaches) {
      // Pausing keeps the emptying out of the measured time, while building, painting and
      // destroying the label stay inside it.
      State.PauseTiming();
      kxqt::ClearSharedTextCaches();
      State.ResumeTiming();
    }
    auto L = MakeOurLabel();
    L->setCaption(In.Caption);
    PaintOurs(*L);
  }
}

void NewDocument(benchmark::State& State, const TInput& In) {
  for (auto _ : State) {
    auto Doc = MakeDocument();
    Doc->setHtml(In.Html);
    PaintDocument(*Doc);
  }
}

void NewQLabel(benchmark::State& State, const TInput& In) {
  for (auto _ : State) {
    auto L = MakeQLabel();
    L->setText(In.Html);
    PaintQLabel(*L);
  }
}

std::vector<benchmark::internal::Benchmark*> RegisterPerInput(const std::string& Case, const std::string& Side,
                                                              const std::vector<std::string>& Names, TBenchFn Fn) {
  std::vector<benchmark::internal::Benchmark*> Registered;
  for (const std::string& Name : Names) {
    // The benchmark runs long after this function has returned, hence the captures by value.
    auto* B =
        benchmark::RegisterBenchmark((Case + "/" + Side + "/" + Name).c_str(), [Fn, Name](benchmark::State& State) {
          // The input is fetched before Fn enters its timed loop, so building it on first use is
          // not measured.
          const TInput& In = Input(Name);
          Fn(State, In);
          // The caption's size in KiB of code units, for the per-KB figures.
          State.counters["caption_kb"] = static_cast<double>(In.Markup.size()) / 1024.0;
        });
    Registered.push_back(Tune(B, Name));
  }
  return Registered;
}

benchmark::internal::Benchmark* Tune(benchmark::internal::Benchmark* B, const std::string& InputName) {
  const std::size_t Units = GeneratedUnits(InputName);
  // 100K and 1M report milliseconds; the demo texts count as 0 units and so get microseconds with
  // 1K and 10K.
  if (Units >= 100 * 1024)
    B->Unit(benchmark::kMillisecond);
  else
    B->Unit(benchmark::kMicrosecond);
  return B;
}

}  // namespace kxbench
