/*
 * Cuts an attribute list at its quotation marks first and decodes the entities of each value
 * afterwards, so that an encoded quotation mark, "&quot;", cannot end a value. Malformed input
 * raises no error: what does not match stays in the result as text.
 */
#include "base/framework/zlk_xml_string.h"

#include <array>
#include <cstddef>
#include <utility>

namespace zlk {

namespace {

constexpr std::array<std::pair<std::string_view, char>, 10> kEntities{{
    {"&lt;", '<'},
    {"&#60;", '<'},
    {"&gt;", '>'},
    {"&#62;", '>'},
    {"&amp;", '&'},
    {"&#38;", '&'},
    {"&apos;", '\''},
    {"&#39;", '\''},
    {"&quot;", '"'},
    {"&#34;", '"'},
}};

// The longest entity we know has 6 characters; one more lets a longer name fail to match.
constexpr size_t kMaxEntity = 7;

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

}  // namespace

std::string DecodeXmlEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '&') {
      std::string candidate;
      // Takes at most kMaxEntity characters, up to and including the first ";". Lower-casing keeps
      // the length, so "&LT;" matches "&lt;" and i moves on by the four characters read.
      for (size_t j = i; j < text.size() && candidate.size() < kMaxEntity; ++j) {
        candidate += AsciiLower(text[j]);
        if (text[j] == ';') break;
      }
      bool matched = false;
      for (const auto& [name, value] : kEntities) {
        if (candidate == name) {
          out += value;
          i += candidate.size();
          matched = true;
          break;
        }
      }
      // The decoded character is not read again: "&amp;lt;" gives "&lt;", not "<".
      if (matched) continue;
    }
    out += c;
    ++i;
  }
  return out;
}

std::vector<std::string> SplitAttributeList(std::string_view text) {
  std::vector<std::string> result;
  if (text.empty()) return result;
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t q = text.find('"', start);
    if (q == std::string_view::npos) {
      fields.push_back(text.substr(start));
      break;
    }
    fields.push_back(text.substr(start, q - start));
    start = q + 1;
  }
  const size_t n = fields.size();
  size_t i = 0;  // 0-based: even indexes are names, odd ones start values
  while (i < n) {
    std::string_view name = fields[i];
    size_t lead = 0;
    while (lead < name.size() && static_cast<unsigned char>(name[lead]) <= ' ') ++lead;
    name.remove_prefix(lead);
    if (!name.empty() && name.back() == '=') name.remove_suffix(1);
    result.emplace_back(name);
    if (++i >= n) break;
    // An empty field in a name's place means a doubled mark: a="x""y" splits into a=, x, empty, y,
    // empty, so last goes from 1 to 3 and the value is x""y. The empty field after the closing
    // mark is no such case; the stop at n - 2 excludes it and keeps last within the fields.
    size_t last = i;
    while (last + 1 < n && fields[last + 1].empty() && last != n - 2) last += 2;
    std::string value(fields[i]);
    for (size_t k = i + 1; k <= last; ++k) {
      value += '"';
      value += fields[k];
    }
    result.push_back(DecodeXmlEntities(value));
    i = last + 1;
  }
  return result;
}

}  // namespace zlk
