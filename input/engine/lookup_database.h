// The lookup database of the input component: an SQLite file opened read-only. It runs one
// read-only query at a time with its parameters bound, and reads a whole table with its field
// types. Text goes in and out as the bytes the database holds (Windows-1252, like all text in
// memory). Every failure of the database raises EDatabaseError with a Dutch message that names
// the file and the fault.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/rtl/errors.h"

struct sqlite3;

namespace input {

// The file name of the lookup database in its table folder.
inline constexpr char kLookupDatabaseFile[] = "vimano.sqlite";

class EDatabaseError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

// One value of a row or record, as the database stores it.
class DbValue {
 public:
  enum class Kind { Null, Integer, Real, Text };

  DbValue() = default;
  static DbValue Integer(int64_t value);
  static DbValue Real(double value);
  static DbValue Text(std::string bytes);

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  // NULL, or a text of blanks only.
  bool IsEmpty() const;
  // A value AsFloat reads without raising that is not empty.
  bool IsNumber() const;

  // The value as text: empty for NULL, a number in the system's number text.
  std::string AsText() const;
  // The value as a number: 0 for NULL and for empty text. Text that is no number, and a stored
  // number that is not finite, raise EDatabaseError (naming the value; the caller adds where).
  double AsFloat() const;
  // The value as an integer: a real number is rounded (halves to even); raises as AsFloat does
  // and for a number outside the 64-bit range.
  int64_t AsInteger() const;

 private:
  Kind kind_ = Kind::Null;
  int64_t integer_ = 0;
  double real_ = 0;
  std::string text_;
};

// Type affinity of a declared column type, by SQLite's own rules.
enum class DbAffinity { Integer, Real, Numeric, Text, Blob };
DbAffinity AffinityOf(std::string_view declaredType);

// Position of a name in a list of column or field names, without regard to letter case; -1
// when absent.
int IndexOfName(const std::vector<std::string>& names, std::string_view name);

// The rows of a query.
struct DbRows {
  std::vector<std::string> columns;
  std::vector<std::vector<DbValue>> rows;

  int ColumnIndex(std::string_view name) const { return IndexOfName(columns, name); }
};

// A whole table: its name as the database spells it, its fields and its records in rowid order.
struct DbTable {
  struct Field {
    std::string name;
    std::string declaredType;
    DbAffinity affinity = DbAffinity::Blob;
    // An integer field has INTEGER affinity; INTEGER, REAL and NUMERIC fields are numeric.
    bool IsInteger() const { return affinity == DbAffinity::Integer; }
    bool IsNumeric() const {
      return affinity == DbAffinity::Integer || affinity == DbAffinity::Real ||
             affinity == DbAffinity::Numeric;
    }
  };

  std::string name;
  std::vector<Field> fields;
  std::vector<std::vector<DbValue>> records;

  // -1 when the table has no such field.
  int FieldIndex(std::string_view name) const;
};

class LookupDatabase {
 public:
  // Opens the file read-only; it is never created. EDatabaseError when it is missing, is no
  // readable SQLite database or fails SQLite's integrity check (a damaged file).
  explicit LookupDatabase(std::string_view fileName);
  ~LookupDatabase();
  LookupDatabase(const LookupDatabase&) = delete;
  LookupDatabase& operator=(const LookupDatabase&) = delete;

  const std::string& FileName() const { return fileName_; }

  // Runs one read-only statement (SELECT, WITH ... SELECT, VALUES) and gives all its rows.
  // Its parameters are ":V1", ":V2", ... (letter case ignored); ":Vn" is bound to
  // parameters[n - 1], never pasted into the text. Raises EDatabaseError for a syntax error,
  // more than one statement, a statement that is not a plain read, a parameter of another name
  // or without value, and any failure while running.
  DbRows Query(std::string_view sql, const std::vector<DbValue>& parameters) const;

  // The table and column of every value the statement would read, without running it. Raises
  // as Query does for a statement that cannot be prepared or is no plain read.
  std::vector<std::pair<std::string, std::string>> ReadColumns(std::string_view sql) const;

  // The names of the tables, as the database spells them.
  std::vector<std::string> TableNames() const;
  // Reads the table of that name (letter case ignored). Raises EDatabaseError when the database
  // has no such table.
  DbTable ReadTable(std::string_view tableName) const;

 private:
  // Empty when SQLite's integrity check finds the file sound; else the fault in Dutch.
  std::string IntegrityFault() const;
  [[noreturn]] void Fail(std::string_view fault) const;
  [[noreturn]] void FailSqlite(std::string_view what, int code) const;

  std::string fileName_;
  sqlite3* db_ = nullptr;
  // Set while a caller's statement is prepared: the authorizer then allows reading only.
  mutable bool checking_ = false;
  mutable bool refused_ = false;
  // Set while ReadColumns prepares: the authorizer notes each column read.
  mutable std::vector<std::pair<std::string, std::string>>* reads_ = nullptr;
  static int Authorize(void* self, int action, const char*, const char*, const char*, const char*);
};

// The database the component opened for this run ("VIMANO"); question lists without a database
// of their own use it. Not owned. Setting it also makes every question list forget the tables
// and results it read from the previous one.
LookupDatabase* CurrentLookupDatabase();
void SetCurrentLookupDatabase(LookupDatabase* database);
// Changes each time the current database is set.
uint32_t CurrentLookupDatabaseGeneration();

}  // namespace input
