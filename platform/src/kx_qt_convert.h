// SPDX-License-Identifier: MIT
// The conversions between the core's values and Qt's that the widgets and
// the markup document share: UTF-16 text both ways, the horizontal
// alignment (fonts: kxqt/kx_fonts.h).
#pragma once

#include <QString>

#include <string_view>

#include "kxlabel/types.h"

namespace kxqt::detail {

// QString holds UTF-16 code units as the core does: no conversion, just a
// view (valid while S is unchanged).
inline std::u16string_view View(const QString& S) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(S.constData()), static_cast<std::size_t>(S.size()));
}

inline QString ToQString(std::u16string_view S) {
  return QString(reinterpret_cast<const QChar*>(S.data()), static_cast<qsizetype>(S.size()));
}

// The horizontal part of a Qt alignment.
inline kx::TAlignment ToAlignment(Qt::Alignment A) {
  if (A & Qt::AlignRight) return kx::taRightJustify;
  if (A & Qt::AlignHCenter) return kx::taCenter;
  return kx::taLeftJustify;
}

inline Qt::Alignment FromAlignment(kx::TAlignment A) {
  switch (A) {
    case kx::taRightJustify: return Qt::AlignRight;
    case kx::taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

}  // namespace kxqt::detail
