// The input window as the question engine sees it: the flags and preferences it reads. The Qt
// window implements it; without a window the engine reads a headless one whose flags are off.
#pragma once

#include <cstdint>

class InputWindow {
 public:
  virtual ~InputWindow() = default;

  // Automatic mode: the window processes input sets without the user.
  virtual bool BatchBezig() const = 0;
  // The user changed the set since it was opened or saved.
  virtual bool NieuweSet() const = 0;
  virtual void SetNieuweSet(bool value) = 0;
  // The component's AutoRun: alternatives are evaluated too.
  virtual bool AutoRun() const = 0;

  // Preferences "Nieuwe standaard" and "Nieuwe vraag".
  virtual bool NieuweStandaard() const = 0;
  virtual bool NieuweVraag() const = 0;
  // The attention mask: reason bits that make a changed question an attention question.
  virtual uint16_t Attentie() const = 0;
  // Stores the mask unchanged (the preference boxes follow it).
  virtual void SetAttentie(uint16_t mask) = 0;
};

class HeadlessInputWindow : public InputWindow {
 public:
  bool BatchBezig() const override { return batch_bezig_; }
  void SetBatchBezig(bool value) { batch_bezig_ = value; }
  bool NieuweSet() const override { return nieuwe_set_; }
  void SetNieuweSet(bool value) override { nieuwe_set_ = value; }
  bool AutoRun() const override { return auto_run_; }
  void SetAutoRun(bool value) { auto_run_ = value; }
  bool NieuweStandaard() const override { return nieuwe_standaard_; }
  void SetNieuweStandaard(bool value) { nieuwe_standaard_ = value; }
  bool NieuweVraag() const override { return nieuwe_vraag_; }
  void SetNieuweVraag(bool value) { nieuwe_vraag_ = value; }
  uint16_t Attentie() const override { return attentie_; }
  void SetAttentie(uint16_t mask) override { attentie_ = mask; }

 private:
  bool batch_bezig_ = false;
  bool nieuwe_set_ = false;
  bool auto_run_ = false;
  bool nieuwe_standaard_ = true;
  bool nieuwe_vraag_ = true;
  uint16_t attentie_ = 47;  // as the preferences dialog starts
};

// The current input window; a headless one while none is set.
InputWindow& InvoerScherm();
// Sets the current window (not owned; none goes back to the headless one). Returns the previous.
InputWindow* SetInvoerScherm(InputWindow* window);
// True in automatic mode.
inline bool AutomaticMode() { return InvoerScherm().BatchBezig(); }
