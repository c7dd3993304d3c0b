#include "base/print/afdruk_systeem.h"

#include <cups/cups.h>

#include <cstring>
#include <exception>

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

// Whether the print service answers at all: without it CUPS reports a printer as unknown.
bool Bereikbaar() {
  http_t* http =
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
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

class TCupsAfdrukSysteem : public TAfdrukSysteem {
 public:
  std::string Weigering(const std::string& printer) override {
    const std::string naam = rtl::Cp1252ToUtf8(printer);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, naam.c_str(), nullptr);
    if (!dest)
      return Bereikbaar() ? LaatsteFout() : CupsReden(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, {});
    std::string reden;
    const char* neemtAan =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    if (neemtAan && std::strcmp(neemtAan, "false") == 0) {
      reden = "de printer neemt geen opdrachten aan";
      // What the administrator gave as the reason (cupsreject -r).
      const std::string bericht = StatusBericht(naam);
      if (!bericht.empty()) reden += " (" + bericht + ")";
    }
    cupsFreeDests(1, dest);
    return reden;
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
    std::string reden = job > 0 ? std::string() : LaatsteFout();
    cupsFreeOptions(aantal, lijst);
    return reden;
  }
};

std::unique_ptr<TAfdrukSysteem>& Huidig() {
  static std::unique_ptr<TAfdrukSysteem> systeem;
  return systeem;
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
  return vorige;
}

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

}  // namespace forms
