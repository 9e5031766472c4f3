/* Device log calls of the device network library. Included by qxnetsdk.h.

   A device's log is read in two ways: page by page through an open log query, whose handle
   QXNETSDK_StartQueryLog returns and every QXNETSDK_QueryNextLog continues where the previous
   one ended; and as the entries of one log kind in a time range, by index range, through
   QXNETSDK_QueryDeviceLog. */
#ifndef KELDAN_QXNETSDK_LOGS_H
#define KELDAN_QXNETSDK_LOGS_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Log pages ---------------------------------------------------------------------------- */

/* Start request and reply of a log query, 4 bytes each: no conditions. */
typedef struct LogQueryStart {
    uint32_t size; /* 4 */
} LogQueryStart;
QXNETSDK_LAYOUT(sizeof(LogQueryStart) == 4);

/* The long text of a log entry, with a size of its own. */
typedef struct DeviceLogText {
    uint32_t size; /* 1028, set by the caller */
    char text[1024];
} DeviceLogText;
QXNETSDK_LAYOUT(sizeof(DeviceLogText) == 1028);

/* One entry of a log page, 1216 bytes. The values and texts are the device's. */
typedef struct DeviceLogEntry {
    uint32_t size;        /* 1216, set by the caller */
    uint32_t values[6];   /* 4 */
    char source[32];      /* 28 */
    char title[128];      /* 60 */
    DeviceLogText detail; /* 188 */
} DeviceLogEntry;
QXNETSDK_LAYOUT(sizeof(DeviceLogEntry) == 1216);
QXNETSDK_LAYOUT(offsetof(DeviceLogEntry, values) == 4);
QXNETSDK_LAYOUT(offsetof(DeviceLogEntry, source) == 28);
QXNETSDK_LAYOUT(offsetof(DeviceLogEntry, title) == 60);
QXNETSDK_LAYOUT(offsetof(DeviceLogEntry, detail) == 188);
QXNETSDK_LAYOUT(offsetof(DeviceLogEntry, detail.text) == 192);

/* Request of one page, 8 bytes. */
typedef struct LogPageRequest {
    uint32_t size;   /* 8 */
    uint32_t wanted; /* entries wanted */
} LogPageRequest;
QXNETSDK_LAYOUT(sizeof(LogPageRequest) == 8);

/* Reply of one page, 24 bytes: the caller's slots and what the device put into them. */
typedef struct LogPageReply {
    uint32_t size;         /* 24 */
    uint32_t slotCount;    /* 4 */
    DeviceLogEntry* slots; /* 8: zero-filled, sizes set */
    uint32_t returned;     /* 16: entries the device wrote */
    uint32_t reserved20;
} LogPageReply;
QXNETSDK_LAYOUT(sizeof(LogPageReply) == 24);
QXNETSDK_LAYOUT(offsetof(LogPageReply, slotCount) == 4);
QXNETSDK_LAYOUT(offsetof(LogPageReply, slots) == 8);
QXNETSDK_LAYOUT(offsetof(LogPageReply, returned) == 16);

/* ---- Log entries of one kind -------------------------------------------------------------- */

/* Log kinds of VideoLossLogQuery. */
#define QXNETSDK_LOG_KIND_VIDEO 4u

/* Entry types of the video kind. */
#define QXNETSDK_LOG_VIDEO_LOST 793u
#define QXNETSDK_LOG_VIDEO_BACK 794u

/* Entries a query returns at most, and the buffer they take. */
#define QXNETSDK_LOG_KIND_ENTRIES 61u

/* Request of QXNETSDK_QueryDeviceLog, 64 bytes: the entries of a kind between two times,
   from index `first` to index `last` of those. */
typedef struct VideoLossLogQuery {
    uint32_t kind;       /* QXNETSDK_LOG_KIND_ */
    QXNETSDK_TIME start; /* 4 */
    QXNETSDK_TIME end;   /* 28 */
    uint32_t first;      /* 52 */
    uint32_t last;       /* 56 */
    uint8_t one60;       /* 60: 1 */
    uint8_t reserved61[3];
} VideoLossLogQuery;
QXNETSDK_LAYOUT(sizeof(VideoLossLogQuery) == 64);
QXNETSDK_LAYOUT(offsetof(VideoLossLogQuery, start) == 4);
QXNETSDK_LAYOUT(offsetof(VideoLossLogQuery, end) == 28);
QXNETSDK_LAYOUT(offsetof(VideoLossLogQuery, first) == 52);
QXNETSDK_LAYOUT(offsetof(VideoLossLogQuery, last) == 56);
QXNETSDK_LAYOUT(offsetof(VideoLossLogQuery, one60) == 60);

/* One entry of QXNETSDK_QueryDeviceLog, 4220 bytes. The packed time holds the second in bits
   0-5, the minute in 6-11, the hour in 12-16, the day in 17-21, the month in 22-25 and the
   year since 2000 in 26-31. */
typedef struct VideoLossLogEntry {
    uint32_t type;       /* QXNETSDK_LOG_VIDEO_ or another type of the kind */
    uint32_t packedTime; /* 4 */
    uint8_t reserved8[20];
    char text[4192]; /* 28: the device's text; names the channel between '<' and '>' */
} VideoLossLogEntry;
QXNETSDK_LAYOUT(sizeof(VideoLossLogEntry) == 4220);
QXNETSDK_LAYOUT(offsetof(VideoLossLogEntry, packedTime) == 4);
QXNETSDK_LAYOUT(offsetof(VideoLossLogEntry, text) == 28);

#define QXNETSDK_LOG_KIND_BUFFER_SIZE (QXNETSDK_LOG_KIND_ENTRIES * 4220u)
QXNETSDK_LAYOUT(QXNETSDK_LOG_KIND_BUFFER_SIZE == 257420);

/* ---- Calls -------------------------------------------------------------------------------- */

/* Opens a log query; its handle, 0 or less on failure. */
QXNETSDK_API int64_t QXNETSDK_StartQueryLog(int64_t login, const LogQueryStart* request,
                                            LogQueryStart* reply, int32_t waitMs);
/* The next page: at most `wanted` entries into the reply's slots. */
QXNETSDK_API QXBOOL QXNETSDK_QueryNextLog(int64_t query, const LogPageRequest* request,
                                          LogPageReply* reply, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_StopQueryLog(int64_t query);
/* The entries of a kind in the query's range, as VideoLossLogEntry records into `entries`
   (`size` bytes); how many into *returned. */
QXNETSDK_API QXBOOL QXNETSDK_QueryDeviceLog(int64_t login, const VideoLossLogQuery* query,
                                            void* entries, uint32_t size, int32_t* returned,
                                            int32_t waitMs);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXNETSDK_LOGS_H */
