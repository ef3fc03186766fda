// SPDX-License-Identifier: MIT
// The markup document: the caption's items and one layout of them, made
// when first asked for after a change.
#include "kxlabel/document.h"

#include <algorithm>
#include <utility>

#include "built_items.h"
#include "kxlabel/markup.h"
#include "kxlabel/visible_text.h"
#include "layout_pass.h"
#include "paint_layout.h"

namespace kx {

namespace detail {

struct TDocumentState {
  TCaptionPtr Markup = MakeCaption(std::u16string());
  // Built from Markup, the text font and the direction when FContent was
  // ItemsContent; shared by copies, never changed once built (a new build
  // makes new items).
  std::shared_ptr<const TBuiltItems> Items;
  std::uint64_t ItemsContent = 0;
  // The layout by the rules, made with Measurer at its widths generation
  // from Items when the rules had changed RulesChanged times.
  TLayout Layout;
  bool Laid = false;
  std::uint64_t LaidRules = 0;
  std::uint64_t LaidItems = 0;  // the Id of the items laid out
  const ITextMeasurer* Measurer = nullptr;
  std::uint64_t Generation = 0;
  // For heights at other widths, kept apart so the layout by the rules stays.
  TLayout Probe;
};

}  // namespace detail

TMarkupDocument::TMarkupDocument() : d(std::make_unique<detail::TDocumentState>()) {
  FRules.Font = TFont{};
  // As a label makes its link fonts from its font.
  FRules.LinkFontNormal = FRules.Font;
  FRules.LinkFontNormal.Color = clBlue;
  FRules.LinkFontNormal.Style = 0;
  FRules.LinkFontHover = FRules.Font;
  FRules.LinkFontHover.Color = clRed;
  FRules.LinkFontHover.Style = fsUnderline;
  FRules.Width = 0;
  FRules.AutoSizeWidth = true;
}

TMarkupDocument::TMarkupDocument(const TMarkupDocument& Other) : TMarkupDocument() { *this = Other; }

TMarkupDocument::TMarkupDocument(TMarkupDocument&& Other) noexcept : TMarkupDocument() { *this = std::move(Other); }

// The copy shares the built items and lays them out itself when asked.
TMarkupDocument& TMarkupDocument::operator=(const TMarkupDocument& Other) {
  if (this == &Other) return *this;
  FRules = Other.FRules;
  FDirection = Other.FDirection;
  FFormat = Other.FFormat;
  ++FContent;
  ++FRulesChanged;
  d->Layout = TLayout();
  d->Probe = TLayout();
  d->Laid = false;
  d->Markup = Other.d->Markup;
  // Items built for the other's content as it stands now are this one's.
  d->Items = Other.d->Items && Other.d->ItemsContent == Other.FContent ? Other.d->Items : nullptr;
  d->ItemsContent = FContent;
  return *this;
}

TMarkupDocument& TMarkupDocument::operator=(TMarkupDocument&& Other) noexcept {
  std::swap(FRules, Other.FRules);
  std::swap(FDirection, Other.FDirection);
  std::swap(FFormat, Other.FFormat);
  std::swap(FContent, Other.FContent);
  std::swap(FRulesChanged, Other.FRulesChanged);
  std::swap(d, Other.d);
  return *this;
}

TMarkupDocument::~TMarkupDocument() {
  // The layouts refer to the items: they go first.
  if (!d) return;
  d->Layout = TLayout();
  d->Probe = TLayout();
}

const std::u16string& TMarkupDocument::Markup() const { return d->Markup->Text; }

void TMarkupDocument::SetMarkup(std::u16string_view Value) {
  if (Value == d->Markup->Text) return;
  d->Markup = detail::MakeCaption(std::u16string(Value));
  ++FContent;
}

void TMarkupDocument::SetMarkupUTF8(std::string_view Value) {
  std::u16string Wide = Utf8ToWide(Value);
  if (Wide.empty() && !Value.empty()) Wide.assign(kInvalidUtf8Caption);
  SetMarkup(Wide);
}

const detail::TBuiltItems& TMarkupDocument::Items() const {
  if (!d->Items || d->ItemsContent != FContent) {
    auto Items = std::make_shared<detail::TBuiltItems>();
    detail::BuildItems(d->Markup, FRules.Font, FDirection, *Items, {FFormat, false}, FRules.LineBreaking);
    d->Items = std::move(Items);
    d->ItemsContent = FContent;
  }
  return *d->Items;
}

const TLayout& TMarkupDocument::Layout(ITextMeasurer& Measurer) const {
  const detail::TBuiltItems& Built = Items();
  const std::uint64_t Generation = Measurer.WidthsGeneration();
  if (!d->Laid || d->LaidRules != FRulesChanged || d->LaidItems != Built.Id || d->Measurer != &Measurer ||
      Generation == 0 || Generation != d->Generation) {
    detail::LayoutAndAlign(Built, FRules, Measurer, d->Layout);
    d->Laid = true;
    d->LaidRules = FRulesChanged;
    d->LaidItems = Built.Id;
    d->Measurer = &Measurer;
    d->Generation = Generation;
  }
  return d->Layout;
}

TTextSize TMarkupDocument::Size(ITextMeasurer& Measurer) const {
  const TLayout& L = Layout(Measurer);
  return TTextSize{detail::AutoWidth(L, FRules), L.TextHeight()};
}

std::int32_t TMarkupDocument::HeightForWidth(std::int32_t AWidth, ITextMeasurer& Measurer) const {
  TLayoutRules Rules = FRules;
  Rules.AutoSizeWidth = false;
  Rules.Width = std::max(AWidth, 0);
  if (!FRules.AutoSizeWidth && FRules.Width == Rules.Width) return Layout(Measurer).TextHeight();
  detail::LayoutText(Items(), Rules, Measurer, d->Probe);
  return d->Probe.TextHeight();
}

TTextSize TMarkupDocument::SizeUpTo(std::int32_t Limit, ITextMeasurer& Measurer) const {
  TLayoutRules Rules = FRules;
  Rules.StopBeyond = std::max(Limit, 1);
  detail::LayoutText(Items(), Rules, Measurer, d->Probe);
  return TTextSize{detail::AutoWidth(d->Probe, Rules), d->Probe.TextHeight()};
}

std::int32_t TMarkupDocument::LinkAt(std::int32_t X, std::int32_t Y, ITextMeasurer& Measurer) const {
  for (const TLayout::TLinkBox& Box : Layout(Measurer).LinkBoxes())
    if (Box.Rect.Left <= X && X <= Box.Rect.Right && Box.Rect.Top < Y && Y < Box.Rect.Bottom) return Box.LinkIndex;
  return 0;
}

std::int32_t TMarkupDocument::LinkCount() const { return Items().LinkCount; }

std::u16string TMarkupDocument::LinkText(std::int32_t N) const {
  const detail::TBuiltItems& Built = Items();
  std::u16string Result;
  if (N <= 0 || static_cast<std::size_t>(N) >= Built.LinkSpans.size()) return Result;
  const detail::TLinkSpan& Span = Built.LinkSpans[static_cast<std::size_t>(N)];
  if (!Span.Any) return Result;
  for (std::size_t I = Span.First; I <= Span.Last; ++I)
    if (Built.Words[I].LinkIndex == N) Result += Built.Words[I].Text();
  return Result;
}

std::u16string TMarkupDocument::VisibleText() const { return kx::VisibleText(TWordList(Items().Words)); }
std::u16string TMarkupDocument::LinkTarget(std::int32_t N) const {
  const std::vector<std::u16string>& Targets = Items().LinkTargets;
  if (N <= 0 || static_cast<std::size_t>(N) >= Targets.size()) return {};
  return Targets[static_cast<std::size_t>(N)];
}

void TMarkupDocument::Paint(ICanvas& Canvas, std::int32_t X, std::int32_t Y, ITextMeasurer& Measurer) const {
  detail::PaintLayout(Layout(Measurer), Canvas, X, Y);
}

}  // namespace kx
