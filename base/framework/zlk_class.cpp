/*
 * Builds the run-time record of a framework class and answers questions from it: names, ancestry,
 * construction and access to published properties. A ClassBuilder gathers the declarations, and
 * the ClassInfo constructor takes them over, merges them with the parent's finished property list
 * and sorts the result. Reads and writes then go from FindProperty or Properties to a PropInfo,
 * which calls the stored accessor and carries simple values in a Value. After construction a
 * record changes only in its cache of known base classes, which ObjectAs consults through
 * KnownToBe and fills through RememberIs.
 */
#include "base/framework/zlk_class.h"

#include <algorithm>

namespace zlk {

const zlk::ClassInfo& TObject::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TObject>("TObject", nullptr));
  return info;
}

const std::string& TObject::ClassName() const { return ClassType().Name(); }

bool TObject::InheritsFrom(const zlk::ClassInfo& cls) const {
  return ClassType().InheritsFrom(cls);
}

const zlk::ClassInfo& TPersistent::StaticClass() {
  // Evaluating the parent's StaticClass() first completes that record before this one copies its
  // property list. It also makes the parent record outlive this one at program exit, which matters
  // because the child keeps raw pointers into it.
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TPersistent>("TPersistent", &TObject::StaticClass()));
  return info;
}

const zlk::ClassInfo& TzlkObjectAbstract::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TzlkObjectAbstract>("TzlkObjectAbstract", &TObject::StaticClass()));
  return info;
}

const zlk::ClassInfo& TZlkVisitorAbstract::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TZlkVisitorAbstract>(
      "TZlkVisitorAbstract", &TzlkObjectAbstract::StaticClass()));
  return info;
}

void RaiseListIndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

namespace {

// Works on unsigned bytes, so a character above 127 sorts after the ASCII ones instead of turning
// negative, and the result doesn't depend on the locale.
unsigned char UpperAscii(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - ('a' - 'A')) : u;
}

}  // namespace

// The first differing character decides, otherwise the length does: "Ab" against "aBc" agrees for
// two characters and gives -1. Because letters count as capitals, '_' (95) sorts after every
// letter: "A_b" against "ABc" gives 95 - 66 = 29. Callers may rely on the sign only.
int CompareNames(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int d = static_cast<int>(UpperAscii(a[i])) - static_cast<int>(UpperAscii(b[i]));
    if (d != 0) return d;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNames(a, b) == 0;
}

const char* TypeKindName(TypeKind kind) {
  switch (kind) {
    case TypeKind::kInteger:
      return "Integer";
    case TypeKind::kChar:
      return "Char";
    case TypeKind::kEnumeration:
      return "Enumeration";
    case TypeKind::kFloat:
      return "Float";
    case TypeKind::kString:
      return "String";
    case TypeKind::kClass:
      return "Class";
    case TypeKind::kVariant:
      return "Variant";
    case TypeKind::kInt64:
      return "Int64";
  }
  return "";
}

// --- Value

namespace {

[[noreturn]] void WrongValueType(const char* wanted) {
  throw rtl::Exception(std::string("Property value is not of type ") + wanted);
}

}  // namespace

// Strict about the type: a float value raises even when it is whole, and an empty value raises
// too.
int64_t Value::AsInteger() const {
  if (const auto* v = std::get_if<int64_t>(&data_)) return *v;
  WrongValueType("Integer");
}

long double Value::AsFloat() const {
  if (const auto* v = std::get_if<long double>(&data_)) return *v;
  if (const auto* v = std::get_if<int64_t>(&data_)) return static_cast<long double>(*v);
  WrongValueType("Float");
}

// The reference points into this Value, so it must not be used after the Value is destroyed or
// assigned.
const std::string& Value::AsString() const {
  if (const auto* v = std::get_if<std::string>(&data_)) return *v;
  WrongValueType("String");
}

// --- EnumInfo

int EnumInfo::OrdinalOf(std::string_view value_name) const {
  for (size_t i = 0; i < values.size(); ++i) {
    if (SameName(values[i], value_name)) return static_cast<int>(i);
  }
  return -1;
}

std::string EnumInfo::NameOf(int64_t ordinal) const {
  // The range is checked in 64 bits before the cast, so a negative or huge ordinal gives an empty
  // name and never a wrapped index.
  if (ordinal < 0 || ordinal >= static_cast<int64_t>(values.size())) return {};
  return values[static_cast<size_t>(ordinal)];
}

const EnumInfo& BooleanInfo() {
  static const EnumInfo info{"Boolean", {"False", "True"}};
  return info;
}

// --- Stored

bool Stored::Test(const TObject& object) const {
  switch (mode_) {
    case Mode::kAlways:
      return true;
    case Mode::kNever:
      return false;
    case Mode::kTest:
      // A missing test function counts as not stored.
      return test_ && test_(object);
  }
  return true;
}

std::string Stored::Describe() const {
  switch (mode_) {
    case Mode::kAlways:
      return "stored";
    case Mode::kNever:
      return "not stored";
    case Mode::kTest:
      return "stored if " + name_;
  }
  return {};
}

// --- PropInfo

bool PropInfo::IsReadable() const {
  // Class-typed and simple properties keep their accessors in separate members, so the kind
  // decides which one to look at.
  return IsClass() ? static_cast<bool>(object_getter_) : static_cast<bool>(getter_);
}

bool PropInfo::IsWritable() const {
  return IsClass() ? static_cast<bool>(object_setter_) : static_cast<bool>(setter_);
}

Value PropInfo::GetValue(const TObject& object) const {
  if (!getter_) throw rtl::Exception("Property " + name_ + " has no simple read access");
  return getter_(object);
}

void PropInfo::SetValue(TObject& object, const Value& value) const {
  if (!setter_) throw rtl::Exception("Property " + name_ + " has no simple write access");
  setter_(object, value);
}

TObject* PropInfo::GetObject(const TObject& object) const {
  if (!object_getter_) throw rtl::Exception("Property " + name_ + " has no object read access");
  return object_getter_(object);
}

void PropInfo::SetObject(TObject& object, TObject* value) const {
  if (!object_setter_) {
    throw rtl::Exception("Property " + name_ + " has no object write access");
  }
  object_setter_(object, value);
}

// --- ClassBuilderBase

void ClassBuilderBase::AddProp(std::string name, TypeKind kind, PropInfo::Getter get,
                               PropInfo::Setter set, Stored stored, FloatType float_type,
                               const EnumInfo* enum_info) {
  // The declaring class stays unset here because its record doesn't exist yet; the ClassInfo
  // constructor fills it in.
  PropInfo p;
  p.name_ = std::move(name);
  p.kind_ = kind;
  p.float_type_ = float_type;
  p.enum_info_ = enum_info;
  p.getter_ = std::move(get);
  p.setter_ = std::move(set);
  p.stored_ = std::move(stored);
  props_.push_back(std::move(p));
}

void ClassBuilderBase::AddClassProp(std::string name, const ClassInfo& (*type)(),
                                    PropInfo::ObjectGetter get, PropInfo::ObjectSetter set,
                                    Stored stored) {
  PropInfo p;
  p.name_ = std::move(name);
  p.kind_ = TypeKind::kClass;
  // Keeps the function and doesn't call it: for a class with a part of its own type, the call
  // would re-enter the initialization of the static record being built.
  p.class_type_ = type;
  p.object_getter_ = std::move(get);
  p.object_setter_ = std::move(set);
  p.stored_ = std::move(stored);
  props_.push_back(std::move(p));
}

// --- ClassInfo

ClassInfo::ClassInfo(ClassBuilderBase& b)
    : name_(std::move(b.name_)),
      parent_(b.parent_),
      type_(b.type_),
      list_(b.list_ >= 0 ? b.list_ == 1 : (b.parent_ != nullptr && b.parent_->list_)),
      composite_(b.composite_ >= 0 ? b.composite_ == 1
                                   : (b.parent_ != nullptr && b.parent_->composite_)),
      construct_(std::move(b.construct_)),
      declared_(std::move(b.props_)) {
  // From here on declared_ must not grow or move, since the property lists of this record and its
  // descendants point at its elements. Names differing only in letter case, such as "Naam" and
  // "NAAM", count as duplicates and raise.
  for (size_t i = 0; i < declared_.size(); ++i) {
    declared_[i].declared_in_ = this;
    for (size_t j = 0; j < i; ++j) {
      if (SameName(declared_[i].Name(), declared_[j].Name())) {
        throw rtl::Exception("Duplicate property " + declared_[i].Name() + " in class " + name_);
      }
    }
  }
  // The ancestors' properties, each replaced by an own re-declaration of the same name.
  if (parent_ != nullptr) properties_ = parent_->properties_;
  // With inherited A and B and own b and C, the merged list becomes A, own b, C. The parent's list
  // is untouched, as only this copy of the pointers changes.
  for (const PropInfo& own : declared_) {
    auto it = std::find_if(properties_.begin(), properties_.end(),
                           [&](const PropInfo* p) { return SameName(p->Name(), own.Name()); });
    if (it != properties_.end()) {
      *it = &own;
    } else {
      properties_.push_back(&own);
    }
  }
  std::stable_sort(properties_.begin(), properties_.end(),
                   [](const PropInfo* lhs, const PropInfo* rhs) {
                     return CompareNames(lhs->Name(), rhs->Name()) < 0;
                   });
  // Runs after the sort so that the class-typed properties come out in the same order.
  for (const PropInfo* p : properties_) {
    if (p->IsClass()) class_properties_.push_back(p);
  }
}

// Slots fill from the front and are never cleared, so the first empty one ends the search. Types
// are compared by address; a miss merely costs the caller another dynamic_cast.
bool ClassInfo::KnownToBe(const std::type_info& type) const {
  for (const auto& slot : known_bases_) {
    const std::type_info* known = slot.load(std::memory_order_acquire);
    if (known == nullptr) return false;
    if (known == &type) return true;
  }
  return false;
}

void ClassInfo::RememberIs(const std::type_info& type) const {
  for (auto& slot : known_bases_) {
    const std::type_info* expected = nullptr;
    // Claims the slot only if it is still empty. When it is taken, expected receives the entry
    // found there: the same type means nothing is left to do, another type means trying the next
    // slot. Threads can thus add entries without a lock.
    if (slot.compare_exchange_strong(expected, &type, std::memory_order_acq_rel)) return;
    if (expected == &type) return;
  }
  // Full: further classes are checked with dynamic_cast each time.
}

// Compares records by address, starting with this one, so a class inherits from itself.
bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->parent_) {
    if (c == &other) return true;
  }
  return false;
}

std::unique_ptr<TObject> ClassInfo::Construct() const {
  // The factory is also absent for a class without an accessible default constructor, which raises
  // the same error.
  if (!construct_) throw rtl::Exception("Cannot create an instance of abstract class " + name_);
  return construct_();
}

// Finds inherited properties too; the result belongs to the record of the class that declared it
// and must not be freed.
const PropInfo* ClassInfo::FindProperty(std::string_view name) const {
  for (const PropInfo* p : properties_) {
    if (SameName(p->Name(), name)) return p;
  }
  return nullptr;
}

}  // namespace zlk
