// The alternatives folder of an input set: what removing it deletes and what it leaves.
#include "input/engine/lx_alt_map.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_util.h"

namespace {

TEST(VerwijderMap, OnlyWhatTheManifestListsGoes) {
  testutil::TempDir dir;
  testutil::TempDir buiten;
  const std::filesystem::path map = dir / "plan1";
  std::filesystem::create_directories(map / "sub");
  for (const char* f : {"alt1.dat", "alt1.job", "alt1.qdm", "alt1.log", "eigen.dat", "sub/x.dat"})
    testutil::WriteBytes(map / f, "x");
  testutil::WriteBytes(buiten / "doel.dat", "x");
  std::filesystem::create_symlink(buiten / "doel.dat", map / "link.dat");
  input::NoteerInAltMap(map.string(), "alt1.dat");
  input::NoteerInAltMap(map.string(), "alt1.job");
  input::NoteerInAltMap(map.string(), "link.dat");
  input::NoteerInAltMap(map.string(), "../buiten.dat");  // never noted

  input::VerwijderMap(map.string() + "/");
  for (const char* weg : {"alt1.dat", "alt1.job", "alt1.qdm", "alt1.log", "link.dat"})
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(map / weg))) << weg;
  for (const char* blijft : {"eigen.dat", "sub/x.dat"})
    EXPECT_TRUE(std::filesystem::exists(map / blijft)) << blijft;
  EXPECT_TRUE(std::filesystem::exists(buiten / "doel.dat"));
  // The folder stays with a person's files: an empty manifest keeps it the system's.
  EXPECT_EQ(testutil::ReadBytes(map / input::kAltManifest), "");

  // With an empty manifest, without one, or without a name, nothing more changes.
  input::VerwijderMap(map.string() + "/");
  std::filesystem::remove(map / input::kAltManifest);
  input::VerwijderMap(map.string() + "/");
  input::VerwijderMap("/");
  input::VerwijderMap("");
  EXPECT_TRUE(std::filesystem::exists(map / "eigen.dat"));

  // Emptied whole, the folder goes too.
  const std::filesystem::path leeg = dir / "plan2";
  std::filesystem::create_directories(leeg);
  testutil::WriteBytes(leeg / "a.dat", "x");
  input::NoteerInAltMap(leeg.string(), "a.dat");
  input::VerwijderMap(leeg.string() + "/");
  EXPECT_FALSE(std::filesystem::exists(leeg));
}

}  // namespace
