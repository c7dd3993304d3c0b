// The run-time type dictionary: registered composite classes by name, each described by its
// published properties in sorted order (field metadata), and made by name.
//
// The binary reader takes the fields of a class in metadata order: a simple field's value is in
// the stream when the field is readable and its stored test holds for the object; a class-typed
// field (type code 10) is a nested record. Field values are read and written through
// TZlkRttiMetaField::Prop() (zlk::PropInfo: GetValue/SetValue, GetObject/SetObject).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/framework/zlk_class.h"
#include "base/framework/zlk_composite.h"
#include "base/framework/zlk_managers.h"

namespace zlk {

class TZlkMetaFieldAbstract : public TzlkObjectAbstract {
  ZLK_CLASS(TZlkMetaFieldAbstract)

 public:
  virtual uint8_t GetTypeCode() const { return 0; }
  virtual std::string GetName() const { return {}; }
};

class TZlkMetaField : public TZlkMetaFieldAbstract {
  ZLK_CLASS(TZlkMetaField)

 public:
  TZlkMetaField(uint8_t type_code, std::string name)
      : type_code_(type_code), name_(std::move(name)) {}
  uint8_t GetTypeCode() const override { return type_code_; }
  std::string GetName() const override { return name_; }

 private:
  uint8_t type_code_;
  std::string name_;
};

// An owned, ordered list of fields.
class TZlkMetaData : public TzlkObjectAbstract {
  ZLK_CLASS(TZlkMetaData)

 public:
  void Add(std::unique_ptr<TZlkMetaFieldAbstract> field) { fields_.push_back(std::move(field)); }
  TZlkMetaFieldAbstract* Field(int index) const {
    return fields_.at(static_cast<size_t>(index)).get();
  }
  int Count() const { return static_cast<int>(fields_.size()); }
  // Exact, letter case counts; -1 when absent.
  int IndexOf(const std::string& name) const;
  TZlkMetaFieldAbstract* FieldByName(const std::string& name) const;

 private:
  std::vector<std::unique_ptr<TZlkMetaFieldAbstract>> fields_;
};

// A field made from a published property.
class TZlkRttiMetaField : public TZlkMetaField {
  ZLK_CLASS(TZlkRttiMetaField)

 public:
  explicit TZlkRttiMetaField(const zlk::PropInfo& prop);

  const zlk::PropInfo& Prop() const { return *prop_; }
  bool IsReadable() const { return prop_->IsReadable(); }
  bool IsWritable() const { return prop_->IsWritable(); }
  bool IsClassProperty() const { return prop_->IsClass(); }
  bool IsStored(const TObject& object) const { return prop_->IsStored(object); }
  // True for an object and a property with write access; raises otherwise.
  bool CheckWritable(const TObject* object) const;

 private:
  const zlk::PropInfo* prop_;
};

// The fields of one class: one per published property, sorted by name.
class TZlkRttiMetaData : public TZlkMetaData {
  ZLK_CLASS(TZlkRttiMetaData)

 public:
  explicit TZlkRttiMetaData(const zlk::ClassInfo& cls);

  const zlk::ClassInfo& MetaClass() const { return *class_; }
  TZlkRttiMetaField* RttiField(int index) const {
    return static_cast<TZlkRttiMetaField*>(Field(index));
  }
  // The framework's typed-value codes: integer and 64-bit integer 9, character 2, enumeration 1,
  // floating point 7, string 14, class 10, variant 16.
  static uint8_t TypeCodeOf(zlk::TypeKind kind);

 private:
  const zlk::ClassInfo* class_;
};

class TZlkRttiDataDictionary : public TzlkFactoryAbstract {
  ZLK_CLASS(TZlkRttiDataDictionary)

 public:
  // Registers each composite class under its name with id 0 and the metadata cached; a name
  // registered twice raises the factory's duplicate error.
  void RegisterClasses(const std::vector<const zlk::ClassInfo*>& classes);
  // Frees each class's entry and its cached metadata.
  void UnregisterClasses(const std::vector<const zlk::ClassInfo*>& classes);
  // The metadata of a registered class (made on first request, then kept); none otherwise.
  TZlkRttiMetaData* FindMetaData(const std::string& class_name);
  // A new instance with no owner and an empty context name; none for an unregistered name.
  std::unique_ptr<TZlkCompositeAbstract> CreateObject(const std::string& class_name);
  // The number of class-typed fields (0 for an unregistered name).
  int ClassPropertyCount(const std::string& class_name);
  // The n-th class-typed field (from 1) of the object's class, none when out of range.
  TZlkRttiMetaField* ClassProperty(const TObject* object, int n);
  // The registered class names, sorted.
  std::vector<std::string> RegisteredClassNames() const;

 protected:
  std::unique_ptr<TObject> CreateInstance(const TzlkClassRefAbstract& ref, intptr_t owner) override;
};

TZlkRttiDataDictionary& RttiDataDictionary();

}  // namespace zlk
