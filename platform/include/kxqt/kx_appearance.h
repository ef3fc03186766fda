// SPDX-License-Identifier: MIT
// What the controls of this library take over from a parent of their own
// kind when their ParentColor / ParentFont is on, and how a parent tells its
// children that its colour or font changed.
#pragma once

#include <QEvent>
#include <QWidget>

#include "kxlabel/types.h"
#include "kxqt/kx_widgets_export.h"

namespace kxqt {

class KX_WIDGETS_EXPORT IKxAppearance {
 public:
  virtual ~IKxAppearance() = default;
  virtual kx::TColor KxColor() const = 0;
  virtual const kx::TFont& KxFont() const = 0;
};

// The event type sent to the direct children of a control whose colour or
// font changed (registered once).
KX_WIDGETS_EXPORT QEvent::Type ParentAppearanceChangedEvent();

// Sends that event to every direct child widget of Parent.
KX_WIDGETS_EXPORT void NotifyChildrenAppearanceChanged(QWidget& Parent);

// The colour and the font a child with ParentColor / ParentFont takes from
// Parent: a control of this library gives its own values; any other widget
// its background colour and its font.
KX_WIDGETS_EXPORT kx::TColor ParentColorOf(const QWidget& Parent);
KX_WIDGETS_EXPORT kx::TFont ParentFontOf(const QWidget& Parent);

}  // namespace kxqt
