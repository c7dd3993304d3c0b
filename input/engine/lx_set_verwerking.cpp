#include "input/engine/lx_set_verwerking.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "base/framework/zlk_csv_string.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/textfile.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_vraag.h"

namespace input {

bool EigenExtensie(const std::string& naam) {
  const std::string ext = rtl::casefold::LowerCase(rtl::ExtractFileExt(naam));
  for (const char* eigen : {".job", ".qdm", ".log", ".err", ".pdf"})
    if (ext == eigen) return true;
  return false;
}

namespace {

namespace fs = std::filesystem;

// The path as the system resolves it, so that two names of one file compare equal.
std::string VolledigPad(const std::string& pad) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(rtl::ToPath(pad), ec);
  return ec ? pad : p.string();
}

// Whether the file's permission bits let the user running the program write it (whatever an
// administrator may do regardless).
bool MagSchrijven(const fs::path& bestand) {
  struct stat st {};
  if (::stat(bestand.c_str(), &st) != 0) return true;  // the save itself will say why
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
  if (st.st_gid == ::getegid()) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

// Page code and question code of the question at list position `positie`.
std::string VraagNaam(const TVraagList& list, int positie) {
  const TVraag* q = list.Vraag(positie);
  if (q == nullptr) return std::to_string(positie);
  const TPagina* page = q->GetPagina();
  return (page != nullptr ? zlk::TrimBlanks(page->Naam()) + " " : std::string()) +
         zlk::TrimBlanks(q->Naam());
}

// The value the set's line gave the question, blanks trimmed.
std::string GegevenWaarde(const TVraag& q) {
  const std::string& regel = q.InvoerRegel();
  if (regel.find('\t') != std::string::npos)
    return zlk::TrimBlanks(zlk::TCsvString(regel, '\t').GetField(3));
  return zlk::TrimBlanks(regel.size() > 16 ? regel.substr(16, 7) : std::string());
}

// A question whose answer the set does not decide: it took its default for want of an answer,
// or the set's answer was not allowed and a bound or the default took its place.
bool NietUitSet(const TVraagList& list, int i, const TVraag& q) {
  return q.StandaardZonderInvoer() || (q.VervangenDoorBlok() && list.UitSetGelezen(i));
}

// What took the place of the set's answer, as the line names it.
std::string VervangenDoor(const TVraag& q) {
  if (q.StandaardZonderInvoer()) return "standaardwaarde";
  switch (q.Toestand()) {
    case vtMinimum:
      return "minimum";
    case vtMaximum:
      return "maximum";
    case vtStandaard:
      return "standaardwaarde";
    default:
      return "vervangende waarde";
  }
}

// Answers the set held that writing it back leaves out, since the question is no longer asked
// (nor suppressed: those have no line either) and a question whose answer the set does not
// decide (a default for want of an answer, a bound or default for one not allowed) decides,
// through the tests of its blocks, whether it is asked. Such a value would go against what the
// set says. Empty when there are none; else the reason.
std::string VervallenDoorStandaard(const TVraagList& list) {
  const int n = list.Count() - 1;  // the end marker is never evaluated
  const int geevalueerd = std::min(list.Geevalueerd(), n);
  // The questions the set does not decide, and per question those of them that govern it.
  std::vector<std::set<int>> bronnen(static_cast<size_t>(n) + 1);
  bool zonder = false;
  for (int i = 1; i <= geevalueerd; ++i) {
    if (const TVraag* q = list.Vraag(i); q != nullptr && NietUitSet(list, i, *q)) {
      bronnen[static_cast<size_t>(i)].insert(i);
      zonder = true;
    }
  }
  if (!zonder) return {};
  // Tests may look ahead as well as back: go on until nothing is added.
  for (bool meer = true; meer;) {
    meer = false;
    for (int i = 1; i <= n; ++i) {
      const TVraag* q = list.Vraag(i);
      if (q == nullptr || q->LAntwBlok() == nullptr) continue;
      std::set<int>& eigen = bronnen[static_cast<size_t>(i)];
      for (int b = 0; b < q->LAntwBlok()->Count(); ++b) {
        const TAntwBlok* blok = q->LAntwBlok()->Blok(b);
        if (blok == nullptr || blok->LTestVerw() == nullptr) continue;
        for (int t = 0; t < blok->LTestVerw()->Count(); ++t) {
          const TTestVerw* verw = blok->LTestVerw()->TestVerw(t);
          const TVraag* getest = verw != nullptr ? verw->GetTestVraag() : nullptr;
          const int j = getest != nullptr ? getest->GetOID() : 0;
          if (j < 1 || j > n || j == i) continue;
          for (int bron : bronnen[static_cast<size_t>(j)]) meer |= eigen.insert(bron).second;
        }
      }
    }
  }
  std::set<int> oorzaken;
  std::vector<int> vervallen;
  for (int i = 1; i <= geevalueerd; ++i) {
    const TVraag* q = list.Vraag(i);
    if (q == nullptr || !list.UitSetGelezen(i) || NietUitSet(list, i, *q)) continue;
    const uint8_t t = q->Toestand();
    if (t == vtBeantwoord || t == vtMaximum || t == vtMinimum || t == vtStandaard) continue;
    if (bronnen[static_cast<size_t>(i)].empty()) continue;
    vervallen.push_back(i);
    oorzaken.insert(bronnen[static_cast<size_t>(i)].begin(), bronnen[static_cast<size_t>(i)].end());
  }
  if (vervallen.empty()) return {};

  std::string reden;
  bool alleenStandaard = true;
  for (int i : oorzaken) {
    const TVraag* q = list.Vraag(i);
    if (!reden.empty()) reden += "; ";
    reden += "vraag " + VraagNaam(list, i) + ": ";
    if (q->StandaardZonderInvoer()) {
      reden += std::string("de set geeft geen ") + (list.UitSetGelezen(i) ? "bruikbaar " : "") +
               "antwoord";
    } else {
      reden += "het antwoord \"" + GegevenWaarde(*q) + "\" is niet toegestaan";
      alleenStandaard = alleenStandaard && VervangenDoor(*q) == "standaardwaarde";
    }
    if (oorzaken.size() > 1) reden += " (" + VervangenDoor(*q) + " \"" + q->GetAntwText() + "\")";
  }
  if (oorzaken.size() > 1) {
    reden += alleenStandaard ? "; die standaardwaarden zouden " : "; die waarden zouden ";
  } else {
    const TVraag* q = list.Vraag(*oorzaken.begin());
    reden += "; " + std::string(VervangenDoor(*q) == "standaardwaarde" ? "de " : "het ") +
             VervangenDoor(*q) + " \"" + q->GetAntwText() + "\" zou ";
  }
  const size_t aantal = vervallen.size();
  reden += aantal == 1 ? "het antwoord van 1 vraag"
                       : "de antwoorden van " + std::to_string(aantal) + " vragen";
  reden += " laten vervallen (";
  constexpr size_t kGenoemd = 5;
  for (size_t k = 0; k < aantal && k < kGenoemd; ++k)
    reden += (k == 0 ? "" : ", ") + VraagNaam(list, vervallen[k]);
  if (aantal > kGenoemd) reden += " en nog " + std::to_string(aantal - kGenoemd);
  return reden + ")";
}

// Why the set's file is no longer what was read from it; empty when it is.
std::string NietMeerGelezen(const std::string& bestand, const InvoerSetResultaat& lezing) {
  // Without bytes the answers did not come from the file.
  return input::NietMeerGelezen(bestand, lezing.Inhoud);
}

}  // namespace

std::string NietMeerGelezen(const std::string& bestand,
                            const std::shared_ptr<const std::string>& inhoud,
                            std::shared_ptr<const std::string>* nu) {
  if (inhoud == nullptr) return {};
  std::string bytes;
  int err = 0;
  if (!rtl::TryReadFileBytes(rtl::ToPath(bestand), bytes, err))
    return err == ENOENT
               ? "het bestand is weggehaald nadat het gelezen is"
               : "het bestand kan niet opnieuw gelezen worden" + rtl::FileErrorReason(err);
  const bool gewijzigd = bytes != *inhoud;
  if (nu != nullptr) *nu = std::make_shared<const std::string>(std::move(bytes));
  if (gewijzigd) return "het bestand is gewijzigd nadat het gelezen is";
  return {};
}

std::shared_ptr<rtl::FileLock> HoudSetVast(const std::string& f, rtl::FileLock::Result& result) {
  return rtl::FileLock::Hold(rtl::ExtractFilePath(f) + ".marbo.lock",
                             rtl::ExtractFileName(rtl::ChangeFileExt(f, "")), result);
}

void TJobHerkomst::Neem(const std::string& job, const std::string& set) {
  jobs_.try_emplace(VolledigPad(job), set);
}

std::string TJobHerkomst::SetVan(const std::string& job) const {
  const auto it = jobs_.find(VolledigPad(job));
  return it != jobs_.end() ? it->second : std::string();
}

TSetResultaat VerwerkInvoerSet(const std::string& f, TVraagList& list, rtl::TStringList& rekensets,
                               const std::function<TSetOpening(const std::string&)>& open,
                               const TJobHerkomst* herkomst) {
  TSetResultaat r{f, TSetUitkomst::Verwerkt, {}, {}};
  if (!f.empty() && !rtl::FileExists(f)) {
    // Not there, or something else than a file: say which.
    std::error_code ec;
    const fs::file_status status = fs::status(rtl::ToPath(f), ec);
    if (ec == std::errc::filename_too_long) {
      r.Uitkomst = TSetUitkomst::Beschadigd;
      r.Reden = "de naam is te lang";
      return r;
    }
    if (!ec && fs::is_directory(status)) {
      r.Uitkomst = TSetUitkomst::Beschadigd;
      r.Reden = "het is een map, geen invoerset";
      return r;
    }
  }
  if (f.empty() || !rtl::FileExists(f)) {
    r.Uitkomst = TSetUitkomst::Ontbreekt;
    r.Reden = "bestand niet gevonden";
    return r;
  }
  // Its own job, results or log would overwrite the set.
  if (EigenExtensie(f)) {
    r.Uitkomst = TSetUitkomst::Beschadigd;
    r.Reden = "de extensie " + rtl::ExtractFileExt(f) + " is voor bestanden van het programma";
    return r;
  }
  const std::string job = rtl::ChangeFileExt(f, ".job");
  if (herkomst != nullptr) {
    if (const std::string eerder = herkomst->SetVan(job); !eerder.empty()) {
      r.Uitkomst = TSetUitkomst::Mislukt;
      r.Reden = "de job " + job + " en de uitvoerset " + rtl::ChangeFileExt(f, ".qdm") +
                " zouden die van invoerset " + eerder +
                " overschrijven; geef een van beide een andere naam";
      return r;
    }
  }
  TSetOpening opening;
  try {
    opening = open(f);
  } catch (const rtl::EFileError& e) {
    r.Uitkomst = TSetUitkomst::Beschadigd;
    r.Reden = e.what();
    return r;
  } catch (const std::exception& e) {
    // A lookup or a calculation that failed: the set may be whole; the run goes on.
    r.Uitkomst = TSetUitkomst::Mislukt;
    r.Reden = e.what();
    return r;
  }
  if (!opening.Geopend) {
    r.Uitkomst = TSetUitkomst::Beschadigd;
    r.Reden = "de set kon niet worden gelezen";
    return r;
  }
  const InvoerSetResultaat& lezing = opening.Lezing;
  if (!opening.WaardenGeleverd) {
    if (!lezing.EodGelezen) {
      r.Uitkomst = TSetUitkomst::Beschadigd;
      r.Reden = "het einde (*EOD) ontbreekt";
      return r;
    }
    if (lezing.Opgeslagen == 0) {
      r.Uitkomst = TSetUitkomst::Beschadigd;
      r.Reden = "er is geen waarde gelezen";
      return r;
    }
    // Calculated with such a default, the plan would not be the one the set describes.
    if (std::string reden = VervallenDoorStandaard(list); !reden.empty()) {
      r.Uitkomst = TSetUitkomst::Mislukt;
      r.Reden = std::move(reden);
      return r;
    }
  }

  // Shares that are no ration (a phase's not adding up to 100 %) give a plan the set does not
  // describe: nothing is calculated and the set stays as it was.
  if (const TVraag* q = list.MisluktControle(1, list.Geevalueerd())) {
    r.Uitkomst = TSetUitkomst::Mislukt;
    r.Reden = list.ControleMelding(*q);
    return r;
  }

  // A save made since the set was read is the set now: what was read is not calculated, and
  // the new file stays as it is.
  auto gewijzigd = [&](const std::string& bestand) {
    std::string reden = NietMeerGelezen(bestand, lezing);
    if (reden.empty()) return false;
    r.Uitkomst = TSetUitkomst::Gewijzigd;
    r.Reden = std::move(reden) + "; de set is niet berekend";
    return true;
  };
  if (gewijzigd(f)) return r;
  try {
    list.WriteJob(job);
  } catch (const std::exception& e) {
    r.Uitkomst = TSetUitkomst::Mislukt;
    r.Reden = e.what();
    return r;
  }
  const int jobsVoor = rekensets.Count();
  // With the run's origins at hand the job is known not to be listed (else the set would have
  // stopped above): no walk through every job of a long batch.
  if (rtl::FileExists(job) && (herkomst != nullptr || rekensets.IndexOf(job) < 0))
    rekensets.Add(job);

  if (lezing.Overgeslagen > 0 || lezing.Geweigerd > 0) {
    // Writing it back would drop the lines the program does not know or cannot hold.
    r.Uitkomst = TSetUitkomst::NietTeruggeschreven;
    if (lezing.Overgeslagen > 0)
      r.Reden = std::to_string(lezing.Overgeslagen) +
                (lezing.Overgeslagen == 1 ? " regel is" : " regels zijn") + " niet herkend";
    if (lezing.Geweigerd > 0)
      r.Reden += (r.Reden.empty() ? "" : "; ") + std::to_string(lezing.Geweigerd) +
                 (lezing.Geweigerd == 1 ? " regel heeft" : " regels hebben") +
                 " een teken dat Windows-1252 niet kent";
  } else if (lezing.NaEod > 0) {
    // Reading ends at the first end mark; writing back would drop what follows it.
    r.Uitkomst = TSetUitkomst::NietTeruggeschreven;
    r.Reden = std::to_string(lezing.NaEod) +
              (lezing.NaEod == 1 ? " regel na *EOD is" : " regels na *EOD zijn") + " niet gelezen";
  } else if (!opening.WaardenGeleverd && list.Geevalueerd() < list.Count() - 1) {
    // A lookup that found nothing, or an answer that no longer fits, cut the evaluation short:
    // the answers after it were never looked at. (After a whole evaluation the answers left
    // out are those of questions not asked or suppressed, which a set holds no line for.)
    r.Uitkomst = TSetUitkomst::NietTeruggeschreven;
    r.Reden = "de evaluatie stopte bij vraag " + VraagNaam(list, list.Geevalueerd()) +
              "; de antwoorden daarna zijn niet nagekeken";
  } else {
    // A link stays a link: the set is written to the file it points to.
    std::error_code ec;
    const fs::path doel = fs::canonical(rtl::ToPath(f), ec);
    if (!ec && !MagSchrijven(doel)) {
      // Replacing it would undo the user's protection.
      r.Uitkomst = TSetUitkomst::NietTeruggeschreven;
      r.Reden = "het bestand is alleen-lezen; de set is berekend zoals hij is";
      return r;
    }
    // The job was made from what was read: it goes, and is not calculated.
    auto laatJobGaan = [&] {
      rtl::DeleteFile(job);
      if (rekensets.Count() > jobsVoor) rekensets.Delete(jobsVoor);
    };
    // Raised by the last look at the file, which leaves it as it is.
    struct NietMeerDeGelezenSet {};
    try {
      const std::string bestand = ec ? f : rtl::FromPath(doel);  // FromPath may refuse the name
      if (gewijzigd(bestand)) {
        laatJobGaan();
        return r;
      }
      // Once more as late as the file system allows: the new copy is written and on disk, and
      // only the rename is left. A save that lands while the copy is written (or flushed, which
      // can take seconds) is seen here.
      TSetOpslag opslag;
      opslag.VoorVervangen = [&] {
        if (gewijzigd(bestand)) throw NietMeerDeGelezenSet{};
      };
      list.WriteInvoerSet(bestand, &opslag);
    } catch (const NietMeerDeGelezenSet&) {
      laatJobGaan();
    } catch (const std::exception& e) {
      r.Uitkomst = TSetUitkomst::NietTeruggeschreven;
      r.Reden = e.what();
    }
  }
  return r;
}

std::string UitkomstTekst(const TSetResultaat& r) {
  switch (r.Uitkomst) {
    case TSetUitkomst::Verwerkt:
      return {};
    case TSetUitkomst::Ontbreekt:
      return "Invoerset " + r.InvoerSet + " bestaat niet; er is niets voor gemaakt";
    case TSetUitkomst::Beschadigd:
      return "Invoerset " + r.InvoerSet + " is niet verwerkt: " + r.Reden;
    case TSetUitkomst::NietTeruggeschreven:
    case TSetUitkomst::Gewijzigd:
      return "Invoerset " + r.InvoerSet + " is niet teruggeschreven: " + r.Reden;
    case TSetUitkomst::Mislukt:
      return "Invoerset " + r.InvoerSet + " is niet verwerkt: " + r.Reden;
  }
  return {};
}

}  // namespace input
