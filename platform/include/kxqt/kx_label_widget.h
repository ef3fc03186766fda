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
// Text formats. The caption is the label's own markup unless textFormat
// says otherwise: Qt::RichText reads the HTML subset QLabel's rich text
// labels use, Qt::PlainText shows the text as it is, Qt::MarkdownText reads
// Markdown and Qt::AutoText chooses between rich and plain text as a QLabel
// does (Qt::mightBeRichText). Every format gives the same kind of words, so
// layout, painting, selecting, copying and accessibility behave alike.
//
// QLabel's own API is here under QLabel's names beside the label's (see
// docs/api.md for the table): wordWrap, alignment, textInteractionFlags,
// buddy with '&' mnemonics, margin, indent, clear(), setNum(),
// openExternalLinks, and linkActivated(QString) and linkHovered(QString)
// with a link's target.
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

#include <functional>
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
  // QLabel's.
  Q_PROPERTY(
      Qt::TextFormat textFormat READ textFormat WRITE setTextFormat RESET resetTextFormat NOTIFY textFormatChanged)
  Q_PROPERTY(bool markupText READ markupText WRITE setMarkupText NOTIFY markupTextChanged)
  Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap NOTIFY wordWrapChanged DESIGNABLE false STORED false)
  Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
  Q_PROPERTY(int margin READ margin WRITE setMargin NOTIFY marginChanged)
  Q_PROPERTY(int indent READ indent WRITE setIndent NOTIFY indentChanged)
  Q_PROPERTY(bool openExternalLinks READ openExternalLinks WRITE setOpenExternalLinks NOTIFY openExternalLinksChanged)
  Q_PROPERTY(Qt::TextInteractionFlags textInteractionFlags READ textInteractionFlags WRITE setTextInteractionFlags
                 NOTIFY textInteractionFlagsChanged)
  Q_PROPERTY(bool hasSelectedText READ hasSelectedText NOTIFY selectionChanged)
  Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
  // Tool tips with the target of the link under the mouse.
  Q_PROPERTY(bool linkToolTips READ linkToolTips WRITE setLinkToolTips NOTIFY linkToolTipsChanged)
  // Links in the palette's Link colour also in the markup (the QLabel
  // formats take it anyway, unless link colours were set).
  Q_PROPERTY(bool paletteLinkColors READ paletteLinkColors WRITE setPaletteLinkColors NOTIFY paletteLinkColorsChanged)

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

  explicit TKxLabel(QWidget* Parent = nullptr, Qt::WindowFlags Flags = {});
  explicit TKxLabel(const QString& Caption, QWidget* Parent = nullptr, Qt::WindowFlags Flags = {});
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
  // How the caption is written. markupText (on by default): the label's own
  // markup, as always. setTextFormat turns it off and reads the caption as
  // a QLabel of that format: Qt::RichText, Qt::PlainText, Qt::MarkdownText
  // or Qt::AutoText (rich text when Qt::mightBeRichText says so, else
  // plain); textFormat is the one last set (Qt::AutoText at first, as
  // QLabel's). resetTextFormat goes back to the markup.
  Qt::TextFormat textFormat() const;
  void setTextFormat(Qt::TextFormat Format);
  void resetTextFormat() { setMarkupText(true); }
  bool markupText() const;
  void setMarkupText(bool On);
  // As QLabel's: no caption (and no mnemonic).
  void clear();
  void setNum(int Number);
  void setNum(double Number);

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

  // --- QLabel's layout names -------------------------------------------------
  // Word wrap is autoSizeWidth off: the text wraps at the width the label is
  // given. Off, the label is as wide as its text.
  bool wordWrap() const { return !autoSizeWidth(); }
  void setWordWrap(bool On) { setAutoSizeWidth(!On); }  // wordWrapChanged comes with autoSizeWidthChanged
  // The horizontal part as textAlignment; the vertical part (Qt::AlignTop,
  // the default, Qt::AlignVCenter or Qt::AlignBottom) places the text when
  // the label is taller than its text.
  Qt::Alignment alignment() const;
  void setAlignment(Qt::Alignment Value);
  // Pixels between the label's edges (inside its contents margins and any
  // style sheet frame) and the text, on every side; 0 by default.
  int margin() const;
  void setMargin(int Value);
  // Pixels the text is kept from the edge it is aligned to (left or right,
  // top or bottom); -1 by default, which is 0 as for a frameless QLabel.
  int indent() const;
  void setIndent(int Value);
  // Qt::TextSelectableByMouse and Qt::TextSelectableByKeyboard are
  // selectable, Qt::LinksAccessibleByKeyboard is keyboardLinks;
  // Qt::LinksAccessibleByMouse (on by default) lets links answer the mouse
  // while the text is not selectable.
  Qt::TextInteractionFlags textInteractionFlags() const;
  void setTextInteractionFlags(Qt::TextInteractionFlags Flags);
  // The widget Alt and the caption's mnemonic letter give the focus to (a
  // button is clicked), as QLabel's buddy: with one, '&' in the QLabel
  // formats underlines the letter after it and "&&" shows one '&'.
  QWidget* buddy() const;
  void setBuddy(QWidget* Buddy);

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
  // The target of link N: what setLinkTarget gave it, else what the
  // resolver gives, else its href (HTML and Markdown); empty when it has
  // none, as a link of the markup has none until given one.
  QString linkTarget(int LinkIndex) const;
  void setLinkTarget(int LinkIndex, const QString& Target);
  // Asked for the target of a link that setLinkTarget gave none, with the
  // link's number and text; an empty answer leaves it to the href.
  using LinkTargetResolver = std::function<QString(int LinkIndex, const QString& LinkText)>;
  void setLinkTargetResolver(LinkTargetResolver Resolver);
  // On, activating a link with a target opens it with
  // QDesktopServices::openUrl instead of emitting linkActivated, as QLabel.
  bool openExternalLinks() const;
  void setOpenExternalLinks(bool Open);
  bool linkToolTips() const;
  void setLinkToolTips(bool Show);
  bool paletteLinkColors() const;
  void setPaletteLinkColors(bool Use);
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
  // caller owns the menu and deletes it when done, as with QLineEdit's (it
  // is the label's child, so one left undeleted goes with the label). Null
  // when the label is not selectable.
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
  // As QLabel's: the link's target, or its text when it has none (not
  // emitted when openExternalLinks opened the target).
  void linkActivated(const QString& Link);
  // The mouse moved onto link N; (0, "") when it left the links.
  void linkHovered(int LinkIndex, const QString& LinkText);
  // As QLabel's: the target (or text) of the link the mouse moved onto; an
  // empty string when it left the links.
  void linkHovered(const QString& Link);
  void textFormatChanged(Qt::TextFormat Format);
  void markupTextChanged(bool MarkupText);
  void wordWrapChanged(bool WordWrap);
  void alignmentChanged(Qt::Alignment Alignment);
  void marginChanged(int Margin);
  void indentChanged(int Indent);
  void openExternalLinksChanged(bool Open);
  void textInteractionFlagsChanged(Qt::TextInteractionFlags Flags);
  void linkToolTipsChanged(bool Show);
  void paletteLinkColorsChanged(bool Use);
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
