// The input window's alternatives: the buttons made from page "ALT", the alternative dialog, the
// combinations of pressed buttons and the extra sets made from them.
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "base/forms/qt_text.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "input/engine/lx_alt_map.h"
#include "input/engine/lx_vraag.h"
#include "input/ui/lx_alt.h"
#include "input/ui/lx_frm_dialog.h"
#include "input/ui/lx_frm_laden.h"
#include "input/ui/lx_frm_message.h"
#include "input/ui/lx_frm_vimano.h"
#include "input/ui/lx_frm_voorkeur.h"

using forms::FromQString;
using forms::ToQString;
using zlk::TrimBlanks;
using zlk::TrimLeftBlanks;

namespace input {

namespace {

// Both are pixels: a button is 25 wide and the next one starts 32 further on, which leaves a gap
// of 7.
constexpr int kKnop = 25;
constexpr int kKnopAfstand = 32;

// A hint with carriage returns as line breaks on screen.
void ZetAltHint(QWidget* w, const std::string& hint) {
  QString s = ToQString(hint);
  s.replace(QChar('\r'), QChar('\n'));
  w->setToolTip(s);
  w->setStatusTip(s);
}

// Compares bytes, and takes a string of group letters: "ABA" is true at its first letter, "AB" and
// the empty string are false. Callers bring the letters to upper case first, so groups that differ
// only in case count as the same.
bool HeeftDubbel(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.find(s[i], i + 1) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

void TlxFrmVimano::AltFout(const char* operatie, const std::exception& e) {
  rtl::Messages().MessageDlg(std::string("Fout TlxFrmVimano.") + operatie + ": " + e.what(),
                             rtl::mtError, rtl::TMsgDlgButtons{rtl::mbOK});
}

// The bottom panel and the menu item MitResetKnoppen must exist before this runs, as both are used
// here at once. The alternative buttons themselves come later, one by one, from
// VoegAlternatiefToe, which also moves the two set buttons and the counter to the right of them.
void TlxFrmVimano::MaakAlternatievenVlak() {
  PnlAlternatievenOnder->setFixedHeight(kKnop + 4);
  PnlAlternatieven = new QWidget(PnlAlternatievenOnder);
  PnlAlternatieven->setObjectName(QStringLiteral("PnlAlternatieven"));
  PnlAlternatieven->setGeometry(0, 0, 120, kKnop + 2);
  LblAlternatieven1 = new QLabel(QStringLiteral("Alternatieven:"), PnlAlternatieven);
  LblAlternatieven1->setObjectName(QStringLiteral("LblAlternatieven1"));
  LblAlternatieven1->move(4, 6);
  LblAlternatieven1->adjustSize();
  auto knop = [this](const char* naam, QStyle::StandardPixmap icoon) {
    auto* b = new QToolButton(PnlAlternatievenOnder);
    b->setObjectName(QString::fromLatin1(naam));
    b->setAutoRaise(true);
    b->setIcon(style()->standardIcon(icoon));
    b->setGeometry(0, 1, kKnop, kKnop);
    // Without focus of its own the button leaves the keyboard in the answer's editor when it is
    // clicked. It starts disabled; UpdateAltKnoppen enables it once the pressed buttons allow a
    // set.
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(false);
    return b;
  };
  BtnVoegAltToe = knop("BtnVoegAltToe", QStyle::SP_FileDialogNewFolder);
  BtnVoegAlleAltToe = knop("BtnVoegAlleAltToe", QStyle::SP_FileDialogListView);
  LblnAlt = new QLabel(PnlAlternatievenOnder);
  LblnAlt->setObjectName(QStringLiteral("LblnAlt"));
  LblnAlt->setGeometry(0, 6, 120, 16);
  connect(BtnVoegAltToe, &QToolButton::clicked, this,
          [this] { Opdracht([this] { BtnVoegAltToeClick(); }); });
  connect(BtnVoegAlleAltToe, &QToolButton::clicked, this,
          [this] { Opdracht([this] { BtnVoegAlleAltToeClick(); }); });

  PMnuAlt = new QMenu(this);
  PMnuAlt->setObjectName(QStringLiteral("PMnuAlt"));
  PmiWijzig = PMnuAlt->addAction(QStringLiteral("Wijzig"));
  PmiResetKnop = PMnuAlt->addAction(QStringLiteral("Reset deze knop"));
  PmiResetAlle = PMnuAlt->addAction(QStringLiteral("Reset alle knoppen"));
  // The pop-up's alternative is the one kept in the status panel's tag.
  auto gekozen = [this] { return PnlGewijzigd->property("tag").toInt(); };
  connect(PmiWijzig, &QAction::triggered, this, [this, gekozen] {
    const int i = gekozen();
    // The tag is stored at the right click and read when the menu item is chosen, so it is checked
    // again against the buttons present. ResetDezeKnop makes this check itself.
    if (i < 0 || i >= static_cast<int>(AltKnoppen.size())) return;
    // As a click on the pressed button, without raising it: its dialog opens again.
    Opdracht([this, i] { BtnAltClick(i, true); });
  });
  connect(PmiResetKnop, &QAction::triggered, this,
          [this, gekozen] { Opdracht([this, gekozen] { ResetDezeKnop(gekozen()); }); });
  connect(PmiResetAlle, &QAction::triggered, this,
          [this] { Opdracht([this] { ResetAlleAlternatieven(); }); });
  connect(MitResetKnoppen, &QAction::triggered, this,
          [this] { Opdracht([this] { ResetAlleAlternatieven(); }); });

  FrmDialog = new TlxFrmDialog(this);
  // Marks the set as new from within the dialog. AlternatiefOpslaan then saves the basis before it
  // reads it back from its file, unless the run is one where the set may not be written back.
  FrmDialog->OnNieuweSet = [this] { SetNieuweSet(true); };
}

// The alternatives page counts as such only when it is the last of at least two pages and its
// trimmed name is "ALT" in any case. Callers must handle the null that any other question program
// gives.
TPagina* TlxFrmVimano::AltPagina() const {
  TVraagList* list = VraagList();
  if (list == nullptr || list->PaginaCount() < 2) return nullptr;
  TPagina* page = list->Pagina(list->PaginaCount() - 1);
  if (page == nullptr || !rtl::casefold::Equal(TrimBlanks(page->Naam()), "ALT")) return nullptr;
  return page;
}

// One button is not enough, two are the minimum. Where sets made automatically are present, the
// alternatives are offered only in an unattended run.
bool TlxFrmVimano::AlternatievenBeschikbaar() const {
  return AlternatievenAan && (!AutoInvoerSetsAanwezig() || AutoRun()) && AltKnoppen.size() >= 2;
}

bool TlxFrmVimano::HeeftAltAntw(const std::string& name) const {
  return std::find(alt_antwoorden_.begin(), alt_antwoorden_.end(), name) != alt_antwoorden_.end();
}

// Appends the alternative and ties it to the button at the same position. Alternatives and buttons
// share one index everywhere in this file, so neither list may be reordered or thinned out by
// itself.
void TlxFrmVimano::VoegAlternatiefToe(const std::string& text) {
  const TAltKnopTekst t = LeesAltKnopTekst(text);
  alternatieven_.push_back(
      std::make_unique<TAlt>(t.description, static_cast<int>(alternatieven_.size()), t.group));
  TAlt& alt = *alternatieven_.back();
  // Clearing the alternatives leaves the buttons in place. With two buttons left from an earlier
  // build, the first new alternative gives 2 + 1 against 1, so no button is made and the first one
  // is used again with the caption it had.
  if (AltKnoppen.size() + 1 == alternatieven_.size()) {
    const int tag = static_cast<int>(alternatieven_.size());
    auto* b = new QToolButton(PnlAlternatieven);
    b->setObjectName(QStringLiteral("BtnAlt%1").arg(tag));
    b->setCheckable(true);  // each its own toggle, all may be up
    b->setProperty("altIndex", tag - 1);
    b->setText(ToQString(t.caption));
    // The position follows from the number: 32 * 1 - 29 puts the first button 3 pixels right of
    // the label, the second comes at 35.
    b->setGeometry(LblAlternatieven1->x() + LblAlternatieven1->width() + kKnopAfstand * tag - 29, 1,
                   kKnop, kKnop);
    b->setFocusPolicy(Qt::NoFocus);
    b->setEnabled(false);
    b->show();
    PnlAlternatieven->resize(b->geometry().right() + 1 + 10, PnlAlternatieven->height());
    const int rechts = PnlAlternatieven->geometry().right() + 1;
    BtnVoegAltToe->move(rechts + 20, 1);
    BtnVoegAlleAltToe->move(rechts + 20 + kKnopAfstand, 1);
    LblnAlt->move(rechts + 20 + 2 * kKnopAfstand, 6);
    connect(b, &QToolButton::clicked, this, [this, tag] {
      // By the time of the click Qt has already toggled the button, so the state before it comes
      // from the mouse press, where AltKnopEvent stored it. It is copied here before the command
      // runs, as a later press would overwrite it.
      const bool was = knop_was_ingedrukt_;
      Opdracht([this, tag, was] { BtnAltClick(tag - 1, was); });
    });
    AltKnoppen.push_back(b);
  }
  alt.knop = AltKnoppen[alternatieven_.size() - 1];
  alt.SetHint();
}

// Makes alternatives from the main questions alone: "1" gives one, while "1.2" (a question under
// it) and codes that start with "0" are passed over. The values and references are not filled in
// here; BouwAlternatieven does that when it builds the list.
void TlxFrmVimano::VoegAlternatievenToe() {
  TPagina* page = AltPagina();
  if (page == nullptr) return;
  for (int i = 0; i < page->LVraag()->Count(); ++i) {
    const auto* q = dynamic_cast<const TVraag*>(page->LVraag()->GetItem(i));
    if (q == nullptr) continue;
    const std::string code = TrimBlanks(q->Naam());
    if (code.empty() || code[0] == '0' || code.find('.') != std::string::npos) continue;
    VoegAlternatiefToe(q->Tekst());
  }
}

// Looks at mouse presses only. A left press returns false, so that Qt still toggles the button
// after its old state is noted; a press of the right button alone opens the menu and returns true,
// which keeps the event from the button.
bool TlxFrmVimano::AltKnopEvent(QToolButton* knop, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress) return false;
  auto* muis = static_cast<QMouseEvent*>(event);
  knop_was_ingedrukt_ = knop->isChecked();
  // Changing goes through BtnAltClick, which opens the dialog for a pressed button only, so the
  // menu item is offered for no other.
  PmiWijzig->setEnabled(knop->isChecked());
  if (muis->buttons() == Qt::RightButton) {
    PnlGewijzigd->setProperty("tag", knop->property("altIndex"));
    const QPoint p = muis->position().toPoint();
    const QPoint bij = knop->mapTo(this, QPoint(0, 0));
    PMnuAlt->popup(QPoint(x() + bij.x() + p.x() + 10, y() + bij.y() + p.y() + 50));
    return true;
  }
  return false;
}

// With `wissen` it drops the alternatives with the jobs and sets made from them. Without it, it
// builds them from page "ALT" if there are none yet, and otherwise keeps the existing ones with
// their values; in both cases the buttons end up raised and enabled by what their alternative
// holds.
void TlxFrmVimano::BouwAlternatieven(bool wissen) {
  TVraagList* list = VraagList();
  if (wissen) {
    for (QToolButton* b : AltKnoppen) b->setEnabled(false);
    BtnVoegAltToe->setEnabled(false);
    BtnVoegAlleAltToe->setEnabled(false);
    VulLblnAlt(0);
    alternatieven_.clear();
    // An unattended run hands every job it made to the host.
    if (!BatchBezig()) {
      // The list is the record of which job files to delete, so the files go first and the list is
      // cleared after them.
      for (int i = Rekensets->Count() - 1; i >= 0; --i) {
        if (rtl::FileExists((*Rekensets)[i])) rtl::DeleteFile((*Rekensets)[i]);
      }
      Rekensets->Clear();
      Alternatieven = false;
      // The folder is derived from the set's name: "plan.dat" has its alternatives in "plan/". It
      // goes only when the set has a name and is unchanged.
      if (Ongewijzigd() && !DlgOpslaan.FileName.empty()) {
        VerwijderMap(rtl::ChangeFileExt(DlgOpslaan.FileName, "") + "/");
      }
    }
    Verwerkt.clear();
    return;
  }
  TPagina* page = AltPagina();
  if (list == nullptr || page == nullptr) return;
  auto vragen = [page] {
    std::vector<TVraag*> v;
    for (int i = 0; i < page->LVraag()->Count(); ++i) {
      if (auto* q = dynamic_cast<TVraag*>(page->LVraag()->GetItem(i))) v.push_back(q);
    }
    return v;
  };
  // The order of the questions on the page matters here: a code without a dot starts an
  // alternative, and the codes with a dot that follow belong to it until the next one without. So
  // "1", "1.1", "1.1.1", "2" gives alternative 1 with a question and a reference, then alternative
  // 2.
  if (alternatieven_.empty()) {
    TAlt* huidig = nullptr;
    for (TVraag* q : vragen()) {
      const std::string code = TrimBlanks(q->Naam());
      if (!code.empty() && code[0] == '0') {
        // Codes that start with "0" belong to no alternative; they just take the default of their
        // first answer block.
        if (q->LAntwBlok()->Count() > 0) q->TakeBlokStandaard(q->LAntwBlok()->Blok(0));
        continue;
      }
      q->SetToestand(vtBeantwoord);
      const size_t punt = code.find('.');
      if (punt == std::string::npos) {
        VoegAlternatiefToe(q->Tekst());
        huidig = alternatieven_.back().get();
        // The number is the part of the code before a blank. It may point only at an alternative
        // already built, from 1 up to the present count; text that is no number becomes 0 and is
        // ignored. An answer that starts with "ja" in any case says that the set holds values for
        // it, which is how SchrijfAlternatieven stored it.
        const int nr = rtl::StrToIntDef(code.substr(0, code.find(' ')), 0);
        if (nr >= 1 && nr <= static_cast<int>(alternatieven_.size())) {
          alternatieven_[static_cast<size_t>(nr - 1)]->heeft_waarden =
              rtl::casefold::LowerCase(q->GetAntwText()).rfind("ja", 0) == 0;
        }
        continue;
      }
      // A question with a dot that comes before the first main question has no alternative to
      // belong to.
      if (huidig == nullptr) continue;
      TAntwBlok* blok = GeldigBlok(q);
      const eTypeBlok soort = blok != nullptr ? blok->TypeBlok() : tbOnbekend;
      if (blok != nullptr) {
        // Blocks that ask nothing take their default each time. A real question takes it only when
        // its alternative has no values, because otherwise the default would replace the answer
        // read from the set.
        if (soort != tbVraag) q->TakeBlokStandaard(blok);
        if (!huidig->heeft_waarden && soort == tbVraag) q->TakeBlokStandaard(blok);
      }
      // A second dot marks a reference: the code "1.1.1" is one, "1.1" is not.
      const bool verwijzing = code.find('.', punt + 1) != std::string::npos;
      if ((soort == tbVraag || soort == tbInfo) && !verwijzing) {
        huidig->vragen.push_back(std::make_unique<TAltVraag>(q->ProgrammaNummer(), soort));
      } else if (verwijzing && q->Tekst().find("=>") != std::string::npos) {
        // The text after the arrow is split at its first blank: "=> B 2.1" looks up the question
        // with "B" and "2.1". Without a blank there is nothing to look up and the target number is
        // 0.
        const std::string naar = TrimLeftBlanks(q->Tekst().substr(q->Tekst().find("=>") + 2));
        const size_t blank = naar.find(' ');
        auto v = std::make_unique<TVerwVanNaar>();
        v->van = q->ProgrammaNummer();
        v->naar =
            blank == std::string::npos
                ? 0
                : list->GetVraagNummer(naar.substr(0, blank), TrimBlanks(naar.substr(blank + 1)));
        huidig->verwijzingen.push_back(std::move(v));
        q->SetToestand(vtDisplay);
      }
    }
    // Both belong to the alternatives just built: none is applied yet, and the user's choice about
    // making sets again has to be asked anew.
    AltToegepast = false;
    OpnieuwVerwerken = 0;
  }
  if (alternatieven_.empty()) return;
  MitResetKnoppen->setEnabled(true);
  if (NieuweSet()) {
    // In a new set no alternative may keep values or a pressed button from the set before it.
    ResetAlleAlternatieven();
    for (TVraag* q : vragen()) {
      TAntwBlokList* blokken = q->LAntwBlok();
      // Looks for the first block that has no tests or whose tests all hold, and takes its default
      // only if it had tests. With two blocks, a failing first one is passed over and the second
      // decides; when the last one fails too, nothing is taken and the answer stays.
      for (int i = 0; i < blokken->Count(); ++i) {
        TAntwBlok* b = blokken->Blok(i);
        if (b == nullptr) continue;
        const bool met_tests = b->LTestVerw() != nullptr && b->LTestVerw()->Count() > 0;
        const bool houdt = !met_tests || b->LTestVerw()->AllTrue();
        if (!houdt && i < blokken->Count() - 1) continue;
        if (met_tests && houdt) q->TakeBlokStandaard(b);
        break;
      }
    }
  }
  for (auto& alt : alternatieven_) {
    // An alternative without questions of its own has nothing to fill in, so its button cannot be
    // pressed.
    alt->knop->setEnabled(!alt->vragen.empty());
    alt->SetHint();
    alt->knop->setChecked(false);
  }
}

int TlxFrmVimano::AantalAlternatieven(bool pressed_only) const {
  if (!pressed_only) return static_cast<int>(alternatieven_.size());
  return static_cast<int>(std::count_if(AltKnoppen.begin(), AltKnoppen.end(),
                                        [](const QToolButton* b) { return b->isChecked(); }));
}

// Applying covers the pressed buttons only, restoring covers every alternative, whatever its
// button shows now. AltToegepast is set in both cases and stays so until a reset or a new build;
// while it is set, BtnAltClick writes no basis job and SchrijfAlternatieven leaves the basis
// answers alone.
void TlxFrmVimano::ToepassenAlternatieven(bool restore) {
  TVraagList* list = VraagList();
  if (list == nullptr) return;
  AltToegepast = true;
  for (size_t i = 0; i < AltKnoppen.size() && i < alternatieven_.size(); ++i) {
    if (restore || AltKnoppen[i]->isChecked()) alternatieven_[i]->Toepassen(*list, restore);
  }
}

void TlxFrmVimano::ResetAlleAlternatieven() {
  AltToegepast = false;
  alt_antwoorden_.clear();
  for (auto& alt : alternatieven_) alt->Reset();
  // Setting the state in code does not send the clicked signal, so no BtnAltClick runs and no
  // dialog opens.
  for (QToolButton* b : AltKnoppen) b->setChecked(false);
  UpdateAltKnoppen();
}

void TlxFrmVimano::ResetDezeKnop(int index) {
  if (index < 0 || index >= static_cast<int>(alternatieven_.size())) return;
  const std::string nr = rtl::IntToStr(index + 1);
  // The names start with the number of their alternative. The whole part before the first dot is
  // compared, so resetting alternative 1 drops "1.2" but keeps "12.1".
  std::erase_if(alt_antwoorden_,
                [&nr](const std::string& naam) { return naam.substr(0, naam.find('.')) == nr; });
  alternatieven_[static_cast<size_t>(index)]->Reset();
  AltKnoppen[static_cast<size_t>(index)]->setChecked(false);
  UpdateAltKnoppen();
}

// Fills `list` with one pattern per set to make, a '1' or '0' for each button. Every pressed
// button doubles the list, so n of them give 2^n - 1 sets when no two share a group: three give 7.
// The result is sorted, and empty when no button is pressed.
void TlxFrmVimano::VulAlternatieven(std::vector<std::string>& list) {
  try {
    list.clear();
    for (QToolButton* b : AltKnoppen) {
      if (b->isChecked()) {
        if (list.empty()) {
          list = {"1", "0"};
        } else {
          const size_t half = list.size();
          const std::vector<std::string> kopie = list;
          // The copy gets '1' for this button and the original half gets '0'. With the first and
          // third of three buttons pressed the list grows from "1", "0" over "10", "00" to "100",
          // "000", "101", "001".
          list.insert(list.end(), kopie.begin(), kopie.end());
          for (size_t i = 0; i < list.size(); ++i) list[i] += i < half ? '0' : '1';
        }
      } else if (list.empty()) {
        list.push_back("0");
      } else {
        for (std::string& s : list) s += '0';
      }
    }
    // Drops the patterns that press two alternatives of the same group, as these exclude each
    // other. It runs from the back so that erasing one does not shift those still to be checked.
    for (size_t k = list.size(); k-- > 0;) {
      std::string groepen;
      for (size_t p = 0; p < list[k].size() && p < alternatieven_.size(); ++p) {
        if (list[k][p] == '1') groepen += rtl::casefold::UpperCase(alternatieven_[p]->group);
      }
      if (HeeftDubbel(groepen)) list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
    }
    std::sort(list.begin(), list.end());
    // The pattern of only zeros has no groups, so it survives the check above, and sorting puts it
    // first. It is the basis itself and needs no extra set.
    if (!list.empty()) list.erase(list.begin());
  } catch (const std::exception& e) {
    AltFout("VulAlternatieven", e);
  }
}

// True when the pressed buttons together can form one set: at least one with a group, and no group
// twice.
bool TlxFrmVimano::Jn1Alternatief() {
  try {
    std::string groepen;
    for (size_t i = 0; i < AltKnoppen.size() && i < alternatieven_.size(); ++i) {
      if (AltKnoppen[i]->isChecked()) groepen += rtl::casefold::UpperCase(alternatieven_[i]->group);
    }
    return !groepen.empty() && !HeeftDubbel(groepen);
  } catch (const std::exception& e) {
    AltFout("jn1Alternatief", e);
    return false;
  }
}

void TlxFrmVimano::UpdateAltKnoppen() {
  try {
    // The two buttons follow different rules. With two alternatives of the same group pressed, a
    // single set is impossible, but the button for all combinations is on and makes one set for
    // each of them.
    BtnVoegAltToe->setEnabled(Jn1Alternatief());
    const int ingedrukt = AantalAlternatieven(true);
    BtnVoegAlleAltToe->setEnabled(ingedrukt > 1);
    std::string lijst;
    for (QToolButton* b : AltKnoppen) {
      if (!b->isChecked()) continue;
      if (!lijst.empty()) lijst += " +\r";
      lijst += " - " + FromQString(b->toolTip());
    }
    const std::string eind = "\r\"onder de knoppen\" door te rekenen";
    if (ingedrukt == 0) {
      ZetAltHint(BtnVoegAltToe, "Maak een set om de aanpassingen" + eind);
      ZetAltHint(BtnVoegAlleAltToe, "Maak sets om alle combinaties van de aanpassingen " + eind);
    } else if (ingedrukt == 1) {
      const std::string h = "Maak 1 set om de volgende aanpassing door te rekenen:\r" + lijst;
      ZetAltHint(BtnVoegAltToe, h);
      ZetAltHint(BtnVoegAlleAltToe, h);
    } else {
      std::vector<std::string> patronen;
      // The count in the hint comes from the same function that the click uses, so it leaves out
      // the combinations that groups exclude.
      VulAlternatieven(patronen);
      ZetAltHint(BtnVoegAltToe,
                 "Maak 1 set om de volgende aanpassingen door te rekenen:\r" + lijst);
      ZetAltHint(BtnVoegAlleAltToe, "Maak " + rtl::IntToStr(static_cast<int64_t>(patronen.size())) +
                                        " sets om alle logische combinaties" +
                                        " van aanpassingen door te rekenen:\r" + lijst);
    }
  } catch (...) {
  }
}

void TlxFrmVimano::VulLblnAlt(int n) {
  LblnAlt->setText(n <= 0 ? QString() : QStringLiteral("extra sets: %1").arg(n));
}

// Puts the alternatives into page "ALT" so that they are saved with the set. The "JA" or "NEE" per
// main question is what BouwAlternatieven reads back to decide whether the stored values are kept
// or replaced by defaults.
void TlxFrmVimano::SchrijfAlternatieven() {
  TVraagList* list = VraagList();
  if (list == nullptr) return;
  for (size_t i = 0; i < alternatieven_.size(); ++i) {
    TAlt& alt = *alternatieven_[i];
    for (auto& v : alt.vragen) {
      if (TVraag* q = list->VraagByNr(v->vraag))
        q->SetAntwText(v->GetWaarde(*list, alt_antwoorden_));
    }
    // In a changed set the alternatives are marked as having no values, so "NEE" goes into the
    // file and the next build from it takes the defaults.
    if (!Ongewijzigd()) alt.heeft_waarden = false;
    list->SetAntw("ALT", rtl::IntToStr(static_cast<int64_t>(i) + 1),
                  alt.heeft_waarden ? "JA" : "NEE");
    // Skipped once alternatives have been applied, so that the basis answers are set from the list
    // only before that.
    if (!AltToegepast) alt.SetBasisAntw(*list);
  }
}

// Runs after Qt has toggled the button; `was_pressed` is the state before that, and a refusal puts
// it back. The order is: check the answers, save the set, write the basis job, then open the
// dialog if the button is down now. Pressing a button that was down just raises it, without a
// dialog.
void TlxFrmVimano::BtnAltClick(int index, bool was_pressed) {
  if (index < 0 || index >= static_cast<int>(alternatieven_.size())) return;
  QToolButton* knop = AltKnoppen[static_cast<size_t>(index)];
  TVraagList* list = VraagList();
  // The set is saved and its alternative made from the answers as they stand.
  // Nor from answers whose check fails: the basis job would be refused by the batch.
  if (!EditorAkkoord() || (!AltToegepast && JobGeweigerd())) {
    knop->setChecked(was_pressed);
    UpdateAltKnoppen();
    return;
  }
  // A changed answer taken from the editor just now drops the alternatives until the questions
  // after it are answered again: there is none to make.
  if (!AltBestaat(index)) {
    knop->setChecked(was_pressed);
    return;
  }
  TAlt& alt = *alternatieven_[static_cast<size_t>(index)];
  // Unattended, the batch has written the set back as its reading decided: the alternatives
  // made from it leave it so (its name answer too).
  if (!Ongewijzigd() && !AutoInvoerSetsAanwezig()) {
    // A set read with lines skipped is saved only under a name the user chooses.
    // Not saved (the user kept a save made elsewhere): no alternative of unsaved answers.
    if (!DlgOpslaan.FileName.empty() && MagTerugschrijven(DlgOpslaan.FileName)) {
      if (!OpslaanInvoerSet(DlgOpslaan.FileName)) {
        knop->setChecked(was_pressed);
        UpdateAltKnoppen();
        return;
      }
    } else if (!DialoogOpslaan()) {
      // Without a name there is no place for the set, so after a cancelled dialog the button goes
      // up, whatever it was before.
      knop->setChecked(false);
      UpdateAltKnoppen();
      return;
    } else {
      // A name chosen now: what lies in its folder belongs to another set of that name.
      VerwijderMap(rtl::ChangeFileExt(DlgOpslaan.FileName, "") + "/");
      OpslaanInvoerSet(DlgOpslaan.FileName);
    }
  }
  // Read only now, since the save dialog above may have given the set another name.
  const std::string set = DlgOpslaan.FileName;
  if (!AltToegepast && !set.empty() && list != nullptr) {
    // The basis gets its job beside the set, "plan.dat" giving "plan.job", so that it is
    // calculated together with its alternatives. It is listed only if the file is there, and once.
    const std::string job = rtl::ChangeFileExt(set, ".job");
    list->WriteJob(job);
    if (rtl::FileExists(job) && Rekensets->IndexOf(job) < 0) Rekensets->Add(job);
  }
  if (knop->isChecked()) {
    const std::string hint = FromQString(knop->toolTip());
    FrmDialog->AutoRun = AutoRun();
    // Only the first line of the hint is used as the heading; a hint without a carriage return is
    // used whole.
    FrmDialog->Vul(hint.substr(0, hint.find('\r')), &alt, list, &alt_antwoorden_, set);
    if (AutoRun()) {
      // Unattended, nobody can answer a modal dialog, so it is shown, confirmed with the values it
      // was filled with, and closed in code.
      FrmDialog->Toon();
      FrmDialog->BtnOKClick();
      FrmDialog->Sluit();
    } else if (FrmDialog->ShowModal() != 1 && !was_pressed) {
      knop->setChecked(false);
    }
  }
  UpdateAltKnoppen();
}

// Checks the upper bound only, so the caller must rule out a negative index first. Asked with 0 it
// tells whether there are alternatives at all.
bool TlxFrmVimano::AltBestaat(int index) const {
  return index < static_cast<int>(alternatieven_.size());
}

void TlxFrmVimano::BtnVoegAltToeClick() {
  // The order counts: accepting the editor can drop the alternatives, so their presence and the
  // pressed combination are looked at after it.
  if (EditorAkkoord() && AltBestaat(0) && Jn1Alternatief()) AlternatiefOpslaan(1, 1);
}

void TlxFrmVimano::BtnVoegAlleAltToeClick() {
  if (!EditorAkkoord() || !AltBestaat(0)) return;
  try {
    std::vector<std::string> patronen;
    // The patterns are fixed before the loop, because the loop presses other buttons than the user
    // did. The buttons of the last combination are down when it ends.
    VulAlternatieven(patronen);
    const int totaal = static_cast<int>(patronen.size());
    for (int k = 0; k < totaal; ++k) {
      const std::string& p = patronen[static_cast<size_t>(k)];
      for (size_t i = 0; i < AltKnoppen.size(); ++i) {
        // AlternatiefOpslaan reads the combination from the buttons, not from an argument, so they
        // must show the pattern before each call.
        AltKnoppen[i]->setChecked(i < p.size() && p[i] == '1');
      }
      AlternatiefOpslaan(k + 1, totaal);
    }
  } catch (const std::exception& e) {
    AltFout("BtnVoegAlleAltToe", e);
  }
}

bool TlxFrmVimano::VraagAlt(const std::string& text) {
  FrmMessage->Vul(text, "OVAR Vendel", "", TlxFrmMessage::kJaNee, TlxFrmMessage::kIconVraag);
  return FrmMessage->ShowModal() == rtl::mrYes;
}

// Makes one set and its job from the pressed buttons: it reads the basis from its file, applies
// the alternatives, saves and reopens the result under its own name, checks it, writes the job and
// puts the basis answers back. `number` and `total` tell where this set stands in a series; after
// the last one the calculation may follow.
void TlxFrmVimano::AlternatiefOpslaan(int number, int total) {
  std::unique_ptr<TlxFrmLaden> laden;
  const std::string f = DlgOpslaan.FileName;
  // Declared inside the try block, its object is destroyed before a catch handler runs. The
  // loading window is gone by then and cannot cover a message, and BatchBezig() gives the state
  // from before this method again, which the handler relies on.
  struct Herstel {
    TlxFrmVimano* w;
    std::unique_ptr<TlxFrmLaden>& laden;
    ~Herstel() {
      w->SetBatchBezig(w->batch_was_);
      w->Tag = 0;
      laden.reset();
    }
  };
  // Taken outside the try block because the handler names the alternative in its message.
  const std::string letters = AltLetters();
  try {
    Alternatieven = true;
    std::string patroon;
    // The pattern identifies a combination: "101" for the first and third button. `letters` is the
    // same combination as a file name, such as "AxC".
    for (QToolButton* b : AltKnoppen) patroon += b->isChecked() ? '1' : '0';
    const bool al_verwerkt = std::find(Verwerkt.begin(), Verwerkt.end(), patroon) != Verwerkt.end();
    if (al_verwerkt) {
      // 2 skips silently, 1 makes the set again silently, 0 asks. After the first answer a second
      // question offers to keep that choice for later sets; it holds until the alternatives are
      // built anew.
      if (OpnieuwVerwerken == 2) return;
      if (OpnieuwVerwerken == 0) {
        if (!VraagAlt("De invoer van set \"" + letters +
                      "\" is al verwerkt. \rOpnieuw verwerken ?")) {
          if (VraagAlt("Verwerkte sets in het vervolg overslaan (dus niet opnieuw verwerken) ?"))
            OpnieuwVerwerken = 2;
          return;
        }
        if (VraagAlt("Verwerkte sets altijd opnieuw verwerken ?")) OpnieuwVerwerken = 1;
      }
    }

    // A set without a name has no folder for its alternatives.
    if (f.empty()) throw rtl::EFileError("De invoerset heeft nog geen naam; sla haar eerst op");
    // The captions come from the question program: a letter that cannot be part of a file name
    // is its fault, and nothing is written.
    const std::string map = rtl::ChangeFileExt(f, "");
    std::string t;
    try {
      t = rtl::SafeChildPath(map, letters + ".dat");
    } catch (const std::exception&) {
      throw rtl::EFileError(
          "Het vragenprogramma geeft een alternatief een letter die niet in een "
          "bestandsnaam kan staan (" +
          letters + ")");
    }
    // Only a folder the system made itself is written into and later emptied.
    const std::string manifest = rtl::IncludeTrailingPathDelimiter(map) + kAltManifest;
    if (rtl::DirectoryExists(map) && !rtl::FileExists(manifest)) {
      throw rtl::EFileError("De map " + map +
                            " is niet door het programma gemaakt; er is geen alternatief in "
                            "weggeschreven");
    }

    // The alternative is made from the file, not from the answers on screen, so a new set must be
    // in its file first. When that save is not made, nothing is made from it either.
    if (NieuweSet() && MagTerugschrijven(f) && !AutoInvoerSetsAanwezig() && !OpslaanInvoerSet(f))
      return;
    // Must come directly before the object that restores it: the returns and errors above have
    // changed nothing, and have nothing to put back.
    batch_was_ = BatchBezig();
    Herstel herstel{this, laden};
    Tag = 1;
    std::error_code ec;
    std::filesystem::create_directory(rtl::ToPath(map), ec);
    const std::string job = rtl::ChangeFileExt(t, ".job");
    // Both names are noted before either file is written, so that a run broken off halfway leaves
    // no file that was not noted.
    NoteerInAltMap(map, rtl::ExtractFileName(t));
    NoteerInAltMap(map, rtl::ExtractFileName(job));

    // While this is on, a clearing by BouwAlternatieven leaves the job files, the job list and the
    // set's folder alone. The openings below would otherwise put the sets already made at risk.
    SetBatchBezig(true);
    laden = std::make_unique<TlxFrmLaden>(this);
    laden->setWindowTitle(QStringLiteral("OVAR Vendel"));
    std::string regel =
        "Verwerken invoer set \"" + rtl::ChangeFileExt(rtl::ExtractFileName(t), "") + "\"";
    if (total != 1) {
      regel += " (" + rtl::IntToStr(number) + " van " + rtl::IntToStr(total) + ")";
    }
    laden->LblBoven->setText(ToQString(regel));
    laden->LblBoven->adjustSize();
    laden->resize(QFontMetrics(laden->LblBoven->font()).horizontalAdvance(ToQString(regel)) + 50,
                  laden->height());
    if (!OnderdrukSchermen) laden->show();

    // Opening keeps the alternatives: they are what is applied.
    OpenInvoerSet(f, true);
    ToepassenAlternatieven(false);
    OpslaanInvoerSet(t);
    // The set is read back from the file just written, so the check and the job that follow work
    // on the answers as they come out of that file.
    OpenInvoerSet(t, true);
    // An alternative whose answers fail a check would be calculated on a plan the batch
    // refuses: its set goes and the basis comes back.
    if (std::string melding; JobGeweigerd(&melding)) {
      rtl::DeleteFile(t);
      ToepassenAlternatieven(true);
      // The error below skips the normal end of the block, so the name is put back here as well;
      // otherwise a later save would go to the alternative's file.
      DlgOpslaan.FileName = f;
      // Unattended, the log line names the alternative already.
      throw rtl::EFileError(batch_was_ && AutoRun()
                                ? melding
                                : "Alternatief " + letters + " is niet gemaakt: " + melding);
    }
    VraagList()->WriteJob(job);
    OpslaanInvoerSet(t);
    if (rtl::FileExists(job) && Rekensets->IndexOf(job) < 0) Rekensets->Add(job);
    // Only now: a set refused above can be made again once its cause is mended.
    // (Saving the changed basis above may have forgotten the sets made before.)
    if (std::find(Verwerkt.begin(), Verwerkt.end(), patroon) == Verwerkt.end())
      Verwerkt.push_back(patroon);
    VulLblnAlt(static_cast<int>(Verwerkt.size()));
    // Restores all alternatives and then the name, so that the window stands on the basis again
    // for the next combination or for the user.
    ToepassenAlternatieven(true);
    DlgOpslaan.FileName = f;
  } catch (const std::exception& e) {
    // An unattended run asks nobody: the error goes into its log.
    if (BatchBezig() && AutoRun()) {
      AltFouten.push_back("alternatief " + letters + " is niet gemaakt: " + e.what());
    } else {
      AltFout("AlternatiefOpslaan", e);
    }
    return;
  }
  // In a series the earlier sets stop here; the step to the calculation belongs to the last one
  // alone.
  if (number != total) return;
  if (AutoRun()) {
    MitSluitenenrekenenClick();
    return;
  }
  if (VraagAlt("Direct verder met rekenen ?\r\r   Ja   = rekenen\r   Nee = blijf in de invoer")) {
    MitSluitenenrekenenClick();
  }
}

// Each button keeps its place: with the captions "a", "b" and "c" and the middle one up, the
// result is "AxC". The order of the letters is that of the buttons, not that in which they were
// pressed.
std::string TlxFrmVimano::AltLetters() const {
  std::string letters;
  for (QToolButton* b : AltKnoppen) {
    letters += b->isChecked() ? rtl::casefold::UpperCase(FromQString(b->text()).substr(0, 1))
                              : std::string("x");
  }
  return letters;
}

// Expects a set that has been opened. It asks nothing, and collects what could not be made in
// AltFouten for the caller to report.
void TlxFrmVimano::MaakAlleAlternatieven() {
  // Reading that stopped before the end builds no alternatives; a set that asks for them says so.
  if (alternatieven_.empty()) {
    TPagina* page = AltPagina();
    TVraagList* list = VraagList();
    bool gevraagd = false;
    for (int i = 0; page != nullptr && i < page->LVraag()->Count(); ++i) {
      const auto* q = dynamic_cast<const TVraag*>(page->LVraag()->GetItem(i));
      const std::string code = q != nullptr ? TrimBlanks(q->Naam()) : std::string();
      if (code.empty() || code[0] == '0' || code.find('.') != std::string::npos) continue;
      gevraagd = gevraagd || rtl::casefold::LowerCase(q->GetAntwText()).rfind("ja", 0) == 0;
    }
    // No main question was answered with "ja", so the set asks for no alternatives and their
    // absence is no error.
    if (!gevraagd) return;
    std::string fout = "alternatieven zijn niet gemaakt";
    // Evaluation stops at a value that neither the set nor the question's default makes allowed.
    const bool gestopt = list != nullptr && list->Geevalueerd() < list->Count() - 1;
    const TVraag* stop = gestopt ? list->Vraag(list->Geevalueerd()) : nullptr;
    if (stop != nullptr && stop->GetPagina() != nullptr) {
      fout += ": vraag " + TrimBlanks(stop->GetPagina()->Naam()) + " " + TrimBlanks(stop->Naam()) +
              " heeft geen toegestane waarde (" + stop->GetAntwText() + ")";
    }
    AltFouten.push_back(fout);
    return;
  }
  // The number of alternatives is checked in every round because BtnAltClick may drop them.
  // Passing false makes a refusal raise the button again, so the patterns below hold the accepted
  // ones only.
  for (size_t i = 0; i < AltKnoppen.size() && i < alternatieven_.size(); ++i) {
    if (!AltKnoppen[i]->isEnabled() || !alternatieven_[i]->heeft_waarden) continue;
    AltKnoppen[i]->setChecked(true);
    BtnAltClick(static_cast<int>(i), false);
  }
  // Worked out beforehand, since the call below changes which buttons are pressed; the list is
  // needed afterwards to see what is lacking.
  std::vector<std::string> patronen;
  VulAlternatieven(patronen);
  const size_t fouten = AltFouten.size();
  BtnVoegAlleAltToeClick();
  // Errors added by the call already carry their reason, so the general lines below are left out.
  if (AltFouten.size() > fouten) return;
  // A set that was not made, for whatever reason, is never passed over in silence.
  for (const std::string& p : patronen) {
    if (std::find(Verwerkt.begin(), Verwerkt.end(), p) != Verwerkt.end()) continue;
    for (size_t i = 0; i < AltKnoppen.size(); ++i)
      AltKnoppen[i]->setChecked(i < p.size() && p[i] == '1');
    // The buttons were set to the pattern just before only because AltLetters reads the name from
    // them.
    AltFouten.push_back("alternatief " + AltLetters() + " is niet gemaakt");
  }
}

}  // namespace input
