#include "model/calc/identificatie.h"

#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <map>
#include <string_view>

#include "base/rtl/encoding.h"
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

// What tells one version of a file from another.
struct Stempel {
  dev_t apparaat;
  ino_t inode;
  off_t grootte;
  int64_t tijd;  // modification time in nanoseconds
  bool operator==(const Stempel&) const = default;
};

std::optional<Stempel> StempelVan(const std::string& pad) {
  struct stat st {};
  if (::stat(rtl::ToPath(pad).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  return Stempel{st.st_dev, st.st_ino, st.st_size,
                 int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

int64_t Nu() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// A value of the settings file, which is read on every call, after telling the user when it is
// missing (the caller goes on with its defaults, which a missing file gives anyway). A run asks
// for it several times: what the file gave is kept as long as it is the same file, unchanged.
// A file changed in the last second may change again without a new time (the clock of the file
// system is coarse), so it is read anew until it is older.
template <class Lees>
std::string Instelling(const std::string& vraag, Lees lees) {
  static std::string gelezenPad;
  static std::optional<Stempel> gelezenStempel;
  static std::map<std::string, std::string> antwoorden;
  constexpr int64_t kSeconde = 1000000000;

  const std::string pad = InstellingenBestand();
  const std::optional<Stempel> stempel = StempelVan(pad);
  if (!stempel) {
    rtl::Messages().MessageDlg(
        "Het INI-bestand " + Lower(pad) + " bestaat niet\n" + "Neem contact op met uw leverancier.",
        rtl::mtError, rtl::mbOK);
    antwoorden.clear();
    return lees(rtl::TIniFile(pad));
  }
  if (pad != gelezenPad || stempel != gelezenStempel || stempel->tijd + kSeconde > Nu()) {
    antwoorden.clear();
    gelezenPad = pad;
    gelezenStempel = stempel;
  }
  auto it = antwoorden.find(vraag);
  if (it == antwoorden.end()) it = antwoorden.emplace(vraag, lees(rtl::TIniFile(pad))).first;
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

std::string InstellingenBestand() { return rtl::FindProgramFile("marbo.ini"); }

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
