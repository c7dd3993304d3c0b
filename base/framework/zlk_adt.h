// A value of one of several kinds with conversions between them (the input formatters' base),
// the country-dependent locale settings, and the syntax check of e-mail addresses.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/framework/zlk_class.h"
#include "base/framework/zlk_managers.h"
#include "base/rtl/datetime.h"

namespace zlk {

// Kind codes of TzlkADT; the lowest seven bits of the code byte are the kind.
namespace adt {
inline constexpr uint8_t kEmpty = 0;
inline constexpr uint8_t kBoolean = 1;
inline constexpr uint8_t kChar = 2;
inline constexpr uint8_t kInteger = 3;
inline constexpr uint8_t kAmount = 4;
inline constexpr uint8_t kDate = 5;
inline constexpr uint8_t kDateTime = 6;
inline constexpr uint8_t kFloat = 7;
inline constexpr uint8_t kHours = 8;
inline constexpr uint8_t kInteger2 = 9;
inline constexpr uint8_t kObject = 10;
inline constexpr uint8_t kFixedText = 11;
inline constexpr uint8_t kMinutes = 12;
inline constexpr uint8_t kSeconds = 13;
inline constexpr uint8_t kText = 14;
inline constexpr uint8_t kTime = 15;
// Values read through a callback each time they are asked for.
inline constexpr uint8_t kBooleanCallback = 17;
inline constexpr uint8_t kCharCallback = 18;
inline constexpr uint8_t kDateTimeCallback = 19;
inline constexpr uint8_t kFloatCallback = 20;
inline constexpr uint8_t kIntegerCallback = 21;
inline constexpr uint8_t kTextCallback = 22;
}  // namespace adt

class TzlkADT : public TzlkObjectAbstract {
  ZLK_CLASS(TzlkADT)

 public:
  TzlkADT() = default;
  ~TzlkADT() override;

  uint8_t Kind() const { return kind_ & 0x7F; }
  // Sets the kind; an owned text or object is released when the kind changes.
  void SetKind(uint8_t kind);

  // Each setter sets the kind, stores the value and then calls ValueChanged.
  void SetBoolean(bool value);
  void SetChar(char value);
  void SetInteger(int value);
  void SetAmount(double value);
  void SetDate(rtl::TDateTime value);  // the whole days only
  void SetDateTime(rtl::TDateTime value);
  void SetFloat(double value);
  void SetHours(int value);
  void SetObject(std::unique_ptr<TObject> value);
  void SetFixedText(std::string_view value);
  void SetMinutes(int value);
  void SetSeconds(int value);
  void SetText(std::string_view value);
  void SetTime(rtl::TDateTime value);  // the fraction of the day only
  void SetBooleanCallback(std::function<bool()> read);
  void SetCharCallback(std::function<char()> read);
  void SetDateTimeCallback(std::function<rtl::TDateTime()> read);
  void SetFloatCallback(std::function<double()> read);
  void SetIntegerCallback(std::function<int()> read);
  void SetTextCallback(std::function<std::string()> read);

  bool AsBoolean() const;
  char AsChar() const;  // '\0' for none
  int AsInteger() const;
  double AsFloat() const;
  rtl::TDateTime AsDate() const;
  rtl::TDateTime AsDateTime() const;
  rtl::TDateTime AsTime() const;
  int AsMinutes() const;
  std::string AsString() const;
  TObject* AsObject() const { return Kind() == zlk::adt::kObject ? object_.get() : nullptr; }

 protected:
  // Called after every setter; nothing here.
  virtual void ValueChanged() {}

 private:
  // A callback kind read into the plain kind it stands for.
  struct Resolved;
  Resolved Resolve() const;
  void Store(uint8_t kind);

  uint8_t kind_ = zlk::adt::kEmpty;
  uint8_t byte_ = 0;
  int integer_ = 0;
  double number_ = 0;
  std::string text_;
  std::unique_ptr<TObject> object_;
  std::function<bool()> read_boolean_;
  std::function<char()> read_char_;
  std::function<double()> read_number_;  // date and time, float
  std::function<int()> read_integer_;
  std::function<std::string()> read_text_;
};

// The country-dependent settings of the input formatters. The currency settings stand in for
// the regional settings of the operating system, with the Dutch ones as defaults.
class TzlkLocaleSingleton : public TzlkSingleton {
  ZLK_CLASS(TzlkLocaleSingleton)

 public:
  static TzlkLocaleSingleton& Instance() { return TzlkSingleton::Instance<TzlkLocaleSingleton>(); }

  // 31 (Netherlands), 32 (Belgium) and 49 (Germany) are known; others leave mask and country
  // letters empty. The currency code follows the euro's introduction on 1 January 2002.
  void SetCountry(int code);
  // The mask of a known country, else the stored mask.
  std::string PostcodeMask(int code) const;

  int Country() const { return country_; }
  const std::string& CurrencyCode() const { return currency_code_; }
  const std::string& PostcodeMaskText() const { return postcode_mask_; }
  const std::string& CountryLetters() const { return country_letters_; }

  int CurrencyDecimals() const { return currency_decimals_; }
  // 0 "€1", 1 "1€", 2 "€ 1", 3 "1 €".
  int CurrencyFormat() const { return currency_format_; }
  const std::string& CurrencyString() const { return currency_string_; }

 protected:
  void Init() override { SetCountry(31); }

 private:
  int country_ = 0;
  std::string currency_code_;
  std::string postcode_mask_;
  std::string country_letters_;
  int currency_decimals_ = 2;
  int currency_format_ = 2;
  std::string currency_string_ = "\x80";
};

// Whether the whole text is an e-mail address: a local part of dot-separated atoms or quoted
// strings, "@", and a domain of at least two dot-separated labels.
bool IsValidEmail(std::string_view adres);

}  // namespace zlk
