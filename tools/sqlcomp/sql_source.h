// Builds the lookup database from its SQL source.
//
// Source: UTF-8 text of SQL statements, run in order on an empty database. Every string literal
// is stored as Windows-1252 bytes (the source is converted as a whole before it runs), as all
// text of the system is held; a character outside Windows-1252 is refused. Foreign keys are
// enforced while it runs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sqlcomp {

// The bytes of the database file. Raises rtl::Exception "line N: ..." on the first fault: a
// character outside Windows-1252, an SQL error (with SQLite's words) or a failing statement.
std::string Compile(std::string_view utf8Source);
// Reads source, writes target atomically: a failure leaves an existing target as it was.
void CompileFile(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace sqlcomp
