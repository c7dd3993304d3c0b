/*
 * Holds a separated text as one string and finds a field by scanning for separators at each
 * request. Every change of the text goes through SetText, which keeps count_ in step, and
 * GetFieldRange and SetField both cut by the 1-based separator positions that FieldStart gives.
 */
#include "base/framework/zlk_csv_string.h"

#include <algorithm>

#include "base/framework/zlk_string_function.h"

namespace zlk {

TCsvString::TCsvString(std::string tekst, char scheiding) : separator_(scheiding) {
  SetText(std::move(tekst));
}

void TCsvString::SetText(std::string tekst) {
  text_ = std::move(tekst);
  count_ =
      text_.empty() ? 0 : 1 + static_cast<int>(std::count(text_.begin(), text_.end(), separator_));
}

std::string TCsvString::GetField(int i) const { return GetFieldRange(i, i); }

std::string TCsvString::GetFieldRange(int i, int j) const {
  if (j < i) return {};
  const int first = FieldStart(i) + 1;  // 1-based, inclusive
  // In "ab;c" field 1 has FieldStart 0 and the next separator at 3, so first is 1 and last is 2.
  const int last = FieldStart(j + 1) - 1;
  if (last < first) return {};
  return text_.substr(first - 1, last - first + 1);
}

int TCsvString::GetFieldAsInt(int i) const { return StrToIntSafe(GetField(i)); }

void TCsvString::SetField(int i, const std::string& tekst) {
  if (i < 1) return;
  if (i > count_) {
    if (tekst.empty()) return;
    // An empty text still has its (empty) first field.
    const int missing = i - std::max(count_, 1);
    // Setting field 3 of "a" to "x" adds two separators and gives "a;;x".
    SetText(text_ + std::string(missing, separator_) + tekst);
    return;
  }
  const int first = FieldStart(i) + 1;
  const int last = FieldStart(i + 1) - 1;
  std::string text = text_;
  // An empty field has last one below first; the length 0 then makes this an insertion.
  text.replace(first - 1, std::max(0, last - first + 1), tekst);
  SetText(std::move(text));
}

int TCsvString::FieldStart(int i) const {
  if (i <= 1) return 0;
  if (i > count_) return Length() + 1;
  return FindSeparator(1, i - 1);
}

int TCsvString::FindSeparator(int positie, int n) const {
  if (n < 1) return Length() + 1;
  for (int p = std::max(positie, 1); p <= Length(); ++p) {
    if (text_[p - 1] == separator_ && --n == 0) return p;
  }
  return Length() + 1;
}

}  // namespace zlk
