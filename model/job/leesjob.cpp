/*
 * Reads a job, line by line, into the fields of TLeesjob and then builds the calculation model
 * from them. LeesJob cuts a line at its TABs into page, question number and value; SelectPagina
 * picks the reader of the page, which splits the number with LeesVraagnummer and stores the
 * converted value. The model itself is created halfway the reading, by question 3 of page ALG, but
 * it is filled only after the last line, when InitObjecten and MaakObjecten pass the collected
 * answers on. The lines may therefore come in a different order without changing what is built,
 * except that a later answer for the same field replaces an earlier one. Unknown questions give an
 * error line and the reading goes on.
 */
#include "model/job/leesjob.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/numbers.h"
#include "model/calc/bedrijf.h"
#include "model/calc/dzm_g.h"
#include "model/calc/economie.h"
#include "model/calc/groep.h"
#include "model/calc/hulpfuncties.h"
#include "model/calc/rekenset.h"
#include "model/calc/typecast.h"
#include "model/calc/voeding.h"
#include "model/calc/voer.h"

namespace dzm {

namespace {

// Blanks and control characters off both ends.
std::string Trim(std::string_view s) {
  // The bytes are compared as unsigned, so characters from 128 up are kept at the ends and not
  // taken for control characters.
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// Numbers as answered, '.' the decimal point; a text that does not convert counts as 0.
float Getal(const std::string& waarde) {
  // The format settings are built on the first call and shared by later ones, since this runs for
  // nearly every numeric answer.
  static const rtl::TFormatSettings fs = [] {
    rtl::TFormatSettings punt;
    punt.DecimalSeparator = '.';
    return punt;
  }();
  double v = 0;
  // The size is tested before the conversion to single, because a double beyond the range of a
  // float has no defined result there. An answer of 1e39 thus counts as 0.
  if (!rtl::TryStrToFloat(waarde, v, fs) || std::fabs(v) > std::numeric_limits<float>::max())
    return 0;
  return static_cast<float>(v);
}

int32_t Geheel(const std::string& waarde) {
  int v = 0;
  return rtl::TryStrToInt(waarde, v) ? v : 0;
}

// Which lines a page ignores: a capital letter as the first character of the question number,
// or anywhere in it.
enum class Hoofdletter { Eerste, Overal };

// A question number split for a reader. False when the page ignores the line.
struct Vraag {
  std::array<uint8_t, 4> delen{};
  int n = 0;
  int i = 0;
};

// Returns false before v is filled, so a caller must leave at once on false. The error line for an
// unknown number is left to the readers, as only they know which numbers their page has.
bool Ontleed(const std::string& vraagnummer, Hoofdletter regel, Vraag& v) {
  if (regel == Hoofdletter::Eerste) {
    if (!vraagnummer.empty() && IsCapital(vraagnummer[0])) return false;
  } else {
    for (char c : vraagnummer)
      if (IsCapital(c)) return false;
  }
  LeesVraagnummer(vraagnummer, v.delen, v.n, v.i);
  return true;
}

void Onbekend(const std::string& vraagnummer, const std::string& pagina) {
  // The pages with the ration and the feeds end their line at the page name; the others
  // have a blank after it.
  const bool zonderSpatie =
      pagina == "ALGROSE" || pagina == "VOEMID" || pagina == "VOEKWAL" || pagina == "RANTSOEN";
  Foutmelding("Onbekend vraagnummer " + vraagnummer + " op pagina " + pagina +
              (zonderSpatie ? "" : " "));
}

bool In(int x, int lo, int hi) { return x >= lo && x <= hi; }

// An optional sign and digits: an integer, however large.
bool IsGeheelGetal(const std::string& s) {
  // A sign without digits and an empty text both end here as no integer, because no character is
  // left after the optional sign.
  size_t i = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

}  // namespace

// Turns up to four parts between dots into two numbers that the readers can switch on: Nummer from
// the first two parts and Index from the last two, each as 100 * first + second. A part that is
// absent stays 0, so "3" gives 300 and index 0, while "4.2.3" gives 402 and index 300. Text after
// a fourth part is not read.
void LeesVraagnummer(const std::string& Tekst, std::array<uint8_t, 4>& Delen, int& Nummer,
                     int& Index) {
  Delen = {0, 0, 0, 0};
  const std::string_view tekst = Tekst;
  size_t begin = 0;
  for (int k = 0; k < 4; ++k) {
    const size_t punt = tekst.find('.', begin);
    const std::string_view deel =
        tekst.substr(begin, punt == std::string::npos ? std::string::npos : punt - begin);
    int v = 0;
    if (!rtl::TryStrToInt(deel, v)) v = 0;
    // A part that is present but is 0, empty or no number becomes 99, which keeps it apart from an
    // absent part. So "3.0", "3." and "3.x" all give 399, and the case labels ending in 99 in the
    // readers catch such numbers.
    if (v == 0) v = 99;
    // Only the low byte is kept: 257 is stored as 1 and 256 as 0. A reader that uses a part as an
    // array index therefore has to check its range, also where the combined number looks right.
    Delen[k] = static_cast<uint8_t>(v & 0xFF);
    if (punt == std::string::npos) break;
    begin = punt + 1;
  }
  Nummer = Delen[0] * 100 + Delen[1];
  Index = Delen[2] * 100 + Delen[3];
}

TLeesjob::TLeesjob(std::vector<std::string> regels) : regels_(std::move(regels)) {}

TLeesjob::~TLeesjob() = default;

// True only when the line that ended the reading contains "*EOD". That line is the first one
// without a TAB, so a job that simply runs out of lines gives false. The objects are built in both
// cases; an exception while reading skips that step and gives false.
bool TLeesjob::LeesJob() {
  bool result = false;
  try {
    static const std::string kLeeg;
    size_t i = 0;
    // Points into regels_ or to the static empty line, so the line that ended the loop can still
    // be looked at afterwards. regels_ must not change while the loop runs.
    const std::string* regel = &kLeeg;
    for (;;) {
      // At the end of the file an empty line is read, which ends the reading.
      regel = i < regels_.size() ? &regels_[i++] : &kLeeg;
      const size_t p1 = regel->find('\t');
      if (p1 == std::string::npos) break;
      const size_t p2 = regel->find('\t', p1 + 1);
      if (p2 == std::string::npos) continue;  // one TAB only: skipped
      const std::string_view r = *regel;
      // Page and question number lose their blanks, while the value is only trimmed at its ends
      // and keeps blanks and further TABs inside it, as descriptions need them.
      SelectPagina(VerwijderSpaties(r.substr(0, p1)),
                   VerwijderSpaties(r.substr(p1 + 1, p2 - p1 - 1)), Trim(r.substr(p2 + 1)));
    }
    // The result is settled before the objects are built, and InitObjecten turns its own rtl
    // exceptions into error lines. A model that could not be filled therefore does not change
    // whether the job counts as completely read.
    result = regel->find("*EOD") != std::string::npos;
    InitObjecten();
  } catch (const rtl::Exception& e) {
    Foutmelding("Fout bij lezen van job.dat: " + e.Message());
  }
  return result;
}

void TLeesjob::SelectPagina(const std::string& Pagina, const std::string& Vraagnummer,
                            const std::string& Waarde) {
  // A job gives the lines of one page together: the page of the line before comes first.
  int positie = -1;
  if (laatstePagina_ >= 0 && rtl::casefold::Equal(Pagina, kPaginas[laatstePagina_]))
    positie = laatstePagina_;
  for (size_t k = 0; k < kPaginas.size() && positie < 0; ++k)
    if (rtl::casefold::Equal(Pagina, kPaginas[k])) positie = static_cast<int>(k);
  // An unknown page stores -1 here, so that the next line searches the whole list again.
  laatstePagina_ = positie;
  const std::string& q = Vraagnummer;
  // Every reader but that of ALG gets the value trimmed once more.
  const std::string w = positie == 0 ? Waarde : Trim(Waarde);
  switch (positie) {
    case 0:
      return LeesALG(q, w);
    case 1:
      return LeesALGROSE(q, w);
    case 2:
      return LeesMESTALG(q, w);
    case 3:
      return LeesVOEALG(q, w);
    case 4:
      return LeesVOEMID(q, w);
    case 5:
      return LeesVOEKWAL(q, w);
    case 6:
      return LeesRANTSOEN(q, w);
    case 7:
      return LeesRDIEECN(q, w);
    case 8:
      return LeesRSLACHT(q, w);
    case 9:
      return LeesRHUITEC(q, w);
    case 10:
      return LeesRHUIECN(q, w);
    case 11:
      return LeesRARBTEC(q, w);
    case 12:
      return LeesRARBECN(q, w);
    case 13:
      return LeesRMST(q, w);
    case 14:
      return LeesROVE(q, w);
    case 15:
      return;  // the end of the job
    default:
      // Page "E" is passed over without an error line, but only with a capital, since this
      // comparison is exact while the page names above are compared without regard to case.
      if (Pagina != "E") Foutmelding("ERROR, proc. Select Pagina, onbekend pagina " + Pagina);
  }
}

void TLeesjob::LeesALG(const std::string& Vraagnummer, const std::string& Waarde) {
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Eerste, v)) return;
  // Questions on this page have at most two parts. An index means a number such as "1.2.1", which
  // is unknown here even though its n, 102, is a known one.
  if (v.i != 0) return Onbekend(Vraagnummer, "ALG");
  switch (v.n) {
    // These numbers are known but their answers are not used; naming them keeps them from the
    // error line in the default branch.
    case 100:
    case 400:
    case 500:
    case 700:
    case 702:
    case 703:
      break;
    case 101:
      Alg101 = VerwijderSpaties(Waarde);
      break;
    case 102:
      Alg102 = Geheel(VerwijderSpaties(Waarde));
      break;
    case 200:
      Omschrijving = Trim(Waarde);
      break;
    case 300:
      // The value does not matter, the presence of the question does. A job without it leaves the
      // model pointer unset by this job, and InitObjecten then builds nothing.
      MaakModel();
      break;
    case 600:
      Valuta = VerwijderSpaties(Waarde);
      break;
    case 701:
      Bewaren = JNTOBOOL(VerwijderSpaties(Waarde));
      break;
    case 800:
      ModelBewaren = JNTOBOOL(VerwijderSpaties(Waarde));
      break;
    default:
      Onbekend(Vraagnummer, "ALG");
  }
}

void TLeesjob::LeesALGROSE(const std::string& Vraagnummer, const std::string& Waarde) {
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Overal, v)) return;
  if (v.i != 0) return Onbekend(Vraagnummer, "ALGROSE");
  switch (v.n) {
    case 100:
      break;
    case 200:
      ProgrammaOfDeel = Waarde;
      break;
    case 300:
      Deelprogramma = Waarde;
      break;
    case 401:
      DeelVoeding = JNTOBOOL(Waarde);
      break;
    case 402:
      DeelHuisvesting = JNTOBOOL(Waarde);
      break;
    case 403:
      DeelArbeid = JNTOBOOL(Waarde);
      break;
    case 500:
      VoedingNaam = Waarde;
      break;
    case 600:
      TypeBedrijf = Waarde;
      break;
    case 700:
      SoortKalf = Waarde;
      break;
    case 800:
      Regio = Waarde;
      break;
    case 900:
      AantalPlaatsen = Getal(Waarde);
      break;
    default:
      Onbekend(Vraagnummer, "ALGROSE");
  }
}

void TLeesjob::LeesMESTALG(const std::string& Vraagnummer, const std::string& Waarde) {
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Overal, v)) return;
  if (v.i != 0) return Onbekend(Vraagnummer, "MESTALG");
  switch (v.n) {
    case 100:
    case 405:
      break;
    case 200:
      TypeInvoerGroei = Waarde;
      break;
    case 300:
      SoortEindGewicht = Waarde;
      break;
    case 400:
      // An age outside the limits is not reported here: LeesDagen keeps the line until
      // MaakObjecten knows whether the feeding is calculated at all.
      LeeftijdAankoop = LeesDagen(kLeeftijdAankoop, "MESTALG", Vraagnummer, Waarde);
      break;
    case 401:
      BeginGewicht = Getal(Waarde);
      break;
    case 402:
      EindGewichtLevend = Getal(Waarde);
      break;
    case 403:
      EindGewichtKarkas = Getal(Waarde);
      break;
    case 404:
      GroeiPerDag = Getal(Waarde);
      break;
    case 406:
      MestDuur = Geheel(Waarde);
      break;
    case 501:
      Leegstand = Getal(Waarde);
      break;
    case 502:
      Uitval = Getal(Waarde);
      break;
    default:
      Onbekend(Vraagnummer, "MESTALG");
  }
}

void TLeesjob::LeesVOEALG(const std::string& Vraagnummer, const std::string& Waarde) {
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Overal, v)) return;
  if (v.i != 0) return Onbekend(Vraagnummer, "VOEALG");
  switch (v.n) {
    case 100:
    case 401:
    case 501:
    case 601:
      break;
    case 200:
      DsDroogvoer = Getal(Waarde);
      break;
    case 301:
      MelkpoederKg = Getal(Waarde);
      break;
    case 302:
      MelkDagen = LeesDagen(kMelkDagen, "VOEALG", Vraagnummer, Waarde);
      break;
    case 400:
      EindCriterium = Waarde;
      break;
    case 402:
      OpfokDuur = LeesDagen(kOpfokDuur, "VOEALG", Vraagnummer, Waarde);
      break;
    case 403:
      EindGewichtOpfok = Getal(Waarde);
      break;
    case 500:
      // The answer is put in capitals first, so a small letter counts the same as a capital one;
      // the other answers that go through JNTOBOOL are passed as they stand.
      TweeFasen = JNTOBOOL(Upper(Waarde));
      break;
    case 502:
      DuurFase1 = LeesDagen(kDuurFase1, "VOEALG", Vraagnummer, Waarde);
      break;
    case 503:
      EindGewichtFase1 = Getal(Waarde);
      break;
    case 602:
      DuurFase2 = LeesDagen(kDuurFase2, "VOEALG", Vraagnummer, Waarde);
      break;
    case 700:
      Rantsoen.FeedLossPct = Getal(Waarde);
      break;
    case 801:
    case 802:
    case 803:
      // 801, 802 and 803 fill elements 0, 1 and 2: the rearing, fattening phase 1 and fattening
      // phase 2.
      OpnamePct[v.n - 801] = Getal(Waarde);
      break;
    default:
      Onbekend(Vraagnummer, "VOEALG");
  }
}

// The counts and the names are stored independently and are not compared with each other, so the
// questions may come in either order. A name's place in its list follows from the question number:
// 4.3 gives n = 403 and fills raw material 403 - 401 = 2, counted from 0.
void TLeesjob::LeesVOEMID(const std::string& Vraagnummer, const std::string& Waarde) {
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Overal, v)) return;
  const int n = v.n;
  RecRantsoen& r = Rantsoen;
  if (v.i != 0) {
    Onbekend(Vraagnummer, "VOEMID");
  } else if (In(n, 100, 299)) {
    // questions about the ration's make-up that the model does not need
  } else if (n == 300) {
    r.ConcentrateCount = Geheel(Waarde);
  } else if (n == 400) {
    r.RawMaterialCount = Geheel(Waarde);
  } else if (n == 500) {
    r.ProductCount = Geheel(Waarde);
  } else if (In(n, 301, 303)) {
    r.ConcentrateNames[n - 301] = Waarde;
  } else if (n == 399) {
    // 3.99 and 3.1 fill the same first name, so the later of the two lines counts. 5.99 and 5.1 do
    // the same for the products.
    r.ConcentrateNames[0] = Waarde;
  } else if (In(n, 401, 405)) {
    r.RawMaterialNames[n - 401] = Waarde;
  } else if (In(n, 501, 505)) {
    r.ProductNames[n - 501] = Waarde;
  } else if (n == 599) {
    r.ProductNames[0] = Waarde;
  } else {
    Onbekend(Vraagnummer, "VOEMID");
  }
}

void TLeesjob::LeesVOEKWAL(const std::string& Vraagnummer, const std::string& Waarde) {
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Overal, v)) return;
  const int n = v.n;
  // Feed record (1-based) of a feed question; 0 when the number asks for no feed.
  int k = 0;
  // The fifteen records are shared out by number: 2.99 takes record 1, 3.99 record 2, 3.1 to 3.3
  // records 3 to 5, 4.1 to 4.5 records 6 to 10 and 5.1 to 5.5 records 11 to 15. For example, 4.2
  // gives 402 - 395 = 7. The ranges must not overlap, or two feeds would overwrite each other's
  // contents.
  if (n == 299)
    k = 1;
  else if (n == 399)
    k = 2;
  else if (In(n, 301, 303))
    k = n - 298;
  else if (In(n, 401, 405))
    k = n - 395;
  else if (In(n, 501, 505))
    k = n - 490;
  else if (n == 599)
    k = 10;  // shares its record with 4.5
  if (v.i == 0) {
    // The feed's own question (its choice); the contents come with an index.
    if (k == 0 && n != 100) Onbekend(Vraagnummer, "VOEKWAL");
    return;
  }
  if (k == 0) return Onbekend(Vraagnummer, "VOEKWAL");
  RecVoedermiddel& f = Voeders[k - 1];
  // Gives the question back as text, 501 as "5.1", so that TVoer can name the answer in its error
  // lines. It is set again on each indexed line; for the shared record 10 the last line read
  // decides between "4.5" and "5.99".
  f.Slot = rtl::IntToStr(n / 100) + "." + rtl::IntToStr(n % 100);
  switch (v.i) {
    case 100:
      break;
    case 101:
      f.Ds = Getal(Waarde);
      break;
    case 102:
      f.Vevi = Getal(Waarde);
      break;
    case 103:
      f.Dve = Getal(Waarde);
      break;
    case 104:
      f.Oeb = Getal(Waarde);
      break;
    case 105:
      f.Re = Getal(Waarde);
      break;
    case 106:
      f.Zetm = Getal(Waarde);
      break;
    case 107:
      f.Ca = Getal(Waarde);
      break;
    case 108:
      f.P = Getal(Waarde);
      break;
    case 199:
      f.OtherDescription = Waarde;
      break;
    case 201:
      f.Cons = Getal(Waarde);
      break;
    case 301:
      f.Price = Getal(Waarde);
      break;
    case 9901:
      f.KeyName = Waarde;
      break;
    case 9902:
      f.Description = Waarde;
      break;
    case 9903:
      f.Code = Waarde;
      break;
    case 9904:
      f.ContentUnit = Waarde;
      break;
    case 9905:
      f.PriceUnit = Waarde;
      break;
    default:
      Onbekend(Vraagnummer, "VOEKWAL");
  }
}

void TLeesjob::LeesRANTSOEN(const std::string& Vraagnummer, const std::string& Waarde) {
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Overal, v)) return;
  RecRantsoen& r = Rantsoen;
  const int n = v.n, i = v.i, c = v.delen[2], d = v.delen[3];
  // Without an index the answer is a text; the numbers further on need one. The texts are handled
  // first, so that they are not converted to a number.
  if (i == 0) {
    if (n == 100) return;
    if (n == 300)
      r.RearingMethod = Waarde;
    else if (n == 400)
      r.Text13 = Waarde;
    else if (n == 500)
      r.Text15 = Waarde;
    else
      Onbekend(Vraagnummer, "RANTSOEN");
    return;
  }
  const float x = Getal(Waarde);
  // Phase 3 stands for the whole period. Its shares come from questions 2.1 to 2.3 and only for
  // the first feed of each kind, index "1".
  const int hele = RecRantsoen::PhaseSlot(3);
  // The shares of phase 0, 1, 2 are asked on questions 3, 4, 5: concentrates .1, raw materials
  // .2, products .3; item c of the index is the feed.
  const int fase = n / 100 - 3;
  const int soort = n % 100;
  // The elements d of three groups of 3, 5 and 5 ("c.d").
  auto groepElement = [&]() -> int {
    if (c == 1 && In(d, 1, 3)) return d - 1;
    if (c == 2 && In(d, 1, 5)) return 3 + d - 1;
    if (c == 3 && In(d, 1, 5)) return 8 + d - 1;
    return -1;
  };
  if (In(n, 201, 203) && i == 100) {
    if (n == 201) r.ConcentrateShares[hele][0] = x;
    if (n == 202) r.RawMaterialShares[hele][0] = x;
    if (n == 203) r.ProductShares[hele][0] = x;
  } else if (In(fase, 0, 2) && soort == 1 && In(i, 100, 300) && In(c, 1, 3)) {
    r.ConcentrateShares[RecRantsoen::PhaseSlot(fase)][c - 1] = x;
  } else if (In(fase, 0, 2) && soort == 2 && In(i, 100, 500) && In(c, 1, 5)) {
    r.RawMaterialShares[RecRantsoen::PhaseSlot(fase)][c - 1] = x;
  } else if (In(fase, 0, 2) && soort == 3 && In(i, 100, 500) && In(c, 1, 5)) {
    r.ProductShares[RecRantsoen::PhaseSlot(fase)][c - 1] = x;
  } else if (n == 399 && In(i, 100, 1600) && In(c, 1, 16)) {
    // The index "1" to "16" fills elements 0 to 15, one for each of the 16 steps that question
    // 3.99 can give.
    r.FeedSchedule[c - 1] = x;
  } else if (n == 499 && groepElement() >= 0) {
    r.Values14[groepElement()] = x;
  } else if (n == 599 && groepElement() >= 0) {
    r.Values16[groepElement()] = x;
  } else {
    Onbekend(Vraagnummer, "RANTSOEN");
  }
}

void TLeesjob::LeesRDIEECN(const std::string& Vraagnummer, const std::string& Waarde) {
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Eerste, v)) return;
  if (v.i != 0) return Onbekend(Vraagnummer, "RDIEECN");
  switch (v.n) {
    case 100:
      break;
    case 200:
      Kalfprijs = Getal(Waarde);
      break;
    case 400:
      Kosten.HealthUnit = Waarde;
      break;
    case 401:
      Kosten.HealthCosts = Getal(Waarde);
      break;
    case 500:
      Kosten.GeneralUnit = Waarde;
      break;
    case 501:
      Kosten.GeneralCosts = Getal(Waarde);
      break;
    case 600:
      RenteDieren = Getal(Waarde);
      break;
    default:
      Onbekend(Vraagnummer, "RDIEECN");
  }
}

void TLeesjob::LeesRSLACHT(const std::string& Vraagnummer, const std::string& Waarde) {
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Eerste, v)) return;
  if (v.i != 0) return Onbekend(Vraagnummer, "RSLACHT");
  switch (v.n) {
    case 100:
      break;
    case 200:
      Rendement = Getal(Waarde);
      break;
    case 300:
      PrijsToeslag = Getal(Waarde);
      break;
    case 400:
      Slachtpremie = Getal(Waarde);
      break;
    default:
      Onbekend(Vraagnummer, "RSLACHT");
  }
}

void TLeesjob::LeesRHUITEC(const std::string& Vraagnummer, const std::string& Waarde) {
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Eerste, v)) return;
  if (v.i == 0 && v.n == 100) return;
  if (v.i == 0 && v.n == 200)
    Rhuitec200 = JNTOBOOL(Waarde);
  else
    Onbekend(Vraagnummer, "RHUITEC");
}

namespace {

// Position of a question number in a page's list of numbers; -1 when it is not there.
template <size_t N>
int Positie(const int (&nummers)[N], int n) {
  for (size_t k = 0; k < N; ++k)
    if (nummers[k] == n) return static_cast<int>(k);
  return -1;
}

}  // namespace

void TLeesjob::LeesRHUIECN(const std::string& Vraagnummer, const std::string& Waarde) {
  static constexpr int kNummers[] = {200, 201, 202, 300, 301, 302, 400, 401, 402};
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Eerste, v)) return;
  // An index makes the position -1, so that "2.1.1" ends as unknown and is not taken for 2.1.
  // Otherwise 2 fills element 0, 3 element 3 and 4.2 element 8.
  const int p = v.i == 0 ? Positie(kNummers, v.n) : -1;
  if (v.i == 0 && v.n == 100) return;
  if (p >= 0)
    Huisvesting[p] = Getal(Waarde);
  else
    Onbekend(Vraagnummer, "RHUIECN");
}

void TLeesjob::LeesRARBTEC(const std::string& Vraagnummer, const std::string& Waarde) {
  // 2.7 comes before 2.5 in the labour inputs.
  static constexpr int kNummers[] = {200, 201, 202, 203, 204, 207, 205, 206};
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Eerste, v)) return;
  const int p = v.i == 0 ? Positie(kNummers, v.n) : -1;
  if (v.i == 0 && v.n == 100) return;
  if (p >= 0)
    Arbeid[1 + p] = Getal(Waarde);
  else
    Onbekend(Vraagnummer, "RARBTEC");
}

void TLeesjob::LeesRARBECN(const std::string& Vraagnummer, const std::string& Waarde) {
  // These six answers follow those of RARBTEC in the same array, from Arbeid[10] for question 2 up
  // to Arbeid[15] for question 7. The two pages must keep to separate elements.
  static constexpr int kNummers[] = {200, 300, 400, 500, 600, 700};
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Eerste, v)) return;
  const int p = v.i == 0 ? Positie(kNummers, v.n) : -1;
  if (v.i == 0 && v.n == 100) return;
  if (p >= 0)
    Arbeid[10 + p] = Getal(Waarde);
  else
    Onbekend(Vraagnummer, "RARBECN");
}

void TLeesjob::LeesRMST(const std::string& Vraagnummer, const std::string& Waarde) {
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Eerste, v)) return;
  if (v.i != 0) return Onbekend(Vraagnummer, "RMST");
  switch (v.n) {
    case 100:
      break;
    case 200:
      MestProductie = Getal(Waarde);
      break;
    case 300:
      PlaatsingsRuimte = Getal(Waarde);
      break;
    case 401:
      KostenPlaatsing = Getal(Waarde);
      break;
    case 402:
      KostenAfvoer = Getal(Waarde);
      break;
    default:
      Onbekend(Vraagnummer, "RMST");
  }
}

void TLeesjob::LeesROVE(const std::string& Vraagnummer, const std::string& Waarde) {
  Vraag v;
  if (!Ontleed(Vraagnummer, Hoofdletter::Eerste, v)) return;
  if (v.i != 0) return Onbekend(Vraagnummer, "ROVE");
  switch (v.n) {
    case 100:
      break;
    case 200:
      RenteGebouwen = Getal(Waarde);
      break;
    case 301:
      VoerVoorraad = Getal(Waarde);
      break;
    case 302:
      GrondWaarde = Getal(Waarde);
      break;
    default:
      Onbekend(Vraagnummer, "ROVE");
  }
}

// Reads a number of days and remembers an error line when it lies outside 0 to 1000. "1000" is
// accepted, "1001" and "-1" are refused, and "12.5" counts as 0 without a line. The number is
// returned even when it is refused; the stored line is what keeps MaakObjecten from building the
// feeding with it.
int32_t TLeesjob::LeesDagen(DagVraag vraag, const char* pagina, const std::string& Vraagnummer,
                            const std::string& Waarde) {
  std::string& fout = dagFouten_[vraag];
  // Each day question has its own line, cleared before the new answer is judged, so a later good
  // answer to the same question takes back the refusal of an earlier one.
  fout.clear();
  int64_t v = 0;
  // Too large for 64 bits is out of range as well; a text that is no integer counts as 0,
  // as for every integer answer.
  const bool geheel = rtl::TryStrToInt64(Waarde, v);
  if ((geheel && (v < 0 || v > TVoeding::kMaxDagen)) || (!geheel && IsGeheelGetal(Waarde)))
    fout = "Ongeldige waarde " + Waarde + " bij vraag " + Vraagnummer + " op pagina " + pagina +
           ": toegestaan is 0 tot en met " + rtl::IntToStr(TVoeding::kMaxDagen) + " dagen";
  return Geheel(Waarde);
}

void TLeesjob::MaakModel() {
  // The qualified name is needed: without it the member function would call itself without end.
  // The pointer kept afterwards does not own the model, which belongs to Dzm_g::Bedrijf.
  dzm::MaakModel();
  bedrijf_ = Dzm_g::Bedrijf.get();
}

void TLeesjob::InitObjecten() {
  try {
    // Differs when the job never asked for a model or when another one has since taken its place;
    // in both cases the stored pointer must not be used to fill objects.
    if (!bedrijf_ || bedrijf_ != Dzm_g::Bedrijf.get()) {
      // A model kept from an earlier set is not this job's: it is neither built again nor
      // calculated. Without any model the run reports the job itself.
      if (Dzm_g::Bedrijf) throw rtl::Exception("de rekenset maakt geen nieuw model");
      return;
    }
    bedrijf_->Init(Naam, Omschrijving, Bewaren);
    bedrijf_->ModelBewaren = ModelBewaren;
    bedrijf_->TypeBedrijf = TypeBedrijf;
    bedrijf_->Valuta = Valuta;
    MaakObjecten();
  } catch (const rtl::Exception& e) {
    Foutmelding("Fout bij initialiseren van objecten: " + e.Message());
  }
}

// Builds the objects in the order in which they depend on each other: the feeds, the enterprise,
// the calf group and the economic part, and last the feeding, which needs the finished group. When
// the feeding is stopped by its day counts, the parts before it have already been filled.
void TLeesjob::MaakObjecten() {
  TBedrijf& bedrijf = *bedrijf_;
  for (const RecVoedermiddel& voer : Voeders)
    if (!voer.KeyName.empty()) bedrijf.NieuwVoer().Init(voer);

  TRosevlees& rose = *bedrijf.Onderneming;
  rose.Init(Deelprogramma == "DZM", DeelVoeding, DeelHuisvesting, DeelArbeid, SoortKalf,
            AantalPlaatsen, 0, MestProductie, PlaatsingsRuimte, KostenPlaatsing, KostenAfvoer);

  TDieren& dieren = *rose.Dierdeel;
  dieren.Init(Kalfprijs, Slachtpremie, 0, 0);
  // Only these two types get a group. The comparison is exact, so the answer must be in capitals.
  if (SoortKalf == "NUKA" || SoortKalf == "STARTER") {
    dieren.NieuweGroep<TGroepRose>().Init(SoortKalf, TypeInvoerGroei, SoortEindGewicht,
                                          BeginGewicht, EindGewichtLevend, EindGewichtKarkas,
                                          MestDuur, OpfokDuur, DuurFase1, DuurFase2, GroeiPerDag,
                                          Leegstand, Uitval, MelkpoederKg, DsDroogvoer, Rendement,
                                          0, {0, 0, 0, 0}, "OPG", PrijsToeslag, 0, Rantsoen);
  }

  rose.Economiedeel->Init(Kosten, Huisvesting, RenteGebouwen, RenteDieren, VoerVoorraad,
                          GrondWaarde, Arbeid);

  if (rose.DeelVoeding) {
    // Ages and day counts the simulation cannot hold stop the model before the feeding is
    // built from them.
    bool dagenGoed = true;
    // The loop goes through all stored lines before stopping, so that a job with several wrong day
    // counts shows them in one run. Without the feeding part the lines are never given, as nothing
    // would use the days.
    for (const std::string& fout : dagFouten_) {
      if (fout.empty()) continue;
      Foutmelding(fout);
      dagenGoed = false;
    }
    if (!dagenGoed) return;
    // The feeding needs the group of the calf type; without it the model cannot be built.
    TGroep* groep = dieren.ZoekGroep(SoortKalf);
    if (!groep) throw rtl::Exception("Onbekende Groep in Groep :" + SoortKalf);
    // The search returns the general group type, while the feeding works with TGroepRose. The cast
    // checks this at run time, and a group of another class stops the building with an exception.
    auto* rosegroep = dynamic_cast<TGroepRose*>(groep);
    if (!rosegroep) throw EInvalidCast();
    rose.Voedingdeel->Init(VoedingNaam, rosegroep, LeeftijdAankoop, MelkDagen, TweeFasen, OpnamePct,
                           EindCriterium, EindGewichtOpfok, EindGewichtFase1);
  }
}

}  // namespace dzm
