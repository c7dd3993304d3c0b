// Where printed report pages go. The engine prints on these through Canvas only; the Qt side
// implements them (recorded preview pages, a printer, a PDF file).
#pragma once

#include "report/engine/canvas.h"

namespace report {

// The preview page store as the report prints into it: the canvas of the page being recorded
// and the step to the next page of the open document.
class TPaginaOpslag {
 public:
  virtual ~TPaginaOpslag() = default;
  // The canvas of the current page; valid until the next page is started or the document ends.
  virtual Canvas& PaginaCanvas() = 0;
  // Ends the current page and starts the next; the page count grows by one.
  virtual void NieuwePagina() = 0;
};

// A device that prints a document page by page: a printer or a PDF writer.
class TAfdrukApparaat {
 public:
  virtual ~TAfdrukApparaat() = default;
  // Starts the document with its first page open. Raises rtl::Exception when it cannot start.
  virtual void BeginDoc() = 0;
  // The canvas of the open page, in design pixels; valid until the next page or the end.
  virtual Canvas& PaginaCanvas() = 0;
  virtual void NieuwePagina() = 0;
  // Finishes the document. Raises rtl::Exception when it could not be written whole.
  virtual void EndDoc() = 0;
  // Ends a document that failed half-way and throws away what it wrote; never raises.
  virtual void Afbreken() = 0;
  // From BeginDoc until EndDoc or Afbreken.
  virtual bool Printing() const = 0;
};

}  // namespace report
