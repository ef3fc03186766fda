// SPDX-License-Identifier: MIT
// The visible text of a label's word items.
#include "kxlabel/visible_text.h"

namespace kx {

namespace {

// Joins the word items in list order into one string, each kind adding its own characters, and
// strips trailing spaces and tabs before every break item and at the end of the text.
void TrimLineEnd(std::u16string& Text) {
  while (!Text.empty() && (Text.back() == u' ' || Text.back() == u'\t')) Text.pop_back();
}

}  // namespace

std::u16string VisibleText(const TWordList& Words) {
  std::u16string Result;
  for (const TWordInfo* Item : Words) {
    const TWordInfo& W = *Item;
    switch (W.Kind()) {
      case TWordKind::Word: Result += W.Text(); break;
      case TWordKind::Space:
        for (const char16_t C : W.Text())
          if (C == u' ' || C == u'\t')
            Result.push_back(C);
          else if (C == u'\n')
            Result.push_back(u' ');
        break;
      case TWordKind::DSP: Result.push_back(u' '); break;
      case TWordKind::Break:
        // Trim first: once the newline is appended, trimming would stop at it, so "a  " plus a
        // break gives "a\n".
        TrimLineEnd(Result);
        Result.push_back(u'\n');
        break;
      case TWordKind::Tab: Result.push_back(u'\t'); break;
      case TWordKind::DefaultFormat: break;
    }
  }
  TrimLineEnd(Result);
  return Result;
}

}  // namespace kx
