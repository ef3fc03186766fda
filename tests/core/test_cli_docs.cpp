// SPDX-License-Identifier: MIT
// What the README and docs/markup.md quote from kxlabel is what kxlabel
// prints: every quoted line is produced here by running the tool with the
// arguments the docs imply, and must stand in the document word for word.
// When a message changes, the docs must change with it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli_runner.h"

namespace {

using kxtest::RunTool;
using kxtest::SourcePath;
using kxtest::TempDir;

std::string ReadDoc(const std::string& Relative) {
  std::ifstream In(SourcePath(Relative), std::ios::binary);
  EXPECT_TRUE(In.good()) << Relative;
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// Runs the tool in a scratch folder that holds Files; arguments that name
// one of them get its full path, and the folder is taken out of what the
// tool prints, so messages read as if run inside that folder.
struct Quote {
  std::vector<std::string> Args;
  std::vector<std::pair<std::string, std::string>> Files;  // name, bytes
  int ExitCode;
  std::string Printed;  // standard error, or standard output when ExitCode < 2
};

std::string RunQuoted(const Quote& Q) {
  TempDir Dir;
  const std::string Prefix = Dir.Path().string() + "/";
  std::vector<std::string> Args = Q.Args;
  for (const auto& [Name, Bytes] : Q.Files) {
    const std::string Path = Dir.WriteFile(Name, Bytes);
    for (std::string& A : Args)
      if (A == Name) A = Path;
  }
  for (std::string& A : Args)
    if (A == "nosuchfile") A = Prefix + A;
  const kxtest::CliResult R = RunTool(Args);
  EXPECT_EQ(R.ExitCode, Q.ExitCode) << R.Err;
  std::string Text = Q.ExitCode >= 2 ? R.Err : R.Out;
  for (std::size_t At; (At = Text.find(Prefix)) != std::string::npos;) Text.erase(At, Prefix.size());
  return Text;
}

TEST(CliDocs, ReadmeQuotesTheToolsOwnErrorMessages) {
  const std::string Readme = ReadDoc("README.md");
  const Quote Quotes[] = {
      {{}, {}, 2, "kxlabel: missing subcommand; try 'kxlabel --help'\n"},
      {{"frob"}, {}, 2, "kxlabel: unknown subcommand 'frob'; try 'kxlabel --help'\n"},
      {{"tokens"}, {}, 2, "kxlabel: tokens: missing argument FILE; try 'kxlabel tokens --help'\n"},
      {{"tokens", "--bogus", "x"}, {}, 2, "kxlabel: tokens: unknown option '--bogus'; try 'kxlabel tokens --help'\n"},
      {{"items", "--font-size", "0", "odd.txt"},
       {{"odd.txt", "abc"}},
       2,
       "kxlabel: items: option '--font-size': '0' is out of range (1 to 999); try 'kxlabel items --help'\n"},
      {{"render", "odd.txt"},
       {{"odd.txt", "abc"}},
       2,
       "kxlabel: render: missing option -o OUT.png; try 'kxlabel render --help'\n"},
      {{"tokens", "nosuchfile"}, {}, 2, "kxlabel: nosuchfile: cannot open: No such file or directory\n"},
      {{"tokens", "bad.txt"},
       {{"bad.txt",
         "a\xFF"
         "b"}},
       2,
       "kxlabel: bad.txt: invalid UTF-8 at byte 1: invalid lead byte\n"},
      {{"tokens", "--utf16le", "odd.txt"},
       {{"odd.txt", "abc"}},
       2,
       "kxlabel: odd.txt: odd number of bytes (3) in UTF-16LE input\n"},
      {{"render", "--font", "NoSuchFont", "odd.txt", "-o", "out.png"},
       {{"odd.txt", "abc"}},
       2,
       "kxlabel: font 'NoSuchFont' is not installed\n"},
  };
  for (const Quote& Q : Quotes) {
    SCOPED_TRACE(Q.Printed);
    EXPECT_EQ(RunQuoted(Q), Q.Printed);
    EXPECT_NE(Readme.find(Q.Printed), std::string::npos) << "README.md does not quote it";
  }
  // The version the README names is the tool's.
  const std::string Version = RunQuoted({{"--version"}, {}, 0, ""});
  ASSERT_FALSE(Version.empty());
  EXPECT_NE(Readme.find("`" + Version.substr(0, Version.size() - 1) + "`"), std::string::npos) << Version;
}

TEST(CliDocs, MarkupReferenceQuotesTheChecksOwnFindings) {
  const std::string Markup = ReadDoc("docs/markup.md");
  const std::string Printed = RunQuoted({{"check", "caption.kxl"}, {{"caption.kxl", "<b>x</fc> &foo;"}}, 1, ""});
  EXPECT_NE(Printed, "");
  EXPECT_NE(Markup.find("$ kxlabel check caption.kxl\n" + Printed), std::string::npos) << Printed;
  const std::string Html = RunQuoted({{"check", "--format", "html", "caption.html"},
                                      {{"caption.html", "<b>x</i> <blink>y</blink> <font color=bogus>z"}},
                                      1,
                                      ""});
  EXPECT_NE(Markup.find("$ kxlabel check --format html caption.html\n" + Html), std::string::npos) << Html;
}

}  // namespace
