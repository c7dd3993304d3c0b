// Registration of the question model's classes in the type dictionary, so that the stream and
// XML loaders can make them by name. An explicit call: a static initialiser alone would be
// dropped with its object file by the linker of a static library.
#pragma once

#include <vector>

#include "base/framework/zlk_class.h"

namespace input {

// Registers the classes once, however often it is called; they are removed again at program end.
void RegisterVimanoClasses();
// The registered classes in registration order: the 83 classes of the question model (45
// answers, 14 commands, 10 tests and blocks, 14 questions and pages), then help and program.
const std::vector<const zlk::ClassInfo*>& VimanoClasses();

}  // namespace input
