#include "model/calc/rekenset.h"

#include <cstdio>
#include <exception>

#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"
#include "model/calc/bedrijf.h"
#include "model/calc/dzm_g.h"
#include "model/calc/identificatie.h"
#include "model/calc/rekenvenster.h"
#include "model/job/leesjob.h"
#include "model/output/uitvoer_inhoud.h"
#include "model/output/uitvoer_ravlon.h"

namespace dzm {

namespace {

TLeesjobMaker& LeesjobMaker() {
  static TLeesjobMaker maker;
  return maker;
}

TWeergaveMaker& WeergaveMaker() {
  static TWeergaveMaker maker;
  return maker;
}

std::unique_ptr<TRekenVensterWeergave> MaakWeergave() {
  if (WeergaveMaker()) return WeergaveMaker()();
  return MaakStilleWeergave();
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

char EersteLetter(const std::string& aktie) {
  return aktie.empty() ? '\0' : Upper(aktie.substr(0, 1))[0];
}

void VerwerkBerichten() {
  if (Dzm_g::RekenVenster) Dzm_g::RekenVenster->VerwerkBerichten();
}

// A message that has no window to go to (a run that could not start).
void MeldBuitenVenster(const std::string& regel) { std::fprintf(stderr, "%s\n", regel.c_str()); }

// Writes the error file of a run that ends before its progress window exists, so that the
// host always finds one beside an empty result. When it cannot be saved, the lines with why go
// to `nietOpgeslagen`.
void SchrijfFoutbestand(const std::string& jobFile, const std::vector<std::string>& regels,
                        std::vector<std::string>* nietOpgeslagen) {
  if (rtl::ExtractFileName(jobFile).empty()) {
    // No job named: there is no file to put the error beside.
    for (const auto& r : regels) MeldBuitenVenster(r);
    return;
  }
  std::string pad = rtl::ChangeFileExt(jobFile, ".err");
  try {
    rtl::WriteTextLines(pad, regels, rtl::Durability::Derived);
  } catch (const std::exception& e) {
    MeldBuitenVenster(e.what());
    for (const auto& r : regels) MeldBuitenVenster(r);
    if (nietOpgeslagen) {
      *nietOpgeslagen = regels;
      nietOpgeslagen->push_back(e.what());
    }
  }
}

// Deletes an output set; true when none is left (none was there is fine, a folder of that name
// is not deleted and not reported either).
bool VerwijderUitvoerSet(const std::string& pad) {
  return rtl::DeleteFile(pad) || !rtl::FileExists(pad);
}

std::string Deelkop(const TLeesjob& j, const TRosevlees& r) {
  if (j.ProgrammaOfDeel != "DEEL") return "(--- DZM-" + r.SoortKalf + "-UITBETSYS ---)";
  if (j.Deelprogramma == "VOED") return "(--- DEEL-VOED ---)";
  if (j.Deelprogramma == "HUIS") return "(--- DEEL-HUISV ---)";
  if (j.Deelprogramma == "ARBEID") return "(--- DEEL-ARBEID ---)";
  return "(--- DEEL-DZM ---)";
}

}  // namespace

void ZetLeesjobMaker(TLeesjobMaker maker) { LeesjobMaker() = std::move(maker); }

void ZetWeergaveMaker(TWeergaveMaker maker) { WeergaveMaker() = std::move(maker); }

void Foutmelding(const std::string& Regel) {
  if (Dzm_g::RekenVenster)
    Dzm_g::RekenVenster->MeldFout(Regel);
  else
    MeldBuitenVenster(Regel);
}

void Voortgangsmelding(const std::string& Regel) {
  if (Dzm_g::RekenVenster) Dzm_g::RekenVenster->Meld(Regel);
}

void ZetNaamVersie(const std::string& Naam, const std::string& Versie) {
  if (Dzm_g::RekenVenster) Dzm_g::RekenVenster->ZetNaamVersie(Naam, Versie);
}

void MaakRekenVenster() {
  Dzm_g::AutoRun = LeesProgGegeven("AUTORUN", false);
  Dzm_g::ExeDir = Upper(rtl::ProgramFolder());
  Dzm_g::RekenVenster.reset();
  Dzm_g::RekenVenster = std::make_unique<TFrmRekenVenster>(MaakWeergave());
  if (!Dzm_g::Batch && !Dzm_g::AutoRun) Dzm_g::RekenVenster->ZetZichtbaar(true);
  VerwerkBerichten();
  std::string versie = Identificatie(idVolledig);
  size_t pos = versie.find(" -");
  if (pos != std::string::npos) versie.insert(pos, " ");
  Dzm_g::VersieTekst = versie;
  ZetNaamVersie(Upper(Identificatie(idProgNaam)), Dzm_g::VersieTekst);
}

void FormulierAktie(const std::string& Aktie) {
  TFrmRekenVenster* v = Dzm_g::RekenVenster.get();
  switch (EersteLetter(Aktie)) {
    case 'C':
      break;
    case 'I':
      if (v) {
        v->FoutOpgetreden = false;
        v->WisVoortgang();
        v->ZetKnop(true, "Annuleer");
        v->ZetCursorPijl();
        v->VerwerkBerichten();
      }
      break;
    case 'R':
      if (v) {
        v->ZetSchermCursorStandaard();
        // Only a person at a display can press "Sluiten": without one the run never waits.
        bool magWachten = !Dzm_g::Batch && v->Interactief();
        v->Wachten = magWachten && (v->FoutOpgetreden || v->Afgebroken);
        if (v->Wachten) {
          v->ZetKnop(true, "Sluiten");
        } else {
          v->VerwerkBerichten();
          if (magWachten) v->Pauzeer();
        }
        while (v->Wachten) v->WachtOpBericht();
        Dzm_g::RekenVenster.reset();
      }
      break;
    default:
      rtl::Messages().MessageDlg("Onbekende aktie voor formulieren : " + Aktie, rtl::mtError,
                                 rtl::mbOK);
      break;
  }
  DzmFormulierAktie(Aktie);
}

void DzmFormulierAktie(const std::string& Aktie) {
  switch (EersteLetter(Aktie)) {
    case 'I':
      if (Dzm_g::RekenVenster) Dzm_g::RekenVenster->ZetZichtbaar(!Dzm_g::AutoRun);
      break;
    case 'C':
    case 'R':
      break;
    default:
      rtl::Messages().MessageDlg("Onbekende aktie voor DZM-formulieren : " + Aktie, rtl::mtError,
                                 rtl::mbOK);
      break;
  }
}

void MaakModel() {
  FormulierAktie("CREATE");
  Dzm_g::Bedrijf.reset();
  Dzm_g::Bedrijf = std::make_unique<TBedrijf>();
  FormulierAktie("INIT");
}

void CleanUpModel() {
  Dzm_g::Bedrijf.reset();
  FormulierAktie("RELEASE");
}

std::string UitvoerDefinitieBestand() {
  const std::string def = rtl::ChangeFileExt(Identificatie(idDataDef), ".DSS");
  return rtl::FindFileInFolder(rtl::ExtractFilePath(def), rtl::ExtractFileName(def));
}

void InitialiseerPlan() {
  const TBedrijf& r = *Dzm_g::Bedrijf;
  if (Dzm_g::RekenVenster) Dzm_g::RekenVenster->ZetNaamInv(r.Naam);
  Voortgangsmelding(r.Naam);
  VerwerkBerichten();
  try {
    Dzm_g::Uitvoer.reset();
    Dzm_g::Uitvoer = std::make_unique<TUitvoerRavlon>(UitvoerDefinitieBestand());
    TUitvoerRavlon& u = *Dzm_g::Uitvoer;
    u.UitvoerBestand = Dzm_g::JobDir + r.Naam + "." + Identificatie(idUitvoerExt);
    const TRosevlees& o = *r.Onderneming;
    u.Deelprogrammas.push_back(Deelkop(*Dzm_g::Leesjob, o));
    if (o.DeelVoeding) u.Deelprogrammas.push_back("(--- VOED ---)");
    if (o.DeelHuisvesting) u.Deelprogrammas.push_back("(--- HUISV ---)");
    if (o.DeelArbeid) u.Deelprogrammas.push_back("(--- ARBEID ---)");
  } catch (const rtl::Exception& e) {
    Foutmelding("Fout bij initialiseren plan");
    Foutmelding(e.Message());
  }
}

void DoorrekenenRekenset(const std::string& JobFile, bool Batch, std::string& OutFile,
                         std::vector<std::string>* NietOpgeslagen) {
  const TInstellingenVanRun instellingen;
  OutFile.clear();
  if (NietOpgeslagen) NietOpgeslagen->clear();
  Dzm_g::JobDir = rtl::ExtractFilePath(JobFile);
  Dzm_g::Batch = Batch;
  const std::string bestandsnaam = rtl::ExtractFileName(JobFile);
  const std::string setnaam = rtl::ChangeFileExt(bestandsnaam, "");
  const std::string inleesFout = "Fout bij het inlezen van rekenset : " + bestandsnaam;
  auto nietVerder = [](const std::string& n) {
    return "Rekenset " + n + " kan niet verder doorgerekend worden";
  };

  // Before the window exists a failure ends the run at once; the error file still tells why.
  const std::string uitvoerSet = rtl::ChangeFileExt(JobFile, "." + Identificatie(idUitvoerExt));
  const std::string logBestand = rtl::ChangeFileExt(JobFile, ".log");
  const std::string foutBestand = rtl::ChangeFileExt(JobFile, ".err");
  std::vector<std::string> jobRegels;
  try {
    // What an earlier run of this job left goes with its output set: a progress file beside
    // the job is of this run, or there is none. The progress file goes first: a run killed in
    // between leaves an old output set without its progress file, never a progress file that
    // says all went well beside no output set.
    for (const std::string& eerder : {logBestand, uitvoerSet, foutBestand})
      if (!VerwijderUitvoerSet(eerder))
        throw rtl::EFileError("Kan " + eerder + " niet verwijderen.");
    jobRegels = rtl::ReadTextLines(JobFile);
  } catch (const std::exception& e) {
    SchrijfFoutbestand(JobFile, {inleesFout, e.what(), "", nietVerder(setnaam)}, NietOpgeslagen);
    return;
  }

  bool gestart = false;
  try {
    MaakRekenVenster();
    gestart = true;
  } catch (const std::exception& e) {
    if (!Dzm_g::RekenVenster) {
      SchrijfFoutbestand(JobFile, {e.what(), "", nietVerder(setnaam)}, NietOpgeslagen);
      return;
    }
    Foutmelding(e.what());
  }

  if (gestart) {
    try {
      Dzm_g::Leesjob = LeesjobMaker() ? LeesjobMaker()(std::move(jobRegels))
                                      : std::make_unique<TLeesjob>(std::move(jobRegels));
      Dzm_g::Leesjob->Naam = setnaam;
      if (!Dzm_g::Leesjob->LeesJob() || !Dzm_g::Bedrijf) {
        // A job that builds no model root cannot be calculated either.
        Foutmelding(inleesFout);
      } else {
        InitialiseerPlan();
        MaakUitvoer1();
        Dzm_g::Leesjob.reset();
        Dzm_g::Bedrijf->Bereken();
        MaakUitvoer2();
      }
    } catch (const std::exception& e) {
      // Reported, so that the run cannot end as if it went well.
      OutFile.clear();
      Foutmelding(e.what());
    } catch (...) {
      OutFile.clear();
      Foutmelding("Onbekende fout");
    }
  }
  Dzm_g::Leesjob.reset();
  // The window of this run may have been released by a job that asked for it.
  TFrmRekenVenster* venster = Dzm_g::RekenVenster.get();

  // The output set is written whatever the flags (a set the run does not keep is deleted
  // below), and before the result lines, which must not call a run good whose set was lost.
  if (Dzm_g::Uitvoer) {
    try {
      Dzm_g::Uitvoer->Opslaan();
    } catch (const std::exception& e) {
      Foutmelding(e.what());
    }
    Dzm_g::Uitvoer.reset();
  }

  // Result lines.
  const std::string n = Dzm_g::Bedrijf ? Dzm_g::Bedrijf->Naam : setnaam;
  if (!venster || venster->FoutOpgetreden) {
    OutFile.clear();
    if (venster) {
      venster->Meld("");
      venster->MeldFout(nietVerder(n));
      venster->ZetZichtbaar(true);
    }
  } else if (venster->Afgebroken) {
    OutFile.clear();
    venster->Meld("Rekenset " + n + " is afgebroken");
    venster->ZetKnop(false, venster->BtnSluitenTekst());
  } else {
    OutFile = Dzm_g::Bedrijf && Dzm_g::Bedrijf->Bewaren ? uitvoerSet : std::string();
    venster->Meld("");
    venster->Meld("Rekenset " + n + " is goed gegaan");
    venster->ZetKnop(false, venster->BtnSluitenTekst());
  }

  const std::string voortgang = OutFile.empty() ? foutBestand : logBestand;
  std::vector<std::string> regels;
  if (venster) regels = venster->LstVoortgang();
  if (OutFile.empty()) VerwijderUitvoerSet(uitvoerSet);
  try {
    // Made again by the next run of the job, as the output set is.
    rtl::WriteTextLines(voortgang, regels, rtl::Durability::Derived);
  } catch (const std::exception& e) {
    const std::string fout = e.what();
    Foutmelding(fout);
    if (!venster) MeldBuitenVenster(fout);
    // The host tells the user why the file is missing: from the error file, which then keeps
    // the progress, or, when that cannot be saved either (a full disk), from these lines.
    regels.push_back(fout);
    bool bewaard = false;
    if (!OutFile.empty()) {
      try {
        rtl::WriteTextLines(foutBestand, regels, rtl::Durability::Derived);
        bewaard = true;
      } catch (const std::exception& e2) {
        regels.push_back(e2.what());
      }
    }
    if (!bewaard && NietOpgeslagen) *NietOpgeslagen = regels;
  }

  if (Dzm_g::Bedrijf && Dzm_g::Bedrijf->ModelBewaren) {
    if (Dzm_g::RekenVenster) Dzm_g::RekenVenster->ZetZichtbaar(false);
  } else {
    CleanUpModel();
  }
}

}  // namespace dzm
