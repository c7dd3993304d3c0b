// Loading composite trees from XML through the type dictionary, and the text form of an
// object's simple properties.
//
// Shape of a document: one root element named like the root class; the element name or its
// "ClassType" attribute gives the class of every object; simple properties as attributes, as
// child elements named like the property whose text is the value, packed in a "CompositeData"
// child (name=value pairs separated by character 254) or in an "AttributeData" child
// (name="value" pairs); an object held by a class-typed property as a child element named like
// the property; the items of a list-valued property as the children of an element named like
// the property, which may carry a "ContextName" (attribute or child element).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/framework/zlk_composite.h"
#include "base/framework/zlk_data_dictionary.h"
#include "base/framework/zlk_xml_parser.h"

namespace zlk {

// An object a load function filled or made: `owned` holds it when it was made for the call.
struct TzlkLoadResult {
  TZlkCompositeAbstract* object = nullptr;
  std::unique_ptr<TZlkCompositeAbstract> owned;
  explicit operator bool() const { return object != nullptr; }
};

// --- Field metadata and text

// The separator of the pairs in "CompositeData" texts.
inline constexpr char kCompositeDataSeparator = '\xFE';

std::string GetValueText(const TZlkRttiMetaField& field, const TObject& object);
void SetValueText(const TZlkRttiMetaField& field, TObject& object, std::string_view text);

// name=value of every simple field in metadata order, joined with character 254.
std::string MetaDataToText(const TZlkRttiMetaData& meta, const TObject& object);
// Sets the named fields of name=value pairs separated by character 254; a pair splits at its
// first "=". Fills `object`, or a new instance of the class when none is given.
TzlkLoadResult LoadFromText(const TZlkRttiMetaData& meta, std::string_view text,
                            TZlkCompositeAbstract* object);
// The same for a text of name="value" pairs.
TzlkLoadResult LoadFromAttributeText(const TZlkRttiMetaData& meta, std::string_view text,
                                     TZlkCompositeAbstract* object);
// Child elements (fields, "CompositeData", "AttributeData"), then the attributes, which so win.
TzlkLoadResult LoadFromNode(const TZlkRttiMetaData& meta, const TzlkDomNode& node,
                            TZlkCompositeAbstract* object);
// Gives an empty class-typed property a new object of the element's "ClassType" or name, when
// that class is registered. Raises when the property cannot be written.
void LoadClassProperty(const TZlkRttiMetaData& meta, TZlkCompositeAbstract& object,
                       const TZlkRttiMetaField& field, const TzlkDomNode& element);

// --- Through the dictionary by class name

// The object's simple properties as text; empty for none or an unregistered class.
std::string ObjectToText(const TObject* object);
// The class is the object's when one is given; none for an unregistered class.
TzlkLoadResult LoadObjectFromText(const std::string& class_name, std::string_view text,
                                  TZlkCompositeAbstract* object);
// The class is the given name, else the object's, else the node's "ClassType", else the node's
// name; none for an unregistered class.
TzlkLoadResult LoadObject(const TzlkDomNode& node, TZlkCompositeAbstract* object,
                          const std::string& class_name);

// --- Loaders

using TzlkXmlHandler = std::function<void(TzlkDomNode* element)>;

class TzlkXmlLoadAbstract : public TzlkObjectAbstract {
  ZLK_CLASS(TzlkXmlLoadAbstract)

 public:
  // Calls the handler for the elements of that name (letter case ignored).
  virtual void VisitElements(std::string_view name, TzlkDomNode* source,
                             const TzlkXmlHandler& handler);
  virtual void Load(TzlkXMLDocument& document);
  // Mode 0: source is a file name; mode 1: source is XML text.
  virtual bool Open(const std::string& source, int mode);

  // The handler for each child that has attributes or children of its own and whose text does
  // not start with a line feed; the child is the current node meanwhile.
  void VisitChildren(TzlkDomNode* node, const TzlkXmlHandler& handler);
  // The current node's child of that name read with NodeText; empty when absent.
  std::string ChildText(std::string_view name) const;
  TzlkDomNode* ChildByName(std::string_view name) const;
  TzlkDomNode* CurrentNode() const { return current_; }

 protected:
  TzlkDomNode* current_ = nullptr;
};

class TzlkXmlLoadBase : public TzlkXmlLoadAbstract {
  ZLK_CLASS(TzlkXmlLoadBase)

 public:
  // Loads the file (mode 0, when it exists) or the text (mode 1, when not empty) and runs Load.
  // A document the parser finds faulty raises rtl::EReadError with the parser's error text
  // rather than loading part of it. False when there was nothing to load.
  bool Open(const std::string& source, int mode) override;
  // Walks the root element when the source is a document, else the source's children.
  void VisitElements(std::string_view name, TzlkDomNode* source,
                     const TzlkXmlHandler& handler) override;
  TzlkXMLDocument* Document() const { return document_.get(); }

 private:
  std::unique_ptr<TzlkXMLDocument> document_;
};

// Builds a composite tree from a document whose root element is named like the root class.
class TzlkRttiXmlLoad : public TzlkXmlLoadBase {
  ZLK_CLASS(TzlkRttiXmlLoad)

 public:
  explicit TzlkRttiXmlLoad(std::string root_name);
  ~TzlkRttiXmlLoad() override;

  void Load(TzlkXMLDocument& document) override;
  // An existing object to load the root element into (the caller keeps owning it).
  void SetRoot(TZlkCompositeAbstract* object);
  TZlkCompositeAbstract* Root() const { return root_; }
  // Hands the root over: the loaded root when the loader made it (none when the caller gave
  // it); the loader forgets its root either way.
  std::unique_ptr<TZlkCompositeAbstract> TakeRoot();

  void ProcessElement(TzlkDomNode* element);
  void ProcessListElement(TzlkDomNode* element);

 private:
  std::vector<TZlkCompositeAbstract*> stack_;  // composites under construction, not owned
  TZlkCompositeAbstract* pending_ = nullptr;   // an existing object the next element fills
  TZlkCompositeAbstract* root_ = nullptr;
  std::unique_ptr<TZlkCompositeAbstract> owned_root_;
  std::string root_name_;
};

// Loads a composite tree of class `cls` from a file (mode 0) or XML text (mode 1), into
// `target` when one is given, and calls Loaded on every leaf. None when the file does not
// exist or the text is empty; a malformed document raises rtl::EReadError. When a target was
// given the result holds it without owning it.
TzlkLoadResult LoadCompositeFromXml(const zlk::ClassInfo& cls, const std::string& source, int mode,
                                    TZlkCompositeAbstract* target);

}  // namespace zlk
