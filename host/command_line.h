// The parameters of marbo: options and input sets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct TCommandLine {
  bool Rapport = false;                 // a report (PDF) is asked for
  std::vector<std::string> InvoerSets;  // full paths, in parameter order
};

// An option is "/" followed by letters, optionally "=" and a value without "/" (/u=j, /x);
// letter case does not count. Every other parameter names an input set: without a point in
// its file name it gets ".dat"; a relative path is taken from the current folder. Paths keep
// their letter case.
bool IsOption(std::string_view param);
// Every option asks for the report, except that "/u=" asks for it only with the value "j";
// a later option overrides an earlier one.
TCommandLine ParseCommandLine(const std::vector<std::string>& params,
                              const std::string& currentFolder);

}  // namespace host
