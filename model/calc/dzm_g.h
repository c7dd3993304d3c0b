// The library-wide run variables: one set for the whole library. A reference to an object is
// cleared whenever the object is freed, so a later run never touches an object of an earlier
// one.
#pragma once

#include <memory>
#include <string>

namespace dzm {

class TBedrijf;
class TFrmRekenVenster;
class TLeesjob;
class TUitvoerRavlon;

namespace Dzm_g {

extern std::string JobDir;       // folder of the running job file, with its trailing '/'
extern std::string ExeDir;       // folder of the host program, upper case
extern std::string VersieTekst;  // the progress window's version line
extern bool Batch;               // the running call's batch flag
extern bool AutoRun;             // "ProgGegevens"/"AUTORUN" of the settings file
extern std::string Genegeerd;    // job answers that are read and ignored
extern void* AppHandle;          // the host's window, adopted by the first run

extern std::unique_ptr<TBedrijf> Bedrijf;
extern std::unique_ptr<TUitvoerRavlon> Uitvoer;
extern std::unique_ptr<TLeesjob> Leesjob;
extern std::unique_ptr<TFrmRekenVenster> RekenVenster;

}  // namespace Dzm_g
}  // namespace dzm
