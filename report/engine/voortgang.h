// What the readers tell the loading window while they work. The window lets pending events run
// each time it is told something; in an automatic run it shows nothing.
#pragma once

#include <string>

namespace report {

class TVoortgang {
 public:
  virtual ~TVoortgang() = default;
  // Empty texts leave the shown ones as they are.
  virtual void ToonVoortgang(const std::string& caption, const std::string& onderdeel,
                             const std::string& naam, int percentage) = 0;
  virtual void Sluit() = 0;
};

}  // namespace report
