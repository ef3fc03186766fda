// SPDX-License-Identifier: MIT
#include "kx_plain_shaping.h"

#include "kx_shared_caches.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QPointF>
#include <QTextLayout>
#include <QTextOption>
#include <QVarLengthArray>

#include <algorithm>
#include <set>

namespace kxqt::detail {
namespace {

// Big-endian reads from an OpenType table; 0 past its end. Work counts
// the glyphs marked, so that a broken font cannot keep the reading busy.
struct TTable {
  QByteArray Data;
  mutable std::int64_t Work = 0;
  int U16(qint64 At) const {
    if (At < 0 || At + 2 > Data.size()) return 0;
    return (static_cast<unsigned char>(Data[At]) << 8) | static_cast<unsigned char>(Data[At + 1]);
  }
  std::uint32_t U32(qint64 At) const {
    return (static_cast<std::uint32_t>(U16(At)) << 16) | static_cast<std::uint32_t>(U16(At + 2));
  }
};

// More than any real font's rules take to read.
constexpr std::int64_t kMaxWork = std::int64_t{1} << 22;

// Calls Each(Glyph, Index) for the glyphs of a coverage table.
template <typename TEach>
void ForCoverage(const TTable& T, qint64 At, int Glyphs, TEach&& Each) {
  if (At <= 0 || At + 4 > T.Data.size()) return;
  const int Format = T.U16(At);
  const int Count = T.U16(At + 2);
  if (Format == 1) {
    T.Work += Count;
    for (int I = 0; I < Count; ++I) {
      const int G = T.U16(At + 4 + 2 * I);
      if (G < Glyphs) Each(G, I);
    }
  } else if (Format == 2) {
    for (int I = 0; I < Count && T.Work <= kMaxWork; ++I) {
      const int First = T.U16(At + 4 + 6 * I);
      const int Last = std::min(T.U16(At + 6 + 6 * I), Glyphs - 1);
      const int Index = T.U16(At + 8 + 6 * I);
      T.Work += std::max(0, Last - First + 1);
      for (int G = First; G <= Last; ++G) Each(G, Index + (G - First));
    }
  }
}

void MarkCoverage(const TTable& T, qint64 At, TPlainFace& Face) {
  ForCoverage(T, At, static_cast<int>(Face.Ruled.size()),
              [&Face](int G, int) { Face.Ruled[static_cast<std::size_t>(G)] = true; });
}

// A ligature subtable (format 1): each covered glyph starts ligatures of
// the glyphs that follow it; a word holds one only where those follow.
void NoteLigatures(const TTable& T, qint64 At, TPlainFace& Face) {
  const int Sets = T.U16(At + 4);
  ForCoverage(T, At + T.U16(At + 2), static_cast<int>(Face.Ruled.size()), [&](int G, int Index) {
    if (Index >= Sets) return;
    const qint64 Set = At + T.U16(At + 6 + 2 * static_cast<qint64>(Index));
    const int Count = T.U16(Set);
    auto& Tails = Face.Ligatures[static_cast<quint32>(G)];
    for (int L = 0; L < Count && T.Work <= kMaxWork; ++L) {
      const qint64 Ligature = Set + T.U16(Set + 2 + 2 * L);
      const int Components = T.U16(Ligature + 2);
      std::vector<quint32> Tail;
      for (int C = 1; C < Components; ++C) Tail.push_back(static_cast<quint32>(T.U16(Ligature + 4 + 2 * (C - 1))));
      T.Work += Components;
      Tails.push_back(std::move(Tail));
    }
  });
}

// Marks the glyphs a lookup subtable starts on: those of its first
// coverage table (the input's first glyph, for contextual rules), through
// extension subtables. Plain ligatures, in a lookup that skips nothing but
// marks, are noted with what must follow instead.
void MarkSubtable(const TTable& T, qint64 At, int Type, int Flags, bool Positioning, TPlainFace& Face, int Depth = 0) {
  if (At <= 0 || At + 4 > T.Data.size() || Depth > 1) return;
  const int Format = T.U16(At);
  const int Extension = Positioning ? 9 : 7;
  const int Context = Positioning ? 7 : 5;
  const int Chained = Positioning ? 8 : 6;
  if (Type == Extension) {
    MarkSubtable(T, At + T.U32(At + 4), T.U16(At + 2), Flags, Positioning, Face, Depth + 1);
  } else if (!Positioning && Type == 4 && Format == 1 && (Flags & 0x06) == 0) {
    NoteLigatures(T, At, Face);
  } else if (Type == Context && Format == 3) {
    MarkCoverage(T, At + T.U16(At + 6), Face);
  } else if (Type == Chained && Format == 3) {
    const qint64 Input = At + 4 + 2 * static_cast<qint64>(T.U16(At + 2));
    MarkCoverage(T, At + T.U16(Input + 2), Face);
  } else {
    MarkCoverage(T, At + T.U16(At + 2), Face);
  }
}

// Features that are off unless asked for (Qt asks for none of them), and
// kerning, which whole-pixel placement turns off. The fraction features
// apply around a fraction slash, which no plain word holds.
bool OffByDefault(std::uint32_t Tag) {
  const char T[4] = {static_cast<char>(Tag >> 24), static_cast<char>(Tag >> 16), static_cast<char>(Tag >> 8),
                     static_cast<char>(Tag)};
  const auto Digit = [](char C) { return C >= '0' && C <= '9'; };
  if (((T[0] == 's' && T[1] == 's') || (T[0] == 'c' && T[1] == 'v')) && Digit(T[2]) && Digit(T[3])) return true;
  static constexpr const char* kOff[] = {
      "aalt", "afrc", "c2pc", "c2sc", "case", "cpct", "cpsp", "cswh", "dlig", "dnom", "expt", "falt", "frac",
      "fwid", "halt", "hist", "hkna", "hlig", "hngl", "hojo", "hwid", "jalt", "jp04", "jp78", "jp83", "jp90",
      "kern", "lnum", "mgrk", "nalt", "nlck", "numr", "onum", "ordn", "ornm", "palt", "pcap", "pkna", "pnum",
      "pwid", "qwid", "rtbd", "ruby", "salt", "sinf", "smcp", "smpl", "subs", "sups", "swsh", "titl", "tnam",
      "tnum", "trad", "twid", "unic", "valt", "vert", "vhal", "vkna", "vkrn", "vpal", "vrt2", "vrtr", "zero"};
  for (const char* Off : kOff)
    if (std::equal(T, T + 4, Off)) return true;
  return false;
}

// Every lookup but those only features off by default use. Mark attachment
// starts on the mark, so base letters stay free of it.
void MarkRules(const TTable& T, bool Positioning, TPlainFace& Face) {
  if (T.Data.size() < 10) return;
  const qint64 Features = T.U16(6);
  const qint64 Lookups = T.U16(8);
  std::set<int> Off, On;
  const int FeatureCount = T.U16(Features);
  for (int F = 0; F < FeatureCount; ++F) {
    const bool Unused = OffByDefault(T.U32(Features + 2 + 6 * F));
    const qint64 Feature = Features + T.U16(Features + 6 + 6 * F);
    const int Count = T.U16(Feature + 2);
    for (int I = 0; I < Count; ++I) (Unused ? Off : On).insert(T.U16(Feature + 4 + 2 * I));
  }
  const int LookupCount = T.U16(Lookups);
  for (int L = 0; L < LookupCount && T.Work <= kMaxWork; ++L) {
    if (Off.count(L) != 0 && On.count(L) == 0) continue;
    const qint64 Lookup = Lookups + T.U16(Lookups + 2 + 2 * L);
    const int Type = T.U16(Lookup);
    const int Flags = T.U16(Lookup + 2);
    const int Subtables = T.U16(Lookup + 4);
    for (int S = 0; S < Subtables; ++S)
      MarkSubtable(T, Lookup + T.U16(Lookup + 6 + 2 * S), Type, Flags, Positioning, Face);
  }
}

}  // namespace

TPlainShaper::TPlainShaper(const QFont& Font) : FRaw(QRawFont::fromFont(Font)) {
  // Whole-pixel placement only: kerning off, advances hinted to pixels.
  if (Font.kerning() || Font.hintingPreference() != QFont::PreferFullHinting || !FRaw.isValid()) return;
  // The file's names: a bold or italic Qt makes up from it shares its rules.
  const std::string Key = (FRaw.familyName() + QChar(u'\t') + FRaw.styleName()).toStdString();
  std::shared_ptr<TPlainFace>& Face = PlainFace(Key);
  if (!Face) {
    Face = std::make_shared<TPlainFace>();
    const TTable MaxProfile{FRaw.fontTable("maxp")};
    const int Glyphs = MaxProfile.U16(4);
    // Fonts shaped by other rules than OpenType's (Apple's, Graphite's)
    // are left to Qt.
    bool Other = false;
    for (const char* Table : {"morx", "mort", "kerx", "trak", "Silf"})
      Other = Other || !FRaw.fontTable(Table).isEmpty();
    if (Glyphs > 0 && !Other) {
      Face->Ruled.assign(static_cast<std::size_t>(Glyphs), false);
      const TTable Substitutions{FRaw.fontTable("GSUB")};
      const TTable Positionings{FRaw.fontTable("GPOS")};
      MarkRules(Substitutions, false, *Face);
      MarkRules(Positionings, true, *Face);
      Face->Usable = Substitutions.Work <= kMaxWork && Positionings.Work <= kMaxWork;
    }
  }
  FFace = Face;
}

bool TPlainShaper::Shape(const QString& Text, QGlyphRun& Run, qreal& Advance) const {
  if (!FFace || !FFace->Usable || Text.isEmpty() || !Plain(Text)) return false;
  const std::vector<bool>& Ruled = FFace->Ruled;
  QList<quint32> Glyphs(Text.size());
  int Count = static_cast<int>(Glyphs.size());
  if (!FRaw.glyphIndexesForChars(Text.constData(), static_cast<int>(Text.size()), Glyphs.data(), &Count) ||
      Count != Glyphs.size())
    return false;
  for (const quint32 G : Glyphs)
    if (G == 0 || G >= Ruled.size() || Ruled[G]) return false;
  if (!FFace->Ligatures.empty()) {
    for (qsizetype I = 0; I < Glyphs.size(); ++I) {
      const auto Starts = FFace->Ligatures.find(Glyphs[I]);
      if (Starts == FFace->Ligatures.end()) continue;
      for (const std::vector<quint32>& Tail : Starts->second) {
        if (I + 1 + static_cast<qsizetype>(Tail.size()) > Glyphs.size()) continue;
        if (std::equal(Tail.begin(), Tail.end(), Glyphs.begin() + I + 1)) return false;
      }
    }
  }
  QVarLengthArray<QPointF, 64> Advances(Count);
  if (!FRaw.advancesForGlyphIndexes(Glyphs.constData(), Advances.data(), Count)) return false;
  QList<QPointF> Positions(Count);
  qreal X = 0;
  for (int I = 0; I < Count; ++I) {
    Positions[I] = QPointF(X, 0);
    X += Advances[I].x();
  }
  Run = QGlyphRun();
  Run.setRawFont(FRaw);
  Run.setGlyphIndexes(Glyphs);
  Run.setPositions(Positions);
  Advance = X;
  return true;
}

void TPlainShaper::ConfirmWidth(bool Same) {
  ++FFace->Checked;
  if (!Same) FFace->Usable = false;
}

void TPlainShaper::Confirm(const QGlyphRun& Plain, qreal PlainAdvance, const QList<QGlyphRun>& Laid,
                           qreal LaidAdvance) {
  ++FFace->Checked;
  const bool Same = Laid.size() == 1 && LaidAdvance == PlainAdvance &&
                    Laid.front().glyphIndexes() == Plain.glyphIndexes() &&
                    Laid.front().positions() == Plain.positions() && Laid.front().rawFont() == Plain.rawFont() &&
                    Laid.front().flags() == Plain.flags();
  if (!Same) FFace->Usable = false;
}

// One script (Qt lays each script out apart), no marks (placed by rules or
// by fallback positioning), no surrogates, nothing Qt treats as more than a
// glyph, no fraction slash (fractions are shaped around it).
bool TPlainShaper::Plain(const QString& Text) {
  int Script = -1;
  for (const QChar C : Text) {
    if (C.isSurrogate() || C.isMark() || C == QChar(u'\u2044')) return false;
    // Controls, format characters and separators Qt lays out its own way;
    // of the spaces only the plain and the no-break one.
    switch (C.category()) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Other_PrivateUse:
      case QChar::Other_NotAssigned:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph: return false;
      case QChar::Separator_Space:
        if (C != QChar(u' ') && C != QChar(u'\u00A0')) return false;
        break;
      default: break;
    }
    const int Of = C.script();
    if (Of == QChar::Script_Common) continue;
    if (Of != QChar::Script_Latin && Of != QChar::Script_Greek && Of != QChar::Script_Cyrillic &&
        Of != QChar::Script_Armenian)
      return false;
    if (Script >= 0 && Of != Script) return false;
    Script = Of;
  }
  return true;
}

}  // namespace kxqt::detail
