// The controls report objects show their texts and pictures with: labels for names, units,
// values and cells; the system-data label (time, date, page number, title); the read-only memo
// for free text and table titles; the picture label.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/engine/graphic.h"
#include "report/engine/rapport_object.h"

namespace report {

// A text label that takes its owner's selection target and drag handling.
class TCustomRapportControl : public TRapportControl {
 public:
  explicit TCustomRapportControl(TRapportControl* owner);

  const std::string& Caption() const { return caption_; }
  virtual void SetCaption(std::string caption) { caption_ = std::move(caption); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool t) { transparent_ = t; }
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool a) { auto_size_ = a; }
  // A caption wider than the label breaks into lines of the label's width, at the page's font,
  // one below the other in rows of kRegelHoogte; the value fields of variables do so.
  bool Afbreken() const { return afbreken_; }
  void SetAfbreken(bool a) { afbreken_ = a; }
  static constexpr int kRegelHoogte = 16;
  // The lines the caption takes in the label's width, measured on `canvas` in the label's font;
  // kept for drawing, so that what is laid out is what prints. One line when it does not break.
  int MeetRegels(Canvas& canvas);
  const std::vector<std::string>& Regels() const { return regels_; }

  // The caption on the surface's output canvas in the rectangle at (x + Left, y + Top): left
  // aligned at its left edge, right aligned ending 3 pixels before its right edge, centred.
  bool Print(int x, int y) override;
  void Paint(Canvas& canvas) override;
  bool DragOver(int sleepSoort) override;

 protected:
  // A right-aligned caption ends this many pixels before the label's right edge.
  int Marge() const { return Alignment() == taRightJustify ? 3 : 0; }
  // Draws the caption into the rectangle as Print does.
  void TekenTekst(Canvas& canvas, int left, int top, int right, int bottom);

 private:
  std::string caption_;
  bool transparent_ = false;
  bool auto_size_ = false;
  bool afbreken_ = false;
  // The lines of the caption and the caption and width they were made for.
  std::vector<std::string> regels_;
  std::string regels_tekst_;
  int regels_breedte_ = -1;
};

class TRapportLabel : public TCustomRapportControl {
 public:
  explicit TRapportLabel(TRapportControl* owner);

  TBrush& Brush() { return brush_; }
  TFrame& Frame() { return frame_; }
  const TFrame& Frame() const { return frame_; }

  bool Print(int x, int y) override;
  // The label, then its frame sides; dotted top and left lines where those sides are off.
  void Paint(Canvas& canvas) override;

 private:
  TBrush brush_;
  TFrame frame_;
};

class TSysDataObject;

// Time (0), date (1), date and time (2), page number (3) or report title (4), with an extra text
// before or after it.
class TSysteemData : public TRapportLabel {
 public:
  explicit TSysteemData(TSysDataObject* owner);

  // Also sets the width to the text's width plus a blank's.
  void SetCaption(std::string caption) override;

  uint8_t Soort() const { return soort_; }
  void SetSoort(uint8_t soort);
  const std::string& Tekst() const { return tekst_; }
  void SetTekst(std::string tekst);
  bool Paginabreed() const { return paginabreed_; }
  void SetPaginabreed(bool p) { paginabreed_ = p; }
  bool TekstNa() const { return tekst_na_; }
  void SetTekstNa(bool t) { tekst_na_ = t; }
  bool GetGrijs() const { return Color() == clBtnFace; }
  void SetGrijs(bool grijs) { SetColor(grijs ? clBtnFace : clWindow); }

  // Computes the caption from the clock, the current page and the layout set's title.
  void BepaalTekst();
  // Page-wide: the object spans the surface; automatic size: the object takes the label's size;
  // otherwise the label takes the object's.
  void Synchroniseer();
  void ReadFromStream(rtl::TReader& reader);
  void WriteToStream(rtl::TWriter& writer) const;
  bool Edit();
  // Computes the text first, so time, date and page are those of the printing.
  bool Print(int x, int y) override;

 private:
  std::string tekst_;
  uint8_t soort_ = 0;
  bool paginabreed_ = false;
  bool tekst_na_ = false;
};

// A read-only memo: free text and table titles.
class TTekst : public TRapportControl {
 public:
  explicit TTekst(TRapportControl* owner);

  std::vector<std::string>& Lines() { return lines_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Paginabreed() const { return paginabreed_; }
  void SetPaginabreed(bool p) { paginabreed_ = p; }
  bool GetGrijs() const { return Color() == clBtnFace; }
  void SetGrijs(bool grijs) { SetColor(grijs ? clBtnFace : clWindow); }

  void ReadFromStream(rtl::TReader& reader);
  void WriteToStream(rtl::TWriter& writer) const;
  bool Edit();
  // Each line in its own row of the height of an "A"; rows below the memo are cut off.
  bool Print(int x, int y) override;
  void Paint(Canvas& canvas) override;
  bool DragOver(int sleepSoort) override;

 private:
  std::vector<std::string> lines_;
  bool paginabreed_ = false;
};

class TGrafObject;

// A picture label: icon (0), bitmap (1) or metafile (2) from a file in the program folder.
class TPlaatje : public TRapportLabel {
 public:
  static constexpr const char* kLogoBestand = "logo5wit.bmp";

  // The logo loads "logo5wit.bmp" from the program folder at once.
  TPlaatje(TRapportControl* owner, bool logo);

  TGraphic& Picture() { return *picture_; }
  const TGraphic& Picture() const { return *picture_; }
  uint8_t Soort() const { return soort_; }
  // The full path of the file.
  const std::string& Bestand() const { return bestand_; }

  // Loads the file; a missing or unreadable one gives a message and an empty picture. The
  // label takes the picture's size. A file the report refused before is said once and not read
  // again, unless the user chose it (`gekozen`).
  void LaadBestand(const std::string& bestand, bool gekozen = false);
  // Lets the user choose a file; nothing chosen leaves the picture as it was.
  void KiesBestand();
  void ReadFromStream(rtl::TReader& reader);
  void WriteToStream(rtl::TWriter& writer) const;
  // The picture at (x, y), scaled to its size.
  bool Print(int x, int y) override;
  void Paint(Canvas& canvas) override;

 private:
  // The message of a picture that cannot be read, the first time the report meets its file.
  void Weiger(const std::string& bestand, const std::string& melding, const std::string& reden,
              bool gekozen);

  std::unique_ptr<TGraphic> picture_;
  std::string bestand_;
  std::string naam_;  // the name without folder that its record holds
  uint8_t soort_ = 1;
};

}  // namespace report
