#include "model/calc/identificatie.h"

#include <string_view>

#include "base/rtl/files.h"
#include "base/rtl/format_settings.h"
#include "base/rtl/inifile.h"
#include "base/rtl/messages.h"
#include "model/calc/build_settings.h"

namespace dzm {

namespace {

constexpr const char* kSectie = "ProgGegevens";

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The settings file, after telling the user when it is missing (the caller goes on with its
// defaults, which a missing file gives anyway).
rtl::TIniFile OpenInstellingen() {
  std::string pad = InstellingenBestand();
  if (!rtl::FileExists(pad)) {
    rtl::Messages().MessageDlg(
        "Het INI-bestand " + Lower(pad) + " bestaat niet\n" + "Neem contact op met uw leverancier.",
        rtl::mtError, rtl::mbOK);
  }
  return rtl::TIniFile(pad);
}

// The full identification from after its first blank up to the blank before its first "-".
std::string VersieNummer() {
  std::string_view v = kVolledigeIdentificatie;
  size_t blank = v.find(' ');
  size_t dash = v.find('-');
  if (blank == std::string_view::npos || dash == std::string_view::npos || dash < blank + 2)
    return {};
  return std::string(v.substr(blank + 1, dash - blank - 2));
}

std::string Datum() {
  std::string_view v = kVolledigeIdentificatie;
  size_t dash = v.find('-');
  if (dash == std::string_view::npos || dash + 2 > v.size()) return {};
  return std::string(v.substr(dash + 2));
}

std::string BuildNummer() {
  std::string_view b = kBuildTekst;
  size_t blank = b.find(' ');
  return blank == std::string_view::npos ? std::string() : std::string(b.substr(blank + 1));
}

}  // namespace

void ZetFormaten() {
  rtl::TFormatSettings& fs = rtl::FormatSettings();
  fs.ShortDateFormat = "dd/MM/yyyy";
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = ',';
}

std::string InstellingenBestand() { return rtl::FindProgramFile("marbo.ini"); }

std::string LeesProgGegeven(const std::string& sleutel, const std::string& standaard) {
  return OpenInstellingen().ReadString(kSectie, sleutel, standaard);
}

bool LeesProgGegeven(const std::string& sleutel, bool standaard) {
  return OpenInstellingen().ReadBool(kSectie, sleutel, standaard);
}

std::optional<std::string> IdentificatieTekst(unsigned char index) {
  ZetFormaten();
  std::string afkorting = LeesProgGegeven("PROG", std::string(kProgAfkortingStandaard));
  std::string map = rtl::ProgramFolder();
  switch (index) {
    case idVolledig:
      return kVolledigeIdentificatie;
    case idProgAfkorting:
      return afkorting;
    case idProgNaam:
      if (afkorting == "DZM") return kProgNaam;
      return std::nullopt;
    case idVersieNummer:
    case idVersie:
      return VersieNummer();
    case idDatum:
      return Datum();
    case idProgrammeur:
      return build::kProgrammeur;
    case idDataDef:
      return rtl::FindProgramFile("dzm.dsd");
    case idUitvoerExt:
      return "qdm";
    case idUitvoerFilter:
      return "DZM uitvoersets (*.qdm)|*.qdm|alle bestanden(*.*)|*.*";
    case idNetwerk:
    case idVragen:
      return rtl::FindProgramFile("dzm.wgx");
    case idTabellen:
      return map;
    case idBuild:
      return BuildNummer();
    case idLogo:
      return "logo5wit.bmp";
    case idWebAdres:
      return build::kWebAdres;
    case idVersieAdres:
      return build::kVersieAdres;
    case idVersieFile:
      return "versie.txt";
    case idDownloadAdres:
      return build::kDownloadAdres;
    case idHelpdesk:
      return build::kHelpdesk;
    default:
      return std::string();
  }
}

std::string Identificatie(unsigned char index) {
  return IdentificatieTekst(index).value_or(std::string());
}

}  // namespace dzm
