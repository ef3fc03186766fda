// SPDX-License-Identifier: MIT
// Bidirectional text with ICU's ubidi.
#include "bidi.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <memory>
#include <numeric>

#include "code_points.h"

namespace kx::detail {

namespace {

// Puts ICU's bidirectional functions behind plain vectors. ResolveLevels runs a paragraph through
// an analyser kept for the calling thread, copies the levels out and leaves the analyser on an
// empty text. VisualOrder needs only levels and no analyser.
struct TBidiClose {
  void operator()(UBiDi* B) const { ubidi_close(B); }
};

// One analyser a thread, reused: it keeps its buffers between paragraphs.
UBiDi* Analyser() {
  // The initialiser runs once a thread, so a failed open leaves null for that thread's later calls
  // too.
  thread_local std::unique_ptr<UBiDi, TBidiClose> Bidi(ubidi_open());
  return Bidi.get();
}

// Arabic digits (bidi class AN) count too: with no Arabic letter around
// them they still run in their own order, right to left between them
// (١٢:٣٠ - ١٤:٠٠ shows the later time at the left).
bool StartsRightToLeft(char32_t C) {
  switch (u_charDirection(static_cast<UChar32>(C))) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_ARABIC_NUMBER:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_RIGHT_TO_LEFT_ISOLATE: return true;
    default: return false;
  }
}

}  // namespace

bool HasRightToLeftChar(std::u16string_view Text) {
  for (std::size_t I = 0; I < Text.size();) {
    if (Text[I] < kFirstRightToLeftUnit) {
      ++I;
      continue;
    }
    const char32_t C = CodePointAt(Text, I);
    if (StartsRightToLeft(C)) return true;
    // A surrogate pair advances by 2, so its low half is not looked up alone.
    I += UnitCount(C);
  }
  return false;
}

std::uint8_t ResolveLevels(std::u16string_view Text, TTextDirection Direction, std::vector<std::uint8_t>& Levels) {
  const std::uint8_t Forced = Direction == tdRightToLeft ? 1 : 0;
  // These levels stand when there is no analyser.
  Levels.assign(Text.size(), Forced);
  UBiDi* Bidi = Analyser();
  if (Bidi == nullptr || Text.empty()) return Direction == tdRightToLeft ? 1 : 0;
  const UBiDiLevel ParagraphLevel = Direction == tdAuto ? UBIDI_DEFAULT_LTR : Forced;
  UErrorCode Status = U_ZERO_ERROR;
  ubidi_setPara(Bidi, reinterpret_cast<const UChar*>(Text.data()), static_cast<std::int32_t>(Text.size()),
                ParagraphLevel, nullptr, &Status);
  const UBiDiLevel* Resolved = U_SUCCESS(Status) ? ubidi_getLevels(Bidi, &Status) : nullptr;
  if (U_FAILURE(Status) || Resolved == nullptr) {
    Levels.assign(Text.size(), 0);
    return 0;
  }
  // Copy first: Resolved points into the analyser's memory, which the reset below reuses.
  Levels.assign(Resolved, Resolved + Text.size());
  const std::uint8_t Result = ubidi_getParaLevel(Bidi) & 1;
  // The analyser must not keep a pointer to Text.
  static const UChar kNoText[1] = {0};
  ubidi_setPara(Bidi, kNoText, 0, 0, nullptr, &Status);
  return Result;
}

void VisualOrder(const std::vector<std::uint8_t>& Levels, std::vector<std::int32_t>& Order) {
  Order.resize(Levels.size());
  // ICU overwrites this identity order unless it rejects a level; levels 0, 1, 1, 0 give 0, 2, 1,
  // 3.
  std::iota(Order.begin(), Order.end(), 0);
  if (Levels.empty()) return;
  ubidi_reorderVisual(Levels.data(), static_cast<std::int32_t>(Levels.size()), Order.data());
}

}  // namespace kx::detail
