/* Control API of the stand-in device library. Tests and the demo use it to shape the simulated
   fleet, to make devices act (drop a connection, raise a message, call in), to script results
   and failures of any library call, and to read the journal of what the adapter asked of the
   library.

   Conventions: device ids and connection ids are positive; functions that return QXBOOL give 1
   on success. Every call is safe from any thread. Calls that make the library's own thread run
   a callback wait until that callback has returned when `wait` is non-zero, so a test sees its
   effects as soon as the call returns. */
#ifndef KELDAN_QXSIM_H
#define KELDAN_QXSIM_H

#include "qxnetsdk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Fleet -------------------------------------------------------------------------------- */

typedef struct QXSIM_DEVICE {
    char address[64];
    uint16_t port;
    char userName[64];
    char password[64];
    uint8_t deviceType;
    uint8_t alarmInputs;
    uint8_t secondCount;
    uint8_t thirdCount;
    uint8_t channels;
    char serial[48];         /* reported at login; may fill all 48 bytes without a NUL */
    char registrationId[64]; /* identifier the device uses when it calls in; "" for none */
} QXSIM_DEVICE;

/* Adds a device; its id, or 0 when a device with that address and port exists already. */
QXNETSDK_API int64_t QXSIM_AddDevice(const QXSIM_DEVICE* device);
QXNETSDK_API QXBOOL QXSIM_RemoveDevice(int64_t device);
/* The reply the device gives at login from now on, every byte of it, in place of the one its
   description makes (serial text and counts); null restores that one. */
QXNETSDK_API QXBOOL QXSIM_SetLoginReply(int64_t device, const QXNETSDK_LOGIN_REPLY* reply);
/* The device behind a login handle, 0 when the handle is unknown. */
QXNETSDK_API int64_t QXSIM_DeviceOfLogin(int64_t login);
/* Open logins of a device. */
QXNETSDK_API int32_t QXSIM_LoginCount(int64_t device);
/* Forgets devices, logins, scripts, torture, journal and open connections, and stops every
   HTTP event server. Call it while the library is not initialised. */
QXNETSDK_API void QXSIM_Reset(void);

/* Devices attached to a recorder: `stored` records are kept, `reported` is the count the
   recorder announces (it may be larger, as with recorders that report more than they send). */
QXNETSDK_API QXBOOL QXSIM_SetRemoteDevices(int64_t device, const QXNETSDK_REMOTE_DEVICE* devices,
                                           uint32_t stored, int32_t reported);
QXNETSDK_API QXBOOL QXSIM_SetRemoteWebPort(int64_t device, const char* address, uint32_t port,
                                           uint32_t enabled);

/* ---- Device actions (run on the library's own thread) ------------------------------------- */

/* The connection of a login breaks: the library's thread calls the disconnect callback. The
   handle stays valid, as with the real library. */
QXNETSDK_API QXBOOL QXSIM_DropConnection(int64_t login, int32_t wait);
/* The device of a login sends a message; with `wait`, returns the message callback's result
   (0 or 1), -1 when no message callback is registered. */
QXNETSDK_API int32_t QXSIM_RaiseMessage(int64_t login, int32_t type, const void* buffer,
                                        uint32_t length, int32_t wait);
/* Whether QXNETSDK_Cleanup waits for callbacks already running (default 1). A library that does
   not wait is what the adapter must survive as well. */
QXNETSDK_API void QXSIM_SetCleanupWaits(int32_t waits);

/* ---- Reverse registration, device side ---------------------------------------------------- */

/* Port a listening endpoint is bound to. */
QXNETSDK_API uint16_t QXSIM_ListenPort(int64_t listen);
/* Opens a TCP connection to a listening endpoint, as a device calling in does. */
QXNETSDK_API int64_t QXSIM_Dial(const char* address, uint16_t port);
/* Local port of a dialled connection. */
QXNETSDK_API uint16_t QXSIM_DialPort(int64_t connection);
/* Sends one registration command. For QXNETSDK_REGISTER and QXNETSDK_LEAVE the payload is the
   identifier text, for QXNETSDK_REGISTER_RECORD a QXNETSDK_REGISTRATION. Returns what the
   registration callback returned, or -2 when the endpoint did not answer. */
QXNETSDK_API int32_t QXSIM_SendRegistration(int64_t connection, uint32_t command,
                                            const char* deviceId);
/* Sends a raw payload (length 0 gives the callback a null parameter). The callback gets at least
   the record the command implies, zero-padded: a QXNETSDK_REGISTRATION, or an identifier field
   of QXNETSDK_DEVICE_ID_SIZE bytes; a longer payload whole, with a NUL after it. */
QXNETSDK_API int32_t QXSIM_SendRaw(int64_t connection, uint32_t command, const void* payload,
                                   uint32_t length);
QXNETSDK_API void QXSIM_HangUp(int64_t connection);
/* A fleet device dials in and registers with its registration identifier; the connection. */
QXNETSDK_API int64_t QXSIM_CallIn(int64_t device, const char* address, uint16_t port);

/* ---- Scripting ---------------------------------------------------------------------------- */

/* The next `times` calls of `function` (all calls when `times` < 0) do nothing but return
   `result` and, when `result` is a failure, set `lastError`. */
QXNETSDK_API void QXSIM_ScriptResult(const char* function, int64_t result, uint32_t lastError,
                                     int32_t times);
/* The `nth` call of `function` from now on (1 = the next) fails with `lastError`. */
QXNETSDK_API void QXSIM_FailCall(const char* function, int32_t nth, uint32_t lastError);
QXNETSDK_API void QXSIM_ClearScripts(void);

/* ---- Torture ------------------------------------------------------------------------------ */

/* Torture mode. Every library call counts, whatever its function, from 0 after
   QXSIM_TortureReset (the control calls of the stand-in do not). A test runs a scenario once
   to count its calls and learn what each one supports, then runs it again with one call, or
   every call from one on, taken by a mode:
   - FAIL: the call does nothing and fails: 0, or handle 0, with the last error
     QXSIM_TORTURE_ERROR;
   - NEGATIVE_HANDLE: a call that opens something returns -1 (last error set); any other call
     fails as with FAIL;
   - EMPTY_REPLY: the call succeeds with its reply zeroed, its counts and reported length 0;
   - HALF_REPLY, SHORT_REPLY: the call succeeds, but its reply ends at half its length, or one
     byte before its end (zeroed from there), and its reported length says so;
   - INFLATED_COUNT: the call succeeds, and every count and length it reports is the largest
     value its field holds.
   The reply modes change only calls that name their reply to the stand-in; which modes change
   a call shows in QXSIM_TORTURE_CALL::modes after it ran. */

enum {
    QXSIM_TORTURE_FAIL = 1,
    QXSIM_TORTURE_NEGATIVE_HANDLE = 2,
    QXSIM_TORTURE_EMPTY_REPLY = 3,
    QXSIM_TORTURE_HALF_REPLY = 4,
    QXSIM_TORTURE_SHORT_REPLY = 5,
    QXSIM_TORTURE_INFLATED_COUNT = 6
};
#define QXSIM_TORTURE_MODE_BIT(mode) (1u << (mode))
#define QXSIM_TORTURE_ERROR QXNETSDK_ERROR_TIMEOUT

/* A counted call: its function, the modes that change it (QXSIM_TORTURE_MODE_BIT each) and
   its result. */
typedef struct QXSIM_TORTURE_CALL {
    char function[48];
    uint32_t modes;
    int32_t finished; /* 0 while the call is still running */
    int64_t result;
    int32_t journalIndex; /* its entry in the journal (arguments, texts, record) */
    int32_t reserved;
} QXSIM_TORTURE_CALL;

/* Counts calls from 0 from now on, keeps what each call supports and takes none. QXSIM_Reset
   stops keeping them. */
QXNETSDK_API void QXSIM_TortureReset(void);
/* The call of that index, or every call from that index on, is taken by `mode`; mode 0 takes
   none. */
QXNETSDK_API void QXSIM_TortureFailCall(int32_t index, int32_t mode);
QXNETSDK_API void QXSIM_TortureFailFrom(int32_t index, int32_t mode);
/* Calls counted since QXSIM_TortureReset. */
QXNETSDK_API int32_t QXSIM_TortureCallCount(void);
/* What is known of the call of that index; 0 when there is no such call kept. */
QXNETSDK_API QXBOOL QXSIM_TortureCallInfo(int32_t index, QXSIM_TORTURE_CALL* call);

/* ---- Journal ------------------------------------------------------------------------------ */

#define QXSIM_MAX_ARGS 10
#define QXSIM_MAX_TEXTS 4

typedef struct QXSIM_CALL {
    char function[48];
    int32_t argCount;
    int32_t textCount;
    int64_t args[QXSIM_MAX_ARGS];        /* integer arguments in order */
    char texts[QXSIM_MAX_TEXTS][160];    /* text arguments in order ("" for null) */
    int32_t textIsNull[QXSIM_MAX_TEXTS]; /* 1 where the text argument was null */
    uint32_t recordSize;                 /* bytes kept of the call's record argument */
    int64_t result;
} QXSIM_CALL;

QXNETSDK_API int32_t QXSIM_JournalSize(void);
QXNETSDK_API QXBOOL QXSIM_JournalEntry(int32_t index, QXSIM_CALL* call);
/* Copies the record kept with a journal entry; returns its full size. */
QXNETSDK_API uint32_t QXSIM_JournalRecord(int32_t index, void* out, uint32_t capacity);
/* Number of calls of `function` in the journal. */
QXNETSDK_API int32_t QXSIM_JournalCount(const char* function);
/* Index of the `occurrence`-th (0-based) call of `function`, -1 when there is none. */
QXNETSDK_API int32_t QXSIM_JournalFind(const char* function, int32_t occurrence);
QXNETSDK_API void QXSIM_JournalClear(void);
/* The journal keeps the latest `entries` calls and lets the oldest go (0: it records nothing).
   The default, restored by QXSIM_Reset, is far more than any test makes; long runs set a small
   bound or switch the journal off, so that it does not grow. */
#define QXSIM_JOURNAL_DEFAULT_LIMIT 65536
QXNETSDK_API void QXSIM_SetJournalLimit(int32_t entries);

/* ---- Counts ------------------------------------------------------------------------------- */

typedef struct QXSIM_SENT_COUNTS {
    int64_t liveBlocks;    /* live data blocks of stream data (data type 0) */
    int64_t jobBlocks;     /* playback and download data blocks of stream data (data type 0) */
    int64_t messages;      /* device messages, of every type */
    int64_t pictureEvents; /* picture-event callbacks */
} QXSIM_SENT_COUNTS;

/* What the library has handed the adapter's callbacks since QXSIM_Reset, each counted as its
   callback is called: a long run compares it with what reached the host. */
QXNETSDK_API void QXSIM_SentCounts(QXSIM_SENT_COUNTS* counts);

#ifdef __cplusplus
}
#endif

#include "qxsim_config.h"
#include "qxsim_decoder.h"
#include "qxsim_devices.h"
#include "qxsim_events.h"
#include "qxsim_face.h"
#include "qxsim_http.h"
#include "qxsim_io.h"
#include "qxsim_logs.h"
#include "qxsim_media.h"

#endif /* KELDAN_QXSIM_H */
