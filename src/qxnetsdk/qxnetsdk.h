/* The device network library as the adapter uses it: calls, records, callback types and error
   values. Conventions of the library:
   1. Calls that open something (login, streams, jobs, listening endpoints) return a 64-bit
      handle, 0 on failure. Every other call returns a 32-bit value, non-zero on success.
   2. After a failure QXNETSDK_GetLastError() gives the calling thread's error, 0x800000nn.
   3. Callbacks are registered with a 64-bit user value that comes back unchanged on every call;
      they arrive on the library's own threads, at any time between QXNETSDK_Init and
      QXNETSDK_Cleanup.
   4. Records that begin with a 32-bit size field carry their own size, set by the caller.
   5. Calls that wait for a device take a wait time in milliseconds among their trailing
      arguments. */
#ifndef KELDAN_QXNETSDK_H
#define KELDAN_QXNETSDK_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(QXNETSDK_BUILDING)
#define QXNETSDK_API __declspec(dllexport)
#else
#define QXNETSDK_API __declspec(dllimport)
#endif
#else
#define QXNETSDK_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define QXNETSDK_LAYOUT(condition) static_assert(condition, "library record layout")
extern "C" {
#else
#define QXNETSDK_LAYOUT(condition) _Static_assert(condition, "library record layout")
#endif

typedef int32_t QXBOOL;

/* ---- Error values ------------------------------------------------------------------------- */

#define QXNETSDK_OK 0u
#define QXNETSDK_ERROR_PASSWORD 0x80000064u        /* wrong user name or password */
#define QXNETSDK_ERROR_NO_RIGHT 0x80000065u        /* the user may not do this */
#define QXNETSDK_ERROR_CONNECT 0x80000066u         /* the device could not be reached */
#define QXNETSDK_ERROR_SEND 0x80000067u            /* sending to the device failed */
#define QXNETSDK_ERROR_TIMEOUT 0x80000068u         /* no answer in time */
#define QXNETSDK_ERROR_LOCKED 0x80000069u          /* the account is locked */
#define QXNETSDK_ERROR_PARAMETER 0x8000006Au       /* a parameter is invalid */
#define QXNETSDK_ERROR_MAX_CONNECTIONS 0x8000006Bu /* the device takes no more connections */
#define QXNETSDK_ERROR_MAX_SESSIONS 0x8000006Cu    /* the user has too many sessions */
#define QXNETSDK_ERROR_NOT_INITIALISED 0x8000006Du /* QXNETSDK_Init has not been called */
#define QXNETSDK_ERROR_VERSION 0x8000006Eu         /* unsupported protocol version */
#define QXNETSDK_ERROR_INVALID_HANDLE 0x80000070u  /* unknown login, stream or job handle */
#define QXNETSDK_ERROR_NOT_SUPPORTED 0x80000071u   /* the device does not support the call */
#define QXNETSDK_ERROR_NOT_FOUND 0x80000072u       /* the requested item does not exist */
#define QXNETSDK_ERROR_BUFFER_SMALL 0x80000073u    /* the caller's buffer is too small */
#define QXNETSDK_ERROR_ADDRESS_IN_USE 0x80000074u  /* a listening endpoint could not be opened */
#define QXNETSDK_ERROR_FILE 0x80000075u            /* a file could not be written */
#define QXNETSDK_ERROR_NO_USER 0x80000077u         /* the user does not exist */

/* ---- Records ------------------------------------------------------------------------------ */

/* Date and time, six unsigned 32-bit fields. */
typedef struct QXNETSDK_TIME {
    uint32_t year, month, day, hour, minute, second;
} QXNETSDK_TIME;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_TIME) == 24);

/* What a device reports when a login succeeds. */
typedef struct QXNETSDK_LOGIN_REPLY {
    char serial[48];
    uint8_t alarmInputs;
    uint8_t secondCount;
    uint8_t thirdCount;
    uint8_t deviceType;
    uint8_t channels;
    uint8_t reserved[11];
} QXNETSDK_LOGIN_REPLY;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_LOGIN_REPLY) == 64);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_LOGIN_REPLY, alarmInputs) == 48);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_LOGIN_REPLY, channels) == 52);

/* Login modes of QXNETSDK_LoginEx. */
enum { QXNETSDK_LOGIN_BY_ADDRESS = 0, QXNETSDK_LOGIN_REGISTERED = 2 };

/* Commands of the registration callback. */
#define QXNETSDK_REGISTER 1u        /* parameter: the device identifier text */
#define QXNETSDK_REGISTER_RECORD 2u /* parameter: QXNETSDK_REGISTRATION */
#define QXNETSDK_LEAVE 0xFFFFFFFFu  /* parameter: the device identifier text */
/* The identifier text of QXNETSDK_REGISTER and QXNETSDK_LEAVE comes in a field of this size. */
#define QXNETSDK_DEVICE_ID_SIZE 64u

/* Parameter of QXNETSDK_REGISTER_RECORD. */
typedef struct QXNETSDK_REGISTRATION {
    uint32_t size;
    char deviceId[64];
    char model[32];
    uint32_t channels;
} QXNETSDK_REGISTRATION;
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REGISTRATION, deviceId) == 4);

/* One device attached to a recorder, 248 bytes. */
typedef struct QXNETSDK_REMOTE_DEVICE {
    uint32_t size;
    uint8_t reserved0[12];
    uint16_t port;
    uint8_t enabled;
    uint8_t reserved1;
    char protocol[16];
    char model[16];
    uint32_t remoteChannel;
    uint32_t streamType;
    uint8_t reserved2[8];
    char name[65];
    char address[71];
    uint32_t localChannel;
    uint32_t deviceType;
    char serial[32];
    uint32_t online;
} QXNETSDK_REMOTE_DEVICE;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_REMOTE_DEVICE) == 248);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REMOTE_DEVICE, port) == 16);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REMOTE_DEVICE, enabled) == 18);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REMOTE_DEVICE, protocol) == 20);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REMOTE_DEVICE, model) == 36);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REMOTE_DEVICE, remoteChannel) == 52);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REMOTE_DEVICE, streamType) == 56);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REMOTE_DEVICE, name) == 68);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REMOTE_DEVICE, address) == 133);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REMOTE_DEVICE, localChannel) == 204);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REMOTE_DEVICE, deviceType) == 208);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REMOTE_DEVICE, serial) == 212);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_REMOTE_DEVICE, online) == 244);

/* Device configuration commands of QXNETSDK_GetDevConfig. */
#define QXNETSDK_CONFIG_REMOTE_DEVICES 123u /* u32 count, then QXNETSDK_REMOTE_DEVICE records */
#define QXNETSDK_REMOTE_DEVICES_OFFSET 4u

/* Query types of QXNETSDK_QueryDevInfo. */
#define QXNETSDK_QUERY_WEB_PORT 52

/* Request and reply of QXNETSDK_QUERY_WEB_PORT. */
typedef struct QXNETSDK_WEB_PORT_QUERY {
    uint32_t size; /* 56 */
    uint32_t reserved;
    char address[48];
} QXNETSDK_WEB_PORT_QUERY;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_WEB_PORT_QUERY) == 56);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_WEB_PORT_QUERY, address) == 8);

typedef struct QXNETSDK_WEB_PORT {
    uint32_t size; /* 12 */
    uint32_t port;
    uint32_t enabled;
} QXNETSDK_WEB_PORT;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_WEB_PORT) == 12);

/* ---- Callback types ----------------------------------------------------------------------- */

typedef void (*QXNETSDK_DISCONNECT_CALLBACK)(int64_t login, const char* address, int32_t port,
                                             uint64_t user);
typedef QXBOOL (*QXNETSDK_MESSAGE_CALLBACK)(int32_t type, int64_t login, const uint8_t* buffer,
                                            uint32_t length, const char* address, int32_t port,
                                            uint64_t user);
typedef void (*QXNETSDK_SNAP_CALLBACK)(int64_t login, const uint8_t* picture, uint32_t size,
                                       uint32_t encoding, uint32_t serial, uint64_t user);
typedef int32_t (*QXNETSDK_REGISTER_CALLBACK)(int64_t listen, const char* address, uint16_t port,
                                              uint32_t command, void* parameter, uint64_t user);

/* ---- Calls -------------------------------------------------------------------------------- */

QXNETSDK_API QXBOOL QXNETSDK_Init(QXNETSDK_DISCONNECT_CALLBACK disconnect, uint64_t user);
QXNETSDK_API QXBOOL QXNETSDK_Cleanup(void);
QXNETSDK_API uint32_t QXNETSDK_GetLastError(void);

QXNETSDK_API QXBOOL QXNETSDK_SetDVRMessCallBack(QXNETSDK_MESSAGE_CALLBACK callback, uint64_t user);
QXNETSDK_API QXBOOL QXNETSDK_SetDVRMessCallBackEx1(QXNETSDK_MESSAGE_CALLBACK callback,
                                                   uint64_t user);
QXNETSDK_API QXBOOL QXNETSDK_SetSnapRevCallBack(QXNETSDK_SNAP_CALLBACK callback, uint64_t user);

QXNETSDK_API int64_t QXNETSDK_LoginEx(const char* address, uint16_t port, const char* userName,
                                      const char* password, int32_t mode, const char* extra,
                                      QXNETSDK_LOGIN_REPLY* reply, int32_t* error);
QXNETSDK_API QXBOOL QXNETSDK_Logout(int64_t login);

QXNETSDK_API int64_t QXNETSDK_ListenServer(const char* address, uint16_t port, int32_t mode,
                                           QXNETSDK_REGISTER_CALLBACK callback, uint64_t user);
QXNETSDK_API QXBOOL QXNETSDK_StopListenServer(int64_t listen);

QXNETSDK_API QXBOOL QXNETSDK_GetDevConfig(int64_t login, uint32_t command, int32_t channel,
                                          void* buffer, uint32_t size, uint32_t* returned,
                                          int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_QueryDevInfo(int64_t login, int32_t type, void* request, void* reply,
                                          void* reserved, int32_t waitMs);

#ifdef __cplusplus
}
#endif

#include "qxnetsdk_config.h"
#include "qxnetsdk_decoder.h"
#include "qxnetsdk_discovery.h"
#include "qxnetsdk_events.h"
#include "qxnetsdk_face.h"
#include "qxnetsdk_io.h"
#include "qxnetsdk_logs.h"
#include "qxnetsdk_maintenance.h"
#include "qxnetsdk_media.h"
#include "qxnetsdk_privacy.h"
#include "qxnetsdk_ptz.h"

#endif /* KELDAN_QXNETSDK_H */
