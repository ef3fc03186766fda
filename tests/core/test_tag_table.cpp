// SPDX-License-Identifier: MIT
// The tag table against the two places that cannot read it: the reader's
// state machine, which goes character by character and must read every
// row's tag as the row says, and the tag list of docs/markup.md, which must
// list exactly the rows' tags. A new row without its states, or without
// its line in the docs, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_runner.h"
#include "kxlabel/markup.h"
#include "kxlabel/types.h"
#include "tag_table.h"

namespace {

using kx::detail::kTags;
using kx::detail::TTag;
using kx::detail::TValueForm;

std::u16string Wide(std::string_view Ascii) { return std::u16string(Ascii.begin(), Ascii.end()); }

// A value of each form, as written and as the token carries it.
struct TSample {
  std::string_view Written;
  std::int32_t Value;
};
TSample SampleOf(TValueForm Form) {
  switch (Form) {
    case TValueForm::Colour: return {"clRed", kx::clRed};
    case TValueForm::FontSize: return {"12", 12};
    case TValueForm::TabPosition: return {"30", 30};
    case TValueForm::None: break;
  }
  return {"", 0};
}

TEST(TagTable, TheReaderReadsEveryFormOfEveryRowAsTheRowSays) {
  for (const TTag& Tag : kTags) {
    if (!Tag.Markup) continue;  // the QLabel formats' own rows
    for (std::string Form : kx::detail::TagForms(Tag)) {
      const bool Closing = Form.starts_with("</");
      const std::string_view Placeholder = kx::detail::ValueFormOf(Tag.Value).Placeholder;
      const TSample Sample = SampleOf(Tag.Value);
      const std::size_t At = Placeholder.empty() ? std::string::npos : Form.find(":" + std::string(Placeholder));
      const bool WithValue = At != std::string::npos;
      if (WithValue) Form.replace(At + 1, Placeholder.size(), Sample.Written);
      SCOPED_TRACE(Form);

      const std::u16string Caption = Wide(Form);
      std::size_t Pos = 1;
      kx::TToken Token;
      ASSERT_TRUE(kx::GetNextToken(Caption, Pos, Token));
      EXPECT_EQ(kx::TokenKindName(Token.Kind), std::string(kx::TokenKindName(Closing ? Tag.Close : Tag.Open)));
      EXPECT_EQ(Token.Value, WithValue ? Sample.Value : 0);
      EXPECT_EQ(Pos, Caption.size() + 1) << "the tag is one token";
      // Upper case reads the same (tf's 'f' excepted, see test_tokenizer).
      if (Tag.Name != "tf") {
        std::u16string Upper = Caption;
        for (char16_t& C : Upper)
          if (C >= u'a' && C <= u'z') C = static_cast<char16_t>(C - u'a' + u'A');
        Pos = 1;
        ASSERT_TRUE(kx::GetNextToken(Upper, Pos, Token));
        EXPECT_EQ(kx::TokenKindName(Token.Kind), std::string(kx::TokenKindName(Closing ? Tag.Close : Tag.Open)));
      }
    }
  }
}

// The backquoted pieces of Text: `<b>` gives <b>.
std::vector<std::string> CodeSpans(std::string_view Text) {
  std::vector<std::string> Spans;
  for (std::size_t Open = Text.find('`'); Open != std::string_view::npos; Open = Text.find('`', Open)) {
    const std::size_t Close = Text.find('`', Open + 1);
    if (Close == std::string_view::npos) break;
    Spans.emplace_back(Text.substr(Open + 1, Close - Open - 1));
    Open = Close + 1;
  }
  return Spans;
}

std::string Joined(const std::set<std::string>& Items) {
  std::string Out;
  for (const std::string& I : Items) Out += (Out.empty() ? "" : " ") + I;
  return Out;
}

class TagList : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream In(kxtest::SourcePath("docs/markup.md"), std::ios::binary);
    ASSERT_TRUE(In.good());
    std::ostringstream S;
    S << In.rdbuf();
    const std::string Doc = S.str();
    // The section "## Tags": its table, then the text after it.
    const std::size_t Section = Doc.find("\n## Tags\n");
    ASSERT_NE(Section, std::string::npos);
    std::istringstream Lines(Doc.substr(Section + 1));
    std::string Line;
    bool InTable = false;
    while (std::getline(Lines, Line)) {
      if (Line.starts_with("| tag |") || Line.starts_with("|---")) {
        InTable = true;
        continue;
      }
      if (InTable && !Line.starts_with("|")) break;
      if (!InTable) continue;
      // The first cell names the tag; the second may name others.
      const std::size_t CellEnd = Line.find(" |", 1);
      ASSERT_NE(CellEnd, std::string::npos) << Line;
      for (const std::string& Form : CodeSpans(std::string_view(Line).substr(1, CellEnd - 1)))
        EXPECT_TRUE(Listed.insert(Form).second) << Form << " is listed twice";
    }
    ASSERT_TRUE(InTable) << "no tag table under ## Tags";
    std::getline(Lines, After, '\0');
  }

  std::set<std::string> Listed;  // every form the table of the docs names
  std::string After;             // the section's text after its table
};

TEST_F(TagList, TheDocsListExactlyTheTablesTags) {
  std::set<std::string> Rows;
  for (const TTag& Tag : kTags)
    if (Tag.Markup)
      for (const std::string& Form : kx::detail::TagForms(Tag)) Rows.insert(Form);
  std::set<std::string> Missing;
  std::set<std::string> Extra;
  std::set_difference(Rows.begin(), Rows.end(), Listed.begin(), Listed.end(), std::inserter(Missing, Missing.end()));
  std::set_difference(Listed.begin(), Listed.end(), Rows.begin(), Rows.end(), std::inserter(Extra, Extra.end()));
  EXPECT_EQ(Joined(Missing), "") << "tags of the table that docs/markup.md does not list";
  EXPECT_EQ(Joined(Extra), "") << "tags that docs/markup.md lists and the table does not have";
}

TEST_F(TagList, TheDocsNameTheTagsWithoutAClosingForm) {
  const std::string Marker = " have no closing form";
  const std::size_t At = After.find(Marker);
  ASSERT_NE(At, std::string::npos);
  const std::size_t Paragraph = After.rfind("\n\n", At);
  const std::size_t Start = Paragraph == std::string::npos ? 0 : Paragraph;
  const std::vector<std::string> Spans = CodeSpans(std::string_view(After).substr(Start, At - Start));
  const std::set<std::string> Named(Spans.begin(), Spans.end());
  std::set<std::string> Rows;
  for (const TTag& Tag : kTags)
    if (Tag.Markup && Tag.Close == kx::tkNone)
      for (const std::string& Form : kx::detail::TagForms(Tag)) Rows.insert(Form);
  EXPECT_EQ(Joined(Named), Joined(Rows));
}

}  // namespace
