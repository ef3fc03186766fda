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
#else
#include <signal.h>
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
#ifndef _WIN32
  // The reader went away (`kxlabel tokens big.kxl | head`): end as cat and
  // grep do, quietly, by the signal that a closed pipe raises (unblocked, in
  // case the parent left it blocked).
  if (Error == EPIPE) {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t Pipe;
    sigemptyset(&Pipe);
    sigaddset(&Pipe, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &Pipe, nullptr);
    std::raise(SIGPIPE);
  }
#endif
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
