// The question program: the root of the tree, with its pages and its own question list, and the
// two visitors that finish a program read from a stream or XML: one expands the repeating
// groups, the other links again what the stream holds only as object ids.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "input/engine/lx_composite_base.h"
#include "input/engine/lx_vimano_item.h"
#include "input/engine/lx_vraag_list.h"

namespace input {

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

  // The form of a question program file by its extension, without regard to case: ".XML" the
  // XML form, ".DMP" the stream with named properties, ".WGX" the stream in property order; any
  // other extension names the question-definition file of the pair of record files.
  enum class TVorm { kXml, kDmp, kWgx, kRecordBestanden };
  static TVorm VormVan(const std::string& vragen);
  // Loads the program in the form of its file; netwerk is the network file of the record form.
  // The stream forms are read from the name with ".dmp" or ".wgx", found without regard to case;
  // a damaged one raises rtl::EReadError naming the file, and the position when known. A file
  // that holds no program raises too; the loaders' own exceptions pass on.
  static std::unique_ptr<TProgramma> Laad(const std::string& vragen, const std::string& netwerk);
  // Whether the program's alternatives page becomes buttons: not for a program from XML.
  static bool MaaktAlternatieven(const std::string& vragen) {
    return VormVan(vragen) != TVorm::kXml;
  }

  // Called with the text of each question of page "ALT" whose code holds no point.
  using AltCallback = std::function<void(const std::string& tekst)>;
  // Loads the program from its pair of record files: pages, questions, the program record, all
  // help, then the network. The number of records read before the help. The number separators
  // are '.' and ',' meanwhile. Files that cannot be opened raise rtl::EFileError; damaged
  // files rtl::Exception naming the file and the record.
  int LeesTekstProgramma(const std::string& vraag_bestand, const std::string& netwerk_bestand,
                         const AltCallback& alt_callback = {});
  // Page i gets object id i and enters the name index; its questions (from its first-question
  // number up to the next page's less one; the end mark only its own) get their positions as
  // object ids and join the page's list. A number outside the question list raises.
  void KoppelPaginas(const AltCallback& alt_callback, const std::string& bestand = {});

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;

 private:
  // The records between the questions and the first page's help: the program's name, then
  // its help lines. R is the number of records read; the new R.
  int LeesProgrammaRecord(TFrmFile& file, int r);

  std::unique_ptr<TPaginaList> l_pagina_;
  std::unique_ptr<TVraagList> vraag_list_;
};

// Copies the template questions of each repeating group into the list that holds the group,
// once per count, shifting object ids and loop references of the copies.
class TlxVisitorVimanoCollectie : public TlxVisitorVimanoAbstract {
  ZLK_CLASS(TlxVisitorVimanoCollectie)

 public:
  TlxVisitorVimanoCollectie() : TlxVisitorVimanoAbstract(false) {}

  void VisitVraagCollectie(zlk::TZlkCompositeAbstract* c) override;
  void VisitVraag(zlk::TZlkCompositeAbstract* c) override;
  void VisitAntwAlphaVerw(zlk::TZlkCompositeAbstract* c) override { ShiftVerw(c); }
  void VisitAntwDateVerw(zlk::TZlkCompositeAbstract* c) override { ShiftVerw(c); }
  void VisitAntwDayVerw(zlk::TZlkCompositeAbstract* c) override { ShiftVerw(c); }
  void VisitAntwFloatVerw(zlk::TZlkCompositeAbstract* c) override { ShiftVerw(c); }
  void VisitAntwIntegerVerw(zlk::TZlkCompositeAbstract* c) override { ShiftVerw(c); }
  void VisitAntwTimeVerw(zlk::TZlkCompositeAbstract* c) override { ShiftVerw(c); }
  void VisitTestVerw(zlk::TZlkCompositeAbstract* c) override;
  void VisitDbQuery(zlk::TZlkCompositeAbstract* c) override { ShiftOpdracht(c); }
  void VisitDbTable(zlk::TZlkCompositeAbstract* c) override { ShiftOpdracht(c); }
  void VisitReken(zlk::TZlkCompositeAbstract* c) override { ShiftOpdracht(c); }

  // Every loop variable in the text replaced: digits right before it and the variable become
  // their number plus the offset; the variable alone becomes the loop value.
  std::string VervangLusVariabele(const std::string& text) const;

 protected:
  bool Expanding() const { return collectie_ != nullptr; }
  int32_t Offset() const { return offset_; }

 private:
  void ShiftVerw(zlk::TZlkCompositeAbstract* c);
  // The command text with its loop variables replaced (parsed later, when linking).
  void ShiftOpdracht(zlk::TZlkCompositeAbstract* c);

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

  void VisitProgramma(zlk::TZlkCompositeAbstract* c) override;
  void VisitPaginaList(zlk::TZlkCompositeAbstract* c) override;
  void VisitPagina(zlk::TZlkCompositeAbstract* c) override;
  void VisitVraag(zlk::TZlkCompositeAbstract* c) override;
  void VisitVraagCollectie(zlk::TZlkCompositeAbstract* c) override { VisitVraag(c); }
  void VisitAntwAlphaVerw(zlk::TZlkCompositeAbstract* c) override { LinkVerw(c); }
  void VisitAntwDateVerw(zlk::TZlkCompositeAbstract* c) override { LinkVerw(c); }
  void VisitAntwDayVerw(zlk::TZlkCompositeAbstract* c) override { LinkVerw(c); }
  void VisitAntwFloatVerw(zlk::TZlkCompositeAbstract* c) override { LinkVerw(c); }
  void VisitAntwIntegerVerw(zlk::TZlkCompositeAbstract* c) override { LinkVerw(c); }
  void VisitAntwTimeVerw(zlk::TZlkCompositeAbstract* c) override { LinkVerw(c); }
  void VisitAntwBlok(zlk::TZlkCompositeAbstract* c) override;
  void VisitTest(zlk::TZlkCompositeAbstract* c) override;
  void VisitTestVerw(zlk::TZlkCompositeAbstract* c) override;
  void VisitDbQuery(zlk::TZlkCompositeAbstract* c) override { ParseOpdracht(c); }
  void VisitDbTable(zlk::TZlkCompositeAbstract* c) override { ParseOpdracht(c); }
  void VisitReken(zlk::TZlkCompositeAbstract* c) override { ParseOpdracht(c); }
  void VisitAntwAlphaDbVerw(zlk::TZlkCompositeAbstract* c) override { LinkDbVerw(c, 'A'); }
  void VisitAntwFloatDbVerw(zlk::TZlkCompositeAbstract* c) override { LinkDbVerw(c, 'F'); }
  void VisitAntwIntegerDbVerw(zlk::TZlkCompositeAbstract* c) override { LinkDbVerw(c, 'I'); }

 protected:
  TProgramma* Programma() const { return programma_; }
  // The question with object id n: the program question list's n-th question.
  TVraag* VraagOID(int32_t n) const;

 private:
  void LinkVerw(zlk::TZlkCompositeAbstract* c);
  // The command works on the program's question list; its operands are built again.
  void ParseOpdracht(zlk::TZlkCompositeAbstract* c);
  // A lookup reference shares the lookup of its range minimum or its block's first answer.
  void LinkDbVerw(zlk::TZlkCompositeAbstract* c, char family);

  TProgramma* programma_ = nullptr;
};

}  // namespace input
