/*
 * Reads button texts, finds the answer block that applies to a question, and writes an
 * alternative's defaults into the referenced questions or puts their earlier answers back.
 * SetBasisAntw must run before Toepassen, while the questions still hold their answers from before
 * any alternative, because Toepassen restores exactly what it stored. GetWaarde and Toepassen both
 * choose the block through GeldigBlok, so a default shown and a default applied follow the same
 * tests.
 */
#include "input/ui/lx_alt.h"

#include <QAbstractButton>
#include <algorithm>

#include "base/forms/qt_text.h"
#include "base/framework/zlk_string_function.h"
#include "base/rtl/messages.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"

using forms::ToQString;
using zlk::TrimBlanks;
using zlk::TrimRightBlanks;

namespace input {

namespace {

void Fout(const char* operatie, const std::exception& e) {
  rtl::Messages().MessageDlg(std::string("Fout TAlt.") + operatie + ": " + e.what(), rtl::mtError,
                             rtl::TMsgDlgButtons{rtl::mbOK});
}

}  // namespace

// "A|Meer gras<Voer>" gives caption "A", description "Meer gras" and group "Voer". When the group
// is not closed, as in "A|Meer<Voer", the whole rest "Meer<Voer" is the description and the group
// stays empty.
TAltKnopTekst LeesAltKnopTekst(const std::string& text) {
  TAltKnopTekst t;
  const size_t bar = text.find('|');
  if (bar == std::string::npos) {
    t.description = text;
    t.caption = text.substr(0, 1);
    return t;
  }
  t.caption = text.substr(0, bar);
  const std::string rest = text.substr(bar + 1);
  const size_t open = rest.find('<');
  const size_t close = open == std::string::npos ? std::string::npos : rest.find('>', open);
  if (open == std::string::npos || close == std::string::npos) {
    t.description = rest;
    return t;
  }
  t.description = rest.substr(0, open);
  t.group = rest.substr(open + 1, close - open - 1);
  return t;
}

TAntwBlok* GeldigBlok(const TVraag* vraag) {
  if (vraag == nullptr || vraag->LAntwBlok() == nullptr) return nullptr;
  TAntwBlokList* blokken = vraag->LAntwBlok();
  for (int i = 0; i < blokken->Count(); ++i) {
    TAntwBlok* b = blokken->Blok(i);
    if (b == nullptr) continue;
    // A block without tests holds, so the search never passes one.
    if (b->LTestVerw() == nullptr || b->LTestVerw()->AllTrue()) return b;
  }
  return nullptr;
}

std::string BlokStandaard(const TAntwBlok* blok) {
  return blok != nullptr && blok->Standaard() != nullptr ? blok->Standaard()->StrAntw() : "";
}

// An answer counts only when the question's trimmed code is in alt_antwoorden; for an unlisted
// question the block default is given even if it holds an answer.
std::string TAltVraag::GetWaarde(const TVraagList& list,
                                 const std::vector<std::string>& alt_antwoorden) const {
  if (!value.empty()) return value;
  const TVraag* q = list.VraagByNr(vraag);
  if (q == nullptr) return {};
  const std::string code = TrimBlanks(q->Naam());
  if (std::find(alt_antwoorden.begin(), alt_antwoorden.end(), code) != alt_antwoorden.end() &&
      !q->GetAntwText().empty()) {
    return q->GetAntwText();
  }
  return BlokStandaard(GeldigBlok(q));
}

void TAlt::Reset() {
  try {
    for (auto& v : vragen) v->value.clear();
    heeft_waarden = false;
  } catch (const std::exception& e) {
    Fout("Reset", e);
    return;
  }
  // The hint depends on the button's enabled state, so it is built anew here; SetHint reports its
  // own errors.
  SetHint();
}

void TAlt::SetHint() {
  try {
    if (knop == nullptr) return;
    std::string hint = TrimRightBlanks(description);
    if (!knop->isEnabled()) hint += " (bij deze invoerset niet beschikbaar)";
    knop->setToolTip(ToQString(hint));
    knop->setStatusTip(ToQString(hint));
  } catch (const std::exception& e) {
    Fout("SetHint", e);
  }
}

void TAlt::SetBasisAntw(const TVraagList& list) {
  try {
    for (auto& v : verwijzingen) {
      const TVraag* q = list.VraagByNr(v->naar);
      v->basis = q != nullptr ? q->GetAntwText() : std::string();
    }
  } catch (const std::exception& e) {
    Fout("SetBasisAntw", e);
  }
}

void TAlt::Toepassen(TVraagList& list, bool restore) {
  // An alternative without a button counts as switched off and gets the basis back.
  const bool basis = restore || knop == nullptr || !knop->isChecked();
  for (auto& v : verwijzingen) {
    // The try stands inside the loop so that one failing reference does not keep the later ones
    // from being applied.
    try {
      TVraag* van = list.VraagByNr(v->van);
      TVraag* naar = list.VraagByNr(v->naar);
      if (van == nullptr || naar == nullptr) continue;
      // The tests of the question `van` pick the block, while the default lands in `naar`.
      TAntwBlok* blok = GeldigBlok(van);
      if (blok == nullptr) continue;
      if (basis) {
        naar->SetAntwText(v->basis);
      } else {
        naar->TakeBlokStandaard(blok);
      }
      naar->SetToestand(vtBeantwoord);
    } catch (...) {
      // A reference that cannot be applied is left as it is.
    }
  }
}

}  // namespace input
