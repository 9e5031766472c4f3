/* Control API of the stand-in library's media: live streams, recordings, playback, downloads
   and talk. Included by qxsim.h.

   Pacing. Each open stream or job has a library thread of its own. With a positive rate it
   delivers on its own at that rate (real time, for the demo); with rate 0 it delivers only
   when stepped from the control API (QXSIM_PushLiveData, QXSIM_StepJob), which is what tests
   use: a step with `wait` returns once the step's callbacks have returned. */
#ifndef KELDAN_QXSIM_MEDIA_H
#define KELDAN_QXSIM_MEDIA_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Live streams ------------------------------------------------------------------------- */

typedef struct QXSIM_STREAM_SETTINGS {
    uint32_t framesPerSecond; /* 0: blocks only when pushed */
    uint32_t blockSize;       /* bytes of each stream-data block */
    uint32_t otherTypeEvery;  /* every Nth block has data type 1 (header/system); 0: never */
} QXSIM_STREAM_SETTINGS;

/* Settings for streams the device opens from now on (default: 25 frames/s, 4096 bytes, every
   10th block of another type). */
QXNETSDK_API QXBOOL QXSIM_SetStreamSettings(int64_t device, const QXSIM_STREAM_SETTINGS* settings);
/* The stream's thread delivers one block of that data type to the data callback. Returns 0
   when the live handle is unknown or has no data callback. */
QXNETSDK_API QXBOOL QXSIM_PushLiveData(int64_t live, uint32_t dataType, const void* data,
                                       uint32_t length, int32_t wait);
/* The data callback and user value registered for a live handle (0 when none). */
QXNETSDK_API QXBOOL QXSIM_LiveDataCallback(int64_t live, QXNETSDK_REALDATA_CALLBACK* callback,
                                           uint64_t* user);
/* Blocks delivered so far on a live handle, of every data type. */
QXNETSDK_API int64_t QXSIM_LiveBlocksSent(int64_t live);
/* Open live streams, over all devices. */
QXNETSDK_API int32_t QXSIM_LiveStreamCount(void);

/* ---- Recordings --------------------------------------------------------------------------- */

/* Replaces a channel's recording catalogue (a device starts with one generated over the last
   three days: a file per hour, regular with some motion and alarm files, a few tagged). */
QXNETSDK_API QXBOOL QXSIM_SetRecordings(int64_t device, int32_t channel,
                                        const QXNETSDK_RECORD_FILE* files, uint32_t count);
/* Copies up to `capacity` files of a channel's catalogue; returns how many it holds. */
QXNETSDK_API uint32_t QXSIM_GetRecordings(int64_t device, int32_t channel,
                                          QXNETSDK_RECORD_FILE* files, uint32_t capacity);
/* The count QXNETSDK_QueryRecordFile reports, instead of the number of files found (for
   devices that report more than they send, or nonsense such as a negative count); -1 restores
   the true count. */
QXNETSDK_API void QXSIM_SetReportedRecordCount(int64_t device, int32_t count);
/* Replaces the tags of the file a frame search names by its reference. */
QXNETSDK_API QXBOOL QXSIM_SetTags(int64_t device, uint64_t fileRef, const QXNETSDK_TAG* tags,
                                  uint32_t count);
QXNETSDK_API uint32_t QXSIM_GetTags(int64_t device, uint64_t fileRef, QXNETSDK_TAG* tags,
                                    uint32_t capacity);
/* Frames that the next motion search of a device finds in each file (default: none). */
QXNETSDK_API QXBOOL QXSIM_SetMotionFrames(int64_t device, const QXNETSDK_FRAME_ENTRY* frames,
                                          const QXNETSDK_FRAME_DETAIL* details, uint32_t count);

/* ---- Playback and download jobs ----------------------------------------------------------- */

typedef struct QXSIM_JOB_SETTINGS {
    uint32_t stepsPerSecond; /* 0: only when stepped */
    uint32_t blockSize;      /* bytes per data block */
    uint32_t stepSeconds;    /* recording seconds one step covers at normal speed */
} QXSIM_JOB_SETTINGS;

/* Settings for playbacks and downloads the device starts from now on (default: 10 steps/s,
   8192-byte blocks, 60 s per step). */
QXNETSDK_API QXBOOL QXSIM_SetJobSettings(int64_t device, const QXSIM_JOB_SETTINGS* settings);

typedef struct QXSIM_JOB_STATE {
    int32_t kind;          /* 1 playback, 2 download */
    int32_t paused;        /* playback */
    int32_t speedExponent; /* playback: speed is 2^speedExponent, -4..4 */
    int32_t finished;
    uint32_t total; /* playback: seconds; download: bytes */
    uint32_t done;  /* playback: seconds played; download: bytes sent */
    int64_t blocksSent;
    char savePath[260];
} QXSIM_JOB_STATE;

/* Runs `steps` steps of a playback or download on its thread: each step sends one data block
   (with a block of another data type mixed in every 4th step) and one position report; a
   download that reaches its end reports QXNETSDK_DOWNLOAD_FINISHED. */
QXNETSDK_API QXBOOL QXSIM_StepJob(int64_t job, int32_t steps, int32_t wait);
/* The job's position report, as given: for tests of the adapter's percentage rules. */
QXNETSDK_API QXBOOL QXSIM_ReportJobPosition(int64_t job, uint32_t total, uint32_t done,
                                            int32_t wait);
/* One data block of any type, as given. */
QXNETSDK_API QXBOOL QXSIM_PushJobData(int64_t job, uint32_t dataType, const void* data,
                                      uint32_t length, int32_t wait);
QXNETSDK_API QXBOOL QXSIM_JobState(int64_t job, QXSIM_JOB_STATE* state);
/* Open playbacks and downloads, over all devices. */
QXNETSDK_API int32_t QXSIM_JobCount(void);

/* ---- Talk --------------------------------------------------------------------------------- */

/* Replaces the device's talk capability reply: `count` formats and the reply length it
   reports (QXNETSDK_TALK_FORMATS_SIZE for a correct one); the count field is written as
   `reportedCount`. Default: formats of types 4, 0 and 2. */
QXNETSDK_API QXBOOL QXSIM_SetTalkFormats(int64_t device, const QXNETSDK_TALK_FORMAT* formats,
                                         uint32_t count, int32_t reportedCount,
                                         uint32_t replyLength);

typedef struct QXSIM_TALK_STATE {
    int32_t open;
    int32_t capturing; /* between QXNETSDK_RecordStart and QXNETSDK_RecordStop */
    int32_t volume;
    int64_t bytesToDevice;       /* what QXNETSDK_TalkSendData carried to the device */
    int64_t bytesDecoded;        /* what QXNETSDK_AudioDec played locally */
    QXNETSDK_TALK_FORMAT format; /* as set with QXNETSDK_SetDeviceMode */
} QXSIM_TALK_STATE;

QXNETSDK_API QXBOOL QXSIM_TalkState(int64_t talk, QXSIM_TALK_STATE* state);
/* The microphone captures `length` bytes: the talk thread hands them to the talk callback with
   flag 0 (only while capturing). The device echoes what it receives back with flag 1. */
QXNETSDK_API QXBOOL QXSIM_TalkCapture(int64_t talk, const void* data, uint32_t length,
                                      int32_t wait);
/* The device speaks: the talk callback gets the bytes with `flag`. */
QXNETSDK_API QXBOOL QXSIM_TalkFromDevice(int64_t talk, const void* data, uint32_t length,
                                         uint8_t flag, int32_t wait);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXSIM_MEDIA_H */
