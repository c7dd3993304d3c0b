#include "host/components.h"

#include "base/rtl/errors.h"
#include "report/ui/ravlonport.h"

namespace host {

namespace {

// Stands in for a component this build does not have: it keeps what start-up gives it and
// refuses every run, so that nothing claims work it did not do.
class TInputComponentMissing : public TInputComponentBase {
 public:
  TInputComponentMissing() : TInputComponentBase("VIMANO 3.11 - 6 september 2007") {}
  void Execute(QWidget*) override {
    rekensets_.Clear();
    meldingen_.Clear();
    resultaten_.clear();
    throw rtl::Exception("Invoer is in deze versie nog niet beschikbaar.");
  }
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
    c_.OnNeedLayoutSet = nullptr;
    if (handler)
      c_.OnNeedLayoutSet = [handler](report::TLxRavlonport&, bool aAutoRun, bool& aEuro,
                                     rtl::TStringList& aLayoutSets, rtl::TStringList& aDataSets) {
        return handler(aAutoRun, aEuro, aLayoutSets, aDataSets);
      };
  }
  void SetOnNeedGrafiek(TNeedGrafiek handler) override {
    c_.OnNeedGrafiek = nullptr;
    if (handler)
      c_.OnNeedGrafiek = [handler](QWidget*, report::TWindowState aWindowState,
                                   rtl::TStringList& aDataSets, bool aEuro, std::uint8_t aGrafiek) {
        handler(aWindowState, aDataSets, aEuro, aGrafiek);
      };
  }
  rtl::TStringList& DataSets() override { return c_.DataSets(); }
  void SetAutoRun(bool on) override { c_.AutoRun = on; }
  bool AutoRun() const override { return c_.AutoRun; }
  void SetGrafischeUitvoer(bool on) override { c_.GrafischeUitvoer = on; }
  bool GrafischeUitvoer() const override { return c_.GrafischeUitvoer; }
  bool Execute(std::uint8_t aModus) override { return c_.Execute(aModus); }

 private:
  report::TLxRavlonport c_;
};

}  // namespace

std::unique_ptr<TInputComponent> MakeInputComponent(QWidget&) {
  return std::make_unique<TInputComponentMissing>();
}

std::unique_ptr<TReportComponent> MakeReportComponent(QWidget& owner) {
  return std::make_unique<TReportComponentRavlon>(owner);
}

}  // namespace host
