/*
 * Carries out the engine's requests on the input window as changes to plain models: grid rows,
 * page titles, editor values and command flags. Callers get the window from InvoerScherm, which
 * falls back on one shared headless window. Scrolling goes through SetTopRow, so its limit from
 * MaxTopRow also holds after rows are added or cut. Page and evaluation services consult the
 * question list and skip that part while none is set.
 */
#include "input/engine/lx_input_window.h"

#include <algorithm>

#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"

namespace input {

namespace {

InputWindow* current_window = nullptr;

HeadlessInputWindow& DefaultWindow() {
  static HeadlessInputWindow window;
  return window;
}

}  // namespace

InputWindow& InvoerScherm() {
  return current_window != nullptr ? *current_window : DefaultWindow();
}

// Returning the previous window lets a caller swap one in for a while and put the old one back.
InputWindow* SetInvoerScherm(InputWindow* window) {
  InputWindow* previous = current_window;
  current_window = window;
  return previous;
}

void VraagGrid::SetRowCount(int n) {
  rows.resize(n < 0 ? 0 : static_cast<size_t>(n));
  SetTopRow(top_row);
}

void VraagGrid::AddRows(int n) {
  const int top = top_row;
  SetRowCount(RowCount() + n);
  // With 25 rows, top 5 and 20 visible, adding 3 leaves 28 - 5 = 23 rows from the top on, too
  // many, so the top becomes 28 - 20 = 8.
  SetTopRow(RowCount() - top <= visible_rows ? top : MaxTopRow());
}

int VraagGrid::MaxTopRow() const {
  const int max = std::max(0, RowCount() - std::max(1, visible_rows));
  // The held top only raises the limit: 30 rows cut to 12 would force top 0, but a held 8 stays.
  // The test for 0 or more keeps "none held" (-1) from matching "none selected" (-1).
  return houd_rij_ >= 0 && houd_rij_ == selected_row ? std::max(max, houd_top_) : max;
}

void VraagGrid::HoudTopRow() {
  houd_top_ = top_row;
  houd_rij_ = selected_row;
}

void VraagGrid::SetTopRow(int row) { top_row = std::clamp(row, 0, MaxTopRow()); }

TRect VraagGrid::CellRect(int col, int row) const {
  TRect r;
  // Each column is followed by one unit of grid line: with the default widths column 2 runs from 0
  // + 1 + 490 + 1 = 492 to 772.
  for (int c = 0; c < col && c < 3; ++c) r.left += col_widths[static_cast<size_t>(c)] + 1;
  r.right = r.left + col_widths[static_cast<size_t>(col < 0 ? 0 : (col > 2 ? 2 : col))];
  r.top = (row - top_row) * (row_height + 1);
  r.bottom = r.top + row_height;
  return r;
}

int PaginaKeuze::IndexOf(const std::string& title) const {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].title == title) return static_cast<int>(i);
  }
  return -1;
}

void EditorModel::SetText(const std::string& t) {
  // Setting the same text again raises nothing, so a change handler that writes it back does not
  // loop.
  if (t == text) return;
  text = t;
  if (on_change) on_change();
}

void EditorModel::SetValue(double v) {
  if (v == value) return;
  value = v;
  if (on_change) on_change();
}

void EditorModel::SetItemIndex(int i) {
  if (i == item_index) return;
  item_index = i;
  // An index outside the list is kept, but the text becomes empty.
  text = i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<size_t>(i)] : "";
}

void InputWindow::VoegPaginaToe(TPagina* page, TVraag* vraag) {
  if (page == nullptr) return;
  paginas_.items.push_back({page->Tekst(), vraag});
  EnableOpslaan(true);
}

void InputWindow::VerwijderPagina(TPagina* page) {
  if (page == nullptr) return;
  const int i = paginas_.IndexOf(page->Tekst());
  if (i < 0) return;
  paginas_.items.erase(paginas_.items.begin() + i);
  if (paginas_.selected == i) {
    paginas_.selected = -1;
  } else if (paginas_.selected > i) {
    --paginas_.selected;
  }
}

void InputWindow::ToonVraagRij(int row) {
  if (grid_.selected_row == row || row < 0) return;
  grid_.selected_row = row;
  grid_.LaatTopRowLos();
  if (row <= 0) return;
  // Rows without a question of their own are passed over upwards, so the editor lands on the
  // question's row and not on the selected one.
  for (int r = row; r >= 0 && r < grid_.RowCount(); --r) {
    if (auto* q = dynamic_cast<TVraag*>(grid_.rows[static_cast<size_t>(r)].object)) {
      q->PlaceEditor(grid_.CellRect(2, r));
      return;
    }
  }
}

void InputWindow::DisplayAntw(TVraag* vraag, int row, bool ask_host, const std::string& text) {
  std::string shown = text;
  if (ask_host && OnDisplayAntw) OnDisplayAntw(vraag, shown);
  if (row >= 0 && row < grid_.RowCount()) grid_.rows[static_cast<size_t>(row)].cells[2] = shown;
}

void InputWindow::UpdatePaginaKnoppen() {
  const int i = paginas_.selected;
  const int n = static_cast<int>(paginas_.items.size());
  // Without a valid chosen line the page commands keep their last state.
  if (vraag_list_ == nullptr || vraag_list_->Paginas() == nullptr || i < 0 || i >= n) return;
  // The chosen line's number names the program's page of that number.
  TPagina* page = vraag_list_->Pagina(i + 1);
  pag_toelichting_ = page != nullptr && page->LHelp()->Count() > 0;
  eerste_ = i > 0;
  laatste_ = i < n - 1;
}

void InputWindow::SetInvoerType(const std::string& code) {
  Editor(EditorSoort::kTekst).input_type = code;
}

bool InputWindow::WisVanaf(int n, bool ask) {
  // Asked before anything is cleared, so a refusal leaves grid and list untouched.
  if (ask && !VraagOpslaan(2)) return false;
  if (vraag_list_ != nullptr) {
    vraag_list_->GoBackTo(n, false);
    vraag_list_->SetGeevalueerd(n - 1);
  }
  if (n == 1) {
    toelichting_vraag_ = nullptr;
    toelichting_ = false;
    vorige_ = false;
    standaard_ = false;
    waarom_ = false;
  }
  return true;
}

void InputWindow::SetOngewijzigd(bool flag) {
  if (flag != ongewijzigd_ && vraag_list_ != nullptr && vraag_list_->Geevalueerd() > 0) {
    gewijzigd_tekst_ = flag ? " Ongewijzigd" : " Gewijzigd";
  }
  ongewijzigd_ = flag;
}

void InputWindow::EnableOpslaan(bool on) {
  opslaan_ = on;
  EnableWaarom(on);
}

}  // namespace input
