// A text of fields joined by one separator character, without quoting or escaping. Fields and
// positions count from 1.
#pragma once

#include <string>

namespace zlk {

class TCsvString {
 public:
  TCsvString(std::string tekst, char scheiding);

  // Replaces the text and recounts the fields.
  void SetText(std::string tekst);
  const std::string& Text() const { return text_; }
  char Separator() const { return separator_; }
  // 0 for an empty text, else 1 + the number of separators.
  int FieldCount() const { return count_; }

  std::string GetField(int i) const;
  // Fields i to j with the separators between them; empty when j < i. Fields past the end
  // give what exists, possibly nothing.
  std::string GetFieldRange(int i, int j) const;
  // The field as an integer; 0 when it is none.
  int GetFieldAsInt(int i) const;
  // Replaces the characters of field i (its separators stay). A field past the end is reached
  // by adding separators first; an empty text there changes nothing.
  void SetField(int i, const std::string& tekst);

  // 0 for i <= 1; the length + 1 for i past the last field; else the position of the
  // separator before field i.
  int FieldStart(int i) const;
  // Position of the n-th separator at or after `positie`; the length + 1 when there is none.
  int FindSeparator(int positie, int n) const;

 private:
  int Length() const { return static_cast<int>(text_.size()); }

  std::string text_;
  char separator_;
  int count_ = 0;
};

}  // namespace zlk
