/*
 * Opens an SQLite file for reading and turns its rows into DbValue objects, for one query at a
 * time or for a whole table. The constructor does the checks up front: file kind, schema and
 * integrity, so an object that exists has an open connection. Statements from a caller are
 * prepared while checking_ is set, and during that time the Authorize callback refuses whatever is
 * not a read; the class's own statements run with it off. These flags are members shared between
 * Query, ReadColumns and the callback, so one object serves one call at a time. The end of the
 * code keeps the current database with a counter that tells users when it was set again.
 */
#include "input/engine/lookup_database.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/rtl/casefold.h"
#include "base/rtl/encoding.h"
#include "base/rtl/numbers.h"

namespace input {

namespace {

// Finalizes a statement on every way out.
class Statement {
 public:
  Statement() = default;
  // Finalizing a null pointer does nothing, so a statement that was not prepared, or whose text
  // held only blanks, needs no test here.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  // For sqlite3_prepare_v2, which overwrites the pointer without finalizing what it held: call
  // reset() before a second prepare into the same object.
  sqlite3_stmt** out() { return &stmt_; }
  void reset() {
    sqlite3_finalize(stmt_);
    // Cleared so that the destructor does not finalize the same statement a second time.
    stmt_ = nullptr;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// For messages only: a quote inside the text is not doubled, so SQL text takes Identifier instead.
std::string Quoted(std::string_view s) {
  std::string quoted(1, '"');
  quoted.append(s);
  quoted += '"';
  return quoted;
}

// The empty string counts as blank too, as the search then finds nothing.
bool IsBlankText(const std::string& s) { return s.find_first_not_of(" \t\r\n") == s.npos; }

// A name as an SQL identifier: in double quotes, a quote in it doubled.
std::string Identifier(std::string_view name) {
  // For example, the name a"b becomes "a""b", which SQLite reads back as the one name a"b.
  std::string quoted(1, '"');
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string NotFinite() { return "de waarde is geen eindig getal"; }

// The type is asked before the value is fetched, because fetching may convert the column and make
// its type unreliable. The bytes are copied, since SQLite's pointer holds only until the next step
// or finalize.
DbValue ColumnValue(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      return DbValue::Integer(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
      return DbValue::Real(sqlite3_column_double(stmt, i));
    case SQLITE_NULL:
      return DbValue();
    default: {
      // Text and blobs alike: the bytes as stored.
      const void* bytes = sqlite3_column_blob(stmt, i);
      // Asked after the blob call, so that the length belongs to the bytes just fetched. A value
      // of zero length may come as a null pointer, hence the test below.
      int n = sqlite3_column_bytes(stmt, i);
      return DbValue::Text(bytes ? std::string(static_cast<const char*>(bytes), n) : std::string());
    }
  }
}

std::vector<DbValue> RowValues(sqlite3_stmt* stmt) {
  int n = sqlite3_column_count(stmt);
  std::vector<DbValue> row;
  row.reserve(n);
  for (int i = 0; i < n; ++i) row.push_back(ColumnValue(stmt, i));
  return row;
}

// ":V" followed by a positive number, letter case of the V ignored; 0 for any other name.
size_t ParameterNumber(const char* name) {
  // A nameless "?" has a null name and ends here, as do "?1" and "@V1".
  if (!name || name[0] != ':' || (name[1] != 'V' && name[1] != 'v') || name[2] == '\0') return 0;
  size_t n = 0;
  for (const char* p = name + 2; *p; ++p) {
    // The limit is tested before each further digit, so n is at most 100000 * 10 + 9 = 1000009 and
    // cannot overflow. ":V12" gives 12; ":V0" gives 0 and so counts as an unknown name.
    if (*p < '0' || *p > '9' || n > 100000) return 0;
    n = n * 10 + (*p - '0');
  }
  return n;
}

}  // namespace

// --- DbValue ---------------------------------------------------------------------------------

DbValue DbValue::Integer(int64_t value) {
  DbValue v;
  v.kind_ = Kind::Integer;
  v.integer_ = value;
  return v;
}

DbValue DbValue::Real(double value) {
  DbValue v;
  v.kind_ = Kind::Real;
  v.real_ = value;
  return v;
}

DbValue DbValue::Text(std::string bytes) {
  DbValue v;
  v.kind_ = Kind::Text;
  v.text_ = std::move(bytes);
  return v;
}

std::string DbValue::AsText() const {
  switch (kind_) {
    case Kind::Null:
      return {};
    case Kind::Integer:
      return rtl::IntToStr(integer_);
    case Kind::Real:
      // Infinity has no number text to give, so it raises here just as it does in AsFloat.
      if (!std::isfinite(real_)) throw EDatabaseError(NotFinite());
      return rtl::FloatToStr(real_);
    case Kind::Text:
      break;
  }
  return text_;
}

double DbValue::AsFloat() const {
  switch (kind_) {
    case Kind::Null:
      return 0;
    case Kind::Integer:
      return static_cast<double>(integer_);
    case Kind::Real:
      if (!std::isfinite(real_)) throw EDatabaseError(NotFinite());
      return real_;
    case Kind::Text:
      break;
  }
  // Only text comes this far; the other kinds have returned or raised above.
  if (IsBlankText(text_)) return 0;
  double value = 0;
  if (!rtl::TryStrToFloat(text_, value)) throw EDatabaseError(Quoted(text_) + " is geen getal");
  return value;
}

bool DbValue::IsEmpty() const {
  return kind_ == Kind::Null || (kind_ == Kind::Text && IsBlankText(text_));
}

bool DbValue::IsNumber() const {
  switch (kind_) {
    case Kind::Null:
      return false;
    case Kind::Integer:
      return true;
    case Kind::Real:
      return std::isfinite(real_);
    case Kind::Text:
      break;
  }
  double value = 0;
  return !IsBlankText(text_) && rtl::TryStrToFloat(text_, value);
}

int64_t DbValue::AsInteger() const {
  // Whole numbers skip the route through double, which is exact only up to 2^53: the text
  // "9007199254740993" would come back from AsFloat as 9007199254740992.
  if (kind_ == Kind::Integer) return integer_;
  int64_t value = 0;
  if (kind_ == Kind::Text && rtl::TryStrToInt64(text_, value)) return value;
  // NULL and blank text arrive here as 0. The range test below is written as a negation so that a
  // NaN, which fails both comparisons, is refused as well.
  double f = AsFloat();
  // 2^63 itself no longer fits.
  if (!(f > -9223372036854775808.0 && f < 9223372036854775808.0))
    throw EDatabaseError(AsText() + " valt buiten het bereik van een geheel getal");
  return rtl::Round(f);
}

// --- names and types ---------------------------------------------------------------------------

DbAffinity AffinityOf(std::string_view declaredType) {
  // The order of the tests decides when a type holds several of the words: "FLOATING POINT"
  // contains "INT" and is therefore Integer, not Real. "VARCHAR(20)" is Text, a column without a
  // type is Blob, and "DECIMAL(10,2)" matches nothing and ends as Numeric.
  std::string t = rtl::casefold::UpperCase(declaredType);
  auto has = [&t](const char* part) { return t.find(part) != std::string::npos; };
  if (has("INT")) return DbAffinity::Integer;
  if (has("CHAR") || has("CLOB") || has("TEXT")) return DbAffinity::Text;
  if (has("BLOB") || t.empty()) return DbAffinity::Blob;
  if (has("REAL") || has("FLOA") || has("DOUB")) return DbAffinity::Real;
  return DbAffinity::Numeric;
}

int IndexOfName(const std::vector<std::string>& names, std::string_view name) {
  // The first match wins, which matters for a query whose result has two columns of the same name.
  for (size_t i = 0; i < names.size(); ++i)
    if (rtl::casefold::Equal(names[i], name)) return static_cast<int>(i);
  return -1;
}

int DbTable::FieldIndex(std::string_view fieldName) const {
  for (size_t i = 0; i < fields.size(); ++i)
    if (rtl::casefold::Equal(fields[i].name, fieldName)) return static_cast<int>(i);
  return -1;
}

// --- LookupDatabase ----------------------------------------------------------------------------

namespace {

std::string FaultOf(sqlite3* db, int code) {
  // The low byte is the primary code; an extended code adds detail above it. SQLITE_IOERR_READ is
  // 266, and 266 & 0xff = 10, which is SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_NOTADB:
      return "het bestand is geen database";
    case SQLITE_CORRUPT:
      return "de database is beschadigd";
    case SQLITE_CANTOPEN:
      return "het bestand kan niet worden geopend";
    case SQLITE_PERM:
      return "geen toegang tot het bestand";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "de database is bezet";
    case SQLITE_NOMEM:
      return "onvoldoende geheugen";
    case SQLITE_IOERR:
      return "leesfout";
    case SQLITE_ERROR:
      // SQLite's own words name the table, column or token at fault.
      return std::string("fout in de SQL-opdracht (") + (db ? sqlite3_errmsg(db) : "") + ")";
    default:
      return "SQLite-fout " + std::to_string(code) + " (" + sqlite3_errstr(code) + ")";
  }
}

}  // namespace

// The destructor does not run when a constructor throws, so each failure after the open passes
// through the one place at the end that closes the connection.
LookupDatabase::LookupDatabase(std::string_view fileName) : fileName_(fileName) {
  std::filesystem::path path = rtl::ToPath(fileName_);
  // With an error code the status call does not throw; a path whose status cannot be read counts
  // as not existing and is reported as not found.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status) || std::filesystem::is_directory(status))
    throw EDatabaseError("Database " + fileName_ + " niet gevonden");
  // A FIFO or a device would hold the lookup for good.
  if (!std::filesystem::is_regular_file(status))
    throw EDatabaseError("Kan database " + fileName_ + " niet openen: het is geen gewoon bestand");
  // NOMUTEX leaves out SQLite's own lock on the connection, so two threads may not use it at once.
  // Even a failed open can hand back a handle, which must still be closed.
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    // SQLite keeps this pointer for as long as the connection lives, so the object must stay at
    // its address; it can be neither copied nor moved.
    sqlite3_set_authorizer(db_, &LookupDatabase::Authorize, this);
    // A command may not reach other files.
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    // Opening reads nothing yet: read the schema now so that a file that is no database is
    // refused here and not at the first lookup.
    rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  }
  std::string fault;
  if (rc == SQLITE_OK) {
    // A damaged page (a file cut short, an index gone wrong) is only met by the lookup that
    // reads it, which then finds nothing: SQLite's own check reads every page now (the file is
    // small). Its quick form does not compare an index with its table, and a file cut by one
    // byte damages just that.
    fault = IntegrityFault();
  } else {
    fault = FaultOf(db_, rc);
  }
  if (!fault.empty()) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw EDatabaseError("Kan database " + fileName_ + " niet openen: " + fault);
  }
}

std::string LookupDatabase::IntegrityFault() const {
  Statement stmt;
  // The argument 1 stops the check at its first finding. A sound file gives a single row holding
  // "ok".
  int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, stmt.out(), nullptr);
  std::string found;
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
      if (found.empty()) found = ColumnValue(stmt.get(), 0).AsText();
  }
  // One test covers both stages: a failed prepare leaves its own code, and a loop that ran to the
  // end leaves SQLITE_DONE.
  if (rc != SQLITE_OK && rc != SQLITE_DONE) return FaultOf(db_, rc);
  if (found == "ok") return {};
  // SQLite's finding is English; it stays in brackets for whoever repairs the file.
  return "de database is beschadigd (" + found + ")";
}

LookupDatabase::~LookupDatabase() { sqlite3_close_v2(db_); }

void LookupDatabase::Fail(std::string_view fault) const {
  throw EDatabaseError("Database " + fileName_ + ": " + std::string(fault));
}

// Call this before any other use of the connection, because FaultOf may take its words from
// SQLite's last error.
void LookupDatabase::FailSqlite(std::string_view what, int code) const {
  Fail(std::string(what) + ": " + FaultOf(db_, code));
}

int LookupDatabase::Authorize(void* self, int action, const char* tabel, const char* kolom,
                              const char*, const char*) {
  auto* db = static_cast<const LookupDatabase*>(self);
  if (!db->checking_) return SQLITE_OK;
  // A table that is used without taking a value from it, as in SELECT count(*), is reported with
  // an empty column name, so such pairs can be in the list.
  if (action == SQLITE_READ && db->reads_ != nullptr && tabel != nullptr && kolom != nullptr)
    db->reads_->emplace_back(tabel, kolom);
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    default:
      // The denial makes the prepare fail with a general authorization error; this flag lets the
      // caller recognise it and give its own message.
      db->refused_ = true;
      return SQLITE_DENY;
  }
}

// Prepares and checks the statement, binds its parameters, then collects the rows. Nothing is
// stepped until all the checks have passed.
DbRows LookupDatabase::Query(std::string_view sql, const std::vector<DbValue>& parameters) const {
  Statement stmt;
  const char* tail = nullptr;
  checking_ = true;
  refused_ = false;
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), stmt.out(), &tail);
  // Kept before the rest of the text is prepared, as that may set refused_ too. In "SELECT 1; DROP
  // TABLE t" the first statement is fine, and the message should be that there is more than one.
  bool refused = refused_;
  bool more = false;
  if (rc == SQLITE_OK && stmt.get()) {
    // Whatever follows the first statement must be blanks, comments or semicolons only.
    Statement next;
    const char* end = sql.data() + sql.size();
    int rcNext = sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), next.out(), nullptr);
    // A remainder that cannot be prepared is also more than blanks, so an error counts the same as
    // a second statement.
    more = rcNext != SQLITE_OK || next.get() != nullptr;
  }
  checking_ = false;
  // Tested before rc, since a refusal is an error code as well and would otherwise be reported in
  // general words. The readonly test is a second guard beside the authorizer.
  if (refused || (rc == SQLITE_OK && stmt.get() && !sqlite3_stmt_readonly(stmt.get())))
    Fail("alleen een leesopdracht (SELECT) is toegestaan");
  if (rc != SQLITE_OK) FailSqlite("opdracht niet uitvoerbaar", rc);
  if (!stmt.get()) Fail("de opdracht is leeg");
  if (more) Fail("een opdracht mag maar \xE9\xE9n SQL-opdracht bevatten");

  // SQLite numbers names by first appearance, and a repeated name shares one index. In "a = :V2
  // AND b = :V1" index 1 is :V2 and gets parameters[1]. Values that the statement does not name
  // are left unused.
  int count = sqlite3_bind_parameter_count(stmt.get());
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt.get(), i);
    size_t n = ParameterNumber(name);
    if (n == 0) Fail(std::string("onbekende parameter ") + (name ? name : "?") + " in de opdracht");
    if (n > parameters.size())
      Fail(std::string("geen waarde voor parameter ") + name + " in de opdracht");
    const DbValue& v = parameters[n - 1];
    switch (v.kind()) {
      case DbValue::Kind::Null:
        rc = sqlite3_bind_null(stmt.get(), i);
        break;
      case DbValue::Kind::Integer:
        rc = sqlite3_bind_int64(stmt.get(), i, v.AsInteger());
        break;
      case DbValue::Kind::Real: {
        // Raises for a number that is not finite, before anything is bound.
        double f = v.AsFloat();
        rc = sqlite3_bind_double(stmt.get(), i, f);
        break;
      }
      case DbValue::Kind::Text: {
        std::string text = v.AsText();
        // TRANSIENT makes SQLite take its own copy; the local text is gone before the first step.
        rc = sqlite3_bind_text64(stmt.get(), i, text.data(), text.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
        break;
      }
    }
    if (rc != SQLITE_OK) FailSqlite("parameter niet te binden", rc);
  }

  DbRows result;
  // The names are taken before the first step, so a result without rows still has its columns.
  int columns = sqlite3_column_count(stmt.get());
  for (int i = 0; i < columns; ++i) {
    const char* name = sqlite3_column_name(stmt.get(), i);
    result.columns.emplace_back(name ? name : "");
  }
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
    result.rows.push_back(RowValues(stmt.get()));
  // The loop also ends on an error; the rows read so far are then dropped with the exception.
  if (rc != SQLITE_DONE) FailSqlite("opdracht mislukt", rc);
  return result;
}

// Preparing is enough to get the list: SQLite calls Authorize for each column while it compiles
// the statement. The statement is not stepped, so its parameters need no values.
std::vector<std::pair<std::string, std::string>> LookupDatabase::ReadColumns(
    std::string_view sql) const {
  std::vector<std::pair<std::string, std::string>> reads;
  Statement stmt;
  checking_ = true;
  refused_ = false;
  reads_ = &reads;
  const int rc =
      sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), stmt.out(), nullptr);
  checking_ = false;
  // Points at a local list, so it must be cleared before any return or raise; a later prepare
  // would otherwise write into a list that is gone.
  reads_ = nullptr;
  if (refused_ || (rc == SQLITE_OK && stmt.get() && !sqlite3_stmt_readonly(stmt.get())))
    Fail("alleen een leesopdracht (SELECT) is toegestaan");
  if (rc != SQLITE_OK) FailSqlite("opdracht niet uitvoerbaar", rc);
  return reads;
}

std::vector<std::string> LookupDatabase::TableNames() const {
  Statement stmt;
  // The underscore is escaped because LIKE takes a bare one for any character: a user's table
  // "sqlitex" would then be left out along with SQLite's own "sqlite_" tables.
  int rc = sqlite3_prepare_v2(db_,
                              "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT "
                              "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                              -1, stmt.out(), nullptr);
  if (rc != SQLITE_OK) FailSqlite("lijst van tabellen niet te lezen", rc);
  std::vector<std::string> names;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
    names.push_back(ColumnValue(stmt.get(), 0).AsText());
  if (rc != SQLITE_DONE) FailSqlite("lijst van tabellen niet te lezen", rc);
  return names;
}

// Finds the database's own spelling of the name, reads the field list, then reads the records with
// those fields named in that order, so that position i in a record belongs to fields[i].
DbTable LookupDatabase::ReadTable(std::string_view tableName) const {
  std::vector<std::string> names = TableNames();
  int index = IndexOfName(names, tableName);
  if (index < 0) Fail("tabel " + Quoted(tableName) + " niet gevonden");

  DbTable table;
  table.name = names[index];
  std::string what = "tabel " + Quoted(table.name) + " niet te lezen";

  // The field list through a bound name.
  {
    Statement stmt;
    int rc = sqlite3_prepare_v2(db_, "SELECT name, type FROM pragma_table_info(?1) ORDER BY cid",
                                -1, stmt.out(), nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_bind_text64(stmt.get(), 1, table.name.data(), table.name.size(),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) FailSqlite(what, rc);
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      DbTable::Field field;
      field.name = ColumnValue(stmt.get(), 0).AsText();
      field.declaredType = ColumnValue(stmt.get(), 1).AsText();
      field.affinity = AffinityOf(field.declaredType);
      table.fields.push_back(std::move(field));
    }
    if (rc != SQLITE_DONE) FailSqlite(what, rc);
  }

  // Names cannot be bound: the text holds the database's own spellings of the table and its
  // fields, quoted as identifiers, so no name from outside ever reaches the SQL text. Naming
  // the fields keeps the values in the order of the field list.
  std::string columns;
  // Fields id and a"b give the list "id", "a""b".
  for (const DbTable::Field& field : table.fields)
    columns += (columns.empty() ? "" : ", ") + Identifier(field.name);
  if (columns.empty()) Fail(what);
  std::string select = "SELECT " + columns + " FROM " + Identifier(table.name);
  Statement stmt;
  int rc = sqlite3_prepare_v2(db_, (select + " ORDER BY rowid").c_str(), -1, stmt.out(), nullptr);
  // Any failure leads to the second try, not just a missing rowid; a real fault fails again there
  // and is reported from that attempt.
  if (rc != SQLITE_OK) {
    // A table without rowid is read in the order of its key.
    stmt.reset();
    rc = sqlite3_prepare_v2(db_, select.c_str(), -1, stmt.out(), nullptr);
  }
  if (rc != SQLITE_OK) FailSqlite(what, rc);
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
    table.records.push_back(RowValues(stmt.get()));
  if (rc != SQLITE_DONE) FailSqlite(what, rc);
  return table;
}

// --- the component's database ------------------------------------------------------------------

namespace {
// Null until a database is set. Whoever owns the object must set another one, or null, before
// destroying it. Neither variable is guarded by a lock.
LookupDatabase* current_database = nullptr;
uint32_t current_generation = 0;
}  // namespace

LookupDatabase* CurrentLookupDatabase() { return current_database; }

void SetCurrentLookupDatabase(LookupDatabase* database) {
  current_database = database;
  // Counted even when the same pointer is set again: a new database can lie at the address of a
  // destroyed one, so comparing pointers would not show the change.
  ++current_generation;
}

uint32_t CurrentLookupDatabaseGeneration() { return current_generation; }

}  // namespace input
