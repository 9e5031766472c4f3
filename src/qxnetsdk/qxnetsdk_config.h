/* Configuration calls of the device network library and the records they share. Included by
   qxnetsdk.h.

   Four ways to reach a device's settings:
   1. Named configurations travel as NUL-terminated text (QXNETSDK_GetNewDevConfig,
      QXNETSDK_SetNewDevConfig). QXNETSDK_ParseData turns the text of a name into the fixed
      record of that name and QXNETSDK_PacketData turns the record back into text; fields the
      caller does not touch survive the round trip.
   2. Numbered configurations are binary records (QXNETSDK_GetConfig, QXNETSDK_SetConfig). A
      record is one or more sub-records, each headed by its u32 size and, for most commands, an
      i32 stream, profile or index number.
   3. Device configuration by command, the older binary interface (QXNETSDK_GetDevConfig,
      QXNETSDK_SetDevConfig). Channel -1 addresses the whole device, or all channels at once.
   4. Capability and state queries (QXNETSDK_GetDevCaps, QXNETSDK_QueryNewSystemInfo,
      QXNETSDK_QueryDevInfo, QXNETSDK_QueryDevState). A capability request begins with its u32
      size and the i32 channel; a reply begins with its u32 size, set by the caller, and the
      library writes no more than that size. */
#ifndef KELDAN_QXNETSDK_CONFIG_H
#define KELDAN_QXNETSDK_CONFIG_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Encode configuration ----------------------------------------------------------------- */

/* The named configuration of a channel's video and audio encoding. */
#define QXNETSDK_CONFIG_ENCODE "Encode"

/* Format of one stream inside QXNETSDK_ENCODE, 108 bytes. Codes and values A, B and C are the
   device's own. */
typedef struct QXNETSDK_STREAM_FORMAT {
    uint8_t reserved0[8];
    int32_t videoEnabled; /* non-zero = on */
    uint8_t reserved1[12];
    int32_t videoCodec;
    int32_t width;
    int32_t height;
    int32_t bitRateControl;
    int32_t valueA;
    float frameRate; /* frames per second */
    int32_t valueB;
    int32_t modeOneValue; /* applies when bitRateControl is 1 */
    uint8_t reserved2[4];
    int32_t codecOption;
    int32_t audioEnabled; /* non-zero = on */
    uint8_t reserved3[16];
    int32_t audioCodec;
    uint8_t reserved4[4];
    int32_t audioValue;
    int32_t valueC;
    uint8_t reserved5[8];
} QXNETSDK_STREAM_FORMAT;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_STREAM_FORMAT) == 108);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, videoEnabled) == 8);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, videoCodec) == 24);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, width) == 28);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, height) == 32);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, bitRateControl) == 36);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, valueA) == 40);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, frameRate) == 44);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, valueB) == 48);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, modeOneValue) == 52);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, codecOption) == 60);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, audioEnabled) == 64);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, audioCodec) == 84);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, audioValue) == 92);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_STREAM_FORMAT, valueC) == 96);

#define QXNETSDK_ENCODE_STREAMS 4

/* The record of "Encode", 2304 bytes. The counts say how many of the four blocks are valid. */
typedef struct QXNETSDK_ENCODE {
    uint8_t reserved0[68];
    QXNETSDK_STREAM_FORMAT mainStreams[QXNETSDK_ENCODE_STREAMS];
    int32_t mainCount;
    QXNETSDK_STREAM_FORMAT extraStreams[QXNETSDK_ENCODE_STREAMS];
    int32_t extraCount;
    uint8_t reserved1[1364];
} QXNETSDK_ENCODE;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_ENCODE) == 2304);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_ENCODE, mainStreams) == 68);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_ENCODE, mainCount) == 500);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_ENCODE, extraStreams) == 504);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_ENCODE, extraCount) == 936);

/* ---- Encode capabilities (QXNETSDK_GetDevCaps type QXNETSDK_CAPS_ENCODE) ------------------- */

#define QXNETSDK_CAPS_ENCODE 2

/* Request: the channel and its "Encode" text as QXNETSDK_PacketData made it. */
typedef struct QXNETSDK_ENCODE_CAPS_REQUEST {
    uint32_t size; /* 24 */
    int32_t channel;
    int32_t reserved; /* 0 */
    uint8_t padding[4];
    const char* encodeText;
} QXNETSDK_ENCODE_CAPS_REQUEST;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_ENCODE_CAPS_REQUEST) == 24);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_ENCODE_CAPS_REQUEST, encodeText) == 16);

#define QXNETSDK_CAPS_AUDIO_CODECS 64
#define QXNETSDK_CAPS_PICTURE_SIZES 128
#define QXNETSDK_CAPS_EXTENDED_CODECS 4

typedef struct QXNETSDK_PICTURE_SIZE {
    uint16_t width, height;
} QXNETSDK_PICTURE_SIZE;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_PICTURE_SIZE) == 4);

/* What one stream format can do, 4976 bytes. */
typedef struct QXNETSDK_FORMAT_CAPS {
    uint32_t size; /* 4976, set by the caller */
    int32_t audioCodecs[QXNETSDK_CAPS_AUDIO_CODECS];
    int32_t audioCodecCount;
    uint32_t videoCodecMask; /* bit n set: codec code n supported */
    QXNETSDK_PICTURE_SIZE pictureSizes[QXNETSDK_CAPS_PICTURE_SIZES];
    int32_t pictureSizeCount;
    int32_t limit1;
    int32_t limit2;
    uint8_t extendedCodecs[QXNETSDK_CAPS_EXTENDED_CODECS];
    uint8_t reserved0[12];
    int32_t highestFrameRate; /* 0: not stated */
    uint8_t reserved1[4164];
} QXNETSDK_FORMAT_CAPS;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_FORMAT_CAPS) == 4976);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FORMAT_CAPS, audioCodecs) == 4);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FORMAT_CAPS, audioCodecCount) == 260);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FORMAT_CAPS, videoCodecMask) == 264);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FORMAT_CAPS, pictureSizes) == 268);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FORMAT_CAPS, pictureSizeCount) == 780);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FORMAT_CAPS, limit1) == 784);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FORMAT_CAPS, limit2) == 788);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FORMAT_CAPS, extendedCodecs) == 792);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FORMAT_CAPS, highestFrameRate) == 808);

#define QXNETSDK_CAPS_FORMATS 8
#define QXNETSDK_CAPS_FIRST_MAIN 0  /* blocks 0-2: main streams */
#define QXNETSDK_CAPS_FIRST_EXTRA 3 /* blocks 3-5: extra streams */
#define QXNETSDK_CAPS_FIRST_SNAP 6  /* blocks 6-7: snapshot formats */
#define QXNETSDK_CAPS_MAIN_BLOCKS 3
#define QXNETSDK_CAPS_EXTRA_BLOCKS 3
#define QXNETSDK_CAPS_SNAP_BLOCKS 2

/* Reply, 39824 bytes. The caller zero-fills it and sets its size and the size of each block. */
typedef struct QXNETSDK_ENCODE_CAPS {
    uint32_t size; /* 39824 */
    QXNETSDK_FORMAT_CAPS formats[QXNETSDK_CAPS_FORMATS];
    int32_t mainCount;
    int32_t extraCount;
    int32_t snapCount;
} QXNETSDK_ENCODE_CAPS;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_ENCODE_CAPS) == 39824);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_ENCODE_CAPS, formats) == 4);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_ENCODE_CAPS, mainCount) == 39812);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_ENCODE_CAPS, extraCount) == 39816);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_ENCODE_CAPS, snapCount) == 39820);

/* ---- Alarm input and output names ------------------------------------------------------- */

/* Records of "Alarm" (338548 bytes, one alarm input) and "AlarmOut" (220 bytes, one alarm
   output): the name fields the library gives them. */
#define QXNETSDK_ALARM_NAME_OFFSET 8
#define QXNETSDK_ALARM_NAME_SIZE 256
#define QXNETSDK_ALARM_OUT_NAME_OFFSET 4
#define QXNETSDK_ALARM_OUT_NAME_SIZE 128

/* ---- Calls -------------------------------------------------------------------------------- */

/* 1. Named configuration. The text is NUL-terminated; `error` receives the device's error
   number (0 on success). QXNETSDK_ParseData fills the whole record, `returned` (may be null)
   receives the bytes filled; QXNETSDK_PacketData writes the text and its NUL into `buffer`. */
QXNETSDK_API QXBOOL QXNETSDK_GetNewDevConfig(int64_t login, const char* name, int32_t channel,
                                             char* buffer, uint32_t size, int32_t* error,
                                             int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_SetNewDevConfig(int64_t login, const char* name, int32_t channel,
                                             const char* text, uint32_t length, int32_t* error,
                                             int32_t* restart, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_ParseData(const char* name, const char* text, void* record,
                                       uint32_t size, int32_t* returned);
QXNETSDK_API QXBOOL QXNETSDK_PacketData(const char* name, const void* record, uint32_t size,
                                        char* buffer, uint32_t bufferSize);

/* 2. Numbered configuration. `reserved` and `restart` are null. */
QXNETSDK_API QXBOOL QXNETSDK_GetConfig(int64_t login, uint32_t command, int32_t channel,
                                       void* record, uint32_t size, int32_t waitMs, void* reserved);
QXNETSDK_API QXBOOL QXNETSDK_SetConfig(int64_t login, uint32_t command, int32_t channel,
                                       const void* record, uint32_t size, int32_t waitMs,
                                       int32_t* restart, void* reserved);

/* 3. Device configuration by command (QXNETSDK_GetDevConfig is declared in qxnetsdk.h). */
QXNETSDK_API QXBOOL QXNETSDK_SetDevConfig(int64_t login, uint32_t command, int32_t channel,
                                          const void* buffer, uint32_t size, int32_t waitMs);

/* 4. Capability and state queries (QXNETSDK_QueryDevInfo and QXNETSDK_QueryDevState are
   declared with the calls that came first). QXNETSDK_QueryNewSystemInfo answers a method with
   NUL-terminated text that QXNETSDK_ParseData turns into the method's record. */
QXNETSDK_API QXBOOL QXNETSDK_GetDevCaps(int64_t login, int32_t type, void* request, void* reply,
                                        int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_QueryNewSystemInfo(int64_t login, const char* method, int32_t channel,
                                                char* buffer, uint32_t size, int32_t* error,
                                                int32_t waitMs);

/* ---- Device time and channel states ------------------------------------------------------ */

/* The device's clock as its local date and time (QXNETSDK_TIME: four-digit year, month 1-12,
   day, hour, minute, second). */
QXNETSDK_API QXBOOL QXNETSDK_QueryDeviceTime(int64_t login, QXNETSDK_TIME* time, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_SetupDeviceTime(int64_t login, const QXNETSDK_TIME* time);

/* QXNETSDK_QueryDevInfo type 14: the state of each channel of a recorder. The request is
   QXNETSDK_CHANNEL_STATE_REQUEST_SIZE bytes (u32 size, i32 1, the rest zero); the reply points
   to the caller's buffer of `capacity` entries, and the library writes at most that many and
   says how many in `returned`. */
#define QXNETSDK_QUERY_CHANNEL_STATES 14
#define QXNETSDK_CHANNEL_STATE_REQUEST_SIZE 4108u
#define QXNETSDK_CHANNEL_STATE_ENTRY_SIZE 1032u
#define QXNETSDK_CHANNEL_STATE_OFFSET 4u /* i32 state inside an entry */

typedef struct QXNETSDK_CHANNEL_STATE_LIST {
    uint32_t size; /* 24 */
    int32_t returned;
    int32_t capacity;
    uint8_t padding[4];
    uint8_t* entries; /* capacity x QXNETSDK_CHANNEL_STATE_ENTRY_SIZE bytes */
} QXNETSDK_CHANNEL_STATE_LIST;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_CHANNEL_STATE_LIST) == 24);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_CHANNEL_STATE_LIST, returned) == 4);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_CHANNEL_STATE_LIST, capacity) == 8);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_CHANNEL_STATE_LIST, entries) == 16);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXNETSDK_CONFIG_H */
