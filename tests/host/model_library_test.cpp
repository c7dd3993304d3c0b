/*
 * Checks how a model library is located, loaded, refused and called, using real shared objects and
 * damaged copies written to temporary folders. Failures are judged by their Dutch message text,
 * which MessageOf takes from the thrown exception, so rewording a message breaks these tests.
 * Exports are bound or called on a TModelLibrary only after its Load has succeeded. The tests
 * built on HOST_DZM_SO exist only when that macro is defined.
 */
#include "host/model_library.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "base/rtl/errors.h"
#include "host_test_util.h"
#include "support/test_util.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Only rtl::Exception is turned into text; another exception type passes through and fails the
// test. Work that throws nothing yields a marker, so a comparison with an expected message fails
// instead of passing unnoticed.
std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const rtl::Exception& e) {
    return e.Message();
  }
  return "(no exception)";
}

TEST(ModelLibrary, PathIsAlwaysAbsoluteAndRelativeNamesAreInTheProgramFolder) {
  testutil::TempDir work;
  // The current folder belongs to the whole process, so it is put back at the end for the tests
  // that follow. The checks in between are EXPECT, which does not return early.
  const fs::path previous = fs::current_path();
  fs::current_path(work.path());
  testutil::WriteBytes(work.path() / "dzm.so", "planted");
  struct Case {
    std::string name;
    std::string path;
  };
  // For example, "../modellen/dzm.so" behind "/opt/marbo/" is "/opt/marbo/../modellen/dzm.so", and
  // the ".." takes "marbo" away. Letter case is kept, and an empty name gives the folder itself.
  const Case cases[] = {
      {"dzm.so", "/opt/marbo/dzm.so"},
      {"DZM.DLL", "/opt/marbo/DZM.DLL"},
      {"", "/opt/marbo/"},
      // Never from the folder the program was started in, where a planted file could be.
      {"./dzm.so", "/opt/marbo/dzm.so"},
      {"lib/dzm.so", "/opt/marbo/lib/dzm.so"},
      {"../modellen/dzm.so", "/opt/modellen/dzm.so"},
      {"/usr/lib/../lib/dzm.so", "/usr/lib/dzm.so"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveModelPath(c.name, "/opt/marbo/"), c.path) << c.name;
  }
  fs::current_path(previous);
}

TEST(ModelLibrary, LoadsOnlyAbsolutePathsAndNamesWhatFails) {
  TModelLibrary library;
  EXPECT_EQ(MessageOf([&] { library.Load("/nergens/dzm.so"); }),
            "Kan /nergens/dzm.so niet laden: het bestand bestaat niet");
  // Never handed to the loader's own search.
  EXPECT_EQ(MessageOf([&] { library.Load("libc.so.6"); }), "Kan libc.so.6 niet laden");
  // Two refused loads leave the object unloaded, and FindExport then answers null instead of
  // throwing.
  EXPECT_FALSE(library.Loaded());
  EXPECT_EQ(library.FindExport("Identificatie"), nullptr);
}

#ifdef HOST_DZM_SO
TEST(ModelLibrary, ADamagedFileIsRefusedBeforeTheLoaderSeesIt) {
  // A copy cut short would crash the loader when it touches what is not there.
  const std::string whole = testutil::ReadBytes(HOST_DZM_SO);
  testutil::TempDir dir;
  fs::create_directory(dir.path() / "map.so");
  const testutil::Fifo fifo(dir.path() / "fifo.so");
  fs::create_symlink("/dev/zero", dir.path() / "nul.so");
  struct Case {
    const char* name;
    std::string bytes;  // empty: made otherwise
    std::string reason;
  };
  const std::string cut = "het bestand is beschadigd of onvolledig: ";
  const size_t inside = hosttest::elf::CutInsideLoadable(whole);
  // A 64-bit ELF header takes 64 bytes and a program header 56. So 40 bytes end inside the first,
  // while 100 bytes hold it but end before 64 + 56 = 120.
  const Case cases[] = {
      {"half.so", whole.substr(0, inside),
       cut + "een te laden deel ligt buiten het bestand (" + std::to_string(inside) + " bytes)"},
      {"kop.so", whole.substr(0, 40), cut + "het is korter dan zijn kop"},
      {"koppen.so", whole.substr(0, 100), cut + "de programmakoppen liggen buiten het bestand"},
      {"leeg.so", "", "het is geen programmabibliotheek (geen ELF-bestand)"},
      {"tekst.so", "geen bibliotheek\n", "het is geen programmabibliotheek (geen ELF-bestand)"},
      {"map.so", "", "het is een map"},
      {"fifo.so", "", "het is geen gewoon bestand"},
      {"nul.so", "", "het is geen gewoon bestand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Dir() + c.name;
    // Looks at the entry itself without following a link. The folder, FIFO and link made above are
    // left as they are, while "leeg.so" does not exist yet and is written as a truly empty file.
    if (!fs::exists(fs::symlink_status(path))) testutil::WriteBytes(path, c.bytes);
    TModelLibrary library;
    EXPECT_EQ(MessageOf([&] { library.Load(path); }), "Kan " + path + " niet laden: " + c.reason);
    EXPECT_FALSE(library.Loaded());
  }
  // The whole file loads.
  testutil::WriteBytes(dir.path() / "heel.so", whole);
  TModelLibrary library;
  library.Load(dir.Dir() + "heel.so");
  EXPECT_TRUE(library.Loaded());
}

TEST(ModelLibrary, ALibraryThatBreaksTheLoaderOffIsRefused) {
  // Each load runs in a child of the test with a time limit of its own: without the try in a
  // child of its own the load kills the process or never ends.
  const std::string whole = testutil::ReadBytes(HOST_DZM_SO);
  testutil::TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"kop.so", hosttest::elf::FirstProgramHeaderEmptied(whole)},
      {"init.so", hosttest::elf::DynamicEntrySet(whole, DT_INIT, 0x10)},
      {"strtab.so", hosttest::elf::DynamicEntrySet(whole, DT_STRTAB, 0x7ff00000)},
      {"hangt.so", testutil::ReadBytes(HOST_HANGS_ON_LOAD)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // If the damage changed nothing, the case would load a good library and prove nothing.
    ASSERT_NE(c.bytes, whole);
    const std::string path = dir.Dir() + c.name;
    testutil::WriteBytes(path, c.bytes);
    const std::string expected =
        "Kan " + path + " niet laden: het bestand is beschadigd (het laden brak af)";
    // The block runs in a child process, where a failed check would not reach the parent, so the
    // exit code carries the verdict. If the load hangs, the alarm ends the child by a signal,
    // which is no exit with 0. The message goes to standard error to show up on failure; the empty
    // pattern accepts any text there.
    EXPECT_EXIT(
        {
          alarm(60);
          TModelLibrary library;
          const std::string message = MessageOf([&] { library.Load(path, 2000); });
          std::fprintf(stderr, "%s\n", message.c_str());
          _exit(message == expected && !library.Loaded() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
  // The library itself still loads after the try.
  TModelLibrary library;
  library.Load(HOST_DZM_SO);
  EXPECT_NE(library.FindExport("Identificatie"), nullptr);
}
#endif

TEST(ModelLibrary, WhatTheLoaderRefusesIsToldWithItsReason) {
  testutil::TempDir dir;
  const std::string path = dir.Dir() + "los.so";
  std::string bytes = testutil::ReadBytes(HOST_SCRIPT_MODEL);
  // Not an ELF of this machine: another class.
  bytes[4] = 1;  // ELFCLASS32
  testutil::WriteBytes(path, bytes);
  TModelLibrary library;
  const std::string message = MessageOf([&] { library.Load(path); });
  // The loader words the reason itself, so only the start is fixed, and the next check asks for
  // some text after it.
  EXPECT_EQ(message.rfind("Kan " + path + " niet laden: ", 0), 0u) << message;
  EXPECT_GT(message.size(), ("Kan " + path + " niet laden: ").size()) << message;
  // "Kan " takes 4 characters, so the path starts at 4. Searching from 5 skips that mention and
  // finds only a repeated one.
  EXPECT_EQ(message.find(path, 5), std::string::npos) << message;  // named once
}

TEST(ModelLibrary, MissingExportsAreNamed) {
  TModelLibrary library;
  library.Load(HOST_NO_IDENTIFICATIE);
  // A library lacking exports still loads; the gap shows at lookup, where FindExport gives null
  // and Bind throws.
  ASSERT_TRUE(library.Loaded());
  EXPECT_EQ(library.FindExport("Identificatie"), nullptr);
  EXPECT_NE(library.FindExport("DllVersies"), nullptr);
  rtl::TStringList a, b;
  bool euro = false;
  EXPECT_EQ(MessageOf([&] { library.Bind<dzm_Identificatie_fn>("Identificatie"); }),
            "Kan Identificatie niet vinden");
  EXPECT_EQ(MessageOf([&] { RunRekenProc(library, nullptr, "x.job", false); }),
            "Kan RunRekenProc niet vinden");
  EXPECT_EQ(MessageOf([&] { KiesLayout(library, false, euro, a, b); }),
            "Kan KiesLayout niet vinden");
  EXPECT_EQ(MessageOf([&] { Grafieken(library, DZM_WS_NORMAL, a, false, 1); }),
            "Kan Grafieken niet vinden");
}

TEST(ModelLibrary, TextsAndListsCrossTheBoundary) {
  TModelLibrary library;
  library.Load(HOST_FAKE_MODEL);
  auto identificatie = library.Bind<dzm_Identificatie_fn>("Identificatie");
  EXPECT_EQ(CallIdentificatie(identificatie, 2, "vooraf"), "Proefmodel");
  // An unknown number gives an empty text, not the "vooraf" passed in.
  EXPECT_EQ(CallIdentificatie(identificatie, 99, "vooraf"), "");
  rtl::TStringList lijst;
  lijst.Add("bestaand");
  CallDllVersies(library.Bind<dzm_DllVersies_fn>("DllVersies"), lijst);
  // Must hold before lijst[1] is read: the new entry comes after "bestaand", which stays.
  ASSERT_EQ(lijst.Count(), 2);
  EXPECT_EQ(lijst[1], "rekenkern 3.2 Extra");
  // The bound functions live in the library, so they are called before this.
  library.Unload();
  EXPECT_FALSE(library.Loaded());
}

}  // namespace
}  // namespace host
