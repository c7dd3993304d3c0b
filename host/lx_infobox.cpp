/*
 * Keeps the program's identity texts and puts them to use in an about window, a version check and
 * a jump to the website. CheckVersion fetches the version file, compares it with Versie and may
 * end in OpenUrl; GotoWebsite ends there too. Both send their address through WebUrl first and
 * then reach one replaceable opener, shared by the whole process. Both catch standard exceptions
 * and report them in a message box.
 */
#include "host/lx_infobox.h"

#include <sqlite3.h>

#include <QDesktopServices>
#include <QUrl>
#include <exception>

#include "base/forms/qt_text.h"
#include "base/rtl/errors.h"
#include "base/rtl/format_settings.h"
#include "base/rtl/messages.h"
#include "host/lx_infofrm.h"

using forms::ToQString;

#ifndef MARBO_HELPDESK
#define MARBO_HELPDESK "helpdesk@localhost"
#endif
#ifndef MARBO_WEBADRES
#define MARBO_WEBADRES "localhost"
#endif
#ifndef MARBO_VERSIEADRES
#define MARBO_VERSIEADRES "localhost/marbo"
#endif
#ifndef MARBO_DOWNLOADADRES
#define MARBO_DOWNLOADADRES "localhost/marbo/download"
#endif

namespace host {

namespace {

// The opener is created on first use and then lives as long as the process. The reference returned
// lets SetUrlOpener replace it in place.
TLxInfoBox::TUrlOpener& UrlOpener() {
  static TLxInfoBox::TUrlOpener opener = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
  };
  return opener;
}

// A line from the version file as a box can show it.
std::string BoxLine(const std::string& line) { return line.substr(0, kBoxLineMax); }

}  // namespace

TLxInfoBox::TLxInfoBox()
    : Helpdesk(MARBO_HELPDESK),
      WebAdres(MARBO_WEBADRES),
      VersieAdres(MARBO_VERSIEADRES),
      DownloadAdres(MARBO_DOWNLOADADRES) {
  // These settings are shared by the program, so making a box overwrites the names for every
  // reader. The day list starts at Sunday.
  rtl::TFormatSettings& fs = rtl::FormatSettings();
  fs.LongMonthNames = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                       "juli",    "augustus", "september", "oktober", "november", "december"};
  fs.LongDayNames = {"zondag",    "maandag", "dinsdag", "woensdag",
                     "donderdag", "vrijdag", "zaterdag"};
}

void TLxInfoBox::AddDll(const std::string& naam, const std::string& tekst) {
  // The TAB is what the about window's list splits on to make its two columns.
  dlls_.Add(naam + '\t' + tekst);
}

void TLxInfoBox::ShowInfo(QWidget* parent) {
  // An automatic run has nobody to close the window.
  if (rtl::Messages().Automatic()) return;
  std::unique_ptr<TFrmInfo> frm = CreateInfo(parent);
  frm->exec();
}

std::unique_ptr<TFrmInfo> TLxInfoBox::CreateInfo(QWidget* parent) {
  // The window keeps a reference to this box, so the box must outlive it. With a parent given, the
  // caller must let go of the window before the parent is destroyed, or it would be deleted twice.
  auto frm = std::make_unique<TFrmInfo>(*this, parent);
  frm->Fill();
  return frm;
}

void TLxInfoBox::CheckVersion(bool expliciet) {
  rtl::TMessageService& msg = rtl::Messages();
  const std::string huidig = ProgNaam + " versie " + Versie + " - " + Datum;
  try {
    TVersionInfo v =
        GetVersionInfo("http://" + VersieAdres, "/" + VersieFile, VersionCheckTimeoutMs);
    // A file without a version line says nothing about versions: the check failed.
    if (v.Versie.empty()) throw rtl::Exception("Het versiebestand bevat geen versienummer");
    // Containment, not an ordering: with Versie "3.2 beta" a file that says "3.2" counts as
    // current. An empty text is found in any string, which is why it was refused above.
    if (Versie.find(v.Versie) == std::string::npos) {
      std::string tekst =
          "Er is een nieuwe versie beschikbaar:\n" + BoxLine(v.Naam) + " versie " +
          BoxLine(v.Versie) + " - " + BoxLine(v.Datum) + "\n\nU werkt nu met versie:\n" + huidig +
          "\n\nU kunt de nieuwste versie downloaden vanaf de website:    \n" + DownloadAdres +
          "\n\nWilt u de nieuwe versie nu downloaden naar uw PC?\n"
          "(sterk aanbevolen)";
      if (msg.MessageDlg(tekst, rtl::mtWarning, rtl::mbYesNoCancel) == rtl::mrYes) {
        // A failure to open the browser gets its own message here; the outer handler would report
        // it as a failed version check.
        try {
          // The address comes from the web: only a web page is opened, never a file or a
          // program; anything else leads to the download page we know.
          QUrl url = WebUrl(v.Download);
          if (url.isEmpty()) url = WebUrl(DownloadAdres);
          // In an automatic run the box above answers itself, and that answer must not start a
          // browser.
          if (!url.isEmpty() && !msg.Automatic()) OpenUrl(url);
        } catch (const std::exception& e) {
          msg.MessageDlg(std::string("Fout in procedure versie controleren: ") + e.what(),
                         rtl::mtError, rtl::mbOK);
        }
      }
    } else if (expliciet) {
      msg.MessageDlg(
          "Er is geen nieuwe versie van het programma beschikbaar.\n\n"
          "U werkt nu met de meest recente versie:\n" +
              huidig,
          rtl::mtInformation, rtl::mbOK);
    }
  } catch (const std::exception&) {
    // Reached for a failed fetch as well as an empty version, and shown at start-up too:
    // `expliciet` silences just the "nothing new" message.
    msg.MessageDlg(
        "De controle op het versienummer van het programma is mislukt.\n\n"
        "Ga naar de website " +
            DownloadAdres +
            "\nom te controleren of er een nieuwe versie beschikbaar is.\n\n"
            "U werkt nu met versie:\n" +
            huidig + "\n\nNieuwe versies kunt u vanaf de website downloaden naar uw PC.",
        rtl::mtInformation, rtl::mbOK);
  }
}

TLxInfoBox::TUrlOpener TLxInfoBox::SetUrlOpener(TUrlOpener opener) {
  // The old opener is handed back so that a caller can restore it afterwards.
  TUrlOpener previous = std::move(UrlOpener());
  UrlOpener() = std::move(opener);
  return previous;
}

bool TLxInfoBox::OpenUrl(const QUrl& url) {
  const TUrlOpener& opener = UrlOpener();
  // Calling an empty std::function throws; an empty opener counts as "not opened" instead.
  return opener ? opener(url) : false;
}

void GotoWebsite(TLxInfoBox& infoBox) {
  try {
    QUrl url = WebUrl(infoBox.WebAdres);
    // Without a browser nothing would happen at all: the user gets the address to go to himself.
    if (!url.isEmpty() && !TLxInfoBox::OpenUrl(url)) {
      rtl::Messages().MessageDlg(
          "Er kon geen webbrowser gestart worden om de website te openen.\n"
          "Het adres van de website is: " +
              forms::FromQString(url.toString()),
          rtl::mtWarning, rtl::mbOK);
    }
  } catch (const std::exception& e) {
    rtl::Messages().MessageDlg(std::string("Fout in procedure GotoWebsite: ") + e.what(),
                               rtl::mtError, rtl::mbOK);
  }
}

QUrl WebUrl(const std::string& address) {
  if (address.empty()) return {};
  QString text = ToQString(address);
  if (!text.contains(QStringLiteral("://"))) text.prepend(QStringLiteral("http://"));
  QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    return {};
  }
  return url;
}

// Asks the library that is loaded at run time, which can differ from the header used to build.
std::string DatabaseVersion() { return sqlite3_libversion(); }

}  // namespace host
