// The class library's string list: lines of Windows-1252 text, each with an optional object
// pointer that the list does not own. Comparisons ignore letter case unless CaseSensitive is set.
// Indexes are 0-based ints; -1 means "not found". A bad index raises EStringListError.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/rtl/errors.h"

namespace rtl {

class EStringListError : public Exception {
 public:
  using Exception::Exception;
};

// What Add does with a line that a sorted list holds already.
enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
 public:
  // Compares the lines at two indexes: < 0, 0 or > 0.
  using TStringListSortCompare = std::function<int(const TStringList& list, int a, int b)>;

  TStringList() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int index) const { return Strings(index); }
  const std::string& Strings(int index) const;
  // Not allowed on a sorted list.
  void SetStrings(int index, std::string s);
  void* Objects(int index) const;
  void SetObjects(int index, void* object);

  // On a sorted list: at its place, with the duplicates rule; dupIgnore returns the index of the
  // line already there.
  int Add(std::string s);
  int AddObject(std::string s, void* object);
  void AddStrings(const TStringList& other);
  // Not allowed on a sorted list.
  void Insert(int index, std::string s);
  void InsertObject(int index, std::string s, void* object);
  void Delete(int index);
  void Clear();
  void Exchange(int a, int b);
  void Assign(const TStringList& other);  // lines and objects; keeps this list's settings

  int IndexOf(std::string_view s) const;  // binary search when sorted
  int IndexOfName(std::string_view name) const;
  int IndexOfObject(const void* object) const;
  // Binary search: true with the index of the first equal line, or false with the index where
  // the line would go. Meaningful on a sorted list only.
  bool Find(std::string_view s, int& index) const;

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);  // sorting on
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);
  void Sort();
  // Sorts an unsorted list with the caller's comparison (a sorted list is left as it is).
  void CustomSort(const TStringListSortCompare& compare);
  // The comparison that Sort, Find and IndexOf use.
  int CompareStrings(std::string_view a, std::string_view b) const;

  // "name=value" lines.
  std::string Names(int index) const;               // before the first '=', empty without one
  std::string Values(std::string_view name) const;  // after the first '=' of the named line
  // An empty value deletes the named line; otherwise it is changed or added.
  void SetValues(std::string_view name, std::string_view value);
  std::string ValueFromIndex(int index) const;  // empty when the line holds no '='

  std::string Text() const;             // every line followed by CR LF
  void SetText(std::string_view text);  // lines split at CR LF, LF or CR

  void LoadFromFile(std::string_view fileName);
  void SaveToFile(std::string_view fileName) const;  // CR LF, atomic

 private:
  struct Item {
    std::string text;
    void* object = nullptr;
  };
  void CheckIndex(int index) const;
  void CheckUnsorted() const;
  void InsertItem(int index, std::string s, void* object);

  std::vector<Item> items_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  TDuplicates duplicates_ = dupIgnore;
};

}  // namespace rtl
