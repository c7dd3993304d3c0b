// A question with a block of allowed answers, shared by the block and the question tests.
#pragma once

#include <memory>

#include "input/engine/lx_blok.h"
#include "input/engine/lx_vraag.h"

namespace input::test {

// An integer question with ranges 0-10 and 20-30 in one block.
struct RangeFixture {
  std::unique_ptr<TVraagInteger> q = TVraag::Make<TVraagInteger>(nullptr, nullptr);
  TAntwBlok* blok = q->NewAntwBlok(q->LAntwBlok());
  RangeFixture() {
    blok->AddAntwoorden("0", "10");
    blok->AddAntwoorden("20", "30");
  }
};

}  // namespace input::test
