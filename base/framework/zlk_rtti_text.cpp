/*
 * Converts property values to and from text, choosing the conversion by the kind the property
 * declares. Both directions first turn away class-typed properties and those without the needed
 * access, without raising an error. Writing parses the text into a Value and hands that to the
 * property. Numeric text that does not parse becomes 0, whereas enumeration text that matches
 * nothing raises an error before the object is touched.
 */
#include "base/framework/zlk_rtti_text.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/framework/zlk_string_function.h"
#include "base/rtl/errors.h"
#include "base/rtl/numbers.h"

namespace zlk {
namespace {

int64_t IntOrZero(std::string_view text) {
  int64_t v = 0;
  return rtl::TryStrToInt64(text, v) ? v : 0;
}

// Signs, blanks and an empty text are turned down, so an ordinal read from accepted text cannot be
// negative.
bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int64_t EnumOrdinal(const PropInfo& prop, std::string_view text) {
  const EnumInfo* info = prop.Enum();
  // The one-letter answers are a Boolean convention: "J"a, "T"rue, "Y"es and 1.
  if (info == &BooleanInfo() && text.size() == 1) {
    switch (text[0]) {
      case '1':
      case 'J':
      case 'j':
      case 'T':
      case 't':
      case 'Y':
      case 'y':
        return 1;
      // Any other single character, "0" and "N" included, counts as false and does not reach the
      // name lookup or the error below.
      default:
        return 0;
    }
  }
  if (info != nullptr) {
    int ordinal = info->OrdinalOf(text);
    if (ordinal >= 0) return ordinal;
    // Digits are tried as an ordinal only after the name lookup fails. With three values "2" gives
    // 2, while "3" is out of range and ends in the error.
    if (IsDigits(text) && text.size() < 10) {
      int64_t n = IntOrZero(text);
      if (n < static_cast<int64_t>(info->values.size())) return n;
    }
  }
  throw rtl::EConvertError("Invalid property element: " + std::string(text));
}

}  // namespace

std::string GetValueText(const PropInfo& prop, const TObject& object) {
  if (prop.IsClass() || !prop.IsReadable()) return {};
  const Value v = prop.GetValue(object);
  switch (prop.Kind()) {
    case TypeKind::kInteger:
    case TypeKind::kInt64:
      return rtl::IntToStr(v.AsInteger());
    case TypeKind::kFloat:
      return FloatToStrPoint(-1, static_cast<double>(v.AsFloat()));
    case TypeKind::kChar:
    case TypeKind::kString:
      return v.AsString();
    case TypeKind::kEnumeration:
      return prop.Enum() != nullptr ? prop.Enum()->NameOf(v.AsInteger()) : std::string();
    case TypeKind::kVariant:
      // A variant is converted by the type it holds at this moment, as its declared kind does not
      // tell.
      switch (v.type()) {
        case Value::Type::kInteger:
          return rtl::IntToStr(v.AsInteger());
        case Value::Type::kFloat:
          return FloatToStrPoint(-1, static_cast<double>(v.AsFloat()));
        case Value::Type::kString:
          return v.AsString();
        case Value::Type::kEmpty:
          return {};
      }
      return {};
    case TypeKind::kClass:
      return {};
  }
  return {};
}

void SetValueText(const PropInfo& prop, TObject& object, std::string_view text) {
  if (prop.IsClass() || !prop.IsWritable()) return;
  switch (prop.Kind()) {
    case TypeKind::kInteger:
      prop.SetValue(object, Value::Integer(StrToIntSafe(text)));
      return;
    // The full 64 bits, so that a value written as text reads back whole.
    case TypeKind::kInt64:
      prop.SetValue(object, Value::Integer(IntOrZero(text)));
      return;
    case TypeKind::kChar:
      // An empty text is stored as a blank, and a longer one keeps only its first character.
      prop.SetValue(object, Value::String(std::string(1, text.empty() ? ' ' : text[0])));
      return;
    case TypeKind::kEnumeration:
      prop.SetValue(object, Value::Integer(EnumOrdinal(prop, text)));
      return;
    case TypeKind::kFloat: {
      double value = StrToFloatPoint(text);
      // A number a single cannot hold would turn infinite: no number for it, so 0.
      if (prop.GetFloatType() == FloatType::kSingle &&
          std::fabs(value) > std::numeric_limits<float>::max())
        value = 0;
      prop.SetValue(object, Value::Float(value));
      return;
    }
    case TypeKind::kString:
    case TypeKind::kVariant:
      prop.SetValue(object, Value::String(std::string(text)));
      return;
    case TypeKind::kClass:
      return;
  }
}

}  // namespace zlk
