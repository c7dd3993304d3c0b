/*
 * Converts text both ways between Windows-1252 and UTF-8. Each direction goes through a Unicode
 * code point: DecodeUtf8 reads one from the bytes and UnicodeToCp1252 looks for its byte, while
 * Cp1252ToUnicode and AppendUtf8 do the reverse. Text and file names share the strict ToCp1252,
 * which throws at the first character it cannot convert; the lossy variant writes '?' and carries
 * on. The functions keep no state between calls, and the one table is constant.
 */
#include "base/rtl/encoding.h"

#include <array>
#include <cstdint>

#include "base/rtl/errors.h"

namespace rtl {
namespace {

// Bytes 0x80..0x9F; the rest of the code page equals the first 256 Unicode characters.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Lies above U+10FFFF, the highest value DecodeUtf8 accepts, so it cannot be mistaken for a
// decoded character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

char32_t DecodeOrInvalid(std::string_view s, size_t& i) {
  char32_t code;
  return DecodeUtf8(s, i, code) ? code : kInvalid;
}

// The text as far as Windows-1252 can show it ('?' for the rest), shortened when long, for
// the message of a refusal.
std::string Describe(std::string_view utf8) {
  constexpr size_t kMaxShown = 100;
  std::string shown;
  size_t count = 0;
  for (size_t i = 0; i < utf8.size(); ++count) {
    // Counts characters, not bytes, and is tested only while input remains, so a text of exactly
    // 100 characters gets no dots.
    if (count == kMaxShown) {
      shown += "...";
      break;
    }
    char32_t code = DecodeOrInvalid(utf8, i);
    char byte;
    shown += (code != kInvalid && UnicodeToCp1252(code, byte)) ? byte : '?';
  }
  return "\"" + shown + "\"";
}

std::string CodePointName(char32_t code) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string hex;
  // Takes the lowest hex digit first and inserts it in front, going on until there are at least
  // four: 0x41 gives U+0041, 0x1F600 gives U+1F600.
  for (char32_t c = code; c != 0 || hex.size() < 4; c >>= 4) hex.insert(hex.begin(), kHex[c & 0xF]);
  return "U+" + hex;
}

std::string ToCp1252(std::string_view utf8, const char* subject) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t code = DecodeOrInvalid(utf8, i);
    if (code == kInvalid)
      throw EEncodingError(std::string(subject) + " is geen geldige UTF-8: " + Describe(utf8));
    char byte;
    if (!UnicodeToCp1252(code, byte)) {
      throw EEncodingError(std::string(subject) +
                           " bevat tekens die niet in Windows-1252 passen: " + Describe(utf8) +
                           " (" + CodePointName(code) + ")");
    }
    out += byte;
  }
  return out;
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

bool UnicodeToCp1252(char32_t code, char& byte) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
    byte = static_cast<char>(code);
    return true;
  }
  // Code points 0x80..0x9F come here too. U+0081 is found at index 1 and gives byte 0x81, but
  // U+0080 is refused because its slot holds the euro sign.
  for (size_t k = 0; k < kHighControls.size(); ++k) {
    if (kHighControls[k] == code) {
      byte = static_cast<char>(0x80 + k);
      return true;
    }
  }
  return false;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) { return ToCp1252(utf8, "Tekst"); }

std::filesystem::path ToPath(std::string_view cp1252) {
  // On Linux a path holds its bytes as given: UTF-8 is what the rest of the system expects.
  return std::filesystem::path(Cp1252ToUtf8(cp1252));
}

std::string FromPath(const std::filesystem::path& path) {
  return ToCp1252(path.native(), "Bestandsnaam");
}

// The caller must pass i < s.size(), as the first byte is read unchecked. Every path moves i
// forward, which is what ends the callers' loops.
bool DecodeUtf8(std::string_view s, size_t& i, char32_t& code_out) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    code_out = b0;
    return true;
  }
  size_t length;
  char32_t code;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, code = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, code = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, code = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return false;
  }
  if (i + length > s.size()) {
    ++i;
    return false;
  }
  for (size_t k = 1; k < length; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Skips only the lead byte, so the byte that broke the sequence is read afresh: E2 41 fails
      // once, then yields 'A'.
      ++i;
      return false;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    code = (code << 6) | (b & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += length;
  code_out = code;
  return true;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool LooksLikeUtf8(std::string_view bytes) {
  bool multiByte = false;
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t code;
    if (!DecodeUtf8(bytes, i, code)) return false;
    multiByte = true;
  }
  return multiByte;
}

std::string Utf8ToCp1252Lossy(std::string_view utf8, bool& lossless) {
  lossless = true;
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t code;
    char byte;
    // A failed decode has already moved i one byte, so a cut-off E2 82 becomes two '?', while a
    // well-formed character without a Windows-1252 byte becomes one.
    if (DecodeUtf8(utf8, i, code) && UnicodeToCp1252(code, byte)) {
      out += byte;
    } else {
      out += '?';
      lossless = false;
    }
  }
  return out;
}

}  // namespace rtl
