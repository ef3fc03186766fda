// SPDX-License-Identifier: MIT
#include "cli_input.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

#include "cli_error.h"
#include "cli_escape.h"
#include "kxlabel/markup.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace kxcli {
namespace {

// Gets a caption from a file or standard input into UTF-16 in two steps: ReadInputBytes collects
// the raw bytes, then DecodeCaption picks the UTF-16LE or the strict UTF-8 decoder. Failures
// become a CliError that starts with the input's display name. CaptionFile ties this to the
// command line, holding the flag and the operand until Read is called.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Used only for files opened here; standard input is read without this owner and so stays open.
struct FileCloser {
  void operator()(std::FILE* File) const { std::fclose(File); }
};

std::string TooLargeMessage(const std::string& Name) {
  return Name + ": larger than " + std::to_string(kMaxInputBytes >> 20) + " MiB (" + std::to_string(kMaxInputBytes) +
         " bytes), the most kxlabel reads";
}

// Reads File to its end; returns errno of a failed read, 0 on success, and
// EFBIG as soon as more than kMaxInputBytes came (an endless stream such as
// /dev/zero is not read on).
int ReadAll(std::FILE* File, std::string& Bytes) {
  constexpr std::size_t kChunk = 1 << 16;
  for (;;) {
    const std::size_t Used = Bytes.size();
    if (Used > kMaxInputBytes) return EFBIG;
    // Read straight into spare capacity when there is enough of it, but no
    // further than one byte past the limit.
    const std::size_t Want = std::min(std::max(kChunk, Bytes.capacity() - Used), kMaxInputBytes + 1 - Used);
    Bytes.resize(Used + Want);
    errno = 0;
    const std::size_t Got = std::fread(Bytes.data() + Used, 1, Want, File);
    Bytes.resize(Used + Got);
    if (Got < Want) {
      if (std::ferror(File)) return errno != 0 ? errno : EIO;
      return 0;
    }
  }
}

std::u16string DecodeUtf16Le(std::string_view Bytes, std::string_view DisplayName) {
  if (Bytes.size() % 2 != 0)
    throw CliError(std::string(DisplayName) + ": odd number of bytes (" + std::to_string(Bytes.size()) +
                   ") in UTF-16LE input");
  std::u16string Text(Bytes.size() / 2, u'\0');
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const auto Low = static_cast<unsigned char>(Bytes[2 * I]);
    const auto High = static_cast<unsigned char>(Bytes[2 * I + 1]);
    // The low byte comes first: 41 00 becomes U+0041. Assembling it by hand makes the result
    // independent of the machine's byte order.
    Text[I] = static_cast<char16_t>(Low | (High << 8));
  }
  // Only one leading mark goes; a U+FEFF further on is part of the text.
  if (!Text.empty() && Text[0] == u'\uFEFF') Text.erase(0, 1);
  return Text;
}

std::u16string DecodeUtf8Strict(std::string_view Bytes, std::string_view DisplayName) {
  // Added back to the decoder's offset: after a three-byte mark, an error at offset 2 is reported
  // as byte 5 of the input.
  std::size_t Skipped = 0;
  if (Bytes.starts_with(kUtf8Bom)) Skipped = kUtf8Bom.size();
  std::u16string Text;
  kx::Utf8Error Error;
  if (!kx::DecodeUtf8(Bytes.substr(Skipped), Text, &Error, /*allowSurrogates=*/false)) {
    std::string Message = std::string(DisplayName) + ": invalid UTF-8 at byte " +
                          std::to_string(Error.Offset + Skipped) + ": " + Error.Reason;
    // Tested before the NUL search, because UTF-16LE text in Latin letters is full of NUL bytes
    // and would be called binary.
    if (Bytes.starts_with("\xFF\xFE"))
      Message += " (the input looks like UTF-16LE; try --utf16le)";
    else if (Bytes.find('\0') != std::string_view::npos)
      // Text rarely holds NUL bytes; programs, pictures and archives do.
      Message += " (the input looks like a binary file, not text)";
    throw CliError(Message);
  }
  return Text;
}

}  // namespace

std::string InputDisplayName(const std::string& Path) {
  return Path == "-" ? std::string("standard input") : PrintableArg(Path);
}

std::string ReadInputBytes(const std::string& Path) {
  const std::string Name = InputDisplayName(Path);
  std::string Bytes;
  if (Path == "-") {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    if (const int Error = ReadAll(stdin, Bytes); Error != 0)
      throw CliError(Error == EFBIG ? TooLargeMessage(Name) : Name + ": read error: " + std::strerror(Error));
    return Bytes;
  }

  // A directory may open fine and only fail on reading; name it plainly.
  std::error_code Ignored;
  if (std::filesystem::is_directory(Path, Ignored)) throw CliError(Name + ": is a directory");

  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> File(std::fopen(Path.c_str(), "rb"));
  if (!File) throw CliError(Name + ": cannot open: " + std::strerror(errno != 0 ? errno : ENOENT));
  // Room for the whole file up front saves the copies of a growing buffer;
  // a file known to be too large is not read at all. (Devices and pipes
  // tell no size: the read stops at the limit.)
  if (const auto Size = std::filesystem::file_size(Path, Ignored); !Ignored) {
    if (Size > kMaxInputBytes) throw CliError(TooLargeMessage(Name));
    Bytes.reserve(static_cast<std::size_t>(Size) + 1);
  }
  if (const int Error = ReadAll(File.get(), Bytes); Error != 0)
    throw CliError(Error == EFBIG ? TooLargeMessage(Name) : Name + ": read error: " + std::strerror(Error));
  return Bytes;
}

std::u16string DecodeCaption(std::string_view Bytes, CaptionEncoding Encoding, std::string_view DisplayName) {
  return Encoding == CaptionEncoding::Utf16Le ? DecodeUtf16Le(Bytes, DisplayName)
                                              : DecodeUtf8Strict(Bytes, DisplayName);
}

std::u16string ReadCaption(const std::string& Path, CaptionEncoding Encoding) {
  const std::string Bytes = ReadInputBytes(Path);
  return DecodeCaption(Bytes, Encoding, InputDisplayName(Path));
}

bool ParseTextFormat(std::string_view Name, kx::TTextFormat& Format) {
  static constexpr std::pair<std::string_view, kx::TTextFormat> kNames[] = {
      {"markup", kx::tfMarkup}, {"html", kx::tfHtml}, {"plain", kx::tfPlain}, {"markdown", kx::tfMarkdown}};
  for (const auto& [Known, Value] : kNames)
    if (Name == Known) {
      Format = Value;
      return true;
    }
  return false;
}

CaptionFile::CaptionFile(OptionParser& Parser, bool TakesFormat) {
  Parser.AddFlag("utf16le", Utf16Le_);
  if (!TakesFormat) return;
  Parser.AddHandler("format", [this](const std::string& Value) {
    if (!ParseTextFormat(Value, Format_))
      throw UsageError("'" + PrintableArg(Value) + "' is not a text format (markup, html, plain or markdown)");
  });
}

void CaptionFile::TakeOperand(const std::vector<std::string>& Positionals) {
  // Must come before the indexing below, which relies on there being an operand.
  ExpectPositionals(Positionals, {"FILE"});
  Path_ = Positionals[0];
}

// Path_ is set only by TakeOperand, so that call has to come first.
std::u16string CaptionFile::Read() const {
  return ReadCaption(Path_, Utf16Le_ ? CaptionEncoding::Utf16Le : CaptionEncoding::Utf8);
}

}  // namespace kxcli
