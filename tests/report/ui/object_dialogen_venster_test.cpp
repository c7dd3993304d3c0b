// The object dialogs reached through the report window as a user reaches them: a double click
// on the page, the popup's "&Wijzig" and "&Uitlijnen", and the "Omkadering " button; the edited
// set prints the same after saving and reopening; only what a dialog applies marks the set
// modified.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <filesystem>

#include "base/forms/spin_edit.h"
#include "base/rtl/textfile.h"
#include "dialoog_fixture.h"
#include "editor_venster_fixture.h"
#include "ontwerp_test_util.h"
#include "report/engine/kaders.h"
#include "report/engine/maxtabel.h"
#include "report/engine/tabellen.h"
#include "report/engine/variabelen.h"
#include "report/render/afdruk.h"
#include "report/render/render_test_util.h"
#include "report/ui/dialoog_hulp.h"
#include "report/ui/frm_ravlon.h"
#include "report/ui/layout_dialogs.h"
#include "ui_test_util.h"

namespace report {
namespace {

using dialoogtest::BijModaal;
using dialoogtest::Kind;
using dialoogtest::Klik;
using dialoogtest::KlikOp;
using dialoogtest::Typ;

class VensterDialogenTest : public uitest::EditorVensterTest {
 protected:
  VensterDialogenTest() {
    messages_ = berichten_;
    berichten_->dialogen = true;
  }
  ~VensterDialogenTest() override { ++dialoogtest::ModaalRonde(); }
  TTekstObject* Tekst(int left, int top, const std::string& regel) {
    auto t = std::make_unique<TTekstObject>(&R());
    t->SetBounds(left, top, 200, 32);
    t->Memo().Lines() = {regel};
    return static_cast<TTekstObject*>(R().VoegObjectToe(std::move(t)));
  }
  TVarObject* Var(const std::string& sleutel, int top) {
    auto v = std::make_unique<TVarObject>(&R());
    v->KoppelElement(dynamic_cast<TOpslagElement*>(R().Opslag().Zoek(sleutel)));
    v->SetBounds(104, top, 500, 16);
    v->Changed();
    return static_cast<TVarObject*>(R().VoegObjectToe(std::move(v)));
  }
  // One object of each kind with a dialog of its own: system data, a loose-variables table, a
  // data table and a table column (three rows shown, so that it stands within the margins).
  struct ElkeSoort {
    TSysDataObject* s;
    TLosVarTabel* los;
    TMaxTabel* data;
    TTabelKolomTabel* kolom;
  };
  ElkeSoort PlaatsElkeSoort() {
    auto* opslag = &R().Opslag();
    auto* s =
        static_cast<TSysDataObject*>(R().VoegObjectToe(std::make_unique<TSysDataObject>(&R())));
    s->SetBounds(104, 200, 100, 16);
    auto* los =
        static_cast<TLosVarTabel*>(R().VoegObjectToe(std::make_unique<TLosVarTabel>(&R())));
    auto rij = std::make_unique<TVarObject>(los);
    rij->KoppelElement(dynamic_cast<TOpslagElement*>(opslag->Zoek("NROSE")));
    los->VoegToe(std::move(rij), {0, 6000});
    los->SetBounds(104, 240, 500, los->Height());
    auto* data = static_cast<TMaxTabel*>(R().VoegObjectToe(std::make_unique<TMaxTabel>(&R())));
    data->SetBounds(104, 320, 500, 16);
    data->KoppelTabel(opslag->TabelBijNaam("TABINVROSE"));
    data->Refresh();
    auto* kolom = static_cast<TTabelKolomTabel*>(
        R().VoegObjectToe(std::make_unique<TTabelKolomTabel>(&R())));
    kolom->SetBounds(104, 640, 500, 16);
    kolom->KoppelKolom(dynamic_cast<TOpslagElement*>(opslag->Zoek("TABPLANNEN.TEKST")),
                       opslag->TabelBijNaam("TABPLANNEN"));
    for (size_t i = 3; i < kolom->RijLijst().size(); ++i) kolom->RijLijst()[i].zichtbaar = false;
    kolom->VulRijen();
    return {s, los, data, kolom};
  }
  void KlikOpPagina(QPoint p, Qt::KeyboardModifiers toetsen = {}) {
    QTest::mouseClick(Vp(), Qt::LeftButton, toetsen, p);
  }
  // A double click as the mouse gives it: a click, then the double click.
  void DubbelKlik(QPoint p, Qt::KeyboardModifiers toetsen = {}) {
    QTest::mouseClick(Vp(), Qt::LeftButton, toetsen, p);
    QTest::mouseDClick(Vp(), Qt::LeftButton, toetsen, p);
  }
  // The popup of the page at the point, as a right click opens it.
  void Popup(QPoint p) {
    QTest::mousePress(Vp(), Qt::RightButton, {}, p);
    EXPECT_TRUE(frm_->MnuRapportObjecten->isVisible());
    frm_->MnuRapportObjecten->hide();
  }
  // The object of exactly that class on the page (the header when T is a container).
  template <class T>
  T* Van() {
    for (const auto& o : R().Objecten())
      if (typeid(*o) == typeid(T)) return static_cast<T*>(o.get());
    ADD_FAILURE() << typeid(T).name();
    return nullptr;
  }
};

// The dialog's push button with that caption ("&" and letter case aside); null when it has none.
QPushButton* Knop(QWidget* d, const QString& tekst) {
  for (auto* b : d->findChildren<QPushButton*>())
    if (b->text().remove('&').compare(tekst, Qt::CaseInsensitive) == 0) return b;
  return nullptr;
}

TEST_F(VensterDialogenTest, DoubleClickEditsTheObjectUnderTheMouse) {
  TTekstObject* t = Tekst(104, 240, "Oud");
  R().SetOpgeslagen(true);
  BijModaal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Tekst");
    Typ(d, "EdtMemo", "Nieuw");
    Klik(d, "BtnOk");
  });
  DubbelKlik({110, 250});
  EXPECT_EQ(t->Memo().Lines(), std::vector<std::string>{"Nieuw"});
  EXPECT_EQ(frm_->PnlGewijzigd->text(), QStringLiteral("Gewijzigd"));

  // A double click on the header edits its lines.
  TContainerObject* kop = nullptr;
  for (const auto& o : R().Objecten()) {
    if (auto* c = dynamic_cast<TContainerObject*>(o.get()); c && c->Soort() == 0) kop = c;
  }
  ASSERT_NE(kop, nullptr);
  BijModaal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Layout van ");
    Klik(d, "ChkBoven");
    Klik(d, "BtnOk");
  });
  DubbelKlik({kop->Left() + 4, kop->Top() + 4});
  EXPECT_TRUE(kop->LijnAan(TContainerObject::kBoven));
}

// Every kind of object reaches its own dialog by a double click; Annuleren changes nothing.
TEST_F(VensterDialogenTest, DoubleClickReachesTheDialogOfEveryKind) {
  const auto [s, los, data, kolom] = PlaatsElkeSoort();
  for (TRapportObject* o : std::initializer_list<TRapportObject*>{s, los, data, kolom})
    o->Changed();
  frm_->Oppervlak().viewport()->update();
  const std::string voor = (R().BewaarPagina(), R().LayoutSet()->Bewaar());
  struct Geval {
    TRapportObject* object;
    const char* titel;
  };
  for (const Geval& g : {Geval{s, "Systeemdata"}, Geval{los, "Losse variabelen tabel"},
                         Geval{data, "Wijzig Tabel"}, Geval{kolom, "Wijzig"}}) {
    BijModaal([&g](QWidget* d) {
      EXPECT_EQ(d->windowTitle(), g.titel);
      Klik(d, "BtnAnnuleren");
    });
    DubbelKlik({g.object->Left() + 6, g.object->Top() + 6});
  }
  R().BewaarPagina();
  EXPECT_EQ(R().LayoutSet()->Bewaar(), voor);
}

TEST_F(VensterDialogenTest, PopupChangeFollowsTheSelection) {
  Tekst(104, 400, "Tekst");
  TVarObject* a = Var("NROSE", 240);
  TVarObject* b = Var("NROSEAFL", 272);
  KlikOpPagina({110, 244});
  KlikOpPagina({110, 404}, Qt::ShiftModifier);
  Popup({110, 244});
  EXPECT_FALSE(frm_->MitWijzig->isEnabled());  // a text among variables
  EXPECT_TRUE(frm_->MitUitlijnen->isEnabled());
  // The change command on it anyway (a double click) says why.
  QTest::mouseDClick(Vp(), Qt::LeftButton, Qt::ShiftModifier, {110, 244});
  EXPECT_EQ(berichten_->Records().back().request.text,
            "TFrmHoofdFormulier.MitWijzigClick: TTekstObject in de lijst");

  KlikOpPagina({650, 600});  // the page itself: nothing selected
  EXPECT_EQ(R().SelectedObjectCount(), 0);
  KlikOpPagina({110, 244});
  KlikOpPagina({110, 276}, Qt::ShiftModifier);
  Popup({110, 244});
  ASSERT_TRUE(frm_->MitWijzig->isEnabled());
  BijModaal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Weergave variabelen");
    Typ(d, "EdtTotaleBreedte", "600");
    Klik(d, "BtnOk");
  });
  frm_->MitWijzig->trigger();
  EXPECT_EQ(a->Width(), 600);
  EXPECT_EQ(b->Width(), 600);
}

TEST_F(VensterDialogenTest, PopupAlignsTheSelectionUnderTheFirst) {
  TTekstObject* a = Tekst(104, 240, "Eerste");
  TTekstObject* b = Tekst(304, 320, "Tweede");
  KlikOpPagina({110, 250});
  KlikOpPagina({310, 330}, Qt::ShiftModifier);
  Popup({110, 250});
  BijModaal([](QWidget* d) {
    KlikOp(Kind<TRadioGroep>(d, "GrpHorizontaal")->Knop(3));
    Klik(d, "BtnOk");
  });
  frm_->MitUitlijnen->trigger();
  EXPECT_EQ(b->Left(), a->Left());
}

TEST_F(VensterDialogenTest, FrameLineButtonStoresTheSetAndRebuildsThePreview) {
  Tekst(104, 240, "Tekst");
  berichten_->QueueAnswer(rtl::mrNo);  // leave the editor without saving
  frm_->ZetModus(0);
  ASSERT_EQ(frm_->Modus(), 0);
  ASSERT_TRUE(frm_->BtnWijzigLijnen->isVisible());
  BijModaal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Preview");
    for (const char* box : {"ChkBuiten", "ChkTussenW", "ChkTussenRij", "ChkOnderTitel",
                            "ChkOnderKoltitel", "ChkVoorEenh", "ChkVeersteW"}) {
      if (!Kind<QCheckBox>(d, box)->isChecked()) Klik(d, box);
    }
    Klik(d, "BtnOK");
  });
  KlikOp(frm_->BtnWijzigLijnen);
  EXPECT_EQ(R().Kaders(), 127);
  const std::string ini = rtl::ReadFileBytes(KadersInstellingen());
  EXPECT_NE(ini.find("ktOnderKolTitel=1"), std::string::npos) << ini;
  EXPECT_EQ(frm_->PnlPaginaInfo->text(), QStringLiteral("Pagina 1 van 1"));
}

// Each dialog of the editor, opened as a user opens it on a saved set and filled in: closed with
// Annuleren, Escape or its close box it leaves the set unmarked, so that Afsluiten asks nothing;
// closed with OK, or with Annuleren after "&Toepassen" applied the change, it marks the set.
TEST_F(VensterDialogenTest, OnlyWhatADialogAppliesMarksTheSet) {
  PlaatsElkeSoort();
  Tekst(400, 200, "Tekst");
  Var("NROSE", 800);
  frm_->DlgOpslaan.FileName = (dir_ / "a.lys").string();
  frm_->MitOpslaanClick();
  ASSERT_TRUE(R().Opgeslagen());

  // The page is read again after some dialogs: each opening looks its object up anew.
  const auto wijzig = [this](auto van) {
    return [this, van] {
      const TRapportObject* o = van();
      DubbelKlik({o->Left() + 6, o->Top() + 4});
    };
  };
  struct Geval {
    const char* titel;
    std::function<void()> open;
    std::function<void(QWidget*)> vul;  // a change, not yet applied
    const char* ok = "Ok";
  };
  const Geval gevallen[] = {
      {"Systeemdata", wijzig([this] { return Van<TSysDataObject>(); }),
       [](QWidget* d) { Typ(d, "EdtTekst", "Datum: "); }},
      {"Tekst", wijzig([this] { return Van<TTekstObject>(); }),
       [](QWidget* d) { Typ(d, "EdtMemo", "Nieuw"); }},
      {"Weergave variabelen", wijzig([this] { return Van<TVarObject>(); }),
       [](QWidget* d) { Typ(d, "EdtTotaleBreedte", "600"); }},
      {"Losse variabelen tabel", wijzig([this] { return Van<TLosVarTabel>(); }),
       [](QWidget* d) { Typ(d, "EdtTitelhoogte", "48"); }},
      {"Wijzig Tabel", wijzig([this] { return Van<TMaxTabel>(); }),
       [](QWidget* d) { Typ(d, "EdtTitelhoogte", "48"); }},
      {"Wijzig", wijzig([this] { return Van<TTabelKolomTabel>(); }),
       [](QWidget* d) { Typ(d, "EdtTitelHoogte", "48"); }},
      {"Layout van ", wijzig([this] { return Van<TContainerObject>(); }),
       [](QWidget* d) { Klik(d, "ChkBoven"); }},
      {"Uitlijnen",
       [this] {
         const TTekstObject* t = Van<TTekstObject>();
         KlikOpPagina({t->Left() + 6, t->Top() + 4});
         Popup({t->Left() + 6, t->Top() + 4});
         frm_->MitUitlijnen->trigger();
       },
       [](QWidget* d) { Typ(d, "EdtVerschuiving", "16"); }},
      {"Marges", [this] { frm_->MitEigenschappen->trigger(); },
       [](QWidget* d) { Typ(d, "EdtBoven", "48"); }},
      {"Layoutset eigenschappen", [this] { frm_->BtnLayoutSetProperties->click(); },
       [](QWidget* d) {
         dynamic_cast<TFrmLayoutsetEigenschappen&>(*d).EdtTitel->setText(QStringLiteral("Nieuw"));
       }},
      // Last: the added page becomes the page shown.
      {"Layoutset pagina's", [this] { frm_->BtnPaginas->click(); },
       [](QWidget* d) {
         dynamic_cast<TFrmLayoutSetPaginas&>(*d).EdtNieuwePagina->setText(
             QStringLiteral("Bijlage"));
       },
       "Toevoegen"},
  };
  enum Weg { kAnnuleren, kEscape, kSluitvak, kToepassen, kOk };
  const char* const wegen[] = {"Annuleren", "Escape", "sluitvak", "Toepassen, Annuleren", "Ok"};
  for (const Geval& g : gevallen) {
    for (Weg w : {kAnnuleren, kEscape, kSluitvak, kToepassen, kOk}) {
      SCOPED_TRACE(std::string(g.titel) + ": " + wegen[w]);
      R().SetOpgeslagen(true);
      bool gezien = false;
      bool toegepast = false;
      BijModaal([&](QWidget* d) {
        gezien = true;
        EXPECT_EQ(d->windowTitle(), g.titel);
        g.vul(d);
        if (w == kEscape) {
          QTest::keyClick(d, Qt::Key_Escape);
        } else if (w == kSluitvak) {
          d->close();
        } else if (w == kOk) {
          ASSERT_NE(Knop(d, g.ok), nullptr);
          KlikOp(Knop(d, g.ok));
        } else {
          if (QPushButton* toepassen = Knop(d, "Toepassen"); w == kToepassen && toepassen) {
            KlikOp(toepassen);
            toegepast = true;
          }
          ASSERT_NE(Knop(d, "Annuleren"), nullptr);
          KlikOp(Knop(d, "Annuleren"));
        }
        EXPECT_FALSE(d->isVisible());
      });
      g.open();
      EXPECT_TRUE(gezien);
      const bool gemarkeerd = w == kOk || toegepast;
      EXPECT_EQ(R().Opgeslagen(), !gemarkeerd);
      EXPECT_EQ(frm_->PnlGewijzigd->text().isEmpty(), !gemarkeerd);
    }
  }
}

TEST_F(VensterDialogenTest, EditedSetPrintsTheSameAfterSavingAndReopening) {
  Tekst(104, 240, "Oud");
  Var("NROSE", 320);
  BijModaal([](QWidget* d) {
    Typ(d, "EdtMemo", "Bewerkt\nTweede regel");
    Klik(d, "BtnOk");
  });
  DubbelKlik({110, 250});
  BijModaal([](QWidget* d) {
    Typ(d, "EdtOmschrijvingBreedte", "300");
    KlikOp(Kind<TRadioGroep>(d, "GrpEenheidWeergave")->Knop(1));
    Klik(d, "BtnOk");
  });
  DubbelKlik({110, 324});
  R().BewaarPagina();
  const std::string voor = PdfTekst(R(), "voor.pdf");
  EXPECT_NE(voor.find("Tweede regel"), std::string::npos) << voor;

  OpslaanEnWeerOpenen("bewerkt.lys", voor);
}

}  // namespace
}  // namespace report
