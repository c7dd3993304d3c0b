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

// A parameter that names no file the program can hold: its bytes are no UTF-8, or it has a
// character outside Windows-1252.
struct TRefusedName {
  std::string Shown;   // the name as far as Windows-1252 shows it, '?' for the rest
  std::string Reason;  // Dutch
};

// Takes one parameter as the system gives it (UTF-8 bytes): into `params` as Windows-1252, or,
// when it cannot be held so and is no option, into `refused`.
void TakeParam(std::string_view arg, std::vector<std::string>& params,
               std::vector<TRefusedName>& refused);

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
