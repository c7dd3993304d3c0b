/*
 * Finds the farm, enterprise or animal part above a given model part by climbing its owners a
 * number of steps fixed per class. The class tests pick that number, Up climbs, and Checked
 * confirms the class of the object it lands on. A part of another class, or null, goes to Unknown,
 * which raises an exception naming the cast.
 */
#include "model/calc/typecast.h"

#include <string>

#include "model/calc/bedrijf.h"
#include "model/calc/economie.h"
#include "model/calc/groep.h"
#include "model/calc/voeding.h"
#include "model/calc/voer.h"

namespace dzm {

namespace {

// A chain that ends early gives null, which Checked then turns into EInvalidCast.
const TModelObject* Up(const TModelObject* o, int steps) {
  for (int i = 0; i < steps && o; ++i) o = o->Owner();
  return o;
}

[[noreturn]] void Unknown(const char* cast, const TModelObject* aItem) {
  throw rtl::Exception(std::string(cast) + ": aItem van onbekend type: " +
                       (aItem ? aItem->ClassName() : std::string("nil")));
}

// The checked cast of the result; an owner missing on the way fails the check as well.
template <class T>
T* Checked(const TModelObject* o) {
  auto* r = dynamic_cast<const T*>(o);
  if (!r) throw EInvalidCast();
  return const_cast<T*>(r);
}

template <class T>
bool Is(const TModelObject* o) {
  return dynamic_cast<const T*>(o) != nullptr;
}

}  // namespace

TBedrijf* BedrijfTc(const TModelObject* aItem) {
  if (Is<TGroep>(aItem)) return Checked<TBedrijf>(Up(aItem, 3));
  if (Is<TDieren>(aItem) || Is<TEconomie>(aItem)) return Checked<TBedrijf>(Up(aItem, 2));
  if (Is<TRosevlees>(aItem) || Is<TVoer>(aItem)) return Checked<TBedrijf>(Up(aItem, 1));
  Unknown("BedrijfTc", aItem);
}

TRosevlees* RosekalverenTc(const TModelObject* aItem) {
  if (Is<TGroep>(aItem)) return Checked<TRosevlees>(Up(aItem, 2));
  // A feeding is accepted here but not by BedrijfTc.
  if (Is<TDieren>(aItem) || Is<TVoeding>(aItem) || Is<TEconomie>(aItem))
    return Checked<TRosevlees>(Up(aItem, 1));
  Unknown("RosekalverenTc", aItem);
}

TDieren* DierenTc(const TModelObject* aItem) {
  if (Is<TGroep>(aItem)) return Checked<TDieren>(Up(aItem, 1));
  Unknown("DierenTc", aItem);
}

}  // namespace dzm
