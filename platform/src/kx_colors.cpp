// SPDX-License-Identifier: MIT
#include "kxqt/kx_colors.h"

#include <QGuiApplication>

#include <cstdint>

namespace kxqt {
namespace {

// Current: the palette's current colour group.
constexpr QPalette::ColorGroup Current = QPalette::Current;

struct TRoleEntry {
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};

// Palette entries standing in for the desktop's system colours, by index.
constexpr TRoleEntry kSystemRoles[] = {
    {Current, QPalette::Button},                 // 0x00 clScrollBar
    {Current, QPalette::Window},                 // 0x01 clBackground (desktop)
    {Current, QPalette::Highlight},              // 0x02 clActiveCaption
    {QPalette::Inactive, QPalette::Mid},         // 0x03 clInactiveCaption
    {Current, QPalette::Window},                 // 0x04 clMenu
    {Current, QPalette::Base},                   // 0x05 clWindow
    {Current, QPalette::Shadow},                 // 0x06 clWindowFrame
    {Current, QPalette::WindowText},             // 0x07 clMenuText
    {Current, QPalette::WindowText},             // 0x08 clWindowText (the foreground role)
    {Current, QPalette::HighlightedText},        // 0x09 clCaptionText
    {Current, QPalette::Button},                 // 0x0A clActiveBorder
    {Current, QPalette::Button},                 // 0x0B clInactiveBorder
    {Current, QPalette::Mid},                    // 0x0C clAppWorkSpace
    {Current, QPalette::Highlight},              // 0x0D clHighlight
    {Current, QPalette::HighlightedText},        // 0x0E clHighlightText
    {Current, QPalette::Button},                 // 0x0F clBtnFace
    {Current, QPalette::Dark},                   // 0x10 clBtnShadow
    {QPalette::Disabled, QPalette::Text},        // 0x11 clGrayText
    {Current, QPalette::ButtonText},             // 0x12 clBtnText
    {QPalette::Disabled, QPalette::WindowText},  // 0x13 clInactiveCaptionText
    {Current, QPalette::Light},                  // 0x14 clBtnHighlight
    {Current, QPalette::Shadow},                 // 0x15 cl3DDkShadow
    {Current, QPalette::Midlight},               // 0x16 cl3DLight
    {Current, QPalette::ToolTipText},            // 0x17 clInfoText
    {Current, QPalette::ToolTipBase},            // 0x18 clInfoBk
    {Current, QPalette::Text},                   // 0x19 (unused index)
    {Current, QPalette::Link},                   // 0x1A clHotLight
    {Current, QPalette::Highlight},              // 0x1B clGradientActiveCaption
    {QPalette::Inactive, QPalette::Mid},         // 0x1C clGradientInactiveCaption
    {Current, QPalette::Highlight},              // 0x1D clMenuHighlight
    {Current, QPalette::Window},                 // 0x1E clMenuBar
};

QColor FromRgbBytes(std::uint32_t V) {
  return QColor(static_cast<int>(V & 0xFF), static_cast<int>((V >> 8) & 0xFF), static_cast<int>((V >> 16) & 0xFF));
}

}  // namespace

QColor ToQColor(kx::TColor Color, const QPalette& Palette, QPalette::ColorRole Foreground) {
  if (Color == kx::clNone) return QColor(Qt::transparent);
  const auto V = static_cast<std::uint32_t>(Color);
  if (kx::IsSystemColor(Color)) {
    const std::uint32_t Index = V & 0x00FFFFFFu;
    if (Index >= std::size(kSystemRoles)) return QColor(Qt::black);
    const TRoleEntry& E = kSystemRoles[Index];
    const QPalette::ColorGroup Group = E.Group == Current ? Palette.currentColorGroup() : E.Group;
    const QPalette::ColorRole Role = Index == (kx::clWindowText & 0xFFu) ? Foreground : E.Role;
    QColor C = Palette.color(Group, Role);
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
