/*
 * Binds answers to a command that produces their value: a calculation, a table or query lookup, or
 * a lookup borrowed from another answer in the same range or block. The Create functions at the
 * end choose the answer class and the command class from a family letter and give the answer its
 * question list and Waarde. A read then runs from Value through Command to the command's result
 * for that Waarde, and the outcome stays behind in text_ or value_. The DbVerw answers find their
 * command by walking up the owners, so what they yield depends on where they stand in the tree.
 */
#include "input/engine/lx_antw_rs.h"

#include "base/rtl/casefold.h"
#include "input/engine/lx_blok.h"

using zlk::NewComposite;
using zlk::ReplacePart;
using zlk::SameComposite;
using zlk::TPersistent;
using zlk::TZlkCompositeAbstract;
using zlk::TZlkCompositeVisitorAbstract;

namespace input {

namespace {

// Sets the question list and Waarde on the new answer, because InitFields leaves them at none and
// wrMinimum. The list is handed on as a plain pointer and stays the caller's.
template <class T>
std::unique_ptr<T> MakeRs(TZlkCompositeAbstract* owner, TVraagList* list, uint8_t waarde) {
  auto made = NewComposite<T>(owner);
  made->SetRsVraagList(list);
  made->SetWaarde(waarde);
  return made;
}

// For pairs of answer and command fixed at compile time. The numeric kinds come through here; the
// text lookups use MakeAlphaLookup, where the answer itself picks the command.
template <class T, class Command>
std::unique_ptr<TAntw> MakeRsWith(TZlkCompositeAbstract* owner, TVraagList* list, uint8_t waarde,
                                  const std::string& definition) {
  auto made = MakeRs<T>(owner, list, waarde);
  // The command gets the answer as its owner at creation, and adopting sets that owner once more.
  // The raw pointer stays good because the heap object does not move when `made` is returned.
  made->AdoptRsOpdracht(TRsOpdracht::Make<Command>(made.get(), list, definition));
  return made;
}

// Leaves the choice of command to CreateCommand of T, so a Multi class gets its Multi command
// without a second template argument. The definition text reaches the command unchanged.
template <class T>
std::unique_ptr<TAntw> MakeAlphaLookup(TZlkCompositeAbstract* owner, TVraagList* list,
                                       uint8_t waarde, const std::string& definition) {
  auto made = MakeRs<T>(owner, list, waarde);
  made->AdoptRsOpdracht(made->CreateCommand(list, definition));
  return made;
}

// The value of a numeric bound answer from its command.
long double NumericValue(const RsAntw& rs, long double stored) {
  // Command is asked rather than the stored part, so that a DbVerw answer computes from the lookup
  // it shares, but with its own Waarde.
  TRsOpdracht* c = rs.Command();
  // An unbound answer behaves like a plain one and keeps the value it already had.
  if (c == nullptr) return stored;
  if (auto* table = dynamic_cast<TDbTableGetal*>(c)) return table->GetResult(rs.Waarde());
  if (auto* query = dynamic_cast<TDbQueryGetal*>(c)) return query->GetResult(rs.Waarde());
  // A query that failed the numeric test above has no number to give, so reading it raises the
  // same error as comparing answers of different families. This test has to stay below the
  // TDbQueryGetal one and above Evaluate.
  if (dynamic_cast<TDbQuery*>(c) != nullptr) throw EInvalidCast();
  // Calculations such as TReken, TRekenDate and TRekenInt are evaluated here on every read;
  // nothing in this function remembers an earlier result.
  return c->Evaluate(rs.Waarde());
}

// The items of a list lookup's text.
std::vector<std::string> Items(const std::string& text) {
  // Line ends become tabs first, so one split handles both separators: "A\r\nB\tC" gives A, B and
  // C. A lone CR or LF stays part of its item.
  std::string tabbed;
  for (size_t i = 0; i < text.size(); ++i) {
    // At the last character compare sees only what is left of the text, so a closing CR does not
    // match and there is no read past the end.
    if (text.compare(i, 2, "\r\n") == 0) {
      tabbed += '\t';
      ++i;
    } else {
      tabbed += text[i];
    }
  }
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    const size_t at = tabbed.find('\t', start);
    // Empty pieces are kept: an empty text gives one empty item and "A\t" gives A and an empty
    // one. The result therefore holds at least one item, which MultiCompare relies on to do at
    // least one comparison.
    items.push_back(tabbed.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return items;
    start = at + 1;
  }
}

// Only line ends turn into the display separator; tabs within a line remain. "A\tB\r\nC" is shown
// as A, tab, B, then ", C".
std::string MultiDisplayText(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      shown += TAntwAbstract::DisplayListSeparator();
      ++i;
    } else {
      shown += text[i];
    }
  }
  return shown;
}

// Equal (0) means the other text matches one of the items. Without a match the sign is that of the
// last item, not of the nearest: for the items A and C, the text B gives 1 against A, then -1
// against C, and -1 is returned. Use the sign for ordering with that in mind.
int MultiCompare(const std::string& list, const TAntwAbstract* other) {
  const auto* alpha = dynamic_cast<const TAntwAlpha*>(other);
  // Also reached when `other` is null, since the cast then gives null as well.
  if (alpha == nullptr) throw EInvalidCast();
  const std::string theirs = alpha->Value();
  int result = 0;
  for (const std::string& item : Items(list)) {
    const int c = rtl::casefold::Compare(theirs, item);
    result = c < 0 ? -1 : (c > 0 ? 1 : 0);
    // Stopping at the first match is needed for the result, not just for speed: a later item would
    // overwrite the 0.
    if (result == 0) break;
  }
  return result;
}

}  // namespace

// ============================================================================ RS classes

#define LX_RS_DEFINE(Class, Base)                                                              \
  const zlk::ClassInfo& Class::StaticClass() {                                                 \
    static const zlk::ClassInfo info(                                                          \
        zlk::ClassBuilder<Class>(#Class, &Base::StaticClass())                                 \
            .Enumeration<uint8_t>("Waarde", WaardeInfo(), &Class::Waarde, &Class::SetWaarde)); \
    return info;                                                                               \
  }                                                                                            \
  bool Class::CheckDependencies(uint16_t reason) {                                             \
    TRsOpdracht* c = Command();                                                                \
    return c != nullptr && c->CheckDependencies(reason);                                       \
  }                                                                                            \
  void Class::SetRsOpdracht(const TRsOpdracht* command) {                                      \
    ReplacePart(this, command, command_, true);                                                \
  }                                                                                            \
  void Class::AdoptRsOpdracht(std::unique_ptr<TRsOpdracht> command) {                          \
    command_ = std::move(command);                                                             \
    if (command_ != nullptr) command_->SetOwner(this);                                         \
  }                                                                                            \
  void Class::InitFields() {                                                                   \
    Base::InitFields();                                                                        \
    command_.reset();                                                                          \
    waarde_ = wrMinimum;                                                                       \
    vraag_list_ = nullptr;                                                                     \
  }                                                                                            \
  void Class::CopyFrom(const TPersistent* source, bool deep) {                                 \
    Base::CopyFrom(source, deep);                                                              \
    if (const auto* s = dynamic_cast<const Class*>(source)) {                                  \
      waarde_ = s->waarde_;                                                                    \
      vraag_list_ = s->vraag_list_;                                                            \
      ReplacePart(this, s->command_.get(), command_, deep);                                    \
    }                                                                                          \
  }                                                                                            \
  bool Class::IsEqual(const TZlkCompositeAbstract* other) const {                              \
    const auto* o = dynamic_cast<const Class*>(other);                                         \
    return Base::IsEqual(other) && o != nullptr && o->waarde_ == waarde_ &&                    \
           SameComposite(command_.get(), o->command_.get());                                   \
  }

// Each line defines the shared members for one family. The dependency check goes through Command
// and so follows a borrowed lookup, while copying and comparing handle only the answer's own
// command_. Copies point to the same question list, and IsEqual leaves that list out. An adopted
// command gets this answer as owner, which links it into the chain that owner walks follow.
LX_RS_DEFINE(TAntwAlphaRS, TAntwAlpha)
LX_RS_DEFINE(TAntwFloatRS, TAntwFloat)
LX_RS_DEFINE(TAntwDateRS, TAntwDate)
LX_RS_DEFINE(TAntwIntegerRS, TAntwInteger)
LX_RS_DEFINE(TAntwDayRS, TAntwDay)
LX_RS_DEFINE(TAntwTimeRS, TAntwTime)

#undef LX_RS_DEFINE

std::string TAntwAlphaRS::Value() const {
  // Without a command the text set by SetStrAntw, or the last one kept, is the value.
  TRsOpdracht* c = Command();
  if (c == nullptr) return text_;
  // Starts empty, so a command that is neither a text table nor a text query yields an empty text
  // and also wipes the one kept before.
  std::string result;
  if (auto* table = dynamic_cast<TDbTableAlpha*>(c)) {
    table->GetResult(Waarde(), result);
  } else if (auto* query = dynamic_cast<TDbQueryAlpha*>(c)) {
    query->GetResult(Waarde(), result);
  }
  // Allowed in a const method because text_ is mutable. It is a record of the last result, not a
  // cache: the next read asks the command again.
  text_ = result;
  return text_;
}

// The old value_ goes in as the fallback for an unbound answer and the result replaces it. If the
// command throws, the assignment does not take place and value_ keeps its earlier number.
#define LX_RS_NUMERIC_VALUE(Class)        \
  long double Class::Value() const {      \
    value_ = NumericValue(*this, value_); \
    return value_;                        \
  }

// Overriding Value is enough for readers built on it: TAntwDate::GetDate, for one, converts
// whatever Value returns.
LX_RS_NUMERIC_VALUE(TAntwFloatRS)
LX_RS_NUMERIC_VALUE(TAntwDateRS)
LX_RS_NUMERIC_VALUE(TAntwIntegerRS)
LX_RS_NUMERIC_VALUE(TAntwDayRS)
LX_RS_NUMERIC_VALUE(TAntwTimeRS)

#undef LX_RS_NUMERIC_VALUE

// ============================================================================ Kinds

// A class with no fields of its own.
#define LX_PLAIN_CLASS(Class, Base)                                                           \
  const zlk::ClassInfo& Class::StaticClass() {                                                \
    static const zlk::ClassInfo info(zlk::ClassBuilder<Class>(#Class, &Base::StaticClass())); \
    return info;                                                                              \
  }

// A class that publishes its command; its value is not stored (it is computed).
#define LX_COMMAND_CLASS(K, Base)                                                               \
  const zlk::ClassInfo& K::StaticClass() {                                                      \
    static const zlk::ClassInfo info(                                                           \
        zlk::ClassBuilder<K>(#K, &Base::StaticClass())                                          \
            .Class<TRsOpdracht>("RsOpdracht", &K::RsOpdracht, &K::SetRsOpdracht)                \
            .String(                                                                            \
                "StrAntw", &K::GetStrAntw, [](K& a, const std::string& v) { a.SetStrAntw(v); }, \
                zlk::Stored::Never()));                                                         \
    return info;                                                                                \
  }

LX_COMMAND_CLASS(TAntwFloatReken, TAntwFloatRS)
LX_COMMAND_CLASS(TAntwDateReken, TAntwDateRS)
LX_COMMAND_CLASS(TAntwIntegerReken, TAntwIntegerRS)
LX_COMMAND_CLASS(TAntwDayReken, TAntwDayRS)
LX_COMMAND_CLASS(TAntwTimeReken, TAntwTimeRS)

LX_PLAIN_CLASS(TAntwAlphaDb, TAntwAlphaRS)
LX_PLAIN_CLASS(TAntwFloatDb, TAntwFloatRS)
LX_PLAIN_CLASS(TAntwIntegerDb, TAntwIntegerRS)

LX_COMMAND_CLASS(TAntwAlphaQuery, TAntwAlphaDb)
LX_COMMAND_CLASS(TAntwAlphaTable, TAntwAlphaDb)
LX_COMMAND_CLASS(TAntwFloatQuery, TAntwFloatDb)
LX_COMMAND_CLASS(TAntwFloatTable, TAntwFloatDb)
LX_COMMAND_CLASS(TAntwIntegerQuery, TAntwIntegerDb)
LX_COMMAND_CLASS(TAntwIntegerTable, TAntwIntegerDb)

LX_PLAIN_CLASS(TAntwAlphaQueryMulti, TAntwAlphaQuery)
LX_PLAIN_CLASS(TAntwAlphaTableMulti, TAntwAlphaTable)

#undef LX_COMMAND_CLASS
#undef LX_PLAIN_CLASS

std::unique_ptr<TRsOpdracht> TAntwAlphaQuery::CreateCommand(TVraagList* list,
                                                            const std::string& definition) {
  // The answer is passed as the command's owner, but the command is returned to the caller, who
  // must hand it to AdoptRsOpdracht for the answer to use it.
  return TRsOpdracht::Make<TDbQueryAlpha>(this, list, definition);
}

std::unique_ptr<TRsOpdracht> TAntwAlphaQueryMulti::CreateCommand(TVraagList* list,
                                                                 const std::string& definition) {
  return TRsOpdracht::Make<TDbQueryAlphaMulti>(this, list, definition);
}

// StrAntw keeps the line ends between items; only the shown form joins them with ", ".
// TAntw::HintText is built on DisplayText, whereas TAntw::EditorListText takes StrAntw.
std::string TAntwAlphaQueryMulti::DisplayText() const { return MultiDisplayText(StrAntw()); }

// Replaces the comparison of whole texts with one per item, so a single code can equal a list that
// contains it.
int TAntwAlphaQueryMulti::Compare(const TAntwAbstract* other) const {
  return MultiCompare(StrAntw(), other);
}

std::unique_ptr<TRsOpdracht> TAntwAlphaTable::CreateCommand(TVraagList* list,
                                                            const std::string& definition) {
  return TRsOpdracht::Make<TDbTableAlpha>(this, list, definition);
}

std::unique_ptr<TRsOpdracht> TAntwAlphaTableMulti::CreateCommand(TVraagList* list,
                                                                 const std::string& definition) {
  // Differs from the single table answer only in the command class; both read the same form of
  // definition.
  return TRsOpdracht::Make<TDbTableAlphaMulti>(this, list, definition);
}

std::string TAntwAlphaTableMulti::DisplayText() const { return MultiDisplayText(StrAntw()); }

int TAntwAlphaTableMulti::Compare(const TAntwAbstract* other) const {
  return MultiCompare(StrAntw(), other);
}

// ============================================================================ DbVerw

#define LX_DBVERW_DEFINE(Class, Base, Family, Visit)                                             \
  const zlk::ClassInfo& Class::StaticClass() {                                                   \
    static const zlk::ClassInfo info(                                                            \
        zlk::ClassBuilder<Class>(#Class, &Base::StaticClass())                                   \
            .String(                                                                             \
                "StrAntw", &Class::GetStrAntw,                                                   \
                [](Class& a, const std::string& v) { a.SetStrAntw(v); }, zlk::Stored::Never())); \
    return info;                                                                                 \
  }                                                                                              \
  TRsOpdracht* Class::Command() const {                                                          \
    TRsOpdracht* found = SharedLookupFor(this, Family);                                          \
    return found != nullptr ? found : shared_;                                                   \
  }                                                                                              \
  void Class::CopyFrom(const TPersistent* source, bool deep) {                                   \
    Base::CopyFrom(source, deep);                                                                \
    if (const auto* s = dynamic_cast<const Class*>(source)) shared_ = s->Command();              \
  }                                                                                              \
  void Class::AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) {                             \
    static_cast<TlxVisitorVimanoAbstract*>(visitor)->Visit(this);                                \
  }

// Command searches the owners at each call and falls back on shared_ when they offer nothing.
// Copying stores the command the source resolves at that moment, so a copy placed outside the
// range or block still has a lookup. Only the pointer is copied, so that command must outlive the
// copy's use of it. AcceptVisitor casts unchecked and expects a TlxVisitorVimanoAbstract.
LX_DBVERW_DEFINE(TAntwAlphaDbVerw, TAntwAlphaDb, 'A', VisitAntwAlphaDbVerw)
LX_DBVERW_DEFINE(TAntwFloatDbVerw, TAntwFloatDb, 'F', VisitAntwFloatDbVerw)
LX_DBVERW_DEFINE(TAntwIntegerDbVerw, TAntwIntegerDb, 'I', VisitAntwIntegerDbVerw)

#undef LX_DBVERW_DEFINE

TRsOpdracht* OwnLookupOf(const TAntwAbstract* antw, char family) {
  // A lookup is shared only within its family: an integer lookup is not offered to a text answer,
  // even if it stands first in the block. An unknown letter fits nothing, and a null answer gives
  // null.
  bool fits = false;
  switch (family) {
    case 'A':
      fits = dynamic_cast<const TAntwAlphaDb*>(antw) != nullptr;
      break;
    case 'F':
      fits = dynamic_cast<const TAntwFloatDb*>(antw) != nullptr;
      break;
    case 'I':
      fits = dynamic_cast<const TAntwIntegerDb*>(antw) != nullptr;
      break;
    default:
      break;
  }
  const auto* rs = dynamic_cast<const RsAntw*>(antw);
  // Asks for RsOpdracht and not Command: for a DbVerw answer that is its range's minimum, Command
  // would come straight back here through SharedLookupFor and not end.
  return fits && rs != nullptr ? rs->RsOpdracht() : nullptr;
}

TRsOpdracht* SharedLookupFor(const TZlkCompositeAbstract* antw, char family) {
  // Starts at the owner, so the answer itself is not examined, and the nearest range or block that
  // can supply a lookup wins.
  for (const TZlkCompositeAbstract* c = antw->Owner(); c != nullptr; c = c->Owner()) {
    if (const auto* range = dynamic_cast<const TAntwSet*>(c)) {
      // This lets an upper bound use the lookup of the lower one: with a table answer as minimum
      // and a DbVerw as maximum, one command serves both, each with its own Waarde. If the minimum
      // has none, the walk goes on upward.
      if (TRsOpdracht* found = OwnLookupOf(range->Minimum(), family)) return found;
    }
    if (const auto* blok = dynamic_cast<const TAntwBlok*>(c)) {
      // Within a block only the first answer can lend its lookup, or the minimum when that first
      // answer is a range. Moving another answer to the front changes what the others share.
      TAntwAbstract* first = blok->LAntw()->GetAntwAbstract(0);
      if (const auto* range = dynamic_cast<const TAntwSet*>(first)) first = range->Minimum();
      // The nearest block ends the search even when it has nothing to lend; blocks further out are
      // not tried.
      return OwnLookupOf(first, family);
    }
  }
  return nullptr;
}

// ============================================================================ Making

std::unique_ptr<TAntw> CreateRekenAntw(char family, TZlkCompositeAbstract* owner, TVraagList* list,
                                       const std::string& definition) {
  // Day and time answers use the integer calculation because both hold whole numbers, days in the
  // year and minutes since midnight. Text has no calculation, so 'A' gives null, which callers
  // must expect.
  switch (family) {
    case 'F':
      return MakeRsWith<TAntwFloatReken, TReken>(owner, list, wrDefault, definition);
    case 'D':
      return MakeRsWith<TAntwDateReken, TRekenDate>(owner, list, wrDefault, definition);
    case 'I':
      return MakeRsWith<TAntwIntegerReken, TRekenInt>(owner, list, wrDefault, definition);
    case 'N':
      return MakeRsWith<TAntwDayReken, TRekenInt>(owner, list, wrDefault, definition);
    case 'T':
      return MakeRsWith<TAntwTimeReken, TRekenInt>(owner, list, wrDefault, definition);
    default:
      return nullptr;
  }
}

std::unique_ptr<TAntw> CreateDbAntw(char family, TZlkCompositeAbstract* owner, TVraagList* list,
                                    const std::string& definition, uint8_t waarde, bool multi) {
  // An opening parenthesis as the very first character marks a table lookup. Anything else,
  // including an empty text or a leading blank, is taken as a query.
  const bool table = !definition.empty() && definition[0] == '(';
  switch (family) {
    case 'A':
      if (table) {
        return multi ? MakeAlphaLookup<TAntwAlphaTableMulti>(owner, list, waarde, definition)
                     : MakeAlphaLookup<TAntwAlphaTable>(owner, list, waarde, definition);
      }
      return multi ? MakeAlphaLookup<TAntwAlphaQueryMulti>(owner, list, waarde, definition)
                   : MakeAlphaLookup<TAntwAlphaQuery>(owner, list, waarde, definition);
    case 'F':
      // Lists of several items exist for text only, so a numeric family asked for one gives null
      // before anything is made.
      if (multi) return nullptr;
      return table ? MakeRsWith<TAntwFloatTable, TDbTableGetal>(owner, list, waarde, definition)
                   : MakeRsWith<TAntwFloatQuery, TDbQueryGetal>(owner, list, waarde, definition);
    case 'I':
      if (multi) return nullptr;
      return table
                 ? MakeRsWith<TAntwIntegerTable, TDbTableInteger>(owner, list, waarde, definition)
                 : MakeRsWith<TAntwIntegerQuery, TDbQueryInteger>(owner, list, waarde, definition);
    default:
      return nullptr;
  }
}

std::unique_ptr<TAntw> CreateDbVerwAntw(char family, TZlkCompositeAbstract* owner, TVraagList* list,
                                        uint8_t waarde, TRsOpdracht* command) {
  // Stays null for a family other than 'A', 'F' or 'I', and is then returned that way.
  std::unique_ptr<TAntw> made;
  switch (family) {
    case 'A': {
      auto a = MakeRs<TAntwAlphaDbVerw>(owner, list, waarde);
      // The given command is only the fallback: if the owner chain from `owner` offers a lookup of
      // this family, Command prefers that one.
      a->SetShared(command);
      made = std::move(a);
      break;
    }
    case 'F': {
      auto a = MakeRs<TAntwFloatDbVerw>(owner, list, waarde);
      a->SetShared(command);
      made = std::move(a);
      break;
    }
    case 'I': {
      auto a = MakeRs<TAntwIntegerDbVerw>(owner, list, waarde);
      a->SetShared(command);
      made = std::move(a);
      break;
    }
    default:
      break;
  }
  return made;
}

}  // namespace input
