/*
 * Cuts the fixed-length records of a question network into typed fields. LeesKnoop makes a record
 * the current one, and Soort, Getal and Namen interpret the fields it filled, so it has to succeed
 * first. Verwijzing looks into another record through LeesHeel and leaves that state alone.
 */
#include "input/engine/lx_netwerk.h"

#include "base/framework/zlk_string_function.h"

using zlk::StrToIntFromPos;
using zlk::TrimBlanks;
using zlk::TrimRightBlanks;

namespace input {

namespace {

// Puts the lowest byte first whatever the machine's own order: bytes 2C 01 00 00 give 300. Without
// the cast to unsigned char, a byte from 80 up could sign-extend over the higher ones.
int32_t Int32At(std::string_view record, size_t offset) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) {
    v |= static_cast<uint32_t>(static_cast<unsigned char>(record[offset + i])) << (8 * i);
  }
  return static_cast<int32_t>(v);
}

}  // namespace

TNetwerk::TNetwerk(std::string_view fileName)
    : bestand_(std::make_unique<TFrmFile>(fileName, kNetwerkRecordSize)) {}

bool TNetwerk::LeesHeel(int n, std::string& record) {
  // Read from the file even when the file buffers this record: its buffered copy stops at the
  // first NUL, and the integer fields hold NULs.
  if (bestand_->ZoekRecord(n) != 0) return false;
  return bestand_->LeesRuw(record) == kNetwerkRecordSize;
}

int TNetwerk::LeesKnoop(int n) {
  if (n > 0 && n == knoop_) return kNetwerkRecordSize;
  std::string record;
  if (bestand_->ZoekRecord(n) != 0) return 0;
  const int gelezen = bestand_->LeesRuw(record);
  if (gelezen != kNetwerkRecordSize) return gelezen;
  const std::string_view r(record);
  karakter_ = r[0];
  eindeBlok_ = Int32At(r, 1);
  ongebruikt_ = Int32At(r, 5);
  van_ = TrimBlanks(r.substr(9, 8));
  tot_ = TrimBlanks(r.substr(17, 8));
  derde_ = TrimBlanks(r.substr(25, 8));
  vlag_ = r[33];
  vraagNummer_ = Int32At(r, 34);
  // r is a view of record, so the fields must be cut before this move. Setting knoop_ last makes a
  // held number stand for a whole record.
  tekst_ = std::move(record);
  knoop_ = n;
  return gelezen;
}

eTypeBlok TNetwerk::Soort() const {
  switch (karakter_) {
    case '?':
      return tbVraag;
    case '!':
      return tbOnderdrukt;
    case '@':
      return tbInfo;
    case 'I':
      return tbInitial;
    default:
      return tbOnbekend;
  }
}

int TNetwerk::Getal() const {
  if (derde_.size() < 2) return 0;
  return StrToIntFromPos(derde_, 2);
}

std::string TNetwerk::Namen() const {
  if (tekst_.size() < kNetwerkRecordSize) return std::string();
  return TrimRightBlanks(std::string_view(tekst_).substr(9, 24));
}

int32_t TNetwerk::Verwijzing(int n, bool* gelezen) {
  if (gelezen != nullptr) *gelezen = true;
  // knoop_ is set only after a whole read, so offset 13 lies within tekst_.
  if (n > 0 && n == knoop_) return Int32At(tekst_, 13);
  std::string record;
  if (!LeesHeel(n, record)) {
    if (gelezen != nullptr) *gelezen = false;
    return 0;
  }
  return Int32At(record, 13);
}

}  // namespace input
