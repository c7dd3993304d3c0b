/*
 * Loads a question program from XML, a stream file or a pair of record files, and makes a linked
 * tree of what was stored. Laad picks the reader by file extension; Loaded runs two visitors over
 * the tree, in a fixed order. The first copies the question templates of a loop group for its
 * counter values, shifting ids and filling in the counter. The second builds the program-wide
 * question list and turns stored ids into pointers. Pages hold the questions and that list only
 * refers to them, so it is filled again after loading and after copying.
 */
#include "input/engine/lx_programma.h"

#include "base/framework/zlk_filer.h"
#include "base/framework/zlk_string_function.h"
#include "base/framework/zlk_xml_load.h"
#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/numbers.h"
#include "input/engine/lx_antw.h"
#include "input/engine/lx_antw_rs.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_registration.h"
#include "input/engine/lx_vraag.h"

using zlk::CloneComposite;
using zlk::EZlkLeesFout;
using zlk::LoadCompositeFromXml;
using zlk::NewComposite;
using zlk::ReplacePart;
using zlk::SameComposite;
using zlk::TPersistent;
using zlk::TrimRightBlanks;
using zlk::TZlkCompositeAbstract;
using zlk::TzlkCompositeReader;
using zlk::TZlkCompositeVisitorAbstract;
using zlk::TzlkLoadResult;
using zlk::VisitComposite;

namespace input {

namespace {

// The reference answers: text, float, date, integer, day and time.
TAntw* AsVerw(TZlkCompositeAbstract* c) {
  // Gives null for an answer that is not a reference, so callers need only the one null test.
  auto* antw = zlk::ObjectAs<TAntw>(c);
  return antw != nullptr && antw->IsVerw() ? antw : nullptr;
}

// The six reference types are tried one by one here, in StoredLoopDefine and in SetStoredOIDVraag;
// a new type has to be added to all three. The -1 for any other answer is an id that VraagOID
// turns into no question.
int32_t StoredOIDVraag(const TAntw* antw) {
  if (const auto* a = dynamic_cast<const TAntwAlphaVerw*>(antw)) return a->OIDVraag();
  if (const auto* a = dynamic_cast<const TAntwFloatVerw*>(antw)) return a->OIDVraag();
  if (const auto* a = dynamic_cast<const TAntwDateVerw*>(antw)) return a->OIDVraag();
  if (const auto* a = dynamic_cast<const TAntwIntegerVerw*>(antw)) return a->OIDVraag();
  if (const auto* a = dynamic_cast<const TAntwDayVerw*>(antw)) return a->OIDVraag();
  if (const auto* a = dynamic_cast<const TAntwTimeVerw*>(antw)) return a->OIDVraag();
  return -1;
}

// The empty result for other types never equals a loop variable during expansion, since that has
// at least its two braces.
std::string StoredLoopDefine(const TAntw* antw) {
  if (const auto* a = dynamic_cast<const TAntwAlphaVerw*>(antw)) return a->LoopDefine();
  if (const auto* a = dynamic_cast<const TAntwFloatVerw*>(antw)) return a->LoopDefine();
  if (const auto* a = dynamic_cast<const TAntwDateVerw*>(antw)) return a->LoopDefine();
  if (const auto* a = dynamic_cast<const TAntwIntegerVerw*>(antw)) return a->LoopDefine();
  if (const auto* a = dynamic_cast<const TAntwDayVerw*>(antw)) return a->LoopDefine();
  if (const auto* a = dynamic_cast<const TAntwTimeVerw*>(antw)) return a->LoopDefine();
  return {};
}

void SetStoredOIDVraag(TAntw* antw, int32_t oid) {
  if (auto* a = zlk::ObjectAs<TAntwAlphaVerw>(antw)) a->SetOIDVraag(oid);
  if (auto* a = zlk::ObjectAs<TAntwFloatVerw>(antw)) a->SetOIDVraag(oid);
  if (auto* a = zlk::ObjectAs<TAntwDateVerw>(antw)) a->SetOIDVraag(oid);
  if (auto* a = zlk::ObjectAs<TAntwIntegerVerw>(antw)) a->SetOIDVraag(oid);
  if (auto* a = zlk::ObjectAs<TAntwDayVerw>(antw)) a->SetOIDVraag(oid);
  if (auto* a = zlk::ObjectAs<TAntwTimeVerw>(antw)) a->SetOIDVraag(oid);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// ============================================================================ TProgramma

const zlk::ClassInfo& TProgramma::StaticClass() {
  // Only the page list is registered as a part. The question list is left out because it is
  // derived from the pages.
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TProgramma>("TProgramma", &TlxVimanoItemBase::StaticClass())
          .Integer("OID", &TProgramma::GetOID, &TProgramma::SetOID, zlk::Stored::Never())
          .Class<TPaginaList>("LPagina", &TProgramma::LPagina));
  return info;
}

TProgramma::~TProgramma() {
  // The question list only refers to the pages' questions: it goes first, then the pages.
  vraag_list_.reset();
  l_pagina_.reset();
}

// Both lists exist from here on; the other methods use them without a null test.
void TProgramma::InitFields() {
  TlxVimanoItemBase::InitFields();
  l_pagina_ = NewComposite<TPaginaList>(this);
  vraag_list_ = NewComposite<TVraagList>(this);
}

// Expansion has to be finished before linking starts: the copies need their final ids and texts
// when the second visitor lists the questions, looks up ids and parses the commands.
void TProgramma::Loaded() {
  TlxVimanoItemBase::Loaded();
  {
    TlxVisitorVimanoCollectie collectie;
    VisitComposite(this, &collectie);
  }
  TlxVisitorVimanoReference reference;
  VisitComposite(this, &reference);
}

void TProgramma::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoItemBase::CopyFrom(source, deep);
  const auto* s = dynamic_cast<const TProgramma*>(source);
  if (s == nullptr) return;
  // Emptied before the pages are replaced, since its entries point to questions of the old pages.
  vraag_list_->Clear();
  ReplacePart(this, s->l_pagina_.get(), l_pagina_, deep);
  // The question list refers to the copied pages' questions, as after loading.
  for (int p = 1; p <= l_pagina_->Count(); ++p) {
    TVraagList* questions = l_pagina_->Pagina(p)->LVraag();
    for (int i = 0; i < questions->Count(); ++i) vraag_list_->Add(questions->GetItem(i));
  }
}

bool TProgramma::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TProgramma*>(other);
  if (!TlxVimanoItemBase::IsEqual(other) || o == nullptr) return false;
  if (!SameComposite(l_pagina_.get(), o->l_pagina_.get())) return false;
  // The question list holds references only, so its count and the ids in order are compared here;
  // the pages themselves were compared above.
  if (vraag_list_->Count() != o->vraag_list_->Count()) return false;
  for (int i = 0; i < vraag_list_->Count(); ++i) {
    if (vraag_list_->GetItem(i)->GetOID() != o->vraag_list_->GetItem(i)->GetOID()) return false;
  }
  return true;
}

// The visitor must be a TlxVisitorVimanoAbstract: the cast does not check it.
void TProgramma::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitProgramma(this);
}

// ============================================================================ Loop expansion

const zlk::ClassInfo& TlxVisitorVimanoCollectie::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TlxVisitorVimanoCollectie>(
      "TlxVisitorVimanoCollectie", &TlxVisitorVimanoAbstract::StaticClass()));
  return info;
}

// Expands one loop group in the list that owns it. For each counter value from TelMin to TelMax
// every template is cloned, inserted after the group and then visited by this same visitor, whose
// other methods adapt the copy using the state set here. An empty group, or a TelMin above TelMax,
// gives no copies.
void TlxVisitorVimanoCollectie::VisitVraagCollectie(TZlkCompositeAbstract* c) {
  auto* group = zlk::ObjectAs<TVraagCollectie>(c);
  auto* list = group != nullptr ? zlk::ObjectAs<TVraagList>(group->Owner()) : nullptr;
  // A group inside a group being copied is not expanded again.
  if (list == nullptr || Expanding()) return;
  // Clears the expansion state on every way out, an exception included, so that the visitor does
  // not go on adapting questions outside the group.
  struct Reset {
    TlxVisitorVimanoCollectie* v;
    ~Reset() {
      v->collectie_ = nullptr;
      v->lus_index_.clear();
      v->lus_variabele_.clear();
      v->offset_ = -1;
      v->lijst_ = nullptr;
    }
  } reset{this};
  collectie_ = group;
  lijst_ = list;
  lus_variabele_ = "{" + group->TelNaam() + "}";
  TVraagList* templates = group->LVraag();
  const int count = templates->Count();
  // Copies follow the group directly, in counter order: templates A and B with values 1 and 2 give
  // A1, B1, A2, B2.
  int insert_at = list->IndexOf(group) + 1;
  for (int v = group->TelMin(); count > 0 && v <= group->TelMax(); ++v) {
    lus_index_ = std::to_string(v);
    // Keeps the ids of successive rounds apart. With 3 templates and TelMin 2, value 2 has offset
    // 0 and keeps the template ids, while value 4 has offset 6.
    offset_ = count * (v - group->TelMin());
    for (int t = 0; t < count; ++t) {
      std::unique_ptr<TZlkCompositeAbstract> copy = CloneComposite(templates->GetItem(t), true);
      TZlkCompositeAbstract* raw = copy.release();
      // The copy enters the list before it is visited, so VisitTestVerw can look for it and for
      // earlier copies there.
      raw->AddTo(list, insert_at++);
      VisitComposite(raw, this);
    }
  }
  group->TakeVraagCount();
}

// Does nothing outside an expansion. Within one, a template id 101 at offset 6 becomes 107.
void TlxVisitorVimanoCollectie::VisitVraag(TZlkCompositeAbstract* c) {
  auto* q = zlk::ObjectAs<TVraag>(c);
  if (!Expanding() || q == nullptr) return;
  q->SetOID(q->GetOID() + offset_);
  q->SetNaam(VervangLusVariabele(q->Naam()));
  q->SetTekst(VervangLusVariabele(q->Tekst()));
}

// Shifts a reference only when it was declared with this group's loop variable; a reference to a
// question outside the loop keeps its id.
void TlxVisitorVimanoCollectie::ShiftVerw(TZlkCompositeAbstract* c) {
  TAntw* antw = AsVerw(c);
  if (!Expanding() || antw == nullptr || StoredLoopDefine(antw) != lus_variabele_) return;
  // The id is read before the link is dropped and the shifted one stored afterwards, so the result
  // does not depend on what SetVerwVraag does to the id.
  const int32_t former = StoredOIDVraag(antw);
  antw->SetVerwVraag(nullptr);
  SetStoredOIDVraag(antw, former + offset_);
}

void TlxVisitorVimanoCollectie::VisitTestVerw(TZlkCompositeAbstract* c) {
  auto* verw = zlk::ObjectAs<TTestVerw>(c);
  if (!Expanding() || verw == nullptr || verw->LoopDefine() != lus_variabele_) return;
  const int32_t id = verw->OIDVraag() + offset_;
  // A question whose copy is not in the list yet is not found. The shifted id is stored in either
  // case, and TlxVisitorVimanoReference looks it up later.
  TVraag* q = lijst_ != nullptr ? zlk::ObjectAs<TVraag>(lijst_->GetByOID(id)) : nullptr;
  if (q != nullptr) {
    verw->SetVraag(q);
  }
  verw->SetOIDVraag(id);
}

// Works on the command's text, which is parsed only in the linking pass, when the loop variables
// have been filled in.
void TlxVisitorVimanoCollectie::ShiftOpdracht(TZlkCompositeAbstract* c) {
  auto* command = zlk::ObjectAs<TRsOpdracht>(c);
  if (!Expanding() || command == nullptr) return;
  command->SetOpdracht(VervangLusVariabele(command->Opdracht()));
}

// Replaces the loop variable in two ways. Digits directly before it are a base number to which the
// offset is added; without digits it becomes the counter value. With variable "{N}", value 4 and
// offset 6, "12{N}" becomes "18" and "vraag {N}" becomes "vraag 4". Outside an expansion the text
// comes back unchanged.
std::string TlxVisitorVimanoCollectie::VervangLusVariabele(const std::string& text) const {
  std::string result = text;
  if (lus_variabele_.empty()) return result;
  size_t at = result.find(lus_variabele_);
  while (at != std::string::npos) {
    size_t digits = at;
    while (digits > 0 && IsDigit(result[digits - 1])) --digits;
    std::string replacement;
    int64_t number = 0;
    if (digits < at && !rtl::TryStrToInt64(result.substr(digits, at - digits), number)) {
      digits = at;  // too long to be a number: the variable alone is replaced
    }
    if (digits < at) {
      replacement = std::to_string(number + offset_);
    } else {
      replacement = lus_index_;
    }
    // The length covers the digits and the variable together: for "12{N}" digits is 0 and at is 2,
    // so 5 characters are replaced.
    result.replace(digits, at + lus_variabele_.size() - digits, replacement);
    at = result.find(lus_variabele_);
  }
  return result;
}

// ============================================================================ Re-linking

const zlk::ClassInfo& TlxVisitorVimanoReference::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TlxVisitorVimanoReference>(
      "TlxVisitorVimanoReference", &TlxVisitorVimanoAbstract::StaticClass()));
  return info;
}

// Ids of 0 and below name no question and are not looked up.
TVraag* TlxVisitorVimanoReference::VraagOID(int32_t n) const {
  if (programma_ == nullptr || n <= 0) return nullptr;
  return programma_->VraagList()->Vraag(n);
}

// Has to come first: the other methods do nothing until the program is known, so the visit must
// start at the program.
void TlxVisitorVimanoReference::VisitProgramma(TZlkCompositeAbstract* c) {
  programma_ = zlk::ObjectAs<TProgramma>(c);
}

// Fills the program's question list from all pages, in page order, before the pages and questions
// are visited. Pages count from 1, questions from 0. A page list other than the program's own is
// passed over.
void TlxVisitorVimanoReference::VisitPaginaList(TZlkCompositeAbstract* c) {
  auto* pages = zlk::ObjectAs<TPaginaList>(c);
  if (programma_ == nullptr || pages == nullptr || pages != programma_->LPagina()) return;
  TVraagList* all = programma_->VraagList();
  all->Clear();
  pages->ClearIndex();
  for (int p = 1; p <= pages->Count(); ++p) {
    TVraagList* questions = pages->Pagina(p)->LVraag();
    for (int i = 0; i < questions->Count(); ++i) all->Add(questions->GetItem(i));
  }
}

void TlxVisitorVimanoReference::VisitPagina(TZlkCompositeAbstract* c) {
  auto* page = zlk::ObjectAs<TPagina>(c);
  if (programma_ == nullptr || page == nullptr) return;
  TPaginaList* pages = programma_->LPagina();
  // Adds to the index that VisitPaginaList emptied, so the page list must have been visited before
  // its pages.
  pages->IndexItem(page);
  TVraagList* questions = page->LVraag();
  // Refused here because the first question is needed just below.
  if (questions->Count() == 0) {
    throw rtl::EReadError("Pagina " + TrimRightBlanks(page->Naam()) + " heeft geen vragen");
  }
  // The number of pages is added to the id: first question 10 in a program of 4 pages gives 14.
  page->SetEersteVraag(questions->GetItem(0)->GetOID() + pages->Count());
  questions->ClearIndex();
  for (int i = 0; i < questions->Count(); ++i) {
    questions->IndexItem(zlk::ObjectAs<TlxVimanoItemBase>(questions->GetItem(i)));
  }
}

void TlxVisitorVimanoReference::VisitVraag(TZlkCompositeAbstract* c) {
  auto* q = zlk::ObjectAs<TVraag>(c);
  if (programma_ == nullptr || q == nullptr) return;
  q->SetVraagList(programma_->VraagList());
}

void TlxVisitorVimanoReference::LinkVerw(TZlkCompositeAbstract* c) {
  TAntw* antw = AsVerw(c);
  if (programma_ == nullptr || antw == nullptr) return;
  // A stored id that names no question leaves the reference as it is, unlinked.
  if (TVraag* q = VraagOID(StoredOIDVraag(antw))) antw->SetVerwVraag(q);
}

void TlxVisitorVimanoReference::VisitAntwBlok(TZlkCompositeAbstract* c) {
  auto* blok = zlk::ObjectAs<TAntwBlok>(c);
  if (programma_ == nullptr || blok == nullptr) return;
  if (TVraag* q = blok->Vraag()) blok->SetVraag(q);
}

void TlxVisitorVimanoReference::VisitTest(TZlkCompositeAbstract* c) {
  auto* test = zlk::ObjectAs<TTest>(c);
  if (programma_ == nullptr || test == nullptr) return;
  if (TVraag* q = test->Vraag()) test->SetVraag(q);
}

// Resolves in two steps: the question by its id in the whole program, then the test by its id
// among that question's tests. An unknown question leaves the reference untouched.
void TlxVisitorVimanoReference::VisitTestVerw(TZlkCompositeAbstract* c) {
  auto* verw = zlk::ObjectAs<TTestVerw>(c);
  if (programma_ == nullptr || verw == nullptr) return;
  TVraag* q = VraagOID(verw->OIDVraag());
  if (q == nullptr) return;
  verw->SetTest(zlk::ObjectAs<TTest>(q->LTest()->GetByOID(verw->OIDTest())));
}

void TlxVisitorVimanoReference::ParseOpdracht(TZlkCompositeAbstract* c) {
  auto* command = zlk::ObjectAs<TRsOpdracht>(c);
  if (programma_ == nullptr || command == nullptr) return;
  // Given before parsing, so that the command has the program's questions at hand while its text
  // is parsed.
  command->SetVraagList(programma_->VraagList());
  command->ParseOpdracht();
}

// The shared lookup is fetched once and handed to whichever of the three database answer types c
// is; for another type nothing is set.
void TlxVisitorVimanoReference::LinkDbVerw(TZlkCompositeAbstract* c, char family) {
  if (programma_ == nullptr) return;
  TRsOpdracht* shared = SharedLookupFor(c, family);
  if (auto* a = zlk::ObjectAs<TAntwAlphaDbVerw>(c)) a->SetShared(shared);
  if (auto* a = zlk::ObjectAs<TAntwFloatDbVerw>(c)) a->SetShared(shared);
  if (auto* a = zlk::ObjectAs<TAntwIntegerDbVerw>(c)) a->SetShared(shared);
}

// ============================================================================ Loading

TProgramma::TVorm TProgramma::VormVan(const std::string& vragen) {
  // Upper case makes "vragen.xml" and "vragen.XML" the same. Any other extension, or none, means
  // the pair of record files.
  const std::string ext = rtl::casefold::UpperCase(rtl::ExtractFileExt(vragen));
  if (ext == ".XML") return TVorm::kXml;
  if (ext == ".DMP") return TVorm::kDmp;
  if (ext == ".WGX") return TVorm::kWgx;
  return TVorm::kRecordBestanden;
}

std::unique_ptr<TProgramma> TProgramma::Laad(const std::string& vragen,
                                             const std::string& netwerk) {
  // The classes are registered before a reader has to create objects of them.
  RegisterVimanoClasses();
  const TVorm vorm = VormVan(vragen);
  std::unique_ptr<TProgramma> programma;
  if (vorm == TVorm::kXml) {
    TzlkLoadResult r = LoadCompositeFromXml(TProgramma::StaticClass(), vragen, 0, nullptr);
    if (r.owned == nullptr) throw rtl::EFileError("Bestand " + vragen + " niet gevonden");
    // Ownership moves only after the cast has succeeded. With another root object r keeps and
    // frees it, programma stays null and the check at the end raises the error.
    if (auto* p = dynamic_cast<TProgramma*>(r.owned.get())) {
      (void)r.owned.release();
      programma.reset(p);
    }
  } else if (vorm == TVorm::kDmp || vorm == TVorm::kWgx) {
    // The stream forms are found without regard to the case of their names.
    const std::string naam =
        rtl::ExtractFileName(rtl::ChangeFileExt(vragen, vorm == TVorm::kDmp ? ".dmp" : ".wgx"));
    const std::string pad = rtl::FindFileInFolder(rtl::ExtractFilePath(vragen), naam);
    std::unique_ptr<TZlkCompositeAbstract> gelezen;
    // A damaged program is named to the user, with where and what is wrong in it.
    try {
      TzlkCompositeReader reader(pad);
      // The two stream forms need different readers: named for .dmp, the plain one for .wgx.
      gelezen = vorm == TVorm::kDmp ? reader.ReadCompositeNamed() : reader.ReadComposite();
    } catch (const EZlkLeesFout& e) {
      throw rtl::EReadError("Vragenprogramma " + pad + " is beschadigd op positie " +
                            std::to_string(e.Positie()) + ": " + e.Reden());
    } catch (const rtl::EReadError& e) {
      throw rtl::EReadError("Vragenprogramma " + pad + " is beschadigd: " + e.what());
    }
    auto* p = dynamic_cast<TProgramma*>(gelezen.get());
    if (p == nullptr) throw rtl::EReadError("Bestand " + pad + " bevat geen vragenprogramma");
    (void)gelezen.release();
    programma.reset(p);
    // Expands the loops and links the references, which needs the complete tree.
    programma->Loaded();
  } else {
    // The pair of record files: question definitions and the network.
    programma = NewComposite<TProgramma>();
    programma->LeesTekstProgramma(vragen, netwerk);
  }
  if (programma == nullptr)
    throw rtl::EReadError("Bestand " + vragen + " bevat geen vragenprogramma");
  return programma;
}

}  // namespace input
