// The layout's text measuring service on Qt.
#pragma once

#include <cstdint>
#include <string_view>

#include "kxlabel/platform.h"
#include "kxqt/kx_fonts.h"

namespace kxqt {

// Width: the advance width of the text as one line (a tab counts as one
// space-wide character, '&' is an ordinary character, CR and LF take no
// room). Height: the font's line height. Fonts are resolved once per name,
// size and style and kept in a cache that painting shares.
class TQtTextMeasurer final : public kx::ITextMeasurer {
 public:
  TQtTextMeasurer();  // calls EnsureFonts()

  kx::TTextExtent MeasureLine(std::u16string_view Text, const kx::TFont& Font) override;

  TQtFontCache& FontCache() { return FCache; }
  std::int64_t Calls = 0;

 private:
  TQtFontCache FCache;
};

}  // namespace kxqt
