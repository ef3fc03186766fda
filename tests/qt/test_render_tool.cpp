// SPDX-License-Identifier: MIT
// kxlabel's real-font paths, end to end: 'render' writes the PNG that
// 'layout --metrics qt' describes, without a display; bad input is one line
// on standard error and status 2.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "qt_test_util.h"

namespace {

using kxqttest::CountPixels;
using kxtest::CliResult;
using kxtest::RunTool;

const std::string kMemo = kxtest::SourcePath("examples/memo.kxl").string();

// Sets (or, with nullopt, removes) environment variables for the tools run
// while it lives.
class EnvironmentGuard {
 public:
  // The old value is copied into a string before the change, because setenv or unsetenv may
  // invalidate the pointer that getenv returned. Each call adds a record, even for a name that was
  // set before.
  void Set(const char* Name, std::optional<std::string> Value) {
    const char* Old = std::getenv(Name);
    Saved_.push_back({Name, Old != nullptr ? std::optional<std::string>(Old) : std::nullopt});
    if (Value)
      setenv(Name, Value->c_str(), 1);
    else
      unsetenv(Name);
  }
  ~EnvironmentGuard() {
    // Undone newest first: if one name was set twice, its oldest record is applied last, so the
    // value from before the guard is the one that stays.
    for (auto It = Saved_.rbegin(); It != Saved_.rend(); ++It) {
      if (It->second)
        setenv(It->first.c_str(), It->second->c_str(), 1);
      else
        unsetenv(It->first.c_str());
    }
  }

 private:
  // nullopt records a variable that did not exist, which is not the same as one set to an empty
  // string; the destructor unsets the former and restores the latter.
  std::vector<std::pair<std::string, std::optional<std::string>>> Saved_;
};

// "label W H TH" and the box of the first item with the given quoted text,
// from 'layout' output.
struct LayoutFacts {
  QSize Label;
  // Stays null until a match is found; ReadLayout uses that to keep the first match, and callers
  // use it to detect that there was none.
  QRect FirstItem;
};

// Goes by the first word of each line and skips lines of other kinds. An item matches only if its
// line ends with a tab and QuotedText, so the quotes must be part of the argument.
LayoutFacts ReadLayout(const std::string& Out, const std::string& QuotedText) {
  LayoutFacts Facts;
  std::istringstream Lines(Out);
  std::string Line;
  while (std::getline(Lines, Line)) {
    std::istringstream Fields(Line);
    std::string Kind;
    Fields >> Kind;
    if (Kind == "label") {
      int W = 0, H = 0;
      Fields >> W >> H;
      Facts.Label = QSize(W, H);
    } else if (Kind == "item" && Facts.FirstItem.isNull() && Line.ends_with("\t" + QuotedText)) {
      std::string Class;
      int L = 0, T = 0, R = 0, B = 0;
      Fields >> Class >> L >> T >> R >> B;
      // R and B are taken as one past the box, while this QRect constructor includes its second
      // corner. With L = 10 and R = 34 the corner is 33 and width() is 24.
      Facts.FirstItem = QRect(QPoint(L, T), QPoint(R - 1, B - 1));
    }
  }
  return Facts;
}

TEST(RenderTool, PaintsTheQtLayoutIntoAPng) {
  const CliResult Layout = RunTool({"layout", "--metrics", "qt", kMemo});
  ASSERT_EQ(Layout.ExitCode, 0) << Layout.Err;
  const LayoutFacts Facts = ReadLayout(Layout.Out, "\"here\"");
  ASSERT_FALSE(Facts.FirstItem.isNull());
  // Real fonts: Tahoma 8 lines are 13 pixels, not the fixed metrics' guess.
  EXPECT_EQ(Facts.FirstItem.height(), 13);

  kxtest::TempDir Dir;
  const std::string Plain = (Dir.Path() / "plain.png").string();
  const std::string Hover = (Dir.Path() / "hover.png").string();
  // The hover point comes from the layout output, so it follows the installed font's measurements
  // instead of relying on fixed coordinates.
  const QPoint Link = Facts.FirstItem.center();
  const std::string At = std::to_string(Link.x()) + "," + std::to_string(Link.y());
  CliResult R = RunTool({"render", kMemo, "-o", Plain, "--background", "clLime"});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  EXPECT_EQ(R.Out, "");
  R = RunTool({"render", kMemo, "--hover", At, "--output", Hover});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;

  const QImage I(QString::fromStdString(Plain));
  ASSERT_EQ(I.size(), Facts.Label);
  auto Green = [](QRgb P) { return kxqttest::IsExactly(P, Qt::green); };
  // clLime and Qt::green are both pure 0,255,0. Opposite corners show that the background fills
  // the picture to its edges.
  EXPECT_TRUE(Green(I.pixel(0, 0)) && Green(I.pixel(I.width() - 1, I.height() - 1)));
  EXPECT_GT(CountPixels(I, Facts.FirstItem, kxqttest::IsBluish), 3);
  EXPECT_EQ(CountPixels(I, Facts.FirstItem, kxqttest::IsReddish), 0);

  const QImage H(QString::fromStdString(Hover));
  ASSERT_EQ(H.size(), Facts.Label);
  EXPECT_GT(CountPixels(H, Facts.FirstItem, kxqttest::IsReddish), 3);
  // Together with the counts for the plain picture, this shows that hovering replaces the link's
  // blue with red.
  EXPECT_EQ(CountPixels(H, Facts.FirstItem, kxqttest::IsBluish), 0);
}

TEST(RenderTool, NeverNeedsADisplayWhateverTheEnvironmentSays) {
  kxtest::TempDir Dir;
  const std::string Png = (Dir.Path() / "out.png").string();
  struct Case {
    const char* What;
    std::optional<std::string> Platform;
    std::optional<std::string> Display;
  };
  const Case Cases[] = {
      {"no display at all", std::nullopt, std::nullopt},
      {"a display that cannot be reached", std::nullopt, ":987"},
      {"a platform that cannot start", "xcb", ":987"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    // Made anew for each case, so its destructor restores the environment before the next case
    // saves it.
    EnvironmentGuard Env;
    Env.Set("QT_QPA_PLATFORM", C.Platform);
    Env.Set("DISPLAY", C.Display);
    Env.Set("WAYLAND_DISPLAY", std::nullopt);
    // Without this, a picture left by the previous case could satisfy the check below.
    std::filesystem::remove(Png);
    const CliResult R = RunTool({"render", kMemo, "-o", Png});
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_FALSE(QImage(QString::fromStdString(Png)).isNull());
    for (const std::vector<std::string>& Args : std::vector<std::vector<std::string>>{
             {"tokens", kMemo}, {"items", kMemo}, {"layout", kMemo}, {"layout", "--metrics", "qt", kMemo}}) {
      const CliResult L = RunTool(Args);
      EXPECT_EQ(L.ExitCode, 0) << Args[0] << ": " << L.Err;
      EXPECT_EQ(L.Err, "");
    }
  }
}

TEST(RenderTool, WritesToStandardOutput) {
  const CliResult R = RunTool({"render", kMemo, "-o", "-"});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  ASSERT_TRUE(R.Out.starts_with("\x89PNG"));
  QImage I;
  // PNG data contains zero bytes, so the length comes from the string's size and not from a
  // terminator.
  EXPECT_TRUE(I.loadFromData(reinterpret_cast<const uchar*>(R.Out.data()), static_cast<int>(R.Out.size()), "PNG"));
  EXPECT_GT(I.width(), 100);
}

// --format takes the caption's format beside the picture's, in any order.
TEST(RenderTool, ReadsTheCaptionInTheFormatGiven) {
  kxtest::TempDir Dir;
  const std::string Html = Dir.WriteFile("caption.html", "<b>Bold</b> &amp; <a href='https://example.org/'>link</a>");
  const CliResult R = RunTool({"render", "--format", "svg", "--format", "html", Html, "-o", "-"});
  ASSERT_EQ(R.ExitCode, 0) << R.Err;
  EXPECT_NE(R.Out.find(">Bold</text>"), std::string::npos);
  // The caption's entity is read as a plain ampersand, which SVG must escape again; an entity left
  // unread would appear as &amp;amp; here.
  EXPECT_NE(R.Out.find(">&amp;</text>"), std::string::npos);
  EXPECT_EQ(R.Out.find("&lt;b&gt;"), std::string::npos) << "the tags are read, not shown";
}

TEST(RenderTool, BadInputIsOneLineAndStatusTwoAndNoFile) {
  kxtest::TempDir Dir;
  const std::string Png = (Dir.Path() / "out.png").string();
  const std::string Wide = Dir.WriteFile("wide.kxl", "x<t:$FFFF>y");
  // Refused as soon as the text passes the limit ("over"), not laid out.
  std::string Words, Lines;
  // 900,000 characters without a break, and 100,000 breaks: even at one pixel per character or
  // line, both pass 32767.
  for (int I = 0; I < 300000; ++I) Words += "ab ";
  for (int I = 0; I < 100000; ++I) Lines += "x<br>";
  const std::string Long = Dir.WriteFile("long.kxl", Words);
  const std::string Tall = Dir.WriteFile("tall.kxl", Lines);
  struct Case {
    std::vector<std::string> Args;
    // A part of the message that must occur somewhere in it, not the whole text.
    std::string Says;
  };
  const Case Cases[] = {
      {{"render", kMemo}, "missing option -o"},
      {{"render", kMemo, "-o"}, "needs a value"},
      {{"render", "-o", Png}, "missing argument FILE"},
      {{"render", kMemo, "-o", Png, "--background", "clNoSuch"}, "is not a colour"},
      {{"render", kMemo, "-o", Png, "--font", ""}, "needs a font name"},
      {{"render", kMemo, "-o", Png, "--font", "No Such Family"}, "is not installed"},
      {{"render", kMemo, "-o", Png, "--hover", "1"}, "--hover"},
      {{"render", (Dir.Path() / "missing.kxl").string(), "-o", Png}, "cannot open"},
      {{"render", Wide, "-o", Png}, "larger than an image may be"},
      {{"render", Long, "-o", Png}, "the label is over 32767 x "},
      {{"render", Tall, "-o", Png}, " x over 32767 pixels"},
      {{"render", Long, "-o", Png, "--auto-width", "0", "--width", "40000"}, "40000 x (any height)"},
      {{"render", Tall, "-o", Png, "--auto-width", "0", "--width", "20"}, " x over 32767 pixels"},
      {{"render", kMemo, "-o", (Dir.Path() / "no" / "dir.png").string()}, "cannot write"},
      {{"layout", "--metrics", "exact", kMemo}, "is not a kind of metrics"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Args.back());
    const CliResult R = RunTool(C.Args);
    EXPECT_EQ(R.ExitCode, 2);
    EXPECT_EQ(R.Out, "");
    EXPECT_TRUE(R.Err.starts_with("kxlabel: ")) << R.Err;
    // The first newline must also be the last character, so there is exactly one. Empty output
    // would pass this comparison, since both sides become npos, but it fails the prefix check
    // above.
    EXPECT_EQ(R.Err.find('\n'), R.Err.size() - 1) << R.Err;
    EXPECT_NE(R.Err.find(C.Says), std::string::npos) << R.Err;
    // The cases share this path and none may create it, so a file written by one would also fail
    // those after it.
    EXPECT_FALSE(std::filesystem::exists(Png));
  }
}

}  // namespace
