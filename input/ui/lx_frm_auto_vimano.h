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

  // The lines are kept as text; the list shows them only while the window is shown, so that a
  // run without a window spends nothing on rows nobody sees.
  void VoegRegelToe(const std::string& regel);
  void WisRegels();
  const std::vector<std::string>& Regels() const { return regels_; }
  // Hands the lines over and empties the window.
  std::vector<std::string> NeemRegels();

  QListWidget* LstRegels;
  // Closes the window (modal result 2); the run does not ask for it.
  QPushButton* BtnAnnuleer;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Scroll();

  std::vector<std::string> regels_;
  bool scroll_gevraagd_ = false;
};

}  // namespace input
