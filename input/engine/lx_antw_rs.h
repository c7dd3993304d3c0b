// Bound answers: answers of the usual value families whose value comes from a command, a
// calculation (Reken) or a database lookup (Query, Table; Multi for list lookups), instead of
// from the user. A DbVerw answer reads another result column of the lookup of an earlier answer
// of its block; it never owns that command.
//
// Every read of Value asks the command; the stored text or number is only the last result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "input/engine/lx_antw.h"
#include "input/engine/lx_opdracht.h"

namespace input {

class TVraagList;

// What every bound answer holds besides its value.
class RsAntw {
 public:
  virtual ~RsAntw() = default;
  // The command the value comes from (a DbVerw answer: its block's lookup); none when unset.
  virtual TRsOpdracht* Command() const { return command_.get(); }
  // The command this answer owns (none for a DbVerw answer).
  TRsOpdracht* RsOpdracht() const { return command_.get(); }
  uint8_t Waarde() const { return waarde_; }
  void SetWaarde(uint8_t waarde) { waarde_ = waarde; }
  TVraagList* RsVraagList() const { return vraag_list_; }
  void SetRsVraagList(TVraagList* list) { vraag_list_ = list; }

 protected:
  std::unique_ptr<TRsOpdracht> command_;
  uint8_t waarde_ = wrMinimum;
  TVraagList* vraag_list_ = nullptr;  // not owned
};

#define LX_RS_MEMBERS                                                \
 public:                                                             \
  bool CheckDependencies(uint16_t reason) override;                  \
  void SetRsOpdracht(const TRsOpdracht* command);                    \
  void AdoptRsOpdracht(std::unique_ptr<TRsOpdracht> command);        \
  void InitFields() override;                                        \
  void CopyFrom(const zlk::TPersistent* source, bool deep) override; \
  bool IsEqual(const zlk::TZlkCompositeAbstract* other) const override;

// --- The RS class of each family

class TAntwAlphaRS : public TAntwAlpha, public RsAntw {
  ZLK_CLASS(TAntwAlphaRS)
  LX_RS_MEMBERS

 public:
  // A text lookup's result for the column; empty for any other command.
  std::string Value() const override;
};

class TAntwFloatRS : public TAntwFloat, public RsAntw {
  ZLK_CLASS(TAntwFloatRS)
  LX_RS_MEMBERS

 public:
  long double Value() const override;
};

class TAntwDateRS : public TAntwDate, public RsAntw {
  ZLK_CLASS(TAntwDateRS)
  LX_RS_MEMBERS

 public:
  long double Value() const override;
};

class TAntwIntegerRS : public TAntwInteger, public RsAntw {
  ZLK_CLASS(TAntwIntegerRS)
  LX_RS_MEMBERS

 public:
  long double Value() const override;
};

class TAntwDayRS : public TAntwDay, public RsAntw {
  ZLK_CLASS(TAntwDayRS)
  LX_RS_MEMBERS

 public:
  long double Value() const override;
};

class TAntwTimeRS : public TAntwTime, public RsAntw {
  ZLK_CLASS(TAntwTimeRS)
  LX_RS_MEMBERS

 public:
  long double Value() const override;
};

#undef LX_RS_MEMBERS

// --- Calculations

class TAntwFloatReken : public TAntwFloatRS {
  ZLK_CLASS(TAntwFloatReken)
};
class TAntwDateReken : public TAntwDateRS {
  ZLK_CLASS(TAntwDateReken)
};
class TAntwIntegerReken : public TAntwIntegerRS {
  ZLK_CLASS(TAntwIntegerReken)
};
class TAntwDayReken : public TAntwDayRS {
  ZLK_CLASS(TAntwDayReken)
};
class TAntwTimeReken : public TAntwTimeRS {
  ZLK_CLASS(TAntwTimeReken)
};

// --- Lookups

class TAntwAlphaDb : public TAntwAlphaRS {
  ZLK_CLASS(TAntwAlphaDb)
};
class TAntwFloatDb : public TAntwFloatRS {
  ZLK_CLASS(TAntwFloatDb)
};
class TAntwIntegerDb : public TAntwIntegerRS {
  ZLK_CLASS(TAntwIntegerDb)
};

class TAntwAlphaQuery : public TAntwAlphaDb {
  ZLK_CLASS(TAntwAlphaQuery)

 public:
  // The text query of this class for a definition.
  virtual std::unique_ptr<TRsOpdracht> CreateCommand(TVraagList* list,
                                                     const std::string& definition);
};

// A list lookup: the rows joined by CR LF; shown joined by ", ", equal to any one of them.
class TAntwAlphaQueryMulti : public TAntwAlphaQuery {
  ZLK_CLASS(TAntwAlphaQueryMulti)

 public:
  std::unique_ptr<TRsOpdracht> CreateCommand(TVraagList* list,
                                             const std::string& definition) override;
  bool IsMulti() const override { return true; }
  std::string DisplayText() const override;
  int Compare(const TAntwAbstract* other) const override;
};

class TAntwAlphaTable : public TAntwAlphaDb {
  ZLK_CLASS(TAntwAlphaTable)

 public:
  virtual std::unique_ptr<TRsOpdracht> CreateCommand(TVraagList* list,
                                                     const std::string& definition);
};

class TAntwAlphaTableMulti : public TAntwAlphaTable {
  ZLK_CLASS(TAntwAlphaTableMulti)

 public:
  std::unique_ptr<TRsOpdracht> CreateCommand(TVraagList* list,
                                             const std::string& definition) override;
  bool IsMulti() const override { return true; }
  std::string DisplayText() const override;
  int Compare(const TAntwAbstract* other) const override;
};

class TAntwFloatQuery : public TAntwFloatDb {
  ZLK_CLASS(TAntwFloatQuery)
};
class TAntwFloatTable : public TAntwFloatDb {
  ZLK_CLASS(TAntwFloatTable)
};
class TAntwIntegerQuery : public TAntwIntegerDb {
  ZLK_CLASS(TAntwIntegerQuery)
};
class TAntwIntegerTable : public TAntwIntegerDb {
  ZLK_CLASS(TAntwIntegerTable)
};

// Another result column of the lookup of an earlier answer of the block (or of the range's
// minimum). A copy shares its source's command until it lies in a block of its own.
#define LX_DBVERW_MEMBERS                                                  \
 public:                                                                   \
  TRsOpdracht* Command() const override;                                   \
  void SetShared(TRsOpdracht* command) { shared_ = command; }              \
  void CopyFrom(const zlk::TPersistent* source, bool deep) override;       \
  void AcceptVisitor(zlk::TZlkCompositeVisitorAbstract* visitor) override; \
                                                                           \
 private:                                                                  \
  TRsOpdracht* shared_ = nullptr; /* not owned */

class TAntwAlphaDbVerw : public TAntwAlphaDb {
  ZLK_CLASS(TAntwAlphaDbVerw)
  LX_DBVERW_MEMBERS
};
class TAntwFloatDbVerw : public TAntwFloatDb {
  ZLK_CLASS(TAntwFloatDbVerw)
  LX_DBVERW_MEMBERS
};
class TAntwIntegerDbVerw : public TAntwIntegerDb {
  ZLK_CLASS(TAntwIntegerDbVerw)
  LX_DBVERW_MEMBERS
};

#undef LX_DBVERW_MEMBERS

// --- Making bound answers. The family is the question kind's type code: "A" text, "F" float,
// "D" date, "I" integer, "N" day, "T" time. None for a family without such answers.

// A calculation answer (column wrDefault).
std::unique_ptr<TAntw> CreateRekenAntw(char family, zlk::TZlkCompositeAbstract* owner,
                                       TVraagList* list, const std::string& definition);
// A lookup answer: a table lookup when the definition begins with "(", else a query.
std::unique_ptr<TAntw> CreateDbAntw(char family, zlk::TZlkCompositeAbstract* owner,
                                    TVraagList* list, const std::string& definition, uint8_t waarde,
                                    bool multi);
// A DbVerw answer of the family reading column `waarde` of `command`.
std::unique_ptr<TAntw> CreateDbVerwAntw(char family, zlk::TZlkCompositeAbstract* owner,
                                        TVraagList* list, uint8_t waarde, TRsOpdracht* command);
// The lookup an answer owns when it is a lookup answer of the family ("A", "F" or "I"; not a
// DbVerw answer); none otherwise.
TRsOpdracht* OwnLookupOf(const TAntwAbstract* antw, char family);
// The command a DbVerw answer of the family shares: the lookup of the range minimum or of the
// first answer of the block that holds it; none when there is none.
TRsOpdracht* SharedLookupFor(const zlk::TZlkCompositeAbstract* antw, char family);

}  // namespace input
