#include "host/components.h"

#include "base/rtl/errors.h"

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

class TReportComponentMissing : public TReportComponentBase {
 public:
  TReportComponentMissing() : TReportComponentBase("RAVLON 2.16 - 13 maart 2009") {}
  bool Execute(std::uint8_t) override {
    throw rtl::Exception("Rapportage is in deze versie nog niet beschikbaar.");
  }
};

}  // namespace

std::unique_ptr<TInputComponent> MakeInputComponent(QWidget&) {
  return std::make_unique<TInputComponentMissing>();
}

std::unique_ptr<TReportComponent> MakeReportComponent(QWidget&) {
  return std::make_unique<TReportComponentMissing>();
}

}  // namespace host
