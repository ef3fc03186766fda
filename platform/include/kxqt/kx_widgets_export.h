// SPDX-License-Identifier: MIT
// KX_WIDGETS_EXPORT marks what libkxlabel-widgets exports. The library is
// built with hidden visibility: only the classes and functions of its public
// headers that carry this mark are visible to programs.
#pragma once

#define KX_WIDGETS_EXPORT __attribute__((visibility("default")))
// Members of exported classes that programs never call (private helpers)
// stay out of the library's dynamic symbols.
#define KX_WIDGETS_HIDDEN __attribute__((visibility("hidden")))
