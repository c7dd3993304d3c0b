// The network file of a question program: 38-byte records holding the answer blocks, allowed
// answers, defaults and tests. This class reads one record at a time into its fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "input/engine/lx_frm_file.h"
#include "input/engine/lx_type_blok.h"

namespace input {

inline constexpr int kNetwerkRecordSize = 38;

class TNetwerk {
 public:
  // Raises rtl::EFileError when the file cannot be opened.
  explicit TNetwerk(std::string_view fileName);

  // Reads record n into the fields: the number of bytes read, 38 when the record came whole. A
  // shorter result leaves the fields of the record read before. Asking again for the record
  // held gives 38 without reading.
  int LeesKnoop(int n);

  // The block kind of the kind character ("?", "!", "@", "I"); tbOnbekend for any other.
  eTypeBlok Soort() const;
  // The third text from its second character as an integer; 0 when it is none.
  int Getal() const;
  // Bytes 10-33 as one text, trimmed on the right.
  std::string Namen() const;
  // The 32-bit value at bytes 14-17 of record n, 0 when that record cannot be read whole (then
  // `gelezen`, when given, is false). The fields of the current record stay.
  int32_t Verwijzing(int n, bool* gelezen = nullptr);

  char Karakter() const { return karakter_; }
  int32_t EindeBlok() const { return eindeBlok_; }
  int32_t Ongebruikt() const { return ongebruikt_; }
  const std::string& VanTekst() const { return van_; }
  const std::string& TotTekst() const { return tot_; }
  // The whole record as read.
  const std::string& Tekst() const { return tekst_; }
  const std::string& DerdeTekst() const { return derde_; }
  char Vlag() const { return vlag_; }
  int32_t VraagNummer() const { return vraagNummer_; }

  TFrmFile& Bestand() { return *bestand_; }

 private:
  // Record n whole, without touching the fields; false when it cannot be read whole.
  bool LeesHeel(int n, std::string& record);

  std::unique_ptr<TFrmFile> bestand_;
  // The record the fields come from; 0 for none. Kept apart from the file's own record number,
  // because a look at a scope record must not pass for the current record.
  int knoop_ = 0;
  char karakter_ = '\0';
  int32_t eindeBlok_ = 0;
  int32_t ongebruikt_ = 0;
  std::string van_;
  std::string tot_;
  std::string tekst_;
  std::string derde_;
  char vlag_ = '\0';
  int32_t vraagNummer_ = 0;
};

}  // namespace input
