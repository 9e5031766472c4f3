/* Control API of the stand-in library's device configuration. Included by qxsim.h.

   Each simulated device keeps its configuration as entries of one store, per channel:
   - named configurations as text (QXNETSDK_GetNewDevConfig / QXNETSDK_SetNewDevConfig), and
     the texts of query methods (QXNETSDK_QueryNewSystemInfo);
   - numbered configurations (QXNETSDK_GetConfig / QXNETSDK_SetConfig) as one sub-record per
     command, channel and index: the i32 at offset 4 of the sub-record for indexed commands, 0
     for the others. A call's record is a run of sub-records, each headed by its u32 size;
   - device configuration by command (QXNETSDK_GetDevConfig / QXNETSDK_SetDevConfig) as one
     record per command and channel; channel -1 is the whole device, and a read of channel -1
     for a command without such an entry gives every channel's record in channel order;
   - replies of QXNETSDK_GetDevCaps and QXNETSDK_QueryDevInfo by type and the channel at
     offset 4 of the request, and of QXNETSDK_QueryDevState by type (channel -1).
   The library's calls answer from these entries and writes replace them, so a write changes
   what later reads return; a call for an entry the device does not have fails with
   QXNETSDK_ERROR_NOT_SUPPORTED. A device starts with the entries of a camera: per channel its
   "Encode" configuration and its encode capabilities (QXNETSDK_CAPS_ENCODE); and the device
   records of its type: identity (command 1, channel 0), network settings (command 91, channel
   0), version (state 15) and disks (state 4), per channel its name (command 3) and record plan
   (command 5), the time zone (command 29, channel -1), per alarm input "Alarm" and per alarm
   output "AlarmOut", and for a recorder (types 29, 30, 31) its channel states (query 14).

   The text form of named configurations is the stand-in's own: a line "[name]", then a line
   "key=value" per field the stand-in knows of the name's record, then lines "@offset=hex" for
   the record's other bytes that are not zero, so every byte survives a parse and pack. */
#ifndef KELDAN_QXSIM_CONFIG_H
#define KELDAN_QXSIM_CONFIG_H

#ifdef __cplusplus
extern "C" {
#endif

enum {
    QXSIM_CONFIG_NAMED = 1,        /* text by name and channel */
    QXSIM_CONFIG_NUMBERED = 2,     /* sub-record by command, channel and index */
    QXSIM_CONFIG_DEVICE = 3,       /* record by command and channel */
    QXSIM_CONFIG_CAPABILITY = 4,   /* QXNETSDK_GetDevCaps reply by type and channel */
    QXSIM_CONFIG_DEVICE_INFO = 5,  /* QXNETSDK_QueryDevInfo reply by type and channel */
    QXSIM_CONFIG_DEVICE_STATE = 6, /* QXNETSDK_QueryDevState reply by type, channel -1 */
    QXSIM_CONFIG_SYSTEM_INFO = 7   /* text by query method and channel */
};

typedef struct QXSIM_CONFIG_KEY {
    int32_t style;   /* QXSIM_CONFIG_... */
    uint32_t number; /* command or type; 0 for the text styles */
    char name[64];   /* name or method of the text styles; "" otherwise */
    int32_t channel;
    int32_t index; /* numbered sub-records of indexed commands; 0 otherwise */
} QXSIM_CONFIG_KEY;

/* Stores an entry: for the text styles `data` is the text (up to its first NUL or `size`),
   otherwise the record or reply itself. 0 for an unknown device or style, or a numbered
   command the stand-in does not know. */
QXNETSDK_API QXBOOL QXSIM_SetConfigEntry(int64_t device, const QXSIM_CONFIG_KEY* key,
                                         const void* data, uint32_t size);
/* Copies an entry into `out` (a text with its NUL when there is room); returns the entry's
   size (a text's length), -1 when the device has no such entry. */
QXNETSDK_API int32_t QXSIM_GetConfigEntry(int64_t device, const QXSIM_CONFIG_KEY* key, void* out,
                                          uint32_t capacity);
QXNETSDK_API QXBOOL QXSIM_RemoveConfigEntry(int64_t device, const QXSIM_CONFIG_KEY* key);

/* A named configuration through its record: stored as the text the record packs to, and read
   back parsed. `size` must be the name's record size. */
QXNETSDK_API QXBOOL QXSIM_SetNamedRecord(int64_t device, const char* name, int32_t channel,
                                         const void* record, uint32_t size);
QXNETSDK_API QXBOOL QXSIM_GetNamedRecord(int64_t device, const char* name, int32_t channel,
                                         void* record, uint32_t size);

/* The device's clock, its local date and time: the host's local time when the device was
   added, standing still until it is set. A device refuses a time whose fields are out of range
   (year 1900-9999, month 1-12, day 1-31, hour 0-23, minute and second 0-59). */
QXNETSDK_API QXBOOL QXSIM_SetDeviceTime(int64_t device, const QXNETSDK_TIME* time);
QXNETSDK_API QXBOOL QXSIM_GetDeviceTime(int64_t device, QXNETSDK_TIME* time);

/* QXNETSDK_QueryDevInfo type 14 (QXNETSDK_QUERY_CHANNEL_STATES) answers from the entry of that
   type and the request's channel 1: an i32 count the device reports (it may misreport it),
   then its entries of QXNETSDK_CHANNEL_STATE_ENTRY_SIZE bytes. The library writes as many
   entries as the entry holds and the caller's list has room for, and reports the stored
   count. */

/* With `unterminated` set, a device whose text does not fit the caller's buffer fills the
   buffer whole, without a NUL, and reports success (default: the call fails with
   QXNETSDK_ERROR_BUFFER_SMALL). */
QXNETSDK_API QXBOOL QXSIM_SetUnterminatedTexts(int64_t device, int32_t unterminated);

/* Privacy masks of a channel (QXNETSDK_GetPrivacyMasking and the calls beside it): their switch
   and the masks, at most QXNETSDK_PRIVACY_MASKS. A channel without masks fails those calls with
   QXNETSDK_ERROR_NOT_SUPPORTED. A mask is written by index (at most one past the last) and
   deleting one clears it; the list ends after its last mask that is not cleared. Every camera
   starts with two masks on each channel, switched on. A count of -1 takes the masks away. */
QXNETSDK_API QXBOOL QXSIM_SetPrivacyMasks(int64_t device, int32_t channel, int32_t enabled,
                                          const QXNETSDK_PRIVACY_MASK* masks, int32_t count);
/* The number of masks of a channel (-1 when it has none), its switch and at most `capacity`
   masks. `enabled` and `masks` may be null. */
QXNETSDK_API int32_t QXSIM_GetPrivacyMasks(int64_t device, int32_t channel, int32_t* enabled,
                                           QXNETSDK_PRIVACY_MASK* masks, int32_t capacity);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXSIM_CONFIG_H */
