// SPDX-License-Identifier: MIT
// The text of a range of the label: plain, and as an HTML fragment that
// keeps its look for pasting into rich-text editors.
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "kxlabel/label.h"
#include "kxlabel/markup.h"
#include "label_state.h"
#include "tag_table.h"
#include "text_map.h"

namespace kx {

namespace {

// The usual desktop values of the system colours, by role.
constexpr std::array<std::uint32_t, 25> kSystemColors = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
    0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
    0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1};

std::uint32_t DefaultColor(TColor Color) {
  if (IsSystemColor(Color)) {
    const auto Role = static_cast<std::size_t>(static_cast<std::uint32_t>(Color) & 0xFF);
    return Role < kSystemColors.size() ? kSystemColors[Role] : 0x000000;
  }
  const auto C = static_cast<std::uint32_t>(Color);
  return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}

std::string Hex(std::uint32_t Rgb) {
  char Buf[8];
  std::snprintf(Buf, sizeof Buf, "#%06x", static_cast<unsigned>(Rgb & 0xFFFFFF));
  return Buf;
}

void AppendEscaped(std::string& Out, std::string_view Utf8) {
  for (const char C : Utf8) {
    switch (C) {
      case '&': Out += "&amp;"; break;
      case '<': Out += "&lt;"; break;
      case '>': Out += "&gt;"; break;
      case '"': Out += "&quot;"; break;
      default: Out.push_back(C);
    }
  }
}

// Text for HTML: control characters other than tab and line feed cannot be
// written there (NUL not even as a reference) and become U+FFFD.
void AppendText(std::string& Out, std::u16string_view Text) {
  std::u16string Clean(Text);
  for (char16_t& C : Clean)
    if ((C < 0x20 && C != u'\t' && C != u'\n') || C == 0x7F) C = 0xFFFD;
  AppendEscaped(Out, WideToUtf8(Clean));
}

// A font family as a CSS string: quoted, with its quote and backslash
// escaped (the attribute's escaping comes on top).
std::string CssFamily(std::string_view Name) {
  std::string Out = "'";
  for (const char C : Name) {
    if (C == '\'' || C == '\\') {
      Out += C == '\'' ? "\\27 " : "\\5c ";
    } else if (static_cast<unsigned char>(C) < 0x20) {
      continue;
    } else {
      Out.push_back(C);
    }
  }
  return Out + "'";
}

// What a run of text looks like.
struct TRunFormat {
  std::string Family;
  TFontStyles Style = 0;
  std::int32_t Size = 0;
  TColor Color = clNone;
  TColor Back = clNone;
  friend bool operator==(const TRunFormat&, const TRunFormat&) = default;
};

// The declarations of a run's format that differ from the label's font,
// one per tag of the tag table in its order. Declarations of one property
// share it (text-decoration:underline line-through).
template <typename TResolve>
void AppendFormatCss(std::string& Css, const TRunFormat& Format, const TFont& Font, const TResolve& Resolve) {
  std::string_view Last;  // the property of the declaration written last
  for (const detail::TTag& Tag : detail::kTags) {
    if (!detail::IsFirstOfItsTokens(Tag)) continue;  // <c> is <fc>
    std::string Value;
    switch (Tag.Effect) {
      case detail::TTagEffect::Style:
        if ((Format.Style & Tag.Style) != 0) Value = Tag.Html.Value;
        break;
      case detail::TTagEffect::FontSizes:
        if (Format.Size != Font.Size) Value = std::to_string(Format.Size) + "pt";
        break;
      case detail::TTagEffect::FontColors:
        // The label's own text colour is left to the place the text goes to.
        if (Format.Color != Font.Color && Format.Color != clNone) Value = Hex(Resolve(Format.Color));
        break;
      case detail::TTagEffect::BackColors:
        if (Format.Back != clNone) Value = Hex(Resolve(Format.Back));
        break;
      default: break;  // links and items are no part of a run's look
    }
    if (Value.empty()) continue;
    if (!Last.empty() && Tag.Html.Property == Last) {
      Css.back() = ' ';
    } else {
      Css += Tag.Html.Property;
      Css += ':';
      Last = Tag.Html.Property;
    }
    Css += Value + ";";
  }
}

bool StartsWithNoCase(std::u16string_view Text, std::string_view Prefix) {
  if (Text.size() < Prefix.size()) return false;
  for (std::size_t I = 0; I < Prefix.size(); ++I) {
    char16_t C = Text[I];
    if (C >= u'A' && C <= u'Z') C = static_cast<char16_t>(C - u'A' + u'a');
    if (C != static_cast<char16_t>(Prefix[I])) return false;
  }
  return true;
}

// A link text that is a whole web or mail address becomes the link's
// target too.
bool IsAddress(std::u16string_view Text) {
  const bool Scheme = StartsWithNoCase(Text, "http://") || StartsWithNoCase(Text, "https://") ||
                      StartsWithNoCase(Text, "ftp://") || StartsWithNoCase(Text, "mailto:");
  return Scheme && std::none_of(Text.begin(), Text.end(), [](char16_t C) { return C <= u' '; });
}

}  // namespace

std::u16string TKxLabel::PlainText(std::int32_t From, std::int32_t To) const {
  const std::u16string& Text = TextMap().Text;
  const std::int32_t A = ClampPosition(std::min(From, To));
  const std::int32_t B = ClampPosition(std::max(From, To));
  return Text.substr(static_cast<std::size_t>(A), static_cast<std::size_t>(B - A));
}

std::string TKxLabel::HtmlText(std::int32_t From, std::int32_t To, const TColorResolver& Colors) const {
  const detail::TTextMap& Map = TextMap();
  const std::int32_t A = ClampPosition(std::min(From, To));
  const std::int32_t B = ClampPosition(std::max(From, To));
  if (A == B) return std::string();
  auto Resolve = [&](TColor C) { return Colors ? Colors(C) & 0xFFFFFF : DefaultColor(C); };

  std::string Html = "<span style=\"";
  AppendEscaped(Html, "font-family:" + CssFamily(d->FFont.Name) + ";font-size:" + std::to_string(d->FFont.Size) +
                          "pt;white-space:pre-wrap");
  Html += "\">";

  std::int32_t OpenLink = 0;
  std::optional<TRunFormat> OpenRun;
  bool RunHasSpan = false;  // a run in the label's own look needs none
  std::string Pending;      // breaks and tabs not yet placed
  auto CloseRun = [&] {
    if (RunHasSpan) Html += "</span>";
    OpenRun.reset();
    RunHasSpan = false;
  };
  auto CloseLink = [&] {
    CloseRun();
    if (OpenLink != 0) Html += "</a>";
    OpenLink = 0;
  };

  // The items that hold part of the range, in caption order.
  const auto First =
      static_cast<std::size_t>(std::upper_bound(Map.Start.begin(), Map.Start.end(), A) - Map.Start.begin() - 1);
  for (std::size_t I = First; I + 1 < Map.Start.size() && Map.Start[I] < B; ++I) {
    const std::int32_t S = std::max(A, Map.Start[I]);
    const std::int32_t E = std::min(B, Map.Start[I + 1]);
    if (S >= E) continue;
    const std::u16string_view Piece(Map.Text.data() + S, static_cast<std::size_t>(E - S));
    const TWordInfo& W = detail::LaidWords(*d)[I];
    // Breaks and tabs carry no format: they go inside the run (and link)
    // around them when the text after them continues it, else between.
    if (W.Kind() == TWordKind::Break) {
      Pending += "<br>";
      continue;
    }
    if (W.Kind() == TWordKind::Tab) {
      AppendText(Pending, Piece);
      continue;
    }
    if (W.LinkIndex != OpenLink) {
      CloseLink();
      Html += Pending;
      Pending.clear();
      if (W.LinkIndex > 0) {
        // The caption's target, else the text when it is an address.
        std::u16string Target = LinkTarget(W.LinkIndex);
        if (Target.empty()) Target = GetLinkText(W.LinkIndex);
        if (!LinkTarget(W.LinkIndex).empty() || IsAddress(Target)) {
          Html += "<a href=\"";
          AppendText(Html, Target);
          Html += "\">";
        } else {
          Html += "<a>";
        }
        OpenLink = W.LinkIndex;
      }
    }
    // A link shows in the normal link font whatever the markup inside it
    // says; its back colour is the item's.
    const TFont& Shown = W.LinkIndex != 0 ? d->FLinkFontNormal : d->FFont;
    TRunFormat Format;
    Format.Family = Shown.Name;
    if (W.LinkIndex == 0 && W.Face > 0 && W.Face <= d->FItems.Faces.size())
      Format.Family = d->FItems.Faces[W.Face - 1u];
    Format.Style = W.LinkIndex != 0 ? Shown.Style : W.Style;
    Format.Size = W.LinkIndex != 0 ? Shown.Size : W.FontSize;
    Format.Color = W.LinkIndex != 0 ? Shown.Color : W.FontColor;
    Format.Back = W.BackColor;
    if (!OpenRun || !(*OpenRun == Format)) {
      CloseRun();
      Html += Pending;
      Pending.clear();
      std::string Css;
      if (Format.Family != d->FFont.Name) Css += "font-family:" + CssFamily(Format.Family) + ";";
      AppendFormatCss(Css, Format, d->FFont, Resolve);
      OpenRun = Format;
      if (!Css.empty()) {
        RunHasSpan = true;
        Css.pop_back();
        Html += "<span style=\"";
        AppendEscaped(Html, Css);
        Html += "\">";
      }
    }
    Html += Pending;
    Pending.clear();
    AppendText(Html, Piece);
  }
  CloseLink();
  Html += Pending;
  Html += "</span>";
  return Html;
}

std::u16string TKxLabel::SelectedText() const {
  const TTextRange R = Selection();
  return HasSelection() ? PlainText(R.From, R.To) : std::u16string();
}

std::string TKxLabel::SelectedHtml(const TColorResolver& Colors) const {
  const TTextRange R = Selection();
  return HasSelection() ? HtmlText(R.From, R.To, Colors) : std::string();
}

}  // namespace kx
