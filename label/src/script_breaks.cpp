// SPDX-License-Identifier: MIT
// Line-break opportunities for scripts written without spaces, with ICU's
// line break iterator (the rules of UAX #14 and its word dictionaries).
#include "script_breaks.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>
#include <string>

#include "code_points.h"

namespace kx::detail {

namespace {

// One line break iterator a thread, opened on first use: opening one loads
// the rules, which costs far more than a caption's breaks.
struct TBreakIteratorClose {
  void operator()(UBreakIterator* B) const { ubrk_close(B); }
};

UBreakIterator* LineBreakIterator() {
  thread_local std::unique_ptr<UBreakIterator, TBreakIteratorClose> Iterator;
  if (!Iterator) {
    UErrorCode Status = U_ZERO_ERROR;
    // The root locale: the same breaks whatever the machine's language.
    Iterator.reset(ubrk_open(UBRK_LINE, "", nullptr, 0, &Status));
    if (U_FAILURE(Status)) Iterator.reset();
  }
  return Iterator.get();
}

bool IsHangul(std::int32_t LineBreakClass) {
  return LineBreakClass == U_LB_H2 || LineBreakClass == U_LB_H3 || LineBreakClass == U_LB_JL ||
         LineBreakClass == U_LB_JV || LineBreakClass == U_LB_JT;
}

}  // namespace

bool IsUnspacedChar(char32_t C) {
  if (C < kFirstUnspacedUnit) return false;
  const auto Cp = static_cast<UChar32>(C);
  const std::int32_t Class = u_getIntPropertyValue(Cp, UCHAR_LINE_BREAK);
  if (Class == U_LB_IDEOGRAPHIC || Class == U_LB_CONDITIONAL_JAPANESE_STARTER || Class == U_LB_COMPLEX_CONTEXT)
    return !u_hasBinaryProperty(Cp, UCHAR_EXTENDED_PICTOGRAPHIC);
  const std::int32_t Width = u_getIntPropertyValue(Cp, UCHAR_EAST_ASIAN_WIDTH);
  if (Width != U_EA_WIDE && Width != U_EA_FULLWIDTH) return false;
  // Korean is written with spaces; emoji (and the skin tones that modify
  // them) stand among words of any script.
  return !IsHangul(Class) && Class != U_LB_E_MODIFIER && !u_hasBinaryProperty(Cp, UCHAR_EXTENDED_PICTOGRAPHIC);
}

bool HasUnspacedChar(std::u16string_view Text) {
  for (std::size_t I = 0; I < Text.size();) {
    if (Text[I] < kFirstUnspacedUnit) {
      ++I;
      continue;
    }
    const char32_t C = CodePointAt(Text, I);
    if (IsUnspacedChar(C)) return true;
    I += UnitCount(C);
  }
  return false;
}

bool HasInWordBreaks(std::u16string_view Text) {
  return std::any_of(Text.begin(), Text.end(), [](char16_t C) { return C == kZeroWidthSpace || C == kSoftHyphen; }) ||
         HasUnspacedChar(Text);
}

void FindScriptBreaks(std::u16string_view Text, std::vector<std::size_t>& Breaks) {
  Breaks.clear();
  if (Text.size() < 2 || !HasInWordBreaks(Text)) return;
  UBreakIterator* Iterator = LineBreakIterator();
  if (Iterator == nullptr) return;
  // Spaces inside a word are decoded &nbsp;: the breaker sees no-break
  // spaces, which glue what stands on either side.
  std::u16string Analysed(Text);
  for (char16_t& U : Analysed)
    if (U == u' ') U = 0x00A0;
  UErrorCode Status = U_ZERO_ERROR;
  ubrk_setText(Iterator, reinterpret_cast<const UChar*>(Analysed.data()), static_cast<std::int32_t>(Analysed.size()),
               &Status);
  if (U_FAILURE(Status)) return;
  for (std::int32_t At = ubrk_following(Iterator, 0); At != UBRK_DONE; At = ubrk_next(Iterator)) {
    const auto Offset = static_cast<std::size_t>(At);
    if (Offset >= Text.size()) break;
    // Opportunities between characters of spaced scripts (after a hyphen,
    // around an emoji) are not this text's: those scripts break at spaces,
    // and where the text asks for it (a zero width space, a soft hyphen).
    const char32_t Before = CodePointBefore(Text, Offset);
    if (Before == kZeroWidthSpace || Before == kSoftHyphen || IsUnspacedChar(Before) ||
        IsUnspacedChar(CodePointAt(Text, Offset)))
      Breaks.push_back(Offset);
  }
  // The iterator keeps no pointer into Analysed beyond this call.
  static const UChar kNoText[1] = {0};
  ubrk_setText(Iterator, kNoText, 0, &Status);
}

namespace {

bool IsQuotation(UChar32 C, std::int8_t Category) {
  return u_charType(C) == Category && u_getIntPropertyValue(C, UCHAR_LINE_BREAK) == U_LB_QUOTATION;
}

// What may stand before an opening quotation mark that keeps the text
// after it (LB15a), and after a closing one that keeps the text before it
// (LB15b); sot and eot count too.
bool OpensBefore(UChar32 C) {
  switch (u_getIntPropertyValue(C, UCHAR_LINE_BREAK)) {
    case U_LB_MANDATORY_BREAK:
    case U_LB_CARRIAGE_RETURN:
    case U_LB_LINE_FEED:
    case U_LB_NEXT_LINE:
    case U_LB_OPEN_PUNCTUATION:
    case U_LB_QUOTATION:
    case U_LB_GLUE:
    case U_LB_SPACE:
    case U_LB_ZWSPACE: return true;
    default: return false;
  }
}

bool ClosesAfter(UChar32 C) {
  switch (u_getIntPropertyValue(C, UCHAR_LINE_BREAK)) {
    case U_LB_SPACE:
    case U_LB_GLUE:
    case U_LB_WORD_JOINER:
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_QUOTATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_BREAK_SYMBOLS:
    case U_LB_MANDATORY_BREAK:
    case U_LB_CARRIAGE_RETURN:
    case U_LB_LINE_FEED:
    case U_LB_NEXT_LINE:
    case U_LB_ZWSPACE: return true;
    default: return false;
  }
}

// Rules LB15a and LB15b of Unicode 15.1, by hand: ICU 72 follows Unicode
// 15.0, whose rules break "« texte »" before "»" and after "« ".
void KeepQuotations(std::u16string_view Text, std::vector<std::uint8_t>& Opportunities) {
  for (std::size_t I = 0; I < Text.size();) {
    const char32_t C = CodePointAt(Text, I);
    const std::size_t Next = I + UnitCount(C);
    const auto Cp = static_cast<UChar32>(C);
    if (IsQuotation(Cp, U_INITIAL_PUNCTUATION) &&
        (I == 0 || OpensBefore(static_cast<UChar32>(CodePointBefore(Text, I))))) {
      // No break after it, nor after the spaces that follow it.
      std::size_t End = Next;
      while (End < Text.size() && Text[End] == u' ') ++End;
      for (std::size_t At = Next; At <= End && At < Text.size(); ++At) Opportunities[At] = 0;
    } else if (IsQuotation(Cp, U_FINAL_PUNCTUATION) &&
               (Next == Text.size() || ClosesAfter(static_cast<UChar32>(CodePointAt(Text, Next))))) {
      Opportunities[I] = 0;
    }
    I = Next;
  }
}

}  // namespace

void FindUnicodeBreaks(std::u16string_view Text, std::vector<std::uint8_t>& Opportunities) {
  Opportunities.assign(Text.size() + 1, 0);
  Opportunities[Text.size()] = 1;
  UBreakIterator* Iterator = LineBreakIterator();
  if (Iterator == nullptr || Text.empty()) return;
  UErrorCode Status = U_ZERO_ERROR;
  ubrk_setText(Iterator, reinterpret_cast<const UChar*>(Text.data()), static_cast<std::int32_t>(Text.size()), &Status);
  if (U_FAILURE(Status)) return;
  for (std::int32_t At = ubrk_following(Iterator, 0); At != UBRK_DONE; At = ubrk_next(Iterator))
    Opportunities[static_cast<std::size_t>(At)] = 1;
  static const UChar kNoText[1] = {0};
  ubrk_setText(Iterator, kNoText, 0, &Status);
  KeepQuotations(Text, Opportunities);
}

}  // namespace kx::detail
