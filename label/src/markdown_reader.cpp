// SPDX-License-Identifier: MIT
// The Markdown reader: md4c (Debian's libmd4c, the parser Qt's own Markdown
// support is built on) reads the caption, with Qt's dialect (GitHub's:
// tables, strike-through, task lists, links without '<' '>'; '_' for
// underline as in Qt), and its blocks and spans go to the rich-text builder
// named as the HTML elements they stand for; raw HTML in the text goes
// through the HTML reader. md4c reads UTF-8: the caption is encoded once,
// and findings in raw HTML are placed back in UTF-16 code units.
#include <md4c.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rich_builder.h"

namespace kx::detail {

namespace {

// With the underline flag md4c no longer reads '_' as emphasis: _x_ arrives as MD_SPAN_U and
// becomes "u", while *x* still arrives as "em".
constexpr unsigned kFlags =
    MD_FLAG_PERMISSIVEAUTOLINKS | MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_TASKLISTS | MD_FLAG_UNDERLINE;

// One parse of one caption. Read hands md4c the UTF-8 copy, and md4c calls back into Block, Span
// and Text in document order; these forward to the builder at once, so the only state carried
// between callbacks is the image depth. Each callback returns 0, since any other value makes md4c
// stop parsing.
class TMarkdown {
 public:
  TMarkdown(TRichBuilder& Builder, std::u16string_view Source) : B(Builder), FSource(Source) {
    FUtf8 = WideToUtf8(Source);
    if (B.Reporting()) {
      // The UTF-16 index of every byte's character.
      FUnits.reserve(FUtf8.size() + 1);
      // The byte counts here must match what WideToUtf8 wrote, or every later position shifts. For
      // "a", U+00E9 and U+1F600 the table is 0, 1 1, 2 2 2 2, then the closing 4: the surrogate
      // pair takes two units but four bytes, all mapped to its first unit.
      for (std::size_t I = 0; I < Source.size(); ++I) {
        const char16_t C = Source[I];
        const bool Pair =
            C >= 0xD800 && C <= 0xDBFF && I + 1 < Source.size() && Source[I + 1] >= 0xDC00 && Source[I + 1] <= 0xDFFF;
        const std::size_t Bytes = Pair ? 4 : C < 0x80 ? 1 : C < 0x800 ? 2 : 3;
        for (std::size_t K = 0; K < Bytes; ++K) FUnits.push_back(static_cast<std::uint32_t>(I));
        if (Pair) ++I;
      }
      // One entry past the last byte, so that a pointer to the end of the buffer can be looked up
      // too.
      FUnits.push_back(static_cast<std::uint32_t>(Source.size()));
    }
  }

  void Read() {
    // Value initialisation matters: md4c expects abi_version to be 0 and takes a null debug_log as
    // none.
    MD_PARSER Parser{};
    Parser.flags = kFlags;
    Parser.enter_block = [](MD_BLOCKTYPE T, void* D, void* U) { return static_cast<TMarkdown*>(U)->Block(T, D, true); };
    Parser.leave_block = [](MD_BLOCKTYPE T, void* D, void* U) {
      return static_cast<TMarkdown*>(U)->Block(T, D, false);
    };
    Parser.enter_span = [](MD_SPANTYPE T, void* D, void* U) { return static_cast<TMarkdown*>(U)->Span(T, D, true); };
    Parser.leave_span = [](MD_SPANTYPE T, void* D, void* U) { return static_cast<TMarkdown*>(U)->Span(T, D, false); };
    Parser.text = [](MD_TEXTTYPE T, const MD_CHAR* Text, MD_SIZE Size, void* U) {
      return static_cast<TMarkdown*>(U)->Text(T, Text, Size);
    };
    md_parse(FUtf8.data(), static_cast<MD_SIZE>(FUtf8.size()), &Parser, this);
  }

 private:
  // Where a piece md4c hands over stands in the caption.
  std::size_t UnitOf(const MD_CHAR* Text) const {
    // The table is empty unless the builder reports. md4c may also hand over text that lies
    // outside FUtf8, such as an attribute it rebuilt because of an escape or entity; both cases
    // give position 0.
    if (FUnits.empty() || Text < FUtf8.data() || Text > FUtf8.data() + FUtf8.size()) return 0;
    return FUnits[static_cast<std::size_t>(Text - FUtf8.data())];
  }

  static std::u16string Wide(const MD_CHAR* Text, MD_SIZE Size) {
    const std::string_view Bytes(Text, Size);
    std::u16string W = Utf8ToWide(Bytes);
    if (W.empty() && Size > 0) W = u"\uFFFD";
    return W;
  }

  // An attribute's text with its entities decoded.
  static std::u16string Attribute(const MD_ATTRIBUTE& A) {
    std::u16string Out;
    if (A.text == nullptr || A.size == 0) return Out;
    // The offsets have one entry more than the types, and the last one equals A.size, which ends
    // the loop. "a&amp;b" has the offsets 0, 1, 6, 7 and comes out as "a&b".
    for (std::size_t K = 0; A.substr_offsets[K] < A.size; ++K) {
      const MD_OFFSET From = A.substr_offsets[K];
      const MD_OFFSET To = A.substr_offsets[K + 1];
      const std::u16string Piece = Wide(A.text + From, To - From);
      if (A.substr_types[K] == MD_TEXT_ENTITY) {
        bool Unknown = false;
        // A result of 0 means no reference was read, so the piece is kept as it was written.
        if (DecodeReference(Piece, Out, Unknown) == 0) Out += Piece;
      } else if (A.substr_types[K] == MD_TEXT_NULLCHAR) {
        Out.push_back(u'\uFFFD');
      } else {
        Out += Piece;
      }
    }
    return Out;
  }

  void Open(std::string_view Name, const TElementAttributes& A = {}) {
    if (const THtmlElement* E = FindHtmlElement(Name)) B.Open(*E, A, 0, 0);
  }
  void Close(std::string_view Name) { B.Close(Name, 0, 0); }

  static std::string_view BlockName(MD_BLOCKTYPE Type, void* Detail) {
    switch (Type) {
      case MD_BLOCK_QUOTE: return "blockquote";
      case MD_BLOCK_UL: return "ul";
      case MD_BLOCK_OL: return "ol";
      case MD_BLOCK_LI: return "li";
      case MD_BLOCK_H: {
        static constexpr std::string_view kHeadings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
        const unsigned Level = static_cast<MD_BLOCK_H_DETAIL*>(Detail)->level;
        // A level outside 1 to 6 is treated as h6.
        return kHeadings[Level >= 1 && Level <= 6 ? Level - 1 : 5];
      }
      case MD_BLOCK_CODE: return "pre";
      case MD_BLOCK_P: return "p";
      case MD_BLOCK_TABLE: return "table";
      case MD_BLOCK_TR: return "tr";
      case MD_BLOCK_TH: return "th";
      case MD_BLOCK_TD: return "td";
      default: return {};  // the document, a raw HTML block, table heads and bodies
    }
  }

  int Block(MD_BLOCKTYPE Type, void* Detail, bool Enter) {
    if (Type == MD_BLOCK_HR) {
      // A rule has no content: it is opened on entry and its leave callback does nothing.
      if (Enter) B.Open(*FindHtmlElement("hr"), {}, 0, 0);
      return 0;
    }
    const std::string_view Name = BlockName(Type, Detail);
    if (Name.empty()) return 0;
    if (!Enter) {
      Close(Name);
      return 0;
    }
    TElementAttributes A;
    if (Type == MD_BLOCK_OL) {
      // The start number is passed for every ordered list, also when it is 1.
      A.Start.Present = true;
      const std::string Start = std::to_string(static_cast<MD_BLOCK_OL_DETAIL*>(Detail)->start);
      A.Start.Value.assign(Start.begin(), Start.end());
    }
    Open(Name, A);
    if (Type == MD_BLOCK_LI) {
      const auto* Item = static_cast<MD_BLOCK_LI_DETAIL*>(Detail);
      // The check box is ordinary text put in after the item is opened, so it stands before the
      // item's own text.
      if (Item->is_task) B.Text(Item->task_mark == ' ' ? u"\u2610 " : u"\u2612 ");
    }
    return 0;
  }

  int Span(MD_SPANTYPE Type, void* Detail, bool Enter) {
    std::string_view Name;
    TElementAttributes A;
    switch (Type) {
      case MD_SPAN_EM: Name = "em"; break;
      case MD_SPAN_STRONG: Name = "strong"; break;
      case MD_SPAN_CODE: Name = "code"; break;
      case MD_SPAN_DEL: Name = "del"; break;
      case MD_SPAN_U: Name = "u"; break;
      case MD_SPAN_A:
        Name = "a";
        if (Enter) {
          A.Href.Present = true;
          A.Href.Value = Attribute(static_cast<MD_SPAN_A_DETAIL*>(Detail)->href);
        }
        break;
      case MD_SPAN_IMG:
        // An image shows nothing, its description neither.
        if (Enter) {
          const std::size_t At = UnitOf(static_cast<MD_SPAN_IMG_DETAIL*>(Detail)->src.text);
          // Images can nest in a description, so this is a depth, not a flag: only the outermost
          // image is reported, and text stays hidden until the depth is back at 0.
          if (FImages++ == 0) B.Report(TDiagnosticCode::NotShown, At, At + 1, "an image is not shown");
        } else {
          --FImages;
        }
        return 0;
      default: return 0;
    }
    if (Enter)
      Open(Name, A);
    else
      Close(Name);
    return 0;
  }

  int Text(MD_TEXTTYPE Type, const MD_CHAR* Text, MD_SIZE Size) {
    if (FImages > 0) return 0;
    switch (Type) {
      case MD_TEXT_NULLCHAR: B.Text(u"\uFFFD"); break;
      case MD_TEXT_BR: B.LineBreak(); break;
      case MD_TEXT_SOFTBR: B.Text(u" "); break;
      case MD_TEXT_ENTITY: {
        const std::u16string Piece = Wide(Text, Size);
        std::u16string Decoded;
        bool Unknown = false;
        B.Text(DecodeReference(Piece, Decoded, Unknown) == 0 ? Piece : Decoded);
        break;
      }
      // Raw HTML is read piece by piece as md4c delivers it, each with its own start in the
      // caption so that findings land in the right place.
      case MD_TEXT_HTML: ReadHtml(B, Wide(Text, Size), UnitOf(Text)); break;
      default: B.Text(Wide(Text, Size)); break;
    }
    return 0;
  }

  TRichBuilder& B;
  std::u16string_view FSource;
  std::string FUtf8;
  std::vector<std::uint32_t> FUnits;
  int FImages = 0;
};

}  // namespace

// The temporary lives until Read returns, which keeps FUtf8 in place for as long as md4c points
// into it.
void ReadMarkdown(TRichBuilder& Builder, std::u16string_view Source) { TMarkdown(Builder, Source).Read(); }

}  // namespace kx::detail
