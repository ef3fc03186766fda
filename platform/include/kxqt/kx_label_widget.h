// SPDX-License-Identifier: MIT
// kxqt::TKxLabel: the markup label as a Qt widget. It hosts the label
// engine and only forwards: property writes, geometry, paint and mouse
// events go into the engine, and the engine's events come back as signals.
//
// Geometry. Qt's own setters (move, resize, setGeometry, layouts) place the
// label. The label then sizes itself from its text: the height always, the
// width with autoSizeWidth. A label with autoSizeWidth off keeps the width
// it was last given from outside, whatever order its properties were set
// in, so a form built by uic or QUiLoader looks as designed. In layouts it
// behaves like a word-wrapping QLabel: hasHeightForWidth(), and size hints
// that depend on the text alone.
//
// Painting onto pixels (the screen, images) goes through off-screen tiles
// of the label's picture that are copied whole: no erase, no flicker, and
// a pixel is the same whatever area is repainted. Onto other devices (PDF,
// SVG, printers, pictures) the label draws straight, text as text.
//
// The text is laid out for the device pixel ratio of the label's screen
// (see TQtGlyphPlacement): at 1 glyph advances are whole pixels; above,
// glyphs sit where Qt's own text drawing puts them at that ratio.
//
// Signal handlers may change the label in any way, and the handlers of
// mouse and keyboard signals (linkClicked, linkActivated, clicked, mouseUp,
// and the size signals that hovering raises) may also delete it: nothing of
// it is touched after that. Deleting it from paintBackground, or from a size
// signal that one of its own setters raised, would pull it away under that
// paint or setter: use deleteLater() there.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

#include "kxqt/kx_appearance.h"
#include "kxqt/kx_widgets_export.h"

class QMenu;
class QPainter;

namespace kxqt {

class TKxLabelPrivate;

class KX_WIDGETS_EXPORT TKxLabel : public QWidget, public IKxAppearance {
  Q_OBJECT
  // The caption markup. Designer edits and .ui files store it as caption;
  // text and captionUTF8 are other views of the same value.
  Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY captionChanged DESIGNABLE false STORED false)
  Q_PROPERTY(
      QByteArray captionUTF8 READ captionUTF8 WRITE setCaptionUTF8 NOTIFY captionChanged DESIGNABLE false STORED false)
  Q_PROPERTY(bool autoSizeWidth READ autoSizeWidth WRITE setAutoSizeWidth NOTIFY autoSizeWidthChanged)
  Q_PROPERTY(bool autoSizeHeight READ autoSizeHeight WRITE setAutoSizeHeight NOTIFY autoSizeHeightChanged)
  Q_PROPERTY(int maxWidth READ maxWidth WRITE setMaxWidth NOTIFY maxWidthChanged)
  Q_PROPERTY(bool compressSpaces READ compressSpaces WRITE setCompressSpaces NOTIFY compressSpacesChanged)
  Q_PROPERTY(Qt::Alignment textAlignment READ textAlignment WRITE setTextAlignment NOTIFY textAlignmentChanged)
  Q_PROPERTY(Qt::LayoutDirection textDirection READ textDirection WRITE setTextDirection RESET resetTextDirection NOTIFY
                 textDirectionChanged)
  Q_PROPERTY(int tabWidth READ tabWidth WRITE setTabWidth NOTIFY tabWidthChanged)
  Q_PROPERTY(LineBreaking lineBreaking READ lineBreaking WRITE setLineBreaking NOTIFY lineBreakingChanged)
  Q_PROPERTY(int textHeight READ textHeight NOTIFY heightChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor NOTIFY colorChanged)
  Q_PROPERTY(bool parentColor READ parentColor WRITE setParentColor NOTIFY parentColorChanged)
  Q_PROPERTY(bool parentFont READ parentFont WRITE setParentFont NOTIFY parentFontChanged)
  Q_PROPERTY(QFont linkFontNormal READ linkFontNormal WRITE setLinkFontNormal RESET resetLinkFontNormal NOTIFY
                 linkFontNormalChanged)
  Q_PROPERTY(QFont linkFontHover READ linkFontHover WRITE setLinkFontHover RESET resetLinkFontHover NOTIFY
                 linkFontHoverChanged)
  Q_PROPERTY(QColor linkColorNormal READ linkColorNormal WRITE setLinkColorNormal NOTIFY linkColorNormalChanged)
  Q_PROPERTY(QColor linkColorHover READ linkColorHover WRITE setLinkColorHover NOTIFY linkColorHoverChanged)
  Q_PROPERTY(bool keyboardLinks READ keyboardLinks WRITE setKeyboardLinks NOTIFY keyboardLinksChanged)
  Q_PROPERTY(int focusedLink READ focusedLink NOTIFY focusedLinkChanged)
  Q_PROPERTY(bool selectable READ selectable WRITE setSelectable NOTIFY selectableChanged)
  Q_PROPERTY(Align align READ align WRITE setAlign NOTIFY alignChanged)

 public:
  // Placement inside the parent's contents rectangle, applied when set and
  // whenever the parent is resized: AlignTop gives the label that
  // rectangle's top edge and full width, AlignClient the whole rectangle.
  // The label's own sizing still applies afterwards.
  enum Align { AlignNone = 0, AlignTop = 1, AlignClient = 5 };
  Q_ENUM(Align)
  // Where lines may break: WhiteSpaceBreaking (the default) at white space
  // and where the text asks for it (scripts written without spaces, zero
  // width spaces, soft hyphens); UnicodeBreaking wherever the Unicode line
  // breaking rules allow, as QLabel and browsers break, a word wider than
  // the label breaking between characters (kx::TLineBreaking).
  enum LineBreaking { WhiteSpaceBreaking = 0, UnicodeBreaking = 1 };
  Q_ENUM(LineBreaking)

  explicit TKxLabel(QWidget* Parent = nullptr);
  explicit TKxLabel(const QString& Caption, QWidget* Parent = nullptr);
  ~TKxLabel() override;

  // --- Caption ----------------------------------------------------------------
  QString caption() const;
  void setCaption(const QString& Value);
  // The same as caption, under the name QLabel users know.
  QString text() const { return caption(); }
  void setText(const QString& Value) { setCaption(Value); }
  // The caption as UTF-8. Bytes that are not valid UTF-8 are kept, and the
  // label shows "invalid UTF8".
  QByteArray captionUTF8() const;
  void setCaptionUTF8(const QByteArray& Value);

  // --- Layout properties ---------------------------------------------------
  // On (the default), the width follows the text, up to maxWidth; off, the
  // text wraps at the width the label was given.
  bool autoSizeWidth() const;
  void setAutoSizeWidth(bool Value);
  // Whether textHeight follows the text; the height follows it either way.
  bool autoSizeHeight() const;
  void setAutoSizeHeight(bool Value);
  // With autoSizeWidth, the width at which the text wraps (0: none); a word
  // wider than it is shortened with "...".
  int maxWidth() const;
  void setMaxWidth(int Value);
  bool compressSpaces() const;
  void setCompressSpaces(bool Value);
  // The horizontal part alone counts: Qt::AlignRight, Qt::AlignHCenter, or
  // anything else for left; reads back as one of Qt::AlignLeft,
  // Qt::AlignRight and Qt::AlignHCenter. In a right-to-left paragraph left
  // means its start (the right edge) and right its end, as in Qt.
  Qt::Alignment textAlignment() const;
  void setTextAlignment(Qt::Alignment Value);
  // Direction of every paragraph: Qt::LayoutDirectionAuto (the default:
  // from the paragraph's first letter of a strong direction),
  // Qt::LeftToRight or Qt::RightToLeft.
  Qt::LayoutDirection textDirection() const;
  void setTextDirection(Qt::LayoutDirection Value);
  void resetTextDirection() { setTextDirection(Qt::LayoutDirectionAuto); }
  // The number of spaces a tab character in white space stands for.
  int tabWidth() const;
  void setTabWidth(int Value);
  LineBreaking lineBreaking() const;
  void setLineBreaking(LineBreaking Value);
  // The text height of the last layout that changed the height with
  // autoSizeHeight on.
  int textHeight() const;

  // --- Colours and fonts -----------------------------------------------------
  // The background, resolved through the palette. Setting it turns
  // parentColor off; parentColor on takes the parent's colour now and
  // whenever it changes. resetColor goes back to what a new label has:
  // parentColor on, or without a parent the window system colour, which
  // follows the palette.
  QColor color() const;
  void setColor(const QColor& Value);
  void resetColor();
  bool parentColor() const;
  void setParentColor(bool Value);
  // The text font is Qt's font property. parentFont (on by default) takes
  // the parent's font now and whenever it changes; setFont turns it off.
  bool parentFont() const;
  void setParentFont(bool Value);
  // The fonts of links, normal and under the mouse. They follow the text
  // font (name and size, its styles left out) with their own styles: none
  // for the normal font, underlined for the hover font. Attributes set in a
  // written font stay as written; the others still follow. The reset
  // functions make a link font follow the text font wholly again.
  QFont linkFontNormal() const;
  void setLinkFontNormal(const QFont& Value);
  void resetLinkFontNormal();
  QFont linkFontHover() const;
  void setLinkFontHover(const QFont& Value);
  void resetLinkFontHover();
  // The colours of links, blue and, under the mouse, red by default.
  QColor linkColorNormal() const;
  void setLinkColorNormal(const QColor& Value);
  QColor linkColorHover() const;
  void setLinkColorHover(const QColor& Value);

  Align align() const;
  void setAlign(Align Value);

  // --- Links ---------------------------------------------------------------------
  // The text of link N (its words and the white space between them); empty
  // when there is no link N. Links count from 1.
  QString linkText(int LinkIndex) const;
  // The numbers of the links that have text, ascending.
  QList<int> linkNumbers() const;
  // The area that link N covers (the bounding rectangle of its boxes); empty
  // when none of it is laid out.
  QRect linkBounds(int LinkIndex) const;
  // Reports link N as a click on it would; false when there is no link N.
  bool activateLink(int LinkIndex);
  // The caption as a reader sees it: tags removed, entities decoded, line
  // breaks as line feeds.
  QString visibleText() const;

  // Off by default, and then the label never takes the keyboard focus. On,
  // and while the caption has links, Tab and Shift+Tab reach the links one
  // by one before moving on to the next control, a dotted outline marks the
  // focused link, and Enter or Space report it as a click on it would.
  bool keyboardLinks() const;
  void setKeyboardLinks(bool Value);
  // The link that holds the keyboard focus; 0 for none.
  int focusedLink() const;

  // --- Selecting text ------------------------------------------------------------
  // Off by default. On, the mouse selects text (press and drag, a double
  // click a word, a triple click a paragraph; a click on a link without a
  // drag still clicks it), the keyboard too once the label has the focus
  // (Shift with the arrows, Home and End; Ctrl+A), Ctrl+C and the context
  // menu copy the selection as plain text and as HTML that keeps its look,
  // and the selection shows in the palette's Highlight and HighlightedText.
  bool selectable() const;
  void setSelectable(bool Value);
  bool hasSelectedText() const;
  // The selection as plain text (markup removed, entities decoded, <br> as
  // a line feed, white space as shown) and as an HTML fragment.
  QString selectedText() const;
  QString selectedHtml() const;
  // The selection as positions in the label's text (see kx::TKxLabel);
  // -1 when nothing is selected.
  int selectionStart() const;
  void setSelection(int Start, int Length);
  void selectAll();
  // Puts the selection on the clipboard, in both flavours.
  void copy() const;
  // The menu a right click on a selectable label shows at Position (in the
  // label's coordinates): Copy, Select All, and Copy Link Text over a link.
  // For an application's own context menu that keeps these entries; the
  // caller owns the menu. Null when the label is not selectable.
  QMenu* createStandardContextMenu(const QPoint& Position);

  // --- Loading ---------------------------------------------------------------------
  // Between these two, property writes only store their values and
  // endLoading() builds and lays out once: for setting many properties of a
  // label that is already shown.
  void beginLoading();
  void endLoading();
  bool isLoading() const;

  // --- Size hints ------------------------------------------------------------------
  // With autoSizeWidth: the size the text gives (maxWidth respected), size
  // policy Fixed. Without: as a word-wrapping QLabel's, from the text alone,
  // size policy Preferred with height for width.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int Width) const override;

  kx::TColor KxColor() const override;
  const kx::TFont& KxFont() const override;

 signals:
  void captionChanged(const QString& Caption);
  void autoSizeWidthChanged(bool AutoSizeWidth);
  void autoSizeHeightChanged(bool AutoSizeHeight);
  void maxWidthChanged(int MaxWidth);
  void compressSpacesChanged(bool CompressSpaces);
  void textAlignmentChanged(Qt::Alignment TextAlignment);
  void textDirectionChanged(Qt::LayoutDirection TextDirection);
  void tabWidthChanged(int TabWidth);
  void lineBreakingChanged(kxqt::TKxLabel::LineBreaking LineBreaking);
  void colorChanged(const QColor& Color);
  void parentColorChanged(bool ParentColor);
  void parentFontChanged(bool ParentFont);
  void linkFontNormalChanged(const QFont& Font);
  void linkFontHoverChanged(const QFont& Font);
  void linkColorNormalChanged(const QColor& Color);
  void linkColorHoverChanged(const QColor& Color);
  void keyboardLinksChanged(bool KeyboardLinks);
  void alignChanged(kxqt::TKxLabel::Align Align);
  void selectableChanged(bool Selectable);
  // The selected text changed (also to nothing).
  void selectionChanged();

  // The layout changed the height (and textHeight with it).
  void heightChanged();
  // The layout changed the width (autoSizeWidth), or it was changed from
  // outside.
  void widthChanged();
  // The left button went down and came up on the same word of a link, or
  // Enter or Space on the focused link. linkActivated follows with the same
  // text.
  void linkClicked(int LinkIndex, const QString& LinkText);
  void linkActivated(const QString& LinkText);
  // The mouse moved onto link N; (0, "") when it left the links.
  void linkHovered(int LinkIndex, const QString& LinkText);
  // A left press and release inside the label, before any link click.
  void clicked();
  // Every mouse press, move and release over the label (and, while a button
  // is held, outside it), after the label's own handling.
  void mouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, const QPoint& Position);
  void mouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers, const QPoint& Position);
  void mouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, const QPoint& Position);
  // Connected, it paints the whole background at every paint in place of
  // color: Painter draws in the coordinates of the text's box (the label's
  // own unless contents margins or a style sheet frame the text), Width x
  // Height; its state is restored afterwards.
  void paintBackground(QPainter* Painter, int Width, int Height);
  // The keyboard focus moved to link N (0: off the links).
  void focusedLinkChanged(int LinkIndex);

 protected:
  bool event(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void moveEvent(QMoveEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;
  void connectNotify(const QMetaMethod& Signal) override;
  void disconnectNotify(const QMetaMethod& Signal) override;

 private:
  friend class TKxLabelPrivate;
  std::unique_ptr<TKxLabelPrivate> d;
};

}  // namespace kxqt
