/*
 * Keeps an ordered list of text lines, each paired with an untyped object pointer that is stored
 * and handed back but not freed here. While the list is sorted, lookups and additions go through
 * one binary search, which finds either an equal line or the place for a new one, and setting or
 * inserting a line at a chosen index is refused. The same comparison serves sorting and searching,
 * so a change of case rule must re-sort a sorted list. Lines of the form name=value can be read
 * and written by name.
 */
#include "base/rtl/stringlist.h"

#include <algorithm>
#include <numeric>

#include "base/rtl/casefold.h"
#include "base/rtl/textfile.h"

namespace rtl {

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  }
}

void TStringList::CheckUnsorted() const {
  if (sorted_) throw EStringListError("Operation not allowed on sorted list");
}

const std::string& TStringList::Strings(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].text;
}

void TStringList::SetStrings(int index, std::string s) {
  CheckUnsorted();
  CheckIndex(index);
  items_[static_cast<size_t>(index)].text = std::move(s);
}

void* TStringList::Objects(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].object;
}

// Allowed on a sorted list, unlike SetStrings, because the order depends on the text alone.
void TStringList::SetObjects(int index, void* object) {
  CheckIndex(index);
  items_[static_cast<size_t>(index)].object = object;
}

int TStringList::Add(std::string s) { return AddObject(std::move(s), nullptr); }

int TStringList::AddObject(std::string s, void* object) {
  int index = Count();
  // Find also sets index when it finds nothing, and that is where the line goes; an unsorted list
  // skips the call and appends at Count(). With dupIgnore the existing line's index is returned
  // and its object stays, the new one being dropped.
  if (sorted_ && Find(s, index)) {
    if (duplicates_ == dupIgnore) return index;
    if (duplicates_ == dupError) throw EStringListError("String list does not allow duplicates");
  }
  InsertItem(index, std::move(s), object);
  return index;
}

void TStringList::AddStrings(const TStringList& other) {
  // A copy first, so that adding a list to itself ends.
  const std::vector<Item> items = other.items_;
  for (const auto& item : items) AddObject(item.text, item.object);
}

void TStringList::Insert(int index, std::string s) { InsertObject(index, std::move(s), nullptr); }

void TStringList::InsertObject(int index, std::string s, void* object) {
  CheckUnsorted();
  // An index equal to Count() is valid here and appends.
  if (index < 0 || index > Count()) {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  InsertItem(index, std::move(s), object);
}

void TStringList::InsertItem(int index, std::string s, void* object) {
  items_.insert(items_.begin() + index, Item{std::move(s), object});
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}

void TStringList::Clear() { items_.clear(); }

void TStringList::Exchange(int a, int b) {
  CheckIndex(a);
  CheckIndex(b);
  std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
}

void TStringList::Assign(const TStringList& other) {
  if (&other == this) return;
  items_ = other.items_;
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
  if (caseSensitive_) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  return casefold::Compare(a, b);
}

int TStringList::IndexOf(std::string_view s) const {
  if (sorted_) {
    int index = -1;
    return Find(s, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i) {
    if (CompareStrings(items_[static_cast<size_t>(i)].text, s) == 0) return i;
  }
  return -1;
}

// Scans from the start even in a sorted list, since the order is that of whole lines, not of
// names. Lines without '=' are passed over.
int TStringList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& line = items_[static_cast<size_t>(i)].text;
    const size_t eq = line.find('=');
    if (eq != std::string::npos && CompareStrings(std::string_view(line).substr(0, eq), name) == 0)
      return i;
  }
  return -1;
}

int TStringList::IndexOfObject(const void* object) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<size_t>(i)].object == object) return i;
  }
  return -1;
}

// Needs items_ ordered by CompareStrings. With a, b, b, c, a search for b hits index 1, goes on
// left and ends with low = 1, the first b; a search for bb returns false with index 3, its
// insertion place.
bool TStringList::Find(std::string_view s, int& index) const {
  int low = 0, high = Count() - 1;
  bool found = false;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    const int c = CompareStrings(items_[static_cast<size_t>(mid)].text, s);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (c == 0) found = true;  // keep going left to the first equal line
    }
  }
  index = low;
  return found;
}

void TStringList::SetSorted(bool sorted) {
  if (sorted && !sorted_) {
    sorted_ = true;
    Sort();
  }
  sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == caseSensitive_) return;
  caseSensitive_ = caseSensitive;
  // Find would miss lines if they stayed in the order of the old comparison.
  if (sorted_) Sort();
}

void TStringList::Sort() {
  std::stable_sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
    return CompareStrings(a.text, b.text) < 0;
  });
}

// Does nothing on a sorted list, whose order must stay that of CompareStrings. The comparison gets
// two indexes: for c, a, b in alphabetical order, the index list becomes 1, 2, 0.
void TStringList::CustomSort(const TStringListSortCompare& compare) {
  if (sorted_ || Count() < 2) return;
  // The comparison sees the lines where they are now; the new order is applied afterwards.
  std::vector<int> order(items_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(items_.size());
  for (int i : order) sorted.push_back(std::move(items_[static_cast<size_t>(i)]));
  items_ = std::move(sorted);
}

std::string TStringList::Names(int index) const {
  const std::string& line = Strings(index);
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStringList::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

// An empty value removes the line, or does nothing if the name is absent; only the first line with
// the name is touched.
void TStringList::SetValues(std::string_view name, std::string_view value) {
  int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  std::string line = std::string(name) + "=" + std::string(value);
  if (index < 0) {
    Add(std::move(line));
  } else if (sorted_) {
    // The line's place may change with its text; re-adding keeps the list sorted.
    void* object = Objects(index);
    Delete(index);
    AddObject(std::move(line), object);
  } else {
    items_[static_cast<size_t>(index)].text = std::move(line);
  }
}

// Splits at the first '=', so "a=b=c" gives "b=c"; a line without one gives an empty string.
std::string TStringList::ValueFromIndex(int index) const {
  const std::string& line = Strings(index);
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

// The last line gets its line end too; an empty list gives an empty text.
std::string TStringList::Text() const {
  std::string text;
  for (const auto& item : items_) {
    text += item.text;
    text += "\r\n";
  }
  return text;
}

// Lines pass through Add, so a sorted list orders them and applies its duplicates rule. The text
// must not view a line of this list, because Clear runs first.
void TStringList::SetText(std::string_view text) {
  Clear();
  for (auto& line : SplitLines(text)) Add(std::move(line));
}

// The file is read before SetText clears the list, so if reading raises, the old lines remain.
void TStringList::LoadFromFile(std::string_view fileName) { SetText(ReadFileBytes(fileName)); }

void TStringList::SaveToFile(std::string_view fileName) const { SaveFileAtomic(fileName, Text()); }

}  // namespace rtl
