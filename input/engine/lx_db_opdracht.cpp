// The lookup commands: queries and table scans in the component's database.
#include <climits>
#include <cmath>

#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/numbers.h"
#include "input/engine/lx_input_window.h"
#include "input/engine/lx_opdracht.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"

using zlk::NewComposite;
using zlk::ReplacePart;
using zlk::SameComposite;
using zlk::TPersistent;
using zlk::TrimBlanks;
using zlk::TZlkCompositeAbstract;
using zlk::TZlkCompositeVisitorAbstract;

namespace input {

namespace {

// Keeps empty parts, so positions stay fixed: "a((b" split at '(' gives "a", "" and "b". Empty
// text gives one empty part.
std::vector<std::string> SplitAt(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// A value that is not a number fails both tests and gives 0.
int Sign(long double v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Lookups note their parameters' changes as lookups only with the preference "Nieuwe standaard".
uint16_t LookupReason(uint16_t reason) {
  return InvoerScherm().NieuweStandaard() ? static_cast<uint16_t>(reason | rdOpzoeken) : reason;
}

// Why a lookup's result is of no use.
std::string GeenRij() { return "de opzoekopdracht gaf geen rij"; }
std::string GeenRecord(const DbTable& tabel) {
  return "tabel " + tabel.name + " heeft geen passend record";
}

// Maps any column other than 0 and 1, negative ones included, to 2, so the index fits the three
// results a lookup keeps.
int ResultIndexOf(int column) { return column == 0 || column == 1 ? column : 2; }

int ToInt(long double v) {
  // Written as a negated test so that a value that is not a number also ends here. The bound is
  // exclusive: 2147483647 itself gives 0, while 2147483646.6 passes and still fits after rounding.
  if (!(std::fabs(v) < 2147483647.0L)) return 0;
  return static_cast<int>(rtl::Round(static_cast<double>(v)));
}

// A reference to question `nr` of the family a number field or the question asks for.
std::unique_ptr<TAntw> ParameterAntw(TZlkCompositeAbstract* owner, TVraag* q) {
  // A null question fails all the casts and ends as a text reference.
  std::unique_ptr<TAntw> antw;
  if (dynamic_cast<TVraagInteger*>(q) != nullptr) {
    antw = TAntwIntegerVerw::Make(owner, q);
  } else if (dynamic_cast<TVraagFloat*>(q) != nullptr) {
    antw = TAntwFloatVerw::Make(owner, q);
  } else if (dynamic_cast<TVraagDate*>(q) != nullptr) {
    antw = TAntwDateVerw::Make(owner, q);
  } else if (dynamic_cast<TVraagDay*>(q) != nullptr) {
    antw = TAntwDayVerw::Make(owner, q);
  } else if (dynamic_cast<TVraagTime*>(q) != nullptr) {
    antw = TAntwTimeVerw::Make(owner, q);
  } else {
    antw = TAntwAlphaVerw::Make(owner, q);
  }
  antw->SetVerwVraag(q);
  return antw;
}

// The value a parameter answer binds: a text reference its referenced value, trimmed; a number
// the value of its number text, as if that text stood in the query: a whole number binds as an
// integer (a text field then compares with "2", not "2.0"), and a value a hair off its text
// gives what the text says.
DbValue ParameterValue(const TAntw* a) {
  if (const auto* alpha = dynamic_cast<const TAntwAlpha*>(a)) {
    return DbValue::Text(TrimBlanks(alpha->Value()));
  }
  // A null answer binds as empty text.
  const std::string text = a != nullptr ? TrimBlanks(a->StrAntw()) : std::string();
  if (dynamic_cast<const TAntwGetal*>(a) != nullptr) {
    int64_t whole = 0;
    // Whole numbers are tried first: "2" binds as integer 2 and "2.5" as real 2.5. A number answer
    // whose text is neither, such as an empty one, falls through to text.
    if (rtl::TryStrToInt64(text, whole)) return DbValue::Integer(whole);
    double number = 0;
    if (rtl::TryStrToFloat(text, number)) return DbValue::Real(number);
  }
  return DbValue::Text(text);
}

}  // namespace

// ============================================================================ Predicates

const zlk::ClassInfo& TPredikaat::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TPredikaat>("TPredikaat", &TlxVimanoLeaf::StaticClass()));
  return info;
}

// Takes ownership of the value. The operator is kept as a code that Holds reads back: '[' is at
// most, ']' is at least, and any character not listed means unequal.
void TPredikaat::Set(const std::string& veld, char op, std::unique_ptr<TAntw> waarde,
                     int veld_index) {
  veld_naam_ = veld;
  switch (op) {
    case '=':
      operator_ = 0;
      break;
    case '<':
      operator_ = 1;
      break;
    case '[':
      operator_ = 2;
      break;
    case '>':
      operator_ = 3;
      break;
    case ']':
      operator_ = 4;
      break;
    default:
      operator_ = 5;
      break;
  }
  waarde_ = std::move(waarde);
  if (waarde_ != nullptr) waarde_->SetOwner(this);
  veld_index_ = veld_index;
}

// Vergelijk, which subclasses override, gives the sign of field against value, and the operator
// code turns that into yes or no. A field position outside the record never holds.
bool TPredikaat::Holds(const std::vector<DbValue>& record) const {
  if (veld_index_ < 0 || static_cast<size_t>(veld_index_) >= record.size()) return false;
  const int c = Vergelijk(record[static_cast<size_t>(veld_index_)]);
  switch (operator_) {
    case 0:
      return c == 0;
    case 1:
      return c < 0;
    case 2:
      return c <= 0;
    case 3:
      return c > 0;
    case 4:
      return c >= 0;
    default:
      return c != 0;
  }
}

// Compares as text, ignoring letter case, so "10" comes before "9". A missing value counts as
// empty text.
int TPredikaat::Vergelijk(const DbValue& field) const {
  const std::string value = waarde_ != nullptr ? waarde_->StrAntw() : std::string();
  return Sign(rtl::casefold::Compare(field.AsText(), value));
}

// One piece of the key by which Refresh sees whether its inputs changed. The closing separator
// keeps neighbours apart: "ab" and "c" give another key than "a" and "bc".
std::string TPredikaat::InputText() const {
  return "T" + (waarde_ != nullptr ? waarde_->StrAntw() : std::string()) + '\x1f';
}

void TPredikaat::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoLeaf::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TPredikaat*>(source)) {
    veld_naam_ = s->veld_naam_;
    operator_ = s->operator_;
    veld_index_ = s->veld_index_;
    ReplacePart(this, s->waarde_.get(), waarde_, deep);
  }
}

// The field position is left out, since it is looked up from the field name.
bool TPredikaat::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TPredikaat*>(other);
  return TlxVimanoLeaf::IsEqual(other) && o != nullptr && o->veld_naam_ == veld_naam_ &&
         o->operator_ == operator_ && SameComposite(waarde_.get(), o->waarde_.get());
}

const zlk::ClassInfo& TPredikaatFloat::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TPredikaatFloat>("TPredikaatFloat", &TPredikaat::StaticClass()));
  return info;
}

int TPredikaatFloat::Vergelijk(const DbValue& field) const {
  const auto* getal = dynamic_cast<const TAntwGetal*>(Waarde());
  if (getal == nullptr) throw EInvalidCast();
  const long double d = static_cast<long double>(field.AsFloat()) - getal->Value();
  // Differences up to 1e-9 count as equal for all operators: a field of 2.0000000001 against 2
  // satisfies '=' and '[' but not '>'.
  return std::fabs(d) <= 1e-9L ? 0 : Sign(d);
}

std::string TPredikaatFloat::InputText() const {
  const auto* getal = dynamic_cast<const TAntwGetal*>(Waarde());
  return TRsOpdracht::InputKey(getal != nullptr ? getal->Value() : 0);
}

const zlk::ClassInfo& TPredikaatInteger::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TPredikaatInteger>("TPredikaatInteger", &TPredikaat::StaticClass()));
  return info;
}

// Both sides stay 64-bit integers and are compared rather than subtracted, so large values neither
// lose digits nor overflow.
int TPredikaatInteger::Vergelijk(const DbValue& field) const {
  const auto* integer = dynamic_cast<const TAntwInteger*>(Waarde());
  if (integer == nullptr) throw EInvalidCast();
  const int64_t f = field.AsInteger();
  const int64_t v = integer->IntValue();
  return f < v ? -1 : (f > v ? 1 : 0);
}

std::string TPredikaatInteger::InputText() const {
  const auto* integer = dynamic_cast<const TAntwInteger*>(Waarde());
  // The leading letter keeps integer 5 apart from the text "5", which is keyed with "T".
  return "I" + std::to_string(integer != nullptr ? integer->IntValue() : 0) + '\x1f';
}

const zlk::ClassInfo& TPredikaatList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TPredikaatList>("TPredikaatList", &TlxVimanoList::StaticClass()));
  return info;
}

// An empty list holds for any record, so a lookup without conditions takes the first record of the
// table.
bool TPredikaatList::AllHold(const std::vector<DbValue>& record) const {
  for (int i = 0; i < Count(); ++i) {
    const TPredikaat* p = Predikaat(i);
    if (p != nullptr && !p->Holds(record)) return false;
  }
  return true;
}

// ============================================================================ TDbQuery

const zlk::ClassInfo& TDbQuery::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TDbQuery>("TDbQuery", &TRsOpdracht::StaticClass()));
  return info;
}

void TDbQuery::InitFields() {
  TRsOpdracht::InitFields();
  parameters_ = NewComposite<TAntwList>(this);
  sql_.clear();
}

// Turns the definition into SQL with named parameters. The last three characters are cut off, and
// each piece from "(=" up to the next blank becomes :V1, :V2 and so on, with a matching reference
// added to parameters_.
void TDbQuery::ParseOpdracht() {
  parameters_->Clear();
  const std::string& definition = Opdracht();
  std::string t =
      definition.size() > 3 ? definition.substr(0, definition.size() - 3) : std::string();
  TVraagList* list = VraagList();
  // Searching from the start again is fine, because the replacement holds no "(=" and the loop
  // moves on to the next reference.
  for (size_t p = t.find("(="); p != std::string::npos; p = t.find("(=")) {
    size_t end = t.find(' ', p);
    if (end == std::string::npos) end = t.size();
    // Skips "(=" and the one character after it: from "(=I12 " the number part is "12". The test
    // on p + 3 keeps the length from wrapping around when nothing follows "(=".
    const std::string number = p + 3 <= end ? t.substr(p + 3, end - (p + 3)) : std::string();
    const int nr = rtl::StrToInt(LoopPart(number, false));
    TVraag* q = list != nullptr ? list->VraagByNr(nr) : nullptr;
    ParameterAntw(parameters_.get(), q).release()->AddTo(parameters_.get(), -1);
    // Count() is read after the reference was added, so :V1 belongs to the first entry, and
    // MaakSql fills its vector in that same order.
    t.replace(p, end - p, ":V" + std::to_string(parameters_->Count()));
  }
  sql_ = t;
}

// The SQL text is the same at each run; only the bound values differ. They are read from the
// answers at the moment of the call.
std::string TDbQuery::MaakSql(std::vector<DbValue>& parameters) const {
  parameters.clear();
  for (int i = 0; i < parameters_->Count(); ++i) {
    parameters.push_back(ParameterValue(parameters_->GetAntw(i)));
  }
  return sql_;
}

bool TDbQuery::CheckDependencies(uint16_t reason) {
  return parameters_->CheckDependencies(LookupReason(reason));
}

// Runs the query only when NeedsRun says so for the current parameter values; otherwise the
// results of the earlier run stay in place.
void TDbQuery::Refresh() {
  std::vector<DbValue> parameters;
  const std::string sql = MaakSql(parameters);
  std::string inputs;
  for (const DbValue& v : parameters) {
    if (v.kind() == DbValue::Kind::Text) {
      inputs += "T" + v.AsText() + '\x1f';
    } else {
      // Whole and real numbers share one form of key, so 2 and 2.0 count as the same input.
      inputs += InputKey(v.AsFloat());
    }
  }
  if (!NeedsRun(inputs)) return;
  LookupDatabase* db = VraagList() != nullptr ? VraagList()->Database() : CurrentLookupDatabase();
  if (db == nullptr) Fail("er is geen opzoekdatabase geopend");
  try {
    const DbRows rows = db->Query(sql, parameters);
    // The methods that read the rows index into them without a check of their own, so a result
    // with too few columns has to stop here.
    if (static_cast<int>(rows.columns.size()) < ResultColumnCount()) {
      Fail("de query geeft " + std::to_string(rows.columns.size()) + " kolom(men), nodig zijn er " +
           std::to_string(ResultColumnCount()));
    }
    // Cleared before the rows are read, because FetchResult may set a new reason.
    SetOnbruikbaar({});
    FetchResult(rows);
  } catch (const EDatabaseError& e) {
    // A message that already has this opening goes on unchanged instead of being handed to Fail.
    if (e.Message().rfind("Fout in opzoekopdracht", 0) == 0) throw;
    Fail(e.Message());
  }
  // Comes last: an exception on the way skips it, so the inputs of a failed run are not kept.
  Keep(inputs);
}

// Uses the first row only. Without rows the null pointer makes ReadRow reset the results, so
// nothing of an earlier run remains.
void TDbQuery::FetchResult(const DbRows& rows) {
  if (rows.rows.empty()) SetOnbruikbaar(GeenRij());
  ReadRow(rows.rows.empty() ? nullptr : &rows.rows.front());
}

void TDbQuery::CopyFrom(const TPersistent* source, bool deep) {
  TRsOpdracht::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TDbQuery*>(source)) {
    ReplacePart(this, s->parameters_.get(), parameters_, deep);
    sql_ = s->sql_;
  }
}

bool TDbQuery::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TDbQuery*>(other);
  return TRsOpdracht::IsEqual(other) && o != nullptr && o->sql_ == sql_ &&
         SameComposite(parameters_.get(), o->parameters_.get());
}

void TDbQuery::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  // The cast is unchecked: callers must pass a model visitor, which is what IsVisitorFor tells
  // them.
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitDbQuery(this);
}

const zlk::ClassInfo& TDbQueryAlpha::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TDbQueryAlpha>("TDbQueryAlpha", &TDbQuery::StaticClass()));
  return info;
}

void TDbQueryAlpha::GetResult(int column, std::string& text) {
  // Refresh has to come first, as it may replace the results that are copied out below.
  Refresh();
  NoteerGebruik();
  text = resultaat_[ResultIndexOf(column)];
}

void TDbQueryAlpha::ReadRow(const std::vector<DbValue>* row) {
  for (size_t i = 0; i < 3; ++i) resultaat_[i] = row != nullptr ? (*row)[i].AsText() : "";
}

const zlk::ClassInfo& TDbQueryAlphaMulti::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TDbQueryAlphaMulti>("TDbQueryAlphaMulti", &TDbQueryAlpha::StaticClass()));
  return info;
}

// Joins the first column of all rows with CR LF, so rows "a" and "b" give "a\r\nb". All three
// results get the same text, whichever column is asked for.
void TDbQueryAlphaMulti::FetchResult(const DbRows& rows) {
  if (rows.rows.empty()) SetOnbruikbaar(GeenRij());
  std::string joined;
  for (size_t r = 0; r < rows.rows.size(); ++r) {
    // Tests the row number rather than the text so far, so an empty first value still keeps its
    // line.
    if (r > 0) joined += "\r\n";
    joined += rows.rows[r][0].AsText();
  }
  for (std::string& s : resultaat_) s = joined;
}

const zlk::ClassInfo& TDbQueryGetal::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TDbQueryGetal>("TDbQueryGetal", &TDbQuery::StaticClass()));
  return info;
}

long double TDbQueryGetal::GetResult(int column) {
  Refresh();
  NoteerGebruik();
  return resultaat_[ResultIndexOf(column)];
}

void TDbQueryGetal::ReadRow(const std::vector<DbValue>* row) {
  for (size_t i = 0; i < 3; ++i) {
    // An empty column makes the result unusable but reading goes on. With more than one empty
    // column SetOnbruikbaar is called for each, numbered from 1.
    if (row != nullptr && (*row)[i].IsEmpty())
      SetOnbruikbaar("kolom " + std::to_string(i + 1) + " van de opzoekopdracht is leeg");
    resultaat_[i] = row != nullptr ? (*row)[i].AsFloat() : 0;
  }
}

const zlk::ClassInfo& TDbQueryInteger::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TDbQueryInteger>("TDbQueryInteger", &TDbQueryGetal::StaticClass()));
  return info;
}

// The number is rounded, and one outside the range ToInt accepts becomes 0.
int TDbQueryInteger::GetIntResult(int column) { return ToInt(GetResult(column)); }

// ============================================================================ TDbTable

const zlk::ClassInfo& TDbTable::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TDbTable>("TDbTable", &TRsOpdracht::StaticClass()));
  return info;
}

void TDbTable::InitFields() {
  TRsOpdracht::InitFields();
  predikaten_ = NewComposite<TPredikaatList>(this);
  tabel_naam_.clear();
  veldnamen_.clear();
  triples_.clear();
  tabel_.reset();
}

// Splits the definition at '(': part 1 is the table name, then come the result fields, then
// triples of field, operator and value. With three result columns the fields are parts 2 to 4 and
// the first triple is parts 5 to 7.
void TDbTable::ParseOpdracht() {
  predikaten_->Clear();
  tabel_.reset();
  veldnamen_.clear();
  triples_.clear();
  const std::vector<std::string> parts = SplitAt(Opdracht(), '(');
  tabel_naam_ = parts.size() > 1 ? parts[1] : std::string();
  const size_t first = 2 + static_cast<size_t>(ResultColumnCount());
  // Missing names are filled in as empty, so veldnamen_ has one entry per result column.
  for (size_t i = 2; i < first; ++i) veldnamen_.push_back(i < parts.size() ? parts[i] : "");
  // A last triple that is not complete is passed over.
  for (size_t k = first; k + 2 < parts.size(); k += 3) {
    const std::string& waarde = parts[k + 2];
    // A reference that is no number is refused now, while the program is built.
    if (!waarde.empty() && waarde[0] == '=') {
      (void)rtl::StrToInt(LoopPart(waarde.size() > 2 ? waarde.substr(2) : "", false));
    }
    triples_.push_back({parts[k], parts[k + 1], waarde});
  }
  // Tries to bind to the table without complaint. Refresh calls Resolve again and does report a
  // failure.
  Resolve(false);
}

// Binds names to field positions and builds the predicates. The outcome is reused while the list's
// lookup generation stays the same; after a change all predicates are replaced, so pointers to
// them must not be kept across a call.
bool TDbTable::Resolve(bool raise) {
  TVraagList* list = VraagList();
  const uint64_t generation = list != nullptr ? list->OpzoekGeneratie() : 0;
  if (tabel_ != nullptr && tabel_generatie_ == generation) return true;
  tabel_.reset();
  predikaten_->Clear();
  if (list == nullptr || list->Database() == nullptr) {
    if (raise) Fail("er is geen opzoekdatabase geopend");
    return false;
  }
  try {
    std::shared_ptr<const DbTable> tabel = list->Tabel(tabel_naam_);
    auto field_index = [&](const std::string& name) {
      const int i = tabel->FieldIndex(name);
      if (i < 0) {
        throw EDatabaseError("tabel " + tabel->name + " heeft geen veld \"" + name + "\"");
      }
      return i;
    };
    // Collected in a local and stored at the end together with tabel_. Until then tabel_ is null,
    // so a failure halfway makes the next call start over.
    std::vector<int> result_index;
    for (const std::string& name : veldnamen_) result_index.push_back(field_index(name));
    for (const Triple& t : triples_) {
      const std::string w = t.waarde.size() > 2 ? t.waarde.substr(2) : std::string();
      // Only '!' (a literal) and '=' (a reference to a question) lead to a condition; a triple
      // with another value does not restrict the records.
      if (t.waarde.empty() || (t.waarde[0] != '!' && t.waarde[0] != '=')) continue;
      const int fi = field_index(t.veld);
      const DbTable::Field& field = tabel->fields[static_cast<size_t>(fi)];
      const TVergelijking vergelijking = Vergelijking(t.waarde);
      // A numeric comparison needs both the right letter in the value and a field of a fitting
      // type. "=I12" on an integer field compares integers, but on a text field it compares text.
      const bool getal = (vergelijking == TVergelijking::GetalAlsNumeriek && field.IsNumeric()) ||
                         (vergelijking == TVergelijking::GeheelAlsInteger && field.IsInteger());
      std::unique_ptr<TPredikaat> p;
      std::unique_ptr<TAntw> antw;
      if (t.waarde[0] == '!') {
        // Literals never get GeheelAlsInteger, so a numeric literal is a float here.
        if (getal) {
          p = NewComposite<TPredikaatFloat>(predikaten_.get());
          antw = TAntwFloat::Make(p.get(), w);
        } else {
          p = NewComposite<TPredikaat>(predikaten_.get());
          antw = TAntwLang::Make(p.get(), w);
        }
      } else {
        TVraag* q = list->VraagByNr(rtl::StrToInt(LoopPart(w, false)));
        if (getal && vergelijking == TVergelijking::GeheelAlsInteger) {
          p = NewComposite<TPredikaatInteger>(predikaten_.get());
          antw = TAntwIntegerVerw::Make(p.get(), q);
        } else if (getal) {
          p = NewComposite<TPredikaatFloat>(predikaten_.get());
          antw = TAntwFloatVerw::Make(p.get(), q);
        } else {
          p = NewComposite<TPredikaat>(predikaten_.get());
          antw = TAntwAlphaVerw::Make(p.get(), q);
        }
        antw->SetVerwVraag(q);
      }
      // An empty operator is passed as '\0', which Set stores as unequal.
      p->Set(t.veld, t.op.empty() ? '\0' : t.op[0], std::move(antw), fi);
      p.release()->AddTo(predikaten_.get(), -1);
    }
    result_index_ = std::move(result_index);
    tabel_ = std::move(tabel);
    tabel_generatie_ = generation;
    return true;
  } catch (const EDatabaseError& e) {
    // Leaves no half-built list behind, which would let through records that the remaining
    // conditions exclude.
    predikaten_->Clear();
    if (raise) Fail(e.Message());
    return false;
  }
}

// Reads the second character: "!F2.5" and "=F12" ask for a numeric comparison and "=I12" for an
// integer one, while "!I5" is compared as text.
TDbTable::TVergelijking TDbTable::Vergelijking(const std::string& waarde) {
  if (waarde.size() < 2 || (waarde[0] != '!' && waarde[0] != '=')) return TVergelijking::Tekst;
  const char kind = waarde[1];
  if (kind == 'F') return TVergelijking::GetalAlsNumeriek;
  // A literal is compared as a number only with "F".
  if (kind == 'I' && waarde[0] == '=') return TVergelijking::GeheelAlsInteger;
  return TVergelijking::Tekst;
}

bool TDbTable::CheckDependencies(uint16_t reason) {
  // Binds first, because the references to be asked exist only once the predicates have been
  // built.
  Resolve(false);
  const uint16_t r = LookupReason(reason);
  bool any = false;
  for (int i = 0; i < predikaten_->Count(); ++i) {
    TPredikaat* p = predikaten_->Predikaat(i);
    // Does not stop at the first yes, so each reference gets to handle the change.
    if (p != nullptr && p->Waarde() != nullptr && p->Waarde()->CheckDependencies(r)) any = true;
  }
  return any;
}

void TDbTable::Refresh() {
  // Must precede the key, which is put together from the predicates that Resolve builds.
  Resolve(true);
  std::string inputs;
  for (int i = 0; i < predikaten_->Count(); ++i) inputs += predikaten_->Predikaat(i)->InputText();
  if (!NeedsRun(inputs)) return;
  // Results and reason are reset before the search, since FindRecord writes no results when
  // nothing matches.
  ClearResult();
  SetOnbruikbaar({});
  try {
    FindRecord(0);
  } catch (const EDatabaseError& e) {
    Fail(e.Message());
  }
  Keep(inputs);
}

// Takes the first matching record in table order, from position from onwards, and ignores later
// matches.
void TDbTable::FindRecord(size_t from) {
  const auto& records = tabel_->records;
  for (size_t r = from; r < records.size(); ++r) {
    if (predikaten_->AllHold(records[r])) {
      ReadRecord(records[r]);
      return;
    }
  }
  SetOnbruikbaar(GeenRecord(*tabel_));
}

void TDbTable::CopyFrom(const TPersistent* source, bool deep) {
  TRsOpdracht::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TDbTable*>(source)) {
    tabel_naam_ = s->tabel_naam_;
    veldnamen_ = s->veldnamen_;
    triples_ = s->triples_;
    ReplacePart(this, s->predikaten_.get(), predikaten_, deep);
    // The table itself is shared, not copied. Predicates, field positions and generation have to
    // come along with it, because a table with the current generation makes Resolve skip the
    // rebuilding.
    tabel_ = s->tabel_;
    result_index_ = s->result_index_;
    tabel_generatie_ = s->tabel_generatie_;
  }
}

bool TDbTable::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TDbTable*>(other);
  return TRsOpdracht::IsEqual(other) && o != nullptr && o->tabel_naam_ == tabel_naam_ &&
         o->veldnamen_ == veldnamen_;
}

void TDbTable::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  // Unchecked as in TDbQuery: the visitor must be a model visitor.
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitDbTable(this);
}

const zlk::ClassInfo& TDbTableAlpha::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TDbTableAlpha>("TDbTableAlpha", &TDbTable::StaticClass()));
  return info;
}

void TDbTableAlpha::GetResult(int column, std::string& text) {
  Refresh();
  NoteerGebruik();
  text = resultaat_[ResultIndexOf(column)];
}

void TDbTableAlpha::ClearResult() {
  for (std::string& s : resultaat_) s.clear();
}

void TDbTableAlpha::ReadRecord(const std::vector<DbValue>& record) {
  for (int i = 0; i < 3; ++i) {
    // ResultIndex gives the field's position in the record for result i, as Resolve looked it up.
    resultaat_[i] = record[static_cast<size_t>(ResultIndex(i))].AsText();
  }
}

const zlk::ClassInfo& TDbTableAlphaMulti::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TDbTableAlphaMulti>("TDbTableAlphaMulti", &TDbTableAlpha::StaticClass()));
  return info;
}

// Gathers the first result field of all matching records instead of stopping at one, joined with
// CR LF. The flag first, not an empty text, tells whether a match was seen, so a matching record
// with an empty field still counts.
void TDbTableAlphaMulti::FindRecord(size_t from) {
  std::string joined;
  bool first = true;
  const auto& records = Tabel().records;
  for (size_t r = from; r < records.size(); ++r) {
    if (!Predikaten()->AllHold(records[r])) continue;
    if (!first) joined += "\r\n";
    joined += records[r][static_cast<size_t>(ResultIndex(0))].AsText();
    first = false;
  }
  if (first) SetOnbruikbaar(GeenRecord(Tabel()));
  // Without a match this stores empty text in all three results.
  for (std::string& s : resultaat_) s = joined;
}

const zlk::ClassInfo& TDbTableGetal::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TDbTableGetal>("TDbTableGetal", &TDbTable::StaticClass()));
  return info;
}

long double TDbTableGetal::GetResult(int column) {
  Refresh();
  NoteerGebruik();
  return resultaat_[ResultIndexOf(column)];
}

void TDbTableGetal::ClearResult() {
  for (long double& v : resultaat_) v = 0;
}

void TDbTableGetal::ReadRecord(const std::vector<DbValue>& record) {
  for (int i = 0; i < 3; ++i) {
    const DbValue& value = record[static_cast<size_t>(ResultIndex(i))];
    // An empty field marks the result as unusable, with the field's name as the reason, and the
    // remaining fields are still read.
    if (value.IsEmpty())
      SetOnbruikbaar("veld " + Tabel().fields[static_cast<size_t>(ResultIndex(i))].name +
                     " is leeg");
    resultaat_[i] = value.AsFloat();
  }
}

const zlk::ClassInfo& TDbTableInteger::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TDbTableInteger>("TDbTableInteger", &TDbTableGetal::StaticClass()));
  return info;
}

// Goes through the floating-point result, so rounding and the 0 for values out of range are as in
// TDbQueryInteger.
int TDbTableInteger::GetIntResult(int column) { return ToInt(GetResult(column)); }

}  // namespace input
