// SPDX-License-Identifier: MIT
// The layout's text measuring service on Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "kxlabel/platform.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_widgets_export.h"

namespace kxqt {

struct TQtFontEntry;

// Width: the advance width of the text as one line (a tab counts as one
// space-wide character, '&' is an ordinary character, CR and LF take no
// room). A font (CreateFont) is resolved once per name, size and style in a
// cache that painting shares, and its handle holds the resolved entry: a
// layout measures and draws through it without looking the font up again.
//
// Widths are cached per font and text: a layout measures the same words and
// spaces over and over (every relayout, every hover), and shaping the text
// anew on each call costs. A width depends on nothing but the resolved font
// and the text, so a cached width is the one Qt would give; caching per code
// unit instead would not be exact (shaping may join characters). The words
// are kept in the fonts' entries, which every measurer of the thread that
// places glyphs alike shares, so a new label measures only the words no
// label measured before. Texts up to kMaxCachedLength code units are
// cached; the words of the thread's fonts start over when they hold
// kMaxCachedTexts texts, so they stay few whatever is measured.
class KX_WIDGETS_EXPORT TQtTextMeasurer final : public kx::ITextMeasurer {
 public:
  static constexpr std::size_t kMaxCachedLength = 64;
  static constexpr std::size_t kMaxCachedTexts = 1 << 16;

  TQtTextMeasurer();  // calls EnsureFonts()
  ~TQtTextMeasurer() override;
  TQtTextMeasurer(const TQtTextMeasurer&) = delete;
  TQtTextMeasurer& operator=(const TQtTextMeasurer&) = delete;

  // A font resolved once: its entry in the shared font cache, its metrics.
  kx::TFontHandle CreateFont(const kx::TFont& Font) override;
  std::int32_t MeasureWidth(std::u16string_view Text, const kx::TPlatformFont& Font) override;
  // Changes when the glyph placement changes or the shared caches are
  // emptied (fonts or screens changed, or by hand).
  std::uint64_t WidthsGeneration() const override;

  TQtFontCache& FontCache() { return *FCache; }
  // Places glyphs for a screen of this device pixel ratio (1 at first;
  // TQtGlyphPlacement): the fonts shared with painting and the widths
  // follow. True when that changes the placement, after which the caller
  // lays its text out again.
  bool SetDevicePixelRatio(qreal Ratio);
  // Caching of widths, and of shaped texts in the font cache that painting
  // shares (TQtFontCache::SetShapeCaching), on by default. Off, every call
  // asks Qt and every text is shaped as it is drawn; layouts and pictures
  // are the same either way.
  void SetCaching(bool On);
  bool Caching() const { return FCaching; }
  // Texts kept by the shared fonts of this measurer's glyph placement, and
  // the calls whose text had to be measured (not found kept).
  std::size_t CachedTexts() const;
  std::int64_t QtMeasures() const { return FQtMeasures; }
  // Empties the words kept by the shared fonts (of this measurer's glyph
  // placement).
  void ClearWidthCache();

  std::int64_t Calls = 0;

 private:
  // The width of Text in the entry's font.
  std::int32_t WidthIn(const TQtFontEntry& Entry, std::u16string_view Text);

  std::unique_ptr<TQtFontCache> FCache;
  bool FCaching = true;
  std::int64_t FQtMeasures = 0;
  // WidthsGeneration: a number no other measurer's conditions had, taken
  // anew when the placement changes or the thread's shared caches were
  // emptied since (FSeenFonts is their generation then).
  mutable std::uint64_t FWidths = 0;
  mutable std::uint64_t FSeenFonts = 0;
};

}  // namespace kxqt
