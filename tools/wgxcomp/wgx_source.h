// Compiles the readable source of a question program into its ".wgx" stream.
//
// The source is the XML that LoadCompositeFromXml reads with TProgramma as the root class, in
// Windows-1252, with comments and without any number written by hand: questions are named as
//   [[PAGE CODE]]         the program-wide number (list position + number of pages), for
//                         calculation, lookup and query texts;
//   [[#PAGE CODE]]        the list position (the question's object id), for OIDVraag and "@";
//   [[%PAGE CODE LABEL]]  the object id of the test with that Label in the question's LTest.
// The compiler removes the comments, resolves the names, gives pages and questions their
// position and tests their place in LTest as object id, and refuses, naming the source line:
// an unknown name (question, test label, class, property), a code that is empty, longer than 8
// characters or twice on a page, a reference to a later question, an asked block without
// default or allowed answers, a suppressed or display block whose default is outside its
// allowed answers, a command text that does not end as its kind must, a lookup that does not
// run against the database, and pages other than the model's in its order.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/rtl/errors.h"

namespace input {
class LookupDatabase;
class TProgramma;
}  // namespace input

namespace wgxcomp {

// A fault of the source; the message reads "line N: ..." (line 0: the whole source).
class SourceError : public rtl::Exception {
 public:
  SourceError(int line, const std::string& text);
  int Line() const { return line_; }

 private:
  int line_;
};

// The pages the model's job reader knows, in its order, then the alternatives page; a closing
// page with one end-marker question follows them.
const std::vector<std::string>& ModelPages();

struct Resolved {
  std::string xml;    // the text LoadCompositeFromXml reads
  int pages = 0;      // pages, the closing page included
  int questions = 0;  // questions, the end marker included
};

// Removes the comments, resolves names and ids and checks the source. The lookups are checked
// against `database` when one is given. SourceError on the first fault.
Resolved Resolve(std::string_view source, const input::LookupDatabase* database);

// Resolve, then: the program as authored (loaded without Loaded) checked, written to `target`
// atomically, read back and finished with Loaded while the database is open, and compared with
// the source loaded through LoadCompositeFromXml, and every lookup run through the engine. A
// program refused there has its file removed.
void CompileFile(const std::filesystem::path& source, const std::filesystem::path& database,
                 const std::filesystem::path& target);

// A ".wgx" program read, given the lookup database (not owned; none leaves the component's
// current one) and finished with Loaded, as the input window loads it.
std::unique_ptr<input::TProgramma> LoadWgx(const std::filesystem::path& file,
                                           input::LookupDatabase* database);

// A ".wgx" program read, given the lookup database (not owned; none leaves the component's
// current one) and finished with Loaded, as the input window loads it.
std::unique_ptr<input::TProgramma> LoadWgx(const std::filesystem::path& file,
                                           input::LookupDatabase* database);

// The version text of a program: the first of its help texts, from the first, whose first
// point has a digit directly before and after it; empty when none has.
std::string ProgrammaVersie(const input::TProgramma& programma);

}  // namespace wgxcomp
