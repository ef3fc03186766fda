// SPDX-License-Identifier: MIT
// The pictures in docs/images/ show what the current code draws: the
// script that makes them is run into a scratch folder with the programs of
// this build, and every picture must match the one checked in, pixel for
// pixel. When rendering or the test tool's window changes on purpose, run
// scripts/make-doc-images.sh and check the new pictures in.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& Path) { return "'" + Path.string() + "'"; }

QImage Load(const fs::path& Path) {
  return QImage(QString::fromStdString(Path.string())).convertToFormat(QImage::Format_ARGB32);
}

TEST(DocImages, CheckedInPicturesAreCurrent) {
  const kxtest::TempDir Out;
  const fs::path Tools = fs::path(KX_TOOL_PATH).parent_path();
  const std::string Command = "bash " + Quoted(kxtest::SourcePath("scripts/make-doc-images.sh")) + " --tools " +
                              Quoted(Tools) + " --out " + Quoted(Out.Path()) + " >/dev/null";
  ASSERT_EQ(std::system(Command.c_str()), 0) << Command;

  int Compared = 0;
  for (const fs::directory_entry& Entry : fs::directory_iterator(kxtest::SourcePath("docs/images"))) {
    if (Entry.path().extension() != ".png") continue;
    const std::string Name = Entry.path().filename().string();
    SCOPED_TRACE(Name);
    const QImage CheckedIn = Load(Entry.path());
    const QImage Made = Load(Out.Path() / Name);
    ASSERT_FALSE(CheckedIn.isNull());
    ASSERT_FALSE(Made.isNull()) << "the script made no " << Name;
    EXPECT_TRUE(Made == CheckedIn) << "docs/images/" << Name
                                   << " is out of date: run scripts/make-doc-images.sh and check it in";
    ++Compared;
  }
  EXPECT_GE(Compared, 2);
}

}  // namespace
