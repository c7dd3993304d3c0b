// Evaluation of questions and their blocks, the grid and editor operations of the question kinds
// and the question list's evaluation steps.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "base/framework/zlk_csv_string.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "input/engine/lx_antw_rs.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_opdracht.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"

using zlk::TCsvString;
using zlk::TrimBlanks;
using zlk::TrimRightBlanks;

namespace input {

namespace {

// A missing question or a question without a page counts as not on it. Trailing blanks and case do
// not matter, so "alt  " matches too.
bool IsAltPagina(const TVraag* q) {
  const TPagina* page = q != nullptr ? q->GetPagina() : nullptr;
  return page != nullptr && rtl::casefold::Equal(TrimRightBlanks(page->Naam()), "ALT");
}

// For a value of an alternative on the alternatives page: whether its alternative is on (its main
// question, the one before it without a point, answered "ja..."). Building the alternatives gives
// the values of one that is off the plan's own values, whatever the set said, and makes a reference
// (a second point) display only, which a set never holds: false for those. None for any other
// question.
std::optional<bool> AlternatiefAanOpPagina(const TVraag* q) {
  if (!IsAltPagina(q)) return std::nullopt;
  const std::string code = TrimBlanks(q->Naam());
  const size_t punt = code.find('.');
  // Only codes with a point belong to an alternative: "3.1" goes on to the search below, while "3"
  // and codes that start with 0 give none.
  if (code.empty() || code[0] == '0' || punt == std::string::npos) return std::nullopt;
  if (code.find('.', punt + 1) != std::string::npos) return false;
  const TVraag* hoofd = nullptr;
  const auto* vragen = q->GetPagina()->LVraag();
  // The scan follows the page's order and stops at q itself, so hoofd ends as the nearest main
  // question before q. The number before the point is not compared with that question's code, so
  // the order on the page decides.
  for (int i = 0; i < vragen->Count(); ++i) {
    const auto* v = dynamic_cast<const TVraag*>(vragen->GetItem(i));
    if (v == q) break;
    const std::string c = v != nullptr ? TrimBlanks(v->Naam()) : std::string();
    if (!c.empty() && c[0] != '0' && c.find('.') == std::string::npos) hoofd = v;
  }
  if (hoofd == nullptr) return std::nullopt;
  // Only the start of the answer counts, whatever its case: "Ja, 2 stuks" is on, "nee" and an
  // empty answer are off.
  return rtl::casefold::LowerCase(hoofd->GetAntwText()).rfind("ja", 0) == 0;
}

// The same, only while the window offers the alternatives.
std::optional<bool> AlternatiefAan(const TVraag* q) {
  if (!InvoerScherm().AlternatievenBeschikbaar()) return std::nullopt;
  return AlternatiefAanOpPagina(q);
}

// Counts positions from 1: Copy("abcdef", 3, 2) gives "cd". A start of 0 or past the end gives an
// empty string, where substr would throw or wrap round; a count that runs past the end is cut off.
std::string Copy(const std::string& s, size_t from1, size_t count) {
  if (from1 < 1 || from1 > s.size()) return {};
  return s.substr(from1 - 1, count);
}

// Detaches an editor's change handler while a value is put in, also when that fails.
class DetachedChange {
 public:
  explicit DetachedChange(EditorModel& e) : e_(e), saved_(std::move(e.on_change)) {
    // A moved-from std::function has no guaranteed content, so the handler is emptied explicitly;
    // otherwise it might still fire while the value is put in.
    e_.on_change = nullptr;
  }
  // Puts back the handler from before, over anything that was attached in the meantime.
  ~DetachedChange() { e_.on_change = std::move(saved_); }
  DetachedChange(const DetachedChange&) = delete;
  DetachedChange& operator=(const DetachedChange&) = delete;

 private:
  // Held by reference: the editor has to outlive this object.
  EditorModel& e_;
  std::function<void()> saved_;
};

// The number of decimals of a default's text ("2.50" has 2).
int DecimalsOf(const TAntw* standaard) {
  if (standaard == nullptr) return 0;
  const std::string text = standaard->StrAntw();
  const size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// Splits at CR LF pairs only. An empty text gives no lines at all, but a closing CR LF gives an
// empty last line: "a\r\n" becomes "a" and "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

}  // namespace

// ============================================================================ Blocks

int TAntwBlokList::Evaluate(TAntw* answer) {
  // The first block that returns something other than -1 decides, so the order of the blocks
  // matters. When no block applies the result is 0, which TVraag::Evaluate takes as "no block" and
  // answers with a reset.
  for (int i = 0; i < Count(); ++i) {
    TAntwBlok* blok = Blok(i);
    if (blok == nullptr) return 0;
    const int r = blok->Evaluate(answer);
    if (r != -1) return r;
  }
  return 0;
}

// Decides whether the user must be consulted before a block changes whether the question is asked.
// -1 means carry on without a dialog; otherwise the result is 100 plus the dialog's answer, which
// keeps it apart from the small result codes of Evaluate.
int TAntwBlok::CheckAsk(bool want_asked, int kind) {
  TVraag* q = Vraag();
  if (q == nullptr || dynamic_cast<TVraagData*>(q) != nullptr || AutomaticMode()) return -1;
  // The dialog belongs to a run of EvaluateFrom, which clears BuitenEvaluatie while it works.
  // Single steps by the user pass without it.
  if (q->VraagList() == nullptr || q->VraagList()->BuitenEvaluatie()) return -1;
  // The set had a line for it whose value was refused: the window says so itself.
  if (q->InvoerGeweigerd()) return -1;
  // A dialog is due only on a switch: an asking block (want_asked true) goes on when the question
  // is not in the answered state, a display or suppressing block goes on when it is.
  if ((q->Toestand() != vtBeantwoord) != want_asked) return -1;
  if (dynamic_cast<TVraagAlpha*>(q) != nullptr) {
    if (const auto* first = dynamic_cast<const TAntwAlpha*>(LAntw()->GetAntw(0))) {
      // A choice whose first allowed value is exactly "alt" changes without a dialog.
      if (first->Value() == "alt") return -1;
    }
  }
  // A question code is on several pages: the page names which one.
  const TPagina* page = q->GetPagina();
  return 100 + InvoerProblemDialog(
                   kind, (page != nullptr ? TrimRightBlanks(page->Naam()) + " " : std::string()) +
                             q->Naam());
}

// Applies this block to its question. Results: -1 the block's conditions do not hold, -2 the
// answer is outside what is allowed, 1 the question waits for the user, 2 it is settled and the
// evaluation can move on, above 100 what the dialog of CheckAsk gave.
int TAntwBlok::Evaluate(TAntw*) {
  if (LTestVerw() != nullptr && !LTestVerw()->AllTrue()) return -1;
  TVraag* q = Vraag();
  if (q == nullptr) return -1;
  TVraagList* list = q->VraagList();
  // True when the question lies at or before the furthest one reached, so it has been evaluated
  // earlier. Reasons for a change are mostly noted under this test, as a first pass has nothing to
  // compare with.
  const bool reeval = list != nullptr && list->Huidig() <= list->Bereikt();
  InputWindow& window = InvoerScherm();
  TAntw* standaard = Standaard();
  // Taken before anything below touches the answer, because the reasons further on need the old
  // value. A block without default counts as the same.
  const bool same_as_default = standaard == nullptr || q->GetAntwText() == standaard->StrAntw();
  int r = -1;
  uint8_t state = q->Toestand();
  switch (TypeBlok()) {
    case tbVraag:
      r = CheckAsk(true, 1);
      // 107 is the one dialog result that lets the block go ahead, just as if no dialog had been
      // needed. Any other dialog result leaves the question untouched.
      if (r == -1 || r == 107) {
        // Asked again after another block took it out: that block's default is no answer the
        // user gave.
        if (!window.BatchBezig() && q->Toestand() != vtBeantwoord) q->HerstelAntwoord(this);
        // The state is still the old one here, which is what the reasons compare with; it is
        // overwritten further down.
        if (reeval) {
          if (q->Toestand() != vtBeantwoord && window.NieuweVraag()) {
            q->NoteerReden(rdNietEerderGesteld);
          }
          if (window.NieuweStandaard()) {
            if (standaard != nullptr) standaard->CheckDependencies(rdStandaard);
            CheckDependencies(rdMogelijkheden);
          }
          if (q->Beantwoord() && !IsAllowed() && list != nullptr) {
            list->AddReden(rdBuitenMogelijkheden);
          }
        }
        // In a batch run a question without the answered state got no usable value from the set,
        // so the block supplies one. The flag makes TVraag::Evaluate write a line that the value
        // is missing.
        if (window.BatchBezig() && q->Toestand() != vtBeantwoord) {
          q->SetFromBlok(this, state);
          q->SetToestand(state);
          q->SetStandaardZonderInvoer(true);
        } else {
          q->SetToestand(vtBeantwoord);
        }
        q->Ask(this);
        // Set after Ask on purpose: AskWithEditor reads this flag to see whether it must still
        // take the default. Set earlier, a new question would never get one.
        q->SetBeantwoord(true);
      }
      break;
    case tbInfo:
      r = CheckAsk(false, 2);
      if (r == -1 || r == 107) {
        if (reeval) {
          if (q->Toestand() != vtDisplay) q->NoteerReden(rdNuDisplay);
          if (standaard != nullptr) standaard->CheckDependencies(rdStandaard);
          CheckDependencies(rdMogelijkheden);
        }
        // The answer is kept before the block's default goes over it, so that the question can get
        // it back when a later evaluation asks it again.
        q->BewaarAntwoord();
        // State and value must both be in place before Ask, since AskBase shows the display text
        // at once when it finds the display state.
        q->SetToestand(vtDisplay);
        q->TakeBlokStandaard(this);
        q->Ask(this);
        q->SetBeantwoord(true);
      }
      break;
    case tbOnderdrukt:
    case tbInitial:
      r = CheckAsk(false, 2);
      if (r == -1 || r == 107) {
        // A question that was already suppressed with this same value has not changed, so it gets
        // no mark and no reason.
        if (reeval && !(q->Toestand() == vtOnderdrukt && same_as_default)) {
          q->SetMarkering(q->GetOID());
          if (q->Toestand() != vtOnderdrukt) q->NoteerReden(rdNuOnderdrukt);
          if (!same_as_default) q->NoteerReden(rdStandaard);
        }
        q->BewaarAntwoord();
        q->SetToestand(vtOnderdrukt);
        // There is no Ask for a suppressed question: it takes its value but gets no row in the
        // grid.
        q->TakeBlokStandaard(this);
        q->SetBeantwoord(true);
      }
      break;
    default:
      // The not-asked case consults nobody: r stays -1 and is turned into a result code at the
      // end. As above, nothing is noted when state and value stay the same.
      if (reeval && !(q->Toestand() == vtNietGesteld && same_as_default)) {
        q->SetMarkering(q->GetOID());
        if (q->Toestand() != vtNietGesteld) q->NoteerReden(rdNuNietGesteld);
        if (!same_as_default) q->NoteerReden(rdStandaard);
      }
      q->BewaarAntwoord();
      // Without a default the old answer text stays as it is.
      if (standaard != nullptr) q->SetAntwText(standaard->StrAntw());
      q->SetToestand(vtNietGesteld);
      break;
  }
  // Dialog results are passed on unchanged, 107 included although the block was carried out then;
  // EvaluateFrom stops on them.
  if (r < 100) {
    // Suppressed and display values are not held against the allowed values here. For display
    // questions MisluktControle does that later, during a step forward.
    if (q->Toestand() != vtOnderdrukt && q->Toestand() != vtDisplay && !IsAllowed()) {
      q->NoteerReden(rdBuitenMogelijkheden);
      r = -2;
    } else if (q->Toestand() != vtBeantwoord) {
      r = 2;
    } else if (dynamic_cast<TVraagData*>(q) != nullptr) {
      // A data question does not make the evaluation wait, even in the answered state.
      r = 2;
    } else {
      r = 1;
    }
  }
  return r;
}

// ============================================================================ TVraagList

void TVraagList::AlternatievenUitVolgenPlan() {
  for (int p = 1; p < Count(); ++p) {
    TVraag* q = Vraag(p);
    // The comparison with false is deliberate: both "on" and "none" differ from it and are
    // skipped. Testing the optional itself would only tell whether it holds a value.
    if (q == nullptr || AlternatiefAanOpPagina(q) != false) continue;
    // A reference (a second point) is only shown, and never written.
    const std::string code = TrimBlanks(q->Naam());
    if (code.find('.', code.find('.') + 1) != std::string::npos) continue;
    TAntwBlokList* blokken = q->LAntwBlok();
    for (int i = 0; blokken != nullptr && i < blokken->Count(); ++i) {
      TAntwBlok* b = blokken->Blok(i);
      // The first block whose conditions hold supplies the value, the same choice that
      // TAntwBlokList::Evaluate makes; a block without conditions applies at once.
      if (b == nullptr || (b->LTestVerw() != nullptr && !b->LTestVerw()->AllTrue())) continue;
      q->TakeBlokStandaard(b);
      break;
    }
  }
}

// ============================================================================ TVraag

int TVraag::ProgrammaNummer() const {
  // Shifts the position by the number of pages: with 5 pages, question 12 has number 17.
  // ExpandTekst is called with this number, not with the position.
  return GetOID() + (vraag_list_ != nullptr ? vraag_list_->PaginaCount() : 0);
}

int TVraag::Evaluate() {
  // The flags describe a single evaluation, so they start clear. This also drops a flag left
  // standing when logging threw an exception.
  opzoeken_onbruikbaar_ = false;
  standaard_zonder_invoer_ = false;
  vervangen_door_blok_ = false;
  // Snapshot of the unusable lookups so far. If the number differs after the blocks have run, a
  // lookup during this evaluation gave nothing usable.
  const uint64_t onbruikbaar = OnbruikbaarOpzoeken();
  const std::string gelezen = invoer_regel_;  // a question no block asks forgets its line
  const int r = l_antw_blok_->Evaluate(antw_.get());
  if (r == 0) {
    // Noted before the reset. A question that is still new has lost nothing, so it gets no reason.
    if (toestand_ != vtNieuw) NoteerReden(rdGeenBlok);
    ResetAntw();
  }
  // A value of an alternative that is off follows the plan: what the set gave is not kept, and
  // a line on it would name a value that is not written.
  const std::optional<bool> alternatief = AutomaticMode() ? AlternatiefAan(this) : std::nullopt;
  // True only for an alternative that is known to be off; "none" does not count.
  const bool volgtPlan = alternatief == false;
  if (AutomaticMode() && !gelezen.empty() && !InInvoerSet() && !IsAltPagina(this)) {
    // Not asked, suppressed or only shown: the set written back holds no line for it, so the
    // line says the answer goes rather than naming a value the set will not hold. (The
    // alternatives page is written by the alternatives, whose values show only once they
    // are made.)
    std::string prefix;
    std::string value;
    // Works on the copy made before the blocks ran, since the question's own line may be empty by
    // now.
    InvoerDelen(gelezen, prefix, value);
    InvoerScherm().LogRegel(prefix + "-->" + " " + "Vervallen: de vraag wordt niet meer gesteld");
  } else if (AutomaticMode() && !volgtPlan && !invoer_regel_.empty()) {
    // Raised just around the logging: while it stands, a replaced or refused value becomes an
    // exception instead of a log line.
    opzoeken_onbruikbaar_ = OnbruikbaarOpzoeken() != onbruikbaar;
    LogInvoerValue(invoer_regel_);
    opzoeken_onbruikbaar_ = false;
  } else if (!AutomaticMode() && invoer_geweigerd_ && r == 1 && vraag_list_ != nullptr &&
             vraag_list_->BuitenEvaluatie()) {
    // Asked by a step of the user: the default stands where the set's value was refused.
    MarkeerGeweigerd();
  } else if (AutomaticMode() && !volgtPlan && standaard_zonder_invoer_ &&
             (!IsAltPagina(this) || alternatief == true)) {
    // The alternatives page is no part of the plan: a set without alternatives has no lines;
    // an alternative that is on takes the default of a value it lacks.
    const TPagina* page = GetPagina();
    // Read after the blocks, so it is the value the question ended up with. If it is empty, the
    // line says only that the value is missing.
    const std::string taken = GetAntwText();
    // Built in the tabbed layout of the set, page and code first and the value field left empty,
    // because there is no line of the set to copy the prefix from.
    InvoerScherm().LogRegel((page != nullptr ? TrimRightBlanks(page->Naam()) : std::string()) +
                            '\t' + TrimRightBlanks(Naam()) + "\t\t" + "--> Ontbreekt" +
                            (taken.empty() ? std::string() : "; standaardwaarde: " + taken));
  }
  return r;
}

// Stops the run when a lookup without usable result would cost the user a value from the set. Does
// nothing unless Evaluate raised the flag; LogInvoerValue calls it before it writes a refused or
// overwritten line.
void TVraag::WeigerVervangingNaLeegOpzoeken(const std::string& value) const {
  if (!opzoeken_onbruikbaar_) return;
  const TPagina* page = GetPagina();
  const std::string nu = GetAntwText();
  throw EDatabaseError(
      "vraag " + (page != nullptr ? TrimRightBlanks(page->Naam()) + " " : std::string()) +
      TrimRightBlanks(Naam()) + ": het opzoeken in de database gaf geen bruikbare waarde (" +
      OnbruikbaarOpzoekenReden() + "); het antwoord \"" + TrimBlanks(value) + "\" zou " +
      (nu.empty() ? "geweigerd worden" : "vervangen worden door \"" + nu + "\""));
}

void TVraag::MarkeerGeweigerd() {
  // Cleared first, so that a refusal is reported once and a later step does not mark the question
  // again.
  invoer_geweigerd_ = false;
  if (vraag_list_ == nullptr) return;
  NoteerReden(rdBuitenMogelijkheden);
  // EnterWithEditor tests this flag before it highlights the editor, and Stap tests it when it
  // looks for points of attention.
  vraag_list_->SetGewijzigd(true);
}

// Splits a line of the input set into the part repeated in the log and the value. A line with more
// than one tab-separated field is in the tabbed layout, any other is taken as fixed columns.
void TVraag::InvoerDelen(const std::string& raw, std::string& prefix, std::string& value) const {
  TCsvString fields(raw, '\t');
  if (fields.FieldCount() > 1) {
    prefix = fields.GetFieldRange(1, 3) + '\t';
    // A reference's value holds its own page, code and value, as the input set gave it.
    const bool verwijs = dynamic_cast<const TAntwVerwijs*>(Antw()) != nullptr;
    value = verwijs ? fields.GetFieldRange(3, 5) : fields.GetField(3);
  } else {
    prefix = Copy(raw, 1, 24);
    // In the fixed layout the value stands in columns 17 to 23, inside the 24 characters of the
    // prefix. A line shorter than 17 characters gives an empty value.
    value = Copy(raw, 17, 7);
  }
}

// Gives the log line for a value that cannot be read as the question's kind, or an empty string
// when it can; callers use the empty string as "not refused".
std::string TVraag::WeigeringRegel(const std::string& raw, bool met_standaard) const {
  std::string prefix;
  std::string value;
  InvoerDelen(raw, prefix, value);
  const std::string fout = InvoerFout(value);
  if (fout.empty()) return {};
  return prefix + "-->" + " " + "Geweigerd: " + fout +
         (met_standaard ? "; standaardwaarde: " + GetAntwText() : std::string());
}

// Compares the final answer with what the set gave and logs any difference. Returns 1 if the set's
// value stands, 0 if a line was written or the run is not automatic. The order of the tests
// matters: an empty answer, then an unreadable value, then a readable value that was replaced.
int TVraag::LogInvoerValue(const std::string& raw) {
  if (!AutomaticMode()) return 0;
  std::string prefix;
  std::string value;
  InvoerDelen(raw, prefix, value);
  InputWindow& window = InvoerScherm();
  if (GetAntwText().empty()) {
    WeigerVervangingNaLeegOpzoeken(value);
    window.LogRegel(prefix + "-->" + " " + "Geweigerd");
    return 0;
  }
  // Reading left such a value out, so the answer is the block's.
  if (const std::string regel = WeigeringRegel(raw); !regel.empty()) {
    // Comes before the log line, so that a failed lookup ends in the exception and not in a line
    // that blames the set's value.
    WeigerVervangingNaLeegOpzoeken(value);
    window.LogRegel(regel);
    return 0;
  }
  if (!GelijkAanInvoer(value)) {
    WeigerVervangingNaLeegOpzoeken(value);
    std::string how;
    if (dynamic_cast<const TVraagData*>(this) != nullptr) {
      how = "naam invoerfile";
    } else {
      // The question's state tells which value took the place of the given one: an upper bound, a
      // lower bound or the default.
      switch (toestand_) {
        case vtMaximum:
          how = std::string("maximum ") + " " + "(gewone vraag)";
          break;
        case vtMinimum:
          how = std::string("minimum ") + " " + "(gewone vraag)";
          break;
        case vtOnderdrukt:
          how = std::string("standaard") + " " + "(onderdrukte vraag)";
          break;
        case vtDisplay:
          how = std::string("standaard") + " " + "(display vraag)";
          break;
        case vtStandaard:
          how = std::string("standaard") + " " + "(gewone vraag)";
          break;
        default:
          // No bound of the question took the place of a whole number beyond an answer's
          // range: the nearest end of that range did.
          if (dynamic_cast<const TVraagInteger*>(this) != nullptr)
            how = Antw()->StrAntw().starts_with('-') ? "kleinste geheel getal"
                                                     : "grootste geheel getal";
          break;
      }
    }
    window.LogRegel(prefix + "-->" + " " + "Overschreven met " + how + ":" + " " + GetAntwText());
    return 0;
  }
  return 1;
}

// Says why a value cannot be read, or gives an empty string if it can. Whole numbers and other
// numbers are the kinds tested; text, choices and the rest pass.
std::string TVraag::InvoerFout(const std::string& value) const {
  // Trimmed as the number answers trim what they are given. An empty number would leave the
  // answer as it was reset (0), which nobody gave.
  const std::string t = TrimBlanks(value);
  if (dynamic_cast<const TAntwInteger*>(antw_.get()) != nullptr) {
    if (t.empty()) return "geen waarde";
    // A whole number too large for an answer is no reading error here. GelijkAanInvoer reports it
    // as different, so it is logged as overwritten rather than refused.
    return TAntwInteger::ReadWhole(t) ? std::string() : "geen geheel getal";
  }
  if (dynamic_cast<const TAntwFloat*>(antw_.get()) != nullptr) {
    double d = 0;
    if (t.empty()) return "geen waarde";
    return rtl::TryStrToFloat(t, d) ? std::string() : "geen getal";
  }
  return {};
}

bool TVraag::GelijkAanInvoer(const std::string& value) {
  // A whole number beyond what an answer holds was brought to the nearest end: never the same.
  if (bool beyond = false; dynamic_cast<const TAntwInteger*>(antw_.get()) != nullptr &&
                           TAntwInteger::ReadWhole(value, &beyond) && beyond)
    return false;
  // A literal of the kind: an input value is never a definition.
  std::unique_ptr<TAntw> given = LiteralAntw(NormalizeInput(value));
  // If the value cannot be made into an answer of this kind, or there is no answer, the two count
  // as different.
  return given != nullptr && antw_ != nullptr && antw_->Compare(given.get()) == 0;
}

bool TVraagVerwijs::GelijkAanInvoer(const std::string& value) {
  // Made as reading the input set made the answer, so that the referenced question's own
  // reading of the value does not count as a change.
  std::unique_ptr<TAntwVerwijs> given = TAntwVerwijs::Make(nullptr, value);
  // Compares the texts without regard to case instead of going through Compare, for the reason
  // given above.
  return Antw() != nullptr && rtl::casefold::Equal(Antw()->StrAntw(), given->StrAntw());
}

// A negative EditorIndex marks a question kind without an editor. Enter, PlaceEditor and
// EditorChanged split in the same way.
void TVraag::Ask(TAntwBlok* blok) {
  if (EditorIndex() >= 0) {
    AskWithEditor(blok);
  } else {
    AskBase(blok);
  }
}

void TVraag::AskBase(TAntwBlok* blok) {
  // Set before the return for automatic mode: a batch run also needs to know that the question was
  // asked and by which block, though it gets no row.
  gesteld_ = true;
  blok_ = blok;
  if (AutomaticMode()) return;
  InputWindow& window = InvoerScherm();
  VraagGrid& grid = window.Grid();
  TPagina* page = GetPagina();
  bool page_row = false;
  // A page counts as present when its text is in the chooser. The first asked question of a page
  // brings in the page and a heading row above its own.
  if (page != nullptr && window.PaginaChooser().IndexOf(page->Tekst()) < 0) {
    window.VoegPaginaToe(page, this);
    page_row = true;
  }
  ++grid.update_lock;
  // Example: on a grid with one blank row, the first question of a page needs 2 rows but adds 1,
  // so the heading takes row 0 and the question row 1. On a grid of 5 rows it adds 2 and they take
  // rows 5 and 6.
  int grow = page_row ? 2 : 1;
  if (grid.RowCount() == 1 && grid.rows[0].Empty()) --grow;  // that row becomes the first
  grid.AddRows(grow);
  const int r = grid.RowCount() - 1;
  if (page_row && r >= 1) {
    GridRow& row = grid.rows[static_cast<size_t>(r - 1)];
    row.cells = {page->Tekst(), "  " + page->Tekst(), ""};
    row.object = page;
  }
  GridRow& row = grid.rows[static_cast<size_t>(r)];
  const std::string tekst =
      vraag_list_ != nullptr ? vraag_list_->ExpandTekst(ProgrammaNummer()) : Tekst();
  // The third cell is for the answer and is filled later by DisplayAntw.
  row.cells = {Naam(), "   " + tekst, ""};
  row.object = this;
  rij_ = r;
  --grid.update_lock;
  // A display question is shown from here, because AskWithEditor returns early for that state. The
  // row number has to be set by then.
  if (toestand_ == vtDisplay) window.DisplayAntw(this, r, true, DisplayText());
}

void TVraag::Unask() {
  rij_ = -1;
  // Cleared before the scan below, which starts at this question and would otherwise count it as
  // still asked.
  gesteld_ = false;
  TPagina* page = GetPagina();
  if (page == nullptr || vraag_list_ == nullptr) return;
  InputWindow& window = InvoerScherm();
  bool any = false;
  // Looks only at this question and those before it, and relies on the questions of a page
  // standing next to each other. Later ones on the page must have been taken out already, which is
  // why GoBackTo works from the highest position down.
  for (int i = GetOID(); i >= 1; --i) {
    TVraag* q = vraag_list_->Vraag(i);
    if (q == nullptr || q->GetPagina() != page) break;
    if (q->Gesteld()) any = true;
  }
  if (!any && window.PaginaChooser().IndexOf(page->Tekst()) >= 0) window.VerwijderPagina(page);
  // Without any page left there is nothing to save.
  if (window.PaginaChooser().items.empty()) window.EnableOpslaan(false);
}

void TVraag::Enter() {
  if (EditorIndex() >= 0) {
    // The long text editor is the one kind that gets no hint on entering.
    EnterWithEditor(EditorIndex() != static_cast<int>(EditorSoort::kTekst));
  } else {
    EnterBase();
  }
}

void TVraag::EnterBase() {
  InputWindow& window = InvoerScherm();
  window.SetStatusTekst("");
  TAntw* standaard = blok_ != nullptr ? blok_->Standaard() : nullptr;
  window.SetStandaardHint(standaard != nullptr ? "Standaard: " + standaard->StrAntw() + "|"
                                               : "Standaard: <geen>|");
  window.EnableStandaard(standaard != nullptr);
  // Entering a question makes it the current one, from which Stap and EvaluateNext go on.
  if (vraag_list_ != nullptr) vraag_list_->SetHuidig(GetOID());
  // Row 0 is the heading of the first page and row 1 its first question, so there is a previous
  // question only beyond row 1.
  window.EnableVorige(rij_ > 1);
  window.EnableVolgende(true);
  TPagina* page = GetPagina();
  window.EnableToelichting(page != nullptr && page->LHelp()->Count() > 0, LHelp()->Count() > 0);
  if (!AutomaticMode()) window.ToonToelichting(this);
  window.Grid().hint.clear();
}

void TVraag::EnterWithEditor(bool with_hint) {
  // Has to come first: it clears the status text and the grid's hint, which are filled in below.
  EnterBase();
  InputWindow& window = InvoerScherm();
  EditorModel* e = OwnEditor();
  if (e == nullptr) return;
  if (with_hint) {
    const std::string hint = GetHintTekst(blok_);
    e->hint = hint;
    window.SetStatusTekst(hint);
    window.Grid().hint = hint;
  }
  // Highlights the editor only for the question evaluated last, and only when that evaluation
  // noted a change; elsewhere the flag says nothing about this question.
  if (vraag_list_ != nullptr && GetOID() == vraag_list_->Geevalueerd() && !AutomaticMode() &&
      vraag_list_->Gewijzigd()) {
    e->color = KleurRol::kHighlightText;
    e->font_color = KleurRol::kHighlight;
    e->bold = false;
  }
}

// The result is true when the editor was newly set up, or has nothing to fill, and false when it
// already held this question and was left alone.
bool TVraag::PlaceEditor(const TRect& rect) {
  return EditorIndex() >= 0 ? PlaceEditorWithEditor(rect) : PlaceEditorBase(rect);
}

bool TVraag::PlaceEditorBase(const TRect&) {
  InputWindow& window = InvoerScherm();
  if (TPagina* page = GetPagina()) {
    window.PaginaChooser().selected = window.PaginaChooser().IndexOf(page->Tekst());
  }
  window.UpdatePaginaKnoppen();
  for (int k = 0; k < kEditorCount; ++k) {
    EditorModel& e = window.Editor(static_cast<EditorSoort>(k));
    // Editors that still belong to another question lose their handlers, so a late event cannot
    // write into that question's answer. The editor of this question keeps its handlers and
    // colours.
    if (e.tag == GetOID()) continue;
    e.on_exit = nullptr;
    e.on_change = nullptr;
    if (!AutomaticMode()) {
      e.color = KleurRol::kWindow;
      e.font_color = KleurRol::kWindowText;
    }
  }
  return true;
}

// Null for a kind without editor. Code reached only for kinds with one uses the result without a
// test.
EditorModel* TVraag::OwnEditor() const {
  const int k = EditorIndex();
  return k < 0 ? nullptr : &InvoerScherm().Editor(static_cast<EditorSoort>(k));
}

bool TVraag::PlaceEditorWithEditor(const TRect& cell) {
  InputWindow& window = InvoerScherm();
  TRect rect = cell;
  // When the alternatives are shown below, the cell's rectangle moves by their height so that the
  // editor lands on its row.
  if (window.AlternatievenOnderZichtbaar()) {
    rect.top += window.AlternatievenOnderHoogte();
    rect.bottom += window.AlternatievenOnderHoogte();
  }
  for (int k = 0; k < kEditorCount; ++k) {
    if (k != EditorIndex()) window.Editor(static_cast<EditorSoort>(k)).visible = false;
  }
  // Runs while the editor may still be hidden; long text uses it to set its input type before the
  // editor is seen.
  BeforeShowEditor();
  EditorModel& e = *OwnEditor();
  if (!e.visible) {
    // A hidden editor may hold old content, so its tag is dropped, which forces a fill further
    // down. One that is still visible keeps its tag and, for a choice, only closes its list.
    e.tag = -1;
  } else if (EditorIndex() == static_cast<int>(EditorSoort::kKeuze)) {
    e.dropped_down = false;
  }
  e.visible = true;
  // Comes after the tag was dropped, so that an editor about to be filled has lost its old
  // handlers and filling it does not count as a change by the user.
  PlaceEditorBase(rect);
  if (toestand_ == vtDisplay) return true;
  // The editor is 2 wider and 2 higher than the cell: a cell from 10 to 110 gives an editor from
  // 10 to 112.
  e.bounds = {rect.left, rect.top, rect.left + (rect.right - rect.left + 2),
              rect.top + (rect.bottom - rect.top + 2)};
  // Already filled for this question: filling again would overwrite what the user is typing.
  if (e.tag == GetOID()) return false;
  e.help_context = GetOID();
  e.tag = GetOID();
  FillEditor(e);
  return true;
}

void TVraag::AskWithEditor(TAntwBlok* blok) {
  AskBase(blok);
  if (toestand_ == vtDisplay) return;
  // Tested in automatic mode only. Interactively an answer outside the allowed values stays, and
  // the block's Evaluate reports it with -2.
  const bool not_allowed = blok != nullptr && !blok->IsAllowed() && AutomaticMode();
  if (!beantwoord_ || not_allowed) {
    if (not_allowed) {
      SetFromBlok(blok, toestand_);
      // Remembered so that NietUitSetGeteld can explain that the set's value was not allowed.
      vervangen_door_blok_ = true;
    } else if (blok != nullptr && blok->Standaard() != nullptr) {
      // First time this question is asked: the block's default becomes the answer, and without a
      // default each kind picks its own start value.
      TakeValue(blok->Standaard());
    } else {
      AskWithoutDefault();
    }
  }
  if (AutomaticMode()) return;
  // The editor is filled before AskText is called, because the date question takes the text it
  // shows from its editor.
  PutAnswerInEditor();
  InvoerScherm().DisplayAntw(this, rij_, true, AskText());
  ScrollIntoView();
}

void TVraag::EditorChanged() {
  if (EditorIndex() >= 0) {
    EditorChangedWithEditor();
  } else {
    EditorChangedBase();
  }
}

// Marks the set as new and changed and turns calculating off, since results no longer fit the
// answers.
void TVraag::EditorChangedBase() {
  InputWindow& window = InvoerScherm();
  window.SetOngewijzigd(false);
  window.SetNieuweSet(true);
  window.SetRekenen(false);
}

void TVraag::EditorChangedWithEditor() {
  InputWindow& window = InvoerScherm();
  EditorModel* e = OwnEditor();
  if (e == nullptr) return;
  // An unchanged value ends here, so the questions after this one are not wiped. This matters
  // because NeemEditorAntwoord calls this on each step, also when nothing was typed.
  if (EditorEqualsAnswer(*e)) {
    if (EditorIndex() == static_cast<int>(EditorSoort::kDatum)) {
      // The comparison for dates looks only at the value, so the answer is stored and shown again
      // without wiping the later questions.
      AnswerFromEditor(*e);
      window.DisplayAntw(this, rij_, false, DisplayText());
    }
    return;
  }
  // The questions after this one may depend on the answer, so they are taken out before the new
  // value is stored.
  window.WisVanaf(GetOID() + 1, false);
  if (vraag_list_ != nullptr && vraag_list_->Huidig() < vraag_list_->Bereikt()) {
    markering_ = GetOID();
    // Changing a question before the furthest one reached puts it on the attention list, once.
    if (!vraag_list_->Attentie()->Contains(this)) vraag_list_->Attentie()->AddVraag(this);
  }
  AnswerFromEditor(*e);
  // Follows AnswerFromEditor, since the text shown is read from the stored answer.
  window.DisplayAntw(this, rij_, false, ChangedText());
  EditorChangedBase();
}

void TVraag::ScrollIntoView() {
  InputWindow& window = InvoerScherm();
  // Does more than scroll: it also makes this the current question, which GoBackTo relies on.
  if (vraag_list_ != nullptr) vraag_list_->SetHuidig(GetOID());
  VraagGrid& grid = window.Grid();
  if (rij_ > 0 && rij_ < grid.top_row) {
    // Scrolling up leaves the row above in view as well. Scrolling down puts the row last: row 20
    // with 10 visible rows gives top row 11. A question without a row (-1) scrolls nothing.
    grid.SetTopRow(rij_ - 1);
  } else if (rij_ >= grid.top_row + grid.visible_rows) {
    grid.SetTopRow(rij_ - grid.visible_rows + 1);
  }
  if (window.Visible()) window.ToonVraagRij(rij_);
}

// ============================================================================ Choice

void TVraagAlpha::AskWithoutDefault() {
  if (Blok() == nullptr) return;
  if (const auto* first = dynamic_cast<const TAntwAlpha*>(Blok()->LAntw()->GetAntw(0))) {
    // Without a default the first allowed value is taken, so that a choice starts with something
    // from its list.
    AntwAlpha()->ClearText();
    AntwAlpha()->SetStrAntw(first->Value());
  }
}

std::string TVraagAlpha::AskText() const { return GetAntwText(); }
std::string TVraagAlpha::ChangedText() const { return GetAntwText(); }

// Looks up the answer in the list first, and attaches the handlers last so that the filling itself
// sets off nothing.
void TVraagAlpha::FillEditor(EditorModel& e) {
  e.items = Lines(GetKeuzeTekst());
  e.item_index = -1;
  e.text.clear();
  for (size_t i = 0; i < e.items.size(); ++i) {
    // The combo box finds its item without regard to case, as the answer may be typed so.
    if (rtl::casefold::Equal(e.items[i], GetAntwText())) {
      e.SetItemIndex(static_cast<int>(i));
      break;
    }
  }
  // An answer that is not in the list is replaced by the block's default; without a default the
  // box stays without a choice, which EditorExit and NeemEditorAntwoord refuse.
  if (e.item_index < 0) UseStandaard();
  Enter();
  e.on_exit = [this] { EditorExit(); };
  e.on_change = [this] { EditorChanged(); };
}

bool TVraagAlpha::EditorEqualsAnswer(const EditorModel& e) const { return e.text == GetAntwText(); }

void TVraagAlpha::AnswerFromEditor(const EditorModel& e) {
  AntwAlpha()->ClearText();
  AntwAlpha()->SetStrAntw(e.text);
}

void TVraagAlpha::EditorExit() {
  InputWindow& window = InvoerScherm();
  if (window.Editor(EditorSoort::kKeuze).item_index < 0) {
    window.Beep();
    // Sends the user back to the box as long as no item has been chosen.
    window.SetFocus(EditorSoort::kKeuze);
  }
}

void TVraagAlpha::UseStandaard() {
  if (Rij() < 0 || Blok() == nullptr || Blok()->Standaard() == nullptr) return;
  InputWindow& window = InvoerScherm();
  window.DisplayAntw(this, Rij(), true, Blok()->Standaard()->StrAntw());
  EditorModel& e = window.Editor(EditorSoort::kKeuze);
  // Reads back the cell that DisplayAntw has just filled, so the item is sought by the text as it
  // is shown. If the row is outside the grid nothing is selected.
  const std::string shown = Rij() < window.Grid().RowCount()
                                ? window.Grid().rows[static_cast<size_t>(Rij())].cells[2]
                                : std::string();
  for (size_t i = 0; i < e.items.size(); ++i) {
    if (rtl::casefold::Equal(e.items[i], shown)) {
      e.SetItemIndex(static_cast<int>(i));
      break;
    }
  }
  // Called directly, so the default goes the same way as a typed value: it is stored and the later
  // questions are wiped.
  EditorChanged();
}

// ============================================================================ Date

void TVraagDate::AskWithoutDefault() {}

void TVraagDate::PutAnswerInEditor() {
  EditorModel& e = *OwnEditor();
  // Without this, putting in the value would run EditorChanged as if the user had typed it.
  DetachedChange detached(e);
  e.SetValue(AntwDate()->GetDate());
  e.SetText(AntwDate()->DisplayText());
}

// Relies on PutAnswerInEditor having run just before, as AskWithEditor does.
std::string TVraagDate::AskText() const { return OwnEditor()->text; }
std::string TVraagDate::ChangedText() const { return DisplayText(); }

void TVraagDate::FillEditor(EditorModel& e) {
  Enter();
  if (Blok() == nullptr || Blok()->IsAllowed()) {
    e.value = AntwDate()->GetDate();
    e.text = AntwDate()->DisplayText();
  } else {
    // An answer outside the allowed values is not offered for editing: the field starts blank.
    e.value = 0;
    e.text.clear();
  }
  e.on_exit = [this] { EditorExit(); };
  e.on_change = [this] { EditorChanged(); };
}

bool TVraagDate::EditorEqualsAnswer(const EditorModel& e) const {
  return e.value == AntwDate()->GetDate();
}

void TVraagDate::AnswerFromEditor(const EditorModel& e) { AntwDate()->SetDate(e.value); }

void TVraagDate::UseStandaard() {
  if (Rij() < 0 || Blok() == nullptr) return;
  const auto* d = dynamic_cast<const TAntwDate*>(Blok()->Standaard());
  // A default that is not itself a date answer leaves everything as it was.
  if (d == nullptr) return;
  InputWindow& window = InvoerScherm();
  EditorModel& e = window.Editor(EditorSoort::kDatum);
  e.value = d->GetDate();
  e.text = d->DisplayText();
  window.DisplayAntw(this, Rij(), true, e.text);
  EditorChanged();
}

// ============================================================================ Day

void TVraagDay::AskWithoutDefault() {}

void TVraagDay::PutAnswerInEditor() { OwnEditor()->SetValue(AntwDay()->IntValue()); }

std::string TVraagDay::AskText() const { return DisplayText(); }
std::string TVraagDay::ChangedText() const { return DisplayText(); }

void TVraagDay::FillEditor(EditorModel& e) {
  Enter();
  e.value = (Blok() == nullptr || Blok()->IsAllowed()) ? AntwDay()->IntValue() : 0;
  // Unlike the other editors, this one gets no change handler here. A typed day reaches the answer
  // when NeemEditorAntwoord reads the editor and calls EditorChanged.
  e.on_exit = [this] { EditorExit(); };
}

bool TVraagDay::EditorEqualsAnswer(const EditorModel& e) const {
  return e.value == AntwDay()->IntValue();
}

void TVraagDay::AnswerFromEditor(const EditorModel& e) {
  AntwDay()->SetIntValue(static_cast<int>(e.value));
}

void TVraagDay::UseStandaard() {
  if (Rij() < 0 || Blok() == nullptr) return;
  // Any whole-number answer will do as default, not just a day.
  const auto* d = dynamic_cast<const TAntwInteger*>(Blok()->Standaard());
  if (d == nullptr) return;
  InputWindow& window = InvoerScherm();
  window.Editor(EditorSoort::kDag).value = d->IntValue();
  window.DisplayAntw(this, Rij(), true, d->DisplayText());
  EditorChanged();
}

// ============================================================================ Time

void TVraagTime::AskWithoutDefault() {}

void TVraagTime::PutAnswerInEditor() {
  EditorModel& e = *OwnEditor();
  // Keeps the change handler out while the stored time is put in.
  DetachedChange detached(e);
  e.SetValue(AntwTime()->GetMinutes());
}

std::string TVraagTime::AskText() const { return DisplayText(); }
std::string TVraagTime::ChangedText() const { return DisplayText(); }

void TVraagTime::FillEditor(EditorModel& e) {
  Enter();
  // A time outside the allowed values starts the editor at 0 minutes.
  e.value = (Blok() == nullptr || Blok()->IsAllowed()) ? AntwTime()->GetMinutes() : 0;
  e.on_exit = [this] { EditorExit(); };
  e.on_change = [this] { EditorChanged(); };
}

bool TVraagTime::EditorEqualsAnswer(const EditorModel& e) const {
  return e.value == AntwTime()->GetMinutes();
}

void TVraagTime::AnswerFromEditor(const EditorModel& e) {
  AntwTime()->SetMinutes(static_cast<int>(e.value));
}

void TVraagTime::UseStandaard() {
  if (Rij() < 0 || Blok() == nullptr) return;
  const auto* t = dynamic_cast<const TAntwTime*>(Blok()->Standaard());
  if (t == nullptr) return;
  InputWindow& window = InvoerScherm();
  window.Editor(EditorSoort::kTijd).value = t->GetMinutes();
  window.DisplayAntw(this, Rij(), true, t->DisplayText());
  EditorChanged();
}

// ============================================================================ Numbers

void TVraagFloat::AskWithoutDefault() { AntwFloat()->SetValue(0); }
std::string TVraagFloat::AskText() const { return GetAntwText(); }
std::string TVraagFloat::ChangedText() const { return GetAntwText(); }

// Prepares the spin editor from the block: the range from the allowed values and the number of
// decimals from the default's text. Value and text start blank; FillEditor puts in the answer if
// it is allowed.
void TVraagFloat::FillSpin(EditorModel& e) {
  e.value = 0;
  e.text.clear();
  e.range_list = GetKeuzeTekst();
  e.data_type = SpinDataType::dtExtended;
  e.decimals = DecimalsOf(Blok() != nullptr ? Blok()->Standaard() : nullptr);
  Enter();
  e.on_exit = [this] { EditorExit(); };
}

void TVraagFloat::FillEditor(EditorModel& e) {
  FillSpin(e);
  if (Blok() == nullptr || Blok()->IsAllowed()) {
    e.value = static_cast<double>(AntwFloat()->Value());
    e.text = GetAntwText();
  } else {
    e.text.clear();
  }
  // Attached last, after value and text are in, so that filling is not taken for a change.
  e.on_change = [this] { EditorChanged(); };
}

bool TVraagFloat::EditorEqualsAnswer(const EditorModel& e) const {
  return e.value == static_cast<double>(AntwFloat()->Value());
}

// The bounds themselves are outside the rounding: 3e-9 becomes 0, 1e-8 is kept.
void TVraagFloat::AnswerFromEditor(const EditorModel& e) {
  // Spin steps leave tiny remainders; they mean 0.
  AntwFloat()->SetValue(e.value > -1e-8 && e.value < 1e-8 ? 0 : e.value);
}

void TVraagFloat::UseStandaard() {
  if (Rij() < 0 || Blok() == nullptr) return;
  // Any kind of number may serve as default here, whole numbers included if they derive from
  // TAntwGetal.
  const auto* g = dynamic_cast<const TAntwGetal*>(Blok()->Standaard());
  if (g == nullptr) return;
  InputWindow& window = InvoerScherm();
  window.DisplayAntw(this, Rij(), true, g->StrAntw());
  window.Editor(EditorSoort::kSpin).value = static_cast<double>(g->Value());
  EditorChanged();
}

void TVraagInteger::AskWithoutDefault() { AntwInteger()->SetStrAntw("0"); }
std::string TVraagInteger::AskText() const { return GetAntwText(); }
std::string TVraagInteger::ChangedText() const { return GetAntwText(); }

void TVraagInteger::FillSpin(EditorModel& e) {
  e.value = 0;
  e.text.clear();
  e.range_list = GetKeuzeTekst();
  e.data_type = SpinDataType::dtExtended;
  e.decimals = DecimalsOf(Blok() != nullptr ? Blok()->Standaard() : nullptr);
  Enter();
  e.on_exit = [this] { EditorExit(); };
}

void TVraagInteger::FillEditor(EditorModel& e) {
  FillSpin(e);
  // Overrides the decimals and data type that FillSpin has just set, so the order of the two
  // matters.
  e.decimals = 0;
  e.data_type = SpinDataType::dtInteger;
  e.increment = 1.0;
  if (Blok() == nullptr || Blok()->IsAllowed()) {
    e.value = AntwInteger()->IntValue();
    e.text = GetAntwText();
  } else {
    e.text.clear();
  }
  e.on_change = [this] { EditorChanged(); };
}

// Rounds as AnswerFromEditor does, half away from zero: 2.5 and 3 are the same answer. If the two
// rounded differently, a value just stored could look changed again.
bool TVraagInteger::EditorEqualsAnswer(const EditorModel& e) const {
  return static_cast<int>(std::lround(e.value)) == AntwInteger()->IntValue();
}

void TVraagInteger::AnswerFromEditor(const EditorModel& e) {
  AntwInteger()->SetIntValue(static_cast<int>(std::lround(e.value)));
}

void TVraagInteger::UseStandaard() {
  if (Rij() < 0 || Blok() == nullptr) return;
  const auto* i = dynamic_cast<const TAntwInteger*>(Blok()->Standaard());
  if (i == nullptr) return;
  InputWindow& window = InvoerScherm();
  window.DisplayAntw(this, Rij(), true, i->StrAntw());
  window.Editor(EditorSoort::kSpin).value = i->IntValue();
  EditorChanged();
}

// ============================================================================ Long text

void TVraagLang::AskWithoutDefault() { Antw()->SetStrAntw(""); }
std::string TVraagLang::AskText() const { return GetAntwText(); }
std::string TVraagLang::ChangedText() const { return GetAntwText(); }
void TVraagLang::BeforeShowEditor() { InvoerScherm().SetInvoerType(MTekst()); }

void TVraagLang::FillEditor(EditorModel& e) {
  e.text = GetAntwText();
  // Limits what can be typed to the question's maximum length.
  e.max_length = max_lengte_;
  Enter();
  e.on_exit = [this] { EditorExit(); };
  e.on_change = [this] { EditorChanged(); };
}

bool TVraagLang::EditorEqualsAnswer(const EditorModel& e) const { return e.text == GetAntwText(); }
void TVraagLang::AnswerFromEditor(const EditorModel& e) { Antw()->SetStrAntw(e.text); }
// Long text has no default to put back from the window.
void TVraagLang::UseStandaard() {}

bool TVraagLang::RequiredFilled() const {
  // Only input type "R" demands a text; it is the stored answer that is tested, not the content of
  // the editor.
  return !(InvoerScherm().Editor(EditorSoort::kTekst).input_type == "R" && GetAntwText().empty());
}

// Long text has its own version because a text does not fit the narrow value column: a difference
// takes several log lines, with the answer on a line of its own. The result means the same as in
// TVraag: 1 if the set's value stands, 0 if something was logged.
int TVraagLang::LogInvoerValue(const std::string& raw) {
  if (!AutomaticMode()) return 0;
  TCsvString fields(raw, '\t');
  const bool tab_form = fields.FieldCount() > 1;
  // Blank, as wide as the part before the value, so that the follow-up lines stand under the
  // value.
  const std::string prefix = tab_form ? "\t\t\t" : std::string(24, ' ');
  InputWindow& window = InvoerScherm();
  if (!GetAntwText().empty()) {
    // In the fixed layout a text runs from column 17 to 70, where other values have 7 characters.
    const std::string value = tab_form ? fields.GetField(3) : Copy(raw, 17, 54);
    std::unique_ptr<TAntw> given = CreateAntw(nullptr, NormalizeInput(value), 2);
    if (given == nullptr || Antw()->Compare(given.get()) != 0) {
      WeigerVervangingNaLeegOpzoeken(value);
      window.LogRegel(raw);
      window.LogRegel(prefix + "-->" + " " + "Overschreven met " + "standaard" + "antwoord" + ":");
      window.LogRegel(prefix + GetAntwText());
      return 0;
    }
    // Reached when the text equals the answer but was cut while reading, so the comparison above
    // could not show it.
    if (ingekort_ > 0) {
      // The line as the set gave it would be as long as the text: its length stands for it.
      window.LogRegel((tab_form ? fields.GetFieldRange(1, 2) + '\t' : raw.substr(0, 16)) + "(" +
                      std::to_string(ingekort_) + " tekens)");
      window.LogRegel(prefix + "-->" + " " + "Overschreven met " + "maximum lengte" + " " + "(" +
                      std::to_string(MaxLengte()) + " tekens)" + ":");
      window.LogRegel(prefix + GetAntwText());
      return 0;
    }
    return 1;
  }
  if (!fields.GetField(3).empty()) {
    WeigerVervangingNaLeegOpzoeken(fields.GetField(3));
    window.LogRegel(raw);
    window.LogRegel(prefix + "-->" + "Geweigerd");
    return 0;
  }
  return 1;
}

// ============================================================================ TVraagList

int TVraagList::EvaluateStep() {
  TVraag* q = Vraag(huidig_);
  if (q == nullptr) return 0;
  int r = 0;
  // A question not evaluated since the last change is evaluated now; a second visit only reports
  // whether it waits for the user (1) or can be passed (2).
  if (geevalueerd_ < huidig_) {
    // Cleared for each evaluation, so that the flag and the reasons tell about this question
    // alone.
    gewijzigd_ = false;
    redenen_ = 0;
    if (!IsAltPagina(q) || InvoerScherm().AutoRun()) {
      r = q->Evaluate();
    } else {
      r = 1;  // the alternatives page is not evaluated interactively
    }
    geevalueerd_ = huidig_;
    // Tested before bereikt_ moves up below, so it holds only for a question that was reached
    // earlier.
    if (huidig_ <= bereikt_) attentie_->BijwerkenMarkeringen(huidig_);
  } else if (q->Toestand() != vtBeantwoord) {
    r = 2;
  } else if (!IsAltPagina(q)) {
    q->ScrollIntoView();
    r = 1;
  } else {
    r = 2;
  }
  if (huidig_ > bereikt_) {
    attentie_->BijwerkenMarkeringen(0);
    bereikt_ = huidig_;
  }
  return r;
}

int TVraagList::EvaluateNext() {
  if (huidig_ <= 0) huidig_ = 1;
  // Position Count() - 1 is the last question; starting beyond it would find nothing to evaluate.
  if (huidig_ >= Count()) huidig_ = Count() - 1;
  int r = 0;
  // A question that stays at -2 or 0 is evaluated once; the second step settles it.
  for (int guard = 0; guard < 4 * Count() + 4; ++guard) {
    r = EvaluateStep();
    // Only results above 1 move on. After 0 or -2 the same question gets a second step, which
    // gives 1 if it is in the answered state and so stops here, and 2 otherwise.
    if (r > 1) ++huidig_;
    if (r == 1 || huidig_ >= Count()) break;
  }
  if (huidig_ >= Count()) huidig_ = Count() - 1;
  // The end of the list has been reached, so there is enough to calculate with.
  if (huidig_ >= Count() - 1) InvoerScherm().SetRekenen(true);
  return r;
}

int TVraagList::EvaluateFrom(int from, int to) {
  // Allows the dialogs of CheckAsk for the length of this run. The flag goes back on both ways
  // out, also after an exception, or later single steps would bring up dialogs.
  buiten_evaluatie_ = false;
  int r = 0;
  int p = from;
  InputWindow& window = InvoerScherm();
  try {
    for (;; ++p) {
      // Set anew each round, because a step or the events handled in between may have moved the
      // current question.
      huidig_ = p;
      window.ProcessEvents();
      r = EvaluateStep();
      window.ProcessEvents();
      // Stops at the last question wanted, at an answer outside the allowed values, or at a dialog
      // result. The test comes after the step, so at least one question is evaluated.
      if (p >= to || r == -2 || r > 100) break;
    }
  } catch (...) {
    buiten_evaluatie_ = true;
    throw;
  }
  if (p >= Count() - 1) window.SetRekenen(true);
  buiten_evaluatie_ = true;
  return r;
}

void TVraagList::GoBackTo(int n, bool ask) {
  InputWindow& window = InvoerScherm();
  if (window.PaginaChooser().selected < 0) return;
  // The user can still keep the current state here; nothing has been changed yet.
  if (ask && !window.VraagOpslaan(2)) return;
  if (n <= 0) return;
  VraagGrid& grid = window.Grid();
  if (bereikt_ >= n) {
    // The grid ends at the row of the last question before n that has one; a question without
    // row (suppressed, not asked) must not take the rows of those before it along.
    int keep = 0;
    for (int i = n - 1; i >= 1 && keep == 0; --i) {
      TVraag* before = Vraag(i);
      // Example: going back to question 6, with 5 suppressed and 4 on row 7, keeps 8 rows.
      if (before != nullptr && before->Rij() >= 0) keep = before->Rij() + 1;
    }
    if (n > 1 && keep > 0) {
      // The grid is only ever shortened here, never extended.
      if (keep <= grid.RowCount()) grid.SetRowCount(keep);
    } else {
      grid.SetRowCount(0);
      grid.selected_row = -1;
      if (n == 1) {
        for (int k = 0; k < kEditorCount; ++k) {
          window.Editor(static_cast<EditorSoort>(k)).visible = false;
        }
      }
    }
  }
  // From high to low, since Unask decides about removing a page by looking at the questions before
  // it.
  for (int i = bereikt_; i >= n; --i) {
    TVraag* q = Vraag(i);
    if (q != nullptr && q->Gesteld()) q->Unask();
  }
  if (n > 1) {
    if (TVraag* q = Vraag(n - 1)) q->ScrollIntoView();
  }
}

// ============================================================================ Steps of the window

bool TVraagList::Overgeslagen(int p) const {
  if (p >= Count()) return false;
  TVraag* q = Vraag(p);
  if (q == nullptr) return false;
  // Within the part already evaluated, a question that is not in the answered state has nothing to
  // stop at. Beyond the current question the states are not settled yet, so those are left to
  // EvaluateNext. The first positions, up to 2, are not skipped for their state.
  if (p > 2 && p <= huidig_ && q->Toestand() != vtBeantwoord) return true;
  return IsAltPagina(q);
}

bool TVraagList::NeemAntwoord(InputWindow& w, int& p) {
  if (NeemEditorAntwoord(w, p)) return true;
  // A beep alone says nothing on many desktops.
  if (const TVraag* q = Vraag(p)) {
    // The message quotes what stands in the editor; a kind without editor gives an empty text,
    // which WeigeringMelding words differently.
    const int soort = q->EditorKind();
    w.AntwoordGeweigerd(WeigeringMelding(
        *q, soort >= 0 ? w.EditorTekst(static_cast<EditorSoort>(soort)) : std::string()));
  }
  return false;
}

// Takes what stands in the window's editor into the answer of question p, and returns false if it
// is refused. p may come back lower, when the question itself was not asked.
bool TVraagList::NeemEditorAntwoord(InputWindow& w, int& p) {
  if (p == 1) return true;
  TVraag* q = Vraag(p);
  if (q == nullptr) return true;
  if (!q->Gesteld()) {
    // An unasked question: back to the nearest asked one, not below question 3.
    while (p > 3) {
      TVraag* v = Vraag(p);
      if (v != nullptr && v->Gesteld()) break;
      --p;
    }
    return true;
  }
  if (dynamic_cast<TVraagGetal*>(q) != nullptr) {
    if (!w.EditorGeldig(EditorSoort::kSpin)) return false;
    // In a batch run the editor is checked but not read, so the answer stays as it was.
    if (!w.BatchBezig()) {
      EditorModel& e = w.Editor(EditorSoort::kSpin);
      // Text and value are read straight from the window, so that the last typing counts even if
      // no change event came for it.
      e.text = w.EditorTekst(EditorSoort::kSpin);
      e.value = w.EditorWaarde(EditorSoort::kSpin);
      q->EditorChanged();
    }
    return true;
  }
  if (auto* lang = dynamic_cast<TVraagLang*>(q)) {
    if (!lang->RequiredFilled()) return false;
    EditorModel& e = w.Editor(EditorSoort::kTekst);
    e.text = w.EditorTekst(EditorSoort::kTekst);
    q->EditorChanged();
    return true;
  }
  if (dynamic_cast<TVraagDate*>(q) != nullptr) {
    EditorModel& e = w.Editor(EditorSoort::kDatum);
    e.text = w.EditorTekst(EditorSoort::kDatum);
    e.value = w.EditorWaarde(EditorSoort::kDatum);
    q->EditorChanged();
    // The answer has been stored by now; a value outside the allowed ones still holds the step
    // back.
    return q->Blok() == nullptr || q->Blok()->IsAllowed();
  }
  const bool dag = dynamic_cast<TVraagDay*>(q) != nullptr;
  if (dag || dynamic_cast<TVraagTime*>(q) != nullptr) {
    // The last two characters are the month or the minutes.
    const EditorSoort soort = dag ? EditorSoort::kDag : EditorSoort::kTijd;
    const std::string tekst = TrimBlanks(w.EditorTekst(soort));
    // Example: a day ending in "13" and a time ending in "60" are refused, "12" and "59" pass.
    // Tested on the text, before the editor's value is taken.
    if (tekst.size() >= 2 && rtl::StrToInt(tekst.substr(tekst.size() - 2)) >= (dag ? 13 : 60)) {
      return false;
    }
    EditorModel& e = w.Editor(soort);
    e.value = w.EditorWaarde(soort);
    q->EditorChanged();
    return q->Blok() == nullptr || q->Blok()->IsAllowed();
  }
  if (dynamic_cast<TVraagData*>(q) != nullptr) return true;
  if (dynamic_cast<TVraagAlpha*>(q) != nullptr) {
    EditorModel& e = w.Editor(EditorSoort::kKeuze);
    const int keuze = w.EditorKeuze();
    e.SetItemIndex(keuze);
    q->EditorChanged();
    // No choice is a refusal, though EditorChanged has already passed it on.
    if (keuze >= 0) return true;
    w.Beep();
    return false;
  }
  return true;
}

// Moves one question on or back, or with attentie_zoeken on to the next point of attention. Takes
// the current answer first, skips what needs no stop, then lets EvaluateNext find the question to
// stop at. False means that the step was refused.
bool TVraagList::Stap(InputWindow& w, bool vooruit, bool attentie_zoeken) {
  int p = huidig_;
  // A step that is refused leaves the set as it was, and says so.
  if (!NeemAntwoord(w, p)) return false;
  const int n = Count();
  bool eerste = true;
  bool verder = true;
  bool gestapt = false;
  while (verder) {
    // The first round starts from the p that NeemAntwoord may have lowered, later rounds from
    // where the evaluation stopped.
    if (!eerste) p = huidig_;
    eerste = false;
    const int start = p;
    do {
      p += vooruit ? 1 : -1;
    } while (p < n && p >= 0 && Overgeslagen(p));
    if (p < 0) p = 0;
    w.ProcessEvents();
    // Directly after a question of the alternatives page the current question stays where it is,
    // and calculating is turned on instead.
    if (!IsAltPagina(Vraag(p - 1))) {
      huidig_ = p;
    } else {
      w.SetRekenen(true);
    }
    const int r = EvaluateNext();
    if (vooruit) {
      // A check passed on the way (a phase's shares that are no ration) refuses the step as an
      // answer outside its bounds is refused: the user stays at the question before it.
      if (TVraag* controle = MisluktControle(start + 1, r <= 1 && p < n ? huidig_ : n - 1)) {
        // Wipes from the question after the check, so the row with the failing value stays in view
        // beside the message.
        w.WisVanaf(controle->GetOID() + 1, false);
        huidig_ = start;
        if (TVraag* q = Vraag(start)) q->ScrollIntoView();
        rtl::Messages().MessageDlg(ControleMelding(*controle), rtl::mtWarning, rtl::mbOK);
        return false;
      }
    }
    if (!gestapt) w.SetOngewijzigd(false);
    gestapt = true;
    bool einde = false;
    if (!(r <= 1 && p < n)) {
      einde = true;
      VraagGrid& g = w.Grid();
      // Adds one blank row below the last question. The test on the object keeps a second arrival
      // at the end from adding another.
      if (g.RowCount() > 0 && g.rows.back().object != nullptr) g.SetRowCount(g.RowCount() + 1);
      g.SetTopRow(g.MaxTopRow());
      w.EnableVolgende(false);
      // At the end there is no further question to stand on, so the user stays at the one the step
      // began from.
      huidig_ = start;
      if (TVraag* q = Vraag(start)) q->ScrollIntoView();
    }
    w.ProcessEvents();
    // Goes on until the end, or until an evaluation noted a change for a reason the window
    // watches. The reasons are bits: 6 against a mask of 4 shares a bit and stops, 2 against 4
    // does not.
    verder = attentie_zoeken && !einde && !(gewijzigd_ && (redenen_ & w.Attentie()) != 0);
  }
  return true;
}

// ============================================================================ Checks

TVraag* TVraagList::MisluktControle(int van, int tot) const {
  // A check is a display question whose block lists allowed values; one with an empty list cannot
  // fail. The first failing one in the range is returned, null if there is none.
  for (int p = std::max(van, 1); p <= tot && p < Count(); ++p) {
    TVraag* q = Vraag(p);
    if (q == nullptr || q->Toestand() != vtDisplay) continue;
    TAntwBlok* blok = q->Blok();
    if (blok != nullptr && blok->LAntw()->Count() > 0 && !blok->IsAllowed()) return q;
  }
  return nullptr;
}

namespace {

// What the question's block allows, as its hints say it ("1 - 300, 999").
std::string Toegestaan(const TVraag& q) {
  std::string toegestaan;
  if (const TAntwBlok* blok = q.Blok()) {
    for (int i = 0; i < blok->LAntw()->Count(); ++i) {
      // Entries that are not available are left out, and the separator depends on the text so far,
      // so no stray comma appears.
      if (TAntwAbstract* a = blok->LAntw()->GetAntwAbstract(i))
        toegestaan += (toegestaan.empty() ? "" : ", ") + a->HintText();
    }
  }
  return toegestaan;
}

}  // namespace

// The page, the question's name and its text, as a message names a question.
std::string TVraagList::VraagInMelding(const TVraag& q) const {
  const TPagina* page = q.GetPagina();
  return (page != nullptr ? TrimBlanks(page->Naam()) + " " : std::string()) + TrimBlanks(q.Naam()) +
         " \"" + ExpandTekst(q.ProgrammaNummer()) + "\"";
}

// Words a refusal in one of three ways: the typed text if there is any, "nothing chosen" for a
// choice, otherwise "no answer". What is allowed follows only if the block lists it.
std::string TVraagList::WeigeringMelding(const TVraag& q, const std::string& getypt) const {
  const std::string toegestaan = Toegestaan(q);
  const std::string tekst = TrimBlanks(getypt);
  std::string melding = VraagInMelding(q) + ": ";
  if (!tekst.empty()) {
    melding += "\"" + tekst + "\" is geweigerd";
  } else if (q.EditorKind() == static_cast<int>(EditorSoort::kKeuze)) {
    melding += "er is niets gekozen";
  } else {
    melding += "er is geen antwoord";
  }
  if (!toegestaan.empty()) melding += "; toegestaan: " + toegestaan;
  return melding + ".";
}

std::string TVraagList::ControleMelding(const TVraag& q) const {
  std::string melding =
      VraagInMelding(q) + " is " + q.DisplayText() + "; toegestaan: " + Toegestaan(q) + ".";
  // The question's first help line says what the check is for.
  if (q.LHelp() != nullptr && q.LHelp()->Count() > 0 && q.LHelp()->Help(1) != nullptr)
    melding += " " + q.LHelp()->Help(1)->Tekst();
  return melding + NietUitSetGeteld(q);
}

// Explains a failed check by naming the questions in its sum that did not count with the value
// from the set. Works only if the block's default is a calculation; for any other default the text
// is empty.
std::string TVraagList::NietUitSetGeteld(const TVraag& q) const {
  const TAntwBlok* blok = q.Blok();
  const auto* rs = blok != nullptr ? dynamic_cast<const RsAntw*>(blok->Standaard()) : nullptr;
  const auto* reken = rs != nullptr ? dynamic_cast<const TReken*>(rs->Command()) : nullptr;
  if (reken == nullptr) return {};
  std::string tekst;
  std::vector<const TVraag*> genoemd;
  for (int i = 0; i < reken->Tokens()->Count(); ++i) {
    const TAntw* a = reken->Tokens()->GetAntw(i);
    const TVraag* r = a != nullptr ? a->VerwVraag() : nullptr;
    // A question that occurs more than once in the calculation is named once.
    if (r == nullptr || std::find(genoemd.begin(), genoemd.end(), r) != genoemd.end()) continue;
    std::string prefix;
    std::string value;
    if (!r->InvoerRegel().empty()) r->InvoerDelen(r->InvoerRegel(), prefix, value);
    // The refusal flag alone is not enough: if the value reads well as this kind, the reason is
    // sought in the cases below.
    const std::string fout = r->InvoerGeweigerd() ? r->InvoerFout(value) : std::string();
    std::string waarom;
    if (!fout.empty()) {
      waarom = "\"" + TrimBlanks(value) + "\" is geweigerd (" + fout + ")";
    } else if (r->StandaardZonderInvoer()) {
      waarom = "ontbreekt in de set";
    } else if (r->VervangenDoorBlok() && !r->InvoerRegel().empty()) {
      waarom = "\"" + TrimBlanks(value) + "\" is niet toegestaan";
    } else {
      // Counted with its own value, so there is nothing to explain.
      continue;
    }
    genoemd.push_back(r);
    // The state tells which value was used instead, and so which word the message needs.
    const char* door = r->Toestand() == vtMinimum   ? "het minimum"
                       : r->Toestand() == vtMaximum ? "het maximum"
                                                    : "de standaardwaarde";
    const TPagina* page = r->GetPagina();
    tekst += " " + (page != nullptr ? TrimBlanks(page->Naam()) + " " : std::string()) +
             TrimBlanks(r->Naam()) + " " + waarom + "; in het totaal telt " + door + " " +
             r->GetAntwText() + ".";
  }
  return tekst;
}

}  // namespace input
