// Input formatters: typed values that tidy a text typed by a user (Prettify), check it
// (Validate raises EZlkError with the Dutch message) and know their display and edit formats,
// edit mask and value kind. Use: SetValueText, Prettify, Validate, then read DisplayText.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/framework/zlk_adt.h"

namespace zlk {

class TzlkPrettifyAbstract : public TzlkADT {
  ZLK_CLASS(TzlkPrettifyAbstract)

 public:
  using ChangeEvent = std::function<void(TzlkPrettifyAbstract& sender, const std::string& text)>;

  TzlkPrettifyAbstract();

  // Called after every change of the value with the value in the edit format.
  void SetOnChange(ChangeEvent event) { on_change_ = std::move(event); }
  int16_t CountryCode() const { return country_; }
  int Decimals() const { return decimals_; }

  virtual void Complete() {}
  virtual void Prettify() {}
  virtual void Validate() {}
  virtual std::string DisplayFormat() const { return {}; }
  virtual std::string EditFormat() const { return DisplayFormat(); }
  virtual std::string EditMask() const { return {}; }
  virtual bool UsesFourDigitYear() const;
  virtual std::string DisplayText() const { return AsString(); }
  virtual double Increment() const { return 1; }
  virtual double MaxValue() const { return 0; }
  virtual std::string RangeText() const { return {}; }
  virtual double MinValue() const { return 0; }
  virtual int MaxLength() const { return static_cast<int>(AsString().size()) + 1; }
  virtual void SetEditFormat(std::string_view) {}
  virtual void SetDecimals(int n) { decimals_ = n; }
  // Puts the text in as a text value when it differs from AsString.
  virtual void SetValueText(std::string_view text);
  virtual void SetIncrement(double) {}
  virtual void SetMaxValue(double) {}
  virtual void SetRangeText(std::string_view) {}
  virtual void SetMinValue(double) {}
  virtual void Step(bool /*up*/) {}
  virtual char FilterKey(int /*position*/, char key) { return key; }
  virtual char Separator() const { return '\0'; }
  virtual std::string FormatName() const { return "Default"; }
  // 0 none, 1 text, 2 number, 3 date, 4 time.
  virtual int ValueKind() const { return 0; }

 protected:
  void ValueChanged() override;

  int16_t country_;
  int decimals_ = 0;
  std::string edit_format_;

 private:
  ChangeEvent on_change_;
};

// --- Text formatters

class TzlkPrettifyAlphaNumBase : public TzlkPrettifyAbstract {
  ZLK_CLASS(TzlkPrettifyAlphaNumBase)

 public:
  int ValueKind() const override { return 1; }
};

// The text formatters that only rewrite the text.
#define ZLK_DECLARE_PRETTIFY_TEXT(ClassName, Name)           \
  class ClassName : public TzlkPrettifyAlphaNumBase {        \
    ZLK_CLASS(ClassName)                                     \
                                                             \
   public:                                                   \
    void Prettify() override;                                \
    std::string FormatName() const override { return Name; } \
  };

ZLK_DECLARE_PRETTIFY_TEXT(TzlkPrettifyCapFirst, "CapFirst")
ZLK_DECLARE_PRETTIFY_TEXT(TzlkPrettifyInitCap, "InitCap")
ZLK_DECLARE_PRETTIFY_TEXT(TzlkPrettifyUpperCase, "UpperCase")
ZLK_DECLARE_PRETTIFY_TEXT(TzlkPrettifyLowerCase, "LowerCase")
ZLK_DECLARE_PRETTIFY_TEXT(TzlkPrettifyAlphaNumeric, "AlphaNumeric")
ZLK_DECLARE_PRETTIFY_TEXT(TzlkPrettifyAlphaNumUnderscore, "AlphaNumUnderscore")
ZLK_DECLARE_PRETTIFY_TEXT(TzlkPrettifyStrNumeric, "StrNumeric")
ZLK_DECLARE_PRETTIFY_TEXT(TzlkPrettifyNaam, "Naam")
ZLK_DECLARE_PRETTIFY_TEXT(TzlkPrettifyVoorletters, "Voorletters")
ZLK_DECLARE_PRETTIFY_TEXT(TzlkPrettifyTelefoon, "Telefoon")
ZLK_DECLARE_PRETTIFY_TEXT(TzlkPrettifyStrDateDMY, "StrDateDMY")

#undef ZLK_DECLARE_PRETTIFY_TEXT

class TzlkPrettifyPostcode : public TzlkPrettifyAlphaNumBase {
  ZLK_CLASS(TzlkPrettifyPostcode)

 public:
  void Prettify() override;
  void Validate() override;
  std::string EditMask() const override;
  std::string FormatName() const override { return "Postcode"; }
};

class TzlkPrettifyBankGiro : public TzlkPrettifyAlphaNumBase {
  ZLK_CLASS(TzlkPrettifyBankGiro)

 public:
  void Prettify() override;
  void Validate() override;
  std::string FormatName() const override { return "Bank/Giro"; }
};

class TzlkPrettifyEANBase : public TzlkPrettifyAlphaNumBase {
  ZLK_CLASS(TzlkPrettifyEANBase)

 public:
  void Prettify() override;
  void Validate() override;
  virtual int CodeLength() const { return 0; }
};

class TzlkPrettifyEAN8 : public TzlkPrettifyEANBase {
  ZLK_CLASS(TzlkPrettifyEAN8)

 public:
  int CodeLength() const override { return 8; }
  std::string FormatName() const override { return "EAN8"; }
};

class TzlkPrettifyEAN13 : public TzlkPrettifyEANBase {
  ZLK_CLASS(TzlkPrettifyEAN13)

 public:
  int CodeLength() const override { return 13; }
  std::string FormatName() const override { return "EAN13"; }
};

class TzlkPrettifyEmailBase : public TzlkPrettifyAlphaNumBase {
  ZLK_CLASS(TzlkPrettifyEmailBase)
};

class TzlkPrettifyEmail : public TzlkPrettifyEmailBase {
  ZLK_CLASS(TzlkPrettifyEmail)

 public:
  void Prettify() override;
  void Validate() override;
  std::string FormatName() const override { return "Email"; }
};

class TzlkPrettifyEmailList : public TzlkPrettifyEmailBase {
  ZLK_CLASS(TzlkPrettifyEmailList)

 public:
  void Prettify() override;
  void Validate() override;
  std::string FormatName() const override { return "EmailList"; }
};

// --- Numbers

class TzlkPrettifyNumeric : public TzlkPrettifyAbstract {
  ZLK_CLASS(TzlkPrettifyNumeric)

 public:
  static constexpr int kMaxRanges = 100;

  TzlkPrettifyNumeric();

  void Validate() override;
  std::string DisplayFormat() const override;
  std::string EditFormat() const override { return edit_format_; }
  double Increment() const override { return increment_; }
  double MaxValue() const override;
  double MinValue() const override;
  std::string RangeText() const override { return range_text_; }
  void SetEditFormat(std::string_view format) override { edit_format_.assign(format); }
  void SetDecimals(int n) override;
  void SetIncrement(double x) override;
  void SetMaxValue(double x) override;
  void SetMinValue(double x) override;
  // "|"-separated minimum and maximum pairs; "-" and "+" stand for -1e13 and 1e13.
  void SetRangeText(std::string_view text) override;
  void Step(bool up) override;
  std::string FormatName() const override { return "Numeric"; }
  int ValueKind() const override { return 2; }

  // Whether the value may be taken: no ranges, or inside one of them.
  bool IsAllowed(double x) const;

 protected:
  // The number mask of the display format: ",0." and a "0" per decimal.
  std::string NumberMask() const;

 private:
  double Nearest(double x) const;

  double increment_ = 1;
  std::vector<std::pair<double, double>> ranges_;
  std::string range_text_;
};

class TzlkPrettifyCurrency : public TzlkPrettifyNumeric {
  ZLK_CLASS(TzlkPrettifyCurrency)

 public:
  TzlkPrettifyCurrency();
  // The decimals are always those of the currency.
  void SetDecimals(int n) override;
  std::string FormatName() const override { return "Currency"; }
};

class TzlkPrettifyCurrencyPlus : public TzlkPrettifyCurrency {
  ZLK_CLASS(TzlkPrettifyCurrencyPlus)

 public:
  TzlkPrettifyCurrencyPlus();
  std::string DisplayFormat() const override;
  std::string FormatName() const override { return "CurrencyPlus"; }
};

// --- Dates and times

class TzlkPrettifyDateTimeAbstract : public TzlkPrettifyAbstract {
  ZLK_CLASS(TzlkPrettifyDateTimeAbstract)

 public:
  // Where a part (Y, M, D, H, N, S, Z) stands in the edit format: its 1-based place among the
  // separated parts (0 = absent) and its width (at least 2).
  struct Part {
    int position = 0;
    int width = 0;
  };
  Part PartOf(char letter) const;

  std::string EditMask() const override;
  // Typing the separator lines the parts typed so far up with the edit format.
  char FilterKey(int position, char key) override;
  virtual int DefaultYear() const;

 protected:
  // The widths of the parts of the edit format, in order.
  std::vector<int> Widths() const;
  // Each part of the text padded with "0" to its width; missing parts too when `all`.
  std::string Aligned(std::string_view text, bool all) const;
  // The text's parts between separators, trimmed.
  std::vector<std::string> Pieces(std::string_view text) const;
};

class TzlkPrettifyDate : public TzlkPrettifyDateTimeAbstract {
  ZLK_CLASS(TzlkPrettifyDate)

 public:
  void Complete() override;
  void Validate() override;
  std::string DisplayFormat() const override;
  char Separator() const override;
  std::string FormatName() const override { return "Date"; }
  int ValueKind() const override { return 3; }

 private:
  // The date the text stands for; false for a text without any digit.
  bool ReadDate(rtl::TDateTime& date) const;
};

// Dates in a fixed format named after it.
class TzlkPrettifyDateLong : public TzlkPrettifyDate {
  ZLK_CLASS(TzlkPrettifyDateLong)

 public:
  std::string DisplayFormat() const override { return "dd-mm-yyyy"; }
  std::string FormatName() const override { return "dd-mm-yyyy"; }
};

class TzlkPrettifyDateShort : public TzlkPrettifyDate {
  ZLK_CLASS(TzlkPrettifyDateShort)

 public:
  std::string DisplayFormat() const override { return "dd-mm-yy"; }
  std::string FormatName() const override { return "dd-mm-yy"; }
};

class TzlkPrettifyDayMonth : public TzlkPrettifyDate {
  ZLK_CLASS(TzlkPrettifyDayMonth)

 public:
  std::string DisplayFormat() const override { return "dd-mm"; }
  std::string FormatName() const override { return "dd-mm"; }
  // A leap year, so that 29 February is a day and month like any other.
  int DefaultYear() const override { return 2000; }
};

class TzlkPrettifyTime : public TzlkPrettifyDateTimeAbstract {
  ZLK_CLASS(TzlkPrettifyTime)

 public:
  void Complete() override;
  void Validate() override;
  std::string DisplayFormat() const override;
  // The display format with as many "h" as the maximum hours has digits.
  std::string EditFormat() const override;
  char Separator() const override;
  std::string FormatName() const override { return "Time"; }
  int ValueKind() const override { return 4; }
  virtual int MaxHours() const { return 23; }
};

class TzlkPrettifyTimeLong : public TzlkPrettifyTime {
  ZLK_CLASS(TzlkPrettifyTimeLong)

 public:
  std::string DisplayFormat() const override { return "hh:nn:ss"; }
  std::string FormatName() const override { return "hh:nn:ss"; }
};

class TzlkPrettifyTimeShort : public TzlkPrettifyTime {
  ZLK_CLASS(TzlkPrettifyTimeShort)

 public:
  std::string DisplayFormat() const override { return "hh:nn"; }
  std::string FormatName() const override { return "hh:nn"; }
};

// Durations in hours and minutes, stored as minutes.
class TzlkPrettifyHours : public TzlkPrettifyTime {
  ZLK_CLASS(TzlkPrettifyHours)

 public:
  std::string DisplayFormat() const override { return "hhh:nn"; }
  std::string FormatName() const override { return "hhh:nn"; }
  int MaxHours() const override { return 999; }
};

// --- Registry: format name -> maker, in registration order.

using PrettifyMaker = std::unique_ptr<TzlkPrettifyAbstract> (*)();
const std::vector<std::pair<std::string, PrettifyMaker>>& PrettifyRegistry();
// A new formatter of the format name (letter case ignored); none for an unknown name.
std::unique_ptr<TzlkPrettifyAbstract> CreatePrettify(std::string_view format_name);

}  // namespace zlk
