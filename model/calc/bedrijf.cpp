#include "model/calc/bedrijf.h"

namespace dzm {

TBedrijf::TBedrijf() : Onderneming(std::make_unique<TRosevlees>()) {}

TBedrijf::~TBedrijf() = default;

void TBedrijf::Init(std::string naam, std::string omschrijving, bool bewaren) {
  Naam = std::move(naam);
  Omschrijving = std::move(omschrijving);
  Bewaren = bewaren;
}

void TBedrijf::Bereken() {}

}  // namespace dzm
