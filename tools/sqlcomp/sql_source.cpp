/*
 * Runs SQL text on a database in memory and returns that database as the bytes of a file. Compile
 * converts the whole text first, then prepares and steps one statement after another, moving on by
 * the tail SQLite gives back. The first fault throws, and the message of a failing statement
 * carries a line counted in the converted text. CompileFile adds the reading and writing around
 * it.
 */
#include "tools/sqlcomp/sql_source.h"

#include <sqlite3.h>

#include <algorithm>

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"

namespace sqlcomp {

namespace {

[[noreturn]] void Fail(size_t line, const std::string& what) {
  throw rtl::Exception("line " + std::to_string(line) + ": " + what);
}

// The source as Windows-1252, line by line so that a fault names its line. Line ends stay, so
// byte offsets into the result give the same line numbers.
std::string ToCp1252(std::string_view utf8) {
  // A byte-order mark is dropped, or it would stand before the first statement.
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  std::string out;
  out.reserve(utf8.size());
  size_t line = 1;
  for (size_t start = 0; start < utf8.size(); ++line) {
    size_t end = utf8.find('\n', start);
    // One past the line end, so the line end is converted along with its line.
    end = end == utf8.npos ? utf8.size() : end + 1;
    std::string_view text = utf8.substr(start, end - start);
    if (text.find('\0') != text.npos) Fail(line, "NUL byte in the source");
    try {
      out += rtl::Utf8ToCp1252(text);
    } catch (const rtl::EEncodingError&) {
      Fail(line, "invalid UTF-8 or a character outside Windows-1252");
    }
    start = end;
  }
  return out;
}

// Where the statement at p really begins: past blanks and comments.
const char* SkipBlanksAndComments(const char* p, const char* end) {
  while (p < end) {
    if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\f' || *p == '\v') {
      ++p;
    } else if (end - p >= 2 && p[0] == '-' && p[1] == '-') {
      // Stops on the line end itself, which the next round skips as a blank.
      p = std::find(p, end, '\n');
    } else if (end - p >= 2 && p[0] == '/' && p[1] == '*') {
      const char* close = std::search(p + 2, end, "*/", "*/" + 2);
      // A block comment left open runs to the end of the text.
      p = close == end ? end : close + 2;
    } else {
      break;
    }
  }
  return p;
}

class Database {
 public:
  Database() {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
      throw rtl::Exception("cannot create a database in memory");
  }
  ~Database() { sqlite3_close_v2(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  sqlite3* get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace

std::string Compile(std::string_view utf8Source) {
  const std::string sql = ToCp1252(utf8Source);
  auto lineAt = [&sql](const char* p) {
    return 1 + static_cast<size_t>(std::count(sql.data(), p, '\n'));
  };

  Database db;
  sqlite3_exec(db.get(), "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  const char* end = sql.data() + sql.size();
  const char* p = sql.data();
  while (p < end) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // Used for messages only; without it a fault would be put at the comment above the statement.
    const char* start = SkipBlanksAndComments(p, end);
    int rc = sqlite3_prepare_v2(db.get(), p, static_cast<int>(end - p), &stmt, &tail);
    if (rc != SQLITE_OK) {
      // SQLite gives a negative offset when the error has no place in the text.
      int offset = sqlite3_error_offset(db.get());
      Fail(lineAt(offset >= 0 ? p + offset : start), sqlite3_errmsg(db.get()));
    }
    if (!stmt) break;  // only blanks and comments were left
    // Rows of a SELECT are stepped through and dropped.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
      // Copied before the statement is finalized, as later calls may replace SQLite's message.
      std::string message = sqlite3_errmsg(db.get());
      sqlite3_finalize(stmt);
      Fail(lineAt(start), message);
    }
    sqlite3_finalize(stmt);
    p = tail;
  }

  sqlite3_stmt* count = nullptr;
  int tables = 0;
  if (sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", -1,
                         &count, nullptr) == SQLITE_OK &&
      sqlite3_step(count) == SQLITE_ROW)
    tables = sqlite3_column_int(count, 0);
  sqlite3_finalize(count);
  if (tables == 0) throw rtl::Exception("the source makes no table");

  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db.get(), "main", &size, 0);
  if (!bytes) throw rtl::Exception("cannot write the database out of memory");
  // Copied, because the buffer is SQLite's and must go back through sqlite3_free.
  std::string result(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  sqlite3_free(bytes);
  return result;
}

void CompileFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::string text = rtl::ReadFileBytes(rtl::FromPath(source));
  // Compile finishes before the save starts, so a faulty source never touches the target.
  rtl::SaveFileAtomic(rtl::FromPath(target), Compile(text));
}

}  // namespace sqlcomp
