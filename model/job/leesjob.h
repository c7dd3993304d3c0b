// The job reader: reads the answers of one calculation set from its job file (lines of page,
// question number and value separated by TABs, ending in "*EOD") and builds the model from them.
//
// The line loop is here; the pages and their answers are read by SelectPagina and the model is
// built by InitObjecten. Until those read anything, a job builds no model root.
#pragma once

#include <string>
#include <vector>

namespace dzm {

class TLeesjob {
 public:
  // The lines of the job file the run has opened.
  explicit TLeesjob(std::vector<std::string> regels);
  virtual ~TLeesjob();
  TLeesjob(const TLeesjob&) = delete;
  TLeesjob& operator=(const TLeesjob&) = delete;

  std::string Naam;  // set name: the job file's name without folder and extension

  // Answers the run needs for the output set's part headers.
  std::string ProgrammaOfDeel;  // whole program or part: "DEEL" means a part
  std::string Deelprogramma;    // which part: "VOED", "HUIS", "ARBEID", "DZM"

  // Reads the job and builds the model; true exactly when the line that ended the reading (the
  // first line without a TAB, the end of the file included) holds "*EOD".
  virtual bool LeesJob();

 protected:
  // One answer line: the page and question number without blanks, the value trimmed.
  virtual void SelectPagina(const std::string& pagina, const std::string& vraagnummer,
                            const std::string& waarde);
  // Builds the model objects from the answers read; runs whether the file ended properly or not.
  virtual void InitObjecten();

 private:
  std::vector<std::string> regels_;
};

}  // namespace dzm
