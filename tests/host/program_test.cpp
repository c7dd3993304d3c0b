// The program itself, started as a user or a script would start it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "support/test_util.h"

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

ProgramRun Marbo(const testutil::TempDir& home, const QStringList& args) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MARBO_HOME"), QString::fromStdString(home.path().string()));
  // As a script on a server starts it: no display of any kind.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(name));
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(QString::fromStdString(home.path().string()));
  process.start(QStringLiteral(HOST_MARBO_EXE), args);
  ProgramRun run;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

TEST(Program, BatchWithoutQuestionProgramSaysSoAndEndsWithNothingRun) {
  testutil::TempDir home;
  std::filesystem::copy_file(MARBO_BIN_DIR "/marbo.ini", home.path() / "marbo.ini");
#ifdef HOST_DZM_SO
  std::filesystem::create_symlink(HOST_DZM_SO, home.path() / "dzm.so");
#endif
  ProgramRun run = Marbo(home, {QStringLiteral("/u=j"), QStringLiteral("set1")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("dzm.wgx niet gevonden"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("printer"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Kan "), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(home.path() / "set1.dat"));

  run = Marbo(home, {QStringLiteral("/u=j")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "Onbekende invoerfile: \n");

  std::filesystem::remove(home.path() / "marbo.ini");
  run = Marbo(home, {QStringLiteral("set1")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("bestaat niet"), std::string::npos) << run.err;
}

TEST(Program, WithoutSettingsEndsAfterSayingSo) {
  testutil::TempDir home;
  ProgramRun run = Marbo(home, {});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Het INI-bestand " + home.path().string() + "/marbo.ini bestaat niet"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("niet laden"), std::string::npos) << run.err;
}

}  // namespace
