// The simple report objects (system data, text, logo, picture) and the every-page objects
// (margin lines, header and footer containers).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "report/engine/labels.h"
#include "report/engine/rapport_object.h"

namespace report {

class TSysDataObject : public TRapportObject {
 public:
  explicit TSysDataObject(TEigenaar eigenaar);
  int TypeCode() const override { return roSysData; }
  TSysteemData& Label() { return *label_; }

  void WriteToStream(rtl::TWriter& writer) const override;
  bool Edit() override;
  void Changed() override;
  int ExportText(std::vector<std::string>& lines, int offset) override;

 protected:
  void LeesRecord(rtl::TReader& reader) override;

 private:
  TSysteemData* label_ = nullptr;
};

class TTekstObject : public TRapportObject {
 public:
  explicit TTekstObject(TEigenaar eigenaar);
  int TypeCode() const override { return roTekst; }
  TTekst& Memo() { return *memo_; }

  void WriteToStream(rtl::TWriter& writer) const override;
  bool Edit() override;
  void Changed() override;
  void Paint(Canvas& canvas) override;
  int ExportText(std::vector<std::string>& lines, int offset) override;

 protected:
  void LeesRecord(rtl::TReader& reader) override;

 private:
  TTekst* memo_ = nullptr;
};

// Base of the logo and the picture.
class TGrafObject : public TRapportObject {
 public:
  explicit TGrafObject(TEigenaar eigenaar) : TRapportObject(eigenaar) {}
  TPlaatje& Plaatje() { return *plaatje_; }
  bool Edit() override { return true; }
  // The label takes the object's size (an icon keeps its own); the picture is drawn at it.
  void Changed() override;

 protected:
  TPlaatje* plaatje_ = nullptr;
};

class TLogoObject : public TGrafObject {
 public:
  explicit TLogoObject(TEigenaar eigenaar);
  int TypeCode() const override { return roLogo; }
  void WriteToStream(rtl::TWriter& writer) const override;

 protected:
  void LeesRecord(rtl::TReader& reader) override;
};

class TBitmapObject : public TGrafObject {
 public:
  explicit TBitmapObject(TEigenaar eigenaar);
  int TypeCode() const override { return roBitmap; }
  void WriteToStream(rtl::TWriter& writer) const override;
  bool Edit() override { return false; }
  // Lets the user choose the picture; the label takes its size.
  void KiesPlaatje();

 protected:
  void LeesRecord(rtl::TReader& reader) override;
};

class TElkePagina : public TRapportObject {
 public:
  explicit TElkePagina(TEigenaar eigenaar) : TRapportObject(eigenaar) {}
  bool IsElkePagina() const override { return true; }
  bool Edit() override { return true; }
};

// A margin line: 0 top, 1 bottom, 2 left, 3 right.
class TKantlijnObject : public TElkePagina {
 public:
  // Sets the margin of its kind to its default, then places itself.
  TKantlijnObject(TRapport* rapport, int soort);
  // The reading constructor: kind, margin.
  static std::unique_ptr<TKantlijnObject> LeesUitStream(TRapport* rapport, rtl::TReader& reader);

  int TypeCode() const override { return roKantlijn; }
  int Soort() const { return soort_; }
  // Places the line at its margin across (or down) the whole page.
  void Plaats();
  void WriteToStream(rtl::TWriter& writer) const override;
  void Paint(Canvas& canvas) override;

 private:
  int& Marge();
  int Marge() const;
  int soort_;
};

// Header (0), footer (1) or watermark (2), with up to four lines along its sides.
class TContainerObject : public TElkePagina {
 public:
  enum Zijde { kBoven = 0, kOnder = 1, kLinks = 2, kRechts = 3 };

  explicit TContainerObject(TEigenaar eigenaar);
  ~TContainerObject() override;
  int TypeCode() const override { return roContainer; }

  int Soort() const { return soort_; }
  // Stores the kind; a header goes to the top margin, a footer onto the bottom margin, both
  // between the left and right margins.
  void ZetSoort(int soort);
  // The contained objects, in list order.
  const std::vector<TRapportObject*>& Objecten() const { return objecten_; }
  // Takes the object over at (x, y) inside the container.
  TRapportObject* VoegToe(std::unique_ptr<TRapportObject> object, int x, int y);
  // A contained object that is being freed leaves the list.
  void Verwijder(TRapportObject* object);
  bool HeeftLijnen() const;
  void ZetLijn(int zijde, int breedte);
  int Lijn(int zijde) const { return breedtes_[static_cast<size_t>(zijde)]; }
  bool LijnAan(int zijde) const { return vlaggen_[static_cast<size_t>(zijde)]; }

  void WriteToStream(rtl::TWriter& writer) const override;
  bool Edit() override;
  bool Print(int x, int y) override;
  void Paint(Canvas& canvas) override;
  bool DragOver(int) override { return true; }
  int ExportText(std::vector<std::string>& lines, int offset) override;

 protected:
  void LeesRecord(rtl::TReader& reader) override;

 private:
  int soort_ = 0;
  std::array<bool, 4> vlaggen_{};
  std::array<int16_t, 4> breedtes_{};
  std::vector<TRapportObject*> objecten_;  // owned as components
};

}  // namespace report
