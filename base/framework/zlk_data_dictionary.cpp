/*
 * Describes registered composite classes by their published properties and makes instances of them
 * by name. RegisterClasses puts the classes into the inherited factory; FindMetaData asks that
 * factory for a class's description, which CreateInstance builds as a TZlkRttiMetaData holding one
 * field for each property. The class-property lookups walk that description, while CreateObject
 * goes past it and uses the class reference itself. RttiDataDictionary returns one shared
 * dictionary.
 */
#include "base/framework/zlk_data_dictionary.h"

namespace zlk {

const zlk::ClassInfo& TZlkMetaFieldAbstract::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TZlkMetaFieldAbstract>(
      "TZlkMetaFieldAbstract", &TzlkObjectAbstract::StaticClass()));
  return info;
}

const zlk::ClassInfo& TZlkMetaField::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TZlkMetaField>("TZlkMetaField", &TZlkMetaFieldAbstract::StaticClass()));
  return info;
}

const zlk::ClassInfo& TZlkMetaData::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TZlkMetaData>("TZlkMetaData", &TzlkObjectAbstract::StaticClass()));
  return info;
}

int TZlkMetaData::IndexOf(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    if (Field(i)->GetName() == name) return i;
  }
  return -1;
}

TZlkMetaFieldAbstract* TZlkMetaData::FieldByName(const std::string& name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : Field(i);
}

const zlk::ClassInfo& TZlkRttiMetaField::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TZlkRttiMetaField>("TZlkRttiMetaField", &TZlkMetaField::StaticClass()));
  return info;
}

// Keeps only the address of prop, so the property description must outlive this field. The type
// code and name are copied into the base when the field is made.
TZlkRttiMetaField::TZlkRttiMetaField(const zlk::PropInfo& prop)
    : TZlkMetaField(TZlkRttiMetaData::TypeCodeOf(prop.Kind()), prop.Name()), prop_(&prop) {}

bool TZlkRttiMetaField::CheckWritable(const TObject* object) const {
  if (object != nullptr && IsWritable()) return true;
  // Also reached with a null object; the message then carries an empty class name.
  const std::string class_name = object != nullptr ? object->ClassName() : std::string();
  throw rtl::Exception("Object van type '" + class_name + "' heeft geen SetProc voor property '" +
                       GetName() + "'");
}

const zlk::ClassInfo& TZlkRttiMetaData::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TZlkRttiMetaData>("TZlkRttiMetaData", &TZlkMetaData::StaticClass()));
  return info;
}

TZlkRttiMetaData::TZlkRttiMetaData(const zlk::ClassInfo& cls) : class_(&cls) {
  for (const zlk::PropInfo* prop : cls.Properties()) {
    // RttiField casts without a check, so every field added to this list must be a
    // TZlkRttiMetaField. The order of Properties() becomes the field order that the binary reader
    // and writer depend on.
    Add(std::make_unique<TZlkRttiMetaField>(*prop));
  }
}

uint8_t TZlkRttiMetaData::TypeCodeOf(zlk::TypeKind kind) {
  switch (kind) {
    case zlk::TypeKind::kInteger:
    case zlk::TypeKind::kInt64:
      return 9;
    case zlk::TypeKind::kChar:
      return 2;
    case zlk::TypeKind::kEnumeration:
      return 1;
    case zlk::TypeKind::kFloat:
      return 7;
    case zlk::TypeKind::kString:
      return 14;
    case zlk::TypeKind::kClass:
      return 10;
    case zlk::TypeKind::kVariant:
      return 16;
  }
  return 0;
}

const zlk::ClassInfo& TZlkRttiDataDictionary::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TZlkRttiDataDictionary>(
      "TZlkRttiDataDictionary", &TzlkFactoryAbstract::StaticClass()));
  return info;
}

void TZlkRttiDataDictionary::RegisterClasses(const std::vector<const zlk::ClassInfo*>& classes) {
  for (const zlk::ClassInfo* cls : classes) {
    // The test runs class by class, so when one fails the classes before it in the list stay
    // registered.
    if (!cls->IsComposite()) throw rtl::Exception("Class " + cls->Name() + " is no composite");
    Register(cls->Name(), 0, *cls, true);
  }
}

void TZlkRttiDataDictionary::UnregisterClasses(const std::vector<const zlk::ClassInfo*>& classes) {
  // Pointers that FindMetaData gave for these names are invalid after this.
  for (const zlk::ClassInfo* cls : classes) Unregister(cls->Name());
}

TZlkRttiMetaData* TZlkRttiDataDictionary::FindMetaData(const std::string& class_name) {
  // The check comes first so that an unknown name gives null and never reaches Get.
  if (!IsRegistered(class_name)) return nullptr;
  return dynamic_cast<TZlkRttiMetaData*>(Get(class_name, 0, false).object);
}

std::unique_ptr<TZlkCompositeAbstract> TZlkRttiDataDictionary::CreateObject(
    const std::string& class_name) {
  TzlkClassRefAbstract* ref = FindRef(class_name, false);
  if (ref == nullptr) return nullptr;
  return TZlkCompositeAbstract::CreateComposite(ref->Class(), nullptr, "");
}

int TZlkRttiDataDictionary::ClassPropertyCount(const std::string& class_name) {
  TZlkRttiMetaData* meta = FindMetaData(class_name);
  if (meta == nullptr) return 0;
  int n = 0;
  for (int i = 0; i < meta->Count(); ++i) {
    if (meta->RttiField(i)->IsClassProperty()) ++n;
  }
  return n;
}

TZlkRttiMetaField* TZlkRttiDataDictionary::ClassProperty(const TObject* object, int n) {
  if (object == nullptr || n < 1) return nullptr;
  TZlkRttiMetaData* meta = FindMetaData(object->ClassName());
  if (meta == nullptr) return nullptr;
  for (int i = 0; i < meta->Count(); ++i) {
    // n counts down at class-typed fields only: with fields string, class, class and n = 2 it
    // reaches 0 at index 2.
    if (meta->RttiField(i)->IsClassProperty() && --n == 0) return meta->RttiField(i);
  }
  return nullptr;
}

std::vector<std::string> TZlkRttiDataDictionary::RegisteredClassNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < ClassRefs().Count(); ++i) names.push_back(ClassRefs().Name(i));
  return names;
}

// The factory's product is the description of the class, not an object of that class; CreateObject
// makes those. The second argument is not used.
std::unique_ptr<TObject> TZlkRttiDataDictionary::CreateInstance(const TzlkClassRefAbstract& ref,
                                                                intptr_t) {
  return std::make_unique<TZlkRttiMetaData>(ref.Class());
}

TZlkRttiDataDictionary& RttiDataDictionary() {
  // Made at the first call and shared by all callers from then on.
  static TZlkRttiDataDictionary dictionary;
  return dictionary;
}

}  // namespace zlk
