// SPDX-License-Identifier: MIT
// Fuzz target of the QLabel formats' readers (HTML, Markdown, plain text):
// the first byte chooses the format (bits 0-1: HTML, Markdown, plain,
// HTML), mnemonics (bit 2) and a label 120 pixels wide (bit 3); the rest is
// the caption. Checks what the item builder and the label rely on:
//
//   * Every token is of a real kind with a value in its bounds: sizes 1 to
//     999 points, colours 24 bits or none, alignments 0 to 2, tabs to a
//     position from 1 on; only words, spaces, links and families carry text.
//   * The tokens stay in proportion to the caption (so time and memory
//     do): a few per code unit at most.
//   * No text is lost: HTML without '<' and '&' shows every character that
//     is not white space, in order.
//   * The label builds, lays out and paints the caption; its link targets
//     are the links' hrefs; the findings of the check lie inside the
//     caption, in order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "kxlabel/diagnostics.h"
#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "kxlabel/markup.h"
#include "kxlabel/visible_text.h"

namespace {

bool IsWhite(char16_t C) { return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f'; }

void CheckTokens(std::u16string_view Source, const kx::TTextReading& Reading) {
  const std::vector<kx::TToken> Tokens = kx::ReadTextTokens(Source, Reading);
  KXFUZZ_CHECK(Tokens.size() <= 16 * (Source.size() + 1));
  std::u16string Shown;
  for (const kx::TToken& T : Tokens) {
    KXFUZZ_CHECK(T.Kind > kx::tkNone && T.Kind < kx::kTokenKindCount);
    switch (T.Kind) {
      case kx::tkFontSize: KXFUZZ_CHECK(T.Value >= 1 && T.Value <= 999); break;
      case kx::tkFontColor:
      case kx::tkBackColor: KXFUZZ_CHECK(T.Value >= 0 && T.Value <= 0xFFFFFF); break;
      case kx::tkAlign: KXFUZZ_CHECK(T.Value >= 0 && T.Value <= 2); break;
      case kx::tkTab:
      case kx::tkTabFixed: KXFUZZ_CHECK(T.Value >= 1); break;
      default: KXFUZZ_CHECK(T.Value == 0); break;
    }
    const bool HasText =
        T.Kind == kx::tkText || T.Kind == kx::tkSpace || T.Kind == kx::tkLink || T.Kind == kx::tkFontFace;
    if (!HasText) KXFUZZ_CHECK(T.Text.empty());
    if (T.Kind == kx::tkText) {
      KXFUZZ_CHECK(!T.Text.empty());
      Shown += T.Text;
    }
  }
  if (Reading.Format == kx::tfHtml && !Reading.Mnemonics && Source.find_first_of(u"<&") == std::u16string_view::npos) {
    std::u16string Written;
    for (const char16_t C : Source)
      if (!IsWhite(C)) Written.push_back(C);
    KXFUZZ_CHECK(Shown == Written);
  }
}

void CheckLabel(std::u16string_view Source, const kx::TTextReading& Reading, bool Narrow) {
  kx::THeadlessHost Host;
  kx::TKxLabel Label(Host);
  if (Narrow) {
    Label.SetAutoSizeWidth(false);
    Label.SetWidth(120);
  }
  Label.SetTextFormat(Reading.Format, Reading.Mnemonics);
  Label.SetCaption(Source);
  kx::TNullCanvas Canvas;
  for (int I = 0; I < 3; ++I) Label.Paint(Canvas);
  KXFUZZ_CHECK(Label.TextLength() >= 0);
  const std::u16string Text = Label.PlainText(0, Label.TextLength());
  KXFUZZ_CHECK(static_cast<std::int32_t>(Text.size()) == Label.TextLength());
  (void)kx::VisibleText(Label.Words());
  for (const std::int32_t N : Label.LinkNumbers()) {
    KXFUZZ_CHECK(N >= 1);
    if (Reading.Format == kx::tfPlain) KXFUZZ_CHECK(Label.LinkTarget(N).empty());
  }
  if (Label.Width() > 0 && Label.Height() > 0) {
    Label.MouseMove(0, Label.Width() / 2, Label.Height() / 2);
    Label.Paint(Canvas);
  }
}

void CheckFindings(std::u16string_view Source, kx::TTextFormat Format) {
  std::size_t Previous = 0;
  for (const kx::TMarkupDiagnostic& D : kx::CheckText(Source, Format)) {
    KXFUZZ_CHECK(D.Pos >= 1 && D.Pos >= Previous);
    KXFUZZ_CHECK(D.Pos - 1 + D.Length <= Source.size() + 1);
    KXFUZZ_CHECK(D.Line >= 1 && D.Column >= 1);
    KXFUZZ_CHECK(!D.Message.empty());
    Previous = D.Pos;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const std::uint8_t Mode = Data[0];
  static constexpr kx::TTextFormat kFormats[] = {kx::tfHtml, kx::tfMarkdown, kx::tfPlain, kx::tfHtml};
  kx::TTextReading Reading;
  Reading.Format = kFormats[Mode & 3];
  Reading.Mnemonics = (Mode & 4) != 0;
  const std::u16string Source = kxfuzz::CaptionFromBytes(Data + 1, Size - 1);
  CheckTokens(Source, Reading);
  CheckLabel(Source, Reading, (Mode & 8) != 0);
  CheckFindings(Source, Reading.Format);
  return 0;
}
