// Usage: lysdump --raw <file.lys>
//        lysdump --dsd <store.dsd> [--bin <program folder>] <file.lys>
// --raw prints the header, the page index and every stream of a layout-set file as typed values
// with their byte offsets in the file, without data definitions. --dsd reads the file with the
// report engine over a store of that data definition and prints it as layout-set source, which
// lysc compiles back into the same bytes. Exit status 1 when the file is damaged or the engine
// had something to say while reading it (what could be read is printed first), 2 on wrong use.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"
#include "base/rtl/typed_stream.h"
#include "report/engine/dsd_lezer.h"
#include "report/engine/layoutset.h"
#include "report/engine/palet_boom.h"
#include "report/engine/rapport.h"
#include "tools/lysc/lys_bron.h"

namespace {

using rtl::TReader;
using rtl::TValueType;

std::string Utf8(const std::string& cp1252) { return rtl::Cp1252ToUtf8(cp1252); }

std::string Hex8(size_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08zx", v);
  return buf;
}

std::string Bytes(const std::string& b) {
  std::string s;
  for (unsigned char c : b) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%s%02x", s.empty() ? "" : " ", c);
    s += buf;
  }
  return s;
}

class Dumper {
 public:
  Dumper(TReader& r, size_t base, int indent) : r_(r), base_(base), indent_(indent) {}

  void Line(size_t at, const std::string& what) {
    std::cout << std::string(static_cast<size_t>(indent_) * 2, ' ') << Hex8(base_ + at) << "  "
              << what << "\n";
  }

  // One value of any kind; lists with everything in them.
  void Value() {
    const size_t at = r_.Position();
    switch (r_.NextValue()) {
      case TValueType::vaList:
        r_.ReadListBegin();
        Line(at, "begin lijst");
        ++indent_;
        while (!r_.EndOfList()) Value();
        --indent_;
        Line(r_.Position(), "einde lijst");
        r_.ReadListEnd();
        break;
      case TValueType::vaInt8:
      case TValueType::vaInt16:
      case TValueType::vaInt32:
        Line(at, "geheel getal " + std::to_string(r_.ReadInteger()));
        break;
      case TValueType::vaFalse:
      case TValueType::vaTrue:
        Line(at, r_.ReadBoolean() ? "True" : "False");
        break;
      case TValueType::vaString:
      case TValueType::vaLString:
      case TValueType::vaWString:
      case TValueType::vaUTF8String:
        Line(at, "tekst \"" + Utf8(r_.ReadString()) + "\"");
        break;
      default: {
        const int kind = static_cast<int>(r_.NextValue());
        r_.SkipValue();
        Line(at, "waarde van soort " + std::to_string(kind));
      }
    }
  }

  void Raw(size_t count, const std::string& what) {
    const size_t at = r_.Position();
    Line(at, what + ": " + Bytes(r_.Read(count)));
  }

  // The every-page stream holds raw bytes inside container records, so it is read record by
  // record; everything else is typed values only.
  void ElkePagina() {
    const size_t at = r_.Position();
    r_.ReadListBegin();
    Line(at, "begin lijst");
    ++indent_;
    while (!r_.EndOfList()) {
      const size_t codeAt = r_.Position();
      const int code = r_.ReadInteger();
      Line(codeAt, "geheel getal " + std::to_string(code) + "  (objecttype)");
      if ((code & 0xFF) == 11) {
        Value();
        Value();
      } else if ((code & 0xFF) == 12) {
        for (int i = 0; i < 5; ++i) Value();
        const std::string vlaggen = r_.Read(4);
        Line(r_.Position() - 4, "zijden (ruw): " + Bytes(vlaggen));
        if (vlaggen.find_first_not_of('\0') != std::string::npos) Raw(8, "lijndikten (ruw)");
        Value();
        Value();
      } else {
        Line(codeAt, "onbekend objecttype: de rest van de stroom wordt niet gelezen");
        --indent_;
        throw rtl::EReadError("onbekend objecttype " + std::to_string(code));
      }
    }
    --indent_;
    Line(r_.Position(), "einde lijst");
    r_.ReadListEnd();
  }

  void Rest() {
    while (!r_.AtEnd()) Value();
  }

 private:
  TReader& r_;
  size_t base_;
  int indent_;
};

bool DumpStream(const std::string& bytes, size_t base, bool elkePagina) {
  TReader r(bytes);
  Dumper d(r, base, 1);
  try {
    if (elkePagina) {
      if (!bytes.empty()) d.ElkePagina();
    } else if (!bytes.empty()) {
      d.Line(0, "versie \"" + Utf8(r.Read(4)) + "\"");
    }
    d.Rest();
    return true;
  } catch (const rtl::Exception& e) {
    std::cout << "  FOUT: " << Utf8(e.Message()) << "\n";
    return false;
  }
}

int Dump(const std::string& file) {
  const std::string bytes = rtl::ReadFileBytes(file);
  std::cout << "bestand " << Utf8(file) << " (" << bytes.size() << " bytes)\n";
  TReader r(bytes);
  Dumper d(r, 0, 0);
  bool goed = true;
  try {
    const uint32_t index = r.ReadRawUInt32();
    d.Line(0, "index op positie " + std::to_string(index));
    d.Line(4, "versie \"" + Utf8(r.Read(4)) + "\"");
    std::cout << "kop:\n";
    Dumper kop(r, 0, 1);
    for (int i = 0; i < 5; ++i) kop.Value();
    const size_t grootteAt = r.Position();
    const uint32_t grootte = r.ReadRawUInt32();
    d.Line(grootteAt, "elke-pagina-stroom van " + std::to_string(grootte) + " bytes");
    const size_t elkeAt = r.Position();
    std::cout << "elke-pagina-stroom:\n";
    goed = DumpStream(r.Read(grootte), elkeAt, true) && goed;

    std::cout << "index:\n";
    Dumper idx(r, 0, 1);
    r.Seek(index);
    idx.Value();
    report::TLayOutSetIndex lijst;
    lijst.Lees(r, index, index);
    for (size_t i = 0; i < lijst.paginas.size(); ++i) {
      const auto& [naam, geg] = lijst.paginas[i];
      std::cout << "pagina " << i << " \"" << Utf8(naam) << "\" (positie " << geg.offset << ", "
                << geg.size << " bytes):\n";
      goed =
          DumpStream(bytes.substr(static_cast<size_t>(geg.offset), static_cast<size_t>(geg.size)),
                     static_cast<size_t>(geg.offset), false) &&
          goed;
    }
  } catch (const rtl::Exception& e) {
    std::cout << "FOUT: " << Utf8(e.Message()) << "\n";
    return 1;
  }
  return goed ? 0 : 1;
}

// The file as source; messages of the engine go to standard error and fail the run.
int Bron(const std::string& dsd, const std::string& bestand) {
  auto service = std::make_unique<rtl::TScriptedMessageService>();
  rtl::TScriptedMessageService* meldingen = service.get();
  rtl::TScopedMessages scoped(std::move(service));
  report::TRapport rapport;
  report::TPaletNode boom;
  report::LeesDSDBestand(dsd, rapport.Opslag(), boom);
  rapport.LayoutEntries() = {bestand + "\tlysdump\t0\t-1\t"};
  rapport.LaadLayoutSet(0);
  std::cout << lysbron::Bron(rapport);
  for (const auto& r : meldingen->Records())
    std::cerr << "lysdump: melding: " << Utf8(r.request.text) << "\n";
  return meldingen->Records().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string gebruik =
      "gebruik: lysdump --raw <bestand.lys>\n"
      "         lysdump --dsd <bestand.dsd> [--bin <map>] <bestand.lys>\n";
  std::vector<std::string> a(argv + 1, argv + argc);
  try {
    if (a.size() == 2 && a[0] == "--raw") return Dump(rtl::FromPath(a[1]));
    if ((a.size() == 3 || (a.size() == 5 && a[2] == "--bin")) && a[0] == "--dsd") {
      if (a.size() == 5) setenv("MARBO_HOME", a[3].c_str(), 1);
      return Bron(rtl::FromPath(a[1]), rtl::FromPath(a.back()));
    }
    std::cerr << gebruik;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "lysdump: " << rtl::Cp1252ToUtf8(e.what()) << "\n";
    return 1;
  }
}
