/*
 * Runs the report component in design mode from a command line. LeesOpdracht sorts the arguments
 * into output sets, layout sets and the euro flag, KiesValuta reads the currency of the output
 * sets, and Ontwerp joins the two and opens the window. The first two hand a fault back as text in
 * `fout`, and Ontwerp alone shows it, so nothing is opened until the names and the currency have
 * passed.
 */
#include "tools/lysontwerp/ontwerp.h"

#include <exception>
#include <iostream>

#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/messages.h"
#include "input/engine/lx_open_dialog_state.h"
#include "report/ui/ravlonport.h"

namespace lysontwerp {

namespace {

// More than four characters are asked for, so a bare ".lys" counts as an output set; "A.LYS" is a
// layout set, since case does not count.
bool IsLayoutSet(const std::string& naam) {
  return naam.size() > 4 && rtl::casefold::Equal(naam.substr(naam.size() - 4), ".lys");
}

// The reading error without the file name the message repeats.
std::string Reden(const std::string& set, const std::string& melding) {
  const std::string kop = "Kan bestand " + set + " niet lezen: ";
  // A message with another beginning is passed on whole.
  return melding.starts_with(kop) ? melding.substr(kop.size()) : melding;
}

}  // namespace

TOpdracht LeesOpdracht(const std::vector<std::string>& args) {
  TOpdracht o;
  for (const std::string& gegeven : args) {
    // The system's names are UTF-8; the program holds its text in Windows-1252.
    bool zonderVerlies = true;
    const std::string arg = rtl::Utf8ToCp1252Lossy(gegeven, zonderVerlies);
    if (!zonderVerlies) {
      // The first bad name is kept for the message; later ones are passed over, and the loop still
      // sorts the rest.
      if (o.fout.empty())
        o.fout = "De naam " + arg +
                 " heeft een teken dat niet in Windows-1252 staat of is geen "
                 "geldige UTF-8-tekst; geef het bestand een naam met alleen zulke tekens.";
      continue;
    }
    if (arg == "--euro") {
      o.euro = true;
    } else if (IsLayoutSet(arg)) {
      o.layoutSets.push_back(arg);
    } else {
      o.uitvoerSets.push_back(arg);
    }
  }
  return o;
}

TValuta KiesValuta(const TOpdracht& opdracht) {
  input::TLxOpenDialogState lezer;
  lezer.VarValuta = "VALUTA";
  // The first set of each currency, to name it.
  std::string gulden, euro;
  for (const std::string& set : opdracht.uitvoerSets) {
    std::string valuta, fout;
    if (!lezer.GetBekendeValuta(set, valuta, fout))
      return {false,
              "De valuta van uitvoerset " + set + " kan niet gelezen worden: " + Reden(set, fout)};
    // A value other than these two leaves both names empty, so such a set never causes a conflict.
    if (valuta == "gld" && gulden.empty()) gulden = set;
    if (valuta == "eur" && euro.empty()) euro = set;
  }
  if (!gulden.empty() && !euro.empty())
    return {false, "De uitvoersets hebben verschillende valuta: " + gulden + " is in gulden, " +
                       euro + " in euro. Een rapport toont de bedragen in \xE9\xE9n valuta: geef " +
                       "uitvoersets van \xE9\xE9n valuta."};
  if (!gulden.empty() && opdracht.euro)
    return {false, "--euro past niet bij de uitvoersets: " + gulden + " is in gulden. Laat " +
                       "--euro weg of geef uitvoersets in euro."};
  // Without a set in either currency the flag decides; guilder sets with the flag have been
  // refused above.
  return {!euro.empty() || opdracht.euro, {}};
}

int Ontwerp(const std::vector<std::string>& args, const std::string& dataDef, QWidget& eigenaar) {
  const TOpdracht opdracht = LeesOpdracht(args);
  if (!opdracht.fout.empty()) {
    rtl::Messages().MessageDlg(opdracht.fout, rtl::mtError, rtl::mbOK);
    return 2;
  }
  if (opdracht.uitvoerSets.empty()) {
    std::cerr << "gebruik: lysontwerp [--euro] uitvoerset.qdm ... [layoutset.lys ...]\n";
    return 2;
  }
  const TValuta valuta = KiesValuta(opdracht);
  if (!valuta.fout.empty()) {
    rtl::Messages().MessageDlg(valuta.fout, rtl::mtError, rtl::mbOK);
    return 2;
  }
  try {
    report::TLxRavlonport ravlon(&eigenaar);
    ravlon.DataDef = dataDef;
    ravlon.Euro = valuta.euro;
    for (const std::string& set : opdracht.uitvoerSets) ravlon.DataSets().Add(set);
    // The first line must show plan 0; each further set shows its pages from plan 0 too.
    for (const std::string& lys : opdracht.layoutSets) ravlon.LayoutSets().Add(lys + "\t\t0\t0\t");
    // Exceptions from filling the sets as well as from the run end in the handler below.
    ravlon.Execute(report::rmOntwerpen);
  } catch (const std::exception& e) {
    rtl::Messages().ShowException(e);
    return 1;
  }
  return 0;
}

}  // namespace lysontwerp
