// The commands behind computed and looked-up answers: a calculation over earlier answers and
// today's date (TReken and its date and whole-number variants), and the lookups in the
// component's database (TDbQuery, an SQL query with question references as its parameters, and
// TDbTable, the first record of a table whose fields satisfy a list of predicates).
//
// A command keeps, with its result, the values it was computed from, and computes again exactly
// when one of them differs (or the question list's lookup cache was reset). The question list's
// OpzoekenNodig bookkeeping is kept up to date on every run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "input/engine/lookup_database.h"
#include "input/engine/lx_antw.h"
#include "input/engine/lx_composite_base.h"

namespace input {

class TVraagList;

// The result column a bound answer takes: minimum, maximum, default (both default values).
enum eWaaRde : uint8_t { wrMinimum = 0, wrMaximum = 1, wrStandaard = 2, wrDefault = 3 };
const zlk::EnumInfo& WaardeInfo();

enum eTypeOfValue : uint8_t { tvFloat = 0, tvDate = 1, tvDay = 2, tvTime = 3, tvUnknown = 4 };

class TRsOpdracht : public TlxVimanoLeaf {
  ZLK_CLASS(TRsOpdracht)

 public:
  // Both phases of construction, then the list and the definition are set and the definition is
  // parsed.
  template <class T>
  static std::unique_ptr<T> Make(zlk::TZlkCompositeAbstract* owner, TVraagList* list,
                                 const std::string& definition) {
    auto made = zlk::NewComposite<T>(owner);
    made->vraag_list_ = list;
    made->SetOpdracht(definition);
    made->ParseOpdracht();
    return made;
  }

  // The cached result; a calculation computes first. Lookups deliver through GetResult and give 0.
  virtual long double Evaluate(uint8_t column);
  // True when an answer the command reads noted a change.
  virtual bool CheckDependencies(uint16_t reason);
  // Builds the operands, parameters or predicates from Opdracht (again, when called again).
  virtual void ParseOpdracht() {}

  const std::string& Opdracht() const { return opdracht_; }
  // Stores the definition; the decimals come from its last character (none below 3 characters).
  // Raises rtl::EConvertError when that character is no digit.
  void SetOpdracht(const std::string& definition);
  int Decimals() const { return decimals_; }
  TVraagList* VraagList() const { return vraag_list_; }
  void SetVraagList(TVraagList* list) { vraag_list_ = list; }
  // How often the command really computed or ran its lookup.
  int RunCount() const { return runs_; }
  // A number as exact text, for the kept input values.
  static std::string InputKey(long double value);

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 protected:
  // Whether to compute again for these input values (also notes the run in the question list).
  bool NeedsRun(const std::string& inputs);
  // After a successful run: the values the result was computed from.
  void Keep(const std::string& inputs);

  // A failing lookup names its command.
  [[noreturn]] void Fail(const std::string& fault) const;
  // Why the result of the last run is of no use to an answer (no row, an empty value); empty
  // when it is of use.
  void SetOnbruikbaar(std::string waarom) { onbruikbaar_ = std::move(waarom); }
  // Called as the result is handed out: one of no use is counted (OnbruikbaarOpzoeken).
  void NoteerGebruik() const;

  long double result_ = 0;

 private:
  int decimals_ = 0;
  TVraagList* vraag_list_ = nullptr;  // not owned
  std::string opdracht_;
  bool kept_ = false;
  std::string kept_inputs_;
  uint64_t kept_generation_ = 0;
  int runs_ = 0;
  std::string onbruikbaar_;
};

// How often a lookup handed out a result of no use, and why the last such result was: an
// evaluation compares the count before and after to learn whether its answer rests on one.
uint64_t OnbruikbaarOpzoeken();
const std::string& OnbruikbaarOpzoekenReden();

// One value on a calculation's stack.
class TRekenValue : public TlxVimanoLeaf {
  ZLK_CLASS(TRekenValue)

 public:
  static std::unique_ptr<TRekenValue> Make(zlk::TZlkCompositeAbstract* owner, uint8_t type,
                                           long double value);
  long double Value() const { return value_; }
  uint8_t ValueType() const { return type_; }

  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 private:
  long double value_ = 0;
  uint8_t type_ = tvUnknown;
};

// A postfix calculation: "==(" then tokens separated by "(" (operands: "=" and a question
// number, "TODAY", a number; operators * + - / ^), then "(" and the decimals digit.
class TReken : public TRsOpdracht {
  ZLK_CLASS(TReken)

 public:
  long double Evaluate(uint8_t column) override;
  bool CheckDependencies(uint16_t reason) override;
  void ParseOpdracht() override;
  // The top of the stack (0 and tvUnknown when it is empty).
  virtual long double Pop(uint8_t& type);

  TAntwList* Tokens() const { return tokens_.get(); }

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;

 protected:
  // The rounded result as the variant stores it.
  virtual long double Finish(long double value) const { return value; }

 private:
  void Push(uint8_t type, long double value);
  std::unique_ptr<TAntwList> tokens_;
  std::unique_ptr<TlxVimanoList> stack_;
};

class TRekenDate : public TReken {
  ZLK_CLASS(TRekenDate)
};

// A whole number, held to -999999 .. 9999999.
class TRekenInt : public TReken {
  ZLK_CLASS(TRekenInt)

 protected:
  long double Finish(long double value) const override;
};

// --- Lookups

// One condition of a table lookup: field <operator> value. Operators: "=" 0, "<" 1, "[" 2 (<=),
// ">" 3, "]" 4 (>=), any other character 5 (differs). A text comparison ignores letter case.
class TPredikaat : public TlxVimanoLeaf {
  ZLK_CLASS(TPredikaat)

 public:
  const std::string& VeldNaam() const { return veld_naam_; }
  uint8_t Operator() const { return operator_; }
  TAntw* Waarde() const { return waarde_.get(); }
  void Set(const std::string& veld, char op, std::unique_ptr<TAntw> waarde, int veld_index);
  bool Holds(const std::vector<DbValue>& record) const;
  // The value compared, as the inputs of a kept result.
  virtual std::string InputText() const;

  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 protected:
  // The field against the value: < 0, 0 or > 0.
  virtual int Vergelijk(const DbValue& field) const;
  int VeldIndex() const { return veld_index_; }

 private:
  std::string veld_naam_;
  uint8_t operator_ = 0;
  std::unique_ptr<TAntw> waarde_;
  int veld_index_ = -1;
};

class TPredikaatFloat : public TPredikaat {
  ZLK_CLASS(TPredikaatFloat)

 public:
  std::string InputText() const override;

 protected:
  int Vergelijk(const DbValue& field) const override;
};

class TPredikaatInteger : public TPredikaat {
  ZLK_CLASS(TPredikaatInteger)

 public:
  std::string InputText() const override;

 protected:
  int Vergelijk(const DbValue& field) const override;
};

class TPredikaatList : public TlxVimanoList {
  ZLK_CLASS(TPredikaatList)

 public:
  TPredikaat* Predikaat(int i) const { return dynamic_cast<TPredikaat*>(GetItem(i)); }
  // Every predicate holds on the record (an empty list holds).
  bool AllHold(const std::vector<DbValue>& record) const;
};

// An SQL query: each "(=" reference (up to the next blank; the character after "(=" names the
// kind and is skipped, then the question number) becomes a parameter ":V1", ":V2", ...
// The query is one read-only statement; its parameters are bound, never pasted.
class TDbQuery : public TRsOpdracht {
  ZLK_CLASS(TDbQuery)

 public:
  long double Evaluate(uint8_t) override { return 0; }
  bool CheckDependencies(uint16_t reason) override;
  void ParseOpdracht() override;
  virtual int ResultColumnCount() const { return 3; }
  // Runs the query when its parameter values changed since it last ran.
  void Refresh();
  // The SQL text with its markers, and the values bound to them.
  std::string MaakSql(std::vector<DbValue>& parameters) const;

  TAntwList* Parameters() const { return parameters_.get(); }
  const std::string& Sql() const { return sql_; }

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;

 protected:
  virtual void FetchResult(const DbRows& rows);
  // The fields of one row (none: no row).
  virtual void ReadRow(const std::vector<DbValue>* row) { (void)row; }

 private:
  std::unique_ptr<TAntwList> parameters_;
  std::string sql_;
};

class TDbQueryAlpha : public TDbQuery {
  ZLK_CLASS(TDbQueryAlpha)

 public:
  // Column 0 minimum, 1 maximum, any other the default.
  void GetResult(int column, std::string& text);

 protected:
  void ReadRow(const std::vector<DbValue>* row) override;
  std::string resultaat_[3];
};

// Field 0 of every row, joined by CR LF, in all three results.
class TDbQueryAlphaMulti : public TDbQueryAlpha {
  ZLK_CLASS(TDbQueryAlphaMulti)

 public:
  int ResultColumnCount() const override { return 1; }

 protected:
  void FetchResult(const DbRows& rows) override;
};

class TDbQueryGetal : public TDbQuery {
  ZLK_CLASS(TDbQueryGetal)

 public:
  long double GetResult(int column);

 protected:
  void ReadRow(const std::vector<DbValue>* row) override;
  long double resultaat_[3] = {0, 0, 0};
};

class TDbQueryInteger : public TDbQueryGetal {
  ZLK_CLASS(TDbQueryInteger)

 public:
  // The result rounded, halves to even.
  int GetIntResult(int column);
};

// A table lookup: "(" table "(" result fields ... then triples field "(" operator "(" value;
// a value "!" and a kind letter and a literal, or "=" and a kind letter and a question number.
class TDbTable : public TRsOpdracht {
  ZLK_CLASS(TDbTable)

 public:
  long double Evaluate(uint8_t) override { return 0; }
  bool CheckDependencies(uint16_t reason) override;
  void ParseOpdracht() override;
  virtual int ResultColumnCount() const { return 3; }
  // Scans the table again when the predicates' values changed since the last scan.
  void Refresh();

  const std::string& TabelNaam() const { return tabel_naam_; }
  const std::vector<std::string>& Veldnamen() const { return veldnamen_; }
  // How a predicate compares its field: as a number when the field is numeric, as a whole
  // number when the field is an integer field, else as text.
  enum class TVergelijking { Tekst, GetalAlsNumeriek, GeheelAlsInteger };
  // The fields its predicates compare, each with how.
  std::vector<std::pair<std::string, TVergelijking>> FilterVelden() const {
    std::vector<std::pair<std::string, TVergelijking>> velden;
    for (const Triple& t : triples_) velden.emplace_back(t.veld, Vergelijking(t.waarde));
    return velden;
  }
  TPredikaatList* Predikaten() const { return predikaten_.get(); }

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;

 protected:
  virtual void ClearResult() {}
  // Reads the result fields of a matching record.
  virtual void ReadRecord(const std::vector<DbValue>& record) { (void)record; }
  // From record `from` on: the first matching record (the list variant: every one).
  virtual void FindRecord(size_t from);
  const DbTable& Tabel() const { return *tabel_; }
  // The column of result field i.
  int ResultIndex(int i) const { return result_index_[static_cast<size_t>(i)]; }

 private:
  struct Triple {
    std::string veld;
    std::string op;
    std::string waarde;
  };
  // Opens the table and builds the predicates; false without database.
  bool Resolve(bool raise);
  // From a value "!F...", "=F..." or "=I...": the comparison it asks.
  static TVergelijking Vergelijking(const std::string& waarde);

  std::unique_ptr<TPredikaatList> predikaten_;
  std::string tabel_naam_;
  std::vector<std::string> veldnamen_;
  std::vector<Triple> triples_;
  std::shared_ptr<const DbTable> tabel_;
  std::vector<int> result_index_;
  uint64_t tabel_generatie_ = 0;
};

class TDbTableAlpha : public TDbTable {
  ZLK_CLASS(TDbTableAlpha)

 public:
  void GetResult(int column, std::string& text);

 protected:
  void ClearResult() override;
  void ReadRecord(const std::vector<DbValue>& record) override;
  std::string resultaat_[3];
};

// The first result field of every matching record, joined by CR LF, in all three results.
class TDbTableAlphaMulti : public TDbTableAlpha {
  ZLK_CLASS(TDbTableAlphaMulti)

 public:
  int ResultColumnCount() const override { return 1; }

 protected:
  void FindRecord(size_t from) override;
};

class TDbTableGetal : public TDbTable {
  ZLK_CLASS(TDbTableGetal)

 public:
  long double GetResult(int column);

 protected:
  void ClearResult() override;
  void ReadRecord(const std::vector<DbValue>& record) override;
  long double resultaat_[3] = {0, 0, 0};
};

class TDbTableInteger : public TDbTableGetal {
  ZLK_CLASS(TDbTableInteger)

 public:
  int GetIntResult(int column);
};

}  // namespace input
