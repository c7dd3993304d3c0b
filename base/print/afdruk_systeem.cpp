#include "base/print/afdruk_systeem.h"

#include <cups/cups.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>

#include "base/rtl/encoding.h"

namespace forms {

namespace {

// CUPS speaks UTF-8; our texts are Windows-1252. A character without a place there is left out.
std::string VanCups(const char* utf8) {
  if (!utf8) return {};
  try {
    return rtl::Utf8ToCp1252(utf8);
  } catch (const std::exception&) {
    std::string ascii;
    for (const char* c = utf8; *c; ++c)
      if (static_cast<unsigned char>(*c) < 0x80) ascii += *c;
    return ascii;
  }
}

// How long the program waits for the print service before it says it does not answer.
constexpr int kWachtMs = 3000;
// Where libcups is sent while the print service does not answer: a path that cannot exist, so
// that every question fails at once.
constexpr char kNergens[] = "/dev/null/marbo-afdruksysteem";

// Whether a connection to the print service can be made: without it CUPS reports a printer as
// unknown.
bool Bereikbaar() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kWachtMs, nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
}

// Whether this machine has printer queues of its own (a print service elsewhere counts as
// installed): a local service that is down is then a fault, else there is simply none.
bool Geinstalleerd(const std::string& server) {
  const bool lokaal = server.empty() || server[0] == '/' || server.rfind("localhost", 0) == 0;
  if (!lokaal) return true;
  const char* root = std::getenv("CUPS_SERVERROOT");
  std::error_code ec;
  return std::filesystem::exists(std::string(root && *root ? root : "/etc/cups") + "/printers.conf",
                                 ec);
}

// The printer's state message, which the dests do not carry; empty when there is none.
std::string StatusBericht(const std::string& printer) {
  char uri[HTTP_MAX_URI];
  if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                       "/printers/%s", printer.c_str()) != HTTP_URI_STATUS_OK)
    return {};
  ipp_t* vraag = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(vraag, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(vraag, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "printer-state-message");
  ipp_t* antwoord = cupsDoRequest(CUPS_HTTP_DEFAULT, vraag, "/");  // frees the request
  std::string bericht;
  if (antwoord) {
    if (ipp_attribute_t* a = ippFindAttribute(antwoord, "printer-state-message", IPP_TAG_TEXT))
      bericht = VanCups(ippGetString(a, 0, nullptr));
    ippDelete(antwoord);
  }
  return bericht;
}

std::string LaatsteFout() { return CupsReden(cupsLastError(), VanCups(cupsLastErrorString())); }

// A failure while talking to the print service: when it cannot be reached, that is the reason,
// not the system error the connection gave.
std::string Fout() {
  return Bereikbaar() ? LaatsteFout() : CupsReden(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, {});
}

class TCupsAfdrukSysteem : public TAfdrukSysteem {
 public:
  TAfdrukDienst Peil() override {
    // The configured service again, should an earlier question have set it aside.
    cupsSetServer(nullptr);
    const std::string server = cupsServer();
    http_t* http = httpConnect2(server.c_str(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                kWachtMs, nullptr);
    if (!http)
      return Geinstalleerd(server) ? TAfdrukDienst::NietBereikbaar : TAfdrukDienst::Afwezig;
    bool verlopen = false;
    httpSetTimeout(
        http, kWachtMs / 1000.0,
        [](http_t*, void* v) {
          *static_cast<bool*>(v) = true;
          return 0;  // give up
        },
        &verlopen);
    ipp_t* antwoord = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    httpClose(http);
    if (antwoord) {
      ippDelete(antwoord);
      return TAfdrukDienst::Antwoordt;
    }
    if (!verlopen) return TAfdrukDienst::NietBereikbaar;
    cupsSetServer(kNergens);
    return TAfdrukDienst::AntwoordtNiet;
  }

  TPrinterToestand Toestand(const std::string& printer) override {
    TPrinterToestand t;
    const std::string naam = rtl::Cp1252ToUtf8(printer);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, naam.c_str(), nullptr);
    if (!dest) {
      t.fout = Fout();
      return t;
    }
    const char* neemtAan =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    t.neemt_aan = !(neemtAan && std::strcmp(neemtAan, "false") == 0);
    const char* staat = cupsGetOption("printer-state", dest->num_options, dest->options);
    t.gestopt = staat && std::atoi(staat) == IPP_PSTATE_STOPPED;
    cupsFreeDests(1, dest);
    // What the administrator gave as the reason (cupsreject -r, cupsdisable -r).
    if (!t.neemt_aan || t.gestopt) t.bericht = StatusBericht(naam);
    return t;
  }

  std::string Verstuur(const std::string& printer, const std::string& bestand,
                       const std::string& titel, const std::vector<TAfdrukOptie>& opties) override {
    int aantal = 0;
    cups_option_t* lijst = nullptr;
    for (const TAfdrukOptie& o : opties)
      aantal = cupsAddOption(rtl::Cp1252ToUtf8(o.naam).c_str(), rtl::Cp1252ToUtf8(o.waarde).c_str(),
                             aantal, &lijst);
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, rtl::Cp1252ToUtf8(printer).c_str(), bestand.c_str(),
                       rtl::Cp1252ToUtf8(titel).c_str(), aantal, lijst);
    std::string reden = job > 0 ? std::string() : Fout();
    cupsFreeOptions(aantal, lijst);
    return reden;
  }
};

std::unique_ptr<TAfdrukSysteem>& Huidig() {
  static std::unique_ptr<TAfdrukSysteem> systeem;
  return systeem;
}

std::optional<TAfdrukDienst>& Laatste() {
  static std::optional<TAfdrukDienst> dienst;
  return dienst;
}

}  // namespace

TAfdrukSysteem& AfdrukSysteem() {
  auto& systeem = Huidig();
  if (!systeem) systeem = std::make_unique<TCupsAfdrukSysteem>();
  return *systeem;
}

std::unique_ptr<TAfdrukSysteem> ZetAfdrukSysteem(std::unique_ptr<TAfdrukSysteem> systeem) {
  auto vorige = std::move(Huidig());
  Huidig() = std::move(systeem);
  Laatste().reset();
  return vorige;
}

TAfdrukDienst PeilAfdrukDienst() {
  Laatste() = AfdrukSysteem().Peil();
  return *Laatste();
}

TAfdrukDienst LaatsteAfdrukDienst() { return Laatste() ? *Laatste() : PeilAfdrukDienst(); }

std::string CupsReden(int status, const std::string& tekst) {
  switch (static_cast<ipp_status_t>(status)) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return "de printer neemt geen opdrachten aan";
    case IPP_STATUS_ERROR_NOT_FOUND:
      return "het afdruksysteem kent deze printer niet";
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return "het afdruksysteem is niet bereikbaar";
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
      return "afdrukken op deze printer is niet toegestaan";
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
      return "de printer kan deze opdracht niet afdrukken";
    default:
      break;
  }
  if (tekst.empty()) return "het afdruksysteem gaf fout " + std::to_string(status);
  return "het afdruksysteem meldt: " + tekst;
}

std::string DienstReden(TAfdrukDienst dienst) {
  switch (dienst) {
    case TAfdrukDienst::Antwoordt:
      return {};
    case TAfdrukDienst::AntwoordtNiet:
      return "het afdruksysteem antwoordt niet";
    case TAfdrukDienst::Afwezig:
    case TAfdrukDienst::NietBereikbaar:
      break;
  }
  return CupsReden(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, {});
}

namespace {

// The queue's own reason, without the texts CUPS puts there itself when none was given.
std::string EigenReden(const std::string& bericht) {
  for (const char* standaard : {"Rejecting Jobs", "Paused", "Reason Unknown"})
    if (strcasecmp(bericht.c_str(), standaard) == 0) return {};
  return bericht;
}

std::string TussenHaakjes(const std::string& reden) {
  return reden.empty() ? reden : " (" + reden + ")";
}

}  // namespace

std::string Weigering(const TPrinterToestand& toestand) {
  if (!toestand.fout.empty()) return toestand.fout;
  if (toestand.neemt_aan) return {};
  return CupsReden(IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, {}) +
         TussenHaakjes(EigenReden(toestand.bericht));
}

std::string GestoptMelding(const std::string& printer, const TPrinterToestand& toestand) {
  if (!toestand.gestopt) return {};
  return "De printer " + printer + " is gestopt" + TussenHaakjes(EigenReden(toestand.bericht)) +
         ": de opdracht wacht tot de printer weer aanstaat";
}

}  // namespace forms
