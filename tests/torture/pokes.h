// Device actions that make the stand-in deliver to the adapter once more, after a stop, a
// logout or the final cleanup. They are control calls: no library call is counted, and they
// find nothing when the library's own stop went through.
#pragma once

#include <cstdint>

namespace keldan::test::torture {

// The library reports on an upgrade once more, or a search hears one more answer, with the
// callback and user value it was given when the job started: as a library does whose report
// was on its way when the stop returned.
void lateUpgradeReport(int64_t upgrade);
void lateSearchAnswer(int64_t search);
// The login's device sends an alarm message and a snapshot, and its connection drops.
void pokeLogin(int64_t login);
// Every stream, job (upgrades and device searches among them), subscription, login and
// endpoint the journal shows opened delivers once more.
void pokeEverything();

}  // namespace keldan::test::torture
