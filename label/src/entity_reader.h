// SPDX-License-Identifier: MIT
// The entity decoder as a template over a callback that is told of every
// "&name;" it reads, so the diagnostics see exactly what a word decodes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kx::detail {

// An entity name as it is looked up: A-Z lower-cased, every other code unit
// (also non-ASCII) as it is.
std::u16string LowerEntityName(std::u16string_view Raw);

// Appends the text of the entity named Raw (as written, any case) to Out.
void AppendEntity(std::u16string_view Raw, std::u16string& Out);

// A single linear pass over S. OnEntity(Amp, Semicolon) gets the indexes in
// S of the '&' and the ';' of every entity read, an empty one ("&;") too.
template <typename TOnEntity>
std::u16string DecodeEntitiesReporting(std::u16string_view S, TOnEntity&& OnEntity) {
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
      OnEntity(i, j);
      if (j > i + 1) AppendEntity(S.substr(i + 1, j - i - 1), result);
      i = j + 1;
    } else {  // a second '&': the first one and its text stay unchanged
      result.append(S.substr(i, j - i));
      i = j;
    }
  }
  return result;
}

}  // namespace kx::detail
