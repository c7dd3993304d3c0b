// Composite trees in the class library's stream of typed values, in two forms:
//  - the property form (".wgx"): per object its class name, a list's context name, the values
//    of its simple properties in the order of the class's sorted property list, without names
//    (a value only when the property is readable and its stored test holds), a nested record
//    for every class-typed property, list end, then the child records and list end;
//  - the named form (".dmp"): the same, but each value is preceded by its property name and
//    written as form streaming writes it (enumerations by name).
// Class names and context names are short strings without a kind byte; "nil" is no object.
//
// The reader builds objects of the classes registered in the type dictionary. Any fault (an
// unregistered class, a record of another class than the object it must fill, an unknown
// property name, a value of the wrong kind, a truncated or oversized value, nesting deeper than
// kMaxDepth) raises rtl::EReadError naming the class or property and the byte offset; objects
// made for the failed read are freed. A part read for a property without write access ends the
// read with the dictionary's own refusal (TZlkRttiMetaField::CheckWritable).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/framework/zlk_composite.h"
#include "base/framework/zlk_data_dictionary.h"
#include "base/rtl/typed_stream.h"

namespace zlk {

// A fault of the composite reader: what() as the framework words it, and besides it the byte
// offset and the fault in Dutch, for a program that names its own file to a user.
class EZlkLeesFout : public rtl::EReadError {
 public:
  EZlkLeesFout(const std::string& what, size_t positie, std::string reden)
      : rtl::EReadError(what), positie_(positie), reden_(std::move(reden)) {}
  size_t Positie() const { return positie_; }
  const std::string& Reden() const { return reden_; }

 private:
  size_t positie_;
  std::string reden_;
};

// The stream reader of the composite reader; nothing of its own.
class TzlkReader : public rtl::TReader {
 public:
  using rtl::TReader::TReader;
  explicit TzlkReader(rtl::TReader&& reader) : rtl::TReader(std::move(reader)) {}
};

class TzlkCompositeReader : public TzlkObjectAbstract {
  ZLK_CLASS(TzlkCompositeReader)

 public:
  // Records nested deeper than this end the read with an error.
  static constexpr int kMaxDepth = 100;

  // One line of a read as it goes: the byte offset where an item starts, its nesting depth and
  // a description ("TVraag", "Naam = 'x'", "children", ...). For diagnosing damaged files.
  using TraceEvent = std::function<void(size_t offset, int depth, const std::string& text)>;

  // Reads the whole file; rtl::EFileError when it cannot be opened.
  explicit TzlkCompositeReader(const std::filesystem::path& file);
  // Reads bytes held in memory.
  static std::unique_ptr<TzlkCompositeReader> FromBytes(std::string bytes);

  // Property form. A new object owned by the caller; none for a "nil" record.
  std::unique_ptr<TZlkCompositeAbstract> ReadComposite();
  // Property form into an existing object of the record's class ("nil" leaves it as it is).
  void ReadComposite(TZlkCompositeAbstract& target);
  // Named form, the same two ways.
  std::unique_ptr<TZlkCompositeAbstract> ReadCompositeNamed();
  void ReadCompositeNamed(TZlkCompositeAbstract& target);

  void SetTrace(TraceEvent trace) { trace_ = std::move(trace); }
  TzlkReader& Reader() { return reader_; }

 private:
  explicit TzlkCompositeReader(TzlkReader reader);
  std::unique_ptr<TZlkCompositeAbstract> ReadRecord(TZlkCompositeAbstract* target, bool named,
                                                    int depth);
  void ReadProperty(TZlkCompositeAbstract& object, const zlk::PropInfo& prop, int depth);
  void ReadNamedProperty(TZlkCompositeAbstract& object, const zlk::PropInfo& prop, int depth);
  void SetRead(TZlkCompositeAbstract& object, const zlk::PropInfo& prop, const zlk::Value& v,
               size_t at, int depth);
  void ReadClassProperty(TZlkCompositeAbstract& object, const TZlkRttiMetaField& field, bool named,
                         int depth);
  [[noreturn]] void Fail(size_t offset, const std::string& what, const std::string& reden) const;
  void Trace(size_t offset, int depth, const std::string& text) const;
  // The dictionary's metadata of a class name, remembered for the rest of one read: a program
  // names the same few classes thousands of times.
  TZlkRttiMetaData* MetaDataOf(const std::string& class_name);

  TzlkReader reader_;
  TraceEvent trace_;
  std::unordered_map<std::string, TZlkRttiMetaData*> meta_data_;
};

// Writes composite trees in either form; the build tool compiles the question program with it
// and the tests use it. Only registered classes can be written (the reader needs them), and a
// value that the property form cannot carry raises rtl::EWriteError.
class TzlkCompositeWriter : public TzlkObjectAbstract {
  ZLK_CLASS(TzlkCompositeWriter)

 public:
  // Property form; none writes "nil".
  void WriteComposite(const TZlkCompositeAbstract* object);
  // Named form.
  void WriteCompositeNamed(const TZlkCompositeAbstract* object);

  const std::string& Bytes() const { return writer_.Bytes(); }
  std::string TakeBytes() { return writer_.TakeBytes(); }
  // Atomic save: the old file stays whole when the write fails.
  void SaveToFile(const std::filesystem::path& file) const { writer_.SaveToFile(file); }

 private:
  void WriteRecord(const TZlkCompositeAbstract* object, bool named, int depth);
  void WriteValue(const zlk::PropInfo& prop, const TZlkCompositeAbstract& object);
  void WriteNamedValue(const zlk::PropInfo& prop, const TZlkCompositeAbstract& object);

  rtl::TWriter writer_;
};

}  // namespace zlk
