// The input window's sets and jobs: a new set and close-and-calculate. The commands on a set the
// component opened, run in its interactive run, are tested with it in lx_vimano_test.
#include <gtest/gtest.h>

#include <filesystem>

#include "input/ui/lx_frm_vimano.h"
#include "venster_fixture.h"

namespace input {
namespace {

using test::VensterTest;

TEST_F(VensterTest, ANewSetForgetsTheAlternativeSetsMade) {
  // Patterns made for the previous set would make close-and-calculate skip the new set's job.
  w_->Verwerkt = {"101"};
  w_->Map = dir_.Dir();
  w_->NieuweInvoerSet();
  EXPECT_TRUE(w_->Verwerkt.empty());
  w_->MitSluitenenrekenenClick();
  EXPECT_EQ(w_->Rekensets->Count(), 1);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "invoer.job"));
}

}  // namespace
}  // namespace input
