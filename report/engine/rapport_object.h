// Report objects: every item on a report page. They are plain objects, no widgets: a control
// tree with bounds in design pixels that prints itself on the surface's output canvas, paints
// its designer look on a canvas, writes and reads its record in a page stream and gives its
// cells to the text export. The layout editor wraps them for mouse handling.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/rtl/typed_stream.h"
#include "report/engine/canvas.h"

namespace report {

// Positions and sizes of objects in design pixels: what a page can hold. Larger values would
// overflow the drawing arithmetic.
inline constexpr int kMaxMaat = 32767;
// Reads a position or size; one outside 0 to kMaxMaat (-kMaxMaat to kMaxMaat when `negatiefMag`:
// a position off the page's edge) raises rtl::EReadError naming it, as for a damaged layout set.
int LeesMaat(rtl::TReader& reader, const char* naam, bool negatiefMag = false);

class TRapport;
class TRapportObject;
class TRapportPanel;

// Type codes that start a record in a page stream (6 is not used).
enum TRapportObjectType : int {
  roSysData = 1,
  roTekst = 2,
  roVar = 3,
  roMaxTabel = 4,
  roTabVar = 5,
  roLosVarTabel = 7,
  roLogo = 8,
  roBitmap = 9,
  roTabelKolomTabel = 10,
  roKantlijn = 11,
  roContainer = 12,
};

class TRapportControl;

// Who owns a new control: the report surface (an object placed directly on the page) or another
// control (a label in its object, an object in a container or table).
struct TEigenaar {
  TEigenaar(TRapport* r) : rapport(r) {}         // NOLINT: implicit on purpose
  TEigenaar(TRapportControl* c) : control(c) {}  // NOLINT
  TRapport* rapport = nullptr;
  TRapportControl* control = nullptr;
};

// Anything that sits in a report panel: labels, memos, pictures and the panels themselves.
// A control sits in its parent's control list from creation until it is freed or moved; it is
// owned by whoever holds its unique_ptr (usually its owner's component list).
class TRapportControl {
 public:
  explicit TRapportControl(TEigenaar eigenaar);
  virtual ~TRapportControl();
  TRapportControl(const TRapportControl&) = delete;
  TRapportControl& operator=(const TRapportControl&) = delete;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { left_ = v; }
  void SetTop(int v) { top_ = v; }
  void SetWidth(int v) { width_ = v; }
  void SetHeight(int v) { height_ = v; }
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; }

  // The control that owns it; null for an object placed directly on the surface.
  TRapportControl* Owner() const { return owner_; }
  // The panel it sits in; null on the surface or when taken out of its parent.
  TRapportPanel* Parent() const { return parent_; }
  // Moves it to the end of the new parent's controls (null: no parent).
  void SetParent(TRapportPanel* parent);
  // The surface at the top of the owner chain, or null.
  TRapport* Rapport() const;

  // The object that stands for it in selection and mouse handling.
  TRapportObject* SelectieDoel() const { return selectie_doel_; }
  void SetSelectieDoel(TRapportObject* doel) { selectie_doel_ = doel; }

  // Components it owns, freed with it (last first).
  template <class T>
  T* Neem(std::unique_ptr<T> component) {
    T* raw = component.get();
    components_.push_back(std::move(component));
    return raw;
  }
  // Gives up ownership of a component (null when it owns no such component).
  std::unique_ptr<TRapportControl> GeefAf(TRapportControl* component);
  // Frees an owned component.
  void Vrij(TRapportControl* component) { GeefAf(component).reset(); }

  // Draws it on the surface's output canvas. A panel's (x, y) is its own top-left corner; a
  // label's is that of the panel it sits in. The result is ignored by every caller.
  virtual bool Print(int x, int y);
  // Its look in the designer, drawn on a canvas whose origin is its own top-left corner.
  virtual void Paint(Canvas& canvas);
  // Whether a drop from the palette of this drag kind is accepted.
  virtual bool DragOver(int sleepSoort);

 protected:
  // The surface's output canvas, or null when there is none.
  Canvas* OutputCanvas() const;
  // Frees every component (last first); derived destructors call it while they still exist.
  void VrijComponenten();

 private:
  friend class TRapportPanel;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  TColor color_ = clWhite;
  TFont font_;
  TAlignment alignment_ = taLeftJustify;
  TRapport* rapport_ = nullptr;
  TRapportControl* owner_ = nullptr;
  TRapportPanel* parent_ = nullptr;
  TRapportObject* selectie_doel_ = nullptr;
  std::vector<std::unique_ptr<TRapportControl>> components_;
};

// The frame pen of a panel or label: a pen with four side switches.
struct TFrame {
  TPen pen;
  bool draw_top = false;
  bool draw_bottom = false;
  bool draw_left = false;
  bool draw_right = false;
};

class TRapportPanel : public TRapportControl {
 public:
  explicit TRapportPanel(TEigenaar eigenaar);
  ~TRapportPanel() override;

  // The controls that sit in it, in control order.
  const std::vector<TRapportControl*>& Controls() const { return controls_; }
  TFrame& Frame() { return frame_; }
  const TFrame& Frame() const { return frame_; }

  // Children (panels at their own place, visible labels at theirs), then the frame sides.
  bool Print(int x, int y) override;
  // The frame sides that are on, or a dotted line along the bottom without a frame pen.
  void Paint(Canvas& canvas) override;
  // Refills the values shown (variable objects only).
  virtual void ShowValues() {}

 private:
  friend class TRapportControl;
  TFrame frame_;
  std::vector<TRapportControl*> controls_;
};

class TRapportObject : public TRapportPanel {
 public:
  explicit TRapportObject(TEigenaar eigenaar);
  // Leaves the list of the container that owns it.
  ~TRapportObject() override;

  // The code its record starts with; 0 for the abstract bases.
  virtual int TypeCode() const { return 0; }
  // Margin lines and containers stand in the every-page stream.
  virtual bool IsElkePagina() const { return false; }

  bool Selecteerbaar() const { return selecteerbaar_; }
  void SetSelecteerbaar(bool v) { selecteerbaar_ = v; }
  bool ToonNullen() const { return toon_nullen_; }
  void SetToonNullenVlag(bool v) { toon_nullen_ = v; }

  // Its whole record: type code, base record, own fields.
  virtual void WriteToStream(rtl::TWriter& writer) const;
  // The property dialog through the surface's dialog hook; the result is ignored by callers.
  virtual bool Edit() { return false; }
  // Pixels its laid-out height exceeds its design because values broke into lines for the data
  // shown; the design height (what a layout set holds) is Height() - Groei().
  virtual int Groei() const { return 0; }
  int OntwerpHoogte() const { return Height() - Groei(); }
  // The pixels a table's layout put it below its design place, for rows below rows that grew;
  // its design top is Top() minus them.
  void ZetVerschuiving(int pixels) { verschuiving_ = pixels; }
  int OntwerpTop() const { return Top() - verschuiving_; }
  // Refreshes the designer's grab handles and marks the layout set modified.
  virtual void Changed();
  virtual void Moved() { Changed(); }
  // Adds its cells to the text export and returns its line (without the offset): rows of 16
  // pixels, rounded up. The list then holds at least offset + line + max(Height div 16, 1) lines.
  virtual int ExportText(std::vector<std::string>& lines, int offset);

  // The surface; rtl::Exception "TRapportObject.GetRapport: niet gevonden" when there is none.
  TRapport& GetRapport() const;
  // Adds it to the surface's selection and refreshes the grab handles.
  void Selecteer();
  // Width of a new object: the usable page width, at most 700.
  int StandaardBreedte() const;
  // Aligns it horizontally: kind 0 left, 1 right, 2 centre within the margins, offset added;
  // snapped to the grid's horizontal step.
  void Uitlijnen(int soort, int offset);

 protected:
  // A reader that finds its object gone from the data definition drops it.
  void LaatVallen() { vervallen_ = true; }
  bool Vervallen() const { return vervallen_; }
  // Reads the fields after the type code (the body of the reading constructor).
  virtual void LeesRecord(rtl::TReader& reader) { LeesBasisRecord(reader); }
  void LeesBasisRecord(rtl::TReader& reader);
  void SchrijfBasisRecord(rtl::TWriter& writer) const;
  // True when it sits directly on the surface.
  bool OpRapport() const { return Owner() == nullptr; }

  template <class T>
  friend std::unique_ptr<T> LeesObject(TEigenaar eigenaar, rtl::TReader& reader);

 private:
  bool selecteerbaar_ = true;
  bool toon_nullen_ = false;
  bool vervallen_ = false;
  int verschuiving_ = 0;
};

// The reading constructor: the normal constructor with the owner, then the record. Null when
// the reader dropped the object (its record is read whole all the same).
template <class T>
std::unique_ptr<T> LeesObject(TEigenaar eigenaar, rtl::TReader& reader) {
  auto object = std::make_unique<T>(eigenaar);
  static_cast<TRapportObject&>(*object).LeesRecord(reader);
  if (static_cast<TRapportObject&>(*object).Vervallen()) return nullptr;
  return object;
}

// Reads the record of the object whose type code was just read (low 7 bits used). Null when the
// reader dropped the object; an unknown or misplaced code raises rtl::EReadError.
std::unique_ptr<TRapportObject> LeesObjectRecord(int code, TEigenaar eigenaar,
                                                 rtl::TReader& reader);

}  // namespace report
