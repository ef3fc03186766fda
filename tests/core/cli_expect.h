// SPDX-License-Identifier: MIT
// Expectations on a finished kxlabel run, shared by the end-to-end tests of
// the subcommands that print label state.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace kxtest {

// Status 0, nothing on standard error, exactly ExpectedOut on standard output.
inline void ExpectSuccess(const CliResult& Result, const std::string& ExpectedOut) {
  EXPECT_EQ(Result.ExitCode, 0) << ::testing::PrintToString(Result);
  EXPECT_EQ(Result.Err, "");
  EXPECT_EQ(Result.Out, ExpectedOut);
}

// A failure: status 2, nothing on standard output, one line on standard
// error that starts with "kxlabel: " and holds every piece of Expected.
inline void ExpectFailure(const CliResult& Result, const std::vector<std::string>& Expected) {
  EXPECT_EQ(Result.ExitCode, 2) << ::testing::PrintToString(Result);
  EXPECT_EQ(Result.TermSignal, 0);
  EXPECT_EQ(Result.Out, "");
  EXPECT_TRUE(Result.Err.starts_with("kxlabel: ")) << Result.Err;
  EXPECT_EQ(std::count(Result.Err.begin(), Result.Err.end(), '\n'), 1) << Result.Err;
  EXPECT_TRUE(Result.Err.ends_with("\n")) << Result.Err;
  for (const std::string& Piece : Expected)
    EXPECT_NE(Result.Err.find(Piece), std::string::npos) << Result.Err << " does not contain " << Piece;
}

// A caption for a subcommand that prints what it makes of it: the options,
// the caption and exactly what standard output gets.
struct CaptionCase {
  const char* Name;
  std::vector<std::string> Options;
  std::string Caption;
  std::string Expected;
};
inline void PrintTo(const CaptionCase& Case, std::ostream* Stream) { *Stream << Case.Name; }

// "kxlabel Command OPTIONS FILE" with the caption given once as a file and
// once on standard input ("-"): both succeed and print Case.Expected.
inline void ExpectSameFromFileAndStdin(const std::string& Command, const CaptionCase& Case) {
  const TempDir Dir;
  std::vector<std::string> Args{Command};
  Args.insert(Args.end(), Case.Options.begin(), Case.Options.end());
  std::vector<std::string> StdinArgs = Args;
  Args.push_back(Dir.WriteFile("caption.kxl", Case.Caption));
  StdinArgs.push_back("-");
  ExpectSuccess(RunTool(Args), Case.Expected);
  ExpectSuccess(RunToolWithInput(StdinArgs, Case.Caption), Case.Expected);
}

// The bytes of Text as UTF-16LE code units.
inline std::string Utf16Le(std::u16string_view Text) {
  std::string Bytes;
  for (const char16_t Unit : Text) {
    Bytes.push_back(static_cast<char>(Unit & 0xFF));
    Bytes.push_back(static_cast<char>(Unit >> 8));
  }
  return Bytes;
}

}  // namespace kxtest
