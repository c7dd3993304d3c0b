/*
 * Holds four dialogs around a report: choosing and editing the pages of a layout set, the
 * properties of a set, the margins, and a comparison of object positions with fixed defaults. Each
 * constructor builds its widgets and connects them; the caller then shows the dialog modally and
 * reads the outcome. The page dialog edits the caller's vector directly, so cancelling does not
 * undo its changes, while the properties dialog writes to the set only after it is closed. The
 * last two work on the live report, whose margin lines are placed again after each change of the
 * margins.
 */
#include "report/ui/layout_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/forms/spin_edit.h"
#include "base/rtl/messages.h"
#include "report/engine/objecten.h"
#include "report/engine/rapport.h"
#include "report/ui/dialoog_hulp.h"

using forms::dtInteger;
using forms::FromQString;
using forms::TLxForm;
using forms::TlxSpinEdit;
using forms::ToQString;

namespace report {

namespace {

// The range is written as "minimum|maximum": "1|10" stands for 1 up to and including 10.
TlxSpinEdit* GetalVeld(QWidget* parent, const std::string& bereik) {
  auto* e = new TlxSpinEdit(parent);
  e->SetDataType(dtInteger);
  e->SetMinMax(bereik);
  return e;
}

QPushButton* Knop(const char* tekst, QWidget* parent) {
  auto* b = new QPushButton(ToQString(tekst), parent);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
  // one of them. With this off, Enter only presses a button that is made the default explicitly.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TFrmLayoutSetPaginas

TFrmLayoutSetPaginas::TFrmLayoutSetPaginas(std::vector<TPaginaRegel>& paginas, int huidig,
                                           int plannen, QWidget* parent)
    : TLxForm<QDialog>(parent),
      paginas_(paginas),
      huidig_(huidig >= 0 && huidig < static_cast<int>(paginas.size())
                  ? paginas[static_cast<size_t>(huidig)].pagina.get()
                  : nullptr),
      plannen_(plannen) {
  setWindowTitle(ToQString("Layoutset pagina's"));
  resize(457, 299);
  EdtNieuwePagina = new QLineEdit(this);
  BtnToevoegen = Knop("&Toevoegen", this);
  LstPaginas = new QListWidget(this);
  LstPaginas->setSelectionMode(QAbstractItemView::SingleSelection);
  BtnWijzig = Knop("&Wijzig", this);
  BtnVerwijderen = Knop("&Verwijderen", this);
  BtnOk = Knop("&Ok", this);
  BtnAnnuleer = Knop("Annuleren", this);

  auto* nieuw = new QLabel(ToQString("Omschrijving &nieuwe pagina"), this);
  nieuw->setBuddy(EdtNieuwePagina);
  auto* aanwezig = new QLabel(ToQString("&Aanwezige pagina's"), this);
  aanwezig->setBuddy(LstPaginas);
  auto* grid = new QGridLayout(this);
  grid->addWidget(nieuw, 0, 0);
  grid->addWidget(EdtNieuwePagina, 1, 0);
  grid->addWidget(BtnToevoegen, 1, 1);
  grid->addWidget(aanwezig, 2, 0);
  grid->addWidget(LstPaginas, 3, 0, 3, 1);
  grid->addWidget(BtnWijzig, 3, 1);
  grid->addWidget(BtnVerwijderen, 4, 1);
  auto* knoppen = new QHBoxLayout;
  knoppen->addStretch();
  knoppen->addWidget(BtnOk);
  knoppen->addWidget(BtnAnnuleer);
  grid->addLayout(knoppen, 6, 0, 1, 2);

  // Connected before the text is filled in below, so that the suggested name already sets the
  // state of the button.
  connect(EdtNieuwePagina, &QLineEdit::textChanged, this,
          [this](const QString& t) { BtnToevoegen->setEnabled(!t.isEmpty()); });
  connect(BtnToevoegen, &QPushButton::clicked, this, [this] { BtnToevoegenClick(); });
  connect(BtnVerwijderen, &QPushButton::clicked, this, [this] { BtnVerwijderenClick(); });
  connect(BtnWijzig, &QPushButton::clicked, this, [this] { BtnWijzigClick(); });
  connect(LstPaginas, &QListWidget::currentRowChanged, this, [this] { ZetVerwijderen(); });
  connect(LstPaginas, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { accept(); });
  connect(BtnAnnuleer, &QPushButton::clicked, this, [this] { reject(); });

  VulLijst();
  // The row comes after the list is filled, because an empty list has no row to select.
  LstPaginas->setCurrentRow(huidig);
  EdtNieuwePagina->setText(ToQString("Pagina " + std::to_string(paginas_.size() + 1)));
  ZetVerwijderen();
  gewijzigd_ = false;
}

void TFrmLayoutSetPaginas::VulLijst() {
  LstPaginas->clear();
  for (const TPaginaRegel& p : paginas_) LstPaginas->addItem(ToQString(p.naam));
}

// The first page cannot be removed, so a set keeps at least one page. Row 0 disables the button,
// and so does -1, when nothing is selected.
void TFrmLayoutSetPaginas::ZetVerwijderen() {
  BtnVerwijderen->setEnabled(LstPaginas->currentRow() > 0);
}

int TFrmLayoutSetPaginas::ShowModal() {
  return forms::RunDialog(*this, "Pagina kiezen", rtl::mrCancel);
}

// Gives the index of the page to show next. After a cancel that is the page shown before, looked
// up by its pointer because removals may have shifted it: if page 3 was shown and page 1 was
// removed, the answer is 2. If the shown page itself is gone, or was never valid, the selected row
// counts, which is -1 without a selection.
int TFrmLayoutSetPaginas::Gekozen(bool ok) const {
  if (!ok && huidig_) {
    for (size_t i = 0; i < paginas_.size(); ++i)
      if (paginas_[i].pagina.get() == huidig_) return static_cast<int>(i);
  }
  return LstPaginas->currentRow();
}

// Adds the page at the end, selects it and closes the dialog at once as accepted, so that
// Gekozen(true) returns the new page.
void TFrmLayoutSetPaginas::BtnToevoegenClick() {
  auto pagina = std::make_unique<THuidigeStreams>();
  pagina->plannen = plannen_;
  // A new page shows the set's plans from the first one on.
  pagina->eerste_plan = 0;
  // Plans count from 0: with 3 plans the page shows 0 up to and including 2.
  pagina->laatste_plan = plannen_ - 1;
  paginas_.push_back({FromQString(EdtNieuwePagina->text()), std::move(pagina)});
  VulLijst();
  LstPaginas->setCurrentRow(static_cast<int>(paginas_.size()) - 1);
  gewijzigd_ = true;
  accept();
}

void TFrmLayoutSetPaginas::BtnVerwijderenClick() {
  const int i = LstPaginas->currentRow();
  // Repeats the rule of ZetVerwijderen, so page 0 stays even if this is called without the button.
  if (i <= 0 || i >= static_cast<int>(paginas_.size())) return;
  // The erase below destroys the page, so the pointer to it is dropped first; Gekozen must not
  // compare with a freed address.
  if (paginas_[static_cast<size_t>(i)].pagina.get() == huidig_) huidig_ = nullptr;
  paginas_.erase(paginas_.begin() + i);
  VulLijst();
  // The page that moved into the gap gets selected, or the new last one: removing row 3 of 4 pages
  // selects row 2, removing row 1 keeps row 1.
  LstPaginas->setCurrentRow(std::min(i, static_cast<int>(paginas_.size()) - 1));
  gewijzigd_ = true;
  ZetVerwijderen();
}

// Renames in place: the page keeps its index and its contents, so only this one list entry is
// updated instead of refilling the list. An empty name is accepted too.
void TFrmLayoutSetPaginas::BtnWijzigClick() {
  const int i = LstPaginas->currentRow();
  if (i < 0 || i >= static_cast<int>(paginas_.size())) return;
  TPaginaRegel& regel = paginas_[static_cast<size_t>(i)];
  QInputDialog vraag(this);
  vraag.setWindowTitle(ToQString("Wijzig pagina naam"));
  vraag.setLabelText(ToQString("Vul hier de nieuwe pagina naam in"));
  vraag.setTextValue(ToQString(regel.naam));
  if (forms::RunDialog(vraag, "Vul hier de nieuwe pagina naam in", rtl::mrCancel) != rtl::mrOk) {
    return;
  }
  regel.naam = FromQString(vraag.textValue());
  LstPaginas->item(i)->setText(vraag.textValue());
  gewijzigd_ = true;
}

// ---------------------------------------------------------------------------------------------
// TFrmLayoutsetEigenschappen

TFrmLayoutsetEigenschappen::TFrmLayoutsetEigenschappen(QWidget* parent) : TLxForm<QDialog>(parent) {
  setWindowTitle(ToQString("Layoutset eigenschappen"));
  resize(345, 178);
  EdtTitel = new QLineEdit(this);
  EdtAantalPlannen = GetalVeld(this, "1|10");
  EdtAantalPlannen->setObjectName("EdtAantalPlannen");
  EdtAantalPlannen->SetMaxLength(2);
  CbxKopTekst = new QCheckBox(ToQString("KopTekst"), this);
  CbxVoetTekst = new QCheckBox(ToQString("VoetTekst"), this);
  Cbxkantlijn = new QCheckBox(ToQString("Kantlijnen"), this);
  Cbxkantlijn->setChecked(true);
  BtnOk = Knop("&Ok", this);
  BtnOk->setDefault(true);
  BtnAnnuleren = Knop("&Annuleren", this);

  auto* titel = new QLabel(ToQString("&Titel"), this);
  titel->setBuddy(EdtTitel);
  auto* plannen = new QLabel(ToQString("&Aantal plannen"), this);
  plannen->setBuddy(EdtAantalPlannen);
  auto* grid = new QGridLayout(this);
  grid->addWidget(titel, 0, 0);
  grid->addWidget(EdtTitel, 0, 1, 1, 2);
  grid->addWidget(plannen, 1, 0);
  grid->addWidget(EdtAantalPlannen, 1, 1);
  grid->addWidget(CbxKopTekst, 2, 0);
  grid->addWidget(CbxVoetTekst, 2, 1);
  grid->addWidget(Cbxkantlijn, 2, 2);
  auto* knoppen = new QHBoxLayout;
  knoppen->addStretch();
  knoppen->addWidget(BtnOk);
  knoppen->addWidget(BtnAnnuleren);
  grid->addLayout(knoppen, 3, 0, 1, 3);
  velden_ = new TGetalVelden(this);
  velden_->Voeg(EdtAantalPlannen, plannen->text());
  velden_->Bewaak(BtnOk);
  // OK closes only when the number field passes its check; otherwise the dialog stays open for a
  // correction.
  connect(BtnOk, &QPushButton::clicked, this, [this] {
    if (velden_->Controleer()) accept();
  });
  connect(BtnAnnuleren, &QPushButton::clicked, this, [this] { reject(); });
  EdtTitel->setFocus();
}

// Loads the set into the fields and decides from its plan count what the user may do. The count is
// the only thing that marks a set as new, so 0 must not be used for an existing one.
void TFrmLayoutsetEigenschappen::Vul(const TLayoutSet& set) {
  EdtTitel->setText(ToQString(set.titel));
  Cbxkantlijn->setChecked(set.kantlijnen);
  CbxKopTekst->setChecked(set.koptekst);
  CbxVoetTekst->setChecked(set.voettekst);
  // The three rules in turn: a new set gets 1 plan and must be confirmed; 1 plan stays 1;
  // several plans stay several.
  int plannen = set.plannen;
  // Undoes what an earlier call may have locked, since the same dialog can be filled more than
  // once.
  BtnAnnuleren->setEnabled(true);
  EdtAantalPlannen->setEnabled(true);
  EdtAantalPlannen->setStyleSheet({});
  // The count becomes 1 here, so the next test also applies: a new set has both Annuleren and the
  // plan field disabled.
  if (plannen == 0) {
    plannen = 1;
    BtnAnnuleren->setEnabled(false);
  }
  if (plannen == 1) {
    EdtAantalPlannen->setEnabled(false);
    EdtAantalPlannen->setStyleSheet(QStringLiteral("background-color: #F0F0F0"));
    EdtAantalPlannen->SetMinMax("1|10");
  } else {
    // A set with 4 plans can go to any count from 2 to 10, but not back to 1.
    EdtAantalPlannen->SetMinMax("2|10");
  }
  // A stored count above the maximum is cut off before it reaches the field.
  EdtAantalPlannen->SetValue(std::clamp(plannen, 1, TLayoutSet::kMaxPlannen));
}

// Copies every field and marks the set as changed, also when all values are the same as before.
void TFrmLayoutsetEigenschappen::BewaarEigenschappen(TLayoutSet& set) const {
  set.titel = FromQString(EdtTitel->text());
  set.plannen = EdtAantalPlannen->AsInteger();
  set.kantlijnen = Cbxkantlijn->isChecked();
  set.koptekst = CbxKopTekst->isChecked();
  set.voettekst = CbxVoetTekst->isChecked();
  set.gewijzigd = true;
}

// Returns false with the set untouched after a cancel, and true once the fields are written to it.
// For a new set the answer is always true, since Annuleren is disabled then.
bool TFrmLayoutsetEigenschappen::ToonEigenschappen(TLayoutSet& set) {
  Vul(set);
  const int result = forms::RunDialog(*this, "Layoutset eigenschappen", rtl::mrOk, "&Ok");
  // Without Annuleren the dialog can only be left with OK, also when nobody answered it.
  if (result != rtl::mrOk && BtnAnnuleren->isEnabled()) return false;
  BewaarEigenschappen(set);
  return true;
}

// Esc and the close box of the window end up here as well as the button, so this check is what
// really keeps a new set from being cancelled.
void TFrmLayoutsetEigenschappen::reject() {
  if (!BtnAnnuleren->isEnabled()) return;
  QDialog::reject();
}

// ---------------------------------------------------------------------------------------------
// TFrmEigenschappen

TFrmEigenschappen::TFrmEigenschappen(TRapport& rapport, QWidget* parent)
    : TLxForm<QDialog>(parent), rapport_(rapport) {
  setWindowTitle(ToQString("Marges"));
  setFixedSize(275, 145);
  auto* groep = new QGroupBox(ToQString("Marges / Kantlijnen"), this);
  // The range lets negative numbers in; the Changed handler and Toepassen turn them into 0.
  EdtBoven = GetalVeld(groep, "-32768|32767");
  EdtOnder = GetalVeld(groep, "-32768|32767");
  EdtLinks = GetalVeld(groep, "-32768|32767");
  EdtRechts = GetalVeld(groep, "-32768|32767");
  EdtBoven->setObjectName("EdtBoven");
  EdtOnder->setObjectName("EdtOnder");
  EdtLinks->setObjectName("EdtLinks");
  EdtRechts->setObjectName("EdtRechts");
  auto* g = new QGridLayout(groep);
  velden_ = new TGetalVelden(this);
  velden_->Voeg(EdtBoven, ToQString("Boven"));
  velden_->Voeg(EdtOnder, ToQString("Onder"));
  velden_->Voeg(EdtLinks, ToQString("Links"));
  velden_->Voeg(EdtRechts, ToQString("Rechts"));
  g->addWidget(new QLabel(ToQString("Boven"), groep), 0, 0);
  g->addWidget(EdtBoven, 0, 1);
  g->addWidget(new QLabel(ToQString("Onder"), groep), 1, 0);
  g->addWidget(EdtOnder, 1, 1);
  g->addWidget(new QLabel(ToQString("Links"), groep), 0, 2);
  g->addWidget(EdtLinks, 0, 3);
  g->addWidget(new QLabel(ToQString("Rechts"), groep), 1, 2);
  g->addWidget(EdtRechts, 1, 3);
  BtnOk = Knop("&Ok", this);
  BtnCancel = Knop("&Annuleren", this);
  BtnToepassen = Knop("&Toepassen", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(groep);
  auto* knoppen = new QHBoxLayout;
  knoppen->addWidget(BtnOk);
  knoppen->addWidget(BtnCancel);
  knoppen->addWidget(BtnToepassen);
  layout->addLayout(knoppen);

  // Shown against the printable page, the page the margins are set on, so that OK without a
  // change keeps them.
  const TMarges& m = rapport_.Marges();
  const TPaginaMaten& p = rapport_.PaginaMaten();
  EdtBoven->SetValue(m.boven);
  EdtLinks->SetValue(m.links);
  // The report keeps the bottom and right margins as positions from the top left, while the fields
  // show distances from the page edge: with a width of 700 and a right margin at 660 the field
  // shows 40.
  EdtOnder->SetValue(p.hoogte - m.onder);
  EdtRechts->SetValue(p.breedte - m.rechts);
  // The arrows step by the grid of the report, vertical for top and bottom, horizontal for left
  // and right.
  for (TlxSpinEdit* e : {EdtBoven, EdtOnder}) e->SetIncrement(TRapport::kGridY);
  for (TlxSpinEdit* e : {EdtLinks, EdtRechts}) e->SetIncrement(TRapport::kGridX);
  for (TlxSpinEdit* e : {EdtBoven, EdtOnder, EdtLinks, EdtRechts}) {
    // Setting 0 may raise Changed again, but 0 is not negative, so it ends there.
    connect(e, &TlxSpinEdit::Changed, this, [e] {
      if (e->Value() < 0) e->SetValue(0);
    });
  }
  velden_->Bewaak(BtnOk);
  velden_->Bewaak(BtnToepassen);
  connect(BtnOk, &QPushButton::clicked, this, [this] {
    if (Toepassen()) accept();
  });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  // Applies the margins and leaves the dialog open, whatever the result.
  connect(BtnToepassen, &QPushButton::clicked, this, [this] { Toepassen(); });
}

// Checks the fields, passes the margins to the report and places the margin lines again. When a
// field fails its check it returns false before anything is changed, and OK then keeps the dialog
// open.
bool TFrmEigenschappen::Toepassen() {
  if (!velden_->Controleer()) return false;
  // A negative margin becomes 0 also when the field took the text only now.
  for (TlxSpinEdit* e : {EdtBoven, EdtOnder, EdtLinks, EdtRechts})
    if (e->Value() < 0) e->SetValue(0);
  // The order is top, left, right, bottom, unlike the order of the fields on screen. Right and
  // bottom go in as distances, not as the positions that Marges() gives back.
  rapport_.ZetMarges(EdtBoven->AsInteger(), EdtLinks->AsInteger(), EdtRechts->AsInteger(),
                     EdtOnder->AsInteger());
  // Must follow ZetMarges, so that the lines are placed with the new margins.
  for (const auto& o : rapport_.Objecten())
    if (auto* lijn = dynamic_cast<TKantlijnObject*>(o.get())) lijn->Plaats();
  return true;
}

int TFrmEigenschappen::ShowModal() { return forms::RunDialog(*this, "Marges", rtl::mrCancel); }

// ---------------------------------------------------------------------------------------------
// TFrmStandaard

namespace {

// One row gives two lines in the dialog, each with a label, the current value and the default.
// Neighbouring rows with the same groep share a group box, so rows of one group must stay
// together.
struct StandaardRij {
  const char* groep;
  const char* links;
  const char* top;
  int std_links;
  int std_top;
};

// In table order; the margins row holds left and right.
constexpr StandaardRij kStandaard[] = {
    {"Marges", "Links", "Rechts", 56, 32},
    {"Koptekst", "Titel links", "Titel top", 0, 65},
    {"Koptekst", "Logo links", "Logo top", 0, 16},
    {"Koptekst", "Versie links", "Versie top", 368, 16},
    {"Voettekst", "Datum links", "Datum top", 0, 16},
    {"Voettekst", "Nr links", "Nr top", 328, 16},
    {"Voettekst", "NG links", "NG top", 368, 16},
};

// The text an object shows, to find the "NG" marker by.
std::string TekstVan(TRapportObject& o) {
  if (auto* s = dynamic_cast<TSysDataObject*>(&o)) return s->Label().Caption();
  if (auto* t = dynamic_cast<TTekstObject*>(&o)) {
    std::string alles;
    // The line break keeps lines apart: an "N" ending one line and a "G" starting the next do not
    // count as "NG".
    for (const std::string& r : t->Memo().Lines()) alles += r + "\n";
    return alles;
  }
  std::string alles;
  for (TRapportControl* c : o.Controls())
    if (auto* l = dynamic_cast<TCustomRapportControl*>(c)) alles += l->Caption() + "\n";
  return alles;
}

}  // namespace

TFrmStandaard::TFrmStandaard(TRapport& rapport, const std::string& bestand, QWidget* parent)
    : TLxForm<QDialog>(parent), rapport_(rapport) {
  setWindowTitle(ToQString("Standaard maken LYS-bestanden"));
  CbxStandaard = new QComboBox(this);
  CbxStandaard->addItem(QStringLiteral("OVAR"));
  EdtLYS = new QLineEdit(ToQString(bestand), this);
  EdtLYS->setReadOnly(true);
  BtnLYS = Knop("Browse", this);
  BtnLYS->setEnabled(false);
  BtnOK = Knop("OK", this);
  BtnAnnuleren = Knop("Annuleren", this);

  auto* layout = new QVBoxLayout(this);
  auto* boven = new QHBoxLayout;
  boven->addWidget(CbxStandaard);
  boven->addWidget(EdtLYS);
  boven->addWidget(BtnLYS);
  layout->addLayout(boven);
  QGroupBox* groep = nullptr;
  QGridLayout* grid = nullptr;
  int regel = 0;
  for (const StandaardRij& r : kStandaard) {
    if (!groep || groep->title() != ToQString(r.groep)) {
      groep = new QGroupBox(ToQString(r.groep), this);
      grid = new QGridLayout(groep);
      layout->addWidget(groep);
      regel = 0;
    }
    Positie p{new QLabel(groep), new QLabel(groep), GetalVeld(groep, "-32768|32767"),
              GetalVeld(groep, "-32768|32767")};
    p.std_links->SetValue(r.std_links);
    p.std_top->SetValue(r.std_top);
    // The defaults are there to compare with and cannot be edited, yet Toepassen reads the margins
    // from these fields.
    p.std_links->setEnabled(false);
    p.std_top->setEnabled(false);
    grid->addWidget(new QLabel(ToQString(r.links), groep), regel, 0);
    grid->addWidget(p.links, regel, 1);
    grid->addWidget(p.std_links, regel, 2);
    grid->addWidget(new QLabel(ToQString(r.top), groep), regel + 1, 0);
    grid->addWidget(p.top, regel + 1, 1);
    grid->addWidget(p.std_top, regel + 1, 2);
    regel += 2;
    // The rows are stored in the order of kStandaard and looked up by index through kMarges,
    // kTitel and the others, so a change in the table's order must be made in those constants too.
    rijen_.push_back(p);
  }
  auto* knoppen = new QHBoxLayout;
  knoppen->addStretch();
  knoppen->addWidget(BtnOK);
  knoppen->addWidget(BtnAnnuleren);
  layout->addLayout(knoppen);
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  // Leaves with mrAbort, so the caller can tell this button from answering No to the question,
  // which gives mrCancel.
  connect(BtnAnnuleren, &QPushButton::clicked, this, [this] { done(rtl::mrAbort); });
  Toon();
}

// Fills the current values next to the defaults. Objects are recognised by container kind,
// position and label kind, not by name. A row without a match keeps empty fields, and when several
// objects match one row the last one shows.
void TFrmStandaard::Toon() {
  CbxStandaard->setCurrentIndex(0);
  auto zet = [this](int rij, int links, int top) {
    rijen_[static_cast<size_t>(rij)].links->setText(QString::number(links));
    rijen_[static_cast<size_t>(rij)].top->setText(QString::number(top));
  };
  // The right margin as a distance, against the page the margins are set on.
  zet(kMarges, rapport_.Marges().links, rapport_.PaginaMaten().breedte - rapport_.Marges().rechts);
  for (const auto& o : rapport_.Objecten()) {
    auto* c = dynamic_cast<TContainerObject*>(o.get());
    if (!c) continue;
    for (TRapportObject* x : c->Objecten()) {
      if (c->Soort() == 0) {
        // Left is tested before Top: an object at 420,10 goes to the logo row, one at 100,50 to
        // the title row and one at 100,80 to the version row.
        zet(x->Left() > 400 ? kLogo : x->Top() <= 60 ? kTitel : kVersie, x->Left(), x->Top());
      } else if (c->Soort() == 1) {
        // Label kinds 1 and 3 settle the row at once; the text is searched for "NG" only for what
        // remains, including objects that are not a TSysDataObject.
        auto* s = dynamic_cast<TSysDataObject*>(x);
        if (s && s->Label().Soort() == 1) {
          zet(kDatum, x->Left(), x->Top());
        } else if (s && s->Label().Soort() == 3) {
          zet(kNr, x->Left(), x->Top());
        } else if (TekstVan(*x).find("NG") != std::string::npos) {
          zet(kNG, x->Left(), x->Top());
        }
      }
    }
  }
}

int TFrmStandaard::ShowModal() {
  return forms::RunDialog(*this, "Standaard maken LYS-bestanden", rtl::mrCancel);
}

// Yes applies the defaults and closes with mrOk, No closes without applying anything, and Cancel
// returns to the open dialog.
void TFrmStandaard::BtnOKClick() {
  switch (rtl::Messages().MessageDlg("Aanpassen LYS-bestand ? (Bestand wordt opgeslagen!)",
                                     rtl::mtConfirmation, rtl::mbYesNoCancel)) {
    case rtl::mrYes:
      Toepassen();
      done(rtl::mrOk);
      break;
    case rtl::mrNo:
      done(rtl::mrCancel);
      break;
    default:
      break;
  }
}

void TFrmStandaard::Toepassen() {
  const Positie& m = rijen_[kMarges];
  // Top and bottom become 0. For the margins row std_top holds the right margin, so with the
  // table's values left becomes 56 and right 32.
  rapport_.ZetMarges(0, m.std_links->AsInteger(), m.std_top->AsInteger(), 0);
  for (const auto& o : rapport_.Objecten())
    if (auto* lijn = dynamic_cast<TKantlijnObject*>(o.get())) lijn->Plaats();
  for (const auto& o : rapport_.Objecten()) {
    auto* c = dynamic_cast<TContainerObject*>(o.get());
    if (!c) continue;
    for (TRapportObject* x : c->Objecten()) {
      if (c->Soort() == 0) {
        if (x->Left() >= 251) {
          x->SetBounds(0, 16, 667, 48);
          x->Changed();
        } else if (x->Top() == 80) {
          x->SetLeft(368);
          x->SetTop(16);
        } else {
          x->SetLeft(0);
          x->SetTop(65);
        }
      } else if (c->Soort() == 1 && x->Top() < 16) {
        x->SetLeft(368);
        x->SetTop(16);
      }
    }
  }
  // The changes exist only in the report in memory at this point; this method marks it as not
  // saved and writes no file itself.
  rapport_.SetOpgeslagen(false);
}

}  // namespace report
