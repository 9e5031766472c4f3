/* Privacy masks of the device network library: regions of a channel's picture that the camera
   blanks out, and the device information query that says whether a channel has them. Included
   by qxnetsdk.h.

   A channel holds up to QXNETSDK_PRIVACY_MASKS masks, each an outline of up to
   QXNETSDK_PRIVACY_POINTS points, and one switch for all of them. The write calls take an out
   record of one u32, set to its size (4) before the call. */
#ifndef KELDAN_QXNETSDK_PRIVACY_H
#define KELDAN_QXNETSDK_PRIVACY_H

#ifdef __cplusplus
extern "C" {
#endif

#define QXNETSDK_PRIVACY_MASKS 24
#define QXNETSDK_PRIVACY_POINTS 64

/* QXNETSDK_QueryDevInfo type 30: what a channel's video input offers. The request is
   {u32 size = 16, i32 channel, i32 0, i32 1}; in the reply (3640 bytes, size set by the caller)
   the i32 at QXNETSDK_VIDEO_IN_CAPS_MASKS is non-zero when the channel has privacy masks. */
#define QXNETSDK_QUERY_VIDEO_IN_CAPS 30
#define QXNETSDK_VIDEO_IN_CAPS_REQUEST_SIZE 16
#define QXNETSDK_VIDEO_IN_CAPS_SIZE 3640
#define QXNETSDK_VIDEO_IN_CAPS_MASKS 2064

typedef struct QXNETSDK_MASK_POINT {
    int32_t x, y;
} QXNETSDK_MASK_POINT;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_MASK_POINT) == 8);

/* One mask, 1144 bytes. */
typedef struct QXNETSDK_PRIVACY_MASK {
    int32_t enabled;
    uint8_t reserved0[64];
    int32_t regionType; /* 68: the device's own code; 2 is a polygon */
    uint8_t reserved1[16];
    QXNETSDK_MASK_POINT points[QXNETSDK_PRIVACY_POINTS]; /* 88 */
    int32_t pointCount;                                  /* 600 */
    uint8_t reserved2[12];
    int32_t fillValue; /* 616 */
    uint8_t reserved3[524];
} QXNETSDK_PRIVACY_MASK;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_PRIVACY_MASK) == 1144);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_PRIVACY_MASK, regionType) == 68);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_PRIVACY_MASK, points) == 88);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_PRIVACY_MASK, pointCount) == 600);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_PRIVACY_MASK, fillValue) == 616);

/* Request of QXNETSDK_GetPrivacyMasking. */
typedef struct QXNETSDK_PRIVACY_MASK_QUERY {
    uint32_t size; /* 16 */
    int32_t channel;
    int32_t reserved; /* 0 */
    int32_t capacity; /* masks the list has room for: QXNETSDK_PRIVACY_MASKS */
} QXNETSDK_PRIVACY_MASK_QUERY;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_PRIVACY_MASK_QUERY) == 16);

/* The masks of a channel, 27468 bytes, size set by the caller. */
typedef struct QXNETSDK_PRIVACY_MASK_LIST {
    uint32_t size; /* 27468 */
    int32_t count;
    uint8_t reserved[4];
    QXNETSDK_PRIVACY_MASK masks[QXNETSDK_PRIVACY_MASKS]; /* 12 */
} QXNETSDK_PRIVACY_MASK_LIST;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_PRIVACY_MASK_LIST) == 27468);
QXNETSDK_LAYOUT(offsetof(QXNETSDK_PRIVACY_MASK_LIST, masks) == 12);

/* Writes mask `index` of a channel, 1152 bytes: the first 1140 bytes of a mask follow the
   head (the mask's last four bytes are not sent). */
#define QXNETSDK_PRIVACY_MASK_SENT 1140
typedef struct QXNETSDK_PRIVACY_MASK_WRITE {
    uint32_t size; /* 1152 */
    int32_t channel;
    int32_t index;
    uint8_t mask[QXNETSDK_PRIVACY_MASK_SENT]; /* 12 */
} QXNETSDK_PRIVACY_MASK_WRITE;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_PRIVACY_MASK_WRITE) == 1152);

/* Request of QXNETSDK_GetPrivacyMaskingEnable, and its reply. */
typedef struct QXNETSDK_PRIVACY_CHANNEL {
    uint32_t size; /* 8 */
    int32_t channel;
} QXNETSDK_PRIVACY_CHANNEL;
typedef struct QXNETSDK_PRIVACY_ENABLED {
    uint32_t size; /* 8 */
    int32_t enabled;
} QXNETSDK_PRIVACY_ENABLED;

/* Request of QXNETSDK_SetPrivacyMaskingEnable (value: the switch) and of
   QXNETSDK_DeletePrivacyMasking (value: the mask index). */
typedef struct QXNETSDK_PRIVACY_VALUE {
    uint32_t size; /* 12 */
    int32_t channel;
    int32_t value;
} QXNETSDK_PRIVACY_VALUE;
QXNETSDK_LAYOUT(sizeof(QXNETSDK_PRIVACY_VALUE) == 12);

/* The out record of the write calls. */
typedef struct QXNETSDK_PRIVACY_REPLY {
    uint32_t size; /* 4 */
} QXNETSDK_PRIVACY_REPLY;

QXNETSDK_API QXBOOL QXNETSDK_GetPrivacyMasking(int64_t login,
                                               const QXNETSDK_PRIVACY_MASK_QUERY* request,
                                               QXNETSDK_PRIVACY_MASK_LIST* list, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_GetPrivacyMaskingEnable(int64_t login,
                                                     const QXNETSDK_PRIVACY_CHANNEL* request,
                                                     QXNETSDK_PRIVACY_ENABLED* reply,
                                                     int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_SetPrivacyMaskingEnable(int64_t login,
                                                     const QXNETSDK_PRIVACY_VALUE* request,
                                                     QXNETSDK_PRIVACY_REPLY* out, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_SetPrivacyMasking(int64_t login,
                                               const QXNETSDK_PRIVACY_MASK_WRITE* request,
                                               QXNETSDK_PRIVACY_REPLY* out, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_DeletePrivacyMasking(int64_t login,
                                                  const QXNETSDK_PRIVACY_VALUE* request,
                                                  QXNETSDK_PRIVACY_REPLY* out, int32_t waitMs);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXNETSDK_PRIVACY_H */
