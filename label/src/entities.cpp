// SPDX-License-Identifier: MIT
// Named character entities.
#include <string>
#include <string_view>

#include "entity_reader.h"
#include "kxlabel/markup.h"

namespace kx {

namespace {

struct TEntity {
  std::u16string_view Name;
  bool IsUtf8;                // the replacement is held as UTF-8 bytes
  std::u16string_view Utf16;  // replacement held as UTF-16
  std::string_view Utf8;      // replacement held as UTF-8 bytes
};

constexpr TEntity kEntities[] = {
    {u"amp", false, u"&", ""},
    {u"bull", true, u"", "\xE2\x80\xA2"},
    {u"cent", true, u"", "\xC2\xA2"},
    {u"copy", true, u"", "\xC2\xA9"},
    {u"euro", false, u"\u20AC", ""},
    {u"gt", false, u">", ""},
    {u"lt", false, u"<", ""},
    {u"nbsp", false, u" ", ""},  // a plain space, not U+00A0
    {u"ndash", true, u"", "\xE2\x80\x93"},
    {u"reg", true, u"", "\xC2\xAE"},
    {u"trade", true, u"", "\xE2\x84\xA2"},
};

}  // namespace

std::u16string EntityNameToText(std::u16string_view Name) {
  for (const TEntity& e : kEntities) {
    if (e.Name == Name) return e.IsUtf8 ? Utf8ToWide(e.Utf8) : std::u16string(e.Utf16);
  }
  return std::u16string(Name);
}

std::u16string DecodeEntities(std::u16string_view S) {
  return detail::DecodeEntitiesReporting(S, [](std::size_t, std::size_t) {});
}

namespace detail {

std::u16string LowerEntityName(std::u16string_view Raw) {
  std::u16string name(Raw);
  for (char16_t& c : name)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  return name;
}

void AppendEntity(std::u16string_view Raw, std::u16string& Out) { Out += EntityNameToText(LowerEntityName(Raw)); }

}  // namespace detail

}  // namespace kx
