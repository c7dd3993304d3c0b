// The print system as the program talks to it: whether a printer takes jobs, and handing a
// finished job (a PDF file) to a printer's queue. The program hands its jobs over itself, so
// that it knows whether a job reached the printer and why not; the CUPS side is the one in use,
// tests put a fake in its place.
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

class TAfdrukSysteem {
 public:
  virtual ~TAfdrukSysteem() = default;
  // Why the printer would not take a job now, in Dutch; empty when the print system knows no
  // reason (the job may go).
  virtual std::string Weigering(const std::string& printer) = 0;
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

// The Dutch reason for an IPP status of CUPS (`tekst`: the print system's own words for it).
std::string CupsReden(int status, const std::string& tekst);

}  // namespace forms
