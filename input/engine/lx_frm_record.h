// The columns of the question-definition file's records: page and question records, the
// program record and help records. Columns a short record lacks come out empty (texts) or with
// only the bytes present (numbers, the missing high bytes taken as zero).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace input {

struct FrmItemRecord {
  std::string Naam;       // bytes 1-8, padding kept
  int32_t HelpStart = 0;  // bytes 9-12; a value above 100000 is stored 100000 too high
  int32_t Nummer = 0;     // bytes 13-16
  std::string Tekst;      // bytes 17-70, as stored
  char Soort = '\0';      // byte 71, the question kind
};
FrmItemRecord LeesItemRecord(std::string_view record);

// Bytes 2-8 of the program record.
std::string ProgrammaNaam(std::string_view record);

struct FrmHelpRecord {
  bool Verplicht = false;  // mark "!" in byte 1: shown always
  bool IsMTekst = false;   // "M:" in bytes 2-3: no help line but the item's "M:" text
  std::string Tekst;       // bytes 2-55, or for "M:" bytes 4 to the end trimmed both sides
};
FrmHelpRecord LeesHelpRecord(std::string_view record);

}  // namespace input
