/*
 * Turns a tree of composite objects into a byte stream and back, driven by the type dictionary.
 * ReadRecord and WriteRecord recurse over the same layout: class name, context name for a list,
 * property values, an end mark, child records, an end mark. The property form stores bare values
 * in metadata order, so both sides must agree on which are present; the named form puts each
 * property's name before its value. Values pass through ReadProperty or ReadNamedProperty into
 * SetRead, and out through WriteValue or WriteNamedValue.
 */
#include "base/framework/zlk_filer.h"

#include <cstdint>
#include <utility>

#include "base/framework/zlk_data_dictionary.h"
#include "base/rtl/errors.h"
#include "base/rtl/numbers.h"

namespace zlk {

namespace {

std::string Describe(const PropInfo& prop, const Value& v) {
  switch (v.type()) {
    case Value::Type::kEmpty:
      return "(empty)";
    case Value::Type::kInteger:
      if (prop.Kind() == TypeKind::kEnumeration && prop.Enum() != nullptr) {
        return prop.Enum()->NameOf(v.AsInteger()) + " (" + rtl::IntToStr(v.AsInteger()) + ")";
      }
      return rtl::IntToStr(v.AsInteger());
    case Value::Type::kFloat:
      return rtl::FloatToStr(static_cast<double>(v.AsFloat()));
    case Value::Type::kString:
      return "'" + v.AsString() + "'";
  }
  return {};
}

// The text a variant holds in the property form.
std::string VariantText(const Value& v) {
  switch (v.type()) {
    case Value::Type::kInteger:
      return rtl::IntToStr(v.AsInteger());
    case Value::Type::kFloat: {
      // Separate settings with a fixed point keep the stored text the same whatever decimal sign
      // the shared settings use: 1.5 is stored as "1.5".
      rtl::TFormatSettings fs;
      fs.DecimalSeparator = '.';
      return rtl::FloatToStr(static_cast<double>(v.AsFloat()), fs);
    }
    case Value::Type::kString:
      return v.AsString();
    case Value::Type::kEmpty:
      break;
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reader

const zlk::ClassInfo& TzlkCompositeReader::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TzlkCompositeReader>(
      "TzlkCompositeReader", &TzlkObjectAbstract::StaticClass()));
  return info;
}

TzlkCompositeReader::TzlkCompositeReader(const std::filesystem::path& file)
    : reader_(rtl::TReader::FromFile(file)) {}

TzlkCompositeReader::TzlkCompositeReader(TzlkReader reader) : reader_(std::move(reader)) {}

std::unique_ptr<TzlkCompositeReader> TzlkCompositeReader::FromBytes(std::string bytes) {
  return std::unique_ptr<TzlkCompositeReader>(
      new TzlkCompositeReader(TzlkReader(std::move(bytes))));
}

std::unique_ptr<TZlkCompositeAbstract> TzlkCompositeReader::ReadComposite() {
  return ReadRecord(nullptr, false, 0);
}

void TzlkCompositeReader::ReadComposite(TZlkCompositeAbstract& target) {
  ReadRecord(&target, false, 0);
}

std::unique_ptr<TZlkCompositeAbstract> TzlkCompositeReader::ReadCompositeNamed() {
  return ReadRecord(nullptr, true, 0);
}

void TzlkCompositeReader::ReadCompositeNamed(TZlkCompositeAbstract& target) {
  ReadRecord(&target, true, 0);
}

// Does not return. Callers count on that, for instance when they use a metadata pointer straight
// after a null check that ends here.
void TzlkCompositeReader::Fail(size_t offset, const std::string& what,
                               const std::string& reden) const {
  throw EZlkLeesFout(what + " at byte offset " + std::to_string(offset), offset, reden);
}

void TzlkCompositeReader::Trace(size_t offset, int depth, const std::string& text) const {
  if (trace_) trace_(offset, depth, text);
}

// Remembers each answer until the next outermost read begins, a null for an unknown class
// included. The pointers stay owned by the dictionary.
TZlkRttiMetaData* TzlkCompositeReader::MetaDataOf(const std::string& class_name) {
  auto it = meta_data_.find(class_name);
  if (it == meta_data_.end()) {
    it = meta_data_.emplace(class_name, RttiDataDictionary().FindMetaData(class_name)).first;
  }
  return it->second;
}

// Reads one record with everything below it. The result is the new object, or null when the record
// was "nil" or when target was given and filled; a caller passing a target therefore cannot take
// null as a sign of absence.
std::unique_ptr<TZlkCompositeAbstract> TzlkCompositeReader::ReadRecord(
    TZlkCompositeAbstract* target, bool named, int depth) {
  size_t at = reader_.Position();
  // Classes may be registered or dropped between two reads, never during one.
  if (depth == 0) meta_data_.clear();
  if (depth > kMaxDepth) Fail(at, "Object records nested too deeply", "objecten te diep genest");
  const std::string name = reader_.ReadStr();
  if (name == "nil") {
    Trace(at, depth, "nil");
    return nullptr;
  }
  TZlkRttiMetaData* meta = MetaDataOf(name);
  if (meta == nullptr) Fail(at, "Unknown class " + name, "onbekende klasse " + name);
  const zlk::ClassInfo& cls = meta->MetaClass();
  // Values are read in the order of the record's class; another class would take them wrongly.
  if (target != nullptr && &target->ClassType() != &cls) {
    Fail(at,
         "A record of class " + name + " cannot be read into an object of class " +
             target->ClassName(),
         "een object van klasse " + name + " waar klasse " + target->ClassName() + " hoort");
  }
  std::unique_ptr<TZlkCompositeAbstract> made;
  // obj is what gets filled in both cases, while made owns it only when it was created here; an
  // error further on then frees the half-filled object with its unique_ptr.
  TZlkCompositeAbstract* obj = target;
  if (obj == nullptr) {
    made = TZlkCompositeAbstract::CreateComposite(cls, nullptr, "");
    obj = made.get();
  }
  Trace(at, depth, cls.Name());

  // Only lists carry a context name, and WriteRecord makes the same IsList test. An empty name is
  // taken from the stream but not set.
  if (obj->IsList()) {
    at = reader_.Position();
    const std::string context = reader_.ReadStr();
    if (!context.empty()) {
      if (trace_) Trace(at, depth + 1, "ContextName = '" + context + "'");
      obj->SetContextName(context);
    }
  }

  if (named) {
    while (!reader_.EndOfList()) {
      at = reader_.Position();
      const std::string prop_name = reader_.ReadStr();
      int index = meta->IndexOf(prop_name);
      if (index < 0)
        Fail(at, "Class " + name + " has no property " + prop_name,
             "klasse " + name + " heeft geen eigenschap " + prop_name);
      const TZlkRttiMetaField& field = *meta->RttiField(index);
      const PropInfo& prop = field.Prop();
      if (prop.IsClass()) {
        ReadClassProperty(*obj, field, true, depth);
      } else {
        ReadNamedProperty(*obj, prop, depth);
      }
    }
  } else {
    // Nothing in the stream tells which value this is: the position in the metadata does. Adding,
    // removing or renaming a published property can therefore change what an existing stream in
    // this form means.
    for (int i = 0; i < meta->Count(); ++i) {
      const TZlkRttiMetaField& field = *meta->RttiField(i);
      const PropInfo& prop = field.Prop();
      if (prop.IsClass()) {
        ReadClassProperty(*obj, field, false, depth);
      } else {
        ReadProperty(*obj, prop, depth);
      }
    }
  }
  at = reader_.Position();
  // In the property form a value left over here shows that reader and writer disagreed on the
  // fields. In the named form the loop above has already run to this mark.
  if (!reader_.EndOfList())
    Fail(at, "End of the values of class " + name + " expected",
         "einde van de waarden van klasse " + name + " verwacht");
  reader_.ReadListEnd();

  while (!reader_.EndOfList()) {
    std::unique_ptr<TZlkCompositeAbstract> child = ReadRecord(nullptr, named, depth + 1);
    if (child == nullptr) continue;
    TZlkCompositeAbstract* raw = child.get();
    // child keeps ownership through AddTo and gives it up only once obj lists the object, so one
    // that was not taken is freed at the end of this pass.
    raw->AddTo(obj, -1);
    // A list takes a leaf into its items; anything else is held by nothing and is dropped.
    if (obj->IndexOf(raw) >= 0) child.release();
  }
  reader_.ReadListEnd();
  return made;
}

// Fills the part the object already holds in place, or else makes a new part and hands it to the
// property's setter. In the first case that setter is not called, so a read-only property can have
// its part filled.
void TzlkCompositeReader::ReadClassProperty(TZlkCompositeAbstract& object,
                                            const TZlkRttiMetaField& field, bool named, int depth) {
  const PropInfo& prop = field.Prop();
  const size_t at = reader_.Position();
  if (trace_) Trace(at, depth + 1, prop.Name() + ":");
  TObject* held = prop.IsReadable() ? prop.GetObject(object) : nullptr;
  if (TZlkCompositeAbstract* part = held != nullptr ? held->AsComposite() : nullptr) {
    // A "nil" record leaves the held part as it is; it does not clear the property.
    ReadRecord(part, named, depth + 2);
    return;
  }
  std::unique_ptr<TZlkCompositeAbstract> child = ReadRecord(nullptr, named, depth + 2);
  if (child == nullptr) return;
  // The dictionary's own refusal, message and all, as the XML loader gives it too.
  field.CheckWritable(&object);
  if (prop.ClassType() != nullptr && !child->InheritsFrom(*prop.ClassType())) {
    Fail(at,
         "Property " + object.ClassName() + "." + prop.Name() + " cannot hold class " +
             child->ClassName(),
         "eigenschap " + object.ClassName() + "." + prop.Name() + " kan geen object van klasse " +
             child->ClassName() + " bevatten");
  }
  // The holder keeps its own copy of the part; the one read here would go, so a setter that
  // copies takes it as it is instead (a deep copy is the same object).
  AdoptablePart adoptable(child);
  // What the setter does not adopt is freed with child on return, so a setter must copy or adopt
  // the part and not keep this bare pointer.
  prop.SetObject(object, child.get());
}

void TzlkCompositeReader::ReadProperty(TZlkCompositeAbstract& object, const PropInfo& prop,
                                       int depth) {
  // Returning here takes nothing from the stream. The stored test looks at the object as filled so
  // far, so fields earlier in the metadata order can decide whether this one is expected.
  if (!prop.IsReadable() || !prop.IsStored(object)) return;
  const size_t at = reader_.Position();
  Value v;
  try {
    switch (prop.Kind()) {
      case TypeKind::kInteger:
        v = Value::Integer(reader_.ReadInteger());
        break;
      case TypeKind::kInt64:
        v = Value::Integer(reader_.ReadInt64());
        break;
      case TypeKind::kEnumeration:
        v = Value::Integer(reader_.ReadInteger());
        break;
      case TypeKind::kChar:
        v = Value::String(std::string(1, reader_.ReadChar()));
        break;
      case TypeKind::kFloat:
        v = Value::Float(reader_.ReadFloat());
        break;
      case TypeKind::kString:
      case TypeKind::kVariant:
        // This form holds a variant as text, so a number written from one comes back as a string:
        // 12 returns as "12".
        v = Value::String(reader_.ReadString());
        break;
      case TypeKind::kClass:
        return;
    }
  } catch (const rtl::EReadError& e) {
    Fail(at, "Property " + object.ClassName() + "." + prop.Name() + ": " + e.what(),
         "eigenschap " + object.ClassName() + "." + prop.Name() + ": " + e.what());
  }
  // An ordinal without a name in the enumeration is refused before it reaches the setter. With no
  // enumeration info there is nothing to compare with and the number is taken as it is.
  if (prop.Kind() == TypeKind::kEnumeration && prop.Enum() != nullptr &&
      prop.Enum()->NameOf(v.AsInteger()).empty()) {
    Fail(at,
         "Value " + rtl::IntToStr(v.AsInteger()) + " out of range for property " +
             object.ClassName() + "." + prop.Name(),
         "waarde " + rtl::IntToStr(v.AsInteger()) + " buiten het bereik van eigenschap " +
             object.ClassName() + "." + prop.Name());
  }
  SetRead(object, prop, v, at, depth);
}

// Reads the value after a property name. The name itself shows that a value is present, so unlike
// ReadProperty this asks neither the stored test nor read access.
void TzlkCompositeReader::ReadNamedProperty(TZlkCompositeAbstract& object, const PropInfo& prop,
                                            int depth) {
  const size_t at = reader_.Position();
  Value v;
  std::string ident;
  try {
    switch (prop.Kind()) {
      case TypeKind::kInteger:
        v = Value::Integer(reader_.ReadInteger());
        break;
      case TypeKind::kInt64:
        v = Value::Integer(reader_.ReadInt64());
        break;
      case TypeKind::kEnumeration:
        ident = reader_.ReadIdent();
        break;
      case TypeKind::kChar:
        v = Value::String(std::string(1, reader_.ReadChar()));
        break;
      case TypeKind::kFloat:
        v = Value::Float(reader_.ReadFloat());
        break;
      case TypeKind::kString:
        v = Value::String(reader_.ReadString());
        break;
      case TypeKind::kVariant:
        // The value's own tag picks the type, so a variant keeps number, text or empty in this
        // form. Truth values become 1 or 0, and dates and currency become plain floats.
        switch (reader_.NextValue()) {
          case rtl::TValueType::vaNil:
          case rtl::TValueType::vaNull:
            reader_.ReadValue();
            break;
          case rtl::TValueType::vaFalse:
          case rtl::TValueType::vaTrue:
            v = Value::Integer(reader_.ReadBoolean() ? 1 : 0);
            break;
          case rtl::TValueType::vaInt8:
          case rtl::TValueType::vaInt16:
          case rtl::TValueType::vaInt32:
          case rtl::TValueType::vaInt64:
            v = Value::Integer(reader_.ReadInt64());
            break;
          case rtl::TValueType::vaExtended:
          case rtl::TValueType::vaSingle:
          case rtl::TValueType::vaDouble:
          case rtl::TValueType::vaCurrency:
          case rtl::TValueType::vaDate:
            v = Value::Float(reader_.ReadFloat());
            break;
          default:
            v = Value::String(reader_.ReadString());
            break;
        }
        break;
      case TypeKind::kClass:
        return;
    }
  } catch (const rtl::EReadError& e) {
    Fail(at, "Property " + object.ClassName() + "." + prop.Name() + ": " + e.what(),
         "eigenschap " + object.ClassName() + "." + prop.Name() + ": " + e.what());
  }
  if (prop.Kind() == TypeKind::kEnumeration) {
    int ordinal = prop.Enum() != nullptr ? prop.Enum()->OrdinalOf(ident) : -1;
    if (ordinal < 0) {
      Fail(at, "Invalid value " + ident + " for property " + object.ClassName() + "." + prop.Name(),
           "ongeldige waarde " + ident + " voor eigenschap " + object.ClassName() + "." +
               prop.Name());
    }
    v = Value::Integer(ordinal);
  }
  SetRead(object, prop, v, at, depth);
}

void TzlkCompositeReader::SetRead(TZlkCompositeAbstract& object, const PropInfo& prop,
                                  const Value& v, size_t at, int depth) {
  // The line is only made for a trace: reading a program sets thousands of values.
  if (trace_) Trace(at, depth + 1, prop.Name() + " = " + Describe(prop, v));
  // The value is already off the stream by now, so a property without write access only loses it
  // and the next value is read from the right place.
  if (!prop.IsWritable()) return;
  try {
    prop.SetValue(object, v);
  } catch (const rtl::EReadError&) {
    throw;
  } catch (const std::exception& e) {
    Fail(at, "Property " + object.ClassName() + "." + prop.Name() + ": " + e.what(),
         "eigenschap " + object.ClassName() + "." + prop.Name() + ": " + e.what());
  }
}

// ---------------------------------------------------------------------------------------------
// Writer

const zlk::ClassInfo& TzlkCompositeWriter::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TzlkCompositeWriter>(
      "TzlkCompositeWriter", &TzlkObjectAbstract::StaticClass()));
  return info;
}

void TzlkCompositeWriter::WriteComposite(const TZlkCompositeAbstract* object) {
  WriteRecord(object, false, 0);
}

void TzlkCompositeWriter::WriteCompositeNamed(const TZlkCompositeAbstract* object) {
  WriteRecord(object, true, 0);
}

// Must mirror ReadRecord step for step, as a value the reader does not expect shifts everything
// behind it in the property form. A null object is written as the single word "nil".
void TzlkCompositeWriter::WriteRecord(const TZlkCompositeAbstract* object, bool named, int depth) {
  if (object == nullptr) {
    writer_.WriteStr("nil");
    return;
  }
  if (depth > TzlkCompositeReader::kMaxDepth) {
    throw rtl::EWriteError("Object tree nested too deeply to be read back");
  }
  const std::string& name = object->ClassName();
  TZlkRttiMetaData* meta = RttiDataDictionary().FindMetaData(name);
  // Comparing the class itself, not just the name, catches a dictionary entry of the same name for
  // another class, which the reader would create instead.
  if (meta == nullptr || &meta->MetaClass() != &object->ClassType()) {
    throw rtl::EWriteError("Class " + name + " is not registered in the type dictionary");
  }
  writer_.WriteStr(name);
  if (object->IsList()) {
    zlk::CompositeContext* context = object->GetContext();
    // A list without a context still writes an empty name, since the reader always takes one for a
    // list.
    writer_.WriteStr(context != nullptr ? context->ContextName() : std::string());
  }

  // The reader decides on a value's presence by the stored test of the object it is filling,
  // which holds only the values read so far; keep a twin in that state to check we agree.
  std::unique_ptr<TZlkCompositeAbstract> twin;
  if (!named) twin = TZlkCompositeAbstract::CreateComposite(object->ClassType(), nullptr, "");

  for (int i = 0; i < meta->Count(); ++i) {
    const PropInfo& prop = meta->RttiField(i)->Prop();
    if (prop.IsClass()) {
      // An unreadable class property counts as empty, which writes "nil" in the property form and
      // nothing in the named form.
      TObject* held = prop.IsReadable() ? prop.GetObject(*object) : nullptr;
      auto* part = dynamic_cast<TZlkCompositeAbstract*>(held);
      if (held != nullptr && part == nullptr) {
        throw rtl::EWriteError("Property " + name + "." + prop.Name() +
                               " holds an object that is no composite");
      }
      // The named form can leave an empty part out, while the property form needs its "nil" to
      // hold the field's place.
      if (named) {
        if (part == nullptr) continue;
        writer_.WriteStr(prop.Name());
      }
      WriteRecord(part, named, depth + 1);
      continue;
    }
    if (!prop.IsReadable()) continue;
    const bool stored = prop.IsStored(*object);
    if (named) {
      if (!stored) continue;
      writer_.WriteStr(prop.Name());
      WriteNamedValue(prop, *object);
      continue;
    }
    // Suppose the test is "not 0" and the object holds 5: it is stored here, but the twin still
    // has 0, so the reader would skip a value that is in the stream. The write stops instead. A
    // test that looks at an earlier simple field can agree, as its value has been copied into the
    // twin.
    if (stored != prop.IsStored(*twin)) {
      throw rtl::EWriteError("Property " + name + "." + prop.Name() +
                             " cannot be written in the property form: its stored test "
                             "depends on its own value");
    }
    if (!stored) continue;
    WriteValue(prop, *object);
    if (prop.IsWritable()) prop.SetValue(*twin, prop.GetValue(*object));
  }
  // Closes the values; the mark after the children closes the record. An object without children
  // has both marks in a row.
  writer_.WriteListEnd();
  for (int i = 0; i < object->Count(); ++i) WriteRecord(object->GetItem(i), named, depth + 1);
  writer_.WriteListEnd();
}

void TzlkCompositeWriter::WriteValue(const PropInfo& prop, const TZlkCompositeAbstract& object) {
  const Value v = prop.GetValue(object);
  switch (prop.Kind()) {
    case TypeKind::kInteger:
    case TypeKind::kEnumeration:
      writer_.WriteInteger(static_cast<int32_t>(v.AsInteger()));
      return;
    case TypeKind::kInt64:
      writer_.WriteInt64(v.AsInteger());
      return;
    case TypeKind::kChar:
      // A property with no character is written as the zero character, which the reader takes as a
      // text of length 1, not as an empty one.
      writer_.WriteChar(v.AsString().empty() ? '\0' : v.AsString()[0]);
      return;
    case TypeKind::kFloat:
      writer_.WriteFloat(static_cast<double>(v.AsFloat()));
      return;
    case TypeKind::kString:
      writer_.WriteString(v.AsString());
      return;
    case TypeKind::kVariant:
      writer_.WriteString(VariantText(v));
      return;
    case TypeKind::kClass:
      return;
  }
}

void TzlkCompositeWriter::WriteNamedValue(const PropInfo& prop,
                                          const TZlkCompositeAbstract& object) {
  const Value v = prop.GetValue(object);
  switch (prop.Kind()) {
    case TypeKind::kInteger:
      writer_.WriteInteger(static_cast<int32_t>(v.AsInteger()));
      return;
    case TypeKind::kInt64:
      writer_.WriteInt64(v.AsInteger());
      return;
    case TypeKind::kEnumeration: {
      // Booleans are recognised by the address of their enumeration info and get the boolean value
      // form instead of an identifier.
      if (prop.Enum() == &zlk::BooleanInfo()) {
        writer_.WriteBoolean(v.AsInteger() != 0);
        return;
      }
      std::string ident = prop.Enum() != nullptr ? prop.Enum()->NameOf(v.AsInteger()) : "";
      if (ident.empty()) {
        throw rtl::EWriteError("Property " + object.ClassName() + "." + prop.Name() +
                               " holds no valid value");
      }
      writer_.WriteIdent(ident);
      return;
    }
    case TypeKind::kChar:
      writer_.WriteChar(v.AsString().empty() ? '\0' : v.AsString()[0]);
      return;
    case TypeKind::kFloat: {
      const double d = static_cast<double>(v.AsFloat());
      // The declared float type picks the stored form. A single is narrowed to float, so 0.1 comes
      // back as about 0.100000001.
      switch (prop.GetFloatType()) {
        case zlk::FloatType::kSingle:
          writer_.WriteSingle(static_cast<float>(d));
          return;
        case zlk::FloatType::kCurrency:
          writer_.WriteCurrency(d);
          return;
        case zlk::FloatType::kDate:
          writer_.WriteDate(d);
          return;
        default:
          writer_.WriteFloat(d);
          return;
      }
    }
    case TypeKind::kString:
      writer_.WriteString(v.AsString());
      return;
    case TypeKind::kVariant:
      switch (v.type()) {
        case Value::Type::kEmpty:
          // Keeps an empty variant distinct from an empty text; WriteValue stores both as "".
          writer_.WriteNil();
          return;
        case Value::Type::kInteger:
          writer_.WriteInt64(v.AsInteger());
          return;
        case Value::Type::kFloat:
          writer_.WriteFloat(static_cast<double>(v.AsFloat()));
          return;
        case Value::Type::kString:
          writer_.WriteString(v.AsString());
          return;
      }
      return;
    case TypeKind::kClass:
      return;
  }
}

}  // namespace zlk
