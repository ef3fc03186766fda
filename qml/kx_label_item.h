// SPDX-License-Identifier: MIT
// kxqt::TKxLabelItem, the QML type KxLabel (import KxLabel): the markup
// label as a Qt Quick item. It hosts the same label engine as the widget
// (kx::TKxLabel: layout, hover, clicks, keyboard links, selection) and
// paints with the same Qt text module; it reads the text formats the
// widget reads (markup, plain text, QLabel's HTML, Markdown).
//
// Geometry as Qt Quick's Text has it: implicitWidth is the width of the text
// unwrapped (wrapping at maxWidth, when set), implicitHeight its height at
// the item's width; with wrapMode WordWrap the lines wrap at the width, so
// the height follows it in layouts. The text sits in the item by
// horizontalAlignment and verticalAlignment and may overflow it, as Text's
// does (clip: true cuts it).
//
// Painting: the text is painted on the GUI thread into tiles of at most 512
// device pixels a side, at the window's device pixel ratio, which become
// textures of image nodes in the scene graph. Moving or scrolling the item
// costs nothing; a change repaints the tiles it touches (a hovered link its
// own). A text whose picture is larger than a few screens paints only the
// tiles near the part that shows in its viewport (a Flickable, or the
// window).
//
// Signal handlers may change the label in any way; one that deletes it
// does so with destroy() in QML or deleteLater() in C++, as for any item
// whose own event is being delivered.
//
// No background: the item draws the text alone. Colours come from the
// item's palette (inherited from its parents and window): the text in
// palette.windowText unless color is set, the markup's system colours
// through the palette, a disabled item in the Disabled group.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QRectF>
#include <QString>

#include <memory>

namespace kxqt {

class TKxLabelItemPrivate;

class TKxLabelItem : public QQuickItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(KxLabel)
  // The text, read in textFormat: the label's markup by default.
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(TextFormat textFormat READ textFormat WRITE setTextFormat NOTIFY textFormatChanged)
  // The text font (default: the application's). Sizes are whole points at
  // 96 pixels per inch, as markup sizes are.
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
  // The colour of text the markup does not colour: palette.windowText
  // until set.
  Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor NOTIFY colorChanged)
  Q_PROPERTY(WrapMode wrapMode READ wrapMode WRITE setWrapMode NOTIFY wrapModeChanged)
  // The width the text wraps at when the lines do not wrap at the item's
  // width (0: none); a word wider than it is shortened with "...".
  Q_PROPERTY(int maxWidth READ maxWidth WRITE setMaxWidth NOTIFY maxWidthChanged)
  Q_PROPERTY(HAlignment horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment NOTIFY
                 horizontalAlignmentChanged)
  Q_PROPERTY(
      VAlignment verticalAlignment READ verticalAlignment WRITE setVerticalAlignment NOTIFY verticalAlignmentChanged)
  Q_PROPERTY(Qt::LayoutDirection textDirection READ textDirection WRITE setTextDirection RESET resetTextDirection NOTIFY
                 textDirectionChanged)
  Q_PROPERTY(bool compressSpaces READ compressSpaces WRITE setCompressSpaces NOTIFY compressSpacesChanged)
  Q_PROPERTY(int tabWidth READ tabWidth WRITE setTabWidth NOTIFY tabWidthChanged)
  // Links: blue, and red under the mouse; their fonts follow font (no
  // style, underlined under the mouse) in what is not written.
  Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY linkColorChanged)
  Q_PROPERTY(QColor linkHoverColor READ linkHoverColor WRITE setLinkHoverColor NOTIFY linkHoverColorChanged)
  Q_PROPERTY(QFont linkFont READ linkFont WRITE setLinkFont RESET resetLinkFont NOTIFY linkFontChanged)
  Q_PROPERTY(QFont linkHoverFont READ linkHoverFont WRITE setLinkHoverFont RESET resetLinkHoverFont NOTIFY
                 linkHoverFontChanged)
  // The links: their number (links count from 1 in the order of their
  // tags), the one under the mouse (its address, see linkAddress, and its
  // number; "" and 0: none),
  // the one that holds the keyboard focus.
  Q_PROPERTY(int linkCount READ linkCount NOTIFY linkCountChanged)
  Q_PROPERTY(QString hoveredLink READ hoveredLink NOTIFY hoveredLinkChanged)
  Q_PROPERTY(int hoveredLinkIndex READ hoveredLinkIndex NOTIFY hoveredLinkChanged)
  // Off by default. On, and while the text has links, the item is a Tab
  // stop whose links Tab and Shift+Tab walk one by one; Enter and Space
  // click the focused link.
  Q_PROPERTY(bool keyboardLinks READ keyboardLinks WRITE setKeyboardLinks NOTIFY keyboardLinksChanged)
  Q_PROPERTY(int focusedLink READ focusedLink NOTIFY focusedLinkChanged)
  // Off by default. On, the mouse selects (drag, double click a word,
  // triple click a paragraph), the keyboard too once the item has the
  // focus (Shift with the arrows, Home and End; Ctrl+A), Ctrl+C copies as
  // plain text and HTML.
  Q_PROPERTY(bool selectable READ selectable WRITE setSelectable NOTIFY selectableChanged)
  Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
  Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
  Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)
  // The text as a reader sees it (tags left out, entities decoded, line
  // breaks as line feeds): what screen readers read.
  Q_PROPERTY(QString visibleText READ visibleText NOTIFY visibleTextChanged)
  // The laid-out text: its size and number of lines.
  Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY contentSizeChanged)
  Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY contentSizeChanged)
  Q_PROPERTY(int lineCount READ lineCount NOTIFY lineCountChanged)

 public:
  // The enums hold any int: QML writes other types' values into them
  // (Text.Wrap into wrapMode), which the setters turn into their own.
  //
  // Markup: the label's markup (the default). The others by the values of
  // Text's formats, so Text.RichText works as KxLabel.RichText: PlainText,
  // every character as it is; RichText, the HTML a rich-text QLabel reads
  // (StyledText, Text's HTML subset, reads as it); MarkdownText; AutoText,
  // RichText when Qt::mightBeRichText says so, else PlainText.
  enum TextFormat : int {
    PlainText = Qt::PlainText,
    RichText = Qt::RichText,
    AutoText = Qt::AutoText,
    MarkdownText = Qt::MarkdownText,
    StyledText = 4,
    Markup = 0x100
  };
  Q_ENUM(TextFormat)
  // NoWrap (the default): lines break only at <br> and at maxWidth.
  // WordWrap: also at the item's width. Text's other wrap modes act as
  // WordWrap.
  enum WrapMode : int { NoWrap = 0, WordWrap = 1 };
  Q_ENUM(WrapMode)
  // By Qt's values, as Text's: Text.AlignRight works as KxLabel.AlignRight.
  enum HAlignment : int { AlignLeft = Qt::AlignLeft, AlignRight = Qt::AlignRight, AlignHCenter = Qt::AlignHCenter };
  Q_ENUM(HAlignment)
  enum VAlignment : int { AlignTop = Qt::AlignTop, AlignBottom = Qt::AlignBottom, AlignVCenter = Qt::AlignVCenter };
  Q_ENUM(VAlignment)

  explicit TKxLabelItem(QQuickItem* Parent = nullptr);
  ~TKxLabelItem() override;

  QString text() const;
  void setText(const QString& Text);
  TextFormat textFormat() const;
  void setTextFormat(TextFormat Format);
  QFont font() const;
  void setFont(const QFont& Font);
  QColor color() const;
  void setColor(const QColor& Color);
  void resetColor();
  WrapMode wrapMode() const;
  void setWrapMode(WrapMode Mode);
  int maxWidth() const;
  void setMaxWidth(int Width);
  HAlignment horizontalAlignment() const;
  void setHorizontalAlignment(HAlignment Alignment);
  VAlignment verticalAlignment() const;
  void setVerticalAlignment(VAlignment Alignment);
  Qt::LayoutDirection textDirection() const;
  void setTextDirection(Qt::LayoutDirection Direction);
  void resetTextDirection() { setTextDirection(Qt::LayoutDirectionAuto); }
  bool compressSpaces() const;
  void setCompressSpaces(bool On);
  int tabWidth() const;
  void setTabWidth(int Spaces);
  QColor linkColor() const;
  void setLinkColor(const QColor& Color);
  QColor linkHoverColor() const;
  void setLinkHoverColor(const QColor& Color);
  // The fonts links are drawn in; the attributes set in them (QML's font
  // values and QFont mark what is set) stay, the rest follows font.
  QFont linkFont() const;
  void setLinkFont(const QFont& Font);
  void resetLinkFont();
  QFont linkHoverFont() const;
  void setLinkHoverFont(const QFont& Font);
  void resetLinkHoverFont();

  int linkCount() const;
  QString hoveredLink() const;
  int hoveredLinkIndex() const;
  bool keyboardLinks() const;
  void setKeyboardLinks(bool On);
  int focusedLink() const;
  bool selectable() const;
  void setSelectable(bool On);
  QString selectedText() const;
  // Positions in the text as copying gives it (UTF-16 code units); both
  // are the caret's when nothing is selected.
  int selectionStart() const;
  int selectionEnd() const;
  QString visibleText() const;
  qreal contentWidth() const;
  qreal contentHeight() const;
  int lineCount() const;

  // The text of link Index; "" when there is none.
  Q_INVOKABLE QString linkText(int Index) const;
  // The address of link Index as the text gives it (an href of HTML or
  // Markdown); "" for the markup's links, which have none.
  Q_INVOKABLE QString linkTarget(int Index) const;
  // What linkActivated, linkHovered, hoveredLink and linkAt carry: the
  // link's address, or its text when it has none.
  Q_INVOKABLE QString linkAddress(int Index) const;
  // The link at a point in the item's coordinates: its address ("" for
  // none, as Text's linkAt) or its number (0 for none).
  Q_INVOKABLE QString linkAt(qreal X, qreal Y) const;
  Q_INVOKABLE int linkIndexAt(qreal X, qreal Y) const;
  // The area link Index covers in the item's coordinates (the bounding
  // rectangle of its boxes); empty when none of it shows.
  Q_INVOKABLE QRectF linkRect(int Index) const;
  // Reports link Index as a click on it would; false when there is none.
  Q_INVOKABLE bool activateLink(int Index);
  // Selecting from code (selectable on): Start and End are positions as
  // selectionStart gives them.
  Q_INVOKABLE void select(int Start, int End);
  Q_INVOKABLE void selectAll();
  Q_INVOKABLE void deselect();
  // The selection on the clipboard, as plain text and as HTML that keeps
  // its look; the HTML alone.
  Q_INVOKABLE void copy() const;
  Q_INVOKABLE QString selectedHtml() const;

 signals:
  void textChanged();
  void textFormatChanged();
  void fontChanged();
  void colorChanged();
  void wrapModeChanged();
  void maxWidthChanged();
  void horizontalAlignmentChanged();
  void verticalAlignmentChanged();
  void textDirectionChanged();
  void compressSpacesChanged();
  void tabWidthChanged();
  void linkColorChanged();
  void linkHoverColorChanged();
  void linkFontChanged();
  void linkHoverFontChanged();
  void linkCountChanged();
  void hoveredLinkChanged();
  void keyboardLinksChanged();
  void focusedLinkChanged();
  void selectableChanged();
  void selectionChanged();
  void visibleTextChanged();
  void contentSizeChanged();
  void lineCountChanged();

  // A left press and release on the same link, or Enter or Space on the
  // focused link: its number and text. linkActivated follows with its
  // address (linkAddress), as Text's does.
  void linkClicked(int index, const QString& text);
  void linkActivated(const QString& link);
  // The mouse moved onto a link; "" when it left the links.
  void linkHovered(const QString& link);

 protected:
  void classBegin() override;
  void componentComplete() override;
  void geometryChange(const QRectF& NewGeometry, const QRectF& OldGeometry) override;
  void itemChange(ItemChange Change, const ItemChangeData& Value) override;
  void updatePolish() override;
  QSGNode* updatePaintNode(QSGNode* Old, UpdatePaintNodeData* Data) override;

  void hoverEnterEvent(QHoverEvent* Event) override;
  void hoverMoveEvent(QHoverEvent* Event) override;
  void hoverLeaveEvent(QHoverEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseUngrabEvent() override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

 private:
  friend class TKxLabelItemPrivate;
  std::unique_ptr<TKxLabelItemPrivate> d;
};

}  // namespace kxqt
