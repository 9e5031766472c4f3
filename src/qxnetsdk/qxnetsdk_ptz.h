/* PTZ and lens calls of the device network library. Included by qxnetsdk.h.

   PTZ commands carry the device's own command number and up to four parameters, with a stop
   value that ends a continuous move. Presets and loops (tours) are read with
   QXNETSDK_QueryRemotDevState into lists the caller lays out: a request record names a buffer
   of the caller's and its capacity, and the library writes at most that many entries and says
   how many in `returned`. Patterns are the numbered configuration 7004 (QXNETSDK_GetConfig).
   The focus status is the query method "devVideoInput.getFocusStatus"
   (QXNETSDK_QueryNewSystemInfo and QXNETSDK_ParseData). */
#ifndef KELDAN_QXNETSDK_PTZ_H
#define KELDAN_QXNETSDK_PTZ_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Loops ---------------------------------------------------------------------------------- */

#define QXNETSDK_STATE_PTZ_LOOPS 5500u /* QXNETSDK_QueryRemotDevState type */
#define QXNETSDK_MAX_LOOPS 64u
#define QXNETSDK_MAX_LOOP_POINTS 64u

/* One point of a loop, 56 bytes: three values the device gives, then bytes of its own. */
typedef struct QXNETSDK_LOOP_POINT {
    int32_t values[3];
    uint8_t reserved[44];
} QXNETSDK_LOOP_POINT;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_LOOP_POINT) == 56);

/* One loop, 3912 bytes. */
typedef struct QXNETSDK_LOOP_ENTRY {
    int32_t number;
    char name[64]; /* 4: NUL-terminated unless it fills the field */
    QXNETSDK_LOOP_POINT points[QXNETSDK_MAX_LOOP_POINTS]; /* 68 */
    int32_t pointCount;                                   /* 3652 */
    uint8_t reserved[256];
} QXNETSDK_LOOP_ENTRY;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_LOOP_ENTRY) == 3912);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_LOOP_ENTRY, name) == 4);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_LOOP_ENTRY, points) == 68);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_LOOP_ENTRY, pointCount) == 3652);

/* Request of QXNETSDK_STATE_PTZ_LOOPS, 24 bytes. */
typedef struct QXNETSDK_LOOP_LIST {
    uint32_t size;     /* 24 */
    uint32_t capacity; /* 4: entries the buffer holds */
    uint8_t* entries;  /* 8: capacity x QXNETSDK_LOOP_ENTRY, zeroed by the caller */
    uint32_t returned; /* 16: entries the device reports */
    uint32_t reserved;
} QXNETSDK_LOOP_LIST;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_LOOP_LIST) == 24);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_LOOP_LIST, capacity) == 4);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_LOOP_LIST, entries) == 8);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_LOOP_LIST, returned) == 16);

/* ---- Presets -------------------------------------------------------------------------------- */

#define QXNETSDK_STATE_PTZ_PRESETS 87u /* QXNETSDK_QueryRemotDevState type */
#define QXNETSDK_MAX_PRESETS 256u

/* One preset, 132 bytes. */
typedef struct QXNETSDK_PRESET_ENTRY {
    int32_t number;
    char name[128]; /* 4: NUL-terminated unless it fills the field */
} QXNETSDK_PRESET_ENTRY;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_PRESET_ENTRY) == 132);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_PRESET_ENTRY, name) == 4);

/* Request of QXNETSDK_STATE_PTZ_PRESETS, 24 bytes. */
typedef struct QXNETSDK_PRESET_LIST {
    uint32_t size;     /* 24 */
    uint32_t capacity; /* 4 */
    uint32_t returned; /* 8 */
    uint32_t reserved;
    uint8_t* entries; /* 16: capacity x QXNETSDK_PRESET_ENTRY, zeroed by the caller */
} QXNETSDK_PRESET_LIST;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_PRESET_LIST) == 24);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_PRESET_LIST, capacity) == 4);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_PRESET_LIST, returned) == 8);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_PRESET_LIST, entries) == 16);

/* ---- Patterns ------------------------------------------------------------------------------- */

#define QXNETSDK_CONFIG_PTZ_PATTERNS 7004u /* numbered configuration, one record per channel */
#define QXNETSDK_MAX_PATTERNS 32u

/* One pattern, 1056 bytes. */
typedef struct QXNETSDK_PATTERN_ENTRY {
    int32_t flag;    /* non-zero: the pattern is recorded */
    char name[1052]; /* 4: NUL-terminated unless it fills the field */
} QXNETSDK_PATTERN_ENTRY;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_PATTERN_ENTRY) == 1056);

/* The patterns of a channel, 33800 bytes. */
typedef struct QXNETSDK_PATTERNS {
    uint32_t size;                                          /* 33800 */
    QXNETSDK_PATTERN_ENTRY patterns[QXNETSDK_MAX_PATTERNS]; /* 4 */
    int32_t count;                                          /* 33796 */
} QXNETSDK_PATTERNS;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_PATTERNS) == 33800);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_PATTERNS, patterns) == 4);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_PATTERNS, count) == 33796);

/* ---- Focus ---------------------------------------------------------------------------------- */

#define QXNETSDK_METHOD_FOCUS_STATUS "devVideoInput.getFocusStatus"

/* Record of QXNETSDK_METHOD_FOCUS_STATUS, 32 bytes. */
typedef struct QXNETSDK_FOCUS_STATUS {
    uint8_t reserved0[8];
    double focus;  /* 8: lens focus position */
    double second; /* 16: second position */
    int32_t state; /* 24: the device's focus state */
    uint8_t reserved28[4];
} QXNETSDK_FOCUS_STATUS;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_FOCUS_STATUS) == 32);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FOCUS_STATUS, focus) == 8);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FOCUS_STATUS, second) == 16);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FOCUS_STATUS, state) == 24);

/* Modes of QXNETSDK_FocusControl. */
#define QXNETSDK_FOCUS_POSITION 0u /* move to the given positions */
#define QXNETSDK_FOCUS_AUTO 2u     /* focus by itself; the positions are 0 */

/* ---- Calls ---------------------------------------------------------------------------------- */

QXNETSDK_API QXBOOL QXNETSDK_QXPTZControlEx(int64_t login, int32_t channel, uint32_t command,
                                            int64_t param1, int32_t param2, uint32_t param3,
                                            uint8_t stop);
QXNETSDK_API QXBOOL QXNETSDK_QXPTZControlEx2(int64_t login, int32_t channel, uint32_t command,
                                             int64_t param1, int32_t param2, uint32_t param3,
                                             uint8_t stop, uint64_t param4);
/* A state list of a channel: `request` is the type's request record of `size` bytes; the
   library fills the entries it names and its `returned` field, and `*returned` gets the bytes
   of the request it wrote. */
QXNETSDK_API QXBOOL QXNETSDK_QueryRemotDevState(int64_t login, uint32_t type, int32_t channel,
                                                void* request, uint32_t size, uint32_t* returned,
                                                int32_t waitMs);
/* `reserved` is null. */
QXNETSDK_API QXBOOL QXNETSDK_FocusControl(int64_t login, int32_t channel, uint32_t mode,
                                          double focus, double second, void* reserved,
                                          int32_t waitMs);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXNETSDK_PTZ_H */
