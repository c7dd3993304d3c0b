// Prints the fields of registered classes in the order the question-program streams use.
// Usage: zlk_class_fields [ClassName...]   (no names: every registered class)
#include <iostream>
#include <string>
#include <vector>

#include "base/framework/zlk_class_listing.h"
#include "input/engine/lx_registration.h"

using input::RegisterVimanoClasses;
using zlk::WriteClassFields;
using zlk::WriteRegisteredClassFields;

int main(int argc, char** argv) {
  try {
    RegisterVimanoClasses();
    if (argc > 1) {
      WriteClassFields(std::cout, std::vector<std::string>(argv + 1, argv + argc));
    } else {
      WriteRegisteredClassFields(std::cout);
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
