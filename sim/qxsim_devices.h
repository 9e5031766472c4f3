/* Control API of the stand-in library's PTZ, maintenance and discovery. Included by qxsim.h.

   PTZ. Every channel of a device has a PTZ head: a position (pan, tilt, zoom), presets, loops
   (tours) and patterns, and a lens with two focus positions. A device starts with presets 1-3
   ("Gate", "Lobby", "Yard"), loops 1 and 2 with three points each, and pattern 1 recorded. The
   device's own PTZ commands of QXNETSDK_QXPTZControlEx are: 0-3 tilt up, tilt down, pan left,
   pan right, and 32-35 the diagonals (up-left, up-right, down-left, down-right), each moving by
   param2 (at least 1) unless stop is non-zero; 4 and 5 zoom in and out; 10 stores the position
   as preset param2, 11 goes to preset param2 (also by QXNETSDK_QXPTZControlEx2), 12 deletes
   it; 43 starts recording pattern param2, 44 ends the recording; 39 starts loop param2, 40
   stops it; 41 adds the position to loop param2 (made when missing), 42 deletes the loop. Other
   commands below 128 are accepted and only noted; 128 and above are refused. Presets and loops
   are read with QXNETSDK_QueryRemotDevState, patterns as numbered configuration 7004 (its
   record is the channel's entry of the configuration store, which QXSIM_SetConfigEntry may
   replace), the focus status as the query method text "devVideoInput.getFocusStatus".

   Maintenance. An upgrade reads its firmware file in QXNETSDK_StartUpgradeEx (a missing file
   fails with QXNETSDK_ERROR_FILE) and runs on a thread of its own from QXNETSDK_SendUpgrade:
   each step reports (stage, percent) to the upgrade callback, stage QXNETSDK_UPGRADE_SENDING
   for the first 60 % of the steps, then QXNETSDK_UPGRADE_WRITING, and QXNETSDK_UPGRADE_DONE
   with 100 at the last step; a step set to fail reports QXNETSDK_UPGRADE_FAILED with the
   percent reached and ends the upgrade. A reboot drops every connection of the device (the
   library's thread calls the disconnect callback for each) and restores them once the device
   is back, before the next device action runs. A password change takes effect for later
   logins; restoring factory settings gives the device its first configuration and PTZ state
   again.

   Discovery. Every device of the fleet answers searches, logged in or not, unless it is made
   silent: a broadcast search gets one answer of each device when it starts and at each
   QXSIM_RepeatSearch, a search by addresses one answer of each listed address. Answers come on
   a thread of each search's own, after the call that asked has returned. A device answers with
   its address and port, network texts, device key ("00:1f:..", from its id), device type
   ("IPC", "NVR", "ITC", "Matrix", ...), serial, a description, its firmware version and its
   account state, unless a test gave it an answer of its own. QXNETSDK_ModifyDevice finds a
   device by the key of its record and, when the record's account matches the device's, moves it
   to the record's address; QXNETSDK_InitDevAccount gives a device without an account (made so
   with QXSIM_SetAccountInitialised) the record's password. */
#ifndef KELDAN_QXSIM_DEVICES_H
#define KELDAN_QXSIM_DEVICES_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- PTZ ---------------------------------------------------------------------------------- */

typedef struct QXSIM_PTZ_STATE {
    int32_t pan, tilt, zoom;
    int32_t commands; /* PTZ commands the channel carried out */
    uint32_t command; /* the last one and its values */
    uint8_t stop;
    uint8_t extended; /* 1 when it came by QXNETSDK_QXPTZControlEx2 */
    uint8_t reserved[2];
    int64_t param1;
    int32_t param2;
    uint32_t param3;
    uint64_t param4;
    int32_t presets, loops; /* stored */
    int32_t recordingPattern, runningLoop;
    double focus, second; /* the lens */
    uint32_t focusMode;   /* QXNETSDK_FOCUS_POSITION or QXNETSDK_FOCUS_AUTO */
    uint32_t reserved2;
} QXSIM_PTZ_STATE;

QXNETSDK_API QXBOOL QXSIM_PtzState(int64_t device, int32_t channel, QXSIM_PTZ_STATE* state);
/* Replaces a channel's presets (numbers and names as given, each at the position 0, 0, 0) and
   the count the device reports for them (-1: the true count). */
QXNETSDK_API QXBOOL QXSIM_SetPtzPresets(int64_t device, int32_t channel,
                                        const QXNETSDK_PRESET_ENTRY* presets, uint32_t count,
                                        int32_t reported);
/* Replaces a channel's loops (each with its point count as given, at most
   QXNETSDK_MAX_LOOP_POINTS points kept, the count itself reported as given) and the count of
   loops the device reports (-1: the true count). */
QXNETSDK_API QXBOOL QXSIM_SetPtzLoops(int64_t device, int32_t channel,
                                      const QXNETSDK_LOOP_ENTRY* loops, uint32_t count,
                                      int32_t reported);

/* ---- Maintenance -------------------------------------------------------------------------- */

typedef struct QXSIM_UPGRADE_SETTINGS {
    uint32_t steps;          /* reports from the start to done (default 10) */
    uint32_t stepsPerSecond; /* 0: only when stepped (default 50) */
    uint32_t failAtStep;     /* the step that fails, 1..steps; 0: none (default) */
} QXSIM_UPGRADE_SETTINGS;

/* Settings for upgrades the device starts from now on. */
QXNETSDK_API QXBOOL QXSIM_SetUpgradeSettings(int64_t device,
                                             const QXSIM_UPGRADE_SETTINGS* settings);
/* Runs `steps` steps of an upgrade on its thread. 0 when the upgrade is unknown, stopped or not
   sent yet. */
QXNETSDK_API QXBOOL QXSIM_StepUpgrade(int64_t upgrade, int32_t steps, int32_t wait);
/* One report with these values, as given, on the upgrade's thread. */
QXNETSDK_API QXBOOL QXSIM_ReportUpgrade(int64_t upgrade, int32_t value1, int32_t value2,
                                        int32_t wait);

typedef struct QXSIM_UPGRADE_STATE {
    int32_t sending;  /* 1 from QXNETSDK_SendUpgrade */
    int32_t finished; /* 1 once done or failed */
    int32_t failed;
    uint32_t step; /* steps run */
    uint32_t steps;
    uint32_t fileSize; /* bytes of the firmware file */
    char path[260];
} QXSIM_UPGRADE_STATE;

QXNETSDK_API QXBOOL QXSIM_UpgradeState(int64_t upgrade, QXSIM_UPGRADE_STATE* state);
/* Open upgrades, over all devices. */
QXNETSDK_API int32_t QXSIM_UpgradeCount(void);

typedef struct QXSIM_UPKEEP_STATE {
    int32_t reboots;
    int32_t resets;
    int32_t restores;
    uint32_t restoreMask; /* of the last restore */
    int32_t upgrades;     /* upgrades done */
    int32_t passwordChanges;
    char firmware[64]; /* the version the device reports */
} QXSIM_UPKEEP_STATE;

QXNETSDK_API QXBOOL QXSIM_UpkeepState(int64_t device, QXSIM_UPKEEP_STATE* state);
/* The device's credentials as they stand (after password changes and a first account). */
QXNETSDK_API QXBOOL QXSIM_GetDevice(int64_t device, QXSIM_DEVICE* description);
/* Returns once every device action queued on the library's thread so far has run (a reboot's
   disconnect notices among them). */
QXNETSDK_API void QXSIM_SyncLibraryThread(void);

/* ---- Discovery ---------------------------------------------------------------------------- */

/* With `discoverable` 0 the device answers no search (default 1). */
QXNETSDK_API QXBOOL QXSIM_SetDiscoverable(int64_t device, int32_t discoverable);
/* The device answers searches with this record from now on, as given (null: its own answer
   again). */
QXNETSDK_API QXBOOL QXSIM_SetSearchAnswer(int64_t device, const QXNETSDK_SEARCH_DEVICE* answer);
/* The answer the device gives now. */
QXNETSDK_API QXBOOL QXSIM_GetSearchAnswer(int64_t device, QXNETSDK_SEARCH_DEVICE* answer);
/* Whether the device has an account; one without waits for QXNETSDK_InitDevAccount with this
   init mode (default: it has one, mode 2). */
QXNETSDK_API QXBOOL QXSIM_SetAccountInitialised(int64_t device, int32_t initialised,
                                                uint8_t initMode);
/* The device of a device key, 0 when no device has it. */
QXNETSDK_API int64_t QXSIM_DeviceOfKey(const char* deviceKey);
/* Every device answers the broadcast search again. 0 for an unknown or stopped search. */
QXNETSDK_API QXBOOL QXSIM_RepeatSearch(int64_t search, int32_t wait);
/* Returns once the answers queued so far by every open search have been delivered. */
QXNETSDK_API void QXSIM_WaitForSearches(void);
/* Open searches (broadcast searches, and address searches still answering). */
QXNETSDK_API int32_t QXSIM_SearchCount(void);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXSIM_DEVICES_H */
