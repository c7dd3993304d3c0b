/*
 * Checks the helpers that take file names apart, match and list files, and find, rename and delete
 * them. The name tests are tables of plain strings; the others make real files in a ScratchFolder
 * with Spit and compare results with paths built by dir / name. dir.Dir() is the same folder with
 * a trailing '/', the form in which ProgramFolder answers. The lookup test also changes the
 * environment and the current folder of the process, so its steps must stay in order and end with
 * both put back.
 */
#include "base/rtl/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"
#include "scratch_folder.h"

namespace {

using rtltest::ScratchFolder;
using rtltest::Spit;

TEST(Files, NameHelpers) {
  struct Case {
    const char* name;
    const char* ext;
    const char* path;
    const char* dir;
    const char* file;
  };
  // The extension runs from the last dot after the last '/', dot included: "dir.x/name" has none,
  // ".dat" is all extension. The path keeps its '/', the folder drops it, except for the root,
  // where "/marbo" gives "/" for both.
  const Case cases[] = {
      {"a.b.dat", ".dat", "", "", "a.b.dat"},
      {".dat", ".dat", "", "", ".dat"},
      {"dir.x/name", "", "dir.x/", "dir.x", "name"},
      {"/home/boer/Set.DAT", ".DAT", "/home/boer/", "/home/boer", "Set.DAT"},
      {"/marbo", "", "/", "/", "marbo"},
      {"map/", "", "map/", "map", ""},
      {"naam.", ".", "", "", "naam."},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rtl::ExtractFileExt(c.name), c.ext) << c.name;
    EXPECT_EQ(rtl::ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(rtl::ExtractFileDir(c.name), c.dir) << c.name;
    EXPECT_EQ(rtl::ExtractFileName(c.name), c.file) << c.name;
  }
}

TEST(Files, ChangeFileExtKeepsLetterCase) {
  struct Case {
    const char* name;
    const char* ext;
    const char* result;
  };
  // Only the last extension is replaced, so "a.b.dat" becomes "a.b.ini". An empty new extension
  // takes the old one away together with its dot.
  const Case cases[] = {
      {"/opt/Marbo/MARBO", ".ini", "/opt/Marbo/MARBO.ini"},
      {"a.b.dat", ".ini", "a.b.ini"},
      {"dir.x/name", ".err", "dir.x/name.err"},
      {"Set.DAT", "", "Set"},
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::ChangeFileExt(c.name, c.ext), c.result) << c.name;
  EXPECT_EQ(rtl::IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(rtl::IncludeTrailingPathDelimiter("/a/"), "/a/");
  EXPECT_EQ(rtl::ExcludeTrailingPathDelimiter("/a/"), "/a");
}

TEST(Files, Masks) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  };
  // The mask must cover the whole name. For "abcab" against "*ab" a matcher cannot stop at the
  // first "ab": the star has to stretch over "abc" for the end to fit.
  const Case cases[] = {
      {"set.dat", "*.dat", true},
      {"SET.DAT", "*.dat", true},
      {"set.data", "*.dat", false},
      {"set.dat.bak", "*.dat", false},
      {"a.lys", "?.lys", true},
      {"ab.lys", "?.lys", false},
      {"x", "*", true},
      {"", "*", true},
      {"abcab", "*ab", true},
      {"ra.l\xE9ys", "*.L\xC9YS", true},  // accented letters fold too
      {"plan1.dat", "plan?.*", true},
      {"plan.dat", "plan?.*", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rtl::MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
  }
}

TEST(Files, ListFilesByMask) {
  ScratchFolder dir;
  for (const char* name : {"b.dat", "A.DAT", "c.txt"}) Spit(dir / name, "");
  // A folder whose name fits the mask must stay out of the list.
  std::filesystem::create_directory(dir.path() / "map.dat");
  // "b.dat" was made first, so the expected order is that of the names and not of creation.
  EXPECT_EQ(rtl::ListFiles(dir.Dir(), "*.dat"), (std::vector<std::string>{"A.DAT", "b.dat"}));
  EXPECT_EQ(rtl::ListFiles(dir.Dir(), "*.*"),
            (std::vector<std::string>{"A.DAT", "b.dat", "c.txt"}));
  // A missing folder gives an empty list, not an exception.
  EXPECT_TRUE(rtl::ListFiles(dir / "geen", "*.*").empty());
}

TEST(Files, NamesCrossToTheSystemAsUtf8) {
  ScratchFolder dir;
  rtl::SaveFileAtomic(dir / "R\xC9SULTAAT.dat", "x");  // RÉSULTAAT in Windows-1252
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "R\xC3\x89SULTAAT.dat"));  // UTF-8 on disk
  // The literal is cut in two because 'd' is a hex digit and would otherwise be read as part of
  // the escape before it.
  Spit((dir.path() / "\xC5\x82\xC3\xB3"
                     "d\xC5\xBA.dat")
           .string(),
       "");  // łódź: not in the code page
  // A name that cannot be written in the code page is left out of the list rather than shown with
  // a substitute character.
  EXPECT_EQ(rtl::ListFiles(dir.Dir(), "*.dat"), (std::vector<std::string>{"R\xC9SULTAAT.dat"}));
  // The answer has the spelling found on disk, not the one asked for.
  EXPECT_EQ(rtl::FindFileInFolder(dir.Dir(), "r\xE9sultaat.DAT"), dir / "R\xC9SULTAAT.dat");
  EXPECT_TRUE(rtl::FileExists(dir / "R\xC9SULTAAT.dat"));
}

TEST(Files, CaseInsensitiveLookupOfProgramFiles) {
  ScratchFolder dir;
  Spit(dir / "DZM.dss", "");
  Spit(dir / "exact.WGX", "");
  EXPECT_EQ(rtl::FindFileInFolder(dir.Dir(), "dzm.DSS"), dir / "DZM.dss");
  EXPECT_EQ(rtl::FindFileInFolder(dir.Dir(), "exact.WGX"), dir / "exact.WGX");
  // Without a match the asked name comes back joined to the folder, so the caller still gets a
  // full path.
  EXPECT_EQ(rtl::FindFileInFolder(dir.Dir(), "Geen.Bestand"), dir / "Geen.Bestand");

  ::setenv("MARBO_HOME", dir.path().c_str(), 1);  // without the trailing '/'
  EXPECT_EQ(rtl::ProgramFolder(), dir.Dir());
  EXPECT_EQ(rtl::FindProgramFile("dzm.DSS"), dir / "DZM.dss");
  // A relative folder is the one it names from the current folder.
  const auto hier = std::filesystem::current_path();
  std::filesystem::current_path(dir.path().parent_path());
  const std::string naam = dir.path().filename().string();
  // Three spellings of the same folder, seen from its parent: the bare name, one with "./" and a
  // trailing '/', and one that climbs up and comes down again.
  for (const std::string& home :
       {naam, "./" + naam + "/",
        "../" + dir.path().parent_path().filename().string() + "/" + naam}) {
    ::setenv("MARBO_HOME", home.c_str(), 1);
    EXPECT_EQ(rtl::ProgramFolder(), dir.Dir()) << home;
    EXPECT_EQ(rtl::FindProgramFile("dzm.DSS"), dir / "DZM.dss") << home;
  }
  // The current folder counts for the whole process; later tests must not inherit it.
  std::filesystem::current_path(hier);
  ::unsetenv("MARBO_HOME");
  // Without MARBO_HOME the program folder is that of the running executable, which Linux shows
  // through this link.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(rtl::ProgramFolder(), exe.parent_path().string() + "/");
}

TEST(Files, SafeChildPath) {
  EXPECT_EQ(rtl::SafeChildPath("/data/sets", "logo.bmp"), "/data/sets/logo.bmp");
  EXPECT_EQ(rtl::SafeChildPath("/data/sets/", "a..b.lys"), "/data/sets/a..b.lys");
  // Backslash and colon are refused too, though Linux allows both in a file name. Two dots within
  // a name, as in "a..b.lys" above, are accepted.
  for (const char* bad : {"", ".", "..", "../marbo.ini", "/etc/passwd", "sub/x.bmp", "sub\\x.bmp",
                          "c:x.bmp", "C:\\x.bmp"}) {
    try {
      rtl::SafeChildPath("/data/sets", bad);
      ADD_FAILURE() << bad;
    } catch (const rtl::EFileError& e) {
      EXPECT_NE(e.Message().find("Ongeldige bestandsnaam"), std::string::npos);
    }
  }
}

TEST(Files, ExistDeleteRename) {
  ScratchFolder dir;
  const std::string a = dir / "a.txt", b = dir / "b.txt";
  Spit(a, "a");
  EXPECT_TRUE(rtl::FileExists(a));
  EXPECT_FALSE(rtl::FileExists(dir.Dir()));
  EXPECT_TRUE(rtl::DirectoryExists(dir.Dir()));
  EXPECT_FALSE(rtl::DirectoryExists(a));

  EXPECT_TRUE(rtl::RenameFile(a, b));
  EXPECT_FALSE(rtl::FileExists(a));
  // The rename took a.txt away, so it is made again with other contents; the check on b.txt below
  // can then tell whether it was overwritten.
  Spit(a, "nieuw");
  EXPECT_FALSE(rtl::RenameFile(a, b));  // an existing file is not replaced
  EXPECT_EQ(rtltest::Slurp(b), "a");
  EXPECT_FALSE(rtl::RenameFile(dir / "geen.txt", dir / "c.txt"));

  EXPECT_TRUE(rtl::DeleteFile(a));
  // The second delete finds nothing and reports false instead of raising.
  EXPECT_FALSE(rtl::DeleteFile(a));

  const std::string temp = rtl::TempFolder();
  EXPECT_EQ(temp.back(), '/');
  EXPECT_TRUE(rtl::DirectoryExists(temp));
}

}  // namespace
