/*
 * Builds the class records of the question model's base classes and lets its elements recognise a
 * model visitor. Each record names its parent's, and IsVisitorFor asks the visitor's record
 * whether it descends from TlxVisitorVimanoAbstract, so a new visitor subclass needs no change
 * here.
 */
#include "input/engine/lx_composite_base.h"

using zlk::TZlkCompositeLeaf;
using zlk::TZlkCompositeList;
using zlk::TZlkCompositeVisitorAbstract;

namespace input {

const zlk::ClassInfo& TlxCompositeLeaf::StaticClass() {
  // Built once, on the first call. OID is published through its getter and setter, so reading a
  // stored object goes through SetOID.
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TlxCompositeLeaf>("TlxCompositeLeaf", &TZlkCompositeLeaf::StaticClass())
          .Integer("OID", &TlxCompositeLeaf::GetOID, &TlxCompositeLeaf::SetOID));
  return info;
}

const zlk::ClassInfo& TlxCompositeList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TlxCompositeList>("TlxCompositeList", &TZlkCompositeList::StaticClass()));
  return info;
}

const zlk::ClassInfo& TlxVimanoLeaf::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TlxVimanoLeaf>("TlxVimanoLeaf", &TlxCompositeLeaf::StaticClass()));
  return info;
}

// A null visitor is answered with false before it is dereferenced.
bool TlxVimanoLeaf::IsVisitorFor(TZlkCompositeVisitorAbstract* visitor) const {
  // By the class record: every model element asks this of every visitor it meets.
  return visitor != nullptr && visitor->InheritsFrom(TlxVisitorVimanoAbstract::StaticClass());
}

const zlk::ClassInfo& TlxVimanoList::StaticClass() {
  static const zlk::ClassInfo info(
      zlk::ClassBuilder<TlxVimanoList>("TlxVimanoList", &TlxCompositeList::StaticClass()));
  return info;
}

bool TlxVimanoList::IsVisitorFor(TZlkCompositeVisitorAbstract* visitor) const {
  // By the class record: every model element asks this of every visitor it meets.
  return visitor != nullptr && visitor->InheritsFrom(TlxVisitorVimanoAbstract::StaticClass());
}

const zlk::ClassInfo& TlxVisitorVimanoAbstract::StaticClass() {
  // This record is the one both IsVisitorFor methods test against, so a model visitor must have it
  // among its ancestors.
  static const zlk::ClassInfo info(zlk::ClassBuilder<TlxVisitorVimanoAbstract>(
      "TlxVisitorVimanoAbstract", &TZlkCompositeVisitorAbstract::StaticClass()));
  return info;
}

}  // namespace input
