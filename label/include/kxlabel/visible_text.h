// SPDX-License-Identifier: MIT
// The text a reader sees in a label: for screen readers, copying and tests.
#pragma once

#include <string>

#include "kxlabel/export.h"
#include "kxlabel/items.h"

namespace kx {

// The visible text of word items in caption order: words as decoded (tags
// are gone, entities decoded), white-space runs as their spaces and tab
// characters (a line feed as a space, a carriage return and anything else
// dropped), a digit space as one space, a <br> as a line feed and a <t> or
// <tf:n> as a tab character. Spaces and tabs at the end of a line and of
// the text are dropped.
KX_CORE_EXPORT std::u16string VisibleText(const TWordList& Words);

}  // namespace kx
