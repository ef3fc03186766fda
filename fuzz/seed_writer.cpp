// SPDX-License-Identifier: MIT
// Writes the seed corpora of the fuzz targets: the sample captions (the
// test tool's memo and help texts, and the files named on the command
// line) as they are for the markup reader, each behind a few settings
// headers for build + layout (see fuzz_layout.cpp), each behind a few
// step scripts for the Qt widget (see fuzz_widget.cpp), and each behind the
// mode bytes of the QLabel formats' readers (see fuzz_rich.cpp). Layout and
// widget get a long caption in pieces of a few lines: a run costs time in
// proportion to its caption, and mutations of a short piece find as much in
// far less.
//
//   kxlabel_fuzz_seeds OUT_DIR [CAPTION_FILE...]
//
// creates OUT_DIR/markup, OUT_DIR/rich, OUT_DIR/layout and OUT_DIR/widget.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "demo_texts.h"
#include "kxlabel/markup.h"

namespace {

namespace fs = std::filesystem;

// Settings headers (12 bytes each): defaults; a fixed narrow label with
// compressed spaces; auto width with MaxWidth and a larger hover font and
// handlers; a huge TabWidth, centred; a fixed width forced right to left;
// a fixed narrow width with Unicode line breaking.
const std::vector<std::string> kHeaders = {
    std::string(12, '\0'),
    std::string("\x05\x00\x50\x00\x00\x00\x08\x08\x08\x08\x00\x00", 12),
    std::string("\x80\x45\xC8\x00\x96\x00\x08\x08\x08\x0C\x49\x0A", 12),
    std::string("\x10\x20\x2C\x01\x00\x00\x03\x0A\x0A\x0A\x00\x00", 12),
    std::string("\x01\x00\x78\x00\x00\x00\x08\x08\x08\x08\x00\x20", 12),
    std::string("\x01\x00\x28\x00\x00\x00\x08\x08\x08\x08\x00\x40", 12),
};

// Step scripts of the widget target (see fuzz_widget.cpp): a wrapping label
// as Designer writes it, then painted, hovered, clicked and given a font; an
// auto-sized label with MaxWidth, centred, whose link handler writes the
// caption; writes while loading, right to left, hidden, resized, with
// partly written link fonts.
const std::vector<std::string> kWidgetScripts = {
    std::string("\x08"
                "\x0D\x0A\x0A\x64\x1A"
                "\x00\x00\x00\x00\x00"
                "\x01\x00\x00\x00\x00"
                "\x16\x00\x00\xFF\xFF"
                "\x12\x80\x80\x00\x00"
                "\x11\x80\x80\x00\x00"
                "\x08\x01\x0B\x00\x00"
                "\x17\x32\x32\x3C\x3C"
                "\x81",
                42),
    std::string("\x26"
                "\x00\x00\x00\x00\x00"
                "\x03\x00\x32\x00\x00"
                "\x05\x02\x00\x00\x00"
                "\x15\x00\x00\x00\x00"
                "\x11\x64\x64\x00\x03"
                "\x16\x0A\xC8\x1E\x1E"
                "\x01",
                32),
    std::string("\xC7"
                "\x15\x01\x0D\x32\x14"
                "\x06\x01\x00\x00\x00"
                "\x10\x01\x00\x00\x00"
                "\x0F\x5A\x28\x00\x00"
                "\x09\x05\x0D\x00\x00"
                "\x0A\x04\x14\x00\x00"
                "\x16\x00\x00\xFF\xFF"
                "\x42",
                37),
};

// A caption in pieces of at most kPieceBytes, each cut after a line break
// (or else after a space, or else before a UTF-8 lead byte).
constexpr std::size_t kPieceBytes = 512;

std::vector<std::string> Pieces(const std::string& Caption) {
  std::vector<std::string> Out;
  std::size_t At = 0;
  while (Caption.size() - At > kPieceBytes) {
    const std::string_view Window(Caption.data() + At, kPieceBytes);
    std::size_t Cut = Window.rfind("<br>");
    if (Cut != std::string_view::npos && Cut > 0) {
      Cut += 4;
    } else if ((Cut = Window.rfind(' ')) != std::string_view::npos && Cut > 0) {
      Cut += 1;
    } else {
      Cut = kPieceBytes;
      while (Cut > 1 && (static_cast<unsigned char>(Window[Cut]) & 0xC0) == 0x80) --Cut;
    }
    Out.emplace_back(Window.substr(0, Cut));
    At += Cut;
  }
  Out.push_back(Caption.substr(At));
  return Out;
}
// Mode bytes of the rich target: HTML, Markdown and plain text; HTML with
// mnemonics in a narrow label.
const std::vector<std::string> kRichModes = {std::string(1, '\x00'), std::string(1, '\x01'), std::string(1, '\x02'),
                                             std::string(1, '\x0C')};

bool Write(const fs::path& Path, const std::string& Bytes) {
  std::ofstream Out(Path, std::ios::binary);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  return static_cast<bool>(Out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR [CAPTION_FILE...]\n", argv[0]);
    return 2;
  }
  const fs::path Out(argv[1]);
  std::vector<std::pair<std::string, std::string>> Captions = {
      {"memo-text", kx::WideToUtf8(kxdemo::MemoText())},
      {"help-text", kx::WideToUtf8(kxdemo::HelpText())},
  };
  for (int I = 2; I < argc; ++I) {
    std::ifstream In(argv[I], std::ios::binary);
    if (!In) {
      std::fprintf(stderr, "%s: cannot read\n", argv[I]);
      return 2;
    }
    Captions.emplace_back(fs::path(argv[I]).filename().string(),
                          std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()));
  }
  std::error_code Error;
  fs::create_directories(Out / "markup", Error);
  fs::create_directories(Out / "rich", Error);
  fs::create_directories(Out / "layout", Error);
  fs::create_directories(Out / "widget", Error);
  bool Ok = true;
  for (const auto& [Name, Bytes] : Captions) {
    Ok = Write(Out / "markup" / Name, Bytes) && Ok;
    for (std::size_t K = 0; K < kRichModes.size(); ++K)
      Ok = Write(Out / "rich" / (Name + "-" + std::to_string(K)), kRichModes[K] + Bytes) && Ok;
    const std::vector<std::string> Parts = Pieces(Bytes);
    for (std::size_t P = 0; P < Parts.size(); ++P) {
      const std::string Stem = Parts.size() == 1 ? Name : Name + "-" + std::to_string(P);
      // Every piece behind one header or script, in turn.
      const std::string& Header = kHeaders[P % kHeaders.size()];
      const std::string& Script = kWidgetScripts[P % kWidgetScripts.size()];
      if (Parts.size() == 1) {
        for (std::size_t K = 0; K < kHeaders.size(); ++K)
          Ok = Write(Out / "layout" / (Stem + "-" + std::to_string(K)), kHeaders[K] + Parts[P]) && Ok;
        for (std::size_t K = 0; K < kWidgetScripts.size(); ++K)
          Ok = Write(Out / "widget" / (Stem + "-" + std::to_string(K)), kWidgetScripts[K] + Parts[P]) && Ok;
      } else {
        Ok = Write(Out / "layout" / Stem, Header + Parts[P]) && Ok;
        Ok = Write(Out / "widget" / Stem, Script + Parts[P]) && Ok;
      }
    }
  }
  if (!Ok) {
    std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return 2;
  }
  std::printf("%zu captions written to %s\n", Captions.size(), argv[1]);
  return 0;
}
