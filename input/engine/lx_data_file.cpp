#include "input/engine/lx_data_file.h"

#include <utility>

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"

namespace input {

TDataFile::TDataFile(std::string_view fileName, bool forWriting, rtl::Durability durability)
    : naam_(fileName), schrijven_(forWriting), durability_(durability) {
  // Input sets and job files are small: a reader takes the file at once. A writer collects its
  // lines and saves them whole on closing, so the old file stays until the new one is complete.
  if (schrijven_) return;
  std::string bytes = rtl::ReadFileBytes(naam_);
  if (bytes.find('\0') != std::string::npos)
    throw rtl::EFileError("Bestand " + naam_ +
                          " is geen invoerset: het bevat NUL-tekens, zoals een programma of "
                          "ander binair bestand");
  inhoud_ = std::make_shared<const std::string>(bytes);
  bool utf8 = bytes.starts_with(rtl::kUtf8Bom);
  if (utf8)
    bytes.erase(0, rtl::kUtf8Bom.size());
  else
    utf8 = rtl::LooksLikeUtf8(bytes);
  regels_ = rtl::SplitLines(bytes);
  if (!utf8) return;
  onvertaalbaar_.resize(regels_.size());
  for (size_t i = 0; i < regels_.size(); ++i) {
    bool heel = true;
    regels_[i] = rtl::Utf8ToCp1252Lossy(regels_[i], heel);
    onvertaalbaar_[i] = !heel;
  }
}

TDataFile::~TDataFile() = default;

int TDataFile::LeesRegel(std::string& line) {
  line.clear();
  if (schrijven_ || !open_ || volgende_ >= regels_.size()) return -1;
  // Each line is read once: it moves out rather than being held twice.
  geweigerd_ = volgende_ < onvertaalbaar_.size() && onvertaalbaar_[volgende_];
  line = std::move(regels_[volgende_++]);
  if (line.compare(0, 4, "*EOD") == 0) {
    eod_ = true;
    return -1;
  }
  return static_cast<int>(line.size());
}

void TDataFile::SchrijfRegel(std::string_view line) {
  if (!schrijven_ || !open_)
    throw rtl::EFileError("Bestand " + naam_ + " is niet open voor schrijven");
  regels_.emplace_back(line);
}

void TDataFile::Sluit(const rtl::BeforeRename& voorHernoemen) {
  if (!open_) return;
  open_ = false;
  if (schrijven_) {
    std::string bytes = rtl::JoinLines(regels_);
    rtl::SaveFileAtomic(naam_, bytes, durability_, voorHernoemen ? voorHernoemen : voor_vervangen_);
    inhoud_ = std::make_shared<const std::string>(std::move(bytes));
  }
  regels_.clear();
}

}  // namespace input
