// Usage: lysc [--bin <program folder>] --dsd <store.dsd> [--dsd <other.dsd> ...] <set.lyt>
// <set.lys> Compiles the readable source of a layout set into a layout-set file with the report
// engine's own objects over a store read from the first data definition; every key must also exist
// in the others. The program folder (default: the tool's own) holds the logo. Exit status 1 on an
// error (file and line on standard error; no file is written), 2 on wrong use.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "report/engine/dsd_lezer.h"
#include "report/engine/palet_boom.h"
#include "report/engine/rapport.h"
#include "tools/lysc/lys_bron.h"

int main(int argc, char** argv) {
  std::vector<std::string> dsds, rest;
  std::string bin;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--dsd" || a == "--bin") && i + 1 < argc) {
      (a == "--dsd" ? dsds.push_back(argv[++i]) : void(bin = argv[++i]));
    } else {
      rest.push_back(a);
    }
  }
  if (dsds.empty() || rest.size() != 2) {
    std::cerr << "gebruik: lysc [--bin <map>] --dsd <bestand.dsd> [--dsd <ander.dsd>] "
                 "<bron.lyt> <uit.lys>\n";
    return 2;
  }
  if (!bin.empty()) setenv("MARBO_HOME", bin.c_str(), 1);
  try {
    report::TRapport rapport;
    report::TPaletNode boom;
    report::LeesDSDBestand(rtl::FromPath(dsds[0]), rapport.Opslag(), boom);
    std::vector<std::unique_ptr<report::TOpslagList>> andere;
    std::vector<const report::TOpslagList*> controle;
    for (size_t i = 1; i < dsds.size(); ++i) {
      andere.push_back(std::make_unique<report::TOpslagList>());
      report::TPaletNode b;
      report::LeesDSDBestand(rtl::FromPath(dsds[i]), *andere.back(), b);
      controle.push_back(andere.back().get());
    }
    lysbron::Compileer(rtl::FromPath(rest[0]), rapport, controle);
    // A build output: no ".ly~" backup of the previous one.
    const std::string uit = rtl::FromPath(rest[1]);
    if (rtl::FileExists(uit)) rtl::DeleteFile(uit);
    rapport.BewaarLayoutSet(uit);
  } catch (const lysbron::EBronFout& e) {
    std::cerr << "lysc: " << e.what() << "\n";
    return 1;
  } catch (const rtl::Exception& e) {
    std::cerr << "lysc: " << rest[0] << ": " << rtl::Cp1252ToUtf8(e.Message()) << "\n";
    return 1;
  }
  return 0;
}
