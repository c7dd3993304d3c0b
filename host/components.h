// The input component (TlxVimano) and the report component (TLxRavlonport) as the main window
// drives them: what it sets at start-up, what it fills before a run, what it calls and what it
// reads afterwards. The components implement these interfaces; the main window knows nothing
// else of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/rtl/stringlist.h"
#include "input/engine/lx_set_uitkomst.h"

class QWidget;

namespace host {

// What an unattended input run made of one of its input sets.
struct TSetResult {
  std::string InvoerSet;  // as it stood in AutoInvoerSets
  input::TSetUitkomst Outcome = input::TSetUitkomst::Verwerkt;
  std::string Reason;  // Dutch, may be empty
  bool AlternativesFailed = false;  // an alternative plan of the set was not made (logged)
};

class TInputComponent {
 public:
  virtual ~TInputComponent() = default;

  // Set at start-up from the model library's identification.
  virtual void SetNetwerk(const std::string& netwerk) = 0;  // network file of the question program
  virtual void SetVragen(const std::string& vragen) = 0;    // the question program
  virtual void SetTabellen(const std::string& tabellen) = 0;  // folder of the lookup tables
  virtual void SetAlternatieven(bool on) = 0;
  virtual const std::string& Netwerk() const = 0;
  virtual const std::string& Vragen() const = 0;
  virtual const std::string& Tabellen() const = 0;
  virtual bool Alternatieven() const = 0;
  // The version line the about window lists.
  virtual const std::string& Versie() const = 0;

  // Unattended mode: nothing waits for a person.
  virtual void SetAutoRun(bool on) = 0;
  virtual bool AutoRun() const = 0;
  // Input sets of an unattended run; filled and cleared by the host.
  virtual rtl::TStringList& AutoInvoerSets() = 0;

  // One input run. With AutoInvoerSets filled (and its first line not "***ALT***") every set is
  // read, given its job file and written back without a window; otherwise the input window runs
  // modally for one set. The host always passes no parent. Raises when the run cannot start
  // (question program missing, database) or fails; the lists below then hold what was made.
  virtual void Execute(QWidget* aParent) = 0;

  // Job files the run made, in order (after close-and-calculate the current set's first).
  virtual const rtl::TStringList& Rekensets() const = 0;
  // Log lines of an unattended run.
  virtual const rtl::TStringList& Meldingen() const = 0;
  // When set, the unattended run hands each log line to it as it comes and keeps none in
  // Meldingen; a component that cannot does nothing here and keeps them.
  virtual void SetOnMelding(std::function<void(const std::string&)> handler) { (void)handler; }
  // One result per input set of the last unattended run, in order; none after an interactive
  // run.
  virtual const std::vector<TSetResult>& Resultaten() const = 0;
  // An unattended run holds its sets, so that no other run changes them or the files made from
  // them, until the host lets them go at the end of its command.
  virtual void ReleaseSets() {}
};

// Modes of TReportComponent::Execute.
inline constexpr std::uint8_t rmOntwerpen = 0;  // the layout editor; the host never uses it
inline constexpr std::uint8_t rmBekijken = 1;   // the viewer

// Asked at the start of each report run for the layout-set lines; may change the data sets and
// the currency. False, or no lines: nothing is shown.
using TNeedLayoutSet = std::function<bool(bool aAutoRun, bool& aEuro, rtl::TStringList& aLayoutSets,
                                          rtl::TStringList& aDataSets)>;
// The report window's chart button. The window state is 0 normal, 1 minimised, 2 maximised.
using TNeedGrafiek = std::function<void(int aWindowState, rtl::TStringList& aDataSets, bool aEuro,
                                        std::uint8_t aGrafiek)>;

class TReportComponent {
 public:
  virtual ~TReportComponent() = default;

  // Set at start-up from the model library's identification.
  virtual void SetDataDef(const std::string& dataDef) = 0;  // data definition file
  virtual const std::string& DataDef() const = 0;
  // Default extension and filter of its open dialog for output sets.
  virtual void SetOpenDialogDefaultExt(const std::string& ext) = 0;
  virtual void SetOpenDialogFilter(const std::string& filter) = 0;
  virtual const std::string& OpenDialogDefaultExt() const = 0;
  virtual const std::string& OpenDialogFilter() const = 0;
  virtual const std::string& Versie() const = 0;

  virtual void SetOnNeedLayoutSet(TNeedLayoutSet handler) = 0;
  virtual void SetOnNeedGrafiek(TNeedGrafiek handler) = 0;

  // Output sets of the run, one plan each, in plan order.
  virtual rtl::TStringList& DataSets() = 0;
  // Automatic mode: no window; the whole report as a PDF beside the first output set.
  virtual void SetAutoRun(bool on) = 0;
  virtual bool AutoRun() const = 0;
  virtual void SetGrafischeUitvoer(bool on) = 0;
  virtual bool GrafischeUitvoer() const = 0;

  // One report run in the given mode. In automatic mode the result says whether the PDF was
  // written whole (its errors are in the report's error file); otherwise it is true once the
  // report window has closed. Raises when the run cannot start (data definitions, output sets).
  virtual bool Execute(std::uint8_t aModus) = 0;
  // After an automatic run: each layout set whose pages the report lacks ("file: fault"), and
  // the lines the run wrote to its error file, the last one what stopped it.
  virtual const std::vector<std::string>& Onvolledig() const = 0;
  virtual const std::vector<std::string>& Fouten() const = 0;
  // From the layout-set event, for the run it answers: what the choice of sets could not do,
  // and per output set the lines the report reads in place of the set's own.
  virtual void ZetKeuzeUitkomst(const std::vector<std::string>& onvolledig,
                                const std::vector<std::vector<std::string>>& aanvullingen) {
    (void)onvolledig;
    (void)aanvullingen;
  }
};

// The properties of the two interfaces kept as plain fields, for components that have nothing
// more to do when they are set.
class TInputComponentBase : public TInputComponent {
 public:
  explicit TInputComponentBase(std::string versie) : versie_(std::move(versie)) {}
  void SetNetwerk(const std::string& netwerk) override { netwerk_ = netwerk; }
  void SetVragen(const std::string& vragen) override { vragen_ = vragen; }
  void SetTabellen(const std::string& tabellen) override { tabellen_ = tabellen; }
  void SetAlternatieven(bool on) override { alternatieven_ = on; }
  const std::string& Netwerk() const override { return netwerk_; }
  const std::string& Vragen() const override { return vragen_; }
  const std::string& Tabellen() const override { return tabellen_; }
  bool Alternatieven() const override { return alternatieven_; }
  const std::string& Versie() const override { return versie_; }
  void SetAutoRun(bool on) override { autoRun_ = on; }
  bool AutoRun() const override { return autoRun_; }
  rtl::TStringList& AutoInvoerSets() override { return autoInvoerSets_; }
  const rtl::TStringList& Rekensets() const override { return rekensets_; }
  const rtl::TStringList& Meldingen() const override { return meldingen_; }
  const std::vector<TSetResult>& Resultaten() const override { return resultaten_; }

 protected:
  rtl::TStringList rekensets_;
  rtl::TStringList meldingen_;
  std::vector<TSetResult> resultaten_;

 private:
  std::string versie_;
  std::string netwerk_;
  std::string vragen_;
  std::string tabellen_;
  bool alternatieven_ = false;
  bool autoRun_ = false;
  rtl::TStringList autoInvoerSets_;
};

class TReportComponentBase : public TReportComponent {
 public:
  explicit TReportComponentBase(std::string versie) : versie_(std::move(versie)) {}
  void SetDataDef(const std::string& dataDef) override { dataDef_ = dataDef; }
  const std::string& DataDef() const override { return dataDef_; }
  void SetOpenDialogDefaultExt(const std::string& ext) override { defaultExt_ = ext; }
  void SetOpenDialogFilter(const std::string& filter) override { filter_ = filter; }
  const std::string& OpenDialogDefaultExt() const override { return defaultExt_; }
  const std::string& OpenDialogFilter() const override { return filter_; }
  const std::string& Versie() const override { return versie_; }
  void SetOnNeedLayoutSet(TNeedLayoutSet handler) override {
    onNeedLayoutSet_ = std::move(handler);
  }
  void SetOnNeedGrafiek(TNeedGrafiek handler) override { onNeedGrafiek_ = std::move(handler); }
  rtl::TStringList& DataSets() override { return dataSets_; }
  void SetAutoRun(bool on) override { autoRun_ = on; }
  bool AutoRun() const override { return autoRun_; }
  void SetGrafischeUitvoer(bool on) override { grafischeUitvoer_ = on; }
  bool GrafischeUitvoer() const override { return grafischeUitvoer_; }
  const std::vector<std::string>& Onvolledig() const override { return onvolledig_; }
  const std::vector<std::string>& Fouten() const override { return fouten_; }

 protected:
  TNeedLayoutSet onNeedLayoutSet_;
  TNeedGrafiek onNeedGrafiek_;
  std::vector<std::string> onvolledig_;
  std::vector<std::string> fouten_;

 private:
  std::string versie_;
  std::string dataDef_;
  std::string defaultExt_;
  std::string filter_;
  rtl::TStringList dataSets_;
  bool autoRun_ = false;
  bool grafischeUitvoer_ = false;
};

// The components of this build: the input component TlxVimano and the report component
// TLxRavlonport behind the interfaces above.
std::unique_ptr<TInputComponent> MakeInputComponent(QWidget& owner);
std::unique_ptr<TReportComponent> MakeReportComponent(QWidget& owner);

}  // namespace host
