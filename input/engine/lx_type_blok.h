// The kinds of an answer block: what the kind character of a block record in the network file
// gives, and what a block keeps.
#pragma once

#include <cstdint>

namespace input {

enum eTypeBlok : uint8_t {
  tbOnbekend = 0,
  tbVraag = 1,
  tbOnderdrukt = 2,
  tbInfo = 3,
  tbInitial = 4,
  tbCollect = 5
};

}  // namespace input
