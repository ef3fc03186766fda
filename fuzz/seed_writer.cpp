// SPDX-License-Identifier: MIT
// Writes the seed corpora of the fuzz targets: the sample captions (the
// test tool's memo and help texts, and the files named on the command
// line) as they are for the markup reader, and each behind a few settings
// headers for build + layout (see fuzz_layout.cpp).
//
//   kxlabel_fuzz_seeds OUT_DIR [CAPTION_FILE...]
//
// creates OUT_DIR/markup and OUT_DIR/layout.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "demo_texts.h"
#include "kxlabel/markup.h"

namespace {

namespace fs = std::filesystem;

// Settings headers (12 bytes each): defaults; a fixed narrow label with
// compressed spaces; auto width with MaxWidth and a larger hover font and
// handlers; a huge TabWidth, centred; a fixed width forced right to left.
const std::vector<std::string> kHeaders = {
    std::string(12, '\0'),
    std::string("\x05\x00\x50\x00\x00\x00\x08\x08\x08\x08\x00\x00", 12),
    std::string("\x80\x45\xC8\x00\x96\x00\x08\x08\x08\x0C\x49\x0A", 12),
    std::string("\x10\x20\x2C\x01\x00\x00\x03\x0A\x0A\x0A\x00\x00", 12),
    std::string("\x01\x00\x78\x00\x00\x00\x08\x08\x08\x08\x00\x20", 12),
};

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
  fs::create_directories(Out / "layout", Error);
  bool Ok = true;
  for (const auto& [Name, Bytes] : Captions) {
    Ok = Write(Out / "markup" / Name, Bytes) && Ok;
    for (std::size_t K = 0; K < kHeaders.size(); ++K)
      Ok = Write(Out / "layout" / (Name + "-" + std::to_string(K)), kHeaders[K] + Bytes) && Ok;
  }
  if (!Ok) {
    std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return 2;
  }
  std::printf("%zu captions written to %s\n", Captions.size(), argv[1]);
  return 0;
}
