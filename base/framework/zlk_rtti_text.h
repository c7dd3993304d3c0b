// Text conversions of published property values, as the XML loaders and the composites'
// attribute data use them: numbers with a decimal point, enumerations by value name, Booleans
// also by the one-letter answers J/T/Y/1.
#pragma once

#include <string>
#include <string_view>

#include "base/framework/zlk_class.h"

namespace zlk {

// The value as text; empty without read access and for class-typed properties.
std::string GetValueText(const PropInfo& prop, const TObject& object);

// Sets the value from text; nothing without write access. Numbers that do not convert give 0;
// an enumeration name that does not exist raises rtl::EConvertError.
void SetValueText(const PropInfo& prop, TObject& object, std::string_view text);

}  // namespace zlk
