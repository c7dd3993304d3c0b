// Reading an output set the way the report reads it, for the tests of the output content.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace outputtest {

struct Table {
  std::string description;                     // the column-key line
  std::vector<std::vector<std::string>> rows;  // cells of each row line, split at TABs
};

struct OutputSet {
  std::vector<std::string> headers;  // leading "(---" lines
  std::map<std::string, std::string> variables;
  std::map<std::string, Table> tables;
  std::vector<std::string> order;  // names of variables and tables as they stand
};

std::vector<std::string> SplitTabs(const std::string& line);
// Lines of CR LF text; a missing last line end is tolerated.
std::vector<std::string> Lines(const std::string& bytes);
OutputSet Parse(const std::string& bytes);

// A cell as a number: a plain number, or a quantity text ("*", blanks, number).
double Number(const std::string& cell);

}  // namespace outputtest
