#include "input/engine/lx_data_file.h"

#include <utility>

#include "base/rtl/errors.h"
#include "base/rtl/textfile.h"

namespace input {

TDataFile::TDataFile(std::string_view fileName, bool forWriting, rtl::Durability durability)
    : naam_(fileName), schrijven_(forWriting), durability_(durability) {
  // Input sets and job files are small: a reader takes the file at once. A writer collects its
  // lines and saves them whole on closing, so the old file stays until the new one is complete.
  if (!schrijven_) regels_ = rtl::ReadTextLines(naam_);
}

TDataFile::~TDataFile() = default;

int TDataFile::LeesRegel(std::string& line) {
  line.clear();
  if (schrijven_ || !open_ || volgende_ >= regels_.size()) return -1;
  // Each line is read once: it moves out rather than being held twice.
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

void TDataFile::Sluit() {
  if (!open_) return;
  open_ = false;
  if (schrijven_) rtl::WriteTextLines(naam_, regels_, durability_);
  regels_.clear();
}

}  // namespace input
