// Small composite classes for the stream and XML loader tests, registered in the type
// dictionary once per test program.
//   TLdrPoint (leaf): Actief (Boolean), Kleur (enumeration), Naam, OID (stored when above 0),
//                     Prijs (float)
//   TLdrList (list of leaves): Titel
//   TLdrRoot (leaf): Deel (TLdrPoint, made with the root), Lijst (TLdrList, made with the root,
//                    read-only), Naam, Optie (TLdrPoint, empty until set), Versie (read-only)
//   TLdrItem (leaf): one property of every kind; OID always stored
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/framework/zlk_composite.h"
#include "base/framework/zlk_data_dictionary.h"

namespace ldrtest {

// The ordinals 0, 1 and 2 go into the property form of a record, so renumbering or reordering the
// values changes what existing fixture bytes mean. The tests use 3 as the first value out of
// range.
enum class TKleur : uint8_t { Rood, Groen, Blauw };

// The names must stand in enumerator order, because the named form stores the name and the
// property form the ordinal: Blauw is "Blauw" in one and 2 in the other. TLdrPoint and TLdrItem
// register their Kleur with this one static object.
inline const zlk::EnumInfo& KleurInfo() {
  static const zlk::EnumInfo info{"TKleur", {"Rood", "Groen", "Blauw"}};
  return info;
}

class TLdrPoint : public zlk::TZlkCompositeLeaf {
  ZLK_CLASS(TLdrPoint)

 public:
  bool actief = false;
  TKleur kleur = TKleur::Rood;
  std::string naam;
  double prijs = 0;

  // The base copies its share first. A source of another class fails the cast and leaves the four
  // fields here as they were.
  void CopyFrom(const zlk::TPersistent* source, bool deep) override {
    zlk::TZlkCompositeLeaf::CopyFrom(source, deep);
    if (auto* s = dynamic_cast<const TLdrPoint*>(source)) {
      actief = s->actief;
      kleur = s->kleur;
      naam = s->naam;
      prijs = s->prijs;
    }
  }
  // A null or an object of another class makes the cast give null, so the answer is false. Prijs
  // is compared exactly, without a tolerance, so a value read from a stream must round to the same
  // double.
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override {
    auto* o = dynamic_cast<const TLdrPoint*>(other);
    return zlk::TZlkCompositeLeaf::IsEqual(other) && o != nullptr && o->actief == actief &&
           o->kleur == kleur && o->naam == naam && o->prijs == prijs;
  }
};

// Built at the first call and then shared; the parent's ClassInfo is fetched, and so built, first.
// Prijs is registered as an extended float, although the field is a double. A field left out here
// would be missing from the records while CopyFrom and IsEqual still count it.
inline const zlk::ClassInfo& TLdrPoint::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TLdrPoint>("TLdrPoint", &zlk::TZlkCompositeLeaf::StaticClass())
          .Boolean("Actief", &TLdrPoint::actief, &TLdrPoint::actief)
          .Enumeration<TKleur>("Kleur", KleurInfo(), &TLdrPoint::kleur, &TLdrPoint::kleur)
          .String("Naam", &TLdrPoint::naam, &TLdrPoint::naam)
          .Float("Prijs", zlk::FloatType::kExtended, &TLdrPoint::prijs, &TLdrPoint::prijs));
  return info;
}

class TLdrList : public zlk::TZlkCompositeList {
  ZLK_CLASS(TLdrList)

 public:
  std::string titel;

  // The children are left to the base copy; the title is added only when the source is a TLdrList
  // too.
  void CopyFrom(const zlk::TPersistent* source, bool deep) override {
    zlk::TZlkCompositeList::CopyFrom(source, deep);
    if (auto* s = dynamic_cast<const TLdrList*>(source)) titel = s->titel;
  }
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override {
    auto* o = dynamic_cast<const TLdrList*>(other);
    return zlk::TZlkCompositeList::IsEqual(other) && o != nullptr && o->titel == titel;
  }
};

inline const zlk::ClassInfo& TLdrList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TLdrList>("TLdrList", &zlk::TZlkCompositeList::StaticClass())
          .String("Titel", &TLdrList::titel, &TLdrList::titel));
  return info;
}

// After set-up Deel and Lijst are present, while Optie may be null, so callers must test Optie
// before using it.
class TLdrRoot : public zlk::TZlkCompositeLeaf {
  ZLK_CLASS(TLdrRoot)

 public:
  std::string naam;
  int32_t versie = 7;

  TLdrPoint* Deel() const { return deel_.get(); }
  // The argument stays the caller's. ExpectedRoot passes a temporary that is gone after the
  // statement, so the root has to hold a copy of its own and not the pointer.
  void SetDeel(const TLdrPoint* v) { zlk::ReplacePart(this, v, deel_, true); }
  TLdrList* Lijst() const { return lijst_.get(); }
  TLdrPoint* Optie() const { return optie_.get(); }
  void SetOptie(const TLdrPoint* v) { zlk::ReplacePart(this, v, optie_, true); }
  // Registered without a setter. The fixtures store 7, which a new root already has, so a value
  // that is read and dropped still gives an equal tree.
  int32_t Versie() const { return versie; }

  // The parts are made here with the root as owner, after the base set-up. Lijst has no setter, so
  // the list must exist before anything fills it; Tree in the writer test likewise uses Deel() and
  // Lijst() straight after NewComposite.
  void InitFields() override {
    zlk::TZlkCompositeLeaf::InitFields();
    deel_ = zlk::NewComposite<TLdrPoint>(this);
    lijst_ = zlk::NewComposite<TLdrList>(this);
  }
  void CopyFrom(const zlk::TPersistent* source, bool deep) override {
    zlk::TZlkCompositeLeaf::CopyFrom(source, deep);
    if (auto* s = dynamic_cast<const TLdrRoot*>(source)) {
      naam = s->naam;
      versie = s->versie;
      // Both owned parts are replaced through the same helper, which gets the deep flag on. Optie
      // may be null in the source.
      zlk::ReplacePart(this, s->deel_.get(), deel_, deep);
      zlk::ReplacePart(this, s->optie_.get(), optie_, deep);
      // The list object itself stays, so pointers obtained from Lijst() remain valid. It is
      // emptied first so that no earlier children stay beside the copied ones.
      lijst_->Clear();
      lijst_->CopyFrom(s->lijst_.get(), deep);
    }
  }
  // Parts are compared by content through SameComposite, not by address. It has to accept null on
  // both sides: the writer test compares two roots without an Optie and expects them to be equal.
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override {
    auto* o = dynamic_cast<const TLdrRoot*>(other);
    return zlk::TZlkCompositeLeaf::IsEqual(other) && o != nullptr && o->naam == naam &&
           o->versie == versie && zlk::SameComposite(deel_.get(), o->deel_.get()) &&
           zlk::SameComposite(lijst_.get(), o->lijst_.get()) &&
           zlk::SameComposite(optie_.get(), o->optie_.get());
  }

 private:
  std::unique_ptr<TLdrPoint> deel_;
  std::unique_ptr<TLdrList> lijst_;
  std::unique_ptr<TLdrPoint> optie_;
};

// The registration order is not the stream order. Records hold the values sorted by name, so the
// fixtures give Deel, Lijst, Naam, Optie, Versie. Versie and Lijst have a getter only.
inline const zlk::ClassInfo& TLdrRoot::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TLdrRoot>("TLdrRoot", &zlk::TZlkCompositeLeaf::StaticClass())
          .String("Naam", &TLdrRoot::naam, &TLdrRoot::naam)
          .Integer("Versie", &TLdrRoot::Versie)
          .Class<TLdrPoint>("Optie", &TLdrRoot::Optie, &TLdrRoot::SetOptie)
          .Class<TLdrList>("Lijst", &TLdrRoot::Lijst)
          .Class<TLdrPoint>("Deel", &TLdrRoot::Deel, &TLdrRoot::SetDeel));
  return info;
}

class TLdrItem : public zlk::TZlkCompositeLeaf {
  ZLK_CLASS(TLdrItem)

 public:
  int32_t aantal = 0;
  bool actief = false;
  double datum = 0;
  zlk::Value extra;
  float gewicht = 0;
  int64_t groot = 0;
  TKleur kleur = TKleur::Rood;
  char letter = ' ';
  std::string naam;
  double prijs = 0;

  // A new field needs a line here, in IsEqual and in StaticClass; otherwise copies, comparisons
  // and records no longer cover the same data.
  void CopyFrom(const zlk::TPersistent* source, bool deep) override {
    zlk::TZlkCompositeLeaf::CopyFrom(source, deep);
    if (auto* s = dynamic_cast<const TLdrItem*>(source)) {
      aantal = s->aantal;
      actief = s->actief;
      datum = s->datum;
      extra = s->extra;
      gewicht = s->gewicht;
      groot = s->groot;
      kleur = s->kleur;
      letter = s->letter;
      naam = s->naam;
      prijs = s->prijs;
    }
  }
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override {
    auto* o = dynamic_cast<const TLdrItem*>(other);
    return zlk::TZlkCompositeLeaf::IsEqual(other) && o != nullptr && o->aantal == aantal &&
           o->actief == actief && o->datum == datum && o->extra == extra && o->gewicht == gewicht &&
           o->groot == groot && o->kleur == kleur && o->letter == letter && o->naam == naam &&
           o->prijs == prijs;
  }
};

// Registering OID again without a storage condition gives the id a fixed place in the property
// form, between Naam and Prijs, even when it is 0. Gewicht names its type because the field is a
// float where the other Float properties are doubles.
inline const zlk::ClassInfo& TLdrItem::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TLdrItem>("TLdrItem", &zlk::TZlkCompositeLeaf::StaticClass())
          .Integer("OID", &TLdrItem::GetOID, &TLdrItem::SetOID)
          .Integer("Aantal", &TLdrItem::aantal, &TLdrItem::aantal)
          .Boolean("Actief", &TLdrItem::actief, &TLdrItem::actief)
          .Float("Datum", zlk::FloatType::kDate, &TLdrItem::datum, &TLdrItem::datum)
          .Variant("Extra", &TLdrItem::extra, &TLdrItem::extra)
          .Float<float>("Gewicht", zlk::FloatType::kSingle, &TLdrItem::gewicht, &TLdrItem::gewicht)
          .Int64("Groot", &TLdrItem::groot, &TLdrItem::groot)
          .Enumeration<TKleur>("Kleur", KleurInfo(), &TLdrItem::kleur, &TLdrItem::kleur)
          .Char("Letter", &TLdrItem::letter, &TLdrItem::letter)
          .String("Naam", &TLdrItem::naam, &TLdrItem::naam)
          .Float("Prijs", zlk::FloatType::kDouble, &TLdrItem::prijs, &TLdrItem::prijs));
  return info;
}

// Registers the classes above once for the whole test program.
inline void RegisterLoaderTestClasses() {
  // Test fixtures call this before each test; the static initialiser makes later calls do nothing.
  // Should the registration throw, the static stays unset and the next call tries again. The
  // classes stay registered until the program ends.
  static const bool done = [] {
    zlk::RttiDataDictionary().RegisterClasses({&TLdrPoint::StaticClass(), &TLdrList::StaticClass(),
                                               &TLdrRoot::StaticClass(), &TLdrItem::StaticClass()});
    return true;
  }();
  (void)done;
}

}  // namespace ldrtest
