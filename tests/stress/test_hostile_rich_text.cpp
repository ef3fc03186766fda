// SPDX-License-Identifier: MIT
// Hostile HTML and Markdown: deep nesting, megabytes of attributes, tags
// that never end, searches that find nothing again and again. Each must
// end, keep its text and give the label a layout; how long it takes is
// the benchmarks' business.
#include <gtest/gtest.h>

#include <string>

#include "kxlabel/diagnostics.h"
#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "kxlabel/markup.h"
#include "kxlabel/visible_text.h"

namespace {

using namespace kx;

std::u16string Repeat(std::u16string_view Piece, std::size_t Times) {
  std::u16string Out;
  Out.reserve(Piece.size() * Times);
  for (std::size_t I = 0; I < Times; ++I) Out += Piece;
  return Out;
}

struct TCase {
  const char* What;
  TTextFormat Format;
  std::u16string Caption;
  std::u16string Shows;  // what the visible text holds
};

TEST(HostileRichText, EndsKeepsItsTextAndLaysOut) {
  const TCase Cases[] = {
      {"elements nested 100000 deep", tfHtml, Repeat(u"<b><i>", 50'000) + u"deep" + Repeat(u"</i></b>", 50'000),
       u"deep"},
      {"a megabyte attribute", tfHtml, u"<span style=\"" + Repeat(u"color:red;", 100'000) + u"\">x</span>", u"x"},
      {"a megabyte href", tfHtml, u"<a href='" + Repeat(u"x", 1'000'000) + u"'>link</a>", u"link"},
      {"quotes never closed, again and again", tfHtml, u"a" + Repeat(u"<a b=\"c", 100'000), u"a<a b=\"c"},
      {"tags never ended", tfHtml, u"a" + Repeat(u"<b ", 100'000), u"a<b <b"},
      {"comments never closed", tfHtml, u"a" + Repeat(u"<!-- ", 100'000), u"a<!--"},
      {"style sheets never closed", tfHtml, u"a" + Repeat(u"<style>", 50'000), u"a"},
      {"unknown elements", tfHtml, Repeat(u"<x-y>w ", 100'000), u"w w"},
      {"crossed end tags", tfHtml, Repeat(u"<b><i>a</b>", 100'000), u"aa"},
      {"lists nested deep", tfHtml, Repeat(u"<ul><li>", 10'000) + u"item", u"\u2022"},
      {"Markdown quotes nested deep", tfMarkdown, Repeat(u">", 10'000) + u" quote", u"quote"},
      {"Markdown emphasis unbalanced", tfMarkdown, Repeat(u"*a _b ", 100'000), u"*a"},
      {"Markdown raw HTML", tfMarkdown, Repeat(u"<b>x", 50'000), u"xx"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    THeadlessHost Host;
    TKxLabel Label(Host);
    Label.SetAutoSizeWidth(false);
    Label.SetWidth(400);
    Label.SetTextFormat(C.Format);
    Label.SetCaption(C.Caption);
    TNullCanvas Canvas;
    Label.Paint(Canvas);
    const std::u16string Shown = VisibleText(Label.Words());
    EXPECT_NE(Shown.find(C.Shows), std::u16string::npos) << WideToUtf8(Shown.substr(0, 40));
    EXPECT_FALSE(Label.Lines().empty());
    (void)CheckText(C.Caption, C.Format);
  }
}

}  // namespace
