// SPDX-License-Identifier: MIT
#include "kxqt/kx_colors.h"

#include <QGuiApplication>

#include <cstdint>

namespace kxqt {
namespace {

struct TRoleEntry {
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};

// Palette entries standing in for the desktop's system colours, by index.
constexpr TRoleEntry kSystemRoles[] = {
    {QPalette::Active, QPalette::Button},           // 0x00 clScrollBar
    {QPalette::Active, QPalette::Window},           // 0x01 clBackground (desktop)
    {QPalette::Active, QPalette::Highlight},        // 0x02 clActiveCaption
    {QPalette::Inactive, QPalette::Mid},            // 0x03 clInactiveCaption
    {QPalette::Active, QPalette::Window},           // 0x04 clMenu
    {QPalette::Active, QPalette::Base},             // 0x05 clWindow
    {QPalette::Active, QPalette::Shadow},           // 0x06 clWindowFrame
    {QPalette::Active, QPalette::WindowText},       // 0x07 clMenuText
    {QPalette::Active, QPalette::Text},             // 0x08 clWindowText
    {QPalette::Active, QPalette::HighlightedText},  // 0x09 clCaptionText
    {QPalette::Active, QPalette::Button},           // 0x0A clActiveBorder
    {QPalette::Active, QPalette::Button},           // 0x0B clInactiveBorder
    {QPalette::Active, QPalette::Mid},              // 0x0C clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},        // 0x0D clHighlight
    {QPalette::Active, QPalette::HighlightedText},  // 0x0E clHighlightText
    {QPalette::Active, QPalette::Button},           // 0x0F clBtnFace
    {QPalette::Active, QPalette::Dark},             // 0x10 clBtnShadow
    {QPalette::Disabled, QPalette::Text},           // 0x11 clGrayText
    {QPalette::Active, QPalette::ButtonText},       // 0x12 clBtnText
    {QPalette::Disabled, QPalette::WindowText},     // 0x13 clInactiveCaptionText
    {QPalette::Active, QPalette::Light},            // 0x14 clBtnHighlight
    {QPalette::Active, QPalette::Shadow},           // 0x15 cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},         // 0x16 cl3DLight
    {QPalette::Active, QPalette::ToolTipText},      // 0x17 clInfoText
    {QPalette::Active, QPalette::ToolTipBase},      // 0x18 clInfoBk
    {QPalette::Active, QPalette::Text},             // 0x19 (unused index)
    {QPalette::Active, QPalette::Link},             // 0x1A clHotLight
    {QPalette::Active, QPalette::Highlight},        // 0x1B clGradientActiveCaption
    {QPalette::Inactive, QPalette::Mid},            // 0x1C clGradientInactiveCaption
    {QPalette::Active, QPalette::Highlight},        // 0x1D clMenuHighlight
    {QPalette::Active, QPalette::Window},           // 0x1E clMenuBar
};

QColor FromRgbBytes(std::uint32_t V) {
  return QColor(static_cast<int>(V & 0xFF), static_cast<int>((V >> 8) & 0xFF), static_cast<int>((V >> 16) & 0xFF));
}

}  // namespace

QColor ToQColor(kx::TColor Color, const QPalette& Palette) {
  if (Color == kx::clNone) return QColor(Qt::transparent);
  const auto V = static_cast<std::uint32_t>(Color);
  if (kx::IsSystemColor(Color)) {
    const std::uint32_t Index = V & 0x00FFFFFFu;
    if (Index >= std::size(kSystemRoles)) return QColor(Qt::black);
    const TRoleEntry& E = kSystemRoles[Index];
    QColor C = Palette.color(E.Group, E.Role);
    C.setAlpha(255);
    return C;
  }
  return FromRgbBytes(V);
}

QColor ToQColor(kx::TColor Color) {
  return ToQColor(Color, qGuiApp != nullptr ? QGuiApplication::palette() : QPalette());
}

kx::TColor FromQColor(const QColor& Color) {
  const QColor C = Color.toRgb();
  return static_cast<kx::TColor>(static_cast<std::uint32_t>(C.red()) | (static_cast<std::uint32_t>(C.green()) << 8) |
                                 (static_cast<std::uint32_t>(C.blue()) << 16));
}

}  // namespace kxqt
