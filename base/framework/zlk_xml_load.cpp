/*
 * Turns XML elements and packed name=value texts into objects, using the type dictionary to find
 * classes and fields. LoadCompositeFromXml drives a TzlkRttiXmlLoad: Open parses the source and
 * calls Load, which hands the root element to ProcessElement; that fills one object through
 * LoadObject and LoadFromNode and then recurses into its class-typed properties. The loaders share
 * the current node, while the stack of composites under construction and the pending object tell a
 * nested call where its result belongs. Elements and fields the dictionary does not know are
 * skipped.
 */
#include "base/framework/zlk_xml_load.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/framework/zlk_rtti_text.h"
#include "base/framework/zlk_xml_string.h"
#include "base/rtl/encoding.h"
#include "base/rtl/errors.h"

namespace zlk {

namespace {

// Callers fill r.object in either case; owned stays empty for an object of the caller, so the
// result does not delete it.
TzlkLoadResult Target(const TZlkRttiMetaData& meta, TZlkCompositeAbstract* object) {
  TzlkLoadResult r;
  if (object != nullptr) {
    r.object = object;
  } else {
    r.owned = TZlkCompositeAbstract::CreateComposite(meta.MetaClass(), nullptr, "");
    r.object = r.owned.get();
  }
  return r;
}

TZlkRttiMetaField* FieldNamed(const TZlkRttiMetaData& meta, const std::string& name) {
  int i = meta.IndexOf(name);
  return i < 0 ? nullptr : meta.RttiField(i);
}

bool SameText(std::string_view a, std::string_view b) { return zlk::SameName(a, b); }

}  // namespace

std::string GetValueText(const TZlkRttiMetaField& field, const TObject& object) {
  return zlk::GetValueText(field.Prop(), object);
}

void SetValueText(const TZlkRttiMetaField& field, TObject& object, std::string_view text) {
  zlk::SetValueText(field.Prop(), object, text);
}

std::string MetaDataToText(const TZlkRttiMetaData& meta, const TObject& object) {
  std::string text;
  bool first = true;
  for (int i = 0; i < meta.Count(); ++i) {
    const TZlkRttiMetaField& field = *meta.RttiField(i);
    if (field.IsClassProperty()) continue;
    // Tested with a flag and not with i, because the first field may be a class property that was
    // skipped.
    if (!first) text += kCompositeDataSeparator;
    first = false;
    text += field.GetName() + "=" + GetValueText(field, object);
  }
  return text;
}

TzlkLoadResult LoadFromText(const TZlkRttiMetaData& meta, std::string_view text,
                            TZlkCompositeAbstract* object) {
  TzlkLoadResult r = Target(meta, object);
  size_t start = 0;
  // An end at text.size() moves start one past it, which ends the loop: "A=1" has size 3, so start
  // becomes 4. An empty text gives one empty pair, which the name test skips.
  while (start <= text.size()) {
    size_t end = text.find(kCompositeDataSeparator, start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view pair = text.substr(start, end - start);
    // Only the first "=" separates: a value may hold "=" itself.
    size_t eq = pair.find('=');
    std::string name(pair.substr(0, eq));
    // A pair without "=" is a name with an empty value, so the field is set from an empty text and
    // not left alone.
    std::string_view value =
        eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    if (!name.empty()) {
      if (TZlkRttiMetaField* field = FieldNamed(meta, name)) SetValueText(*field, *r.object, value);
    }
    start = end + 1;
  }
  return r;
}

TzlkLoadResult LoadFromAttributeText(const TZlkRttiMetaData& meta, std::string_view text,
                                     TZlkCompositeAbstract* object) {
  TzlkLoadResult r = Target(meta, object);
  const std::vector<std::string> parts = SplitAttributeList(text);
  // Names and values alternate, so a last name without a value is ignored.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) continue;
    if (TZlkRttiMetaField* field = FieldNamed(meta, parts[i])) {
      SetValueText(*field, *r.object, parts[i + 1]);
    }
  }
  return r;
}

void LoadClassProperty(const TZlkRttiMetaData&, TZlkCompositeAbstract& object,
                       const TZlkRttiMetaField& field, const TzlkDomNode& element) {
  const zlk::PropInfo& prop = field.Prop();
  // An object already present is kept. A property that cannot be read counts as empty and goes on
  // to get a new object.
  if (prop.IsReadable() && prop.GetObject(object) != nullptr) return;
  // Checked before the object is made, so a property that cannot be written raises even when the
  // class is not registered.
  field.CheckWritable(&object);
  std::string class_name = element.AttributeValue("ClassType");
  if (class_name.empty()) class_name = element.Name();
  std::unique_ptr<TZlkCompositeAbstract> made = RttiDataDictionary().CreateObject(class_name);
  // The holder keeps its own copy; the object made here goes.
  if (made != nullptr) prop.SetObject(object, made.get());
}

TzlkLoadResult LoadFromNode(const TZlkRttiMetaData& meta, const TzlkDomNode& node,
                            TZlkCompositeAbstract* object) {
  TzlkLoadResult r = Target(meta, object);
  for (int i = 0; i < node.ChildCount(); ++i) {
    const TzlkDomNode& child = *node.Child(i);
    const std::string& name = child.Name();
    if (name.empty() || name == "#text") continue;
    // These two names are tested before the fields, so they are reserved: a field named so can
    // still be set as an attribute, but not by a child element.
    if (SameText(name, "CompositeData")) {
      LoadFromText(meta, child.NodeText(), r.object);
    } else if (SameText(name, "AttributeData")) {
      LoadFromAttributeText(meta, child.NodeText(), r.object);
    } else if (TZlkRttiMetaField* field = FieldNamed(meta, name)) {
      if (field->IsClassProperty()) {
        // This only puts an object in an empty property. Its contents are read later by
        // ProcessElement, which visits the same child.
        LoadClassProperty(meta, *r.object, *field, child);
      } else {
        SetValueText(*field, *r.object, child.NodeText());
      }
    }
  }
  for (int i = 0; i < node.AttributeCount(); ++i) {
    const std::string name = node.GetAttributeName(i);
    if (name.empty()) continue;
    if (TZlkRttiMetaField* field = FieldNamed(meta, name)) {
      // Attributes are stored as written, so they are decoded here; NodeText has already decoded
      // the child texts.
      SetValueText(*field, *r.object, DecodeXmlEntities(node.GetAttribute(i)));
    }
  }
  return r;
}

std::string ObjectToText(const TObject* object) {
  if (object == nullptr) return {};
  TZlkRttiMetaData* meta = RttiDataDictionary().FindMetaData(object->ClassName());
  return meta == nullptr ? std::string() : MetaDataToText(*meta, *object);
}

TzlkLoadResult LoadObjectFromText(const std::string& class_name, std::string_view text,
                                  TZlkCompositeAbstract* object) {
  TZlkRttiMetaData* meta =
      RttiDataDictionary().FindMetaData(object != nullptr ? object->ClassName() : class_name);
  if (meta == nullptr) return {};
  return LoadFromText(*meta, text, object);
}

TzlkLoadResult LoadObject(const TzlkDomNode& node, TZlkCompositeAbstract* object,
                          const std::string& class_name) {
  std::string name = class_name;
  if (name.empty() && object != nullptr) name = object->ClassName();
  if (name.empty()) name = node.AttributeValue("ClassType");
  if (name.empty()) name = node.Name();
  TZlkRttiMetaData* meta = RttiDataDictionary().FindMetaData(name);
  if (meta == nullptr) return {};
  // An object of another class would take the fields of the named one.
  if (object != nullptr && &object->ClassType() != &meta->MetaClass()) return {};
  return LoadFromNode(*meta, node, object);
}

// ---------------------------------------------------------------------------------------------
// TzlkXmlLoadAbstract

const zlk::ClassInfo& TzlkXmlLoadAbstract::StaticClass() {
  // Built at the first call, which also builds the parent's info, so the order of static
  // initialization does not matter.
  static const zlk::ClassInfo info(zlk::ClassBuilder<TzlkXmlLoadAbstract>(
      "TzlkXmlLoadAbstract", &TzlkObjectAbstract::StaticClass()));
  return info;
}

void TzlkXmlLoadAbstract::VisitElements(std::string_view, TzlkDomNode*, const TzlkXmlHandler&) {}

void TzlkXmlLoadAbstract::Load(TzlkXMLDocument&) {}

bool TzlkXmlLoadAbstract::Open(const std::string&, int) { return false; }

void TzlkXmlLoadAbstract::VisitChildren(TzlkDomNode* node, const TzlkXmlHandler& handler) {
  if (node == nullptr) return;
  // Saved so that a handler may visit deeper levels itself and the outer walk still gets its node
  // back.
  TzlkDomNode* saved = current_;
  for (int i = 0; i < node->ChildCount(); ++i) {
    TzlkDomNode* child = node->Child(i);
    if (!child->Text().empty() && child->Text().front() == '\n') continue;
    // A plain text child, such as a ContextName element, is no item and is passed over.
    if (child->AttributeCount() == 0 && child->ChildCount() == 0) continue;
    current_ = child;
    handler(child);
  }
  current_ = saved;
}

std::string TzlkXmlLoadAbstract::ChildText(std::string_view name) const {
  TzlkDomNode* child = ChildByName(name);
  return child == nullptr ? std::string() : child->NodeText();
}

TzlkDomNode* TzlkXmlLoadAbstract::ChildByName(std::string_view name) const {
  return zlk::ChildByName(current_, name);
}

// ---------------------------------------------------------------------------------------------
// TzlkXmlLoadBase

const zlk::ClassInfo& TzlkXmlLoadBase::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TzlkXmlLoadBase>("TzlkXmlLoadBase", &TzlkXmlLoadAbstract::StaticClass()));
  return info;
}

bool TzlkXmlLoadBase::Open(const std::string& source, int mode) {
  if (mode == 0) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(rtl::ToPath(source), ec)) return false;
    // A new document replaces the one loaded before, whose nodes must no longer be used.
    document_ = std::make_unique<TzlkXMLDocument>();
    document_->LoadFromFile(source);
  } else if (mode == 1 && !source.empty()) {
    document_ = std::make_unique<TzlkXMLDocument>();
    document_->LoadFromText(source);
  } else {
    return false;
  }
  // Half a question program is worse than none: report what the parser found.
  if (!document_->Parser()->ErrorText().empty()) {
    throw rtl::EReadError(document_->Parser()->ErrorText());
  }
  Load(*document_);
  return true;
}

void TzlkXmlLoadBase::VisitElements(std::string_view name, TzlkDomNode* source,
                                    const TzlkXmlHandler& handler) {
  if (!handler || source == nullptr) return;
  auto visit = [&](TzlkDomNode* node) {
    if (!SameText(node->Name(), name)) return;
    TzlkDomNode* saved = current_;
    current_ = node;
    handler(node);
    current_ = saved;
  };
  // The parser object is itself the root element, so it is visited directly.
  if (auto* document = dynamic_cast<TzlkXMLDocument*>(source)) {
    // The root element has no siblings.
    visit(document->Parser());
    return;
  }
  // The children by index: going from sibling to sibling would search the parent each time.
  for (int i = 0; i < source->ChildCount(); ++i) visit(source->Child(i));
}

// ---------------------------------------------------------------------------------------------
// TzlkRttiXmlLoad

const zlk::ClassInfo& TzlkRttiXmlLoad::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TzlkRttiXmlLoad>("TzlkRttiXmlLoad", &TzlkXmlLoadBase::StaticClass()));
  return info;
}

TzlkRttiXmlLoad::TzlkRttiXmlLoad(std::string root_name) : root_name_(std::move(root_name)) {}

TzlkRttiXmlLoad::~TzlkRttiXmlLoad() = default;

void TzlkRttiXmlLoad::Load(TzlkXMLDocument& document) {
  // A root element of another name runs no handler, so nothing is built.
  VisitElements(root_name_, &document, [this](TzlkDomNode* e) { ProcessElement(e); });
}

void TzlkRttiXmlLoad::SetRoot(TZlkCompositeAbstract* object) {
  // Returning early for the same object keeps a root the loader owns from being deleted and then
  // used.
  if (object == root_) return;
  owned_root_.reset();
  root_ = object;
  pending_ = object;
}

std::unique_ptr<TZlkCompositeAbstract> TzlkRttiXmlLoad::TakeRoot() {
  root_ = nullptr;
  pending_ = nullptr;
  return std::move(owned_root_);
}

void TzlkRttiXmlLoad::ProcessElement(TzlkDomNode* element) {
  TzlkLoadResult r = LoadObject(*element, pending_, "");
  // Cleared before any nested element is read, else a child would be loaded into the same object.
  pending_ = nullptr;
  TZlkCompositeAbstract* obj = r.object;
  // An unknown class ends the element here, with everything below it.
  if (obj == nullptr) return;
  if (root_ == nullptr) {
    root_ = obj;
    owned_root_ = std::move(r.owned);
  }
  // Only an object without an owner is added, and only directly under a list; the root meets an
  // empty stack.
  if (obj->Owner() == nullptr && !stack_.empty() && stack_.back()->IsList()) {
    TZlkCompositeAbstract* list = stack_.back();
    obj->AddTo(list, -1);
    // An item the list took stands last; looking there keeps a long list linear.
    const int count = list->Count();
    // Ownership passes to the list only after it is seen to hold the object; releasing without
    // that would lose it.
    if (r.owned != nullptr && count > 0 && list->GetItem(count - 1) == obj) r.owned.release();
  }
  // An object made here that nothing took (r.owned still set) lives to the end of this call.
  stack_.push_back(obj);
  const int count = RttiDataDictionary().ClassPropertyCount(obj->ClassName());
  for (int k = 1; k <= count; ++k) {
    // LoadObject has already created missing parts through LoadClassProperty, so the property can
    // now be read and its element visited. The dictionary counts k from 1.
    TZlkRttiMetaField* field = RttiDataDictionary().ClassProperty(obj, k);
    if (field == nullptr || !field->IsReadable()) continue;
    auto* value = dynamic_cast<TZlkCompositeAbstract*>(field->Prop().GetObject(*obj));
    if (value == nullptr) continue;
    const std::string name = field->GetName();
    if (value->IsList()) {
      // On top of the stack the list is what ProcessElement adds the items to.
      stack_.push_back(value);
      VisitElements(name, element, [this](TzlkDomNode* e) { ProcessListElement(e); });
      stack_.pop_back();
    } else {
      // The first element of that name fills the existing part; ProcessElement clears pending_ as
      // it takes it.
      pending_ = value;
      VisitElements(name, element, [this](TzlkDomNode* e) { ProcessElement(e); });
      // Without an element of that name the part stays as it is, and must not catch the next
      // element meant for another object.
      pending_ = nullptr;
    }
  }
  stack_.pop_back();
}

void TzlkRttiXmlLoad::ProcessListElement(TzlkDomNode* element) {
  if (!stack_.empty()) {
    // ChildText reads the current node, which VisitElements has set to this element; a child
    // element goes before the attribute.
    std::string context = ChildText("ContextName");
    if (context.empty()) context = element->AttributeValue("ContextName");
    if (!context.empty()) stack_.back()->SetContextName(context);
  }
  VisitChildren(element, [this](TzlkDomNode* e) { ProcessElement(e); });
}

// ---------------------------------------------------------------------------------------------

TzlkLoadResult LoadCompositeFromXml(const zlk::ClassInfo& cls, const std::string& source, int mode,
                                    TZlkCompositeAbstract* target) {
  TzlkRttiXmlLoad loader(cls.Name());
  loader.SetRoot(target);
  if (!loader.Open(source, mode) || loader.Root() == nullptr) return {};
  TzlkLoadResult r;
  // Read before TakeRoot, which clears it; owned stays empty when a target was given.
  r.object = loader.Root();
  r.owned = loader.TakeRoot();
  // Loaded runs after the whole tree is built, so a leaf is not called while its neighbours are
  // still being read.
  r.object->ForEachLeaf([](TZlkCompositeAbstract* leaf) { leaf->Loaded(); });
  return r;
}

}  // namespace zlk
