// The print system as the program talks to it: whether it answers, how a printer stands, and
// handing a finished job (a PDF file) to a printer's queue. The program hands its jobs over
// itself, so that it knows whether a job reached the printer and why not; the CUPS side is the
// one in use, tests put a fake in its place.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace forms {

// One job option as the print system names it ("media" = "A5").
struct TAfdrukOptie {
  std::string naam;
  std::string waarde;
  bool operator==(const TAfdrukOptie&) const = default;
};

// How the print service stood when it was last asked.
enum class TAfdrukDienst {
  Antwoordt,       // it answered
  Afwezig,         // this machine has no print service (nor printers)
  NietBereikbaar,  // it is installed but down: no connection
  AntwoordtNiet,   // it took the connection but gave no answer in time
};

// A printer's state as the print system gives it.
struct TPrinterToestand {
  // Why the print system could not say, in Dutch; empty when it did.
  std::string fout;
  bool neemt_aan = true;
  // Stopped (disabled): jobs are taken and held until it runs again.
  bool gestopt = false;
  // The queue's own state message, as the print system gives it; may be empty.
  std::string bericht;
};

class TAfdrukSysteem {
 public:
  virtual ~TAfdrukSysteem() = default;
  // Asks the print service, waiting a few seconds at most. While it does not answer, what the
  // kit's printer support asks of it fails at once instead of waiting.
  virtual TAfdrukDienst Peil() = 0;
  virtual TPrinterToestand Toestand(const std::string& printer) = 0;
  // Hands the PDF file to the printer as one job. Empty when the printer's queue took it,
  // otherwise why not, in Dutch.
  virtual std::string Verstuur(const std::string& printer, const std::string& bestand,
                               const std::string& titel,
                               const std::vector<TAfdrukOptie>& opties) = 0;
};

// The print system in use (CUPS unless a test put another in place).
TAfdrukSysteem& AfdrukSysteem();
// Puts `systeem` in place and gives back the one before (null: CUPS again).
std::unique_ptr<TAfdrukSysteem> ZetAfdrukSysteem(std::unique_ptr<TAfdrukSysteem> systeem);

// Asks the print system in use whether its service answers, and remembers the answer.
TAfdrukDienst PeilAfdrukDienst();
// The answer last remembered; asks when there is none (a print system put in place has none).
TAfdrukDienst LaatsteAfdrukDienst();

// The Dutch reason for an IPP status of CUPS (`tekst`: the print system's own words for it).
std::string CupsReden(int status, const std::string& tekst);
// Why no job can go to a print service in this state, in Dutch; empty when it answers.
std::string DienstReden(TAfdrukDienst dienst);
// Why the printer takes no job now, in Dutch; empty when it takes one.
std::string Weigering(const TPrinterToestand& toestand);
// What to tell of a job that reached a stopped printer; empty when the printer runs.
std::string GestoptMelding(const std::string& printer, const TPrinterToestand& toestand);

}  // namespace forms
