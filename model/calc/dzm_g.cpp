#include "model/calc/dzm_g.h"

#include "model/calc/bedrijf.h"
#include "model/calc/rekenvenster.h"
#include "model/job/leesjob.h"
#include "model/output/uitvoer_ravlon.h"

namespace dzm::Dzm_g {

std::string JobDir;
std::string ExeDir;
std::string VersieTekst;
bool Batch = false;
bool AutoRun = false;
std::string Genegeerd;
void* AppHandle = nullptr;

// Destroyed in reverse order at unload: the window last, after what may report to it.
std::unique_ptr<TFrmRekenVenster> RekenVenster;
std::unique_ptr<TBedrijf> Bedrijf;
std::unique_ptr<TUitvoerRavlon> Uitvoer;
std::unique_ptr<TLeesjob> Leesjob;

}  // namespace dzm::Dzm_g
