// One input set of an unattended run: opened, its job file written and the set written back,
// and what came of it. The window opens the set; what counts as read, which files are made and
// why a set fails are decided here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/rtl/file_lock.h"
#include "base/rtl/stringlist.h"
#include "input/engine/lx_set_uitkomst.h"
#include "input/engine/lx_vraag_list.h"

namespace input {

// What opening a set into the question list came to.
struct TSetOpening {
  bool Geopend = false;          // read from its file (not refused, not stopped, not started anew)
  InvoerSetResultaat Lezing;     // what the reading found
  bool WaardenGeleverd = false;  // the host's handler supplied the answers
};

// Whether the name ends in an extension of a file the system writes itself (.job, .qdm, .log,
// .err, .pdf): a set of that name would be overwritten by its own job or results.
bool EigenExtensie(const std::string& naam);

// The jobs of one run with the input set each was made for: a set whose job (and so its
// output set and progress file) is the same file as an earlier one's would overwrite it. A look-up
// costs the same however many jobs the run has made. A caller that records every job it lists
// here may leave the listing's own check of duplicates to it (see VerwerkInvoerSet).
class TJobHerkomst {
 public:
  void Neem(const std::string& job, const std::string& set);
  // The set whose job is the same file as `job`; empty when none.
  std::string SetVan(const std::string& job) const;
  void Wis() { jobs_.clear(); }

 private:
  std::unordered_map<std::string, std::string> jobs_;  // the job as a full path -> its set
};

// Holds the set f and the files made from it (its job, output set, progress file and report)
// for as long as the lock lives: a run of the program that asks for it meanwhile finds it Busy.
// One lock serves every set whose job would be the same file; the lock file is hidden in the
// set's folder.
std::shared_ptr<rtl::FileLock> HoudSetVast(const std::string& f, rtl::FileLock::Result& result);

// Processes the set f: `open` opens it into `list` and evaluates it (an rtl::EFileError from it
// means the set is damaged, any other exception that the set failed); then the job file (f
// with ".job") is written and added to rekensets unless listed (with `herkomst`, which must then
// hold every job of rekensets, it tells whether the job is listed), and the set is written back
// (through a symbolic link to its file), unless its reading skipped lines it would lose or its
// file is read-only for the user. A set whose job an earlier set of `herkomst` made is not
// processed; nor is one where a question took its default for want of an answer and so left
// answers of the set out of the questions asked. A set whose file is no longer the one read
// (another program saved it meanwhile) is neither calculated nor written back; the file is
// looked at before the job is made and last when the set's new copy is on disk, right before
// it would take the file's name.
TSetResultaat VerwerkInvoerSet(const std::string& f, TVraagList& list, rtl::TStringList& rekensets,
                               const std::function<TSetOpening(const std::string&)>& open,
                               const TJobHerkomst* herkomst = nullptr);

// Why the file is no longer the one whose bytes `inhoud` holds (as the program read or wrote
// it): removed, unreadable or changed; empty when it still is, or when there is nothing to
// compare with. The bytes are compared whole: a time or size can stay the same through a save.
// `nu`, when given, receives the file's bytes when they could be read.
std::string NietMeerGelezen(const std::string& bestand,
                            const std::shared_ptr<const std::string>& inhoud,
                            std::shared_ptr<const std::string>* nu = nullptr);

// The log line of a set that was not done; empty when it was.
std::string UitkomstTekst(const TSetResultaat& r);

}  // namespace input
