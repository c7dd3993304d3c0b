#include "input/ui/lx_vimano.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QWidget>
#include <cctype>
#include <filesystem>
#include <map>

#include "base/forms/qt_text.h"
#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/format_settings.h"
#include "base/rtl/inifile.h"
#include "base/rtl/textfile.h"
#include "input/engine/lookup_database.h"
#include "input/engine/lx_alt_map.h"
#include "input/engine/lx_opzoek_controle.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_vraag.h"
#include "input/ui/lx_frm_auto_vimano.h"

using forms::FromQString;
using forms::ToQString;

namespace input {

namespace {

// A display a person can see: the offscreen and minimal platforms have none.
bool HeeftScherm() {
  const QString p = QGuiApplication::platformName();
  return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

// A help text names the program's version when its first point has a digit on both sides.
bool IsVersie(const std::string& tekst) {
  const size_t punt = tekst.find('.');
  return punt != std::string::npos && punt > 0 && punt + 1 < tekst.size() &&
         std::isdigit(static_cast<unsigned char>(tekst[punt - 1])) != 0 &&
         std::isdigit(static_cast<unsigned char>(tekst[punt + 1])) != 0;
}

// Removes what saves of the set f and of the files made from it left behind when a run was
// killed while writing them; `resten` holds what each folder had.
void RuimRestenOp(const std::string& f, std::map<std::string, rtl::SaveLeftovers>& resten) {
  std::vector<std::string> bestanden{f};
  for (const char* ext : {".job", ".qdm", ".log", ".err", ".pdf"})
    bestanden.push_back(rtl::ChangeFileExt(f, ext));
  // A set that is a link is written back beside the file it points to.
  std::error_code ec;
  const std::filesystem::path doel = std::filesystem::canonical(rtl::ToPath(f), ec);
  if (!ec) {
    try {
      if (const std::string pad = rtl::FromPath(doel); pad != f) bestanden.push_back(pad);
    } catch (const rtl::Exception&) {
    }
  }
  for (const std::string& bestand : bestanden) {
    const std::string map = rtl::ExtractFilePath(bestand);
    auto it = resten.find(map);
    if (it == resten.end()) it = resten.emplace(map, rtl::SaveLeftovers(map)).first;
    it->second.Remove(bestand);
  }
}

}  // namespace

TlxVimano::TlxVimano(QWidget* owner)
    : owner_(owner), ownerIsForm_(owner != nullptr && owner->isWindow()) {}

TlxVimano::~TlxVimano() {
  // An embedded window's database goes with the component.
  if (database_ != nullptr && CurrentLookupDatabase() == database_.get())
    SetCurrentLookupDatabase(nullptr);
}

std::string TlxVimano::Caption() const {
  return venster_ != nullptr ? FromQString(venster_->windowTitle()) : caption_;
}

void TlxVimano::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (venster_ != nullptr) venster_->setWindowTitle(ToQString(caption));
}

void TlxVimano::OpenDatabase(const std::string& iniBestand) {
  const rtl::TIniFile ini(iniBestand);
  const std::string sectie = ini.ReadString("Gebruik", "Applicatie", "Vimano");
  // Driver, session and login have no counterpart here; a password is never read.
  std::string map = ini.ReadString(sectie + "_Params", "Path", "");
  if (map.empty()) map = Tabellen;
  if (!map.empty() && map.front() != '/') map = rtl::ProgramFolder() + map;
  database_ = std::make_unique<LookupDatabase>(rtl::IncludeTrailingPathDelimiter(map) +
                                               kLookupDatabaseFile);
  SetCurrentLookupDatabase(database_.get());
}

void TlxVimano::ZoekFrwVersie() {
  TProgramma* programma = venster_->Programma();
  if (programma == nullptr || programma->LHelp() == nullptr) return;
  THelpList* help = programma->LHelp();
  // The first text is always looked at: a version left by an earlier run gives way to it.
  for (int i = 1; i <= help->Count() && (i == 1 || FrwVersie.empty()); ++i) {
    THelp* h = help->Help(i);
    if (h != nullptr && IsVersie(h->Tekst())) FrwVersie = h->Tekst();
  }
}

void TlxVimano::Execute(QWidget* aParent) {
  OnderdrukSchermen = AutoRun;
  // The results belong to this run even when it cannot start.
  Resultaten.clear();
  for (const std::string* f : {&Netwerk, &Vragen})
    if (!rtl::FileExists(*f)) throw rtl::EFileError("Bestand " + *f + " niet gevonden");
  try {
    QCoreApplication::processEvents();
    Meldingen.Clear();
    Rekensets.Clear();
    afbreken_ = false;

    const std::string iniBestand = rtl::FindProgramFile("marbo.ini");
    OpenDatabase(iniBestand);

    venster_ = new TlxFrmVimano(aParent);
    SetInvoerScherm(venster_);
    venster_->Vimano = this;
    venster_->Rekensets = &Rekensets;
    venster_->AutoBestand = AutoBestand;
    venster_->OnderdrukSchermen = OnderdrukSchermen;
    venster_->SetAutoRun(AutoRun);
    venster_->AlternatievenAan = Alternatieven;
    venster_->SetAutoInvoerSetsAanwezig(AutoInvoerSets.Count() > 0);
    // The window starts in the set's folder, else in the folder the program was started in.
    venster_->Map =
        !InvoerSet.empty() && !rtl::ExtractFilePath(InvoerSet).empty()
            ? rtl::ExtractFilePath(InvoerSet)
            : rtl::IncludeTrailingPathDelimiter(rtl::FromPath(std::filesystem::current_path()));
    // A new window starts with its own caption: a second run does not repeat the owner's.
    if (ownerIsForm_) SetCaption(FromQString(owner_->windowTitle()) + "   " + Caption());

    TlxFrmVimano* w = venster_;
    if (OnCompleted)
      w->OnCompleted = [this, w](TVraagList* l, eVimanoStatus& s) { OnCompleted(w, l, s); };
    if (OnAttentie) w->OnAttentie = [this, w](TVraag* v, eVimanoStatus& s) { OnAttentie(w, v, s); };
    if (OnGetValues)
      w->OnGetValues = [this, w](TVraagList* l, eVimanoStatus& s) { OnGetValues(w, l, s); };
    if (OnNameInvoerSet)
      w->OnNameInvoerSet = [this, w](TVraagList* l) { return OnNameInvoerSet(w, l); };
    if (OnDisplayAntw) {
      w->OnDisplayAntw = [this, w](TVraag* v, std::string& t) {
        eVimanoStatus s = vsStandaard;
        OnDisplayAntw(w, v, t, s);
      };
    }

    {
      const rtl::TIniFile ini(iniBestand);
      rtl::FormatSettings().TwoDigitYearCenturyWindow = ini.ReadInteger(
          "Gebruik", "TwoDigitYearCenturyWindow", rtl::FormatSettings().TwoDigitYearCenturyWindow);
      venster_->LeesInstellingen(ini);
    }
    venster_->LaadProgramma(Vragen, Netwerk);
    // A database without what the program looks up would empty the sets read with it.
    if (venster_->Programma() != nullptr)
      ControleerOpzoekDatabase(*venster_->Programma(), *database_);
    ZoekFrwVersie();
    if (OnVensterKlaar) OnVensterKlaar(*venster_);

    if (AutoInvoerSets.Count() > 0 && AutoInvoerSets[0] != kAltMarker) {
      OnbewaakteRun();
    } else {
      InteractieveRun(aParent);
    }
  } catch (...) {
    Opruimen(aParent);
    throw;
  }
  Opruimen(aParent);
}

void TlxVimano::Opruimen(QWidget* aParent) {
  if (aParent == nullptr && venster_ != nullptr) {
    if (&InvoerScherm() == venster_) SetInvoerScherm(nullptr);
    delete venster_;
    venster_ = nullptr;
  }
  // An embedded window keeps working after Execute: its database stays with it.
  if (aParent == nullptr && database_ != nullptr) {
    if (CurrentLookupDatabase() == database_.get()) SetCurrentLookupDatabase(nullptr);
    database_.reset();
  }
}

void TlxVimano::OnbewaakteRun() {
  venster_->SetBatchBezig(true);
  auto* batch = new TlxFrmAutoVimano(venster_);
  venster_->FrmAutoVimano = batch;
  QObject::connect(batch->BtnAnnuleer, &QPushButton::clicked, batch, [this] { afbreken_ = true; });
  struct Herstel {
    TlxVimano* c;
    TlxFrmAutoVimano* batch;
    ~Herstel() {
      if (c->ownerIsForm_) c->owner_->setEnabled(true);
      batch->hide();
      c->venster_->FrmAutoVimano = nullptr;
    }
  } herstel{this, batch};
  if (ownerIsForm_) owner_->setEnabled(false);
  if (!OnderdrukSchermen && HeeftScherm()) batch->show();

  TJobHerkomst herkomst;
  // Per folder, the leftovers of saves a killed run never ended, looked for once.
  std::map<std::string, rtl::SaveLeftovers> resten;
  Resultaten.reserve(static_cast<size_t>(AutoInvoerSets.Count()));
  for (int i = 0; i < AutoInvoerSets.Count(); ++i) {
    const std::string f = AutoInvoerSets[i];
    if (afbreken_) {
      Resultaten.push_back({f, TSetUitkomst::Mislukt, "de verwerking is afgebroken"});
      Meld(UitkomstTekst(Resultaten.back()));
      continue;
    }
    // Another run at work on the set would have its files changed or removed under it.
    rtl::FileLock::Result slot = rtl::FileLock::Result::NotPossible;
    if (auto lock = HoudSetVast(f, slot)) sloten_.push_back(lock);
    if (slot == rtl::FileLock::Result::Busy) {
      Resultaten.push_back({f,
                            TSetUitkomst::Mislukt,
                            "een andere run van het programma werkt met deze set; hij is niet "
                            "aangeraakt",
                            {}});
      Meld(UitkomstTekst(Resultaten.back()));
      continue;
    }
    if (slot == rtl::FileLock::Result::Held) RuimRestenOp(f, resten);
    batch->WisRegels();
    batch->VoegRegelToe(f);
    const int jobsVoor = Rekensets.Count();
    TSetResultaat r = VerwerkInvoerSet(
        f, *venster_->VragenLijst(), Rekensets,
        [this](const std::string& set) { return OpenSet(set); }, &herkomst);
    const bool jobGemaakt =
        r.Uitkomst == TSetUitkomst::Verwerkt || r.Uitkomst == TSetUitkomst::NietTeruggeschreven;
    if (!jobGemaakt) {
      // Refused as a whole, the set is left as it was: nothing its reading put in place of
      // an answer was taken, so its refusal alone is said.
      batch->WisRegels();
      batch->VoegRegelToe(f);
    }
    if (r.Uitkomst != TSetUitkomst::Verwerkt) batch->VoegRegelToe(UitkomstTekst(r));
    for (std::string& regel : batch->NeemRegels()) Meld(std::move(regel));
    // The alternative sets come after the set's log: their own readings are not logged.
    if (AutoRun && Alternatieven && jobGemaakt) {
      MaakAlternatieven(f, r);
      for (const std::string& fout : r.AltFouten) Meld("Invoerset " + f + ": " + fout);
    }
    // The jobs this set made, its alternatives' included: no later set may take them.
    for (int j = jobsVoor; j < Rekensets.Count(); ++j) herkomst.Neem(Rekensets[j], f);
    Resultaten.push_back(std::move(r));
    QCoreApplication::processEvents();
  }
}

void TlxVimano::Meld(std::string regel) {
  if (OnMelding) {
    OnMelding(regel);
  } else {
    Meldingen.Add(std::move(regel));
  }
}

TSetOpening TlxVimano::OpenSet(const std::string& f) {
  TSetOpening opening;
  opening.Geopend = venster_->OpenInvoerSet(f, false) == TlxFrmVimano::TOpenUitkomst::Geopend;
  opening.Lezing = venster_->Lezing();
  opening.WaardenGeleverd = venster_->WaardenGeleverd();
  return opening;
}

void TlxVimano::MaakAlternatieven(const std::string& f, TSetResultaat& r) {
  VerwijderMap(rtl::ChangeFileExt(f, "") + "/");
  venster_->AltFouten.clear();
  venster_->MaakAlleAlternatieven();
  r.AltFouten = venster_->AltFouten;
}

void TlxVimano::InteractieveRun(QWidget* aParent) {
  venster_->OpenInvoerSet(InvoerSet, false);
  if (!ownerIsForm_) return;
  struct Herstel {
    TlxVimano* c;
    ~Herstel() {
      TlxFrmVimano* w = c->venster_;
      QWidget* o = c->owner_;
      if (w == nullptr) return;
      if (w->windowState() == Qt::WindowNoState) o->setGeometry(w->geometry());
      o->setWindowState(w->windowState());
      o->show();
    }
  } herstel{this};
  if (owner_->windowState() != Qt::WindowNoState) {
    venster_->setWindowState(owner_->windowState());
  } else {
    venster_->setGeometry(owner_->geometry());
  }
  owner_->hide();
  if (aParent == nullptr) {
    if (venster_->exec() == 3) owner_->close();
  } else {
    venster_->show();
  }
}

}  // namespace input
