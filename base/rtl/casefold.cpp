#include "base/rtl/casefold.h"

#include <algorithm>
#include <array>

namespace rtl::casefold {

namespace {

constexpr char UpperOf(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  // à..þ except ÷ sit 0x20 above their capitals; š, œ, ž and ÿ have their capitals elsewhere.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  switch (b) {
    case 0x9A:
      return static_cast<char>(0x8A);
    case 0x9C:
      return static_cast<char>(0x8C);
    case 0x9E:
      return static_cast<char>(0x8E);
    case 0xFF:
      return static_cast<char>(0x9F);
    default:
      return c;
  }
}

// Upper of every byte, looked up by the comparisons that run over many names.
constexpr auto kUpper = [] {
  std::array<unsigned char, 256> t{};
  for (int b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(UpperOf(static_cast<char>(b)));
  return t;
}();

}  // namespace

char Upper(char c) { return static_cast<char>(kUpper[static_cast<unsigned char>(c)]); }

char Lower(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
  // À..Þ except × sit 0x20 below their small letters; Š, Œ, Ž and Ÿ have theirs elsewhere.
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
  switch (b) {
    case 0x8A:
      return static_cast<char>(0x9A);
    case 0x8C:
      return static_cast<char>(0x9C);
    case 0x8E:
      return static_cast<char>(0x9E);
    case 0x9F:
      return static_cast<char>(0xFF);
    default:
      return c;
  }
}

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

int Compare(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = kUpper[static_cast<unsigned char>(a[i])];
    const auto y = kUpper[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool Equal(std::string_view a, std::string_view b) {
  // Names mostly come in the case they are looked up in.
  return a.size() == b.size() && (a == b || Compare(a, b) == 0);
}

}  // namespace rtl::casefold
