// The exceptions are header-only; this unit keeps the library from being empty before the
// rest of the run-time library exists.
#include "base/rtl/errors.h"
