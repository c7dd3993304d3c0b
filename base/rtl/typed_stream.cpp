/*
 * Reads and writes streams of typed values held in memory: a kind byte, then a payload whose
 * numbers go lowest byte first. TReader walks a position through its bytes; ReadValue consumes the
 * kind byte, and payloads go through Take, which refuses to run past the end. TWriter appends to a
 * buffer that is handed over as a string, saved to a file, or patched afterwards. Text is
 * Windows-1252 in memory and is converted only for the wide and UTF-8 kinds. Raw numbers and short
 * strings carry no kind byte, so reader and writer must agree on their order.
 */
#include "base/rtl/typed_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <limits>

#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"
#include "base/rtl/os_path.h"
#include "base/rtl/textfile.h"

namespace rtl {
namespace {

// The highest kind byte NextValue lets through. A kind added after it needs this bound moved, a
// name in KindName and a case in SkipValueAt.
constexpr int kLastKind = static_cast<int>(TValueType::vaDouble);

// The kind's number is the index, so the names must stay in the order of the enum. A name
// forgotten at the end would still compile and leave a null pointer in the table.
const char* KindName(TValueType kind) {
  static constexpr std::array<const char*, kLastKind + 1> kNames = {"einde lijst",
                                                                    "begin lijst",
                                                                    "geheel getal (8 bits)",
                                                                    "geheel getal (16 bits)",
                                                                    "geheel getal (32 bits)",
                                                                    "extended getal",
                                                                    "korte tekst",
                                                                    "naam",
                                                                    "False",
                                                                    "True",
                                                                    "binaire gegevens",
                                                                    "verzameling",
                                                                    "lange tekst",
                                                                    "nil",
                                                                    "collectie",
                                                                    "single getal",
                                                                    "valuta",
                                                                    "datum",
                                                                    "wide tekst",
                                                                    "geheel getal (64 bits)",
                                                                    "UTF-8 tekst",
                                                                    "double getal"};
  return kNames[static_cast<int>(kind)];
}

// The float readers accept these in place of their own kind. ReadInteger takes the same ones
// except vaInt64.
bool IsIntegerKind(TValueType kind) {
  return kind == TValueType::vaInt8 || kind == TValueType::vaInt16 || kind == TValueType::vaInt32 ||
         kind == TValueType::vaInt64;
}

// File names for messages; a character outside Windows-1252 shows as '?'.
std::string PathForMessage(const std::filesystem::path& file) {
  const std::string utf8 = file.string();
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t u;
    char c;
    // The loop has no step of its own: it ends only because DecodeUtf8 moves i on, which must hold
    // for a bad sequence too.
    if (!DecodeUtf8(utf8, i, u)) u = '?';
    out += UnicodeToCp1252(u, c) ? c : '?';
  }
  return out;
}

// 80-bit extended: 64-bit significand with an explicit integer bit, then sign and a 15-bit
// exponent biased by 16383. False for infinities, NaNs and values beyond the range of a double.
bool ExtendedToDouble(const unsigned char* b, double& out) {
  uint64_t mantissa = 0;
  // The bytes are stored lowest first, so the loop starts at the highest. For 1.0 the significand
  // is 2^63 and the exponent 16383; the scale is then 16383 - 16383 - 63 = -63, and 2^63 * 2^-63
  // gives 1.
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | b[i];
  const unsigned sign_exp = b[8] | (b[9] << 8);
  const int exponent = sign_exp & 0x7FFF;
  if (exponent == 0x7FFF) return false;
  // Denormals (exponent 0) share the scale of the smallest normal exponent.
  const double magnitude = mantissa == 0 ? 0.0
                                         : std::ldexp(static_cast<double>(mantissa),
                                                      (exponent == 0 ? 1 : exponent) - 16383 - 63);
  // The extended range is far wider than that of a double: a large but valid exponent makes ldexp
  // return infinity, which is refused here. A value too small for a double is not refused but
  // becomes 0 or a denormal.
  if (!std::isfinite(magnitude)) return false;
  out = (sign_exp & 0x8000) ? -magnitude : magnitude;
  return true;
}

// Takes finite values only; the caller checks that first. A zero skips the scaling and keeps its
// sign, so -0.0 gives nine zero bytes and a last byte of 0x80.
std::array<unsigned char, 10> DoubleToExtended(double value) {
  std::array<unsigned char, 10> b{};
  unsigned sign_exp = std::signbit(value) ? 0x8000 : 0;
  uint64_t mantissa = 0;
  if (value != 0) {
    int e;
    const double fraction = std::frexp(std::fabs(value), &e);  // in [0.5, 1)
    // At most 53 significant bits, so this product is exact and below 2^64.
    mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
    // frexp gives a fraction from 0.5 up to 1, while the integer bit of an extended stands for 1,
    // hence e - 1. For 1.0 the fraction is 0.5 and e is 1: the significand becomes 2^63 and the
    // exponent 16383.
    sign_exp |= static_cast<unsigned>(e - 1 + 16383);
  }
  for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(mantissa >> (8 * i));
  b[8] = static_cast<unsigned char>(sign_exp);
  b[9] = static_cast<unsigned char>(sign_exp >> 8);
  return b;
}

[[noreturn]] void WriteFail(const std::string& what) {
  throw EWriteError("Kan waarde niet in stroom schrijven: " + what);
}

// Called before the kind byte is written, so that a refused number leaves the buffer as it was.
// The float readers refuse the same values.
void CheckFinite(double value) {
  if (!std::isfinite(value)) WriteFail("getal is oneindig of ongedefinieerd");
}

// The class library keeps lengths in a signed 32-bit field.
void CheckLength(size_t length) {
  if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    WriteFail("waarde is te lang");
  }
}

// Four hex digits up to U+FFFF and six above it: 0x20AC gives "U+20AC", 0x1F600 gives "U+01F600".
std::string CodePoint(char32_t u) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "U+";
  for (int shift = u > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xF];
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TReader

TReader::TReader(std::string bytes) : data_(std::move(bytes)) {}

// The whole file is in memory before the first value is read, so each length in the stream can be
// checked against the bytes that are really there.
TReader TReader::FromFile(const std::filesystem::path& file) {
  std::string bytes;
  int err = 0;
  if (!TryReadFileBytes(file, bytes, err))
    throw EFileError("Kan bestand \"" + PathForMessage(file) + "\" niet lezen" +
                     FileErrorReason(err));
  return TReader(std::move(bytes));
}

// The position in the message is the one passed in, mostly the start of the value. pos_ itself is
// not put back: after an exception it may stand halfway through a value, and reading on needs a
// Seek first.
void TReader::Fail(size_t at, const std::string& what) const {
  throw EReadError("Ongeldige waarde in stroom op positie " + std::to_string(at) + ": " + what);
}

void TReader::Unexpected(size_t at, TValueType kind, const char* expected) const {
  Fail(at, std::string(expected) + " verwacht, " + KindName(kind) + " gevonden");
}

// The very end is a valid position; reading a value there fails later. The check keeps pos_ at or
// below the size, which the subtractions in Take and TakeLength32 rely on.
void TReader::Seek(size_t position) {
  if (position > data_.size()) {
    Fail(position,
         "positie ligt na het einde van de stroom (" + std::to_string(data_.size()) + " bytes)");
  }
  pos_ = position;
}

// Compares with what is left instead of adding count to pos_, which could overflow. On failure
// pos_ has not moved. The pointer goes straight into data_, so callers copy or decode what they
// need from it.
const char* TReader::Take(size_t count) {
  const size_t left = data_.size() - pos_;
  if (count > left) {
    Fail(pos_, "de stroom eindigt te vroeg (" + std::to_string(count) + " bytes nodig, " +
                   std::to_string(left) + " over)");
  }
  const char* p = data_.data() + pos_;
  pos_ += count;
  return p;
}

// Builds the number from the last byte down: 34 12 gives 0x12, then 0x1234. The result is not
// sign-extended; callers cast it to a signed type of the same width.
uint64_t TReader::ReadLE(int bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(Take(bytes));
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// A 4-byte count of units that must all still be in the stream; the result is in bytes.
size_t TReader::TakeLength32(size_t unit_size) {
  // Kept so that the message points at the length field. Only the four length bytes are consumed
  // here; the caller still has to Take the payload. Checking first means a corrupt count fails
  // before a string of that size is allocated.
  const size_t at = pos_;
  const uint64_t count = ReadLE(4);
  const uint64_t bytes = count * unit_size;  // at most 2 * (2^32 - 1): no overflow
  const size_t left = data_.size() - pos_;
  if (bytes > left) {
    Fail(at, "lengte " + std::to_string(count) + " is groter dan de " + std::to_string(left) +
                 " resterende bytes");
  }
  return static_cast<size_t>(bytes);
}

// Looks without moving, so a caller can decide by kind and then read the value as a whole.
TValueType TReader::NextValue() const {
  if (pos_ >= data_.size()) Fail(pos_, "de stroom eindigt waar een waarde verwacht wordt");
  const unsigned char kind = static_cast<unsigned char>(data_[pos_]);
  if (kind > kLastKind) Fail(pos_, "onbekende waardesoort " + std::to_string(kind));
  return static_cast<TValueType>(kind);
}

TValueType TReader::ReadValue() {
  const TValueType kind = NextValue();
  // Moves only after NextValue accepted the byte; an unknown kind leaves the position on it.
  ++pos_;
  return kind;
}

void TReader::ReadListBegin() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  if (kind != TValueType::vaList) Unexpected(at, kind, "begin lijst");
}

void TReader::ReadListEnd() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  if (kind != TValueType::vaNull) Unexpected(at, kind, "einde lijst");
}

// A list stores no count and ends at a vaNull byte, which this does not consume; ReadListEnd does.
// At the end of the stream it raises instead of returning true, so a loop over a cut-off list
// stops with an error.
bool TReader::EndOfList() const { return NextValue() == TValueType::vaNull; }

// Refuses vaInt64 even when the number would fit in 32 bits; ReadInt64 takes all four widths.
int32_t TReader::ReadInteger() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  switch (kind) {
    case TValueType::vaInt8:
      // The cast to the stored width brings the sign back: byte FF is read as 255 and becomes -1.
      return static_cast<int8_t>(ReadLE(1));
    case TValueType::vaInt16:
      return static_cast<int16_t>(ReadLE(2));
    case TValueType::vaInt32:
      return static_cast<int32_t>(ReadLE(4));
    default:
      Unexpected(at, kind, "geheel getal");
  }
}

int64_t TReader::ReadInt64() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  if (kind == TValueType::vaInt64) return static_cast<int64_t>(ReadLE(8));
  if (!IsIntegerKind(kind)) Unexpected(at, kind, "geheel getal");
  // Steps back to the kind byte, because ReadInteger reads the kind itself.
  pos_ = at;
  return ReadInteger();
}

// The kind byte has been read already and `at` is its position. Callers pass only float or integer
// kinds, since whatever is not listed below is treated as an integer.
double TReader::ReadFloatPayload(TValueType kind, size_t at) {
  double value = 0;
  switch (kind) {
    case TValueType::vaExtended: {
      const auto* p = reinterpret_cast<const unsigned char*>(Take(10));
      if (!ExtendedToDouble(p, value)) Fail(at, "getal is oneindig of ongedefinieerd");
      return value;
    }
    case TValueType::vaSingle:
      value = std::bit_cast<float>(static_cast<uint32_t>(ReadLE(4)));
      break;
    case TValueType::vaDouble:
    case TValueType::vaDate:
      value = std::bit_cast<double>(ReadLE(8));
      break;
    case TValueType::vaCurrency:
      // Stored as a whole number of ten-thousandths: 12345 gives 1.2345. An integer is always
      // finite, so the check at the end is not needed.
      return static_cast<double>(static_cast<int64_t>(ReadLE(8))) / 10000.0;
    default:  // an integer kind
      // Back to the kind byte, which ReadInt64 expects to read.
      pos_ = at;
      return static_cast<double>(ReadInt64());
  }
  if (!std::isfinite(value)) Fail(at, "getal is oneindig of ongedefinieerd");
  return value;
}

// The lenient reader: it takes whatever number kind is there, dates and currency included. The
// readers below take their own kind or an integer.
double TReader::ReadFloat() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  switch (kind) {
    case TValueType::vaExtended:
    case TValueType::vaSingle:
    case TValueType::vaDouble:
    case TValueType::vaDate:
    case TValueType::vaCurrency:
      return ReadFloatPayload(kind, at);
    default:
      if (!IsIntegerKind(kind)) Unexpected(at, kind, "getal");
      return ReadFloatPayload(kind, at);
  }
}

// A stored double or extended is refused rather than rounded. An integer is accepted, and a large
// one is rounded to the nearest float.
float TReader::ReadSingle() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  if (kind != TValueType::vaSingle && !IsIntegerKind(kind)) Unexpected(at, kind, "single getal");
  return static_cast<float>(ReadFloatPayload(kind, at));
}

double TReader::ReadDouble() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  if (kind != TValueType::vaDouble && !IsIntegerKind(kind)) Unexpected(at, kind, "double getal");
  return ReadFloatPayload(kind, at);
}

// An integer in place of the currency kind is a whole amount and is not divided: 5 gives 5.0, not
// 0.0005.
double TReader::ReadCurrency() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  if (kind != TValueType::vaCurrency && !IsIntegerKind(kind)) Unexpected(at, kind, "valuta");
  return ReadFloatPayload(kind, at);
}

double TReader::ReadDate() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  if (kind != TValueType::vaDate && !IsIntegerKind(kind)) Unexpected(at, kind, "datum");
  return ReadFloatPayload(kind, at);
}

// The kind byte has been read already. Whatever the stored form, the result is Windows-1252, and a
// character without a place there raises an error instead of being replaced.
std::string TReader::ReadStringPayload(TValueType kind, size_t at) {
  switch (kind) {
    case TValueType::vaString:
      return ReadStr();
    case TValueType::vaLString: {
      const size_t n = TakeLength32(1);
      return std::string(Take(n), n);
    }
    case TValueType::vaWString: {
      const size_t n = TakeLength32(2);
      const auto* p = reinterpret_cast<const unsigned char*>(Take(n));
      // The stored length counts 16-bit units, and each unit becomes one character. Units are
      // converted one by one, so surrogate pairs are not joined.
      std::string out(n / 2, '\0');
      for (size_t i = 0; i < n / 2; ++i) {
        // Low byte first: AC 20 gives U+20AC.
        const char16_t unit = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
        if (!UnicodeToCp1252(unit, out[i])) {
          Fail(at, "teken " + CodePoint(unit) + " valt buiten Windows-1252");
        }
      }
      return out;
    }
    case TValueType::vaUTF8String: {
      const size_t n = TakeLength32(1);
      const std::string_view utf8(Take(n), n);
      std::string out;
      // Here the stored length counts bytes, so the result can be shorter: E2 82 AC is three bytes
      // but one character, the euro sign.
      for (size_t i = 0; i < utf8.size();) {
        char32_t u;
        char c;
        if (!DecodeUtf8(utf8, i, u)) Fail(at, "ongeldige UTF-8 tekst");
        if (!UnicodeToCp1252(u, c)) {
          Fail(at, "teken " + CodePoint(u) + " valt buiten Windows-1252");
        }
        out += c;
      }
      return out;
    }
    default:
      Unexpected(at, kind, "tekst");
  }
}

std::string TReader::ReadString() {
  const size_t at = pos_;
  return ReadStringPayload(ReadValue(), at);
}

// Any text kind will do, as the length is counted after conversion to Windows-1252. Empty text is
// refused.
char TReader::ReadChar() {
  const size_t at = pos_;
  const std::string s = ReadString();
  if (s.size() != 1) {
    Fail(at, "1 teken verwacht, tekst van " + std::to_string(s.size()) + " tekens gevonden");
  }
  return s[0];
}

// WriteIdent stores these four words as a bare kind byte, so they are turned back into names here.
std::string TReader::ReadIdent() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  switch (kind) {
    case TValueType::vaIdent:
      return ReadStr();
    case TValueType::vaFalse:
      return "False";
    case TValueType::vaTrue:
      return "True";
    case TValueType::vaNil:
      return "nil";
    case TValueType::vaNull:
      // The same byte ends a list, so inside a list EndOfList has to be asked before a name is
      // read.
      return "Null";
    default:
      Unexpected(at, kind, "naam");
  }
}

bool TReader::ReadBoolean() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  if (kind == TValueType::vaTrue) return true;
  if (kind == TValueType::vaFalse) return false;
  Unexpected(at, kind, "False of True");
}

std::vector<std::string> TReader::ReadSet() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  if (kind != TValueType::vaSet) Unexpected(at, kind, "verzameling");
  std::vector<std::string> names;
  // The names are short strings without kind bytes, closed by an empty one. An empty set is
  // therefore a single zero byte after its kind.
  for (std::string name = ReadStr(); !name.empty(); name = ReadStr()) {
    names.push_back(std::move(name));
  }
  return names;
}

std::string TReader::ReadBinary() {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  if (kind != TValueType::vaBinary) Unexpected(at, kind, "binaire gegevens");
  const size_t n = TakeLength32(1);
  return std::string(Take(n), n);
}

void TReader::SkipValue() { SkipValueAt(0); }

// Steps over one complete value, nested ones included. Text is passed by its length without being
// decoded, so characters that ReadString would refuse do not stop a skip.
void TReader::SkipValueAt(int depth) {
  const size_t at = pos_;
  const TValueType kind = ReadValue();
  // Each nested list costs a level of recursion but only one byte of stream, so without this limit
  // a short stream could exhaust the stack. Containers at depth 0 up to kMaxNesting - 1 are
  // accepted.
  const auto enter = [&] {
    if (depth >= kMaxNesting) {
      Fail(at, "lijsten dieper genest dan " + std::to_string(kMaxNesting) + " niveaus");
    }
  };
  switch (kind) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil:
      return;
    case TValueType::vaList:
      enter();
      while (!EndOfList()) SkipValueAt(depth + 1);
      ReadListEnd();
      return;
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
    case TValueType::vaInt64:
    case TValueType::vaExtended:
    case TValueType::vaSingle:
    case TValueType::vaDouble:
    case TValueType::vaDate:
    case TValueType::vaCurrency:
      // Read as a number, so that a value every reader refuses (not finite) is refused here too.
      pos_ = at;
      (void)ReadFloat();
      return;
    case TValueType::vaString:
    case TValueType::vaIdent:
      ReadStr();
      return;
    case TValueType::vaLString:
    case TValueType::vaBinary:
    case TValueType::vaUTF8String:
      // The inner call consumes the length and checks it, the outer one steps over that many
      // bytes.
      Take(TakeLength32(1));
      return;
    case TValueType::vaWString:
      // The length counts units of two bytes.
      Take(TakeLength32(2));
      return;
    case TValueType::vaSet:
      while (!ReadStr().empty()) {
      }
      return;
    case TValueType::vaCollection:
      // Items: an optional integer (the item's order), then a list of name/value pairs.
      enter();
      while (!EndOfList()) {
        const TValueType next = NextValue();
        // vaInt64 is left out because ReadInteger does not take it; such an item fails at
        // ReadListBegin.
        if (next == TValueType::vaInt8 || next == TValueType::vaInt16 ||
            next == TValueType::vaInt32) {
          ReadInteger();
        }
        ReadListBegin();
        while (!EndOfList()) {
          ReadStr();
          SkipValueAt(depth + 1);
        }
        ReadListEnd();
      }
      ReadListEnd();
      return;
  }
}

// One length byte, then up to 255 characters, with no kind byte. The unsigned cast keeps a length
// of 200 from turning negative.
std::string TReader::ReadStr() {
  const size_t n = static_cast<unsigned char>(*Take(1));
  return std::string(Take(n), n);
}

uint32_t TReader::ReadRawUInt32() { return static_cast<uint32_t>(ReadLE(4)); }

int32_t TReader::ReadRawInt32() { return static_cast<int32_t>(ReadLE(4)); }

std::string TReader::Read(size_t count) { return std::string(Take(count), count); }

// ---------------------------------------------------------------------------------------------
// TWriter

std::string TWriter::TakeBytes() {
  std::string out = std::move(data_);
  // A moved-from string has unspecified contents. Clearing it lets the writer be used again from
  // position 0.
  data_.clear();
  return out;
}

// Writes a temporary file in the target's folder and renames it over the target, so a failed save
// leaves the old file as it was. The buffer is kept and can be saved again.
void TWriter::SaveToFile(const std::filesystem::path& file) const {
  const auto fail = [&] {
    throw EFileError("Kan bestand \"" + PathForMessage(file) + "\" niet schrijven");
  };
  // A name of our own rather than mkstemp's, so the new file gets the usual rights (umask).
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    // The process number and a counter shared by all threads keep concurrent saves apart. Should
    // the name exist anyway, O_EXCL makes the open fail and the next attempt takes the next
    // number.
    temp = (file.parent_path() / detail::TempFileName("", file.filename().string(),
                                                      ".~" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(counter++)))
               .string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) fail();
  bool ok = true;
  for (size_t done = 0; ok && done < data_.size();) {
    const ssize_t n = ::write(fd, data_.data() + done, data_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write may take only part of the bytes, so the loop goes on from `done`. Zero bytes written
    // counts as a failure, since repeating it might never end.
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // Flushed before the rename, so that the target's name does not come to stand for content that
  // is not on disk yet.
  ok = ok && ::fsync(fd) == 0;
  // The close comes first in the expression so that it also runs after an earlier failure; with
  // `ok` in front the descriptor would leak.
  ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    fail();
  }
}

void TWriter::WriteLE(uint64_t value, int bytes) {
  // The cast keeps the low eight bits of each shifted value. Negative numbers arrive sign-extended
  // to 64 bits, so -2 in two bytes becomes FE FF.
  for (int i = 0; i < bytes; ++i) data_ += static_cast<char>(value >> (8 * i));
}

void TWriter::WriteLength32(size_t length) { WriteLE(length, 4); }

void TWriter::WriteValue(TValueType kind) { data_ += static_cast<char>(kind); }

void TWriter::WriteListBegin() { WriteValue(TValueType::vaList); }

void TWriter::WriteListEnd() { WriteValue(TValueType::vaNull); }

// Picks the narrowest kind that holds the value: 127 takes one payload byte, 200 takes two (C8
// 00). ReadInteger accepts each of them.
void TWriter::WriteInteger(int32_t value) {
  if (value >= -128 && value <= 127) {
    WriteValue(TValueType::vaInt8);
    WriteLE(static_cast<uint64_t>(value), 1);
  } else if (value >= -32768 && value <= 32767) {
    WriteValue(TValueType::vaInt16);
    WriteLE(static_cast<uint64_t>(value), 2);
  } else {
    WriteValue(TValueType::vaInt32);
    WriteLE(static_cast<uint64_t>(value), 4);
  }
}

// Uses vaInt64 only beyond the 32-bit range, so smaller values stay readable with ReadInteger.
void TWriter::WriteInt64(int64_t value) {
  if (value >= std::numeric_limits<int32_t>::min() &&
      value <= std::numeric_limits<int32_t>::max()) {
    WriteInteger(static_cast<int32_t>(value));
  } else {
    WriteValue(TValueType::vaInt64);
    WriteLE(static_cast<uint64_t>(value), 8);
  }
}

// The extended format has more significand bits and a wider exponent than a double, so no
// precision is lost.
void TWriter::WriteFloat(double value) {
  CheckFinite(value);
  WriteValue(TValueType::vaExtended);
  const auto bytes = DoubleToExtended(value);
  data_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void TWriter::WriteSingle(float value) {
  CheckFinite(value);
  WriteValue(TValueType::vaSingle);
  WriteLE(std::bit_cast<uint32_t>(value), 4);
}

void TWriter::WriteDouble(double value) {
  CheckFinite(value);
  WriteValue(TValueType::vaDouble);
  WriteLE(std::bit_cast<uint64_t>(value), 8);
}

void TWriter::WriteCurrency(double value) {
  CheckFinite(value);
  // Rounds to whole ten-thousandths, which also removes the small error of the multiplication:
  // 1.2345 becomes 12345. A product that overflows to infinity is caught by the range check below.
  const double units = std::nearbyint(value * 10000.0);
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (!(std::fabs(units) < 9223372036854775808.0)) {
    WriteFail("bedrag valt buiten het bereik van de valuta");
  }
  WriteValue(TValueType::vaCurrency);
  WriteLE(static_cast<uint64_t>(static_cast<int64_t>(units)), 8);
}

// The payload is that of WriteDouble; only the kind differs, and ReadDouble does not accept it.
void TWriter::WriteDate(double value) {
  CheckFinite(value);
  WriteValue(TValueType::vaDate);
  WriteLE(std::bit_cast<uint64_t>(value), 8);
}

// Up to 255 characters fit the form with one length byte; from 256 on a four-byte length is used.
// ReadString takes both.
void TWriter::WriteString(std::string_view text) {
  if (text.size() <= 255) {
    WriteValue(TValueType::vaString);
    WriteStr(text);
  } else {
    CheckLength(text.size());
    WriteValue(TValueType::vaLString);
    WriteLength32(text.size());
    Write(text);
  }
}

void TWriter::WriteUTF8String(std::string_view text) {
  std::string utf8;
  // Converted before anything is written, because the length in front counts UTF-8 bytes: a text
  // of one euro sign has length 3.
  for (char c : text) AppendUtf8(utf8, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  CheckLength(utf8.size());
  WriteValue(TValueType::vaUTF8String);
  WriteLength32(utf8.size());
  Write(utf8);
}

void TWriter::WriteWideString(std::string_view text) {
  CheckLength(text.size());
  WriteValue(TValueType::vaWString);
  // Counts units, not bytes. Each Windows-1252 character lies below U+10000 and takes exactly one
  // unit, so the payload is twice this number.
  WriteLength32(text.size());
  for (char c : text) WriteLE(Cp1252ToUnicode(static_cast<unsigned char>(c)), 2);
}

void TWriter::WriteChar(char c) { WriteString(std::string_view(&c, 1)); }

void TWriter::WriteIdent(std::string_view name) {
  // Ignores the case of ASCII letters only. A word written as "TRUE" is stored as a kind byte and
  // so reads back as "True".
  const auto same = [&](std::string_view word) {
    if (name.size() != word.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
      const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch + 32) : ch; };
      if (lower(name[i]) != lower(word[i])) return false;
    }
    return true;
  };
  if (same("False")) {
    WriteValue(TValueType::vaFalse);
  } else if (same("True")) {
    WriteValue(TValueType::vaTrue);
  } else if (same("Null")) {
    WriteValue(TValueType::vaNull);
  } else if (same("nil")) {
    WriteValue(TValueType::vaNil);
  } else {
    // WriteStr has the same limit, but checks it only after the kind byte would have been written.
    if (name.size() > 255) WriteFail("naam is langer dan 255 tekens");
    WriteValue(TValueType::vaIdent);
    WriteStr(name);
  }
}

void TWriter::WriteBoolean(bool value) {
  WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse);
}

void TWriter::WriteSet(const std::vector<std::string>& names) {
  // All names are checked before the first byte goes out, so a refused set leaves nothing
  // half-written.
  for (const std::string& name : names) {
    // An empty name would end the set early; a long one does not fit its length byte.
    if (name.empty() || name.size() > 255) WriteFail("ongeldige naam in verzameling");
  }
  WriteValue(TValueType::vaSet);
  for (const std::string& name : names) WriteStr(name);
  // The empty name, a single zero byte, is the end mark ReadSet looks for.
  WriteStr("");
}

void TWriter::WriteBinary(std::string_view bytes) {
  CheckLength(bytes.size());
  WriteValue(TValueType::vaBinary);
  WriteLength32(bytes.size());
  Write(bytes);
}

void TWriter::WriteNil() { WriteValue(TValueType::vaNil); }

// Writes no kind byte; the counterpart is ReadStr.
void TWriter::WriteStr(std::string_view text) {
  if (text.size() > 255) {
    WriteFail("tekst van " + std::to_string(text.size()) + " tekens is te lang (hoogstens 255)");
  }
  data_ += static_cast<char>(text.size());
  Write(text);
}

// Written without a kind byte, so the reader must know to call ReadRawUInt32 at this place.
void TWriter::WriteRawUInt32(uint32_t value) { WriteLE(value, 4); }

void TWriter::WriteRawInt32(int32_t value) { WriteLE(static_cast<uint32_t>(value), 4); }

void TWriter::Write(std::string_view bytes) { data_.append(bytes); }

// Overwrites four bytes written earlier, for a number known only later, such as a size in front of
// its data. With 14 bytes written, position 10 is the last that fits. Testing the position first
// keeps the subtraction from wrapping.
void TWriter::PatchRawUInt32(size_t position, uint32_t value) {
  if (position > data_.size() || data_.size() - position < 4) {
    WriteFail("positie " + std::to_string(position) + " ligt buiten de geschreven " +
              std::to_string(data_.size()) + " bytes");
  }
  for (int i = 0; i < 4; ++i) data_[position + i] = static_cast<char>(value >> (8 * i));
}

}  // namespace rtl
