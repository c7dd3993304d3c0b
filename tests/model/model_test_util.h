// Shared set-up of the model library's tests: a program folder with the settings file and the
// test output definitions, and the library's own state put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/rtl/messages.h"
#include "support/test_util.h"

namespace modeltest {

// The test output definitions compiled from tests/model/data/uitvoer_test.txt.
std::string TestDss();
// Output definitions without variables whose tables T1, T2, ... each have the given rows and
// cells per row line; the sizes are not checked, so the file may be over the reader's bounds.
std::string DssMetTabellen(int tabellen, int32_t rijen, int32_t kolommen);
// Bytes of a text file written by the system: lines joined with CR LF, each one ended.
std::string CrLf(std::initializer_list<std::string> lines);
// A folder name with a trailing '/'.
std::string Folder(const testutil::TempDir& dir);
// The text of a PDF file as pdftotext gives it, laid out.
std::string PdfTekst(const std::filesystem::path& pdf);

// MARBO_HOME points at a fresh program folder holding marbo.ini and dzm.DSS; a scripted
// message service records the library's boxes; the run's state is cleared afterwards.
class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteIni(const std::string& body);
  std::string Home() const { return modeltest::Folder(home_); }
  static std::string Folder(const testutil::TempDir& dir) { return modeltest::Folder(dir); }

  testutil::TempDir home_;
  testutil::TempDir work_;
  rtl::TScriptedMessageService* messages_ = nullptr;

 private:
  std::unique_ptr<rtl::TScopedMessages> scope_;
  std::string oldHome_;
  bool hadHome_ = false;
};

}  // namespace modeltest
