// The devices a report prints on: a printer (QPrinter, also in PDF mode) and the PDF export
// (QPdfWriter). Both take drawing in design pixels (96 per inch) and map it in the painter's
// transform, once.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <memory>
#include <string>

#include "base/print/print_opdracht.h"
#include "report/engine/uitvoer.h"

class QPainter;
class QPdfWriter;
class QPrinter;

namespace report {

class TQtCanvas;

// The printer of the print dialog and printer set-up. The document is printed in portrait
// orientation with the printable area's corner at design pixel (0, 0), as one job that is handed
// to the printer (or written to the file chosen) at its end. Copies are printed by the report
// one by one, so the printer's own copy count is set to 1.
class TPrinterApparaat : public TAfdrukApparaat {
 public:
  explicit TPrinterApparaat(QPrinter& printer);
  ~TPrinterApparaat() override;

  // Raises rtl::Exception when the printer refuses jobs; nothing is drawn then.
  void BeginDoc() override;
  Canvas& PaginaCanvas() override;
  void NieuwePagina() override;
  // Raises rtl::Exception, naming the printer and the reason, when the job did not reach it.
  void EndDoc() override;
  void Afbreken() override;
  bool Printing() const override { return canvas_ != nullptr; }

 private:
  QPrinter& printer_;
  forms::TPrintOpdracht opdracht_;
  std::unique_ptr<TQtCanvas> canvas_;
};

// The PDF export: A4 pages (794 x 1123 design pixels, 595.3 x 841.9 points) with the report's
// 770 x 1087 page at the printable area's place of the A4 metrics, (12, 18): the page a print
// to a file gives. Fonts embedded. The file is made in memory and saved whole at the end, so a failed export
// leaves no file behind (and an existing file as it was).
class TPdfSchrijver : public TAfdrukApparaat {
 public:
  // The report's page on the paper, in design pixels.
  static constexpr int kBreedte = 770;
  static constexpr int kHoogte = 1087;
  static constexpr int kLinks = 12;
  static constexpr int kBoven = 18;

  // `maker`: the document's creator entry (the component's version text).
  explicit TPdfSchrijver(std::string maker);
  ~TPdfSchrijver() override;

  // The file the next document is saved to.
  const std::string& Filename() const { return filename_; }
  void SetFilename(std::string filename) { filename_ = std::move(filename); }

  void BeginDoc() override;
  Canvas& PaginaCanvas() override;
  void NieuwePagina() override;
  // Saves the file atomically; rtl::EFileError when it cannot be written.
  void EndDoc() override;
  void Afbreken() override;
  bool Printing() const override { return painter_ != nullptr; }

 private:
  void Sluit();

  std::string maker_;
  std::string filename_;
  QByteArray bytes_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TQtCanvas> canvas_;
};

}  // namespace report
