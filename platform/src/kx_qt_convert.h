// SPDX-License-Identifier: MIT
// The conversions between the core's values and Qt's that the widgets and
// the markup document share: UTF-16 text both ways, the font a Qt user
// sees, the horizontal alignment.
#pragma once

#include <QFont>
#include <QString>

#include <algorithm>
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

// A font as Qt users and Designer see it: point sizes, no rendering hints
// (ToQFont gives the one text is measured and drawn in).
inline QFont ToPointFont(const kx::TFont& Font) {
  QFont F(QString::fromStdString(Font.Name));
  F.setPointSize(std::max(1, Font.Size));
  F.setBold((Font.Style & kx::fsBold) != 0);
  F.setItalic((Font.Style & kx::fsItalic) != 0);
  F.setUnderline((Font.Style & kx::fsUnderline) != 0);
  F.setStrikeOut((Font.Style & kx::fsStrikeOut) != 0);
  return F;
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
