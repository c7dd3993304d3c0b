/*
 * Shows a questionnaire in a window with a grid of questions, a page chooser and one editor widget
 * per kind of answer. Vernieuw copies the models into the widgets, and Wijziging takes a change
 * typed in a widget back into its model. Keys arrive through an event filter that Toets turns into
 * commands; those run inside Veilig, which reports an exception as a message and refreshes the
 * window. bezig_ keeps input and nested steps out while Navigeer moves to another question, and
 * stand_ remembers what each editor widget was last given. LaadProgramma has to run before there
 * is a question to show, and closing goes through done(), which asks first and then saves the
 * settings.
 */
#include "input/ui/lx_frm_vimano.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "base/forms/date_edit.h"
#include "base/forms/day_time_edit.h"
#include "base/forms/qt_text.h"
#include "base/forms/spin_edit.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/casefold.h"
#include "base/rtl/errors.h"
#include "base/rtl/files.h"
#include "base/rtl/inifile.h"
#include "base/rtl/messages.h"
#include "base/rtl/numbers.h"
#include "input/engine/lx_programma.h"
#include "input/engine/lx_vraag.h"
#include "input/ui/lx_alt.h"
#include "input/ui/lx_filehist.h"
#include "input/ui/lx_frm_help.h"
#include "input/ui/lx_frm_laden.h"
#include "input/ui/lx_frm_message.h"
#include "input/ui/lx_frm_voorkeur.h"
#include "input/ui/lx_frm_waarom.h"
#include "input/ui/lx_frm_zoek.h"
#include "input/ui/lx_timer_speed_button.h"
#include "input/ui/lx_vraag_grid.h"

using forms::dtExtended;
using forms::dtInteger;
using forms::FromQString;
using forms::ToQString;
using zlk::TrimBlanks;

namespace input {

namespace {

// Delphi-style edit masks in Qt's notation: required and optional digits, letters and
// characters swap their letters; a blank-trim '!' has no counterpart.
QString QtMasker(const std::string& code) {
  // The mask ends at the first semicolon; without one, find gives npos and the whole code is
  // taken. "00:00;1;_" becomes "99:99": each '0' is a required digit, which Qt writes as '9', and
  // the colon passes unchanged.
  std::string mask = code.substr(0, code.find(';'));
  QString out;
  bool letterlijk = false;
  for (char c : mask) {
    // The character after a backslash is written with a backslash of its own, whatever it is, so
    // that Qt does not read it as a mask symbol. A backslash at the very end of the mask adds
    // nothing.
    if (letterlijk) {
      out += QChar('\\');
      out += QChar::fromLatin1(c);
      letterlijk = false;
      continue;
    }
    switch (c) {
      case '\\':
        letterlijk = true;
        break;
      case '0':
        out += QChar('9');
        break;
      case '9':
        out += QChar('0');
        break;
      case 'L':
        out += QChar('A');
        break;
      case 'l':
        out += QChar('a');
        break;
      case 'A':
        out += QChar('N');
        break;
      case 'a':
        out += QChar('n');
        break;
      case 'C':
        out += QChar('X');
        break;
      case 'c':
        out += QChar('x');
        break;
      case '!':
        break;
      case '_':
        out += QChar(' ');
        break;
      // These stand for themselves in the code, but letters such as N, X and H are symbols in a Qt
      // mask. The backslash keeps them literal: "dd" becomes "\d\d".
      case 'X':
      case 'x':
      case 'N':
      case 'n':
      case 'H':
      case 'h':
      case 'B':
      case 'b':
      case 'D':
      case 'd':
      case '#':
      case '[':
      case ']':
      case '{':
      case '}':
      case '|':
        out += QChar('\\');
        out += QChar::fromLatin1(c);
        break;
      default:
        out += QChar::fromLatin1(c);
        break;
    }
  }
  return out;
}

}  // namespace

// A hint may hold two texts around a bar: "Open|Open een bestand" gives the tooltip "Open" and the
// status tip "Open een bestand". Without a bar both get the whole text.
void TlxFrmVimano::ZetHint(QWidget* w, const std::string& hint) {
  const size_t bar = hint.find('|');
  w->setToolTip(ToQString(hint.substr(0, bar)));
  w->setStatusTip(ToQString(bar == std::string::npos ? hint : hint.substr(bar + 1)));
}

// ============================================================================ TlxInvoerBox

TlxInvoerBox::TlxInvoerBox(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("EdtBox"));
  // The same 54 is what ToonEditors falls back on when a model gives no length of its own.
  setMaxLength(54);
}

// The old mask is cleared first, so that the codes without a mask (empty, M, R, U and P) do not
// inherit the one of the previous question. For M, R, U and P keyPressEvent corrects each key
// through Filter; other codes are converted to a Qt mask.
void TlxInvoerBox::SetInvoerType(const std::string& code) {
  setInputMask(QString());
  type_ = code;
  if (code.empty() || code == "M" || code == "R" || code == "U" || code == "P") return;
  setInputMask(QtMasker(code));
}

// Gives the character to insert in place of the typed one, or 0 to refuse it. It looks at the text
// and caret as they are before the key is handled.
char TlxInvoerBox::Filter(char c) {
  const QString tekst = text();
  const int caret = cursorPosition();
  if (type_ == "M" || type_ == "R") {
    // With everything selected the key replaces the whole text, so it counts as the first letter.
    // Typing "jan de" from an empty box gives "Jan De": the j starts the text and the d follows a
    // blank. Letters elsewhere keep the case they were typed in.
    const bool alles = hasSelectedText() && selectedText() == tekst;
    const bool na_blank = caret > 0 && tekst[caret - 1] == QChar(' ');
    if (c >= 'a' && c <= 'z' && (tekst.isEmpty() || na_blank || alles)) c = c - 'a' + 'A';
    return c;
  }
  if (type_ == "U") return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  if (type_ == "P") {
    // The first four positions take digits, after which letters are taken as capitals. "1234ab"
    // becomes "1234 AB": at the a the text has four characters, so the blank is added and the
    // caret put at 5 before the A is returned; the b finds six. A further letter finds seven and
    // is refused.
    if (caret <= 3) return (c >= '0' && c <= '9') ? c : 0;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (tekst.size() > 6 || c < 'A' || c > 'Z') return 0;
    if (tekst.size() == 4) {
      setText(tekst + QChar(' '));
      setCursorPosition(5);
    }
    return c;
  }
  return c;
}

// Only a single printable character in one of the four modes is corrected. Control keys, longer
// texts and masked input go straight to QLineEdit.
void TlxInvoerBox::keyPressEvent(QKeyEvent* event) {
  const QString t = event->text();
  const bool modus = type_ == "M" || type_ == "R" || type_ == "U" || type_ == "P";
  if (!modus || t.size() != 1 || t[0].unicode() < 0x20 || t[0].unicode() == 0x7F) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // A character outside ASCII does not fit in a char, so Filter gets '\x80' in its place. M, R and
  // U give that back, and the original event then goes on with its real character; P refuses it.
  const char c = Filter(t[0].unicode() < 0x80 ? static_cast<char>(t[0].unicode()) : '\x80');
  if (c == 0) {
    // Accepting the event drops the key here; ignored, it would travel on to the parent widget.
    event->accept();
    return;
  }
  if (static_cast<unsigned char>(c) >= 0x80) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // The corrected character goes in as a new key event, so that QLineEdit still does the
  // inserting, with its own handling of selection, length and undo.
  QKeyEvent ander(event->type(), event->key(), event->modifiers(), QString(QChar::fromLatin1(c)));
  QLineEdit::keyPressEvent(&ander);
}

TlxFrmVimano::~TlxFrmVimano() {
  // The filter sits on the application and sees the events of its widgets. It comes off first, so
  // that no event enters eventFilter while the window is taken apart.
  qApp->removeEventFilter(this);
  // The child widgets go after the program and the models: nothing they send may reach them.
  for (int k = 0; k < kEditorCount; ++k)
    EditorWidget(static_cast<EditorSoort>(k))->disconnect(this);
  CbxPagina->disconnect(this);
  GrdVragen->OnRijGekozen = nullptr;
  GrdVragen->OnKlikNaast = nullptr;
  GrdVragen->OnMuisLos = nullptr;
  GrdVragen->OnGescrold = nullptr;
  GrdVragen->IsAttentie = nullptr;
  GrdVragen->OnAttentieGetekend = nullptr;
  // Another window may have registered itself as the input window since; only this one's own
  // registration is withdrawn.
  if (&InvoerScherm() == this) SetInvoerScherm(nullptr);
  // The editors' handlers point into the program.
  for (int k = 0; k < kEditorCount; ++k) {
    Editor(static_cast<EditorSoort>(k)).on_change = nullptr;
    Editor(static_cast<EditorSoort>(k)).on_exit = nullptr;
  }
  FrmHelp->Vergeet();
  FrmWaarom->Vergeet();
  FrmZoek->SetVraagList(nullptr);
  SetVraagList(nullptr);
}

// Loops cast 0 up to kEditorCount to EditorSoort and use the result without a null check, so a
// kind added below that count needs its widget here.
QWidget* TlxFrmVimano::EditorWidget(EditorSoort soort) const {
  switch (soort) {
    case EditorSoort::kTekst:
      return EdtBox;
    case EditorSoort::kSpin:
      return EdtSpin;
    case EditorSoort::kKeuze:
      return cbxAlpha;
    case EditorSoort::kDatum:
      return EdtDate;
    case EditorSoort::kDag:
      return EdtDay;
    case EditorSoort::kTijd:
      return EdtTime;
  }
  return nullptr;
}

// Takes the part of the model that decides whether a widget's content is written again. Bounds,
// colours, hint and visibility are left out because ToonEditors applies those on every pass.
TlxFrmVimano::EditorStand TlxFrmVimano::Stand(const EditorModel& e) const {
  return {e.tag, e.text, e.value, e.items, e.item_index, e.range_list, e.max_length};
}

// The route from widget to model: neem stores the new input in the model of this kind. While a
// step runs the change is dropped, since the engine is then working on the editors itself.
void TlxFrmVimano::Wijziging(EditorSoort soort, const std::function<void(EditorModel&)>& neem) {
  if (bezig_) return;
  Veilig([&] {
    EditorModel& e = Editor(soort);
    // What the user typed is not put back while the engine takes it.
    schrijvend_ = static_cast<int>(soort);
    try {
      neem(e);
    } catch (...) {
      // Without this reset ToonEditors would go on skipping this editor and never fill it from its
      // model again. The exception itself goes on to Veilig, which shows it.
      schrijvend_ = -1;
      throw;
    }
    schrijvend_ = -1;
    // The widget already shows this state. Recording it makes the refresh below find no
    // difference, so the typed text and the caret stay as they are.
    stand_[static_cast<size_t>(soort)] = Stand(e);
    WeigeringVoorbij();
    Vernieuw();
  });
}

void TlxFrmVimano::WeigeringVoorbij() {
  // Only a refusal is written over with the question's own status text. Otherwise the bar may be
  // showing the tip of a button under the mouse, which is left alone.
  if (!Weigering().empty()) SetStatusTekst(StatusTekst());
}

// ============================================================================ Showing the models

void TlxFrmVimano::Vernieuw() {
  ZetHint(GrdVragen, Grid().hint);
  GrdVragen->Vernieuw();
  ToonPaginas();
  ToonEditors();
}

void TlxFrmVimano::ToonPaginas() {
  const PaginaKeuze& pk = PaginaChooser();
  QStringList titels;
  for (const PaginaRegel& r : pk.items) titels << ToQString(r.title);
  QStringList nu;
  for (int i = 0; i < CbxPagina->count(); ++i) nu << CbxPagina->itemText(i);
  // Filling the chooser must not look like the user choosing a page. The blocker holds its signals
  // until the function ends, and the items are rebuilt only when the titles differ.
  const QSignalBlocker blocker(CbxPagina);
  if (nu != titels) {
    CbxPagina->clear();
    CbxPagina->addItems(titels);
  }
  // An index past the end selects nothing. That covers an empty list as well: selected 0 is not
  // below size 0, so the index becomes -1.
  CbxPagina->setCurrentIndex(pk.selected < static_cast<int>(pk.items.size()) ? pk.selected : -1);
}

void TlxFrmVimano::ToonEditors() {
  for (int k = 0; k < kEditorCount; ++k) {
    const auto soort = static_cast<EditorSoort>(k);
    EditorModel& e = Editor(soort);
    QWidget* w = EditorWidget(soort);
    const EditorStand nieuw = Stand(e);
    EditorStand& oud = stand_[static_cast<size_t>(k)];
    // A widget is written only when its model differs from what it was last given, because writing
    // moves the caret and drops the selection. The editor the user is typing in is skipped;
    // Wijziging records its state afterwards.
    if (!(nieuw == oud) && k != schrijvend_) {
      const QSignalBlocker blocker(w);
      switch (soort) {
        case EditorSoort::kTekst:
          // The length is set before the text, since QLineEdit cuts a text to the length in force;
          // a short limit left by the previous question would otherwise shorten this answer.
          EdtBox->setMaxLength(e.max_length > 0 ? e.max_length : 54);
          EdtBox->setText(ToQString(e.text));
          break;
        case EditorSoort::kSpin:
          EdtSpin->SetDataType(e.data_type == SpinDataType::dtInteger ? dtInteger : dtExtended);
          EdtSpin->SetDecimals(static_cast<uint16_t>(std::max(0, e.decimals)));
          EdtSpin->SetIncrement(e.increment > 0 ? e.increment : 1);
          // The spin edit is shared by the questions, so a range list it cannot take clears the
          // limits instead of leaving those of an earlier question in force.
          try {
            EdtSpin->SetMinMax(e.range_list);
          } catch (const rtl::Exception&) {
            EdtSpin->ClearMinMax();
          }
          EdtSpin->SetValue(e.value);
          // An empty text with value 0 means no number has been given: the box is left blank, so
          // that it cannot be mistaken for an answer of 0.
          if (e.text.empty() && e.value == 0) {
            // When the spin edit does not hold the model's value after SetValue, the number is
            // written as text, so that the user still sees the answer the engine has.
            EdtSpin->setText(QString());
          } else if (EdtSpin->Value() != e.value) {
            EdtSpin->setText(ToQString(rtl::FloatToStr(e.value)));
          } else {
            // A text typed and not taken gives way to the value the editor is given.
            EdtSpin->RevertText();
          }
          break;
        case EditorSoort::kKeuze: {
          QStringList items;
          for (const std::string& s : e.items) items << ToQString(s);
          QStringList nu;
          for (int i = 0; i < cbxAlpha->count(); ++i) nu << cbxAlpha->itemText(i);
          // The choice list is rebuilt only when its items differ; the index is set either way,
          // and -1 shows no choice.
          if (nu != items) {
            cbxAlpha->clear();
            cbxAlpha->addItems(items);
          }
          cbxAlpha->setCurrentIndex(e.item_index);
          break;
        }
        case EditorSoort::kDatum:
          EdtDate->SetDate(e.value);
          break;
        case EditorSoort::kDag:
          if (e.value > 0) {
            EdtDay->SetDayNumber(static_cast<int>(e.value));
          } else {
            EdtDay->SetValue(0);
          }
          break;
        case EditorSoort::kTijd:
          EdtTime->SetMinutes(static_cast<int>(e.value));
          break;
      }
      oud = nieuw;
    }
    const TRect& b = e.bounds;
    w->setGeometry(b.left, b.top, std::max(0, b.right - b.left), std::max(0, b.bottom - b.top));
    QPalette pal = w->palette();
    const QPalette& basis = palette();
    // Colours come from the window's palette and not from the widget's own. The widget's palette
    // was changed on the previous pass, so a highlight read from it would stay.
    auto kleur = [&basis](KleurRol rol) {
      switch (rol) {
        case KleurRol::kWindow:
          return basis.color(QPalette::Base);
        case KleurRol::kWindowText:
          return basis.color(QPalette::Text);
        case KleurRol::kHighlight:
          return basis.color(QPalette::Highlight);
        case KleurRol::kHighlightText:
          return basis.color(QPalette::HighlightedText);
      }
      return basis.color(QPalette::Base);
    };
    pal.setColor(QPalette::Base, kleur(e.color));
    pal.setColor(QPalette::Text, kleur(e.font_color));
    w->setPalette(pal);
    QFont f = w->font();
    f.setBold(e.bold);
    w->setFont(f);
    ZetHint(w, e.hint);
    w->setVisible(e.visible);
    // The editor lies over the answer cell, so it is raised to keep the grid from covering it.
    if (e.visible) w->raise();
  }
}

void TlxFrmVimano::HerplaatsEditor() {
  // Puts the editor of the selected row over its answer cell, which is column 2. A row whose
  // object is not a question has no editor to place. It has to follow each change of the top row
  // or the column widths, as the cell moves with them.
  VraagGrid& g = Grid();
  const int row = g.selected_row;
  if (row < 0 || row >= g.RowCount()) return;
  auto* q = dynamic_cast<TVraag*>(g.rows[static_cast<size_t>(row)].object);
  if (q == nullptr) return;
  // The row just past the last visible one does not count: with top_row 10 and visible_rows 5,
  // rows 10 up to and including 14 are in view.
  const bool zichtbaar = row >= g.top_row && row < g.top_row + g.visible_rows;
  if (zichtbaar || g.RowCount() <= g.visible_rows) {
    q->PlaceEditor(g.CellRect(2, row));
    return;
  }
  // Out of sight: the editor leaves the view with its row.
  for (int k = 0; k < kEditorCount; ++k) {
    EditorModel& e = Editor(static_cast<EditorSoort>(k));
    // The editor stays marked visible and only its bounds shrink to zero size. ToonEditors hands
    // those to the widget, and a later call with the row in view places it again.
    if (e.visible) e.bounds = {0, -30, 0, -30};
  }
}

void TlxFrmVimano::ToonHint(const std::string& hint) {
  PnlStatusBar->setText(ToQString(" " + hint));
}

bool TlxFrmVimano::IsAttentieVraag(const TVraag* vraag) const {
  const TVraagList* list = VraagList();
  // The question stands out only when it is the one last evaluated and at least one reason for the
  // change is also set in the preferences: reasons 6 and mask 2 share a bit, reasons 4 and mask 2
  // do not.
  return vraag != nullptr && list != nullptr && list->Gewijzigd() &&
         (list->Redenen() & Attentie()) != 0 && vraag->GetOID() == list->Geevalueerd();
}

TVraag* TlxFrmVimano::HuidigeVraag() const {
  TVraagList* list = VraagList();
  // Question numbers start at 1, so a lower number means there is no current question.
  return list != nullptr && list->Huidig() >= 1 ? list->Vraag(list->Huidig()) : nullptr;
}

TVraag* TlxFrmVimano::GeselecteerdeVraag() const {
  // This goes by the row selected in the grid, where HuidigeVraag goes by the list's own position.
  // The cast is needed because Grid() is not const; nothing is changed through it.
  const VraagGrid& g = const_cast<TlxFrmVimano*>(this)->Grid();
  if (g.selected_row < 0 || g.selected_row >= g.RowCount()) return nullptr;
  return dynamic_cast<TVraag*>(g.rows[static_cast<size_t>(g.selected_row)].object);
}

// The wrapper for commands started from the window: a standard exception becomes a message instead
// of leaving through Qt's event loop. The refresh follows in both cases, so the widgets also match
// the models after a command that stopped halfway.
void TlxFrmVimano::Veilig(const std::function<void()>& opdracht) {
  try {
    opdracht();
  } catch (const std::exception& e) {
    rtl::Messages().ShowException(e);
  }
  Vernieuw();
}

// For commands that may take the keyboard away, such as those that open a dialog; Veilig alone
// leaves the focus where it is.
void TlxFrmVimano::Opdracht(const std::function<void()>& opdracht) {
  Veilig(opdracht);
  TerugNaarEditor();
}

void TlxFrmVimano::TerugNaarEditor() {
  // A dialog or the page chooser had the keyboard; what is typed next is an answer.
  if (!isVisible() || BatchBezig() || bezig_) return;
  // The editors are shown first because FocusEditor passes over a widget that is not visible. The
  // window is activated as well, since a help window may be in front.
  ToonEditors();
  activateWindow();
  FocusEditor();
}

// ============================================================================ Services

bool TlxFrmVimano::NieuweStandaard() const { return FrmVoorkeur->ChkNieuwDefeoRanges->isChecked(); }
bool TlxFrmVimano::NieuweVraag() const { return FrmVoorkeur->ChkNieuweVraag->isChecked(); }
uint16_t TlxFrmVimano::Attentie() const { return FrmVoorkeur->Attentie(); }
void TlxFrmVimano::SetAttentie(uint16_t mask) { FrmVoorkeur->SetAttentie(mask); }

void TlxFrmVimano::VoegPaginaToe(TPagina* page, TVraag* vraag) {
  InputWindow::VoegPaginaToe(page, vraag);
  ToonPaginas();
}

void TlxFrmVimano::VerwijderPagina(TPagina* page) {
  InputWindow::VerwijderPagina(page);
  ToonPaginas();
}

void TlxFrmVimano::ToonVraagRij(int row) {
  InputWindow::ToonVraagRij(row);
  HerplaatsEditor();
  // The grid carries the hint of the question just entered: a mouse that comes back on it
  // (a message closed over it) shows that one, not the hint of a question before.
  ZetHint(GrdVragen, Grid().hint);
  GrdVragen->Vernieuw();
  ToonEditors();
}

void TlxFrmVimano::DisplayAntw(TVraag* vraag, int row, bool ask_host, const std::string& text) {
  InputWindow::DisplayAntw(vraag, row, ask_host, text);
  GrdVragen->viewport()->update();
}

void TlxFrmVimano::SetInvoerType(const std::string& code) {
  InputWindow::SetInvoerType(code);
  EdtBox->SetInvoerType(code);
}

void TlxFrmVimano::SetOngewijzigd(bool flag) {
  InputWindow::SetOngewijzigd(flag);
  PnlGewijzigd->setText(ToQString(GewijzigdTekst()));
}

bool TlxFrmVimano::WisVanaf(int n, bool ask) {
  // When the base has not cleared anything, the windows and buttons must stay as they are too.
  if (!InputWindow::WisVanaf(n, ask)) return false;
  // Clearing from question 1 leaves no answer to explain, so the help and reason windows are
  // closed and let go of their question, and the commands that need a current question are
  // switched off.
  if (n == 1) {
    if (FrmHelp->isVisible()) FrmHelp->close();
    if (FrmWaarom->isVisible()) FrmWaarom->close();
    FrmHelp->Vergeet();
    FrmWaarom->Vergeet();
    EnableToelichting(false, false);
    EnableVorige(false);
    EnableStandaard(false);
    EnableWaarom(false);
  }
  GrdVragen->Vernieuw();
  return true;
}

void TlxFrmVimano::SetRekenen(bool on) {
  InputWindow::SetRekenen(on);
  BtnSluitEnReken->setEnabled(on);
  MitSluitenenrekenen->setEnabled(on);
  if (Tag != 1 && AlternatievenBeschikbaar()) BouwAlternatieven(!on);
  BtnMaakJob->setEnabled(on);
}

void TlxFrmVimano::EnableOpslaan(bool on) {
  // With AutoBestand set saving can be switched off but not on. The early return also skips
  // EnableWaarom below, which otherwise follows the same flag.
  if (on && AutoBestand) return;
  opslaan_ = on;
  BtnOpslaan->setEnabled(on);
  MitOpslaan->setEnabled(on);
  MitOpslaanals->setEnabled(on);
  EnableWaarom(on);
}

void TlxFrmVimano::EnableWaarom(bool on) {
  InputWindow::EnableWaarom(on);
  BtnVWaarom->setEnabled(on);
  MitWaarom->setEnabled(on);
  BtnZoek->setEnabled(on);
}

void TlxFrmVimano::UpdatePaginaKnoppen() {
  // The buttons may be updated before a program is loaded; there are no pages to go by then.
  if (programma_ == nullptr) return;
  InputWindow::UpdatePaginaKnoppen();
  BtnPagToelichting->setEnabled(PaginaToelichtingEnabled());
  MitPagToelichting->setEnabled(PaginaToelichtingEnabled());
  // On the first page there is neither a first page to jump to nor one to step back to, so both
  // commands share one state. The last page and the step forward do the same.
  MitEerste->setEnabled(EersteEnabled());
  MitEenTerug->setEnabled(EersteEnabled());
  MitLaatste->setEnabled(LaatsteEnabled());
  MitEenVerder->setEnabled(LaatsteEnabled());
}

void TlxFrmVimano::EnableStandaard(bool on) {
  InputWindow::EnableStandaard(on);
  BtnStandAntw->setEnabled(on);
  MitStandaard->setEnabled(on);
  PmiStandaard->setEnabled(on);
}

void TlxFrmVimano::EnableToelichting(bool page_help, bool vraag_help) {
  InputWindow::EnableToelichting(page_help, vraag_help);
  pagina_help_ = page_help;
  vraag_help_ = vraag_help;
  BtnPagToelichting->setEnabled(page_help);
  MitPagToelichting->setEnabled(page_help);
  BtnVToelichting->setEnabled(vraag_help);
  MitVToelichting->setEnabled(vraag_help);
  PmiToelichting->setEnabled(vraag_help);
}

void TlxFrmVimano::EnableVolgende(bool on) {
  InputWindow::EnableVolgende(on);
  BtnVVol->setEnabled(on);
  MitVolgende->setEnabled(on);
  PmiVolgende->setEnabled(on);
  // This button is more than a command: Navigeer reads its enabled state to see whether the last
  // question has been passed.
  BtnVlgAttVrg->setEnabled(on);
}

void TlxFrmVimano::EnableVorige(bool on) {
  InputWindow::EnableVorige(on);
  BtnVVor->setEnabled(on);
  MitVorige->setEnabled(on);
  PmiVorige->setEnabled(on);
}

void TlxFrmVimano::SetStatusTekst(const std::string& text) {
  InputWindow::SetStatusTekst(text);
  ToonHint(text);
}

void TlxFrmVimano::AntwoordGeweigerd(const std::string& melding) {
  InputWindow::AntwoordGeweigerd(melding);
  ToonHint(melding);
}

void TlxFrmVimano::SetStandaardHint(const std::string& text) {
  InputWindow::SetStandaardHint(text);
  ZetHint(BtnStandAntw, text);
}

void TlxFrmVimano::ToonToelichting(TVraag* vraag) {
  InputWindow::ToonToelichting(vraag);
  // Only a window that is open follows the question. A closed one is given the current question by
  // the command that opens it.
  if (FrmHelp->isVisible()) FrmHelp->ToonToelichting(vraag);
  if (FrmWaarom->isVisible()) FrmWaarom->ToonWaarom(vraag);
}

bool TlxFrmVimano::AlternatievenOnderZichtbaar() const {
  // isHidden tells whether the panel itself was hidden. isVisible would also be false for a shown
  // panel as long as the window around it is not on screen.
  return !PnlAlternatievenOnder->isHidden();
}

int TlxFrmVimano::AlternatievenOnderHoogte() const { return PnlAlternatievenOnder->height(); }

void TlxFrmVimano::Beep() { QApplication::beep(); }

void TlxFrmVimano::ZetCursor(SchermCursor cursor) {
  InputWindow::ZetCursor(cursor);
  // The hourglass is set by a scope of work (opening a set, loading the program) that puts the
  // cursor back when it ends: only that scope's cursor is changed, so the two stay balanced.
  // Outside such a scope the cursor is the arrow already.
  if (QApplication::overrideCursor() == nullptr) return;
  QApplication::changeOverrideCursor(cursor == SchermCursor::kPijl ? Qt::ArrowCursor
                                                                   : Qt::WaitCursor);
}

void TlxFrmVimano::SetFocus(EditorSoort soort) {
  QWidget* w = EditorWidget(soort);
  if (w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

void TlxFrmVimano::ProcessEvents() {
  InputWindow::ProcessEvents();
  // A batch evaluates its sets without a pause: the window (its log, "Annuleer") is kept alive
  // at a rhythm the eye cannot tell from every step, not after each of the hundreds of steps of
  // every set. The batch itself also handles the events after each set.
  constexpr qint64 kBatchEventsMs = 25;
  if (BatchBezig()) {
    // The first call finds the clock not started and handles the events at once. With steps at 0,
    // 10, 20 and 30 ms they are handled at 0 and 30.
    if (events_klok_.isValid() && events_klok_.elapsed() < kBatchEventsMs) return;
    events_klok_.start();
  }
  QCoreApplication::processEvents();
}

bool TlxFrmVimano::EditorGeldig(EditorSoort soort) {
  return soort != EditorSoort::kSpin || EdtSpin->ValidateEntry();
}

// Reads the widget and not the model, so it also gives a text that was typed but not accepted.
// MeldWeigering and ZetAntwoordTerug need that text for their messages.
std::string TlxFrmVimano::EditorTekst(EditorSoort soort) {
  switch (soort) {
    case EditorSoort::kTekst:
      return FromQString(EdtBox->text());
    case EditorSoort::kSpin:
      return FromQString(EdtSpin->text());
    case EditorSoort::kKeuze:
      return FromQString(cbxAlpha->currentText());
    case EditorSoort::kDatum:
      return EdtDate->Text();
    case EditorSoort::kDag:
      return FromQString(EdtDay->text());
    case EditorSoort::kTijd:
      return FromQString(EdtTime->text());
  }
  return {};
}

double TlxFrmVimano::EditorWaarde(EditorSoort soort) {
  switch (soort) {
    case EditorSoort::kSpin:
      return EdtSpin->Value();
    case EditorSoort::kDatum:
      return EdtDate->Date();
    case EditorSoort::kDag:
      return EdtDay->GetDayNumber();
    case EditorSoort::kTijd:
      return EdtTime->GetMinutes();
    // The other kinds have no number in their widget, so the model's value is given.
    default:
      return Editor(soort).value;
  }
}

int TlxFrmVimano::EditorKeuze() { return cbxAlpha->currentIndex(); }

void TlxFrmVimano::SetKolomBreedte(bool met_nummers) {
  // Both sets add up to 770, so hiding the question numbers gives their room to the text and the
  // answer. kolommen_ keeps these wanted widths; what the grid gets is worked out from them.
  kolommen_ = met_nummers ? std::array<int, 3>{110, 435, 225} : std::array<int, 3>{0, 490, 280};
  Grid().col_widths = kolommen_;
  PasKolommenAan();
  HerplaatsEditor();
  Vernieuw();
}

void TlxFrmVimano::PasKolommenAan() {
  // The answer keeps room for a spin edit's buttons and a choice's arrow; the question text for a
  // few words.
  constexpr int kMinAntwoord = 160;
  constexpr int kMinTekst = 200;
  constexpr int kMinNummer = 40;
  // Each call starts again from the wanted widths, so columns that were narrowed grow back when
  // the window is made wider.
  std::array<int, 3> k = kolommen_;
  // Until the grid is on screen its width is not yet the window's.
  if (!GrdVragen->isVisible()) {
    Grid().col_widths = k;
    return;
  }
  const int ruimte = GrdVragen->viewport()->width();
  // In a view of 700 the default widths fall short by 110 + 435 + 225 + 2 - 700 = 72. The answer
  // gives up 65 and stops at its 160, the question text gives the other 7 and becomes 428, and the
  // number column keeps its 110.
  int tekort = k[0] + k[1] + k[2] + 2 - ruimte;  // a line between the columns
  const std::array<std::pair<size_t, int>, 3> volgorde{
      {{2, kMinAntwoord}, {1, kMinTekst}, {0, kMinNummer}}};
  for (const auto& [kolom, minimum] : volgorde) {
    if (tekort <= 0) break;
    // A hidden number column has width 0, below its minimum; the lower bound of the clamp keeps it
    // at 0 instead of widening it to 40. The test above keeps the upper bound positive, as
    // std::clamp requires.
    const int minder = std::clamp(k[kolom] - minimum, 0, tekort);
    k[kolom] -= minder;
    tekort -= minder;
  }
  Grid().col_widths = k;
}

void TlxFrmVimano::LeesInstellingen(const rtl::TIniFile& ini) {
  FrmVoorkeur->LeesInstellingen(ini);
  FrmZoek->LeesInstellingen(ini);
  // Comes after the preferences are read, because the column widths depend on one of them.
  SetKolomBreedte(FrmVoorkeur->VraagnummerTonen());
}

// ============================================================================ Loading

void TlxFrmVimano::LaadProgramma(const std::string& vragen, const std::string& netwerk) {
  // A program is loaded once per window; a second call does nothing.
  if (programma_ != nullptr) return;
  auto laden = std::make_unique<TlxFrmLaden>(this);
  if (!OnderdrukSchermen) laden->show();
  QCoreApplication::processEvents();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor also runs when loading throws, so the loading window and the hourglass do not
  // stay behind. programma_ has not been assigned in that case, and a later call can try again.
  struct Herstel {
    std::unique_ptr<TlxFrmLaden>& laden;
    ~Herstel() {
      laden.reset();
      QApplication::restoreOverrideCursor();
    }
  } herstel{laden};
  programma_ = TProgramma::Laad(vragen, netwerk);
  SetVraagList(programma_->VraagList());
  if (TProgramma::MaaktAlternatieven(vragen)) VoegAlternatievenToe();
  FrmZoek->SetVraagList(programma_->VraagList());
}

// ============================================================================ Showing, resizing,
// closing

void TlxFrmVimano::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shown again after closing, the window must save its settings once more at the next close.
  gesloten_ = false;
  rtfInfoQuilon->hide();
  BottomDockPanel->setFixedHeight(0);
  Veilig([this] {
    // The alternatives bar first: the editor is laid below it.
    if (AlternatievenBeschikbaar() && FrmVoorkeur->AlternatiefZichtbaar()) {
      PnlAlternatievenOnder->show();
      BtnVoegAltToe->show();
      BtnVoegAlleAltToe->show();
      LblnAlt->show();
      MitResetKnoppen->setVisible(true);
      // Lays the panel out at once. Otherwise the new bar would take its place only at a later
      // event, and the editor below would be positioned by the old layout.
      if (QLayout* l = PnlVragen->layout()) l->activate();
    }
    if (TVraag* q = HuidigeVraag()) ToonVraagRij(q->Rij());
    ToonToelichtingen();
    if (AutoBestand) {
      EnableOpslaan(false);
      BtnOpenen->setEnabled(false);
      MitOpenen->setEnabled(false);
    }
  });
  // The set opened before the window was shown: its refused values are said over the window.
  if (!geweigerd_melding_.empty()) {
    // The zero timer waits until the event loop runs again, so that the window is on screen before
    // the message comes. With this as its context the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { Opdracht([this] { MeldGeweigerdeWaarden(); }); });
  }
}

void TlxFrmVimano::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!eerste_resize_) BottomDockPanel->setFixedHeight(0);
  eerste_resize_ = false;
  PlaatsRechtsKnoppen();
  NaResize();
}

void TlxFrmVimano::NaResize() {
  if (creating_ || BatchBezig() || sluitend_) return;
  // The grid keeps its last row at the bottom and the current question in view.
  VraagGrid& g = Grid();
  // The order matters: the top row goes to its furthest position, then the current question is
  // scrolled back into view if that pushed it out, and only then is the editor placed on its row.
  g.SetTopRow(g.MaxTopRow());
  TVraagList* list = VraagList();
  if (programma_ != nullptr && list != nullptr && list->Huidig() >= 1 && !AutoRun()) {
    if (TVraag* q = list->Vraag(list->Huidig())) q->ScrollIntoView();
  }
  HerplaatsEditor();
  Vernieuw();
}

void TlxFrmVimano::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the window; its close commands do.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TlxFrmVimano::closeEvent(QCloseEvent* event) {
  // While done() is closing the window the event is let through. Otherwise it is turned into a
  // call of done(), so that the close box asks the same question as the close commands.
  if (sluitend_) {
    event->accept();
    return;
  }
  // The close box closes with modal result 2.
  event->ignore();
  done(2);
}

void TlxFrmVimano::done(int result) {
  // During a batch, or without a list of questions, there is nothing to ask and the window closes
  // at once.
  if (!BatchBezig() && VraagList() != nullptr) {
    bool sluiten = false;
    // If the question itself fails, sluiten is still false and the window stays open, so no
    // answers are lost to an error.
    Veilig([&] { sluiten = FormCloseQuery(result); });
    if (!sluiten) return;
  }
  sluitend_ = true;
  // A second done() without a showEvent in between does not run FormClose again.
  if (!gesloten_) FormClose();
  gesloten_ = true;
  QDialog::done(result);
  sluitend_ = false;
}

void TlxFrmVimano::FormClose() {
  // A settings file that cannot be written does not keep the window open.
  try {
    rtl::TIniFile ini(IniBestand);
    FhmBestandHistorie->BewaarHistorie(ini, "BestandHistorie");
    FrmVoorkeur->BewaarInstellingen(ini);
    FrmZoek->BewaarInstellingen(ini);
  } catch (...) {
  }
  // Stands outside the try, so the alternatives are dropped even when the settings could not be
  // written.
  alternatieven_.clear();
}

bool TlxFrmVimano::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    const std::string tip = FromQString(static_cast<QStatusTipEvent*>(event)->tip());
    // The mouse leaving a button, or resting on the question itself (grid and editor carry its
    // hint), does not wipe why its answer was refused.
    const bool weigering = !Weigering().empty() && (tip.empty() || tip == StatusTekst());
    ToonHint(weigering ? Weigering() : tip);
    return true;
  }
  return QDialog::event(event);
}

// ============================================================================ Keys

bool TlxFrmVimano::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  // The filter gets the events of the whole application. isAncestorOf is false for widgets in
  // another window, so dialogs and help windows keep their own keys and clicks.
  if (w == nullptr || (w != this && !isAncestorOf(w))) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress && !bezig_) {
    auto* knop = qobject_cast<QToolButton*>(w);
    // The buttons of the alternatives are recognised by their altIndex property. Their handler
    // sees a mouse press first, and when it returns true the button itself never gets it.
    if (knop != nullptr && knop->property("altIndex").isValid() && AltKnopEvent(knop, event)) {
      return true;
    }
  }
  switch (event->type()) {
    case QEvent::KeyPress:
      if (bezig_) return true;
      if (watched == CbxPagina && KeyChordMaakJob(static_cast<QKeyEvent*>(event))) return true;
      // True means the key has been dealt with and does not reach the widget; false lets the
      // editor or button handle it as usual.
      return Toets(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
      // While a step runs the window takes no input (a held button still gets its release).
      return bezig_;
    default:
      return QDialog::eventFilter(watched, event);
  }
}

bool TlxFrmVimano::Toets(QKeyEvent* key) {
  // Enter and the arrows on the numeric keypad carry KeypadModifier. Without taking it off, the
  // comparison with NoModifier would fail for them.
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (mods == Qt::NoModifier) {
        Veilig([this] { BtnVVolClick(); });
      } else if (mods == Qt::ShiftModifier) {
        if (BtnVVor->isEnabled()) Veilig([this] { BtnVVorClick(); });
      }
      // Enter is taken with other modifiers as well, where it does nothing, so that it does not
      // press a button of the dialog.
      return true;
    case Qt::Key_PageUp:
      Opdracht([this] { GaNaarPagina(1); });
      return true;
    case Qt::Key_PageDown:
      Opdracht([this] { GaNaarPagina(3); });
      return true;
    case Qt::Key_Up:
      // A plain arrow goes on to the editor, which may use it itself; only Ctrl with an arrow
      // moves between the questions.
      if (mods != Qt::ControlModifier) return false;
      Veilig([this] { BtnVVorClick(); });
      return true;
    case Qt::Key_Down:
      if (mods != Qt::ControlModifier) return false;
      Veilig([this] { BtnVVolClick(); });
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      // Leaving the answer for another control checks it as Enter does; refused, the keyboard
      // stays in the answer.
      bool akkoord = true;
      Veilig([this, &akkoord] { akkoord = EditorAkkoord(); });
      // True swallows the Tab and so holds the focus on a refused answer; false lets Qt move it
      // on.
      return !akkoord;
    }
    case Qt::Key_Escape:
      // Escape never closes the window; it puts back the answer the question holds.
      if (mods == Qt::NoModifier) Veilig([this] { ZetAntwoordTerug(); });
      return true;
    default:
      return false;
  }
}

// ============================================================================ Navigation

void TlxFrmVimano::Navigeer(bool vooruit, bool attentie_zoeken, bool afronden) {
  TVraagList* list = VraagList();
  // A step may handle events through ProcessEvents, so a new command could arrive in the middle of
  // one. bezig_ turns that away here, and eventFilter and Wijziging use it to drop input.
  if (bezig_ || list == nullptr) return;
  bezig_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Herstel {
    TlxFrmVimano* w;
    ~Herstel() {
      QApplication::restoreOverrideCursor();
      // Cleared before the refresh, because ToonToelichtingen ends in TerugNaarEditor, which does
      // nothing while bezig_ is set. Exceptions from the refresh are held back, since one that
      // leaves a destructor ends the program.
      w->bezig_ = false;
      try {
        w->Vernieuw();
        w->ToonToelichtingen();
      } catch (...) {
      }
    }
  };
  {
    // The block ends right after the step, so the lock and the hourglass are gone before the
    // completion work below, which calls Navigeer again and may close the window.
    Herstel herstel{this};
    list->Stap(*this, vooruit, attentie_zoeken);
  }
  if (afronden && !BtnVlgAttVrg->isEnabled()) {
    // OnCompleted can change the status to say what follows: vsOpslaan saves the set and marks it
    // as unchanged, vsAfgehandeld closes the window with result 2. Left at vsStandaard, or with no
    // handler set, the user returns to the questions.
    eVimanoStatus status = vsStandaard;
    if (OnCompleted) OnCompleted(list, status);
    if (status == vsOpslaan) {
      MitOpslaanClick();
      list->SetGewijzigd(false);
    } else if (status == vsAfgehandeld) {
      done(2);
      return;
    }
    // The editor returns to the last question.
    EnableVolgende(true);
    Navigeer(false, false, true);
    Navigeer(true, false, true);
    EnableVolgende(false);
    EnableVorige(true);
  }
}

void TlxFrmVimano::MeldWeigering(EditorSoort soort) {
  TVraagList* list = VraagList();
  TVraag* q = HuidigeVraag();
  // The editors are shared by the questions. When the tag is not the current question's number,
  // the text belongs to another question and is not reported.
  if (list == nullptr || q == nullptr || Editor(soort).tag != q->GetOID()) return;
  AntwoordGeweigerd(list->WeigeringMelding(*q, EditorTekst(soort)));
}

void TlxFrmVimano::ZetAntwoordTerug() {
  TVraagList* list = VraagList();
  TVraag* q = HuidigeVraag();
  if (list == nullptr || q == nullptr || bezig_ || BatchBezig() || q->Rij() < 0) return;
  // A negative kind means the question has no editor, so there is nothing to put back.
  const int k = q->EditorKind();
  if (k < 0) return;
  const auto soort = static_cast<EditorSoort>(k);
  EditorModel& e = Editor(soort);
  if (!e.visible || e.tag != q->GetOID()) return;
  // Read before the editor is filled again, as that overwrites what was typed.
  const std::string getypt = EditorTekst(soort);
  // The editor is filled from the answer again, and its widget written again.
  e.tag = -1;
  // An empty snapshot makes ToonEditors write the widget. The model may hold the same answer as
  // before, and then only the widget differs, by the text that was not taken.
  stand_[static_cast<size_t>(k)] = EditorStand{};
  q->PlaceEditor(Grid().CellRect(2, q->Rij()));
  // PlaceEditor uses the cell whether or not the row is in view; this moves the editor away again
  // when it is not.
  HerplaatsEditor();
  Vernieuw();
  const std::string antwoord = EditorTekst(soort);
  // With 12x typed over an answer of 10, the message names the question and reads: "12x" is niet
  // overgenomen; het antwoord blijft 10. A blank entry is called de lege invoer, and without an
  // earlier answer the second half is left out.
  if (antwoord != getypt) {
    const std::string tekst = TrimBlanks(getypt);
    std::string melding = list->VraagInMelding(*q) + ": " +
                          (tekst.empty() ? std::string("de lege invoer") : "\"" + tekst + "\"") +
                          " is niet overgenomen";
    if (!TrimBlanks(antwoord).empty()) melding += "; het antwoord blijft " + TrimBlanks(antwoord);
    AntwoordGeweigerd(melding + ".");
  }
  FocusEditor();
}

bool TlxFrmVimano::EditorAkkoord() {
  TVraagList* list = VraagList();
  // True means the answer may be left, and that includes the cases where there is nothing to
  // check. Callers go on only after true.
  if (list == nullptr || BatchBezig() || bezig_ || list->Huidig() < 1) return true;
  int p = list->Huidig();
  bool akkoord = false;
  try {
    akkoord = list->NeemAntwoord(*this, p);
  } catch (const std::exception& e) {
    // An exception counts as a refusal: akkoord is still false, so the focus returns to the editor
    // below.
    rtl::Messages().ShowException(e);
  }
  Vernieuw();
  if (!akkoord) FocusEditor();
  return akkoord;
}

// The codes are 0 for the first page, 1 for the previous, 3 for the next and 4 for the last; any
// other keeps the page already selected. With naar_vraag false only the selection moves and the
// answer is not checked.
void TlxFrmVimano::GaNaarPagina(int soort, bool naar_vraag) {
  PaginaKeuze& pk = PaginaChooser();
  TVraagList* list = VraagList();
  if (pk.items.empty() || list == nullptr) return;
  // Another page leaves the answer: it is checked as Enter checks it, before the line is
  // counted (taking it may take the pages after it away).
  if (naar_vraag && !EditorAkkoord()) return;
  // Tested again because taking the answer may have removed pages, even the last one.
  if (pk.items.empty()) return;
  const int laatste = static_cast<int>(pk.items.size()) - 1;
  // The selection may lie past the pages that are left: with 3 pages and selected 5, i becomes 2,
  // and a step forward stays at 2.
  int i = std::clamp(pk.selected, 0, laatste);
  switch (soort) {
    case 0:
      i = 0;
      break;
    case 1:
      i = std::max(0, i - 1);
      break;
    case 3:
      i = std::min(laatste, i + 1);
      break;
    case 4:
      i = laatste;
      break;
    default:
      break;
  }
  pk.selected = i;
  ToonPaginas();
  if (!naar_vraag) return;
  TVraag* eerste = pk.items[static_cast<size_t>(i)].vraag;
  if (eerste == nullptr) return;
  // From the page's first asked question to the first one answered on or after it.
  for (int j = std::max(1, static_cast<int>(eerste->GetOID())); j < list->Count(); ++j) {
    TVraag* q = list->Vraag(j);
    // Questions that were not asked or have no answer are passed over. If none qualifies the grid
    // does not scroll, though the chooser already shows the new page.
    if (q != nullptr && q->Gesteld() && q->Toestand() == vtBeantwoord) {
      q->ScrollIntoView();
      return;
    }
  }
}

void TlxFrmVimano::FocusEditor() {
  TVraag* q = GeselecteerdeVraag();
  if (q == nullptr) return;
  for (int k = 0; k < kEditorCount; ++k) {
    const EditorModel& e = Editor(static_cast<EditorSoort>(k));
    QWidget* w = EditorWidget(static_cast<EditorSoort>(k));
    // The tag has to match the selected question, so that an editor still holding another
    // question's answer does not get the keyboard.
    if (e.visible && e.tag == q->GetOID() && w->isVisible() && w->isEnabled()) {
      w->setFocus(Qt::OtherFocusReason);
      // With the text selected, typing replaces the old answer. TlxInvoerBox also counts a full
      // selection as the start of a text when it sets capitals.
      if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    }
  }
}

void TlxFrmVimano::ToonToelichtingen() {
  TVraag* q = GeselecteerdeVraag();
  if (q == nullptr) return;
  FocusEditor();
  const TPagina* page = q->GetPagina();
  const std::string code = page != nullptr ? page->Naam() : std::string();
  const THelpList* ph = page != nullptr ? page->LHelp() : nullptr;
  const THelpList* vh = q->LHelp();
  bool geopend = true;
  // Page help opens by itself only on entering another page, when the preference allows it and the
  // first help item is compulsory. It goes before the question's own help, so at most one of the
  // two opens.
  if (ph != nullptr && ph->Count() > 0 && FrmVoorkeur->PaginaToelichting() &&
      code != laatste_pagina_ && ph->Help(1)->TypeHelp() == thVerplicht) {
    BtnPagToelichtingClick();
  } else if (vh != nullptr && vh->Count() > 0 && FrmVoorkeur->VraagToelichting() &&
             vh->Help(1)->TypeHelp() == thVerplicht) {
    BtnVToelichtingClick();
  } else {
    geopend = false;
  }
  // Stored whether or not help was opened, so moving about within a page does not bring its help
  // up again, while coming back from another page does.
  laatste_pagina_ = code;
  // The help that opens by itself is read beside the question; typing goes on in the answer.
  if (geopend) TerugNaarEditor();
}

// ============================================================================ Commands

void TlxFrmVimano::BtnPagToelichtingClick() {
  // The choice between page help and question help is made before the window gets its question, so
  // that it is filled for the right one.
  FrmHelp->RbVragenblok->setChecked(true);
  FrmHelp->ToonToelichting(HuidigeVraag());
  FrmHelp->show();
}

void TlxFrmVimano::BtnVToelichtingClick() {
  FrmHelp->RbVraag->setChecked(true);
  FrmHelp->ToonToelichting(HuidigeVraag());
  FrmHelp->show();
}

void TlxFrmVimano::BtnVWaaromClick() {
  FrmWaarom->ToonWaarom(HuidigeVraag());
  FrmWaarom->show();
}

void TlxFrmVimano::BtnZoekClick() {
  // A found question is a jump away from the answer: the answer is checked as Enter checks it
  // before the search starts, so that the questions found are those that stay.
  if (!EditorAkkoord()) return;
  FrmZoek->SetVraagList(VraagList());
  FrmZoek->ShowModal();
}

void TlxFrmVimano::MitVoorkeurenClick() {
  FrmVoorkeur->SetAlternatievenBeschikbaar(AlternatievenBeschikbaar());
  FrmVoorkeur->ShowModal();
}

void TlxFrmVimano::BtnStandAntwClick() {
  TVraagList* list = VraagList();
  if (list == nullptr || list->Huidig() < 1) return;
  TVraag* q = list->Vraag(list->Huidig());
  if (q == nullptr) return;
  q->UseStandaard();
  // The editor shows the default, also over a text typed and not taken when the answer was the
  // default already.
  if (q->EditorKind() >= 0) stand_[static_cast<size_t>(q->EditorKind())] = EditorStand{};
  WeigeringVoorbij();
  Vernieuw();
}

void TlxFrmVimano::MitKnippenClick() {
  // Works on whatever line edit has the keyboard, not only on the answer box. With the focus
  // elsewhere the cast gives null and nothing happens; copying and pasting go the same way.
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->cut();
}

void TlxFrmVimano::MitKopierenClick() {
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->copy();
}

void TlxFrmVimano::MitPlakkenClick() {
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->paste();
}

}  // namespace input
