// SPDX-License-Identifier: MIT
// kxqt::TKxLabel: the markup label as a Qt widget. It hosts the core engine
// kx::TKxLabel and only forwards: property writes, bounds, paint and mouse
// events go into the engine, and the engine's events come back as bound
// callbacks (with this widget as Sender) and as Qt signals.
//
// Bounds: SetBounds (and Left/Top/Width/Height setters) is the single path
// into the engine's bounds handling. Qt's own moves and resizes (layouts,
// resize(), Align following the parent) arrive as move/resize events and
// are passed to that path once; the engine's own size changes are applied
// with setGeometry and not passed back.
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
// Handlers (the callbacks and the slots of the signals) may change the
// label in any way, and the handlers of mouse events (OnLinkClicked,
// linkClicked, clicked, and the size events that hovering raises) may also
// delete it: nothing of it is touched after that. Deleting it from
// OnPaintBackground, or from a size event that one of its own setters
// raised, would pull it away under that paint or setter: use deleteLater()
// there.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kxlabel/label.h"
#include "kxqt/kx_appearance.h"
#include "kxqt/kx_canvas.h"
#include "kxqt/kx_measurer.h"
#include "kxqt/kx_widgets_export.h"

namespace kxqt {

// Alignment inside the parent's contents rectangle, applied when set and
// whenever the parent is resized: alTop gives the label that rectangle's
// top edge and full width, alClient the whole rectangle. The bounds go
// through SetBounds, so the label's own rules still apply afterwards: a new
// width lays out, and the laid-out height (or, with AutoSizeWidth, width)
// replaces the given one until the parent is resized again.
enum TAlign : std::uint8_t { alNone = 0, alTop = 1, alClient = 5 };

class KX_WIDGETS_EXPORT TKxLabel : public QWidget, public IKxAppearance {
  Q_OBJECT
  // The properties that Qt Designer edits and .ui files store. The setters
  // that uic calls (setCaption, ...) are the Qt-style ones further down.
  Q_PROPERTY(QString caption READ Caption WRITE setCaption)
  // The same text as UTF-8: not offered in Designer, where it would store
  // the caption twice.
  Q_PROPERTY(QByteArray captionUTF8 READ CaptionUTF8 WRITE SetCaptionUTF8 DESIGNABLE false)
  Q_PROPERTY(bool autoSizeWidth READ AutoSizeWidth WRITE setAutoSizeWidth)
  Q_PROPERTY(bool autoSizeHeight READ AutoSizeHeight WRITE setAutoSizeHeight)
  Q_PROPERTY(bool compressSpaces READ CompressSpaces WRITE setCompressSpaces)
  Q_PROPERTY(TTextAlignment textAlignment READ textAlignment WRITE setTextAlignment)
  // Direction of every paragraph: Qt::LayoutDirectionAuto (the default:
  // from the paragraph's first letter of a strong direction),
  // Qt::LeftToRight or Qt::RightToLeft.
  Q_PROPERTY(Qt::LayoutDirection textDirection READ textDirection WRITE setTextDirection RESET resetTextDirection)
  Q_PROPERTY(int tabWidth READ TabWidth WRITE setTabWidth)
  Q_PROPERTY(int maxWidth READ MaxWidth WRITE setMaxWidth)
  Q_PROPERTY(int textHeight READ TextHeight)
  Q_PROPERTY(QColor color READ color WRITE setColor)
  Q_PROPERTY(bool parentColor READ ParentColor WRITE setParentColor)
  Q_PROPERTY(bool parentFont READ ParentFont WRITE setParentFont)
  Q_PROPERTY(bool keyboardLinks READ KeyboardLinks WRITE setKeyboardLinks)

 public:
  // kx::TAlignment for the textAlignment property.
  enum TTextAlignment {
    taLeftJustify = kx::taLeftJustify,
    taRightJustify = kx::taRightJustify,
    taCenter = kx::taCenter,
  };
  Q_ENUM(TTextAlignment)

  using TNotifyEvent = std::function<void(TKxLabel& Sender)>;
  using TOnPaintBackground = std::function<void(TKxLabel& Sender, TQtCanvas& Canvas, int Width, int Height)>;
  using TOnLinkClicked = std::function<void(TKxLabel& Sender, int LinkIndex, QString LinkText)>;

  explicit TKxLabel(QWidget* Parent = nullptr);
  ~TKxLabel() override;

  // --- Caption (UTF-16 and UTF-8) --------------------------------------------
  QString Caption() const;
  void SetCaption(const QString& Value);
  void SetCaption(std::u16string_view Value);
  QByteArray CaptionUTF8() const;
  // Undecodable bytes are kept and the label shows "invalid UTF8".
  void SetCaptionUTF8(const QByteArray& Value);

  // --- Layout properties -------------------------------------------------------
  bool AutoSizeWidth() const { return FEngine->AutoSizeWidth(); }
  void SetAutoSizeWidth(bool Value);
  bool AutoSizeHeight() const { return FEngine->AutoSizeHeight(); }
  void SetAutoSizeHeight(bool Value) { Synced().SetAutoSizeHeight(Value); }
  bool CompressSpaces() const { return FEngine->CompressSpaces(); }
  void SetCompressSpaces(bool Value) { Synced().SetCompressSpaces(Value); }
  kx::TAlignment TextAlignment() const { return FEngine->TextAlignment(); }
  void SetTextAlignment(kx::TAlignment Value) { Synced().SetTextAlignment(Value); }
  kx::TTextDirection TextDirection() const { return FEngine->TextDirection(); }
  void SetTextDirection(kx::TTextDirection Value) { Synced().SetTextDirection(Value); }
  int TabWidth() const { return FEngine->TabWidth(); }
  void SetTabWidth(int Value) { Synced().SetTabWidth(Value); }
  int MaxWidth() const { return FEngine->MaxWidth(); }
  void SetMaxWidth(int Value) { Synced().SetMaxWidth(Value); }
  int TextHeight() const { return FEngine->TextHeight(); }

  // --- Colour and fonts --------------------------------------------------------
  // Color may be a system colour; it resolves through the widget's palette.
  // Setting it turns ParentColor off; ParentColor on takes the parent's.
  kx::TColor Color() const { return FEngine->Color(); }
  void SetColor(kx::TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  // Font of the text outside links. Setting it turns ParentFont off;
  // ParentFont on takes the parent's font now and whenever it changes.
  const kx::TFont& Font() const { return FEngine->Font(); }
  void SetFont(const kx::TFont& Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  const kx::TFont& LinkFontNormal() const { return FEngine->LinkFontNormal(); }
  void SetLinkFontNormal(const kx::TFont& Value) { Synced().SetLinkFontNormal(Value); }
  const kx::TFont& LinkFontHover() const { return FEngine->LinkFontHover(); }
  void SetLinkFontHover(const kx::TFont& Value) { Synced().SetLinkFontHover(Value); }

  // --- Bounds --------------------------------------------------------------------
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  // The control's bounds in its parent, frame included (see TextFrame).
  int Left() const { return FEngine->Left() - FFrame.left(); }
  int Top() const { return FEngine->Top() - FFrame.top(); }
  int Width() const { return FEngine->Width() + FFrame.left() + FFrame.right(); }
  int Height() const { return FEngine->Height() + FFrame.top() + FFrame.bottom(); }
  void SetLeft(int Value) { Synced().SetLeft(Value + FFrame.left()); }
  void SetTop(int Value) { Synced().SetTop(Value + FFrame.top()); }
  void SetWidth(int Value) { Synced().SetWidth(Value - FFrame.left() - FFrame.right()); }
  void SetHeight(int Value) { Synced().SetHeight(Value - FFrame.top() - FFrame.bottom()); }
  // The space between the control's edges and its text: the contents
  // margins (setContentsMargins) plus, where a style sheet rule applies to
  // the label, the rule's border and padding, as a QLabel has them. The
  // text is laid out and painted inside; the automatic size includes it.
  QMargins TextFrame() const { return FFrame; }
  // Where the text's box begins in the control: the engine's coordinates
  // (item and link boxes) plus this are the widget's.
  QPoint TextOrigin() const { return QPoint(FFrame.left(), FFrame.top()); }
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);

  // --- Cursor (the engine's: arrow, or the hand over a link) -------------------
  kx::TCursor Cursor() const { return FEngine->Cursor(); }
  // Lasts until the next mouse move over the label, which sets the arrow or
  // the hand again.
  void SetCursor(kx::TCursor Value) { FEngine->SetCursor(Value); }

  // --- Loading: property writes between these two only store their values;
  // EndLoading rebuilds once. ------------------------------------------------
  void BeginLoading();
  void EndLoading();
  bool IsLoading() const { return FLoading; }

  QString GetLinkText(int LinkIndex) const;

  // --- Keyboard links and accessibility (kx_label_keyboard.cpp) -------------
  // Off by default, and then the label never takes the keyboard focus. On,
  // and while the caption has links, Tab and Shift+Tab reach the links one
  // by one before moving on to the next control, a dotted outline marks the
  // focused link, and Enter or Space report it through OnLinkClicked and
  // linkClicked exactly as a click on it would.
  bool KeyboardLinks() const { return FEngine->KeyboardLinks(); }
  void SetKeyboardLinks(bool Value);
  void setKeyboardLinks(bool Value) { SetKeyboardLinks(Value); }
  // The link that holds the keyboard focus; 0 for none.
  int FocusedLink() const { return FEngine->FocusedLink(); }
  // The numbers of the links that have text, ascending.
  std::vector<int> LinkNumbers() const;
  // The caption as a reader sees it: tags removed, entities decoded, line
  // breaks as line feeds (kx::VisibleText).
  QString VisibleText() const;
  // The area that link N covers in the label's coordinates (the bounding
  // rectangle of its boxes); empty when none of it is laid out.
  QRect LinkBounds(int LinkIndex) const;
  // Reports link N as a click on it would; false when there is no link N.
  bool ActivateLink(int LinkIndex);

  // --- Events (bound callbacks; the Qt signals below fire right after) ------
  TNotifyEvent OnHeightChanged;
  TNotifyEvent OnWidthChanged;
  // Paints the whole background in place of Color; tested at every paint.
  TOnPaintBackground OnPaintBackground;
  TOnLinkClicked OnLinkClicked;

  // The engine, for inspection; change it only through this widget.
  const kx::TKxLabel& Engine() const { return *FEngine; }
  TQtTextMeasurer& Measurer() { return FMeasurer; }

  // --- Qt-style accessors of the properties above, for Designer forms (uic
  // calls set<Property>) and property-based code --------------------------------
  void setCaption(const QString& Value) { SetCaption(Value); }
  void setAutoSizeWidth(bool Value) { SetAutoSizeWidth(Value); }
  void setAutoSizeHeight(bool Value) { SetAutoSizeHeight(Value); }
  void setCompressSpaces(bool Value) { SetCompressSpaces(Value); }
  TTextAlignment textAlignment() const { return static_cast<TTextAlignment>(TextAlignment()); }
  void setTextAlignment(TTextAlignment Value) { SetTextAlignment(static_cast<kx::TAlignment>(Value)); }
  Qt::LayoutDirection textDirection() const;
  void setTextDirection(Qt::LayoutDirection Value);
  void resetTextDirection() { SetTextDirection(kx::tdAuto); }
  void setTabWidth(int Value) { SetTabWidth(Value); }
  void setMaxWidth(int Value) { SetMaxWidth(Value); }
  // Color resolved through the palette; setting it stores an RGB colour.
  QColor color() const;
  void setColor(const QColor& Value);
  void setParentColor(bool Value) { SetParentColor(Value); }
  void setParentFont(bool Value) { SetParentFont(Value); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  kx::TColor KxColor() const override { return Color(); }
  const kx::TFont& KxFont() const override { return Font(); }

 signals:
  void linkClicked(int LinkIndex, const QString& LinkText);
  void heightChanged();
  void widthChanged();
  // A left press and release inside the label (before any link click).
  void clicked();
  // The keyboard focus moved to link LinkIndex (0: off the links).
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
  void leaveEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;

 private:
  class THost;
  friend class THost;

  void ApplyBounds(const kx::TBounds& Bounds);
  // The text's box (what the engine knows as its bounds) for the control's
  // geometry R, and back.
  kx::TBounds TextBoundsOf(const QRect& R) const;
  QRect GeometryOf(const kx::TBounds& Text) const;
  QMargins CurrentTextFrame() const;
  // After the contents margins or the style sheet changed.
  void UpdateTextFrame();
  // Paints what lies around the text: the background colour, or the style
  // sheet's background and border.
  void PaintFrame(QPainter& Painter, bool StyleSheetBackground);
  bool HasStyleSheetBackground() const;
  void ShowCursor(kx::TCursor Cursor);
  bool OwnVisible() const;
  void GeometryChangedFromOutside();
  // The engine, once a geometry change that Qt made while the widget was
  // hidden (which Qt announces with no event) has been passed to it. Every
  // write that may lay out goes through here, so the layout starts from the
  // widget's real bounds.
  kx::TKxLabel& Synced() {
    GeometryChangedFromOutside();
    return *FEngine;
  }
  // Lays the text out again when the screen's device pixel ratio asks for
  // another glyph placement.
  void FollowDevicePixelRatio();
  void WatchParent();
  void ApplyAlign();
  void TakeParentColor();
  void TakeParentFont();
  void UpdateSizePolicy();
  // After the links may have changed (a new caption): the focus policy
  // follows them, and accessibility tools hear of the new text.
  void LinksChanged();
  // Reports a change of the focused link (signal, accessibility).
  void ReportLinkFocus();

  TQtTextMeasurer FMeasurer;
  std::unique_ptr<THost> FHost;
  kx::TBounds FKnownBounds;  // the text's bounds the engine last applied
  QMargins FFrame;
  bool FApplying = false;
  bool FLoading = false;
  bool FParentColor = true;
  bool FParentFont = true;
  bool FClickArmed = false;
  TAlign FAlign = alNone;
  QPointer<QWidget> FWatchedParent;
  QImage FBuffer;
  std::unique_ptr<kx::TKxLabel> FEngine;
  int FReportedFocusedLink = 0;  // the focused link last reported
  int FSavedFocusedLink = 0;     // kept while another window is active
};

}  // namespace kxqt
