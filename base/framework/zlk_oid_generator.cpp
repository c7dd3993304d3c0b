/*
 * Hands out object ids that follow the clock and still rise when several are asked for within one
 * second. OidGenerator makes the instance on first use from the class held in Setting and calls
 * Init on it. NextOID then combines DayNumber, the time of day and the last id given, which is
 * kept in memory only.
 */
#include "base/framework/zlk_oid_generator.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>

namespace zlk {

const zlk::ClassInfo& TzlkOidGeneratorAbstract::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TzlkOidGeneratorAbstract>(
      "TzlkOidGeneratorAbstract", &TzlkObjectAbstract::StaticClass()));
  return info;
}

const zlk::ClassInfo& TzlkOidGeneratorBasic::StaticClass() {
  static const zlk::ClassInfo info(zlk::ClassBuilder<TzlkOidGeneratorBasic>(
      "TzlkOidGeneratorBasic", &TzlkOidGeneratorAbstract::StaticClass()));
  return info;
}

double TzlkOidGeneratorBasic::SystemNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Days from 30-12-1899 to the local date, counted on the proleptic Gregorian calendar.
  const std::chrono::year_month_day ymd{std::chrono::year{local.tm_year + 1900},
                                        std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                        std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
  const std::chrono::sys_days epoch{std::chrono::year{1899} / 12 / 30};
  const auto days = (std::chrono::sys_days{ymd} - epoch).count();
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  // Serial 0 is 30-12-1899 at midnight, so 31-12-1899 at 18:00 gives 1 + 64800 / 86400 = 1.75.
  return static_cast<double>(days) + seconds / 86400.0;
}

void TzlkOidGeneratorBasic::Init() {
  last_oid_ = 0;
  cached_date_ = std::floor(Now());
  // 0 stands for not yet computed and makes the next DayNumber work out the day afresh.
  day_number_ = 0;
}

int64_t TzlkOidGeneratorBasic::DayNumber() {
  const double now = Now();
  const double today = std::floor(now);
  if (day_number_ != 0 && today == cached_date_) return day_number_;
  cached_date_ = today;
  day_number_ = static_cast<int64_t>(std::trunc(now));
  return day_number_;
}

int64_t TzlkOidGeneratorBasic::NextOID() {
  const int64_t day = DayNumber();
  const double now = Now();
  // Just before midnight the rounding can reach 86400000, which gives h = 24 and 86400 seconds,
  // still below the 100000 between two days.
  const auto ms = static_cast<int64_t>(std::llround((now - std::floor(now)) * 86400000.0));
  const int64_t h = ms / 3600000;
  const int64_t m = ms / 60000 % 60;
  const int64_t s = ms / 1000 % 60;
  // Day 45000 at 10:30:15 gives 4500000000 + 37815 = 4500037815; a second request in that same
  // second gives 4500037816.
  const int64_t value = day * 100000 + h * 3600 + m * 60 + s;
  if (last_oid_ < value) {
    last_oid_ = value;
  } else {
    ++last_oid_;
  }
  return last_oid_;
}

int64_t TzlkOidGeneratorBasic::NextOIDFor(const std::string&) { return NextOID(); }

int64_t TzlkOidGeneratorBasic::SetLastOID(const std::string&, int64_t value) {
  if (value >= 0) last_oid_ = value;
  return last_oid_;
}

namespace {

struct GeneratorSetting {
  const zlk::ClassInfo* cls = &TzlkOidGeneratorBasic::StaticClass();
  std::unique_ptr<TzlkOidGeneratorAbstract> instance;
};

GeneratorSetting& Setting() {
  static GeneratorSetting setting;
  return setting;
}

}  // namespace

void SetOidGeneratorClass(const zlk::ClassInfo& cls) {
  if (!cls.InheritsFrom(TzlkOidGeneratorAbstract::StaticClass()) || !cls.CanCreate()) {
    throw rtl::Exception("Invalid object id generator class " + cls.Name());
  }
  // The check comes first, so a refused class leaves the current instance in place. After the
  // reset, references obtained from OidGenerator are no longer valid.
  Setting().instance.reset();
  Setting().cls = &cls;
}

TzlkOidGeneratorAbstract& OidGenerator() {
  GeneratorSetting& s = Setting();
  if (!s.instance) {
    std::unique_ptr<TObject> made = s.cls->Construct();
    // The static cast holds because SetOidGeneratorClass accepts only descendants of the abstract
    // generator.
    s.instance.reset(static_cast<TzlkOidGeneratorAbstract*>(made.release()));
    s.instance->Init();
  }
  return *s.instance;
}

}  // namespace zlk
