// SPDX-License-Identifier: MIT
#include "kx_harfbuzz.h"

#include <hb-ot.h>
#include <hb.h>

#include <QByteArray>
#include <QChar>
#include <QRectF>

#include <cmath>
#include <cstdlib>
#include <string>

#include "kx_shared_caches.h"

namespace kxqt::detail {
namespace {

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
std::shared_ptr<hb_face_t> FaceOf(const QRawFont& Raw) {
  const std::string Key =
      (Raw.familyName() + QChar(u'\t') + Raw.styleName()).toStdString() + '\t' + Raw.fontTable("head").toStdString();
  std::shared_ptr<hb_face_t>& Face = HarfBuzzFace(Key);
  if (!Face) {
    hb_face_t* Made = hb_face_create_for_tables(ReferenceTable, new QRawFont(Raw),
                                                [](void* Owned) { delete static_cast<QRawFont*>(Owned); });
    hb_face_set_upem(Made, static_cast<unsigned>(Raw.unitsPerEm()));
    Face.reset(Made, hb_face_destroy);
  }
  return Face;
}

// What Qt's layout does not hand to HarfBuzz as one run (kx_harfbuzz.h),
// and the script of the run otherwise.
bool OneRun(std::u16string_view Text, hb_script_t& Script) {
  int Found = -1;
  Script = HB_SCRIPT_COMMON;
  for (const char16_t Unit : Text) {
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

bool WindowsAscentDescent(const QRawFont& Raw, int& Ascent, int& Descent) {
  if (!Raw.isValid()) return false;
  const std::shared_ptr<hb_face_t> Face = FaceOf(Raw);
  // At its default scale a font measures in font units.
  hb_font_t* Units = hb_font_create(Face.get());
  hb_position_t Up = 0;
  hb_position_t Down = 0;
  const bool Found = hb_ot_metrics_get_position(Units, HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_ASCENT, &Up) &&
                     hb_ot_metrics_get_position(Units, HB_OT_METRICS_TAG_HORIZONTAL_CLIPPING_DESCENT, &Down);
  hb_font_destroy(Units);
  if (!Found) return false;
  Ascent = std::abs(Up);
  Descent = std::abs(Down);
  return true;
}

THbShaper::THbShaper(const QRawFont& Raw, bool Kerning) : FRaw(Raw), FKerning(Kerning) {
  if (!FRaw.isValid() || FRaw.pixelSize() <= 0) return;
  const std::shared_ptr<hb_face_t> Face = FaceOf(FRaw);
  // The font's own functions (character map, HarfBuzz's tables) under Qt's
  // advances and boxes; the scale is Qt's: 26.6 pixels, y down.
  hb_font_t* Parent = hb_font_create(Face.get());
  FFont = hb_font_create_sub_font(Parent);
  hb_font_destroy(Parent);
  hb_font_set_funcs(FFont, QtFontFuncs(), const_cast<THbShaper*>(this), nullptr);
  const qreal Pixels = FRaw.pixelSize();
  hb_font_set_scale(FFont, Fixed(Pixels), -Fixed(Pixels));
  hb_font_set_ppem(FFont, static_cast<unsigned>(Pixels), static_cast<unsigned>(Pixels));
  FBuffer = hb_buffer_create();
  FAdvances.assign(hb_face_get_glyph_count(Face.get()), -1);
  // Qt's engine hints advances to whole pixels (and rounds them after
  // shaping) unless it places glyphs at fractions of a pixel, where it
  // takes the font's design advances: a glyph whose design advance is
  // fractional tells which.
  FRoundAdvances = true;
  for (const char16_t C : u"aeonsWM") {
    quint32 Glyph = 0;
    int Count = 1;
    const QChar Char(C);
    if (!FRaw.glyphIndexesForChars(&Char, 1, &Glyph, &Count) || Glyph == 0) continue;
    QPointF Hinted, Design;
    FRaw.advancesForGlyphIndexes(&Glyph, &Hinted, 1);
    FRaw.advancesForGlyphIndexes(&Glyph, &Design, 1, QRawFont::UseDesignMetrics);
    if (Design.x() == std::floor(Design.x())) continue;
    FRoundAdvances = Hinted.x() != Design.x();
    break;
  }
}

THbShaper::~THbShaper() {
  if (FBuffer != nullptr) hb_buffer_destroy(FBuffer);
  if (FFont != nullptr) hb_font_destroy(FFont);
}

void THbShaper::Advances(unsigned Count, const std::uint32_t* Glyphs, unsigned GlyphStride, std::int32_t* Advances,
                         unsigned AdvanceStride) const {
  for (unsigned I = 0; I < Count; ++I) {
    const quint32 Glyph = *Glyphs;
    std::int32_t Advance = 0;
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
bool THbShaper::Shape(std::u16string_view Text, THbGlyphs& Glyphs) const {
  if (FFont == nullptr || Text.empty() || Text.size() > 0x3FFFFFFF) return false;
  hb_script_t Script = HB_SCRIPT_COMMON;
  if (!OneRun(Text, Script)) return false;
  // Characters the font lacks are Qt's font fallback's (HarfBuzz would
  // decompose them, or make up spaces, in this font instead).
  for (const char16_t C : Text) {
    hb_codepoint_t Glyph = 0;
    if (!hb_font_get_nominal_glyph(FFont, C, &Glyph) || Glyph == 0) return false;
  }
  hb_buffer_clear_contents(FBuffer);
  hb_buffer_add_utf16(FBuffer, reinterpret_cast<const std::uint16_t*>(Text.data()), static_cast<int>(Text.size()), 0,
                      static_cast<int>(Text.size()));
  hb_buffer_set_direction(FBuffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(FBuffer, Script);
  hb_buffer_set_language(FBuffer, hb_language_get_default());
  const hb_feature_t Kerning{HB_TAG('k', 'e', 'r', 'n'), FKerning ? 1u : 0u, HB_FEATURE_GLOBAL_START,
                             HB_FEATURE_GLOBAL_END};
  FOutlinePointAsked = false;
  hb_shape(FFont, FBuffer, &Kerning, 1);
  if (FOutlinePointAsked) return false;
  unsigned Count = 0;
  const hb_glyph_info_t* Infos = hb_buffer_get_glyph_infos(FBuffer, &Count);
  const hb_glyph_position_t* Positions = hb_buffer_get_glyph_positions(FBuffer, &Count);
  Glyphs.Indexes.resize(static_cast<qsizetype>(Count));
  Glyphs.Positions.resize(static_cast<qsizetype>(Count));
  std::int64_t X = 0;
  for (unsigned I = 0; I < Count; ++I) {
    Glyphs.Indexes[I] = Infos[I].codepoint;
    Glyphs.Positions[I] = QPointF(static_cast<qreal>(X + Positions[I].x_offset) / 64, Positions[I].y_offset / 64.0);
    X += FRoundAdvances ? RoundFixed(Positions[I].x_advance) : Positions[I].x_advance;
  }
  Glyphs.Advance = static_cast<qreal>(X) / 64;
  return true;
}

}  // namespace kxqt::detail
