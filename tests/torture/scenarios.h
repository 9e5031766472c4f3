// The torture scenarios, by family. A new family adds its scenario functions here and one line
// each to the table in torture_test.cpp.
#pragma once

#include "torture_run.h"

namespace keldan::test::torture {

// Login and reverse registration.
void loginByAddress(Run& run);
void loginByIdentifier(Run& run);
void restartAfterCleanUp(Run& run);
void reverseRegistration(Run& run);

// Media.
void liveView(Run& run);
void recordSearchAndTags(Run& run);
void playback(Run& run);
void downloads(Run& run);
void talk(Run& run);

// Events, snapshots, alarm outputs.
void eventsWithPictures(Run& run);
void eventStream(Run& run);
void snapshots(Run& run);
void alarmOutputsAndStrobe(Run& run);

// Configuration.
void cameraConfig(Run& run);
void streamConfig(Run& run);
void audioConfig(Run& run);
void overlayConfig(Run& run);
void snapshotConfig(Run& run);
void recordPlan(Run& run);
void deviceTime(Run& run);
void names(Run& run);
void deviceInformation(Run& run);

}  // namespace keldan::test::torture
