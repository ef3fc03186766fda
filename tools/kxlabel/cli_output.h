// SPDX-License-Identifier: MIT
// Standard output and error for kxlabel: set up once, write whole buffers,
// and turn a failed write into an error instead of a crash.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kxcli {

// What a subcommand prints on standard output. It all stays in memory until
// the subcommand calls BeginStreaming(), which it does once its input has
// been read and checked, so that an error found earlier leaves standard
// output untouched. From then on FlushIfLarge() writes the buffer out in
// large pieces, so a huge output needs neither huge memory nor copying.
class CommandOutput {
 public:
  std::string Text;  // append here

  void BeginStreaming() { Streaming_ = true; }
  // Call now and then while appending; cheap when there is little to write.
  void FlushIfLarge() {
    if (Streaming_ && Text.size() >= kChunk) WriteOut();
  }
  // Writes whatever is left; main() calls it after a normal return.
  void Finish() { WriteOut(); }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;
  void WriteOut();
  bool Streaming_ = false;
};

// Ignores SIGPIPE, so that writing to a closed pipe fails with EPIPE where
// WriteStdout can see it, whatever the parent process left SIGPIPE at; puts
// standard output in binary mode.
void PrepareStandardStreams();

// Writes Bytes to standard output and flushes. A pipe whose reader has
// gone ends the process at once by SIGPIPE, with no message, as cat and grep
// end. Any other failure (full disk, closed descriptor) throws CliError
// "cannot write standard output: <reason>".
void WriteStdout(std::string_view Bytes);

// Writes "kxlabel: <Message>\n" to standard error.
void PrintError(std::string_view Message);

}  // namespace kxcli
