// SPDX-License-Identifier: MIT
// The readers of the QLabel formats: HTML (the subset labels use), plain
// text and Markdown. Each turns a caption into the tag table's tokens, the
// same the markup reader gives, so the item builder, the layout, painting,
// selection and copying treat every format alike. They never fail: what
// they cannot read shows as text or is left out by fixed rules, in time
// and memory linear in the caption, and a report (the diagnostics) hears of
// each such place.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "kxlabel/diagnostics.h"
#include "kxlabel/markup.h"

namespace kx::detail {

using TTokenSink = std::function<void(const TToken&)>;

// A place the reader could not read as it was written: code units From to
// To (0-based, To past the end) of the caption.
struct TRichFinding {
  TDiagnosticCode Code = TDiagnosticCode::NotATag;
  std::size_t From = 0;
  std::size_t To = 0;
  std::string Message;
};
using TRichReport = std::function<void(TRichFinding)>;

// Reads Source as Reading.Format (one of the QLabel formats; tfMarkup
// gives nothing) and gives Sink its tokens in order; Report, when given,
// hears of every finding.
void ReadRichText(std::u16string_view Source, const TTextReading& Reading, const TTokenSink& Sink,
                  const TRichReport* Report = nullptr);

// Text for a message: control characters escaped, at most 32 code units,
// in single quotes.
std::string QuotedText(std::u16string_view Text);

}  // namespace kx::detail
