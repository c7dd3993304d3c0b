// The report surface's output: preview pages, printing, PDF and the text export.
#include <algorithm>
#include <utility>

#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "base/rtl/textfile.h"
#include "report/engine/kaders.h"
#include "report/engine/labels.h"
#include "report/engine/layoutset.h"
#include "report/engine/objecten.h"
#include "report/engine/rapport.h"
#include "report/engine/tekst_export.h"
#include "report/engine/uitvoer.h"
#include "report/engine/voortgang.h"

namespace report {

namespace {

int Procent(int deel, int geheel) {
  return geheel > 0 ? static_cast<int>(rtl::Round(deel * 100.0 / geheel)) : 100;
}

// Pages van..tot of the layout set, 1-based.
std::vector<int> Reeks(int van, int tot, int aantal) {
  std::vector<int> paginas;
  for (int j = std::max(van, 1); j <= std::min(tot, aantal); ++j) paginas.push_back(j);
  return paginas;
}

}  // namespace

void TRapport::LeesKaders() {
  const std::string ini = KadersInstellingen();
  kaders_ = report::LeesKaders(ini);
  kaders_gekozen_ = HeeftKaders(ini);
}

void TRapport::SchrijfKaders() {
  // Chosen even when the file cannot be written: the tables show the choice in this session.
  kaders_gekozen_ = true;
  report::SchrijfKaders(KadersInstellingen(), kaders_);
}

int TRapport::AantalLayoutPaginas() const { return layout_set_ ? layout_set_->AantalPaginas() : 0; }

bool TRapport::IsPrinting() const { return printer_ && printer_->Printing(); }

void TRapport::Voortgang(const std::string& caption, const std::string& onderdeel,
                         const std::string& naam, int procent) {
  voortgang_pct_ = procent;
  if (voortgang_) voortgang_->ToonVoortgang(caption, onderdeel, naam, procent);
}

void TRapport::SluitVoortgang() {
  if (!voortgang_) return;
  voortgang_->ToonVoortgang("Laden", {}, {}, voortgang_pct_);
  voortgang_->Sluit();
}

std::vector<int> TRapport::DrukTops() const {
  const size_t n = objecten_.size();
  std::vector<int> tops(n);
  std::vector<size_t> volgorde;
  // Nothing is pushed under the footer or past the bottom margin.
  int bodem = marges_.onder;
  for (size_t i = 0; i < n; ++i) {
    tops[i] = objecten_[i]->Top();
    if (!objecten_[i]->IsElkePagina()) volgorde.push_back(i);
    if (auto* c = dynamic_cast<const TContainerObject*>(objecten_[i].get()); c && c->Soort() == 1)
      bodem = std::min(bodem, c->Top());
  }
  // From the top down, so that an object pushed down pushes those below it.
  std::stable_sort(volgorde.begin(), volgorde.end(), [this](size_t a, size_t b) {
    return objecten_[a]->Top() < objecten_[b]->Top();
  });
  for (size_t k = 0; k < volgorde.size(); ++k) {
    const TRapportObject& o = *objecten_[volgorde[k]];
    for (size_t j = 0; j < k; ++j) {
      const TRapportObject& boven = *objecten_[volgorde[j]];
      const int ontwerpOnder = boven.Top() + boven.OntwerpHoogte();
      const int onder = tops[volgorde[j]] + boven.Height();
      const bool naast =
          boven.Left() + boven.Width() <= o.Left() || o.Left() + o.Width() <= boven.Left();
      // Growth the room below takes moves nothing; what runs past it moves the object below
      // under it, with the room the design left between them, up to a blank line.
      if (ontwerpOnder <= o.Top() && !naast && onder > o.Top()) {
        const int ruimte = std::min(o.Top() - ontwerpOnder, TRapportLabel::kRegelHoogte);
        tops[volgorde[k]] = std::max(tops[volgorde[k]], onder + ruimte);
      }
    }
    // A page too full to make the room keeps its lower objects on it, as far down as it can.
    if (tops[volgorde[k]] + o.Height() > bodem)
      tops[volgorde[k]] = std::max(o.Top(), bodem - o.Height());
  }
  return tops;
}

void TRapport::DrukObjecten() {
  if (!OutputCanvas()) return;
  std::vector<std::pair<TRapportObject*, int>> objecten;
  const std::vector<int> tops = DrukTops();
  for (size_t i = 0; i < objecten_.size(); ++i) objecten.emplace_back(objecten_[i].get(), tops[i]);
  for (const auto& [o, top] : objecten) o->Print(o->Left(), top);
}

void TRapport::MaakVoorbeeld() {
  const BehoudOpgeslagen behoud(*this);
  const int aantal = AantalLayoutPaginas();
  voortgang_pct_ = 0;
  for (int i = 0; i < aantal; ++i) {
    std::string naam;
    try {
      const std::string& regel = entries_.at(static_cast<size_t>(layout_set_->Pagina(i).entry));
      naam = TabVeld(regel, 2);
      if (naam.empty()) naam = TabVeld(regel, 1);
    } catch (const std::exception&) {
      naam.clear();
    }
    Voortgang({}, "Rapport:", naam, voortgang_pct_);
    TekenPagina(i);
    if (i < aantal - 1 && pagina_opslag_) pagina_opslag_->NieuwePagina();
    Voortgang({}, {}, {}, Procent(i + 1, aantal));
  }
  Voortgang({}, {}, {}, 100);
}

bool TRapport::TekenPagina(int i) {
  GaNaarPagina(i);
  if (IsPrinting()) {
    SetOutputCanvas(&printer_->PaginaCanvas());
  } else {
    SetOutputCanvas(pagina_opslag_ ? &pagina_opslag_->PaginaCanvas() : nullptr);
  }
  DrukObjecten();
  return true;
}

void TRapport::DrukPagina(int i) {
  Voortgang({}, {}, std::to_string(i + 1), voortgang_pct_);
  GaNaarPagina(i);
  if (IsPrinting() || (pdf_ && pdf_->Printing())) DrukObjecten();
}

void TRapport::DrukReeks(TAfdrukApparaat& apparaat, const std::vector<int>& paginas, int kopieen,
                         int geheel) {
  const BehoudOpgeslagen behoud(*this);
  SetOutputCanvas(&apparaat.PaginaCanvas());
  Voortgang("Afdrukken", "Pagina:", {}, 0);
  const size_t aantal = paginas.size();
  for (int kopie = 1; kopie <= kopieen; ++kopie) {
    for (size_t k = 0; k < aantal; ++k) {
      DrukPagina(paginas[k] - 1);
      if (kopie < kopieen || k + 1 < aantal) {
        apparaat.NieuwePagina();
        SetOutputCanvas(&apparaat.PaginaCanvas());
      }
      Voortgang({}, {}, {}, Procent(static_cast<int>(k) + 1, geheel));
    }
  }
}

void TRapport::EindeAfdruk() {
  printer_ = nullptr;
  pdf_ = nullptr;
  SetOutputCanvas(nullptr);
  SluitVoortgang();
}

void TRapport::Afdrukken(TAfdrukApparaat& printer, int van, int tot, int kopieen) {
  DrukAf(printer, Reeks(van, tot, AantalLayoutPaginas()), kopieen, tot - van + 1);
}

void TRapport::AfdrukkenPaginas(TAfdrukApparaat& printer, const std::vector<int>& paginas,
                                int kopieen) {
  std::vector<int> bestaand;
  for (int j : paginas)
    if (j >= 1 && j <= AantalLayoutPaginas()) bestaand.push_back(j);
  DrukAf(printer, bestaand, kopieen, static_cast<int>(bestaand.size()));
}

void TRapport::DrukAf(TAfdrukApparaat& printer, const std::vector<int>& paginas, int kopieen,
                      int geheel) {
  try {
    printer.BeginDoc();
    printer_ = &printer;
    DrukReeks(printer, paginas, kopieen, geheel);
    printer.EndDoc();
  } catch (...) {
    // The job is broken off and the loading window gone before the window shows the error.
    printer.Afbreken();
    EindeAfdruk();
    throw;
  }
  EindeAfdruk();
}

bool TRapport::ExportPDF(TAfdrukApparaat& schrijver, int van, int tot, int kopieen) {
  try {
    schrijver.BeginDoc();
    pdf_ = &schrijver;
    DrukReeks(schrijver, Reeks(van, tot, AantalLayoutPaginas()), kopieen, tot - van + 1);
    schrijver.EndDoc();
  } catch (const std::exception& e) {
    // Never taken for success: no file stays behind, the window closes, the caller hears of it.
    schrijver.Afbreken();
    EindeAfdruk();
    rtl::Messages().ShowException(e);
    return false;
  }
  EindeAfdruk();
  return true;
}

void TRapport::ExporteerTekst(const std::string& bestand) {
  std::vector<std::string> regels;
  Voortgang("Exporteren", "Bestand", bestand, 0);
  try {
    const int aantal = AantalLayoutPaginas();
    for (int i = 1; i <= aantal; ++i) {
      ExporteerPagina(i - 1, regels);
      if (i < aantal) regels.emplace_back(kPaginaScheiding);
      Voortgang({}, {}, {}, Procent(i, aantal));
    }
    Voortgang({}, {}, {}, 0);
    SchoonExportRegels(regels);
    rtl::WriteTextLines(bestand, regels);
  } catch (...) {
    SluitVoortgang();
    throw;
  }
  SluitVoortgang();
}

void TRapport::ExporteerPagina(int i, std::vector<std::string>& regels) {
  const int offset = static_cast<int>(regels.size());
  GaNaarPagina(i);
  // Each object on the lines of the place it prints at: below a row whose values took more lines
  // as the page shows them.
  const std::vector<int> tops = DrukTops();
  std::vector<std::pair<TRapportObject*, int>> objecten;
  for (size_t k = 0; k < objecten_.size(); ++k) {
    const int omlaag = tops[k] - objecten_[k]->Top();
    objecten.emplace_back(objecten_[k].get(), omlaag / 16 + (omlaag % 16 > 0 ? 1 : 0));
  }
  std::stable_sort(objecten.begin(), objecten.end(), [](const auto& a, const auto& b) {
    if (a.first->Left() != b.first->Left()) return a.first->Left() < b.first->Left();
    return a.first->Top() < b.first->Top();
  });
  for (const auto& [o, regels_omlaag] : objecten) o->ExportText(regels, offset + regels_omlaag);
}

}  // namespace report
