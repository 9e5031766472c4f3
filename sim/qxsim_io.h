/* Control API of the stand-in library's snapshots, alarm outputs and strobe light. Included by
   qxsim.h.

   A device answers an accepted QXNETSDK_SnapPicture with a JPEG of the channel through the
   snapshot callback, on the library's own thread and after the call has returned, unless it
   is told to ignore snapshot requests. Every device has alarm outputs (4 unless set), all off
   at first, and a strobe light, off at first. */
#ifndef KELDAN_QXSIM_IO_H
#define KELDAN_QXSIM_IO_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Snapshots ---------------------------------------------------------------------------- */

/* With `ignored` non-zero the device accepts snapshot requests but never sends their pictures,
   as a device does whose answer is lost. */
QXNETSDK_API QXBOOL QXSIM_SetSnapshotsIgnored(int64_t device, int32_t ignored);
/* The device of a login sends a snapshot picture as if for a request with `serial`: a copy of
   the picture and the encoding type go to the snapshot callback on the library's thread. 0
   when the library is not initialised or has no snapshot callback. */
QXNETSDK_API QXBOOL QXSIM_RaiseSnapshot(int64_t login, uint32_t serial, uint32_t encoding,
                                        const void* picture, uint32_t size, int32_t wait);
/* Pictures the device has sent for the snapshot requests it accepted. */
QXNETSDK_API int32_t QXSIM_SnapshotsSent(int64_t device);

/* ---- Alarm outputs ------------------------------------------------------------------------ */

#define QXSIM_MAX_ALARM_OUTPUTS 1024

/* The number of alarm outputs the device has and reports, 0 to QXSIM_MAX_ALARM_OUTPUTS. Outputs
   that stay keep their state; new ones start off. */
QXNETSDK_API QXBOOL QXSIM_SetAlarmOutputCount(int64_t device, int32_t count);
/* The state of an output as last switched (0 off), -1 for an unknown device or output. */
QXNETSDK_API int32_t QXSIM_AlarmOutputState(int64_t device, int32_t index);

/* ---- Strobe light ------------------------------------------------------------------------- */

typedef struct QXSIM_STROBE_STATE {
    int32_t open;        /* 1 between QXNETSDK_CONTROL_STROBE_OPEN and ..._CLOSE */
    uint32_t openValue;  /* the value of the last open */
    char text[56];       /* the text of the last open */
    uint32_t closeValue; /* the value of the last close */
    int32_t opens;       /* opens and closes the device carried out */
    int32_t closes;
} QXSIM_STROBE_STATE;

QXNETSDK_API QXBOOL QXSIM_StrobeState(int64_t device, QXSIM_STROBE_STATE* state);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXSIM_IO_H */
