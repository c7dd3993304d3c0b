// Helpers of the layout editor tests: the design surface shown offscreen over a report page with
// the shipped euro data definitions and one output set, mouse gestures through QTest, and a
// message service that scripts the boxes and, when asked, really runs the dialogs.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "base/rtl/messages.h"
#include "report/engine/dsd_lezer.h"
#include "report/engine/layoutset.h"
#include "report/engine/lys_fixture.h"
#include "report/engine/objecten.h"
#include "report/engine/palet_boom.h"
#include "report/engine/uitvoerset_lezer.h"
#include "report/ui/design_surface.h"

namespace ontwerptest {

// Boxes answer from the script; component dialogs run for real while `dialogen` is set.
class Berichten : public rtl::TScriptedMessageService {
 public:
  bool dialogen = false;

 protected:
  rtl::TModalResult ShowWindow(const rtl::TModalWindow& window) override {
    if (dialogen && window.run) return window.run();
    return TScriptedMessageService::ShowWindow(window);
  }
};

// Runs `doe` on the modal dialog of type T as soon as it is shown.
template <class T>
void BijDialoog(std::function<void(T&)> doe) {
  QTimer::singleShot(0, [doe] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    T* t = dynamic_cast<T*>(d);
    if (!t) {
      ADD_FAILURE() << "geen dialoog van het verwachte type";
      if (d) d->reject();
      return;
    }
    doe(*t);
  });
}

class OntwerpTest : public reporttest::RapportTest {
 protected:
  OntwerpTest() {
    auto service = std::make_unique<Berichten>();
    berichten_ = service.get();
    scoped_ = std::make_unique<rtl::TScopedMessages>(std::move(service));
    report::TPaletNode boom;
    report::LeesDSDBestand(MARBO_SOURCE_DIR "/data/dzme.dsd", rapport_.Opslag(), boom);
    report::LeesUitvoerSet(MARBO_SOURCE_DIR "/tests/model/samples/starter_voeding.qdm",
                           rapport_.Opslag());
    venster_ = std::make_unique<QWidget>();
    venster_->resize(820, 620);
    vlak_ = new report::DesignSurface(rapport_, venster_.get());
    vlak_->setGeometry(0, 0, 820, 620);
    vlak_->toon_gewijzigd = [this](const std::string& t) { paneel_ = t; };
    venster_->show();
  }
  ~OntwerpTest() override {
    venster_.reset();
    scoped_.reset();
  }

  QWidget* Vp() { return vlak_->viewport(); }

  // A new set through the properties dialog, answered without a person.
  void NieuweSet() { vlak_->NieuweLayoutSet(); }

  // A text object on the page at the given place.
  report::TTekstObject* Tekst(int left, int top, int width = 96, int height = 32) {
    auto t = std::make_unique<report::TTekstObject>(&rapport_);
    t->SetBounds(left, top, width, height);
    t->Memo().Lines() = {"Tekst"};
    return static_cast<report::TTekstObject*>(rapport_.VoegObjectToe(std::move(t)));
  }

  report::TContainerObject* Container(int soort) {
    for (const auto& o : rapport_.Objecten())
      if (auto* c = dynamic_cast<report::TContainerObject*>(o.get()); c && c->Soort() == soort)
        return c;
    return nullptr;
  }
  report::TKantlijnObject* Kantlijn(int soort) {
    for (const auto& o : rapport_.Objecten())
      if (auto* k = dynamic_cast<report::TKantlijnObject*>(o.get()); k && k->Soort() == soort)
        return k;
    return nullptr;
  }

  // Mouse gestures on the page, in surface coordinates.
  void Klik(QPoint p, Qt::KeyboardModifiers k = {}) {
    QTest::mousePress(Vp(), Qt::LeftButton, k, p);
    QTest::mouseRelease(Vp(), Qt::LeftButton, k, p);
  }
  void Sleep(QPoint van, QPoint naar, Qt::KeyboardModifiers k = {}) {
    QTest::mousePress(Vp(), Qt::LeftButton, k, van);
    QTest::mouseMove(Vp(), (van + naar) / 2);
    QTest::mouseMove(Vp(), naar);
    QTest::mouseRelease(Vp(), Qt::LeftButton, k, naar);
  }
  // Drags grab handle i (1 to 8) by d.
  void SleepHandle(int i, QPoint d) {
    const report::TGrabHandle* h = vlak_->Handle(i);
    QTest::mousePress(Vp(), Qt::LeftButton, {}, h->Centre());
    const QPoint naar = h->Centre() + d;
    QTest::mouseMove(Vp(), naar);
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, naar);
  }

  std::vector<report::TRapportObject*> Selectie() const {
    std::vector<report::TRapportObject*> s;
    for (int i = 0; i < rapport_.SelectedObjectCount(); ++i)
      s.push_back(rapport_.SelectedObjects(i));
    return s;
  }
  int ZichtbareHandles() const {
    int n = 0;
    for (int i = 1; i <= 8; ++i) n += vlak_->Handle(i)->isVisible();
    return n;
  }

  Berichten* berichten_ = nullptr;
  std::unique_ptr<rtl::TScopedMessages> scoped_;
  std::unique_ptr<QWidget> venster_;
  report::DesignSurface* vlak_ = nullptr;  // owned by the window
  std::string paneel_;
};

}  // namespace ontwerptest
