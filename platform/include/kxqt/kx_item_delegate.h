// SPDX-License-Identifier: MIT
// kxqt::TKxItemDelegate: an item delegate that shows the model's text as
// markup in QListView, QTreeView, QTableView and any other item view.
//
//   auto* Delegate = new kxqt::TKxItemDelegate(View);
//   View->setItemDelegate(Delegate);      // or setItemDelegateForColumn
//   connect(Delegate, &kxqt::TKxItemDelegate::linkClicked, ...);
//
// The style draws the cell as for any text (selection, focus frame, icon,
// check box, alternate rows); the delegate draws the text as markup in the
// style's text rectangle, in the option's palette (HighlightedText when
// selected, the Disabled group when disabled), aligned by
// Qt::TextAlignmentRole, in Qt::FontRole's font or the view's. Size hints
// are the text's height at the cell's width when the view wraps text
// (QTableView and QTreeView with wordWrap, QListView with setWordWrap), one
// line otherwise; a line wider than its cell ends in "..." (unless the
// view's textElideMode is Qt::ElideNone, which cuts it).
//
// Links: the hand cursor over a link, the hover font and colour on the
// link under the mouse (the view repaints that cell alone), linkClicked
// with the index, the link's number and text on a click, then
// linkActivated with its address (an href) or text; tool tips show a
// link's text, or a cut-off cell's whole text (Qt::ToolTipRole wins). The
// delegate turns mouse tracking on for the viewports it paints in, which
// hovering needs.
//
// Laid-out cells are kept by text, font, width and state (selected,
// hovered link), up to cacheLimit() of them, the least recently used going
// first: scrolling a long view costs what its visible rows cost, and a row
// painted again costs its paint alone. Changing the delegate's properties
// empties the cache and tells the views that sizes changed.
#pragma once

#include <QColor>
#include <QFont>
#include <QModelIndex>
#include <QStyledItemDelegate>

#include <memory>

#include "kxqt/kx_markup_document.h"
#include "kxqt/kx_widgets_export.h"

class QAbstractItemView;

namespace kxqt {

class TKxItemDelegatePrivate;

class KX_WIDGETS_EXPORT TKxItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
  Q_PROPERTY(int textRole READ textRole WRITE setTextRole)
  Q_PROPERTY(QColor linkColorNormal READ linkColorNormal WRITE setLinkColorNormal)
  Q_PROPERTY(QColor linkColorHover READ linkColorHover WRITE setLinkColorHover)
  Q_PROPERTY(QFont linkFontNormal READ linkFontNormal WRITE setLinkFontNormal RESET resetLinkFontNormal)
  Q_PROPERTY(QFont linkFontHover READ linkFontHover WRITE setLinkFontHover RESET resetLinkFontHover)
  Q_PROPERTY(bool compressSpaces READ compressSpaces WRITE setCompressSpaces)
  Q_PROPERTY(int tabWidth READ tabWidth WRITE setTabWidth)
  Q_PROPERTY(int cacheLimit READ cacheLimit WRITE setCacheLimit)

 public:
  explicit TKxItemDelegate(QObject* Parent = nullptr);
  ~TKxItemDelegate() override;

  // The role whose text is shown (Qt::DisplayRole by default).
  int textRole() const;
  void setTextRole(int Role);
  // How the text is read: the label's markup (the default), or plain text,
  // HTML, Markdown or either of the first two by the text (AutoText), as
  // TKxMarkupDocument reads them.
  TKxMarkupDocument::TextFormat textFormat() const;
  void setTextFormat(TKxMarkupDocument::TextFormat Format);
  // As a label's: blue links, red while hovered; in a selected cell links
  // are drawn in the palette's HighlightedText, as the rest of its text.
  QColor linkColorNormal() const;
  void setLinkColorNormal(const QColor& Color);
  QColor linkColorHover() const;
  void setLinkColorHover(const QColor& Color);
  // Follow the cell's font as a label's link fonts follow its font
  // (TKxMarkupDocument::setLinkFontNormal).
  QFont linkFontNormal() const;
  void setLinkFontNormal(const QFont& Font);
  void resetLinkFontNormal();
  QFont linkFontHover() const;
  void setLinkFontHover(const QFont& Font);
  void resetLinkFontHover();
  bool compressSpaces() const;
  void setCompressSpaces(bool On);
  int tabWidth() const;
  void setTabWidth(int Spaces);
  // At most this many laid-out cells are kept (2000 by default; 0 keeps
  // none).
  int cacheLimit() const;
  void setCacheLimit(int Cells);
  int cachedCells() const;
  void clearCache();

  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  // The height of the cell of Index wrapped at a cell width of Width, as
  // sizeHint() gives it to a wrapping view whose column is Width wide.
  int heightForWidth(const QStyleOptionViewItem& Option, const QModelIndex& Index, int Width) const;
  // Where the text of the cell goes (the style's text rectangle less the
  // margins the style keeps around text), for Option.rect.
  QRect textRect(const QStyleOptionViewItem& Option, const QModelIndex& Index) const;
  // The link of the cell at Position (the view's viewport coordinates, as
  // Option.rect), 0 for none; the text of link N of the cell.
  int linkAt(const QStyleOptionViewItem& Option, const QModelIndex& Index, const QPoint& Position) const;
  QString linkText(const QModelIndex& Index, int N) const;
  // The address of link N of the cell: its href in RichText and
  // MarkdownText, empty for the markup's links.
  QString linkTarget(const QModelIndex& Index, int N) const;
  // The cell and link under the mouse (an invalid index and 0: none).
  QModelIndex hoveredIndex() const;
  int hoveredLink() const;

  bool helpEvent(QHelpEvent* Event, QAbstractItemView* View, const QStyleOptionViewItem& Option,
                 const QModelIndex& Index) override;

 signals:
  // A left press and release on the same link of the same cell.
  void linkClicked(const QModelIndex& Index, int LinkIndex, const QString& LinkText);
  // Follows linkClicked with the link's address, or its text when it has
  // none, as QLabel's linkActivated.
  void linkActivated(const QModelIndex& Index, const QString& Link);
  // The mouse moved onto another link; (index, 0, "") when it left one.
  void linkHovered(const QModelIndex& Index, int LinkIndex, const QString& LinkText);

 protected:
  bool editorEvent(QEvent* Event, QAbstractItemModel* Model, const QStyleOptionViewItem& Option,
                   const QModelIndex& Index) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  friend class TKxItemDelegatePrivate;
  // initStyleOption() for the private part.
  KX_WIDGETS_HIDDEN void initCellOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const;
  std::unique_ptr<TKxItemDelegatePrivate> d;
};

}  // namespace kxqt
