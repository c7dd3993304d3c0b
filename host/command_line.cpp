/*
 * Turns the program's arguments into a report flag and full paths of input sets, in two steps.
 * TakeParam converts one argument to Windows-1252 or sets it aside with a reason; ParseCommandLine
 * then divides the accepted ones. Both use IsOption, so they agree on what is an option.
 */
#include "host/command_line.h"

#include <algorithm>

#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/files.h"

namespace host {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool IsOption(std::string_view param) {
  // A single "/" is no option.
  if (param.size() < 2 || param.front() != '/') return false;
  const std::string_view rest = param.substr(1);
  const std::size_t equals = rest.find('=');
  const std::string_view name = rest.substr(0, equals);
  if (name.empty() || !std::all_of(name.begin(), name.end(), IsLetter)) return false;
  // A '/' after the '=' makes it a path: "/u=j" is an option, "/out=x/a.dat" is not.
  return equals == std::string_view::npos || rest.find('/', equals) == std::string_view::npos;
}

void TakeParam(std::string_view arg, std::vector<std::string>& params,
               std::vector<TRefusedName>& refused) {
  bool lossless = true;
  std::string shown = rtl::Utf8ToCp1252Lossy(arg, lossless);
  // An option's value only counts as "j" or not: what it cannot hold is not "j".
  if (lossless || IsOption(shown)) {
    params.push_back(std::move(shown));
    return;
  }
  // This pass only selects the reason given. The loop has no step of its own and relies on
  // DecodeUtf8 to advance i.
  bool wellFormed = true;
  for (size_t i = 0; i < arg.size() && wellFormed;) {
    char32_t code;
    wellFormed = rtl::DecodeUtf8(arg, i, code);
  }
  refused.push_back(
      {std::move(shown), wellFormed ? "de naam heeft een teken dat niet in Windows-1252 staat; "
                                      "geef het bestand een naam met alleen zulke tekens"
                                    : "de naam is geen geldige UTF-8-tekst; geef het bestand een "
                                      "andere naam"});
}

TCommandLine ParseCommandLine(const std::vector<std::string>& params,
                              const std::string& currentFolder) {
  TCommandLine line;
  for (const std::string& param : params) {
    if (IsOption(param)) {
      const std::string option = rtl::casefold::LowerCase(param);
      // "/U=J" and "/u=ja" give true, "/u=" and "/u=n" false, "/x=n" true.
      line.Rapport = option.starts_with("/u=") ? option.starts_with("/u=j") : true;
      continue;
    }
    std::string set = param;
    // Only the file name is searched, so "sets.v1/melk" still gets ".dat".
    if (rtl::ExtractFileName(set).find('.') == std::string::npos) set += ".dat";
    if (!set.starts_with('/')) set = rtl::IncludeTrailingPathDelimiter(currentFolder) + set;
    line.InvoerSets.push_back(std::move(set));
  }
  return line;
}

}  // namespace host
