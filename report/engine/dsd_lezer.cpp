/*
 * Reads a tab-separated definition file in one forward pass into the value store and the palette
 * tree. LeesDSDBestand splits each line with ParseRegel, looks up its parent in an array of open
 * levels, and makes a heading, a table or a variable of it. A table line also consumes the ITEM
 * line behind it and, when its items are fixed, one line per row. Errors raised along the way are
 * caught in one place and thrown again with the file and line number in front.
 */
#include "report/engine/dsd_lezer.h"

#include <vector>

#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "base/rtl/textfile.h"
#include "report/engine/rapport.h"
#include "report/engine/tekst.h"

namespace report {

namespace {

[[noreturn]] void Fout(const std::string& tekst) { throw rtl::Exception(tekst); }

// A number of decimals: empty, or an integer.
void ControleerDecimalen(const std::string& tekst) {
  // Only the form is checked; the parsed value is dropped because the callers pass on the text
  // itself.
  int d = 0;
  if (!tekst.empty() && !rtl::TryStrToInt(tekst, d))
    Fout("het aantal decimalen \"" + LeesbareNaam(tekst) + "\" is geen geheel getal");
}

// The last line seen at one depth. Later lines find their parent by var_id, hang their node under
// node and build their key from sleutel.
struct Niveau {
  int var_id = 0;
  TPaletNode* node = nullptr;
  std::string sleutel;
};

// Where a line stands: the file and its line number (counted from 1).
struct Plek {
  // A reference, so a Plek may not outlive the file name; here it exists for one call only.
  const std::string& bestand;
  int regel;
};

// Puts the object under its key; a key that is there already only gets a warning, which names
// the file and the line, and the object stays out of the index (the store still owns it, the
// palette still shows it).
void VoegToeAanOpslag(TOpslagList& opslag, const std::string& sleutel, TOpslagObject* object,
                      const Plek& plek) {
  // Tested before Add, so the first object with a key keeps it.
  if (opslag.IndexOf(sleutel) >= 0) {
    rtl::Messages().MessageDlg("Sleutel \" " + sleutel +
                                   "\" komt meerdere keren voor in DSD-Bestand " + plek.bestand +
                                   ", regel " + std::to_string(plek.regel),
                               rtl::mtWarning, rtl::mbOK);
    return;
  }
  opslag.Add(sleutel, object);
}

}  // namespace

std::array<std::string, 8> ParseRegel(std::string_view regel) {
  std::array<std::string, 8> velden;
  // Seven passes each cut off one field with its tab; the eighth field has no tab of its own to
  // find and is taken after the loop.
  for (int i = 0; i < 7; ++i) {
    const size_t tab = regel.find('\t');
    if (tab == std::string_view::npos) {
      throw rtl::Exception("te weinig kolommen (8 nodig, gescheiden door tabs)");
    }
    velden[static_cast<size_t>(i)] = std::string(regel.substr(0, tab));
    regel.remove_prefix(tab + 1);
  }
  // Text after an eighth tab is ignored; without one, the rest of the line is the field.
  velden[7] = std::string(regel.substr(0, regel.find('\t')));
  return velden;
}

void LeesDSDBestand(const std::string& bestand, TOpslagList& opslag, TPaletNode& boom,
                    TVoortgang* voortgang) {
  if (voortgang)
    voortgang->ToonVoortgang({}, "DataDefinitieSet:", rtl::casefold::LowerCase(bestand), 0);
  const std::vector<std::string> regels = rtl::ReadTextLines(bestand);
  const int aantal = static_cast<int>(regels.size());

  // One entry more than the allowed depth, because level 0 is the root. Its var_id of 0 is what
  // OuderID 0 matches.
  std::array<Niveau, kMaxDsdNiveau + 1> niveaus;
  for (Niveau& n : niveaus) n.node = &boom;
  int huidig = 0;

  // The first line is skipped unparsed. The body moves i on as well, past the lines that belong to
  // a table.
  for (int i = 1; i < aantal; ++i) {
    // Every fault names the file and the line it is on.
    const int eerste = i;
    try {
      const auto v = ParseRegel(regels[static_cast<size_t>(i)]);
      const std::string& varIdTekst = v[0];
      const std::string& sleutelVeld = v[4];

      int ouderId = 0;
      if (!rtl::TryStrToInt(v[1], ouderId)) {
        Fout("OuderID \"" + LeesbareNaam(v[1]) +
             "\" is geen geheel getal; waarschijnlijk klopt het aantal items van de tabel niet met "
             "het aantal achter de tabelnaam");
      }
      // The parent is searched downwards only, from the level of the previous line.
      int p = huidig;
      while (p >= 0 && niveaus[static_cast<size_t>(p)].var_id != ouderId) --p;
      // With var_ids 0, 5 and 7 on levels 0 to 2, OuderID 5 stops at p = 1 and the line takes
      // level 2 in place of 7. An id that is on no open level brings p to -1.
      if (p < 0) Fout("OuderID " + v[1] + " van VarID " + varIdTekst + " is niet terug te vinden");
      // Must come before the references below, as p + 1 is used as an index.
      if (p + 1 > kMaxDsdNiveau) {
        Fout("VarID " + varIdTekst + " is te diep genest (meer dan " +
             std::to_string(kMaxDsdNiveau) + " niveaus)");
      }
      Niveau& ouder = niveaus[static_cast<size_t>(p)];
      Niveau& eigen = niveaus[static_cast<size_t>(p + 1)];

      if (varIdTekst.empty()) Fout("VarID is niet gevuld (sleutel " + sleutelVeld + ")");
      int varId = 0;
      if (!rtl::TryStrToInt(varIdTekst, varId))
        Fout("VarID \"" + LeesbareNaam(varIdTekst) + "\" is geen geheel getal");
      eigen.var_id = varId;

      if (sleutelVeld.empty()) {
        // A group: only a heading in the palette.
        eigen.node = ouder.node->VoegToe(v[5], nullptr);
      } else if (v[3] != "0") {
        // A table is stored under its bare key, without a parent's key in front, so it has to be
        // marked unique.
        if (v[2] == "0")
          Fout("tabel " + sleutelVeld + " (VarID " + varIdTekst + ") moet uniek zijn");
        auto* tabel = opslag.Neem(std::make_unique<TTabelOpslagList>(v[6] != "-1"));
        tabel->ZetOmschrijving(v[5]);
        int rijen = 0;
        // Both bounds are included; with 0 rows the loop over fixed items reads nothing.
        if (!rtl::TryStrToInt(v[7], rijen) || rijen < 0 || rijen > kMaxDsdRijen) {
          Fout("het aantal rijen \"" + LeesbareNaam(v[7]) + "\" van tabel " + sleutelVeld +
               " is geen geheel getal van 0 tot " + std::to_string(kMaxDsdRijen));
        }
        tabel->ZetAantalRijen(rijen);
        eigen.node = ouder.node->VoegToe(v[5], tabel);
        // Columns that are not unique put this key in front of their own.
        eigen.sleutel = sleutelVeld;
        // A variable that has a table below it cannot be dragged as a whole.
        for (TPaletNode* n = eigen.node; n->ouder != nullptr; n = n->ouder) {
          auto* element = dynamic_cast<TOpslagElement*>(n->ouder->object);
          // A heading or the root has no such object and ends the climb, so variables above it
          // keep their setting.
          if (element == nullptr) break;
          element->ZetSleepbaar(false);
        }
        VoegToeAanOpslag(opslag, sleutelVeld, tabel, {bestand, i + 1});

        ++i;
        if (i >= aantal) {
          // Back to the table's own line, so that the error names a line that exists.
          i = eerste;
          Fout("de regel met ITEM na tabel " + sleutelVeld + " ontbreekt");
        }
        const auto item = ParseRegel(regels[static_cast<size_t>(i)]);
        int itemOuder = 0;
        // The ITEM line must name this table's VarID as its parent. On failure i stays here, so
        // the error points at this line and not at the table.
        if (!rtl::TryStrToInt(item[1], itemOuder) || itemOuder != varId || item[4] != "ITEM")
          Fout("de regel met ITEM van tabel " + sleutelVeld + " ontbreekt");
        tabel->ZetItemKop(item[5]);

        if (!tabel->VariabeleItems()) {
          for (int r = 0; r < rijen; ++r) {
            ++i;
            if (i >= aantal) {
              i = aantal - 1;
              Fout("het bestand houdt op voor de " + std::to_string(rijen) +
                   " vaste items van tabel " + sleutelVeld);
            }
            const auto regel = ParseRegel(regels[static_cast<size_t>(i)]);
            // Row lines have no VarID, so a filled one means the next definition has begun. If
            // that is the third line of a table of 5 rows, r is 2 and the message says 2 instead
            // of 5.
            if (!regel[0].empty()) {
              Fout("tabel " + sleutelVeld + " heeft " + std::to_string(r) + " in plaats van " +
                   std::to_string(rijen) + " vaste items");
            }
            ControleerDecimalen(regel[7]);
            tabel->VoegItemToe(0, regel[5], regel[6], regel[7]);
          }
        }
      } else {
        const bool uniek = v[2] != "0";
        ControleerDecimalen(v[7]);
        auto* element = opslag.Neem(std::make_unique<TOpslagElement>(v[5], v[6], v[7], uniek));
        eigen.node = ouder.node->VoegToe(v[5], element);
        // The prefix is the parent variable's name; a column's caption stands on its own.
        if (auto* ouderElement = dynamic_cast<TOpslagElement*>(ouder.node->object)) {
          element->ZetVoorvoegsel(ouderElement->Naam());
        }
        if (p > 0) {
          if (auto* tabel = dynamic_cast<TTabelOpslagList*>(ouder.node->object)) {
            tabel->VoegKolomToe(sleutelVeld, element);
            element->ZetTabel(tabel);
          }
        }
        std::string sleutel;
        // A unique variable gets its bare key. Others get the parent's full key in front: "K"
        // below "T" becomes "T.K". On the top level there is no parent key to use.
        if (uniek) {
          sleutel = sleutelVeld;
        } else if (p == 0) {
          Fout("variabele " + sleutelVeld + " op het bovenste niveau moet uniek zijn");
        } else {
          sleutel = ouder.sleutel + "." + sleutelVeld;
        }
        eigen.sleutel = sleutel;
        VoegToeAanOpslag(opslag, sleutel, element, {bestand, i + 1});
      }

      // Deeper entries may still hold earlier lines, but the search starts at this level and does
      // not reach them before they are overwritten.
      huidig = p + 1;
    } catch (const rtl::Exception& e) {
      // i is the line being read at that moment, which inside a table can lie beyond the line that
      // started this pass.
      throw rtl::Exception("Data definitie bestand " + bestand + ", regel " +
                           std::to_string(i + 1) + ": " + e.Message());
    }
    if (voortgang) {
      voortgang->ToonVoortgang({}, {}, {}, static_cast<int>(rtl::Round((i + 1) * 100.0 / aantal)));
    }
  }
  if (voortgang) voortgang->Sluit();
}

}  // namespace report
