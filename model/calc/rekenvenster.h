// The progress window of a calculation run: the lines of every step and every error, the run's
// cancel and error flags, and the button that cancels the run or closes the window.
//
// The window's state lives here, in plain C++, so that the same run works with and without a
// display. What shows it is a TRekenVensterWeergave: a Qt window when the host has a display
// and the library may show windows, otherwise the message service's progress display, which
// shows nothing and never waits.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace dzm {

class TFrmRekenVenster;

// What shows the progress window. The base class shows nothing.
class TRekenVensterWeergave {
 public:
  virtual ~TRekenVensterWeergave() = default;
  // Called once, when the window takes this view.
  virtual void Koppel(TFrmRekenVenster* venster) { venster_ = venster; }
  // Whether a person sees the window and can press its button; only then may the run wait.
  virtual bool Interactief() const { return false; }
  virtual void Bijwerken() {}        // labels, button, visibility or progress changed
  virtual void RegelToegevoegd() {}  // a line was added to the list and selected
  virtual void LijstGewist() {}
  virtual void VerwerkBerichten() {}                     // let the window and the user act
  virtual void WachtOpBericht() { VerwerkBerichten(); }  // the same, sleeping until an event
  virtual void ZetCursorPijl() {}                        // the window's own cursor
  virtual void ZetSchermCursorStandaard() {}
  virtual void Pauzeer() {}  // a short pause before the window goes, without processing events

 protected:
  TFrmRekenVenster* venster_ = nullptr;
};

class TFrmRekenVenster {
 public:
  explicit TFrmRekenVenster(std::unique_ptr<TRekenVensterWeergave> weergave);
  ~TFrmRekenVenster();
  TFrmRekenVenster(const TFrmRekenVenster&) = delete;
  TFrmRekenVenster& operator=(const TFrmRekenVenster&) = delete;

  static constexpr const char* kCaption = "Rekenen";

  // Flags of the run.
  bool Afgebroken = false;      // the user cancelled
  bool Wachten = false;         // the run's end waits for the user
  bool FoutOpgetreden = false;  // an error line was added

  // What the window shows.
  const std::vector<std::string>& LstVoortgang() const { return regels_; }
  const std::string& LblNaam() const { return lblNaam_; }
  const std::string& LblVersie() const { return lblVersie_; }
  const std::string& LblNaamInv() const { return lblNaamInv_; }
  bool BtnSluitenZichtbaar() const { return knopZichtbaar_; }
  const std::string& BtnSluitenTekst() const { return knopTekst_; }
  bool Zichtbaar() const { return zichtbaar_; }
  int Voortgang() const { return voortgang_; }
  bool Interactief() const { return weergave_->Interactief(); }

  void Meld(const std::string& regel);
  void MeldFout(const std::string& regel);
  void WisVoortgang();
  void ZetNaamVersie(const std::string& naam, const std::string& versie);
  void ZetNaamInv(const std::string& naam);
  void ZetKnop(bool zichtbaar, const std::string& tekst);
  void ZetZichtbaar(bool zichtbaar);
  void ZetVoortgang(int pct);  // 0 to 100
  void ZetCursorPijl() { weergave_->ZetCursorPijl(); }
  void ZetSchermCursorStandaard() { weergave_->ZetSchermCursorStandaard(); }
  void Pauzeer() { weergave_->Pauzeer(); }

  // Processes pending window messages (the cancel button is handled during this call).
  void VerwerkBerichten() { weergave_->VerwerkBerichten(); }
  void WachtOpBericht() { weergave_->WachtOpBericht(); }

  void BtnSluitenClick();
  // Whether the window may close now; asking clears Wachten.
  bool FormCloseQuery();

 private:
  std::unique_ptr<TRekenVensterWeergave> weergave_;
  std::vector<std::string> regels_;
  std::string lblNaam_, lblVersie_, lblNaamInv_;
  bool knopZichtbaar_ = false;
  std::string knopTekst_ = "Sluiten";
  bool zichtbaar_ = false;
  int voortgang_ = 0;
};

// A view over the current message service's progress display: shows nothing a person must
// answer and never waits. A cancel asked of the display presses the button while it reads
// "Annuleer".
std::unique_ptr<TRekenVensterWeergave> MaakStilleWeergave();

}  // namespace dzm
