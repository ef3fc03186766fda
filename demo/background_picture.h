// SPDX-License-Identifier: MIT
// The built-in background picture of the test label: a pale, many-coloured,
// swirling pattern, drawn at start-up instead of being stored.
#pragma once

#include <QImage>

namespace kxdemo {

inline constexpr int kPictureWidth = 700;
inline constexpr int kPictureHeight = 100;

// 700 x 100, 24 bits per pixel. Deterministic: the same pixels on every run.
QImage MakeBackgroundPicture();

}  // namespace kxdemo
