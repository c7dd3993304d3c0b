// Small composite classes for the framework tests: a leaf with simple fields and two owned parts
// (one set through ReplacePart, one made at set-up), an answer-like leaf that re-declares OID
// without storing it, and a list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/framework/zlk_composite.h"
#include "base/framework/zlk_data_dictionary.h"

class TTestItem : public zlk::TZlkCompositeLeaf {
  ZLK_CLASS(TTestItem)

 public:
  ~TTestItem() override { ++Destroyed(); }
  // Counts destroyed items, so that tests see exactly what a list freed.
  static int& Destroyed() {
    static int n = 0;
    return n;
  }

  void InitFields() override {
    zlk::TZlkCompositeLeaf::InitFields();
    lijst_ = zlk::NewComposite<zlk::TZlkCompositeList>(this);
  }
  void CopyFrom(const zlk::TPersistent* source, bool deep) override {
    zlk::TZlkCompositeLeaf::CopyFrom(source, deep);
    const auto* src = dynamic_cast<const TTestItem*>(source);
    if (src == nullptr) return;
    naam_ = src->naam_;
    getal_ = src->getal_;
    vlag_ = src->vlag_;
    zlk::ReplacePart(this, src->deel_.get(), deel_, deep);
    zlk::ReplacePart(this, src->lijst_.get(), lijst_, deep);
  }
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override {
    const auto* o = dynamic_cast<const TTestItem*>(other);
    return zlk::TZlkCompositeLeaf::IsEqual(other) && o != nullptr && naam_ == o->naam_ &&
           getal_ == o->getal_ && vlag_ == o->vlag_ &&
           zlk::SameComposite(deel_.get(), o->deel_.get()) &&
           zlk::SameComposite(lijst_.get(), o->lijst_.get());
  }

  const std::string& Naam() const { return naam_; }
  void SetNaam(const std::string& v) { naam_ = v; }
  int Getal() const { return getal_; }
  void SetGetal(int v) { getal_ = v; }
  bool Vlag() const { return vlag_; }
  void SetVlag(bool v) { vlag_ = v; }
  TTestItem* Deel() const { return deel_.get(); }
  void SetDeel(const TTestItem* v) { zlk::ReplacePart(this, v, deel_, true); }
  zlk::TZlkCompositeList* Lijst() const { return lijst_.get(); }

  char letter = 'A';
  double bedrag = 0;

 private:
  std::string naam_;
  int getal_ = 0;
  bool vlag_ = false;
  std::unique_ptr<TTestItem> deel_;
  std::unique_ptr<zlk::TZlkCompositeList> lijst_;
};

// Declared out of name order on purpose.
inline const zlk::ClassInfo& TTestItem::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TTestItem>("TTestItem", &zlk::TZlkCompositeLeaf::StaticClass())
          .String("Naam", &TTestItem::Naam, &TTestItem::SetNaam)
          .Class<TTestItem>("Deel", &TTestItem::Deel, &TTestItem::SetDeel)
          .Integer("Getal", &TTestItem::Getal, &TTestItem::SetGetal)
          .Class<zlk::TZlkCompositeList>("Lijst", &TTestItem::Lijst)
          .Boolean("Vlag", &TTestItem::Vlag, &TTestItem::SetVlag, zlk::Stored::Never())
          .Float("Bedrag", zlk::FloatType::kCurrency, &TTestItem::bedrag, &TTestItem::bedrag)
          .Char("Letter", &TTestItem::letter, &TTestItem::letter));
  return info;
}

// Like the input model's answers: object ids are neither stored nor compared.
class TTestAntw : public TTestItem {
  ZLK_CLASS(TTestAntw)

 public:
  bool IgnoresOIDInEquality() const override { return true; }
};

inline const zlk::ClassInfo& TTestAntw::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TTestAntw>("TTestAntw", &TTestItem::StaticClass())
          .Integer("OID", &TTestAntw::GetOID, &TTestAntw::SetOID, zlk::Stored::Never()));
  return info;
}

class TTestList : public zlk::TZlkCompositeList {
  ZLK_CLASS(TTestList)
};

inline const zlk::ClassInfo& TTestList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TTestList>("TTestList", &zlk::TZlkCompositeList::StaticClass()));
  return info;
}

// Registers classes in the type dictionary for the life of a test.
class ScopedRegistration {
 public:
  explicit ScopedRegistration(std::vector<const zlk::ClassInfo*> classes)
      : classes_(std::move(classes)) {
    zlk::RttiDataDictionary().RegisterClasses(classes_);
  }
  ~ScopedRegistration() { zlk::RttiDataDictionary().UnregisterClasses(classes_); }
  ScopedRegistration(const ScopedRegistration&) = delete;
  ScopedRegistration& operator=(const ScopedRegistration&) = delete;

 private:
  std::vector<const zlk::ClassInfo*> classes_;
};

// A new item with a name, not yet in any container.
inline std::unique_ptr<TTestItem> MakeItem(const std::string& naam, int oid = 0) {
  auto item = zlk::NewComposite<TTestItem>();
  item->SetNaam(naam);
  item->SetOID(oid);
  return item;
}
