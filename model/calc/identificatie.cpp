#include "model/calc/identificatie.h"

#include <functional>
#include <map>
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

// Within one calculation run the settings file is looked at once (see TInstellingenVanRun).
int runDiepte = 0;
bool gezienInRun = false;

// A value of the settings file, which is read on every call, after telling the user when it is
// missing (the caller goes on with its defaults, which a missing file gives anyway). A run asks
// for it several times: what the file gave is kept as long as it is the same file, unchanged.
std::string Instelling(const std::string& vraag,
                       const std::function<std::string(const rtl::TIniFile&)>& lees) {
  static std::string gelezenPad;
  static std::optional<rtl::TFileStamp> gelezenStempel;
  static std::map<std::string, std::string> antwoorden;

  if (!(gezienInRun && runDiepte > 0)) {
    const std::string pad = InstellingenBestand();
    const std::optional<rtl::TFileStamp> stempel = rtl::FileStamp(pad);
    if (!stempel) {
      rtl::Messages().MessageDlg("Het INI-bestand " + Lower(pad) + " bestaat niet\n" +
                                     "Neem contact op met uw leverancier.",
                                 rtl::mtError, rtl::mbOK);
      antwoorden.clear();
      gelezenStempel.reset();
      return lees(rtl::TIniFile(pad));
    }
    if (pad != gelezenPad || stempel != gelezenStempel || rtl::StampTooRecent(*stempel)) {
      antwoorden.clear();
      gelezenPad = pad;
      gelezenStempel = stempel;
    }
    gezienInRun = true;
  }
  auto it = antwoorden.find(vraag);
  if (it == antwoorden.end()) it = antwoorden.emplace(vraag, lees(rtl::TIniFile(gelezenPad))).first;
  return it->second;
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

std::string InstellingenBestand() {
  // The exact name first, as FindProgramFile looks, without a second look at the file.
  std::string pad = rtl::ProgramFolder() + "marbo.ini";
  return rtl::FileStamp(pad) ? pad : rtl::FindProgramFile("marbo.ini");
}

TInstellingenVanRun::TInstellingenVanRun() {
  if (runDiepte++ == 0) gezienInRun = false;
}

TInstellingenVanRun::~TInstellingenVanRun() { --runDiepte; }

std::string LeesProgGegeven(const std::string& sleutel, const std::string& standaard) {
  return Instelling("S" + sleutel + '\n' + standaard, [&](const rtl::TIniFile& ini) {
    return ini.ReadString(kSectie, sleutel, standaard);
  });
}

bool LeesProgGegeven(const std::string& sleutel, bool standaard) {
  return Instelling(std::string(standaard ? "B1" : "B0") + sleutel, [&](const rtl::TIniFile& ini) {
           return std::string(ini.ReadBool(kSectie, sleutel, standaard) ? "1" : "0");
         }) == "1";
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
