// SPDX-License-Identifier: MIT
// The QLabel formats' readers behind one call, and their tokens for tools.
#include "rich_reader.h"

#include <vector>

#include "rich_builder.h"

namespace kx {

void detail::ReadRichText(std::u16string_view Source, const TTextReading& Reading, const TTokenSink& Sink,
                          const TRichReport* Report) {
  if (Reading.Format == tfMarkup) return;
  TRichBuilder Builder(Reading, Sink, Report);
  switch (Reading.Format) {
    case tfHtml: ReadHtml(Builder, Source); break;
    case tfMarkdown: ReadMarkdown(Builder, Source); break;
    case tfPlain: Builder.Text(Source); break;  // white space as it is: the builder's root is preformatted
    case tfMarkup: break;
  }
  Builder.Finish();
}

std::vector<TToken> ReadTextTokens(std::u16string_view Source, const TTextReading& Reading) {
  std::vector<TToken> Tokens;
  if (Reading.Format == tfMarkup) {
    std::size_t Pos = 1;
    TToken Token;
    while (GetNextToken(Source, Pos, Token)) Tokens.push_back(Token);
    return Tokens;
  }
  detail::ReadRichText(Source, Reading, [&Tokens](const TToken& Token) { Tokens.push_back(Token); });
  return Tokens;
}

}  // namespace kx
