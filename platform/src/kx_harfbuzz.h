// SPDX-License-Identifier: MIT
// Shaping a line of text with HarfBuzz, the shaper inside Qt's own text
// layout, on the font file Qt draws with and at the advances Qt's font
// engine gives its glyphs (hinted to whole pixels where Qt hints them): the
// glyphs and positions QTextLayout gives the same text, for a third of its
// cost and without its allocations per call.
//
// What HarfBuzz is not asked to stand in for, and Qt's layout keeps:
//   - characters the font lacks: Qt's layout takes them from other fonts
//     (font fallback), each font shaped apart;
//   - right-to-left characters and explicit direction controls: Qt
//     reorders the runs by the bidirectional algorithm first;
//   - more than one script: Qt shapes each script's run on its own;
//   - controls, format characters (joiners, soft hyphen, direction marks),
//     line and paragraph separators, variation selectors and surrogates,
//     which Qt's layout treats in ways of its own;
//   - anchors on a glyph's outline points: Qt's engine gives HarfBuzz
//     FreeType's hinted outline point, which no public Qt call hands out
//     (HarfBuzz asks for it while shaping; the text then goes to Qt).
#pragma once

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

struct hb_face_t;
struct hb_font_t;
struct hb_buffer_t;
struct hb_shape_plan_t;

namespace kxqt::detail {

// A font file's tables as HarfBuzz reads them, with the shape plans made
// for them (by script and kerning), shared by the file's sizes and styles
// in a thread: finding a plan in HarfBuzz's own cache of the face costs
// more than shaping a short word.
struct THbFace {
  hb_face_t* Face = nullptr;
  // The file's own functions (character map, metrics) at the face's
  // scale, in font units: the parent of every size's font.
  hb_font_t* Units = nullptr;
  // The buffer the file's fonts shape in (a thread shapes one text at a
  // time).
  hb_buffer_t* Buffer = nullptr;
  std::vector<std::pair<std::uint64_t, hb_shape_plan_t*>> Plans;
  THbFace() = default;
  ~THbFace();
  THbFace(const THbFace&) = delete;
  THbFace& operator=(const THbFace&) = delete;
};

// A text's glyphs as one left-to-right run from the start of the baseline
// (left empty where only the advance is asked for).
struct THbGlyphs {
  QList<quint32> Indexes;
  QList<QPointF> Positions;
  // The sum of the advances, as QTextLine::horizontalAdvance gives it.
  qreal Advance = 0;
};

// Shapes texts in one of Qt's fonts (a size, hinting and synthetic style
// of a font file: what QRawFont::fromFont gives for a QFont).
class THbShaper {
 public:
  // Kerning as the QFont has it (off for whole-pixel placement).
  THbShaper(const QRawFont& Raw, bool Kerning);
  ~THbShaper();
  THbShaper(const THbShaper&) = delete;
  THbShaper& operator=(const THbShaper&) = delete;

  bool Valid() const { return FFont != nullptr; }
  const QRawFont& RawFont() const { return FRaw; }
  // The glyphs of Text (a tab already made a space) as QTextLayout lays
  // them out in this font; false where Qt's layout has to do it (above).
  bool Shape(std::u16string_view Text, THbGlyphs& Glyphs, bool AdvanceOnly = false) const;
  // The font file's Windows ascent and descent (usWinAscent, usWinDescent)
  // in font units; false when it has none.
  bool WindowsAscentDescent(int& Ascent, int& Descent) const;

  // For HarfBuzz's callbacks.
  void Advances(unsigned Count, const std::uint32_t* Glyphs, unsigned GlyphStride, std::int32_t* Advances,
                unsigned AdvanceStride) const;
  void AskedForOutlinePoint() const { FOutlinePointAsked = true; }

 private:
  QRawFont FRaw;
  hb_font_t* FFont = nullptr;
  bool FKerning = false;
  // Qt rounds each advance after shaping where its engine hints advances
  // to whole pixels (no horizontal sub-pixel positions).
  bool FRoundAdvances = false;
  mutable bool FOutlinePointAsked = false;
  std::shared_ptr<THbFace> FFace;
  // Hinted advances in 26.6 fixed point by glyph (of the first 8192), -1
  // not asked yet: Qt's engine looks each up in a glyph cache of its own,
  // far slower than this.
  mutable std::vector<std::int32_t> FAdvances;
  unsigned FAdvanceLimit = 0;  // the glyphs the table may hold
};

}  // namespace kxqt::detail
