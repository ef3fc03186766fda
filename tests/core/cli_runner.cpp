// SPDX-License-Identifier: MIT
#include "cli_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace kxtest {
namespace {

std::string ReadWholeFile(const std::filesystem::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, with no failure recorded.
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

int OpenOrFail(const std::filesystem::path& Path, int Flags) {
  // The mode counts only when Flags holds O_CREAT. O_CLOEXEC keeps these descriptors out of the
  // tool, which sees just the copies dup2 makes.
  const int Fd = ::open(Path.c_str(), Flags | O_CLOEXEC, 0600);
  if (Fd < 0) ADD_FAILURE() << "cannot open " << Path << ": " << std::strerror(errno);
  return Fd;
}

// Waits for Pid, killing it once Timeout has passed.
int WaitWithTimeout(pid_t Pid, std::chrono::seconds Timeout, bool& TimedOut) {
  const auto Deadline = std::chrono::steady_clock::now() + Timeout;
  auto Pause = std::chrono::microseconds(200);
  int Status = 0;
  for (;;) {
    const pid_t Done = ::waitpid(Pid, &Status, WNOHANG);
    if (Done == Pid) return Status;
    if (Done < 0 && errno != EINTR) return Status;
    if (!TimedOut && std::chrono::steady_clock::now() > Deadline) {
      // The loop goes on after the kill, so that a later waitpid reaps the child and returns its
      // real status.
      TimedOut = true;
      ::kill(Pid, SIGKILL);
    }
    std::this_thread::sleep_for(Pause);
    // The pause doubles from 200 microseconds, so short runs are noticed quickly: 200, 400, 800
    // and so on to 12800, then it stays at 20000.
    Pause = std::min(Pause * 2, std::chrono::microseconds(20000));
  }
}

}  // namespace

void PrintTo(const CliResult& Result, std::ostream* Stream) {
  *Stream << "{exit " << Result.ExitCode;
  if (Result.TermSignal != 0) *Stream << ", signal " << Result.TermSignal;
  if (Result.TimedOut) *Stream << ", timed out";
  *Stream << ", stdout " << ::testing::PrintToString(Result.Out.substr(0, 2000)) << ", stderr "
          << ::testing::PrintToString(Result.Err.substr(0, 2000)) << "}";
}

// Standard input and captured output go through files rather than pipes, so the tool cannot block
// on a full pipe while the parent only waits.
CliResult RunTool(const std::vector<std::string>& Args, const CliRunOptions& Options) {
  CliResult Result;
  const TempDir Work;
  const std::string StdinPath = Work.WriteFile("stdin", Options.Stdin);
  const std::filesystem::path StdoutPath = Work.Path() / "stdout";
  const std::filesystem::path StderrPath = Work.Path() / "stderr";

  const int InFd = OpenOrFail(StdinPath, O_RDONLY);
  const int ErrFd = OpenOrFail(StderrPath, O_WRONLY | O_CREAT | O_TRUNC);
  int OutFd = -1;
  switch (Options.Stdout) {
    case StdoutTarget::Capture: OutFd = OpenOrFail(StdoutPath, O_WRONLY | O_CREAT | O_TRUNC); break;
    // Opening /dev/full succeeds, but each write to it fails with ENOSPC.
    case StdoutTarget::DevFull: OutFd = OpenOrFail("/dev/full", O_WRONLY); break;
    case StdoutTarget::ClosedPipe: {
      int Ends[2];
      if (::pipe2(Ends, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        break;
      }
      ::close(Ends[0]);
      // With the read end closed, a write by the tool raises SIGPIPE, or fails with EPIPE if it
      // ignores the signal.
      OutFd = Ends[1];
      break;
    }
  }

  // Everything the child needs is prepared before fork: after it, only
  // async-signal-safe calls are allowed.
  std::vector<std::string> Argv{KX_TOOL_PATH};
  Argv.insert(Argv.end(), Args.begin(), Args.end());
  std::vector<char*> ArgvPointers;
  // The pointers lead into Argv's own strings, so Argv must not change from here until execv.
  for (std::string& Arg : Argv) ArgvPointers.push_back(Arg.data());
  ArgvPointers.push_back(nullptr);

  pid_t Pid = -1;
  if (InFd >= 0 && OutFd >= 0 && ErrFd >= 0) {
    Pid = ::fork();
    if (Pid == 0) {
      // The tool must cope with SIGPIPE itself; don't hand it ours.
      ::signal(SIGPIPE, SIG_DFL);
      // The child leaves through _exit, which neither runs the test program's exit handlers nor
      // flushes its copied stdio buffers.
      if (::dup2(InFd, 0) < 0 || ::dup2(OutFd, 1) < 0 || ::dup2(ErrFd, 2) < 0) ::_exit(126);
      ::execv(ArgvPointers[0], ArgvPointers.data());
      ::_exit(127);
    }
    if (Pid < 0) ADD_FAILURE() << "fork: " << std::strerror(errno);
  }
  for (const int Fd : {InFd, OutFd, ErrFd})
    if (Fd >= 0) ::close(Fd);
  // Whatever kept the child from starting has already been recorded as a test failure.
  if (Pid <= 0) return Result;

  const int Status = WaitWithTimeout(Pid, std::chrono::seconds(Options.TimeoutSeconds), Result.TimedOut);
  if (WIFEXITED(Status)) Result.ExitCode = WEXITSTATUS(Status);
  if (WIFSIGNALED(Status)) Result.TermSignal = WTERMSIG(Status);
  if (Result.ExitCode == 127) ADD_FAILURE() << "could not run " << KX_TOOL_PATH;
  // Both files must be read before Work goes out of scope, as its destructor deletes them.
  if (Options.Stdout == StdoutTarget::Capture) Result.Out = ReadWholeFile(StdoutPath);
  Result.Err = ReadWholeFile(StderrPath);
  return Result;
}

CliResult RunToolWithInput(const std::vector<std::string>& Args, const std::string& Stdin) {
  CliRunOptions Options;
  Options.Stdin = Stdin;
  return RunTool(Args, Options);
}

std::filesystem::path SourcePath(const std::string& Relative) {
  return std::filesystem::path(KX_SOURCE_DIR) / Relative;
}

TempDir::TempDir() {
  // mkdtemp overwrites the six X characters in place, hence a string of our own.
  std::string Pattern = (std::filesystem::temp_directory_path() / "kxlabel-test-XXXXXX").string();
  if (::mkdtemp(Pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
    return;
  }
  Path_ = Pattern;
}

TempDir::~TempDir() {
  if (Path_.empty()) return;
  std::error_code Ignored;
  // The error_code overload reports failure without throwing, which matters in a destructor.
  std::filesystem::remove_all(Path_, Ignored);
}

std::string TempDir::WriteFile(const std::string& Name, const std::string& Bytes) const {
  const std::filesystem::path File = Path_ / Name;
  std::ofstream Out(File, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  // Closing first flushes the buffer, so the check below also catches a write that fails only
  // then.
  Out.close();
  if (!Out) ADD_FAILURE() << "cannot write " << File;
  return File.string();
}

}  // namespace kxtest
