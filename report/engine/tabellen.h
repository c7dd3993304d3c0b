// Tables: a title memo at the top and rows below it. The loose-variables table stacks variable
// objects dropped on it; the table-column table shows one column of a data-definition table as
// such rows, each shown or hidden.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "report/engine/labels.h"
#include "report/engine/rapport_object.h"
#include "report/engine/variabelen.h"

namespace report {

// The frame lines a table draws (bits of the frame-line set).
enum TKader : uint8_t {
  ktBuiten = 1,
  ktTussenW = 2,
  ktTussenRij = 4,
  ktOnderTitel = 8,
  ktOnderKolTitel = 16,
  ktVooreenh = 32,
  ktVooreersteW = 64,
};

class TAlgTabel : public TRapportObject {
 public:
  explicit TAlgTabel(TEigenaar eigenaar);

  TTekst& Titel() { return *titel_; }
  const TTekst& Titel() const { return *titel_; }
  int NaamBreedte() const { return naam_breedte_; }
  void SetNaamBreedte(int w);

  virtual void Layout() = 0;
  void Changed() override;
  void Refresh() { Changed(); }
  // The table's part of its record: base record, title memo, title height, name-column width.
  void WriteToStream(rtl::TWriter& writer) const override;

  // The frame lines tables draw: the surface's set once the lines have been chosen ("Kaders" in
  // the settings), else the outer frame on pages of fewer than 2 plans and none on others. The
  // surface's set is never changed here.
  uint8_t TabelKaders() const;

 protected:
  void LeesRecord(rtl::TReader& reader) override;
  TTekst* titel_ = nullptr;
  int naam_breedte_ = 250;
};

// A stack of variable objects.
class TLosVarTabel : public TAlgTabel {
 public:
  explicit TLosVarTabel(TEigenaar eigenaar);
  int TypeCode() const override { return roLosVarTabel; }

  int AantalRijen() const { return static_cast<int>(rijen_.size()); }
  TVarObject& Rij(int i) { return *rijen_.at(static_cast<size_t>(i)).second; }
  const std::string& RijNaam(int i) const { return rijen_.at(static_cast<size_t>(i)).first; }
  // Replaces the rows (texts and objects, in order) without laying out; the objects must sit in
  // the table already.
  void ZetRijen(std::vector<std::pair<std::string, TVarObject*>> rijen) {
    rijen_ = std::move(rijen);
  }
  // Takes the object over as a row before the first row below y; it copies the first row's
  // display settings.
  TVarObject* VoegToe(std::unique_ptr<TVarObject> object, TPoint punt);

  void Layout() override;
  // What its rows grew by.
  int Groei() const override;
  bool Print(int x, int y) override;
  bool DragOver(int sleepSoort) override;
  int ExportText(std::vector<std::string>& lines, int offset) override;
  bool Edit() override;
  void WriteToStream(rtl::TWriter& writer) const override;

 protected:
  void LeesRecord(rtl::TReader& reader) override;
  // Inserts a row the table does not own (those of a column table).
  void VoegRijToe(TVarObject* object, TPoint punt);
  void LeegRijen() { rijen_.clear(); }

 private:
  std::vector<std::pair<std::string, TVarObject*>> rijen_;
};

// One row of a column table as its dialog lists it.
struct TViewLijstElement {
  bool zichtbaar = true;
  std::unique_ptr<TOpslagElement> element;  // the row's own store element
  std::unique_ptr<TVarObject> object;       // freed before its element
  std::string naam;
  int index = 0;
};

class TTabelKolomTabel : public TLosVarTabel {
 public:
  explicit TTabelKolomTabel(TEigenaar eigenaar);
  ~TTabelKolomTabel() override;
  int TypeCode() const override { return roTabelKolomTabel; }

  TOpslagElement* Kolom() const { return kolom_; }
  TTabelOpslagList* Tabel() const { return tabel_; }
  std::vector<TViewLijstElement>& RijLijst() { return lijst_; }

  // One row per table row, every plan of the store from its own rows.
  void KoppelKolom(TOpslagElement* kolom, TTabelOpslagList* tabel);
  // The visible rows become the table's rows; hidden rows leave it.
  void VulRijen();

  bool Edit() override;
  void WriteToStream(rtl::TWriter& writer) const override;

 protected:
  void LeesRecord(rtl::TReader& reader) override;

 private:
  TOpslagElement* kolom_ = nullptr;
  TTabelOpslagList* tabel_ = nullptr;
  std::vector<TViewLijstElement> lijst_;
  // The record's currency unit: whichever row comes first when saved, the design keeps it.
  std::string ontwerp_valuta_;
};

}  // namespace report
