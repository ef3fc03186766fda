// SPDX-License-Identifier: MIT
// The markup document: the caption's items and one layout of them, made
// when first asked for after a change.
#include "kxlabel/document.h"

#include <algorithm>
#include <utility>

#include "built_items.h"
#include "kxlabel/markup.h"
#include "layout_pass.h"
#include "paint_layout.h"

namespace kx {

namespace detail {

struct TDocumentState {
  std::shared_ptr<const std::u16string> Markup = std::make_shared<const std::u16string>();
  TTextDirection Direction = tdAuto;
  TLayoutRules Rules;
  // Built from Markup, Rules.Font and Direction; shared by copies, never
  // changed once built (a new build makes new items).
  mutable std::shared_ptr<const TBuiltItems> Items;
  // The layout by Rules, made with Measurer at its widths generation from
  // Items; Laid false: none yet, or a change since.
  mutable TLayout Layout;
  mutable bool Laid = false;
  mutable const ITextMeasurer* Measurer = nullptr;
  mutable std::uint64_t Generation = 0;
  // For heights at other widths, kept apart so the layout by the rules stays.
  mutable TLayout Probe;
};

}  // namespace detail

namespace {

TLayoutRules DefaultRules() {
  TLayoutRules R;
  R.Font = TFont{};
  // As a label makes its link fonts from its font.
  R.LinkFontNormal = R.Font;
  R.LinkFontNormal.Color = clBlue;
  R.LinkFontNormal.Style = 0;
  R.LinkFontHover = R.Font;
  R.LinkFontHover.Color = clRed;
  R.LinkFontHover.Style = fsUnderline;
  R.Width = 0;
  R.AutoSizeWidth = true;
  return R;
}

}  // namespace

TMarkupDocument::TMarkupDocument() : d(std::make_unique<detail::TDocumentState>()) { d->Rules = DefaultRules(); }

TMarkupDocument::TMarkupDocument(std::u16string_view Markup) : TMarkupDocument() { SetMarkup(Markup); }

TMarkupDocument::TMarkupDocument(const TMarkupDocument& Other) : d(std::make_unique<detail::TDocumentState>()) {
  *this = Other;
}

TMarkupDocument::TMarkupDocument(TMarkupDocument&& Other) noexcept : d(std::move(Other.d)) {
  Other.d = std::make_unique<detail::TDocumentState>();
  Other.d->Rules = DefaultRules();
}

// The copy shares the built items and lays them out itself when asked.
TMarkupDocument& TMarkupDocument::operator=(const TMarkupDocument& Other) {
  if (this == &Other) return *this;
  d->Markup = Other.d->Markup;
  d->Direction = Other.d->Direction;
  d->Rules = Other.d->Rules;
  d->Items = Other.d->Items;
  d->Layout = TLayout();
  d->Probe = TLayout();
  d->Laid = false;
  return *this;
}

TMarkupDocument& TMarkupDocument::operator=(TMarkupDocument&& Other) noexcept {
  std::swap(d, Other.d);
  return *this;
}

TMarkupDocument::~TMarkupDocument() {
  // The layouts refer to the items: they go first.
  if (!d) return;
  d->Layout = TLayout();
  d->Probe = TLayout();
}

const std::u16string& TMarkupDocument::Markup() const { return *d->Markup; }

void TMarkupDocument::SetMarkup(std::u16string_view Value) {
  if (Value == *d->Markup) return;
  d->Markup = std::make_shared<const std::u16string>(Value);
  d->Items.reset();
  d->Laid = false;
}

void TMarkupDocument::SetMarkupUTF8(std::string_view Value) {
  std::u16string Wide = Utf8ToWide(Value);
  if (Wide.empty() && !Value.empty()) Wide.assign(kInvalidUtf8Caption);
  SetMarkup(Wide);
}

const TFont& TMarkupDocument::Font() const { return d->Rules.Font; }

void TMarkupDocument::SetFont(const TFont& Value) {
  if (Value == d->Rules.Font) return;
  d->Rules.Font = Value;
  d->Items.reset();
  d->Laid = false;
}

const TFont& TMarkupDocument::LinkFontNormal() const { return d->Rules.LinkFontNormal; }
const TFont& TMarkupDocument::LinkFontHover() const { return d->Rules.LinkFontHover; }

void TMarkupDocument::SetLinkFonts(const TFont& Normal, const TFont& Hover) {
  if (Normal == d->Rules.LinkFontNormal && Hover == d->Rules.LinkFontHover) return;
  d->Rules.LinkFontNormal = Normal;
  d->Rules.LinkFontHover = Hover;
  d->Laid = false;
}

TTextDirection TMarkupDocument::TextDirection() const { return d->Direction; }

void TMarkupDocument::SetTextDirection(TTextDirection Value) {
  if (Value == d->Direction) return;
  d->Direction = Value;
  d->Items.reset();
  d->Laid = false;
}

bool TMarkupDocument::AutoWidth() const { return d->Rules.AutoSizeWidth; }
std::int32_t TMarkupDocument::Width() const { return d->Rules.Width; }
std::int32_t TMarkupDocument::MaxWidth() const { return d->Rules.MaxWidth; }
bool TMarkupDocument::CompressSpaces() const { return d->Rules.CompressSpaces; }
std::int32_t TMarkupDocument::TabWidth() const { return d->Rules.TabWidth; }
TAlignment TMarkupDocument::Alignment() const { return d->Rules.Alignment; }
std::int32_t TMarkupDocument::HoveredLink() const { return d->Rules.HoveredLink; }

namespace {

template <typename T>
void SetRule(T& Rule, T Value, bool& Laid) {
  if (Rule == Value) return;
  Rule = Value;
  Laid = false;
}

}  // namespace

void TMarkupDocument::SetAutoWidth(bool Value) { SetRule(d->Rules.AutoSizeWidth, Value, d->Laid); }
void TMarkupDocument::SetWidth(std::int32_t Value) { SetRule(d->Rules.Width, std::max(Value, 0), d->Laid); }
void TMarkupDocument::SetMaxWidth(std::int32_t Value) { SetRule(d->Rules.MaxWidth, std::max(Value, 0), d->Laid); }
void TMarkupDocument::SetCompressSpaces(bool Value) { SetRule(d->Rules.CompressSpaces, Value, d->Laid); }
void TMarkupDocument::SetTabWidth(std::int32_t Value) { SetRule(d->Rules.TabWidth, Value, d->Laid); }
void TMarkupDocument::SetAlignment(TAlignment Value) { SetRule(d->Rules.Alignment, Value, d->Laid); }
void TMarkupDocument::SetHoveredLink(std::int32_t Value) { SetRule(d->Rules.HoveredLink, std::max(Value, 0), d->Laid); }

void TMarkupDocument::EnsureItems() const {
  if (d->Items) return;
  auto Items = std::make_shared<detail::TBuiltItems>();
  detail::BuildItems(d->Markup, d->Rules.Font, d->Direction, *Items);
  d->Items = std::move(Items);
  d->Laid = false;
}

const TLayout& TMarkupDocument::Layout(ITextMeasurer& Measurer) const {
  EnsureItems();
  const std::uint64_t Generation = Measurer.WidthsGeneration();
  if (!d->Laid || d->Measurer != &Measurer || Generation == 0 || Generation != d->Generation) {
    detail::LayoutAndAlign(*d->Items, d->Rules, Measurer, d->Layout);
    d->Laid = true;
    d->Measurer = &Measurer;
    d->Generation = Generation;
  }
  return d->Layout;
}

TTextSize TMarkupDocument::Size(ITextMeasurer& Measurer) const {
  const TLayout& L = Layout(Measurer);
  return TTextSize{detail::AutoWidth(L, d->Rules), L.TextHeight()};
}

std::int32_t TMarkupDocument::HeightForWidth(std::int32_t AWidth, ITextMeasurer& Measurer) const {
  TLayoutRules Rules = d->Rules;
  Rules.AutoSizeWidth = false;
  Rules.Width = std::max(AWidth, 0);
  if (!d->Rules.AutoSizeWidth && d->Rules.Width == Rules.Width) return Layout(Measurer).TextHeight();
  EnsureItems();
  detail::LayoutText(*d->Items, Rules, Measurer, d->Probe);
  return d->Probe.TextHeight();
}

std::int32_t TMarkupDocument::LinkAt(std::int32_t X, std::int32_t Y, ITextMeasurer& Measurer) const {
  for (const TLayout::TLinkBox& Box : Layout(Measurer).LinkBoxes())
    if (Box.Rect.Left <= X && X <= Box.Rect.Right && Box.Rect.Top < Y && Y < Box.Rect.Bottom) return Box.LinkIndex;
  return 0;
}

std::int32_t TMarkupDocument::LinkCount() const {
  EnsureItems();
  return d->Items->LinkCount;
}

std::u16string TMarkupDocument::LinkText(std::int32_t N) const {
  EnsureItems();
  std::u16string Result;
  if (N <= 0 || static_cast<std::size_t>(N) >= d->Items->LinkSpans.size()) return Result;
  const detail::TLinkSpan& Span = d->Items->LinkSpans[static_cast<std::size_t>(N)];
  if (!Span.Any) return Result;
  for (std::size_t I = Span.First; I <= Span.Last; ++I)
    if (d->Items->Words[I].LinkIndex == N) Result += d->Items->Words[I].Text();
  return Result;
}

void TMarkupDocument::Paint(ICanvas& Canvas, std::int32_t X, std::int32_t Y, ITextMeasurer& Measurer) const {
  detail::PaintLayout(Layout(Measurer), d->Rules, Canvas, X, Y);
}

}  // namespace kx
