// Helpers of the property dialog tests: a report surface with the small data definition and two
// output sets, a new layout set whose page objects the tests place, the object dialogs as its
// dialog hooks, and the driving of modal dialogs with mouse and keyboard events.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "ontwerp_test_util.h"
#include "report/engine/dsd_lezer.h"
#include "report/engine/kleine_dsd.h"
#include "report/engine/layoutset.h"
#include "report/engine/lys_fixture.h"
#include "report/engine/palet_boom.h"
#include "report/engine/uitvoerset_lezer.h"
#include "report/ui/object_dialogen.h"
#include "support/test_util.h"

namespace dialoogtest {

// Bumped when a test ends: a wait still pending then belongs to that test and stops.
inline int& ModaalRonde() {
  static int ronde = 0;
  return ronde;
}

// Runs `stap` on the next modal window above `onder` as soon as it shows.
inline void BijModaal(std::function<void(QWidget*)> stap, QWidget* onder = nullptr,
                      int pogingen = 500, int ronde = ModaalRonde()) {
  QTimer::singleShot(0, [stap = std::move(stap), onder, pogingen, ronde]() mutable {
    if (ronde != ModaalRonde()) return;
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == onder) {
      if (pogingen > 0) {
        BijModaal(std::move(stap), onder, pogingen - 1, ronde);
      } else {
        ADD_FAILURE() << "geen modaal venster";
      }
      return;
    }
    w->activateWindow();
    QApplication::setActiveWindow(w);
    stap(w);
  });
}

template <class T = QWidget>
T* Kind(QWidget* venster, const char* naam) {
  T* w = venster->findChild<T*>(naam);
  EXPECT_NE(w, nullptr) << naam;
  return w;
}

// A click where a user aims: on the box of a check box or radio button (whose middle may lie
// beyond its text), in the middle of anything else.
inline void KlikOp(QWidget* w) {
  const bool vakje = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
  QTest::mouseClick(w, Qt::LeftButton, {}, vakje ? QPoint(6, w->height() / 2) : QPoint());
}

inline void Klik(QWidget* venster, const char* knop) { KlikOp(Kind<QWidget>(venster, knop)); }

// Types the text into the widget after selecting what it holds, also characters a keyboard
// table does not know.
inline void Typ(QWidget* venster, const char* naam, const QString& tekst) {
  auto* w = Kind<QWidget>(venster, naam);
  w->setFocus();
  // What it holds is selected, as a double click or Ctrl+A would (a range spin edit takes no
  // Ctrl+A).
  if (auto* regel = qobject_cast<QLineEdit*>(w)) {
    regel->selectAll();
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
    spin->selectAll();
  } else {
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  }
  for (QChar c : tekst) {
    if (c == '\n') {
      QTest::keyClick(w, Qt::Key_Return);
    } else if (c.unicode() < 128) {
      QTest::keyClick(w, c.toLatin1());
    } else {
      QKeyEvent neer(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &neer);
    }
  }
}

// The small definition with a table of four columns (A to D) and three variable items a plan.
inline const std::string kDsdVier =
    report::kDsd + reporttest::Regel({"12", "1", "1", "1", "TABVIER", "Vier", "0", "3"}) +
    reporttest::Regel({"13", "12", "0", "0", "ITEM", "Post", "", ""}) +
    reporttest::Regel({"14", "12", "0", "0", "A", "Kol A", "kg", "1"}) +
    reporttest::Regel({"15", "12", "0", "0", "B", "Kol B", "kg", "1"}) +
    reporttest::Regel({"16", "12", "0", "0", "C", "Kol C", "st", "0"}) +
    reporttest::Regel({"17", "12", "0", "0", "D", "Kol D", "", "2"});

inline std::string SetVier(int p) {
  std::string s = report::Set(p) + "(TABVIER\r\nITEM\tA\tB\tC\tD\r\n";
  for (int r = 0; r < 3; ++r) {
    const std::string n = std::to_string(10 * p + r);
    s += "Post" + n + "\t" + n + ".5\t" + n + "\t1\t0\r\n";
  }
  return s + ")TABVIER\r\n";
}

class DialoogTest : public reporttest::RapportTest {
 protected:
  DialoogTest() : dialogen_(rapport_, &venster_) {
    // Boxes are recorded and answered from the script; the dialogs themselves really run.
    auto service = std::make_unique<ontwerptest::Berichten>();
    service->dialogen = true;
    messages_ = service.get();
    berichten_ = std::make_unique<rtl::TScopedMessages>(std::move(service));
    report::TPaletNode boom;
    report::LeesDSDBestand(Bestand("t.dsd", kDsdVier), rapport_.Opslag(), boom);
    for (int p = 0; p < 2; ++p) {
      report::LeesUitvoerSet(Bestand("s" + std::to_string(p) + ".qdm", SetVier(p)),
                             rapport_.Opslag());
    }
    rapport_.SetUI(&dialogen_);
    rapport_.ZetLayoutSet(std::make_unique<report::TLayoutSet>(rapport_, 1, false));
    rapport_.LayoutSet()->plannen = 1;
  }
  ~DialoogTest() override {
    ++ModaalRonde();
    rapport_.SetUI(nullptr);
    berichten_.reset();
  }

  template <class T>
  T* Op(int top = 200, int left = 56) {
    auto* o = static_cast<T*>(rapport_.VoegObjectToe(std::make_unique<T>(&rapport_)));
    o->SetTop(top);
    o->SetLeft(left);
    return o;
  }
  // The n-th object of that class on the shown page; null when there is none.
  template <class T>
  T* Zoek(int n = 0) {
    for (const auto& o : rapport_.Objecten()) {
      if (auto* t = dynamic_cast<T*>(o.get()); t && n-- == 0) return t;
    }
    return nullptr;
  }
  report::TOpslagElement* E(const std::string& sleutel) {
    return dynamic_cast<report::TOpslagElement*>(rapport_.Opslag().Zoek(sleutel));
  }
  report::TTabelOpslagList* T(const std::string& sleutel) {
    return dynamic_cast<report::TTabelOpslagList*>(rapport_.Opslag().Zoek(sleutel));
  }
  // Saves the set and gives the file's bytes; the page is shown again from its streams.
  std::string Bewaar(const std::string& naam) {
    const std::string pad = (dir_ / naam).string();
    rapport_.BewaarLayoutSet(pad);
    return testutil::ReadBytes(pad);
  }
  // Reads the saved file again as the report window opens one.
  void Heropen(const std::string& naam) {
    rapport_.VrijLayoutSet();
    rapport_.LayoutEntries() = {(dir_ / naam).string() + "\t\t0\t0\t"};
    rapport_.LaadLayoutSet(0);
    rapport_.ToonPagina();
  }
  // The selection is that object alone.
  void Kies(report::TRapportObject* o) {
    rapport_.SelectedObjectClear();
    rapport_.SelectedObjectAdd(o);
  }
  // Opens the change command on the object and lets `stap` drive its dialog.
  void Wijzig(report::TRapportObject* o, std::function<void(QWidget*)> stap) {
    Kies(o);
    BijModaal(std::move(stap));
    dialogen_.Wijzig();
  }

  std::unique_ptr<rtl::TScopedMessages> berichten_;
  QWidget venster_;
  report::TObjectDialogen dialogen_;
};

}  // namespace dialoogtest
