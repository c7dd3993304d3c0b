// Base of the objects of the farm model. Each object knows the object that owns it (none for the
// root); the owner holds its parts itself (std::unique_ptr), so freeing an owner frees what it
// owns. The owner links let a part reach the farm, the enterprise and the animals (typecast.h).
#pragma once

#include <string>

namespace dzm {

class TModelObject {
 public:
  explicit TModelObject(TModelObject* owner) : owner_(owner) {}
  virtual ~TModelObject() = default;
  TModelObject(const TModelObject&) = delete;
  TModelObject& operator=(const TModelObject&) = delete;

  TModelObject* Owner() const { return owner_; }
  virtual std::string ClassName() const = 0;

 private:
  TModelObject* owner_;  // not owned
};

}  // namespace dzm
