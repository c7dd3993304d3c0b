// The loading bar of a report run: what is being read or built and how far it has come. Every
// long operation of the report tells it through TVoortgang; in an automatic run it shows nothing.
#pragma once

#include <QDialog>
#include <chrono>

#include "base/forms/lxform.h"
#include "report/engine/voortgang.h"

class QLabel;
class QProgressBar;

namespace report {

class TFrmLoading : public forms::TLxForm<QDialog>, public TVoortgang {
 public:
  explicit TFrmLoading(QWidget* owner = nullptr);

  // Silent: nothing is shown (an automatic run).
  void ZetStil(bool stil) { stil_ = stil; }
  bool Stil() const { return stil_; }

  // Empty texts leave the shown ones; the window shows and lets pending events run.
  void ToonVoortgang(const std::string& caption, const std::string& onderdeel,
                     const std::string& naam, int percentage) override;
  void Sluit() override;

  QLabel* LblOnderdeel;
  QLabel* LblName;
  QLabel* LblVoortgang;
  QProgressBar* GgeLoad;

 private:
  static constexpr std::chrono::milliseconds kInterval{40};
  bool stil_ = false;
  std::chrono::steady_clock::time_point getoond_;
};

}  // namespace report
