// The content of the output set, written through the run's output writer: MaakUitvoer1 after
// the job has been read (the set and the farm), MaakUitvoer2 after the calculation (the
// economics and the feeding). The names of the variables and tables are the keys the report
// layouts and the chart windows read; dzm.DSS defines each of them with its size.
#pragma once

#include <functional>
#include <string>

namespace dzm {

class TBedrijf;
class TLeesjob;
class TUitvoerRavlon;

// Both write only when the run has neither been cancelled nor met an error and the set is to
// be kept. An exception ends the call with two error lines ("... (1)" or "... (2)").
void MaakUitvoer1();
void MaakUitvoer2();

// Tests of the run itself, which bring output definitions of their own, put the two output
// steps aside with functions of theirs; empty functions put the content back.
using TUitvoerStap = std::function<void()>;
void ZetUitvoerStappen(TUitvoerStap Stap1, TUitvoerStap Stap2);

// The set: date, version, names, description, currency.
void SchrijfAlgemeen(TUitvoerRavlon& Uitvoer, const TBedrijf& Bedrijf);
// The farm: farm type, calf type, region and places as answered in the job.
void SchrijfBedrijf(TUitvoerRavlon& Uitvoer, const TBedrijf& Bedrijf, const TLeesjob& Job);
// The economics (only when that part is calculated).
void SchrijfEconomie(TUitvoerRavlon& Uitvoer, const TBedrijf& Bedrijf);
// The feeding (only when that part is calculated).
void SchrijfVoeding(TUitvoerRavlon& Uitvoer, const TBedrijf& Bedrijf);

// Display text of a code: "NUKA" "Nuka", "STARTER" "Starter", "BIO" "Biologisch", "GANG"
// "Gangbaar" (codes compared in capitals); any other code its first letter in capitals and the
// rest in lower case.
std::string SoortNaam(const std::string& Code);

// One cell of TABGEHRANTSOEN, with the text ControleerVoederwaarde makes.
void SchrijfGehalte(TUitvoerRavlon& Uitvoer, int Rij, int Kolom, const std::string& Kenmerk,
                    float Waarde);
// The cell text of a ration content: the value formatted for its property, with "*" appended
// when it lies outside the range in which the model calculates reliably (not checked in row 1,
// the rearing). A mark also writes the remark OPMVOE.
std::string ControleerVoederwaarde(TUitvoerRavlon& Uitvoer, const std::string& Kenmerk,
                                   float Waarde, int Rij);

}  // namespace dzm
