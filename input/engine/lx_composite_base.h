// The composite bases of the question model and the visitor that every model class accepts.
//
// TlxCompositeLeaf re-publishes OID with storing switched on, so that ids of 0 are written too;
// equality in the model never looks at object ids. TlxVimanoLeaf/List take a model visitor
// through their own AcceptVisitor and any other visitor the generic way.
#pragma once

#include "base/framework/zlk_composite.h"

class TlxCompositeLeaf : public TZlkCompositeLeaf {
  ZLK_CLASS(TlxCompositeLeaf)

 public:
  bool IgnoresOIDInEquality() const override { return true; }
};

class TlxCompositeList : public TZlkCompositeList {
  ZLK_CLASS(TlxCompositeList)
};

class TlxVimanoLeaf : public TlxCompositeLeaf {
  ZLK_CLASS(TlxVimanoLeaf)

 public:
  bool IsVisitorFor(TZlkCompositeVisitorAbstract* visitor) const override;
};

class TlxVimanoList : public TlxCompositeList {
  ZLK_CLASS(TlxVimanoList)

 public:
  bool IsVisitorFor(TZlkCompositeVisitorAbstract* visitor) const override;
};

// One visit operation per model class; each does what VisitLeaf does unless overridden. The
// argument is the visited object, of the class the operation names.
class TlxVisitorVimanoAbstract : public TZlkCompositeVisitorAbstract {
  ZLK_CLASS(TlxVisitorVimanoAbstract)

 public:
  using TZlkCompositeVisitorAbstract::TZlkCompositeVisitorAbstract;

  virtual void VisitAntwAlphaDbVerw(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwAlphaVerw(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwBlok(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwBlokList(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwDateVerw(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwDayVerw(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwFloatVerw(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwFloatDbVerw(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwIntegerVerw(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwIntegerDbVerw(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitAntwTimeVerw(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitDbQuery(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitDbTable(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitHelp(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitHelpList(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitPagina(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitPaginaList(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitProgramma(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitReken(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitTest(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitTestList(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitTestVerw(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitTestVerwList(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitVraag(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitVraagCollectie(TZlkCompositeAbstract* c) { VisitLeaf(c); }
  virtual void VisitVraagList(TZlkCompositeAbstract* c) { VisitLeaf(c); }
};
