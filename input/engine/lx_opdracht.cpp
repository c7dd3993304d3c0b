/*
 * Computes answers from postfix calculations and does the bookkeeping for commands that keep their
 * result. ParseOpdracht turns the definition into a token list, for which the question list must
 * already be set, since references are resolved there. Evaluate reads the operands, lets NeedsRun
 * compare them with those of the last run, and only when needed works the tokens through the
 * stack, rounds, applies Finish and calls Keep. A counter shared by all commands records results
 * handed out that were of no use.
 */
#include "input/engine/lx_opdracht.h"

#include <cmath>
#include <cstdio>

#include "base/framework/zlk_date_function.h"
#include "base/framework/zlk_math_function.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/numbers.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"

using zlk::AddMonths;
using zlk::AddYears;
using zlk::NewComposite;
using zlk::ReplacePart;
using zlk::RoundToDecimals;
using zlk::SafeDivide;
using zlk::SameComposite;
using zlk::TPersistent;
using zlk::TrimBlanks;
using zlk::TZlkCompositeAbstract;
using zlk::TZlkCompositeVisitorAbstract;

namespace input {

namespace {

// Empty parts are kept and the result has at least one part, even for an empty text: "==(5(2"
// gives "==", "5" and "2".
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

// Whole years from `from` to `to`: the difference of the years, one less when the day in the
// year of `to` comes before that of `from`.
long double WholeYears(long double to, long double from) {
  int yt = 0, mt = 0, dt = 0, yf = 0, mf = 0, df = 0;
  rtl::DecodeDate(static_cast<double>(to), yt, mt, dt);
  rtl::DecodeDate(static_cast<double>(from), yf, mf, df);
  int years = yt - yf;
  // From 29-2-2000 to 28-2-2023 the years differ by 23, but day 28 comes before 29, so the result
  // is 22.
  if (mt < mf || (mt == mf && dt < df)) --years;
  return years;
}

// Guards values before they are decoded or moved, and the moved date afterwards. The upper bound
// is exclusive so that a time of day on the last date still passes.
bool ValidDate(long double d) {
  return std::isfinite(d) && d >= -693593.0L && d < 2958466.0L;  // 1-1-0001 .. 31-12-9999
}

// The names follow the numeric order of eTypeOfValue, so a new value needs its name at the same
// position.
const zlk::EnumInfo& TypeOfValueInfo() {
  static const zlk::EnumInfo info{"eTypeOfValue",
                                  {"tvFloat", "tvDate", "tvDay", "tvTime", "tvUnknown"}};
  return info;
}

}  // namespace

const zlk::EnumInfo& WaardeInfo() {
  static const zlk::EnumInfo info{"eWaaRde",
                                  {"wrMinimum", "wrMaximum", "wrStandaard", "wrDefault"}};
  return info;
}

// ============================================================================ TRsOpdracht

const zlk::ClassInfo& TRsOpdracht::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TRsOpdracht>("TRsOpdracht", &TlxVimanoLeaf::StaticClass())
          .Integer("OID", &TRsOpdracht::GetOID, &TRsOpdracht::SetOID, zlk::Stored::Never())
          .String("Opdracht", &TRsOpdracht::Opdracht, &TRsOpdracht::SetOpdracht));
  return info;
}

void TRsOpdracht::InitFields() {
  TlxVimanoLeaf::InitFields();
  result_ = 0;
  decimals_ = 0;
  opdracht_.clear();
}

void TRsOpdracht::SetOpdracht(const std::string& definition) {
  opdracht_ = definition;
  // For "==(=12(5(*(2" the last character gives 2 decimals.
  decimals_ = definition.size() < 3 ? 0 : rtl::StrToInt(definition.substr(definition.size() - 1));
}

long double TRsOpdracht::Evaluate(uint8_t) { return result_; }

bool TRsOpdracht::CheckDependencies(uint16_t) { return false; }

// Hexadecimal notation loses no digits, so the smallest change in an operand shows. The closing
// \x1f keeps neighbouring numbers from running together, and as text a NaN matches itself, which
// it would not do as a number.
std::string TRsOpdracht::InputKey(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%La\x1f", value);
  return buffer;
}

// The question list is told of the command on every call, also when the kept result will serve,
// and before its generation is read. Without a list the generation counts as 0, here and in Keep,
// so the two agree.
bool TRsOpdracht::NeedsRun(const std::string& inputs) {
  if (vraag_list_ != nullptr) vraag_list_->OpzoekenNodig(this);
  const uint64_t generation = vraag_list_ != nullptr ? vraag_list_->OpzoekGeneratie() : 0;
  return !kept_ || kept_inputs_ != inputs || kept_generation_ != generation;
}

void TRsOpdracht::Keep(const std::string& inputs) {
  kept_ = true;
  kept_inputs_ = inputs;
  kept_generation_ = vraag_list_ != nullptr ? vraag_list_->OpzoekGeneratie() : 0;
  ++runs_;
}

namespace {
// One count and one reason for all commands together; a later unusable result overwrites the
// reason.
uint64_t onbruikbaar_gebruikt = 0;
std::string onbruikbaar_reden;
}  // namespace

uint64_t OnbruikbaarOpzoeken() { return onbruikbaar_gebruikt; }
const std::string& OnbruikbaarOpzoekenReden() { return onbruikbaar_reden; }

// Counts uses rather than runs: a kept result handed out twice counts twice. It can be const
// because only the shared counter and reason change.
void TRsOpdracht::NoteerGebruik() const {
  if (onbruikbaar_.empty()) return;
  ++onbruikbaar_gebruikt;
  onbruikbaar_reden = onbruikbaar_;
}

void TRsOpdracht::Fail(const std::string& fault) const {
  throw EDatabaseError("Fout in opzoekopdracht \"" + TrimBlanks(opdracht_) + "\": " + fault);
}

// The kept inputs, their generation and the run count are not copied, so a newly made copy
// computes on its first evaluation instead of relying on the copied result.
void TRsOpdracht::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoLeaf::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TRsOpdracht*>(source)) {
    result_ = s->result_;
    decimals_ = s->decimals_;
    vraag_list_ = s->vraag_list_;
    opdracht_ = s->opdracht_;
  }
}

// The question list is not compared: the same program loaded twice compares equal.
bool TRsOpdracht::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TRsOpdracht*>(other);
  return TlxVimanoLeaf::IsEqual(other) && o != nullptr && o->result_ == result_ &&
         o->decimals_ == decimals_ && o->opdracht_ == opdracht_;
}

// ============================================================================ TRekenValue

const zlk::ClassInfo& TRekenValue::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TRekenValue>("TRekenValue", &TlxVimanoLeaf::StaticClass())
          .Float<long double>("Value", zlk::FloatType::kExtended, &TRekenValue::Value)
          .Enumeration("ValueType", TypeOfValueInfo(), &TRekenValue::ValueType));
  return info;
}

std::unique_ptr<TRekenValue> TRekenValue::Make(TZlkCompositeAbstract* owner, uint8_t type,
                                               long double value) {
  auto made = NewComposite<TRekenValue>(owner);
  made->type_ = type;
  made->value_ = value;
  return made;
}

void TRekenValue::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoLeaf::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TRekenValue*>(source)) {
    value_ = s->value_;
    type_ = s->type_;
  }
}

bool TRekenValue::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TRekenValue*>(other);
  return TlxVimanoLeaf::IsEqual(other) && o != nullptr && o->value_ == value_ && o->type_ == type_;
}

// ============================================================================ TReken

const zlk::ClassInfo& TReken::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TReken>("TReken", &TRsOpdracht::StaticClass()));
  return info;
}

// Both lists must exist before ParseOpdracht clears the tokens, so they are made here, in the
// construction phase that Make completes before it parses.
void TReken::InitFields() {
  TRsOpdracht::InitFields();
  tokens_ = NewComposite<TAntwList>(this);
  stack_ = NewComposite<TlxVimanoList>(this);
}

void TReken::ParseOpdracht() {
  tokens_->Clear();
  const std::vector<std::string> fields = SplitAt(Opdracht(), '(');
  TVraagList* list = VraagList();
  // Skips the part before the first "(" and the last part, which holds the decimals:
  // "==(=12(5(*(2" gives the tokens "=12", "5" and "*".
  for (size_t i = 1; i + 1 < fields.size(); ++i) {
    const std::string& token = fields[i];
    std::unique_ptr<TAntw> antw;
    // Only a single character can be an operator, so "-5" passes on to the last branch and becomes
    // a number.
    if (token.size() == 1 && std::string_view("*+-/^").find(token[0]) != std::string::npos) {
      antw = TRsOperator::Make(tokens_.get(), token);
    } else if (!token.empty() && token[0] == '=') {
      const int nr = rtl::StrToInt(LoopPart(token.substr(1), false));
      TVraag* q = list != nullptr ? list->VraagByNr(nr) : nullptr;
      if (dynamic_cast<TVraagDate*>(q) != nullptr) {
        antw = TAntwDateVerw::Make(tokens_.get(), q);
      } else if (dynamic_cast<TVraagDay*>(q) != nullptr) {
        antw = TAntwDayVerw::Make(tokens_.get(), q);
      } else if (dynamic_cast<TVraagTime*>(q) != nullptr) {
        antw = TAntwTimeVerw::Make(tokens_.get(), q);
      } else if (dynamic_cast<TVraagInteger*>(q) != nullptr) {
        antw = TAntwIntegerVerw::Make(tokens_.get(), q);
      } else {
        // Also taken when the question is not found or there is no list; q is then null.
        antw = TAntwFloatVerw::Make(tokens_.get(), q);
      }
      antw->SetVerwVraag(q);
    } else if (rtl::casefold::Equal(token, "TODAY")) {
      // The date is fixed at parsing: a calculation kept past midnight goes on using the old day
      // until it is parsed again.
      antw = TAntwDate::CreateFromDate(tokens_.get(), rtl::Date());
    } else {
      antw = TAntwFloat::Make(tokens_.get(), token);
    }
    antw.release()->AddTo(tokens_.get(), -1);
  }
}

// Adds rdBerekening to the caller's reason, so the tokens can tell that a calculation is asking.
bool TReken::CheckDependencies(uint16_t reason) {
  return tokens_->CheckDependencies(static_cast<uint16_t>(reason | rdBerekening));
}

void TReken::Push(uint8_t type, long double value) {
  TRekenValue::Make(stack_.get(), type, value).release()->AddTo(stack_.get(), -1);
}

// An empty stack yields 0 instead of an error, so an operator short of an operand still works: the
// tokens "5" and "-" give 0 - 5 = -5.
long double TReken::Pop(uint8_t& type) {
  auto* top = dynamic_cast<TRekenValue*>(stack_->Last());
  if (top == nullptr) {
    type = tvUnknown;
    return 0;
  }
  type = top->ValueType();
  const long double value = top->Value();
  stack_->Delete(stack_->Count() - 1, false);
  return value;
}

long double TReken::Evaluate(uint8_t) {
  struct Step {
    bool is_operator;
    char op;
    uint8_t type;
    long double value;
  };
  // The operands are read first: they are the values a kept result was computed from.
  std::vector<Step> steps;
  std::string inputs;
  for (int i = 0; i < tokens_->Count(); ++i) {
    TAntw* a = tokens_->GetAntw(i);
    if (auto* op = dynamic_cast<TRsOperator*>(a)) {
      steps.push_back({true, op->RsOperator(), tvUnknown, 0});
      inputs += op->RsOperator();
      continue;
    }
    // A token that matches none of the classes below keeps this start value and counts as the
    // number 0.
    Step s{false, ' ', tvFloat, 0};
    if (auto* date = dynamic_cast<TAntwDate*>(a)) {
      s.type = tvDate;
      s.value = date->GetDate();
    } else if (auto* day = dynamic_cast<TAntwDayVerw*>(a)) {
      s.type = tvDay;
      s.value = day->IntValue();
    } else if (auto* time = dynamic_cast<TAntwTimeVerw*>(a)) {
      s.type = tvTime;
      s.value = time->GetMinutes();
    } else if (auto* getal = dynamic_cast<TAntwGetal*>(a)) {
      s.value = getal->Value();
    }
    steps.push_back(s);
    // Operators and operands enter the key in token order, so a reparsed definition with other
    // operators is also noticed.
    inputs += InputKey(s.value);
  }
  if (!NeedsRun(inputs)) return result_;

  stack_->Clear();
  for (const Step& s : steps) {
    if (!s.is_operator) {
      Push(s.type, s.value);
      continue;
    }
    uint8_t rt = tvUnknown;
    uint8_t lt = tvUnknown;
    // The right operand was pushed last and so comes off first: "8", "2", "/" gives r = 2 and l =
    // 8, hence 4.
    const long double r = Pop(rt);
    const long double l = Pop(lt);
    uint8_t type = tvFloat;
    long double v = 0;
    // Only the left operand decides. A number on the left with a date on the right is calculated
    // as plain numbers.
    if (lt == tvDate) {
      // Date arithmetic, whatever the operator; an impossible date gives 0.
      try {
        if (s.op == '-' && rt == tvDate) {
          if (ValidDate(l) && ValidDate(r)) v = WholeYears(l, r);
        } else if (std::isfinite(r) && std::fabs(r) < 100000 && ValidDate(l)) {
          const int sign = s.op == '-' ? -1 : 1;
          const long double moved =
              r >= 1 ? AddYears(sign * static_cast<int>(rtl::Round(static_cast<double>(r))),
                                static_cast<double>(l))
                     : AddMonths(sign * static_cast<int>(rtl::Round(static_cast<double>(r * 10))),
                                 static_cast<double>(l));
          if (ValidDate(moved)) {
            // The result stays a date, so a following operator can move it again or take its
            // difference in years with another date.
            type = tvDate;
            v = moved;
          }
        }
      } catch (const rtl::Exception&) {
        type = tvFloat;
        v = 0;
      }
    } else {
      switch (s.op) {
        case '*':
          v = l * r;
          break;
        case '+':
          v = l + r;
          break;
        case '-':
          v = l - r;
          break;
        case '/':
          v = SafeDivide(static_cast<double>(l), static_cast<double>(r));
          break;
        case '^':
          v = std::pow(l, r);
          break;
        default:
          break;
      }
      // Overflow and undefined powers, such as -8 to the power 0.5, end as 0 here, so no infinity
      // or NaN reaches the next operator.
      if (!std::isfinite(v)) v = 0;
    }
    Push(type, v);
  }
  uint8_t type = tvUnknown;
  const long double top = Pop(type);
  // Operands left over by an unbalanced definition are dropped; only the top one counts.
  stack_->Clear();
  const double rounded =
      RoundToDecimals(static_cast<double>(top), static_cast<uint8_t>(Decimals()));
  result_ = Finish(std::isfinite(rounded) ? rounded : 0);
  // Comes last on purpose: if something above throws, the earlier inputs and result still belong
  // together and the next call with the new inputs computes again.
  Keep(inputs);
  return result_;
}

void TReken::CopyFrom(const TPersistent* source, bool deep) {
  TRsOpdracht::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TReken*>(source)) {
    ReplacePart(this, s->tokens_.get(), tokens_, deep);
    ReplacePart(this, s->stack_.get(), stack_, deep);
  }
}

// The stack is left out because it is only working space, which Evaluate empties before it
// finishes.
bool TReken::IsEqual(const TZlkCompositeAbstract* other) const {
  const auto* o = dynamic_cast<const TReken*>(other);
  return TRsOpdracht::IsEqual(other) && o != nullptr &&
         SameComposite(tokens_.get(), o->tokens_.get());
}

// The cast is unchecked: the visitor passed in must be a TlxVisitorVimanoAbstract.
void TReken::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {
  static_cast<TlxVisitorVimanoAbstract*>(visitor)->VisitReken(this);
}

// Differs from TReken only in its class; Finish is inherited, so a date result is stored as its
// day number.
const zlk::ClassInfo& TRekenDate::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TRekenDate>("TRekenDate", &TReken::StaticClass()));
  return info;
}

const zlk::ClassInfo& TRekenInt::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TRekenInt>("TRekenInt", &TReken::StaticClass()));
  return info;
}

// Holds the value to its bounds before rounding: 12000000 becomes 9999999 and -1000000 becomes
// -999999. The margin of 1e-9 lets a tiny excess go on to the rounding, which removes it.
long double TRekenInt::Finish(long double value) const {
  if (value - 9999999.0L > 1e-9L) return 9999999;
  if (value + 999999.0L < -1e-9L) return -999999;
  return static_cast<long double>(rtl::Round(static_cast<double>(value)));
}

}  // namespace input
