// The alternatives of a question program: named variations of the current input set that the
// user switches on with a button. Page "ALT" describes them; each becomes a TAlt with the values
// the user edits in the alternative dialog and the references that carry them into the real
// pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "input/engine/lx_blok.h"

class QAbstractButton;

namespace input {

class TAntwBlok;
class TVraag;
class TVraagList;

// A main question's text as a button: "caption|description<group>"; without "|" the text is
// its own description and its first character the caption.
struct TAltKnopTekst {
  std::string caption;
  std::string description;
  std::string group;
};
TAltKnopTekst LeesAltKnopTekst(const std::string& text);

// The first answer block whose tests all hold (a block without tests holds); none when none does.
TAntwBlok* GeldigBlok(const TVraag* vraag);
// A block's default as text; empty without one.
std::string BlokStandaard(const TAntwBlok* blok);

// An edited value of an alternative.
struct TAltVraag {
  TAltVraag(int nr, eTypeBlok soort) : vraag(nr), kind(soort) {}
  int vraag;          // program-wide number
  std::string value;  // empty: not set
  eTypeBlok kind;     // tbVraag editable, tbInfo derived
  // The value; else the answer read from the set for it; else its default.
  std::string GetWaarde(const TVraagList& list,
                        const std::vector<std::string>& alt_antwoorden) const;
};

// A question of the real pages that receives a default when the alternative is applied.
struct TVerwVanNaar {
  int van = 0;        // the n.m.x question
  int naar = 0;       // the referenced question
  std::string basis;  // its answer before any alternative
};

class TAlt {
 public:
  TAlt(std::string aDescription, int aIndex, std::string aGroup)
      : description(std::move(aDescription)), group(std::move(aGroup)), index(aIndex) {}

  std::vector<std::unique_ptr<TAltVraag>> vragen;
  std::string description;
  std::string group;
  int index;  // from 0, its button's position
  std::vector<std::unique_ptr<TVerwVanNaar>> verwijzingen;
  bool heeft_waarden = false;
  QAbstractButton* knop = nullptr;  // not owned

  // Every value emptied, no values, and the hint again.
  void Reset();
  // The button's hint: the description, with the note when the button is disabled.
  void SetHint();
  // Every reference remembers the current answer of its question.
  void SetBasisAntw(const TVraagList& list);
  // Puts the referenced answers to the alternative's defaults, or back to the basis when
  // restoring or when the button is up.
  void Toepassen(TVraagList& list, bool restore);
};

}  // namespace input
