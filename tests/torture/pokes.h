// Device actions that make the stand-in deliver to the adapter once more, after a stop, a
// logout or the final cleanup. They are control calls: no library call is counted, and they
// find nothing when the library's own stop went through.
#pragma once

#include <cstdint>

namespace keldan::test::torture {

// The login's device sends an alarm message and a snapshot, and its connection drops.
void pokeLogin(int64_t login);
// Every stream, job, subscription, login and endpoint the journal shows opened delivers once
// more.
void pokeEverything();

}  // namespace keldan::test::torture
