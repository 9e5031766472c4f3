/* Alarm and intelligent-event calls of the device network library. Included by qxnetsdk.h.

   Device messages (alarm states and plain events) arrive through the process-wide message
   callback of QXNETSDK_SetDVRMessCallBack once alarm listening runs for a login
   (QXNETSDK_StartListen / QXNETSDK_StartListenEx). Intelligent-analysis events arrive per
   channel through the picture callback of QXNETSDK_RealLoadPictureEx, with the event's record
   and its JPEG picture; the record's layout and size depend on the event type (the adapter
   documents what it reads of each), and record and picture are valid only during the call.
   A picture buffer may hold several JPEG images one after the other (the scene, then cut-outs
   of a vehicle or a plate); the record says where each cut-out starts and how long it is. */
#ifndef KELDAN_QXNETSDK_EVENTS_H
#define KELDAN_QXNETSDK_EVENTS_H

#ifdef __cplusplus
extern "C" {
#endif

/* QXNetSDK device message types (first argument of the message callback). */
#define QXNETSDK_MESSAGE_ALARM_SUMMARY 0x1100u /* three blocks of 16 state bytes */
#define QXNETSDK_MESSAGE_MOTION_STATES 0x2103u /* a state byte per channel */
#define QXNETSDK_MESSAGE_INPUT_STATES 0x2101u  /* a state byte per alarm input */
#define QXNETSDK_MESSAGE_DISK_ALARM 0x2132u    /* u32 disk at 4, u32 kind at 8 */
#define QXNETSDK_MESSAGE_DEVICE_ALARM 0x2183u  /* u32 active at 28 */
#define QXNETSDK_MESSAGE_PLAIN_EVENT 0x218Au   /* channel at 4, time at 16, number at 52 */

/* The library's picture-event callback; returns 1. */
typedef int32_t (*QXNETSDK_PICTURE_CALLBACK)(int64_t listen, uint32_t eventType, void* record,
                                             uint8_t* picture, uint32_t pictureSize, int64_t user,
                                             int32_t sequence, void* reserved);

/* QXNETSDK_QueryDevState types. */
#define QXNETSDK_STATE_PROTOCOL                                  \
    8u /* i32: the device's protocol generation; 5 or more needs \
          QXNETSDK_StartListenEx */

/* Event kinds of QXNETSDK_RealLoadPictureEx. */
#define QXNETSDK_PICTURE_EVENTS_ALL 1u

QXNETSDK_API QXBOOL QXNETSDK_StartListen(int64_t login);
QXNETSDK_API QXBOOL QXNETSDK_StartListenEx(int64_t login);
QXNETSDK_API QXBOOL QXNETSDK_StopListen(int64_t login);

/* Subscribes a channel to intelligent-analysis events; the picture-listen handle, 0 on
   failure. The callback gets `user` back as its user value. */
QXNETSDK_API int64_t QXNETSDK_RealLoadPictureEx(int64_t login, int32_t channel, uint32_t eventKinds,
                                                int32_t withPictures,
                                                QXNETSDK_PICTURE_CALLBACK callback, int64_t user,
                                                void* reserved);
QXNETSDK_API QXBOOL QXNETSDK_StopLoadPic(int64_t listen);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXNETSDK_EVENTS_H */
