// The question program: the root of the tree, with its pages and its own question list, and the
// two visitors that finish a program read from a stream or XML: one expands the repeating
// groups, the other links again what the stream holds only as object ids.
#pragma once

#include <memory>
#include <string>

#include "input/engine/lx_composite_base.h"
#include "input/engine/lx_vimano_item.h"
#include "input/engine/lx_vraag_list.h"

class TVraag;
class TVraagCollectie;

class TProgramma : public TlxVimanoItemBase {
  ZLK_CLASS(TProgramma)

 public:
  ~TProgramma() override;

  TPaginaList* LPagina() const { return l_pagina_.get(); }
  TVraagList* VraagList() const { return vraag_list_.get(); }

  // After a stream or XML load: expands the repeating groups, then links the references.
  void Loaded() override;

  void InitFields() override;
  void CopyFrom(const TPersistent* source, bool deep) override;
  bool IsEqual(const TZlkCompositeAbstract* other) const override;
  void AcceptVisitor(TZlkCompositeVisitorAbstract* visitor) override;

 private:
  std::unique_ptr<TPaginaList> l_pagina_;
  std::unique_ptr<TVraagList> vraag_list_;
};

// Copies the template questions of each repeating group into the list that holds the group,
// once per count, shifting object ids and loop references of the copies.
class TlxVisitorVimanoCollectie : public TlxVisitorVimanoAbstract {
  ZLK_CLASS(TlxVisitorVimanoCollectie)

 public:
  TlxVisitorVimanoCollectie() : TlxVisitorVimanoAbstract(false) {}

  void VisitVraagCollectie(TZlkCompositeAbstract* c) override;
  void VisitVraag(TZlkCompositeAbstract* c) override;
  void VisitAntwAlphaVerw(TZlkCompositeAbstract* c) override { ShiftVerw(c); }
  void VisitAntwDateVerw(TZlkCompositeAbstract* c) override { ShiftVerw(c); }
  void VisitAntwDayVerw(TZlkCompositeAbstract* c) override { ShiftVerw(c); }
  void VisitAntwFloatVerw(TZlkCompositeAbstract* c) override { ShiftVerw(c); }
  void VisitAntwIntegerVerw(TZlkCompositeAbstract* c) override { ShiftVerw(c); }
  void VisitAntwTimeVerw(TZlkCompositeAbstract* c) override { ShiftVerw(c); }
  void VisitTestVerw(TZlkCompositeAbstract* c) override;

  // Every loop variable in the text replaced: digits right before it and the variable become
  // their number plus the offset; the variable alone becomes the loop value.
  std::string VervangLusVariabele(const std::string& text) const;

 protected:
  bool Expanding() const { return collectie_ != nullptr; }
  int32_t Offset() const { return offset_; }

 private:
  void ShiftVerw(TZlkCompositeAbstract* c);

  TVraagCollectie* collectie_ = nullptr;
  std::string lus_index_;
  std::string lus_variabele_;
  int32_t offset_ = -1;
  TVraagList* lijst_ = nullptr;
};

// Rebuilds the program's question list, the name indexes and first-question numbers, and links
// references, blocks, tests and test references by their stored ids.
class TlxVisitorVimanoReference : public TlxVisitorVimanoAbstract {
  ZLK_CLASS(TlxVisitorVimanoReference)

 public:
  TlxVisitorVimanoReference() : TlxVisitorVimanoAbstract(false) {}

  void VisitProgramma(TZlkCompositeAbstract* c) override;
  void VisitPaginaList(TZlkCompositeAbstract* c) override;
  void VisitPagina(TZlkCompositeAbstract* c) override;
  void VisitVraag(TZlkCompositeAbstract* c) override;
  void VisitVraagCollectie(TZlkCompositeAbstract* c) override { VisitVraag(c); }
  void VisitAntwAlphaVerw(TZlkCompositeAbstract* c) override { LinkVerw(c); }
  void VisitAntwDateVerw(TZlkCompositeAbstract* c) override { LinkVerw(c); }
  void VisitAntwDayVerw(TZlkCompositeAbstract* c) override { LinkVerw(c); }
  void VisitAntwFloatVerw(TZlkCompositeAbstract* c) override { LinkVerw(c); }
  void VisitAntwIntegerVerw(TZlkCompositeAbstract* c) override { LinkVerw(c); }
  void VisitAntwTimeVerw(TZlkCompositeAbstract* c) override { LinkVerw(c); }
  void VisitAntwBlok(TZlkCompositeAbstract* c) override;
  void VisitTest(TZlkCompositeAbstract* c) override;
  void VisitTestVerw(TZlkCompositeAbstract* c) override;

 protected:
  TProgramma* Programma() const { return programma_; }
  // The question with object id n: the program question list's n-th question.
  TVraag* VraagOID(int32_t n) const;

 private:
  void LinkVerw(TZlkCompositeAbstract* c);

  TProgramma* programma_ = nullptr;
};
