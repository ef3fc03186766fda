#include "kxqt/kx_measurer.h"

#include <algorithm>

namespace kxqt {

TQtTextMeasurer::TQtTextMeasurer() { EnsureFonts(); }

kx::TTextExtent TQtTextMeasurer::MeasureLine(std::u16string_view Text, const kx::TFont& Font) {
  ++Calls;
  const auto Entry = FCache.Get(Font);
  const std::int64_t Width = Text.empty() ? 0 : TextAdvance(*Entry, Text);
  return kx::TTextExtent{static_cast<std::int32_t>(std::clamp<std::int64_t>(Width, 0, kx::kMaxTextExtent)),
                         std::clamp(Entry->LineHeight, 0, kx::kMaxTextExtent)};
}

}  // namespace kxqt
