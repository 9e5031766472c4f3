/* Keldan: host interface of the device adapter.

   Conventions
   1. Results. Every function returns a signed 64-bit value: 0 for success, a positive value for
      a handle (or, where a function says so, a count, a type code or a Boolean 1), a negative
      value for a failure: -1 or one of the SDK_E_ codes below.
   2. Handles. Login, stream and job handles are created by the device library and passed
      through unchanged; a handle is valid when it is greater than 0. Identifiers the host
      chooses (device, playback, download and search identifiers) are handed back in every
      callback record that concerns them.
   3. Records. Host records are fixed-layout structures passed by address; every size and field
      offset below is checked at compile time. Integer fields are signed 64-bit unless stated.
      Texts are fixed-size character arrays: the adapter copies them up to their NUL, never
      beyond the destination, and always NUL-terminates what it writes.
   4. Callbacks. Most host callbacks have one shape, callback(kind, record, user): the message
      kind (SDK_KIND_ below), a pointer to a record that lives only during the call, and the user
      value given when the callback was registered. They run on the adapter's or the device
      library's threads, never with an adapter lock held, so they may call back into the adapter.
   5. Threads. SDK_Init and SDK_CleanUp are called from one thread while no other function runs;
      every other function may be called from any thread. After SDK_CleanUp has returned, no host
      callback is called any more. A second SDK_Init while the adapter runs starts the device
      library again, registers its callbacks again and replaces the disconnect callback; logins,
      registrations and the alarm worker stay as they are. Which thread delivers what is in the
      table of message kinds below; callbacks of one login can run at the same time on
      different threads (its live data, its playback, its events and its notices).
   6. Inside a callback. A host callback may call any function but SDK_Init and SDK_CleanUp:
      stop its own stream or job, log its own device out, start another stream. SDK_Init and
      SDK_CleanUp called on a thread that is inside a host callback of the adapter (any message
      kind, the disconnect notice, a registration notice) return -1 at once and change nothing;
      the same call from the host's own thread afterwards works.
   7. Unloading. Call SDK_CleanUp before unloading the adapter. Once loaded, the adapter stays
      mapped until the process ends (Linux: it is linked with -z nodelete; Windows: the first
      SDK_Init pins the DLL), so unloading it without SDK_CleanUp does no harm to the adapter:
      its logins, streams and threads go on and may still call the host's callbacks (which the
      host must then keep loaded), and a later load finds the same adapter still running, to be
      used or cleaned up.
   8. Linkage. All functions are exported under their plain names, except SDK_SendTalkData,
      which is exported only under its decorated name ?SDK_SendTalkData@@YA_J_JPEBD_K@Z
      (__int64 SDK_SendTalkData(__int64, const char*, unsigned __int64)).
   9. Login handles. Every per-device function takes the handle SDK_Login returned. Most declare
      it int64_t; the configuration, PTZ and maintenance families that declare it uint64_t
      (SDK_GetCameraConfig, SDK_PtzControl, SDK_RebootDev, ...) keep that type. The bits are the
      same on x64: pass the value as it came back, either way.
  10. Waits. A `wait` argument is the device's time-out in milliseconds for the calls that take
      it. The device library takes waits as 32 bits: where a function declares `wait` 64-bit,
      the low 32 bits reach it (SDK_GetDiskStatus: the value limited to the 32-bit range).
      Calls that have no `wait`, and the steps of a function that its comment names, wait fixed
      times of 500 ms to 5 s.
  11. Null pointers. A null record or array where one is required gives SDK_E_INVALID_ARGUMENT
      (-9999) from SDK_Login, SDK_QueryRecordFile, SDK_GetFurthestRecordTime,
      SDK_FileStreamGetTags, SDK_FileStreamClearTags, SDK_ModifyPsw, SDK_QueryNextLog,
      SDK_QueryChannelVideoLostLogs, SDK_GetNvdVideoOutCfg and SDK_SetNvdWindowPlay;
      SDK_StartPlayBackByTimeEx gives SDK_E_OPEN_PLAYBACK and SDK_SmartPlayback 0; every other
      function gives -1. Pointers a comment calls optional may be null (the SDK_Init disconnect
      callback, SDK_Login's device record, SDK_StartReverseServer's address and callback,
      SDK_QueryRecordFile's search text, SDK_StartUpgrade's progress callback).
  12. Logins and their jobs. Connection-loss notices (the SDK_Init callback), alarm states and
      snapshots reach only logins that have a message callback (SDK_SetMessCallback) and were
      logged in with a host device identifier of 1 or more. SDK_Logout does not stop the login's
      live views, playbacks, downloads, talk, upgrades or log queries: stop them first. It ends
      the login's event delivery, its event stream and its decoder plan scheduler.
  13. Tracing. With KELDAN_TRACE=1 in the environment the adapter writes one line to standard
      error for every exported call (its name, the login handle where it has one, the result
      with its SDK_ResultText and the duration) and one for every device library call that
      fails (its name and the library's last error); KELDAN_TRACE=<path> appends the lines to
      that file instead; unset, empty or "0": off, at no measurable cost. The setting is read
      once, at the first SDK_Init or call. Each line is written whole. Arguments are never
      written: no password, digest or picture reaches a trace. The error numbers some functions
      print on standard output are printed there as without tracing. */
#ifndef KELDAN_H
#define KELDAN_H

#include <stddef.h>
#include <stdint.h>

/* Version of this interface and of the adapter built from it. The build reads it from here:
   the adapter is libKeldan.so.MAJOR.MINOR.PATCH with the soname libKeldan.so.MAJOR, and the
   installed CMake and pkg-config packages carry the same number. */
#define KELDAN_VERSION_MAJOR 1
#define KELDAN_VERSION_MINOR 0
#define KELDAN_VERSION_PATCH 0

#if defined(_WIN32)
#define KELDAN_API
#else
#define KELDAN_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define KELDAN_LAYOUT(condition) static_assert(condition, "host record layout")
extern "C" {
#else
#define KELDAN_LAYOUT(condition) _Static_assert(condition, "host record layout")
#endif

/* ---- Result codes ------------------------------------------------------------------------- */

/* Every failure code, with the functions that return it. Numbers not listed are never returned;
   SDK_ResultText() below gives a short text for each. */
enum SDK_RESULT {
    SDK_OK = 0,
    /* Generic failure: a device library call failed, a required registration or device record
       was missing, or an argument failed a check answered with -1. Most functions. */
    SDK_FAILED = -1,
    /* An argument is missing or out of range: null pointer, count or size below 1 or above its
       limit, negative port, unknown command. SDK_Login, SDK_QueryRecordFile,
       SDK_GetFurthestRecordTime, SDK_FileStreamGetTags, SDK_FileStreamClearTags,
       SDK_PtzControl, SDK_ModifyPsw, SDK_QueryChannelVideoLostLogs, SDK_QueryNextLog,
       SDK_GetNvdVideoOutCfg, SDK_SetNvdWindowPlay. */
    SDK_E_INVALID_ARGUMENT = -9999,
    /* The device's talk capability reply has the wrong length or lists no audio format.
       SDK_ApplyTalk. */
    SDK_E_TALK_CAPS_INVALID = -9984,
    /* The adapter context could not be created. Kept so that hosts still compile: the context
       now lives for the whole process, so SDK_Init no longer returns it. */
    SDK_E_CONTEXT = -9983,
    /* Login failed: the identifier is not in the reverse-registration table, or the device
       refused with an error not listed below. SDK_Login. */
    SDK_E_LOGIN_FAILED = -9979,
    /* Event listening could not be stopped; the subscriptions stay. SDK_StopListen. */
    SDK_E_STOP_LISTEN = -9973,
    /* Logout failed: negative login handle, or the library refused. SDK_Logout. */
    SDK_E_LOGOUT = -9971,
    SDK_E_OPEN_LIVE = -9967,      /* live view could not be opened. SDK_StartRealPlay */
    SDK_E_CLOSE_LIVE = -9966,     /* live view could not be closed. SDK_StopRealPlay */
    SDK_E_ATTACH_LIVE = -9964,    /* the data callback could not be attached. SDK_StartRealPlay */
    SDK_E_OPEN_PLAYBACK = -9959,  /* playback could not be opened. SDK_StartPlayBackByTimeEx */
    SDK_E_CLOSE_PLAYBACK = -9958, /* playback could not be closed. SDK_StopPlayBack */
    SDK_E_SEEK_PLAYBACK = -9957,  /* the position could not be set. SDK_SeekPlayBack */
    SDK_E_PAUSE_PLAYBACK = -9956, /* not paused or resumed. SDK_PausePlayBack */
    /* A query to the device failed. SDK_QueryRecordFile, SDK_GetDeviceTime. */
    SDK_E_DEVICE_QUERY = -9953,
    SDK_E_START_TALK = -9948, /* talk could not be started. SDK_StartTalk */
    SDK_E_STOP_TALK = -9947,  /* talk could not be stopped. SDK_StopTalk */
    SDK_E_SET_TIME = -9941,   /* the device time could not be set. SDK_SetDeviceTime */
    SDK_E_PTZ = -9940,        /* the PTZ command was refused. SDK_PtzControl */
    /* The device could not be switched to the requested talk format. SDK_StartTalk. */
    SDK_E_TALK_FORMAT = -9939,
    SDK_E_TALK_CAPS = -9938, /* the talk capabilities could not be read. SDK_ApplyTalk */
    SDK_E_REBOOT = -9935,    /* the device could not be rebooted. SDK_RebootDev */
    /* The device refused the login; each code stands for one device library error. SDK_Login. */
    SDK_E_LOGIN_PASSWORD = -9932,    /* wrong user name or password */
    SDK_E_LOGIN_NO_RIGHT = -9931,    /* the user may not log in */
    SDK_E_LOGIN_UNREACHABLE = -9930, /* the device could not be reached */
    SDK_E_LOGIN_SEND = -9929,        /* the request could not be sent */
    SDK_E_LOGIN_TIMEOUT = -9928,     /* the device did not answer in time */
    SDK_E_LOGIN_LOCKED = -9927,      /* the account is locked */
    SDK_E_LOGIN_VERSION = -9926,     /* the device speaks an unsupported protocol version */
    SDK_E_LOGIN_BUSY = -9925,        /* connection or session limit reached */
    SDK_E_LOGIN_NO_USER = -9924,     /* the user does not exist */
    SDK_E_START_UPGRADE = -9922,     /* the upgrade could not be started. SDK_StartUpgrade */
    SDK_E_SEND_UPGRADE = -9921,      /* the upgrade file could not be sent. SDK_StartUpgrade */
    SDK_E_STOP_UPGRADE = -9920       /* the upgrade could not be stopped. SDK_StopUpgrade */
};

/* A short English text for a result: "ok", "handle" for a positive value, the meaning of each
   code above, "unknown result" otherwise. Part of this header only, not an exported function. */
static inline const char* SDK_ResultText(int64_t code) {
    if (code > 0) return "handle";
    switch (code) {
        case SDK_OK:
            return "ok";
        case SDK_FAILED:
            return "failed";
        case SDK_E_INVALID_ARGUMENT:
            return "invalid argument";
        case SDK_E_TALK_CAPS_INVALID:
            return "talk capabilities invalid";
        case SDK_E_CONTEXT:
            return "no adapter context";
        case SDK_E_LOGIN_FAILED:
            return "login failed";
        case SDK_E_STOP_LISTEN:
            return "listening not stopped";
        case SDK_E_LOGOUT:
            return "logout failed";
        case SDK_E_OPEN_LIVE:
            return "live view not opened";
        case SDK_E_CLOSE_LIVE:
            return "live view not closed";
        case SDK_E_ATTACH_LIVE:
            return "live data callback not attached";
        case SDK_E_OPEN_PLAYBACK:
            return "playback not opened";
        case SDK_E_CLOSE_PLAYBACK:
            return "playback not closed";
        case SDK_E_SEEK_PLAYBACK:
            return "playback position not set";
        case SDK_E_PAUSE_PLAYBACK:
            return "playback not paused or resumed";
        case SDK_E_DEVICE_QUERY:
            return "device query failed";
        case SDK_E_START_TALK:
            return "talk not started";
        case SDK_E_STOP_TALK:
            return "talk not stopped";
        case SDK_E_SET_TIME:
            return "device time not set";
        case SDK_E_PTZ:
            return "PTZ command refused";
        case SDK_E_TALK_FORMAT:
            return "talk format not set";
        case SDK_E_TALK_CAPS:
            return "talk capabilities not read";
        case SDK_E_REBOOT:
            return "reboot refused";
        case SDK_E_LOGIN_PASSWORD:
            return "wrong user name or password";
        case SDK_E_LOGIN_NO_RIGHT:
            return "user may not log in";
        case SDK_E_LOGIN_UNREACHABLE:
            return "device unreachable";
        case SDK_E_LOGIN_SEND:
            return "login request not sent";
        case SDK_E_LOGIN_TIMEOUT:
            return "device did not answer";
        case SDK_E_LOGIN_LOCKED:
            return "account locked";
        case SDK_E_LOGIN_VERSION:
            return "unsupported protocol version";
        case SDK_E_LOGIN_BUSY:
            return "connection limit reached";
        case SDK_E_LOGIN_NO_USER:
            return "no such user";
        case SDK_E_START_UPGRADE:
            return "upgrade not started";
        case SDK_E_SEND_UPGRADE:
            return "upgrade file not sent";
        case SDK_E_STOP_UPGRADE:
            return "upgrade not stopped";
        default:
            return "unknown result";
    }
}

/* ---- Message kinds (first argument of every host callback) -------------------------------- */

/* kind                        record                    delivered on
   1  SDK_KIND_LIVE_DATA         SDK_LIVE_DATA             the library's live stream thread
   2  SDK_KIND_PLAYBACK_DATA     SDK_PLAYBACK_DATA         the library's playback thread
   3  SDK_KIND_PLAYBACK_POSITION SDK_PLAYBACK_POSITION     the library's playback thread
   4  SDK_KIND_DOWNLOAD_DATA     SDK_DOWNLOAD_DATA         the library's download thread
   5  SDK_KIND_DOWNLOAD_POSITION SDK_DOWNLOAD_POSITION     the library's download thread
   6  SDK_KIND_ALARM_STATE       SDK_ALARM_STATE           the library's device-message
                                                           callback thread
   20 SDK_KIND_EVENT             SDK_EVENT_INFO            the library's picture thread; the
                                                           alarm worker ("keldan-alarm") for
                                                           events whose pictures come apart;
                                                           the library's device-message thread
                                                           for the device's plain events (code
                                                           38); the event-stream thread
                                                           ("keldan-stream") of type-20 devices
   21 SDK_KIND_EVENT_PICTURES    SDK_EVENT_PICTURES        right after its kind-20 event, on
                                                           the same thread; on the event-stream
                                                           thread also a picture the device
                                                           sends with no event (empty eventId)
   23 SDK_KIND_UPGRADE_PROGRESS  SDK_UPGRADE_PROGRESS      the library's upgrade thread, to the
                                                           callback given to SDK_StartUpgrade
   24 SDK_KIND_SNAPSHOT          SDK_SNAP_PICTURE          the library's snapshot thread
   25 SDK_KIND_REGISTRATION      DEVSDK_RevRegist          the library's registration thread,
                                                           to SDK_StartReverseServer's callback
   Kinds 1-5 go to the callbacks given when the stream or job started; kinds 6, 20, 21 and 24 to
   the login's message callback (SDK_SetMessCallback), 20 only once SDK_StartIvaListen has
   switched events on and 21 only when its options[1] switched pictures on. Two more callbacks
   have shapes of their own: the disconnect notice (SDK_DISCONNECT_CALLBACK, given to SDK_Init)
   on the library's thread that noticed the loss, and the device search answers
   (SDK_SEARCH_CALLBACK, SDK_ADDRESS_SEARCH_CALLBACK) on the library's search threads.
   Every record, and the data and pictures it points to, lives only during the call: copy what
   is kept. Callbacks of one login can run at the same time on different threads. */
enum SDK_MESSAGE_KIND {
    SDK_KIND_LIVE_DATA = 1,
    SDK_KIND_PLAYBACK_DATA = 2,
    SDK_KIND_PLAYBACK_POSITION = 3,
    SDK_KIND_DOWNLOAD_DATA = 4,
    SDK_KIND_DOWNLOAD_POSITION = 5,
    SDK_KIND_ALARM_STATE = 6,
    SDK_KIND_EVENT = 20,
    SDK_KIND_EVENT_PICTURES = 21,
    SDK_KIND_UPGRADE_PROGRESS = 23,
    SDK_KIND_SNAPSHOT = 24,
    SDK_KIND_REGISTRATION = 25
};

/* ---- Callback types ----------------------------------------------------------------------- */

/* callback(kind, record valid during the call, user value). */
typedef void (*SDK_MESSAGE_CALLBACK)(int64_t kind, void* record, uint64_t user);

/* Connection loss: the host's device identifier and the message callback and user value that
   the host registered for that login with SDK_SetMessCallback. */
typedef void (*SDK_DISCONNECT_CALLBACK)(int64_t hostDeviceId, SDK_MESSAGE_CALLBACK callback,
                                        uint64_t user);

/* ---- Records ------------------------------------------------------------------------------ */

/* Time: seven signed 64-bit fields. The adapter writes size 56 and never checks it on input. */
typedef struct SDK_TIME {
    int64_t size;   /* 56 when written by the adapter */
    int64_t year;   /* four digits */
    int64_t month;  /* 1..12 */
    int64_t day;    /* 1..31 */
    int64_t hour;   /* 0..23 */
    int64_t minute; /* 0..59 */
    int64_t second; /* 0..59 */
} SDK_TIME;
KELDAN_LAYOUT(sizeof(SDK_TIME) == 56);
KELDAN_LAYOUT(offsetof(SDK_TIME, year) == 8);
KELDAN_LAYOUT(offsetof(SDK_TIME, month) == 16);
KELDAN_LAYOUT(offsetof(SDK_TIME, day) == 24);
KELDAN_LAYOUT(offsetof(SDK_TIME, hour) == 32);
KELDAN_LAYOUT(offsetof(SDK_TIME, minute) == 40);
KELDAN_LAYOUT(offsetof(SDK_TIME, second) == 48);

/* Login request, 328 bytes. */
typedef struct SDK_LOGIN_INFO {
    int64_t port;     /* > 0: log in by address; 0: by registered identifier; < 0: invalid */
    char address[64]; /* device address, or the registered identifier when port is 0 */
    char userName[128];
    char password[128];
} SDK_LOGIN_INFO;
KELDAN_LAYOUT(sizeof(SDK_LOGIN_INFO) == 328);
KELDAN_LAYOUT(offsetof(SDK_LOGIN_INFO, address) == 8);
KELDAN_LAYOUT(offsetof(SDK_LOGIN_INFO, userName) == 72);
KELDAN_LAYOUT(offsetof(SDK_LOGIN_INFO, password) == 200);

/* What the device reported at login, 96 bytes (optional output of SDK_Login). */
typedef struct SDK_LOGIN_DEVICE {
    char serial[48];     /* the device's serial text */
    int64_t alarmInputs; /* alarm input count */
    int64_t secondCount; /* second count of the login reply, carried as reported */
    int64_t thirdCount;  /* third count of the login reply, carried as reported */
    int64_t deviceType;  /* device type code: 26 and 41 are video-wall decoders */
    int64_t channels;    /* video channel count */
    int64_t reserved;    /* 0 */
} SDK_LOGIN_DEVICE;
KELDAN_LAYOUT(sizeof(SDK_LOGIN_DEVICE) == 96);
KELDAN_LAYOUT(offsetof(SDK_LOGIN_DEVICE, alarmInputs) == 48);
KELDAN_LAYOUT(offsetof(SDK_LOGIN_DEVICE, secondCount) == 56);
KELDAN_LAYOUT(offsetof(SDK_LOGIN_DEVICE, thirdCount) == 64);
KELDAN_LAYOUT(offsetof(SDK_LOGIN_DEVICE, deviceType) == 72);
KELDAN_LAYOUT(offsetof(SDK_LOGIN_DEVICE, channels) == 80);
KELDAN_LAYOUT(offsetof(SDK_LOGIN_DEVICE, reserved) == 88);

/* A device that called in to the reverse-registration endpoint, 264 bytes. Handed to the host
   with kind SDK_KIND_REGISTRATION. */
typedef struct DEVSDK_RevRegist {
    char manufacturer[128]; /* "MIRAX" */
    char address[64];       /* the address the device called from */
    char deviceId[64];      /* the identifier the device registered with */
    uint32_t port;          /* the port the device called from */
    uint32_t state;         /* in notices: 0 = registered, 1 = left */
} DEVSDK_RevRegist;
KELDAN_LAYOUT(sizeof(DEVSDK_RevRegist) == 264);
KELDAN_LAYOUT(offsetof(DEVSDK_RevRegist, address) == 128);
KELDAN_LAYOUT(offsetof(DEVSDK_RevRegist, deviceId) == 192);
KELDAN_LAYOUT(offsetof(DEVSDK_RevRegist, port) == 256);
KELDAN_LAYOUT(offsetof(DEVSDK_RevRegist, state) == 260);

/* One device attached to a recorder, 192 bytes. Fields are copied from the recorder's report;
   the adapter writes each text up to its NUL and leaves the bytes after it as they were. */
typedef struct SDK_REMOTE_DEVICE {
    char address[16];
    uint32_t port;
    uint8_t enabled;
    char protocol[16];
    char model[19];
    uint32_t remoteChannel;
    uint32_t streamType;
    char name[72];
    uint64_t localChannel;
    uint64_t deviceType;
    char serial[32];
    uint64_t online;
} SDK_REMOTE_DEVICE;
KELDAN_LAYOUT(sizeof(SDK_REMOTE_DEVICE) == 192);
KELDAN_LAYOUT(offsetof(SDK_REMOTE_DEVICE, port) == 16);
KELDAN_LAYOUT(offsetof(SDK_REMOTE_DEVICE, enabled) == 20);
KELDAN_LAYOUT(offsetof(SDK_REMOTE_DEVICE, protocol) == 21);
KELDAN_LAYOUT(offsetof(SDK_REMOTE_DEVICE, model) == 37);
KELDAN_LAYOUT(offsetof(SDK_REMOTE_DEVICE, remoteChannel) == 56);
KELDAN_LAYOUT(offsetof(SDK_REMOTE_DEVICE, streamType) == 60);
KELDAN_LAYOUT(offsetof(SDK_REMOTE_DEVICE, name) == 64);
KELDAN_LAYOUT(offsetof(SDK_REMOTE_DEVICE, localChannel) == 136);
KELDAN_LAYOUT(offsetof(SDK_REMOTE_DEVICE, deviceType) == 144);
KELDAN_LAYOUT(offsetof(SDK_REMOTE_DEVICE, serial) == 152);
KELDAN_LAYOUT(offsetof(SDK_REMOTE_DEVICE, online) == 184);

#define SDK_MAX_REMOTE_DEVICES 128

/* The devices attached to a recorder: the recorder's count (which may exceed the entries) and
   up to 128 entries. */
typedef struct SDK_REMOTE_DEVICE_LIST {
    uint32_t count;
    uint32_t reserved;
    SDK_REMOTE_DEVICE devices[SDK_MAX_REMOTE_DEVICES];
} SDK_REMOTE_DEVICE_LIST;
KELDAN_LAYOUT(sizeof(SDK_REMOTE_DEVICE_LIST) == 8 + 128 * 192);
KELDAN_LAYOUT(offsetof(SDK_REMOTE_DEVICE_LIST, devices) == 8);

/* ---- Media records ------------------------------------------------------------------------ */

/* Live data, kind SDK_KIND_LIVE_DATA, 48 bytes. */
typedef struct SDK_LIVE_DATA {
    uint64_t size;    /* 48 */
    int64_t streamId; /* the host's stream identifier */
    uint32_t format;  /* 2 */
    uint32_t reserved;
    uint64_t reserved2;
    const uint8_t* data; /* owned by the library, valid during the call */
    uint64_t length;
} SDK_LIVE_DATA;
KELDAN_LAYOUT(sizeof(SDK_LIVE_DATA) == 48);
KELDAN_LAYOUT(offsetof(SDK_LIVE_DATA, streamId) == 8);
KELDAN_LAYOUT(offsetof(SDK_LIVE_DATA, format) == 16);
KELDAN_LAYOUT(offsetof(SDK_LIVE_DATA, reserved2) == 24);
KELDAN_LAYOUT(offsetof(SDK_LIVE_DATA, data) == 32);
KELDAN_LAYOUT(offsetof(SDK_LIVE_DATA, length) == 40);

/* Playback data, kind SDK_KIND_PLAYBACK_DATA, 40 bytes. */
typedef struct SDK_PLAYBACK_DATA {
    int64_t playbackId;
    uint32_t format; /* 2 */
    uint32_t reserved;
    uint64_t reserved2;
    const uint8_t* data; /* owned by the library, valid during the call */
    uint64_t length;
} SDK_PLAYBACK_DATA;
KELDAN_LAYOUT(sizeof(SDK_PLAYBACK_DATA) == 40);
KELDAN_LAYOUT(offsetof(SDK_PLAYBACK_DATA, format) == 8);
KELDAN_LAYOUT(offsetof(SDK_PLAYBACK_DATA, data) == 24);
KELDAN_LAYOUT(offsetof(SDK_PLAYBACK_DATA, length) == 32);

/* Playback position, kind SDK_KIND_PLAYBACK_POSITION, 16 bytes. */
typedef struct SDK_PLAYBACK_POSITION {
    int64_t playbackId;
    uint64_t percent; /* played x 100 / total; 0 while the total is unknown (0) */
} SDK_PLAYBACK_POSITION;
KELDAN_LAYOUT(sizeof(SDK_PLAYBACK_POSITION) == 16);

/* Download data, kind SDK_KIND_DOWNLOAD_DATA, 40 bytes. */
typedef struct SDK_DOWNLOAD_DATA {
    int64_t downloadId;
    uint32_t format;        /* 2 */
    uint32_t downloadIdLow; /* low 32 bits of downloadId */
    uint64_t reserved;
    const uint8_t* data; /* owned by the library, valid during the call */
    uint64_t length;
} SDK_DOWNLOAD_DATA;
KELDAN_LAYOUT(sizeof(SDK_DOWNLOAD_DATA) == 40);
KELDAN_LAYOUT(offsetof(SDK_DOWNLOAD_DATA, downloadIdLow) == 12);
KELDAN_LAYOUT(offsetof(SDK_DOWNLOAD_DATA, data) == 24);
KELDAN_LAYOUT(offsetof(SDK_DOWNLOAD_DATA, length) == 32);

/* Download position, kind SDK_KIND_DOWNLOAD_POSITION, 32 bytes. */
typedef struct SDK_DOWNLOAD_POSITION {
    int64_t downloadId;
    uint64_t scale;   /* 100 */
    uint64_t percent; /* 0..100; 100 when finished; all bits set when the device failed */
    uint64_t total;   /* total size as the device reports it */
} SDK_DOWNLOAD_POSITION;
KELDAN_LAYOUT(sizeof(SDK_DOWNLOAD_POSITION) == 32);
KELDAN_LAYOUT(offsetof(SDK_DOWNLOAD_POSITION, percent) == 16);
KELDAN_LAYOUT(offsetof(SDK_DOWNLOAD_POSITION, total) == 24);

#define SDK_DOWNLOAD_FAILED_PERCENT UINT64_MAX

/* Record kinds of SDK_RECORD_FILE_INFO: 1 regular, 2 motion, 4 other, 64 manual. Record types
   to search for: 0 all, 1 regular, 2 motion, 3 alarm, 64 intelligent. */

/* One recording file, 520 bytes, filled by SDK_QueryRecordFile and given back to
   SDK_DownByFile. Bytes not listed are not written. */
typedef struct SDK_RECORD_FILE_INFO {
    int64_t size; /* 520 */
    int64_t channel;
    int64_t kind;
    uint32_t streamType; /* 24 */
    char fileId[64];     /* 28: "channel-disk-cluster-size-startEpoch-endEpoch" */
    uint8_t reserved92[196];
    int64_t fileSize; /* 288 */
    SDK_TIME start;   /* 296 */
    SDK_TIME end;     /* 352 */
    uint8_t reserved408[64];
    int64_t disk;    /* 472 */
    int64_t cluster; /* 480 */
    int64_t locked;  /* 488 */
    int64_t tagged;  /* 496 */
    int64_t reserved504;
    int64_t streamType2; /* 512: the same value as streamType */
} SDK_RECORD_FILE_INFO;
KELDAN_LAYOUT(sizeof(SDK_RECORD_FILE_INFO) == 520);
KELDAN_LAYOUT(offsetof(SDK_RECORD_FILE_INFO, kind) == 16);
KELDAN_LAYOUT(offsetof(SDK_RECORD_FILE_INFO, streamType) == 24);
KELDAN_LAYOUT(offsetof(SDK_RECORD_FILE_INFO, fileId) == 28);
KELDAN_LAYOUT(offsetof(SDK_RECORD_FILE_INFO, fileSize) == 288);
KELDAN_LAYOUT(offsetof(SDK_RECORD_FILE_INFO, start) == 296);
KELDAN_LAYOUT(offsetof(SDK_RECORD_FILE_INFO, end) == 352);
KELDAN_LAYOUT(offsetof(SDK_RECORD_FILE_INFO, disk) == 472);
KELDAN_LAYOUT(offsetof(SDK_RECORD_FILE_INFO, cluster) == 480);
KELDAN_LAYOUT(offsetof(SDK_RECORD_FILE_INFO, locked) == 488);
KELDAN_LAYOUT(offsetof(SDK_RECORD_FILE_INFO, tagged) == 496);
KELDAN_LAYOUT(offsetof(SDK_RECORD_FILE_INFO, streamType2) == 512);

/* A tag to set on or clear from a recording, 224 bytes (the time's size field is not read). */
typedef struct SDK_RECORD_TAG {
    SDK_TIME time;
    char name[64];  /* 56 */
    char note[32];  /* 120 */
    char owner[64]; /* 152 */
    uint8_t reserved[8];
} SDK_RECORD_TAG;
KELDAN_LAYOUT(sizeof(SDK_RECORD_TAG) == 224);
KELDAN_LAYOUT(offsetof(SDK_RECORD_TAG, name) == 56);
KELDAN_LAYOUT(offsetof(SDK_RECORD_TAG, note) == 120);
KELDAN_LAYOUT(offsetof(SDK_RECORD_TAG, owner) == 152);

/* A tag read from a recording, 360 bytes. The size fields of its times and the bytes after
   owner are not written. */
typedef struct SDK_RECORD_TAG_ENTRY {
    SDK_TIME time;
    int64_t channel; /* 56 */
    int64_t id;      /* 64 */
    char name[64];   /* 72 */
    SDK_TIME start;  /* 136 */
    SDK_TIME end;    /* 192 */
    uint32_t kind;   /* 248 */
    char note[32];   /* 252 */
    char owner[64];  /* 284 */
    uint8_t reserved[12];
} SDK_RECORD_TAG_ENTRY;
KELDAN_LAYOUT(sizeof(SDK_RECORD_TAG_ENTRY) == 360);
KELDAN_LAYOUT(offsetof(SDK_RECORD_TAG_ENTRY, channel) == 56);
KELDAN_LAYOUT(offsetof(SDK_RECORD_TAG_ENTRY, name) == 72);
KELDAN_LAYOUT(offsetof(SDK_RECORD_TAG_ENTRY, start) == 136);
KELDAN_LAYOUT(offsetof(SDK_RECORD_TAG_ENTRY, end) == 192);
KELDAN_LAYOUT(offsetof(SDK_RECORD_TAG_ENTRY, kind) == 248);
KELDAN_LAYOUT(offsetof(SDK_RECORD_TAG_ENTRY, note) == 252);
KELDAN_LAYOUT(offsetof(SDK_RECORD_TAG_ENTRY, owner) == 284);

/* Room for the tags of a recording, and how many were returned. */
typedef struct SDK_RECORD_TAG_QUERY {
    int64_t capacity;
    int64_t returned;
    SDK_RECORD_TAG_ENTRY* entries;
} SDK_RECORD_TAG_QUERY;
KELDAN_LAYOUT(sizeof(SDK_RECORD_TAG_QUERY) == 24);

/* Tags to set or clear. */
typedef struct SDK_RECORD_TAG_LIST {
    int64_t count;
    const SDK_RECORD_TAG* tags;
} SDK_RECORD_TAG_LIST;
KELDAN_LAYOUT(sizeof(SDK_RECORD_TAG_LIST) == 16);

/* A search for recorded motion frames, 128 bytes. */
typedef struct SDK_SMART_SEARCH_QUERY {
    int64_t channel;
    int64_t frameFilter;
    SDK_TIME start; /* 16 */
    SDK_TIME end;   /* 72 */
} SDK_SMART_SEARCH_QUERY;
KELDAN_LAYOUT(sizeof(SDK_SMART_SEARCH_QUERY) == 128);
KELDAN_LAYOUT(offsetof(SDK_SMART_SEARCH_QUERY, start) == 16);
KELDAN_LAYOUT(offsetof(SDK_SMART_SEARCH_QUERY, end) == 72);

/* One recorded motion frame, 3352 bytes (the times' size fields are 0). */
typedef struct SDK_SMART_SEARCH_RESULT {
    int64_t kind;
    SDK_TIME start;      /* 8 */
    SDK_TIME end;        /* 64 */
    SDK_TIME detailTime; /* 120 */
    int64_t value176;
    int64_t value184;
    uint8_t region[1024]; /* 192 */
    uint8_t reserved[2136];
} SDK_SMART_SEARCH_RESULT;
KELDAN_LAYOUT(sizeof(SDK_SMART_SEARCH_RESULT) == 3352);
KELDAN_LAYOUT(offsetof(SDK_SMART_SEARCH_RESULT, end) == 64);
KELDAN_LAYOUT(offsetof(SDK_SMART_SEARCH_RESULT, detailTime) == 120);
KELDAN_LAYOUT(offsetof(SDK_SMART_SEARCH_RESULT, value176) == 176);
KELDAN_LAYOUT(offsetof(SDK_SMART_SEARCH_RESULT, region) == 192);

/* Room for results: the adapter fills up to `capacity` entries and sets `count` to the number
   found, which may be larger. */
typedef struct SDK_SMART_SEARCH_RESULTS {
    int64_t capacity;
    int64_t count;
    SDK_SMART_SEARCH_RESULT* results;
} SDK_SMART_SEARCH_RESULTS;
KELDAN_LAYOUT(sizeof(SDK_SMART_SEARCH_RESULTS) == 24);

/* One talk audio format, 88 bytes: filled by SDK_ApplyTalk, given back to SDK_StartTalk. */
typedef struct SDK_TALK_FORMAT {
    int64_t type; /* 0..5 */
    int64_t bitsPerSample;
    int64_t sampleRate;
    uint8_t details[64]; /* 24: the device's further format fields, carried as they are */
} SDK_TALK_FORMAT;
KELDAN_LAYOUT(sizeof(SDK_TALK_FORMAT) == 88);
KELDAN_LAYOUT(offsetof(SDK_TALK_FORMAT, details) == 24);

/* ---- Alarm and event records -------------------------------------------------------------- */

/* An alarm state, kind SDK_KIND_ALARM_STATE, 40 bytes. Alarm classes: 1 motion, 2 alarm input,
   3 video loss, 4 tampering, 5 disk full, 6 disk error, 8 and 9 disk alarms, 10 device alarm. */
typedef struct SDK_ALARM_STATE {
    int64_t size; /* 40 */
    int64_t hostDeviceId;
    int64_t index; /* input, channel or disk number from 0; -1 for the whole device */
    int32_t alarmClass;
    int32_t reserved;
    int64_t state; /* 0 inactive, 1 active (1 for alarms without a state) */
} SDK_ALARM_STATE;
KELDAN_LAYOUT(sizeof(SDK_ALARM_STATE) == 40);
KELDAN_LAYOUT(offsetof(SDK_ALARM_STATE, index) == 16);
KELDAN_LAYOUT(offsetof(SDK_ALARM_STATE, alarmClass) == 24);
KELDAN_LAYOUT(offsetof(SDK_ALARM_STATE, state) == 32);

/* Detail of a vehicle event (event code 84), at offset 120 of SDK_EVENT_INFO. */
typedef struct SDK_EVENT_VEHICLE {
    char plate[32];       /* 120 */
    uint32_t plateType;   /* 152: 0 normal, 1 yellow, 2 double yellow, 3 police, ... 255 unknown */
    uint32_t plateColour; /* 156: 0 blue, 1 yellow, 2 white, 3 black, ... 255 unknown */
    uint32_t vehicleColour; /* 160: 1 white, 2 gray, 3 black, 4 red, 5 blue, 6 yellow, 7 green */
    uint32_t vehicleKind;   /* 164: 1 bus, 2 large truck, 5 saloon car, ... 0 unknown */
    uint32_t brand;         /* 168: 1..181, 0 unknown */
} SDK_EVENT_VEHICLE;

/* An object the device tracked (event codes 13, 14 and 15), at offset 120. */
typedef struct SDK_EVENT_OBJECT {
    int64_t objectId;    /* 120 */
    uint32_t objectType; /* 128 */
    uint32_t box[4];     /* 132: left, top, right, bottom */
    uint32_t value148;
    uint32_t reserved152[2];
    uint64_t value160;
    uint8_t attributes[128]; /* 168 */
} SDK_EVENT_OBJECT;

/* Two objects the device relates (event code 66), at offset 120. */
typedef struct SDK_EVENT_OBJECT_PAIR {
    int64_t firstId;      /* 120 */
    uint32_t firstType;   /* 128 */
    uint32_t firstBox[4]; /* 132 */
    uint32_t firstValue148;
    uint8_t reserved152[16];
    uint8_t firstCutOut; /* 168: 1 when the device sent a cut-out of the first object */
    uint8_t reserved169[7];
    int64_t secondId;      /* 176 */
    uint32_t secondType;   /* 184 */
    uint32_t secondBox[4]; /* 188 */
    uint32_t secondValue204;
    uint32_t reserved208[2];
    uint64_t secondValue216;
    uint8_t secondAttributes[128]; /* 224 */
} SDK_EVENT_OBJECT_PAIR;

/* A recognised person (event code 14), at offset 120. */
typedef struct SDK_EVENT_PERSON {
    char name[32];     /* 120 */
    char identity[64]; /* 152 */
    char group[64];    /* 216 */
    char place[64];    /* 280 */
    char note[32];     /* 344 */
    uint32_t value376;
    uint32_t value380;
    char details[128];    /* 384 */
    const uint8_t* inner; /* 512: a further picture inside the delivered one, or null */
    uint64_t innerSize;   /* 520 */
    uint64_t reserved528;
    uint64_t value536;
    uint64_t value544;
    uint64_t value552;
    uint8_t reserved560[24];
    SDK_EVENT_OBJECT object; /* 584 */
    uint64_t value760;
} SDK_EVENT_PERSON;

/* A junction event of a traffic camera (event code 85), at offset 120. */
typedef struct SDK_EVENT_JUNCTION {
    uint32_t value120;
    uint32_t reserved124;
    int64_t value128;
    int64_t value136;
    int64_t value144;
    int64_t value152;
    uint32_t value160;
} SDK_EVENT_JUNCTION;

/* An event, kind SDK_KIND_EVENT, 8456 bytes. */
typedef struct SDK_EVENT_INFO {
    int64_t hostDeviceId;
    int64_t channel; /* the device's channel from 0 */
    uint8_t reserved16[8];
    char eventId[32]; /* 24: "serial_deviceEventNumber", also in SDK_EVENT_PICTURES */
    uint8_t reserved56[8];
    int64_t dateTime[6]; /* 64: year, month, day, hour, minute, second */
    uint32_t eventCode;  /* 112 */
    uint32_t reserved116;
    union {
        uint8_t bytes[8080];
        SDK_EVENT_VEHICLE vehicle;
        SDK_EVENT_OBJECT object;
        SDK_EVENT_OBJECT_PAIR pair;
        SDK_EVENT_PERSON person;
        SDK_EVENT_JUNCTION junction;
    } detail;              /* 120 */
    uint32_t pictureCount; /* 8200 */
    uint8_t reserved8204[244];
    int64_t one; /* 8448: always 1 */
} SDK_EVENT_INFO;
KELDAN_LAYOUT(sizeof(SDK_EVENT_INFO) == 8456);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, eventId) == 24);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, dateTime) == 64);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, eventCode) == 112);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail) == 120);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, pictureCount) == 8200);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, one) == 8448);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.vehicle.plateType) == 152);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.vehicle.brand) == 168);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.object.value148) == 148);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.object.value160) == 160);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.object.attributes) == 168);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.pair.firstCutOut) == 168);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.pair.secondId) == 176);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.pair.secondValue204) == 204);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.pair.secondValue216) == 216);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.pair.secondAttributes) == 224);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.person.identity) == 152);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.person.group) == 216);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.person.place) == 280);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.person.note) == 344);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.person.value376) == 376);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.person.details) == 384);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.person.inner) == 512);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.person.innerSize) == 520);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.person.value536) == 536);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.person.value552) == 552);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.person.object) == 584);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.person.value760) == 760);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.junction.value128) == 128);
KELDAN_LAYOUT(offsetof(SDK_EVENT_INFO, detail.junction.value160) == 160);

/* One picture of an event, 40 bytes. Roles: 0 the whole picture as delivered, 2 and 3 cut-outs
   of it. */
typedef struct SDK_EVENT_PICTURE {
    int64_t channel;
    int64_t role;
    int64_t size;
    const uint8_t* data; /* valid during the callback only */
    int64_t kind;        /* 0..5 */
} SDK_EVENT_PICTURE;
KELDAN_LAYOUT(sizeof(SDK_EVENT_PICTURE) == 40);

#define SDK_MAX_EVENT_PICTURES 32

/* The pictures of an event, kind SDK_KIND_EVENT_PICTURES, 1328 bytes. */
typedef struct SDK_EVENT_PICTURES {
    int64_t hostDeviceId;
    char eventId[32]; /* 8: the event's id text */
    uint32_t count;   /* 40: 1..32 */
    uint32_t reserved;
    SDK_EVENT_PICTURE pictures[SDK_MAX_EVENT_PICTURES]; /* 48 */
} SDK_EVENT_PICTURES;
KELDAN_LAYOUT(sizeof(SDK_EVENT_PICTURES) == 1328);
KELDAN_LAYOUT(offsetof(SDK_EVENT_PICTURES, count) == 40);
KELDAN_LAYOUT(offsetof(SDK_EVENT_PICTURES, pictures) == 48);

/* ---- Snapshot, IO and strobe records ------------------------------------------------------ */

/* A snapshot request, 48 bytes. The adapter passes the low 32 bits of the channel, the three
   settings and the serial to the device; the serial comes back with the picture. */
typedef struct SDK_SNAP_REQUEST {
    int64_t channel;
    int64_t firstSetting; /* the three snapshot settings, passed to the device unchanged */
    int64_t secondSetting;
    int64_t thirdSetting;
    int64_t reserved; /* 32: not read */
    int64_t serial;   /* 40 */
} SDK_SNAP_REQUEST;
KELDAN_LAYOUT(sizeof(SDK_SNAP_REQUEST) == 48);
KELDAN_LAYOUT(offsetof(SDK_SNAP_REQUEST, firstSetting) == 8);
KELDAN_LAYOUT(offsetof(SDK_SNAP_REQUEST, secondSetting) == 16);
KELDAN_LAYOUT(offsetof(SDK_SNAP_REQUEST, thirdSetting) == 24);
KELDAN_LAYOUT(offsetof(SDK_SNAP_REQUEST, reserved) == 32);
KELDAN_LAYOUT(offsetof(SDK_SNAP_REQUEST, serial) == 40);

/* A snapshot picture, kind SDK_KIND_SNAPSHOT, 48 bytes. */
typedef struct SDK_SNAP_PICTURE {
    int64_t hostDeviceId;
    const uint8_t* picture; /* the JPEG, owned by the device library, valid during the call */
    uint64_t size;          /* bytes of the picture */
    uint64_t encoding;      /* the encoding type the device library reports */
    int64_t serial;         /* the request's serial as the device returned it (32 bits) */
    int64_t channel;        /* the channel asked for with that serial; 0 when it is unknown */
} SDK_SNAP_PICTURE;
KELDAN_LAYOUT(sizeof(SDK_SNAP_PICTURE) == 48);
KELDAN_LAYOUT(offsetof(SDK_SNAP_PICTURE, picture) == 8);
KELDAN_LAYOUT(offsetof(SDK_SNAP_PICTURE, size) == 16);
KELDAN_LAYOUT(offsetof(SDK_SNAP_PICTURE, encoding) == 24);
KELDAN_LAYOUT(offsetof(SDK_SNAP_PICTURE, serial) == 32);
KELDAN_LAYOUT(offsetof(SDK_SNAP_PICTURE, channel) == 40);

#define SDK_MAX_IO_STATES 32

/* The alarm outputs of a device, 264 bytes, written by SDK_GetIOStateData: the number of
   outputs the device reports, then the state of each of the first 32 (0 off, 1 on). States
   past the count are not written. */
typedef struct SDK_IO_STATE {
    int64_t count;
    int64_t states[SDK_MAX_IO_STATES]; /* 8 */
} SDK_IO_STATE;
KELDAN_LAYOUT(sizeof(SDK_IO_STATE) == 264);
KELDAN_LAYOUT(offsetof(SDK_IO_STATE, states) == 8);

/* Turns a traffic device's strobe light on, 72 bytes. */
typedef struct SDK_STROBE_OPEN {
    uint32_t value; /* passed to the device unchanged */
    uint32_t reserved;
    char text[64]; /* 8: NUL-terminated; the device gets at most its first 55 characters */
} SDK_STROBE_OPEN;
KELDAN_LAYOUT(sizeof(SDK_STROBE_OPEN) == 72);
KELDAN_LAYOUT(offsetof(SDK_STROBE_OPEN, text) == 8);

/* ---- Start and stop ----------------------------------------------------------------------- */

/* Starts the adapter. 0; SDK_E_CONTEXT; -1 when the device library or a worker cannot start,
   or when called inside a host callback (conventions 5 and 6). A null disconnect callback is
   allowed: no connection-loss notice is sent then. initValue is not used. */
KELDAN_API int64_t SDK_Init(SDK_DISCONNECT_CALLBACK disconnect, uint64_t initValue);
/* Stops everything SDK_Init started and waits for every thread of the adapter; no host callback
   runs after it returns. 0; -1, changing nothing, when called inside a host callback. Call it
   before unloading the adapter (convention 7). */
KELDAN_API int64_t SDK_CleanUp(void);
/* Registers the message callback of a login: kinds 6, 20, 21 and 24 reach it with `user`, and
   the disconnect notice names it. Called again, it replaces the callback and user value; what
   SDK_StartIvaListen switched on stays. 0, or -1 for a login below 1 or a null callback. */
KELDAN_API int64_t SDK_SetMessCallback(int64_t login, SDK_MESSAGE_CALLBACK callback, uint64_t user);

/* ---- Login -------------------------------------------------------------------------------- */

/* Logs a device in by address (port > 0) or by its registered identifier (port 0).
   `hostDeviceId` is the host's own identifier of the device, handed back in connection-loss
   notices and in every alarm state, event and snapshot record; give 1 or more (below 1, no
   notice, alarm state or snapshot is delivered for the login, convention 12). The login
   handle (> 0); SDK_E_INVALID_ARGUMENT for a null record or a negative port;
   SDK_E_LOGIN_FAILED for an identifier that has not registered, or SDK_E_LOGIN_* for a
   refusal. The device record may be null. */
KELDAN_API int64_t SDK_Login(int64_t hostDeviceId, const SDK_LOGIN_INFO* login,
                             SDK_LOGIN_DEVICE* device);
/* Logs a device out. Its message callback, event delivery, event stream and decoder plan
   scheduler end first (also when the library then refuses); its live views, playbacks,
   downloads, talk, upgrades and log queries are not stopped: stop them before (convention 12).
   0, or SDK_E_LOGOUT for a negative handle or a refused logout. */
KELDAN_API int64_t SDK_Logout(int64_t login);

/* ---- Reverse registration ----------------------------------------------------------------- */

/* Opens the endpoint devices call in to (address null: "0.0.0.0"; port: its low 16 bits), in
   place of one opened before. Registration and leave notices go to the callback with kind
   SDK_KIND_REGISTRATION, a DEVSDK_RevRegist and `user`, on the library's registration thread.
   A null callback keeps the one given before. 0, or -1 (also for port 0). */
KELDAN_API int64_t SDK_StartReverseServer(const char* address, uint64_t port,
                                          SDK_MESSAGE_CALLBACK callback, uint64_t user);
/* Closes the endpoint and forgets every registered device. Always 0. */
KELDAN_API int64_t SDK_StopReverseServer(void);
/* Reads the devices attached to a recorder. `ignored` is not read. 0, or -1 for a null list or
   a failed read. */
KELDAN_API int64_t SDK_SVR_GetRemoteDeviceInfo(int64_t login, uint64_t ignored,
                                               SDK_REMOTE_DEVICE_LIST* list);
/* Reads the web port (`*port`) and whether it is on (`*enabled`, 0 or 1) of the device attached
   to the recorder at `address` (at most 47 characters reach the device). `ignored` is not read.
   0, or -1 for a null pointer or a failed query. */
KELDAN_API int64_t SDK_SVR_GetRemoteDeviceWebPort(int64_t login, uint64_t ignored,
                                                  const char* address, uint32_t* port,
                                                  uint8_t* enabled);

/* ---- Live view ---------------------------------------------------------------------------- */

/* Opens the live stream of a channel (from 0, passed as 32 bits; stream type 0 main, 1 extra,
   2 third, any other: main). Every block of stream data reaches `data` as SDK_KIND_LIVE_DATA
   with `user` and the host's `streamId`, on the library's stream thread; the library's header
   and system blocks are not delivered. `ignored` is not read. The live handle (> 0);
   SDK_E_OPEN_LIVE; SDK_E_ATTACH_LIVE (the stream is closed again then). */
KELDAN_API int64_t SDK_StartRealPlay(int64_t login, int64_t streamId, int64_t channel,
                                     int64_t streamType, uint64_t user, uint64_t ignored,
                                     SDK_MESSAGE_CALLBACK data);
/* 0, or SDK_E_CLOSE_LIVE. No data callback of the stream runs after it returns (except the
   one that called it). */
KELDAN_API int64_t SDK_StopRealPlay(int64_t live);

/* ---- Record search ------------------------------------------------------------------------ */

/* The recording files of a channel (passed as 32 bits) between two times (their low 32 bits),
   of stream type 0 main, 1 extra or 2 third (any other: main) and record type 0 all,
   1 regular, 2 motion, 3 alarm or 64 intelligent (any other: all); a non-zero `type4Flag`
   searches manual recordings whatever `recordType` says. `wait` is the library's time-out in
   ms; `timeFlag` and `searchText` go to the library unchanged (a null text is allowed). At
   most `capacity` files are written and *count is the number written: a device that has
   more says nothing of them, so search a shorter range when *count equals the capacity.
   0; SDK_E_INVALID_ARGUMENT for a capacity below 1 or a null pointer (*count untouched);
   SDK_E_DEVICE_QUERY (*count 0). */
KELDAN_API int64_t SDK_QueryRecordFile(int64_t login, int64_t channel, int64_t streamType,
                                       int32_t recordType, const SDK_TIME* start,
                                       const SDK_TIME* end, int64_t capacity,
                                       SDK_RECORD_FILE_INFO* files, int64_t* count, uint32_t wait,
                                       uint32_t timeFlag, uint64_t type4Flag,
                                       const char* searchText);
/* 32 status bytes for the month of `month` (its low 32 bits go to the library): byte d is 1
   when day d has recordings. `recordType` (its low 32 bits), `searchText` (may be null) and
   `wait` (ms) go to the library unchanged; record types are not translated here. 0, or -1 for
   a null pointer or a failed query (the status bytes are not written then). */
KELDAN_API int64_t SDK_QueryRecordStatus(int64_t login, int64_t channel, uint64_t recordType,
                                         const SDK_TIME* month, const char* searchText,
                                         uint8_t* status, uint32_t wait);
/* The earliest recording time of each of `count` channels (1..1024) into times[0..count-1]
   (their size fields are left as they are). 0; SDK_E_INVALID_ARGUMENT for a null array or a
   count out of range; -1 when the device does not answer, after printing the library's error
   on standard output in lowercase hexadecimal without a line end. */
KELDAN_API int64_t SDK_GetFurthestRecordTime(int64_t login, SDK_TIME* times, uint32_t count);
/* The tag functions name a recording by `file`, the device's 64-bit reference of it, which
   opens a search of that recording's frames (3 s); the adapter passes it unchanged and does
   not interpret it. They wait 5 s for the device, SDK_FileStreamClearTags `wait` ms. */
/* Reads up to query->capacity (1..INT32_MAX) tags into query->entries and sets
   query->returned. 0; SDK_E_INVALID_ARGUMENT for a null query or entries or a capacity out of
   range; -1 when the recording or its tags cannot be read. */
KELDAN_API int64_t SDK_FileStreamGetTags(int64_t login, uint64_t file, SDK_RECORD_TAG_QUERY* query);
/* Sets the tags->count (at least 1) tags. 0; -1 for a null or empty list or a refusal. */
KELDAN_API int64_t SDK_FileStreamSetTags(int64_t login, uint64_t file,
                                         const SDK_RECORD_TAG_LIST* tags);
/* Clears the listed tags. 0; SDK_E_INVALID_ARGUMENT for a null or empty list; -1 for a
   refusal. */
KELDAN_API int64_t SDK_FileStreamClearTags(int64_t login, uint64_t file,
                                           const SDK_RECORD_TAG_LIST* tags, uint32_t wait);

/* ---- Playback ----------------------------------------------------------------------------- */

/* Plays a channel's recordings between two times, of stream type 0 main, 1 extra or 2 third;
   data (stream blocks only) as SDK_KIND_PLAYBACK_DATA to `data` with `dataUser`, progress as
   SDK_KIND_PLAYBACK_POSITION to `position` with `positionUser`, both carrying the host's
   playback identifier `id`, on the library's playback thread. A playback already running
   under `id` keeps its callbacks. `window` goes to the library unchanged (the adapter draws
   nothing; 0 will do). The playback handle (> 0) or SDK_E_OPEN_PLAYBACK (also for a null
   time). */
KELDAN_API int64_t SDK_StartPlayBackByTimeEx(int64_t id, int64_t login, int64_t channel,
                                             int64_t streamType, const SDK_TIME* start,
                                             const SDK_TIME* end, uint64_t window,
                                             SDK_MESSAGE_CALLBACK position, uint64_t positionUser,
                                             SDK_MESSAGE_CALLBACK data, uint64_t dataUser);
/* Pauses the playback `handle` (pause non-zero) or resumes it (pause 0). 0, or
   SDK_E_PAUSE_PLAYBACK when the library refuses. */
KELDAN_API int64_t SDK_PausePlayBack(int64_t handle, uint8_t pause);
/* Moves the playback of identifier `id` and handle `handle` to `target`, seconds since 1970
   (the playback's start is read as local time to find the offset). A target of 0, or a
   `reserved` that is not 0, does nothing and returns the handle. The handle, or
   SDK_E_SEEK_PLAYBACK for an unknown identifier or a refusal. */
KELDAN_API int64_t SDK_SeekPlayBack(int64_t id, int64_t handle, uint64_t target, uint64_t reserved);
/* Sets the speed to b / a (each at most 8; a 0 means normal speed). 0 or -1. */
KELDAN_API int64_t SDK_PlayBackScale(int64_t id, int64_t handle, uint64_t a, uint64_t b);
/* Restricts the playback of identifier `id` to motion in a region between two times: the
   eight bytes of `region` go to the device in memory order, and `flag` 0 sets the request's
   whole-region mark. 1 on success; 0 for a null time, an unknown identifier or a refusal. */
KELDAN_API int64_t SDK_SmartPlayback(int64_t id, const SDK_TIME* start, const SDK_TIME* end,
                                     uint64_t region, uint8_t flag);
/* Stops the playback `handle` and forgets identifier `id`, also when the library refuses. 0,
   or SDK_E_CLOSE_PLAYBACK. No callback of the playback runs after it returns. */
KELDAN_API int64_t SDK_StopPlayBack(int64_t handle, int64_t id);
/* Searches recorded motion frames: up to results->capacity entries into results->results, the
   number found into results->count. 0 (also when nothing is found); -1 for a null pointer, a
   negative capacity or a null array with a capacity. */
KELDAN_API int64_t SDK_SmartSearchPlayBack(int64_t login, const SDK_SMART_SEARCH_QUERY* query,
                                           SDK_SMART_SEARCH_RESULTS* results);

/* ---- Download ----------------------------------------------------------------------------- */

/* Each returns the download handle (> 0) or -1; data as SDK_KIND_DOWNLOAD_DATA (stream blocks
   only) to `data` with `dataUser`, progress as SDK_KIND_DOWNLOAD_POSITION to `position` with
   `positionUser`, both with the host's download identifier `id`, on the library's download
   thread. A download under an identifier that is downloading already keeps the first one's
   callbacks. SDK_DownByFile takes a record of
   SDK_QueryRecordFile and the path of the file the library writes (`savePath`, passed
   unchanged); the others a channel, stream type (0 main, 1 extra, 2 third) and two times, and
   -1 for a null time; SDK_DownByWithMP4 asks for MP4 data. -1 also for a null record. */
KELDAN_API int64_t SDK_DownByFile(int64_t id, int64_t login, const SDK_RECORD_FILE_INFO* file,
                                  const char* savePath, SDK_MESSAGE_CALLBACK position,
                                  uint64_t positionUser, SDK_MESSAGE_CALLBACK data,
                                  uint64_t dataUser);
KELDAN_API int64_t SDK_DownByWithCallback(int64_t id, int64_t login, int64_t channel,
                                          int64_t streamType, const SDK_TIME* start,
                                          const SDK_TIME* end, SDK_MESSAGE_CALLBACK position,
                                          uint64_t positionUser, SDK_MESSAGE_CALLBACK data,
                                          uint64_t dataUser);
KELDAN_API int64_t SDK_DownByWithMP4(int64_t id, int64_t login, int64_t channel, int64_t streamType,
                                     const SDK_TIME* start, const SDK_TIME* end,
                                     SDK_MESSAGE_CALLBACK position, uint64_t positionUser,
                                     SDK_MESSAGE_CALLBACK data, uint64_t dataUser);
/* 0, or -1; the registration is removed in either case. */
KELDAN_API int64_t SDK_StopDownload(int64_t handle, int64_t id);
/* Asks the device for a remote file (the text `remoteFile`, passed unchanged; `wait`: ms, its
   low 32 bits); `ignored` is not read. Always -1. */
KELDAN_API int64_t SDK_DownloadRemoteFile(int64_t login, const char* remoteFile, uint64_t ignored,
                                          uint64_t wait);

/* ---- Talk --------------------------------------------------------------------------------- */

/* Picks the device's talk format of type `wantedType` (0..5; else the device's first) into
   `format`. The chosen type; SDK_E_TALK_CAPS; SDK_E_TALK_CAPS_INVALID; -1 for a null format. */
KELDAN_API int64_t SDK_ApplyTalk(int64_t login, int32_t wantedType, SDK_TALK_FORMAT* format);
/* Starts two-way talk with the device in `format` (from SDK_ApplyTalk); the library sends the
   computer's audio and plays the device's, and no host callback is called. `user` goes to the
   library with the talk; `ignored` and `ignored2` are not read. The talk handle (> 0);
   SDK_E_TALK_FORMAT; SDK_E_START_TALK; -1 for a null format. */
KELDAN_API int64_t SDK_StartTalk(int64_t ignored, int64_t login, int64_t ignored2,
                                 const SDK_TALK_FORMAT* format, uint64_t user);
/* 0, or SDK_E_STOP_TALK. */
KELDAN_API int64_t SDK_StopTalk(int64_t talk);

/* ---- Intelligent events ------------------------------------------------------------------- */

/* Starts alarm listening and intelligent-event delivery for a login, and for a device of type
   20 its HTTP event stream. `options` points to two bytes: options[0] is kept with the login
   and changes nothing here; options[1] non-zero switches picture delivery on. Events reach the
   login's message callback as SDK_KIND_EVENT, their pictures as SDK_KIND_EVENT_PICTURES. A
   channel whose event subscription the library refuses is asked again up to 10 times, and each
   retry prints "errorid = <library error>" and a line end on standard output; a type-20 device
   whose address is no host name or address prints why its stream did not start. A second call
   replaces the subscriptions of the first. 0 (also when subscriptions failed), or -1 for an
   unknown login or null options. */
KELDAN_API int64_t SDK_StartIvaListen(int64_t login, const uint8_t* options);
/* Stops what SDK_StartIvaListen started. 0: no event of the login's subscriptions is
   delivered after it returns. SDK_E_STOP_LISTEN when the library refuses to stop listening:
   nothing is stopped then, the subscriptions stay and events keep coming. */
KELDAN_API int64_t SDK_StopListen(int64_t login);

/* ---- Snapshots ---------------------------------------------------------------------------- */

/* Asks the device for a snapshot; the picture reaches the login's message callback later as
   SDK_KIND_SNAPSHOT with an SDK_SNAP_PICTURE that names the request's serial and channel. 0 when
   the request was sent; -1 when the device refused it or the request is null. */
KELDAN_API int64_t SDK_ManualSnap(int64_t login, const SDK_SNAP_REQUEST* request);
/* Saves the current frame of a live view to a JPEG file. 0; -1 for a negative handle, a null
   file name or a refusal. The last two arguments are not read. */
KELDAN_API int64_t SDK_CapturePicture(int64_t live, const char* fileName, uint64_t ignored,
                                      uint64_t ignored2);

/* ---- IO and strobe ------------------------------------------------------------------------ */

/* Switches an alarm output (from 0; the low 16 bits of `index`) to `state` (0 off, 1 on),
   passed to the device unchanged. 0; -1 for a negative login or index, or a refusal. */
KELDAN_API int64_t SDK_ControlIOData(int64_t login, int64_t index, uint16_t state);
/* Reads the states of the device's alarm outputs. 0; -1 for a negative login, a null record, a
   device without outputs or a refusal. */
KELDAN_API int64_t SDK_GetIOStateData(int64_t login, SDK_IO_STATE* states);
/* Turns the strobe light on. 0; -1 for a null record or a refusal. */
KELDAN_API int64_t SDK_OpenStrobe(int64_t login, const SDK_STROBE_OPEN* strobe);
/* Turns the strobe light off with the value `*value`. 0; -1 for a null pointer or a refusal. */
KELDAN_API int64_t SDK_CloseStrobe(int64_t login, const uint32_t* value);

/* ---- Device configuration: record plan, time, names, device information ------------------ */

#define SDK_RECORD_PLAN_DAYS 7
#define SDK_RECORD_PLAN_VALUES 42

/* The recording schedule of a channel, 2376 bytes: seven days of 42 values each and three
   flags (0..255), carried to the device in order; the device keeps 32-bit values and byte
   flags, so a write sends the low 32 bits of each value and the low byte of each flag. */
typedef struct SDK_RECORD_PLAN {
    int64_t days[SDK_RECORD_PLAN_DAYS][SDK_RECORD_PLAN_VALUES];
    uint64_t flags[3]; /* 2352 */
} SDK_RECORD_PLAN;
KELDAN_LAYOUT(sizeof(SDK_RECORD_PLAN) == 2376);
KELDAN_LAYOUT(offsetof(SDK_RECORD_PLAN, flags) == 2352);

/* The device's time-zone settings, 232 bytes, carried as the device keeps them. Texts are
   NUL-terminated; the device keeps at most 31 characters of the first and 127 of the second. */
typedef struct SDK_TIME_ZONE {
    uint8_t flag; /* 0 or 1 */
    uint8_t reserved[7];
    int64_t value;        /* 8: 32 bits on the device */
    char firstText[64];   /* 16 */
    char secondText[128]; /* 80 */
    int64_t values[3];    /* 208: 32 bits each on the device */
} SDK_TIME_ZONE;
KELDAN_LAYOUT(sizeof(SDK_TIME_ZONE) == 232);
KELDAN_LAYOUT(offsetof(SDK_TIME_ZONE, value) == 8);
KELDAN_LAYOUT(offsetof(SDK_TIME_ZONE, firstText) == 16);
KELDAN_LAYOUT(offsetof(SDK_TIME_ZONE, secondText) == 80);
KELDAN_LAYOUT(offsetof(SDK_TIME_ZONE, values) == 208);

#define SDK_MAX_NAMES 256

/* One name of a channel, alarm input or alarm output, 264 bytes. */
typedef struct SDK_NAME_ENTRY {
    int64_t number; /* channel, input or output number */
    char name[256]; /* 8: NUL-terminated */
} SDK_NAME_ENTRY;
KELDAN_LAYOUT(sizeof(SDK_NAME_ENTRY) == 264);
KELDAN_LAYOUT(offsetof(SDK_NAME_ENTRY, name) == 8);

/* Names read from a device: the number of entries written, then the entries. */
typedef struct SDK_NAME_LIST {
    int64_t count;
    SDK_NAME_ENTRY entries[SDK_MAX_NAMES]; /* 8 */
} SDK_NAME_LIST;
KELDAN_LAYOUT(sizeof(SDK_NAME_LIST) == 8 + SDK_MAX_NAMES * 264);
KELDAN_LAYOUT(offsetof(SDK_NAME_LIST, entries) == 8);

/* What a logged-in device is, 352 bytes. Texts are NUL-terminated and cut to their field. */
typedef struct SDK_DEV_INFO_EX {
    uint64_t firstValue;      /* three values of the device's information record */
    uint64_t secondValue;     /* 8 */
    uint64_t thirdValue;      /* 16 */
    uint64_t reserved;        /* 24: not written */
    uint64_t webPort;         /* 32: 80 when the device reports none */
    char serial[64];          /* 40 */
    char address[32];         /* 104: network settings as the device reports them */
    char netmask[16];         /* 136 */
    char gateway[16];         /* 152 */
    char secondAddress[16];   /* 168 */
    char hardwareAddress[40]; /* 184 */
    char model[32];           /* 224 */
    char typeName[32];        /* 256: "SD", "IPC", "SVR", "NVR", "Traffic", "NVD", "TPC", "Other" */
    char version[64];         /* 288: empty when the device does not say */
} SDK_DEV_INFO_EX;
KELDAN_LAYOUT(sizeof(SDK_DEV_INFO_EX) == 352);
KELDAN_LAYOUT(offsetof(SDK_DEV_INFO_EX, secondValue) == 8);
KELDAN_LAYOUT(offsetof(SDK_DEV_INFO_EX, thirdValue) == 16);
KELDAN_LAYOUT(offsetof(SDK_DEV_INFO_EX, webPort) == 32);
KELDAN_LAYOUT(offsetof(SDK_DEV_INFO_EX, serial) == 40);
KELDAN_LAYOUT(offsetof(SDK_DEV_INFO_EX, address) == 104);
KELDAN_LAYOUT(offsetof(SDK_DEV_INFO_EX, netmask) == 136);
KELDAN_LAYOUT(offsetof(SDK_DEV_INFO_EX, gateway) == 152);
KELDAN_LAYOUT(offsetof(SDK_DEV_INFO_EX, secondAddress) == 168);
KELDAN_LAYOUT(offsetof(SDK_DEV_INFO_EX, hardwareAddress) == 184);
KELDAN_LAYOUT(offsetof(SDK_DEV_INFO_EX, model) == 224);
KELDAN_LAYOUT(offsetof(SDK_DEV_INFO_EX, typeName) == 256);
KELDAN_LAYOUT(offsetof(SDK_DEV_INFO_EX, version) == 288);

#define SDK_MAX_NET_CHANNELS 1024

/* The state of one channel, 48 bytes: 0, 1 or 2. The last 32 bytes are not written. */
typedef struct SDK_NET_CHN_ENTRY {
    int64_t channel;
    int64_t state; /* 8 */
    uint8_t reserved[32];
} SDK_NET_CHN_ENTRY;
KELDAN_LAYOUT(sizeof(SDK_NET_CHN_ENTRY) == 48);
KELDAN_LAYOUT(offsetof(SDK_NET_CHN_ENTRY, state) == 8);

/* The channels of a login: their number (the login's channel counts added together), then
   the state of each channel the device reports, at most SDK_MAX_NET_CHANNELS. */
typedef struct SDK_NET_CHN_STATE {
    int64_t count;
    SDK_NET_CHN_ENTRY entries[SDK_MAX_NET_CHANNELS]; /* 8 */
} SDK_NET_CHN_STATE;
KELDAN_LAYOUT(sizeof(SDK_NET_CHN_STATE) == 8 + SDK_MAX_NET_CHANNELS * 48);
KELDAN_LAYOUT(offsetof(SDK_NET_CHN_STATE, entries) == 8);

#define SDK_MAX_DISKS 256

/* One disk, 24 bytes. */
typedef struct SDK_DISK_ENTRY {
    uint64_t firstValue;
    uint64_t secondValue; /* 8 */
    uint8_t state;        /* 16: 0..15 */
    uint8_t value;        /* 17 */
    uint8_t reserved[6];
} SDK_DISK_ENTRY;
KELDAN_LAYOUT(sizeof(SDK_DISK_ENTRY) == 24);
KELDAN_LAYOUT(offsetof(SDK_DISK_ENTRY, secondValue) == 8);
KELDAN_LAYOUT(offsetof(SDK_DISK_ENTRY, state) == 16);
KELDAN_LAYOUT(offsetof(SDK_DISK_ENTRY, value) == 17);

/* The disks of a device: their number (at most SDK_MAX_DISKS), then each disk. */
typedef struct SDK_DISK_STATUS {
    int32_t count;
    int32_t reserved;
    SDK_DISK_ENTRY disks[SDK_MAX_DISKS]; /* 8 */
} SDK_DISK_STATUS;
KELDAN_LAYOUT(sizeof(SDK_DISK_STATUS) == 8 + SDK_MAX_DISKS * 24);
KELDAN_LAYOUT(offsetof(SDK_DISK_STATUS, disks) == 8);

/* Reads the recording schedule of a channel. 0; -1 for a null record or when the device does
   not answer (the record is not touched then). */
KELDAN_API int64_t SDK_GetRecordPlan(int64_t login, int64_t channel, SDK_RECORD_PLAN* plan);
/* Writes the whole schedule. 0 when the device accepted it; -1 for a null record or a
   refusal. */
KELDAN_API int64_t SDK_SetRecordPlan(int64_t login, int64_t channel, const SDK_RECORD_PLAN* plan);

/* The device's clock as seconds since 1970, its date and time read in the computer's local
   time zone. 0; -1 for a null pointer; SDK_E_DEVICE_QUERY when the device does not answer or
   its time has no local equivalent (*time is not touched then). */
KELDAN_API int64_t SDK_GetDeviceTime(uint64_t login, uint64_t* time);
/* Sets the device's clock to the local date and time of `time`. 0; SDK_E_SET_TIME when the
   time has no local date or the device refuses. */
KELDAN_API int64_t SDK_SetDeviceTime(int64_t login, uint64_t time);
/* Reads the time-zone settings. 0; -1 for a null record or a failed read. */
KELDAN_API int64_t SDK_GetTimeZone(int64_t login, SDK_TIME_ZONE* zone);
/* Writes the whole time-zone settings. 0; -1 for a null record or a refusal. */
KELDAN_API int64_t SDK_SetTimeZone(int64_t login, const SDK_TIME_ZONE* zone);

/* The name of a channel (channel >= 0: one entry), or of every channel of the login
   (channel < 0). 0; -1 for a null list, an unknown login or a failed read. */
KELDAN_API int64_t SDK_GetChannelName(uint64_t login, int64_t channel, SDK_NAME_LIST* names);
/* Renames a channel (at most 32 characters). 0; -1 for a null or longer name or a failure. */
KELDAN_API int64_t SDK_SetChannelName(uint64_t login, uint64_t channel, const char* name);
/* The name of an alarm input or output (one entry). 0; -1 for a negative index, a null list or
   a failed read. */
KELDAN_API int64_t SDK_GetAlarmInName(int64_t login, int64_t index, SDK_NAME_LIST* names);
KELDAN_API int64_t SDK_GetAlarmOutName(int64_t login, int64_t index, SDK_NAME_LIST* names);
/* Renames an alarm input (at most 255 characters) or output (at most 127). 0; -1 for a
   negative index, a null or longer name or a failure. */
KELDAN_API int64_t SDK_SetAlarmInName(int64_t login, int64_t index, const char* name);
KELDAN_API int64_t SDK_SetAlarmOutName(int64_t login, int64_t index, const char* name);

/* Identity, type name, network settings and web port of a device (fixed waits of 3 and 5 s).
   0; -1 for a null record or when the device information or network settings cannot be read. */
KELDAN_API int64_t SDK_GetDevInfoEx(int64_t login, SDK_DEV_INFO_EX* info);
/* The state of each channel (0, 1 or 2). 0; -1 for a null record, an unknown login or a failed
   query. */
KELDAN_API int64_t SDK_GetNetChnState(int64_t login, SDK_NET_CHN_STATE* states);
/* The device's disks; `wait` is the query's time-out in ms, limited to the 32-bit range. 0; -1
   for a null record or a failed query. */
KELDAN_API int64_t SDK_GetDiskStatus(int64_t login, SDK_DISK_STATUS* disks, int64_t wait);
/* ---- Camera and audio configuration ------------------------------------------------------- */

/* One image profile of SDK_CAMERA_CONFIG, 248 bytes. The device keeps its image settings in
   three profiles (0, 1, 2) and groups them by numbered command; a field named cmdN_K holds the
   32-bit value at offset K of the profile's sub-record of command N, sign-extended into the
   64-bit fields, and writes send the low 32 bits back. The adapter carries the values and does
   not interpret them. Offsets not listed are not used. */
typedef struct SDK_CAMERA_PROFILE {
    int32_t cmd1301_24; /* 0 */
    uint8_t reserved0[4];
    int64_t cmd1301_8;      /* 8: a negative value is sent as 0, like the other cmd1301 fields */
    int64_t cmd1301_12;     /* 16 */
    int64_t cmd1301_16;     /* 24 */
    int64_t cmd1318_12;     /* 32 */
    int64_t cmd1301_28;     /* 40 */
    int64_t cmd1301_20;     /* 48 */
    int64_t cmd1302Mode;    /* 56: 0 none, 1 flag +12 set, 2 selector +16 = 1, 3 selector +16 = 2 */
    uint8_t cmd1302Enabled; /* 64: +8, 0 or 1 when read */
    uint8_t cmd1303Flag;    /* 65: bit 0 of +8, 0 or 1 */
    uint8_t reserved1[6];
    int32_t cmd1306_8;  /* 72 */
    int32_t cmd1306_12; /* 76 */
    int32_t cmd1306_16; /* 80 */
    int32_t cmd1306_20; /* 84: written only */
    int64_t cmd1306_24; /* 88 */
    int64_t cmd1306_28; /* 96 */
    uint8_t reserved2[16];
    uint8_t cmd1306_56; /* 120: 0 or 1 when read */
    uint8_t reserved3[3];
    int32_t cmd1320Mode; /* 124 */
    int32_t cmd1320_12;  /* 128: written in mode 2 */
    int32_t cmd1320_16;  /* 132: written in mode 3 */
    int32_t cmd1320_20;  /* 136: written in mode 3 */
    uint8_t reserved4[4];
    int32_t cmd1309Mode; /* 144 */
    int32_t cmd1309_12;  /* 148: read in mode 2 */
    int64_t cmd1309_16;  /* 152: read in mode 2 when cmd1309_12 is 2, like the next three */
    int64_t cmd1309_20;  /* 160 */
    int64_t cmd1309_24;  /* 168 */
    int64_t cmd1309_28;  /* 176 */
    int32_t cmd1309_32;  /* 184: read in mode 3 */
    int32_t cmd1309_36;  /* 188: read in mode 4 */
    int32_t cmd1315_8;   /* 192 */
    int32_t cmd1315_12;  /* 196 */
    int32_t cmd1315_16;  /* 200 */
    int32_t cmd1315_20;  /* 204 */
    int32_t cmd1316Mode; /* 208 */
    int32_t cmd1316_12;  /* 212: mode 1 only */
    int32_t cmd1316_16;  /* 216: mode 1 only */
    int32_t cmd1312Mode; /* 220 */
    int32_t cmd1312_12;  /* 224: mode 3 only; other modes write 0 */
    int32_t lighting12;  /* 228: "Lighting_V2" profile block +12; written for profile 0 only */
    int32_t lighting16;  /* 232: +16, likewise */
    int32_t lighting28;  /* 236: +28, likewise */
    int32_t lighting100; /* 240: +100, read only */
    uint8_t reserved5[4];
} SDK_CAMERA_PROFILE;
KELDAN_LAYOUT(sizeof(SDK_CAMERA_PROFILE) == 248);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1301_8) == 8);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1301_12) == 16);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1301_16) == 24);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1318_12) == 32);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1301_28) == 40);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1301_20) == 48);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1302Mode) == 56);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1302Enabled) == 64);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1303Flag) == 65);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1306_8) == 72);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1306_12) == 76);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1306_16) == 80);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1306_20) == 84);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1306_24) == 88);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1306_28) == 96);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1306_56) == 120);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1320Mode) == 124);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1320_12) == 128);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1320_16) == 132);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1320_20) == 136);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1309Mode) == 144);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1309_12) == 148);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1309_16) == 152);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1309_20) == 160);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1309_24) == 168);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1309_28) == 176);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1309_32) == 184);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1309_36) == 188);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1315_8) == 192);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1315_20) == 204);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1316Mode) == 208);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1316_16) == 216);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1312Mode) == 220);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, cmd1312_12) == 224);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, lighting12) == 228);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, lighting16) == 232);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, lighting28) == 236);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_PROFILE, lighting100) == 240);

#define SDK_CAMERA_PROFILES 3

/* The image settings of one camera channel, 1240 bytes: three profiles, then what the device's
   capability queries answer and the "VideoInOptions" fields. A field named capN_K holds offset
   K of the reply of capability query N; the u8 flags are 1 when that value is not zero. The
   capability area is filled by reading and only its four presence flags steer writing. */
typedef struct SDK_CAMERA_CONFIG {
    uint8_t reserved0[8];
    SDK_CAMERA_PROFILE profiles[SDK_CAMERA_PROFILES]; /* 8 */
    uint8_t cap25Present; /* 752: cap25 +4, the cmd1301 group exists (and is written) */
    uint8_t cap25_32;     /* 753 */
    uint8_t reserved1[2];
    int32_t cap25_40[8];   /* 756: cap25 +40 ... +68 */
    uint8_t cap25_8;       /* 788 */
    uint8_t cap25_12;      /* 789 */
    uint8_t cap25_16;      /* 790 */
    uint8_t cap24Present;  /* 791: cap24 +4, the cmd1318 group exists (and is written) */
    uint8_t cap25_20;      /* 792 */
    uint8_t cap25_24;      /* 793 */
    uint8_t cap16Present;  /* 794: cap16 +8, the cmd1302 group exists */
    uint8_t cap16Answered; /* 795: query 16 answered, so cmd1303 was read */
    uint8_t cap17_44;      /* 796 */
    uint8_t reserved2[3];
    int32_t cap17_48[9];  /* 800: cap17 +48 ... +80 */
    uint8_t cap17Present; /* 836: cap17 +4, the cmd1306 group is written */
    uint8_t reserved3[3];
    int32_t cap17_8;      /* 840 */
    int32_t cap17_12[8];  /* 844: cap17 +12 ... +40, when cap17Present */
    uint8_t cap17_868;    /* 876: when cap17Present */
    uint8_t cap18Present; /* 877: cap18 +152, the cmd1320 group exists */
    uint8_t reserved4[2];
    int32_t cap18_192;    /* 880 */
    int32_t cap18_196;    /* 884 */
    uint8_t cap19Present; /* 888: cap19 +4, the cmd1309 group exists */
    uint8_t reserved5[3];
    int32_t cap19_8;      /* 892 */
    int32_t cap19_12[18]; /* 896: cap19 +12 ... +80 */
    uint8_t cap20Present; /* 968: cap20 +4, the cmd1315 group exists */
    uint8_t reserved6[3];
    int32_t cap20_8;      /* 972 */
    int32_t cap20_12[16]; /* 976: cap20 +12 ... +72 */
    uint8_t cap21Present; /* 1040: cap21 +4, the cmd1316 group exists */
    uint8_t reserved7[3];
    int32_t cap21_44[9];  /* 1044: cap21 +44 ... +76 */
    uint8_t cap48Present; /* 1080: cap48 +4, the cmd1312 group exists */
    uint8_t reserved8[3];
    int32_t cap48_12[9];  /* 1084: cap48 +12 ... +44 */
    uint8_t cap34Present; /* 1120: cap34 +4, "Lighting_V2" exists */
    uint8_t reserved9[3];
    int32_t cap34_128;         /* 1124 */
    int32_t cap34_48[20];      /* 1128: cap34 +48 ... +124 */
    uint32_t videoInMode;      /* 1208: "VideoInOptions" byte +29 */
    uint32_t videoInValues[6]; /* 1212: bytes +35 ... +40, read in mode 2 */
    uint8_t reserved10[4];
} SDK_CAMERA_CONFIG;
KELDAN_LAYOUT(sizeof(SDK_CAMERA_CONFIG) == 1240);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, profiles) == 8);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap25Present) == 752);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap25_32) == 753);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap25_40) == 756);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap25_8) == 788);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap25_16) == 790);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap24Present) == 791);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap25_20) == 792);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap25_24) == 793);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap16Present) == 794);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap16Answered) == 795);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap17_44) == 796);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap17_48) == 800);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap17Present) == 836);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap17_8) == 840);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap17_12) == 844);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap17_868) == 876);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap18Present) == 877);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap18_192) == 880);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap18_196) == 884);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap19Present) == 888);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap19_8) == 892);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap19_12) == 896);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap20Present) == 968);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap20_8) == 972);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap20_12) == 976);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap21Present) == 1040);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap21_44) == 1044);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap48Present) == 1080);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap48_12) == 1084);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap34Present) == 1120);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap34_128) == 1124);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, cap34_48) == 1128);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, videoInMode) == 1208);
KELDAN_LAYOUT(offsetof(SDK_CAMERA_CONFIG, videoInValues) == 1212);

#define SDK_AUDIO_CODECS 10

/* The audio of one stream, 116 bytes. */
typedef struct SDK_AUDIO_STREAM {
    uint8_t enabled; /* 0 or 1 when read */
    uint8_t reserved0[3];
    int32_t codecs[SDK_AUDIO_CODECS]; /* 4: codecs the stream may use; empty slots -1 */
    int32_t codec;                    /* 44: the device's audio codec code */
    uint8_t reserved1[64];
    int32_t value; /* 112: the device's audio value, carried unchanged */
} SDK_AUDIO_STREAM;
KELDAN_LAYOUT(sizeof(SDK_AUDIO_STREAM) == 116);
KELDAN_LAYOUT(offsetof(SDK_AUDIO_STREAM, codecs) == 4);
KELDAN_LAYOUT(offsetof(SDK_AUDIO_STREAM, codec) == 44);
KELDAN_LAYOUT(offsetof(SDK_AUDIO_STREAM, value) == 112);

#define SDK_AUDIO_STREAMS 6 /* 0-2 main streams, 3-5 extra streams */
#define SDK_AUDIO_INPUTS 8
#define SDK_AUDIO_INPUT_LINE 4
#define SDK_AUDIO_INPUT_MIC 8

/* The audio settings of one channel, 752 bytes. Reading first sets every byte to 0xFF, so what
   the device does not supply reads as -1 (0xFF for a byte). */
typedef struct SDK_AUDIO_CONFIG {
    int32_t mainStreams;                         /* the device's main streams, at most 3 */
    int32_t extraStreams;                        /* 4: extra streams, at most 3 */
    SDK_AUDIO_STREAM streams[SDK_AUDIO_STREAMS]; /* 8 */
    int32_t inputs[SDK_AUDIO_INPUTS]; /* 704: SDK_AUDIO_INPUT_ codes the device has; empty -1 */
    int32_t input;                    /* 736: the input in use, SDK_AUDIO_INPUT_ code or -1 */
    uint8_t value1201;                /* 740: numbered command 1201's value, 0 or 1 */
    uint8_t reserved0[3];
    int32_t value1202; /* 744 */
    int32_t value1203; /* 748 */
} SDK_AUDIO_CONFIG;
KELDAN_LAYOUT(sizeof(SDK_AUDIO_CONFIG) == 752);
KELDAN_LAYOUT(offsetof(SDK_AUDIO_CONFIG, extraStreams) == 4);
KELDAN_LAYOUT(offsetof(SDK_AUDIO_CONFIG, streams) == 8);
KELDAN_LAYOUT(offsetof(SDK_AUDIO_CONFIG, inputs) == 704);
KELDAN_LAYOUT(offsetof(SDK_AUDIO_CONFIG, input) == 736);
KELDAN_LAYOUT(offsetof(SDK_AUDIO_CONFIG, value1201) == 740);
KELDAN_LAYOUT(offsetof(SDK_AUDIO_CONFIG, value1202) == 744);
KELDAN_LAYOUT(offsetof(SDK_AUDIO_CONFIG, value1203) == 748);

/* The configuration functions below take a channel from 0 (passed to the device as 32 bits)
   and a `wait` in ms whose low 32 bits are the device's time-out; a step that waits otherwise
   says so. */
/* Reads the image settings of a channel: the capability area, then each group the device
   offers for its three profiles, and "VideoInOptions". What the device does not answer stays
   zero. `wait` is the time-out of "Lighting_V2" and "VideoInOptions"; the capability queries
   wait 5 s and the numbered groups 3 s. 0; -1 for a null record, or when the device answered
   none of the calls (the record is then zero). */
KELDAN_API int64_t SDK_GetCameraConfig(uint64_t login, int64_t channel, SDK_CAMERA_CONFIG* config,
                                       uint64_t wait);
/* Writes the image settings back, group by group; a group whose current values cannot be read
   first is not written, and only fields the record maps change. `wait` as for the read. 0 when
   at least one write succeeded; -1 for a null record or when every write failed. */
KELDAN_API int64_t SDK_SetCameraConfig(uint64_t login, int64_t channel,
                                       const SDK_CAMERA_CONFIG* config, uint64_t wait);
/* Reads the audio settings of a channel (the query of the device's inputs waits 1 s). 0; -1 for
   a null record, or when the device answered none of the calls (the record is then all
   0xFF). */
KELDAN_API int64_t SDK_GetAudioConfig(uint64_t login, uint64_t channel, SDK_AUDIO_CONFIG* config,
                                      uint64_t wait);
/* Writes the audio of main stream 0 and extra streams 0-2, the input in use and the values of
   commands 1201-1203; what cannot be read first is not written. 0 when at least one write
   succeeded; -1 for a null record or when every write failed. */
KELDAN_API int64_t SDK_SetAudioConfig(uint64_t login, uint64_t channel,
                                      const SDK_AUDIO_CONFIG* config, uint64_t wait);

/* ---- Stream, overlay and snapshot configuration ------------------------------------------- */

/* One stream of SDK_STREAM_CONFIG, 692 bytes. Lists are filled from their first slot on and
   their empty slots hold -1. Resolutions are the host's resolution codes; a picture size
   without a code reads as -1, and a code without a size is sent to the device as -1 x -1. */
typedef struct SDK_STREAM_BLOCK {
    uint8_t videoEnabled; /* 0 or 1; written for extra streams only */
    uint8_t reserved0[3];
    int32_t codecs[10];       /* 4: supported codec codes; above 100: extended codes (read only) */
    int32_t codec;            /* 44: a code above 100 is written as 7 */
    int32_t resolutions[50];  /* 48: supported resolution codes (read only) */
    int32_t resolution;       /* 248 */
    int32_t frameRate;        /* 252: whole frames per second */
    int32_t bitRateControl;   /* 256: the device's bit-rate control mode */
    int32_t modeOneValue;     /* 260: applies in control mode 1 (0 read in other modes) */
    int32_t valueA;           /* 264: read only */
    int32_t valueB;           /* 268 */
    int32_t value1102;        /* 272: value of numbered command 1102; written from block 0 */
    int32_t codecOption;      /* 276: written when the codec is 7 */
    int32_t limit1;           /* 280: read only */
    int32_t limit2;           /* 284: read only */
    int32_t highestFrameRate; /* 288: read only; 25 when the device states none */
    uint8_t reserved1[260];
    int32_t valueC; /* 552: read only */
    uint8_t reserved2[4];
    uint8_t textEnabled; /* 560: block 0 only, 0 or 1 */
    char text[128];      /* 561: block 0 only, NUL-terminated */
    uint8_t reserved3[3];
} SDK_STREAM_BLOCK;
KELDAN_LAYOUT(sizeof(SDK_STREAM_BLOCK) == 692);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, codecs) == 4);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, codec) == 44);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, resolutions) == 48);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, resolution) == 248);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, frameRate) == 252);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, bitRateControl) == 256);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, modeOneValue) == 260);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, valueA) == 264);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, valueB) == 268);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, value1102) == 272);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, codecOption) == 276);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, limit1) == 280);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, limit2) == 284);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, highestFrameRate) == 288);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, valueC) == 552);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, textEnabled) == 560);
KELDAN_LAYOUT(offsetof(SDK_STREAM_BLOCK, text) == 561);

#define SDK_MAX_STREAMS 3

/* The video streams of a channel, 4160 bytes: blocks 0-2 are main streams 0-2, blocks 3-5 extra
   streams 0-2. The counts are at most 3. */
typedef struct SDK_STREAM_CONFIG {
    int32_t mainCount;
    int32_t extraCount;
    SDK_STREAM_BLOCK streams[2 * SDK_MAX_STREAMS]; /* 8 */
} SDK_STREAM_CONFIG;
KELDAN_LAYOUT(sizeof(SDK_STREAM_CONFIG) == 4160);
KELDAN_LAYOUT(offsetof(SDK_STREAM_CONFIG, extraCount) == 4);
KELDAN_LAYOUT(offsetof(SDK_STREAM_CONFIG, streams) == 8);

/* Reads the streams of a channel with what the device can do. 0; -1 for a null record or when
   the device answered none of the reads (the record is zeroed then). */
KELDAN_API int64_t SDK_GetCameraStreamConfig(uint64_t login, int64_t channel,
                                             SDK_STREAM_CONFIG* config, uint64_t wait);
/* Writes the streams the counts name (at most 3 of each kind), the value of command 1102 and the
   stream text. 0 when the device took at least one write; -1 for a null record, a stream text
   without a NUL in its field (nothing is sent then), or when every write failed. */
KELDAN_API int64_t SDK_SetCameraStreamConfig(uint64_t login, int64_t channel,
                                             const SDK_STREAM_CONFIG* config, uint64_t wait);

/* One snapshot format of SDK_SNAP_CONFIG, 216 bytes. */
typedef struct SDK_SNAP_FORMAT {
    int32_t resolution;      /* resolution code, -1 when the size has none (read only) */
    int32_t value1;          /* 4: the device's first carried value (read only) */
    int32_t resolutions[50]; /* 8: supported resolution codes, empty slots -1 (read only) */
    int32_t value2;          /* 208: the device's second carried value */
    int16_t interval;        /* 212: seconds between pictures, at least 1 when written */
    uint8_t reserved[2];
} SDK_SNAP_FORMAT;
KELDAN_LAYOUT(sizeof(SDK_SNAP_FORMAT) == 216);
KELDAN_LAYOUT(offsetof(SDK_SNAP_FORMAT, value1) == 4);
KELDAN_LAYOUT(offsetof(SDK_SNAP_FORMAT, resolutions) == 8);
KELDAN_LAYOUT(offsetof(SDK_SNAP_FORMAT, value2) == 208);
KELDAN_LAYOUT(offsetof(SDK_SNAP_FORMAT, interval) == 212);

#define SDK_MAX_SNAP_FORMATS 3

/* The snapshot formats of a channel, 652 bytes. */
typedef struct SDK_SNAP_CONFIG {
    int32_t count;                                 /* at most 3 */
    SDK_SNAP_FORMAT formats[SDK_MAX_SNAP_FORMATS]; /* 4 */
} SDK_SNAP_CONFIG;
KELDAN_LAYOUT(sizeof(SDK_SNAP_CONFIG) == 652);
KELDAN_LAYOUT(offsetof(SDK_SNAP_CONFIG, formats) == 4);

/* Reads the snapshot formats of a channel. 0; -1 for a null record or when the device does not
   answer the capability query (the record is zeroed then). */
KELDAN_API int64_t SDK_GetSnapConfig(int64_t login, int64_t channel, SDK_SNAP_CONFIG* config,
                                     uint64_t wait);
/* Writes the interval and second value of each format the count names (at most 3). 0 when the
   last format's write succeeded; -1 for a null record, a count below 1 or an interval below 1
   (nothing is sent then), or when the last write failed. */
KELDAN_API int64_t SDK_SetSnapConfig(int64_t login, int64_t channel, const SDK_SNAP_CONFIG* config,
                                     uint64_t wait);

/* A point of a privacy mask's outline. */
typedef struct SDK_MASK_POINT {
    int32_t x, y;
} SDK_MASK_POINT;
KELDAN_LAYOUT(sizeof(SDK_MASK_POINT) == 8);

#define SDK_MAX_PRIVACY_MASKS 24
#define SDK_MAX_MASK_POINTS 64

/* A privacy mask, 632 bytes: read as its outline, written as a rectangle. */
typedef struct SDK_PRIVACY_MASK {
    int32_t enabled;
    uint8_t reserved0[64];
    int32_t regionType; /* 68: read only; masks are written as polygons */
    int32_t left;       /* 72: the rectangle written; read as the one around the outline */
    int32_t top;
    int32_t right;
    int32_t bottom;
    SDK_MASK_POINT points[SDK_MAX_MASK_POINTS]; /* 88: the outline read */
    int32_t pointCount;                         /* 600: at most 64 */
    uint8_t reserved1[24];
    uint8_t trailer[4]; /* 628: unused by a mask; see SDK_OVERLAY1_ASKED */
} SDK_PRIVACY_MASK;
KELDAN_LAYOUT(sizeof(SDK_PRIVACY_MASK) == 632);
KELDAN_LAYOUT(offsetof(SDK_PRIVACY_MASK, regionType) == 68);
KELDAN_LAYOUT(offsetof(SDK_PRIVACY_MASK, left) == 72);
KELDAN_LAYOUT(offsetof(SDK_PRIVACY_MASK, bottom) == 84);
KELDAN_LAYOUT(offsetof(SDK_PRIVACY_MASK, points) == 88);
KELDAN_LAYOUT(offsetof(SDK_PRIVACY_MASK, pointCount) == 600);
KELDAN_LAYOUT(offsetof(SDK_PRIVACY_MASK, trailer) == 628);

/* A text overlay of the overlay list, 1072 bytes. */
typedef struct SDK_TEXT_OVERLAY {
    uint8_t shown;
    uint8_t reserved[7];
    int64_t area[4]; /* 8: written as 32-bit values */
    char text[1024]; /* 40: NUL-terminated */
    int32_t value1;  /* 1064: read only */
    int32_t value2;  /* 1068 */
} SDK_TEXT_OVERLAY;
KELDAN_LAYOUT(sizeof(SDK_TEXT_OVERLAY) == 1072);
KELDAN_LAYOUT(offsetof(SDK_TEXT_OVERLAY, area) == 8);
KELDAN_LAYOUT(offsetof(SDK_TEXT_OVERLAY, text) == 40);
KELDAN_LAYOUT(offsetof(SDK_TEXT_OVERLAY, value1) == 1064);
KELDAN_LAYOUT(offsetof(SDK_TEXT_OVERLAY, value2) == 1068);

#define SDK_MAX_TEXT_OVERLAYS 8

/* What a camera draws over its picture, 24896 bytes: privacy masks, two single overlays (the
   first with its text) and a list of up to eight text overlays. The "asked" flags say which of
   the device's overlay records a read reached. */
typedef struct SDK_OVERLAY_CONFIG {
    uint8_t masksSupported; /* read only */
    uint8_t masksEnabled;
    uint8_t reserved0[2];
    int32_t maskCount; /* 4: enabled masks read; masks to write (at most 24) */
    uint8_t reserved1[4];
    SDK_PRIVACY_MASK masks[SDK_MAX_PRIVACY_MASKS]; /* 12 */
    int32_t overlay1Index;                         /* 15180: read only */
    char overlay1Text[1024]; /* 15184: NUL-terminated, at most 255 characters written */
    uint8_t overlay1Shown;   /* 16208 */
    uint8_t reserved2[3];
    int32_t overlay1Area[4]; /* 16212 */
    uint8_t overlay2Asked;   /* 16228: read only */
    uint8_t reserved3[3];
    int32_t overlay2Index; /* 16232: read only */
    uint8_t overlay2Shown; /* 16236 */
    uint8_t reserved4[3];
    int32_t overlay2Area[4];   /* 16240 */
    uint8_t overlay2Option;    /* 16256 */
    uint8_t textOverlaysAsked; /* 16257: read only */
    uint8_t reserved5[6];
    int32_t textOverlayCount; /* 16264: at most 8 */
    uint8_t reserved6[4];
    SDK_TEXT_OVERLAY textOverlays[SDK_MAX_TEXT_OVERLAYS]; /* 16272 */
    uint8_t reserved7[48];
} SDK_OVERLAY_CONFIG;
KELDAN_LAYOUT(sizeof(SDK_OVERLAY_CONFIG) == 24896);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, maskCount) == 4);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, masks) == 12);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, overlay1Index) == 15180);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, overlay1Text) == 15184);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, overlay1Shown) == 16208);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, overlay1Area) == 16212);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, overlay2Asked) == 16228);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, overlay2Index) == 16232);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, overlay2Shown) == 16236);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, overlay2Area) == 16240);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, overlay2Option) == 16256);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, textOverlaysAsked) == 16257);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, textOverlayCount) == 16264);
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, textOverlays) == 16272);

/* Overlay 1's "asked" flag, at offset 15176: the trailer of the last mask, which no mask
   uses. */
#define SDK_OVERLAY1_ASKED(config) ((config)->masks[SDK_MAX_PRIVACY_MASKS - 1].trailer[0])
KELDAN_LAYOUT(offsetof(SDK_OVERLAY_CONFIG, masks) +
                  (SDK_MAX_PRIVACY_MASKS - 1) * sizeof(SDK_PRIVACY_MASK) +
                  offsetof(SDK_PRIVACY_MASK, trailer) ==
              15176);

/* Reads the overlays of a channel (the privacy-mask capability query waits 1 s). 0; -1 for a
   null record, or when the device does not answer its protocol capability query or one of the
   three overlay records (what was read before stays in the record). */
KELDAN_API int64_t SDK_GetOverlayConfig(int64_t login, int64_t channel, SDK_OVERLAY_CONFIG* config,
                                        int64_t wait);
/* Writes the privacy masks (switched on: the first maskCount as rectangles, the device's
   further masks deleted), overlay 1's text and the three overlay records. 0 when the device
   took at least one write; -1 for a null record, an overlay text too long for the device or an
   area beyond 32 bits (nothing is sent then), or when every write failed. */
KELDAN_API int64_t SDK_SetOverlayConfig(int64_t login, int64_t channel,
                                        const SDK_OVERLAY_CONFIG* config, int64_t wait);

/* ---- Video-wall decoder ------------------------------------------------------------------
   A decoder drives a wall of monitor outputs ("TV"s) grouped into screens; each screen is split
   into windows, each window showing a video source. Screens are named by their identifier
   text, windows by their number on the screen. Every rectangle is in wall coordinates: 8192 x
   8192 units over the whole wall, origin at the top left, right and bottom exclusive.

   The adapter keeps the identifier-to-screen map of the decoder logged in last (it is read
   again at every decoder login and after every wall layout read or write), and runs window
   tours and plan schedules itself: one tour thread ("keldan-tour") per screen with a tour, one
   plan scheduler thread ("keldan-plans") per decoder login with scheduled plans. Setting the
   wall layout stops every tour; SDK_Logout ends the login's plan scheduler; SDK_CleanUp ends
   every tour and scheduler before the device library stops.

   Several of these records are large (a plan is 19,432,432 bytes): allocate them on the heap. */

#define SDK_NVD_WALL_UNITS 8192
#define SDK_NVD_MAX_SCREENS 128
#define SDK_NVD_MAX_SCREEN_OUTPUTS 128

/* One output of a screen in the wall layout, 144 bytes. */
typedef struct SDK_NVD_MATRIX_TV {
    char output[48]; /* output number as decimal text (read: its leading number) */
    int64_t left;    /* 48: written by the read, not read by the write */
    int64_t top;
    int64_t right;
    int64_t bottom;
    uint8_t reserved80[64];
} SDK_NVD_MATRIX_TV;
KELDAN_LAYOUT(sizeof(SDK_NVD_MATRIX_TV) == 144);
KELDAN_LAYOUT(offsetof(SDK_NVD_MATRIX_TV, left) == 48);
KELDAN_LAYOUT(offsetof(SDK_NVD_MATRIX_TV, bottom) == 72);

/* One screen of the wall layout, 19112 bytes. */
typedef struct SDK_NVD_MATRIX_SCREEN {
    char screenId[48]; /* the identifier other decoder functions take */
    char name[128];    /* 48 */
    int64_t left;      /* 176 */
    int64_t top;
    int64_t right;
    int64_t bottom;
    uint8_t reserved208[312];
    int64_t outputCount;                                   /* 520: 0..128 */
    SDK_NVD_MATRIX_TV outputs[SDK_NVD_MAX_SCREEN_OUTPUTS]; /* 528: row-major in the screen */
    uint8_t reserved18960[16];
    int64_t channel; /* 18976: the screen's channel, -1 when unknown (written by the read) */
    uint8_t reserved18984[128];
} SDK_NVD_MATRIX_SCREEN;
KELDAN_LAYOUT(sizeof(SDK_NVD_MATRIX_SCREEN) == 19112);
KELDAN_LAYOUT(offsetof(SDK_NVD_MATRIX_SCREEN, name) == 48);
KELDAN_LAYOUT(offsetof(SDK_NVD_MATRIX_SCREEN, left) == 176);
KELDAN_LAYOUT(offsetof(SDK_NVD_MATRIX_SCREEN, bottom) == 200);
KELDAN_LAYOUT(offsetof(SDK_NVD_MATRIX_SCREEN, outputCount) == 520);
KELDAN_LAYOUT(offsetof(SDK_NVD_MATRIX_SCREEN, outputs) == 528);
KELDAN_LAYOUT(offsetof(SDK_NVD_MATRIX_SCREEN, channel) == 18976);

/* The wall layout, 2446600 bytes. */
typedef struct SDK_NVD_MATRIX_CFG {
    char name[128]; /* the wall's name */
    uint8_t reserved128[128];
    int64_t screenCount;                                /* 256: 0..128 */
    SDK_NVD_MATRIX_SCREEN screens[SDK_NVD_MAX_SCREENS]; /* 264 */
} SDK_NVD_MATRIX_CFG;
KELDAN_LAYOUT(sizeof(SDK_NVD_MATRIX_CFG) == 2446600);
KELDAN_LAYOUT(offsetof(SDK_NVD_MATRIX_CFG, screenCount) == 256);
KELDAN_LAYOUT(offsetof(SDK_NVD_MATRIX_CFG, screens) == 264);

/* Reads the wall layout: the wall in use with its screens and outputs, their rectangles cut
   from the wall's grid of cells, and each screen's channel. `reserved` is not read; `wait` is
   the device's time-out in ms (its low 32 bits; the screen list read after it waits 1 s). 0; -1 for
   a null record or when the layout cannot be read or parsed (the record keeps what was written
   before the failure). A device whose walls are all flagged as not in use gives 0 and leaves the
   record untouched. */
KELDAN_API int64_t SDK_GetNvdMatrixCfg(int64_t login, int64_t reserved, SDK_NVD_MATRIX_CFG* matrix,
                                       int64_t wait);
/* Writes the wall layout: each screen's rectangle becomes a block of cells the size of its
   first output, and each output's number its leading number. Stops every window tour (of every
   decoder) and closes the windows of every known screen first. 0; -1 for a null record, a
   screen whose first output has no width or height, or when the layout cannot be packed (it
   is too large for the device's 64 KiB text) or stored; nothing is stopped or closed when the
   record is refused or cannot be packed. `reserved` and `wait` as for the read. */
KELDAN_API int64_t SDK_SetNvdMatrixCfg(int64_t login, int64_t reserved,
                                       const SDK_NVD_MATRIX_CFG* matrix, int64_t wait);

#define SDK_NVD_MAX_VIDEO_OUTS 256

/* One monitor output with what it can do, 2016 bytes. */
typedef struct SDK_NVD_VIDEO_OUT_ENTRY {
    int64_t one;             /* 1 (written by the read) */
    char output[48];         /* 8: output channel as decimal text (the write reads its number) */
    char name[128];          /* 56: "TV<channel>[Card:<card>_<position on the card from 1>]" */
    int64_t splitValue1;     /* 184: from the output's capabilities */
    int64_t splitValue2;     /* 192 */
    int64_t firstOption[4];  /* 200: display options, sent by the write as 32-bit values */
    int64_t secondOption[4]; /* 232 */
    uint8_t reserved264[1752];
} SDK_NVD_VIDEO_OUT_ENTRY;
KELDAN_LAYOUT(sizeof(SDK_NVD_VIDEO_OUT_ENTRY) == 2016);
KELDAN_LAYOUT(offsetof(SDK_NVD_VIDEO_OUT_ENTRY, output) == 8);
KELDAN_LAYOUT(offsetof(SDK_NVD_VIDEO_OUT_ENTRY, name) == 56);
KELDAN_LAYOUT(offsetof(SDK_NVD_VIDEO_OUT_ENTRY, splitValue1) == 184);
KELDAN_LAYOUT(offsetof(SDK_NVD_VIDEO_OUT_ENTRY, firstOption) == 200);
KELDAN_LAYOUT(offsetof(SDK_NVD_VIDEO_OUT_ENTRY, secondOption) == 232);

/* The decoder's outputs, 516104 bytes: at most 256, in card order. */
typedef struct SDK_NVD_VIDEO_OUT {
    int64_t count;
    SDK_NVD_VIDEO_OUT_ENTRY outputs[SDK_NVD_MAX_VIDEO_OUTS]; /* 8 */
} SDK_NVD_VIDEO_OUT;
KELDAN_LAYOUT(sizeof(SDK_NVD_VIDEO_OUT) == 8 + 256 * 2016);
KELDAN_LAYOUT(offsetof(SDK_NVD_VIDEO_OUT, outputs) == 8);

/* Lists the outputs of every card that has outputs, with their capabilities, up to 256. 0
   (also when the cards cannot be read: the record is then untouched); -9999 for a null
   record. */
KELDAN_API int64_t SDK_GetNvdVideoOutCfg(int64_t login, SDK_NVD_VIDEO_OUT* outputs);
/* Sends each entry's display options to its output (the first `count`, at most 256); the
   device's answers are not reported. 0; -1 for a null record. */
KELDAN_API int64_t SDK_SetNvdVideoOutCfg(int64_t login, const SDK_NVD_VIDEO_OUT* outputs);
/* Shows (1) or hides (0) the output names on the wall. 0, or -1 when the device refuses.
   `unused` is not read. */
KELDAN_API int64_t SDK_VideoNvdOutShowName(int64_t login, uint64_t unused, uint8_t show);
/* Switches the audio of a window on (non-zero) or off (0); window: low 32 bits. 0, or -1 for a
   null identifier or when the device refuses. An unknown screen is sent as channel -1. */
KELDAN_API int64_t SDK_SetSplitAudioOuput(int64_t login, const char* screen, int64_t window,
                                          uint8_t on);

/* Source kinds of SDK_NVD_SOURCE. */
#define SDK_NVD_SOURCE_URL 3    /* address holds an RTSP URL */
#define SDK_NVD_SOURCE_DEVICE 4 /* address holds a device address (IPv4 text) */

/* One video source of a window, 392 bytes. */
typedef struct SDK_NVD_SOURCE {
    int32_t kind;      /* SDK_NVD_SOURCE_URL or SDK_NVD_SOURCE_DEVICE (not written by reads) */
    char address[128]; /* 4: address or URL */
    uint8_t reserved132[4];
    int64_t valueA;    /* 136: carried to and from the device as 32 bits */
    char userName[16]; /* 144 */
    char password[16]; /* 160 */
    int64_t valueB;    /* 176 */
    int64_t valueC;    /* 184 */
    int64_t dwell;     /* 192: seconds a tour shows this source; 0 or less stops the tour there */
    uint8_t reserved200[192];
} SDK_NVD_SOURCE;
KELDAN_LAYOUT(sizeof(SDK_NVD_SOURCE) == 392);
KELDAN_LAYOUT(offsetof(SDK_NVD_SOURCE, address) == 4);
KELDAN_LAYOUT(offsetof(SDK_NVD_SOURCE, valueA) == 136);
KELDAN_LAYOUT(offsetof(SDK_NVD_SOURCE, userName) == 144);
KELDAN_LAYOUT(offsetof(SDK_NVD_SOURCE, password) == 160);
KELDAN_LAYOUT(offsetof(SDK_NVD_SOURCE, valueB) == 176);
KELDAN_LAYOUT(offsetof(SDK_NVD_SOURCE, valueC) == 184);
KELDAN_LAYOUT(offsetof(SDK_NVD_SOURCE, dwell) == 192);

#define SDK_NVD_MAX_SOURCES 48

/* A window's sources, 18824 bytes. */
typedef struct SDK_NVD_SOURCE_LIST {
    int64_t count;                               /* 0..48 */
    SDK_NVD_SOURCE sources[SDK_NVD_MAX_SOURCES]; /* 8 */
} SDK_NVD_SOURCE_LIST;
KELDAN_LAYOUT(sizeof(SDK_NVD_SOURCE_LIST) == 18824);
KELDAN_LAYOUT(offsetof(SDK_NVD_SOURCE_LIST, sources) == 8);

/* One window of a screen, 18976 bytes. */
typedef struct SDK_NVD_WINDOW {
    int64_t window; /* the window's number */
    uint8_t reserved8[8];
    int64_t value; /* 16: the device's value of the window (written by the scene read) */
    int64_t left;  /* 24 */
    int64_t top;
    int64_t right;
    int64_t bottom;
    int64_t sourceCount;                         /* 56: 0..48 */
    SDK_NVD_SOURCE sources[SDK_NVD_MAX_SOURCES]; /* 64 */
    uint8_t reserved18880[96];
} SDK_NVD_WINDOW;
KELDAN_LAYOUT(sizeof(SDK_NVD_WINDOW) == 18976);
KELDAN_LAYOUT(offsetof(SDK_NVD_WINDOW, value) == 16);
KELDAN_LAYOUT(offsetof(SDK_NVD_WINDOW, left) == 24);
KELDAN_LAYOUT(offsetof(SDK_NVD_WINDOW, bottom) == 48);
KELDAN_LAYOUT(offsetof(SDK_NVD_WINDOW, sourceCount) == 56);
KELDAN_LAYOUT(offsetof(SDK_NVD_WINDOW, sources) == 64);

#define SDK_NVD_MAX_SCENE_WINDOWS 128
#define SDK_NVD_MAX_READ_WINDOWS 16

/* A screen's windows, 2429040 bytes: SDK_GetNvdScene fills at most 16, a plan's scene holds up
   to 128. */
typedef struct SDK_NVD_SCENE {
    uint8_t reserved0[8];
    int64_t windowCount;                               /* 8 */
    SDK_NVD_WINDOW windows[SDK_NVD_MAX_SCENE_WINDOWS]; /* 16 */
    uint8_t reserved2428944[96];
} SDK_NVD_SCENE;
KELDAN_LAYOUT(sizeof(SDK_NVD_SCENE) == 2429040);
KELDAN_LAYOUT(offsetof(SDK_NVD_SCENE, windowCount) == 8);
KELDAN_LAYOUT(offsetof(SDK_NVD_SCENE, windows) == 16);

#define SDK_NVD_MAX_CAMERAS 4096

/* One camera the decoder can show, 264 bytes. */
typedef struct SDK_NVD_ENCODE_CHANNEL {
    int64_t channel;
    char cameraId[256]; /* 8: at most 255 characters, NUL-terminated */
} SDK_NVD_ENCODE_CHANNEL;
KELDAN_LAYOUT(sizeof(SDK_NVD_ENCODE_CHANNEL) == 264);
KELDAN_LAYOUT(offsetof(SDK_NVD_ENCODE_CHANNEL, cameraId) == 8);

/* The cameras the decoder offers, 1081352 bytes. */
typedef struct SDK_NVD_ENCODE_CHANNELS {
    int64_t count;                                        /* 0..4096 */
    SDK_NVD_ENCODE_CHANNEL channels[SDK_NVD_MAX_CAMERAS]; /* 8 */
} SDK_NVD_ENCODE_CHANNELS;
KELDAN_LAYOUT(sizeof(SDK_NVD_ENCODE_CHANNELS) == 8 + 4096 * 264);
KELDAN_LAYOUT(offsetof(SDK_NVD_ENCODE_CHANNELS, channels) == 8);

/* Opens a window on a screen; its number and a second value the device gives it go to
   `window` and `second`. Rectangle values go to the device as 32 bits. 0; -1 for a null
   pointer or when the device refuses (the outputs are then untouched). An unknown screen is
   sent as channel -1. */
KELDAN_API int64_t SDK_OpenNvdWindow(int64_t login, const char* screen, int64_t left, int64_t top,
                                     int64_t right, int64_t bottom, uint64_t* window,
                                     uint64_t* second);
/* Closes a window. 0 whatever the device answers; -1 for a null identifier. */
KELDAN_API int64_t SDK_CloseNvdWindow(int64_t login, const char* screen, uint32_t window);
/* Moves a window to a new rectangle. 0 whatever the device answers; -1 for a null
   identifier. */
KELDAN_API int64_t SDK_MoveNvdWindow(int64_t login, const char* screen, uint32_t window,
                                     int64_t left, int64_t top, int64_t right, int64_t bottom);
/* Reads a window's sources (window: low 32 bits). 0; -1 for a null pointer. An unknown screen
   leaves the list untouched; a known screen whose sources cannot be read gives count 0. */
KELDAN_API int64_t SDK_GetNvdWindowPlay(int64_t login, const char* screen, int64_t window,
                                        SDK_NVD_SOURCE_LIST* sources);
/* Gives a window its sources (the first `count`, at most 48; window: low 32 bits). 0 (also for
   an unknown screen, where nothing is sent); -9999 for a null pointer or a count below 1. */
KELDAN_API int64_t SDK_SetNvdWindowPlay(int64_t login, const char* screen, int64_t window,
                                        const SDK_NVD_SOURCE_LIST* sources);
/* Reads a screen's windows (at most 16) with their rectangles and the source each shows. 0; -1
   for a null pointer or when the screen has no window. */
KELDAN_API int64_t SDK_GetNvdScene(int64_t login, const char* screen, SDK_NVD_SCENE* scene);
/* Lists the cameras the decoder offers. 0 (the record is untouched when the device does not
   answer); -1 for a null record. */
KELDAN_API int64_t SDK_GetNvdEncodeChan(int64_t login, SDK_NVD_ENCODE_CHANNELS* channels);

/* Pauses (enable 0) or resumes (enable non-zero) the tour of one window of a screen. A resumed
   window shows its current source for that source's dwell time, counted from its last switch.
   0 (also for a window the tour does not know); -1 for a null identifier or a screen without a
   tour. `login` is not read. */
KELDAN_API int64_t SDK_SetNvdWindowVideoToor(int64_t login, const char* screen, int64_t window,
                                             uint8_t enable);

/* Plan types of SDK_NVD_PLAN. */
#define SDK_NVD_PLAN_TIME_OF_DAY 2 /* shown while the local time of day lies in [start, end) */
#define SDK_NVD_PLAN_ROTATION 3    /* shown for `minutes`, then the next plan of the screen */
#define SDK_NVD_MAX_PLAN_SCENES 8

/* A complete layout of one screen, 19432432 bytes: up to eight scenes, each a set of windows
   with their rectangles and the sources each window tours through. */
typedef struct SDK_NVD_PLAN {
    int64_t type;    /* SDK_NVD_PLAN_TIME_OF_DAY, SDK_NVD_PLAN_ROTATION, or any other: ordinary */
    int64_t start;   /* 8: time of day: seconds after local midnight */
    int64_t end;     /* 16: seconds after local midnight; before start: the plan spans midnight */
    int64_t minutes; /* 24: rotation: how long the plan stays; 0 or less: it stays */
    int64_t sceneCount;                            /* 32: 0..8 */
    SDK_NVD_SCENE scenes[SDK_NVD_MAX_PLAN_SCENES]; /* 40 */
    uint8_t reserved19432360[72];
} SDK_NVD_PLAN;
KELDAN_LAYOUT(sizeof(SDK_NVD_PLAN) == 19432432);
KELDAN_LAYOUT(offsetof(SDK_NVD_PLAN, start) == 8);
KELDAN_LAYOUT(offsetof(SDK_NVD_PLAN, end) == 16);
KELDAN_LAYOUT(offsetof(SDK_NVD_PLAN, minutes) == 24);
KELDAN_LAYOUT(offsetof(SDK_NVD_PLAN, sceneCount) == 32);
KELDAN_LAYOUT(offsetof(SDK_NVD_PLAN, scenes) == 40);

/* Hands a screen its plans (`count` records; the adapter copies them). One ordinary plan is
   applied at once: the screen's windows are closed, each scene laid out in turn, and the
   windows' sources toured; an earlier schedule of the screen is dropped first. Two or more
   plans, or a time-of-day or rotation plan, go to the login's plan scheduler, which applies
   them as the time of day or their durations say (a screen is scheduled by the type of its
   first plan). 0; -1 for login 0, a null pointer, a count below 1 or too large to copy, when
   the plans cannot be copied or the scheduler cannot start, or when an ordinary plan cannot be
   applied (a scene without windows). `unused` is not read. */
KELDAN_API int64_t SDK_SetNvdPlan(int64_t login, const char* screen, SDK_NVD_PLAN* plans,
                                  int64_t count, int64_t unused);
/* Drops a screen's scheduled plans; what the screen shows and its tour stay. 0; -1 for a null
   identifier. */
KELDAN_API int64_t SDK_StopNvdPlan(int64_t login, const char* screen);

/* ---- PTZ, maintenance, discovery and network setup ---------------------------------------- */

/* PTZ commands. SDK_PtzControl takes the host's command numbers 1-21, 23, 24, 27-36, 41-43 and
   49 and carries each to the device as the device's own command, with the parameters as they
   are (channel and param2 as 32 bits). stop ends a continuous move; for commands 19 and 49 it
   also selects the device command. Other numbers are refused with SDK_E_INVALID_ARGUMENT
   before the device is asked. */

#define SDK_MAX_LOOPS 8
#define SDK_MAX_LOOP_POINTS 64

/* One point of a loop (tour), 12 bytes: three values carried as the device gives them. */
typedef struct SDK_LOOP_POINT {
    int32_t values[3];
} SDK_LOOP_POINT;
KELDAN_LAYOUT(sizeof(SDK_LOOP_POINT) == 12);

/* One loop, 840 bytes. */
typedef struct SDK_LOOP_ENTRY {
    int32_t number;
    char name[64];                              /* 4: NUL-terminated */
    SDK_LOOP_POINT points[SDK_MAX_LOOP_POINTS]; /* 68 */
    int32_t pointCount;                         /* 836: points written, at most 64 */
} SDK_LOOP_ENTRY;
KELDAN_LAYOUT(sizeof(SDK_LOOP_ENTRY) == 840);
KELDAN_LAYOUT(offsetof(SDK_LOOP_ENTRY, name) == 4);
KELDAN_LAYOUT(offsetof(SDK_LOOP_ENTRY, points) == 68);
KELDAN_LAYOUT(offsetof(SDK_LOOP_ENTRY, pointCount) == 836);

/* The loops of a channel, 6724 bytes: at most SDK_MAX_LOOPS, then their number. */
typedef struct SDK_LOOP_INFO {
    SDK_LOOP_ENTRY loops[SDK_MAX_LOOPS];
    uint32_t count; /* 6720: loops written, at most SDK_MAX_LOOPS */
} SDK_LOOP_INFO;
KELDAN_LAYOUT(sizeof(SDK_LOOP_INFO) == 6724);
KELDAN_LAYOUT(offsetof(SDK_LOOP_INFO, count) == 6720);

#define SDK_MAX_PATTERNS 32

/* One pattern, 33 bytes. */
typedef struct SDK_PATTERN_ENTRY {
    uint8_t flag;  /* 1: recorded on the device, 0: not */
    char name[32]; /* 1: NUL-terminated */
} SDK_PATTERN_ENTRY;
KELDAN_LAYOUT(sizeof(SDK_PATTERN_ENTRY) == 33);
KELDAN_LAYOUT(offsetof(SDK_PATTERN_ENTRY, name) == 1);

/* The patterns of a channel, 1060 bytes. */
typedef struct SDK_PATTERN_INFO {
    SDK_PATTERN_ENTRY patterns[SDK_MAX_PATTERNS];
    uint32_t count; /* 1056: patterns written, at most SDK_MAX_PATTERNS */
} SDK_PATTERN_INFO;
KELDAN_LAYOUT(sizeof(SDK_PATTERN_INFO) == 1060);
KELDAN_LAYOUT(offsetof(SDK_PATTERN_INFO, count) == 1056);

#define SDK_MAX_PRESETS 256

/* One preset, 296 bytes. */
typedef struct SDK_PRESET_ENTRY {
    int32_t number;
    char name[292]; /* 4: NUL-terminated, at most 127 characters */
} SDK_PRESET_ENTRY;
KELDAN_LAYOUT(sizeof(SDK_PRESET_ENTRY) == 296);
KELDAN_LAYOUT(offsetof(SDK_PRESET_ENTRY, name) == 4);

/* The presets of a channel: their number, then up to SDK_MAX_PRESETS entries. */
typedef struct SDK_PRESET_INFO {
    uint32_t count; /* presets written, at most SDK_MAX_PRESETS */
    uint8_t reserved[8];
    SDK_PRESET_ENTRY presets[SDK_MAX_PRESETS]; /* 12 */
} SDK_PRESET_INFO;
KELDAN_LAYOUT(sizeof(SDK_PRESET_INFO) == 12 + SDK_MAX_PRESETS * 296);
KELDAN_LAYOUT(offsetof(SDK_PRESET_INFO, presets) == 12);

/* The lens's focus, 12 bytes. Positions are the device's values x 100, truncated toward zero
   and kept within 32 bits. */
typedef struct SDK_FOCUS_STATUS {
    int32_t focus;
    int32_t second; /* 4 */
    int32_t state;  /* 8: as the device reports it */
} SDK_FOCUS_STATUS;
KELDAN_LAYOUT(sizeof(SDK_FOCUS_STATUS) == 12);
KELDAN_LAYOUT(offsetof(SDK_FOCUS_STATUS, second) == 4);
KELDAN_LAYOUT(offsetof(SDK_FOCUS_STATUS, state) == 8);

/* Steers the PTZ camera of a channel (see above): `param1` reaches the device as 64 bits,
   `param2` as its low 32 bits; `param3` goes with every command but 16, which sends `param4`
   instead and 1 in param3's place (the device's extended call). What each
   parameter means (speed, preset number, ...) is the device command's. 0; SDK_E_PTZ when the
   device refuses; SDK_E_INVALID_ARGUMENT for a command not in the table. */
KELDAN_API int64_t SDK_PtzControl(uint64_t login, int64_t channel, int32_t command, uint8_t stop,
                                  int64_t param1, int64_t param2, uint32_t param3, uint64_t param4);
/* Reads the presets of a channel. 0; -1 for a null record or when the device does not answer
   (the record is not touched then). */
KELDAN_API int64_t SDK_QueryPresetPointInfo(uint64_t login, int64_t channel,
                                            SDK_PRESET_INFO* presets);
/* Reads the patterns of a channel. 0; -1 for a null record or a failed read (not touched). */
KELDAN_API int64_t SDK_QueryPatternInfo(uint64_t login, int64_t channel,
                                        SDK_PATTERN_INFO* patterns);
/* Reads the loops (tours) of a channel. 0; -1 for a null record or when the device does not
   answer (not touched). */
KELDAN_API int64_t SDK_QueryLoopInfo(uint64_t login, int64_t channel, SDK_LOOP_INFO* loops);
/* Drives the lens: mode 0 moves focus and second to the given positions (x 100, so 250 is
   position 2); mode 1 focuses automatically. 0; -1 for another mode or a refusal. */
KELDAN_API int64_t SDK_ElectronicFocusControl(uint64_t login, int64_t channel, uint32_t mode,
                                              int32_t focus, int32_t second);
/* Reads the lens's focus. 0; -1 for a null record, when the device does not answer or its
   answer is cut off (the record is not touched then). */
KELDAN_API int64_t SDK_ElectronicFocusStatus(uint64_t login, int64_t channel,
                                             SDK_FOCUS_STATUS* status);

/* Upgrade progress, kind SDK_KIND_UPGRADE_PROGRESS, 24 bytes. */
typedef struct SDK_UPGRADE_PROGRESS {
    int64_t tag;    /* the tag given to SDK_StartUpgrade */
    int64_t value1; /* 8: the stage: 1 sending, 2 writing, 3 done, -1 failed (no more reports) */
    int64_t value2; /* 16: percent done, 0..100 */
} SDK_UPGRADE_PROGRESS;
KELDAN_LAYOUT(sizeof(SDK_UPGRADE_PROGRESS) == 24);
KELDAN_LAYOUT(offsetof(SDK_UPGRADE_PROGRESS, value1) == 8);
KELDAN_LAYOUT(offsetof(SDK_UPGRADE_PROGRESS, value2) == 16);

/* A password change, 384 bytes; texts NUL-terminated or filling their field. The adapter wipes
   its copies of the passwords once the device has answered and never prints them. */
typedef struct SDK_PASSWORD_CHANGE {
    char userName[128];
    char password[128];    /* 128: the current password */
    char newPassword[128]; /* 256 */
} SDK_PASSWORD_CHANGE;
KELDAN_LAYOUT(sizeof(SDK_PASSWORD_CHANGE) == 384);
KELDAN_LAYOUT(offsetof(SDK_PASSWORD_CHANGE, password) == 128);
KELDAN_LAYOUT(offsetof(SDK_PASSWORD_CHANGE, newPassword) == 256);

/* Upgrades the device's firmware from the file at `path` (at most 259 characters). Progress
   reaches `progress` as SDK_KIND_UPGRADE_PROGRESS with `user`, its record carrying `tag`, on
   the device library's upgrade thread, until SDK_StopUpgrade; a null callback gets nothing. The
   upgrade handle (> 0); SDK_E_START_UPGRADE when the library refuses or the path does not fit;
   SDK_E_SEND_UPGRADE when the file could not be sent (the upgrade is stopped then and no report
   follows); -1 for a null path. */
KELDAN_API int64_t SDK_StartUpgrade(uint64_t login, uint64_t tag, const char* path, int64_t user,
                                    SDK_MESSAGE_CALLBACK progress);
/* Stops an upgrade; no report of it runs after this returns. 0, or SDK_E_STOP_UPGRADE (the
   reports go on then). */
KELDAN_API int64_t SDK_StopUpgrade(int64_t upgrade);
/* Restarts the device. Its connection drops (the disconnect callback hears of it) and comes
   back once the device is up. 0, or SDK_E_REBOOT. */
KELDAN_API int64_t SDK_RebootDev(uint64_t login);
/* Resets the device's system. 0 or -1. */
KELDAN_API int64_t SDK_ResetSystem(uint64_t login);
/* Restores the device's factory settings. 0 or -1. */
KELDAN_API int64_t SDK_RestoreDefault(uint64_t login);
/* Changes an account's password. 0; -1 when the device refuses; SDK_E_INVALID_ARGUMENT for a
   null record (the device is not asked). */
KELDAN_API int64_t SDK_ModifyPsw(uint64_t login, const SDK_PASSWORD_CHANGE* change);

/* A device found on the network, 536 bytes, zeroed and filled from the device's answer. Texts
   are NUL-terminated and cut to their field. */
typedef struct SDK_SEARCH_DEVICE_INFO {
    int64_t kind;           /* always 4 */
    char address[64];       /* 8 */
    uint32_t port;          /* 72 */
    char secondNetText[64]; /* 76 */
    char thirdNetText[64];  /* 140 */
    char deviceKey[40];     /* 204: names the device for SDK_ModifyIp and SDK_InitDevAccount */
    char deviceType[32];    /* 244: "Traffic" for the device's "ITC", "NVD" for "Matrix", or
                               as the device says ("IPC", "NVR", ...) */
    uint8_t flag;           /* 276 */
    char serial[48];        /* 277 */
    char description[128];  /* 325 */
    char version[32];       /* 453 */
    char manufacturer[35];  /* 485: "MIRAX" */
    uint64_t initialised;   /* 520: 1 when the device has an account, 0 when it needs one */
    uint64_t initMode;      /* 528 */
} SDK_SEARCH_DEVICE_INFO;
KELDAN_LAYOUT(sizeof(SDK_SEARCH_DEVICE_INFO) == 536);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, address) == 8);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, port) == 72);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, secondNetText) == 76);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, thirdNetText) == 140);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, deviceKey) == 204);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, deviceType) == 244);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, flag) == 276);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, serial) == 277);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, description) == 325);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, version) == 453);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, manufacturer) == 485);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, initialised) == 520);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_DEVICE_INFO, initMode) == 528);

/* A device found by the broadcast search, 600 bytes. */
typedef struct SDK_BROADCAST_DEVICE_INFO {
    SDK_SEARCH_DEVICE_INFO device;
    char localAddress[64]; /* 536: always "0.0.0.0" */
} SDK_BROADCAST_DEVICE_INFO;
KELDAN_LAYOUT(sizeof(SDK_BROADCAST_DEVICE_INFO) == 600);
KELDAN_LAYOUT(offsetof(SDK_BROADCAST_DEVICE_INFO, localAddress) == 536);

#define SDK_MAX_SEARCH_ADDRESSES 256

/* The addresses to search: their number (at most SDK_MAX_SEARCH_ADDRESSES are taken; 0 or
   less searches none), then the addresses. */
typedef struct SDK_SEARCH_IP_LIST {
    int32_t count;
    char addresses[SDK_MAX_SEARCH_ADDRESSES][64]; /* 4: NUL-terminated or filling the field */
} SDK_SEARCH_IP_LIST;
KELDAN_LAYOUT(sizeof(SDK_SEARCH_IP_LIST) == 4 + SDK_MAX_SEARCH_ADDRESSES * 64);
KELDAN_LAYOUT(offsetof(SDK_SEARCH_IP_LIST, addresses) == 4);

/* New network settings for a device found earlier, 552 bytes; texts NUL-terminated. */
typedef struct SDK_MODIFY_IP_INFO {
    char address[64];          /* the new address */
    char secondNetText[64];    /* 64 */
    char thirdNetText[64];     /* 128 */
    char text[64];             /* 192: handed to the device library with the request */
    char deviceKey[40];        /* 256: as the search reported it */
    char accountName[128];     /* 296: the device takes at most 15 characters */
    char accountPassword[128]; /* 424: the device takes at most 95 characters */
} SDK_MODIFY_IP_INFO;
KELDAN_LAYOUT(sizeof(SDK_MODIFY_IP_INFO) == 552);
KELDAN_LAYOUT(offsetof(SDK_MODIFY_IP_INFO, secondNetText) == 64);
KELDAN_LAYOUT(offsetof(SDK_MODIFY_IP_INFO, thirdNetText) == 128);
KELDAN_LAYOUT(offsetof(SDK_MODIFY_IP_INFO, text) == 192);
KELDAN_LAYOUT(offsetof(SDK_MODIFY_IP_INFO, deviceKey) == 256);
KELDAN_LAYOUT(offsetof(SDK_MODIFY_IP_INFO, accountName) == 296);
KELDAN_LAYOUT(offsetof(SDK_MODIFY_IP_INFO, accountPassword) == 424);

/* The first account of a device found earlier, 400 bytes; texts NUL-terminated. */
typedef struct SDK_INIT_ACCOUNT_INFO {
    char deviceKey[40]; /* as the search reported it */
    char password[128]; /* 40 */
    char contact[224];  /* 168 */
    uint8_t initMode;   /* 392: used when the device was not found by a search */
    uint8_t reserved[7];
} SDK_INIT_ACCOUNT_INFO;
KELDAN_LAYOUT(sizeof(SDK_INIT_ACCOUNT_INFO) == 400);
KELDAN_LAYOUT(offsetof(SDK_INIT_ACCOUNT_INFO, password) == 40);
KELDAN_LAYOUT(offsetof(SDK_INIT_ACCOUNT_INFO, contact) == 168);
KELDAN_LAYOUT(offsetof(SDK_INIT_ACCOUNT_INFO, initMode) == 392);

/* Broadcast device search: callback(search key, SDK_BROADCAST_DEVICE_INFO, user value). */
typedef void (*SDK_SEARCH_CALLBACK)(int64_t key, void* device, uint64_t user);
/* Search by addresses: callback(SDK_SEARCH_DEVICE_INFO, user value). */
typedef void (*SDK_ADDRESS_SEARCH_CALLBACK)(void* device, uint64_t user);

/* Starts a search of the local network that runs until SDK_StopSearchDevices. Each answer
   reaches `callback` with `key` (the host's search identifier) and `user` on the device
   library's threads; a key that is still searching keeps its first callback. `ignored` is not
   read. No login is needed. The search handle (> 0), or
   -1 (the key's registration made by this call is dropped then). */
KELDAN_API int64_t SDK_StartSearchDevicesEx(int64_t key, uint64_t ignored,
                                            SDK_SEARCH_CALLBACK callback, uint64_t user);
/* Stops the search `search` (the handle SDK_StartSearchDevicesEx returned) of identifier
   `key`; no answer of `key` reaches the host after this returns. 0, or -1 (the search goes on
   then). */
KELDAN_API int64_t SDK_StopSearchDevices(int64_t key, uint64_t search);
/* Asks each listed address once; answers reach `callback` with `user` on the device library's
   threads after this returns, until the next search by addresses. `arg4` and `wait` go to the
   library unchanged. 0; -1 for a null list or a refusal. */
KELDAN_API int64_t SDK_SearchDevicesByIPs(const SDK_SEARCH_IP_LIST* addresses,
                                          SDK_ADDRESS_SEARCH_CALLBACK callback, uint64_t user,
                                          uint64_t arg4, uint32_t wait);
/* Gives a device new network settings, with the last answer the searches had from it (any
   search since the adapter was loaded; the adapter remembers the most recent answers of up to
   1024 devices). A device not found before is still asked. 0; -1 for a null record or a
   refusal. `ignored` is not read; the device waits 5 s. */
KELDAN_API int64_t SDK_ModifyIp(uint64_t ignored, const SDK_MODIFY_IP_INFO* info);
/* Gives a device without an account its first one (its answer as for SDK_ModifyIp). `arg1` goes
   to the library unchanged as its last argument. 0; -1 for a null record or a refusal. */
KELDAN_API int64_t SDK_InitDevAccount(uint64_t arg1, const SDK_INIT_ACCOUNT_INFO* info);

/* ---- Face library ------------------------------------------------------------------------
   Face comparison groups (named lists of persons) and the persons in them, kept by devices with
   face recognition, which compare the faces seen on a channel with the groups armed there. Each
   function is one or two device calls; the adapter keeps nothing. Waits are in milliseconds and
   reach the device as their low 32 bits. Every function returns 0 or -1. On a failure at the
   device, every function but SDK_FaceCompareGroupPersonUpdate writes the device library's error
   number to standard output in lowercase hexadecimal, without a line end, before returning -1;
   a null pointer gives -1 at once, with nothing asked of the device and nothing written. Texts
   and records stay the host's and are used only during the call. */

#define SDK_FACE_GROUP_ID_BYTES 7 /* what SDK_FaceCompareGroupAdd writes of a group identifier */

/* A person of a face group, 648 bytes. The texts and values are the device's; the adapter moves
   them without interpreting them. Texts are read up to their NUL or the end of their field. */
typedef struct SDK_FACE_PERSON {
    char text1[32];     /* all 32 characters reach the device */
    char text2[64];     /* 32: at most 31 characters reach the device */
    char uid[64];       /* 96: the person's identifier: written by add (at most 32 characters and
                           a NUL), read by update (at most 32 characters) and delete (31) */
    char groupId[64];   /* 160: the group; at most 63 characters reach the device */
    char groupName[32]; /* 224: all 32 characters reach the device */
    uint8_t value1;     /* 256 */
    uint8_t reserved0[3];
    uint8_t value2; /* 260 */
    uint8_t reserved1[3];
    char text3[128]; /* 264: at most 127 characters reach the device */
    int64_t value3;  /* 392 */
    uint32_t value4; /* 400 */
    uint8_t reserved2[244];
} SDK_FACE_PERSON;
KELDAN_LAYOUT(sizeof(SDK_FACE_PERSON) == 648);
KELDAN_LAYOUT(offsetof(SDK_FACE_PERSON, text2) == 32);
KELDAN_LAYOUT(offsetof(SDK_FACE_PERSON, uid) == 96);
KELDAN_LAYOUT(offsetof(SDK_FACE_PERSON, groupId) == 160);
KELDAN_LAYOUT(offsetof(SDK_FACE_PERSON, groupName) == 224);
KELDAN_LAYOUT(offsetof(SDK_FACE_PERSON, value1) == 256);
KELDAN_LAYOUT(offsetof(SDK_FACE_PERSON, value2) == 260);
KELDAN_LAYOUT(offsetof(SDK_FACE_PERSON, text3) == 264);
KELDAN_LAYOUT(offsetof(SDK_FACE_PERSON, value3) == 392);
KELDAN_LAYOUT(offsetof(SDK_FACE_PERSON, value4) == 400);

/* Adds a group named `name` (at most 127 characters). On success the device's identifier of the
   new group goes into `groupId`, which must have room for SDK_FACE_GROUP_ID_BYTES (7) bytes:
   exactly 7 bytes are written, the identifier padded with NUL bytes, without a terminator when
   it has 7 characters or more. Nothing is written on failure. */
KELDAN_API int64_t SDK_FaceCompareGroupAdd(int64_t login, const char* name, char* groupId,
                                           int64_t wait);
/* Renames the group `groupId` (at most 63 characters) to `name` (at most 127): the group is
   looked up (waiting 1000 ms) and sent back with the new name and what else the device gave.
   A group the device does not know is sent as a group with only the new name, which the
   device refuses. */
KELDAN_API int64_t SDK_FaceCompareGroupUpdate(int64_t login, const char* groupId, const char* name,
                                              int64_t wait);
/* Deletes the group `groupId` (at most 63 characters). */
KELDAN_API int64_t SDK_FaceCompareGroupDel(int64_t login, const char* groupId, int64_t wait);
/* Arms the group on `channel` (its low 32 bits): faces seen there are compared with the group's
   persons and match from `similarity` percent on. */
KELDAN_API int64_t SDK_FaceCompareGroupArm(int64_t login, int64_t channel, const char* groupId,
                                           uint32_t similarity, uint32_t wait);
/* Disarms the group on `channel` (its low 32 bits). */
KELDAN_API int64_t SDK_FaceCompareGroupDisrm(int64_t login, int64_t channel, const char* groupId,
                                             int64_t wait);
/* Adds the person to its group (groupId). On success the device's identifier of the person goes
   into person->uid; nothing else of the record is written. A device that does not take the
   person gives -1. */
KELDAN_API int64_t SDK_FaceCompareGroupPersonAdd(int64_t login, SDK_FACE_PERSON* person,
                                                 int64_t wait);
/* Replaces the person person->uid of its group with the record's texts and values. -1, without
   anything written to standard output, when the device refuses or does not take the change. */
KELDAN_API int64_t SDK_FaceCompareGroupPersonUpdate(int64_t login, const SDK_FACE_PERSON* person,
                                                    int64_t wait);
/* Deletes the person person->uid from the group person->groupId; only those two fields are
   read. */
KELDAN_API int64_t SDK_FaceCompareGroupPersonDel(int64_t login, const SDK_FACE_PERSON* person,
                                                 int64_t wait);

/* ---- Device logs ---------------------------------------------------------------------------
   A device's log, read page by page through an open log query, and the video-loss entries of
   one channel in a time range. The open query lives in the device library under its handle;
   the adapter keeps nothing. Records and arrays stay the host's and are used only during the
   call. */

/* One entry of a log page, 1296 bytes. The six values and three texts are the device's, moved
   without being interpreted; the texts are NUL-terminated. Offset 0 and the bytes from 1240 on
   are not written. */
typedef struct SDK_LOG_ENTRY {
    int64_t reserved0;
    uint64_t values[6]; /* 8: the device's 32-bit values, widened */
    char source[32];    /* 56 */
    char title[128];    /* 88 */
    char detail[1024];  /* 216 */
    uint8_t reserved1[56];
} SDK_LOG_ENTRY;
KELDAN_LAYOUT(sizeof(SDK_LOG_ENTRY) == 1296);
KELDAN_LAYOUT(offsetof(SDK_LOG_ENTRY, values) == 8);
KELDAN_LAYOUT(offsetof(SDK_LOG_ENTRY, source) == 56);
KELDAN_LAYOUT(offsetof(SDK_LOG_ENTRY, title) == 88);
KELDAN_LAYOUT(offsetof(SDK_LOG_ENTRY, detail) == 216);
KELDAN_LAYOUT(offsetof(SDK_LOG_ENTRY, reserved1) == 1240);

/* Entries a page asks the device for at most; a larger maximum is read as this one. */
#define SDK_LOG_PAGE_LIMIT 65536

/* A page of SDK_QueryNextLog, 24 bytes. */
typedef struct SDK_LOG_PAGE {
    int64_t maximum;        /* in: entries wanted, at least 1; `entries` has room for them */
    SDK_LOG_ENTRY* entries; /* 8: in: the host's array */
    int64_t returned;       /* 16: out: entries written, never more than the maximum */
} SDK_LOG_PAGE;
KELDAN_LAYOUT(sizeof(SDK_LOG_PAGE) == 24);
KELDAN_LAYOUT(offsetof(SDK_LOG_PAGE, entries) == 8);
KELDAN_LAYOUT(offsetof(SDK_LOG_PAGE, returned) == 16);

/* A video-loss entry of SDK_QueryChannelVideoLostLogs, 64 bytes. The time is the device's: the
   year as the device counts it (years since 2000 on the devices seen so far), no base added.
   Offset 0 is not written. */
typedef struct SDK_VIDEO_LOSS_LOG {
    int64_t reserved0;
    int64_t year;   /* 8 */
    int64_t month;  /* 16 */
    int64_t day;    /* 24 */
    int64_t hour;   /* 32 */
    int64_t minute; /* 40 */
    int64_t second; /* 48 */
    uint8_t lost;   /* 56: 1 when the video was lost, 0 when it came back */
    uint8_t reserved1[7];
} SDK_VIDEO_LOSS_LOG;
KELDAN_LAYOUT(sizeof(SDK_VIDEO_LOSS_LOG) == 64);
KELDAN_LAYOUT(offsetof(SDK_VIDEO_LOSS_LOG, year) == 8);
KELDAN_LAYOUT(offsetof(SDK_VIDEO_LOSS_LOG, second) == 48);
KELDAN_LAYOUT(offsetof(SDK_VIDEO_LOSS_LOG, lost) == 56);

/* Opens a log query on the device from its first entry, waiting `wait` ms. The query handle
   (> 0), or -1. `unused` is not read. */
KELDAN_API int64_t SDK_StartQueryLog(int64_t login, uint64_t unused, uint32_t wait);
/* Reads the next page of an open query into page->entries, at most page->maximum entries (and
   at most SDK_LOG_PAGE_LIMIT), and sets page->returned, also to 0 at the log's end. 0; -9999
   for a null page or entry array or a maximum below 1; -1 when the device refuses or the slots
   cannot be allocated. On a failure the page is not written. `wait`: ms, its low 32 bits. */
KELDAN_API int64_t SDK_QueryNextLog(int64_t query, SDK_LOG_PAGE* page, int64_t wait);
/* Ends a log query. 0, or -1 when the device refuses. */
KELDAN_API int64_t SDK_StopQueryLog(int64_t query);
/* Lists the video losses and returns of `channel` (0-based) between `start` and `end` (their
   low 32 bits; size fields are not read) into `logs`, at most `maximum` entries, in the
   device's order, and sets *count. The device's log is read 61 entries at a time, at most 1024
   times. 0, also with a partial list when a later read fails; -1 with *count 0 when the first
   read fails; -9999 for a null pointer. */
KELDAN_API int64_t SDK_QueryChannelVideoLostLogs(int64_t login, uint32_t channel,
                                                 const SDK_TIME* start, const SDK_TIME* end,
                                                 SDK_VIDEO_LOSS_LOG* logs, int32_t maximum,
                                                 int32_t* count);

/* ---- Entries that do nothing -------------------------------------------------------------- */

/* Always -1, whatever the arguments. */
KELDAN_API int64_t SDK_IO_Disarm(void);
KELDAN_API int64_t SDK_IO_Disarm_GetCap(void);
KELDAN_API int64_t SDK_SnapFromRecord(void);
/* Always 0. */
KELDAN_API int64_t SDK_PauseDownload(void);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_H */
