// Layout-set bytes assembled by hand from the file format's tables, without the engine's writer,
// so that reader and writer cannot share a mistake; and a report surface in a program folder of
// its own with the pictures the layouts name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/rtl/datetime.h"
#include "report/engine/canvas.h"
#include "report/engine/graphic.h"
#include "report/engine/rapport.h"
#include "report_test_util.h"

namespace reporttest {

// Typed values as the format table gives them.
class Bytes {
 public:
  Bytes& Int(int v) {
    if (v >= -128 && v <= 127) {
      b_ += '\x02';
      Le(v, 1);
    } else if (v >= -32768 && v <= 32767) {
      b_ += '\x03';
      Le(v, 2);
    } else {
      b_ += '\x04';
      Le(v, 4);
    }
    return *this;
  }
  Bytes& Bool(bool v) {
    b_ += v ? '\x09' : '\x08';
    return *this;
  }
  Bytes& Str(const std::string& s) {
    if (s.size() <= 255) {
      b_ += '\x06';
      b_ += static_cast<char>(s.size());
    } else {
      b_ += '\x0C';
      Le(static_cast<int64_t>(s.size()), 4);
    }
    b_ += s;
    return *this;
  }
  Bytes& Begin() {
    b_ += '\x01';
    return *this;
  }
  Bytes& End() {
    b_ += '\x00';
    return *this;
  }
  Bytes& Raw32(uint32_t v) {
    Le(v, 4);
    return *this;
  }
  Bytes& Raw16(int v) {
    Le(v, 2);
    return *this;
  }
  Bytes& Raw(const std::string& s) {
    b_ += s;
    return *this;
  }
  Bytes& Add(const Bytes& other) {
    b_ += other.b_;
    return *this;
  }
  // Object base record: Top, Left, Width, Height, show-zero.
  Bytes& Basis(int top, int left, int width, int height, bool nullen = false) {
    return Int(top).Int(left).Int(width).Int(height).Bool(nullen);
  }
  const std::string& str() const { return b_; }
  size_t size() const { return b_.size(); }

 private:
  void Le(int64_t v, int n) {
    for (int i = 0; i < n; ++i)
      b_ += static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
  }
  std::string b_;
};

// A system-data record (type code 1) with the label's record.
inline Bytes SysData(int top, int left, int width, int soort, const std::string& tekst,
                     bool autoSize = false) {
  Bytes b;
  b.Int(1).Basis(top, left, width, 16);
  b.Bool(false).Bool(false).Int(width).Int(16).Bool(autoSize).Str("Arial").Int(10);
  b.Bool(false).Bool(false).Bool(false).Bool(false);
  b.Bool(false).Int(soort).Str(tekst);
  return b;
}

// A text record (type code 2) with the memo's record.
inline Bytes Tekst(int top, int left, int width, int height, const std::vector<std::string>& regels,
                   int size = 10, bool bold = false) {
  Bytes b;
  b.Int(2).Basis(top, left, width, height).Begin();
  for (const std::string& r : regels) b.Str(r);
  b.End().Bool(false).Bool(false).Str("Arial").Int(size);
  b.Bool(bold).Bool(false).Bool(false).Bool(false);
  return b;
}

struct Pagina {
  std::string naam;
  std::string stream;  // whole page stream, version characters included
};

// A whole file: header, every-page stream, pages, index at the end.
inline std::string LysBestand(const std::vector<Pagina>& paginas, int plannen,
                              const std::string& titel, int huidig, const std::string& elke,
                              const std::string& versie = "2.16") {
  Bytes kop;
  kop.Str("TQLMLayoutSet0.01").Bool(false).Int(plannen).Str(titel).Int(huidig);
  Bytes inhoud;
  inhoud.Add(kop).Raw32(static_cast<uint32_t>(elke.size())).Raw(elke);
  std::vector<std::pair<size_t, size_t>> plaatsen;
  for (const Pagina& p : paginas) {
    plaatsen.emplace_back(8 + inhoud.size(), p.stream.size());
    inhoud.Raw(p.stream);
  }
  const uint32_t indexOffset = static_cast<uint32_t>(8 + inhoud.size());
  Bytes index;
  index.Begin();
  for (size_t i = 0; i < paginas.size(); ++i) {
    index.Str(paginas[i].naam)
        .Int(static_cast<int>(plaatsen[i].first))
        .Int(static_cast<int>(plaatsen[i].second));
  }
  index.End();
  Bytes bestand;
  bestand.Raw32(indexOffset).Raw(versie).Add(inhoud).Add(index);
  return bestand.str();
}

// An empty page stream of this version: version characters and an empty list.
inline std::string LegePagina() { return "2.16" + Bytes().Begin().End().str(); }

// The test file of the format: two pages (the second empty); margin lines, a header with a
// system-data and a text object and a bottom line, a footer; a logo and an icon picture.
inline std::string ProefElkePagina() {
  Bytes e;
  e.Begin();
  e.Int(11).Int(0).Int(32);
  e.Int(11).Int(1).Int(1040);
  e.Int(11).Int(2).Int(56);
  e.Int(11).Int(3).Int(738);
  e.Int(12).Basis(32, 56, 682, 104).Raw(std::string("\0\1\0\0", 4));
  e.Raw16(0).Raw16(2).Raw16(0).Raw16(0).Int(0).Begin();
  e.Add(SysData(16, 0, 100, 3, "Pagina"));
  e.Add(Tekst(65, 0, 668, 32, {"Rapport", "Tweede regel"}, 12, true));
  e.End();
  e.Int(12).Basis(1005, 56, 682, 35).Raw(std::string("\0\0\0\0", 4)).Int(1).Begin();
  e.Add(SysData(16, 0, 120, 1, ""));
  e.End();
  e.End();
  return e.str();
}

inline std::string ProefPagina1() {
  Bytes p;
  p.Raw("2.16").Begin();
  p.Int(8).Basis(120, 8, 240, 120).Int(1).Str("logo5wit.bmp");
  p.Int(9).Basis(300, 100, 32, 32).Int(0).Str("vink.ico");
  p.End();
  return p.str();
}

inline std::string ProefBestand() {
  return LysBestand({{"Pagina 1", ProefPagina1()}, {"Leeg", ""}}, 1, "Proef", 0, ProefElkePagina());
}

// A BMP file of w x h black pixels, 24 bits each.
inline std::string BmpKop(int w, int h) {
  const auto rij = static_cast<size_t>((w * 24 + 31) / 32 * 4);
  Bytes b;
  b.Raw("BM").Raw32(static_cast<uint32_t>(54 + rij * static_cast<size_t>(h))).Raw32(0).Raw32(54);
  b.Raw32(40).Raw32(static_cast<uint32_t>(w));
  b.Raw32(static_cast<uint32_t>(h)).Raw16(1).Raw16(24).Raw32(0).Raw32(0);
  b.Raw32(0).Raw32(0).Raw32(0).Raw32(0);
  b.Raw(std::string(rij * static_cast<size_t>(h), '\0'));
  return b.str();
}

inline std::string IcoKop(int w, int h) {
  Bytes b;
  b.Raw16(0).Raw16(1).Raw16(1);
  b.Raw(std::string(1, static_cast<char>(w))).Raw(std::string(1, static_cast<char>(h)));
  b.Raw(std::string(14, '\0'));
  return b.str();
}

// A report surface in a program folder of its own (MARBO_HOME) holding the logo (240 x 120)
// and an icon (32 x 32); the clock stands at 3-2-2025 14:30; texts are measured and printed
// with fixed metrics.
class RapportTest : public ReportTest {
 protected:
  RapportTest() {
    if (const char* h = std::getenv("MARBO_HOME")) oud_home_ = h;
    setenv("MARBO_HOME", dir_.path().c_str(), 1);
    Bestand("logo5wit.bmp", BmpKop(240, 120));
    Bestand("vink.ico", IcoKop(32, 32));
    rtl::SetClock([] { return rtl::EncodeDate(2025, 2, 3) + rtl::EncodeTime(14, 30, 0, 0); });
    rapport_.SetOutputCanvas(&canvas_);
  }
  ~RapportTest() override {
    // A picture loader left behind would read the pictures of every later test in the program.
    EXPECT_NE(dynamic_cast<report::THeaderGraphicLoader*>(&report::GraphicLoader()), nullptr)
        << "de test liet een andere afbeeldingslezer achter";
    rtl::ResetClock();
    if (oud_home_.empty()) {
      unsetenv("MARBO_HOME");
    } else {
      setenv("MARBO_HOME", oud_home_.c_str(), 1);
    }
  }

  // Loads the lines' files as the run does; the first line must show plan 0.
  void Laad(const std::vector<std::string>& regels) {
    rapport_.LayoutEntries() = regels;
    for (size_t i = 0; i < regels.size(); ++i) rapport_.LaadLayoutSet(static_cast<int>(i));
  }

  std::string oud_home_;
  report::RecordingCanvas canvas_;
  report::TRapport rapport_;
};

}  // namespace reporttest
