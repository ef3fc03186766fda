// SPDX-License-Identifier: MIT
#include "kxqt/kx_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace kxqt {
namespace {

// The wine project's Tahoma, shipped by Debian's fonts-wine. Only the
// regular face: its bold file has the regular outlines on wider advances,
// so bold text would look regular and spaced out; from the regular face
// alone Qt makes a real-looking bold.
constexpr const char* kWineTahomaFile = "/usr/share/wine/fonts/tahoma.ttf";

// Sans-serif families to stand in for Tahoma, best first.
constexpr const char* kSansFallbacks[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans"};

}  // namespace

int FontPixelSize(std::int32_t Points) {
  const double Pixels = std::round(static_cast<double>(Points) * 96.0 / 72.0);
  if (!(Pixels >= kMinFontPixelSize)) return kMinFontPixelSize;
  if (Pixels > kMaxFontPixelSize) return kMaxFontPixelSize;
  return static_cast<int>(Pixels);
}

TQtGlyphPlacement GlyphPlacementFor(qreal DevicePixelRatio) {
  return DevicePixelRatio == 1.0 ? TQtGlyphPlacement::WholePixels : TQtGlyphPlacement::QtDefault;
}

namespace {

// The family and the styles, which both conversions give alike.
QFont WithNameAndStyles(const kx::TFont& Font) {
  QFont F(QString::fromStdString(Font.Name));
  F.setBold((Font.Style & kx::fsBold) != 0);
  F.setItalic((Font.Style & kx::fsItalic) != 0);
  F.setUnderline((Font.Style & kx::fsUnderline) != 0);
  F.setStrikeOut((Font.Style & kx::fsStrikeOut) != 0);
  return F;
}

}  // namespace

QFont ToPointFont(const kx::TFont& Font) {
  QFont F = WithNameAndStyles(Font);
  F.setPointSize(std::max(1, Font.Size));
  return F;
}

QFont ToQFont(const kx::TFont& Font, TQtGlyphPlacement Placement) {
  QFont F = WithNameAndStyles(Font);
  F.setPixelSize(FontPixelSize(Font.Size));
  if (Placement == TQtGlyphPlacement::WholePixels) {
    F.setKerning(false);
    F.setHintingPreference(QFont::PreferFullHinting);
  }
  // Otherwise Qt's defaults, as its own labels draw text at that ratio.
  return F;
}

kx::TFont FromQFont(const QFont& Font) {
  kx::TFont F;
  F.Name = Font.family().toStdString();
  if (Font.pointSizeF() > 0)
    F.Size = static_cast<std::int32_t>(std::lround(Font.pointSizeF()));
  else if (Font.pixelSize() > 0)
    F.Size = static_cast<std::int32_t>(std::lround(Font.pixelSize() * 72.0 / 96.0));
  F.Style =
      static_cast<kx::TFontStyles>((Font.bold() ? kx::fsBold : 0) | (Font.italic() ? kx::fsItalic : 0) |
                                   (Font.underline() ? kx::fsUnderline : 0) | (Font.strikeOut() ? kx::fsStrikeOut : 0));
  F.Color = kx::clWindowText;
  return F;
}

kx::TFont WithQtFont(const kx::TFont& Base, const QFont& Font) {
  const kx::TFont Given = FromQFont(Font);
  kx::TFont Result = Base;
  Result.Name = Given.Name;
  Result.Size = Given.Size;
  Result.Style = Given.Style;
  return Result;
}

namespace {

void SetStyle(kx::TFont& Font, kx::TFontStyles Bit, bool On) {
  Font.Style = static_cast<kx::TFontStyles>(On ? (Font.Style | Bit) : (Font.Style & ~Bit));
}

}  // namespace

kx::TFont DerivedLinkFont(const kx::TFont& Text, bool Underline, kx::TColor Color, const QFont* Written) {
  kx::TFont R = Text;
  R.Style = Underline ? kx::fsUnderline : kx::TFontStyles{0};
  R.Color = Color;
  if (Written == nullptr) return R;
  const kx::TFont W = FromQFont(*Written);
  const uint Mask = Written->resolveMask();
  if (Mask & (QFont::FamilyResolved | QFont::FamiliesResolved)) R.Name = W.Name;
  if (Mask & QFont::SizeResolved) R.Size = W.Size;
  if (Mask & QFont::WeightResolved) SetStyle(R, kx::fsBold, (W.Style & kx::fsBold) != 0);
  if (Mask & QFont::StyleResolved) SetStyle(R, kx::fsItalic, (W.Style & kx::fsItalic) != 0);
  if (Mask & QFont::UnderlineResolved) SetStyle(R, kx::fsUnderline, (W.Style & kx::fsUnderline) != 0);
  if (Mask & QFont::StrikeOutResolved) SetStyle(R, kx::fsStrikeOut, (W.Style & kx::fsStrikeOut) != 0);
  return R;
}

void EnsureFonts() {
  static bool Done = false;
  if (Done || qGuiApp == nullptr) return;
  Done = true;
  const QString Tahoma = QStringLiteral("Tahoma");
  if (QFontDatabase::hasFamily(Tahoma)) return;
  if (QFile::exists(QString::fromUtf8(kWineTahomaFile)))
    QFontDatabase::addApplicationFont(QString::fromUtf8(kWineTahomaFile));
  if (QFontDatabase::hasFamily(Tahoma)) return;
  // No Tahoma at all: pick a sans-serif family ourselves rather than leave
  // the choice to the system's matching, which may pick a serif face.
  QString Sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  for (const char* Name : kSansFallbacks) {
    if (QFontDatabase::hasFamily(QString::fromUtf8(Name))) {
      Sans = QString::fromUtf8(Name);
      break;
    }
  }
  QFont::insertSubstitution(Tahoma, Sans);
}

}  // namespace kxqt
