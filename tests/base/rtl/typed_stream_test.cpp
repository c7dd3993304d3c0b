/*
 * Checks the reader and writer of a binary stream of typed values against bytes assembled by hand,
 * against each other and against damaged input. A kind byte announces a typed value; raw values
 * without one may lie in between, so the caller must know where they are. Tables pair bytes with a
 * call on the reader or writer, and the loop below each table compares values, positions or error
 * messages. EveryKind builds one long stream that the round trip reads back in the same order and
 * the random test damages. Numbers are stored little-endian, and text is Windows-1252 in memory,
 * whatever its form in the stream.
 */
#include "base/rtl/typed_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/rtl/errors.h"

#include "support/test_util.h"

namespace rtl {
namespace {

using Check = std::function<void(TReader&)>;
using VA = TValueType;

// Bytes written out by hand; characters given as their codes.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  // The cast lets zero bytes and codes above 127 through; a literal taken as a C string would end
  // at the first zero.
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

using testutil::TempDir;

// As text this holds each Windows-1252 code, also the five without an assigned character (81, 8D,
// 8F, 90, 9D). A round trip through UTF-8 or wide characters therefore needs a mapping that gives
// back each of the 256 codes. The loop counts in an int because a char could not reach 256.
std::string AllBytes() {
  std::string s;
  for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
  return s;
}

// 80-bit extended fixtures: 8 significand bytes (explicit integer bit in the top bit), then the
// sign bit and the 15-bit exponent biased by 16383.
// 1.0 = 1.0 * 2^0: significand 8000000000000000, exponent 3FFF.
const std::string kExt1 = B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F});
// -0.5 = -1.0 * 2^-1: sign set, exponent 3FFE.
const std::string kExtMinusHalf = B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0xBF});
// 0.001 = 1.024 * 2^-10: exponent 3FF5, significand round(2^73 / 1000) = 83126E978D4FDF3B.
const std::string kExtMilli = B({5, 0x3B, 0xDF, 0x4F, 0x8D, 0x97, 0x6E, 0x12, 0x83, 0xF5, 0x3F});

// The bytes must hold exactly one whole value, kind byte included: SkipValue is called once on
// them and has to arrive at their end.
struct ReadCase {
  const char* name;
  std::string bytes;
  Check check;
};

// One hand-assembled value of every kind. Each case is read by its reader, which must use up
// exactly the bytes, and passed over by SkipValue, which must do the same.
TEST(TypedReader, ReadsEveryKindFromHandMadeBytes) {
  // Currency counts ten-thousandths: 40 E2 01 is 123456, which reads as 12.3456. A date is a
  // double counting days, its fraction being the time, so .5 is noon. The length of a wide string
  // counts 16-bit units, 3 for 6 bytes, but that of a UTF-8 string counts bytes, 5 for two
  // characters. Both come back as one byte per character, the euro sign as 80. Reading widens
  // where needed: an 8-bit integer serves as a float, a 16-bit one as an int64.
  const std::vector<ReadCase> cases = {
      {"int8", B({2, 0x80}), [](TReader& r) { EXPECT_EQ(r.ReadInteger(), -128); }},
      {"int16", B({3, 0x00, 0x80}), [](TReader& r) { EXPECT_EQ(r.ReadInteger(), -32768); }},
      {"int32", B({4, 0xFF, 0xFF, 0xFF, 0x7F}),
       [](TReader& r) { EXPECT_EQ(r.ReadInteger(), 2147483647); }},
      {"int16 as int64", B({3, 0x34, 0x12}), [](TReader& r) { EXPECT_EQ(r.ReadInt64(), 0x1234); }},
      {"int64", B({19, 0, 0, 0, 0, 1, 0, 0, 0}),
       [](TReader& r) { EXPECT_EQ(r.ReadInt64(), int64_t{1} << 32); }},
      {"int64 -1", B({19, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       [](TReader& r) { EXPECT_EQ(r.ReadInt64(), -1); }},
      {"extended 1.0", kExt1, [](TReader& r) { EXPECT_EQ(r.ReadFloat(), 1.0); }},
      {"extended -0.5", kExtMinusHalf, [](TReader& r) { EXPECT_EQ(r.ReadFloat(), -0.5); }},
      {"extended 0.001", kExtMilli, [](TReader& r) { EXPECT_EQ(r.ReadFloat(), 0.001); }},
      {"extended 0", B({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       [](TReader& r) { EXPECT_EQ(r.ReadFloat(), 0.0); }},
      {"single 1.5", B({15, 0, 0, 0xC0, 0x3F}),
       [](TReader& r) { EXPECT_EQ(r.ReadSingle(), 1.5f); }},
      {"double -2.25", B({21, 0, 0, 0, 0, 0, 0, 0x02, 0xC0}),
       [](TReader& r) { EXPECT_EQ(r.ReadDouble(), -2.25); }},
      {"double through ReadFloat", B({21, 0, 0, 0, 0, 0, 0, 0x02, 0xC0}),
       [](TReader& r) { EXPECT_EQ(r.ReadFloat(), -2.25); }},
      {"currency 12.3456", B({16, 0x40, 0xE2, 0x01, 0, 0, 0, 0, 0}),
       [](TReader& r) { EXPECT_DOUBLE_EQ(r.ReadCurrency(), 12.3456); }},
      {"date 1-1-2000 12:00", B({17, 0, 0, 0, 0, 0xD0, 0xD5, 0xE1, 0x40}),
       [](TReader& r) { EXPECT_EQ(r.ReadDate(), 36526.5); }},
      {"integer as float", B({2, 5}), [](TReader& r) { EXPECT_EQ(r.ReadFloat(), 5.0); }},
      {"integer as date", B({4, 0x2E, 0x8E, 0, 0}),
       [](TReader& r) { EXPECT_EQ(r.ReadDate(), 36398.0); }},
      {"short string", B({6, 3, 'a', 'b', 'c'}),
       [](TReader& r) { EXPECT_EQ(r.ReadString(), "abc"); }},
      {"empty string", B({6, 0}), [](TReader& r) { EXPECT_EQ(r.ReadString(), ""); }},
      {"long string", B({12, 2, 0, 0, 0, 'h', 0xE9}),
       [](TReader& r) { EXPECT_EQ(r.ReadString(), "h\xE9"); }},
      {"wide string h e-acute euro", B({18, 3, 0, 0, 0, 0x68, 0, 0xE9, 0, 0xAC, 0x20}),
       [](TReader& r) { EXPECT_EQ(r.ReadString(), "h\xE9\x80"); }},
      {"utf-8 string e-acute euro", B({20, 5, 0, 0, 0, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}),
       [](TReader& r) { EXPECT_EQ(r.ReadString(), "\xE9\x80"); }},
      {"char", B({6, 1, 'x'}), [](TReader& r) { EXPECT_EQ(r.ReadChar(), 'x'); }},
      {"ident", B({7, 3, 'F', 'o', 'o'}), [](TReader& r) { EXPECT_EQ(r.ReadIdent(), "Foo"); }},
      {"False as name", B({8}), [](TReader& r) { EXPECT_EQ(r.ReadIdent(), "False"); }},
      {"True as name", B({9}), [](TReader& r) { EXPECT_EQ(r.ReadIdent(), "True"); }},
      {"nil as name", B({13}), [](TReader& r) { EXPECT_EQ(r.ReadIdent(), "nil"); }},
      {"Null as name", B({0}), [](TReader& r) { EXPECT_EQ(r.ReadIdent(), "Null"); }},
      {"False", B({8}), [](TReader& r) { EXPECT_FALSE(r.ReadBoolean()); }},
      {"True", B({9}), [](TReader& r) { EXPECT_TRUE(r.ReadBoolean()); }},
      {"set", B({11, 2, 'f', 'a', 2, 'f', 'b', 0}),
       [](TReader& r) {
         // Each name has a length byte but no kind byte, and a name of length 0 closes the set;
         // that is why a set cannot hold an empty name.
         EXPECT_EQ(r.ReadSet(), (std::vector<std::string>{"fa", "fb"}));
       }},
      {"empty set", B({11, 0}), [](TReader& r) { EXPECT_TRUE(r.ReadSet().empty()); }},
      {"binary", B({10, 3, 0, 0, 0, 1, 2, 3}),
       [](TReader& r) {
         EXPECT_EQ(r.ReadBinary(), B({1, 2, 3}));
       }},
      {"list", B({1, 2, 1, 2, 2, 0}),
       [](TReader& r) {
         EXPECT_EQ(r.NextValue(), VA::vaList);
         r.ReadListBegin();
         // EndOfList only looks: after it the 1 can still be read, and when it gives true the
         // closing 0 is still there for ReadListEnd to take.
         EXPECT_FALSE(r.EndOfList());
         EXPECT_EQ(r.ReadInteger(), 1);
         EXPECT_EQ(r.ReadInteger(), 2);
         EXPECT_TRUE(r.EndOfList());
         r.ReadListEnd();
       }},
      {"collection: item with order 0 and a property, item without order",
       B({14, 2, 0, 1, 4, 'N', 'a', 'a', 'm', 6, 1, 'x', 0, 1, 0, 0}),
       [](TReader& r) {
         // ReadValue takes the kind byte itself, where NextValue leaves it. An item is an optional
         // order number followed by a list of properties, each a raw name and a typed value.
         EXPECT_EQ(r.ReadValue(), VA::vaCollection);
         EXPECT_EQ(r.ReadInteger(), 0);
         r.ReadListBegin();
         EXPECT_EQ(r.ReadStr(), "Naam");
         EXPECT_EQ(r.ReadString(), "x");
         r.ReadListEnd();
         r.ReadListBegin();
         r.ReadListEnd();
         // The first two ends closed the lists of the two items; this one closes the collection.
         r.ReadListEnd();
       }},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TReader r(c.bytes);
    c.check(r);
    EXPECT_EQ(r.Position(), c.bytes.size());
    // Skipping and reading must agree to the byte, or what follows a skipped value would be read
    // from the wrong place.
    TReader skip(c.bytes);
    skip.SkipValue();
    EXPECT_EQ(skip.Position(), c.bytes.size());
  }
}

// Raw values without kind bytes between typed ones, as at the head of a layout-set file.
TEST(TypedReader, ReadsRawValuesMixedWithTypedOnes) {
  // In order: the number 16, four characters without a length, a typed string, a raw string with
  // only its length byte, and FE FF FF FF, which is -2 as a signed number.
  TReader r(B({0x10, 0,   0, 0,   '2', '.', '1',  '6',  6,    3,   'a',
               'b',  'c', 3, 'x', 'y', 'z', 0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(r.ReadRawUInt32(), 16u);
  EXPECT_EQ(r.Read(4), "2.16");
  EXPECT_EQ(r.ReadString(), "abc");
  EXPECT_EQ(r.ReadStr(), "xyz");
  EXPECT_EQ(r.ReadRawInt32(), -2);
  EXPECT_TRUE(r.AtEnd());
  // Offsets count from the start of the stream, so 4 is just behind the first number.
  r.Seek(4);
  EXPECT_EQ(r.Read(4), "2.16");
  // The end itself is a valid place to seek to; one byte further is an error, as the table below
  // shows for an empty stream.
  r.Seek(r.Size());
  EXPECT_TRUE(r.AtEnd());
}

// A stream on which op must raise EReadError. The text is matched as part of the message, so a row
// can ask for the offset alone or for the reason as well.
struct ErrorCase {
  const char* name;
  std::string bytes;
  Check op;
  const char* message_part;  // names the offset where the stream went wrong
};

// The offset tells which step failed. A wrong kind, or content that cannot be converted, is
// reported at the kind byte; a payload that is cut short or a length that is too large, at the
// place just after the kind. For a short string the length byte was already taken, so its missing
// characters are reported at 2.
TEST(TypedReader, DamagedStreamsEndWithAReadErrorNamingTheOffset) {
  // Serves rows in which passing over a value, without converting it, must already find the
  // damage.
  const auto skip_all = [](TReader& r) {
    while (!r.AtEnd()) r.SkipValue();
  };
  // Lengths have to be compared with the bytes that are left before they are used. The wide count
  // 2^31 is the sharp case: doubled to bytes it is 2^32, which wraps to 0 in 32 bits and would
  // then seem to fit. The wide unit 11 04 and the UTF-8 pair D0 91 are both U+0411, a character
  // without a Windows-1252 code.
  const std::vector<ErrorCase> cases = {
      {"truncated int16", B({3, 1}), [](TReader& r) { r.ReadInteger(); }, "positie 1:"},
      {"truncated extended", B({5, 0, 0, 0}), [](TReader& r) { r.ReadFloat(); }, "positie 1:"},
      {"truncated int64", B({19, 0}), [](TReader& r) { r.ReadInt64(); }, "positie 1:"},
      {"short string past the end", B({6, 5, 'a', 'b'}), [](TReader& r) { r.ReadString(); },
       "positie 2:"},
      {"long string length past the end", B({12, 0x10, 0, 0, 0, 'a', 'b'}),
       [](TReader& r) { r.ReadString(); }, "positie 1: lengte 16"},
      {"binary length 4 GB", B({10, 0xFF, 0xFF, 0xFF, 0xFF}), [](TReader& r) { r.ReadBinary(); },
       "positie 1:"},
      {"wide count 2^31", B({18, 0, 0, 0, 0x80, 'a', 0}), [](TReader& r) { r.ReadString(); },
       "positie 1:"},
      {"wide count odd bytes", B({18, 1, 0, 0, 0, 'a'}), skip_all, "positie 1:"},
      {"utf-8 length past the end", B({20, 9, 0, 0, 0, 'a'}), skip_all, "positie 1:"},
      {"truncated length", B({12, 1, 0}), skip_all, "positie 1:"},
      {"unknown kind 22", B({22}), skip_all, "positie 0: onbekende waardesoort 22"},
      {"unknown kind 255 peeked", B({6, 0, 255}),
       [](TReader& r) {
         // The empty string takes offsets 0 and 1, so the bad kind lies at 2, and merely peeking
         // at it must raise.
         r.ReadString();
         r.NextValue();
       },
       "positie 2:"},
      {"string for integer", B({6, 0}), [](TReader& r) { r.ReadInteger(); }, "positie 0:"},
      {"int64 for integer", B({19, 0, 0, 0, 0, 0, 0, 0, 0}), [](TReader& r) { r.ReadInteger(); },
       "positie 0:"},
      {"integer for Boolean", B({2, 0}), [](TReader& r) { r.ReadBoolean(); }, "positie 0:"},
      {"ident for string", B({7, 1, 'a'}), [](TReader& r) { r.ReadString(); }, "positie 0:"},
      {"double for single", B({21, 0, 0, 0, 0, 0, 0, 0, 0}), [](TReader& r) { r.ReadSingle(); },
       "positie 0:"},
      {"list begin for list end", B({1}), [](TReader& r) { r.ReadListEnd(); }, "positie 0:"},
      {"string for list", B({6, 0}), [](TReader& r) { r.ReadListBegin(); }, "positie 0:"},
      {"wide character outside Windows-1252", B({18, 1, 0, 0, 0, 0x11, 0x04}),
       [](TReader& r) { r.ReadString(); }, "U+0411"},
      {"wide lone surrogate", B({18, 1, 0, 0, 0, 0x00, 0xD8}), [](TReader& r) { r.ReadString(); },
       "positie 0:"},
      {"utf-8 cut sequence", B({20, 1, 0, 0, 0, 0xC3}), [](TReader& r) { r.ReadString(); },
       "positie 0:"},
      {"utf-8 overlong slash", B({20, 2, 0, 0, 0, 0xC0, 0xAF}), [](TReader& r) { r.ReadString(); },
       "positie 0:"},
      {"utf-8 outside Windows-1252", B({20, 2, 0, 0, 0, 0xD0, 0x91}),
       [](TReader& r) { r.ReadString(); }, "U+0411"},
      {"extended infinity", B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}),
       [](TReader& r) { r.ReadFloat(); }, "positie 0:"},
      {"extended beyond double", B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x43}),
       [](TReader& r) { r.ReadFloat(); }, "positie 0:"},
      {"double NaN", B({21, 0, 0, 0, 0, 0, 0, 0xF8, 0x7F}), [](TReader& r) { r.ReadDouble(); },
       "positie 0:"},
      {"single infinity", B({15, 0, 0, 0x80, 0x7F}), skip_all, "positie 0:"},
      {"two characters for char", B({6, 2, 'a', 'b'}), [](TReader& r) { r.ReadChar(); },
       "positie 0:"},
      {"list without end", B({1, 2, 0}),
       [](TReader& r) {
         // The integer takes offsets 1 and 2. Running out of bytes at 3 must raise and not pass
         // for the end of the list.
         r.ReadListBegin();
         while (!r.EndOfList()) r.SkipValue();
       },
       "positie 3:"},
      {"set without its empty name", B({11, 1, 'a'}), [](TReader& r) { r.ReadSet(); },
       "positie 3:"},
      {"collection item without list", B({14, 6, 0}), skip_all, "positie 1:"},
      {"seek past the end", B({}), [](TReader& r) { r.Seek(1); }, "positie 1:"},
      {"raw string at the end", B({}), [](TReader& r) { r.ReadStr(); }, "positie 0:"},
      {"raw 32 bits from 3 bytes", B({1, 2, 3}), [](TReader& r) { r.ReadRawUInt32(); },
       "positie 0:"},
      {"5 raw bytes from 4", B({1, 2, 3, 4}), [](TReader& r) { r.Read(5); }, "positie 0:"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    TReader r(c.bytes);
    try {
      c.op(r);
      // Unlike FAIL, this does not leave the test, so the remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      // The colon in the expected text matters: without it, offset 1 would also match 10.
      EXPECT_NE(e.Message().find(c.message_part), std::string::npos) << e.Message();
    }
  }
}

// Nested lists and collections: `n` openings of `open`, the innermost value, `n` closings.
std::string Nested(int n, const std::string& open, const std::string& close) {
  std::string s;
  for (int i = 0; i < n; ++i) s += open;
  // An 8-bit integer 7, so that the deepest level has a value to pass over. Two lists give 1 1 2 7
  // 0 0.
  s += B({2, 7});
  for (int i = 0; i < n; ++i) s += close;
  return s;
}

TEST(TypedReader, SkipValueBoundsNesting) {
  const std::string list_open = B({1}), list_close = B({0});
  // A collection holding one item whose property "a" holds the next level.
  const std::string coll_open = B({14, 1, 1, 'a'}), coll_close = B({0, 0});
  // Each collection level opens a collection and an item list and so needs two closings. The limit
  // is the same number for both shapes, which means that such a pair counts as one level.
  for (const auto& [open, close] : {std::pair{list_open, list_close}, {coll_open, coll_close}}) {
    const std::string fine = Nested(TReader::kMaxNesting, open, close);
    TReader r(fine);
    r.SkipValue();
    EXPECT_TRUE(r.AtEnd());
    // This stream is complete and properly closed, so its depth is the one reason to refuse it.
    TReader deeper(Nested(TReader::kMaxNesting + 1, open, close));
    EXPECT_THROW(deeper.SkipValue(), EReadError);
    // Far beyond any stack: still a read error, not a crash.
    std::string flood;
    for (int i = 0; i < 200000; ++i) flood += open;
    TReader f(flood);
    EXPECT_THROW(f.SkipValue(), EReadError);
  }
}

TEST(TypedReader, FileThatCannotBeOpenedOrReadIsAFileError) {
  TempDir dir;
  // One path does not exist and the other is a folder, which POSIX lets a program open for reading
  // but not read as a file. Both must give EFileError, distinct from the EReadError for bad
  // content.
  for (const auto& path : {dir / "ontbreekt.lys", dir.path()}) {
    try {
      TReader::FromFile(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const EFileError& e) {
      EXPECT_NE(e.Message().find(path.filename().string()), std::string::npos) << e.Message();
    }
  }
}

// ---------------------------------------------------------------------------------------------

TEST(TypedWriter, PicksTheSmallestIntegerKind) {
  // The values lie on both sides of each range edge: 127 still fits in one byte as kind 2, while
  // 128 needs kind 3 with 80 00. Kinds 4 and 19 hold 32 and 64 bits.
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {0, B({2, 0})},
      {-128, B({2, 0x80})},
      {127, B({2, 0x7F})},
      {128, B({3, 0x80, 0})},
      {-129, B({3, 0x7F, 0xFF})},
      {32767, B({3, 0xFF, 0x7F})},
      {-32768, B({3, 0x00, 0x80})},
      {32768, B({4, 0x00, 0x80, 0, 0})},
      {-32769, B({4, 0xFF, 0x7F, 0xFF, 0xFF})},
      {INT32_MIN, B({4, 0, 0, 0, 0x80})},
      {INT32_MAX, B({4, 0xFF, 0xFF, 0xFF, 0x7F})},
      {int64_t{INT32_MAX} + 1, B({19, 0, 0, 0, 0x80, 0, 0, 0, 0})},
      {int64_t{INT32_MIN} - 1, B({19, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF})},
  };
  for (const auto& [value, bytes] : cases) {
    SCOPED_TRACE(value);
    TWriter w;
    w.WriteInt64(value);
    EXPECT_EQ(w.Bytes(), bytes);
    // WriteInteger takes 32 bits, so only values in that range can be compared; for those, both
    // methods must give the same bytes.
    if (value >= INT32_MIN && value <= INT32_MAX) {
      TWriter w32;
      w32.WriteInteger(static_cast<int32_t>(value));
      EXPECT_EQ(w32.Bytes(), bytes);
    }
  }
}

TEST(TypedWriter, PicksShortOrLongStringByLength) {
  TWriter w;
  w.WriteString(std::string(255, 'x'));
  EXPECT_EQ(w.Bytes(), B({6, 255}) + std::string(255, 'x'));
  TWriter l;
  l.WriteString(std::string(256, 'x'));
  // One length byte reaches 255. From 256 on the long kind has a four-byte length, here 00 01 00
  // 00.
  EXPECT_EQ(l.Bytes(), B({12, 0, 1, 0, 0}) + std::string(256, 'x'));
}

TEST(TypedWriter, WritesExtendedBytesAsTheFpuHoldsThem) {
  // The exact significand of 0.001 ends in DF3B. Its low 11 bits, 73B, are more than half of 800,
  // so the nearest double rounds up to E000. Zero has no integer bit and is written as ten zero
  // bytes.
  const std::vector<std::pair<double, std::string>> cases = {
      {1.0, kExt1},
      {-0.5, kExtMinusHalf},
      // The double nearest 0.001 carries 53 significant bits: the last 11 are zero.
      {0.001, B({5, 0x00, 0xE0, 0x4F, 0x8D, 0x97, 0x6E, 0x12, 0x83, 0xF5, 0x3F})},
      {0.0, B({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
  };
  for (const auto& [value, bytes] : cases) {
    SCOPED_TRACE(value);
    TWriter w;
    w.WriteFloat(value);
    EXPECT_EQ(w.Bytes(), bytes);
  }
}

TEST(TypedWriter, FloatsRoundTripBitForBit) {
  // The small values are subnormal as doubles but have a normal form in the wider extended range,
  // so the way back must make them subnormal again without losing bits.
  for (double v : {0.0, -0.0, 1.0 / 3, -123.456, DBL_MIN, DBL_MAX, -DBL_MAX,
                   std::numeric_limits<double>::denorm_min(), 4.9e-320, 1e300}) {
    SCOPED_TRACE(v);
    TWriter w;
    w.WriteFloat(v);
    w.WriteDouble(v);
    w.WriteDate(v);
    TReader r(w.TakeBytes());
    // A braced list is evaluated from left to right, so the three reads follow the order of the
    // writes. As function arguments their order would not be fixed.
    for (double back : {r.ReadFloat(), r.ReadDouble(), r.ReadDate()}) {
      // Comparing bits tells -0.0 from 0.0, which are equal as doubles.
      EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(v));
    }
  }
}

TEST(TypedWriter, RefusesWhatCannotBeStoredAndWritesNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The currency 1e16 is 1e20 ten-thousandths, beyond the 9.2e18 or so that 64 bits can hold. Raw
  // strings and idents have a single length byte, so 256 characters are one too many.
  const std::vector<std::pair<const char*, std::function<void(TWriter&)>>> cases = {
      {"extended inf", [&](TWriter& w) { w.WriteFloat(inf); }},
      {"extended nan", [&](TWriter& w) { w.WriteFloat(nan); }},
      {"double -inf", [&](TWriter& w) { w.WriteDouble(-inf); }},
      {"single inf", [&](TWriter& w) { w.WriteSingle(static_cast<float>(inf)); }},
      {"date nan", [&](TWriter& w) { w.WriteDate(nan); }},
      {"currency nan", [&](TWriter& w) { w.WriteCurrency(nan); }},
      {"currency too large", [&](TWriter& w) { w.WriteCurrency(1e16); }},
      {"raw string of 256", [&](TWriter& w) { w.WriteStr(std::string(256, 'a')); }},
      {"ident of 256", [&](TWriter& w) { w.WriteIdent(std::string(256, 'a')); }},
      {"empty name in set",
       [&](TWriter& w) {
         // The bad name comes second on purpose: the names must be checked before the first one is
         // written, or part of a set would stay behind.
         w.WriteSet({"a", ""});
       }},
      {"patch past the end", [&](TWriter& w) { w.PatchRawUInt32(0, 1); }},
  };
  for (const auto& [name, op] : cases) {
    SCOPED_TRACE(name);
    TWriter w;
    EXPECT_THROW(op(w), EWriteError);
    // Not even a kind byte may be left, since a reader would take the bytes after it for its
    // value.
    EXPECT_EQ(w.Position(), 0u);
  }
  TWriter w;
  w.Write("abc");
  // Patching replaces four bytes that exist and does not lengthen the stream; here there are
  // three.
  EXPECT_THROW(w.PatchRawUInt32(0, 1), EWriteError);
}

TEST(TypedWriter, SpecialNamesBecomeTheirOwnKinds) {
  // Letter case does not matter for the special names and is lost: TRUE becomes the single byte 9,
  // which ReadIdent gives back as True.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"TRUE", B({9})},
      {"false", B({8})},
      {"nil", B({13})},
      {"Null", B({0})},
      {"Foo", B({7, 3, 'F', 'o', 'o'})},
  };
  for (const auto& [name, bytes] : cases) {
    TWriter w;
    w.WriteIdent(name);
    EXPECT_EQ(w.Bytes(), bytes) << name;
  }
}

// The writer's output of every kind, read back in order; also the seed of the fuzz test.
std::string EveryKind() {
  TWriter w;
  w.WriteRawUInt32(0);  // patched below, as a layout-set file does with its index offset
  w.Write("2.16");
  // The list starts at offset 8, after four raw bytes and four characters; the tests below seek to
  // that place.
  w.WriteListBegin();
  w.WriteInteger(-5);
  w.WriteInteger(1000);
  w.WriteInteger(-100000);
  // Too large for 32 bits, so that the 64-bit kind really occurs in the stream.
  w.WriteInt64(int64_t{1} << 40);
  w.WriteFloat(2.5);
  w.WriteSingle(0.25f);
  w.WriteDouble(-1e-7);
  w.WriteCurrency(-0.03125);  // -312.5 units: halves to even
  w.WriteDate(36526.5);
  w.WriteString("kort");
  // With 300 characters this takes the long kind, next to the short one above.
  w.WriteString(std::string(300, 'L'));
  w.WriteUTF8String(AllBytes());
  w.WriteWideString(AllBytes());
  w.WriteChar('\xE9');
  w.WriteIdent("roKantlijn");
  w.WriteBoolean(true);
  w.WriteBoolean(false);
  w.WriteSet({"fsBold", "fsItalic"});
  w.WriteBinary(AllBytes());
  w.WriteNil();
  w.WriteListEnd();
  w.WriteStr("ruw");
  w.WriteRawInt32(-7);
  // The total length is known only after the last write, so it goes into the four bytes kept free
  // at the start.
  w.PatchRawUInt32(0, static_cast<uint32_t>(w.Position()));
  return w.TakeBytes();
}

TEST(TypedWriter, EveryKindRoundTripsThroughTheReader) {
  const std::string bytes = EveryKind();
  TReader r(bytes);
  // The patched number was the position after the last value, hence the size of the whole stream.
  EXPECT_EQ(r.ReadRawUInt32(), bytes.size());
  EXPECT_EQ(r.Read(4), "2.16");
  r.ReadListBegin();
  EXPECT_EQ(r.ReadInteger(), -5);
  EXPECT_EQ(r.ReadInteger(), 1000);
  EXPECT_EQ(r.ReadInteger(), -100000);
  EXPECT_EQ(r.ReadInt64(), int64_t{1} << 40);
  EXPECT_EQ(r.ReadFloat(), 2.5);
  EXPECT_EQ(r.ReadSingle(), 0.25f);
  EXPECT_EQ(r.ReadDouble(), -1e-7);
  // The writer rounded -312.5 units to -312, so the value comes back as -0.0312 and not as it was
  // given.
  EXPECT_EQ(r.ReadCurrency(), -0.0312);
  EXPECT_EQ(r.ReadDate(), 36526.5);
  EXPECT_EQ(r.ReadString(), "kort");
  EXPECT_EQ(r.ReadString(), std::string(300, 'L'));
  EXPECT_EQ(r.ReadString(), AllBytes());
  // This one was stored as wide characters and the one before as UTF-8; ReadString goes by the
  // kind byte, and both give the same 256 bytes.
  EXPECT_EQ(r.ReadString(), AllBytes());
  EXPECT_EQ(r.ReadChar(), '\xE9');
  EXPECT_EQ(r.ReadIdent(), "roKantlijn");
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_FALSE(r.ReadBoolean());
  EXPECT_EQ(r.ReadSet(), (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_EQ(r.ReadBinary(), AllBytes());
  // Nil has no reader of its own here: ReadIdent gives its name.
  EXPECT_EQ(r.ReadIdent(), "nil");
  EXPECT_TRUE(r.EndOfList());
  r.ReadListEnd();
  EXPECT_EQ(r.ReadStr(), "ruw");
  EXPECT_EQ(r.ReadRawInt32(), -7);
  EXPECT_TRUE(r.AtEnd());

  r.Seek(8);
  r.SkipValue();  // the whole list at once
  EXPECT_EQ(r.ReadStr(), "ruw");
}

TEST(TypedWriter, SavesAFileTheReaderLoads) {
  TempDir dir;
  const auto file = dir / "a.lys";
  // An existing file shows that saving replaces the content; leftover text at the start would not
  // read as a string.
  std::ofstream(file, std::ios::binary) << "oud";
  TWriter w;
  w.WriteString("nieuw");
  w.SaveToFile(file);
  EXPECT_EQ(TReader::FromFile(file).ReadString(), "nieuw");
  // One entry in the folder means that no temporary file stayed beside the saved one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  try {
    // Saving does not create the missing folder, and the error has to name the file that was asked
    // for.
    w.SaveToFile(dir / "geen map" / "b.lys");
    ADD_FAILURE() << "no error";
  } catch (const EFileError& e) {
    EXPECT_NE(e.Message().find("b.lys"), std::string::npos) << e.Message();
  }
}

// Random and mutated input never crashes the reader: it ends with values or a read error.
TEST(TypedReader, SurvivesRandomAndMutatedInput) {
  // A fixed seed repeats the same inputs on each run, so a failure can be reproduced with the same
  // standard library.
  std::mt19937 rng(20240611);
  const std::string seed = EveryKind();
  // Gives 0 to n - 1. The caller must pass at least 1, because 0 - 1 wraps round to the largest
  // size_t.
  const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  for (int i = 0; i < 4000; ++i) {
    std::string input;
    if (i % 2 == 0) {
      // Mostly valid kind bytes and small lengths, so that the reader gets past the first byte.
      for (size_t n = pick(64); n > 0; --n) {
        // Three times out of four the byte is 0 to 22: the known kinds and 22, the first unknown
        // one. Otherwise it can be any byte.
        input += static_cast<char>(pick(4) != 0 ? pick(23) : pick(256));
      }
    } else {
      input = seed;
      for (size_t n = 1 + pick(4); n > 0; --n) {
        switch (pick(3)) {
          case 0:
            input[pick(input.size())] = static_cast<char>(pick(256));
            break;
          case 1:
            // At least one byte stays, which keeps the size valid for the next pick.
            input.resize(pick(input.size()) + 1);
            break;
          default:
            // An extra byte shifts all that follows, so that lengths and kinds are taken from the
            // wrong places.
            input.insert(pick(input.size()), 1, static_cast<char>(pick(23)));
        }
      }
    }
    TReader r(input);
    // The changed streams start behind the eight raw bytes, which are no typed values; truncation
    // can leave fewer, hence the minimum.
    r.Seek(i % 2 == 0 ? 0 : std::min<size_t>(8, input.size()));
    // Only a read error may end the loop early. A skip that neither moved on nor raised would keep
    // it running for ever.
    try {
      while (!r.AtEnd()) r.SkipValue();
    } catch (const EReadError&) {
    }
    // After an error too, the position must not lie beyond the input.
    EXPECT_LE(r.Position(), input.size());
  }
}

}  // namespace
}  // namespace rtl
