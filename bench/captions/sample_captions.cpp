// SPDX-License-Identifier: MIT
#include "sample_captions.h"

#include <array>
#include <string>
#include <vector>

#include "kxlabel/markup.h"
#include "kxlabel/types.h"
#include "tag_table.h"

namespace kxbench {
namespace {

// A small generator of its own (splitmix64), so that the captions do not
// depend on a standard library's distributions.
class TRandom {
 public:
  explicit TRandom(std::uint64_t Seed) : FState(Seed) {}
  std::uint64_t Next() {
    // The state moves by one fixed odd step, modulo 2^64, and the shifts and multiplications
    // scramble a copy of it. A seed of 0 therefore works as well as another.
    std::uint64_t Z = (FState += 0x9E3779B97F4A7C15ull);
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    return Z ^ (Z >> 31);
  }
  // 0 .. N - 1.
  std::size_t Below(std::size_t N) { return static_cast<std::size_t>(Next() % N); }
  // 0 .. 1.
  double Unit() { return static_cast<double>(Next() >> 11) / static_cast<double>(std::uint64_t{1} << 53); }
  // PerMille is out of 1000: with 60 the draws 0 to 59 give true, about 6 % of calls. A call takes
  // a number from the sequence whatever its outcome.
  bool Chance(int PerMille) { return Below(1000) < static_cast<std::size_t>(PerMille); }

 private:
  std::uint64_t FState;
};

constexpr std::array<std::u16string_view, 24> kSyllables = {
    u"ka", u"lo",  u"ri", u"ten", u"sa", u"mon", u"de",  u"vi", u"tra", u"ne", u"po",   u"lis",
    u"ar", u"bel", u"co", u"dun", u"es", u"fi",  u"gar", u"hu", u"in",  u"jo", u"ment", u"or"};
constexpr std::array<std::u16string_view, 6> kForeign = {
    u"caf\u00E9",  u"Gr\u00FC\u00DFe", u"\u043A\u0440\u0430\u0441\u043D\u044B\u0439", u"\u03BA\u03B1\u03C6\u03AD",
    u"na\u00EFve", u"se\u00F1or"};
constexpr std::array<std::u16string_view, 8> kEntities = {u"&amp;",  u"&ndash;", u"&bull;", u"&copy;",
                                                          u"&euro;", u"&nbsp;",  u"&lt;",   u"&gt;"};
constexpr std::array<std::u16string_view, 5> kFontColors = {u"clRed", u"$8000", u"clNavy", u"clPurple", u"255"};
constexpr std::array<std::u16string_view, 3> kBackColors = {u"clYellow", u"$FFFF", u"clSkyBlue"};
// None of these equals the default point size 8, so in the HTML each one shows up as a font-size.
constexpr std::array<std::u16string_view, 4> kSizes = {u"6", u"10", u"12", u"14"};

std::vector<std::u16string> MakeVocabulary(TRandom& Random) {
  std::vector<std::u16string> Words;
  Words.reserve(2000);
  for (int I = 0; I < 2000; ++I) {
    std::u16string W;
    // The first 50 words get one or two syllables, the rest one to four. Word() prefers low
    // indices, so the frequent words are the short ones.
    const std::size_t Count = 1 + Random.Below(I < 50 ? 2 : 4);
    for (std::size_t K = 0; K < Count; ++K) W += kSyllables[Random.Below(kSyllables.size())];
    // The syllables are made of the letters a to z, so the subtraction holds: u'k' becomes u'K'.
    if (Random.Chance(60)) W[0] = static_cast<char16_t>(W[0] - u'a' + u'A');
    Words.push_back(std::move(W));
  }
  // The six words land at 100, 137, 174, 211, 248 and 285. Replacing finished words after the loop
  // costs no draws and keeps non-ASCII letters out of the capital arithmetic above. The last index
  // must stay below the 2000 words.
  for (std::size_t I = 0; I < kForeign.size(); ++I) Words[100 + 37 * I] = std::u16string(kForeign[I]);
  return Words;
}

// Make appends whole lines, Line appends pieces, and Piece takes its words from FWords. All of
// them draw from the one FRandom, so adding, dropping or reordering a draw changes everything
// generated after it for the same seed.
class TGenerator {
 public:
  explicit TGenerator(std::uint32_t Seed) : FRandom(Seed), FWords(MakeVocabulary(FRandom)) {}

  std::u16string Make(std::size_t ApproxUnits) {
    std::u16string Out;
    // The extra 256 units are room for the last line, which may run past ApproxUnits; a longer
    // overshoot only makes the string grow.
    Out.reserve(ApproxUnits + 256);
    while (Out.size() < ApproxUnits) Line(Out);
    return Out;
  }

 private:
  // Frequent words first: index = N * u^3 gives a long tail of rare words.
  const std::u16string& Word() {
    const double U = FRandom.Unit();
    // With 2000 words, U = 0.5 gives index 250, so half of the picks fall on the first 250 words,
    // and about 29 % on the first 50.
    const auto Index = static_cast<std::size_t>(static_cast<double>(FWords.size()) * U * U * U);
    // U stays below 1; the clamp keeps the index valid even if the product were rounded up to the
    // size.
    return FWords[Index < FWords.size() ? Index : FWords.size() - 1];
  }

  void Words(std::u16string& Out, std::size_t Count) {
    for (std::size_t I = 0; I < Count; ++I) {
      if (I > 0) Out += u' ';
      Out += Word();
    }
  }

  void Piece(std::u16string& Out) {
    // The limits below are cumulative, so a kind's share is the distance to the limit before it:
    // 66 % plain words, 4 % bold (66 to 69), 2 % italic (70 and 71). Moving one limit changes two
    // shares.
    const std::size_t Kind = FRandom.Below(100);
    if (Kind < 66) {
      Out += Word();
      if (FRandom.Chance(80)) Out += FRandom.Chance(500) ? u"," : u".";
    } else if (Kind < 70) {
      Out += u"<b>";
      Words(Out, 1 + FRandom.Below(2));
      Out += u"</b>";
    } else if (Kind < 72) {
      Out += u"<i>";
      Words(Out, 1);
      Out += u"</i>";
    } else if (Kind < 73) {
      Out += u"<u>";
      Words(Out, 1);
      Out += u"</u>";
    } else if (Kind < 74) {
      Out += u"<s>";
      Words(Out, 1);
      Out += u"</s>";
    } else if (Kind < 78) {
      Out += u"<fc:";
      Out += kFontColors[FRandom.Below(kFontColors.size())];
      Out += u'>';
      Words(Out, 1 + FRandom.Below(3));
      Out += u"</fc>";
    } else if (Kind < 80) {
      Out += u"<bc:";
      Out += kBackColors[FRandom.Below(kBackColors.size())];
      Out += u'>';
      Words(Out, 1 + FRandom.Below(2));
      Out += u"</bc>";
    } else if (Kind < 82) {
      Out += u"<fs:";
      Out += kSizes[FRandom.Below(kSizes.size())];
      Out += u'>';
      Words(Out, 1 + FRandom.Below(2));
      Out += u"</fs>";
    } else if (Kind < 86) {
      Out += u"<a>";
      Words(Out, 1 + FRandom.Below(3));
      Out += u"</a>";
    } else if (Kind < 90) {
      Out += kEntities[FRandom.Below(kEntities.size())];
    } else if (Kind < 95) {
      const std::size_t N = FRandom.Below(100000);
      for (char C : std::to_string(N)) Out += static_cast<char16_t>(C);
    } else if (Kind < 97) {
      // Bold and coloured at once, closed in the other order.
      Out += u"<b><fc:clMaroon>";
      Words(Out, 2);
      Out += u"</b></fc>";
    } else if (Kind < 98) {
      Out += u"<dsp>";
      Out += Word();
    } else {
      Out += u"<t>";
      Out += Word();
    }
  }

  void Line(std::u16string& Out) {
    // One line in ten starts as a list entry and one in ten with two digit spaces; the other eight
    // start plainly.
    const std::size_t Start = FRandom.Below(10);
    if (Start == 0) Out += u"<t:20>&bull;<tf:40>";  // a list entry with a hanging indent
    if (Start == 1) Out += u"<dsp><dsp>";
    const std::size_t Count = 8 + FRandom.Below(13);
    for (std::size_t I = 0; I < Count; ++I) {
      if (I > 0) Out += FRandom.Chance(50) ? u"  " : u" ";
      Piece(Out);
    }
    Out += u"<br>\r\n";
  }

  // Must stay declared before FWords: members are initialised in declaration order, and the
  // constructor draws the vocabulary from this generator.
  TRandom FRandom;
  std::vector<std::u16string> FWords;
};

// --- Markup to HTML -------------------------------------------------------

// What the text in force looks like, as the item builder tracks it.
struct TFormat {
  kx::TFontStyles Style = 0;
  kx::TColor FontColor = kx::clWindowText;  // the label's default: no tag
  kx::TColor BackColor = kx::clNone;
  std::int32_t Size = 8;
  // 0 means no link; other values become the href.
  std::int32_t Link = 0;
  bool operator==(const TFormat&) const = default;
};

void AppendAscii(std::u16string& Out, std::string_view S) {
  for (char C : S) Out += static_cast<char16_t>(C);
}

void AppendColor(std::u16string& Out, kx::TColor Color) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto C = static_cast<std::uint32_t>(Color);
  // Red is the lowest byte and blue the third, the reverse of HTML's order as a number: 0x8000
  // gives #008000 and 255 gives #ff0000. The top byte is dropped.
  const std::uint32_t Rgb[3] = {C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF};
  Out += u'#';
  for (std::uint32_t V : Rgb) {
    Out += static_cast<char16_t>(kHex[V >> 4]);
    Out += static_cast<char16_t>(kHex[V & 15]);
  }
}

// FWritten is the format of the elements now open in Out, and FClose the end tags that would close
// them. The two must change together. Callers call Use before they append text, and may append to
// Out directly.
class THtmlWriter {
 public:
  explicit THtmlWriter(std::int32_t DefaultSize) : FDefaultSize(DefaultSize) { FWritten.Size = DefaultSize; }

  // Brings the open elements to Wanted: closes all, opens what it needs.
  void Use(const TFormat& Wanted) {
    // Neighbouring words of one format share their elements. The comparison covers all fields, so
    // a change of style inside a link re-opens the link although the style itself is not written.
    if (Wanted == FWritten) return;
    Out += FClose;
    FClose.clear();
    std::vector<std::u16string> Closers;
    auto Open = [&](std::u16string_view Tag, std::u16string_view Closer) {
      Out += Tag;
      Closers.emplace_back(Closer);
    };
    if (Wanted.Link != 0) {
      Out += u"<a href=\"";
      AppendAscii(Out, std::to_string(Wanted.Link));
      Out += u"\">";
      Closers.push_back(u"</a>");
    }
    // Inside a link only the back colour counts, as in the label.
    const bool Styled = Wanted.Link == 0;
    std::u16string Css;
    if (Wanted.BackColor != kx::clNone) {
      Css += u"background-color:";
      AppendColor(Css, Wanted.BackColor);
      Css += u';';
    }
    if (Styled && Wanted.Size != FDefaultSize) {
      Css += u"font-size:";
      AppendAscii(Css, std::to_string(Wanted.Size));
      Css += u"pt;";
    }
    if (!Css.empty()) {
      Out += u"<span style=\"";
      Out += Css;
      Out += u"\">";
      Closers.push_back(u"</span>");
    }
    if (Styled && Wanted.FontColor != kx::clWindowText) {
      Out += u"<font color=\"";
      AppendColor(Out, Wanted.FontColor);
      Out += u"\">";
      Closers.push_back(u"</font>");
    }
    // Each style as the element of its row in the tag table, in its order.
    for (const kx::detail::TTag& Tag : kx::detail::kTags) {
      if (!Styled || Tag.Effect != kx::detail::TTagEffect::Style || !kx::detail::IsFirstOfItsTokens(Tag)) continue;
      if ((Wanted.Style & Tag.Style) == 0) continue;
      std::u16string Element;
      AppendAscii(Element, Tag.Html.Element);
      Open(u"<" + Element + u">", u"</" + Element + u">");
    }
    // Last opened, first closed: a font element with a b element inside gives "</b></font>". This
    // keeps the HTML nested where the markup's tags overlap.
    for (auto It = Closers.rbegin(); It != Closers.rend(); ++It) FClose += *It;
    FWritten = Wanted;
  }

  // Resetting FWritten matters as much as the end tags: otherwise the next Use with the same
  // format would return early and leave its text unformatted.
  void CloseAll() {
    Out += FClose;
    FClose.clear();
    FWritten = TFormat{};
    FWritten.Size = FDefaultSize;
  }

  void Text(std::u16string_view S) {
    for (char16_t C : S) {
      switch (C) {
        case u'&': Out += u"&amp;"; break;
        case u'<': Out += u"&lt;"; break;
        case u'>': Out += u"&gt;"; break;
        case u' ': Out += u"&nbsp;"; break;  // only from &nbsp; inside a word
        default: Out += C; break;
      }
    }
  }

  std::u16string Out;

 private:
  std::int32_t FDefaultSize;
  TFormat FWritten;
  std::u16string FClose;
};

}  // namespace

// Vocabulary and lines come from a fresh generator, so with one seed a shorter caption is the
// beginning of a longer one.
std::u16string GenerateCaption(std::size_t ApproxUnits, std::uint32_t Seed) {
  return TGenerator(Seed).Make(ApproxUnits);
}

std::u16string MarkupToHtml(std::u16string_view Markup, std::int32_t DefaultPointSize) {
  THtmlWriter W(DefaultPointSize);
  W.Out.reserve(Markup.size() * 3 / 2 + 64);
  // The format as the label's item builder follows it, from a font of
  // the default size and colour.
  kx::detail::TFormatState<> Format(0, kx::clWindowText, kx::clNone, DefaultPointSize);
  std::size_t Pos = 1;
  kx::TToken Token;
  while (kx::GetNextToken(Markup, Pos, Token)) {
    // Apply comes first, so the format read below already includes this token. A token that yields
    // no item writes nothing; its change appears when the next word or space calls Use.
    const kx::detail::TTokenItem Item = Format.Apply(Token).Item;
    TFormat F;
    F.Style = Format.Style();
    F.FontColor = Format.FontColor();
    F.BackColor = Format.BackColor();
    F.Size = Format.FontSize();
    F.Link = Format.LinkIndex();
    switch (Item) {
      case kx::detail::TTokenItem::Word:
        W.Use(F);
        W.Text(Token.Text);
        break;
      case kx::detail::TTokenItem::Space:
        // The space goes inside the elements, so a back colour or underline runs on between words.
        W.Use(F);
        W.Out += u' ';
        break;
      case kx::detail::TTokenItem::DigitSpace:
        W.Use(F);
        W.Out += u'\u2007';
        break;
      case kx::detail::TTokenItem::Break:
        // The break stands outside all elements; the next word opens its format again.
        W.CloseAll();
        W.Out += u"<br>";
        break;
      case kx::detail::TTokenItem::Tab:
      case kx::detail::TTokenItem::FixedTab:
        W.CloseAll();
        W.Out += u"&nbsp;&nbsp;&nbsp;&nbsp;";
        break;
      case kx::detail::TTokenItem::Align: break;  // the markup has none
      case kx::detail::TTokenItem::None: break;
    }
  }
  // Without this, the elements of the last word would stay open when the markup does not end in a
  // break or tab.
  W.CloseAll();
  return W.Out;
}

}  // namespace kxbench
