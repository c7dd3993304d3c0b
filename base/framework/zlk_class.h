// Class records: what the framework knows of a class at run time. C++ has no published
// properties and no virtual constructors, so every framework class carries an explicit record:
// its name, its parent, whether it is a composite (list), a factory and the published properties
// it declares. The record merges its properties with the ancestors' and keeps them sorted by name
// in the order the persisted files use.
//
// A class declares its record with ZLK_CLASS(Name) in its body and defines StaticClass() in its
// source file:
//
//   const zlk::ClassInfo& TMyLeaf::StaticClass() {
//     static const zlk::ClassInfo info(
//         zlk::ClassBuilder<TMyLeaf>("TMyLeaf", &zlk::TZlkCompositeLeaf::StaticClass())
//             .String("Naam", &TMyLeaf::Naam, &TMyLeaf::SetNaam)
//             .Boolean("Verplicht", &TMyLeaf::Verplicht, &TMyLeaf::SetVerplicht,
//                      zlk::Stored::Never())
//             .Class<TAntw>("Standaard", &TMyLeaf::Standaard, &TMyLeaf::SetStandaard));
//     return info;
//   }
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "base/rtl/errors.h"

namespace zlk {

class ClassInfo;
class TObject;
class TZlkCompositeAbstract;

// `object` as a C, as dynamic_cast answers (std::bad_cast when it is none), but checked with
// dynamic_cast only once for each class of object: property access runs for every value read.
template <class C>
C& ObjectAs(TObject& object);
template <class C>
const C& ObjectAs(const TObject& object);
// The same for a pointer: nullptr when `object` is none or not a C.
template <class C>
C* ObjectAs(TObject* object);

// Names of properties and registered classes compare character by character with ASCII
// letter case ignored (letters taken as capitals); a name that is the start of another comes
// first. Returns <0, 0 or >0.
int CompareNames(std::string_view a, std::string_view b);
bool SameName(std::string_view a, std::string_view b);

// Kinds of published property the framework persists.
enum class TypeKind : uint8_t {
  kInteger,      // 32-bit signed (also narrower integer fields)
  kChar,         // one character
  kEnumeration,  // ordinal with value names; Boolean is one
  kFloat,        // see FloatType
  kString,       // text
  kClass,        // an object held by the property (a composite part)
  kVariant,      // any simple value
  kInt64,        // 64-bit signed
};
const char* TypeKindName(TypeKind kind);

// The stored form of a floating-point property.
enum class FloatType : uint8_t { kSingle, kDouble, kExtended, kComp, kCurrency, kDate };

// A simple property value passed generically: empty, integer (Integer, Int64, the ordinal of an
// Enumeration), float (long double holds the 80-bit extended values exactly), or text (String;
// a Char is a text of one character). A Variant property may hold any of them.
class Value {
 public:
  enum class Type : uint8_t { kEmpty, kInteger, kFloat, kString };

  Value() = default;
  static Value Integer(int64_t v) { return Value(Data(std::in_place_index<1>, v)); }
  static Value Float(long double v) { return Value(Data(std::in_place_index<2>, v)); }
  static Value String(std::string v) { return Value(Data(std::in_place_index<3>, std::move(v))); }

  Type type() const { return static_cast<Type>(data_.index()); }
  bool IsEmpty() const { return data_.index() == 0; }
  // Each raises rtl::Exception when the value has another type (AsFloat also takes an integer).
  int64_t AsInteger() const;
  long double AsFloat() const;
  const std::string& AsString() const;

  bool operator==(const Value& other) const = default;

 private:
  using Data = std::variant<std::monostate, int64_t, long double, std::string>;
  explicit Value(Data d) : data_(std::move(d)) {}
  Data data_;
};

// Value names of an enumeration type, by ordinal.
struct EnumInfo {
  std::string name;
  std::vector<std::string> values;

  // The ordinal of a value name (letter case ignored), -1 when there is none.
  int OrdinalOf(std::string_view value_name) const;
  // The name of an ordinal, empty when out of range.
  std::string NameOf(int64_t ordinal) const;
};
// Boolean: False, True.
const EnumInfo& BooleanInfo();

// The stored test of a property: whether the value of a given object belongs in a stream.
class Stored {
 public:
  static Stored Always() { return Stored(Mode::kAlways, {}, {}); }
  static Stored Never() { return Stored(Mode::kNever, {}, {}); }
  // A test method of the class, e.g. Stored::When("OIDStored", &TZlkCompositeLeaf::OIDStored).
  template <class C>
  static Stored When(std::string name, bool (C::*test)() const) {
    return Stored(Mode::kTest, std::move(name),
                  [test](const TObject& o) { return (ObjectAs<C>(o).*test)(); });
  }
  static Stored When(std::string name, std::function<bool(const TObject&)> test) {
    return Stored(Mode::kTest, std::move(name), std::move(test));
  }

  bool Test(const TObject& object) const;
  // "stored", "not stored" or "stored if <name>".
  std::string Describe() const;

 private:
  enum class Mode : uint8_t { kAlways, kNever, kTest };
  Stored(Mode mode, std::string name, std::function<bool(const TObject&)> test)
      : mode_(mode), name_(std::move(name)), test_(std::move(test)) {}
  Mode mode_;
  std::string name_;
  std::function<bool(const TObject&)> test_;
};

// One published property. Simple kinds are read and written with Value, class-typed ones with
// an object pointer. A class-typed setter follows the composite rule: the holder keeps its own
// part (a clone made by ReplacePart) and the caller still owns what it passed.
class PropInfo {
 public:
  using Getter = std::function<Value(const TObject&)>;
  using Setter = std::function<void(TObject&, const Value&)>;
  using ObjectGetter = std::function<TObject*(const TObject&)>;
  using ObjectSetter = std::function<void(TObject&, TObject*)>;

  const std::string& Name() const { return name_; }
  TypeKind Kind() const { return kind_; }
  FloatType GetFloatType() const { return float_type_; }
  const EnumInfo* Enum() const { return enum_info_; }  // kEnumeration only
  // kClass only. Resolved on request, so that a class may hold parts of its own class or of
  // its descendants.
  const ClassInfo* ClassType() const { return class_type_ ? &class_type_() : nullptr; }
  const ClassInfo* DeclaredIn() const { return declared_in_; }
  const Stored& GetStored() const { return stored_; }

  bool IsClass() const { return kind_ == TypeKind::kClass; }
  bool IsReadable() const;
  bool IsWritable() const;
  bool IsStored(const TObject& object) const { return stored_.Test(object); }

  // Simple kinds only; raise rtl::Exception without read or write access.
  Value GetValue(const TObject& object) const;
  void SetValue(TObject& object, const Value& value) const;
  // Class kind only. SetObject ignores an object that is not of the property's class.
  TObject* GetObject(const TObject& object) const;
  void SetObject(TObject& object, TObject* value) const;

 private:
  friend class ClassBuilderBase;
  friend class ClassInfo;
  std::string name_;
  TypeKind kind_ = TypeKind::kInteger;
  FloatType float_type_ = FloatType::kDouble;
  const EnumInfo* enum_info_ = nullptr;
  const ClassInfo& (*class_type_)() = nullptr;
  const ClassInfo* declared_in_ = nullptr;
  Getter getter_;
  Setter setter_;
  ObjectGetter object_getter_;
  ObjectSetter object_setter_;
  Stored stored_ = Stored::Always();
};

// Collects what a class record holds; ClassBuilder<C> adds the typed property declarations.
class ClassBuilderBase {
 public:
  ClassBuilderBase(std::string name, const ClassInfo* parent, std::type_index type)
      : name_(std::move(name)), parent_(parent), type_(type) {}

 protected:
  friend class ClassInfo;
  void AddProp(std::string name, TypeKind kind, PropInfo::Getter get, PropInfo::Setter set,
               Stored stored, FloatType float_type = FloatType::kDouble,
               const EnumInfo* enum_info = nullptr);
  void AddClassProp(std::string name, const ClassInfo& (*type)(), PropInfo::ObjectGetter get,
                    PropInfo::ObjectSetter set, Stored stored);

  std::string name_;
  const ClassInfo* parent_;
  std::type_index type_;
  int list_ = -1;       // -1: as the parent
  int composite_ = -1;  // -1: as the parent
  std::function<std::unique_ptr<TObject>()> construct_;
  std::vector<PropInfo> props_;
};

template <class C>
class ClassBuilder : public ClassBuilderBase {
 public:
  ClassBuilder(std::string name, const ClassInfo* parent)
      : ClassBuilderBase(std::move(name), parent, typeid(C)) {
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
      construct_ = [] { return std::unique_ptr<TObject>(new C()); };
    }
  }

  // Marks the root classes of composites and of composite lists (descendants inherit it).
  ClassBuilder& Composite() {
    composite_ = 1;
    return *this;
  }
  ClassBuilder& List() {
    list_ = 1;
    return *this;
  }

  // Getters are callables on const C& (member functions or data members); setters are callables
  // (C&, value) or data members, or nullptr for a read-only property. T is the setter's type.
  template <class T = int32_t, class G, class S = std::nullptr_t>
  ClassBuilder& Integer(std::string name, G get, S set = nullptr, Stored st = Stored::Always()) {
    AddProp(std::move(name), TypeKind::kInteger,
            Get(get, [](auto v) { return Value::Integer(static_cast<int32_t>(v)); }),
            Set(set,
                [](const Value& v) { return static_cast<T>(static_cast<int32_t>(v.AsInteger())); }),
            std::move(st));
    return *this;
  }
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Int64(std::string name, G get, S set = nullptr, Stored st = Stored::Always()) {
    AddProp(std::move(name), TypeKind::kInt64,
            Get(get, [](auto v) { return Value::Integer(static_cast<int64_t>(v)); }),
            Set(set, [](const Value& v) { return v.AsInteger(); }), std::move(st));
    return *this;
  }
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Char(std::string name, G get, S set = nullptr, Stored st = Stored::Always()) {
    AddProp(std::move(name), TypeKind::kChar,
            Get(get, [](char c) { return Value::String(std::string(1, c)); }),
            Set(set,
                [](const Value& v) {
                  const std::string& s = v.AsString();
                  return s.empty() ? '\0' : s[0];
                }),
            std::move(st));
    return *this;
  }
  // E is the enumeration type of the getter and setter (an enum, bool or integer type).
  template <class E = int, class G, class S = std::nullptr_t>
  ClassBuilder& Enumeration(std::string name, const EnumInfo& info, G get, S set = nullptr,
                            Stored st = Stored::Always()) {
    AddProp(std::move(name), TypeKind::kEnumeration,
            Get(get, [](auto v) { return Value::Integer(static_cast<int64_t>(v)); }),
            Set(set, [](const Value& v) { return static_cast<E>(v.AsInteger()); }), std::move(st),
            FloatType::kDouble, &info);
    return *this;
  }
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Boolean(std::string name, G get, S set = nullptr, Stored st = Stored::Always()) {
    return Enumeration<bool>(std::move(name), BooleanInfo(), get, set, std::move(st));
  }
  template <class T = double, class G, class S = std::nullptr_t>
  ClassBuilder& Float(std::string name, FloatType type, G get, S set = nullptr,
                      Stored st = Stored::Always()) {
    AddProp(std::move(name), TypeKind::kFloat,
            Get(get, [](auto v) { return Value::Float(static_cast<long double>(v)); }),
            Set(set, [](const Value& v) { return static_cast<T>(v.AsFloat()); }), std::move(st),
            type);
    return *this;
  }
  template <class G, class S = std::nullptr_t>
  ClassBuilder& String(std::string name, G get, S set = nullptr, Stored st = Stored::Always()) {
    AddProp(std::move(name), TypeKind::kString,
            Get(get, [](const std::string& v) { return Value::String(v); }),
            Set(set, [](const Value& v) { return v.AsString(); }), std::move(st));
    return *this;
  }
  template <class G, class S = std::nullptr_t>
  ClassBuilder& Variant(std::string name, G get, S set = nullptr, Stored st = Stored::Always()) {
    AddProp(std::move(name), TypeKind::kVariant, Get(get, [](const Value& v) { return v; }),
            Set(set, [](const Value& v) { return v; }), std::move(st));
    return *this;
  }
  // A property holding an object of class T (T has a class record). The getter answers a
  // pointer (or nullptr); the setter takes a T* (or const T*).
  template <class T, class G, class S = std::nullptr_t>
  ClassBuilder& Class(std::string name, G get, S set = nullptr, Stored st = Stored::Always()) {
    PropInfo::ObjectGetter og = [get](const TObject& o) -> TObject* {
      return const_cast<std::remove_const_t<T>*>(
          static_cast<const T*>(std::invoke(get, ObjectAs<C>(o))));
    };
    PropInfo::ObjectSetter os;
    if constexpr (!std::is_null_pointer_v<S>) {
      os = [set](TObject& o, TObject* value) {
        T* typed = ObjectAs<T>(value);
        if (value != nullptr && typed == nullptr) return;  // not of the property's class
        C& obj = ObjectAs<C>(o);
        if constexpr (std::is_member_object_pointer_v<S>) {
          obj.*set = typed;
        } else {
          std::invoke(set, obj, typed);
        }
      };
    }
    AddClassProp(std::move(name), &T::StaticClass, std::move(og), std::move(os), std::move(st));
    return *this;
  }

 private:
  template <class G, class Wrap>
  static PropInfo::Getter Get(G get, Wrap wrap) {
    if constexpr (std::is_null_pointer_v<G>) {
      return {};
    } else {
      return [get, wrap](const TObject& o) { return wrap(std::invoke(get, ObjectAs<C>(o))); };
    }
  }
  template <class S, class Conv>
  static PropInfo::Setter Set(S set, Conv conv) {
    if constexpr (std::is_null_pointer_v<S>) {
      return {};
    } else {
      return [set, conv](TObject& o, const Value& v) {
        C& obj = ObjectAs<C>(o);
        if constexpr (std::is_member_object_pointer_v<S>) {
          obj.*set = conv(v);
        } else {
          std::invoke(set, obj, conv(v));
        }
      };
    }
  }
};

// The record of one class. Records live as function-local statics and are never copied.
class ClassInfo {
 public:
  // Takes the builder's content (a builder expression, temporary or chained).
  explicit ClassInfo(ClassBuilderBase& builder);
  explicit ClassInfo(ClassBuilderBase&& builder) : ClassInfo(builder) {}
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

  const std::string& Name() const { return name_; }
  const ClassInfo* Parent() const { return parent_; }
  // Composite classes are made by the composite factory (construct, then the set-up with owner
  // and context name); lists read a context name in streams.
  bool IsComposite() const { return composite_; }
  bool IsList() const { return list_; }
  bool InheritsFrom(const ClassInfo& other) const;
  const std::type_index& Type() const { return type_; }

  // Whether instances can be made (the class is not abstract).
  bool CanCreate() const { return static_cast<bool>(construct_); }
  // The first phase of construction only: the plain object. Composites need their set-up too
  // (TZlkCompositeAbstract::CreateComposite does both). Raises for an abstract class.
  std::unique_ptr<TObject> Construct() const;

  // The properties this class itself declares, in declaration order.
  const std::vector<PropInfo>& DeclaredProperties() const { return declared_; }
  // Every published property: the ancestors' merged with the own ones (a re-declaration
  // replaces the inherited property of the same name), sorted with CompareNames.
  const std::vector<const PropInfo*>& Properties() const { return properties_; }
  // The class-typed ones among them, in the same order.
  const std::vector<const PropInfo*>& ClassProperties() const { return class_properties_; }
  // The property of that name (letter case ignored), nullptr when none.
  const PropInfo* FindProperty(std::string_view name) const;

  // Whether an object of exactly this record's class has been found to be a `type` (a C++
  // class), and remembering that it is: see ObjectAs.
  bool KnownToBe(const std::type_info& type) const;
  void RememberIs(const std::type_info& type) const;

 private:
  std::string name_;
  const ClassInfo* parent_;
  std::type_index type_;
  bool list_;
  bool composite_;
  std::function<std::unique_ptr<TObject>()> construct_;
  std::vector<PropInfo> declared_;
  std::vector<const PropInfo*> properties_;
  std::vector<const PropInfo*> class_properties_;
  // Classes found by dynamic_cast to be bases of this one; type_info objects live as long as
  // the program, and a slot once filled keeps its entry.
  mutable std::array<std::atomic<const std::type_info*>, 12> known_bases_{};
};

// Declares the class record of a framework class; put it first in the class body.
#define ZLK_CLASS(ClassName)                                                            \
 public:                                                                                \
  static const zlk::ClassInfo& StaticClass();                                           \
  static const std::string& GetClassName() { return StaticClass().Name(); }             \
  const zlk::ClassInfo& ClassType() const override { return ClassName::StaticClass(); } \
                                                                                        \
 private:

// Root of every class that has a class record.
class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  static const zlk::ClassInfo& StaticClass();
  virtual const zlk::ClassInfo& ClassType() const { return StaticClass(); }
  // The name of the object's class as its record gives it.
  const std::string& ClassName() const;
  // True when the object's class is `cls` or descends from it.
  bool InheritsFrom(const zlk::ClassInfo& cls) const;
  // The object as a composite, nullptr when it is none: what a dynamic_cast answers, without
  // its cost on every part the reader and the visitors meet.
  virtual TZlkCompositeAbstract* AsComposite() { return nullptr; }
  virtual const TZlkCompositeAbstract* AsComposite() const { return nullptr; }
};

template <class C>
const C& ObjectAs(const TObject& object) {
  // Only an object whose record is its own class's speaks for every object of that class.
  const ClassInfo& own = object.ClassType();
  const bool own_record = own.Type() == typeid(object);
  if (own_record && own.KnownToBe(typeid(C))) return static_cast<const C&>(object);
  const C& result = dynamic_cast<const C&>(object);
  if (own_record) own.RememberIs(typeid(C));
  return result;
}

template <class C>
C& ObjectAs(TObject& object) {
  return const_cast<C&>(ObjectAs<C>(static_cast<const TObject&>(object)));
}

template <class C>
C* ObjectAs(TObject* object) {
  if (object == nullptr) return nullptr;
  const ClassInfo& own = object->ClassType();
  const bool own_record = own.Type() == typeid(*object);
  if (own_record && own.KnownToBe(typeid(C))) return static_cast<C*>(object);
  C* result = dynamic_cast<C*>(object);
  if (own_record && result != nullptr) own.RememberIs(typeid(C));
  return result;
}

template <class C>
const C* ObjectAs(const TObject* object) {
  return ObjectAs<C>(const_cast<TObject*>(object));
}

// Objects whose published properties can be read and written through their class record.
class TPersistent : public TObject {
  ZLK_CLASS(TPersistent)
};

// Root class of the framework.
class TzlkObjectAbstract : public TObject {
  ZLK_CLASS(TzlkObjectAbstract)
};

// Root of the visitors.
class TZlkVisitorAbstract : public TzlkObjectAbstract {
  ZLK_CLASS(TZlkVisitorAbstract)
};

// The list-index error of the class library's lists.
class EListError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};
// "List index out of bounds (<index>)"
[[noreturn]] void RaiseListIndexError(int index);

}  // namespace zlk
