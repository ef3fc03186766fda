// SPDX-License-Identifier: MIT
#include "cli_output.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli_error.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace kxcli {

void PrepareStandardStreams() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
}

void WriteStdout(std::string_view Bytes) {
  errno = 0;
  const std::size_t Written = std::fwrite(Bytes.data(), 1, Bytes.size(), stdout);
  int Error = errno;
  if (Written == Bytes.size() && std::fflush(stdout) == 0 && !std::ferror(stdout)) return;
  if (Error == 0) Error = errno;
  throw CliError(std::string("cannot write standard output: ") + (Error != 0 ? std::strerror(Error) : "unknown error"));
}

void CommandOutput::WriteOut() {
  WriteStdout(Text);
  Text.clear();
}

void PrintError(std::string_view Message) {
  std::string Line = "kxlabel: ";
  Line += Message;
  Line += '\n';
  std::fwrite(Line.data(), 1, Line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace kxcli
