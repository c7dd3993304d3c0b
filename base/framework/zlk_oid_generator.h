// Object ids: a generator that hands out increasing ids made of the day number and the time of
// day. The generator class is a setting; the one instance is made on first request.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/framework/zlk_class.h"

namespace zlk {

class TzlkOidGeneratorAbstract : public TzlkObjectAbstract {
  ZLK_CLASS(TzlkOidGeneratorAbstract)

 public:
  virtual void Init() {}
  virtual int64_t DayNumber() = 0;
  virtual int64_t SetLastOID(const std::string& kind, int64_t value) = 0;
  virtual int64_t NextOID() = 0;
  virtual int64_t NextOIDFor(const std::string& kind) = 0;
};

// Ids are DayNumber * 100000 + seconds of the day, raised by one when that is not above the last
// id, so they increase strictly within one run. Computed in 64 bits: the day numbers of this
// century times 100000 do not fit in 32.
class TzlkOidGeneratorBasic : public TzlkOidGeneratorAbstract {
  ZLK_CLASS(TzlkOidGeneratorBasic)

 public:
  // Now as a date serial (days since 30-12-1899, fraction = time of day).
  using Clock = std::function<double()>;
  static double SystemNow();

  void Init() override;
  int64_t DayNumber() override;
  int64_t SetLastOID(const std::string& kind, int64_t value) override;
  int64_t NextOID() override;
  int64_t NextOIDFor(const std::string& kind) override;

  void SetClock(Clock clock) { clock_ = std::move(clock); }
  int64_t LastOID() const { return last_oid_; }

 private:
  double Now() const { return clock_ ? clock_() : SystemNow(); }
  int64_t last_oid_ = 0;
  double cached_date_ = 0;
  int64_t day_number_ = 0;
  Clock clock_;
};

// Chooses the generator class (a descendant of TzlkOidGeneratorAbstract); frees the current
// instance.
void SetOidGeneratorClass(const zlk::ClassInfo& cls);
TzlkOidGeneratorAbstract& OidGenerator();

}  // namespace zlk
