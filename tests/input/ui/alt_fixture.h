// The input window on a question program with three alternatives, loaded and answered with its
// defaults as opening a set does: shared by the alternatives' tests and the alternative dialog's.
#pragma once

#include <gtest/gtest.h>

#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/forms/qt_text.h"
#include "base/framework/zlk_filer.h"
#include "base/framework/zlk_xml_load.h"
#include "base/rtl/messages.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"
#include "input/ui/lx_frm_vimano.h"
#include "support/test_util.h"

namespace input::test {

const std::string kAlternatieven =
    std::string(MARBO_SOURCE_DIR) + "/tests/input/ui/fixtures/alternatieven.xml";
const std::string kEenAlternatief =
    std::string(MARBO_SOURCE_DIR) + "/tests/input/ui/fixtures/vimano.xml";

// Program-wide numbers of fixtures/alternatieven.xml (four pages before the questions).
constexpr int kPlaatsen = 6;  // ALG 2
constexpr int kPrijs = 7;     // ALG 3
constexpr int kRente = 8;     // ECO 4

inline std::string Vervang(std::string s, const std::string& van, const std::string& naar) {
  for (size_t at = s.find(van); at != std::string::npos; at = s.find(van, at + naar.size())) {
    s.replace(at, van.size(), naar);
  }
  return s;
}

// The XML program as the stream form the window reads with its alternatives.
inline std::string AlsWgx(const testutil::TempDir& dir, const std::string& xml_text,
                          const std::string& naam) {
  RegisterVimanoClasses();
  const std::string xml = dir.Dir() + naam + ".xml";
  testutil::WriteBytes(xml, xml_text);
  zlk::TzlkLoadResult r = zlk::LoadCompositeFromXml(TProgramma::StaticClass(), xml, 0, nullptr);
  zlk::TzlkCompositeWriter writer;
  writer.WriteComposite(r.owned.get());
  const std::string wgx = dir.Dir() + naam + ".wgx";
  writer.SaveToFile(wgx);
  return wgx;
}

class AltTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("MARBO_HOME", dir_.Dir().c_str(), 1);
    auto scripted = std::make_unique<rtl::TScriptedMessageService>();
    berichten_ = scripted.get();
    messages_ = std::make_unique<rtl::TScopedMessages>(std::move(scripted));
  }
  void TearDown() override {
    w_.reset();
    SetInvoerScherm(previous_);
    unsetenv("MARBO_HOME");
  }

  // Loads the program (groups changed as asked), answers the real pages with their defaults
  // and builds the alternatives as opening a set does.
  void Laad(const std::string& bron = kAlternatieven,
            const std::function<std::string(std::string)>& wijzig = nullptr) {
    std::string xml = testutil::ReadBytes(bron);
    if (wijzig) xml = wijzig(xml);
    const std::string wgx = AlsWgx(dir_, xml, "prog");
    w_ = std::make_unique<TlxFrmVimano>();
    w_->OnderdrukSchermen = true;
    w_->AlternatievenAan = true;
    previous_ = SetInvoerScherm(w_.get());
    w_->LaadProgramma(wgx, "");
    list_ = w_->VragenLijst();
    list_->ResetAntwoorden();
    w_->SetBatchBezig(true);
    list_->EvaluateFrom(1, list_->Count() - 1);
    w_->SetBatchBezig(false);
    w_->BouwAlternatieven(true);
    w_->BouwAlternatieven(false);
  }
  QToolButton* Knop(int i) const { return w_->AltKnoppen.at(static_cast<size_t>(i)); }
  std::string Antw(int nr) const { return list_->VraagByNr(nr)->GetAntwText(); }
  std::string Hint(QWidget* w) const { return forms::FromQString(w->toolTip()); }
  std::vector<std::string> Patronen() {
    std::vector<std::string> p;
    w_->VulAlternatieven(p);
    return p;
  }

  testutil::TempDir dir_;
  rtl::TScriptedMessageService* berichten_ = nullptr;
  std::unique_ptr<rtl::TScopedMessages> messages_;
  std::unique_ptr<TlxFrmVimano> w_;
  InputWindow* previous_ = nullptr;
  TVraagList* list_ = nullptr;
};

}  // namespace input::test
