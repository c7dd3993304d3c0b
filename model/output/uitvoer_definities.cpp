/*
 * Loads the definition file into memory and decodes it in one pass: a list of tables, then a list
 * of variable names. The fields carry no labels, so the reads must keep the order of the stream.
 * Sizes are checked per dimension, per table and over all tables, and an rtl::Exception on the way
 * ends the read, so no half-filled result is returned.
 */
#include "model/output/uitvoer_definities.h"

#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"
#include "base/rtl/typed_stream.h"
#include "model/output/uitvoer_grenzen.h"

namespace dzm {

namespace {

namespace grens = uitvoergrenzen;

// The position is taken before the read, so the error points at the start of the bad value. Zero
// and max itself both pass.
int LeesAfmeting(rtl::TReader& r, const std::string& tabel, int max) {
  size_t at = r.Position();
  int32_t n = r.ReadInteger();
  if (n < 0 || n > max)
    throw rtl::EReadError("Ongeldige afmeting " + std::to_string(n) + " van tabel " + tabel +
                          " op positie " + std::to_string(at));
  return n;
}

// The class library reads a Boolean as "the type byte is True": any other byte is false.
bool LeesBoolean(rtl::TReader& r) {
  return r.Read(1)[0] == static_cast<char>(rtl::TValueType::vaTrue);
}

}  // namespace

TUitvoerDefinities LeesUitvoerDefinities(const std::string& bestand) {
  if (!rtl::FileExists(bestand))
    throw rtl::Exception("Het bestand met de uitvoerdefinities " + bestand +
                         " bestaat niet; zet het terug in de programmamap of installeer het "
                         "programma opnieuw");
  TUitvoerDefinities defs;
  try {
    rtl::TReader r(rtl::ReadFileBytes(bestand));
    int64_t cellen = 0;
    r.ReadListBegin();
    while (!r.EndOfList()) {
      std::string naam = r.ReadString();
      TTabDef def;
      def.Omschrijving = r.ReadString();
      def.Rijen = LeesAfmeting(r, naam, grens::kMaxRijen);
      def.Kolommen = LeesAfmeting(r, naam, grens::kMaxKolommen);
      // Two sizes that each pass can still be too large together: 500 rows of 600 cells make
      // 300000, over the limit of 250000.
      const int64_t tabel = grens::Cellen(def.Rijen, def.Kolommen);
      if (tabel > grens::kMaxCellenTabel)
        throw rtl::EReadError("Tabel " + naam + " is te groot: " + std::to_string(def.Rijen) +
                              " rijen van " + std::to_string(def.Kolommen) + " cellen, meer dan " +
                              std::to_string(grens::kMaxCellenTabel) + " cellen");
      cellen += tabel;
      // Four tables of 250000 cells just reach this limit and pass; one more row in a fifth is
      // refused.
      if (cellen > grens::kMaxCellenBestand)
        throw rtl::EReadError("De tabellen zijn samen te groot: meer dan " +
                              std::to_string(grens::kMaxCellenBestand) + " cellen bij tabel " +
                              naam);
      def.Genummerd = LeesBoolean(r);
      defs.Tabellen.emplace_back(std::move(naam), std::move(def));
    }
    r.ReadListEnd();
    r.ReadListBegin();
    while (!r.EndOfList()) defs.Variabelen.push_back(r.ReadString());
    r.ReadListEnd();
  } catch (const rtl::Exception& e) {
    // Names the file to the user, then passes the same exception on to the caller.
    rtl::Messages().MessageDlg("fout bij inlezen definities " + bestand + ": " + e.Message(),
                               rtl::mtError, rtl::mbOK);
    throw;
  }
  return defs;
}

}  // namespace dzm
