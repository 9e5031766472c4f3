/* Media calls of the device network library: live view, record search, playback, download and
   talk. Included by qxnetsdk.h. */
#ifndef KELDAN_QXNETSDK_MEDIA_H
#define KELDAN_QXNETSDK_MEDIA_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Records ------------------------------------------------------------------------------ */

/* Data types of stream callbacks: 0 is audio/video stream data; others are headers and
   system data that only the library's own player uses. */
#define QXNETSDK_DATA_STREAM 0u

/* QXNETSDK_SetDeviceMode modes. */
#define QXNETSDK_MODE_TALK_FORMAT 2u /* parameter: QXNETSDK_TALK_FORMAT */
/* QXNETSDK_SetDeviceMode takes the parameter as void* with no size, so the mode alone tells the
   library what the pointer leads to. Pass the address of a uint32_t here, and of a whole
   QXNETSDK_TALK_FORMAT for mode 2. */
#define QXNETSDK_MODE_STREAM 6u      /* parameter: uint32_t stream selector 1, 2 or 3 */

/* Live buffer policy, 12 bytes. */
typedef struct QXNETSDK_BUFFER_POLICY {
    uint32_t size; /* 12 */
    uint32_t playType;
    uint32_t policy; /* 2: smooth */
} QXNETSDK_BUFFER_POLICY;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_BUFFER_POLICY) == 12);

/* One recording file, 196 bytes. */
typedef struct QXNETSDK_RECORD_FILE {
    uint32_t channel;
    /* The name runs from byte 4 to byte 127 (4 + 124 = 128), which puts the reserved word exactly
       at 128. Changing its length moves every later field. */
    char fileName[124];
    uint32_t reserved; /* 128 */
    uint32_t fileSize;
    QXNETSDK_TIME start; /* 136 */
    QXNETSDK_TIME end;   /* 160 */
    uint32_t disk;       /* 184 */
    uint32_t cluster;    /* 188 */
    /* The four single-byte fields fill 192 to 195, so the record ends on a 4-byte boundary and has
       no tail padding. */
    uint8_t kind;        /* 192: 1 regular, 2 motion, 3 alarm, 4 manual */
    uint8_t locked;      /* 193 */
    uint8_t tagged;      /* 194 */
    uint8_t streamType;  /* 195 */
} QXNETSDK_RECORD_FILE;
/* This is also the distance between records in a search buffer: room for 100 files takes 19600
   bytes. The record has no size field of its own, so this check is what ties its layout to the
   library's. */
QXNETSDK_LAYOUT(sizeof(QXNETSDK_RECORD_FILE) == 196);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_RECORD_FILE, fileName) == 4);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_RECORD_FILE, fileSize) == 132);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_RECORD_FILE, start) == 136);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_RECORD_FILE, end) == 160);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_RECORD_FILE, disk) == 184);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_RECORD_FILE, cluster) == 188);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_RECORD_FILE, kind) == 192);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_RECORD_FILE, streamType) == 195);

/* Library record types of QXNETSDK_QueryRecordFile: 0 all, 1 regular, 2 motion, 3 alarm,
   4 manual, 9 intelligent. */

/* Earliest recording times, 776 bytes: the library fills `buffer` with one QXNETSDK_TIME per
   channel, up to bufferSize bytes. */
typedef struct QXNETSDK_FURTHEST_QUERY {
    uint8_t reserved[388];
    /* A size in bytes, not a number of channels: 16 channels need 16 x 24 = 384. A larger value
       than the buffer really has lets the library write past its end. */
    uint32_t bufferSize; /* 388: count x 24 */
    void* buffer;        /* 392 */
    uint8_t reserved2[376];
} QXNETSDK_FURTHEST_QUERY;
/* The total holds only with 8-byte pointers: 392 + 8 + 376 = 776. With 4-byte pointers it would be
   772 and the build would stop here. */
QXNETSDK_LAYOUT(sizeof(QXNETSDK_FURTHEST_QUERY) == 776);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FURTHEST_QUERY, buffer) == 392);

/* Frame search request of QXNETSDK_FindFrameInfo, 468 bytes, built at these offsets:
   u32 size at 0; for a file's tags the file reference (u64) at 456; for motion frames the
   QXNETSDK_RECORD_FILE at 268 and the frame filter (u32) at 464. */
#define QXNETSDK_FRAME_SEARCH_SIZE 468u
/* The reference fills bytes 456 to 463 and the filter follows at 464, ending the request at 468. A
   C struct with an aligned u64 member would be rounded up to 472, so the request is a byte buffer
   filled by offset. */
#define QXNETSDK_FRAME_SEARCH_FILE_REF 456u
/* The 196-byte record covers 268 to 463 and so overlaps the file reference at 456, which shares
   its bytes with the record's cluster, kind, locked, tagged and streamType. One request can
   therefore carry a file reference or a record, not both. */
#define QXNETSDK_FRAME_SEARCH_RECORD 268u
#define QXNETSDK_FRAME_SEARCH_FILTER 464u

/* QXNETSDK_FindFrameInfo returns a success value, unlike the other opening calls, and delivers its
   handle through this record. The frame and tag calls take that handle, not the login, and
   QXNETSDK_FindFrameInfoClose ends it. */
typedef struct QXNETSDK_FRAME_SEARCH_REPLY {
    uint32_t size; /* 16 */
    uint32_t reserved;
    int64_t search; /* 8: the search handle */
} QXNETSDK_FRAME_SEARCH_REPLY;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_FRAME_SEARCH_REPLY) == 16);

/* Detail of one found frame, 1060 bytes. */
typedef struct QXNETSDK_FRAME_DETAIL {
    uint32_t size; /* 1060 */
    QXNETSDK_TIME time;
    int32_t value28;
    int32_t value32;
    /* Starts at 4 + 24 + 4 + 4 = 36 and ends the record at 1060. */
    uint8_t region[1024]; /* 36 */
} QXNETSDK_FRAME_DETAIL;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_FRAME_DETAIL) == 1060);

/* One found frame, 72 bytes; `detail` points to the caller's QXNETSDK_FRAME_DETAIL. */
typedef struct QXNETSDK_FRAME_ENTRY {
    /* The entry and the detail it points to each carry their own size, so the caller sets 72 here
       and 1060 in the detail, for every entry of a table. */
    uint32_t size; /* 72 */
    int32_t kind;
    QXNETSDK_TIME start; /* 8 */
    QXNETSDK_TIME end;   /* 32 */
    uint16_t reserved56;
    uint16_t motion; /* 58: 1 when the frame shows motion */
    uint32_t reserved60;
    /* The caller owns the detail and keeps it alive through the call. Give each entry its own,
       because entries that share one would overwrite each other's result. */
    QXNETSDK_FRAME_DETAIL* detail; /* 64 */
} QXNETSDK_FRAME_ENTRY;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_FRAME_ENTRY) == 72);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FRAME_ENTRY, motion) == 58);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_FRAME_ENTRY, detail) == 64);

/* Request and reply of QXNETSDK_FindNextFrameInfo: the caller's table of entries. */
typedef struct QXNETSDK_FRAME_TABLE {
    uint32_t size; /* 16 */
    /* Counts entries, not bytes: a capacity of 10 promises 10 x 72 = 720 bytes at `entries`,
       besides the separate details. */
    uint32_t capacity;
    QXNETSDK_FRAME_ENTRY* entries;
} QXNETSDK_FRAME_TABLE;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_FRAME_TABLE) == 16);

typedef struct QXNETSDK_FRAME_TABLE_REPLY {
    uint32_t size; /* 8 */
    uint32_t returned;
} QXNETSDK_FRAME_TABLE_REPLY;

/* A tag to set or clear, 188 bytes. */
typedef struct QXNETSDK_TAG_SET {
    uint32_t size; /* 188 */
    QXNETSDK_TIME time;
    /* The three texts have fixed widths and follow each other without gaps: 28 + 64 = 92, 92 + 32
       = 124, 124 + 64 = 188. A longer source text must be cut to fit, or it runs into the next
       field. */
    char name[64];  /* 28 */
    char note[32];  /* 92 */
    char owner[64]; /* 124 */
} QXNETSDK_TAG_SET;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_TAG_SET) == 188);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_TAG_SET, name) == 28);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_TAG_SET, note) == 92);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_TAG_SET, owner) == 124);

/* A tag as read back, 248 bytes. */
typedef struct QXNETSDK_TAG {
    uint32_t size; /* 248 */
    QXNETSDK_TIME time;
    int32_t channel;     /* 28 */
    int32_t id;          /* 32 */
    /* The texts have the same widths as in QXNETSDK_TAG_SET but sit at other offsets (36, 152 and
       184 against 28, 92 and 124). To write back a tag that was read, copy it field by field, not
       as a block. */
    char name[64];       /* 36 */
    QXNETSDK_TIME start; /* 100 */
    QXNETSDK_TIME end;   /* 124 */
    uint32_t kind;       /* 148 */
    char note[32];       /* 152 */
    char owner[64];      /* 184 */
} QXNETSDK_TAG;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_TAG) == 248);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_TAG, name) == 36);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_TAG, start) == 100);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_TAG, kind) == 148);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_TAG, owner) == 184);

/* Request and reply records of the tag calls. */
typedef struct QXNETSDK_TAG_REQUEST {
    /* The request carries nothing but its size; the search handle passed beside it selects whose
       tags are read. */
    uint32_t size; /* 4 */
} QXNETSDK_TAG_REQUEST;

/* Goes in both directions: the caller sets size, capacity and entries, and the library reports
   through `returned`. The reserved word brings the pointer to offset 16, a multiple of 8. */
typedef struct QXNETSDK_TAG_LIST {
    uint32_t size; /* 24 */
    int32_t capacity;
    int32_t returned;
    uint32_t reserved;
    /* The caller's array of `capacity` records, 248 bytes apart, so 10 tags take 2480 bytes. Each
       record starts with its own size field, which the caller sets as well. */
    QXNETSDK_TAG* entries; /* 16 */
} QXNETSDK_TAG_LIST;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_TAG_LIST) == 24);

/* Setting and clearing tags share this request, so the called function alone decides which of the
   two happens. `count` is the number of 188-byte records at `tags`: 3 tags take 564 bytes. */
typedef struct QXNETSDK_TAG_CHANGE {
    uint32_t size; /* 16 */
    uint32_t count;
    QXNETSDK_TAG_SET* tags; /* 8 */
} QXNETSDK_TAG_CHANGE;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_TAG_CHANGE) == 16);

/* Smart playback request, 176 bytes: motion only inside a region. */
typedef struct QXNETSDK_SMART_PLAYBACK {
    uint8_t region[8];
    QXNETSDK_TIME start; /* 8 */
    QXNETSDK_TIME end;   /* 32 */
    /* The sense is reversed from the host's flag: a host flag of 0 must be stored as 1. Copying
       the flag unchanged would select the opposite behaviour. */
    uint8_t wholeRegion; /* 56: 1 when the host's flag is 0 */
    uint8_t reserved[119];
} QXNETSDK_SMART_PLAYBACK;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_SMART_PLAYBACK) == 176);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_SMART_PLAYBACK, wholeRegion) == 56);

/* Record files found asynchronously by QXNETSDK_StartQueryRecordFile, one per call. */
typedef void (*QXNETSDK_RECORD_RESULT_CALLBACK)(const QXNETSDK_RECORD_FILE* file, uint64_t user);

/* Request of QXNETSDK_StartQueryRecordFile, 104 bytes. */
typedef struct QXNETSDK_RECORD_QUERY {
    uint32_t size; /* 104 */
    uint32_t channel;
    uint32_t reserved8;
    uint32_t reserved12;
    QXNETSDK_TIME start; /* 16 */
    QXNETSDK_TIME end;   /* 40 */
    uint64_t reserved64;
    /* The wait time travels inside the request, because QXNETSDK_StartQueryRecordFile has no
       trailing wait argument. */
    uint32_t waitMs; /* 72 */
    uint32_t reserved76;
    QXNETSDK_RECORD_RESULT_CALLBACK callback; /* 80 */
    /* Handed back with each file, on a library thread. The search goes on after the starting call
       returns, so whatever this value refers to must outlive that call. */
    uint64_t user;                            /* 88 */
    uint32_t asynchronous;                    /* 96: 1 */
    uint32_t reserved100;
} QXNETSDK_RECORD_QUERY;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_RECORD_QUERY) == 104);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_RECORD_QUERY, callback) == 80);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_RECORD_QUERY, asynchronous) == 96);

/* Holds no results, only a size and 12 reserved bytes; the files found arrive through the
   request's callback. */
typedef struct QXNETSDK_QUERY_REPLY {
    uint32_t size; /* 16 */
    uint32_t reserved[3];
} QXNETSDK_QUERY_REPLY;

/* Download requests. */
typedef void (*QXNETSDK_DOWNLOAD_POSITION_CALLBACK)(int64_t download, uint32_t total, uint32_t done,
                                                    uint64_t user);
/* Differs from the plain position callback by the record and the index of a file, since a time
   span can cover several recording files. The two types are not interchangeable. */
typedef void (*QXNETSDK_DOWNLOAD_SPAN_POSITION_CALLBACK)(int64_t download, uint32_t total,
                                                         uint32_t done,
                                                         const QXNETSDK_RECORD_FILE* file,
                                                         uint32_t fileIndex, uint64_t user);
typedef int32_t (*QXNETSDK_DOWNLOAD_DATA_CALLBACK)(int64_t download, uint32_t dataType,
                                                   const uint8_t* data, uint32_t length,
                                                   uint64_t user);

/* Progress values of download position reports. */
#define QXNETSDK_DOWNLOAD_FINISHED 0xFFFFFFFFu
/* Both marks must be tested before a report is used as an amount or a percentage. They are
   unsigned, so a test for less than zero never matches; stored in an int32_t they would read as -1
   and -2. */
#define QXNETSDK_DOWNLOAD_FAILED 0xFFFFFFFEu

/* Download by data type (MP4), 112 bytes. */
typedef struct QXNETSDK_DATA_TYPE_DOWNLOAD {
    uint32_t size; /* 112 */
    uint32_t channel;
    uint32_t reserved8;
    uint32_t reserved12;
    /* An integer wide enough for a pointer, so a path's address has to be cast. With 0 nothing is
       saved and the data is to be had through dataCallback. */
    uint64_t savePath;                                    /* 16: 0, no file */
    QXNETSDK_TIME start;                                  /* 24 */
    QXNETSDK_TIME end;                                    /* 48 */
    QXNETSDK_DOWNLOAD_POSITION_CALLBACK positionCallback; /* 72 */
    uint64_t positionUser;                                /* 80 */
    QXNETSDK_DOWNLOAD_DATA_CALLBACK dataCallback;         /* 88 */
    uint32_t dataType;                                    /* 96: 3, MP4 */
    /* Fills the gap after the 4-byte data type, so that dataUser stands at 104, a multiple of 8.
       The position and data callbacks have separate user values and may serve different objects. */
    uint32_t reserved100;
    uint64_t dataUser; /* 104 */
} QXNETSDK_DATA_TYPE_DOWNLOAD;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_DATA_TYPE_DOWNLOAD) == 112);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_DATA_TYPE_DOWNLOAD, start) == 24);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_DATA_TYPE_DOWNLOAD, positionCallback) == 72);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_DATA_TYPE_DOWNLOAD, dataType) == 96);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_DATA_TYPE_DOWNLOAD, dataUser) == 104);

#define QXNETSDK_DATA_TYPE_MP4 3u

/* Reply of calls that have nothing to report beyond their return value. The size must still be set
   to 4 beforehand. */
typedef struct QXNETSDK_SIZE_ONLY {
    uint32_t size; /* 4 */
} QXNETSDK_SIZE_ONLY;

/* Remote file download request, 24 bytes. */
typedef struct QXNETSDK_REMOTE_FILE {
    uint32_t size; /* 24 */
    uint32_t reserved;
    /* Only the pointer is in the record, so the text must stay valid at least until the call
       returns. */
    const char* file; /* 8 */
    uint64_t reserved16;
} QXNETSDK_REMOTE_FILE;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_REMOTE_FILE) == 24);

/* One talk audio format, 76 bytes. */
typedef struct QXNETSDK_TALK_FORMAT {
    int32_t type; /* 0..5 */
    int32_t bitsPerSample;
    uint32_t sampleRate;
    int32_t packetPeriod; /* 12 */
    uint8_t details[60];  /* 16 */
} QXNETSDK_TALK_FORMAT;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_TALK_FORMAT) == 76);

/* QXNETSDK_QueryDevState types. */
#define QXNETSDK_STATE_TALK_FORMATS 9u /* i32 count, then QXNETSDK_TALK_FORMAT records */
/* After the 4-byte count, 4928 bytes remain: room for 64 whole formats of 76 bytes (4864), with 64
   bytes left over. A loop over the count must stop at 64 to stay inside the buffer. */
#define QXNETSDK_TALK_FORMATS_SIZE 4932u

/* ---- Callback types ----------------------------------------------------------------------- */

typedef void (*QXNETSDK_REALDATA_CALLBACK)(int64_t live, uint32_t dataType, const uint8_t* data,
                                           uint32_t length, uint64_t user);
typedef void (*QXNETSDK_PLAYBACK_POSITION_CALLBACK)(int64_t playback, uint32_t total,
                                                    uint32_t played, uint64_t user);
/* Returns a value, whereas the live data callback returns nothing, so one function cannot serve as
   both. */
typedef int32_t (*QXNETSDK_PLAYBACK_DATA_CALLBACK)(int64_t playback, uint32_t dataType,
                                                   const uint8_t* data, uint32_t length,
                                                   uint64_t user);
/* flag 0: audio captured locally, to send to the device; 1: audio received from the device. */
typedef void (*QXNETSDK_TALK_CALLBACK)(int64_t talk, const uint8_t* data, uint32_t length,
                                       uint8_t flag, uint64_t user);

/* ---- Calls -------------------------------------------------------------------------------- */

QXNETSDK_API QXBOOL QXNETSDK_SetDeviceMode(int64_t login, uint32_t mode, void* parameter);
/* The type decides what `buffer` must hold: type 8 needs a single int32_t, type 9 the
   QXNETSDK_TALK_FORMATS_SIZE bytes of the format list. */
QXNETSDK_API QXBOOL QXNETSDK_QueryDevState(int64_t login, uint32_t type, void* buffer,
                                           uint32_t size, uint32_t* returned, int32_t waitMs);

/* Live view. */
QXNETSDK_API int64_t QXNETSDK_RealPlayEx(int64_t login, int32_t channel, void* window,
                                         uint32_t playType);
/* Needs the handle from QXNETSDK_RealPlayEx, so the view is opened first and the callback attached
   afterwards. */
QXNETSDK_API QXBOOL QXNETSDK_SetRealDataCallBack(int64_t live, QXNETSDK_REALDATA_CALLBACK callback,
                                                 uint64_t user);
/* Addresses the stream by login, channel and play type, not by live handle, so the caller has to
   remember the values it opened the view with. */
QXNETSDK_API QXBOOL QXNETSDK_MakeKeyFrame(int64_t login, int32_t channel, uint32_t playType);
QXNETSDK_API QXBOOL QXNETSDK_SetRealplayBufferPolicy(int64_t live,
                                                     const QXNETSDK_BUFFER_POLICY* policy,
                                                     int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_StopRealPlay(int64_t live);

/* Record search. The library writes the number of files found (which may exceed what the
   buffer holds) into *count. */
QXNETSDK_API QXBOOL QXNETSDK_QueryRecordFile(int64_t login, int32_t channel, uint32_t recordType,
                                             const QXNETSDK_TIME* start, const QXNETSDK_TIME* end,
                                             const char* searchText, void* buffer, uint32_t size,
                                             int32_t* count, uint32_t waitMs, uint32_t timeFlag);
/* 32 bytes: byte d (1..31) is 1 when the day has recordings. */
QXNETSDK_API QXBOOL QXNETSDK_QueryRecordStatus(int64_t login, int32_t channel, uint32_t recordType,
                                               const QXNETSDK_TIME* month, const char* searchText,
                                               uint8_t* status, uint32_t waitMs);
/* The request is also the way back: the times land in the buffer it points to, which must stay
   valid through the call. */
QXNETSDK_API QXBOOL QXNETSDK_QueryFurthestRecordTime(int64_t login, int32_t reserved,
                                                     const char* text,
                                                     QXNETSDK_FURTHEST_QUERY* request,
                                                     int32_t waitMs);
/* First step of a frame or tag search: open here, read or change through the handle in the reply,
   then close. The request is untyped because it is a byte buffer filled at the
   QXNETSDK_FRAME_SEARCH offsets. */
QXNETSDK_API QXBOOL QXNETSDK_FindFrameInfo(int64_t login, void* request,
                                           QXNETSDK_FRAME_SEARCH_REPLY* reply, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_FindNextFrameInfo(int64_t search, QXNETSDK_FRAME_TABLE* request,
                                               QXNETSDK_FRAME_TABLE_REPLY* reply, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_FindFrameInfoClose(int64_t search);
QXNETSDK_API QXBOOL QXNETSDK_FileStreamGetTags(int64_t search, QXNETSDK_TAG_REQUEST* request,
                                               QXNETSDK_TAG_LIST* reply, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_FileStreamSetTags(int64_t search, QXNETSDK_TAG_CHANGE* request,
                                               QXNETSDK_SIZE_ONLY* reply, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_FileStreamClearTags(int64_t search, QXNETSDK_TAG_CHANGE* request,
                                                 QXNETSDK_SIZE_ONLY* reply, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_StartQueryRecordFile(int64_t login, QXNETSDK_RECORD_QUERY* request,
                                                  QXNETSDK_QUERY_REPLY* reply);

/* Playback. */
QXNETSDK_API int64_t QXNETSDK_PlayBackByTimeEx(
    int64_t login, int32_t channel, const QXNETSDK_TIME* start, const QXNETSDK_TIME* end,
    uint64_t window, QXNETSDK_PLAYBACK_POSITION_CALLBACK position, uint64_t positionUser,
    QXNETSDK_PLAYBACK_DATA_CALLBACK data, uint64_t dataUser);
QXNETSDK_API QXBOOL QXNETSDK_PausePlayBack(int64_t playback, uint8_t pause);
/* Moves to `offset` seconds after the playback's start. */
QXNETSDK_API QXBOOL QXNETSDK_SeekPlayBack(int64_t playback, uint32_t offset, uint32_t reserved);
/* Each call doubles (fast) or halves (slow) the speed, between 1/16 and 16. */
QXNETSDK_API QXBOOL QXNETSDK_FastPlayBack(int64_t playback);
/* Speed changes are relative, so the caller must track the current speed to reach a given one.
   Going from 4 to 1/2 takes three slow calls: 2, 1, 1/2. */
QXNETSDK_API QXBOOL QXNETSDK_SlowPlayBack(int64_t playback);
QXNETSDK_API QXBOOL QXNETSDK_SmartSearchPlayBack(int64_t playback,
                                                 const QXNETSDK_SMART_PLAYBACK* request);
QXNETSDK_API QXBOOL QXNETSDK_StopPlayBack(int64_t playback);

/* Download. */
QXNETSDK_API int64_t QXNETSDK_DownloadByRecordFileEx(
    int64_t login, const QXNETSDK_RECORD_FILE* file, const char* savePath,
    QXNETSDK_DOWNLOAD_POSITION_CALLBACK position, uint64_t positionUser,
    QXNETSDK_DOWNLOAD_DATA_CALLBACK data, uint64_t dataUser, uint64_t reserved);
QXNETSDK_API int64_t QXNETSDK_DownloadByTimeEx(int64_t login, int32_t channel, int32_t reserved,
                                               const QXNETSDK_TIME* start, const QXNETSDK_TIME* end,
                                               const char* savePath,
                                               QXNETSDK_DOWNLOAD_SPAN_POSITION_CALLBACK position,
                                               uint64_t positionUser,
                                               QXNETSDK_DOWNLOAD_DATA_CALLBACK data,
                                               uint64_t dataUser, uint64_t reserved2);
/* The handle is the return value, and 0 means failure; the reply carries only its size. */
QXNETSDK_API int64_t QXNETSDK_DownloadByDataType(int64_t login,
                                                 QXNETSDK_DATA_TYPE_DOWNLOAD* request,
                                                 QXNETSDK_SIZE_ONLY* reply, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_StopDownload(int64_t download);
/* Returns success or failure and no download handle, so there is nothing to pass to
   QXNETSDK_StopDownload. */
QXNETSDK_API QXBOOL QXNETSDK_DownloadRemoteFile(int64_t login, QXNETSDK_REMOTE_FILE* request,
                                                QXNETSDK_SIZE_ONLY* reply, int32_t waitMs);

/* Talk. */
QXNETSDK_API int64_t QXNETSDK_StartTalkEx(int64_t login, QXNETSDK_TALK_CALLBACK callback,
                                          uint64_t user);
QXNETSDK_API QXBOOL QXNETSDK_SetAudioClientVolume(int64_t talk, int32_t volume);
/* Takes no talk handle, so local capture is not tied to one conversation. Captured audio reaches
   the talk callback with flag 0. */
QXNETSDK_API QXBOOL QXNETSDK_RecordStart(void);
QXNETSDK_API QXBOOL QXNETSDK_RecordStop(void);
QXNETSDK_API QXBOOL QXNETSDK_AudioDec(const uint8_t* data, uint32_t length);
/* Audio that the talk callback delivers with flag 0 goes to the device through this call. Audio
   with flag 1 came from the device and must not be sent back. */
QXNETSDK_API QXBOOL QXNETSDK_TalkSendData(int64_t talk, const uint8_t* data, uint32_t length);
QXNETSDK_API QXBOOL QXNETSDK_StopTalkEx(int64_t talk);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXNETSDK_MEDIA_H */
