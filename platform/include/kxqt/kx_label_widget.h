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
// Painting goes to an off-screen image of the exposed area, which is then
// copied to the widget in one piece: no erase, no flicker.
#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "kxlabel/label.h"
#include "kxqt/kx_appearance.h"
#include "kxqt/kx_canvas.h"
#include "kxqt/kx_measurer.h"

namespace kxqt {

// Alignment inside the parent's contents rectangle, applied when set and
// whenever the parent is resized: alTop gives the label that rectangle's
// top edge and full width, alClient the whole rectangle. The bounds go
// through SetBounds, so the label's own rules still apply afterwards: a new
// width lays out, and the laid-out height (or, with AutoSizeWidth, width)
// replaces the given one until the parent is resized again.
enum TAlign : std::uint8_t { alNone = 0, alTop = 1, alClient = 5 };

class TKxLabel : public QWidget, public IKxAppearance {
  Q_OBJECT
  Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
  Q_PROPERTY(QByteArray captionUTF8 READ CaptionUTF8 WRITE SetCaptionUTF8)
  Q_PROPERTY(bool autoSizeWidth READ AutoSizeWidth WRITE SetAutoSizeWidth)
  Q_PROPERTY(bool autoSizeHeight READ AutoSizeHeight WRITE SetAutoSizeHeight)
  Q_PROPERTY(bool compressSpaces READ CompressSpaces WRITE SetCompressSpaces)
  Q_PROPERTY(int tabWidth READ TabWidth WRITE SetTabWidth)
  Q_PROPERTY(int maxWidth READ MaxWidth WRITE SetMaxWidth)
  Q_PROPERTY(int textHeight READ TextHeight)
  Q_PROPERTY(bool parentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool parentFont READ ParentFont WRITE SetParentFont)

 public:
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
  void SetAutoSizeHeight(bool Value) { FEngine->SetAutoSizeHeight(Value); }
  bool CompressSpaces() const { return FEngine->CompressSpaces(); }
  void SetCompressSpaces(bool Value) { FEngine->SetCompressSpaces(Value); }
  kx::TAlignment TextAlignment() const { return FEngine->TextAlignment(); }
  void SetTextAlignment(kx::TAlignment Value) { FEngine->SetTextAlignment(Value); }
  int TabWidth() const { return FEngine->TabWidth(); }
  void SetTabWidth(int Value) { FEngine->SetTabWidth(Value); }
  int MaxWidth() const { return FEngine->MaxWidth(); }
  void SetMaxWidth(int Value) { FEngine->SetMaxWidth(Value); }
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
  void SetLinkFontNormal(const kx::TFont& Value) { FEngine->SetLinkFontNormal(Value); }
  const kx::TFont& LinkFontHover() const { return FEngine->LinkFontHover(); }
  void SetLinkFontHover(const kx::TFont& Value) { FEngine->SetLinkFontHover(Value); }

  // --- Bounds --------------------------------------------------------------------
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  int Left() const { return FEngine->Left(); }
  int Top() const { return FEngine->Top(); }
  int Width() const { return FEngine->Width(); }
  int Height() const { return FEngine->Height(); }
  void SetLeft(int Value) { FEngine->SetLeft(Value); }
  void SetTop(int Value) { FEngine->SetTop(Value); }
  void SetWidth(int Value) { FEngine->SetWidth(Value); }
  void SetHeight(int Value) { FEngine->SetHeight(Value); }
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

  // --- Events (bound callbacks; the Qt signals below fire right after) ------
  TNotifyEvent OnHeightChanged;
  TNotifyEvent OnWidthChanged;
  // Paints the whole background in place of Color; tested at every paint.
  TOnPaintBackground OnPaintBackground;
  TOnLinkClicked OnLinkClicked;

  // The engine, for inspection; change it only through this widget.
  const kx::TKxLabel& Engine() const { return *FEngine; }
  TQtTextMeasurer& Measurer() { return FMeasurer; }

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

 private:
  class THost;
  friend class THost;

  void ApplyBounds(const kx::TBounds& Bounds);
  void ShowCursor(kx::TCursor Cursor);
  bool OwnVisible() const;
  void GeometryChangedFromOutside();
  void WatchParent();
  void ApplyAlign();
  void TakeParentColor();
  void TakeParentFont();
  void UpdateSizePolicy();

  TQtTextMeasurer FMeasurer;
  std::unique_ptr<THost> FHost;
  kx::TBounds FKnownBounds;  // the bounds the engine last applied
  bool FApplying = false;
  bool FLoading = false;
  bool FParentColor = true;
  bool FParentFont = true;
  bool FClickArmed = false;
  TAlign FAlign = alNone;
  QPointer<QWidget> FWatchedParent;
  QImage FBuffer;
  std::unique_ptr<kx::TKxLabel> FEngine;
};

}  // namespace kxqt
