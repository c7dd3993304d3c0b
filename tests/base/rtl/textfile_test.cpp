#include "base/rtl/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "base/rtl/errors.h"
#include "base/rtl/typed_stream.h"
#include "scratch_folder.h"

namespace {

using rtltest::ScratchFolder;
using rtltest::Slurp;
using rtltest::Spit;

TEST(TextFile, SplitLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\n", {"a"}},
      {"\r\n", {""}},
      {"a\n\n", {"a", ""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"\xE9t\xE9\xFE"
       "x\r\n",
       {"\xE9t\xE9\xFE"
        "x"}},  // Windows-1252 bytes stay as they are
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::SplitLines(c.text), c.lines) << c.text;
}

TEST(TextFile, WritesCrLfAndReadsBack) {
  ScratchFolder dir;
  const std::string file = dir / "out.txt";
  rtl::WriteTextLines(file, {"een", "", "tw\xE9\xE9"});
  EXPECT_EQ(Slurp(file), "een\r\n\r\ntw\xE9\xE9\r\n");
  EXPECT_EQ(rtl::ReadTextLines(file), (std::vector<std::string>{"een", "", "tw\xE9\xE9"}));
  EXPECT_EQ(rtl::ReadFileBytes(file), Slurp(file));
}

TEST(TextFile, ReadingAMissingFileRaises) {
  ScratchFolder dir;
  try {
    rtl::ReadFileBytes(dir / "weg.txt");
    FAIL();
  } catch (const rtl::EFileError& e) {
    EXPECT_NE(e.Message().find("Kan bestand " + (dir / "weg.txt") + " niet lezen"),
              std::string::npos);
  }
  EXPECT_THROW(rtl::ReadFileBytes(dir.Dir()), rtl::EFileError);
}

TEST(TextFile, WhatIsNoRegularFileIsRefusedUnopened) {
  // A FIFO would hold its reader until some writer comes, a device could give bytes for ever.
  ScratchFolder dir;
  const testutil::Fifo fifo(dir / "fifo.dat");
  std::filesystem::create_symlink(dir / "fifo.dat", dir / "naar-fifo.dat");
  std::filesystem::create_symlink("/dev/null", dir / "nul.dat");
  std::filesystem::create_symlink(dir / "weg.dat", dir / "los.dat");
  Spit(dir / "gewoon.dat", "inhoud");
  std::filesystem::create_symlink(dir / "gewoon.dat", dir / "naar-gewoon.dat");
  const std::function<std::string(const std::string&)> readers[] = {
      [](const std::string& file) { return rtl::ReadFileBytes(file); },
      [](const std::string& file) { return rtl::TReader::FromFile(file).ReadString(); },
  };
  for (const auto& read : readers) {
    for (const char* name : {"fifo.dat", "naar-fifo.dat", "nul.dat"}) {
      SCOPED_TRACE(name);
      try {
        read(dir / name);
        ADD_FAILURE() << "read";
      } catch (const rtl::EFileError& e) {
        EXPECT_NE(e.Message().find(name), std::string::npos) << e.Message();
        EXPECT_TRUE(e.Message().ends_with(" niet lezen: het is geen gewoon bestand"))
            << e.Message();
      }
    }
    try {
      read(dir / "los.dat");
      ADD_FAILURE() << "read";
    } catch (const rtl::EFileError& e) {
      EXPECT_TRUE(e.Message().ends_with(": het bestand of de map bestaat niet")) << e.Message();
    }
  }
  // A link to a regular file is read as the file.
  EXPECT_EQ(rtl::ReadFileBytes(dir / "naar-gewoon.dat"), "inhoud");
}

// A derived file is saved as a whole just as a durable one; it only skips the flushes.
constexpr rtl::Durability kBothKinds[] = {rtl::Durability::Durable, rtl::Durability::Derived};

TEST(TextFile, SaveReplacesAndKeepsPermissions) {
  for (rtl::Durability kind : kBothKinds) {
    ScratchFolder dir;
    const std::string file = dir / "set.dat";
    Spit(file, "oud");
    ::chmod(file.c_str(), 0640);
    rtl::SaveFileAtomic(file, "nieuw", kind);
    EXPECT_EQ(Slurp(file), "nieuw");
    struct stat st {};
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.Listing(), "set.dat;");  // no temporary file left
    rtl::WriteTextLines(dir / "nieuw.log", {"a", "b"}, kind);
    EXPECT_EQ(Slurp(dir / "nieuw.log"), "a\r\nb\r\n");
  }
}

TEST(TextFile, FailedSaveLeavesOldFileAndNoTemporaryFile) {
  for (rtl::Durability kind : kBothKinds) {
    ScratchFolder dir;
    const std::string file = dir / "set.dat";
    const std::string old = "oude inhoud\r\n";
    Spit(file, old);
    {
      rtltest::FileSizeLimit limit(1024);
      EXPECT_THROW(rtl::SaveFileAtomic(file, std::string(8192, 'x'), kind), rtl::EFileError);
    }
    EXPECT_EQ(Slurp(file), old);
    EXPECT_EQ(dir.Listing(), "set.dat;");
  }
}

TEST(TextFile, TheLastCheckBeforeTheRenameCanStopTheSave) {
  // It runs once the new content is written whole, before it takes the name: a save made by
  // another program meanwhile is still seen, and kept when the check says so.
  struct Anders {};
  for (rtl::Durability kind : kBothKinds) {
    ScratchFolder dir;
    const std::string file = dir / "set.dat";
    Spit(file, "oud");
    std::string gezien;
    std::string tijdelijk;
    EXPECT_THROW(rtl::SaveFileAtomic(file, "nieuw", kind,
                                     [&] {
                                       gezien = Slurp(file);
                                       tijdelijk = dir.Listing();
                                       Spit(file, "elders opgeslagen");
                                       throw Anders{};
                                     }),
                 Anders);
    EXPECT_EQ(gezien, "oud");
    EXPECT_NE(tijdelijk, "set.dat;");  // the new content lay beside it, written
    EXPECT_EQ(Slurp(file), "elders opgeslagen");
    EXPECT_EQ(dir.Listing(), "set.dat;");
    int keer = 0;
    rtl::SaveFileAtomic(file, "nieuw", kind, [&] { ++keer; });
    EXPECT_EQ(keer, 1);
    EXPECT_EQ(Slurp(file), "nieuw");
  }
}

TEST(TextFile, FailedRenameRaisesNamingTheFile) {
  ScratchFolder dir;
  // A folder that is not empty cannot be replaced by a file.
  std::filesystem::create_directory(dir.path() / "bezet");
  Spit(dir / "bezet/x", "x");
  try {
    rtl::SaveFileAtomic(dir / "bezet", "inhoud");
    FAIL();
  } catch (const rtl::EFileError& e) {
    EXPECT_EQ(e.Message().rfind("Kan bestand " + (dir / "bezet") + " niet schrijven", 0), 0u)
        << e.Message();
  }
  EXPECT_EQ(dir.Listing(), "bezet;");
  EXPECT_THROW(rtl::SaveFileAtomic(dir / "bezet", "inhoud", rtl::Durability::Derived),
               rtl::EFileError);
  EXPECT_EQ(dir.Listing(), "bezet;");
  EXPECT_EQ(Slurp(dir / "bezet/x"), "x");
  EXPECT_THROW(rtl::SaveFileAtomic(dir / "geen/map.txt", "x"), rtl::EFileError);
}

TEST(TextFile, SaveIntoReadOnlyFolderLeavesOldFile) {
  if (rtltest::RunningAsRoot()) GTEST_SKIP() << "root writes into read-only folders";
  ScratchFolder dir;
  const std::string file = dir / "set.dat";
  Spit(file, "oud");
  ::chmod(dir.path().c_str(), 0555);
  EXPECT_THROW(rtl::SaveFileAtomic(file, "nieuw"), rtl::EFileError);
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(Slurp(file), "oud");
  EXPECT_EQ(dir.Listing(), "set.dat;");
}

TEST(TextFile, EveryNameThatFitsCanBeSaved) {
  // The system takes names of up to 255 bytes; the temporary name must fit whenever the
  // file's own name does.
  for (rtl::Durability kind : kBothKinds) {
    for (size_t length : {5u, 200u, 244u, 245u, 250u, 255u}) {
      SCOPED_TRACE(length);
      ScratchFolder dir;
      const std::string name = std::string(length - 4, 'p') + ".dat";
      rtl::SaveFileAtomic(dir / name, "eerste", kind);
      rtl::SaveFileAtomic(dir / name, "tweede", kind);
      EXPECT_EQ(Slurp(dir / name), "tweede");
      EXPECT_EQ(dir.Listing(), name + ";");
    }
  }
  // A name of multi-byte characters is cut between characters, never inside one.
  ScratchFolder dir;
  std::string name;
  while (name.size() < 125) name += "\xE9";  // é in Windows-1252: two bytes on disk
  name += ".dat";
  rtl::SaveFileAtomic(dir / name, "inhoud");
  EXPECT_EQ(rtl::ReadFileBytes(dir / name), "inhoud");
}

TEST(TextFile, LeftoversOfALongNameAreKnownByTheirCutName) {
  // A save of a name near the system's 255 bytes cuts the name in its temporary name by as much
  // as the number needs: the leftover is still known as the file's, and only that one.
  ScratchFolder dir;
  const std::string name = std::string(246, 'p') + ".dat";          // 250 bytes
  const std::string drie = "." + name.substr(0, 247) + ".tmp123";   // 255 bytes
  const std::string vier = "." + name.substr(0, 246) + ".tmp1234";  // 255 bytes
  const std::string ander = "." + name.substr(0, 246) + ".tmp42";   // the file p...p's
  for (const std::string& n : {drie, vier, ander}) Spit(dir / n, "inhoud");
  rtl::SaveLeftovers leftovers(dir.Dir());
  EXPECT_EQ(leftovers.Remove(dir / name), (std::vector<std::string>{dir / drie, dir / vier}));
  EXPECT_EQ(dir.Listing(), ander + ";");
}

}  // namespace
