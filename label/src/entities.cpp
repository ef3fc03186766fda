// Named character entities.
#include <string>
#include <string_view>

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

// Appends the decoded form of an entity name (without '&' and ';') to Out.
// A-Z are lower-cased; every other code unit (also non-ASCII) passes through.
void AppendEntity(std::u16string_view Raw, std::u16string& Out) {
  std::u16string name(Raw);
  for (char16_t& c : name)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  Out += EntityNameToText(name);
}

}  // namespace

std::u16string EntityNameToText(std::u16string_view Name) {
  for (const TEntity& e : kEntities) {
    if (e.Name == Name) return e.IsUtf8 ? Utf8ToWide(e.Utf8) : std::u16string(e.Utf16);
  }
  return std::u16string(Name);
}

std::u16string DecodeEntities(std::u16string_view S) {
  const std::size_t first = S.find(u'&');
  if (first == std::u16string_view::npos) return std::u16string(S);

  std::u16string result;
  result.reserve(S.size());
  result.append(S.substr(0, first));
  std::size_t i = first;
  const std::size_t n = S.size();
  while (i < n) {
    if (S[i] != u'&') {
      // Copy the run up to the next '&' in one go.
      std::size_t next = S.find(u'&', i);
      if (next == std::u16string_view::npos) next = n;
      result.append(S.substr(i, next - i));
      i = next;
      continue;
    }
    // S[i] is '&': look for the first ';' or '&' after it.
    std::size_t j = i + 1;
    while (j < n && S[j] != u';' && S[j] != u'&') ++j;
    if (j >= n) {  // neither: the rest stands as it is
      result.append(S.substr(i));
      break;
    }
    if (S[j] == u';') {
      if (j > i + 1) AppendEntity(S.substr(i + 1, j - i - 1), result);
      i = j + 1;
    } else {  // a second '&': the first one and its text stay unchanged
      result.append(S.substr(i, j - i));
      i = j;
    }
  }
  return result;
}

}  // namespace kx
