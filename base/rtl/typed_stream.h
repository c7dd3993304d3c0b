// The class library's binary stream of typed values: every value starts with one byte that says
// its kind, integers are little-endian. Some files mix raw values without a kind byte into the
// same stream (short strings, 32-bit offsets, version characters); the reader and writer offer
// those as well. Text in memory is Windows-1252, so wide and UTF-8 strings are converted at the
// stream boundary and a character outside Windows-1252 is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// The kind byte in front of every value.
enum class TValueType : uint8_t {
  vaNull = 0,  // end of a list; read as a name it is "Null"
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,  // 80-bit extended float
  vaString = 6,    // 1 length byte
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,   // 4 length bytes
  vaSet = 11,      // names as short strings up to an empty one
  vaLString = 12,  // 4 length bytes
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,
  vaCurrency = 16,  // 64-bit integer in units of 1/10000
  vaDate = 17,      // double, days since 30-12-1899
  vaWString = 18,   // 4-byte count of UTF-16 units
  vaInt64 = 19,
  vaUTF8String = 20,  // 4 length bytes
  vaDouble = 21,
};

// Reads typed and raw values from bytes held in memory. Every read is checked against the end
// of the data; a damaged stream raises EReadError naming the byte offset where it went wrong,
// never reads outside the data and never loops without end.
class TReader {
 public:
  // Lists and collections nested deeper than this make SkipValue fail instead of exhausting
  // the call stack.
  static constexpr int kMaxNesting = 100;

  explicit TReader(std::string bytes);
  // The whole file; EFileError when it cannot be opened or read.
  static TReader FromFile(const std::filesystem::path& file);

  size_t Position() const { return pos_; }
  size_t Size() const { return data_.size(); }
  bool AtEnd() const { return pos_ >= data_.size(); }
  // To any position from 0 up to and including Size().
  void Seek(size_t position);

  // The kind byte: ReadValue consumes it, NextValue only looks. An unknown kind is an error.
  TValueType ReadValue();
  TValueType NextValue() const;

  void ReadListBegin();
  void ReadListEnd();
  // True when the next kind byte is the end-of-list marker (without consuming it).
  bool EndOfList() const;

  // 8-, 16- and 32-bit integer kinds.
  int32_t ReadInteger();
  // The 64-bit kind and the smaller integer kinds.
  int64_t ReadInt64();
  // Any float kind (extended, double, single, currency, date) and any integer kind.
  double ReadFloat();
  // Each of these: its own kind or an integer kind.
  float ReadSingle();
  double ReadDouble();
  double ReadCurrency();
  double ReadDate();

  // Short, long, wide and UTF-8 strings; wide and UTF-8 text must fit Windows-1252.
  std::string ReadString();
  // A string of exactly one character.
  char ReadChar();
  // An identifier; the kinds False, True, nil and end-of-list give "False", "True", "nil" and
  // "Null".
  std::string ReadIdent();
  // Only the False and True kinds.
  bool ReadBoolean();
  // The names of a set value, in stream order.
  std::vector<std::string> ReadSet();
  std::string ReadBinary();
  // Passes over one value of any kind, nested lists and collections included.
  void SkipValue();

  // Raw values without a kind byte.
  std::string ReadStr();  // 1 length byte, then the characters
  uint32_t ReadRawUInt32();
  int32_t ReadRawInt32();
  std::string Read(size_t count);

 private:
  [[noreturn]] void Fail(size_t at, const std::string& what) const;
  const char* Take(size_t count);
  size_t TakeLength32(size_t unit_size);
  uint64_t ReadLE(int bytes);
  [[noreturn]] void Unexpected(size_t at, TValueType kind, const char* expected) const;
  double ReadFloatPayload(TValueType kind, size_t at);
  std::string ReadStringPayload(TValueType kind, size_t at);
  void SkipValueAt(int depth);

  std::string data_;
  size_t pos_ = 0;
};

// Writes typed and raw values into a growing byte buffer, later saved to a file or taken over
// by the caller. Values that cannot be stored faithfully (a float that is infinite or not a
// number, a short string longer than 255 characters) raise EWriteError and write nothing.
class TWriter {
 public:
  size_t Position() const { return data_.size(); }
  const std::string& Bytes() const { return data_; }
  std::string TakeBytes();
  // Atomically: a temporary file in the same folder renamed over the target; EFileError on
  // failure, leaving an existing file as it was.
  void SaveToFile(const std::filesystem::path& file) const;

  void WriteValue(TValueType kind);
  void WriteListBegin();
  void WriteListEnd();
  // The smallest of the 8-, 16- and 32-bit kinds that holds the value.
  void WriteInteger(int32_t value);
  void WriteInteger(int64_t value) = delete;  // use WriteInt64: no silent narrowing
  // As WriteInteger while the value fits 32 bits, else the 64-bit kind.
  void WriteInt64(int64_t value);
  void WriteFloat(double value);  // extended
  void WriteSingle(float value);
  void WriteDouble(double value);
  // Rounded to 1/10000, halves to even.
  void WriteCurrency(double value);
  void WriteDate(double value);
  // Short string up to 255 characters, long string beyond.
  void WriteString(std::string_view text);
  void WriteUTF8String(std::string_view text);
  void WriteWideString(std::string_view text);
  void WriteChar(char c);
  // "False", "True", "nil" and "Null" (any letter case) become their own kinds, as the reader's
  // ReadIdent gives them back.
  void WriteIdent(std::string_view name);
  void WriteBoolean(bool value);
  void WriteSet(const std::vector<std::string>& names);
  void WriteBinary(std::string_view bytes);
  void WriteNil();

  // Raw values without a kind byte.
  void WriteStr(std::string_view text);  // 1 length byte, then the characters
  void WriteRawUInt32(uint32_t value);
  void WriteRawInt32(int32_t value);
  void Write(std::string_view bytes);
  // Overwrites 4 bytes written before (an offset known only once what follows is written).
  void PatchRawUInt32(size_t position, uint32_t value);

 private:
  void WriteLE(uint64_t value, int bytes);
  void WriteLength32(size_t length);

  std::string data_;
};

}  // namespace rtl
