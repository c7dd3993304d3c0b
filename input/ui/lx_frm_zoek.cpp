/*
 * Searches the texts of answered questions and lets the user go to a hit. BtnZoekenClick takes the
 * term, adds it to the history in CbxZoek, tries Past on the questions of list_ and fills LstZoek
 * and gevonden_ side by side, so a list row is also the index in gevonden_. A click scrolls to the
 * question; a double click also closes the dialog and calls OnSprong. Hiding the dialog clears
 * both results together, while the history and the two options stay and can be saved to the ini
 * file.
 */
#include "input/ui/lx_frm_zoek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/rtl/inifile.h"
#include "input/engine/lx_vraag.h"

using forms::FromQString;
using forms::TLxForm;
using forms::ToQString;

namespace input {

namespace {

// The number of terms kept in the ini file, under the keys "1" to "5". The combo box itself may
// hold more.
constexpr int kBewaard = 5;

// Fixed ranges make the answer independent of the locale. Every other byte, such as an underscore
// or part of an accented UTF-8 letter, counts as a word border in Past.
bool LetterOfCijfer(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Only a to z become capitals, as the search has always compared.
std::string Normaliseer(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace

TlxFrmZoek::TlxFrmZoek(QWidget* owner) : TLxForm<QDialog>(owner) {
  setObjectName(QStringLiteral("lxFrmZoek"));
  setWindowTitle(QStringLiteral("Zoek tekst"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  LblZoekterm = new QLabel(QStringLiteral("Zoekterm:"), this);
  CbxZoek = new QComboBox(this);
  CbxZoek->setEditable(true);
  // Keeps the combo box from adding terms by itself; BtnZoekenClick does that, with its own check
  // for duplicates.
  CbxZoek->setInsertPolicy(QComboBox::NoInsert);
  CbxZoek->setMinimumWidth(300);
  // The combo box has the focus and hands its keys to its line edit itself: Enter is taken
  // from both.
  CbxZoek->installEventFilter(this);
  CbxZoek->lineEdit()->installEventFilter(this);
  auto* groep = new QGroupBox(QStringLiteral("Letten op:"), this);
  ChkKapitalen = new QCheckBox(QStringLiteral("&Hoofd-/kleine letters"), groep);
  ChkHeelWoord = new QCheckBox(QStringLiteral("Hele &woorden"), groep);
  auto* g = new QVBoxLayout(groep);
  g->addWidget(ChkKapitalen);
  g->addWidget(ChkHeelWoord);
  BtnZoeken = new QPushButton(QStringLiteral("&Zoeken"), this);
  BtnSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
  // In a dialog Qt makes push buttons auto-default, and Enter could then press one of them. Here
  // Enter goes through eventFilter.
  BtnZoeken->setAutoDefault(false);
  BtnSluiten->setAutoDefault(false);
  LstZoek = new QListWidget(this);
  LblnItems = new QLabel(this);
  auto* knoppen = new QVBoxLayout;
  knoppen->addWidget(BtnZoeken);
  knoppen->addWidget(BtnSluiten);
  knoppen->addStretch();
  auto* boven = new QHBoxLayout;
  auto* links = new QVBoxLayout;
  links->addWidget(LblZoekterm);
  links->addWidget(CbxZoek);
  links->addWidget(groep);
  boven->addLayout(links, 1);
  boven->addLayout(knoppen);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boven);
  layout->addWidget(LstZoek, 1);
  layout->addWidget(LblnItems);
  resize(520, 380);
  connect(BtnZoeken, &QPushButton::clicked, this, [this] { BtnZoekenClick(); });
  connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::reject);
  connect(LstZoek, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { LstZoekClick(LstZoek->row(item)); });
  connect(LstZoek, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { LstZoekDblClick(LstZoek->row(item)); });
}

// Handles Enter on the main keys and on the number pad. Returning true ends the key event there,
// so it does not travel on and start something else in the dialog; other events take the normal
// route.
bool TlxFrmZoek::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == CbxZoek || watched == CbxZoek->lineEdit()) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      BtnZoekenClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool TlxFrmZoek::Past(const std::string& tekst, const std::string& term) const {
  const bool kapitalen = ChkKapitalen->isChecked();
  const std::string t = kapitalen ? tekst : Normaliseer(tekst);
  const std::string z = kapitalen ? term : Normaliseer(term);
  // find would report an empty term at position 0 of any text, so it is refused first.
  if (z.empty()) return false;
  size_t pos = t.find(z);
  if (!ChkHeelWoord->isChecked()) return pos != std::string::npos;
  // A hit inside a longer word does not end the search. For "kat" in "katten en kat" the hit at 0
  // fails on the "t" behind it; the search goes on from 1 and finds 10, which has a space before
  // it and the end of the text after it.
  for (; pos != std::string::npos; pos = t.find(z, pos + 1)) {
    const bool voor = pos == 0 || !LetterOfCijfer(t[pos - 1]);
    const size_t einde = pos + z.size();
    const bool na = einde >= t.size() || !LetterOfCijfer(t[einde]);
    if (voor && na) return true;
  }
  return false;
}

void TlxFrmZoek::BtnZoekenClick() {
  const std::string term = FromQString(CbxZoek->currentText());
  // An empty term leaves the previous results in place.
  if (term.empty()) return;
  LstZoek->clear();
  gevonden_.clear();
  // Differences in case count, so "Kat" and "kat" are separate entries. A new term goes on top; a
  // known one keeps its place.
  if (CbxZoek->findText(CbxZoek->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
    CbxZoek->insertItem(0, CbxZoek->currentText());
    CbxZoek->setCurrentIndex(0);
  }
  if (list_ != nullptr) {
    // Starts at number 2 and includes Geevalueerd() itself. Empty places and questions in a state
    // other than vtBeantwoord are passed over.
    for (int nr = 2; nr <= list_->Geevalueerd(); ++nr) {
      TVraag* q = list_->Vraag(nr);
      if (q == nullptr || q->Toestand() != vtBeantwoord) continue;
      const std::string tekst = list_->ExpandTekst(q->ProgrammaNummer());
      if (!Past(tekst, term)) continue;
      // The list row and the pointer must be added as a pair, without sorting or filtering either
      // one, or Resultaat returns the wrong question.
      LstZoek->addItem(ToQString(tekst));
      gevonden_.push_back(q);
    }
  }
  const size_t n = gevonden_.size();
  if (n == 0) {
    LblnItems->setText(QStringLiteral("Geen vragen gevonden !"));
  } else if (n == 1) {
    LblnItems->setText(QStringLiteral("1 vraag gevonden !"));
  } else {
    LblnItems->setText(QString::number(n) + QStringLiteral(" vragen gevonden"));
  }
}

// An index outside the results, such as -1 for no row, gives null, and the click handlers check
// for that.
TVraag* TlxFrmZoek::Resultaat(int index) const {
  if (index < 0 || index >= static_cast<int>(gevonden_.size())) return nullptr;
  return gevonden_[static_cast<size_t>(index)];
}

void TlxFrmZoek::LstZoekClick(int index) {
  TVraag* q = Resultaat(index);
  // A question with a negative Rij is not scrolled to, and a double click does not jump to it
  // either.
  if (q != nullptr && q->Rij() >= 0) q->ScrollIntoView();
}

void TlxFrmZoek::LstZoekDblClick(int index) {
  // Must be fetched before reject, because hiding the dialog runs hideEvent, which empties
  // gevonden_. The scroll comes before reject for the same reason.
  TVraag* q = Resultaat(index);
  LstZoekClick(index);
  reject();
  if (q != nullptr && q->Rij() >= 0 && OnSprong) OnSprong(q);
}

void TlxFrmZoek::hideEvent(QHideEvent* event) {
  LstZoek->clear();
  gevonden_.clear();
  LblnItems->clear();
  QDialog::hideEvent(event);
}

std::vector<std::string> TlxFrmZoek::Historie() const {
  std::vector<std::string> lines;
  for (int i = 0; i < CbxZoek->count(); ++i) lines.push_back(FromQString(CbxZoek->itemText(i)));
  return lines;
}

// Appends, so terms read from the ini file keep their order. It does not check for duplicates, so
// a second LeesInstellingen on the same dialog would add the terms again.
void TlxFrmZoek::VoegHistorieToe(const std::string& term) { CbxZoek->addItem(ToQString(term)); }

void TlxFrmZoek::LeesInstellingen(const rtl::TIniFile& ini) {
  ChkKapitalen->setChecked(ini.ReadBool("Zoeken", "Hoofd-/kleine letters", false));
  ChkHeelWoord->setChecked(ini.ReadBool("Zoeken", "Hele woorden", false));
  for (int i = 1; i <= kBewaard; ++i) {
    const std::string term = ini.ReadString("Zoeken", std::to_string(i), "");
    if (!term.empty()) VoegHistorieToe(term);
  }
}

void TlxFrmZoek::BewaarInstellingen(rtl::TIniFile& ini) const {
  ini.WriteBool("Zoeken", "Hoofd-/kleine letters", ChkKapitalen->isChecked());
  ini.WriteBool("Zoeken", "Hele woorden", ChkHeelWoord->isChecked());
  const std::vector<std::string> lines = Historie();
  // Keys count from 1 and the list from 0. Of seven terms the top five are written, and since new
  // terms go on top, the oldest ones drop out.
  for (size_t i = 0; i < lines.size() && i < kBewaard; ++i) {
    ini.WriteString("Zoeken", std::to_string(i + 1), lines[i]);
  }
}

int TlxFrmZoek::ShowModal() {
  const int r = forms::RunDialog(*this, "Zoek naar termen", 2);
  LstZoek->clear();
  gevonden_.clear();
  LblnItems->clear();
  return r;
}

}  // namespace input
