/* Device discovery and network setup calls of the device network library. Included by
   qxnetsdk.h.

   Devices on the local network answer a search with their device record; the library hands
   each answer to the search callback on one of its own threads, with the user value the search
   was started with. A broadcast search runs until it is stopped and devices may answer it more
   than once; a search by addresses asks the listed addresses once. None of these calls needs a
   login: the device is named by its device key, the text every answer carries. */
#ifndef KELDAN_QXNETSDK_DISCOVERY_H
#define KELDAN_QXNETSDK_DISCOVERY_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Records -------------------------------------------------------------------------------- */

/* The ports a search uses, set before every search, 16 bytes. */
typedef struct QXNETSDK_SEARCH_PARAM {
    uint32_t size; /* 16 */
    uint32_t reserved4;
    uint16_t firstPort;  /* 8 */
    uint16_t secondPort; /* 10 */
    uint16_t thirdPort;  /* 12 */
    uint16_t reserved14;
} QXNETSDK_SEARCH_PARAM;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_SEARCH_PARAM) == 16);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_PARAM, firstPort) == 8);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_PARAM, secondPort) == 10);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_PARAM, thirdPort) == 12);

/* Answers of this kind describe a device; the library may report other kinds as well. */
#define QXNETSDK_SEARCH_KIND_DEVICE 4

/* A device's answer, 1056 bytes. Texts come from the network: they are NUL-terminated unless
   they fill their field. */
typedef struct QXNETSDK_SEARCH_DEVICE {
    int32_t kind;             /* QXNETSDK_SEARCH_KIND_DEVICE */
    char address[64];         /* 4 */
    uint32_t port;            /* 68 */
    char secondNetText[64];   /* 72 */
    char thirdNetText[64];    /* 136 */
    char deviceKey[40];       /* 200: names the device in QXNETSDK_ModifyDevice */
    char deviceType[32];      /* 240: "IPC", "NVR", "ITC", "Matrix", ... */
    uint8_t reserved272[2];   /* 272 */
    uint8_t flag;             /* 274 */
    uint8_t reserved275[89];  /* 275 */
    char serial[48];          /* 364 */
    char description[128];    /* 412 */
    char version[224];        /* 540 */
    char accountName[16];     /* 764: written for QXNETSDK_ModifyDevice */
    char accountPassword[96]; /* 780: likewise */
    uint8_t initialised;      /* 876 */
    uint8_t initMode;         /* 877 */
    uint8_t reserved878[178]; /* 878 */
} QXNETSDK_SEARCH_DEVICE;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_SEARCH_DEVICE) == 1056);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, address) == 4);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, port) == 68);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, secondNetText) == 72);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, thirdNetText) == 136);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, deviceKey) == 200);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, deviceType) == 240);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, flag) == 274);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, serial) == 364);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, description) == 412);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, version) == 540);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, accountName) == 764);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, accountPassword) == 780);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, initialised) == 876);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_DEVICE, initMode) == 877);

#define QXNETSDK_MAX_SEARCH_ADDRESSES 256

/* The addresses of a search by addresses, 16392 bytes. */
typedef struct QXNETSDK_SEARCH_ADDRESSES {
    uint32_t size;                                     /* 16392 */
    int32_t count;                                     /* 4 */
    char addresses[QXNETSDK_MAX_SEARCH_ADDRESSES][64]; /* 8: not NUL-terminated when full */
} QXNETSDK_SEARCH_ADDRESSES;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_SEARCH_ADDRESSES) == 16392);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SEARCH_ADDRESSES, addresses) == 8);

/* A first account for a device that has none, 400 bytes. */
typedef struct QXNETSDK_INIT_ACCOUNT {
    uint32_t size;       /* 400 */
    char deviceKey[40];  /* 4 */
    char password[128];  /* 44 */
    char contact[224];   /* 172 */
    uint8_t reserved396; /* 396 */
    uint8_t initMode;    /* 397: the device's mode, QXNETSDK_SEARCH_DEVICE.initMode */
    uint8_t reserved398[2];
} QXNETSDK_INIT_ACCOUNT;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_INIT_ACCOUNT) == 400);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_INIT_ACCOUNT, deviceKey) == 4);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_INIT_ACCOUNT, password) == 44);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_INIT_ACCOUNT, contact) == 172);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_INIT_ACCOUNT, initMode) == 397);

/* What QXNETSDK_InitDevAccount knows of the device, 1088 bytes: its answer, when it was found,
   or zeros. */
typedef struct QXNETSDK_INIT_DEVICE {
    uint32_t size; /* 4 */
    uint8_t reserved4[12];
    uint64_t value;                /* 16 */
    uint8_t reserved24[8];         /* 24 */
    QXNETSDK_SEARCH_DEVICE device; /* 32 */
} QXNETSDK_INIT_DEVICE;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_INIT_DEVICE) == 1088);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_INIT_DEVICE, value) == 16);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_INIT_DEVICE, device) == 32);

/* ---- Calls ---------------------------------------------------------------------------------- */

typedef void (*QXNETSDK_SEARCH_CALLBACK)(const QXNETSDK_SEARCH_DEVICE* device, uint64_t user);

QXNETSDK_API QXBOOL QXNETSDK_SetDeviceSearchParam(const QXNETSDK_SEARCH_PARAM* param);
/* The search handle, 0 on failure; `reserved` is 0. */
QXNETSDK_API int64_t QXNETSDK_StartSearchDevices(QXNETSDK_SEARCH_CALLBACK callback, uint64_t user,
                                                 uint32_t reserved);
QXNETSDK_API QXBOOL QXNETSDK_StopSearchDevices(int64_t search);
/* Asks each listed address once; the answers come after the call has returned. */
QXNETSDK_API QXBOOL QXNETSDK_SearchDevicesByIPs(const QXNETSDK_SEARCH_ADDRESSES* addresses,
                                                QXNETSDK_SEARCH_CALLBACK callback, uint64_t user,
                                                uint64_t value, uint32_t waitMs);
/* Gives the device named by the record's key the record's address and network texts; the
   record carries the device's account. `*error` gets the device's error number; `reserved`
   is null. */
QXNETSDK_API QXBOOL QXNETSDK_ModifyDevice(const QXNETSDK_SEARCH_DEVICE* device, int32_t waitMs,
                                          int32_t* error, const char* text, void* reserved);
QXNETSDK_API QXBOOL QXNETSDK_InitDevAccount(const QXNETSDK_INIT_ACCOUNT* account,
                                            const QXNETSDK_INIT_DEVICE* device, int32_t waitMs,
                                            uint64_t value);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXNETSDK_DISCOVERY_H */
