// Input sets and job files: the answers written page by page as TAB-separated lines ending in
// "*EOD", and input sets read back in their tab and fixed-column forms.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/framework/zlk_csv_string.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "input/engine/lx_antw.h"
#include "input/engine/lx_data_file.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"

using zlk::CountChar;
using zlk::TCsvString;
using zlk::TrimBlanks;
using zlk::TrimLeftBlanks;
using zlk::TrimRightBlanks;

namespace input {

namespace {

// Characters from1 (from 1) on, at most count of them; what the line holds.
std::string Kolommen(std::string_view line, size_t from1, size_t count) {
  if (from1 < 1 || from1 > line.size()) return {};
  return std::string(line.substr(from1 - 1, count));
}

// One field of one line: a TAB would split the answer, a CR or LF the line, and a line
// without TAB ends the model's reading of the job.
std::string EenVeld(std::string_view text, int keep_tabs = 0) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\t' && keep_tabs > 0) {
      --keep_tabs;
    } else if (c == '\t' || c == '\r' || c == '\n') {
      c = ' ';
    }
  }
  return out;
}

// The start of a set's line in the batch log: page, question and value.
std::string LogKop(const std::string& line) {
  const TCsvString fields(line, '\t');
  return fields.FieldCount() > 1 ? fields.GetFieldRange(1, 3) + '\t' : Kolommen(line, 1, 24);
}

bool IsAltCode(std::string_view page_code) {
  return rtl::casefold::Equal(TrimRightBlanks(page_code), "ALT");
}

bool InToestanden(uint8_t toestand, std::initializer_list<uint8_t> toestanden) {
  for (uint8_t t : toestanden) {
    if (t == toestand) return true;
  }
  return false;
}

std::string Regel(std::initializer_list<std::string_view> velden) {
  std::string line;
  bool first = true;
  for (std::string_view v : velden) {
    if (!first) line += '\t';
    line += v;
    first = false;
  }
  return line;
}

// Program-wide numbers of page i's questions: from its first-question number up to the next
// page's less one.
template <class F>
void ForEachPageQuestion(const TVraagList& list, F f) {
  const int pages = list.PaginaCount();
  for (int i = 1; i < pages; ++i) {
    TPagina* page = list.Pagina(i);
    TPagina* next = list.Pagina(i + 1);
    if (page == nullptr || next == nullptr) continue;
    // Only numbers the list holds: a damaged program never makes a long walk.
    const int64_t first = std::max<int64_t>(page->EersteVraag(), pages + 1);
    const int64_t end = std::min<int64_t>(next->EersteVraag(), int64_t{pages} + list.Count() + 1);
    for (int64_t nr = first; nr < end; ++nr) {
      if (TVraag* q = list.VraagByNr(static_cast<int>(nr))) f(*page, *q, static_cast<int>(nr));
    }
  }
}

// The line of question "0.9" on the last page before the closing one: its text as a fixed
// column line, page code in columns 1-8; it holds no TAB.
std::string AlternatiefRegel(const TVraagList& list) {
  TPagina* page = list.Pagina(list.PaginaCount() - 1);
  if (page == nullptr) return {};
  const auto* q = dynamic_cast<const TVraag*>(ZoekOpNaam(page->LVraag(), "0.9"));
  if (q == nullptr) return {};
  const std::string t = EenVeld(q->Tekst());
  const size_t blank = t.find(' ');
  const size_t b = blank == std::string::npos ? 0 : blank + 1;
  const std::string head = (t.substr(0, b) + std::string(9, ' ')).substr(0, 8);
  const std::string tail = TrimLeftBlanks(Kolommen(t, b + 1, 256));
  return (head + tail).substr(0, 23);
}

}  // namespace

// ============================================================================ Line writers

std::string TVraag::FileVeld() const {
  // A reference writes page, code and value: always two TABs, so that reading takes back
  // fields 3 to 5 whole.
  if (dynamic_cast<const TAntwVerwijs*>(Antw()) != nullptr) {
    std::string v = EenVeld(GetFileText(), 2);
    for (int tabs = CountChar(v, '\t'); tabs < 2; ++tabs) v += '\t';
    return v;
  }
  return EenVeld(GetFileText());
}

int TVraag::WriteInvoerLine(const std::string& page_code, const std::string& text,
                            TDataFile& file) {
  if (!InInvoerSet()) return 0;
  file.SchrijfRegel(Regel({EenVeld(page_code), EenVeld(Naam()), FileVeld(), EenVeld(text)}));
  return 1;
}

int TVraagLang::WriteInvoerLine(const std::string& page_code, const std::string&, TDataFile& file) {
  if (!InInvoerSet()) return 0;
  file.SchrijfRegel(Regel({EenVeld(page_code), EenVeld(Naam()), EenVeld(GetAntwText())}));
  return 1;
}

void TVraag::AlsGelezen(const std::string& page_code) {
  // An answer kept while the question was out of the grid is the user's, not the default there.
  if (gehouden_ != nullptr && antw_ != nullptr &&
      InToestanden(toestand_, {vtOnderdrukt, vtNietGesteld, vtDisplay})) {
    antw_->CopyFrom(gehouden_.get(), true);
    toestand_ = vtBeantwoord;
  }
  if (InToestanden(toestand_, {vtBeantwoord, vtMaximum, vtMinimum, vtStandaard})) {
    toestand_ = vtBeantwoord;
    beantwoord_ = true;
    invoer_regel_ = Regel({EenVeld(page_code), EenVeld(Naam()), FileVeld()});
    gehouden_.reset();
  } else {
    ResetAntw();
  }
  gesteld_ = false;
  blok_ = nullptr;
  rij_ = -1;
  markering_ = 0;
}

int TVraag::WriteJobLine(const std::string& page_code, TDataFile& file) {
  if (Antw() == nullptr || !InToestanden(Toestand(), {vtBeantwoord, vtMaximum, vtMinimum,
                                                      vtOnderdrukt, vtDisplay, vtStandaard})) {
    return 0;
  }
  // The alternatives page never reaches the model.
  if (!IsAltCode(page_code)) {
    file.SchrijfRegel(Regel({EenVeld(page_code), EenVeld(Naam()), FileVeld()}));
  }
  return 1;
}

// ============================================================================ TVraagList

int TVraagList::WriteInvoerSet(const std::string& file_name, TSetOpslag* opslag) {
  TDataFile file(file_name, true);
  if (opslag != nullptr) file.VoorVervangen(opslag->VoorVervangen);
  int written = 0;
  // Not only up to the furthest evaluated question: a change sets that back while the later
  // answers stay, to be offered again and evaluated at the next opening.
  ForEachPageQuestion(*this, [&](TPagina& page, TVraag& q, int nr) {
    written += q.WriteInvoerLine(page.Naam(), ExpandTekst(nr), file);
  });
  file.SchrijfRegel("*EOD");
  file.Sluit();
  if (opslag != nullptr) opslag->Geschreven = file.Inhoud();
  return written;
}

int TVraagList::WriteInvoerSetNaEvaluatie(const std::string& file_name, TSetOpslag* opslag) {
  int written = 0;
  NaEvaluatie([&] { written = WriteInvoerSet(file_name, opslag); });
  return written;
}

TVraag* TVraagList::MisluktControleNaEvaluatie(std::string& melding) {
  TVraag* controle = nullptr;
  melding.clear();
  NaEvaluatie([&] {
    // As the batch checks a set it read; the message names the value the walk found.
    controle = MisluktControle(1, Geevalueerd());
    if (controle != nullptr) melding = ControleMelding(*controle);
  });
  return controle;
}

void TVraagList::NaEvaluatie(const std::function<void()>& daarna) {
  InputWindow& window = InvoerScherm();
  // Unattended, the set was evaluated to the end before.
  if (window.BatchBezig()) {
    daarna();
    return;
  }
  // A walk to the end builds the alternatives: the values of one that is off follow the plan.
  const bool alternatieven = window.AlternatievenBeschikbaar();

  // Everything the evaluation changes, to be put back afterwards.
  const int count = Count();
  std::vector<TVraag::Stand> standen(static_cast<size_t>(std::max(count, 1)));
  for (int p = 1; p < count; ++p) {
    if (const TVraag* q = Vraag(p)) standen[static_cast<size_t>(p)] = q->NeemStand();
  }
  std::vector<TVraag*> attentie;
  for (int i = 1; i <= attentie_->Count(); ++i) attentie.push_back(attentie_->GetVraag(i));
  const bool gewijzigd = gewijzigd_;
  const uint16_t redenen = redenen_;
  const int32_t geevalueerd = geevalueerd_;
  const int32_t huidig = huidig_;
  const int32_t bereikt = bereikt_;
  const bool opzoeken_vuil = opzoeken_vuil_;
  const void* laatste_opdracht = laatste_opdracht_;

  // The evaluation runs as the batch's does, on a window without screen: the grid, the editors,
  // the buttons and the log of the user's window stay as they are.
  HeadlessInputWindow stil;
  stil.SetBatchBezig(true);
  stil.SetAutoRun(window.AutoRun());
  stil.SetNieuweStandaard(window.NieuweStandaard());
  stil.SetNieuweVraag(window.NieuweVraag());
  stil.SetAttentie(window.Attentie());
  stil.SetVraagList(this);
  InputWindow* vorig = SetInvoerScherm(&stil);
  struct Terug {
    std::function<void()> zet;
    ~Terug() { zet(); }
  } terug{[&] {
    SetInvoerScherm(vorig);
    for (int p = 1; p < count; ++p) {
      if (TVraag* q = Vraag(p)) q->ZetStand(standen[static_cast<size_t>(p)]);
    }
    attentie_->BijwerkenMarkeringen(0);
    for (TVraag* q : attentie) attentie_->AddVraag(q);
    gewijzigd_ = gewijzigd;
    redenen_ = redenen;
    buiten_evaluatie_ = true;
    geevalueerd_ = geevalueerd;
    huidig_ = huidig;
    bereikt_ = bereikt;
    opzoeken_vuil_ = opzoeken_vuil;
    laatste_opdracht_ = laatste_opdracht;
  }};

  // As opening a set of the answers now held leaves the list.
  auto als_gelezen = [&](int p) {
    TVraag* q = Vraag(p);
    const TPagina* page = q != nullptr ? q->GetPagina() : nullptr;
    if (q != nullptr) q->AlsGelezen(page != nullptr ? page->Naam() : std::string());
    return q != nullptr && q->Toestand() == vtBeantwoord;
  };
  attentie_->BijwerkenMarkeringen(0);
  int verst = 0;
  for (int p = 1; p < count; ++p) {
    if (als_gelezen(p)) verst = p;
  }
  geevalueerd_ = 0;
  huidig_ = std::max(verst, 1);
  bereikt_ = verst;

  try {
    if (EvaluateFrom(1, count - 1) == -2) {
      // An answer no bound can mend is not written; those after it stay as held.
      if (TVraag* q = Vraag(huidig_)) q->SetToestand(vtNieuw);
    } else if (alternatieven) {
      AlternatievenUitVolgenPlan();
    }
  } catch (const rtl::Exception&) {
    // A lookup gave nothing of use: this answer and those after it stay as held.
    if (TVraag* q = Vraag(huidig_)) {
      q->ZetStand(standen[static_cast<size_t>(huidig_)]);
      als_gelezen(huidig_);
    }
  }
  daarna();
}

int TVraagList::WriteJob(const std::string& file_name) {
  // A job is made again by every run: no flush to disk before it replaces the old one.
  TDataFile file(file_name, true, rtl::Durability::Derived);
  int counted = 0;
  ForEachPageQuestion(
      *this, [&](TPagina& page, TVraag& q, int) { counted += q.WriteJobLine(page.Naam(), file); });
  InputWindow& window = InvoerScherm();
  if (window.AlternatievenBeschikbaar() || (AutomaticMode() && window.AutoInvoerSetsAanwezig())) {
    const std::string alt = AlternatiefRegel(*this);
    if (!alt.empty()) file.SchrijfRegel(alt);
  }
  file.SchrijfRegel("*EOD");
  file.Sluit();
  return counted;
}

InvoerSetResultaat TVraagList::ReadInvoerSet(const std::string& file_name) {
  InvoerSetResultaat result;
  InputWindow& window = InvoerScherm();
  const bool automatisch = AutomaticMode();
  if (automatisch) window.LogRegel("");
  // The closing empty log line also when reading fails.
  struct SlotRegel {
    InputWindow& window;
    bool on;
    ~SlotRegel() {
      if (on) window.LogRegel("");
    }
  } slot{window, automatisch};

  TDataFile file(file_name, false);
  result.Inhoud = file.Inhoud();
  gelezen_set_naam_ = rtl::ExtractFileName(file_name);
  gelezen_set_naam_ = gelezen_set_naam_.substr(0, gelezen_set_naam_.find('.'));
  std::string line;
  while (file.LeesRegel(line) >= 0) {
    const TCsvString fields(line, '\t');
    const bool tab_form = fields.FieldCount() > 1;
    if (file.RegelGeweigerd()) {
      // The answer cannot be held as it was written: the question keeps its default, the set
      // is not written back over it, and the log says why.
      ++result.Geweigerd;
      if (automatisch)
        window.LogRegel(LogKop(line) + "--> Geweigerd: een teken dat Windows-1252 niet kent");
      continue;
    }
    const std::string page_code = tab_form ? fields.GetField(1) : Kolommen(line, 1, 8);
    const std::string vraag_code = tab_form ? fields.GetField(2) : Kolommen(line, 9, 8);

    const int n = VraagNummer(page_code, vraag_code);
    if (n < 0) {
      if (n == -7) {
        result.Gestopt = true;
        break;
      }
      if (!result.ProbleemOvergeslagen) {
        result.ProbleemOvergeslagen = true;
        result.ProbleemPositie = huidig_;
      }
      if (!line.empty()) ++result.Overgeslagen;
      continue;
    }

    TVraag* q = n > 0 ? VraagByNr(n) : nullptr;
    if (q != nullptr && !q->InvoerRegel().empty()) {
      // The question's later line counts; writing the set back keeps that one only.
      if (automatisch)
        window.LogRegel(LogKop(q->InvoerRegel()) +
                        "--> Vervallen: de vraag staat verderop nog eens in de set");
      q->ResetAntw();
    }
    std::string value;
    if (tab_form) {
      // A reference's value holds its own page, code and value.
      const bool verwijs = q != nullptr && dynamic_cast<TAntwVerwijs*>(q->Antw()) != nullptr;
      value = verwijs ? fields.GetFieldRange(3, 5) : fields.GetField(3);
    } else {
      value = Kolommen(line, 17, dynamic_cast<TVraagLang*>(q) != nullptr ? 54 : 7);
    }
    // A long text no longer than its text box takes: one answer must not fill the memory of
    // the job, the output set and the report.
    auto* lang = dynamic_cast<TVraagLang*>(q);
    const bool ingekort = lang != nullptr && lang->KortIn(value);
    if (ingekort) line = fields.GetFieldRange(1, 2) + '\t' + value;
    // A value the answer cannot read is not taken as 0: the question takes its default, and
    // the log or the window says why.
    if (q != nullptr && !q->InvoerFout(value).empty()) {
      q->SetInvoerGeweigerd(true);
    } else {
      result.Opgeslagen += SetInvoerAntwNr(n, value);
    }

    if (rtl::casefold::Equal(Kolommen(line, 1, 3), "ALT") &&
        vraag_code.find('.') != std::string::npos) {
      window.VoegAltAntwToe(TrimBlanks(vraag_code));
    }

    if (q != nullptr) {
      q->SetInvoerRegel(line);
      if (const int i = n - PaginaCount(); i > 0) {
        if (uit_set_.size() <= static_cast<size_t>(i)) uit_set_.resize(static_cast<size_t>(i) + 1);
        uit_set_[static_cast<size_t>(i)] = true;
      }
    } else if (n == 0 && automatisch && !line.empty()) {
      window.LogRegel(LogKop(line) + "-->" + " " + "N.v.t.");
      ++result.Overgeslagen;
    }

    const int positie = n - PaginaCount();
    if (n > 0 && positie > bereikt_) {
      bereikt_ = positie;
      huidig_ = positie;
    }
  }
  result.EodGelezen = file.EodGelezen();
  if (result.EodGelezen) {
    for (const std::string& rest : file.Rest()) {
      if (!TrimBlanks(rest).empty() && rest.compare(0, 4, "*EOD") != 0) ++result.NaEod;
    }
  }
  file.Sluit();
  return result;
}

}  // namespace input
