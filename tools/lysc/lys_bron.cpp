/*
 * Turns layout source text into the pages and objects of a TRapport, and writes such a report back
 * as source. Going in, LeesRegels makes a flat list of statements and Compileer runs through it,
 * letting Bouwer make, bind and fill the objects. Going out, Schrijver builds a fresh object next
 * to each one it describes and writes the fields in which the two differ. Both directions share
 * the Veld tables, in which one entry holds the reader and the setter of a field. Order counts in
 * the source: titel and plannen come before the layout set exists, a page before its objects, and
 * a table's early fields are set before it is bound to its data.
 */
#include "tools/lysc/lys_bron.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/messages.h"
#include "base/rtl/textfile.h"
#include "report/engine/layoutset.h"
#include "report/engine/maxtabel.h"
#include "report/engine/objecten.h"
#include "report/engine/rapport_object.h"
#include "report/engine/tabellen.h"
#include "report/engine/variabelen.h"

namespace lysbron {

using namespace report;

EBronFout::EBronFout(std::string bestand, int regel, std::string tekst)
    : melding_(bestand + ":" + std::to_string(regel) + ": " + tekst) {}

namespace {

// ---------------------------------------------------------------------------------------------
// Lines and tokens

struct Token {
  std::string tekst;  // Windows-1252
  // Tells text from words: a quoted "ja" is no yes, a quoted "left" is no field name and a quoted
  // "12" is no number.
  bool aanhalingen = false;
};

// One statement. It carries its own file and line number because the statements of included files
// end up in the same list, and errors are often found long after reading.
struct Regel {
  std::string bestand;
  int nummer = 0;
  std::vector<Token> tokens;

  // Statement text is held in Windows-1252, so the message is converted on its way out. Being
  // noreturn, it can end functions such as Getal and JaNee without a return value after it.
  [[noreturn]] void Fout(const std::string& tekst) const {
    throw EBronFout(bestand, nummer, rtl::Cp1252ToUtf8(tekst));
  }
};

// Splits one line into words and quoted texts; `waar` only supplies the place for an error. The
// line tekst "a ""b""" vet ja ; x gives the tokens tekst, a "b", vet and ja, with just the second
// marked as quoted. An empty or comment line gives no tokens.
std::vector<Token> Tokens(const std::string& regel, const Regel& waar) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < regel.size()) {
    const char c = regel[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == ';') {
      break;
    } else if (c == '"') {
      // The token is added even if nothing stands between the quotes, so "" is a value of its own
      // and can clear a text.
      Token t{{}, true};
      ++i;
      for (;;) {
        // A text has to close on its own line, as each line is split by itself.
        if (i >= regel.size()) waar.Fout("tekst zonder sluitend aanhalingsteken");
        if (regel[i] == '"') {
          // Two quotes in a row stand for one quote inside the text; Quote writes them that way.
          if (i + 1 < regel.size() && regel[i + 1] == '"') {
            t.tekst += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        t.tekst += regel[i++];
      }
      tokens.push_back(std::move(t));
    } else {
      // A word also ends at a quote or semicolon, so vet;x is the word vet followed by a comment.
      // Without such a character the word runs to the end of the line.
      const size_t eind = regel.find_first_of(" \t\r;\"", i);
      tokens.push_back({regel.substr(i, eind == std::string::npos ? eind : eind - i), false});
      i = eind == std::string::npos ? regel.size() : eind;
    }
  }
  return tokens;
}

// The statements of a file, its includes ("insluiten") in their place.
void LeesRegels(const std::string& bestand, std::vector<Regel>& regels, int diepte,
                const Regel* van) {
  std::string bytes;
  try {
    bytes = rtl::ReadFileBytes(bestand);
  } catch (const rtl::Exception& e) {
    if (van) van->Fout(e.Message());
    throw EBronFout(bestand, 0, rtl::Cp1252ToUtf8(e.Message()));
  }
  std::istringstream in(bytes);
  std::string utf8;
  int nummer = 0;
  while (std::getline(in, utf8)) {
    // The number is raised for blank and comment lines too, so that it agrees with what an editor
    // shows.
    Regel r{bestand, ++nummer, {}};
    std::string tekst;
    try {
      // Converting line by line, rather than the whole file at once, lets a character that
      // Windows-1252 lacks be reported with its line.
      tekst = rtl::Utf8ToCp1252(utf8);
    } catch (const rtl::Exception&) {
      r.Fout("teken buiten Windows-1252");
    }
    r.tokens = Tokens(tekst, r);
    if (r.tokens.empty()) continue;
    if (r.tokens[0].tekst == "insluiten" && !r.tokens[0].aanhalingen) {
      if (r.tokens.size() != 2 || !r.tokens[1].aanhalingen) r.Fout("insluiten \"bestand\"");
      // Stops files that include each other in a circle. The first file has depth 0 and a file at
      // depth 8 may still include one, so the chain can go nine files below the first.
      if (diepte > 8) r.Fout("te diep ingesloten");
      // The name is taken relative to the directory of the including file, not to the current
      // directory.
      const std::string map = rtl::ExtractFilePath(bestand);
      LeesRegels(map + r.tokens[1].tekst, regels, diepte + 1, &r);
      continue;
    }
    regels.push_back(std::move(r));
  }
}

// ---------------------------------------------------------------------------------------------
// Values

std::string Quote(const std::string& cp1252) {
  // The reverse of the quoting in Tokens: a"b becomes "a""b". What it writes therefore reads back
  // as a single quoted token.
  std::string s = "\"";
  for (char c : cp1252) s += c == '"' ? std::string("\"\"") : std::string(1, c);
  return s + "\"";
}

// The whole word has to be a number. For 12x std::stoi stops after two characters, n is 2 against
// a size of 3, and the error below follows. A word without digits or a number too large for int
// makes std::stoi throw and ends in the same error.
int Getal(const Regel& r, const Token& t) {
  if (t.aanhalingen) r.Fout("getal verwacht, niet " + Quote(t.tekst));
  try {
    size_t n = 0;
    const int v = std::stoi(t.tekst, &n);
    if (n == t.tekst.size()) return v;
  } catch (const std::exception&) {
  }
  r.Fout("getal verwacht, niet " + t.tekst);
}

// A position or size, by its field's name: what a page can hold.
bool IsMaat(const std::string& naam) {
  // The test is on the end of the name, so naamleft, titelhoogte and kolombreedte count as sizes
  // too. A new field whose name ends in one of these words gets the page limits with it.
  for (const char* eind : {"top", "left", "breedte", "hoogte"}) {
    const std::string e = eind;
    if (naam.size() >= e.size() && naam.compare(naam.size() - e.size(), e.size(), e) == 0)
      return true;
  }
  return naam == "naamkolom";
}

// The number of field `naam`; a position or size only from 0 to what a page holds.
int VeldGetal(const Regel& r, const Token& t, const std::string& naam) {
  const int v = Getal(r, t);
  if (IsMaat(naam) && (v < 0 || v > kMaxMaat)) {
    r.Fout(naam + " " + t.tekst + " ligt buiten de pagina (0 tot " + std::to_string(kMaxMaat) +
           ")");
  }
  return v;
}

const Token& Een(const Regel& r, const std::vector<Token>& w, const char* naam) {
  if (w.size() != 1) r.Fout(std::string(naam) + " neemt precies een waarde");
  return w[0];
}

// Reads back what JN writes.
bool JaNee(const Regel& r, const Token& t) {
  if (!t.aanhalingen && t.tekst == "ja") return true;
  if (!t.aanhalingen && t.tekst == "nee") return false;
  r.Fout("ja of nee verwacht, niet " + t.tekst);
}

std::string Tekst(const Regel& r, const Token& t) {
  if (!t.aanhalingen) r.Fout("tekst tussen aanhalingstekens verwacht, niet " + t.tekst);
  return t.tekst;
}

// The position in this list is the number kept in the settings: links is 0, rechts 1, midden 2.
// Reading and writing both index it, so changing the order would change the meaning of stored
// values.
const char* kUitlijningen[] = {"links", "rechts", "midden"};

int Uitlijning(const Regel& r, const Token& t) {
  for (int i = 0; i < 3; ++i)
    if (!t.aanhalingen && t.tekst == kUitlijningen[i]) return i;
  r.Fout("links, rechts of midden verwacht, niet " + t.tekst);
}

// Numbers and ranges ("0-15") in the order given.
std::vector<int> Getallen(const Regel& r, const std::vector<Token>& w) {
  std::vector<int> uit;
  for (const Token& t : w) {
    // The search starts at the second character so that a leading minus stays a sign: -3 is one
    // number, 0-15 runs from 0 to 15, and -3-2 is cut at the second dash and runs from -3 to 2.
    const size_t streep = t.tekst.find('-', 1);
    if (!t.aanhalingen && streep != std::string::npos) {
      const int van = Getal(r, {t.tekst.substr(0, streep), false});
      const int tot = Getal(r, {t.tekst.substr(streep + 1), false});
      if (tot < van) r.Fout("bereik " + t.tekst + " loopt terug");
      for (int i = van; i <= tot; ++i) uit.push_back(i);
    } else {
      uit.push_back(Getal(r, t));
    }
  }
  return uit;
}

// Numbers as ranges where they follow each other.
std::string Bereiken(const std::vector<int>& getallen) {
  // Writes the form that Getallen reads. For 0, 1, 2, 5 the inner loop moves j to the 2, giving
  // "0-2", and the next round adds " 5". Only neighbours that go up by one are joined, and an
  // empty list gives an empty string.
  std::string s;
  for (size_t i = 0; i < getallen.size();) {
    size_t j = i;
    while (j + 1 < getallen.size() && getallen[j + 1] == getallen[j] + 1) ++j;
    if (!s.empty()) s += ' ';
    s += std::to_string(getallen[i]);
    if (j > i) s += "-" + std::to_string(getallen[j]);
    i = j + 1;
  }
  return s;
}

std::string JN(bool b) { return b ? "ja" : "nee"; }

// ---------------------------------------------------------------------------------------------
// Fields

template <class T>
struct Veld {
  // Stands unquoted in the source and has to match exactly.
  std::string naam;
  bool lijst = false;  // takes every value up to the next field name
  bool voor = false;   // applied before the object is bound
  // The value as source text; empty: never written back.
  std::function<std::string(T&)> lees;
  // Gets the statement for its error messages and the values that LeesVelden gathered, and ends in
  // Regel::Fout when a value doesn't fit.
  std::function<void(T&, const Regel&, const std::vector<Token>&)> zet;
};

// The order of a table is the order in which the writer compares and prints the fields. The
// compiler follows the order of the source instead.
template <class T>
using Velden = std::vector<Veld<T>>;

// T is the type the field table is made for, S the type that has the property. The cast to S&
// throws std::bad_cast for another kind of object, so a field may only stand in a table used for
// objects that are an S. The name goes along to VeldGetal, which derives the allowed range from
// it.
template <class T, class S>
Veld<T> GetalVeld(std::string naam, std::function<int(S&)> lees, std::function<void(S&, int)> zet,
                  bool voor = false) {
  return {naam, false, voor, [lees](T& o) { return std::to_string(lees(dynamic_cast<S&>(o))); },
          [zet, naam](T& o, const Regel& r, const std::vector<Token>& w) {
            zet(dynamic_cast<S&>(o), VeldGetal(r, Een(r, w, naam.c_str()), naam));
          }};
}

template <class T, class S>
Veld<T> BoolVeld(std::string naam, std::function<bool(S&)> lees, std::function<void(S&, bool)> zet,
                 bool voor = false) {
  return {naam, false, voor, [lees](T& o) { return JN(lees(dynamic_cast<S&>(o))); },
          [zet, naam](T& o, const Regel& r, const std::vector<Token>& w) {
            zet(dynamic_cast<S&>(o), JaNee(r, Een(r, w, naam.c_str())));
          }};
}

template <class T, class S>
Veld<T> TekstVeld(std::string naam, std::function<std::string(S&)> lees,
                  std::function<void(S&, const std::string&)> zet, bool voor = false) {
  return {naam, false, voor, [lees](T& o) { return Quote(lees(dynamic_cast<S&>(o))); },
          [zet, naam](T& o, const Regel& r, const std::vector<Token>& w) {
            zet(dynamic_cast<S&>(o), Tekst(r, Een(r, w, naam.c_str())));
          }};
}

// As GetalVeld, but with the words of kUitlijningen for the numbers. A stored number outside 0 to
// 2 has no word and is written as links.
template <class T, class S>
Veld<T> UitlijningVeld(std::string naam, std::function<int(S&)> lees,
                       std::function<void(S&, int)> zet) {
  return {naam, false, false,
          [lees](T& o) {
            const int u = lees(dynamic_cast<S&>(o));
            return std::string(u >= 0 && u < 3 ? kUitlijningen[u] : "links");
          },
          [zet, naam](T& o, const Regel& r, const std::vector<Token>& w) {
            zet(dynamic_cast<S&>(o), Uitlijning(r, Een(r, w, naam.c_str())));
          }};
}

using ObjVelden = Velden<TRapportObject>;

void VoegToe(ObjVelden& a, const ObjVelden& b) { a.insert(a.end(), b.begin(), b.end()); }

ObjVelden BasisVelden() {
  using O = TRapportObject;
  return {
      GetalVeld<O, O>("top", &O::Top, &O::SetTop),
      GetalVeld<O, O>("left", &O::Left, &O::SetLeft),
      GetalVeld<O, O>("breedte", &O::Width, &O::SetWidth),
      GetalVeld<O, O>("hoogte", &O::Height, &O::SetHeight),
      BoolVeld<O, O>("nullen", &O::ToonNullen,
                     [](O& o, bool b) {
                       if (auto* v = dynamic_cast<TVarObject*>(&o)) {
                         v->SetToonNullen(b);
                       } else {
                         o.SetToonNullenVlag(b);
                       }
                     }),
  };
}

// The font fields of a label or memo, with a prefix ("titel" for a table's title).
ObjVelden FontVelden(const std::string& voor, std::function<TFont&(TRapportObject&)> font) {
  using O = TRapportObject;
  // Makes a yes/no field for one bit of the font style; the other bits stay as they are, so vet
  // nee leaves an italic font italic. The inner lambdas copy `font` and `bit` because the fields
  // live on after this function has returned. With the prefix "titel" the name vet becomes
  // titelvet.
  auto stijl = [&](const char* naam, uint8_t bit) {
    return BoolVeld<O, O>(
        voor + naam, [font, bit](O& o) { return (font(o).style & bit) != 0; },
        [font, bit](O& o, bool b) {
          TFont& f = font(o);
          f.style = b ? (f.style | bit) : (f.style & ~bit);
        });
  };
  return {
      TekstVeld<O, O>(
          voor + "lettertype", [font](O& o) { return font(o).name; },
          [font](O& o, const std::string& s) { font(o).name = s; }),
      GetalVeld<O, O>(
          voor + "grootte", [font](O& o) { return font(o).size; },
          [font](O& o, int v) { font(o).size = v; }),
      stijl("vet", fsBold),
      stijl("cursief", fsItalic),
      stijl("onderstreept", fsUnderline),
      stijl("doorgehaald", fsStrikeOut),
  };
}

ObjVelden SysDataVelden() {
  using S = TSysDataObject;
  using O = TRapportObject;
  // The object and the label inside it each have a size: breedte and hoogte from BasisVelden set
  // the object's, labelbreedte and labelhoogte the label's.
  ObjVelden v = BasisVelden();
  VoegToe(v, {
                 BoolVeld<O, S>(
                     "grijs", [](S& s) { return s.Label().GetGrijs(); },
                     [](S& s, bool b) { s.Label().SetGrijs(b); }),
                 BoolVeld<O, S>(
                     "paginabreed", [](S& s) { return s.Label().Paginabreed(); },
                     [](S& s, bool b) { s.Label().SetPaginabreed(b); }),
                 BoolVeld<O, S>(
                     "autom", [](S& s) { return s.Label().AutoSize(); },
                     [](S& s, bool b) { s.Label().SetAutoSize(b); }),
                 BoolVeld<O, S>(
                     "achter", [](S& s) { return s.Label().TekstNa(); },
                     [](S& s, bool b) {
                       s.Label().SetTekstNa(b);
                       s.Label().BepaalTekst();
                     }),
                 TekstVeld<O, S>(
                     "tekst", [](S& s) { return s.Label().Tekst(); },
                     [](S& s, const std::string& t) { s.Label().SetTekst(t); }),
                 GetalVeld<O, S>(
                     "labelbreedte", [](S& s) { return s.Label().Width(); },
                     [](S& s, int w) { s.Label().SetWidth(w); }),
                 GetalVeld<O, S>(
                     "labelhoogte", [](S& s) { return s.Label().Height(); },
                     [](S& s, int h) { s.Label().SetHeight(h); }),
             });
  VoegToe(v, FontVelden("", [](O& o) -> TFont& { return dynamic_cast<S&>(o).Label().Font(); }));
  return v;
}

ObjVelden TekstVelden() {
  using T = TTekstObject;
  using O = TRapportObject;
  // The lines of the memo are no field: they stand right after the word tekst, where MaakObject
  // reads them and Schrijver::Kop writes them.
  ObjVelden v = BasisVelden();
  VoegToe(v, {
                 BoolVeld<O, T>(
                     "grijs", [](T& t) { return t.Memo().GetGrijs(); },
                     [](T& t, bool b) { t.Memo().SetGrijs(b); }),
                 BoolVeld<O, T>(
                     "paginabreed", [](T& t) { return t.Memo().Paginabreed(); },
                     [](T& t, bool b) { t.Memo().SetPaginabreed(b); }),
             });
  VoegToe(v, FontVelden("", [](O& o) -> TFont& { return dynamic_cast<T&>(o).Memo().Font(); }));
  return v;
}

// The display settings of a variable object; `op` gives the objects a value goes to (the rows
// of a column table) and the one it is read from.
ObjVelden VarInstellingVelden(std::function<TVarObject*(TRapportObject&)> bron,
                              std::function<std::vector<TVarObject*>(TRapportObject&)> doelen) {
  using O = TRapportObject;
  using I = TVarInstellingen;
  // Read from the source object, written to every target.
  auto lees = [bron](auto I::*veld) {
    // `bron` and the member pointer are copied, since the field keeps this function long after
    // VarInstellingVelden has returned.
    return [bron, veld](O& o) { return bron(o)->Instellingen().*veld; };
  };
  auto zet = [doelen](auto I::*veld) {
    return [doelen, veld](O& o, auto w) {
      for (TVarObject* v : doelen(o)) {
        // The settings are fetched, changed in one member and put back as a whole for each target
        // separately, so rows that differ in other settings keep those differences.
        I i = v->Instellingen();
        i.*veld = w;
        v->ZetInstellingen(i);
      }
    };
  };
  auto getal = [&](const char* naam, int I::*veld) {
    return GetalVeld<O, O>(naam, lees(veld), zet(veld));
  };
  auto uitl = [&](const char* naam, int I::*veld) {
    return UitlijningVeld<O, O>(naam, lees(veld), zet(veld));
  };
  auto jn = [&](const char* naam, bool I::*veld) {
    return BoolVeld<O, O>(naam, lees(veld), zet(veld));
  };
  return {
      getal("naamleft", &I::naam_left),
      getal("naambreedte", &I::naam_width),
      getal("eenheidleft", &I::eenheid_left),
      getal("eenheidbreedte", &I::eenheid_width),
      uitl("eenheiduitlijning", &I::eenheid_uitlijning),
      uitl("waardeuitlijning", &I::waarde_uitlijning),
      getal("inspringen", &I::inspringen),
      jn("haakjes", &I::haakjes),
      jn("eenheidvoor", &I::eenheid_voor),
      jn("grijs", &I::grijs),
      getal("decimalen", &I::decimalen),
      TekstVeld<O, O>(
          "eenheid", [bron](O& o) { return bron(o)->Instellingen().eenheid; },
          [doelen](O& o, const std::string& t) {
            for (TVarObject* v : doelen(o)) {
              I i = v->Instellingen();
              i.eenheid = t;
              v->ZetInstellingen(i);
            }
          }),
      jn("oudernaam", &I::ouder_naam),
  };
}

ObjVelden VarVelden() {
  ObjVelden v = BasisVelden();
  // For a single variable the object read from and the only object written to are the same.
  VoegToe(v, VarInstellingVelden([](TRapportObject& o) { return &dynamic_cast<TVarObject&>(o); },
                                 [](TRapportObject& o) {
                                   return std::vector<TVarObject*>{&dynamic_cast<TVarObject&>(o)};
                                 }));
  return v;
}

// `titelVoor` says whether the title is set before the table is bound: yes for a column table, no
// for a data table and a loose-variables table.
ObjVelden TabelVelden(bool titelVoor) {
  using A = TAlgTabel;
  using O = TRapportObject;
  ObjVelden v = BasisVelden();
  v.push_back({"titel", true, titelVoor,
               [](O& o) {
                 std::string s;
                 for (const std::string& l : dynamic_cast<A&>(o).Titel().Lines())
                   s += (s.empty() ? "" : " ") + Quote(l);
                 // A field without a value is refused by LeesVelden, so a title without lines is
                 // written as "". It reads back as one empty line, which is written the same way
                 // again.
                 return s.empty() ? std::string("\"\"") : s;
               },
               [](O& o, const Regel& r, const std::vector<Token>& w) {
                 // The lines are gathered first, so a value that isn't quoted text stops the
                 // statement before the old title is replaced.
                 std::vector<std::string> regels;
                 for (const Token& t : w) regels.push_back(Tekst(r, t));
                 dynamic_cast<A&>(o).Titel().Lines() = regels;
               }});
  VoegToe(v, {
                 GetalVeld<O, A>(
                     "titelhoogte", [](A& a) { return a.Titel().Height(); },
                     [](A& a, int h) { a.Titel().SetHeight(h); }),
                 GetalVeld<O, A>("naamkolom", &A::NaamBreedte, &A::SetNaamBreedte),
                 BoolVeld<O, A>(
                     "titelgrijs", [](A& a) { return a.Titel().GetGrijs(); },
                     [](A& a, bool b) { a.Titel().SetGrijs(b); }),
                 BoolVeld<O, A>(
                     "titelpaginabreed", [](A& a) { return a.Titel().Paginabreed(); },
                     [](A& a, bool b) { a.Titel().SetPaginabreed(b); }),
             });
  VoegToe(v,
          FontVelden("titel", [](O& o) -> TFont& { return dynamic_cast<A&>(o).Titel().Font(); }));
  return v;
}

ObjVelden KolomTabelVelden() {
  using K = TTabelKolomTabel;
  using O = TRapportObject;
  ObjVelden v = TabelVelden(true);
  // Needs the rows, which exist only once Koppel has bound the table and called VulRijen; hence it
  // is no early field.
  v.push_back({"rijen", true, false,
               [](O& o) {
                 std::vector<int> z;
                 for (const TViewLijstElement& e : dynamic_cast<K&>(o).RijLijst())
                   if (e.zichtbaar) z.push_back(e.index);
                 return Bereiken(z);
               },
               [](O& o, const Regel& r, const std::vector<Token>& w) {
                 auto& lijst = dynamic_cast<K&>(o).RijLijst();
                 std::set<int> z;
                 for (int i : Getallen(r, w)) {
                   if (i < 0 || i >= static_cast<int>(lijst.size())) {
                     r.Fout("rij " + std::to_string(i) + " bestaat niet (de tabel heeft " +
                            std::to_string(lijst.size()) + " rijen)");
                   }
                   z.insert(i);
                 }
                 // Goes over the whole list, so a row that isn't named becomes hidden: with five
                 // rows, rijen 0-2 hides rows 3 and 4. The flag in the list and the one in the
                 // row's object are set together to keep them equal.
                 for (TViewLijstElement& e : lijst) {
                   e.zichtbaar = z.count(e.index) > 0;
                   e.object->SetKolomTabelZichtbaar(e.zichtbaar);
                 }
               }});
  // Settings are read from the first visible row, or from the first row if all are hidden. The
  // list may not be empty here, as front() needs an element.
  auto bron = [](O& o) -> TVarObject* {
    auto& lijst = dynamic_cast<K&>(o).RijLijst();
    for (TViewLijstElement& e : lijst)
      if (e.zichtbaar) return e.object.get();
    return lijst.front().object.get();
  };
  // Settings go to the hidden rows as well, so a row looks like the others when it is shown later.
  auto doelen = [](O& o) {
    std::vector<TVarObject*> d;
    for (TViewLijstElement& e : dynamic_cast<K&>(o).RijLijst()) d.push_back(e.object.get());
    return d;
  };
  VoegToe(v, VarInstellingVelden(bron, doelen));
  // The field nullen from BasisVelden belongs to the table object itself; this one passes the
  // choice on to its rows.
  v.push_back(BoolVeld<O, O>(
      "rijnullen", [bron](O& o) { return bron(o)->ToonNullen(); },
      [doelen](O& o, bool b) {
        for (TVarObject* t : doelen(o)) t->SetToonNullen(b);
      }));
  return v;
}

ObjVelden DataTabelVelden() {
  using M = TMaxTabel;
  using O = TRapportObject;
  ObjVelden v = TabelVelden(false);
  VoegToe(
      v,
      {
          TekstVeld<O, M>(
              "itemkop", [](M& m) { return m.item_kop; },
              [](M& m, const std::string& t) { m.item_kop = t; }),
          {"orientatie", false, false,
           [](O& o) {
             return std::string(dynamic_cast<M&>(o).orientatie == M::kGespiegeld ? "gespiegeld"
                                                                                 : "standaard");
           },
           [](O& o, const Regel& r, const std::vector<Token>& w) {
             const Token& t = Een(r, w, "orientatie");
             if (t.tekst == "gespiegeld") {
               dynamic_cast<M&>(o).orientatie = M::kGespiegeld;
             } else if (t.tekst == "standaard") {
               dynamic_cast<M&>(o).orientatie = M::kStandaard;
             } else {
               r.Fout("standaard of gespiegeld verwacht, niet " + t.tekst);
             }
           }},
          BoolVeld<O, M>(
              "haakjes", [](M& m) { return m.haakjes; }, [](M& m, bool b) { m.haakjes = b; }, true),
          GetalVeld<O, M>(
              "kopregels", [](M& m) { return m.kop_regels; },
              [](M& m, int n) { m.kop_regels = n; }),
          GetalVeld<O, M>(
              "eerstgetoond", [](M& m) { return m.eerst_getoond; },
              [](M& m, int n) { m.eerst_getoond = n; }),
          BoolVeld<O, M>(
              "autobreedte", [](M& m) { return m.auto_breedte; },
              [](M& m, bool b) { m.auto_breedte = b; }),
          // Every column's width and visibility, every item's visibility; a column or item of its
          // own follows the table on a line of its own.
          {"kolombreedte", false, false,
           [](O& o) {
             // Only a width all columns share.
             std::set<int> b;
             // The set keeps each width once. Widths 60, 60, 60 leave one entry and give "60"; 60,
             // 60, 80 leave two and give an empty string, so the field isn't written and the
             // widths follow on kolom lines.
             for (auto& k : dynamic_cast<M&>(o).Kolommen()) b.insert(k.second->breedte);
             return b.size() == 1 ? std::to_string(*b.begin()) : std::string();
           },
           [](O& o, const Regel& r, const std::vector<Token>& w) {
             const int b = VeldGetal(r, Een(r, w, "kolombreedte"), "kolombreedte");
             for (auto& k : dynamic_cast<M&>(o).Kolommen()) k.second->breedte = b;
           }},
          {"kolommen", true, false,
           [](O& o) {
             M& m = dynamic_cast<M&>(o);
             std::string z;
             // Columns are written by key and items by index, the same way the setters below look
             // them up.
             for (auto& k : m.Kolommen())
               if (k.second->zichtbaar && m.Tabel())
                 z += (z.empty() ? "" : " ") + m.Tabel()->KolomSleutel(k.second->index);
             return z;
           },
           [](O& o, const Regel& r, const std::vector<Token>& w) {
             M& m = dynamic_cast<M&>(o);
             std::set<int> z;
             for (const Token& t : w) {
               // A negative index means that the table doesn't have the column. Quoted names are
               // refused too, since keys are plain words.
               const int i = m.Tabel()->IndexVanKolom(t.tekst);
               if (i < 0 || t.aanhalingen) r.Fout("kolom " + t.tekst + " bestaat niet");
               z.insert(i);
             }
             // Sets the flag of each column, so one that isn't listed is hidden; items work the
             // same way.
             for (auto& k : m.Kolommen()) k.second->zichtbaar = z.count(k.second->index);
           }},
          {"items", true, false,
           [](O& o) {
             std::vector<int> z;
             for (auto& it : dynamic_cast<M&>(o).Items())
               if (it.second->zichtbaar) z.push_back(it.second->index);
             return Bereiken(z);
           },
           [](O& o, const Regel& r, const std::vector<Token>& w) {
             M& m = dynamic_cast<M&>(o);
             std::set<int> z;
             for (int i : Getallen(r, w)) {
               if (i < 0 || i >= static_cast<int>(m.Items().size())) {
                 r.Fout("item " + std::to_string(i) + " bestaat niet");
               }
               z.insert(i);
             }
             for (auto& it : m.Items()) it.second->zichtbaar = z.count(it.second->index);
           }},
      });
  return v;
}

// A column has a total that an item lacks. That field casts to TVTKolom and would throw for an
// item, so it is added for columns only, and totaal on an item line is reported as an unknown
// field.
Velden<TVTCelLayout> CelVelden(bool kolom) {
  using C = TVTCelLayout;
  Velden<C> v = {
      GetalVeld<C, C>(
          "breedte", [](C& c) { return c.breedte; }, [](C& c, int n) { c.breedte = n; }),
      GetalVeld<C, C>(
          "decimalen", [](C& c) { return c.decimalen; }, [](C& c, int n) { c.decimalen = n; }),
      UitlijningVeld<C, C>(
          "uitlijning", [](C& c) { return static_cast<int>(c.uitlijning); },
          [](C& c, int n) { c.uitlijning = static_cast<uint8_t>(n); }),
      GetalVeld<C, C>(
          "regels", [](C& c) { return c.regels; }, [](C& c, int n) { c.regels = n; }),
      BoolVeld<C, C>(
          "zichtbaar", [](C& c) { return c.zichtbaar; }, [](C& c, bool b) { c.zichtbaar = b; }),
  };
  if (kolom) {
    v.push_back(BoolVeld<C, TVTKolom>(
        "totaal", [](TVTKolom& k) { return k.totaal; }, [](TVTKolom& k, bool b) { k.totaal = b; }));
  }
  return v;
}

ObjVelden ContainerVelden() {
  using C = TContainerObject;
  using O = TRapportObject;
  ObjVelden v = BasisVelden();
  const char* namen[] = {"lijnboven", "lijnonder", "lijnlinks", "lijnrechts"};
  // Each pair of lambdas copies its own z, so lijnboven stays tied to side 0 and lijnrechts to
  // side 3 after the loop has ended.
  for (int z = 0; z < 4; ++z) {
    v.push_back(GetalVeld<O, C>(
        namen[z], [z](C& c) { return c.Lijn(z); }, [z](C& c, int w) { c.ZetLijn(z, w); }));
  }
  return v;
}

const ObjVelden& VeldenVan(const TRapportObject& o) {
  // The tables are static to build them once, and because LeesVelden hands out pointers to their
  // entries, which have to stay valid until the fields are set.
  static const ObjVelden sys = SysDataVelden(), tekst = TekstVelden(), var = VarVelden(),
                         kolom = KolomTabelVelden(), data = DataTabelVelden(),
                         los = TabelVelden(false), basis = BasisVelden(),
                         container = ContainerVelden();
  switch (o.TypeCode()) {
    case roSysData:
      return sys;
    case roTekst:
      return tekst;
    case roVar:
    case roTabVar:
      return var;
    case roTabelKolomTabel:
      return kolom;
    case roMaxTabel:
      return data;
    case roLosVarTabel:
      return los;
    case roContainer:
      return container;
    // Kinds without fields of their own, such as a logo or a picture, have just position, size and
    // nullen.
    default:
      return basis;
  }
}

// Returns a pointer into `velden`, so the table has to outlive the result. Null means that the
// token is no field name; a quoted token never is, which lets a title line read "left".
template <class T>
const Veld<T>* ZoekVeld(const Velden<T>& velden, const Token& t) {
  if (t.aanhalingen) return nullptr;
  for (const Veld<T>& v : velden)
    if (v.naam == t.tekst) return &v;
  return nullptr;
}

// The fields of a statement from token `begin` on, as (field, values) in source order.
template <class T>
std::vector<std::pair<const Veld<T>*, std::vector<Token>>> LeesVelden(const Regel& r,
                                                                      const Velden<T>& velden,
                                                                      size_t begin) {
  std::vector<std::pair<const Veld<T>*, std::vector<Token>>> uit;
  size_t i = begin;
  while (i < r.tokens.size()) {
    const Veld<T>* v = ZoekVeld(velden, r.tokens[i]);
    if (!v) r.Fout("onbekend veld " + r.tokens[i].tekst + " bij " + r.tokens[0].tekst);
    std::vector<Token> w;
    ++i;
    // An ordinary field takes the one token after its name, whatever it is. A list field goes on
    // to the next field name: in titel "a" "b" top 5 the title gets a and b, and top gets 5.
    while (i < r.tokens.size() && (v->lijst ? !ZoekVeld(velden, r.tokens[i]) : w.empty())) {
      w.push_back(r.tokens[i++]);
    }
    if (w.empty()) r.Fout("veld " + v->naam + " zonder waarde");
    uit.emplace_back(v, std::move(w));
  }
  return uit;
}

template <class T>
void ZetVelden(T& o, const Regel& r,
               const std::vector<std::pair<const Veld<T>*, std::vector<Token>>>& velden,
               bool voor) {
  // Fields are set in source order within a pass, so a field given twice is set twice and the
  // later value comes last.
  for (const auto& [v, w] : velden)
    if (v->voor == voor) v->zet(o, r, w);
}

// ---------------------------------------------------------------------------------------------
// Building: the objects as the palette and the dialogs make them

// The dialogs of the editor, answered from the source.
class BronUI : public TRapportUI {
 public:
  std::string titel;
  // Stays 0 until the source gives it; maakSet refuses that value.
  int plannen = 0;
  std::string nieuwe_pagina;  // the page the pages dialog adds
  std::string hernoem;        // the new name of the current page

  // Hands over the values collected from titel and plannen and returns true, as if the user had
  // confirmed the dialog.
  bool EigenschappenDialoog(TLayoutSet& set) override {
    set.titel = titel;
    set.plannen = plannen;
    set.gewijzigd = true;
    return true;
  }
  bool PaginasDialoog(std::vector<TPaginaRegel>& paginas, int& gekozen, int plannenSet,
                      bool& gewijzigd) override {
    // A filled `hernoem` means renaming the chosen page; otherwise a page is added at the end and
    // chosen. Compileer has to clear `hernoem` after the first page, or later pages would rename
    // instead of add.
    if (!hernoem.empty()) {
      paginas.at(static_cast<size_t>(gekozen)).naam = hernoem;
    } else {
      auto p = std::make_unique<THuidigeStreams>();
      // A new page covers the full range of plans, counted from 0: with three plans it runs from 0
      // to 2.
      p->plannen = plannenSet;
      p->eerste_plan = 0;
      p->laatste_plan = plannenSet - 1;
      paginas.push_back({nieuwe_pagina, std::move(p)});
      gekozen = static_cast<int>(paginas.size()) - 1;
    }
    gewijzigd = true;
    return true;
  }
};

// Makes objects for the compiler and also for Schrijver, which uses them as a standard to compare
// with. It only refers to the report and the list of other definitions, so both have to outlive
// it.
struct Bouwer {
  TRapport& rapport;
  const std::vector<const TOpslagList*>& andere;
  // The text put in place of $titel; it is empty until maakSet fills it.
  std::string set_titel;

  // A layout can be used with several data definitions, so a key has to be found in each of the
  // others as well as in the report's own.
  void ControleerSleutel(const Regel& r, const std::string& sleutel) const {
    for (const TOpslagList* o : andere)
      if (!o->Zoek(sleutel)) r.Fout(sleutel + " ontbreekt in een van de datadefinities");
  }
  TOpslagElement* Element(const Regel& r, const std::string& sleutel) const {
    // The cast gives null for an unknown key and for a key of another kind, such as a table, so
    // one test covers both.
    auto* e = dynamic_cast<TOpslagElement*>(rapport.Opslag().Zoek(sleutel));
    if (!e) r.Fout(sleutel + " is geen variabele van de datadefinitie");
    ControleerSleutel(r, sleutel);
    return e;
  }
  TTabelOpslagList* Tabel(const Regel& r, const std::string& sleutel) const {
    auto* t = dynamic_cast<TTabelOpslagList*>(rapport.Opslag().Zoek(sleutel));
    if (!t) r.Fout(sleutel + " is geen tabel van de datadefinitie");
    ControleerSleutel(r, sleutel);
    return t;
  }
  // "TABEL.KOLOM": the table and the column's element.
  std::pair<TTabelOpslagList*, TOpslagElement*> Kolom(const Regel& r,
                                                      const std::string& sleutel) const {
    const size_t punt = sleutel.find('.');
    if (punt == std::string::npos) r.Fout(sleutel + ": TABEL.KOLOM verwacht");
    // For A.B the table is looked up as A and the element under the whole key A.B. Each lookup
    // also checks the other data definitions.
    TTabelOpslagList* t = Tabel(r, sleutel.substr(0, punt));
    return {t, Element(r, sleutel)};
  }

  // Counts from the statement word at 0, so the first argument is number 1. `wat` names the
  // missing argument in the message.
  const Token& Arg(const Regel& r, size_t i, const char* wat) const {
    if (i >= r.tokens.size()) r.Fout(r.tokens[0].tekst + ": " + wat + " ontbreekt");
    return r.tokens[i];
  }

  // Makes the object of a statement with its positional arguments, owned by `eigenaar`, and
  // tells where its fields begin. Null for a statement that is no object.
  std::unique_ptr<TRapportObject> Maak(const Regel& r, TEigenaar eigenaar, size_t& velden) {
    auto o = MaakObject(r, eigenaar, velden);
    // The palette puts an object on the page at the left margin (on the grid); a table is laid
    // out only once it is bound.
    if (o && eigenaar.rapport) {
      // The integer division rounds down to the grid: with a step of 8, a margin of 30 would give
      // 30 / 8 * 8 = 24.
      const int stap = TRapport::kGridX;
      o->SetLeft(eigenaar.rapport->Marges().links / stap * stap);
    }
    return o;
  }

  // `velden` becomes the index of the first field token, after the positional arguments. Variables
  // and cells are bound to their data here; column and data tables wait for Koppel, because some
  // of their fields have to be set first.
  std::unique_ptr<TRapportObject> MaakObject(const Regel& r, TEigenaar eigenaar, size_t& velden) {
    const std::string& soort = r.tokens[0].tekst;
    velden = 1;
    if (soort == "var") {
      auto o = std::make_unique<TVarObject>(eigenaar);
      o->KoppelElement(Element(r, Arg(r, 1, "sleutel").tekst));
      o->ShowValues();
      velden = 2;
      return o;
    }
    if (soort == "cel") {
      const std::string sleutel = Arg(r, 1, "TABEL.KOLOM").tekst;
      auto [tabel, kolom] = Kolom(r, sleutel);
      const int rij = Getal(r, Arg(r, 2, "rij"));
      // The row is checked against the table before the cell is made, so the error can name the
      // statement.
      if (rij < 0 || rij >= tabel->AantalRijen()) {
        r.Fout("rij " + std::to_string(rij) + " van " + sleutel + " bestaat niet");
      }
      auto o = std::make_unique<TTabVarObject>(eigenaar);
      o->KoppelCel(sleutel.substr(0, sleutel.find('.')), sleutel, rij);
      velden = 3;
      return o;
    }
    if (soort == "systeem") {
      // The position in this list is the number passed to SetSoort. Schrijver::Kop has the same
      // list for the way back, and the two have to keep the same order.
      static const char* soorten[] = {"tijd", "datum", "datumtijd", "pagina", "titel"};
      const Token& t = Arg(r, 1, "soort");
      int s = -1;
      for (int i = 0; i < 5; ++i)
        if (t.tekst == soorten[i]) s = i;
      if (s < 0) r.Fout("soort tijd, datum, datumtijd, pagina of titel verwacht");
      auto o = std::make_unique<TSysDataObject>(eigenaar);
      o->Label().SetSoort(static_cast<uint8_t>(s));
      velden = 2;
      return o;
    }
    if (soort == "tekst") {
      auto o = std::make_unique<TTekstObject>(eigenaar);
      // Takes quoted texts and $titel as lines until another word comes: tekst "a" $titel vet ja
      // gives two lines and leaves `velden` at 3, on vet. The title is filled in as text, so
      // writing the report back gives the title itself, not $titel.
      while (velden < r.tokens.size() &&
             (r.tokens[velden].aanhalingen || r.tokens[velden].tekst == "$titel")) {
        const Token& t = r.tokens[velden++];
        o->Memo().Lines().push_back(t.aanhalingen ? t.tekst : set_titel);
      }
      return o;
    }
    if (soort == "logo") return std::make_unique<TLogoObject>(eigenaar);
    if (soort == "plaatje") {
      auto o = std::make_unique<TBitmapObject>(eigenaar);
      o->Plaatje().LaadBestand(rtl::FindProgramFile(Tekst(r, Arg(r, 1, "bestand"))));
      velden = 2;
      return o;
    }
    if (soort == "losvartabel") return std::make_unique<TLosVarTabel>(eigenaar);
    if (soort == "kolomtabel") {
      auto o = std::make_unique<TTabelKolomTabel>(eigenaar);
      // The key at position 1 is only skipped here; Koppel reads it once the early fields are set.
      velden = 2;
      return o;
    }
    if (soort == "datatabel") {
      auto o = std::make_unique<TMaxTabel>(eigenaar);
      velden = 2;
      return o;
    }
    // Not an error yet: Bouw passes the null on and Compileer reports the unknown statement.
    return nullptr;
  }

  // Binds a table after its early fields, as the palette does when it is dropped.
  void Koppel(const Regel& r, TRapportObject& o) {
    // The rows are filled right after the column is bound, because fields such as rijen and
    // naamleft work on the rows. For other kinds of objects this does nothing.
    if (auto* k = dynamic_cast<TTabelKolomTabel*>(&o)) {
      auto [tabel, kolom] = Kolom(r, r.tokens[1].tekst);
      k->KoppelKolom(kolom, tabel);
      k->VulRijen();
    } else if (auto* m = dynamic_cast<TMaxTabel*>(&o)) {
      m->KoppelTabel(Tabel(r, Arg(r, 1, "tabel").tekst));
    }
  }

  // The whole statement: object, early fields, binding, fields, layout.
  std::unique_ptr<TRapportObject> Bouw(const Regel& r, TEigenaar eigenaar) {
    size_t begin = 0;
    auto o = Maak(r, eigenaar, begin);
    if (!o) return nullptr;
    // The statement is split into fields completely before the first one is set, so an unknown
    // field name is reported before any setter has run.
    const auto velden = LeesVelden(r, VeldenVan(*o), begin);
    ZetVelden(*o, r, velden, true);
    // Has to stand between the two passes: titel of a column table and haakjes of a data table are
    // set before it, while rijen, kolommen and items need the rows and columns that the binding
    // brings.
    Koppel(r, *o);
    ZetVelden(*o, r, velden, false);
    Sluit(*o);
    return o;
  }

  static void Sluit(TRapportObject& o) {
    // The rows were filled once in Koppel, but the later fields may have changed which are visible
    // and how they look, so they are filled again before Changed.
    if (auto* k = dynamic_cast<TTabelKolomTabel*>(&o)) k->VulRijen();
    if (auto* m = dynamic_cast<TMaxTabel*>(&o)) {
      m->ControleerTabel();
      m->Refresh();
    }
    o.Changed();
  }

  // A column or item line after a data table.
  static void CelRegel(const Regel& r, TMaxTabel& m) {
    const bool kolom = r.tokens[0].tekst == "kolom";
    if (r.tokens.size() < 2) r.Fout(r.tokens[0].tekst + " zonder sleutel");
    TVTCelLayout* cel = nullptr;
    if (kolom) {
      const int i = m.Tabel()->IndexVanKolom(r.tokens[1].tekst);
      // The entry is found by its index member rather than by its place in the list. A column is
      // given by key, an item by number.
      for (auto& k : m.Kolommen())
        if (k.second->index == i) cel = k.second.get();
    } else {
      const int i = Getal(r, r.tokens[1]);
      for (auto& it : m.Items())
        if (it.second->index == i) cel = it.second.get();
    }
    if (!cel) r.Fout(r.tokens[0].tekst + " " + r.tokens[1].tekst + " bestaat niet");
    static const auto kv = CelVelden(true), iv = CelVelden(false);
    // The fields start after the statement word and the key, at token 2. None of them is an early
    // field, so the single pass with false sets them all.
    const auto velden = LeesVelden(r, kolom ? kv : iv, 2);
    ZetVelden(*cel, r, velden, false);
    m.Refresh();
  }
};

// Lets the engine's messages fail the statement that caused them.
class Meldingen {
 public:
  Meldingen() {
    auto s = std::make_unique<rtl::TScriptedMessageService>();
    // The plain pointer is taken before ownership moves to scoped_, and stays usable for as long
    // as scoped_ keeps the service.
    service_ = s.get();
    scoped_ = std::make_unique<rtl::TScopedMessages>(std::move(s));
  }
  void Controleer(const Regel& r) {
    const auto& rec = service_->Records();
    // gezien_ is the number of messages already dealt with, so anything beyond it came from the
    // statement just run. Controleer has to be called after every statement, or a message is
    // blamed on a later one. If there are several, the first is reported.
    if (rec.size() > gezien_) {
      const std::string tekst = rec[gezien_].request.text;
      gezien_ = rec.size();
      r.Fout("melding: " + tekst);
    }
  }

 private:
  rtl::TScriptedMessageService* service_ = nullptr;
  std::unique_ptr<rtl::TScopedMessages> scoped_;
  size_t gezien_ = 0;
};

// Finds the header (0) or the footer (1). The report keeps ownership, and null means that there is
// none, for instance after geen kop.
TContainerObject* Container(TRapport& rapport, int soort) {
  for (const auto& o : rapport.Objecten()) {
    auto* c = dynamic_cast<TContainerObject*>(o.get());
    if (c && c->Soort() == soort) return c;
  }
  return nullptr;
}

}  // namespace

// Runs the source on a report that should not have a layout set yet, since titel and plannen are
// refused once it has one. Reading comes first, so a line that can't be split into tokens leaves
// the report untouched. An error in a later statement throws EBronFout and leaves the work of the
// earlier ones in the report.
void Compileer(const std::string& bestand, TRapport& rapport,
               const std::vector<const TOpslagList*>& andereOpslagen) {
  std::vector<Regel> regels;
  LeesRegels(bestand, regels, 0, nullptr);
  Meldingen meldingen;
  BronUI ui;
  rapport.SetUI(&ui);
  // The report holds a pointer to the local `ui`. This guard takes it away on every way out, also
  // when a statement throws, and being declared after `ui` it is destroyed first.
  struct Herstel {
    TRapport& r;
    ~Herstel() { r.SetUI(nullptr); }
  } herstel{rapport};

  Bouwer bouwer{rapport, andereOpslagen, {}};
  bool paginaGezien = false;
  // The block being filled: a header or footer, or a loose-variables table.
  TContainerObject* container = nullptr;
  // At most one of `container` and `losTabel` is set, as a block can't be opened inside another.
  // Both point to objects that the report owns.
  TLosVarTabel* losTabel = nullptr;
  TMaxTabel* dataTabel = nullptr;

  // Makes the layout set at the first statement that needs it and does nothing after that. Until
  // then titel and plannen are kept in `ui`; since `plannen` starts at 0, a source without it is
  // stopped by the range check.
  auto maakSet = [&](const Regel& r) {
    if (rapport.HeeftLayoutSet()) return;
    if (ui.plannen < 1 || ui.plannen > TLayoutSet::kMaxPlannen) {
      r.Fout("eerst plannen 1 tot " + std::to_string(TLayoutSet::kMaxPlannen));
    }
    bouwer.set_titel = ui.titel;
    rapport.ZetLayoutSet(
        std::make_unique<TLayoutSet>(rapport, rapport.Opslag().AantalPlannen(), false));
  };

  for (const Regel& r : regels) {
    const Token& kw = r.tokens[0];
    if (kw.aanhalingen) r.Fout("statement verwacht, niet " + Quote(kw.tekst));
    const std::string& s = kw.tekst;
    // Lines for a column or item belong to the data table directly above them, so any other
    // statement ends that link.
    if (s != "kolom" && s != "item") dataTabel = nullptr;

    if (s == "titel" || s == "plannen") {
      if (rapport.HeeftLayoutSet()) r.Fout(s + " hoort voor de eerste pagina");
      if (r.tokens.size() != 2) r.Fout(s + " neemt precies een waarde");
      if (s == "titel") {
        ui.titel = Tekst(r, r.tokens[1]);
      } else {
        ui.plannen = Getal(r, r.tokens[1]);
      }
    } else if (s == "einde") {
      if (!container && !losTabel) r.Fout("einde zonder blok");
      if (losTabel) {
        losTabel->Changed();
        losTabel = nullptr;
      } else {
        container = nullptr;
      }
    } else if (container || losTabel) {
      if (losTabel && s != "var" && s != "cel") r.Fout("in een losvartabel alleen var en cel");
      if (container && (s == "losvartabel" || s == "kolomtabel" || s == "datatabel" || s == "cel" ||
                        s == "kop" || s == "voet" || s == "pagina")) {
        r.Fout(s + " kan niet in een kop of voet");
      }
      if (losTabel) {
        size_t begin = 0;
        // Uses Maak rather than Bouw, because the fields are to be set on the row after it has
        // been placed in the table.
        auto o = bouwer.Maak(r, losTabel, begin);
        auto* var = dynamic_cast<TVarObject*>(o.get());
        // `var` already holds the same object under its derived type; `o` gives up ownership here
        // so that the new unique_ptr below can take it over.
        o.release();
        TVarObject* rij = losTabel->VoegToe(std::unique_ptr<TVarObject>(var), {0, 6000});
        ZetVelden<TRapportObject>(*rij, r, LeesVelden(r, VeldenVan(*rij), begin), false);
        rij->Changed();
        losTabel->Changed();
      } else {
        auto o = bouwer.Bouw(r, container);
        if (!o) r.Fout("onbekend statement " + s);
        // The position is read before the call, since the order in which arguments are evaluated
        // isn't fixed and `o` may be empty by the time Left() would be called.
        const int x = o->Left(), y = o->Top();
        container->VoegToe(std::move(o), x, y);
      }
    } else if (s == "marges") {
      maakSet(r);
      static const Velden<TMarges> mv = {
          GetalVeld<TMarges, TMarges>(
              "boven", [](TMarges& m) { return m.boven; }, [](TMarges& m, int v) { m.boven = v; }),
          GetalVeld<TMarges, TMarges>(
              "links", [](TMarges& m) { return m.links; }, [](TMarges& m, int v) { m.links = v; }),
          GetalVeld<TMarges, TMarges>(
              "rechts", [](TMarges& m) { return m.rechts; },
              [](TMarges& m, int v) { m.rechts = v; }),
          GetalVeld<TMarges, TMarges>(
              "onder", [](TMarges& m) { return m.onder; }, [](TMarges& m, int v) { m.onder = v; }),
      };
      // Right and bottom count from the printable page's edges.
      const TPaginaMaten& maten = rapport.PaginaMaten();
      TMarges m = rapport.Marges();
      // The report keeps the right and bottom margins as positions, the source gives distances: on
      // a page 800 wide, rechts at 760 becomes 40. Starting from the present values keeps the
      // margins that the statement doesn't name.
      TMarges afstand{m.boven, m.links, maten.breedte - m.rechts, maten.hoogte - m.onder};
      ZetVelden(afstand, r, LeesVelden(r, mv, 1), false);
      rapport.ZetMarges(afstand.boven, afstand.links, afstand.rechts, afstand.onder);
      // Margin lines that exist already have to be placed again to follow the new margins.
      for (const auto& o : rapport.Objecten())
        if (auto* k = dynamic_cast<TKantlijnObject*>(o.get())) k->Plaats();
    } else if (s == "kop" || s == "voet") {
      maakSet(r);
      const int soort = s == "kop" ? 0 : 1;
      // The statement makes no container but fills the one the layout set has, so kop after geen
      // kop is an error. The statements up to einde then go into it.
      container = Container(rapport, soort);
      if (!container) r.Fout("de layoutset heeft geen " + s);
      ZetVelden<TRapportObject>(*container, r, LeesVelden(r, VeldenVan(*container), 1), false);
      container->ZetSoort(soort);
    } else if (s == "geen") {
      maakSet(r);
      // With no argument, or more than one, this stays empty and ends in the error below.
      const std::string wat = r.tokens.size() == 2 ? r.tokens[1].tekst : "";
      if (wat == "kop" || wat == "voet") {
        rapport.LayoutSet()->VerwijderContainers(wat == "kop" ? 0 : 1);
      } else if (wat == "marges") {
        rapport.HerstelMarges();
        rapport.LayoutSet()->VerwijderKantlijnen();
      } else {
        r.Fout("geen kop, voet of marges");
      }
    } else if (s == "pagina") {
      maakSet(r);
      if (r.tokens.size() != 2) r.Fout("pagina \"naam\"");
      const std::string naam = Tekst(r, r.tokens[1]);
      // The layout set starts with a page, so the first pagina statement renames that one and the
      // following statements add theirs. Which of the two happens depends on whether `hernoem` is
      // filled when BronUI answers the pages dialog.
      if (!paginaGezien) {
        ui.hernoem = naam;
        rapport.NaarPagina(0);
        ui.hernoem.clear();
        paginaGezien = true;
      } else {
        ui.nieuwe_pagina = naam;
        rapport.NaarPagina(0);
      }
    } else if (s == "kolom" || s == "item") {
      if (!dataTabel) r.Fout(s + " hoort direct na een datatabel");
      Bouwer::CelRegel(r, *dataTabel);
    } else {
      if (!paginaGezien) r.Fout(s + " voor de eerste pagina");
      auto o = bouwer.Bouw(r, &rapport);
      if (!o) r.Fout("onbekend statement " + s);
      // The report becomes the owner; the returned pointer lets the next lines fill a
      // loose-variables table or adjust a data table.
      TRapportObject* op = rapport.VoegObjectToe(std::move(o));
      if (s == "losvartabel") losTabel = dynamic_cast<TLosVarTabel*>(op);
      if (s == "datatabel") dataTabel = dynamic_cast<TMaxTabel*>(op);
    }
    meldingen.Controleer(r);
  }
  if (container || losTabel) {
    throw EBronFout(bestand, regels.empty() ? 0 : regels.back().nummer, "einde ontbreekt");
  }
  if (!paginaGezien) throw EBronFout(bestand, 0, "de layoutset heeft geen pagina");
}

// ---------------------------------------------------------------------------------------------
// Back to source

namespace {

// Writes a report as source that Compileer can read. It keeps the text short by making each object
// anew from its heading and printing only what differs from that fresh one, so the defaults come
// from the same code that the compiler uses.
class Schrijver {
 public:
  Schrijver(TRapport& rapport) : rapport_(rapport), bouwer_{rapport, geen_, {}} {}

  std::string Bron() {
    TLayoutSet& set = *rapport_.LayoutSet();
    Zin("titel " + Quote(set.titel));
    Zin("plannen " + std::to_string(set.plannen));
    for (int p = 0; p < set.AantalPaginas(); ++p) {
      // Changes the current page of the report itself, which is on its last page when this is
      // done.
      rapport_.GaNaarPagina(p);
      // Objects that stand on every page are written once, before the first pagina statement; the
      // loop below skips them on each page.
      if (p == 0) ElkePagina();
      uit_ += "\n";
      Zin("pagina " + Quote(set.PaginaNaam(p)));
      for (const auto& o : rapport_.Objecten())
        if (!o->IsElkePagina()) Object(*o, &rapport_, "");
    }
    return rtl::Cp1252ToUtf8(uit_);
  }

 private:
  void Zin(const std::string& s) { uit_ += s + "\n"; }

  void ElkePagina() {
    bool kantlijnen = false;
    for (const auto& o : rapport_.Objecten())
      if (dynamic_cast<TKantlijnObject*>(o.get())) kantlijnen = true;
    if (kantlijnen) {
      const TMarges& m = rapport_.Marges();
      const TPaginaMaten& maten = rapport_.PaginaMaten();
      // Turns right and bottom positions into distances from the page's edge, the reverse of what
      // the marges statement does.
      Zin("marges boven " + std::to_string(m.boven) + " links " + std::to_string(m.links) +
          " rechts " + std::to_string(maten.breedte - m.rechts) + " onder " +
          std::to_string(maten.hoogte - m.onder));
    } else {
      Zin("geen marges");
    }
    for (int soort = 0; soort < 2; ++soort) {
      const std::string naam = soort == 0 ? "kop" : "voet";
      TContainerObject* c = Container(rapport_, soort);
      if (!c) {
        Zin("geen " + naam);
        continue;
      }
      // The container as a new set makes it.
      TContainerObject d(&rapport_);
      // These heights have to agree with those of a new layout set. If they don't, a height that
      // differs from the real default could be left out of the source.
      d.SetHeight(soort == 0 ? 104 : 35);
      d.ZetSoort(soort);
      Zin(naam + Verschil(*c, d));
      for (TRapportObject* kind : c->Objecten()) Object(*kind, c, "  ");
      Zin("einde");
    }
  }

  // Sizes a table's layout computes whatever the source says.
  static bool Berekend(TRapportObject& o, const std::string& veld) {
    // Such fields are left out, as setting them would have no lasting effect: the height for each
    // kind of table, the width for a data table.
    if (veld == "hoogte") return dynamic_cast<TAlgTabel*>(&o) != nullptr;
    if (veld == "breedte") return dynamic_cast<TMaxTabel*>(&o) != nullptr;
    return false;
  }

  // The fields in which `o` differs from `d`, applied to `d` as the compiler would.
  std::string Verschil(TRapportObject& o, TRapportObject& d) {
    std::string s;
    const Regel r{"(lysdump)", 0, {}};
    for (const auto& v : VeldenVan(o)) {
      if (Berekend(o, v.naam)) continue;
      const std::string a = v.lees(o);
      // An empty text means that the field can't be given as one value, such as kolombreedte with
      // mixed widths.
      if (a.empty() || a == v.lees(d)) continue;
      s += " " + v.naam + " " + a;
      // The difference is applied at once, because one field can influence what the next ones
      // read. After rijen, for example, both tables have the same first visible row, and it is
      // from that row that the settings after it are read.
      v.zet(d, r, Tokens(a, r));
    }
    return s;
  }

  // The statement that makes the object alone, with its positional arguments.
  std::string Kop(TRapportObject& o) {
    const TOpslagList& opslag = rapport_.Opslag();
    switch (o.TypeCode()) {
      case roVar: {
        auto& v = dynamic_cast<TVarObject&>(o);
        return "var " + opslag.SleutelVan(v.Element());
      }
      case roTabVar: {
        auto& v = dynamic_cast<TTabVarObject&>(o);
        return "cel " + v.KolomSleutel() + " " + std::to_string(v.Rij());
      }
      case roSysData: {
        static const char* soorten[] = {"tijd", "datum", "datumtijd", "pagina", "titel"};
        const int s = dynamic_cast<TSysDataObject&>(o).Label().Soort();
        // A number without a name is written as tijd, so that the statement stays readable for the
        // compiler.
        return std::string("systeem ") + (s >= 0 && s < 5 ? soorten[s] : "tijd");
      }
      case roTekst: {
        std::string s = "tekst";
        for (const std::string& l : dynamic_cast<TTekstObject&>(o).Memo().Lines())
          s += " " + Quote(l);
        return s;
      }
      case roLogo:
        return "logo";
      case roBitmap:
        // Only the name is kept, without its directory, because the compiler looks the picture up
        // through rtl::FindProgramFile.
        return "plaatje " +
               Quote(rtl::ExtractFileName(dynamic_cast<TBitmapObject&>(o).Plaatje().Bestand()));
      case roLosVarTabel:
        return "losvartabel";
      case roTabelKolomTabel:
        return "kolomtabel " + opslag.SleutelVan(dynamic_cast<TTabelKolomTabel&>(o).Kolom());
      case roMaxTabel:
        return "datatabel " + dynamic_cast<TMaxTabel&>(o).TabelSleutel();
      default:
        return "; onbekend object";
    }
  }

  void Object(TRapportObject& o, TEigenaar eigenaar, const std::string& inspring) {
    const std::string kop = Kop(o);
    // The heading just written is split again and given to Maak, so the object to compare with is
    // made from exactly the text that the compiler will get.
    const Regel r{"(lysdump)", 0, Tokens(kop, Regel{})};
    size_t begin = 0;
    auto d = bouwer_.Maak(r, eigenaar, begin);
    if (!d) {
      Zin(inspring + kop);
      return;
    }
    // Early fields first, as the compiler applies them.
    std::string velden;
    for (const auto& v : VeldenVan(o)) {
      if (!v.voor) continue;
      const std::string a = v.lees(o);
      if (a.empty() || a == v.lees(*d)) continue;
      velden += " " + v.naam + " " + a;
      v.zet(*d, r, Tokens(a, r));
    }
    // Same order as in Bouwer::Bouw: early fields, binding, then the rest. An early field that
    // still agrees after the binding isn't written again by Verschil.
    bouwer_.Koppel(r, *d);
    velden += Verschil(o, *d);
    Zin(inspring + kop + velden);
    // The cast also accepts types derived from TLosVarTabel; the type code limits the block of
    // rows to the loose-variables table itself.
    if (auto* los = dynamic_cast<TLosVarTabel*>(&o); los && o.TypeCode() == roLosVarTabel) {
      auto* dl = dynamic_cast<TLosVarTabel*>(d.get());
      for (int i = 0; i < los->AantalRijen(); ++i) {
        TVarObject& rij = los->Rij(i);
        const std::string rk = Kop(rij);
        const Regel rr{"(lysdump)", 0, Tokens(rk, Regel{})};
        size_t b = 0;
        auto dr = bouwer_.Maak(rr, dl, b);
        auto* dv = dynamic_cast<TVarObject*>(dr.release());
        // The row is placed first and compared afterwards, since Compileer too sets the fields on
        // a row that is already in its table. The size given here has to be the same as there.
        TVarObject* geplaatst = dl->VoegToe(std::unique_ptr<TVarObject>(dv), {0, 6000});
        Zin(inspring + "  " + rk + Verschil(rij, *geplaatst));
        geplaatst->Changed();
      }
      Zin(inspring + "einde");
    }
    if (auto* m = dynamic_cast<TMaxTabel*>(&o)) {
      auto* dm = dynamic_cast<TMaxTabel*>(d.get());
      static const auto kv = CelVelden(true), iv = CelVelden(false);
      // Compares the cells pairwise, after Verschil has already applied the table's own fields to
      // `dm`. With the widths 60, 60, 80 no kolombreedte was written, so each column whose width
      // differs from the fresh table's gets a kolom line; a cell without differences gets none.
      auto cellen = [&](auto& lijst, auto& dlijst, const auto& celVelden, bool kolom) {
        for (size_t i = 0; i < lijst.size() && i < dlijst.size(); ++i) {
          TVTCelLayout& a = *lijst[i].second;
          TVTCelLayout& b = *dlijst[i].second;
          std::string s;
          for (const auto& v : celVelden) {
            const std::string w = v.lees(a);
            if (w != v.lees(b)) s += " " + v.naam + " " + w;
          }
          if (s.empty()) continue;
          Zin(inspring + "  " +
              (kolom ? "kolom " + m->Tabel()->KolomSleutel(a.index)
                     : "item " + std::to_string(a.index)) +
              s);
        }
      };
      cellen(m->Kolommen(), dm->Kolommen(), kv, true);
      cellen(m->Items(), dm->Items(), iv, false);
    }
  }

  TRapport& rapport_;
  // Empty, so that ControleerSleutel has no other definitions to check; bouwer_ keeps a reference
  // to it.
  std::vector<const TOpslagList*> geen_;
  Bouwer bouwer_;
  // Collects the source in Windows-1252; Bron converts it to UTF-8 in one go at the end.
  std::string uit_;
};

}  // namespace

// Gives an empty string for a report without a layout set, as there is nothing to describe.
std::string Bron(TRapport& rapport) {
  if (!rapport.HeeftLayoutSet()) return {};
  return Schrijver(rapport).Bron();
}

}  // namespace lysbron
