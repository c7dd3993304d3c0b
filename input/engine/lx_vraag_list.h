// The question list with the evaluation state of one run of the input window, the attention
// list, and the pages.
//
// Numbers: a question's position in the program's question list (from 1) is its object id; its
// program-wide number, used by references, lookups and input sets, is that position plus the
// number of pages.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/rtl/textfile.h"
#include "input/engine/lx_vimano_item.h"

namespace input {

class TFrmFile;
class TNetwerk;
class LookupDatabase;
struct DbTable;
class InputWindow;
class TVraag;
class TPagina;
class TPaginaList;

// Questions flagged for attention (references; the questions belong elsewhere).
class TAttentieList : public TlxVimanoList {
  ZLK_CLASS(TAttentieList)

 public:
  // Entry i, from 1.
  TVraag* GetVraag(int i) const;
  void AddVraag(TVraag* vraag);
  bool Contains(const TVraag* vraag) const { return IndexOf(AsComposite(vraag)) >= 0; }
  void RemoveVraag(TVraag* vraag);
  // 0 removes every entry; else every listed question marked below n gets n (last to first).
  void BijwerkenMarkeringen(int32_t n);

  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 private:
  static const zlk::TZlkCompositeAbstract* AsComposite(const TVraag* vraag);
};

// What reading an input set came to.
struct InvoerSetResultaat {
  int Opgeslagen = 0;    // values stored
  int Overgeslagen = 0;  // lines, not empty, whose page or question the program lacks
  int Geweigerd = 0;     // lines of a UTF-8 set holding a character Windows-1252 lacks
  // The user answered No to an unknown code: reading stopped there.
  bool Gestopt = false;
  // The user went on past an unknown code; the position is the furthest read by then, the
  // place to evaluate up to.
  bool ProbleemOvergeslagen = false;
  int ProbleemPositie = 0;
  bool EodGelezen = false;  // reading ended at a line beginning with "*EOD"
  int NaEod = 0;  // lines after that end mark that hold something: answers that were not read
  // The file's bytes as read; none when it was not read.
  std::shared_ptr<const std::string> Inhoud;
  // Reading was broken off or passed a problem: the set is not as it was saved.
  bool Onderbroken() const { return Gestopt || ProbleemOvergeslagen; }
};

// A save of an input set over a file the saver knows: the check right before the new content
// replaces the file, and what was written.
struct TSetOpslag {
  // Raises to stop the save, the file left as it was (see rtl::SaveFileAtomic).
  std::function<void()> VoorVervangen;
  // The file's bytes as saved.
  std::shared_ptr<const std::string> Geschreven;
};

class TVraagList : public TlxVimanoItemList {
  ZLK_CLASS(TVraagList)

 public:
  // --- Numbering
  TPaginaList* Paginas() const;
  TPagina* Pagina(int i) const;
  int PaginaCount() const;
  // Position i, from 1.
  TVraag* Vraag(int i) const;
  // Program-wide number n.
  TVraag* VraagByNr(int n) const;
  TVraag* VraagByOID(int32_t oid) const;

  // --- Lookups by page code and question code (both trimmed)
  TVraag* FindVraag(std::string_view page_code, std::string_view vraag_code) const;
  // The program-wide number; 0 in automatic mode or the negative dialog result when the page
  // or the question is unknown.
  int VraagNummer(std::string_view page_code, std::string_view vraag_code) const;
  int GetVraagNummer(std::string_view page_code, std::string_view vraag_code) const {
    return VraagNummer(page_code, vraag_code);
  }
  std::string GetDisplayAntw(std::string_view page_code, std::string_view vraag_code) const;
  void SetAntw(std::string_view page_code, std::string_view vraag_code, const std::string& value);
  // The question's text with every "@" reference replaced by the answer it names.
  std::string ExpandTekst(int nr) const;

  // --- Evaluation (step results: 1 asked, 2 settled, -2 outside the allowed answers, 0 no block,
  // 106/107 the input-set problem box)
  int EvaluateStep();
  // Evaluates from the current question until one waits for the user.
  int EvaluateNext();
  // Evaluates positions from..to after an input set was read, with the input-set checks on.
  int EvaluateFrom(int from, int to);
  // Takes the questions from position n on out of the grid; answers stay.
  void GoBackTo(int n, bool ask);

  // --- Steps of the input window (w: the window that takes the step, the current one)
  // Whether a step passes position p by: a question up to the current one left unanswered, or a
  // question of the alternatives page.
  bool Overgeslagen(int p) const;
  // Takes the answer of the question at p from w's editor of its kind and checks it; false
  // keeps the user on the question. At an unasked question p goes back to the nearest asked
  // one, not below 3.
  // A refused answer is told to w (AntwoordGeweigerd) with WeigeringMelding.
  bool NeemAntwoord(InputWindow& w, int& p);
  // Why the answer `getypt` in the editor of `q` is refused, in Dutch: the question, what was
  // typed and what is allowed.
  std::string WeigeringMelding(const TVraag& q, const std::string& getypt) const;
  // The page, the question's name and its text, as the messages above name a question.
  std::string VraagInMelding(const TVraag& q) const;
  // One step back or forward from the current question, evaluating as it goes; with
  // attentie_zoeken on, steps until a question changed for a reason of w's attention mask or
  // the end. At the end the grid closes with an empty row and the current question stays.
  // False when the answer was refused and nothing moved. A step that moves marks the set
  // changed (w.SetOngewijzigd(false)); a refused one leaves that mark as it was.
  bool Stap(InputWindow& w, bool vooruit, bool attentie_zoeken);

  // --- Checks: a display question whose block lists allowed answers checks the answers before
  // it through its calculated value (a phase's ration shares that must add up to 100 %).
  // The first such question at positions van..tot whose value is not allowed; none: nullptr.
  TVraag* MisluktControle(int van, int tot) const;
  // What the check of `q` found, in Dutch: the question, its value, what is allowed and why.
  std::string ControleMelding(const TVraag& q) const;
  // The operands of a check's calculation that do not count the set's value (refused, missing or
  // not allowed), each with what counts instead; empty when all count as the set gave them.
  std::string NietUitSetGeteld(const TVraag& q) const;

  // --- The record files of a question program
  // Question records in turn, each a question of the kind in its 71st byte, up to and with the
  // "*EOV" record, which gives the record after which the network's scope records begin. The
  // file stays this list's question file until ReadNetwerk ends. The number of questions made.
  int ReadVragen(TFrmFile& file);
  // Answer blocks, allowed answers, defaults and tests from the network file, until a record
  // that cannot be read whole or one of kind "N". A record that names a question or scope
  // record the program lacks, or more than 9 "B" tests in force at once, raises rtl::Exception
  // naming the file and the record.
  void ReadNetwerk(TNetwerk& netwerk);

  // --- Input sets and job files
  // Stores the values of an input set (tab or fixed-column lines) in the questions and
  // advances the furthest position read. Unknown codes ask the user, or in automatic mode are
  // logged and skipped. The caller resets the answers first and tests that the file exists.
  InvoerSetResultaat ReadInvoerSet(const std::string& file_name);
  // The name of the set last read: its file's name up to the first point, as a save in the
  // window names the set.
  const std::string& GelezenSetNaam() const { return gelezen_set_naam_; }
  // Every answered question, in page order: those beyond the furthest evaluated one as they
  // are held (a change sets that one back, not the answers after it); the number of question
  // lines written. With `opslag`, its check runs before the file is replaced and it receives
  // what was written.
  int WriteInvoerSet(const std::string& file_name, TSetOpslag* opslag = nullptr);
  // The set a walk to the end would write, as the window saves: the answers now held are
  // evaluated from the first question as the batch evaluates a set it read, and those of
  // questions not asked or suppressed are left out. Where that evaluation stops (a lookup that
  // gives nothing of use, an answer no bound can mend) the answers after it are written as held,
  // that answer itself not. Afterwards every answer and state is as it was, and the window shows
  // what it showed. The number of question lines written.
  int WriteInvoerSetNaEvaluatie(const std::string& file_name, TSetOpslag* opslag = nullptr);
  // The first check that fails on the answers as that walk leaves them (as a save writes them
  // and the batch reads them), with its message in `melding`; nullptr when every check passes.
  // Afterwards every answer and state is as it was.
  TVraag* MisluktControleNaEvaluatie(std::string& melding);
  // The questions the model reads; the number of questions in a state a job carries, those of
  // the alternatives page (never written) included.
  int WriteJob(const std::string& file_name);

  // --- Answers
  // 1, or 0 without question or for a question without answer.
  int SetInvoerAntw(TVraag* vraag, const std::string& value);
  int SetInvoerAntwNr(int nr, const std::string& value);
  void ResetAntwoorden();
  void SetGewijzigd(bool flag) {
    opzoeken_vuil_ = flag;
    gewijzigd_ = flag;
  }
  void AddReden(uint16_t reasons) { redenen_ = static_cast<uint16_t>(redenen_ | reasons); }
  // Whether a lookup or calculation must compute again; `command` is remembered.
  bool OpzoekenNodig(const void* command);

  // --- Lookups
  // The list's own database, else the component's current one; none without either.
  LookupDatabase* Database() const;
  // Not owned. Forgets the tables and kept results of the previous database.
  void SetDatabase(LookupDatabase* database);
  // A table of the database by name (letter case ignored), read once and kept until the lookup
  // cache is reset. Raises EDatabaseError without database or without such a table.
  std::shared_ptr<const DbTable> Tabel(const std::string& name);
  // Forgets the tables read and every result that lookups and calculations kept.
  void ResetOpzoekCache();
  // Changes whenever kept results must be forgotten.
  uint64_t OpzoekGeneratie() const;

  // --- Fields
  TAttentieList* Attentie() const { return attentie_.get(); }
  TFrmFile* VraagBestand() const { return vraag_bestand_; }
  void SetVraagBestand(TFrmFile* file) { vraag_bestand_ = file; }
  bool Gewijzigd() const { return gewijzigd_; }
  uint16_t Redenen() const { return redenen_; }
  void SetRedenen(uint16_t v) { redenen_ = v; }
  bool BuitenEvaluatie() const { return buiten_evaluatie_; }
  void SetBuitenEvaluatie(bool v) { buiten_evaluatie_ = v; }
  int32_t BereikRecord() const { return bereik_record_; }
  void SetBereikRecord(int32_t v) { bereik_record_ = v; }
  int32_t Geevalueerd() const { return geevalueerd_; }
  void SetGeevalueerd(int32_t v) { geevalueerd_ = v; }
  int32_t Huidig() const { return huidig_; }
  void SetHuidig(int32_t v) { huidig_ = v; }
  int32_t Bereikt() const { return bereikt_; }
  void SetBereikt(int32_t v) { bereikt_ = v; }
  bool OpzoekenVuil() const { return opzoeken_vuil_; }
  // Whether the last set read held a line for the question at position i (also when its value
  // was refused); what a question's evaluation forgets of its line stays known here.
  bool UitSetGelezen(int i) const {
    return i >= 0 && static_cast<size_t>(i) < uit_set_.size() && uit_set_[static_cast<size_t>(i)];
  }

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;

 private:
  // Runs `daarna` on the answers as a walk to the end leaves them, then puts every answer,
  // state and position back.
  void NaEvaluatie(const std::function<void()>& daarna);
  // The values of each alternative that is off (its main question not "ja...") take their
  // default from the plan as it now stands, as building the alternatives gives them.
  void AlternatievenUitVolgenPlan();
  // NeemAntwoord without telling the window of a refusal.
  bool NeemEditorAntwoord(InputWindow& w, int& p);

  std::unique_ptr<TAttentieList> attentie_;
  TFrmFile* vraag_bestand_ = nullptr;  // not owned
  bool gewijzigd_ = false;
  uint16_t redenen_ = 0;
  bool buiten_evaluatie_ = true;
  int32_t bereik_record_ = 0;
  int32_t geevalueerd_ = 0;
  int32_t huidig_ = 0;
  std::string gelezen_set_naam_;
  int32_t bereikt_ = 0;
  bool opzoeken_vuil_ = false;
  std::vector<bool> uit_set_;
  const void* laatste_opdracht_ = nullptr;  // not owned
  LookupDatabase* database_ = nullptr;      // not owned
  uint32_t opzoek_reset_ = 0;
  // FTabellen: by name in upper case, for the generation they were read in.
  std::map<std::string, std::shared_ptr<const DbTable>> tabellen_;
  uint64_t tabellen_generatie_ = 0;
};

class TPagina : public TlxVimanoItem {
  ZLK_CLASS(TPagina)

 public:
  // Blanks trimmed, then "*" removed from both ends, then blanks trimmed again.
  void SetTekst(const std::string& v) override;
  // The item's columns and the first-question number in bytes 13-16.
  void InitFromRecord(std::string_view record) override;
  int32_t EersteVraag() const { return eerste_vraag_; }
  void SetEersteVraag(int32_t v) { eerste_vraag_ = v; }
  TVraagList* LVraag() const { return l_vraag_.get(); }

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;

 private:
  int32_t eerste_vraag_ = 0;
  std::unique_ptr<TVraagList> l_vraag_;
};

class TPaginaList : public TlxVimanoItemList {
  ZLK_CLASS(TPaginaList)

 public:
  // Page i, from 1.
  TPagina* Pagina(int i) const;
  TPagina* FindPagina(std::string_view code) const;
  // Page records in turn, up to and with the "*EOP" record; the number of pages made.
  int ReadPaginas(TFrmFile& file);
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;
};

}  // namespace input
