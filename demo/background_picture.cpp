// SPDX-License-Identifier: MIT
#include "background_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kxdemo {
namespace {

// A swirl: pixels turn around a centre, the more the closer they are.
struct TSwirl {
  double X;
  double Y;
  double Radius;    // reach of the twist
  double Strength;  // twist at the centre, in radians
};

constexpr std::array<TSwirl, 4> kSwirls = {{
    {110.0, 45.0, 90.0, 3.2},
    {300.0, 60.0, 110.0, -3.6},
    {500.0, 35.0, 95.0, 3.4},
    {650.0, 75.0, 80.0, -3.0},
}};

std::uint8_t Channel(double V) { return static_cast<std::uint8_t>(std::clamp(std::lround(V * 255.0), 0L, 255L)); }

}  // namespace

QImage MakeBackgroundPicture() {
  QImage Picture(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
  constexpr double Pi = std::numbers::pi;
  for (int Y = 0; Y < kPictureHeight; ++Y) {
    std::uint8_t* Row = Picture.scanLine(Y);
    for (int X = 0; X < kPictureWidth; ++X) {
      // Twist the point around every centre in turn.
      double Px = X;
      double Py = Y;
      for (const TSwirl& S : kSwirls) {
        const double Dx = Px - S.X;
        const double Dy = Py - S.Y;
        const double D = std::hypot(Dx, Dy);
        const double Fall = std::exp(-(D * D) / (S.Radius * S.Radius));
        const double Turn = S.Strength * Fall;
        const double C = std::cos(Turn);
        const double Sn = std::sin(Turn);
        Px = S.X + Dx * C - Dy * Sn;
        Py = S.Y + Dx * Sn + Dy * C;
      }
      // Soft bands of colour over the twisted plane.
      const double Phase = 0.016 * Px + 0.03 * Py + 0.8 * std::sin(0.011 * Px - 0.017 * Py);
      const double R = 0.5 + 0.5 * std::sin(Phase);
      const double G = 0.5 + 0.5 * std::sin(Phase + 2.0 * Pi / 3.0 + 0.6 * std::sin(0.017 * Py + 0.009 * Px));
      const double B = 0.5 + 0.5 * std::sin(Phase + 4.0 * Pi / 3.0);
      // Pale: mostly white with a little of the colour.
      constexpr double Tint = 0.26;
      Row[3 * X + 0] = Channel(1.0 - Tint + Tint * R);
      Row[3 * X + 1] = Channel(1.0 - Tint + Tint * G);
      Row[3 * X + 2] = Channel(1.0 - Tint + Tint * B);
    }
  }
  return Picture;
}

}  // namespace kxdemo
