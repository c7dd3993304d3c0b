// The version file on the maker's web host: four lines (program name, version, date, download
// address), fetched with one HTTP GET that never waits longer than its time-out, never reads more
// than a few lines' worth and never leaves the server it was sent to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

struct TVersionInfo {
  std::string Naam;
  std::string Versie;
  std::string Datum;
  std::string Download;
};

// Appends the characters from `pos` up to the next CR, LF or NUL (or the end) to `regel`, then
// skips the run of CR, LF and NUL characters that follows; `pos` ends after them.
void ReadLine(std::string_view text, std::size_t& pos, std::string& regel);

// The four lines of a version file; missing lines are empty.
TVersionInfo ParseVersionFile(std::string_view body);

inline constexpr int kVersionCheckTimeoutMs = 10000;
// The most of an answer that is read; a version file is a few lines.
inline constexpr int kVersionFileMaxBytes = 64 * 1024;

// GET basis + bestand and the version file it holds. No connection, an HTTP error status, the
// time-out, an answer longer than kVersionFileMaxBytes, a packed answer and a redirect to another
// server raise rtl::Exception. Runs a local event loop that takes no user input meanwhile.
TVersionInfo GetVersionInfo(const std::string& basis, const std::string& bestand,
                            int timeoutMs = kVersionCheckTimeoutMs);

}  // namespace host
