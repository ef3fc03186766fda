// SPDX-License-Identifier: MIT
// Keyboard rules that the label widget and the QML item share, so that the
// two hosts of the label engine answer keys and focus changes alike: which
// keys move a selection, and which link takes the focus when the label
// gets it.
#pragma once

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kxlabel/label.h"

namespace kxqt::detail {

// The engine's selection key for Event (the arrows, Home, End, Ctrl+A,
// with Shift and Ctrl); false for any other key and for keys held with Alt,
// which belong to menus.
inline bool ToSelectionKey(const QKeyEvent& Event, kx::TKey& Key, kx::TShiftState& Shift) {
  switch (Event.key()) {
    case Qt::Key_Left: Key = kx::vkLeft; break;
    case Qt::Key_Right: Key = kx::vkRight; break;
    case Qt::Key_Up: Key = kx::vkUp; break;
    case Qt::Key_Down: Key = kx::vkDown; break;
    case Qt::Key_Home: Key = kx::vkHome; break;
    case Qt::Key_End: Key = kx::vkEnd; break;
    case Qt::Key_A: Key = kx::vkA; break;
    default: return false;
  }
  if (Event.modifiers() & Qt::AltModifier) return false;
  Shift = 0;
  if (Event.modifiers() & Qt::ShiftModifier) Shift |= kx::ssShift;
  if (Event.modifiers() & Qt::ControlModifier) Shift |= kx::ssCtrl;
  return true;
}

// The link that takes the focus as the label gets it for Reason: Tab the
// first, Shift+Tab the last; back from another window (a message box a
// link opened, say) the one that had it (Saved, when it is still there),
// else the first unless one has it already.
inline void FocusLinksOnFocusIn(kx::TKxLabel& Engine, Qt::FocusReason Reason, std::int32_t Saved) {
  switch (Reason) {
    case Qt::TabFocusReason: Engine.EnterLinks(true); break;
    case Qt::BacktabFocusReason: Engine.EnterLinks(false); break;
    default: {
      const std::vector<std::int32_t> Links = Engine.LinkNumbers();
      if (std::find(Links.begin(), Links.end(), Saved) != Links.end())
        Engine.SetFocusedLink(Saved);
      else if (Engine.FocusedLink() == 0)
        Engine.EnterLinks(true);
      break;
    }
  }
}

// The link to give back when the focus returns: the focused one when the
// focus went to another window or a popup, else none.
inline std::int32_t LinkToRestore(const kx::TKxLabel& Engine, Qt::FocusReason Reason) {
  return Reason == Qt::ActiveWindowFocusReason || Reason == Qt::PopupFocusReason ? Engine.FocusedLink() : 0;
}

}  // namespace kxqt::detail
