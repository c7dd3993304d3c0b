// Answer values: what a question holds, what an answer block offers or tests against, and the
// bounds of an allowed range. Each answer parses itself from text, shows itself in the grid, in
// hints and in the editor's list, writes itself to input sets, stands as an SQL parameter and
// compares itself with another answer (the sign of the other against itself: -1 when the other
// is smaller). The reference answers take their value from another question.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/rtl/datetime.h"
#include "base/rtl/errors.h"
#include "input/engine/lx_composite_base.h"

namespace input {

class TVraag;

// A comparison between answers of different families, as the class library's "as" raises it.
class EInvalidCast : public rtl::Exception {
 public:
  EInvalidCast() : rtl::Exception("Invalid class typecast") {}
};

// Reason bits of a question's evaluation.
enum : uint16_t {
  rdStandaard = 0x0001,
  rdMogelijkheden = 0x0002,
  rdBuitenMogelijkheden = 0x0004,
  rdVoorwaarde = 0x0008,
  rdVerwijzing = 0x0010,
  rdNietEerderGesteld = 0x0020,
  rdNuDisplay = 0x0040,
  rdNuOnderdrukt = 0x0080,
  rdNuNietGesteld = 0x0100,
  rdGeenBlok = 0x0200,
  rdOpzoeken = 0x0400,
  rdBerekening = 0x0800,
};

class TAntwAbstract : public TlxVimanoLeaf {
  ZLK_CLASS(TAntwAbstract)

 public:
  // True when a question this answer depends on changed (references tell the question list).
  virtual bool CheckDependencies(uint16_t reason);
  virtual std::string GetStrAntw() const { return {}; }
  virtual void SetStrAntw(const std::string&) {}
  virtual std::string HintText() const { return {}; }
  virtual std::string EditorListText() const { return {}; }
  virtual std::string ListSeparator() const { return "\r\n"; }
  virtual int Compare(const TAntwAbstract* other) const;

  std::string StrAntw() const { return GetStrAntw(); }
  static std::string DisplayListSeparator() { return ", "; }
};

class TAntw : public TAntwAbstract {
  ZLK_CLASS(TAntw)

 public:
  std::string HintText() const override { return DisplayText(); }
  std::string EditorListText() const override { return StrAntw(); }
  virtual std::string DisplayText() const { return StrAntw(); }
  virtual std::string FileText() const { return StrAntw(); }
  virtual std::string SqlText() const { return StrAntw(); }
  virtual bool IsVerw() const { return false; }
  virtual TVraag* VerwVraag() const { return nullptr; }
  virtual void SetVerwVraag(TVraag*) {}
};

class TAntwAlpha : public TAntw {
  ZLK_CLASS(TAntwAlpha)

 public:
  static std::unique_ptr<TAntwAlpha> Make(zlk::TZlkCompositeAbstract* owner,
                                          const std::string& text);

  std::string GetStrAntw() const override { return Value(); }
  // A non-empty text replaces the value, less trailing blanks and NULs.
  void SetStrAntw(const std::string& text) override;
  int Compare(const TAntwAbstract* other) const override;
  std::string SqlText() const override;
  virtual std::string Value() const { return text_; }
  virtual bool IsMulti() const { return false; }
  // Empties the value (an empty SetStrAntw leaves it as it is).
  void ClearText() { text_.clear(); }

  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 protected:
  mutable std::string text_;  // bound answers keep their last result here
};

// The answer of a data-file-name question.
class TAntwData : public TAntwAlpha {
  ZLK_CLASS(TAntwData)
};

class TAntwGetal : public TAntw {
  ZLK_CLASS(TAntwGetal)

 public:
  virtual long double Value() const { return value_; }
  void SetValue(long double v) { value_ = v; }

  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 protected:
  mutable long double value_ = 0;
};

class TAntwFloat : public TAntwGetal {
  ZLK_CLASS(TAntwFloat)

 public:
  static std::unique_ptr<TAntwFloat> Make(zlk::TZlkCompositeAbstract* owner,
                                          const std::string& text);

  std::string GetStrAntw() const override;
  // Trimmed both sides; a non-empty text sets the value (0 when it is no number).
  void SetStrAntw(const std::string& text) override;
  int Compare(const TAntwAbstract* other) const override;
};

// Whole days since 30-12-1899; the fraction is the time of day.
class TAntwDate : public TAntwFloat {
  ZLK_CLASS(TAntwDate)

 public:
  static std::unique_ptr<TAntwDate> Make(zlk::TZlkCompositeAbstract* owner,
                                         const std::string& text);
  static std::unique_ptr<TAntwDate> CreateFromDate(zlk::TZlkCompositeAbstract* owner,
                                                   rtl::TDateTime date);

  std::string DisplayText() const override;
  // Empty: today; without the date separator: ddmmyyyy; a text that is no date: today.
  virtual rtl::TDateTime ParseDate(const std::string& text) const;
  virtual int AgeInYears() const;
  virtual rtl::TDateTime GetDate() const { return static_cast<rtl::TDateTime>(Value()); }
  virtual void SetDate(rtl::TDateTime date) { value_ = date; }
};

class TAntwInteger : public TAntwGetal {
  ZLK_CLASS(TAntwInteger)

 public:
  static std::unique_ptr<TAntwInteger> Make(zlk::TZlkCompositeAbstract* owner,
                                            const std::string& text);

  std::string GetStrAntw() const override;
  // Trimmed both sides; a non-empty text sets the value (ReadWhole; 0 when it is no integer).
  void SetStrAntw(const std::string& text) override;
  int Compare(const TAntwAbstract* other) const override;
  // Value rounded to the nearest integer.
  virtual int IntValue() const;
  void SetIntValue(int n) { value_ = n; }

  // A whole number as an answer holds it: decimal digits with an optional sign, nothing else
  // ("0x10" is no number). A number of any length beyond the integer's range is brought to the
  // nearest end of that range, so that a range's nearest bound can take its place;
  // `beyond` (when given) says whether that happened. None when the text is no whole number.
  static std::optional<int> ReadWhole(std::string_view text, bool* beyond = nullptr);
};

// Day number within the year, 1 = 1 January.
class TAntwDay : public TAntwInteger {
  ZLK_CLASS(TAntwDay)

 public:
  static std::unique_ptr<TAntwDay> Make(zlk::TZlkCompositeAbstract* owner, const std::string& text);

  std::string DisplayText() const override;
  // "ddmm" in a year without 29 February; empty or impossible: 0.
  virtual int ParseDay(const std::string& text) const;
};

// Minutes since midnight.
class TAntwTime : public TAntwInteger {
  ZLK_CLASS(TAntwTime)

 public:
  static std::unique_ptr<TAntwTime> Make(zlk::TZlkCompositeAbstract* owner,
                                         const std::string& text);

  std::string DisplayText() const override;
  // "h:mm" or "hhmm"; empty or no time: 0.
  virtual int ParseTime(const std::string& text) const;
  virtual int GetMinutes() const { return IntValue(); }
  virtual void SetMinutes(int n) { value_ = n; }
};

class TAntwLang : public TAntw {
  ZLK_CLASS(TAntwLang)

 public:
  static std::unique_ptr<TAntwLang> Make(zlk::TZlkCompositeAbstract* owner,
                                         const std::string& text);

  std::string GetStrAntw() const override { return text_; }
  void SetStrAntw(const std::string& text) override;
  int Compare(const TAntwAbstract* other) const override;
  std::string SqlText() const override { return "\"" + text_ + "\""; }

  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 private:
  std::string text_;
};

// A reference to another question's answer with its page and code, as an input-set line holds it.
class TAntwVerwijs : public TAntw {
  ZLK_CLASS(TAntwVerwijs)

 public:
  static std::unique_ptr<TAntwVerwijs> Make(zlk::TZlkCompositeAbstract* owner,
                                            const std::string& text);

  std::string GetStrAntw() const override;
  // Tab form "page TAB code TAB value" or fixed columns (8, 8 and 8 characters).
  void SetStrAntw(const std::string& text) override;
  int Compare(const TAntwAbstract* other) const override;

  TAntw* AntwVerwijs() const { return antw_verwijs_.get(); }
  void SetAntwVerwijs(const TAntw* value);
  // Takes over an inner answer made for the referenced question.
  void AdoptAntwVerwijs(std::unique_ptr<TAntw> value);
  const std::string& Verwijzing() const { return verwijzing_; }
  // Empties the reference and a text inner answer.
  void Clear();

  void InitFields() override;
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 private:
  std::unique_ptr<TAntw> antw_verwijs_;
  std::string verwijzing_;
};

// An operator token of a calculation.
class TRsOperator : public TAntw {
  ZLK_CLASS(TRsOperator)

 public:
  static std::unique_ptr<TRsOperator> Make(zlk::TZlkCompositeAbstract* owner,
                                           const std::string& text);

  char RsOperator() const { return operator_; }
  void SetRsOperator(char c) { operator_ = c; }

  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 private:
  char operator_ = ' ';
};

// A numeric range; both bounds inclusive. A missing bound takes the other one; reversed bounds
// are used in order without moving the stored objects.
class TAntwSet : public TAntwAbstract {
  ZLK_CLASS(TAntwSet)

 public:
  bool CheckDependencies(uint16_t reason) override;
  std::string GetStrAntw() const override { return HintText(); }
  std::string HintText() const override;
  std::string EditorListText() const override;
  std::string ListSeparator() const override { return "|"; }
  int Compare(const TAntwAbstract* other) const override;

  TAntwGetal* Minimum() const { return minimum_.get(); }
  TAntwGetal* Maximum() const { return maximum_.get(); }
  void SetMinimum(const TAntwGetal* value);
  void SetMaximum(const TAntwGetal* value);
  void AdoptMinimum(std::unique_ptr<TAntwGetal> value);
  void AdoptMaximum(std::unique_ptr<TAntwGetal> value);
  // The lower and the upper bound in order (either may be none only when both are).
  TAntwGetal* Lower() const;
  TAntwGetal* Upper() const;

  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 private:
  bool Reversed() const;
  std::unique_ptr<TAntwGetal> minimum_;
  std::unique_ptr<TAntwGetal> maximum_;
};

// One source of a repeating group: the answers that give an item's code and description.
class TAntwCollectie : public TAntwAbstract {
  ZLK_CLASS(TAntwCollectie)

 public:
  TAntw* AntwVerwCode() const { return code_.get(); }
  TAntw* AntwVerwOmschr() const { return omschr_.get(); }
  void SetAntwVerwCode(const TAntw* value);
  void SetAntwVerwOmschr(const TAntw* value);
  void AdoptAntwVerwCode(std::unique_ptr<TAntw> value);
  void AdoptAntwVerwOmschr(std::unique_ptr<TAntw> value);

  void CopyFrom(const zlk::TPersistent* source, bool deep) override;
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

 private:
  std::unique_ptr<TAntw> code_;
  std::unique_ptr<TAntw> omschr_;
};

// --- Reference answers: the value of another question's answer.

// The link every reference answer keeps: the question, and for a program read from a stream the
// stored id and loop part until the question is linked.
struct VerwLink {
  TVraag* vraag = nullptr;
  std::string loop_define;
  int32_t oid_vraag = -1;

  void Set(TVraag* q);
  std::string LoopDefine() const;
  int32_t OIDVraag() const;
  bool CheckDependencies(uint16_t reason) const;
  bool operator==(const VerwLink& other) const;
};

#define LX_VERW_MEMBERS                                                                        \
 public:                                                                                       \
  bool CheckDependencies(uint16_t reason) override { return link_.CheckDependencies(reason); } \
  bool IsVerw() const override { return true; }                                                \
  TVraag* VerwVraag() const override { return link_.vraag; }                                   \
  void SetVerwVraag(TVraag* q) override { link_.Set(q); }                                      \
  std::string LoopDefine() const { return link_.LoopDefine(); }                                \
  void SetLoopDefine(const std::string& v) { link_.loop_define = v; }                          \
  int32_t OIDVraag() const { return link_.OIDVraag(); }                                        \
  void SetOIDVraag(int32_t v) { link_.oid_vraag = v; }                                         \
  void InitFields() override;                                                                  \
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;                           \
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;                        \
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override;                     \
                                                                                               \
 private:                                                                                      \
  VerwLink link_;

class TAntwAlphaVerw : public TAntwAlpha {
  ZLK_CLASS(TAntwAlphaVerw)
  LX_VERW_MEMBERS

 public:
  static std::unique_ptr<TAntwAlphaVerw> Make(zlk::TZlkCompositeAbstract* owner, TVraag* vraag);
  std::string Value() const override;
};

class TAntwFloatVerw : public TAntwFloat {
  ZLK_CLASS(TAntwFloatVerw)
  LX_VERW_MEMBERS

 public:
  static std::unique_ptr<TAntwFloatVerw> Make(zlk::TZlkCompositeAbstract* owner, TVraag* vraag);
  long double Value() const override;
};

class TAntwDateVerw : public TAntwDate {
  ZLK_CLASS(TAntwDateVerw)
  LX_VERW_MEMBERS

 public:
  static std::unique_ptr<TAntwDateVerw> Make(zlk::TZlkCompositeAbstract* owner, TVraag* vraag);
  long double Value() const override { return GetDate(); }
  rtl::TDateTime GetDate() const override;
};

class TAntwIntegerVerw : public TAntwInteger {
  ZLK_CLASS(TAntwIntegerVerw)
  LX_VERW_MEMBERS

 public:
  static std::unique_ptr<TAntwIntegerVerw> Make(zlk::TZlkCompositeAbstract* owner, TVraag* vraag);
  long double Value() const override;
};

// Every read gives the referenced day, also Value.
class TAntwDayVerw : public TAntwDay {
  ZLK_CLASS(TAntwDayVerw)
  LX_VERW_MEMBERS

 public:
  static std::unique_ptr<TAntwDayVerw> Make(zlk::TZlkCompositeAbstract* owner, TVraag* vraag);
  long double Value() const override;
};

// Every read gives the referenced time, also Value, IntValue, StrAntw and DisplayText.
class TAntwTimeVerw : public TAntwTime {
  ZLK_CLASS(TAntwTimeVerw)
  LX_VERW_MEMBERS

 public:
  static std::unique_ptr<TAntwTimeVerw> Make(zlk::TZlkCompositeAbstract* owner, TVraag* vraag);
  long double Value() const override;
};

#undef LX_VERW_MEMBERS

// A list of answers and ranges (a question's allowed values, a block's, a test's).
class TAntwList : public TlxVimanoList {
  ZLK_CLASS(TAntwList)

 public:
  // Items from 0; none when the item is of another class.
  TAntwAbstract* GetAntwAbstract(int i) const;
  TAntw* GetAntw(int i) const;
  TAntwSet* GetAntwSet(int i) const;
  TAntwDate* GetAntwDate(int i) const;
  TAntwDayVerw* GetAntwDayVerw(int i) const;
  TAntwTimeVerw* GetAntwTimeVerw(int i) const;
  TAntwGetal* GetAntwGetal(int i) const;
  TAntwCollectie* GetAntwCollectie(int i) const;
  // Asks every item, also after one said true.
  bool CheckDependencies(uint16_t reason) const;
};

// True when the source's code answer is a reference whose question is set and neither new nor
// not asked.
bool CollectieSourceActive(const TAntwCollectie* collectie);

// The box about a problem in an input set: kind 1 missing, 2 not expected (results exchanged:
// Yes gives 7, No 6), 3 unknown page code, 4 unknown question number. Clears the attention bits
// 0x0B afterwards.
int InvoerProblemDialog(int kind, const std::string& text);

// 0 empty, 1 literal, 2 question reference, 3 calculation, 4 lookup, 5 list lookup.
int ClassifyAntwSpec(std::string_view definition);

// The loop parts of a code ("{i}", braces included) or what stands outside them.
std::string LoopPart(std::string_view code, bool inside);

}  // namespace input
