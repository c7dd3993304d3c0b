/*
 * Implements the tree of controls a report page is built from: lifetime, printing, the designer
 * look, record streaming, text export lines and alignment. Two separate links hold the tree
 * together: the owner chain leads up to the surface and through components_ governs lifetime,
 * while a panel's controls_ holds plain pointers and sets the print order. Output canvas, scroll
 * offset and margins are looked up through the owner chain when needed, so an owner must outlive
 * what still refers to it. Reading and writing the base record must keep the same field order.
 */
#include "report/engine/rapport_object.h"

#include <algorithm>

#include "base/rtl/errors.h"
#include "report/engine/objecten.h"
#include "report/engine/rapport.h"

namespace report {

int LeesMaat(rtl::TReader& reader, const char* naam, bool negatiefMag) {
  const int v = reader.ReadInteger();
  // The limits themselves pass. With negatiefMag -5 is accepted, as for a position; without it, as
  // for a width, -5 raises.
  if (v > kMaxMaat || v < (negatiefMag ? -kMaxMaat : 0)) {
    throw rtl::EReadError(std::string(naam) + " " + std::to_string(v) +
                          " ligt buiten de pagina (0 tot " + std::to_string(kMaxMaat) + ")");
  }
  return v;
}

// ---------------------------------------------------------------------------------------------
// TRapportControl

TRapportControl::TRapportControl(TEigenaar eigenaar)
    : rapport_(eigenaar.rapport), owner_(eigenaar.control) {
  if (owner_) {
    // A label inherits the target of the object that owns it, so selection and drops on the label
    // reach that object.
    selectie_doel_ = owner_->selectie_doel_;
    // Parent := owner, when the owner is a panel.
    if (auto* panel = dynamic_cast<TRapportPanel*>(owner_)) SetParent(panel);
  }
}

TRapportControl::~TRapportControl() {
  VrijComponenten();
  // Takes the control out of its parent's list, which would otherwise keep a dangling pointer.
  SetParent(nullptr);
}

void TRapportControl::VrijComponenten() {
  while (!components_.empty()) {
    // Taken out of the list before it is destroyed, so a destructor that reaches back to its owner
    // finds a consistent list without it.
    std::unique_ptr<TRapportControl> c = std::move(components_.back());
    components_.pop_back();
    c.reset();
  }
}

void TRapportControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

// Ownership stays as it is. Setting the same parent again moves the control to the end of the
// list, so it prints after its siblings.
void TRapportControl::SetParent(TRapportPanel* parent) {
  if (parent_) {
    auto& lijst = parent_->controls_;
    lijst.erase(std::remove(lijst.begin(), lijst.end(), this), lijst.end());
  }
  parent_ = parent;
  if (parent_) parent_->controls_.push_back(this);
}

TRapport* TRapportControl::Rapport() const {
  // Only the topmost control was given the surface; those created with a control as owner have a
  // null rapport_, hence the walk up.
  const TRapportControl* c = this;
  while (c->owner_) c = c->owner_;
  return c->rapport_;
}

std::unique_ptr<TRapportControl> TRapportControl::GeefAf(TRapportControl* component) {
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() == component) {
      // Only the ownership moves: owner_ and parent_ keep their values, so Rapport() on the
      // released component still walks through this control.
      std::unique_ptr<TRapportControl> c = std::move(*it);
      components_.erase(it);
      return c;
    }
  }
  return nullptr;
}

Canvas* TRapportControl::OutputCanvas() const {
  TRapport* r = Rapport();
  return r ? r->OutputCanvas() : nullptr;
}

bool TRapportControl::Print(int, int) { return true; }
void TRapportControl::Paint(Canvas&) {}

bool TRapportControl::DragOver(int sleepSoort) {
  // An object is its own target; without the comparison with this the call would recurse
  // endlessly.
  return selectie_doel_ && selectie_doel_ != this ? selectie_doel_->DragOver(sleepSoort) : false;
}

// ---------------------------------------------------------------------------------------------
// TRapportPanel

TRapportPanel::TRapportPanel(TEigenaar eigenaar) : TRapportControl(eigenaar) {
  Font() = TFont{"Arial", 11};
  SetColor(clWhite);
}

TRapportPanel::~TRapportPanel() {
  // The children go before this panel's own part does.
  VrijComponenten();
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
}

bool TRapportPanel::Print(int x, int y) {
  Canvas* canvas = OutputCanvas();
  if (!canvas) return true;
  canvas->Brush().color = Color();
  // A copy: printing must not change the list, but guard against it all the same.
  const std::vector<TRapportControl*> kinderen = controls_;
  for (TRapportControl* kind : kinderen) {
    // With this panel at (100, 50), a nested panel at (20, 10) gets its own corner (120, 60),
    // while a label gets (100, 50) and has to add its own place. Visible() is tested only for
    // controls that are not panels.
    if (dynamic_cast<TRapportPanel*>(kind)) {
      kind->Print(x + kind->Left(), y + kind->Top());
    } else if (kind->Visible()) {
      kind->Print(x, y);
    }
  }
  // Drawn after the children, so that their output does not cover the frame.
  if (frame_.pen.width > 0) {
    canvas->Pen() = frame_.pen;
    // The last pixel inside the panel: x 10 with width 100 gives 109.
    const int r = x + Width() - 1;
    const int b = y + Height() - 1;
    auto lijn = [&](int x1, int y1, int x2, int y2) {
      canvas->MoveTo(x1, y1);
      canvas->LineTo(x2, y2);
    };
    if (frame_.draw_top) lijn(x, y, r, y);
    if (frame_.draw_bottom) lijn(x, b, r, b);
    if (frame_.draw_left) lijn(x, y, x, b);
    if (frame_.draw_right) lijn(r, y, r, b);
  }
  return true;
}

void TRapportPanel::Paint(Canvas& canvas) {
  const TPen oud = canvas.Pen();
  auto lijn = [&](int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  if (frame_.pen.width > 0) {
    canvas.Pen() = frame_.pen;
    if (frame_.draw_top) lijn(0, 0, Width(), 0);
    if (frame_.draw_bottom) lijn(0, Height(), Width(), Height());
    if (frame_.draw_left) lijn(0, 0, 0, Height());
    if (frame_.draw_right) lijn(Width(), 0, Width(), Height());
  } else {
    canvas.Pen() = TPen{clBlack, 1, TPenStyle::psDot};
    lijn(0, Height() - 1, Width(), Height() - 1);
  }
  canvas.Pen().color = oud.color;
  canvas.Pen().style = oud.style;
}

// ---------------------------------------------------------------------------------------------
// TRapportObject

TRapportObject::TRapportObject(TEigenaar eigenaar) : TRapportPanel(eigenaar) {
  Font() = TFont{"Arial", 10};
  // Replaces the target inherited from the owner, so an object in a container is selected itself
  // and not the container.
  SetSelectieDoel(this);
}

TRapportObject::~TRapportObject() {
  // While the owner is itself being destroyed and its container part is already gone, the cast
  // gives null and the list is left alone.
  if (auto* container = dynamic_cast<TContainerObject*>(Owner())) container->Verwijder(this);
  // A freed object never stays selected, also when it goes with the container it sits in.
  if (TRapport* r = Rapport()) r->SelectedObjectRemove(this);
}

void TRapportObject::SchrijfBasisRecord(rtl::TWriter& writer) const {
  writer.WriteInteger(OntwerpTop());
  const TRapport* r = Rapport();
  // Left() of an object on the surface is relative to the scrolled view, the record holds the
  // place on the page: Left 40 at ScrollX 100 is written as 140. LeesBasisRecord subtracts the
  // scroll again. Inside a container no scroll applies.
  writer.WriteInteger(OpRapport() && r ? Left() + r->ScrollX() : Left());
  writer.WriteInteger(Width());
  // The design: what one data set's values took is laid out again for the next.
  writer.WriteInteger(OntwerpHoogte());
  writer.WriteBoolean(ToonNullen());
}

void TRapportObject::LeesBasisRecord(rtl::TReader& reader) {
  // A position left of or above the page is put on its edge.
  const int top = LeesMaat(reader, "top", true);
  int left = LeesMaat(reader, "left", true);
  const TRapport* r = Rapport();
  if (OpRapport() && r) left -= r->ScrollX();
  SetTop(std::max(top, 0));
  SetLeft(std::max(left, 0));
  SetWidth(LeesMaat(reader, "breedte"));
  SetHeight(LeesMaat(reader, "hoogte"));
  SetToonNullenVlag(reader.ReadBoolean());
}

void TRapportObject::WriteToStream(rtl::TWriter& writer) const {
  // LeesBasisRecord does not read this code; it must have been consumed before, to choose the
  // class to create.
  if (TypeCode() > 0) writer.WriteInteger(TypeCode());
  SchrijfBasisRecord(writer);
}

void TRapportObject::Changed() {
  // Raises when the owner chain ends without a surface, so Changed, and Moved through it, need an
  // object that is on one.
  TRapport& r = GetRapport();
  r.HerstelHandles();
  r.SetOpgeslagen(false);
}

int TRapportObject::ExportText(std::vector<std::string>& lines, int offset) {
  int t = Top();
  // An object's Top() counts from its container, the export lines from the page.
  if (auto* container = dynamic_cast<TContainerObject*>(Owner())) t += container->Top();
  const int regel = t / 16 + (t % 16 > 0 ? 1 : 0);
  const int h = std::max(Height() / 16, 1);
  // Clamped before the cast, since a negative int would become a huge size_t.
  const size_t nodig = static_cast<size_t>(std::max(offset + regel + h, 0));
  if (lines.size() < nodig) lines.resize(nodig);
  return regel;
}

TRapport& TRapportObject::GetRapport() const {
  TRapport* r = Rapport();
  if (!r) throw rtl::Exception("TRapportObject.GetRapport: niet gevonden");
  return *r;
}

void TRapportObject::Selecteer() {
  TRapport& r = GetRapport();
  r.SelectedObjectAdd(this);
  r.HerstelHandles();
}

int TRapportObject::StandaardBreedte() const { return std::min(GetRapport().GridBreedte(), 700); }

void TRapportObject::Uitlijnen(int soort, int offset) {
  const TRapport& r = GetRapport();
  const int stap = TRapport::kGridX;
  // The margins are measured on the page, but Left() of an object in a container counts from that
  // container.
  if (auto* container = dynamic_cast<TContainerObject*>(Owner())) offset -= container->Left();
  const TMarges& m = r.Marges();
  switch (soort) {
    case 0:
      offset += m.links;
      break;
    case 1:
      offset += m.rechts - Width();
      break;
    case 2:
      // Margins 20 and 780 with width 200 give 380 + 20 - 100 = 300, plus the offset.
      offset += (m.rechts - m.links) / 2 + m.links - Width() / 2;
      break;
    default:
      // Another kind leaves the position unchanged and unsnapped, yet still reports a move.
      Moved();
      return;
  }
  // The class library's div truncates towards zero.
  SetLeft(stap * (offset / stap));
  Moved();
}

}  // namespace report
