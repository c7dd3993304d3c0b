/*
 * Keeps the questions of a questionnaire, the pages that group them and a separate list of
 * questions needing attention. A question is reached by position, by a number that counts the
 * pages first, by OID, or by page code plus question code; the last route goes through the owning
 * program's page list and then searches that page's own question list. Answers are written through
 * one shared setter, and question texts can pull in the answers of other questions. The question
 * list also caches lookup tables, which stay valid as long as a combined generation number does
 * not change.
 */
#include "input/engine/lx_vraag_list.h"

#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/numbers.h"
#include "input/engine/lookup_database.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_vraag.h"

using zlk::NewComposite;
using zlk::ReplacePart;
using zlk::SameComposite;
using zlk::TPersistent;
using zlk::TrimBlanks;
using zlk::TrimChar;
using zlk::TZlkCompositeAbstract;
using zlk::TZlkCompositeVisitorAbstract;

namespace input {

// ============================================================================ TAttentieList

const zlk::ClassInfo& TAttentieList::StaticClass() {
  // The function-local static is built on the first call, and building it calls the base class's
  // StaticClass, so the base information exists before this one refers to it.
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAttentieList>("TAttentieList", &TlxVimanoList::StaticClass()));
  return info;
}

// The implicit conversion to the base class compiles only where TVraag is a complete type.
const TZlkCompositeAbstract* TAttentieList::AsComposite(const TVraag* vraag) { return vraag; }

// Positions here start at 1 while GetItem counts from 0, so GetVraag(1) reads item 0.
TVraag* TAttentieList::GetVraag(int i) const { return zlk::ObjectAs<TVraag>(GetItem(i - 1)); }

void TAttentieList::AddVraag(TVraag* vraag) {
  if (vraag != nullptr) Add(vraag);
}

void TAttentieList::RemoveVraag(TVraag* vraag) {
  const int i = IndexOf(vraag);
  if (i >= 0) Delete(i, true);
}

// Zero empties the list. Another value raises marks that are lower and leaves higher ones alone:
// with n = 3, marks 1 and 5 become 3 and 5.
void TAttentieList::BijwerkenMarkeringen(int32_t n) {
  if (n == 0) {
    while (Count() > 0) Delete(Count() - 1, true);
    return;
  }
  for (int i = Count(); i >= 1; --i) {
    TVraag* q = GetVraag(i);
    if (q != nullptr && q->Markering() < n) q->SetMarkering(n);
  }
}

// The entries are references: a copy refers to the same questions.
void TAttentieList::CopyFrom(const TPersistent* source, bool deep) {
  TZlkCompositeAbstract::CopyFrom(source, deep);
  const auto* s = dynamic_cast<const TAttentieList*>(source);
  if (s == nullptr) return;
  while (Count() > 0) Delete(Count() - 1, true);
  for (int i = 0; i < s->Count(); ++i) Add(s->GetItem(i));
}

// Entries are compared by OID and in order, so two lists holding the same questions in a different
// sequence are not equal.
bool TAttentieList::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TAttentieList*>(other);
  if (!TZlkCompositeAbstract::IsEqual(other) || o == nullptr || o->Count() != Count()) return false;
  for (int i = 0; i < Count(); ++i) {
    if (o->GetItem(i)->GetOID() != GetItem(i)->GetOID()) return false;
  }
  return true;
}

// ============================================================================ TVraagList

const zlk::ClassInfo& TVraagList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TVraagList>("TVraagList", &TlxVimanoItemList::StaticClass()));
  return info;
}

void TVraagList::InitFields() {
  TlxVimanoItemList::InitFields();
  // The attention list must exist before CopyFrom, IsEqual or ResetAntwoorden runs, since they use
  // it without a null check.
  attentie_ = NewComposite<TAttentieList>(this);
  vraag_bestand_ = nullptr;
  gewijzigd_ = false;
  redenen_ = 0;
  buiten_evaluatie_ = true;
  bereik_record_ = 0;
  geevalueerd_ = 0;
  huidig_ = 0;
  bereikt_ = 0;
  opzoeken_vuil_ = false;
  laatste_opdracht_ = nullptr;
}

void TVraagList::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoItemList::CopyFrom(source, deep);
  const auto* s = dynamic_cast<const TVraagList*>(source);
  if (s == nullptr) return;
  attentie_->CopyFrom(s->attentie_.get(), deep);
  vraag_bestand_ = s->vraag_bestand_;
  gewijzigd_ = s->gewijzigd_;
  redenen_ = s->redenen_;
  buiten_evaluatie_ = s->buiten_evaluatie_;
  bereik_record_ = s->bereik_record_;
  geevalueerd_ = s->geevalueerd_;
  huidig_ = s->huidig_;
  bereikt_ = s->bereikt_;
  opzoeken_vuil_ = s->opzoeken_vuil_;
  laatste_opdracht_ = s->laatste_opdracht_;
  database_ = s->database_;
}

// The question file, the last command and the database are left out of the comparison: lists that
// differ only in those still count as equal.
bool TVraagList::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TVraagList*>(other);
  return TlxVimanoItemList::IsEqual(other) && o != nullptr && o->gewijzigd_ == gewijzigd_ &&
         o->redenen_ == redenen_ && o->buiten_evaluatie_ == buiten_evaluatie_ &&
         o->bereik_record_ == bereik_record_ && o->geevalueerd_ == geevalueerd_ &&
         o->huidig_ == huidig_ && o->bereikt_ == bereikt_ && o->opzoeken_vuil_ == opzoeken_vuil_ &&
         attentie_->IsEqual(o->attentie_.get());
}

void TVraagList::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  // The cast is unchecked, so a caller must pass a visitor derived from TlxVisitorVimanoAbstract.
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitVraagList(this);
}

// Pages are found through the owner, which has to be a TProgramma. The list that a TPagina creates
// gets that page as its parent instead, so lookups by page code belong on the program's list.
TPaginaList* TVraagList::Paginas() const {
  auto* programma = zlk::ObjectAs<TProgramma>(Owner());
  return programma != nullptr ? programma->LPagina() : nullptr;
}

TPagina* TVraagList::Pagina(int i) const {
  TPaginaList* pages = Paginas();
  return pages != nullptr ? pages->Pagina(i) : nullptr;
}

int TVraagList::PaginaCount() const {
  TPaginaList* pages = Paginas();
  return pages != nullptr ? pages->Count() : 0;
}

TVraag* TVraagList::Vraag(int i) const { return zlk::ObjectAs<TVraag>(GetItem(i - 1)); }

// Numbers run over the pages first and the questions after them. With 3 pages, number 4 becomes
// Vraag(1), the first question.
TVraag* TVraagList::VraagByNr(int n) const { return Vraag(n - PaginaCount()); }

TVraag* TVraagList::VraagByOID(int32_t oid) const { return dynamic_cast<TVraag*>(GetByOID(oid)); }

// An unknown page or question gives null without any message; VraagNummer is the variant that
// reports the problem.
TVraag* TVraagList::FindVraag(std::string_view page_code, std::string_view vraag_code) const {
  TPaginaList* pages = Paginas();
  TPagina* page = pages != nullptr ? pages->FindPagina(TrimBlanks(page_code)) : nullptr;
  if (page == nullptr) return nullptr;
  return dynamic_cast<TVraag*>(ZoekOpNaam(page->LVraag(), TrimBlanks(vraag_code)));
}

// Failure gives 0 in automatic mode, and otherwise the negated result of the problem dialog.
int TVraagList::VraagNummer(std::string_view page_code, std::string_view vraag_code) const {
  TPaginaList* pages = Paginas();
  TPagina* page = pages != nullptr ? pages->FindPagina(TrimBlanks(page_code)) : nullptr;
  if (page == nullptr) {
    return AutomaticMode() ? 0 : -InvoerProblemDialog(3, std::string(page_code));
  }
  TZlkCompositeAbstract* item = ZoekOpNaam(page->LVraag(), TrimBlanks(vraag_code));
  const int index = item != nullptr ? page->LVraag()->IndexOf(item) : -1;
  if (index < 0 || dynamic_cast<TVraag*>(item) == nullptr) {
    return AutomaticMode() ? 0 : -InvoerProblemDialog(4, std::string(vraag_code));
  }
  // The index counts from 0 within the page, and EersteVraag is the number of the page's first
  // question: index 2 on a page starting at 10 gives 12.
  return index + page->EersteVraag();
}

// An unknown question gives an empty string, which a caller cannot tell from an empty display
// text.
std::string TVraagList::GetDisplayAntw(std::string_view page_code,
                                       std::string_view vraag_code) const {
  TVraag* q = FindVraag(page_code, vraag_code);
  return q != nullptr ? q->DisplayText() : std::string();
}

void TVraagList::SetAntw(std::string_view page_code, std::string_view vraag_code,
                         const std::string& value) {
  if (TVraag* q = FindVraag(page_code, vraag_code)) SetInvoerAntw(q, value);
}

// Replaces references such as "@2" by the trimmed answer of the question at that position. The
// text itself is found by number through VraagByNr, but the references are list positions and do
// not count the pages.
std::string TVraagList::ExpandTekst(int nr) const {
  TVraag* q = VraagByNr(nr);
  if (q == nullptr) return {};
  std::string text = q->Tekst();
  size_t at = text.find('@');
  while (at != std::string::npos) {
    // A reference ends at a blank, at the next "@" or at the end of the text. In "Dag @2 en" the
    // "@" is at 4 and end stops at 6, so the blank after the reference is kept.
    size_t end = at + 1;
    while (end < text.size() && text[end] != ' ' && text[end] != '@') ++end;
    const std::string ref = LoopPart(text.substr(at + 1, end - at - 1), false);
    int position = 0;
    TVraag* named = rtl::TryStrToInt(ref, position) ? Vraag(position) : nullptr;
    if (named == nullptr) {
      // Not a reference (an e-mail address, a lone "@"): left as it stands.
      at = text.find('@', at + 1);
      continue;
    }
    const std::string answer = TrimBlanks(named->GetAntwText());
    text.replace(at, end - at, answer);
    // Searching resumes behind the inserted answer, so an "@" inside an answer is not expanded and
    // cannot cause an endless loop.
    at = text.find('@', at + answer.size());
  }
  return text;
}

// Returns 1 when the answer was stored and 0 when there was nothing to store it in.
int TVraagList::SetInvoerAntw(TVraag* vraag, const std::string& value) {
  // A question without answer object keeps no value.
  if (vraag == nullptr || vraag->Antw() == nullptr) return 0;
  vraag->SetBeantwoord(true);
  vraag->SetAntwText(value);
  vraag->SetToestand(vtBeantwoord);
  return 1;
}

int TVraagList::SetInvoerAntwNr(int nr, const std::string& value) {
  // VraagNummer signals an unknown code with 0 in automatic mode, so such a result can be passed
  // on here and stores nothing.
  if (nr <= 0) return 0;
  return SetInvoerAntw(VraagByNr(nr), value);
}

void TVraagList::ResetAntwoorden() {
  // Zero empties the attention list.
  attentie_->BijwerkenMarkeringen(0);
  for (int i = 1; i <= Count() - 1; ++i) {
    if (TVraag* q = Vraag(i)) q->ResetAntw();
  }
  huidig_ = 1;
  geevalueerd_ = 0;
  bereikt_ = 0;
  uit_set_.clear();
}

// Answers true once for a new command, compared by pointer, and then false for the same command
// until the list is both changed and marked dirty again. Asking therefore alters the state: a
// caller that gets true is expected to do the lookup.
bool TVraagList::OpzoekenNodig(const void* command) {
  if ((gewijzigd_ && opzoeken_vuil_) || command != laatste_opdracht_) {
    laatste_opdracht_ = command;
    opzoeken_vuil_ = false;
    return true;
  }
  return false;
}

LookupDatabase* TVraagList::Database() const {
  // A database set on this list takes precedence over the current one; setting null returns to the
  // current one.
  return database_ != nullptr ? database_ : CurrentLookupDatabase();
}

void TVraagList::SetDatabase(LookupDatabase* database) {
  database_ = database;
  ResetOpzoekCache();
}

uint64_t TVraagList::OpzoekGeneratie() const {
  // The upper 32 bits hold the generation of the current database and the lower part this list's
  // reset counter, so a change in either gives a new value. Generation 2 with 3 resets gives 2 *
  // 2^32 + 3.
  return (static_cast<uint64_t>(CurrentLookupDatabaseGeneration()) << 32) | opzoek_reset_;
}

void TVraagList::ResetOpzoekCache() {
  ++opzoek_reset_;
  tabellen_.clear();
}

// Reads a table once and then serves it from the cache. The shared pointer keeps a table alive for
// callers that still hold it after the cache is cleared.
std::shared_ptr<const DbTable> TVraagList::Tabel(const std::string& name) {
  // Tables read under an earlier generation are dropped before the search, otherwise rows from a
  // previous database could be returned.
  if (tabellen_generatie_ != OpzoekGeneratie()) {
    tabellen_.clear();
    tabellen_generatie_ = OpzoekGeneratie();
  }
  // The key is in upper case, so names differing only in case share one entry, while ReadTable
  // gets the name as the caller wrote it.
  const std::string key = rtl::casefold::UpperCase(name);
  auto found = tabellen_.find(key);
  if (found != tabellen_.end()) return found->second;
  LookupDatabase* db = Database();
  if (db == nullptr) throw EDatabaseError("Er is geen opzoekdatabase geopend");
  // An exception from ReadTable leaves the cache without an entry, so the next call tries to read
  // again.
  auto table = std::make_shared<const DbTable>(db->ReadTable(name));
  tabellen_.emplace(key, table);
  return table;
}

// ============================================================================ Pages

const zlk::ClassInfo& TPagina::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TPagina>("TPagina", &TlxVimanoItem::StaticClass())
          .Class<TVraagList>("LVraag", &TPagina::LVraag));
  return info;
}

// The inner TrimBlanks brings an asterisk to the edge where TrimChar can strip it; the outer one
// removes blanks that stood between the asterisk and the text.
void TPagina::SetTekst(const std::string& v) { tekst_ = TrimBlanks(TrimChar(TrimBlanks(v), '*')); }

void TPagina::InitFields() {
  TlxVimanoItem::InitFields();
  eerste_vraag_ = 0;
  // Each page gets its own question list, separate from the program-wide numbering that
  // EersteVraag links it to.
  l_vraag_ = NewComposite<TVraagList>(this);
}

void TPagina::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoItem::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TPagina*>(source)) {
    eerste_vraag_ = s->eerste_vraag_;
    ReplacePart(this, s->l_vraag_.get(), l_vraag_, deep);
  }
}

bool TPagina::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TPagina*>(other);
  return TlxVimanoItem::IsEqual(other) && o != nullptr && o->eerste_vraag_ == eerste_vraag_ &&
         SameComposite(l_vraag_.get(), o->l_vraag_.get());
}

void TPagina::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitPagina(this);
}

const zlk::ClassInfo& TPaginaList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TPaginaList>("TPaginaList", &TlxVimanoItemList::StaticClass()));
  return info;
}

TPagina* TPaginaList::Pagina(int i) const { return dynamic_cast<TPagina*>(GetItem(i - 1)); }

// Gives null when no page has the code; blanks around the code are ignored.
TPagina* TPaginaList::FindPagina(std::string_view code) const {
  return dynamic_cast<TPagina*>(ZoekOpNaam(this, TrimBlanks(code)));
}

void TPaginaList::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitPaginaList(this);
}

}  // namespace input
