// SPDX-License-Identifier: MIT
// Shaping a word without Qt's text layout, where that gives what the layout
// gives: a word in one script, of characters the font has, none of which
// the font's substitution and positioning rules start on (those of features
// Qt does not turn on left aside, and kerning, which whole-pixel placement
// turns off), no marks. Its glyphs are then
// the font's glyphs for its characters, at the sum of their hinted
// advances, which is what shaping by Qt gives for it, for a tenth of the
// cost: a word new to the process costs little more than a known one. The
// first few words a font shapes this way are shaped by Qt too and
// compared; one difference and the font is left to Qt.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kxqt::detail {

// What a font file's rules allow, shared by its sizes (the rules are the
// file's): the glyphs some substitution or positioning rule starts on, and
// how the comparisons with Qt's shaping went.
struct TPlainFace {
  std::vector<bool> Ruled;
  // Glyphs that start ligatures, with the glyphs that must follow for each.
  std::unordered_map<quint32, std::vector<std::vector<quint32>>> Ligatures;
  bool Usable = false;
  int Checked = 0;
};

class TPlainShaper {
 public:
  // For Font's primary font file; does nothing (Shape is always false)
  // when the font cannot be read or its tables give reasons to doubt.
  explicit TPlainShaper(const QFont& Font);

  // The glyph run and advance of Text as one left-to-right line, when the
  // word qualifies; false leaves Run and Advance alone.
  bool Shape(const QString& Text, QGlyphRun& Run, qreal& Advance) const;
  // While true, a word Shape gave is to be shaped by Qt as well, its shape
  // used, and both handed to Confirm. The first words of a font file, in
  // whichever of its sizes, are.
  bool Checking() const { return FFace && FFace->Checked < kChecked; }
  void Confirm(const QGlyphRun& Plain, qreal PlainAdvance, const QList<QGlyphRun>& Laid, qreal LaidAdvance);
  // The same for a word only measured: Same tells whether its width from
  // Shape is the width Qt measured.
  void ConfirmWidth(bool Same);

 private:
  static constexpr int kChecked = 4;
  static bool Plain(const QString& Text);

  QRawFont FRaw;
  std::shared_ptr<TPlainFace> FFace;
};

// The faces read so far in this thread, by file; emptied with the thread's
// other text caches.
std::shared_ptr<TPlainFace>& PlainFace(const std::string& Key);

}  // namespace kxqt::detail
