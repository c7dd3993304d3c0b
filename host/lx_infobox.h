// The program's identification as the host shows it: the about window, the web address and the
// check for a newer version. Filled once at start-up from the model library.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/rtl/stringlist.h"
#include "host/version_check.h"

class QUrl;
class QWidget;

namespace host {

class TFrmInfo;

// The most characters of one line from the web that go into a message box; the rest is cut off.
inline constexpr std::size_t kBoxLineMax = 80;

class TLxInfoBox {
 public:
  // Puts the lower-case Dutch long month and day names into the format settings.
  TLxInfoBox();
  TLxInfoBox(const TLxInfoBox&) = delete;
  TLxInfoBox& operator=(const TLxInfoBox&) = delete;

  std::string ProgAfkorting;
  std::string ProgNaam;
  std::string Versie;
  std::string Datum;
  std::string Programmeur;
  std::string Helpdesk;
  std::string WebAdres;       // host name, no scheme
  std::string VersieAdres;    // host and path of the version file, no scheme
  std::string VersieFile;     // file name of the version file
  std::string DownloadAdres;  // host and path of the download page, no scheme
  std::string Logo;           // full path of the logo picture

  // Appends Naam + TAB + Tekst to the module list.
  void AddDll(const std::string& naam, const std::string& tekst);
  const rtl::TStringList& Dlls() const { return dlls_; }

  // The about window, modal. Nothing is shown in an automatic run.
  void ShowInfo(QWidget* parent = nullptr);
  // The about window, filled but not shown.
  std::unique_ptr<TFrmInfo> CreateInfo(QWidget* parent = nullptr);

  // Asks the web host for the version file and tells the user what it found; `expliciet` is true
  // for the menu command, false at start-up (silent when there is nothing new).
  void CheckVersion(bool expliciet);
  int VersionCheckTimeoutMs = kVersionCheckTimeoutMs;

  // Opens an address in the user's browser. Replaceable, so that tests open nothing.
  using TUrlOpener = std::function<bool(const QUrl&)>;
  static TUrlOpener SetUrlOpener(TUrlOpener opener);
  static bool OpenUrl(const QUrl& url);

 private:
  rtl::TStringList dlls_;
};

// Opens the web address (a bare host name gets "http://").
void GotoWebsite(TLxInfoBox& infoBox);

// An address for the browser: an http or https address as it is, a bare host and path with
// "http://" in front; anything else (another scheme, no host) gives an empty URL.
QUrl WebUrl(const std::string& address);

// The version text of the database engine, as the about window shows it.
std::string DatabaseVersion();

}  // namespace host
