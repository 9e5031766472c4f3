/* Snapshot, alarm-output and device-control calls of the device network library. Included by
   qxnetsdk.h.

   A snapshot request is answered later: the device takes the picture and the library hands
   the JPEG to the process-wide snapshot callback of QXNETSDK_SetSnapRevCallBack, with the
   login, the encoding type and the serial of the request. The picture is valid only during
   the call. */
#ifndef KELDAN_QXNETSDK_IO_H
#define KELDAN_QXNETSDK_IO_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Records ------------------------------------------------------------------------------ */

/* A snapshot request of QXNETSDK_SnapPicture, 40 bytes. The three settings go to the device as
   they are. */
typedef struct SnapRequestRecord {
    uint32_t channel;
    uint32_t firstSetting;
    uint32_t secondSetting;
    uint32_t thirdSetting;
    uint32_t reserved16; /* 0 */
    uint32_t serial;     /* 20: comes back with the picture */
    uint8_t reserved24[16];
} SnapRequestRecord;
QXNETSDK_LAYOUT(sizeof(SnapRequestRecord) == 40);
QXNETSDK_LAYOUT(offsetof(SnapRequestRecord, thirdSetting) == 12);
QXNETSDK_LAYOUT(offsetof(SnapRequestRecord, serial) == 20);
QXNETSDK_LAYOUT(offsetof(SnapRequestRecord, reserved24) == 24);

/* Encoding types of snapshot pictures. */
#define QXNETSDK_SNAP_JPEG 1u

/* Picture formats of QXNETSDK_CapturePictureEx. */
#define QXNETSDK_CAPTURE_JPEG 0u

/* One alarm output, 4 bytes: switched by QXNETSDK_IOControl, reported by
   QXNETSDK_QueryIOControlState. */
typedef struct IOControlEntry {
    uint16_t index;
    uint16_t state; /* 0 off, 1 on */
} IOControlEntry;
QXNETSDK_LAYOUT(sizeof(IOControlEntry) == 4);
QXNETSDK_LAYOUT(offsetof(IOControlEntry, state) == 2);

/* IO types of QXNETSDK_IOControl and QXNETSDK_QueryIOControlState. */
#define QXNETSDK_IO_ALARM_OUTPUT 2

/* Commands of QXNETSDK_ControlDevice. */
#define QXNETSDK_CONTROL_STROBE_OPEN 263u  /* parameter: StrobeOpenRecord */
#define QXNETSDK_CONTROL_STROBE_CLOSE 412u /* parameter: StrobeCloseRecord */

/* Turns a traffic device's strobe light on, 72 bytes. */
typedef struct StrobeOpenRecord {
    uint32_t size; /* 72 */
    uint32_t value;
    char text[56]; /* 8: at most 55 characters and a NUL */
    uint8_t reserved64[8];
} StrobeOpenRecord;
QXNETSDK_LAYOUT(sizeof(StrobeOpenRecord) == 72);
QXNETSDK_LAYOUT(offsetof(StrobeOpenRecord, text) == 8);
QXNETSDK_LAYOUT(offsetof(StrobeOpenRecord, reserved64) == 64);

/* Turns it off again, 8 bytes. */
typedef struct StrobeCloseRecord {
    uint32_t size; /* 8 */
    uint32_t value;
} StrobeCloseRecord;
QXNETSDK_LAYOUT(sizeof(StrobeCloseRecord) == 8);

/* ---- Calls -------------------------------------------------------------------------------- */

/* Asks the device for a snapshot; non-zero when the request was accepted. */
QXNETSDK_API QXBOOL QXNETSDK_SnapPicture(int64_t login, const SnapRequestRecord* request);
/* Saves the current frame of an open live view to a file. */
QXNETSDK_API QXBOOL QXNETSDK_CapturePictureEx(int64_t live, const char* fileName, uint32_t format);

/* Switches the outputs of `size` bytes of IOControlEntry records. */
QXNETSDK_API QXBOOL QXNETSDK_IOControl(int64_t login, int32_t ioType, const void* buffer,
                                       uint32_t size);
/* The number of outputs the device has (into *count) and, when `buffer` is given, the state of
   as many as `size` bytes of IOControlEntry records hold. */
QXNETSDK_API QXBOOL QXNETSDK_QueryIOControlState(int64_t login, int32_t ioType, void* buffer,
                                                 uint32_t size, int32_t* count, int32_t waitMs);

/* Runs a device command with its parameter record. */
QXNETSDK_API QXBOOL QXNETSDK_ControlDevice(int64_t login, uint32_t command, void* parameter,
                                           int32_t waitMs);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXNETSDK_IO_H */
