#include "host/components.h"

#include "base/rtl/errors.h"
#include "input/ui/lx_vimano.h"

namespace host {

namespace {

// Stands in for a component this build does not have: it keeps what start-up gives it and
// refuses every run, so that nothing claims work it did not do.
TSetOutcome Outcome(TSetUitkomst u) {
  switch (u) {
    case TSetUitkomst::Verwerkt:
      return TSetOutcome::Done;
    case TSetUitkomst::Ontbreekt:
      return TSetOutcome::Missing;
    case TSetUitkomst::Beschadigd:
      return TSetOutcome::Damaged;
    case TSetUitkomst::NietTeruggeschreven:
      return TSetOutcome::NotWrittenBack;
    case TSetUitkomst::Mislukt:
      return TSetOutcome::Failed;
  }
  return TSetOutcome::Failed;
}

// The input component as the main window drives it.
class TVimanoComponent : public TInputComponent {
 public:
  explicit TVimanoComponent(QWidget& owner) : vimano_(&owner) {}
  void SetNetwerk(const std::string& netwerk) override { vimano_.Netwerk = netwerk; }
  void SetVragen(const std::string& vragen) override { vimano_.Vragen = vragen; }
  void SetTabellen(const std::string& tabellen) override { vimano_.Tabellen = tabellen; }
  void SetAlternatieven(bool on) override { vimano_.Alternatieven = on; }
  const std::string& Netwerk() const override { return vimano_.Netwerk; }
  const std::string& Vragen() const override { return vimano_.Vragen; }
  const std::string& Tabellen() const override { return vimano_.Tabellen; }
  bool Alternatieven() const override { return vimano_.Alternatieven; }
  const std::string& Versie() const override { return vimano_.Versie; }
  void SetAutoRun(bool on) override { vimano_.AutoRun = on; }
  bool AutoRun() const override { return vimano_.AutoRun; }
  rtl::TStringList& AutoInvoerSets() override { return vimano_.AutoInvoerSets; }
  const rtl::TStringList& Rekensets() const override { return vimano_.Rekensets; }
  const rtl::TStringList& Meldingen() const override { return vimano_.Meldingen; }
  const std::vector<TSetResult>& Resultaten() const override { return resultaten_; }

  void Execute(QWidget* aParent) override {
    resultaten_.clear();
    // What was made counts also when the run ends with an error.
    struct Neem {
      TVimanoComponent* c;
      ~Neem() {
        for (const TSetResultaat& r : c->vimano_.Resultaten)
          c->resultaten_.push_back({r.InvoerSet, Outcome(r.Uitkomst), r.Reden});
      }
    } neem{this};
    vimano_.Execute(aParent);
  }

 private:
  TlxVimano vimano_;
  std::vector<TSetResult> resultaten_;
};

class TReportComponentMissing : public TReportComponentBase {
 public:
  TReportComponentMissing() : TReportComponentBase("RAVLON 2.16 - 13 maart 2009") {}
  bool Execute(std::uint8_t) override {
    throw rtl::Exception("Rapportage is in deze versie nog niet beschikbaar.");
  }
};

}  // namespace

std::unique_ptr<TInputComponent> MakeInputComponent(QWidget& owner) {
  return std::make_unique<TVimanoComponent>(owner);
}

std::unique_ptr<TReportComponent> MakeReportComponent(QWidget&) {
  return std::make_unique<TReportComponentMissing>();
}

}  // namespace host
