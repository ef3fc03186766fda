// SPDX-License-Identifier: MIT
#include "kx_harfbuzz.h"

#include <hb-ot.h>
#include <hb.h>

#include <QByteArray>
#include <QChar>
#include <QRectF>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "kx_shared_caches.h"

namespace kxqt::detail {
namespace {

constexpr unsigned kMaxKeptAdvances = 8192;

// 26.6 fixed point, as Qt's QFixed holds text positions; the doubles Qt
// hands out hold such values exactly.
std::int32_t Fixed(qreal V) { return static_cast<std::int32_t>(std::lround(V * 64)); }

// QFixed::round: halves up.
std::int32_t RoundFixed(std::int32_t V) { return (V + 32) & -64; }

// A font file's table, for the face: Qt's engine holds the file.
hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t Tag, void* Data) {
  const auto& Raw = *static_cast<const QRawFont*>(Data);
  const char Name[4] = {static_cast<char>(Tag >> 24), static_cast<char>(Tag >> 16), static_cast<char>(Tag >> 8),
                        static_cast<char>(Tag)};
  auto* Table = new QByteArray(Raw.fontTable(Name));
  if (Table->isEmpty()) {
    delete Table;
    return nullptr;
  }
  return hb_blob_create(Table->constData(), static_cast<unsigned>(Table->size()), HB_MEMORY_MODE_READONLY, Table,
                        [](void* Owned) { delete static_cast<QByteArray*>(Owned); });
}

// The advances Qt's engine gives (hinted where it hints): what Qt's own
// font functions hand HarfBuzz inside QTextLayout.
void GlyphAdvances(hb_font_t*, void* Data, unsigned Count, const hb_codepoint_t* Glyphs, unsigned GlyphStride,
                   hb_position_t* Advances, unsigned AdvanceStride, void*) {
  static_cast<const THbShaper*>(Data)->Advances(Count, Glyphs, GlyphStride, Advances, AdvanceStride);
}

// Qt's engine gives glyph boxes as QRawFont::boundingRect does, in its
// coordinates (y down), for HarfBuzz's placement of marks the font has no
// anchors for.
hb_bool_t GlyphExtents(hb_font_t*, void* Data, hb_codepoint_t Glyph, hb_glyph_extents_t* Extents, void*) {
  const QRectF Box = static_cast<const THbShaper*>(Data)->RawFont().boundingRect(Glyph);
  Extents->x_bearing = Fixed(Box.x());
  Extents->y_bearing = Fixed(Box.y());
  Extents->width = Fixed(Box.width());
  Extents->height = Fixed(Box.height());
  return true;
}

hb_bool_t OutlinePoint(hb_font_t*, void* Data, hb_codepoint_t, unsigned, hb_position_t*, hb_position_t*, void*) {
  static_cast<const THbShaper*>(Data)->AskedForOutlinePoint();
  return false;
}

hb_font_funcs_t* QtFontFuncs() {
  static hb_font_funcs_t* const Funcs = [] {
    hb_font_funcs_t* F = hb_font_funcs_create();
    hb_font_funcs_set_glyph_h_advances_func(F, GlyphAdvances, nullptr, nullptr);
    hb_font_funcs_set_glyph_extents_func(F, GlyphExtents, nullptr, nullptr);
    hb_font_funcs_set_glyph_contour_point_func(F, OutlinePoint, nullptr, nullptr);
    hb_font_funcs_make_immutable(F);
    return F;
  }();
  return Funcs;
}

// The face of Raw's font file, made once per thread: by the file's names
// and its header (which holds the file's checksum), so that two files of
// the same names do not share one.
std::shared_ptr<THbFace> FaceOf(const QRawFont& Raw) {
  const std::string Key =
      (Raw.familyName() + QChar(u'\t') + Raw.styleName()).toStdString() + '\t' + Raw.fontTable("head").toStdString();
  std::shared_ptr<THbFace>& Face = HarfBuzzFace(Key);
  if (!Face) {
    Face = std::make_shared<THbFace>();
    Face->Face = hb_face_create_for_tables(ReferenceTable, new QRawFont(Raw),
                                           [](void* Owned) { delete static_cast<QRawFont*>(Owned); });
    hb_face_set_upem(Face->Face, static_cast<unsigned>(Raw.unitsPerEm()));
    Face->Units = hb_font_create(Face->Face);
    Face->Buffer = hb_buffer_create();
  }
  return Face;
}

// What Qt's layout does not hand to HarfBuzz as one run (kx_harfbuzz.h),
// and the script of the run otherwise.
bool OneRun(std::u16string_view Text, hb_script_t& Script) {
  int Found = -1;
  Script = HB_SCRIPT_COMMON;
  for (const char16_t Unit : Text) {
    // Printable ASCII: left to right, no controls; letters are Latin.
    if (Unit >= 0x20 && Unit < 0x7F) {
      const bool Letter = (Unit | 0x20) >= u'a' && (Unit | 0x20) <= u'z';
      if (!Letter) continue;
      if (Found >= 0 && Found != QChar::Script_Latin) return false;
      if (Found < 0) {
        Found = QChar::Script_Latin;
        Script = HB_SCRIPT_LATIN;
      }
      continue;
    }
    const QChar C(Unit);
    if (C.isSurrogate() || (Unit >= 0xFE00 && Unit <= 0xFE0F)) return false;
    switch (C.category()) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Other_PrivateUse:
      case QChar::Other_NotAssigned:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph: return false;
      default: break;
    }
    switch (C.direction()) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirAN:
      case QChar::DirLRE:
      case QChar::DirLRO:
      case QChar::DirRLE:
      case QChar::DirRLO:
      case QChar::DirPDF:
      case QChar::DirLRI:
      case QChar::DirRLI:
      case QChar::DirFSI:
      case QChar::DirPDI: return false;
      default: break;
    }
    const int Of = C.script();
    if (Of == QChar::Script_Common || Of == QChar::Script_Inherited) continue;
    if (Found >= 0 && Of != Found) return false;
    if (Found < 0) {
      Found = Of;
      Script = hb_unicode_script(hb_unicode_funcs_get_default(), Unit);
    }
  }
  return true;
}

}  // namespace

THbFace::~THbFace() {
  for (const auto& [Key, Plan] : Plans) hb_shape_plan_destroy(Plan);
  if (Buffer != nullptr) hb_buffer_destroy(Buffer);
  if (Units != nullptr) hb_font_destroy(Units);
  if (Face != nullptr) hb_face_destroy(Face);
}

THbShaper::THbShaper(const QRawFont& Raw, bool Kerning) : FRaw(Raw), FKerning(Kerning) {
  if (!FRaw.isValid() || FRaw.pixelSize() <= 0) return;
  FFace = FaceOf(FRaw);
  // The font's own functions (character map, HarfBuzz's tables) under Qt's
  // advances and boxes; the scale is Qt's: 26.6 pixels, y down.
  FFont = hb_font_create_sub_font(FFace->Units);
  hb_font_set_funcs(FFont, QtFontFuncs(), this, nullptr);
  const qreal Pixels = FRaw.pixelSize();
  hb_font_set_scale(FFont, Fixed(Pixels), -Fixed(Pixels));
  hb_font_set_ppem(FFont, static_cast<unsigned>(Pixels), static_cast<unsigned>(Pixels));
  // The first glyphs of a font are its common ones; a font of tens of
  // thousands of glyphs keeps no table that size per size.
  FAdvanceLimit = std::min(hb_face_get_glyph_count(FFace->Face), kMaxKeptAdvances);
  // Qt's engine hints advances to whole pixels (and rounds them after
  // shaping) unless it places glyphs at fractions of a pixel, where it
  // takes the font's design advances, which are fractional: a few common
  // letters tell which (without loading glyphs a text would not load).
  FRoundAdvances = true;
  for (const char16_t C : u"aeo") {
    quint32 Glyph = 0;
    int Count = 1;
    const QChar Char(C);
    if (!FRaw.glyphIndexesForChars(&Char, 1, &Glyph, &Count) || Glyph == 0) continue;
    QPointF Advance;
    FRaw.advancesForGlyphIndexes(&Glyph, &Advance, 1);
    if (Advance.x() != std::floor(Advance.x())) FRoundAdvances = false;
  }
}

THbShaper::~THbShaper() {
  if (FFont != nullptr) hb_font_destroy(FFont);
}

bool THbShaper::WindowsAscentDescent(int& Ascent, int& Descent) const {
  if (FFont == nullptr) return false;
  hb_position_t Up = 0;
  hb_position_t Down = 0;
  if (!hb_ot_metrics_get_position(FFace->Units, HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_ASCENT, &Up) ||
      !hb_ot_metrics_get_position(FFace->Units, HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_DESCENT, &Down))
    return false;
  Ascent = std::abs(Up);
  Descent = std::abs(Down);
  return true;
}

void THbShaper::Advances(unsigned Count, const std::uint32_t* Glyphs, unsigned GlyphStride, std::int32_t* Advances,
                         unsigned AdvanceStride) const {
  for (unsigned I = 0; I < Count; ++I) {
    const quint32 Glyph = *Glyphs;
    std::int32_t Advance = 0;
    // The table grows to the glyphs asked for: a text's glyphs are mostly
    // the font's first few hundred.
    if (Glyph >= FAdvances.size() && Glyph < FAdvanceLimit)
      FAdvances.resize(
          std::min<std::size_t>(FAdvanceLimit, std::max<std::size_t>({Glyph + 1u, 2 * FAdvances.size(), 256})), -1);
    if (Glyph < FAdvances.size() && FAdvances[Glyph] >= 0) {
      Advance = FAdvances[Glyph];
    } else {
      QPointF Qt;
      FRaw.advancesForGlyphIndexes(&Glyph, &Qt, 1);
      Advance = Fixed(Qt.x());
      if (Glyph < FAdvances.size() && Advance >= 0) FAdvances[Glyph] = Advance;
    }
    *Advances = Advance;
    Glyphs = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(Glyphs) + GlyphStride);
    Advances = reinterpret_cast<std::int32_t*>(reinterpret_cast<char*>(Advances) + AdvanceStride);
  }
}

// As Qt's layout shapes one item: the item alone (no text around it), the
// locale's language, "kern" as the font has kerning, and nothing else set.
bool THbShaper::Shape(std::u16string_view Text, THbGlyphs& Glyphs, bool AdvanceOnly) const {
  if (FFont == nullptr || Text.empty() || Text.size() > 0x3FFFFFFF) return false;
  hb_script_t Script = HB_SCRIPT_COMMON;
  if (!OneRun(Text, Script)) return false;
  // Characters the font lacks are Qt's font fallback's (HarfBuzz would
  // decompose them, or make up spaces, in this font instead).
  // ASCII has nothing to decompose or stand in for: a missing character
  // comes out as glyph 0, looked for below.
  QVarLengthArray<hb_codepoint_t, 64> Chars;
  for (const char16_t C : Text)
    if (C >= 0x80) Chars.append(C);
  if (!Chars.isEmpty()) {
    QVarLengthArray<hb_codepoint_t, 64> Found(Chars.size());
    if (hb_font_get_nominal_glyphs(FFont, static_cast<unsigned>(Chars.size()), Chars.constData(),
                                   sizeof(hb_codepoint_t), Found.data(),
                                   sizeof(hb_codepoint_t)) != static_cast<unsigned>(Chars.size()))
      return false;
    for (const hb_codepoint_t Glyph : Found)
      if (Glyph == 0) return false;
  }
  hb_segment_properties_t Properties = HB_SEGMENT_PROPERTIES_DEFAULT;
  Properties.direction = HB_DIRECTION_LTR;
  Properties.script = Script;
  Properties.language = hb_language_get_default();
  const hb_feature_t Kerning{HB_TAG('k', 'e', 'r', 'n'), FKerning ? 1u : 0u, HB_FEATURE_GLOBAL_START,
                             HB_FEATURE_GLOBAL_END};
  const std::uint64_t PlanKey = std::uint64_t{static_cast<std::uint32_t>(Script)} << 1 | (FKerning ? 1 : 0);
  hb_shape_plan_t* Plan = nullptr;
  for (const auto& [Key, Made] : FFace->Plans)
    if (Key == PlanKey) Plan = Made;
  if (Plan == nullptr) {
    Plan = hb_shape_plan_create_cached2(FFace->Face, &Properties, &Kerning, 1, nullptr, 0, nullptr);
    FFace->Plans.emplace_back(PlanKey, Plan);
  }
  hb_buffer_clear_contents(FFace->Buffer);
  hb_buffer_add_utf16(FFace->Buffer, reinterpret_cast<const std::uint16_t*>(Text.data()), static_cast<int>(Text.size()),
                      0, static_cast<int>(Text.size()));
  hb_buffer_set_segment_properties(FFace->Buffer, &Properties);
  FOutlinePointAsked = false;
  if (!hb_shape_plan_execute(Plan, FFont, FFace->Buffer, &Kerning, 1)) return false;
  if (FOutlinePointAsked) return false;
  unsigned Count = 0;
  const hb_glyph_info_t* Infos = hb_buffer_get_glyph_infos(FFace->Buffer, &Count);
  const hb_glyph_position_t* Positions = hb_buffer_get_glyph_positions(FFace->Buffer, &Count);
  for (unsigned I = 0; I < Count; ++I)
    if (Infos[I].codepoint == 0) return false;
  std::int64_t X = 0;
  if (AdvanceOnly) {
    for (unsigned I = 0; I < Count; ++I)
      X += FRoundAdvances ? RoundFixed(Positions[I].x_advance) : Positions[I].x_advance;
    Glyphs.Advance = static_cast<qreal>(X) / 64;
    return true;
  }
  Glyphs.Indexes.resize(static_cast<qsizetype>(Count));
  Glyphs.Positions.resize(static_cast<qsizetype>(Count));
  quint32* Indexes = Glyphs.Indexes.data();
  QPointF* At = Glyphs.Positions.data();
  for (unsigned I = 0; I < Count; ++I) {
    Indexes[I] = Infos[I].codepoint;
    At[I] = QPointF(static_cast<qreal>(X + Positions[I].x_offset) / 64, Positions[I].y_offset / 64.0);
    X += FRoundAdvances ? RoundFixed(Positions[I].x_advance) : Positions[I].x_advance;
  }
  Glyphs.Advance = static_cast<qreal>(X) / 64;
  return true;
}

}  // namespace kxqt::detail
