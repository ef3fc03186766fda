// SPDX-License-Identifier: MIT
// The item delegate: the style draws the cell without its text, the
// markup document draws the text in the style's text rectangle. Cells are
// laid out once per text, font, width and state and kept in a bounded
// cache; hover, clicks and tool tips reach the delegate through the view's
// editorEvent() and helpEvent(), and through an event filter on the
// viewport for what happens outside any cell.
#include "kxqt/kx_item_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolTip>
#include <QTreeView>

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "kx_markup_document_p.h"
#include "kxqt/kx_colors.h"
#include "kxqt/kx_fonts.h"
#include "kxqt/kx_measurer.h"

namespace kxqt {

namespace {

// How a cell's text is laid out: as wide as it is (size hints, and any
// cell it fits in), wrapped at the cell's width, or cut there with "...".
enum class TCellMode : std::uint8_t { Natural, Wrapped, Elided };

struct TCellKey {
  QString Text;
  kx::TFont Font;
  std::int32_t Width = 0;  // of the text, for Wrapped and Elided
  TCellMode Mode = TCellMode::Natural;
  kx::TAlignment Alignment = kx::taLeftJustify;
  bool Selected = false;
  std::int32_t Hovered = 0;
  TQtGlyphPlacement Placement = TQtGlyphPlacement::WholePixels;
  bool operator==(const TCellKey&) const = default;
};

struct TCellKeyHash {
  std::size_t operator()(const TCellKey& K) const noexcept {
    std::size_t H = qHash(K.Text);
    auto Mix = [&H](std::size_t V) { H ^= V + 0x9E3779B97F4A7C15ull + (H << 6) + (H >> 2); };
    Mix(std::hash<std::string>()(K.Font.Name));
    Mix(static_cast<std::size_t>(K.Font.Size) << 8 | K.Font.Style);
    Mix(static_cast<std::size_t>(K.Width));
    Mix(static_cast<std::size_t>(K.Mode) | static_cast<std::size_t>(K.Alignment) << 2 |
        static_cast<std::size_t>(K.Selected) << 4 | static_cast<std::size_t>(K.Placement) << 5);
    Mix(static_cast<std::size_t>(K.Hovered));
    return H;
  }
};

// A cell as the delegate sees it: the style option with the text taken
// out (so the style draws everything but the text), the text, and where
// the text goes.
struct TCell {
  QStyleOptionViewItem Option;
  QString Text;
  QRect TextRect;
  const QWidget* Widget = nullptr;
  QStyle* Style = nullptr;
  bool Wraps = false;
};

QStyle* StyleOf(const QWidget* Widget) { return Widget != nullptr ? Widget->style() : QApplication::style(); }

}  // namespace

class TKxItemDelegatePrivate {
 public:
  explicit TKxItemDelegatePrivate(TKxItemDelegate* Owner) : Q(Owner) {}

  // Fills Cell for Option and Index; false when the cell has no text.
  // Without Placed, the text rectangle is found only for wrapping cells
  // (a size hint needs no more).
  bool Prepare(const QStyleOptionViewItem& Option, const QModelIndex& Index, TCell& Cell, bool Placed = true) const;
  // The laid-out cell for Key, from the cache or made now. Valid until the
  // next call.
  const TKxMarkupDocument& Document(const TCellKey& Key);
  // The cell kept for Key, or null.
  const TKxMarkupDocument* Find(const TCellKey& Key);
  // The key of the cell as laid out where it fits, with its state.
  TCellKey KeyOf(const TCell& Cell, const QModelIndex& Index, qreal Ratio);
  // The document the cell shows (natural where it fits, else wrapped or
  // cut at its width) and where its top left corner goes.
  const TKxMarkupDocument& Shown(const TCell& Cell, const QModelIndex& Index, qreal Ratio, QPoint& At);
  bool CutOff(const TCell& Cell, const QModelIndex& Index, qreal Ratio);
  kx::TFont FontOf(const QFont& Font);
  std::shared_ptr<TQtTextMeasurer> MeasurerFor(TQtGlyphPlacement Placement, qreal Ratio);
  void Trim();
  void Changed();
  // The cell's text read in the delegate's format, not laid out: enough
  // for its links' texts and addresses.
  TKxMarkupDocument CellText(const QModelIndex& Index) const;
  // Hovering and clicking.
  void Watch(const QWidget* Widget);
  void SetHover(QAbstractItemView* View, const QModelIndex& Index, int Link);

  TKxItemDelegate* Q;
  int TextRole = Qt::DisplayRole;
  TKxMarkupDocument::TextFormat Format = TKxMarkupDocument::Markup;
  std::array<kx::TColor, 2> LinkColors{kx::clBlue, kx::clRed};
  std::array<std::optional<QFont>, 2> LinkFonts;
  bool Compress = false;
  int TabWidth = 8;
  int Limit = 2000;

  struct TEntry {
    TCellKey Key;
    TKxMarkupDocument Document;
  };
  std::list<TEntry> Recent;  // most recently used first
  std::unordered_map<TCellKey, std::list<TEntry>::iterator, TCellKeyHash> Cells;
  TKxMarkupDocument Scratch;  // the cell made last when none are kept
  std::array<std::shared_ptr<TQtTextMeasurer>, 2> Measurers;
  // The font converted last: a view's cells mostly share one.
  std::optional<QFont> LastQtFont;
  kx::TFont LastFont;

  QPersistentModelIndex HoverIndex;
  int HoverLink = 0;
  QPersistentModelIndex PressIndex;
  int PressLink = 0;
  QPointer<QWidget> CursorOn;
  std::optional<QCursor> CursorBefore;
  std::vector<QPointer<QWidget>> Viewports;
};

bool TKxItemDelegatePrivate::Prepare(const QStyleOptionViewItem& Option, const QModelIndex& Index, TCell& Cell,
                                     bool Placed) const {
  Cell.Option = Option;
  Q->initCellOption(&Cell.Option, Index);
  Cell.Text = TextRole == Qt::DisplayRole ? Cell.Option.text : Index.data(TextRole).toString();
  Cell.Option.text.clear();
  Cell.Widget = Cell.Option.widget;
  Cell.Style = StyleOf(Cell.Widget);
  Cell.Wraps = (Cell.Option.features & QStyleOptionViewItem::WrapText) != 0;
  if (Cell.Text.isEmpty()) return false;
  Cell.Option.features |= QStyleOptionViewItem::HasDisplay;
  // A tree asks for row heights without the cells' widths, so its wrapped
  // text would get one line: the width is the column's, less the
  // indentation in the column that holds the tree.
  const auto* Tree = qobject_cast<const QTreeView*>(Cell.Widget);
  if (Cell.Wraps && Cell.Option.rect.width() <= 0 && Tree != nullptr && Index.isValid()) {
    int Width = Tree->columnWidth(Index.column());
    const int TreeColumn = Tree->treePosition() >= 0 ? Tree->treePosition() : Tree->header()->logicalIndex(0);
    if (Index.column() == TreeColumn) {
      int Depth = Tree->rootIsDecorated() ? 1 : 0;
      for (QModelIndex P = Index.parent(); P.isValid() && P != Tree->rootIndex(); P = P.parent()) ++Depth;
      Width -= Depth * Tree->indentation();
    }
    Cell.Option.rect.setWidth(std::max(Width, 1));
    if (Cell.Option.rect.height() <= 0) Cell.Option.rect.setHeight(1);
  }
  if (!Placed && !Cell.Wraps) return true;
  // Where the style draws text, less the margins it keeps inside that
  // rectangle on both sides (QCommonStyle's PM_FocusFrameHMargin + 1).
  const int Margin = Cell.Style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Cell.Widget) + 1;
  Cell.TextRect = Cell.Style->subElementRect(QStyle::SE_ItemViewItemText, &Cell.Option, Cell.Widget)
                      .adjusted(Margin, 0, -Margin, 0);
  return true;
}

kx::TFont TKxItemDelegatePrivate::FontOf(const QFont& Font) {
  if (!LastQtFont || !(*LastQtFont == Font) || LastQtFont->resolveMask() != Font.resolveMask()) {
    LastQtFont = Font;
    LastFont = WithQtFont(kx::TFont{}, Font);
  }
  return LastFont;
}

std::shared_ptr<TQtTextMeasurer> TKxItemDelegatePrivate::MeasurerFor(TQtGlyphPlacement Placement, qreal Ratio) {
  std::shared_ptr<TQtTextMeasurer>& M = Measurers[static_cast<std::size_t>(Placement)];
  if (!M) {
    M = std::make_shared<TQtTextMeasurer>();
    M->SetDevicePixelRatio(Ratio);
  }
  return M;
}

TCellKey TKxItemDelegatePrivate::KeyOf(const TCell& Cell, const QModelIndex& Index, qreal Ratio) {
  TCellKey Key;
  Key.Text = Cell.Text;
  Key.Font = FontOf(Cell.Option.font);
  const Qt::Alignment Visual = QStyle::visualAlignment(Cell.Option.direction, Cell.Option.displayAlignment);
  Key.Alignment = Visual & Qt::AlignRight     ? kx::taRightJustify
                  : Visual & Qt::AlignHCenter ? kx::taCenter
                                              : kx::taLeftJustify;
  Key.Selected = (Cell.Option.state & QStyle::State_Selected) != 0;
  Key.Hovered = HoverLink != 0 && Index == HoverIndex ? HoverLink : 0;
  Key.Placement = GlyphPlacementFor(Ratio);
  return Key;
}

const TKxMarkupDocument* TKxItemDelegatePrivate::Find(const TCellKey& Key) {
  const auto Found = Cells.find(Key);
  if (Found == Cells.end()) return nullptr;
  Recent.splice(Recent.begin(), Recent, Found->second);
  return &Found->second->Document;
}

const TKxMarkupDocument& TKxItemDelegatePrivate::Document(const TCellKey& Key) {
  if (const TKxMarkupDocument* Kept = Find(Key)) return *Kept;
  // A cell cut or wrapped at its width shares the words of the same cell
  // laid out as wide as it is, when that is kept (copies share them).
  const TKxMarkupDocument* Natural = nullptr;
  if (Key.Mode != TCellMode::Natural) {
    TCellKey Whole = Key;
    Whole.Mode = TCellMode::Natural;
    Whole.Width = 0;
    Natural = Find(Whole);
  }
  // Made where it is kept: a document moved is a private part made anew.
  TKxMarkupDocument* Made = &Scratch;
  if (Limit > 0 && Recent.size() >= static_cast<std::size_t>(Limit)) {
    // Full: the least recently used cell is laid out anew for this key, in
    // the room its layout had (a page of new rows allocates little).
    Cells.erase(Recent.back().Key);
    Recent.splice(Recent.begin(), Recent, std::prev(Recent.end()));
    Recent.front().Key = Key;
    Made = &Recent.front().Document;
  } else if (Limit > 0) {
    Made = &Recent.emplace_front(TEntry{Key, TKxMarkupDocument()}).Document;
  }
  TKxMarkupDocumentPrivate& P = TKxMarkupDocumentPrivate::Of(*Made);
  if (Natural != nullptr) P.Document = TKxMarkupDocumentPrivate::Of(*Natural).Document;
  P.ShareMeasurer(MeasurerFor(Key.Placement, Key.Placement == TQtGlyphPlacement::WholePixels ? 1 : 2));
  P.Ratio = Key.Placement == TQtGlyphPlacement::WholePixels ? 1 : 2;
  P.Format = Format;
  Made->setText(Key.Text);
  P.Document.SetFont(Key.Font);
  P.LinkFonts = LinkFonts;
  // A selected cell's links are drawn as the rest of its text: the link
  // colours are chosen for the base colour, not for the highlight.
  P.LinkColors = Key.Selected ? std::array<kx::TColor, 2>{kx::clHighlightText, kx::clHighlightText} : LinkColors;
  P.UpdateLinkFonts();
  P.Document.SetCompressSpaces(Compress);
  P.Document.SetTabWidth(TabWidth);
  P.Document.SetAlignment(Key.Alignment);
  P.Document.SetHoveredLink(Key.Hovered);
  Made->setTextWidth(Key.Mode == TCellMode::Wrapped ? Key.Width : -1);
  Made->setMaximumWidth(Key.Mode == TCellMode::Elided ? Key.Width : 0);
  Made->setElide(Key.Mode == TCellMode::Elided);
  if (Limit <= 0) return Scratch;
  Cells.emplace(Key, Recent.begin());
  Trim();
  return Recent.front().Document;
}

void TKxItemDelegatePrivate::Trim() {
  while (Recent.size() > static_cast<std::size_t>(std::max(Limit, 0))) {
    Cells.erase(Recent.back().Key);
    Recent.pop_back();
  }
}

const TKxMarkupDocument& TKxItemDelegatePrivate::Shown(const TCell& Cell, const QModelIndex& Index, qreal Ratio,
                                                       QPoint& At) {
  TCellKey Key = KeyOf(Cell, Index, Ratio);
  const int Room = std::max(Cell.TextRect.width(), 0);
  const TKxMarkupDocument* Doc = nullptr;
  if (!Cell.Wraps && Cell.Option.textElideMode == Qt::ElideNone) {
    Doc = &Document(Key);
  } else {
    // The cell as wide as it is where that is kept and fits (a size hint
    // made it); else laid out at its width at once, which gives the same
    // where it fits.
    Doc = Find(Key);
    if (Doc == nullptr || Doc->size().width() > Room) {
      Key.Mode = Cell.Wraps ? TCellMode::Wrapped : TCellMode::Elided;
      Key.Width = Room;
      Doc = &Document(Key);
    }
  }
  At = QStyle::alignedRect(Cell.Option.direction, Cell.Option.displayAlignment, Doc->size(), Cell.TextRect).topLeft();
  return *Doc;
}

bool TKxItemDelegatePrivate::CutOff(const TCell& Cell, const QModelIndex& Index, qreal Ratio) {
  TCellKey Key = KeyOf(Cell, Index, Ratio);
  QSize Size = Document(Key).size();
  if (Size.width() > Cell.TextRect.width()) {
    if (!Cell.Wraps) return true;
    Key.Mode = TCellMode::Wrapped;
    Key.Width = std::max(Cell.TextRect.width(), 0);
    Size = Document(Key).size();
  }
  return Size.height() > Cell.TextRect.height();
}

void TKxItemDelegatePrivate::Changed() {
  Recent.clear();
  Cells.clear();
  emit Q->sizeHintChanged(QModelIndex());
}

void TKxItemDelegatePrivate::Watch(const QWidget* Widget) {
  const auto* View = qobject_cast<const QAbstractItemView*>(Widget);
  if (View == nullptr) return;
  QWidget* Viewport = View->viewport();
  for (const QPointer<QWidget>& Seen : Viewports)
    if (Seen == Viewport) return;
  Viewports.erase(std::remove(Viewports.begin(), Viewports.end(), nullptr), Viewports.end());
  Viewports.emplace_back(Viewport);
  // Hovering needs moves without a button held.
  Viewport->setMouseTracking(true);
  Viewport->installEventFilter(Q);
}

void TKxItemDelegatePrivate::SetHover(QAbstractItemView* View, const QModelIndex& Index, int Link) {
  if (Link <= 0) Link = 0;
  const QModelIndex Cell = Link != 0 ? Index : QModelIndex();
  if (Link == HoverLink && Cell == HoverIndex) return;
  const QModelIndex Before = HoverIndex;
  HoverIndex = Cell;
  HoverLink = Link;
  if (View != nullptr) {
    // Only the cells whose hover changed are painted again.
    if (Before.isValid()) View->update(Before);
    if (Cell.isValid() && Cell != Before) View->update(Cell);
    QWidget* Viewport = View->viewport();
    if (Link != 0 && CursorOn != Viewport) {
      if (CursorOn) CursorOn->unsetCursor();
      CursorBefore.reset();
      if (Viewport->testAttribute(Qt::WA_SetCursor)) CursorBefore = Viewport->cursor();
      Viewport->setCursor(Qt::PointingHandCursor);
      CursorOn = Viewport;
    } else if (Link == 0 && CursorOn) {
      if (CursorBefore)
        CursorOn->setCursor(*CursorBefore);
      else
        CursorOn->unsetCursor();
      CursorOn = nullptr;
      CursorBefore.reset();
    }
  }
  emit Q->linkHovered(Cell.isValid() ? Cell : Index, Link, Link != 0 ? Q->linkText(Cell, Link) : QString());
}

TKxItemDelegate::TKxItemDelegate(QObject* Parent)
    : QStyledItemDelegate(Parent), d(std::make_unique<TKxItemDelegatePrivate>(this)) {}

TKxItemDelegate::~TKxItemDelegate() {
  for (const QPointer<QWidget>& Viewport : d->Viewports)
    if (Viewport) Viewport->removeEventFilter(this);
  if (d->CursorOn) d->CursorOn->unsetCursor();
}

void TKxItemDelegate::initCellOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const {
  initStyleOption(Option, Index);
}

int TKxItemDelegate::textRole() const { return d->TextRole; }

void TKxItemDelegate::setTextRole(int Role) {
  if (Role == d->TextRole) return;
  d->TextRole = Role;
  d->Changed();
}

TKxMarkupDocument::TextFormat TKxItemDelegate::textFormat() const { return d->Format; }

void TKxItemDelegate::setTextFormat(TKxMarkupDocument::TextFormat Format) {
  if (Format == d->Format) return;
  d->Format = Format;
  d->Changed();
}

QColor TKxItemDelegate::linkColorNormal() const { return ToQColor(d->LinkColors[0]); }
QColor TKxItemDelegate::linkColorHover() const { return ToQColor(d->LinkColors[1]); }

void TKxItemDelegate::setLinkColorNormal(const QColor& Color) {
  d->LinkColors[0] = FromQColor(Color);
  d->Changed();
}

void TKxItemDelegate::setLinkColorHover(const QColor& Color) {
  d->LinkColors[1] = FromQColor(Color);
  d->Changed();
}

// The link fonts as they come out for the application's default font.
QFont TKxItemDelegate::linkFontNormal() const {
  TKxMarkupDocument Doc;
  Doc.setFont(QApplication::font());
  if (d->LinkFonts[0]) Doc.setLinkFontNormal(*d->LinkFonts[0]);
  return Doc.linkFontNormal();
}

void TKxItemDelegate::setLinkFontNormal(const QFont& Font) {
  d->LinkFonts[0] = Font;
  d->Changed();
}

void TKxItemDelegate::resetLinkFontNormal() {
  d->LinkFonts[0].reset();
  d->Changed();
}

QFont TKxItemDelegate::linkFontHover() const {
  TKxMarkupDocument Doc;
  Doc.setFont(QApplication::font());
  if (d->LinkFonts[1]) Doc.setLinkFontHover(*d->LinkFonts[1]);
  return Doc.linkFontHover();
}

void TKxItemDelegate::setLinkFontHover(const QFont& Font) {
  d->LinkFonts[1] = Font;
  d->Changed();
}

void TKxItemDelegate::resetLinkFontHover() {
  d->LinkFonts[1].reset();
  d->Changed();
}

bool TKxItemDelegate::compressSpaces() const { return d->Compress; }

void TKxItemDelegate::setCompressSpaces(bool On) {
  if (On == d->Compress) return;
  d->Compress = On;
  d->Changed();
}

int TKxItemDelegate::tabWidth() const { return d->TabWidth; }

void TKxItemDelegate::setTabWidth(int Spaces) {
  if (Spaces == d->TabWidth) return;
  d->TabWidth = Spaces;
  d->Changed();
}

int TKxItemDelegate::cacheLimit() const { return d->Limit; }

void TKxItemDelegate::setCacheLimit(int Cells) {
  d->Limit = std::max(Cells, 0);
  d->Trim();
}

int TKxItemDelegate::cachedCells() const { return static_cast<int>(d->Recent.size()); }

void TKxItemDelegate::clearCache() {
  d->Recent.clear();
  d->Cells.clear();
}

void TKxItemDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  TCell Cell;
  const bool HasText = d->Prepare(Option, Index, Cell);
  d->Watch(Cell.Widget);
  Cell.Style->drawControl(QStyle::CE_ItemViewItem, &Cell.Option, Painter, Cell.Widget);
  if (!HasText || Cell.TextRect.isEmpty()) return;
  const QPaintDevice* Device = Painter->device();
  const qreal Ratio = Device != nullptr ? Device->devicePixelRatioF() : 1;
  QPoint At;
  const TKxMarkupDocument& Doc = d->Shown(Cell, Index, Ratio, At);
  // The colours QCommonStyle draws a cell's text in.
  QPalette Colors = Cell.Option.palette;
  const QStyle::State State = Cell.Option.state;
  Colors.setCurrentColorGroup(!(State & QStyle::State_Enabled)  ? QPalette::Disabled
                              : !(State & QStyle::State_Active) ? QPalette::Inactive
                                                                : QPalette::Active);
  const QPalette::ColorRole Role = State & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
  const TKxMarkupDocumentPrivate& P = TKxMarkupDocumentPrivate::Of(Doc);
  if (Cell.TextRect.contains(QRect(At, Doc.size()))) {
    P.PaintAt(*Painter, At.x(), At.y(), Colors, Role);
    return;
  }
  Painter->save();
  Painter->setClipRect(Cell.TextRect, Qt::IntersectClip);
  P.PaintAt(*Painter, At.x(), At.y(), Colors, Role);
  Painter->restore();
}

QSize TKxItemDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  TCell Cell;
  const bool HasText = d->Prepare(Option, Index, Cell, false);
  // The style's size for the cell without its text: icon, check box and
  // margins, one line of the font high.
  const QSize Around = Cell.Style->sizeFromContents(QStyle::CT_ItemViewItem, &Cell.Option, QSize(), Cell.Widget);
  if (!HasText) return Around;
  const qreal Ratio = Cell.Widget != nullptr ? Cell.Widget->devicePixelRatioF() : qApp->devicePixelRatio();
  TCellKey Key = d->KeyOf(Cell, Index, Ratio);
  Key.Hovered = 0;
  const QSize Natural = d->Document(Key).size();
  // As Qt's views ask: wrapping text gets the cell's rectangle.
  if (Cell.Wraps && Cell.Option.rect.width() > 0 && Natural.width() > Cell.TextRect.width()) {
    Key.Mode = TCellMode::Wrapped;
    Key.Width = std::max(Cell.TextRect.width(), 0);
    const int Height = d->Document(Key).size().height();
    return QSize(Cell.Option.rect.width(), std::max(Around.height(), Height));
  }
  return QSize(Around.width() + Natural.width(), std::max(Around.height(), Natural.height()));
}

int TKxItemDelegate::heightForWidth(const QStyleOptionViewItem& Option, const QModelIndex& Index, int Width) const {
  QStyleOptionViewItem At = Option;
  At.rect.setWidth(Width);
  if (At.rect.height() <= 0) At.rect.setHeight(1);
  At.features |= QStyleOptionViewItem::WrapText;
  return sizeHint(At, Index).height();
}

QRect TKxItemDelegate::textRect(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  TCell Cell;
  d->Prepare(Option, Index, Cell);
  return Cell.TextRect;
}

int TKxItemDelegate::linkAt(const QStyleOptionViewItem& Option, const QModelIndex& Index,
                            const QPoint& Position) const {
  TCell Cell;
  if (!d->Prepare(Option, Index, Cell) || !Cell.TextRect.contains(Position)) return 0;
  const qreal Ratio = Cell.Widget != nullptr ? Cell.Widget->devicePixelRatioF() : qApp->devicePixelRatio();
  QPoint At;
  const TKxMarkupDocument& Doc = d->Shown(Cell, Index, Ratio, At);
  return Doc.linkAt(Position - At);
}

TKxMarkupDocument TKxItemDelegatePrivate::CellText(const QModelIndex& Index) const {
  TKxMarkupDocument Doc;
  Doc.setTextFormat(Format);
  Doc.setText(Index.data(TextRole).toString());
  return Doc;
}

QString TKxItemDelegate::linkText(const QModelIndex& Index, int N) const {
  if (!Index.isValid() || N <= 0) return QString();
  return d->CellText(Index).linkText(N);
}

QString TKxItemDelegate::linkTarget(const QModelIndex& Index, int N) const {
  if (!Index.isValid() || N <= 0) return QString();
  return d->CellText(Index).linkTarget(N);
}

QModelIndex TKxItemDelegate::hoveredIndex() const { return d->HoverIndex; }
int TKxItemDelegate::hoveredLink() const { return d->HoverLink; }

bool TKxItemDelegate::editorEvent(QEvent* Event, QAbstractItemModel* Model, const QStyleOptionViewItem& Option,
                                  const QModelIndex& Index) {
  auto* View = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(Option.widget));
  d->Watch(View);
  switch (Event->type()) {
    case QEvent::MouseMove: {
      const auto* Mouse = static_cast<QMouseEvent*>(Event);
      d->SetHover(View, Index, linkAt(Option, Index, Mouse->position().toPoint()));
      break;
    }
    case QEvent::MouseButtonPress: {
      const auto* Mouse = static_cast<QMouseEvent*>(Event);
      if (Mouse->button() != Qt::LeftButton) break;
      d->PressIndex = Index;
      d->PressLink = linkAt(Option, Index, Mouse->position().toPoint());
      break;
    }
    case QEvent::MouseButtonRelease: {
      const auto* Mouse = static_cast<QMouseEvent*>(Event);
      if (Mouse->button() != Qt::LeftButton) break;
      const int Pressed = std::exchange(d->PressLink, 0);
      const QModelIndex PressedIndex = d->PressIndex;
      d->PressIndex = QModelIndex();
      if (Pressed != 0 && PressedIndex == Index && linkAt(Option, Index, Mouse->position().toPoint()) == Pressed) {
        // The slot may change the model: what it needs is taken first.
        const QPersistentModelIndex Clicked(Index);
        const QString Text = linkText(Index, Pressed);
        const QString Target = linkTarget(Index, Pressed);
        const QPointer<TKxItemDelegate> Self(this);
        emit linkClicked(Clicked, Pressed, Text);
        if (!Self) return true;
        emit linkActivated(Clicked, Target.isEmpty() ? Text : Target);
        if (!Self || !Clicked.isValid()) return true;
      }
      break;
    }
    default: break;
  }
  return QStyledItemDelegate::editorEvent(Event, Model, Option, Index);
}

bool TKxItemDelegate::eventFilter(QObject* Watched, QEvent* Event) {
  auto* Viewport = qobject_cast<QWidget*>(Watched);
  auto* View = Viewport != nullptr ? qobject_cast<QAbstractItemView*>(Viewport->parentWidget()) : nullptr;
  if (View != nullptr && View->viewport() == Viewport) {
    if (Event->type() == QEvent::Leave) {
      d->SetHover(View, QModelIndex(), 0);
    } else if (Event->type() == QEvent::MouseMove) {
      // Over no cell the view asks the delegate nothing.
      const auto* Mouse = static_cast<QMouseEvent*>(Event);
      if (!View->indexAt(Mouse->position().toPoint()).isValid()) d->SetHover(View, QModelIndex(), 0);
    }
  }
  return QStyledItemDelegate::eventFilter(Watched, Event);
}

bool TKxItemDelegate::helpEvent(QHelpEvent* Event, QAbstractItemView* View, const QStyleOptionViewItem& Option,
                                const QModelIndex& Index) {
  if (Event == nullptr || View == nullptr || Event->type() != QEvent::ToolTip || !Index.isValid())
    return QStyledItemDelegate::helpEvent(Event, View, Option, Index);
  if (const int Link = linkAt(Option, Index, Event->pos()); Link != 0) {
    QToolTip::showText(Event->globalPos(), linkText(Index, Link), View);
    return true;
  }
  if (Index.data(Qt::ToolTipRole).isValid()) return QStyledItemDelegate::helpEvent(Event, View, Option, Index);
  // A cut-off cell shows its whole text, as a reader sees it.
  TCell Cell;
  if (d->Prepare(Option, Index, Cell) && d->CutOff(Cell, Index, View->devicePixelRatioF())) {
    TKxMarkupDocument Doc;
    Doc.setTextFormat(d->Format);
    Doc.setText(Cell.Text);
    QToolTip::showText(Event->globalPos(), Doc.plainText(), View);
    return true;
  }
  QToolTip::hideText();
  Event->ignore();
  return false;
}

}  // namespace kxqt
