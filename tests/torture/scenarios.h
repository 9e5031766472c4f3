// The torture scenarios, by family. A new family adds its scenario functions here and one line
// each to the table in torture_test.cpp.
#pragma once

#include "torture_run.h"

namespace keldan::test::torture {

// Login and reverse registration.
void loginByAddress(Run& run);
void loginByIdentifier(Run& run);
void reverseRegistration(Run& run);

}  // namespace keldan::test::torture
