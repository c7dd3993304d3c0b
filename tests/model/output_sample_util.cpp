/*
 * Breaks the bytes of an output set into lines and cells and sorts them into headers, variables
 * and tables, so that tests can look things up by name. Parse lets Lines cut the text first, then
 * walks the lines with one index that its inner loops move on too, handing rows to SplitTabs.
 * Malformed or double entries are recorded as test failures while parsing goes on, so the caller
 * still gets a set back. Number is a separate step for cells taken from it.
 */
#include "output_sample_util.h"

#include <gtest/gtest.h>

#include "base/rtl/numbers.h"

namespace outputtest {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    // Past a last line without CR LF this gives size + 2, which ends the loop as well.
    start = end + 2;
  }
  return lines;
}

OutputSet Parse(const std::string& bytes) {
  OutputSet set;
  const std::vector<std::string> lines = Lines(bytes);
  size_t i = 0;
  while (i < lines.size() && lines[i].rfind("(---", 0) == 0) set.headers.push_back(lines[i++]);
  while (i < lines.size()) {
    const std::string& line = lines[i++];
    if (!line.empty() && line[0] == '(') {
      const std::string name = line.substr(1);
      Table t;
      if (i >= lines.size()) ADD_FAILURE() << "block " << name << " without column line";
      if (i < lines.size()) t.description = lines[i++];
      while (i < lines.size() && lines[i] != ")" + name) t.rows.push_back(SplitTabs(lines[i++]));
      if (i >= lines.size()) ADD_FAILURE() << "block " << name << " not closed";
      // Steps over the closing line; after an unclosed block it just moves further past the end.
      ++i;
      EXPECT_TRUE(set.tables.emplace(name, std::move(t)).second) << "table twice: " << name;
      set.order.push_back(name);
    } else if (!line.empty()) {
      std::vector<std::string> f = SplitTabs(line);
      EXPECT_EQ(f.size(), 2u) << line;
      EXPECT_TRUE(set.variables.emplace(f[0], f.size() > 1 ? f[1] : "").second)
          << "variable twice: " << f[0];
      set.order.push_back(f[0]);
    }
  }
  return set;
}

double Number(const std::string& cell) {
  std::string s = cell;
  if (!s.empty() && s[0] == '*') s = s.substr(1);
  size_t b = s.find_first_not_of(' ');
  s = b == std::string::npos ? "" : s.substr(b);
  double v = 0;
  if (!rtl::TryStrToFloat(s, v, rtl::TFormatSettings{}))
    ADD_FAILURE() << "not a number: '" << cell << "'";
  return v;
}

}  // namespace outputtest
