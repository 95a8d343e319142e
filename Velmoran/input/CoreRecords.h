// The bindings' records, readable beside Qt: one of them has a field named `slots`, which Qt
// defines as a keyword macro.
#pragma once

#pragma push_macro("slots")
#undef slots
#include "VelmoranCore/CoreFunctions.h"
#include "VelmoranCore/Records.h"
#pragma pop_macro("slots")
