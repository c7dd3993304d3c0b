/*
 * Puts the concrete input and report components behind the interfaces the main window uses. Each
 * adapter holds its component by value and passes nearly everything straight on, so settings and
 * lists live in the component. The adapters do work of their own in two places: the results of an
 * input run are converted to the host's type, and the report events are wrapped to drop parameters
 * the host does not take.
 */
#include "host/components.h"

#include "base/rtl/errors.h"
#include "input/ui/lx_vimano.h"
#include "report/ui/ravlonport.h"

using input::TlxVimano;
using input::TSetResultaat;

namespace host {

namespace {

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
  // Gives the component's own list, so what the host adds or clears here is what the next Execute
  // sees.
  rtl::TStringList& AutoInvoerSets() override { return vimano_.AutoInvoerSets; }
  const rtl::TStringList& Rekensets() const override { return vimano_.Rekensets; }
  const rtl::TStringList& Meldingen() const override { return vimano_.Meldingen; }
  void SetOnMelding(std::function<void(const std::string&)> handler) override {
    // Whatever the handler captures must stay alive as long as a run can call it.
    vimano_.OnMelding = std::move(handler);
  }
  const std::vector<TSetResult>& Resultaten() const override { return resultaten_; }
  void ReleaseSets() override { vimano_.GeefSetsVrij(); }

  void Execute(QWidget* aParent) override {
    // Emptied before the run, so a run that fails early does not leave the results of the one
    // before.
    resultaten_.clear();
    // What was made counts also when the run ends with an error.
    struct Neem {
      // A local struct may use the private members of the class around it, which is how the
      // destructor reaches vimano_ and resultaten_.
      TVimanoComponent* c;
      ~Neem() {
        // Taken over, not copied: a long run holds its results once.
        c->resultaten_.reserve(c->vimano_.Resultaten.size());
        // The strings are moved out, so the component's entries are not usable after this loop.
        // The messages in AltFouten are reduced to a flag: a set with two of them gets
        // AlternativesFailed true, whatever its Uitkomst.
        for (TSetResultaat& r : c->vimano_.Resultaten)
          c->resultaten_.push_back(
              {std::move(r.InvoerSet), r.Uitkomst, std::move(r.Reden), !r.AltFouten.empty()});
        // Swapping with an empty vector also gives back the memory; clear() would keep the
        // capacity.
        std::vector<TSetResultaat>().swap(c->vimano_.Resultaten);
      }
    } neem{this};
    // The guard has to exist before this call: its destructor then runs both on a normal return
    // and when an exception passes through.
    vimano_.Execute(aParent);
  }

 private:
  TlxVimano vimano_;
  std::vector<TSetResult> resultaten_;
};

// The report component TLxRavlonport behind the main window's interface.
class TReportComponentRavlon : public TReportComponent {
 public:
  explicit TReportComponentRavlon(QWidget& owner) : c_(&owner) {}
  void SetDataDef(const std::string& dataDef) override { c_.DataDef = dataDef; }
  const std::string& DataDef() const override { return c_.DataDef; }
  void SetOpenDialogDefaultExt(const std::string& ext) override { c_.OpenDialog.DefaultExt = ext; }
  void SetOpenDialogFilter(const std::string& filter) override { c_.OpenDialog.Filter = filter; }
  const std::string& OpenDialogDefaultExt() const override { return c_.OpenDialog.DefaultExt; }
  const std::string& OpenDialogFilter() const override { return c_.OpenDialog.Filter; }
  const std::string& Versie() const override { return c_.Versie(); }
  void SetOnNeedLayoutSet(TNeedLayoutSet handler) override {
    // An empty handler must leave the event unset. Wrapped in the lambda it would look like a set
    // one, and calling it would throw std::bad_function_call.
    c_.OnNeedLayoutSet = nullptr;
    if (handler)
      c_.OnNeedLayoutSet = [handler](report::TLxRavlonport&, bool aAutoRun, bool& aEuro,
                                     rtl::TStringList& aLayoutSets, rtl::TStringList& aDataSets) {
        // The currency and both lists go through by reference, so changes by the handler reach the
        // component along with the returned bool.
        return handler(aAutoRun, aEuro, aLayoutSets, aDataSets);
      };
  }
  void SetOnNeedGrafiek(TNeedGrafiek handler) override {
    c_.OnNeedGrafiek = nullptr;
    if (handler)
      c_.OnNeedGrafiek = [handler](QWidget*, report::TWindowState aWindowState,
                                   rtl::TStringList& aDataSets, bool aEuro, std::uint8_t aGrafiek) {
        // The window state becomes a plain int here, so the interface needs no type of the report
        // window.
        handler(aWindowState, aDataSets, aEuro, aGrafiek);
      };
  }
  rtl::TStringList& DataSets() override { return c_.DataSets(); }
  void SetAutoRun(bool on) override { c_.AutoRun = on; }
  bool AutoRun() const override { return c_.AutoRun; }
  void SetGrafischeUitvoer(bool on) override { c_.GrafischeUitvoer = on; }
  bool GrafischeUitvoer() const override { return c_.GrafischeUitvoer; }
  // The mode is passed on as a bare number, so the host's rmOntwerpen and rmBekijken must keep the
  // same values as the report component's modes.
  bool Execute(std::uint8_t aModus) override { return c_.Execute(aModus); }
  const std::vector<std::string>& Onvolledig() const override { return c_.Onvolledig(); }
  const std::vector<std::string>& Fouten() const override { return c_.Fouten(); }
  void ZetKeuzeUitkomst(const std::vector<std::string>& onvolledig,
                        const std::vector<std::vector<std::string>>& aanvullingen) override {
    // Both lists are replaced whole, so passing empty ones clears what an earlier run left.
    c_.KeuzeOnvolledig = onvolledig;
    c_.PlanAanvullingen = aanvullingen;
  }

 private:
  report::TLxRavlonport c_;
};

}  // namespace

// The caller owns the adapter and with it the component inside. Deleting it through the interface
// pointer works because the interface has a virtual destructor.
std::unique_ptr<TInputComponent> MakeInputComponent(QWidget& owner) {
  return std::make_unique<TVimanoComponent>(owner);
}

std::unique_ptr<TReportComponent> MakeReportComponent(QWidget& owner) {
  return std::make_unique<TReportComponentRavlon>(owner);
}

}  // namespace host
