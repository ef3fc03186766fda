// SPDX-License-Identifier: MIT
// Reading a caption for kxlabel: from a file or standard input, as raw bytes,
// then decoded to the UTF-16 text the core works on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli_options.h"
#include "kxlabel/types.h"

namespace kxcli {

enum class CaptionEncoding {
  Utf8,     // strict UTF-8; a leading byte-order mark is dropped
  Utf16Le,  // raw UTF-16LE code units; unpaired surrogates pass, a leading U+FEFF is dropped
};

// The name that messages use for Path: "standard input" for "-", else the
// path itself (control characters escaped).
std::string InputDisplayName(const std::string& Path);

// The most bytes kxlabel reads from FILE: beyond, it stops reading and
// fails (a caption this long takes minutes to lay out and gigabytes).
inline constexpr std::size_t kMaxInputBytes = std::size_t{256} << 20;

// Every byte of Path, or of standard input for "-", unchanged (binary mode).
// Throws CliError naming the file when it is missing, a directory,
// unreadable or longer than kMaxInputBytes (a regular file's size is
// looked at before reading).
std::string ReadInputBytes(const std::string& Path);

// Decodes Bytes. Throws CliError "<DisplayName>: ..." for invalid UTF-8 (with
// the byte offset, counted from 0 in the original bytes, BOM included) or for
// an odd number of bytes in UTF-16LE.
std::u16string DecodeCaption(std::string_view Bytes, CaptionEncoding Encoding, std::string_view DisplayName);

// ReadInputBytes followed by DecodeCaption.
std::u16string ReadCaption(const std::string& Path, CaptionEncoding Encoding);

// The help lines of --utf16le, in the option column of every subcommand.
inline constexpr char kCaptionFileHelp[] =
    "  --utf16le            read FILE as UTF-16LE code units (unpaired surrogates\n"
    "                       allowed) instead of UTF-8; a leading byte-order mark is\n"
    "                       dropped either way; FILE may hold at most 256 MiB\n";

// How a caption is written, as --format names it: markup, html, plain or
// markdown. False, Format untouched, for any other name.
bool ParseTextFormat(std::string_view Name, kx::TTextFormat& Format);

inline constexpr char kTextFormatHelp[] =
    "  --format F           how FILE is written: markup (the label's own, the\n"
    "                       default), html, plain or markdown, read as a QLabel\n"
    "                       reads them\n";

// The caption operand that every subcommand takes: FILE ('-' for standard
// input), read as UTF-8 or, with --utf16le, as UTF-16LE, and written in
// the format --format names.
class CaptionFile {
 public:
  // Registers --utf16le on Parser and, unless the subcommand reads
  // --format itself, --format.
  explicit CaptionFile(OptionParser& Parser, bool TakesFormat = true);
  // Takes FILE from the positional arguments Parser left; anything but
  // exactly one is a usage error.
  void TakeOperand(const std::vector<std::string>& Positionals);
  const std::string& Path() const { return Path_; }
  // Reads and decodes FILE (ReadCaption).
  std::u16string Read() const;
  kx::TTextFormat Format() const { return Format_; }
  void SetFormat(kx::TTextFormat Format) { Format_ = Format; }

 private:
  bool Utf16Le_ = false;
  kx::TTextFormat Format_ = kx::tfMarkup;
  std::string Path_;
};

}  // namespace kxcli
