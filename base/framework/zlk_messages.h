// Messages of the framework's input checks (edit controls and input formatters), as the user
// reads them. Those with %s or %d are format texts for rtl::Format.
#pragma once

namespace zlk {

inline constexpr char kMsgInvalidBankAccount[] = "Ongeldig bankrekeningnummer";
inline constexpr char kMsgInvalidDate[] = "Ongeldige datum ingevuld";
inline constexpr char kMsgInvalidBarcode[] = "Ongeldige %s-barcode ingevuld";
inline constexpr char kMsgInvalidEmail[] = "Ongeldig Email adres";
inline constexpr char kMsgOddValueCount[] = "Oneven aantal waarden in %s";
inline constexpr char kMsgValueOutOfRange[] = "Waarde valt buiten de range(s) %s";
inline constexpr char kMsgMaxHours[] = "Max. %d uren toegestaan";
inline constexpr char kMsgInvalidTime[] = "Ongeldige tijd ingevuld";
inline constexpr char kMsgTooManyValues[] = "Teveel waarden in %s";
inline constexpr char kMsgInvalidPostcode[] = "Ongeldige postcode";

}  // namespace zlk
