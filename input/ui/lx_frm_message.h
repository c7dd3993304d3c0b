// The input component's own message box: a bold text, one of three icons and a choice of
// buttons by code, laid out around the text. A message that offers to go on calculating counts
// down from 15 and answers Ja by itself.
#pragma once

#include <QDialog>
#include <string>

#include "base/forms/lxform.h"

class QLabel;
class QPushButton;
class QTimer;

namespace input {

class TlxFrmMessage : public forms::TLxForm<QDialog> {
 public:
  // Button codes of Vul.
  enum {
    kOkAnnuleren = 1,
    kJaNeeAnnuleren = 2,
    kJaNee = 3,
    kOk = 4,
    kOkOpslaanAls = 5,
    kJaAnnuleren = 6,
    kJaOpslaanAlsAnnuleren = 7
  };
  // Icon codes of Vul; any other shows none.
  enum { kIconFout = 1, kIconVraag = 2, kIconInfo = 3 };

  explicit TlxFrmMessage(QWidget* owner = nullptr);

  // Prepares the box; Name is not used. Line breaks in Text are carriage returns.
  void Vul(const std::string& Text, const std::string& Caption, const std::string& Name,
           int Buttons, int Icon);
  // Shows it modally through the message service and gives the modal result. An unattended run
  // and a test without a scripted answer get BtnJa's result.
  int ShowModal();

  // One tick of the countdown (the timer calls it every second while it runs).
  void TmrRekenenTimer();
  bool AftellenActief() const;
  int Teller() const { return teller_; }

  QLabel* LblMessage;
  QLabel* ImgFout;
  QLabel* ImgVraag;
  QLabel* ImgInfo;
  QPushButton* BtnJa;
  QPushButton* BtnNee;
  QPushButton* BtnOpslaanAls;
  QPushButton* BtnAnnuleren;
  QTimer* TmrRekenen;

  // The modal result each button gives.
  int ResultOf(const QPushButton* button) const;

  void done(int result) override;
  // Escape and the close box answer as Annuleren.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Schik(int icon_height);

  std::string text_;
  int jaResult_ = 6;
  int teller_ = 0;
};

}  // namespace input
