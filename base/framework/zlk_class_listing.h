// A plain-text listing of registered classes and their fields in metadata order, kept as a
// reviewed fixture: a field missing, misplaced or with the wrong stored test shows as a change.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zlk {

// For each class name: a line "<class> : <parent>" (", list" for composite lists), then one line
// per field: two blanks, name, type code, stored test, "read-write" or "read-only", and for
// enumerations and class-typed fields the type name, separated by TABs. A name that is not
// registered gives "<name>: not registered".
void WriteClassFields(std::ostream& out, const std::vector<std::string>& class_names);
// The same for every registered class, in name order.
void WriteRegisteredClassFields(std::ostream& out);

}  // namespace zlk
