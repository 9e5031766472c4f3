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
      callback is called any more.
   6. Linkage. All functions are exported under their plain names, except SDK_SendTalkData,
      which is exported only under its decorated name ?SDK_SendTalkData@@YA_J_JPEBD_K@Z
      (__int64 SDK_SendTalkData(__int64, const char*, unsigned __int64)). */
#ifndef KELDAN_H
#define KELDAN_H

#include <stddef.h>
#include <stdint.h>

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

enum SDK_RESULT {
    SDK_OK = 0,
    SDK_FAILED = -1,                /* generic failure: a library call or a lookup failed */
    SDK_E_INVALID_ARGUMENT = -9999, /* null pointer, count or size out of range, bad port */
    SDK_E_TALK_CAPS_INVALID = -9984,
    SDK_E_CONTEXT = -9983,      /* the adapter context could not be created */
    SDK_E_LOGIN_FAILED = -9979, /* identifier not registered, or an unlisted login refusal */
    SDK_E_STOP_LISTEN = -9973,
    SDK_E_LOGOUT = -9971,
    SDK_E_OPEN_LIVE = -9967,
    SDK_E_CLOSE_LIVE = -9966,
    SDK_E_ATTACH_LIVE = -9964,
    SDK_E_OPEN_PLAYBACK = -9959,
    SDK_E_CLOSE_PLAYBACK = -9958,
    SDK_E_SEEK_PLAYBACK = -9957,
    SDK_E_PAUSE_PLAYBACK = -9956,
    SDK_E_DEVICE_QUERY = -9953,
    SDK_E_START_TALK = -9948,
    SDK_E_STOP_TALK = -9947,
    SDK_E_SET_TIME = -9941,
    SDK_E_PTZ = -9940,
    SDK_E_TALK_FORMAT = -9939,
    SDK_E_TALK_CAPS = -9938,
    SDK_E_REBOOT = -9935,
    /* The device refused the login; each code stands for one device library error. */
    SDK_E_LOGIN_PASSWORD = -9932,    /* wrong user name or password */
    SDK_E_LOGIN_NO_RIGHT = -9931,    /* the user may not log in */
    SDK_E_LOGIN_UNREACHABLE = -9930, /* the device could not be reached */
    SDK_E_LOGIN_SEND = -9929,        /* the request could not be sent */
    SDK_E_LOGIN_TIMEOUT = -9928,     /* the device did not answer in time */
    SDK_E_LOGIN_LOCKED = -9927,      /* the account is locked */
    SDK_E_LOGIN_VERSION = -9926,     /* the device speaks an unsupported protocol version */
    SDK_E_LOGIN_BUSY = -9925,        /* connection or session limit reached */
    SDK_E_LOGIN_NO_USER = -9924,     /* the user does not exist */
    SDK_E_START_UPGRADE = -9922,
    SDK_E_SEND_UPGRADE = -9921,
    SDK_E_STOP_UPGRADE = -9920
};

/* ---- Message kinds (first argument of every host callback) -------------------------------- */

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

/* ---- Start and stop ----------------------------------------------------------------------- */

/* Starts the adapter. 0; SDK_E_CONTEXT; -1 when the device library or a worker cannot start.
   A null disconnect callback is allowed: no connection-loss notice is sent then. */
KELDAN_API int64_t SDK_Init(SDK_DISCONNECT_CALLBACK disconnect, uint64_t initValue);
/* Stops everything SDK_Init started; no host callback runs after it returns. Always 0. */
KELDAN_API int64_t SDK_CleanUp(void);
/* Registers the message callback of a login (kinds 6, 20, 21, 24). 0, or -1 for a login below
   1 or a null callback. */
KELDAN_API int64_t SDK_SetMessCallback(int64_t login, SDK_MESSAGE_CALLBACK callback, uint64_t user);

/* ---- Login -------------------------------------------------------------------------------- */

/* Logs a device in by address (port > 0) or by its registered identifier (port 0). The login
   handle (> 0); SDK_E_INVALID_ARGUMENT for a null record or a negative port;
   SDK_E_LOGIN_FAILED or SDK_E_LOGIN_* for a refusal. The device record may be null. */
KELDAN_API int64_t SDK_Login(int64_t hostDeviceId, const SDK_LOGIN_INFO* login,
                             SDK_LOGIN_DEVICE* device);
/* 0, or SDK_E_LOGOUT for a negative handle or a refused logout. */
KELDAN_API int64_t SDK_Logout(int64_t login);

/* ---- Reverse registration ----------------------------------------------------------------- */

/* Opens the endpoint devices call in to (address null: "0.0.0.0"). Registration and leave
   notices go to the callback with kind SDK_KIND_REGISTRATION and a DEVSDK_RevRegist. A null
   callback keeps the one given before. 0, or -1 (also for port 0). */
KELDAN_API int64_t SDK_StartReverseServer(const char* address, uint64_t port,
                                          SDK_MESSAGE_CALLBACK callback, uint64_t user);
/* Closes the endpoint and forgets every registered device. Always 0. */
KELDAN_API int64_t SDK_StopReverseServer(void);
/* Reads the devices attached to a recorder. 0 or -1. */
KELDAN_API int64_t SDK_SVR_GetRemoteDeviceInfo(int64_t login, uint64_t ignored,
                                               SDK_REMOTE_DEVICE_LIST* list);
/* Reads the web port of the attached device at an address. 0 or -1. */
KELDAN_API int64_t SDK_SVR_GetRemoteDeviceWebPort(int64_t login, uint64_t ignored,
                                                  const char* address, uint32_t* port,
                                                  uint8_t* enabled);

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
