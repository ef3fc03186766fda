// SPDX-License-Identifier: MIT
// Runs a fuzz target over files, for builds without libFuzzer: each
// argument is a file or a directory whose files (not subdirectories) are
// read in name order and handed to LLVMFuzzerTestOneInput twice: with the
// sample of checks fuzzing runs, and with every check. A failed check
// aborts; a clean run prints how many inputs it replayed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace {

bool ReadFile(const std::filesystem::path& Path, std::vector<std::uint8_t>& Bytes) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) return false;
  Bytes.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  return !In.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE_OR_DIRECTORY...\n", argv[0]);
    return 2;
  }
  std::vector<std::filesystem::path> Files;
  for (int I = 1; I < argc; ++I) {
    const std::filesystem::path Arg(argv[I]);
    std::error_code Error;
    if (std::filesystem::is_directory(Arg, Error)) {
      std::vector<std::filesystem::path> InDir;
      for (const auto& Entry : std::filesystem::directory_iterator(Arg, Error))
        if (Entry.is_regular_file()) InDir.push_back(Entry.path());
      std::sort(InDir.begin(), InDir.end());
      Files.insert(Files.end(), InDir.begin(), InDir.end());
    } else if (std::filesystem::is_regular_file(Arg, Error)) {
      Files.push_back(Arg);
    } else {
      std::fprintf(stderr, "%s: no such file or directory\n", argv[I]);
      return 2;
    }
  }
  std::vector<std::uint8_t> Bytes;
  for (const auto& File : Files) {
    if (!ReadFile(File, Bytes)) {
      std::fprintf(stderr, "%s: cannot read\n", File.string().c_str());
      return 2;
    }
    std::fprintf(stderr, "replaying %s (%zu bytes)\n", File.string().c_str(), Bytes.size());
    kxfuzz::EveryCheck() = false;  // as fuzzing runs it
    LLVMFuzzerTestOneInput(Bytes.data(), Bytes.size());
    kxfuzz::EveryCheck() = true;  // as it was found
    LLVMFuzzerTestOneInput(Bytes.data(), Bytes.size());
  }
  std::printf("replayed %zu inputs\n", Files.size());
  return 0;
}
