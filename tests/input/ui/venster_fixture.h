// The input window on a small question program, shown with its first question asked: shared by
// the tests of the window and of the dialogs it owns.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/rtl/messages.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"
#include "input/ui/lx_frm_vimano.h"
#include "input/ui/lx_vraag_grid.h"
#include "support/test_util.h"

namespace input::test {

const std::string kProgramma =
    std::string(MARBO_SOURCE_DIR) + "/tests/input/ui/fixtures/vimano.xml";

// fixtures/vimano.xml: page "Algemeen" (help) 1 text, 2 choice rose/blank, 3 integer 100-2000
// whose default is 400 when 2 is "blank" and 500 otherwise, 4 float 0.50-10 (help), 5 day;
// page "Dieren" (help that opens by itself) 6 date, 7 time, 8 display-only integer; page "Economie"
// 9 choice, 10 integer with 12 help lines; page "ALT" 11; the closing page.
class VensterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("MARBO_HOME", dir_.Dir().c_str(), 1);
    messages_ =
        std::make_unique<rtl::TScopedMessages>(std::make_unique<rtl::TScriptedMessageService>());
    w_ = std::make_unique<TlxFrmVimano>();
    previous_ = SetInvoerScherm(w_.get());
    w_->LaadProgramma(kProgramma, "");
    list_ = w_->VragenLijst();
    w_->OnCompleted = [this](TVraagList*, eVimanoStatus& status) {
      ++completed_;
      status = completed_status_;
    };
    w_->show();
    list_->ResetAntwoorden();
    list_->SetHuidig(1);
    list_->EvaluateNext();
    w_->Vernieuw();
    QApplication::processEvents();
  }
  void TearDown() override {
    w_.reset();
    SetInvoerScherm(previous_);
    unsetenv("MARBO_HOME");
  }

  // A key as the user presses it in the widget that has the focus (else the grid).
  void Toets(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != w_.get()) target = w_->GrdVragen;
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &press);
    QApplication::processEvents();
  }
  int Huidig() const { return list_->Huidig(); }
  TVraag* Q(int i) const { return list_->Vraag(i); }
  const GridRow& Rij(int r) { return w_->Grid().rows.at(static_cast<size_t>(r)); }
  // Enter until the current question is question n.
  void Naar(int n) {
    for (int i = 0; i < 20 && Huidig() < n; ++i) Toets(Qt::Key_Return);
    ASSERT_EQ(Huidig(), n);
  }

  testutil::TempDir dir_;
  std::unique_ptr<rtl::TScopedMessages> messages_;
  std::unique_ptr<TlxFrmVimano> w_;
  InputWindow* previous_ = nullptr;
  TVraagList* list_ = nullptr;
  int completed_ = 0;
  eVimanoStatus completed_status_ = vsStandaard;
};

}  // namespace input::test
