/*
 * Keeps the progress window's lines, labels and button, and notifies the attached view after
 * changing them; the view reads the new values back through the window's getters. A cancel travels
 * the other way: the view notices it while the run processes messages and presses the button,
 * which only sets flags that the run reads later.
 */
#include "model/calc/rekenvenster.h"

#include <algorithm>

#include "base/rtl/messages.h"

namespace dzm {

// A null view is replaced by the base view, so the other methods can call weergave_ unchecked.
TFrmRekenVenster::TFrmRekenVenster(std::unique_ptr<TRekenVensterWeergave> weergave)
    : weergave_(weergave ? std::move(weergave) : std::make_unique<TRekenVensterWeergave>()) {
  weergave_->Koppel(this);
}

TFrmRekenVenster::~TFrmRekenVenster() = default;

void TFrmRekenVenster::Meld(const std::string& regel) {
  regels_.push_back(regel);
  weergave_->RegelToegevoegd();
}

// The flag is set after the view has been told of the line, and WisVoortgang does not clear it.
void TFrmRekenVenster::MeldFout(const std::string& regel) {
  Meld(regel);
  FoutOpgetreden = true;
}

void TFrmRekenVenster::WisVoortgang() {
  regels_.clear();
  weergave_->LijstGewist();
}

void TFrmRekenVenster::ZetNaamVersie(const std::string& naam, const std::string& versie) {
  lblNaam_ = naam;
  lblVersie_ = versie;
  weergave_->Bijwerken();
  VerwerkBerichten();
}

void TFrmRekenVenster::ZetNaamInv(const std::string& naam) {
  lblNaamInv_ = naam;
  weergave_->Bijwerken();
}

void TFrmRekenVenster::ZetKnop(bool zichtbaar, const std::string& tekst) {
  knopZichtbaar_ = zichtbaar;
  knopTekst_ = tekst;
  weergave_->Bijwerken();
}

void TFrmRekenVenster::ZetZichtbaar(bool zichtbaar) {
  zichtbaar_ = zichtbaar;
  weergave_->Bijwerken();
}

void TFrmRekenVenster::ZetVoortgang(int pct) {
  voortgang_ = std::clamp(pct, 0, 100);
  weergave_->Bijwerken();
}

// The first letter of the caption, in either case, decides: "Annuleer" cancels, "Sluiten" ends the
// waiting, and an empty or other caption adds an error line.
void TFrmRekenVenster::BtnSluitenClick() {
  char c = knopTekst_.empty() ? '\0' : knopTekst_[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'A') {
    Wachten = true;
    Afgebroken = true;
  } else if (c == 'S') {
    Wachten = false;
  } else {
    MeldFout("Tekst op knop heeft geen betekenis");
  }
}

bool TFrmRekenVenster::FormCloseQuery() {
  bool mag = Wachten;
  Wachten = false;
  return mag;
}

namespace {

class TStilleWeergave : public TRekenVensterWeergave {
 public:
  void Koppel(TFrmRekenVenster* venster) override {
    // The base call stores venster_, which the other overrides use without a check.
    TRekenVensterWeergave::Koppel(venster);
    display_ = rtl::Messages().StartProgress(TFrmRekenVenster::kCaption, 100, true);
  }
  void Bijwerken() override { display_->SetPosition(venster_->Voortgang()); }
  // back() needs a non-empty list; Meld adds the line before it calls this.
  void RegelToegevoegd() override { display_->SetText(venster_->LstVoortgang().back()); }
  void VerwerkBerichten() override {
    // A cancel counts once, and only while the button offers it, as a click would.
    if (!cancelHandled_ && display_->CancelRequested() && venster_->BtnSluitenZichtbaar()) {
      const std::string& t = venster_->BtnSluitenTekst();
      if (!t.empty() && (t[0] == 'A' || t[0] == 'a')) {
        cancelHandled_ = true;
        venster_->BtnSluitenClick();
      }
    }
  }

 private:
  std::unique_ptr<rtl::TProgressDisplay> display_;
  bool cancelHandled_ = false;
};

}  // namespace

std::unique_ptr<TRekenVensterWeergave> MaakStilleWeergave() {
  return std::make_unique<TStilleWeergave>();
}

}  // namespace dzm
