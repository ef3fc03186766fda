// SPDX-License-Identifier: MIT
// Accessibility of the bordered panel: assistive tools see it as a plain
// grouping of the controls it holds.
#pragma once

namespace kxqt {

// Registers the factory that gives every kxqt::TKxPanel the role Grouping.
// Called by the panel's constructor; further calls do nothing.
void InstallPanelAccessibility();

}  // namespace kxqt
