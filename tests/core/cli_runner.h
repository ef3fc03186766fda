// SPDX-License-Identifier: MIT
// Runs the built kxlabel tool for end-to-end tests: given arguments and
// standard input bytes, it captures standard output, standard error and the
// exit status. POSIX only (fork/exec, temporary files).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kxtest {

// Where the tool's standard output goes.
enum class StdoutTarget {
  Capture,     // a temporary file, returned in CliResult::Out
  DevFull,     // /dev/full: every write fails with "no space left"
  ClosedPipe,  // a pipe whose reading end is already closed (EPIPE / SIGPIPE)
};

struct CliRunOptions {
  std::string Stdin;  // bytes fed to standard input
  StdoutTarget Stdout = StdoutTarget::Capture;
  int TimeoutSeconds = 60;  // the tool is killed after this; TimedOut is set
};

struct CliResult {
  std::string Out;
  std::string Err;
  int ExitCode = -1;   // exit status when the tool exited normally, else -1
  int TermSignal = 0;  // the signal that ended the tool, 0 if it exited
  bool TimedOut = false;
};
// Lets gtest show a result readably when an expectation fails.
void PrintTo(const CliResult& Result, std::ostream* Stream);

// Runs KX_TOOL_PATH with Args (argv[0] excluded). Fails the running test
// (ADD_FAILURE) when the tool cannot be started.
CliResult RunTool(const std::vector<std::string>& Args, const CliRunOptions& Options = {});

// Same, with standard input bytes only.
CliResult RunToolWithInput(const std::vector<std::string>& Args, const std::string& Stdin);

// A path below the source tree, e.g. SourcePath("examples/memo.kxl").
std::filesystem::path SourcePath(const std::string& Relative);

// A fresh temporary directory, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return Path_; }
  // Writes Bytes to the file Name inside the directory; returns its path.
  std::string WriteFile(const std::string& Name, const std::string& Bytes) const;

 private:
  std::filesystem::path Path_;
};

}  // namespace kxtest
