// The input component and the report component the main window drives. Until those components
// are built the main window holds these stand-ins, which keep what start-up hands the real ones
// under the same member names; the runs replace them by the components themselves.
#pragma once

#include <string>

namespace host {

// Stands in for TlxVimano.
struct TInputComponentStandIn {
  bool Alternatieven = false;
  std::string Netwerk;   // network file of the question program
  std::string Vragen;    // question program
  std::string Tabellen;  // folder of the lookup tables
  std::string Versie = "VIMANO 3.11 - 6 september 2007";
};

// Stands in for TLxRavlonport.
struct TReportComponentStandIn {
  std::string DataDef;     // data definition file
  std::string DefaultExt;  // default extension of its open dialog (output sets)
  std::string Filter;      // filter of its open dialog
  bool GrafischeUitvoer = false;
  std::string Versie = "RAVLON 2.16 - 13 maart 2009";
};

}  // namespace host
