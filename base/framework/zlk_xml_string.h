// Text helpers of the XML reader: entity decoding and the splitting of name="value" lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zlk {

// Replaces the five predefined entities, by name or by decimal number ("&lt;", "&#60;", ...);
// every other "&" stays as written.
std::string DecodeXmlEntities(std::string_view text);

// Splits a text of name="value" pairs into name, value, name, value, ... A doubled quotation
// mark inside a value stays in it (doubled); values are entity-decoded. The text after the last
// quotation mark gives one more name (empty when the text ends with a quotation mark).
std::vector<std::string> SplitAttributeList(std::string_view text);

}  // namespace zlk
