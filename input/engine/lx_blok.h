// Answer blocks and tests. A block decides whether and how its question is asked: its kind,
// default, allowed answers or ranges and references to tests. A test is defined on one question
// and holds when that question's answer matches one of its values or ranges.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/engine/lx_antw.h"
#include "input/engine/lx_composite_base.h"
#include "input/engine/lx_type_blok.h"

namespace input {

class TVraag;
class TTestVerw;

class TOptie : public TlxVimanoLeaf {
  ZLK_CLASS(TOptie)

 public:
  // Both phases of construction with the question the option belongs to.
  template <class T>
  static std::unique_ptr<T> Make(zlk::TZlkCompositeAbstract* owner, TVraag* vraag) {
    auto made = zlk::NewComposite<T>(owner);
    made->vraag_ = vraag;
    return made;
  }

  TAntwList* LAntw() const { return l_antw_.get(); }
  virtual TVraag* Vraag() const { return vraag_; }
  // Appends the answers made from the two value texts of a network record.
  virtual void AddAntwoorden(const std::string& van, const std::string& tot);
  int32_t GetVraagOID() const;
  void SetVraag(TVraag* vraag);

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 protected:
  // The question's answer made from a definition, appended to LAntw.
  void AppendAntw(const std::string& definition, int column);
  // One range of the two texts, appended to LAntw; none when neither bound could be made.
  TAntwSet* AppendRange(const std::string& van, const std::string& tot);
  // The question of the owner's owner, stored on first use (tests and blocks).
  TVraag* VraagFromOwner() const;

  mutable TVraag* vraag_ = nullptr;  // not owned

 private:
  std::unique_ptr<TAntwList> l_antw_;
  int32_t vraag_oid_ = -1;
};

class TTest : public TOptie {
  ZLK_CLASS(TTest)

 public:
  ~TTest() override;

  TVraag* Vraag() const override { return VraagFromOwner(); }
  // True when a value or range matches the tested question's answer; notes rdVoorwaarde first.
  bool Holds();

  // The references that point at this test; each is unlinked when the test goes first.
  void Register(TTestVerw* verw);
  void Unregister(TTestVerw* verw);

  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;

 private:
  std::vector<TTestVerw*> verwijzingen_;
};

// A test whose values are ranges.
class TTestGetal : public TTest {
  ZLK_CLASS(TTestGetal)

 public:
  void AddAntwoorden(const std::string& van, const std::string& tot) override;
};

// A block's reference to a test. The stream keeps the test's and its question's ids and the
// loop part of the question's code until the reference is linked.
class TTestVerw : public TlxVimanoLeaf {
  ZLK_CLASS(TTestVerw)

 public:
  ~TTestVerw() override;
  static std::unique_ptr<TTestVerw> Make(zlk::TZlkCompositeAbstract* owner, TTest* test);

  TTest* Test() const { return test_; }
  // Links the test (none unlinks); registers with it.
  void SetTest(TTest* test);
  std::string LoopDefine() const;
  void SetLoopDefine(const std::string& v) { loop_define_ = v; }
  int32_t OIDTest() const;
  void SetOIDTest(int32_t v) { SetOID(v); }
  int32_t OIDVraag() const;
  void SetOIDVraag(int32_t v) { oid_vraag_ = v; }
  // Stores the question's id and loop part, and links the test to the question.
  void SetVraag(TVraag* vraag);
  TVraag* GetTestVraag() const;
  // A linked test that holds.
  bool Holds();

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;

 private:
  friend class TTest;
  TTest* test_ = nullptr;  // not owned; cleared by the test when it goes first
  std::string loop_define_;
  int32_t oid_vraag_ = 0;
};

class TTestList : public TlxVimanoList {
  ZLK_CLASS(TTestList)

 public:
  // Test i, from 1.
  TTest* Test(int i) const { return dynamic_cast<TTest*>(GetItem(i - 1)); }
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;
};

class TTestVerwList : public TlxVimanoList {
  ZLK_CLASS(TTestVerwList)

 public:
  TTestVerw* TestVerw(int i) const { return dynamic_cast<TTestVerw*>(GetItem(i)); }
  // Every reference holds; all are asked, as each may note a reason. Empty holds.
  bool AllTrue();
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;
};

class TAntwBlok : public TOptie {
  ZLK_CLASS(TAntwBlok)

 public:
  TVraag* Vraag() const override { return VraagFromOwner(); }
  void AddAntwoorden(const std::string& van, const std::string& tot) override;

  eTypeBlok TypeBlok() const { return type_blok_; }
  void SetTypeBlok(eTypeBlok v) { type_blok_ = v; }
  TAntw* Standaard() const { return standaard_.get(); }
  TTestVerwList* LTestVerw() const { return l_test_verw_.get(); }
  // Takes over a default made for this block.
  void AdoptStandaard(std::unique_ptr<TAntw> value);

  // True when an allowed answer depends on a changed question; every one is asked.
  virtual bool CheckDependencies(uint16_t reason);
  // Keeps a copy of the value.
  virtual void SetStandaard(const TAntw* value);
  // True when there are no allowed answers or one matches the question's answer.
  virtual bool IsAllowed();
  // What automatic mode puts in place of an answer that is not allowed, with its state.
  virtual TAntwAbstract* PickStandaard(uint8_t& state);
  // Applies the block when its tests hold: 1, 2, -2, 106 or 107; -1 when they do not all hold.
  int Evaluate(TAntw* answer);
  // The input-set check of the asking kinds: -1, or 100 + the problem box's result.
  int CheckAsk(bool want_asked, int kind);

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;

 private:
  eTypeBlok type_blok_ = tbOnbekend;
  std::unique_ptr<TAntw> standaard_;
  std::unique_ptr<TTestVerwList> l_test_verw_;
};

// A block of a number question: its allowed values are ranges.
class TAntwBlokGetal : public TAntwBlok {
  ZLK_CLASS(TAntwBlokGetal)

 public:
  void AddAntwoorden(const std::string& van, const std::string& tot) override;
  TAntwAbstract* PickStandaard(uint8_t& state) override;
};

// One item gathered for a repeating group: the source it came from, a copy of its code as it
// was when the item was made, and its number (the slot it stands in).
class TAntwCollected : public TlxVimanoLeaf {
  ZLK_CLASS(TAntwCollected)

 public:
  static std::unique_ptr<TAntwCollected> Make(zlk::TZlkCompositeAbstract* owner,
                                              TAntwCollectie* bron);

  bool Aanwezig() const { return aanwezig_; }
  void SetAanwezig(bool v) { aanwezig_ = v; }
  TAntwCollectie* Bron() const { return bron_; }
  void SetBron(TAntwCollectie* bron) { bron_ = bron; }
  TAntw* CodeKopie() const { return code_kopie_.get(); }
  int32_t Nummer() const { return nummer_; }
  void SetNummer(int32_t v) { nummer_ = v; }
  int GetSortIndex() const override { return nummer_; }
  void SetSortIndex(int v) override { nummer_ = v; }
  // The source's description and code texts; empty without source.
  std::string GetContextName() const override;
  std::string GetCode() const;
  // The source's code against the code copy, letter case ignored.
  bool VergelijkCode(const TAntwCollectie* bron) const;

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;

 private:
  bool aanwezig_ = true;
  std::unique_ptr<TAntw> code_kopie_;
  TAntwCollectie* bron_ = nullptr;  // not owned
  int32_t nummer_ = -1;
};

class TAntwCollectedList : public TlxVimanoList {
  ZLK_CLASS(TAntwCollectedList)

 public:
  TAntwCollected* Item(int i) const { return dynamic_cast<TAntwCollected*>(GetItem(i)); }
  // The item with that number; none when there is none.
  TAntwCollected* ZoekNummer(int32_t n) const;
  void SorteerOpCode();
  void SorteerOpOmschrijving();
};

// The block of a repeating group: its allowed answers are the item sources, which it gathers
// into items each time it is evaluated.
class TAntwBlokCollectie : public TAntwBlok {
  ZLK_CLASS(TAntwBlokCollectie)

 public:
  void AddAntwoorden(const std::string& van, const std::string& tot) override;
  // Gathers the items (Verzamel); false when the block's question is no group.
  bool IsAllowed() override;
  TAntwCollectedList* Items() const { return items_.get(); }

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;

 private:
  bool Verzamel();
  std::unique_ptr<TAntwCollectedList> items_;
};

class TAntwBlokList : public TlxVimanoList {
  ZLK_CLASS(TAntwBlokList)

 public:
  TAntwBlok* Blok(int i) const { return dynamic_cast<TAntwBlok*>(GetItem(i)); }
  // The result of the first block whose tests hold; 0 when none does.
  int Evaluate(TAntw* answer);
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;
};

// "Standaard: <default>  (<allowed answers>)" for the status bar and the editor's hint.
std::string GetHintTekst(const TAntwBlok* blok);
// The allowed answers for the editor's list, each but the first after its own separator.
std::string GetKeuzeTekstBlok(const TAntwBlok* blok);

}  // namespace input
