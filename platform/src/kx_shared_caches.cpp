// SPDX-License-Identifier: MIT
#include "kx_shared_caches.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "kx_harfbuzz.h"

namespace kxqt {
namespace detail {
namespace {

std::size_t Index(TQtGlyphPlacement Placement) { return static_cast<std::size_t>(Placement) & 1; }

struct TThreadCaches {
  std::array<TSharedFonts, 2> Fonts;
  TInkScratch Scratch;
  std::unordered_map<std::string, std::shared_ptr<THbFace>> Faces;
  std::uint64_t FontsGeneration = 1;
  std::size_t Shapes = 0;
  std::size_t ShapedAhead = 0;
  // The application whose font database and screens we follow (the
  // application thread's set only).
  QPointer<QGuiApplication> Followed;
  bool ThreadFollowed = false;
  // The worker thread's end, while the set exists.
  QMetaObject::Connection ThreadEnd;

  TThreadCaches();
  ~TThreadCaches();
  TThreadCaches(const TThreadCaches&) = delete;
  TThreadCaches& operator=(const TThreadCaches&) = delete;

  // The fonts, words, shapes and glyphs. The font files' faces stay: they
  // hold nothing but the files' own tables, as Qt's font engines do.
  void Clear() {
    for (TSharedFonts& F : Fonts) F.Clear();
    Scratch.Reset();
    ++FontsGeneration;
    Shapes = 0;
    ShapedAhead = 0;
  }
  // All of it, when the font files may have changed or Qt goes.
  void ClearAll() {
    Clear();
    Faces.clear();
  }
};

// The thread's set while it exists: Qt reports the end of a thread it did
// not start only after the thread's own objects are gone.
thread_local TThreadCaches* Live = nullptr;

TThreadCaches::TThreadCaches() { Live = this; }

void ClearWithFontFiles() {
  if (Live != nullptr) Live->ClearAll();
}
TThreadCaches::~TThreadCaches() {
  Live = nullptr;
  // A thread Qt did not start ends its Qt side only after this set is gone;
  // nothing may stay connected to it from here.
  if (ThreadEnd) QObject::disconnect(ThreadEnd);
}

void ClearOnScreenChange(QScreen* Screen) {
  QObject::connect(Screen, &QScreen::logicalDotsPerInchChanged, qGuiApp, [] { ClearSharedTextCaches(); });
}

// Everything measured may change when fonts come or go, or when a screen
// comes, goes or changes its resolution (Qt picks hinting by the screens).
// The set is emptied before the application object goes too: fonts must
// not outlive it.
void Follow(TThreadCaches& Set) {
  Set.Followed = qGuiApp;
  const auto Clear = [] { ClearSharedTextCaches(); };
  QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { ClearWithFontFiles(); });
  QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp, [](QScreen* Screen) {
    ClearSharedTextCaches();
    ClearOnScreenChange(Screen);
  });
  QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, qGuiApp, Clear);
  QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, qGuiApp, Clear);
  for (QScreen* Screen : QGuiApplication::screens()) ClearOnScreenChange(Screen);
  qAddPostRoutine([] { ClearWithFontFiles(); });
}

// A worker thread's set goes when its QThread finishes, while the thread's
// own font engines still exist; threads Qt did not start drop theirs when
// they end, before Qt's data of the thread goes.
void FollowThread(TThreadCaches& Set) {
  Set.ThreadFollowed = true;
  QThread* Thread = QThread::currentThread();
  if (qGuiApp != nullptr && Thread == qGuiApp->thread()) return;
  Set.ThreadEnd = QObject::connect(Thread, &QThread::finished, [] {
    if (Live != nullptr) Live->ClearAll();
  });
}

TThreadCaches& Caches() {
  thread_local TThreadCaches Set;
  QGuiApplication* App = qGuiApp;
  if (App != nullptr && Set.Followed != App && !QCoreApplication::closingDown() &&
      QThread::currentThread() == App->thread())
    Follow(Set);
  if (!Set.ThreadFollowed) FollowThread(Set);
  return Set;
}

}  // namespace

std::size_t TSharedFonts::TKeyHash::operator()(const TKey& K) const noexcept {
  std::size_t H = std::hash<std::string>{}(K.Name);
  H ^= (static_cast<std::size_t>(K.PixelSize) << 8 | K.Style) + 0x9E3779B97F4A7C15ull + (H << 6) + (H >> 2);
  return H;
}

std::shared_ptr<const TQtFontEntry> TSharedFonts::Get(const kx::TFont& Font, int PixelSize, TQtGlyphPlacement Placement,
                                                      bool& Built) {
  TKey Key{Font.Name, PixelSize, Font.Style};
  auto It = FEntries.find(Key);
  Built = It == FEntries.end();
  if (Built) {
    // Entries are shared: whoever holds one keeps it when the set starts over.
    if (FEntries.size() >= TQtFontCache::kMaxEntries) Clear();
    It = FEntries.emplace(std::move(Key), std::make_shared<const TQtFontEntry>(ToQFont(Font, Placement))).first;
  }
  return It->second;
}

// Their words go with them (an entry a caller holds measures anew).
void TSharedFonts::Clear() {
  ForgetWords();
  FEntries.clear();
  FWords = 0;
  ++FGeneration;
}

void TSharedFonts::ForgetShapes() {
  for (const auto& [Key, Entry] : FEntries) Entry->ForgetShapes();
}

void TSharedFonts::ForgetWords() {
  for (const auto& [Key, Entry] : FEntries) Entry->ForgetWords();
}

void TSharedFonts::NoteWords(std::ptrdiff_t Delta) {
  FWords = Delta >= 0 ? FWords + static_cast<std::size_t>(Delta)
                      : FWords - std::min(FWords, static_cast<std::size_t>(-Delta));
}

// Everything outside FTouched is transparent already, and the last clip
// holds FTouched. It is emptied directly: the raster painter keeps no copy
// of the pixels, and a fill through the painter costs more than a glyph.
QPainter& TInkScratch::Begin(int Width, int Height) {
  if (!FPainter || FImage.width() < Width || FImage.height() < Height) {
    FPainter.reset();
    FImage =
        QImage(std::max(Width, FImage.width()), std::max(Height, FImage.height()), QImage::Format_ARGB32_Premultiplied);
    FImage.fill(Qt::transparent);
    FBits = FImage.bits();
    FStride = FImage.bytesPerLine();
    FTouched = QRect();
    FPainter = std::make_unique<QPainter>(&FImage);
    FPainter->setPen(QPen(QColor(Qt::black)));
  }
  for (int Y = FTouched.top(); Y <= FTouched.bottom(); ++Y)
    std::memset(FBits + static_cast<qsizetype>(Y) * FStride + static_cast<qsizetype>(FTouched.left()) * 4, 0,
                static_cast<std::size_t>(FTouched.width()) * 4);
  FTouched = QRect(0, 0, Width, Height);
  FPainter->setClipRect(FTouched);
  return *FPainter;
}

void TInkScratch::Reset() {
  FPainter.reset();
  FImage = QImage();
  FBits = nullptr;
  FTouched = QRect();
}

TSharedFonts& SharedFonts(TQtGlyphPlacement Placement) { return Caches().Fonts[Index(Placement)]; }
TSharedFonts& SharedFontsOf(const TQtFontEntry& Entry) {
  return SharedFonts(Entry.WholePixels ? TQtGlyphPlacement::WholePixels : TQtGlyphPlacement::QtDefault);
}
TInkScratch& InkScratch() { return Caches().Scratch; }
std::shared_ptr<THbFace>& HarfBuzzFace(const std::string& Key) { return Caches().Faces[Key]; }
std::uint64_t SharedFontsGeneration() { return Caches().FontsGeneration; }

std::size_t ShapedAhead() { return Caches().ShapedAhead; }

void NoteShapedAhead(std::ptrdiff_t Delta) {
  std::size_t& N = Caches().ShapedAhead;
  N = Delta >= 0 ? N + static_cast<std::size_t>(Delta) : N - std::min(N, static_cast<std::size_t>(-Delta));
}

void NoteShapedText() {
  TThreadCaches& Set = Caches();
  if (++Set.Shapes <= kMaxSharedShapes) return;
  for (TSharedFonts& F : Set.Fonts) F.ForgetShapes();
  Set.Shapes = 1;
}

}  // namespace detail

void ClearSharedTextCaches() { detail::Caches().Clear(); }

}  // namespace kxqt
