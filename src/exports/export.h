// Marks a function as one of the adapter's exported entries. Which names actually leave the
// library is decided by the export list alone (version script / .def file).
#pragma once

#include "keldan.h"

#define KELDAN_EXPORT extern "C" KELDAN_API
