// The batch window of an unattended run: the lines of the set being read, in a fixed-pitch font.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "base/forms/lxform.h"

class QListWidget;
class QPushButton;

namespace input {

class TlxFrmAutoVimano : public forms::TLxForm<QDialog> {
 public:
  explicit TlxFrmAutoVimano(QWidget* owner = nullptr);

  void VoegRegelToe(const std::string& regel);
  void WisRegels();
  std::vector<std::string> Regels() const;

  QListWidget* LstRegels;
  // Closes the window (modal result 2); the run does not ask for it.
  QPushButton* BtnAnnuleer;

 private:
  bool scroll_gevraagd_ = false;
};

}  // namespace input
