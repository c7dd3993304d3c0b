// The number fields of the layout editor's dialogs: OK, Enter and "&Toepassen" apply only a text
// that the field takes; a refused text keeps the dialog open, the field selected, says why, and
// leaves the layout set as it was. Annuleren and the title bar close the dialog whatever the
// field holds. The buttons are clicked as a hand clicks them.
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "base/forms/spin_edit.h"
#include "dialoog_fixture.h"
#include "report/engine/maxtabel.h"
#include "report/engine/objecten.h"
#include "report/engine/tabellen.h"
#include "report/engine/variabelen.h"
#include "report/ui/dialoog_hulp.h"
#include "report/ui/layout_dialogs.h"
#include "support/hand_klik.h"

namespace report {
namespace {

using dialoogtest::BijModaal;
using dialoogtest::Kind;

TEST(WeigeringTekstTest, NamesTheFieldTheTextAndWhatIsAllowed) {
  EXPECT_EQ(WeigeringTekst("Aantal plannen", "30", "2 - 10"),
            "\"Aantal plannen\": \"30\" is geweigerd; toegestaan: 2 - 10.");
  EXPECT_EQ(WeigeringTekst("Top", "", "0 - 682"),
            "\"Top\": er is niets ingevuld; toegestaan: 0 - 682.");
  forms::TlxSpinEdit veld;
  veld.SetMinMax("-100000|100000");
  veld.SetDataType(forms::dtInteger);
  EXPECT_EQ(Toegestaan(veld), "-32768 - 32767");
  veld.SetMinMax("0|10|20|20");
  EXPECT_EQ(Toegestaan(veld), "0 - 10, 20");
}

// How the user applies what the dialog holds, or leaves it.
enum Weg { kEnter, kOk, kToepassen, kAnnuleren, kSluiten };

const char* Naam(Weg w) {
  switch (w) {
    case kEnter:
      return "Enter";
    case kOk:
      return "Ok";
    case kToepassen:
      return "Toepassen";
    case kAnnuleren:
      return "Annuleren";
    case kSluiten:
      return "de sluitknop van de titelbalk";
  }
  return "";
}

// The dialog's button whose caption, without "&", is one of `teksten`.
QPushButton* Knop(QWidget* d, std::initializer_list<const char*> teksten) {
  for (auto* b : d->findChildren<QPushButton*>()) {
    for (const char* t : teksten)
      if (QString(b->text()).remove('&') == t) return b;
  }
  ADD_FAILURE() << "geen knop " << *teksten.begin();
  return nullptr;
}

// The buttons are clicked as a hand clicks them: pressed, held while the program works, released.
void Neem(QWidget* d, QWidget* veld, Weg w) {
  switch (w) {
    case kEnter:
      QTest::keyClick(veld, Qt::Key_Return);
      break;
    case kOk:
      testutil::HandKlik(Knop(d, {"Ok", "OK"}));
      break;
    case kToepassen:
      testutil::HandKlik(Knop(d, {"Toepassen"}));
      break;
    case kAnnuleren:
      testutil::HandKlik(Knop(d, {"Annuleren"}));
      break;
    case kSluiten:
      d->close();
      break;
  }
}

// Types over what the field holds, as after Ctrl+A or a double click.
void Tik(QWidget* veld, const QString& tekst) {
  veld->setFocus();
  if (auto* regel = qobject_cast<QLineEdit*>(veld)) regel->selectAll();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(veld)) spin->selectAll();
  QTest::keyClicks(veld, tekst);
}

QString Getoond(QWidget* veld) {
  if (auto* regel = qobject_cast<QLineEdit*>(veld)) return regel->text();
  return static_cast<QAbstractSpinBox*>(veld)->text();
}

QString Geselecteerd(QWidget* veld) {
  if (auto* regel = qobject_cast<QLineEdit*>(veld)) return regel->selectedText();
  return veld->findChild<QLineEdit*>()->selectedText();
}

class GetalVeldenTest : public dialoogtest::DialoogTest {
 protected:
  // What a save would write, with the margins and the plans per page.
  std::string Staat() {
    rapport_.BewaarPagina();
    const TMarges& m = rapport_.Marges();
    return rapport_.LayoutSet()->Bewaar() + "|" + std::to_string(m.boven) + "," +
           std::to_string(m.links) + "," + std::to_string(m.onder) + "," +
           std::to_string(m.rechts) + "|" + std::to_string(rapport_.LayoutSet()->plannen);
  }

  struct Geval {
    const char* dialoog;
    std::function<void()> open;  // opens the dialog modally
    const char* veld;            // the field's object name
    QString fout;                // typed and refused; "\b" empties the field
    std::string melding;
    std::array<const char*, 3> goed;  // typed and applied, one for each way
    std::function<int()> waarde;      // what the dialog set
    bool toepassen = true;
    bool enter = true;  // the dialog has a default button
  };

  void Open(TRapportObject* o) {
    Kies(o);
    dialogen_.Wijzig();
  }

  // Opens the dialog and runs `stap` in it with its field, the set as it stood and the number of
  // messages so far.
  void InDialoog(const Geval& g,
                 const std::function<void(QWidget*, QWidget*, const std::string&, size_t)>& stap) {
    bool gezien = false;
    BijModaal([&](QWidget* d) {
      gezien = true;
      stap(d, Kind<QWidget>(d, g.veld), Staat(), messages_->Records().size());
    });
    g.open();
    EXPECT_TRUE(gezien);
  }

  void Probeer(const Geval& g) {
    for (Weg w : {kEnter, kOk, kToepassen}) {
      if ((w == kToepassen && !g.toepassen) || (w == kEnter && !g.enter)) continue;
      SCOPED_TRACE(std::string(g.dialoog) + ", " + Naam(w));
      InDialoog(g, [&](QWidget* d, QWidget* veld, const std::string& voor, size_t berichten) {
        Tik(veld, g.fout);
        const QString getypt = Getoond(veld);
        Neem(d, veld, w);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Staat(), voor);
        EXPECT_EQ(Getoond(veld), getypt);
        EXPECT_EQ(QApplication::focusWidget(), veld);
        EXPECT_EQ(Geselecteerd(veld), getypt);
        // The message box, taking the activation, leaves the text as it is.
        QFocusEvent weg(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(veld, &weg);
        EXPECT_EQ(Getoond(veld), getypt);
        EXPECT_EQ(messages_->Records().size(), berichten + 1);
        if (messages_->Records().size() > berichten) {
          EXPECT_EQ(messages_->Records().back().request.text, g.melding);
          EXPECT_EQ(messages_->Records().back().request.kind, rtl::mtWarning);
        }

        // A text the field takes, applied without leaving the field.
        Tik(veld, g.goed[w]);
        Neem(d, veld, w);
        EXPECT_EQ(messages_->Records().size(), berichten + 1);
        EXPECT_EQ(d->isVisible(), w == kToepassen);
        if (d->isVisible()) Neem(d, veld, kAnnuleren);
        EXPECT_FALSE(d->isVisible());
      });
      EXPECT_EQ(g.waarde(), std::stoi(g.goed[w]));
    }
    // Left without applying, over a refused text and over one the field takes: the dialog closes
    // at once, without a word, and the set stays as it was.
    for (Weg w : {kAnnuleren, kSluiten}) {
      for (const QString& tekst : {g.fout, QString(g.goed[kOk])}) {
        SCOPED_TRACE(std::string(g.dialoog) + ", " + Naam(w) + " na \"" +
                     tekst.toStdString() + "\"");
        const int was = g.waarde();
        InDialoog(g, [&](QWidget* d, QWidget* veld, const std::string& voor, size_t berichten) {
          Tik(veld, tekst);
          Neem(d, veld, w);
          EXPECT_FALSE(d->isVisible());
          EXPECT_EQ(Staat(), voor);
          EXPECT_EQ(messages_->Records().size(), berichten);
        });
        EXPECT_EQ(g.waarde(), was);
      }
    }
  }
};

TEST_F(GetalVeldenTest, RefusedTextKeepsTheDialogOpenAndTheSetUnchanged) {
  auto* los = Op<TLosVarTabel>(300);
  for (const char* s : {"SALDO", "HALF"}) {
    auto v = std::make_unique<TVarObject>(los);
    v->KoppelElement(E(s));
    los->VoegToe(std::move(v), {0, 6000});
  }
  los->Changed();
  auto* var = Op<TVarObject>(500);
  var->KoppelElement(E("SALDO"));
  var->SetWidth(500);
  var->Changed();
  auto* tekst = Op<TTekstObject>(560);
  tekst->Memo().Lines() = {"Tekst"};
  tekst->Changed();
  auto* data = Op<TMaxTabel>(600, 8);
  data->KoppelTabel(T("TABVIER"));
  data->Refresh();
  auto* kolom = Op<TTabelKolomTabel>(700);
  kolom->KoppelKolom(E("TABVAST.BEDRAG"), T("TABVAST"));
  kolom->VulRijen();
  kolom->Changed();
  auto* kop = Zoek<TContainerObject>();
  ASSERT_NE(kop, nullptr);
  kop->ZetLijn(TContainerObject::kOnder, 3);
  TLayoutSet& set = *rapport_.LayoutSet();
  set.plannen = 4;
  const int links = rapport_.Marges().links;
  const std::string breedte = std::to_string(rapport_.GridBreedte());

  const Geval gevallen[] = {
      {"Layoutset eigenschappen",
       [&] {
         TFrmLayoutsetEigenschappen d(&venster_);
         d.ToonEigenschappen(set);
       },
       "EdtAantalPlannen",
       "30",
       "\"Aantal plannen\": \"30\" is geweigerd; toegestaan: 2 - 10.",
       {"5", "7", ""},
       [&] { return set.plannen; },
       false},
      {"Marges",
       [&] {
         TFrmEigenschappen d(rapport_, &venster_);
         d.ShowModal();
       },
       "EdtBoven",
       "77777",
       "\"Boven\": \"77777\" is geweigerd; toegestaan: -32768 - 32767.",
       {"48", "64", "80"},
       [&] { return rapport_.Marges().boven; },
       true,
       false},
      {"Losse variabelen tabel",
       [&] { Open(los); },
       "EdtTitelhoogte",
       "900",
       "\"Hoogte\": \"900\" is geweigerd; toegestaan: 0 - 160.",
       {"32", "48", "64"},
       [&] { return los->Titel().Height(); }},
      {"Weergave variabelen",
       [&] { Open(var); },
       "EdtOmschrijvingBreedte",
       "900",
       "\"Omschrijving\": \"900\" is geweigerd; toegestaan: 0 - 700.",
       {"200", "250", "300"},
       [&] { return var->NaamLabel().Width(); }},
      {"Tekst",
       [&] { Open(tekst); },
       "EdtTop",
       "\b",
       "\"Top\": er is niets ingevuld; toegestaan: 0 - " + breedte + ".",
       {"304", "320", "336"},
       [&] { return tekst->Top(); }},
      {"Uitlijnen",
       [&] {
         Kies(var);
         dialogen_.Uitlijnen();
       },
       "EdtVerschuiving",
       "-",
       "\"Verschuiving\": \"-\" is geweigerd; toegestaan: -200 - 200.",
       {"16", "24", "32"},
       [&] { return var->Left() - links; }},
      {"Wijzig Tabel",
       [&] { Open(data); },
       "EdtTitelhoogte",
       "\b",
       "\"Hoogte\": er is niets ingevuld; toegestaan: 0 - 100.",
       {"32", "48", "64"},
       [&] { return data->Titel().Height(); }},
      {"Wijzig",
       [&] { Open(kolom); },
       "EdtTitelHoogte",
       "\b",
       "\"Hoogte\": er is niets ingevuld; toegestaan: 0 - 160.",
       {"32", "48", "64"},
       [&] { return kolom->Titel().Height(); }},
      {"Layout van ",
       [&] { Open(kop); },
       "EdtOnder",
       "0",
       "\"Dikte Onder\": \"0\" is geweigerd; toegestaan: 1 - 10.",
       {"2", "4", ""},
       [&] { return kop->Lijn(TContainerObject::kOnder); },
       false},
  };
  for (const Geval& g : gevallen) Probeer(g);
}

}  // namespace
}  // namespace report
