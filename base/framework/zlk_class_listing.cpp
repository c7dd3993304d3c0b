/*
 * Prints registered classes and their fields as text by looking up each name in the type
 * dictionary; the form without a name list feeds the dictionary's own list of names to the other
 * one.
 */
#include "base/framework/zlk_class_listing.h"

#include "base/framework/zlk_data_dictionary.h"

namespace zlk {

void WriteClassFields(std::ostream& out, const std::vector<std::string>& class_names) {
  for (const std::string& name : class_names) {
    TZlkRttiMetaData* meta = RttiDataDictionary().FindMetaData(name);
    // An unknown name costs one line of output and the loop goes on, so the names after it are
    // still listed.
    if (meta == nullptr) {
      out << name << ": not registered\n";
      continue;
    }
    const zlk::ClassInfo& cls = meta->MetaClass();
    out << cls.Name();
    if (cls.Parent() != nullptr) out << " : " << cls.Parent()->Name();
    if (cls.IsList()) out << ", list";
    out << '\n';
    for (int i = 0; i < meta->Count(); ++i) {
      const TZlkRttiMetaField* field = meta->RttiField(i);
      const zlk::PropInfo& prop = field->Prop();
      // The cast makes the stream print the type code as a number.
      out << "  " << field->GetName() << '\t' << static_cast<int>(field->GetTypeCode()) << '\t'
          << prop.GetStored().Describe() << '\t'
          << (field->IsWritable() ? "read-write" : "read-only");
      if (prop.Enum() != nullptr) out << '\t' << prop.Enum()->name;
      if (prop.ClassType() != nullptr) out << '\t' << prop.ClassType()->Name();
      out << '\n';
    }
  }
}

void WriteRegisteredClassFields(std::ostream& out) {
  WriteClassFields(out, RttiDataDictionary().RegisteredClassNames());
}

}  // namespace zlk
