// The repeating group's gathering: items made from the sources that are present, sorted, and
// kept in the slots of the question list with their own answers.
#include <algorithm>

#include "base/rtl/casefold.h"
#include "input/engine/lx_blok.h"
#include "input/engine/lx_vraag.h"
#include "input/engine/lx_vraag_list.h"

using zlk::NewComposite;
using zlk::ReplacePart;
using zlk::TPersistent;
using zlk::TZlkCompositeAbstract;

namespace input {

// ============================================================================ TAntwCollected

const zlk::ClassInfo& TAntwCollected::StaticClass() {
  // A function-local static is built on the first call, and building it asks the parent for its
  // own record, so parents are registered before their children whatever the link order.
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwCollected>("TAntwCollected", &TlxVimanoLeaf::StaticClass()));
  return info;
}

std::unique_ptr<TAntwCollected> TAntwCollected::Make(TZlkCompositeAbstract* owner,
                                                     TAntwCollectie* bron) {
  auto made = NewComposite<TAntwCollected>(owner);
  // The item only points at its source. The code is copied below, because the text behind the
  // reference can change while the item lives, and Verzamel must know which code the item was made
  // for.
  made->bron_ = bron;
  // A plain answer of the code reference's family, holding the code as its text.
  const TAntw* code = bron != nullptr ? bron->AntwVerwCode() : nullptr;
  // A code that is no reference leaves code_kopie_ null. VergelijkCode then matches nothing, so
  // such an item is dropped and made anew at each gathering.
  if (code != nullptr && code->IsVerw() && code->ClassType().Parent() != nullptr) {
    std::unique_ptr<TZlkCompositeAbstract> copy =
        TZlkCompositeAbstract::CreateComposite(*code->ClassType().Parent(), made.get(), "");
    made->code_kopie_.reset(dynamic_cast<TAntw*>(copy.release()));
    if (made->code_kopie_ != nullptr) made->code_kopie_->SetStrAntw(code->StrAntw());
  }
  return made;
}

void TAntwCollected::InitFields() {
  TlxVimanoLeaf::InitFields();
  // Present from the start: Verzamel clears this flag on the items it already had, so an item
  // added during the same pass survives the removal step.
  aanwezig_ = true;
  code_kopie_.reset();
  bron_ = nullptr;
  // Lies outside the slot range, so Slots::Exists refuses the item until Verzamel has numbered it.
  nummer_ = -1;
}

// The source stays a reference: it belongs to the block's allowed answers.
void TAntwCollected::CopyFrom(const TPersistent* source, bool deep) {
  TlxVimanoLeaf::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TAntwCollected*>(source)) {
    aanwezig_ = s->aanwezig_;
    bron_ = s->bron_;
    nummer_ = s->nummer_;
    ReplacePart(this, s->code_kopie_.get(), code_kopie_, deep);
  }
}

std::string TAntwCollected::GetContextName() const {
  if (bron_ == nullptr || bron_->AntwVerwOmschr() == nullptr) return {};
  return bron_->AntwVerwOmschr()->StrAntw();
}

std::string TAntwCollected::GetCode() const {
  if (bron_ == nullptr || bron_->AntwVerwCode() == nullptr) return {};
  return bron_->AntwVerwCode()->StrAntw();
}

// Compares the source's current code with the text copied when the item was made, ignoring letter
// case. A missing copy, source or code counts as different.
bool TAntwCollected::VergelijkCode(const TAntwCollectie* bron) const {
  if (code_kopie_ == nullptr || bron == nullptr || bron->AntwVerwCode() == nullptr) return false;
  return rtl::casefold::Equal(bron->AntwVerwCode()->StrAntw(), code_kopie_->StrAntw());
}

const zlk::ClassInfo& TAntwCollectedList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TAntwCollectedList>("TAntwCollectedList", &TlxVimanoList::StaticClass()));
  return info;
}

// Returns the first item with that number, or null when there is none.
TAntwCollected* TAntwCollectedList::ZoekNummer(int32_t n) const {
  for (int i = 0; i < Count(); ++i) {
    if (Item(i)->Nummer() == n) return Item(i);
  }
  return nullptr;
}

// Sorts on the code as the source gives it now, not on the copy in the item.
void TAntwCollectedList::SorteerOpCode() {
  Sort([](TZlkCompositeAbstract* a, TZlkCompositeAbstract* b) {
    return rtl::casefold::Compare(static_cast<TAntwCollected*>(a)->GetCode(),
                                  static_cast<TAntwCollected*>(b)->GetCode());
  });
}

void TAntwCollectedList::SorteerOpOmschrijving() {
  Sort([](TZlkCompositeAbstract* a, TZlkCompositeAbstract* b) {
    return rtl::casefold::Compare(static_cast<TAntwCollected*>(a)->GetContextName(),
                                  static_cast<TAntwCollected*>(b)->GetContextName());
  });
}

// ============================================================================ Gathering

void TAntwBlokCollectie::InitFields() {
  TAntwBlok::InitFields();
  items_ = NewComposite<TAntwCollectedList>(this);
}

void TAntwBlokCollectie::CopyFrom(const TPersistent* source, bool deep) {
  TAntwBlok::CopyFrom(source, deep);
  if (const auto* s = dynamic_cast<const TAntwBlokCollectie*>(source)) {
    ReplacePart(this, s->items_.get(), items_, deep);
  }
}

// Asking is not free of effects: it gathers again, which can renumber items, exchange answers and
// change the attention list.
bool TAntwBlokCollectie::IsAllowed() { return Verzamel(); }

namespace {

// The slots of a group in its question list: slot s (from 1) holds the K questions after
// position P + (s - 1) * K. Only the slots the expansion made exist.
struct Slots {
  TVraagList* list;
  int p;
  int k;
  int count;

  // Both slot and l count from 1. With p = 10 and k = 4, question 1 of slot 2 is at 10 + 4 + 1 =
  // 15.
  TVraag* Vraag(int slot, int l) const { return list->Vraag(p + (slot - 1) * k + l); }
  bool Exists(int slot) const { return slot >= 1 && slot <= count; }

  void Wis(int slot) const {
    if (!Exists(slot)) return;
    for (int l = 1; l <= k; ++l) {
      TVraag* q = Vraag(slot, l);
      if (q == nullptr) continue;
      q->VraagList()->Attentie()->RemoveVraag(q);
      q->SetToestand(vtNietGesteld);
      q->SetBeantwoord(false);
      // The first two questions show the code and the description through a default reference, so
      // that is what gets cleared. The others hold answers of their own.
      if (l <= 2) {
        q->SetStandaardVerwijzing(nullptr);
      } else {
        q->WisAntwoordWaarde();
      }
    }
  }
};

}  // namespace

// Matches the active sources with the items of the last gathering, drops items without a source,
// sorts, and then moves marks and answers along. During the pass an item's Nummer is the slot its
// answers are in now, while its place in the list is the slot they must go to.
bool TAntwBlokCollectie::Verzamel() {
  auto* group = dynamic_cast<TVraagCollectie*>(Vraag());
  if (group == nullptr) return false;
  if (LAntw()->Count() == 0) return true;
  TVraagList* list = group->VraagList();
  if (list == nullptr) return true;
  // Only the slots the expansion made: TelMax - TelMin + 1 of them.
  const Slots slots{list, group->GetOID(), group->GetVraagCount(),
                    std::max(0, group->TelMax() - group->TelMin() + 1)};
  TAntwCollectedList& items = *items_;
  const int before = items.Count();
  // Numbers 1 to before mark the items that already had a slot. Higher numbers, given out below,
  // mark new ones.
  for (int k = 1; k <= before; ++k) {
    items.Item(k - 1)->SetNummer(k);
    items.Item(k - 1)->SetAanwezig(false);
  }
  // Emptied beforehand, so that a new item, whose number points at one of these slots, brings no
  // old answers along when slots are exchanged.
  if (list->BuitenEvaluatie()) {
    for (int s = before + 1; s <= slots.count; ++s) slots.Wis(s);
  }
  for (int i = 0; i < LAntw()->Count(); ++i) {
    TAntwCollectie* bron = LAntw()->GetAntwCollectie(i);
    if (bron == nullptr || !CollectieSourceActive(bron)) continue;
    TAntwCollected* found = nullptr;
    // Items added earlier in this loop are searched too, so two active sources with the same
    // referenced code share one item, which ends up pointing at the later source.
    for (int k = 0; k < items.Count() && found == nullptr; ++k) {
      if (items.Item(k)->VergelijkCode(bron)) found = items.Item(k);
    }
    if (found != nullptr) {
      found->SetAanwezig(true);
      found->SetBron(bron);
    } else {
      auto item = TAntwCollected::Make(&items, bron);
      item->SetNummer(items.Count() + 1);
      item.release()->AddTo(&items, -1);
    }
  }
  // Runs backwards because deleting shifts the items behind it. The slot is cleared by Nummer,
  // since the answers have not moved yet.
  for (int k = items.Count() - 1; k >= 0; --k) {
    if (items.Item(k)->Aanwezig()) continue;
    slots.Wis(items.Item(k)->Nummer());
    items.Delete(k, false);
  }
  if (group->Sortering() == 'C') {
    items.SorteerOpCode();
  } else {
    items.SorteerOpOmschrijving();
  }
  TAttentieList* attentie = list->Attentie();
  for (int k = items.Count(); k >= 1; --k) {
    const int n = items.Item(k - 1)->Nummer();
    // A new item draws attention only if its slot starts at or before the point reached in the
    // list.
    if (n > before) {
      TVraag* first = slots.Exists(k) ? slots.Vraag(k, 1) : nullptr;
      if (first != nullptr && first->GetOID() <= list->Bereikt()) {
        list->SetGewijzigd(true);
        attentie->AddVraag(first);
      }
    } else if (n != k && slots.Exists(n) && slots.Exists(k)) {
      // Marks follow the item from its old slot n to its new slot k, and only for questions that
      // are on the attention list.
      for (int l = 1; l <= slots.k; ++l) {
        TVraag* old_q = slots.Vraag(n, l);
        TVraag* new_q = slots.Vraag(k, l);
        if (old_q == nullptr || new_q == nullptr || !attentie->Contains(old_q)) continue;
        new_q->SetMarkering(old_q->Markering());
        old_q->SetMarkering(0);
        attentie->RemoveVraag(old_q);
        attentie->AddVraag(new_q);
      }
    }
  }
  for (int k = 1; k <= items.Count(); ++k) {
    TAntwCollected* item = items.Item(k - 1);
    if (slots.Exists(k)) {
      TAntwCollectie* bron = item->Bron();
      if (TVraag* q1 = slots.Vraag(k, 1)) {
        q1->SetStandaardVerwijzing(
            bron->AntwVerwCode() != nullptr ? bron->AntwVerwCode()->VerwVraag() : nullptr);
      }
      // With one question per slot, position 2 would be the first question of the next slot, hence
      // the test on k.
      if (TVraag* q2 = slots.Vraag(k, 2); q2 != nullptr && slots.k >= 2) {
        q2->SetStandaardVerwijzing(
            bron->AntwVerwOmschr() != nullptr ? bron->AntwVerwOmschr()->VerwVraag() : nullptr);
      }
    }
    const int old = item->Nummer();
    if (old != k && list->BuitenEvaluatie()) {
      // Exchanging slots puts one item right per step: with old numbers 3, 1, 2 in sorted order,
      // step 1 swaps slots 1 and 3 and leaves 1, 3, 2, and step 2 swaps slots 2 and 3. The item
      // that held slot k must take over the old number, or its answers would be lost track of.
      if (TAntwCollected* other = items.ZoekNummer(k)) other->SetNummer(old);
      if (slots.Exists(old) && slots.Exists(k)) {
        // Questions 1 and 2 are skipped, as their references have been set afresh above.
        for (int l = 3; l <= slots.k; ++l) {
          TVraag* a = slots.Vraag(k, l);
          TVraag* b = slots.Vraag(old, l);
          if (a != nullptr && b != nullptr) a->WisselAntwoorden(b);
        }
      }
    }
    item->SetNummer(k);
  }
  for (int s = items.Count() + 1; s <= slots.count; ++s) slots.Wis(s);
  return true;
}

}  // namespace input
