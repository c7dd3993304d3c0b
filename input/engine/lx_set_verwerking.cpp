#include "input/engine/lx_set_verwerking.h"

#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"

namespace input {

bool EigenExtensie(const std::string& naam) {
  const std::string ext = rtl::casefold::LowerCase(rtl::ExtractFileExt(naam));
  for (const char* eigen : {".job", ".qdm", ".log", ".err", ".pdf"})
    if (ext == eigen) return true;
  return false;
}

TSetResultaat VerwerkInvoerSet(const std::string& f, TVraagList& list, rtl::TStringList& rekensets,
                               const std::function<TSetOpening(const std::string&)>& open) {
  TSetResultaat r{f, TSetUitkomst::Verwerkt, {}, {}};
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
  }

  const std::string job = rtl::ChangeFileExt(f, ".job");
  try {
    list.WriteJob(job);
  } catch (const std::exception& e) {
    r.Uitkomst = TSetUitkomst::Mislukt;
    r.Reden = e.what();
    return r;
  }
  if (rtl::FileExists(job) && rekensets.IndexOf(job) < 0) rekensets.Add(job);

  if (lezing.Overgeslagen > 0) {
    // Writing it back would drop the lines the program does not know.
    r.Uitkomst = TSetUitkomst::NietTeruggeschreven;
    r.Reden = std::to_string(lezing.Overgeslagen) +
              (lezing.Overgeslagen == 1 ? " regel is" : " regels zijn") + " niet herkend";
  } else if (lezing.NaEod > 0) {
    // Reading ends at the first end mark; writing back would drop what follows it.
    r.Uitkomst = TSetUitkomst::NietTeruggeschreven;
    r.Reden = std::to_string(lezing.NaEod) +
              (lezing.NaEod == 1 ? " regel na *EOD is" : " regels na *EOD zijn") + " niet gelezen";
  } else if (const int regels = list.InvoerRegels();
             !opening.WaardenGeleverd && regels < lezing.Opgeslagen) {
    // A lookup that found nothing, or an answer that no longer fits, cut the evaluation short:
    // writing back would lose the answers after it.
    r.Uitkomst = TSetUitkomst::NietTeruggeschreven;
    r.Reden = "er zouden " + std::to_string(regels) + " van de " +
              std::to_string(lezing.Opgeslagen) + " antwoorden teruggeschreven worden";
  } else {
    try {
      list.WriteInvoerSet(f);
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
      return "Invoerset " + r.InvoerSet + " is niet teruggeschreven: " + r.Reden;
    case TSetUitkomst::Mislukt:
      return "Invoerset " + r.InvoerSet + " is niet verwerkt: " + r.Reden;
  }
  return {};
}

}  // namespace input
