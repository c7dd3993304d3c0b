// The help window: the help lines of the current question or of its page, chosen with two radio
// buttons. It grows with the number of lines and stays on top of the input window.
#pragma once

#include <QDialog>
#include <QStringList>

#include "base/forms/lxform.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace input {

class TVraag;

// Help texts as the window shows them: the lines of one hand-broken paragraph joined, so that the
// window wraps them to its width; an empty line stays between paragraphs.
QStringList HelpAlineas(const QStringList& regels);

class TlxFrmHelp : public forms::TLxForm<QDialog> {
 public:
  explicit TlxFrmHelp(QWidget* owner = nullptr);

  // Fills the window for the question (with "Vraag" ticked) or its page; nothing without one.
  void ToonToelichting(TVraag* vraag);
  // The question shown last; the radio buttons refill for it.
  TVraag* Vraag() const { return vraag_; }
  // Forgets the question (it is about to go).
  void Vergeet() { vraag_ = nullptr; }

  QPlainTextEdit* MemHelp;
  QRadioButton* RbVraag;
  QRadioButton* RbVragenblok;
  QPushButton* BtnSluiten;

 private:
  TVraag* vraag_ = nullptr;  // not owned
};

}  // namespace input
