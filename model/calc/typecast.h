// Casts along the owner chain of the model: from a part to the farm, the enterprise or the
// animals it belongs to.
#pragma once

#include "base/rtl/errors.h"

namespace dzm {

class TBedrijf;
class TDieren;
class TModelObject;
class TRosevlees;

// An object that is not of the class a cast asks for.
class EInvalidCast : public rtl::Exception {
 public:
  EInvalidCast() : rtl::Exception("Invalid class typecast") {}
};

// The farm of a group, animal part, economics, enterprise or feed; another object raises
// "BedrijfTc: aItem van onbekend type: " + its class name.
TBedrijf* BedrijfTc(const TModelObject* aItem);
// The enterprise of a group, animal part, feeding or economics.
TRosevlees* RosekalverenTc(const TModelObject* aItem);
// The animal part of a group.
TDieren* DierenTc(const TModelObject* aItem);

}  // namespace dzm
