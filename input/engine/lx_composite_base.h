// The composite bases of the question model and the visitor that every model class accepts.
//
// TlxCompositeLeaf re-publishes OID with storing switched on, so that ids of 0 are written too;
// equality in the model never looks at object ids. TlxVimanoLeaf/List take a model visitor
// through their own AcceptVisitor and any other visitor the generic way.
#pragma once

#include "base/framework/zlk_composite.h"

namespace input {

class TlxCompositeLeaf : public zlk::TZlkCompositeLeaf {
  ZLK_CLASS(TlxCompositeLeaf)

 public:
  bool IgnoresOIDInEquality() const override { return true; }
};

class TlxCompositeList : public zlk::TZlkCompositeList {
  ZLK_CLASS(TlxCompositeList)
};

class TlxVimanoLeaf : public TlxCompositeLeaf {
  ZLK_CLASS(TlxVimanoLeaf)

 public:
  bool IsVisitorFor(zlk::TZlkCompositeVisitorAbstract* visitor) const override;
};

class TlxVimanoList : public TlxCompositeList {
  ZLK_CLASS(TlxVimanoList)

 public:
  bool IsVisitorFor(zlk::TZlkCompositeVisitorAbstract* visitor) const override;
};

// One visit operation per model class; each does what VisitLeaf does unless overridden. The
// argument is the visited object, of the class the operation names.
class TlxVisitorVimanoAbstract : public zlk::TZlkCompositeVisitorAbstract {
  ZLK_CLASS(TlxVisitorVimanoAbstract)

 public:
  using zlk::TZlkCompositeVisitorAbstract::TZlkCompositeVisitorAbstract;

  virtual void VisitAntwAlphaDbVerw(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwAlphaVerw(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwBlok(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwBlokList(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwDateVerw(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwDayVerw(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwFloatVerw(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwFloatDbVerw(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwIntegerVerw(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwIntegerDbVerw(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwTimeVerw(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitDbQuery(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitDbTable(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitHelp(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitHelpList(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitPagina(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitPaginaList(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitProgramma(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitReken(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitTest(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitTestList(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitTestVerw(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitTestVerwList(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitVraag(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitVraagCollectie(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitVraagList(zlk::TZlkCompositeAbstract* c) { VisitLeaf(c); }
};

}  // namespace input
