/*
 * Cuts the fixed columns out of question-definition records. Ranges go through Bytes, which counts
 * from 1, and single characters are read only after a length check, so a short record never causes
 * a read past its end.
 */
#include "input/engine/lx_frm_record.h"

#include "base/framework/zlk_string_function.h"

using zlk::TrimBlanks;

namespace input {

namespace {

// Bytes van..tot (from 1, inclusive) as far as the record holds them.
std::string_view Bytes(std::string_view record, size_t van, size_t tot) {
  if (record.size() < van) return {};
  return record.substr(van - 1, tot - van + 1);
}

int32_t Int32(std::string_view record, size_t van) {
  const std::string_view b = Bytes(record, van, van + 3);
  uint32_t v = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    // The first byte is the lowest: 10 27 00 00 hex gives 16 + 39 * 256 = 10000. Without the
    // unsigned char cast, bytes from 80 hex up would sign-extend over the higher ones.
    v |= static_cast<uint32_t>(static_cast<unsigned char>(b[i])) << (8 * i);
  }
  return static_cast<int32_t>(v);
}

}  // namespace

FrmItemRecord LeesItemRecord(std::string_view record) {
  FrmItemRecord r;
  r.Naam = Bytes(record, 1, 8);
  r.HelpStart = Int32(record, 9);
  // 100250 becomes 250; exactly 100000 stays.
  if (r.HelpStart > 100000) r.HelpStart -= 100000;
  r.Nummer = Int32(record, 13);
  r.Tekst = Bytes(record, 17, 70);
  if (record.size() >= 71) r.Soort = record[70];
  return r;
}

std::string ProgrammaNaam(std::string_view record) { return std::string(Bytes(record, 2, 8)); }

FrmHelpRecord LeesHelpRecord(std::string_view record) {
  FrmHelpRecord r;
  r.Verplicht = !record.empty() && record[0] == '!';
  if (Bytes(record, 2, 3) == "M:") {
    r.IsMTekst = true;
    r.Tekst = TrimBlanks(Bytes(record, 4, record.size()));
  } else {
    r.Tekst = Bytes(record, 2, 55);
  }
  return r;
}

}  // namespace input
