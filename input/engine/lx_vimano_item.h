// Named items of a question program (pages, questions, the program itself) with their help
// lines, and the item list with its index by code.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "input/engine/lx_composite_base.h"

namespace input {

class TFrmFile;

enum eTypeHelp : uint8_t { thVerplicht = 0, thOpvraagbaar = 1, thOnbekend = 2 };

// One help line; a line of type thVerplicht opens the help by itself.
class THelp : public TlxVimanoLeaf {
  ZLK_CLASS(THelp)

 public:
  eTypeHelp TypeHelp() const { return type_help_; }
  void SetTypeHelp(eTypeHelp v) { type_help_ = v; }
  const std::string& Tekst() const { return tekst_; }
  void SetTekst(const std::string& v) { tekst_ = v; }

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;

 private:
  eTypeHelp type_help_ = thOpvraagbaar;
  std::string tekst_;
};

class THelpList : public TlxVimanoList {
  ZLK_CLASS(THelpList)

 public:
  // Help line i, from 1; none outside the list.
  THelp* Help(int i) const;
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;
};

class TlxVimanoItemBase : public TlxVimanoLeaf {
  ZLK_CLASS(TlxVimanoItemBase)

 public:
  THelpList* LHelp() const { return l_help_.get(); }
  // Replaces the help list by a new, empty one.
  THelpList* NewHelpList();
  const std::string& Naam() const { return naam_; }
  void SetNaam(const std::string& v) { naam_ = v; }
  int32_t HelpStart() const { return help_start_; }
  void SetHelpStart(int32_t v) { help_start_ = v; }
  // The item's "M:" line (an input mask or a number of decimals).
  const std::string& MTekst() const { return m_tekst_; }
  void SetMTekst(const std::string& v) { m_tekst_ = v; }

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 private:
  std::unique_ptr<THelpList> l_help_;
  std::string naam_;
  int32_t help_start_ = 0;
  std::string m_tekst_;
};

class TlxVimanoItem : public TlxVimanoItemBase {
  ZLK_CLASS(TlxVimanoItem)

 public:
  const std::string& Tekst() const { return tekst_; }
  // An empty text is stored as no text.
  virtual void SetTekst(const std::string& v) { tekst_ = v; }

  // Fills the item from a 71-byte item record: code, help start and text.
  virtual void InitFromRecord(std::string_view record);

  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 protected:
  std::string tekst_;
};

// A list of items with an index by code: the code less trailing blanks and NULs, letter case
// ignored. A code entered twice keeps the first item.
class TlxVimanoItemList : public TlxVimanoList {
  ZLK_CLASS(TlxVimanoItemList)

 public:
  void IndexItem(TlxVimanoItemBase* item);
  void ClearIndex() { index_.clear(); }
  TlxVimanoItemBase* FindIndexed(std::string_view code) const;
  int IndexCount() const { return static_cast<int>(index_.size()); }

  void RemoveChild(zlk::TZlkCompositeAbstract* child) override;
  void Delete(int index, bool keep) override;

 private:
  void Unindex(const zlk::TZlkCompositeAbstract* child);
  struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::map<std::string, TlxVimanoItemBase*, NoCase> index_;
};

// The item of that code (less trailing blanks and NULs) in the list's index; none when absent.
TlxVimanoItemBase* ZoekOpNaam(const TlxVimanoItemList* list, std::string_view code);
// Item i, from 1; none outside the list.
TlxVimanoItemBase* ItemNr(const TlxVimanoItemList* list, int i);

// An item with help (help start above 0) gets a new help list of the records from the file's
// current position up to the one before |next_help_start|: "M:" records set its "M:" text, the
// others become help lines. A record that cannot be read ends the list.
void LeesHelp(TlxVimanoItemBase* item, TFrmFile& file, int32_t next_help_start);
// LeesHelp for every item of the list but the last (the end mark), each up to the next item's
// help start.
void LeesAlleHelp(const TlxVimanoItemList* list, TFrmFile& file);

}  // namespace input
