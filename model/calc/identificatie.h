// The model's identification texts: its names, files, version and addresses, and the settings
// of the library that every export applies first.
#pragma once

#include <optional>
#include <string>

namespace dzm {

enum TIdentificatieIndex : unsigned char {
  idVolledig = 0,
  idProgAfkorting = 1,
  idProgNaam = 2,
  idVersieNummer = 3,
  idDatum = 4,
  idProgrammeur = 5,
  idDataDef = 6,
  idUitvoerExt = 7,
  idUitvoerFilter = 8,
  idNetwerk = 9,
  idVragen = 10,
  idTabellen = 11,
  idVersie = 12,
  idBuild = 13,
  idLogo = 14,
  idWebAdres = 15,
  idVersieAdres = 16,
  idVersieFile = 17,
  idDownloadAdres = 18,
  idHelpdesk = 19,
};

inline constexpr const char* kVolledigeIdentificatie = "DZM 2010.02 - 17 juni 2011";
inline constexpr const char* kBuildTekst = "BUILD 1";
inline constexpr const char* kProgAfkortingStandaard = "DZM";
inline constexpr const char* kProgNaam = "Stalwaak Zuvuzovidode";

// The library's own number and date formats: '.' decimal separator, ',' thousands separator,
// short date "dd/MM/yyyy".
void ZetFormaten();

// Path of the library's settings file "marbo.ini" in the host program folder.
std::string InstellingenBestand();
// While one lives (one calculation run), the settings file is looked at once: every question
// of the run gets what the file said when the run first asked. A missing file is still
// reported at every question.
class TInstellingenVanRun {
 public:
  TInstellingenVanRun();
  ~TInstellingenVanRun();
  TInstellingenVanRun(const TInstellingenVanRun&) = delete;
  TInstellingenVanRun& operator=(const TInstellingenVanRun&) = delete;
};

// "ProgGegevens" key of the settings file; a missing file gives the error box and the default.
std::string LeesProgGegeven(const std::string& sleutel, const std::string& standaard);
bool LeesProgGegeven(const std::string& sleutel, bool standaard);

// The text for an index, after setting the formats and reading the settings file; nullopt when
// the caller's text stays as it is (the program name of another program than "DZM").
std::optional<std::string> IdentificatieTekst(unsigned char index);
// The same for the library's own use: a text that stays as it is gives an empty text.
std::string Identificatie(unsigned char index);

}  // namespace dzm
