// The records the job reader fills and hands whole to the Init operations of the model: one feed,
// the ration, and the health and general costs. Strings are Windows-1252 text; numbers are the
// singles and 32-bit integers of the answers, as entered (no unit conversion).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dzm {

// One feed as the job gives it.
struct RecVoedermiddel {
  std::string KeyName;           // the ration refers to the feed by it; empty: no feed
  std::string Description;       // description
  std::string OtherDescription;  // description of an "other" feed
  std::string Code;              // kept, never read by the model
  std::string ContentUnit;       // "kg" (contents per kg product) or "kgds" (per kg DS)
  std::string PriceUnit;         // "kgds", "kg", "100kg", "ton" or "kvevi"
  float Ds = 0;                  // DS content in grams per kg product
  float Vevi = 0;
  float Dve = 0;
  float Oeb = 0;
  float Re = 0;
  float Ca = 0;
  float P = 0;
  float Zetm = 0;
  float Cons = 0;   // storage loss in %
  float Price = 0;  // in the price unit
  std::string Slot;  // its question in the job without the field ("5.1"), for error lines
};

// The ration. Shares are percentages of the dry-feed DS of a phase; each share table holds the
// phases in the order whole period (3), rearing (0), fattening phase 1, fattening phase 2.
struct RecRantsoen {
  static constexpr int kConcentrates = 3;
  static constexpr int kRawMaterials = 5;
  static constexpr int kProducts = 5;
  static constexpr int kScheduleWeeks = 16;

  // Row of a share table for a phase 0..3; -1 for any other phase.
  static constexpr int PhaseSlot(int fase) {
    switch (fase) {
      case 3:
        return 0;
      case 0:
        return 1;
      case 1:
        return 2;
      case 2:
        return 3;
      default:
        return -1;
    }
  }

  float FeedLossPct = 0;                                                // 1
  int32_t ConcentrateCount = 0;                                         // 2
  std::array<std::string, kConcentrates> ConcentrateNames;              // 3
  int32_t RawMaterialCount = 0;                                         // 4
  std::array<std::string, kRawMaterials> RawMaterialNames;              // 5
  int32_t ProductCount = 0;                                             // 6
  std::array<std::string, kProducts> ProductNames;                      // 7
  std::array<std::array<float, kConcentrates>, 4> ConcentrateShares{};  // 8
  std::array<std::array<float, kRawMaterials>, 4> RawMaterialShares{};  // 9
  std::array<std::array<float, kProducts>, 4> ProductShares{};          // 10
  std::string RearingMethod;                                            // 11 "VOERSCHEMA" or not
  std::array<float, kScheduleWeeks> FeedSchedule{};                     // 12 kg product per day
  std::string Text13;                                                   // 13 not read by the model
  std::array<float, 16> Values14{};                                     // 14 not read by the model
  std::string Text15;                                                   // 15 not read by the model
  std::array<float, 16> Values16{};                                     // 16 not read by the model
};

// Health and general costs: a unit "ronde" (any case) means per round, any other per day.
struct RecKosten {
  std::string HealthUnit;
  float HealthCosts = 0;
  std::string GeneralUnit;
  float GeneralCosts = 0;
};

}  // namespace dzm
