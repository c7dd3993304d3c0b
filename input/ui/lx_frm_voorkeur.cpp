/*
 * Builds a tabbed dialog of tick boxes and turns their state into a bit mask, four yes/no answers
 * and ini values. The boxes themselves hold the state: the getters and BewaarInstellingen read
 * them directly, and only the mask lives apart, in attentie_. Herbereken rebuilds that mask from
 * the ticks after a click, while SetAttentie goes the other way and sets the ticks from a mask.
 * altBeschikbaar_ decides whether the alternatives box or a label shows, and with that whether OK
 * reports the tick and whether it is saved.
 */
#include "input/ui/lx_frm_voorkeur.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/forms/qt_messages.h"
#include "base/rtl/inifile.h"

using forms::TLxForm;

namespace input {

namespace {

constexpr const char* kSectie = "Voorkeuren";

// Reason bits of the attention boxes; "&Overig" stands for every other reason.
constexpr uint16_t kNieuweStandaard = 11;
constexpr uint16_t kNieuweVraag = 32;
constexpr uint16_t kBuitenRange = 4;
// The test mask is the set mask plus bit 8 (4048 + 8 = 4056). That bit is also part of
// kNieuweStandaard, 8 + 2 + 1.
constexpr uint16_t kOverigZet = 4048;
constexpr uint16_t kOverigTest = 4056;
// 47 is 32 + 8 + 4 + 2 + 1, which makes SetAttentie tick all four attention boxes; "&Overig" gets
// its tick from the 8.
constexpr uint16_t kBijMaken = 47;

// The page owns the new box and the layout only places it. The tick is set before the constructor
// connects any signal, so building the dialog runs no handler.
QCheckBox* Box(QWidget* page, QLayout* layout, const char* caption, const char* name,
               bool checked) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), page);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(checked);
  layout->addWidget(box);
  return box;
}

// Hands the new page's layout back through the reference. The constructor reuses one variable for
// it, so a page must be filled before the next one is made.
QWidget* Page(QTabWidget* notebook, const char* title, QVBoxLayout*& layout) {
  auto* page = new QWidget(notebook);
  layout = new QVBoxLayout(page);
  notebook->addTab(page, QString::fromUtf8(title));
  return page;
}

}  // namespace

TlxFrmVoorkeur::TlxFrmVoorkeur(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName(QStringLiteral("lxFrmVoorkeur"));
  setWindowTitle(QStringLiteral("Voorkeuren"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  Notebook = new QTabWidget(this);
  Notebook->setObjectName(QStringLiteral("Notebook"));
  layout->addWidget(Notebook);

  QVBoxLayout* l = nullptr;
  QWidget* p = Page(Notebook, "Vraagnummer", l);
  CbxVraagnrTonen = Box(p, l, "&Vraagnummer tonen", "CbxVraagnrTonen", false);
  l->addStretch();

  p = Page(Notebook, "Toelichting", l);
  auto* groep = new QGroupBox(QStringLiteral("Verplichte toelichting tonen bij:"), p);
  auto* gl = new QVBoxLayout(groep);
  ChkPaginaTl = Box(groep, gl, "&Vragenblok", "ChkPaginaTl", true);
  ChkVragenTl = Box(groep, gl, "&Vragen", "ChkVragenTl", true);
  l->addWidget(groep);
  l->addStretch();

  p = Page(Notebook, "Attentie", l);
  auto* uitleg =
      new QLabel(QStringLiteral("Na wijziging van een eerder gegeven antwoord de afhankelijke \n"
                                "vragen attenderen in de volgende situaties:"),
                 p);
  l->addWidget(uitleg);
  ChkNieuwDefeoRanges =
      Box(p, l, "&Nieuwe standaard / Antwoordmogelijkheden", "ChkNieuwDefeoRanges", true);
  ChkNieuweVraag = Box(p, l, "Vraag is niet &eerder gesteld", "ChkNieuweVraag", true);
  ChkEerderAntwBuitenRange =
      Box(p, l, "&Vorig antwoord valt buiten de mogelijkheden", "ChkEerderAntwBuitenRange", true);
  // The user cannot change this tick. Within this class only SetAttentie changes it after
  // construction, and Herbereken adds its 4 as long as it is set.
  ChkEerderAntwBuitenRange->setEnabled(false);
  ChkOverig = Box(p, l, "&Overig", "ChkOverig", true);
  l->addStretch();

  p = Page(Notebook, "OVAR Vendel", l);
  ChkPnlZichtbaar = Box(p, l, "Knoppen voor alternatieven zichtbaar", "ChkPnlZichtbaar", true);
  LblAltNietBeschikbaar = new QLabel(QStringLiteral("Niet beschikbaar"), p);
  LblAltNietBeschikbaar->setObjectName(QStringLiteral("LblAltNietBeschikbaar"));
  LblAltNietBeschikbaar->hide();
  l->addWidget(LblAltNietBeschikbaar);
  l->addStretch();

  auto* knoppen = new QHBoxLayout;
  BtnOk = new QPushButton(QStringLiteral("&OK"), this);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  BtnOk->setDefault(true);
  BtnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
  BtnAnnuleren->setObjectName(QStringLiteral("BtnAnnuleren"));
  BtnAnnuleren->hide();
  knoppen->addStretch();
  knoppen->addWidget(BtnOk);
  knoppen->addWidget(BtnAnnuleren);
  knoppen->addStretch();
  layout->addLayout(knoppen);

  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(BtnAnnuleren, &QPushButton::clicked, this, [this] { done(2); });
  // Qt sends clicked for a click and not for setChecked, so SetAttentie and LeesInstellingen start
  // neither Herbereken nor OnVraagnummerTonen.
  for (QCheckBox* b : {ChkNieuwDefeoRanges, ChkNieuweVraag, ChkEerderAntwBuitenRange})
    connect(b, &QCheckBox::clicked, this, [this] { Herbereken(); });
  connect(CbxVraagnrTonen, &QCheckBox::clicked, this, [this](bool on) {
    if (OnVraagnummerTonen) OnVraagnummerTonen(on);
  });

  // These calls use the boxes and the label, so they must come after the pages are built.
  // altBeschikbaar_ starts false, so a new dialog shows the label and hides the box.
  SetAttentie(kBijMaken);
  Notebook->setCurrentIndex(0);
  ToonAlternatief();
}

// A mask of 36 (32 + 4) ticks ChkNieuweVraag and ChkEerderAntwBuitenRange and clears the other
// two. The mask is not rebuilt from the ticks: 47 stays 47, while Herbereken with all four boxes
// ticked gives 4048 + 32 + 11 + 4 = 4095.
void TlxFrmVoorkeur::SetAttentie(uint16_t mask) {
  ChkOverig->setChecked((mask & kOverigTest) != 0);
  ChkNieuwDefeoRanges->setChecked((mask & 1) != 0);
  ChkNieuweVraag->setChecked((mask & kNieuweVraag) != 0);
  ChkEerderAntwBuitenRange->setChecked((mask & kBuitenRange) != 0);
  attentie_ = mask;
}

// "&Overig" alone does not recompute: its tick counts at the next click on another box.
void TlxFrmVoorkeur::Herbereken() {
  // The four parts share no bits. With only the first and third box ticked the mask is 11 | 4 =
  // 15; with none ticked it is 0.
  uint16_t mask = ChkOverig->isChecked() ? kOverigZet : 0;
  if (ChkNieuwDefeoRanges->isChecked()) mask |= kNieuweStandaard;
  if (ChkNieuweVraag->isChecked()) mask |= kNieuweVraag;
  if (ChkEerderAntwBuitenRange->isChecked()) mask |= kBuitenRange;
  attentie_ = mask;
}

bool TlxFrmVoorkeur::VraagnummerTonen() const { return CbxVraagnrTonen->isChecked(); }
bool TlxFrmVoorkeur::PaginaToelichting() const { return ChkPaginaTl->isChecked(); }
bool TlxFrmVoorkeur::VraagToelichting() const { return ChkVragenTl->isChecked(); }
bool TlxFrmVoorkeur::AlternatiefZichtbaar() const { return ChkPnlZichtbaar->isChecked(); }

void TlxFrmVoorkeur::SetAlternatievenBeschikbaar(bool on) {
  altBeschikbaar_ = on;
  ToonAlternatief();
}

// The two conditions are opposites, so one of the two widgets is shown and the other hidden. A
// hidden box keeps its tick.
void TlxFrmVoorkeur::ToonAlternatief() {
  LblAltNietBeschikbaar->setHidden(altBeschikbaar_);
  ChkPnlZichtbaar->setHidden(!altBeschikbaar_);
}

void TlxFrmVoorkeur::showEvent(QShowEvent* event) {
  ToonAlternatief();
  QDialog::showEvent(event);
  // Centres at every show, so a place the user dragged the dialog to is not kept. With 1920 x 1040
  // available from the origin, a 400 x 300 dialog goes to 959 - 199 = 760 and 519 - 149 = 370.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TlxFrmVoorkeur::BtnOkClick() {
  // isHidden looks at the box's own state as set by ToonAlternatief. isVisible would also be false
  // while another tab is in front, and the tick would then go unreported.
  if (!ChkPnlZichtbaar->isHidden() && OnAlternatiefZichtbaar)
    OnAlternatiefZichtbaar(ChkPnlZichtbaar->isChecked());
  done(1);
}

int TlxFrmVoorkeur::ShowModal() { return forms::RunDialog(*this, "Voorkeuren", 1, "OK"); }

// The defaults equal the ticks the constructor sets, so a missing key gives the same choice as a
// new dialog. ChkEerderAntwBuitenRange and ChkOverig have no key.
void TlxFrmVoorkeur::LeesInstellingen(const rtl::TIniFile& ini) {
  CbxVraagnrTonen->setChecked(ini.ReadBool(kSectie, "Vraagnummer tonen", false));
  ChkNieuwDefeoRanges->setChecked(ini.ReadBool(kSectie, "Nieuwe standaard", true));
  ChkNieuweVraag->setChecked(ini.ReadBool(kSectie, "Nieuwe vraag", true));
  ChkPaginaTl->setChecked(ini.ReadBool(kSectie, "Pagina-toelichting", true));
  ChkVragenTl->setChecked(ini.ReadBool(kSectie, "Vraag-toelichting", true));
  ChkPnlZichtbaar->setChecked(ini.ReadBool(kSectie, "Alternatief zichtbaar", true));
}

// The key names must stay equal to those in LeesInstellingen, or a saved choice is not found
// again.
void TlxFrmVoorkeur::BewaarInstellingen(rtl::TIniFile& ini) const {
  ini.WriteBool(kSectie, "Vraagnummer tonen", CbxVraagnrTonen->isChecked());
  ini.WriteBool(kSectie, "Nieuwe standaard", ChkNieuwDefeoRanges->isChecked());
  ini.WriteBool(kSectie, "Nieuwe vraag", ChkNieuweVraag->isChecked());
  ini.WriteBool(kSectie, "Pagina-toelichting", ChkPaginaTl->isChecked());
  ini.WriteBool(kSectie, "Vraag-toelichting", ChkVragenTl->isChecked());
  if (altBeschikbaar_)
    ini.WriteBool(kSectie, "Alternatief zichtbaar", ChkPnlZichtbaar->isChecked());
}

}  // namespace input
