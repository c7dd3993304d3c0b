// The input window's input sets and job files: starting, opening and saving sets, the jobs it
// writes and hands to the component, and the rules for closing.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/forms/qt_kit.h"
#include "base/forms/qt_messages.h"
#include "base/forms/qt_text.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/file_lock.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "input/engine/lx_alt_map.h"
#include "input/engine/lx_set_verwerking.h"
#include "input/engine/lx_vraag.h"
#include "input/ui/lx_filehist.h"
#include "input/ui/lx_frm_auto_vimano.h"
#include "input/ui/lx_frm_message.h"
#include "input/ui/lx_frm_vimano.h"

using forms::FromQString;
using forms::ToQString;
using zlk::TrimRightBlanks;

namespace input {

namespace {

constexpr int kVraagNaam = 1;  // the question that holds the set's name

// Raised by a save's last check: the file is no longer what the window read or saved.
struct EldersOpgeslagen {};

bool ZelfdeBestand(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() &&
         std::filesystem::equivalent(rtl::ToPath(a), rtl::ToPath(b), ec);
}

bool ZelfdeMap(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(rtl::ToPath(a.empty() ? "." : a),
                                     rtl::ToPath(b.empty() ? "." : b), ec);
}

// The extension of a report's text export, which may be saved beside the set.
bool IsTekstExport(const std::string& naam) {
  return rtl::casefold::Equal(rtl::ExtractFileExt(naam), ".xls");
}

// The hourglass for as long as the scope lasts.
struct Zandloper {
  Zandloper() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Zandloper() { QApplication::restoreOverrideCursor(); }
  Zandloper(const Zandloper&) = delete;
  Zandloper& operator=(const Zandloper&) = delete;
};

std::string StandaardKiesOpslaan(QWidget* parent, const std::string& map, const std::string& naam) {
  QFileDialog dlg(parent, QStringLiteral("Opslaan als"), ToQString(map + naam),
                  QStringLiteral("Invoersets (*.dat);;Alle bestanden (*)"));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix(QStringLiteral("dat"));
  dlg.setFileMode(QFileDialog::AnyFile);
  forms::PrepareFileDialog(dlg);
  // Through the message service: a run without a person takes Annuleren.
  if (forms::RunDialog(dlg, "Opslaan als", rtl::mrCancel) != rtl::mrOk ||
      dlg.selectedFiles().isEmpty())
    return {};
  return FromQString(dlg.selectedFiles().first());
}

}  // namespace

void TlxFrmVimano::LogRegel(const std::string& line) {
  // The batch window holds a batch's lines; a second copy of every line of a long run would
  // only grow.
  if (FrmAutoVimano != nullptr) {
    FrmAutoVimano->VoegRegelToe(line);
    return;
  }
  InputWindow::LogRegel(line);
}

std::string TlxFrmVimano::InMap(const std::string& naam) const {
  if (naam.empty() || naam.front() == '/' || Map.empty()) return naam;
  return rtl::IncludeTrailingPathDelimiter(Map) + naam;
}

void TlxFrmVimano::NeemJob(const std::string& job, bool eerst) {
  if (!rtl::FileExists(job) || Rekensets->IndexOf(job) >= 0) return;
  if (eerst) {
    Rekensets->Insert(0, job);
  } else {
    Rekensets->Add(job);
  }
}

void TlxFrmVimano::ToonBestandInTitel(const std::string& f) {
  // An alternative set being made keeps the basis set's name in the caption.
  if (Tag == 1) return;
  std::string titel = FromQString(windowTitle());
  const size_t streep = titel.find(" - ");
  if (streep != std::string::npos) titel.resize(streep);
  if (!f.empty()) titel += " - " + rtl::casefold::LowerCase(rtl::ExtractFileName(f));
  setWindowTitle(ToQString(titel));
}

bool TlxFrmVimano::VraagOpslaan(int buttons) {
  // Nothing is saved or closed over an answer the editor would refuse.
  if (!EditorAkkoord()) return false;
  if (AutoBestand) InputWindow::SetOngewijzigd(true);
  if (!Ongewijzigd()) {
    const std::string& naam = DlgOpslaan.FileName;
    FrmMessage->Vul(naam.empty() ? "Huidige invoerset opslaan ?"
                                 : "Invoerset " + rtl::ExtractFileName(naam) + " opslaan ?",
                    FromQString(windowTitle()), "",
                    naam.empty() ? buttons : TlxFrmMessage::kJaNeeAnnuleren,
                    TlxFrmMessage::kIconVraag);
    const int r = FrmMessage->ShowModal();
    if (r == rtl::mrYes) {
      MitOpslaanClick();
    } else if (r == rtl::mrNo) {
      SetOngewijzigd(true);
    } else if (VraagList() != nullptr && VraagList()->Huidig() >= 1) {
      // The editor goes back over the current answer.
      Navigeer(false, false, false);
      Navigeer(true, false, false);
      EnableVorige(true);
    }
  }
  return Ongewijzigd();
}

void TlxFrmVimano::ZetBasis(const std::string& f, std::shared_ptr<const std::string> inhoud) {
  // An alternative set being made, or a batch at work, is no save of the user's set.
  if (Tag == 1 || BatchBezig()) return;
  basis_bestand_ = f;
  basis_inhoud_ = std::move(inhoud);
}

void TlxFrmVimano::NieuweInvoerSet() {
  if (!WisVanaf(1, true)) return;
  ZetBasis({}, nullptr);
  DlgOpslaan.FileName.clear();
  ToonBestandInTitel("");
  SetStandaardHint("");
  SetRekenen(false);
  VraagList()->ResetAntwoorden();
  Navigeer(true, false, true);
  SetOngewijzigd(true);
  alt_antwoorden_.clear();
  SetNieuweSet(true);
  Verwerkt.clear();
}

TlxFrmVimano::TOpenUitkomst TlxFrmVimano::OpenInvoerSet(const std::string& f, bool /*keep*/) {
  TVraagList* list = VraagList();
  // The system's own files are no sets: their job or results would overwrite them.
  if (!BatchBezig() && EigenExtensieGemeld(f)) return TOpenUitkomst::Geweigerd;
  if (!BatchBezig() && !WisVanaf(1, true)) return TOpenUitkomst::Geweigerd;
  Zandloper zandloper;
  lezing_ = {};
  geleverd_ = false;
  SetNieuweSet(false);
  SetRekenen(false);
  alt_antwoorden_.clear();
  list->ResetAntwoorden();
  if (!Alternatieven && !f.empty()) FhmBestandHistorie->VoegBestandToe(f);

  eVimanoStatus status = vsStandaard;
  if (OnGetValues) OnGetValues(list, status);
  int n = 0;
  geleverd_ = status == vsAfgehandeld;
  if (geleverd_) {
    ZetBasis({}, nullptr);
    list->SetBereikt(list->Count() - 1);
    n = list->Count() - 1;
  } else if (rtl::FileExists(f)) {
    DlgOpslaan.FileName = f;
    Map = rtl::ExtractFilePath(f);
    ToonBestandInTitel(f);
    lezing_ = list->ReadInvoerSet(f);
    ZetBasis(f, lezing_.Inhoud);
    std::erase(onvolledig_gelezen_, f);
    if (lezing_.Overgeslagen > 0) onvolledig_gelezen_.push_back(f);
    // A read broken off or past a problem gives the place it reached, as a negative number.
    n = lezing_.Onderbroken()
            ? -std::max(1, lezing_.ProbleemOvergeslagen ? static_cast<int>(lezing_.ProbleemPositie)
                                                        : static_cast<int>(list->Huidig()))
            : lezing_.Opgeslagen;
  } else {
    // A missing file is an outcome of its own: no answer read is thrown away for it.
    NieuweInvoerSet();
    return TOpenUitkomst::Nieuw;
  }
  if (n < 0) list->SetHuidig(-n);

  const int tot = OnGetValues ? list->Count() : BatchBezig() ? list->Count() - 1 : list->Huidig();
  const int r = list->EvaluateFrom(1, tot);
  // The question about a missing answer stops the evaluation at it. The set's values refused
  // after it take their defaults only when evaluated: they are, so that the message names the
  // defaults a save writes; a later missing answer asks again.
  const int gestopt = r == 107 && !BatchBezig() ? list->Geevalueerd() : 0;
  for (int verder = r; verder == 107 && !BatchBezig();) {
    int laatste = 0;
    for (int p = list->Count() - 1; p > list->Geevalueerd() && laatste == 0; --p) {
      const TVraag* q = list->Vraag(p);
      if (q != nullptr && q->InvoerGeweigerd() && !q->InvoerRegel().empty()) laatste = p;
    }
    if (laatste == 0) break;
    verder = list->EvaluateFrom(list->Geevalueerd() + 1, laatste);
    if (verder == 106) {
      NieuweInvoerSet();
      return TOpenUitkomst::Gestopt;
    }
  }
  if (r == 106) {
    NieuweInvoerSet();
    return TOpenUitkomst::Gestopt;
  }

  int huidig = list->Geevalueerd();
  list->SetHuidig(huidig);
  if (!BatchBezig() && huidig > 2) {
    int p = huidig;
    while (p > 2 && (list->Vraag(p) == nullptr || !list->Vraag(p)->Gesteld())) --p;
    if (p > 2) {
      list->SetHuidig(p);
      list->Vraag(p)->ScrollIntoView();
    }
  }
  SetNieuweSet(NieuweSet() || n <= 0);
  // What the window holds where values were refused is not what the file says.
  bool gemarkeerd = false;
  const bool geweigerd = !BatchBezig() && NeemGeweigerdeWaarden(f, gemarkeerd);
  if (gestopt > 0 && !gemarkeerd && list->Geevalueerd() > gestopt) {
    // No refused question to put the user on: back on the missing one, as the question left it.
    WisVanaf(gestopt + 1, false);
    list->SetHuidig(gestopt);
    if (TVraag* q = list->Vraag(gestopt)) q->ScrollIntoView();
  }
  if (r == 1 && !BatchBezig() && !gemarkeerd) {
    TVraag* q = list->Vraag(list->Huidig());
    const TPagina* page = q != nullptr ? q->GetPagina() : nullptr;
    if (page == nullptr || !rtl::casefold::Equal(TrimRightBlanks(page->Naam()), "ALT")) {
      Navigeer(true, false, true);
      SetOngewijzigd(n > 0 && !geweigerd);
      Navigeer(true, false, true);
    }
  }
  SetOngewijzigd(n > 0 && !geweigerd);
  if (isVisible()) MeldGeweigerdeWaarden();
  return TOpenUitkomst::Geopend;
}

bool TlxFrmVimano::NeemGeweigerdeWaarden(const std::string& f, bool& gemarkeerd) {
  TVraagList* list = VraagList();
  std::vector<std::string> regels;
  TVraag* eerste = nullptr;
  for (int p = 1; p < list->Count(); ++p) {
    TVraag* q = list->Vraag(p);
    if (q == nullptr || !q->InvoerGeweigerd() || q->InvoerRegel().empty()) continue;
    // A question the evaluation has not reached yet has no default yet.
    const bool geevalueerd = p <= list->Geevalueerd();
    const std::string regel = q->WeigeringRegel(q->InvoerRegel(), geevalueerd);
    if (regel.empty()) continue;
    regels.push_back(regel);
    if (eerste == nullptr && geevalueerd && q->Gesteld()) eerste = q;
  }
  if (regels.empty()) return false;

  // The batch's lines, in the message as one line each.
  constexpr size_t kMaxRegels = 15;
  std::string tekst = "Invoerset " + rtl::ExtractFileName(f) +
                      ": deze waarden zijn geweigerd;\rde vragen krijgen hun standaardwaarde.\r";
  for (size_t i = 0; i < regels.size() && i < kMaxRegels; ++i) {
    std::string regel = regels[i];
    std::replace(regel.begin(), regel.end(), '\t', ' ');
    tekst += "\r" + regel;
  }
  if (regels.size() > kMaxRegels)
    tekst += "\r... en nog " + std::to_string(regels.size() - kMaxRegels) + " regels";
  geweigerd_melding_ = tekst;

  if (eerste != nullptr) {
    // The first of them becomes the current question.
    ZetOpAttentie(eerste);
    gemarkeerd = true;
  }
  return true;
}

void TlxFrmVimano::ZetOpAttentie(TVraag* q) {
  TVraagList* list = VraagList();
  const int p = q->GetOID();
  // Opened before the window is shown, no page is chosen yet, and going back needs one.
  PaginaKeuze& pk = PaginaChooser();
  if (pk.selected < 0 && q->GetPagina() != nullptr)
    pk.selected = pk.IndexOf(q->GetPagina()->Tekst());
  WisVanaf(p + 1, false);
  list->SetHuidig(p);
  q->MarkeerGeweigerd();
  for (int k = 0; k < kEditorCount; ++k) Editor(static_cast<EditorSoort>(k)).tag = -1;
  EnableVolgende(true);
  EnableVorige(q->Rij() > 1);
  q->ScrollIntoView();
}

bool TlxFrmVimano::JobGeweigerd(std::string* melding) {
  TVraagList* list = VraagList();
  if (list == nullptr) return false;
  std::string tekst;
  TVraag* controle = list->MisluktControleNaEvaluatie(tekst);
  if (controle == nullptr) return false;
  if (melding != nullptr) *melding = tekst;
  if (BatchBezig()) return true;
  // The check shows no editor: the user is put on the answer before it, as a refused step
  // leaves the user.
  for (int p = controle->GetOID() - 1; p >= 1; --p) {
    TVraag* q = list->Vraag(p);
    if (q != nullptr && q->Gesteld()) {
      ZetOpAttentie(q);
      Vernieuw();
      break;
    }
  }
  rtl::Messages().MessageDlg(tekst, rtl::mtWarning, rtl::mbOK);
  FocusEditor();
  return true;
}

void TlxFrmVimano::MeldGeweigerdeWaarden() {
  if (geweigerd_melding_.empty()) return;
  const std::string tekst = std::move(geweigerd_melding_);
  geweigerd_melding_.clear();
  Vernieuw();  // the window behind the message shows the question it names first
  FrmMessage->Vul(tekst, FromQString(windowTitle()), "", TlxFrmMessage::kOk,
                  TlxFrmMessage::kIconInfo);
  FrmMessage->ShowModal();
  // The message took the mouse off the question; the line goes back to the current question.
  ToonHint(Weigering().empty() ? StatusTekst() : Weigering());
}

void TlxFrmVimano::OpenInvoerSetEnControleer(const std::string& f) {
  // Only a set that opened is warned of. Refused (the answer in the editor, the question to save
  // cancelled) the window keeps its own set, which the message's "Opslaan als" would save past the
  // refused answer; stopped, a new set began.
  if (OpenInvoerSet(f, false) != TOpenUitkomst::Geopend) return;
  const std::string map = rtl::ChangeFileExt(f, "") + "/";
  bool gevonden = false;
  for (const std::string& naam : rtl::ListFiles(map, "*.*")) {
    const std::string ext = rtl::casefold::LowerCase(rtl::ExtractFileExt(naam));
    if (ext == ".dat" || ext == ".qdm" || ext == ".qdv" || ext == ".qdx") gevonden = true;
  }
  if (!gevonden) return;
  FrmMessage->Vul("Er bestaan al alternatieven bij deze invoerset (" +
                      rtl::ChangeFileExt(rtl::ExtractFileName(f), "") + ").\r\r" +
                      "Bij wijzigingen in deze invoerset worden bestaande\r"
                      "alternatieven verwijderd. Om dit te voorkomen dient u\r"
                      "deze invoerset nu eerst onder een andere naam op te slaan.",
                  "OVAR Vendel", "", TlxFrmMessage::kOkOpslaanAls, TlxFrmMessage::kIconInfo);
  if (FrmMessage->ShowModal() == 4) DialoogOpslaan();
}

bool TlxFrmVimano::MagTerugschrijven(const std::string& f) const {
  return std::find(onvolledig_gelezen_.begin(), onvolledig_gelezen_.end(), f) ==
         onvolledig_gelezen_.end();
}

bool TlxFrmVimano::OpslaanInvoerSet(const std::string& f) {
  // Saved over the file this window read or saved, a file that holds something else now holds
  // a save of another window or a run: it is not wiped without the user's word.
  std::shared_ptr<const std::string> verwacht =
      Tag != 1 && !BatchBezig() && ZelfdeBestand(f, basis_bestand_) ? basis_inhoud_ : nullptr;
  for (;;) {
    std::shared_ptr<const std::string> gevonden;
    if (SchrijfInvoerSet(f, verwacht, gevonden)) return true;
    FrmMessage->Vul("Invoerset " + rtl::ExtractFileName(f) +
                        " is gewijzigd sinds dit venster hem opende of opsloeg,\r"
                        "door een ander venster of een andere run van het programma.\r\r"
                        "Opslaan vervangt die wijzigingen door de invoer van dit venster.\r"
                        "Toch opslaan ?",
                    FromQString(windowTitle()), "", TlxFrmMessage::kJaOpslaanAlsAnnuleren,
                    TlxFrmMessage::kIconVraag);
    const int r = FrmMessage->ShowModal();
    if (r == rtl::mrYes) {
      // Over what the user was told of; a save made after that is asked about again.
      verwacht = gevonden;
    } else if (r == 4) {
      const std::string huidig = DlgOpslaan.FileName;
      if (DialoogOpslaan()) return true;
      DlgOpslaan.FileName = huidig;
      return false;
    } else {
      return false;
    }
  }
}

bool TlxFrmVimano::SchrijfInvoerSet(const std::string& f,
                                    const std::shared_ptr<const std::string>& verwacht,
                                    std::shared_ptr<const std::string>& gevonden) {
  // A batch at work on the set would calculate what it read and leave this save out, or write
  // its own over it: the save waits until the batch is done with the set.
  rtl::FileLock::Result slot = rtl::FileLock::Result::NotPossible;
  const std::shared_ptr<rtl::FileLock> lock = HoudSetVast(f, slot);
  if (slot == rtl::FileLock::Result::Busy)
    throw rtl::EFileError("Invoerset " + f +
                          " is niet opgeslagen: een andere run van het programma werkt er nu "
                          "mee. Sla hem straks opnieuw op.");
  TVraagList* list = VraagList();
  std::string naam = rtl::ExtractFileName(f);
  naam = naam.substr(0, naam.find('.'));
  if (TVraag* q = list->Vraag(kVraagNaam)) {
    list->SetInvoerAntw(q, naam);
    q->SetToestand(vtBeantwoord);
  }
  ToonBestandInTitel(f);
  const bool gewijzigd = !Ongewijzigd();
  if (AlternatievenBeschikbaar()) SchrijfAlternatieven();
  const bool nieuw = NieuweSet();
  SetNieuweSet(false);
  TSetOpslag opslag;
  if (verwacht != nullptr) {
    // As late as can be: right before the new content takes the file's name.
    opslag.VoorVervangen = [&] {
      std::shared_ptr<const std::string> nu;
      // A file gone or unreadable holds no save to lose; the save itself says what fails.
      if (!NietMeerGelezen(f, verwacht, &nu).empty() && nu != nullptr) {
        gevonden = std::move(nu);
        throw EldersOpgeslagen{};
      }
    };
  }
  try {
    list->WriteInvoerSetNaEvaluatie(f, &opslag);
  } catch (const EldersOpgeslagen&) {
    SetNieuweSet(nieuw);
    return false;
  }
  DlgOpslaan.FileName = f;
  ZetBasis(f, opslag.Geschreven);
  // The alternatives made from the old answers would be set beside a plan they do not belong to.
  if (gewijzigd && Tag != 1 && !BatchBezig()) VerwijderOudeAlternatieven(f);
  SetOngewijzigd(true);
  if (!Alternatieven) FhmBestandHistorie->VoegBestandToe(f);
  return true;
}

void TlxFrmVimano::VerwijderOudeAlternatieven(const std::string& f) {
  const std::string map = rtl::ChangeFileExt(f, "") + "/";
  VerwijderMap(map);
  // What was made there is gone: it is neither calculated nor taken for made already.
  for (int i = Rekensets->Count() - 1; i >= 0; --i) {
    const std::string& job = (*Rekensets)[i];
    if (rtl::ExtractFilePath(job) == map && !rtl::FileExists(job)) Rekensets->Delete(i);
  }
  Verwerkt.clear();
  VulLblnAlt(0);
}

std::string TlxFrmVimano::KiesBestand(std::string map, std::string naam) {
  for (;;) {
    const std::string gekozen =
        KiesOpslaan ? KiesOpslaan(map, naam) : StandaardKiesOpslaan(this, map, naam);
    if (gekozen.empty()) return {};
    map = rtl::ExtractFilePath(gekozen);
    naam = rtl::ExtractFileName(gekozen);
    Map = map;
    std::string fout;
    if (ZelfdeMap(map, rtl::ProgramFolder())) {
      fout =
          "Invoersets mogen niet opgeslagen worden in de directory \r"
          " waar de programmatuur ge\xEFnstalleerd is!";
    } else if (EigenExtensie(gekozen) || IsTekstExport(gekozen)) {
      // The job, the results, the log or a report of the set would overwrite it.
      fout = "Invoersets mogen niet de extensie " + rtl::ExtractFileExt(gekozen) +
             " hebben; die gebruikt het programma voor zijn eigen bestanden.";
    } else {
      return gekozen;
    }
    FrmMessage->Vul(fout, "Fout", "", TlxFrmMessage::kOk, TlxFrmMessage::kIconFout);
    FrmMessage->ShowModal();
  }
}

bool TlxFrmVimano::DialoogOpslaan() {
  if (PaginaChooser().items.empty()) return false;
  const std::string& huidig = DlgOpslaan.FileName;
  const std::string gekozen = KiesBestand(huidig.empty() ? Map : rtl::ExtractFilePath(huidig),
                                          rtl::ExtractFileName(huidig));
  if (gekozen.empty()) {
    DlgOpslaan.FileName.clear();
    return false;
  }
  return OpslaanInvoerSet(gekozen);
}

void TlxFrmVimano::MitNieuwClick() { NieuweInvoerSet(); }

void TlxFrmVimano::MitOpenenClick() {
  for (;;) {
    std::string f;
    if (KiesOpenen) {
      f = KiesOpenen();
    } else {
      DlgOpenen.InitialDir = Map;
      if (DlgOpenen.Execute(this)) f = DlgOpenen.FileName;
    }
    if (f.empty()) return;
    Map = rtl::ExtractFilePath(f);
    if (!EigenExtensieGemeld(f)) {
      OpenInvoerSetEnControleer(f);
      return;
    }
  }
}

bool TlxFrmVimano::EigenExtensieGemeld(const std::string& f) {
  if (!EigenExtensie(f)) return false;
  FrmMessage->Vul("Bestanden met de extensie " + rtl::ExtractFileExt(f) +
                      " maakt het programma zelf; het zijn geen invoersets.",
                  "Fout", "", TlxFrmMessage::kOk, TlxFrmMessage::kIconFout);
  FrmMessage->ShowModal();
  return true;
}

void TlxFrmVimano::FhmBestandHistorieClick(const std::string& bestand) {
  if (VraagOpslaan(TlxFrmMessage::kJaNeeAnnuleren) && rtl::FileExists(bestand))
    OpenInvoerSetEnControleer(bestand);
}

void TlxFrmVimano::MitOpslaanClick() {
  if (!EditorAkkoord() || PaginaChooser().items.empty() || Ongewijzigd()) return;
  if (OnNameInvoerSet) {
    OpslaanInvoerSet(OnNameInvoerSet(VraagList()));
  } else if (!DlgOpslaan.FileName.empty()) {
    // The dialog with the current name; Annuleren keeps the name.
    const std::string huidig = DlgOpslaan.FileName;
    if (!DialoogOpslaan()) DlgOpslaan.FileName = huidig;
  } else {
    DialoogOpslaan();
  }
}

void TlxFrmVimano::MitOpslaanalsClick() {
  if (EditorAkkoord()) DialoogOpslaan();
}

void TlxFrmVimano::MitVimanosluitenClick() { done(1); }

void TlxFrmVimano::MitAfsluitenClick() { done(3); }

void TlxFrmVimano::BtnMaakJobClick() {
  if (!EditorAkkoord() || JobGeweigerd()) return;
  const std::string gekozen = KiesBestand(Map, rtl::ExtractFileName(DlgOpslaan.FileName));
  if (gekozen.empty() || !OpslaanInvoerSet(gekozen)) return;
  const std::string job = rtl::ChangeFileExt(gekozen, ".job");
  VraagList()->WriteJob(job);
  NeemJob(job, false);
}

void TlxFrmVimano::MitSluitenenrekenenClick() {
  struct ZonderMarker {
    TlxFrmVimano* w;
    ~ZonderMarker() { w->Alternatieven = false; }
  };
  // Refused before the question to save: the set may still be saved as it stands.
  if (PaginaChooser().items.empty() || !EditorAkkoord() || JobGeweigerd() ||
      !VraagOpslaan(TlxFrmMessage::kJaAnnuleren)) {
    Alternatieven = false;
    return;
  }
  if (AutoBestand) {
    const std::string job = InMap("invoer.job");
    VraagList()->WriteJob(job);
    NeemJob(job, true);
    InputWindow::SetOngewijzigd(true);
    done(1);
    return;
  }
  ZonderMarker zonder{this};
  if (!Verwerkt.empty()) {
    // The basis set's job entered Rekensets when the first alternative button was used.
    if (NieuweSet() && MagTerugschrijven(DlgOpslaan.FileName) &&
        !OpslaanInvoerSet(DlgOpslaan.FileName))
      return;
    // The jobs made stay for the host: closing must not take them for a cancelled run.
    Alternatieven = false;
    done(1);
    return;
  }
  if (AantalAlternatieven(true) > 0) {
    FrmMessage->Vul("Er zijn geen extra sets gemaakt. Alleen de basisset wordt doorgerekend.",
                    "OVAR Vendel", "", TlxFrmMessage::kOkAnnuleren, TlxFrmMessage::kIconInfo);
    if (FrmMessage->ShowModal() != rtl::mrOk) return;
    if (NieuweSet() && MagTerugschrijven(DlgOpslaan.FileName) &&
        !OpslaanInvoerSet(DlgOpslaan.FileName))
      return;
    Alternatieven = false;
    done(1);
    return;
  }
  std::string set = DlgOpslaan.FileName;
  if (set.empty()) set = InMap("invoer.dat");
  Map = rtl::ExtractFilePath(set);
  const std::string job = rtl::ChangeFileExt(set, ".job");
  VraagList()->WriteJob(job);
  NeemJob(job, true);
  done(1);
}

bool TlxFrmVimano::FormCloseQuery(int result) {
  // Ask first: the jobs go only when the window really closes.
  if (!VraagOpslaan(TlxFrmMessage::kJaNeeAnnuleren) || !WisVanaf(1, true)) return false;
  if ((result == 2 || Alternatieven) && Rekensets->Count() > 0) {
    for (int i = Rekensets->Count() - 1; i >= 0; --i) rtl::DeleteFile((*Rekensets)[i]);
    if (!DlgOpslaan.FileName.empty())
      VerwijderMap(rtl::ChangeFileExt(DlgOpslaan.FileName, "") + "/");
    Rekensets->Clear();
  }
  return true;
}

bool TlxFrmVimano::KeyChordMaakJob(QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  if (key->key() != Qt::Key_I ||
      mods != (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
    return false;
  if (AlternatievenBeschikbaar()) return false;
  const bool tonen = BtnMaakJob->isHidden();
  BtnMaakJob->setVisible(tonen);
  if (tonen) BtnMaakJob->setEnabled(BtnSluitEnReken->isEnabled());
  PlaatsRechtsKnoppen();
  return true;
}

}  // namespace input
