#include "input/engine/lx_frm_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "base/rtl/errors.h"
#include "support/test_util.h"

namespace input {
namespace {

using namespace std::string_literals;

// One 71-byte page or question record from its columns: code (8), help start and number
// (4 bytes each, little-endian, given as literal bytes), text (padded with blanks to 54), kind.
std::string Rec(const std::string& code8, const std::string& help4, const std::string& num4,
                const std::string& text, char kind) {
  std::string r = code8 + help4 + num4 + text + std::string(54 - text.size(), ' ') + kind;
  EXPECT_EQ(r.size(), 71u);
  return r;
}
// A record that is text only, as continuation records are.
std::string Line(const std::string& text) { return text + std::string(71 - text.size(), ' '); }

// A page, "*EOP", a question whose text runs over three records, "*EOV" and a record with a NUL
// in it; the file ends in 10 bytes of a record cut short.
const std::string kPage = Rec("PAG1    ", "\xA7\x86\x01\x00"s, "\x03\x00\x00\x00"s, "Bedrijf",
                              ' ');  // help start 100000 + 7
const std::string kEop = Rec("*EOP    ", "\xF8\xFF\xFF\xFF"s, "\x00\x00\x00\x00"s, "", ' ');
const std::string kVraag1 = Line("V1      ....Aantal kalveren  >  ");
const std::string kVraag2 = Line("per ronde>\0\0"s);
const std::string kVraag3 = Line("bij opzet");
const std::string kNul = Line("*EOV    \0rest"s);
const std::string kStomp = "0123456789";

class FrmFileTest : public ::testing::Test {
 protected:
  FrmFileTest() {
    testutil::WriteBytes(dir_ / "p.frm",
                         kPage + kEop + kVraag1 + kVraag2 + kVraag3 + kNul + kStomp);
    file_ = dir_.Dir() + "p.frm";
  }
  testutil::TempDir dir_;
  std::string file_;
};

TEST_F(FrmFileTest, ReadsRecordsInTurnUpToACutRecord) {
  TFrmFile f(file_, kFrmRecordSize);
  EXPECT_EQ(f.RecordNummer(), 0);
  const std::string verwacht[] = {kPage, kEop, kVraag1, kVraag2, kVraag3, kNul, kStomp};
  std::string t;
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(f.LeesVolgend(t), static_cast<int>(verwacht[i].size())) << i;
    EXPECT_EQ(t, verwacht[i]) << i;
    EXPECT_EQ(f.RecordNummer(), i + 1);
  }
  EXPECT_EQ(f.LeesVolgend(t), 0);
  EXPECT_EQ(t, "");
  EXPECT_EQ(f.RecordNummer(), 7);
}

TEST_F(FrmFileTest, RecordReadLastComesFromTheBufferUpToItsFirstNul) {
  TFrmFile f(file_, kFrmRecordSize);
  std::string t;
  EXPECT_EQ(f.LeesRecord(6, t), 71);
  EXPECT_EQ(t, kNul);
  // Changing the file shows the second read does not go to the file.
  testutil::WriteBytes(dir_ / "p.frm", std::string(500, 'x'));
  EXPECT_EQ(f.LeesRecord(6, t), 8);
  EXPECT_EQ(t, "*EOV    ");
  EXPECT_EQ(f.LeesRecord(1, t), 71);
  EXPECT_EQ(t, std::string(71, 'x'));
}

TEST_F(FrmFileTest, ContinuedTextIsJoinedWithoutTheMarks) {
  TFrmFile f(file_, kFrmRecordSize);
  std::string t;
  const std::string verwacht = "V1      ....Aantal kalveren  per ronde" + kVraag3;
  EXPECT_EQ(f.LeesMetVervolg(3, t), static_cast<int>(verwacht.size()));
  EXPECT_EQ(t, verwacht);
  EXPECT_EQ(f.RecordNummer(), 5);
  // A record without a mark is the whole text.
  EXPECT_EQ(f.LeesMetVervolg(1, t), 71);
  EXPECT_EQ(t, kPage);
}

TEST_F(FrmFileTest, MarkOnTheLastRecordStays) {
  testutil::WriteBytes(dir_ / "m.frm", Line("eind>"));
  TFrmFile f(dir_.Dir() + "m.frm", kFrmRecordSize);
  std::string t;
  EXPECT_EQ(f.LeesMetVervolg(1, t), 71);
  EXPECT_EQ(t, Line("eind>"));
}

TEST_F(FrmFileTest, RecordsThatCannotBeReadGiveNothing) {
  TFrmFile f(file_, kFrmRecordSize);
  for (int n : {0, -1, 8, 1000, INT_MAX, INT_MIN}) {
    std::string t = "oud";
    EXPECT_EQ(f.LeesRecord(n, t), 0) << n;
    EXPECT_EQ(t, "") << n;
    t = "oud";
    EXPECT_EQ(f.LeesMetVervolg(n, t), 0) << n;
    EXPECT_EQ(t, "") << n;
  }
  EXPECT_NE(f.ZoekRecord(0), 0);
  EXPECT_EQ(f.ZoekRecord(1000), 0);  // moving past the end is no error; reading there is
  std::string t;
  EXPECT_EQ(f.LeesRecord(7, t), 10);
  EXPECT_EQ(t, kStomp);
}

TEST_F(FrmFileTest, FailedReadDoesNotShiftTheRecordsAfterIt) {
  TFrmFile f(file_, kFrmRecordSize);
  std::string t;
  EXPECT_EQ(f.LeesRecord(3, t), 71);
  EXPECT_EQ(f.LeesRecord(99, t), 0);
  EXPECT_EQ(f.LeesRecord(3, t), 71);  // still buffered; it holds no NUL
  EXPECT_EQ(t, kVraag1);
  EXPECT_EQ(f.LeesRecord(4, t), 71);
  EXPECT_EQ(t, kVraag2);
  EXPECT_EQ(f.LeesVolgend(t), 71);
  EXPECT_EQ(t, kVraag3);
}

TEST_F(FrmFileTest, OpeningFailsWithAFileError) {
  EXPECT_THROW(TFrmFile(dir_.Dir() + "weg.frm", kFrmRecordSize), rtl::EFileError);
  EXPECT_THROW(TFrmFile(dir_.Dir(), kFrmRecordSize), rtl::EFileError);
  EXPECT_THROW(TFrmFile(file_, 0), rtl::Exception);
  testutil::WriteBytes(dir_ / "leeg.frm", "");
  TFrmFile leeg(dir_.Dir() + "leeg.frm", kFrmRecordSize);
  std::string t;
  EXPECT_EQ(leeg.LeesVolgend(t), 0);
  EXPECT_EQ(leeg.LeesMetVervolg(1, t), 0);
}

TEST_F(FrmFileTest, WhatIsNoRegularFileIsNotOpened) {
  const testutil::Fifo fifo(dir_ / "fifo.frm");
  std::filesystem::create_symlink("/dev/null", dir_ / "nul.frm");
  for (const char* name : {"fifo.frm", "nul.frm"}) {
    const std::string file = dir_.Dir() + name;
    try {
      TFrmFile opened(file, kFrmRecordSize);
      ADD_FAILURE() << name << " opened";
    } catch (const rtl::EFileError& e) {
      EXPECT_EQ(e.Message(), "Kan bestand " + file + " niet openen: het is geen gewoon bestand");
    }
  }
}

}  // namespace
}  // namespace input
