// SPDX-License-Identifier: MIT
// The QML label: construction, the properties (forwarded to the engine),
// geometry as Qt Quick's Text has it, the palette. Painting, input and
// accessibility have files of their own.
#include "kx_label_item.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "kx_label_item_accessible.h"
#include "kx_label_item_p.h"
#include "kx_qt_convert.h"
#include "kxlabel/visible_text.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"

namespace kxqt {

using detail::FromAlignment;
using detail::ToAlignment;
using detail::ToQString;
using detail::View;

namespace {

// Passes of Settle: an automatic width changes once, the layout at that
// width finds it right.
constexpr int kMaxSettlePasses = 4;

}  // namespace

// --- Private side ------------------------------------------------------------------

TKxLabelItemPrivate::TKxLabelItemPrivate(TKxLabelItem& Owner) : Q(Owner) {}

TKxLabelItemPrivate::~TKxLabelItemPrivate() = default;

// Lays out until the engine has neither a layout nor a rebuild outstanding, or until the pass
// limit ends a layout that keeps asking for another. Eng is tested anew on each pass.
void TKxLabelItemPrivate::Settle() {
  for (int Pass = 0; Pass < kMaxSettlePasses && Eng && (Eng->LayoutPending() || Eng->RebuildRequested()); ++Pass)
    Eng->SettleLayout();
}

// Brings layout, implicit size and the reported values up to date, and signals what differs from
// the last report. False means that a handler destroyed the item: this object went with it, so the
// caller must return without touching d. While loading, or without an engine, nothing is reported
// and true comes back, so the setters still send their own signals.
bool TKxLabelItemPrivate::Changed() {
  if (Loading || !Eng) return true;
  Settle();
  // Each signal below can run QML code that deletes the item, and this private object with it.
  // Self is a local, so it can still be asked after that, before a member is read.
  const QPointer<TKxLabelItem> Self(&Q);
  // May change the item's width (when it follows implicitWidth), which
  // lays out again and comes back here: what follows reads afresh.
  Q.setImplicitSize(Wrap == TKxLabelItem::WordWrap ? NaturalWidth() : Box.Width, Box.Height);
  if (!Self) return false;
  const QSize Content(Box.Width, Box.Height);
  // The reported value is stored before the signal goes out: a handler that leads back into
  // Changed finds it equal and does not signal the same change twice. Lines and links below work
  // alike.
  if (Content != ReportedContent) {
    ReportedContent = Content;
    Q.update();  // the origin may have moved
    emit Q.contentSizeChanged();
    if (!Self) return false;
  }
  const int Lines = static_cast<int>(Eng->Lines().size());
  if (Lines != ReportedLines) {
    ReportedLines = Lines;
    emit Q.lineCountChanged();
    if (!Self) return false;
  }
  const int Links = Eng->LinkCount();
  if (Links != ReportedLinkCount) {
    ReportedLinkCount = Links;
    // Done ahead of the signal, so that handlers meet an item whose interaction already fits the
    // new number of links.
    UpdateInteraction();
    emit Q.linkCountChanged();
    if (!Self) return false;
  }
  ReportHover();
  if (!Self) return false;
  ReportFocus();
  return Self != nullptr;
}

int TKxLabelItemPrivate::ItemWidth() const {
  // Layouts hand out widths such as 299.99999999999994: those are 300.
  const double W = std::floor(Q.width() + 1e-4);
  // Below one pixel the width is 0, and the cap at 100000000 keeps the cast within int. With the
  // tolerance 299.99999999999994 gives 300, while 299.5 still gives 299.
  return W <= 0 ? 0 : W >= 1e8 ? 100000000 : static_cast<int>(W);
}

// The implicit width under WordWrap. There Box.Width follows the item's own width, so offering it
// as the implicit width would make the item's width depend on itself.
int TKxLabelItemPrivate::NaturalWidth() const { return Eng->TextSizeAt(true, 0).Width; }

// Hands the item's width to the engine under WordWrap; with NoWrap the width comes from the text
// and there is nothing to follow. An equal width is left alone, which ends the round trip from
// Changed through geometryChange back to here.
void TKxLabelItemPrivate::FollowWidth() {
  if (Wrap != TKxLabelItem::WordWrap) return;
  const int W = ItemWidth();
  // While loading the engine only takes the bounds; the end of loading
  // lays out at them.
  if (W != Box.Width) Eng->SetBounds(0, 0, W, Box.Height);
}

// Top left corner of the text block in the item. The alignment places the whole block; a block
// larger than the item gets a negative coordinate when centred or aligned right or bottom.
QPointF TKxLabelItemPrivate::Origin() const {
  Qt::Alignment A = Qt::Alignment(HAlign) | Qt::Alignment(VAlign);
  // Right-to-left text starts at the right: left and right swap, as
  // QStyle::visualAlignment swaps them.
  if (Eng->TextDirection() == kx::tdRightToLeft && (A & (Qt::AlignLeft | Qt::AlignRight)))
    A ^= Qt::AlignLeft | Qt::AlignRight;
  const qreal W = Q.width();
  const qreal H = Q.height();
  qreal X = 0;
  // Right aligned, a block of 60 in an item 100.4 wide gives 40.4, rounded to 40 at the end.
  // Centred, a block of 50 in 101 gives 25.5, cut to 25; a block of 101 in 50 gives -25.5, cut to
  // -25, as trunc goes towards zero on both sides.
  if (A & Qt::AlignRight)
    X = W - Box.Width;
  else if (A & Qt::AlignHCenter)
    X = std::trunc((W - Box.Width) / 2);
  qreal Y = 0;
  if (A & Qt::AlignBottom)
    Y = H - Box.Height;
  else if (A & Qt::AlignVCenter)
    Y = std::trunc((H - Box.Height) / 2);
  // Whole pixels, as the markup document places text in a rectangle.
  return QPointF(std::round(X), std::round(Y));
}

kx::TTextFormat TKxLabelItemPrivate::CoreFormat() const {
  switch (Format) {
    case TKxLabelItem::PlainText: return kx::tfPlain;
    case TKxLabelItem::RichText:
    case TKxLabelItem::StyledText: return kx::tfHtml;
    case TKxLabelItem::MarkdownText: return kx::tfMarkdown;
    // Decided from the text at each call, so under AutoText a new text can change the engine's
    // format as well. That is why ApplyText sets the format even when just the text is new.
    case TKxLabelItem::AutoText: return Qt::mightBeRichText(Text) ? kx::tfHtml : kx::tfPlain;
    default: return kx::tfMarkup;
  }
}

// Passes Text and Format on to the engine; callers store both first, as they are read from the
// members here.
void TKxLabelItemPrivate::ApplyText() {
  // One rebuild for the format and the text; the link fonts go with the
  // format (HTML links are underlined).
  Batch([&] {
    Eng->SetTextFormat(CoreFormat());
    Eng->SetCaption(View(Text));
    // After SetTextFormat, because LinkFont asks the engine for its format to decide on the
    // underline.
    UpdateLinkFonts();
  });
}

kx::TFont TKxLabelItemPrivate::LinkFont(int I) const {
  const std::optional<QFont>& Written = LinkFonts[static_cast<std::size_t>(I)];
  // HTML links are underlined, as a rich-text Text and QLabel show them;
  // the markup's only under the mouse.
  const bool Underline = I != 0 || Eng->TextFormat() == kx::tfHtml;
  return DerivedLinkFont(Eng->Font(), Underline, LinkColor[static_cast<std::size_t>(I)], Written ? &*Written : nullptr);
}

// Derives both link fonts again and hands them to the engine when either differs. Signals go by
// the fonts as derived, so writing a font that changes nothing visible stays silent.
void TKxLabelItemPrivate::UpdateLinkFonts() {
  const kx::TFont Normal = LinkFont(0);
  const kx::TFont Hover = LinkFont(1);
  // Copies taken before SetLinkFonts replaces them; the comparisons after Changed need the old
  // values.
  const kx::TFont OldNormal = Eng->LinkFontNormal();
  const kx::TFont OldHover = Eng->LinkFontHover();
  if (Normal == OldNormal && Hover == OldHover) return;
  Eng->SetLinkFonts(Normal, Hover);
  if (!Changed()) return;
  const QPointer<TKxLabelItem> Self(&Q);
  // The colour is levelled out for the comparison: it has properties and signals of its own, and a
  // new link colour alone must not report a new font.
  auto Shape = [](kx::TFont F) {
    F.Color = kx::clNone;
    return F;
  };
  if (Shape(Normal) != Shape(OldNormal)) emit Q.linkFontChanged();
  if (Self && Shape(Hover) != Shape(OldHover)) emit Q.linkHoverFontChanged();
}

// A colour of Qt Quick's palette of the item (inherited from its parents
// and the window), read through its QML properties, the palette types
// being Qt Quick's own; invalid when there is none.
QColor TKxLabelItemPrivate::QuickColor(const char* Group, const char* Role) const {
  // A property that does not exist or holds no object gives null here, and the colour then comes
  // out invalid instead of failing.
  const auto* Quick = Q.property("palette").value<QObject*>();
  const QObject* Colors = Quick != nullptr ? Quick->property(Group).value<QObject*>() : nullptr;
  return Colors != nullptr ? Colors->property(Role).value<QColor>() : QColor();
}

// The palette to paint with. Looking roles up by property name is slow work for each paint, so the
// result is kept in ItemPalette until the group changes, a selection needs roles not yet read, or
// PaletteChanged or a scene change drops it.
QPalette TKxLabelItemPrivate::Colors() const {
  const QPalette::ColorGroup Group = Q.isEnabled() ? QPalette::Active : QPalette::Disabled;
  const bool Selecting = Eng->Selectable();
  // The roles the label draws with, in the group it draws in: the text,
  // links (a disabled palette's), the selection while it can have one.
  if (!ItemPalette || ItemPaletteGroup != Group || (Selecting && !ItemPaletteSelects)) {
    // The application's palette is the base, so a role that Qt Quick does not supply keeps a
    // usable colour.
    QPalette P = QGuiApplication::palette();
    const char* Name = Group == QPalette::Active ? "active" : "disabled";
    struct TRoleName {
      const char* Name;
      QPalette::ColorRole Role;
      bool Selection;
    };
    static constexpr TRoleName kRoles[] = {{"windowText", QPalette::WindowText, false},
                                           {"link", QPalette::Link, false},
                                           {"highlight", QPalette::Highlight, true},
                                           {"highlightedText", QPalette::HighlightedText, true}};
    for (const TRoleName& R : kRoles) {
      // Skipped roles are remembered through ItemPaletteSelects: a palette read without them is
      // read again once the label becomes selectable, while one read with them also serves a label
      // that no longer is.
      if (R.Selection && !Selecting) continue;
      const QColor C = QuickColor(Name, R.Name);
      if (C.isValid()) P.setColor(Group, R.Role, C);
    }
    ItemPalette = P;
    ItemPaletteGroup = Group;
    ItemPaletteSelects = Selecting;
  }
  // The written colour goes into a copy, not into the kept palette, so setColor and resetColor
  // need no new lookup. It covers all groups: a disabled label keeps it too.
  QPalette P = *ItemPalette;
  if (TextColor) P.setColor(QPalette::All, QPalette::WindowText, *TextColor);
  P.setCurrentColorGroup(Group);
  return P;
}

// The kept palette goes before the repaint, which would otherwise use the old colours. A written
// colour hides the palette's text colour, so color() has not changed then and no signal is due.
void TKxLabelItemPrivate::PaletteChanged() {
  ItemPalette.reset();
  Repaint();
  if (!TextColor) emit Q.colorChanged();
}

// Without a window the ratio counts as 1. Measuring again and laying out follow when the measurer
// answers that the new ratio matters to it.
void TKxLabelItemPrivate::FollowDevicePixelRatio() {
  const QQuickWindow* W = Q.window();
  Ratio = W != nullptr ? W->effectiveDevicePixelRatio() : 1.0;
  if (!Measurer.SetDevicePixelRatio(Ratio)) return;
  // Glyphs are placed otherwise at this ratio: widths too.
  Eng->FontsChanged();
  Changed();
}

// --- Construction ----------------------------------------------------------------------

TKxLabelItem::TKxLabelItem(QQuickItem* Parent) : QQuickItem(Parent), d(std::make_unique<TKxLabelItemPrivate>(*this)) {
  EnsureFonts();
  InstallItemAccessibility();
  setFlag(ItemHasContents, true);
  d->Eng = std::make_unique<kx::TKxLabel>(d->Host, kx::TFont{});
  // The item draws no background: what lies under it shows.
  d->Eng->OnPaintBackground = [](kx::TKxLabel&, kx::ICanvas&, std::int32_t, std::int32_t) {};
  d->Eng->OnSelectionChanged = [this](kx::TKxLabel&) {
    NotifyItemSelection(*this);
    emit selectionChanged();
  };
  // The text is converted before the first signal. A handler of linkClicked may destroy the item,
  // hence the test; the address is looked up after that handler has run, so it reflects whatever
  // the handler did to the text.
  d->Eng->OnLinkClicked = [this](kx::TKxLabel&, std::int32_t LinkIndex, std::u16string LinkText) {
    const QPointer<TKxLabelItem> Self(this);
    const QString Text = ToQString(LinkText);
    emit linkClicked(LinkIndex, Text);
    if (Self) emit linkActivated(linkAddress(LinkIndex));
  };
  d->UserFont = QFont();
  // The text font goes in before UpdateLinkFonts, which derives the link fonts from it.
  d->Eng->SetFont(WithQtFont(kx::TFont{}, d->UserFont));
  d->UpdateLinkFonts();
  connect(this, &QQuickItem::paletteChanged, this, [this] { d->PaletteChanged(); });
  RegisterLiveItem(*this, true);
  d->Changed();
}

// The engine refers to Host and its callbacks to the item, so it ends here while both still exist.
// Eng is null from then on, and Changed and itemChange take their early exits.
TKxLabelItem::~TKxLabelItem() {
  RegisterLiveItem(*this, false);
  d->Eng.reset();
}

// From here to componentComplete Changed reports nothing, so the properties QML writes one after
// another do not each cost a layout.
void TKxLabelItem::classBegin() {
  QQuickItem::classBegin();
  d->Loading = true;
}

void TKxLabelItem::componentComplete() {
  QQuickItem::componentComplete();
  // Loading ends first, or Changed below would do nothing. The engine then takes the item's width
  // before Loaded lays out at it; the other way round the text would be laid out at an outdated
  // width.
  d->Loading = false;
  d->FollowWidth();
  const QPointer<TKxLabelItem> Self(this);
  d->Eng->Loaded();
  // Self is tested first: once the item is gone, d must not be read.
  if (!Self || !d->Changed()) return;
  d->UpdateInteraction();
  MakeItemAccessible(*this);
}

// --- Properties ---------------------------------------------------------------------------

QString TKxLabelItem::text() const { return d->Text; }

// The pattern of the setters here: leave when nothing changes, store, tell the engine, let Changed
// settle the layout, then signal. Handlers of textChanged thus read sizes, line and link counts
// that belong to the new text.
void TKxLabelItem::setText(const QString& Text) {
  if (Text == d->Text) return;
  d->Text = Text;
  d->ApplyText();
  const QPointer<TKxLabelItem> Self(this);
  if (!d->Changed()) return;
  d->UpdateInteraction();
  NotifyItemTextChanged(*this);
  emit textChanged();
  if (Self) emit visibleTextChanged();
}

TKxLabelItem::TextFormat TKxLabelItem::textFormat() const { return d->Format; }

// QML can pass any number for an enumeration; one that is not listed leaves the property as it is,
// without a signal.
void TKxLabelItem::setTextFormat(TextFormat Format) {
  switch (Format) {
    case PlainText:
    case RichText:
    case AutoText:
    case MarkdownText:
    case StyledText:
    case Markup: break;
    default: return;  // no format of ours
  }
  if (Format == d->Format) return;
  d->Format = Format;
  d->ApplyText();
  const QPointer<TKxLabelItem> Self(this);
  if (!d->Changed()) return;
  d->UpdateInteraction();
  NotifyItemTextChanged(*this);
  emit textFormatChanged();
  if (Self) emit visibleTextChanged();
}

QFont TKxLabelItem::font() const { return d->UserFont; }

void TKxLabelItem::setFont(const QFont& Font) {
  // Fonts can compare equal while different attributes are marked as set, and the marks decide
  // what is inherited. A change of the mask alone is therefore a change too.
  if (Font == d->UserFont && Font.resolveMask() == d->UserFont.resolveMask()) return;
  d->UserFont = Font;
  const kx::TFont Text = WithQtFont(d->Eng->Font(), Font);
  const QPointer<TKxLabelItem> Self(this);
  // When the engine's font comes out the same, for instance after a change of the mask alone, the
  // rebuild is spared and just fontChanged goes out.
  if (Text != d->Eng->Font()) {
    // One rebuild for the text font and the link fonts that follow it.
    d->Batch([&] {
      d->Eng->SetFont(Text);
      d->UpdateLinkFonts();
    });
    if (!Self || !d->Changed()) return;
  }
  emit fontChanged();
}

QColor TKxLabelItem::color() const {
  if (d->TextColor) return *d->TextColor;
  // Read from the active group even when the item is disabled, so the property does not change its
  // value with enabled.
  const QColor Quick = d->QuickColor("active", "windowText");
  return Quick.isValid() ? Quick : QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

// A colour needs a repaint but no layout. Writing the very colour the palette gives still counts
// as written: later palette changes no longer reach the text until resetColor.
void TKxLabelItem::setColor(const QColor& Color) {
  if (d->TextColor && *d->TextColor == Color) return;
  d->TextColor = Color;
  d->Repaint();
  emit colorChanged();
}

void TKxLabelItem::resetColor() {
  if (!d->TextColor) return;
  d->TextColor.reset();
  d->Repaint();
  emit colorChanged();
}

TKxLabelItem::WrapMode TKxLabelItem::wrapMode() const { return d->Wrap; }

void TKxLabelItem::setWrapMode(WrapMode Mode) {
  // Any mode other than NoWrap counts as WordWrap, so changing between two wrapping modes is no
  // change.
  const WrapMode Wrap = Mode == NoWrap ? NoWrap : WordWrap;
  if (Wrap == d->Wrap) return;
  d->Wrap = Wrap;
  kx::TKxLabel& E = *d->Eng;
  const bool Auto = Wrap == NoWrap;
  // Asked before the switch, so it is the old state that counts: this branch runs when going from
  // NoWrap to WordWrap with a maximum width set.
  if (E.MaxWidth() != 0 && E.AutoSizeWidth()) {
    // Words shortened to fit maxWidth are built whole again.
    d->Batch([&] { E.SetAutoSizeWidth(Auto); });
  } else {
    E.SetAutoSizeWidth(Auto);
  }
  // After Wrap is stored, as FollowWidth looks at it. Now wrapping, the engine gets the item's
  // width in place of the one it took from the text.
  d->FollowWidth();
  if (!d->Changed()) return;
  emit wrapModeChanged();
}

int TKxLabelItem::maxWidth() const { return d->Eng->MaxWidth(); }

void TKxLabelItem::setMaxWidth(int Width) {
  // A negative width becomes 0, which the test below takes as no maximum.
  Width = std::max(Width, 0);
  if (Width == maxWidth()) return;
  kx::TKxLabel& E = *d->Eng;
  // The old maximum decides: words may have been shortened to it and need building again. Going
  // from 0 to 200 takes the plain setter, from 200 to 300 the batch.
  if (E.MaxWidth() != 0 && E.AutoSizeWidth()) {
    d->Batch([&] { E.SetMaxWidth(Width); });
  } else {
    E.SetMaxWidth(Width);
  }
  if (!d->Changed()) return;
  emit maxWidthChanged();
}

TKxLabelItem::HAlignment TKxLabelItem::horizontalAlignment() const { return d->HAlign; }

void TKxLabelItem::setHorizontalAlignment(HAlignment Alignment) {
  // There and back through the engine's three alignments leaves exactly one of left, centre and
  // right. Right wins over centre, and AlignJustify becomes left, so writing it to a left-aligned
  // label changes nothing.
  const Qt::Alignment A = FromAlignment(ToAlignment(Qt::Alignment(Alignment)));
  const auto H = static_cast<HAlignment>(static_cast<int>(A));
  if (H == d->HAlign) return;
  d->HAlign = H;
  // The engine aligns the lines within the text block, while Origin places the block in the item
  // by HAlign; both have to agree.
  d->Eng->SetTextAlignment(ToAlignment(A));
  update();
  if (!d->Changed()) return;
  emit horizontalAlignmentChanged();
}

TKxLabelItem::VAlignment TKxLabelItem::verticalAlignment() const { return d->VAlign; }

void TKxLabelItem::setVerticalAlignment(VAlignment Alignment) {
  const Qt::Alignment A(static_cast<int>(Alignment));
  // Bottom wins over centre, and anything else is top. The engine is not told: the vertical
  // alignment moves the block through Origin and leaves the layout as it is.
  const VAlignment V = A & Qt::AlignBottom ? AlignBottom : A & Qt::AlignVCenter ? AlignVCenter : AlignTop;
  if (V == d->VAlign) return;
  d->VAlign = V;
  update();
  emit verticalAlignmentChanged();
}

Qt::LayoutDirection TKxLabelItem::textDirection() const {
  switch (d->Eng->TextDirection()) {
    case kx::tdLeftToRight: return Qt::LeftToRight;
    case kx::tdRightToLeft: return Qt::RightToLeft;
    case kx::tdAuto: break;
  }
  return Qt::LayoutDirectionAuto;
}

void TKxLabelItem::setTextDirection(Qt::LayoutDirection Direction) {
  const kx::TTextDirection D = Direction == Qt::LeftToRight   ? kx::tdLeftToRight
                               : Direction == Qt::RightToLeft ? kx::tdRightToLeft
                                                              : kx::tdAuto;
  if (D == d->Eng->TextDirection()) return;
  d->Eng->SetTextDirection(D);
  update();
  if (!d->Changed()) return;
  emit textDirectionChanged();
}

bool TKxLabelItem::compressSpaces() const { return d->Eng->CompressSpaces(); }

void TKxLabelItem::setCompressSpaces(bool On) {
  if (On == compressSpaces()) return;
  d->Eng->SetCompressSpaces(On);
  if (!d->Changed()) return;
  emit compressSpacesChanged();
}

int TKxLabelItem::tabWidth() const { return d->Eng->TabWidth(); }

void TKxLabelItem::setTabWidth(int Spaces) {
  if (Spaces == tabWidth()) return;
  d->Eng->SetTabWidth(Spaces);
  if (!d->Changed()) return;
  emit tabWidthChanged();
}

QColor TKxLabelItem::linkColor() const { return ToQColor(d->LinkColor[0]); }

void TKxLabelItem::setLinkColor(const QColor& Color) {
  const kx::TColor C = FromQColor(Color);
  // Compared after conversion to the engine's colour, so two colours that convert alike count as
  // the same.
  if (C == d->LinkColor[0]) return;
  d->LinkColor[0] = C;
  // UpdateLinkFonts can send signals of its own through Changed, so the item may be gone before
  // this one is due.
  const QPointer<TKxLabelItem> Self(this);
  d->UpdateLinkFonts();
  if (Self) emit linkColorChanged();
}

QColor TKxLabelItem::linkHoverColor() const { return ToQColor(d->LinkColor[1]); }

void TKxLabelItem::setLinkHoverColor(const QColor& Color) {
  const kx::TColor C = FromQColor(Color);
  if (C == d->LinkColor[1]) return;
  d->LinkColor[1] = C;
  const QPointer<TKxLabelItem> Self(this);
  d->UpdateLinkFonts();
  if (Self) emit linkHoverColorChanged();
}

namespace {

// The link font as shown, marked as set where it was written: a QML write
// of one attribute (linkFont.bold: true) then fixes that attribute alone.
QFont ShownLinkFont(const kx::TFont& Shown, const std::optional<QFont>& Written) {
  QFont F = ToPointFont(Shown);
  // An empty mask marks no attribute as set, so a link font that was not written does not pass for
  // one with every attribute fixed.
  F.setResolveMask(Written ? Written->resolveMask() : 0);
  return F;
}

}  // namespace

QFont TKxLabelItem::linkFont() const { return ShownLinkFont(d->Eng->LinkFontNormal(), d->LinkFonts[0]); }

// There is no comparison with the old value here: UpdateLinkFonts compares the derived fonts and
// signals when the shown one differs.
void TKxLabelItem::setLinkFont(const QFont& Font) {
  d->LinkFonts[0] = Font;
  d->UpdateLinkFonts();
}

void TKxLabelItem::resetLinkFont() {
  d->LinkFonts[0].reset();
  d->UpdateLinkFonts();
}

QFont TKxLabelItem::linkHoverFont() const { return ShownLinkFont(d->Eng->LinkFontHover(), d->LinkFonts[1]); }

void TKxLabelItem::setLinkHoverFont(const QFont& Font) {
  d->LinkFonts[1] = Font;
  d->UpdateLinkFonts();
}

void TKxLabelItem::resetLinkHoverFont() {
  d->LinkFonts[1].reset();
  d->UpdateLinkFonts();
}

int TKxLabelItem::linkCount() const { return d->Eng->LinkCount(); }

QString TKxLabelItem::linkText(int Index) const { return ToQString(d->Eng->GetLinkText(Index)); }

QString TKxLabelItem::linkTarget(int Index) const { return ToQString(d->Eng->LinkTarget(Index)); }

// A link without a target is its own address: its text is given instead.
QString TKxLabelItem::linkAddress(int Index) const {
  const QString Target = linkTarget(Index);
  return Target.isEmpty() ? linkText(Index) : Target;
}

// Put together from the engine's words at each call, so callers that need it repeatedly do well to
// keep the result.
QString TKxLabelItem::visibleText() const { return ToQString(kx::VisibleText(d->Eng->Words())); }

qreal TKxLabelItem::contentWidth() const { return d->Box.Width; }
qreal TKxLabelItem::contentHeight() const { return d->Box.Height; }
int TKxLabelItem::lineCount() const { return static_cast<int>(d->Eng->Lines().size()); }

// --- Geometry and scene -----------------------------------------------------------------

void TKxLabelItem::geometryChange(const QRectF& NewGeometry, const QRectF& OldGeometry) {
  QQuickItem::geometryChange(NewGeometry, OldGeometry);
  // A move alone changes nothing inside the item. A new height moves the text block but does not
  // lay out again; a new width does both.
  if (NewGeometry.size() == OldGeometry.size()) return;
  update();  // the text's place in the item
  if (NewGeometry.width() != OldGeometry.width()) {
    d->FollowWidth();
    d->Changed();
  }
}

void TKxLabelItem::itemChange(ItemChange Change, const ItemChangeData& Value) {
  QQuickItem::itemChange(Change, Value);
  // Nothing below can work without the private side and its engine, so changes that arrive while
  // either is absent end here.
  if (!d || !d->Eng) return;
  switch (Change) {
    case ItemSceneChange:
      // Dropped also when the item leaves its window for none. The kept palette must go because
      // colours are inherited from the parents and the window.
      d->Tiles.Clear();
      d->WatchViewport(false);
      d->ItemPalette.reset();
      if (Value.window != nullptr) {
        InstallItemAccessibility();
        MakeItemAccessible(*this);
        d->FollowDevicePixelRatio();
        d->Repaint();
      }
      break;
    case ItemDevicePixelRatioHasChanged:
      d->FollowDevicePixelRatio();
      d->Repaint();
      break;
    case ItemVisibleHasChanged:
      if (Value.boolValue) {
        d->SchedulePolish();
      } else {
        // A hidden item cannot stay hovered. The engine's callbacks may run during MouseLeave, so
        // the item is tested before ReportHover uses d.
        const QPointer<TKxLabelItem> Self(this);
        d->Eng->MouseLeave();
        if (Self) d->ReportHover();
      }
      break;
    case ItemEnabledHasChanged:
      if (!Value.boolValue) {
        const QPointer<TKxLabelItem> Self(this);
        d->Eng->MouseLeave();
        if (!Self) return;
        d->ReportHover();
        if (!Self) return;
      }
      // Runs for enabling and disabling alike, since Colors picks the palette group by isEnabled;
      // the mouse is taken off the links just when disabling.
      d->Repaint();  // the Disabled colours
      break;
    default: break;
  }
}

}  // namespace kxqt
