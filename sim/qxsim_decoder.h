/* Control API of the stand-in library's video-wall decoders. Included by qxsim.h.

   A device of type 26 or 41 is a decoder. It starts with one wall ("Main wall", 4 columns by 2
   rows of cells) of two screens, "screen-1" (channel 0, cells 0,0 to 1,1, outputs 0-3) and
   "screen-2" (channel 1, cells 2,0 to 3,1, outputs 4-7), two output cards (outputs 0-3 and
   4-7), and five cameras of which four are listed. Its screens are the screens of its first
   wall whose flag is 0, channel k being screen k of that wall; the screen list (device state
   type 71) and "MonitorWall" (text of every wall) reflect every change.

   Each screen holds up to QXSIM_DECODER_MAX_WINDOWS windows. A new window takes the lowest
   free number from 0; a new layout (split operation 8) numbers its windows 0, 1, ... in the
   order of its rectangles. A window's sources are the last list it was given (QXNETSDK_
   SetTourSource or QXNETSDK_SetSplitSource); the first of them is on screen. The source query
   addresses a window by its number when it carries a screen identifier, and by its position in
   the screen's window list (ascending numbers) when the identifier is null.

   Every time a window is given sources, the device journals a switch with the time of the
   switch clock: the system's steady clock unless a test installs its own.

   Records kept in the call journal, besides the integer arguments:
   - QXNETSDK_OperateSplit: the request, then for a close the window numbers (u32 each) and for
     a layout the rectangles (WindowRect each);
   - QXNETSDK_SetSplitMode, QXNETSDK_OpenSplitWindow, QXNETSDK_CloseSplitWindow (the identifier
     is the call's text), QXNETSDK_SetSplitWindowRect, QXNETSDK_GetTourSource,
     QXNETSDK_SetSplitAudioOuput, QXNETSDK_QueryMatrixCardInfo (its size and card count only),
     QXNETSDK_GetSplitCaps, QXNETSDK_ControlDeviceEx: the record passed;
   - QXNETSDK_SetVideoOutOption: the record, then the two rectangles (4 u32 each);
   - QXNETSDK_SetTourSource: the request, then the sources (TourSourceRecord each);
   - QXNETSDK_SetSplitSource: the sources. */
#ifndef KELDAN_QXSIM_DECODER_H
#define KELDAN_QXSIM_DECODER_H

#ifdef __cplusplus
extern "C" {
#endif

#define QXSIM_DECODER_MAX_WINDOWS 128
#define QXSIM_DECODER_MAX_SOURCES 48
#define QXSIM_DECODER_MAX_CARDS 128
#define QXSIM_DECODER_MAX_CAMERAS 4096

/* ---- Walls and screens -------------------------------------------------------------------- */

/* Gives the decoder 1 or 2 walls (copied); the screens follow the first wall whose flag is 0.
   A screen that keeps its identifier at its channel keeps its windows. */
QXNETSDK_API QXBOOL QXSIM_SetDecoderWalls(int64_t device, const MonitorWallRecord* walls,
                                          int32_t count);
/* Copies wall `index` of the decoder; 0 when it has no such wall. */
QXNETSDK_API QXBOOL QXSIM_GetDecoderWall(int64_t device, int32_t index, MonitorWallRecord* wall);
/* Number of screens (channels), -1 for an unknown device or one that is not a decoder. */
QXNETSDK_API int32_t QXSIM_DecoderScreenCount(int64_t device);

/* ---- Windows ------------------------------------------------------------------------------ */

typedef struct QXSIM_DECODER_WINDOW {
    uint32_t window;
    int32_t value; /* the window's layer when it was opened; reported at entry offset 160 */
    WindowRect rect;
    int32_t audio;          /* 1 while its audio is on */
    int32_t sourceCount;    /* sources it was given last */
    TourSourceRecord shown; /* the first of them (zero when it has none) */
} QXSIM_DECODER_WINDOW;

/* Opens a window on a channel as the device's own panel would; its number, or -1. */
QXNETSDK_API int32_t QXSIM_OpenDecoderWindow(int64_t device, int32_t channel,
                                             const WindowRect* rect, int32_t value);
/* The windows of a channel in ascending numbers, as many as `capacity` holds; the number of
   windows, -1 for an unknown device or channel. */
QXNETSDK_API int32_t QXSIM_DecoderWindows(int64_t device, int32_t channel,
                                          QXSIM_DECODER_WINDOW* windows, int32_t capacity);
/* The sources of a window, as many as `capacity` holds; their number, -1 for an unknown
   window. */
QXNETSDK_API int32_t QXSIM_DecoderWindowSources(int64_t device, int32_t channel, uint32_t window,
                                                TourSourceRecord* sources, int32_t capacity);

/* ---- Window switches ---------------------------------------------------------------------- */

#define QXSIM_SWITCH_SPLIT_SOURCE 1 /* QXNETSDK_SetSplitSource */
#define QXSIM_SWITCH_TOUR_SOURCE 2  /* QXNETSDK_SetTourSource */

typedef struct QXSIM_DECODER_SWITCH {
    int64_t steadyNanos; /* the switch clock at the switch */
    int64_t login;
    int32_t channel;
    uint32_t window;
    int32_t kind;     /* QXSIM_SWITCH_ */
    int32_t sources;  /* how many the window was given */
    int32_t dwell;    /* of the first */
    char address[16]; /* of the first */
    char url[260];    /* of the first */
} QXSIM_DECODER_SWITCH;

/* The switch clock: a function giving steady nanoseconds (null: the system's steady clock). */
QXNETSDK_API void QXSIM_SetSwitchClock(int64_t (*steadyNanos)(void));
/* The decoder's switches, oldest first, as many as `capacity` holds; the number journalled, -1
   for an unknown device. */
QXNETSDK_API int32_t QXSIM_DecoderSwitches(int64_t device, QXSIM_DECODER_SWITCH* switches,
                                           int32_t capacity);
QXNETSDK_API QXBOOL QXSIM_ClearDecoderSwitches(int64_t device);

/* ---- Cards, outputs, cameras -------------------------------------------------------------- */

typedef struct QXSIM_DECODER_CARD {
    int32_t present;
    uint8_t flags; /* QXNETSDK_CARD_HAS_OUTPUTS for a card with outputs */
    int32_t outputCount;
    int32_t firstOutput;
    int32_t lastOutput; /* inclusive */
} QXSIM_DECODER_CARD;

/* Replaces the cards. Outputs of a card that has outputs exist from first to last (at most
   QXSIM_DECODER_MAX_CARDS cards, and 4096 outputs in all); new outputs report split values
   16 and 4. */
QXNETSDK_API QXBOOL QXSIM_SetDecoderCards(int64_t device, const QXSIM_DECODER_CARD* cards,
                                          int32_t count);

typedef struct QXSIM_DECODER_OUTPUT {
    int32_t splitValue1; /* reported at capability offsets 264 and 268 */
    int32_t splitValue2;
    uint32_t firstOption[4]; /* as last set */
    uint32_t secondOption[4];
    int32_t optionWrites;
} QXSIM_DECODER_OUTPUT;

/* 0 for an output the decoder does not have. */
QXNETSDK_API QXBOOL QXSIM_DecoderOutput(int64_t device, int32_t output,
                                        QXSIM_DECODER_OUTPUT* state);
QXNETSDK_API QXBOOL QXSIM_SetDecoderOutputCaps(int64_t device, int32_t output, int32_t value1,
                                               int32_t value2);
/* 1 while the output names are shown, 0 while hidden, -1 for an unknown device. */
QXNETSDK_API int32_t QXSIM_DecoderNamesShown(int64_t device);

typedef struct QXSIM_DECODER_CAMERA {
    char cameraId[384];
    int32_t channel;
    int32_t listed; /* 1: offered; any other value: present but not offered */
} QXSIM_DECODER_CAMERA;

QXNETSDK_API QXBOOL QXSIM_SetDecoderCameras(int64_t device, const QXSIM_DECODER_CAMERA* cameras,
                                            int32_t count);

/* ---- What a misbehaving device reports ---------------------------------------------------- */

/* Each value replaces what the device writes; -1 leaves the device's own. */
typedef struct QXSIM_DECODER_QUIRKS {
    int32_t screenEntrySize; /* written into each screen-list entry's size field */
    int32_t screenBytes;     /* reported as the screen list's bytes */
    int32_t windowsReturned; /* written as the windows listed */
    int32_t listsReturned;   /* written as the source lists returned */
    int32_t sourcesReturned; /* written as the sources of a list */
    int32_t cardsReported;   /* written as the card count */
    int32_t camerasReturned; /* written as the cameras returned */
} QXSIM_DECODER_QUIRKS;

QXNETSDK_API QXBOOL QXSIM_SetDecoderQuirks(int64_t device, const QXSIM_DECODER_QUIRKS* quirks);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXSIM_DECODER_H */
