// Questions: the base TVraag with its answer, blocks, tests and evaluation state, and the ten
// kinds, each fixing its answer class, its block and test classes and the definitions it accepts.
// The grid and editor operations are hooks here; the input window's side fills them in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "input/engine/lx_antw.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_vimano_item.h"
#include "input/engine/lx_vraag_list.h"

namespace input {

class TDataFile;

enum eVraagToestand : uint8_t {
  vtBeantwoord = 0,
  vtNieuw = 1,
  vtMaximum = 2,
  vtMinimum = 3,
  vtNietGesteld = 4,
  vtOnderdrukt = 5,
  vtDisplay = 6,
  vtStandaard = 7
};

class TVraag : public TlxVimanoItem {
  ZLK_CLASS(TVraag)

 public:
  // Both phases of construction, then the question list is set.
  template <class T>
  static std::unique_ptr<T> Make(zlk::TZlkCompositeAbstract* owner, TVraagList* list) {
    auto made = zlk::NewComposite<T>(owner);
    made->vraag_list_ = list;
    return made;
  }

  // --- Virtual operations
  void SetTekst(const std::string& v) override;
  // The answer takes the block default's value.
  virtual void TakeBlokStandaard(TAntwBlok* blok);
  // Puts the question in the grid (with its page row when the page is new to the grid).
  virtual void Ask(TAntwBlok* blok);
  // The question becomes the current one: buttons, hints and the help windows follow it.
  virtual void Enter();
  virtual void EditorExit() {}
  virtual int GetDecimalPlaces() const { return -1; }
  virtual double GetIncrement() const { return 0; }
  // The grid text of the answer.
  virtual std::string DisplayText() const;
  virtual bool GetRequired() const { return false; }
  virtual char TypeCode() const { return ' '; }
  virtual void SetDecimalPlaces(int) {}
  virtual void SetIncrement(double) {}
  virtual void SetRequired(bool) {}
  // The input-set value as the automatic-mode log compares it.
  virtual std::string NormalizeInput(const std::string& raw) const { return raw; }
  // The window's set is changed and calculation must wait.
  virtual void EditorChanged();
  // Automatic mode: the answer takes the value the block picks; the state follows.
  virtual void SetFromBlok(TAntwBlok* blok, uint8_t& state);
  virtual void Unask();
  // Selects the page and detaches the editors bound to other questions; the kinds lay and bind
  // their own editor. False when the editor was already bound to this question.
  virtual bool PlaceEditor(const TRect& rect);
  virtual void ResetAntw();
  // An answer of this kind from a definition; none for a definition the kind cannot hold.
  virtual std::unique_ptr<TAntw> CreateAntw(zlk::TZlkCompositeAbstract* owner,
                                            const std::string& definition, int column);
  virtual TAntwBlok* NewAntwBlok(zlk::TZlkCompositeAbstract* owner);
  virtual TTest* NewTest(zlk::TZlkCompositeAbstract* owner);
  virtual void UseStandaard() {}
  // The input-set line of an answered question (states 0, 2, 3 and 7): page code, code, value
  // and `text`, TAB-separated; 1 when a line was written.
  virtual int WriteInvoerLine(const std::string& page_code, const std::string& text,
                              TDataFile& file);
  // Automatic mode: logs how the answer compares with the input-set line; 1 when it was taken.
  virtual int LogInvoerValue(const std::string& raw);
  // Whether the answer is what the input value gives: a literal of the kind; a value that gives
  // none counts as different.
  virtual bool GelijkAanInvoer(const std::string& value);
  // Why an input-set value cannot be this question's answer ("geen getal"); empty when it can.
  std::string InvoerFout(const std::string& value) const;
  // The log line of the input-set line `raw` when its value cannot be the answer: the line's
  // page, code and value, "--> Geweigerd: " and why, and, with `met_standaard`, the default the
  // question took (the answer it holds). Empty when the value can be the answer.
  std::string WeigeringRegel(const std::string& raw, bool met_standaard = true) const;
  // The head of an input-set line as the log repeats it (tab form: page, code and value with
  // their TABs; fixed form: columns 1-24) and the line's value.
  void InvoerDelen(const std::string& raw, std::string& prefix, std::string& value) const;
  // Automatic mode, before the set's `value` is logged as replaced or refused: when a lookup
  // gave nothing of use while the question was evaluated, the replacement would rest on it,
  // and EDatabaseError stops the set instead.
  void WeigerVervangingNaLeegOpzoeken(const std::string& value) const;
  virtual void ScrollIntoView();
  // A reference answer of this kind's family to `target`; none for kinds without one.
  virtual std::unique_ptr<TAntw> NewVerwAntw(zlk::TZlkCompositeAbstract* owner, TVraag* target);

  // --- Non-virtual operations
  // Runs the blocks on the answer: 1, 2, -2, 0, 106 or 107.
  int Evaluate();
  // The job line (page code, code, value) in the states a job carries (0, 2, 3, 5, 6, 7): 1 in
  // those states, also on the alternatives page, which writes nothing. A question without
  // answer writes nothing and gives 0.
  int WriteJobLine(const std::string& page_code, TDataFile& file);
  // The value as one or, for a reference, three fields of an input-set or job line.
  std::string FileVeld() const;
  // The program-wide number: position plus the number of pages.
  int ProgrammaNummer() const;
  std::string GetAntwText() const;
  void SetAntwText(const std::string& text);
  std::string GetFileText() const;
  TPagina* GetPagina() const;
  std::string GetKeuzeTekst() const;
  // The command text of a calculation or lookup definition; false when there is none.
  bool LeesSpecTekst(const std::string& definition, std::string& text) const;
  // Tells the list that the answer of this question was used by the question being evaluated.
  bool NoteerReden(uint16_t reasons);
  // Points the reference default of the first block at another question (none unlinks).
  void SetStandaardVerwijzing(TVraag* target);
  // Exchanges answer values, states and answered flags with another question of the same kind.
  void WisselAntwoorden(TVraag* other);
  // Empties the answer to the kind's reset value, keeping state and answered flag.
  void WisAntwoordWaarde();
  // Before a block takes the question out of the grid (suppressed, not asked, display only) and
  // puts its own default in: the answer that stood as given is kept.
  void BewaarAntwoord();
  // Asked again after such a block: the kept answer comes back when `blok` allows it; else the
  // question counts as unanswered, so that asking offers the default as to a new question.
  void HerstelAntwoord(TAntwBlok* blok);

  // The whole evaluation state, answer included: a save evaluates on to the end and puts it
  // back, so that the window shows what it showed.
  struct Stand {
    std::unique_ptr<zlk::TZlkCompositeAbstract> antw;
    std::unique_ptr<zlk::TZlkCompositeAbstract> gehouden;
    std::string invoer_regel;
    bool gesteld = false;
    bool beantwoord = false;
    TAntwBlok* blok = nullptr;
    int32_t rij = -1;
    uint8_t toestand = vtNieuw;
    int32_t markering = 0;
    bool invoer_geweigerd = false;
  };
  Stand NeemStand() const;
  void ZetStand(const Stand& stand);
  // As reading a set of the answers now held leaves the question: an answer in a state a set
  // holds (or one kept out of the grid) stands as read, with its line; any other is reset.
  void AlsGelezen(const std::string& page_code);

  // --- Fields
  TAntw* Antw() const { return antw_.get(); }
  TAntwBlokList* LAntwBlok() const { return l_antw_blok_.get(); }
  TTestList* LTest() const { return l_test_.get(); }
  TVraagList* VraagList() const { return vraag_list_; }
  void SetVraagList(TVraagList* list) { vraag_list_ = list; }
  uint8_t Toestand() const { return toestand_; }
  // Whether the set written back holds a line for the question: answered, or a bound or the
  // default in place of the answer.
  bool InInvoerSet() const {
    return toestand_ == vtBeantwoord || toestand_ == vtMaximum || toestand_ == vtMinimum ||
           toestand_ == vtStandaard;
  }
  void SetToestand(uint8_t v) { toestand_ = v; }
  bool Gesteld() const { return gesteld_; }
  bool Beantwoord() const { return beantwoord_; }
  void SetBeantwoord(bool v) { beantwoord_ = v; }
  TAntwBlok* Blok() const { return blok_; }
  void SetBlok(TAntwBlok* blok) { blok_ = blok; }
  int32_t Rij() const { return rij_; }
  void SetRij(int32_t v) { rij_ = v; }
  int32_t Markering() const { return markering_; }
  void SetMarkering(int32_t v) { markering_ = v; }
  const std::string& InvoerRegel() const { return invoer_regel_; }
  void SetInvoerRegel(const std::string& v) { invoer_regel_ = v; }
  // Automatic mode: the question was asked and took its block's default (or bound), since the
  // set gave no answer it could take.
  bool StandaardZonderInvoer() const { return standaard_zonder_invoer_; }
  void SetStandaardZonderInvoer(bool v) { standaard_zonder_invoer_ = v; }
  // Automatic mode: the block did not allow the answer the question had, and its bound or
  // default took its place (the state says which).
  bool VervangenDoorBlok() const { return vervangen_door_blok_; }
  // The set's line for this question held a value it cannot take: the question takes its
  // default, and in the window it is marked for attention once it is asked.
  bool InvoerGeweigerd() const { return invoer_geweigerd_; }
  void SetInvoerGeweigerd(bool v) { invoer_geweigerd_ = v; }
  // The window marks the question, being the current one, as an attention question: its answer
  // is not the value its set gave.
  void MarkeerGeweigerd();

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;
  // The editor that takes the answer (an EditorSoort); -1 for the kinds without one.
  int EditorKind() const { return EditorIndex(); }

 protected:
  // The answer the kind makes at construction; none for the plain and group kinds.
  virtual std::unique_ptr<TAntw> NewAntw() { return nullptr; }
  // The answer takes the value of a default or picked answer, as the kind reads it.
  virtual void TakeValue(const TAntwAbstract*) {}
  // Calculation and lookup definitions (kinds 3 to 5) for the kind's family; none for a kind or
  // definition without such an answer.
  virtual std::unique_ptr<TAntw> CreateCommandAntw(zlk::TZlkCompositeAbstract* owner,
                                                   const std::string& definition, int column,
                                                   int kind);
  // The answer of the family of the kind for a question reference definition ("=" and a number).
  std::unique_ptr<TAntw> CreateReferenceAntw(zlk::TZlkCompositeAbstract* owner,
                                             const std::string& definition);
  // The kind's literal, reference and command answers by ClassifyAntwSpec.
  std::unique_ptr<TAntw> CreateKindAntw(zlk::TZlkCompositeAbstract* owner,
                                        const std::string& definition, int column);
  virtual std::unique_ptr<TAntw> CreateLiteralAntw(zlk::TZlkCompositeAbstract*,
                                                   const std::string&) {
    return nullptr;
  }
  void SetAntw(std::unique_ptr<TAntw> antw);

  // --- The base behaviour, which the kinds with an editor extend
  void AskBase(TAntwBlok* blok);
  void EnterBase();
  bool PlaceEditorBase(const TRect& rect);
  void EditorChangedBase();

  // --- The kinds with an editor
  // The kind's editor (an EditorSoort); -1 for the kinds without one.
  virtual int EditorIndex() const { return -1; }
  EditorModel* OwnEditor() const;
  void AskWithEditor(TAntwBlok* blok);
  // The answer of an unanswered question asked by a block without default.
  virtual void AskWithoutDefault() {}
  virtual void PutAnswerInEditor() {}
  // The text the grid shows after asking and after a change.
  virtual std::string AskText() const { return GetAntwText(); }
  virtual std::string ChangedText() const { return GetAntwText(); }
  void EnterWithEditor(bool with_hint);
  bool PlaceEditorWithEditor(const TRect& rect);
  virtual void BeforeShowEditor() {}
  // Fills the editor with the answer, enters the question and binds the handlers.
  virtual void FillEditor(EditorModel&) {}
  void EditorChangedWithEditor();
  virtual bool EditorEqualsAnswer(const EditorModel&) const { return true; }
  virtual void AnswerFromEditor(const EditorModel&) {}
  // The literal answer of the kind for a text; none for kinds without one.
  std::unique_ptr<TAntw> LiteralAntw(const std::string& text) {
    return CreateLiteralAntw(nullptr, text);
  }

  std::string strategy_name_;

 private:
  std::string invoer_regel_;
  // While Evaluate logs the answer against the set: a lookup gave nothing of use meanwhile.
  bool opzoeken_onbruikbaar_ = false;
  bool standaard_zonder_invoer_ = false;
  bool vervangen_door_blok_ = false;
  bool invoer_geweigerd_ = false;
  bool gesteld_ = false;
  bool beantwoord_ = false;
  TAntwBlok* blok_ = nullptr;  // not owned
  int32_t rij_ = -1;
  uint8_t toestand_ = vtNieuw;
  int32_t markering_ = 0;
  TVraagList* vraag_list_ = nullptr;  // not owned
  std::unique_ptr<TAntwBlokList> l_antw_blok_;
  std::unique_ptr<TTestList> l_test_;
  std::unique_ptr<TAntw> antw_;
  // The answer given before a block took the question out of the grid (BewaarAntwoord).
  std::unique_ptr<zlk::TZlkCompositeAbstract> gehouden_;
};

// "A": a text chosen from a list.
class TVraagAlpha : public TVraag {
  ZLK_CLASS(TVraagAlpha)

 public:
  char TypeCode() const override { return 'A'; }
  void ResetAntw() override;
  std::unique_ptr<TAntw> CreateAntw(zlk::TZlkCompositeAbstract* owner,
                                    const std::string& definition, int column) override;
  std::unique_ptr<TAntw> NewVerwAntw(zlk::TZlkCompositeAbstract* owner, TVraag* target) override;
  TAntwAlpha* AntwAlpha() const { return static_cast<TAntwAlpha*>(Antw()); }

  void UseStandaard() override;
  void EditorExit() override;

 protected:
  int EditorIndex() const override { return static_cast<int>(EditorSoort::kKeuze); }
  void AskWithoutDefault() override;
  std::string AskText() const override;
  std::string ChangedText() const override;
  void FillEditor(EditorModel& e) override;
  bool EditorEqualsAnswer(const EditorModel& e) const override;
  void AnswerFromEditor(const EditorModel& e) override;
  void TakeValue(const TAntwAbstract* value) override;
  std::unique_ptr<TAntw> NewAntw() override;
  std::unique_ptr<TAntw> CreateLiteralAntw(zlk::TZlkCompositeAbstract* owner,
                                           const std::string& definition) override;
};

// "*": the name of a data file; never shown.
class TVraagData : public TVraagAlpha {
  ZLK_CLASS(TVraagData)

 public:
  char TypeCode() const override { return '*'; }
  void SetFromBlok(TAntwBlok* blok, uint8_t& state) override;
  // Never asked: unattended, a name the set gives empty is filled as a missing one.
  void Ask(TAntwBlok* blok) override;

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 private:
  int32_t waarde1_ = 80;
  int32_t waarde2_ = 7;
};

class TVraagDate : public TVraag {
  ZLK_CLASS(TVraagDate)

 public:
  char TypeCode() const override { return 'D'; }
  void ResetAntw() override;
  std::unique_ptr<TAntw> CreateAntw(zlk::TZlkCompositeAbstract* owner,
                                    const std::string& definition, int column) override;
  TAntwBlok* NewAntwBlok(zlk::TZlkCompositeAbstract* owner) override;
  TTest* NewTest(zlk::TZlkCompositeAbstract* owner) override;
  std::unique_ptr<TAntw> NewVerwAntw(zlk::TZlkCompositeAbstract* owner, TVraag* target) override;
  TAntwDate* AntwDate() const { return static_cast<TAntwDate*>(Antw()); }

  void UseStandaard() override;

 protected:
  int EditorIndex() const override { return static_cast<int>(EditorSoort::kDatum); }
  void AskWithoutDefault() override;
  std::string AskText() const override;
  std::string ChangedText() const override;
  void FillEditor(EditorModel& e) override;
  bool EditorEqualsAnswer(const EditorModel& e) const override;
  void AnswerFromEditor(const EditorModel& e) override;
  void PutAnswerInEditor() override;
  void TakeValue(const TAntwAbstract* value) override;
  std::unique_ptr<TAntw> NewAntw() override;
  std::unique_ptr<TAntw> CreateLiteralAntw(zlk::TZlkCompositeAbstract* owner,
                                           const std::string& definition) override;
};

class TVraagDay : public TVraag {
  ZLK_CLASS(TVraagDay)

 public:
  char TypeCode() const override { return 'N'; }
  void ResetAntw() override;
  std::string NormalizeInput(const std::string& raw) const override;
  std::unique_ptr<TAntw> CreateAntw(zlk::TZlkCompositeAbstract* owner,
                                    const std::string& definition, int column) override;
  TAntwBlok* NewAntwBlok(zlk::TZlkCompositeAbstract* owner) override;
  TTest* NewTest(zlk::TZlkCompositeAbstract* owner) override;
  std::unique_ptr<TAntw> NewVerwAntw(zlk::TZlkCompositeAbstract* owner, TVraag* target) override;
  TAntwDay* AntwDay() const { return static_cast<TAntwDay*>(Antw()); }

  void UseStandaard() override;

 protected:
  int EditorIndex() const override { return static_cast<int>(EditorSoort::kDag); }
  void AskWithoutDefault() override;
  std::string AskText() const override;
  std::string ChangedText() const override;
  void FillEditor(EditorModel& e) override;
  bool EditorEqualsAnswer(const EditorModel& e) const override;
  void AnswerFromEditor(const EditorModel& e) override;
  void PutAnswerInEditor() override;
  void TakeValue(const TAntwAbstract* value) override;
  std::unique_ptr<TAntw> NewAntw() override;
  std::unique_ptr<TAntw> CreateLiteralAntw(zlk::TZlkCompositeAbstract* owner,
                                           const std::string& definition) override;
};

// The common base of the two number kinds.
class TVraagGetal : public TVraag {
  ZLK_CLASS(TVraagGetal)

 public:
  int GetDecimalPlaces() const override { return decimal_places_; }
  void SetDecimalPlaces(int v) override { decimal_places_ = v; }
  double GetIncrement() const override { return increment_; }
  void SetIncrement(double v) override { increment_ = v; }
  TAntwBlok* NewAntwBlok(zlk::TZlkCompositeAbstract* owner) override;
  TTest* NewTest(zlk::TZlkCompositeAbstract* owner) override;

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 protected:
  int32_t decimal_places_ = -1;
  double increment_ = 0;
};

class TVraagFloat : public TVraagGetal {
  ZLK_CLASS(TVraagFloat)

 public:
  char TypeCode() const override { return 'F'; }
  void ResetAntw() override;
  // With an "M:" text: the value with that many decimals.
  std::string DisplayText() const override;
  std::unique_ptr<TAntw> CreateAntw(zlk::TZlkCompositeAbstract* owner,
                                    const std::string& definition, int column) override;
  std::unique_ptr<TAntw> NewVerwAntw(zlk::TZlkCompositeAbstract* owner, TVraag* target) override;
  TAntwFloat* AntwFloat() const { return static_cast<TAntwFloat*>(Antw()); }

  void UseStandaard() override;

 protected:
  int EditorIndex() const override { return static_cast<int>(EditorSoort::kSpin); }
  void AskWithoutDefault() override;
  std::string AskText() const override;
  std::string ChangedText() const override;
  void FillEditor(EditorModel& e) override;
  bool EditorEqualsAnswer(const EditorModel& e) const override;
  void AnswerFromEditor(const EditorModel& e) override;
  void FillSpin(EditorModel& e);
  void TakeValue(const TAntwAbstract* value) override;
  std::unique_ptr<TAntw> NewAntw() override;
  std::unique_ptr<TAntw> CreateLiteralAntw(zlk::TZlkCompositeAbstract* owner,
                                           const std::string& definition) override;
};

class TVraagInteger : public TVraagGetal {
  ZLK_CLASS(TVraagInteger)

 public:
  char TypeCode() const override { return 'I'; }
  void ResetAntw() override;
  std::unique_ptr<TAntw> CreateAntw(zlk::TZlkCompositeAbstract* owner,
                                    const std::string& definition, int column) override;
  std::unique_ptr<TAntw> NewVerwAntw(zlk::TZlkCompositeAbstract* owner, TVraag* target) override;
  TAntwInteger* AntwInteger() const { return static_cast<TAntwInteger*>(Antw()); }

  void InitFields() override;

  void UseStandaard() override;

 protected:
  int EditorIndex() const override { return static_cast<int>(EditorSoort::kSpin); }
  void AskWithoutDefault() override;
  std::string AskText() const override;
  std::string ChangedText() const override;
  void FillEditor(EditorModel& e) override;
  bool EditorEqualsAnswer(const EditorModel& e) const override;
  void AnswerFromEditor(const EditorModel& e) override;
  void FillSpin(EditorModel& e);
  void TakeValue(const TAntwAbstract* value) override;
  std::unique_ptr<TAntw> NewAntw() override;
  std::unique_ptr<TAntw> CreateLiteralAntw(zlk::TZlkCompositeAbstract* owner,
                                           const std::string& definition) override;
};

// "L": long text.
class TVraagLang : public TVraag {
  ZLK_CLASS(TVraagLang)

 public:
  char TypeCode() const override { return 'L'; }
  bool GetRequired() const override { return required_; }
  void SetRequired(bool v) override { required_ = v; }
  const std::string& StrategyName() const { return strategy_name_; }
  void SetStrategyName(const std::string& v) { strategy_name_ = v; }
  int MaxLengte() const { return max_lengte_; }
  // A value read from a set is kept to the text box's maximum; the length it had is noted
  // for the log. False when it fitted.
  bool KortIn(std::string& value);
  // The length of the value reading cut, 0 when none was cut.
  size_t Ingekort() const { return ingekort_; }
  void TakeBlokStandaard(TAntwBlok*) override {}
  void SetFromBlok(TAntwBlok* blok, uint8_t& state) override;
  void ResetAntw() override;
  std::unique_ptr<TAntw> CreateAntw(zlk::TZlkCompositeAbstract* owner,
                                    const std::string& definition, int column) override;

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

  void UseStandaard() override;
  // Three fields: page code, code and the text; no question text.
  int WriteInvoerLine(const std::string& page_code, const std::string& text,
                      TDataFile& file) override;
  // False when the text box asks for an answer ("R" as input type) and there is none.
  bool RequiredFilled() const;
  int LogInvoerValue(const std::string& raw) override;

 protected:
  int EditorIndex() const override { return static_cast<int>(EditorSoort::kTekst); }
  void AskWithoutDefault() override;
  std::string AskText() const override;
  std::string ChangedText() const override;
  void FillEditor(EditorModel& e) override;
  bool EditorEqualsAnswer(const EditorModel& e) const override;
  void AnswerFromEditor(const EditorModel& e) override;
  void BeforeShowEditor() override;
  std::unique_ptr<TAntw> NewAntw() override;
  // Asked without an answer, the text starts as the block's default, as any answer does.
  void TakeValue(const TAntwAbstract* value) override;

 private:
  int32_t limiet_ = 240;
  int32_t max_lengte_ = 999;
  bool required_ = false;
  size_t ingekort_ = 0;
};

class TVraagTime : public TVraag {
  ZLK_CLASS(TVraagTime)

 public:
  char TypeCode() const override { return 'T'; }
  void ResetAntw() override;
  std::string NormalizeInput(const std::string& raw) const override;
  std::unique_ptr<TAntw> CreateAntw(zlk::TZlkCompositeAbstract* owner,
                                    const std::string& definition, int column) override;
  TAntwBlok* NewAntwBlok(zlk::TZlkCompositeAbstract* owner) override;
  TTest* NewTest(zlk::TZlkCompositeAbstract* owner) override;
  std::unique_ptr<TAntw> NewVerwAntw(zlk::TZlkCompositeAbstract* owner, TVraag* target) override;
  TAntwTime* AntwTime() const { return static_cast<TAntwTime*>(Antw()); }

  void UseStandaard() override;

 protected:
  int EditorIndex() const override { return static_cast<int>(EditorSoort::kTijd); }
  void AskWithoutDefault() override;
  std::string AskText() const override;
  std::string ChangedText() const override;
  void FillEditor(EditorModel& e) override;
  bool EditorEqualsAnswer(const EditorModel& e) const override;
  void AnswerFromEditor(const EditorModel& e) override;
  void PutAnswerInEditor() override;
  void TakeValue(const TAntwAbstract* value) override;
  std::unique_ptr<TAntw> NewAntw() override;
  std::unique_ptr<TAntw> CreateLiteralAntw(zlk::TZlkCompositeAbstract* owner,
                                           const std::string& definition) override;
};

// "V": a reference to another question's answer, held as an input-set line.
class TVraagVerwijs : public TVraag {
  ZLK_CLASS(TVraagVerwijs)

 public:
  char TypeCode() const override { return 'V'; }
  void ResetAntw() override;
  // The reference the value names and the value it gives, letter case ignored.
  bool GelijkAanInvoer(const std::string& value) override;
  std::unique_ptr<TAntw> CreateAntw(zlk::TZlkCompositeAbstract* owner,
                                    const std::string& definition, int column) override;

 protected:
  void TakeValue(const TAntwAbstract* value) override;
  std::unique_ptr<TAntw> NewAntw() override;
};

// "{": a repeating group. Its template questions are copied into the question list once per
// count when the program is loaded; afterwards the group keeps only their number.
class TVraagCollectie : public TVraag {
  ZLK_CLASS(TVraagCollectie)

 public:
  char TypeCode() const override { return '{'; }
  std::unique_ptr<TAntw> CreateAntw(zlk::TZlkCompositeAbstract* owner,
                                    const std::string& definition, int column) override;
  TAntwBlok* NewAntwBlok(zlk::TZlkCompositeAbstract* owner) override;

  char Sortering() const { return sortering_; }
  // "C" or "c" sort by code, anything else by description ("O").
  void SetSortering(char c) { sortering_ = (c == 'C' || c == 'c') ? 'C' : 'O'; }
  int32_t TelMin() const { return tel_min_; }
  void SetTelMin(int32_t v);
  int32_t TelMax() const { return tel_max_; }
  void SetTelMax(int32_t v);
  const std::string& TelNaam() const { return tel_naam_; }
  void SetTelNaam(const std::string& v) { tel_naam_ = v; }
  TVraagList* LVraag() const { return l_vraag_.get(); }
  int32_t GetVraagCount() const;
  void SetVraagCount(int32_t v) { vraag_count_ = v; }
  // After the copies are made: the count of templates is kept and the templates go.
  void TakeVraagCount();

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;

 private:
  char sortering_ = 'O';
  int32_t tel_min_ = 1;
  int32_t tel_max_ = 1;
  std::string tel_naam_ = "I";
  std::unique_ptr<TVraagList> l_vraag_;
  int32_t vraag_count_ = -1;
};

// A question of the class the type code names (a plain TVraag for any other code).
std::unique_ptr<TVraag> CreateVraagOfType(char type_code, zlk::TZlkCompositeAbstract* owner,
                                          TVraagList* list);

}  // namespace input
