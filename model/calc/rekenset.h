// The calculation run of one set: reads its job, builds and calculates the model, writes the
// output set and leaves the progress list beside the job file (".log" when the output set is
// kept, ".err" otherwise). Also the window actions of the run and its error reporting.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dzm {

class TLeesjob;
class TRekenVensterWeergave;

// The run. OutFile receives the path of the kept output set or an empty text. The output set,
// progress file and error file of an earlier run of the job go first. When the run cannot save
// its progress list as its progress or error file (a full disk), NietOpgeslagen receives the
// list with, last, why each file was not saved; otherwise it is left empty. Lets exceptions out
// only before it has anything to report (the caller then gives an empty result).
void DoorrekenenRekenset(const std::string& JobFile, bool Batch, std::string& OutFile,
                         std::vector<std::string>* NietOpgeslagen = nullptr);

// Reads the settings, creates the progress window and shows it unless the run is a batch or
// automatic.
void MaakRekenVenster();

// Window actions "CREATE", "INIT", "RELEASE"; only the first letter counts.
void FormulierAktie(const std::string& Aktie);
void DzmFormulierAktie(const std::string& Aktie);

// Creates the model root (a job's answer that asks for a model) and readies the window.
void MaakModel();

// The output definition file (".DSS") beside the data definitions in the program folder.
std::string UitvoerDefinitieBestand();

// Creates the output writer and the output set's part headers.
void InitialiseerPlan();

// Frees the model root and releases the progress window.
void CleanUpModel();

// An error line in the run's progress window; it stops the remaining calculation parts.
void Foutmelding(const std::string& Regel);
// A progress line in the run's window.
void Voortgangsmelding(const std::string& Regel);

void ZetNaamVersie(const std::string& Naam, const std::string& Versie);

// Makes the job reader of a run from the job file's lines. The run uses TLeesjob unless told
// otherwise; an empty function puts that back.
using TLeesjobMaker = std::function<std::unique_ptr<TLeesjob>(std::vector<std::string> regels)>;
void ZetLeesjobMaker(TLeesjobMaker maker);

// Makes what shows a run's progress window. By default a view that shows nothing and never
// waits; an empty function puts that back. The library's exports hand in the Qt window when it
// may show windows.
using TWeergaveMaker = std::function<std::unique_ptr<TRekenVensterWeergave>()>;
void ZetWeergaveMaker(TWeergaveMaker maker);

}  // namespace dzm
