/* Control API of the stand-in library's device logs. Included by qxsim.h.

   Every device keeps one log, oldest entry first. Until a test sets it, a device's log holds
   entries of its own: a start, logins, configuration changes, and video losses and returns of
   channels 1 and 2 (as the device counts them) with an entry of another video type between
   them, from 2024-05-17 08:00:00 on. A log query (QXNETSDK_StartQueryLog) hands out the whole
   log page by page; QXNETSDK_QueryDeviceLog finds the entries of one kind whose time lies in
   the range asked for, and hands out those from the first to the last index asked for.

   Journal records: QXNETSDK_QueryNextLog keeps its LogPageRequest followed by the LogPageReply
   as the caller gave it; the other calls keep their request. */
#ifndef KELDAN_QXSIM_LOGS_H
#define KELDAN_QXSIM_LOGS_H

#ifdef __cplusplus
extern "C" {
#endif

#define QXSIM_LOG_TEXT_SIZE 4192

/* One entry of a device's log. Texts may fill their fields without a NUL. */
typedef struct QXSIM_LOG_ENTRY {
    uint32_t kind;      /* the kind a QXNETSDK_QueryDeviceLog finds it by: QXNETSDK_LOG_KIND_VIDEO
                           for video entries, another value for the rest */
    uint32_t type;      /* QXNETSDK_LOG_VIDEO_LOST, QXNETSDK_LOG_VIDEO_BACK or another type */
    QXNETSDK_TIME time; /* year with four digits, packed as years since 2000 (2000 to 2063) */
    uint32_t values[4]; /* further values of a log page's entry */
    char source[32];    /* who wrote the entry */
    char title[128];
    /* The device's text. A video entry names its channel as "<Channel:N>", N counted from 1;
       its whole field goes into the entry of QXNETSDK_QueryDeviceLog, its first 1024 bytes
       into the entry of a log page. */
    char text[QXSIM_LOG_TEXT_SIZE];
} QXSIM_LOG_ENTRY;

/* A log page's entry carries, in its six values: the type, the packed time, values[0..3]. */

/* Replaces the device's log with `count` entries. */
QXNETSDK_API QXBOOL QXSIM_SetDeviceLog(int64_t device, const QXSIM_LOG_ENTRY* entries,
                                       int32_t count);
/* Entries in the device's log (its own until set), -1 for an unknown device. */
QXNETSDK_API int32_t QXSIM_DeviceLogSize(int64_t device);
QXNETSDK_API QXBOOL QXSIM_DeviceLogEntry(int64_t device, int32_t index, QXSIM_LOG_ENTRY* entry);
/* The packed time a device writes for `time`. */
QXNETSDK_API uint32_t QXSIM_PackLogTime(const QXNETSDK_TIME* time);

/* The device reports `extra` entries more than it wrote, in log pages and in
   QXNETSDK_QueryDeviceLog, as devices with a miscounting firmware do. */
QXNETSDK_API QXBOOL QXSIM_SetLogOverReport(int64_t device, int32_t extra);
/* With `ignores` non-zero the device answers QXNETSDK_QueryDeviceLog from the first entry of
   the range, whatever indexes it is asked for: a device that never runs out of full pages. */
QXNETSDK_API QXBOOL QXSIM_SetLogIgnoresIndexes(int64_t device, int32_t ignores);
/* Log queries open on the device's logins. */
QXNETSDK_API int32_t QXSIM_OpenLogQueries(int64_t device);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXSIM_LOGS_H */
