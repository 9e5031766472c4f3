/* Control API of the stand-in library's alarms and intelligent events. Included by qxsim.h.
   Events are raised from the library's own threads: device messages on the callback thread,
   picture events on the picture thread of the channel's subscription. With `wait` a call
   returns once the adapter's callback has returned. */
#ifndef KELDAN_QXSIM_EVENTS_H
#define KELDAN_QXSIM_EVENTS_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Alarm listening and subscriptions ---------------------------------------------------- */

/* The value a device answers to QXNETSDK_STATE_PROTOCOL (default 5); with `fails` the query
   fails instead. */
QXNETSDK_API QXBOOL QXSIM_SetProtocolState(int64_t device, int32_t value, int32_t fails);
/* 0: no alarm listening for the login; 1: started with QXNETSDK_StartListen; 2: with
   QXNETSDK_StartListenEx. */
QXNETSDK_API int32_t QXSIM_ListenState(int64_t login);
/* The open picture subscriptions of a login: copies up to `capacity` handles in channel order
   and returns how many there are. */
QXNETSDK_API int32_t QXSIM_PictureSubscriptions(int64_t login, int64_t* handles, int32_t capacity);
/* The next `failures` QXNETSDK_RealLoadPictureEx calls for a channel of the device fail. */
QXNETSDK_API void QXSIM_FailPictureSubscriptions(int64_t device, int32_t channel, int32_t failures);
/* The next `count` picture subscriptions of the device report a vehicle event at once, as a
   device does that holds events for a new subscriber: the picture thread calls the callback
   with it, and QXNETSDK_RealLoadPictureEx returns once that callback has returned. */
QXNETSDK_API void QXSIM_ReportOnSubscribe(int64_t device, int32_t count);

/* ---- Picture events ----------------------------------------------------------------------- */

/* Raises a picture event on a picture-listen handle, as the device would: the record (copied
   into a zeroed buffer of recordSize bytes, which must be the type's full record size) and
   the picture (copied). Returns the callback's result, -1 when the handle has no open
   subscription. */
QXNETSDK_API int32_t QXSIM_RaisePictureEvent(int64_t listen, uint32_t eventType, const void* record,
                                             uint32_t recordSize, const void* picture,
                                             uint32_t pictureSize, int32_t wait);

/* A vehicle seen at a junction (event type 0x17), built by the stand-in with a real JPEG
   scene, a vehicle cut-out and, with `plateCutout`, a plate cut-out. */
typedef struct QXSIM_VEHICLE {
    char plate[32];
    char plateType[32];   /* "Normal", "Yellow", ... */
    char plateColour[32]; /* "Blue", "Yellow", ... */
    char vehicleColour[32];
    char vehicleKind[32]; /* "SaloonCar", "Bus", ... */
    char brand[32];       /* "Toyota", ... */
    char rule[64];        /* "TrafficJunction0", "MotorDetection", ... */
    int32_t plateCutout;
    int32_t eventNumber;
    QXNETSDK_TIME time; /* all zero: now */
} QXSIM_VEHICLE;

/* Raises the event on the login's subscription of that channel; the callback's result, -1 when
   there is none. */
QXNETSDK_API int32_t QXSIM_RaiseVehicleEvent(int64_t login, int32_t channel,
                                             const QXSIM_VEHICLE* vehicle, int32_t wait);
/* A two-picture object event (type 0x1A): `pictures` callbacks (0, 1 or 2) with the same event
   number, the second picture larger than the first when `largerSecond`. */
QXNETSDK_API int32_t QXSIM_RaiseTwoPictureEvent(int64_t login, int32_t channel, int32_t eventNumber,
                                                int32_t pictures, int32_t largerSecond,
                                                int32_t wait);
/* Writes a baseline JPEG of a width x height image (multiples of 8 up to 1024) in a shade, with
   a frame and a band so it is recognisable; the bytes written, 0 when it does not fit. */
QXNETSDK_API uint32_t QXSIM_MakeJpeg(uint32_t width, uint32_t height, uint8_t shade, void* out,
                                     uint32_t capacity);

/* ---- Device messages ---------------------------------------------------------------------- */

/* The fields of a device message the stand-in lays out at the offsets of its type. */
typedef struct QXSIM_MESSAGE {
    const uint8_t* states; /* state arrays: a byte per entry (0x1100: three blocks of 16) */
    uint32_t stateCount;
    int32_t channel;     /* 0x218A */
    int32_t index;       /* 0x2132: 1-based disk */
    uint32_t value;      /* 0x2132: kind; 0x2183: active; 0x218A: action */
    int32_t eventNumber; /* 0x218A */
    QXNETSDK_TIME time;  /* 0x218A */
} QXSIM_MESSAGE;

/* Builds the message of `type` and raises it for the login (see QXSIM_RaiseMessage). */
QXNETSDK_API int32_t QXSIM_RaiseDeviceMessage(int64_t login, int32_t type,
                                              const QXSIM_MESSAGE* message, int32_t wait);

/* ---- Schedules ---------------------------------------------------------------------------- */

enum {
    QXSIM_SCHEDULE_VEHICLES = 1, /* a traffic camera's vehicles (type 0x17) */
    QXSIM_SCHEDULE_OBJECTS = 2   /* an analysis camera's two-picture object events (0x1A) */
};

/* Every `periodMs` (0 stops) a device with picture subscriptions raises a realistic event of
   one of the `kinds` in turn on one of its subscribed channels in turn: vehicles with varied
   plates, colours, kinds and brands; object events whose second picture now and then never
   comes. Every fifth period also a change of its motion alarm states. */
QXNETSDK_API QXBOOL QXSIM_SetEventSchedule(int64_t device, uint32_t periodMs, uint32_t kinds);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXSIM_EVENTS_H */
