// One print job on the application's printer. The pages are drawn into a PDF file with the
// printer's page layout and resolution: the file the user chose in the print dialog, or a
// temporary file that is handed to the printer's queue at the end. The application's printer
// itself is never drawn on, so a job that fails leaves it ready for the next.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>
#include <memory>
#include <string>
#include <vector>

#include "base/print/afdruk_systeem.h"

namespace forms {

class TPrintOpdracht {
 public:
  // `instellingen`: the printer whose settings the job takes; `titel`: the job's name.
  TPrintOpdracht(const QPrinter& instellingen, std::string titel);
  ~TPrintOpdracht();
  TPrintOpdracht(const TPrintOpdracht&) = delete;
  TPrintOpdracht& operator=(const TPrintOpdracht&) = delete;

  // Starts the job with its first page; the painter draws in the printer's pixels from the
  // printable area's corner. Raises rtl::Exception with a message that names the printer when
  // the print system says the printer takes no jobs (before anything is drawn) or the job
  // cannot start.
  QPainter& Begin();
  // The job's device, with the printer's page layout and resolution (valid after Begin).
  QPrinter& Apparaat() { return *apparaat_; }
  // Raises rtl::Exception when the next page cannot be started.
  void NieuwePagina();
  // Finishes the pages and hands the job to the printer. Raises rtl::Exception, with the
  // printer's name and the reason the print system gives, when it did not reach the printer.
  // Tells where a job printed to a file went, and that a job waits on a stopped printer.
  void Einde();
  // Throws the job away; never raises.
  void Afbreken();
  bool Actief() const { return painter_ != nullptr; }

  // The printer or file the job goes to, as messages name it.
  const std::string& Naam() const { return naam_; }
  // The options the job is handed over with: the paper, and the sides for duplex printing; never
  // the pages or copies, which the program prints itself.
  static std::vector<TAfdrukOptie> Opties(const QPrinter& printer);

 private:
  void Sluit();

  const QPrinter& instellingen_;
  std::string titel_;
  std::string naam_;
  std::string printer_naam_;  // empty when the job goes to a file
  std::string gestopt_;       // what to tell of the job on a stopped printer
  std::unique_ptr<QTemporaryFile> tijdelijk_;
  std::unique_ptr<QPrinter> apparaat_;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace forms
