/* Video-wall decoder calls of the device network library and their records. Included by
   qxnetsdk.h.

   A decoder drives a wall of monitor outputs grouped into screens; each screen is split into
   windows, each window showing a video source. The library addresses a screen by its channel
   number (the screen list of QXNETSDK_QueryDevState type 71 maps identifiers to channels) and a
   window by its number on that screen. Rectangles are in wall coordinates, 8192 x 8192 units
   over the whole wall, right and bottom exclusive.

   Records that hold pointers point into the caller's memory; the library reads and writes
   through them during the call only. Replies that fill slots say how many they filled in a
   count field; the caller sets the number of slots. */
#ifndef KELDAN_QXNETSDK_DECODER_H
#define KELDAN_QXNETSDK_DECODER_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Screens ------------------------------------------------------------------------------ */

/* QXNETSDK_QueryDevState type of the screen list: an array of ScreenListEntry; `returned`
   receives the bytes filled. */
#define QXNETSDK_STATE_DECODER_SCREENS 71u
#define QXNETSDK_SCREEN_LIST_ENTRIES 128

/* One screen of the list, 200 bytes. The caller sets `size` in every entry. */
typedef struct ScreenListEntry {
    uint32_t size; /* 200 */
    uint8_t reserved4[64];
    char screenId[128]; /* 68: NUL-terminated; empty = no screen in this entry */
    int32_t channel;    /* 196 */
} ScreenListEntry;
QXNETSDK_LAYOUT(sizeof(ScreenListEntry) == 200);
QXNETSDK_LAYOUT(offsetof(ScreenListEntry, screenId) == 68);
QXNETSDK_LAYOUT(offsetof(ScreenListEntry, channel) == 196);

/* A window's rectangle in wall coordinates, 16 bytes. */
typedef struct WindowRect {
    uint32_t left, top, right, bottom;
} WindowRect;
QXNETSDK_LAYOUT(sizeof(WindowRect) == 16);

/* ---- Window operations of QXNETSDK_OperateSplit -------------------------------------------- */

#define QXNETSDK_SPLIT_LIST_WINDOWS 7   /* SplitWindowListRequest, SplitWindowListReply */
#define QXNETSDK_SPLIT_SET_LAYOUT 8     /* SplitLayoutRequest, SplitLayoutReply */
#define QXNETSDK_SPLIT_CLOSE_WINDOWS 13 /* SplitCloseRequest, SplitCloseReply */

#define QXNETSDK_SPLIT_LIST_INNER_SIZE 280u
#define QXNETSDK_SPLIT_ENTRY_INNER_SIZE 888u
#define QXNETSDK_SPLIT_CLOSE_RESULT_SIZE 260u
#define QXNETSDK_SPLIT_LAYOUT_RESULT_SIZE 140u

typedef struct SplitWindowListRequest {
    uint32_t size; /* 16 */
    int32_t channel;
    uint64_t reserved8; /* 0 */
} SplitWindowListRequest;
QXNETSDK_LAYOUT(sizeof(SplitWindowListRequest) == 16);

/* One listed window, 1056 bytes. The caller sets `size` in every slot. */
typedef struct SplitWindowEntry {
    uint32_t size; /* 1056 */
    uint32_t reserved4;
    uint32_t window; /* 8: the window's number */
    uint8_t reserved12[128];
    int32_t left; /* 140 */
    int32_t top;
    int32_t right;
    int32_t bottom;
    uint32_t reserved156;
    int32_t value; /* 160: a value of the window the scene read reports */
    uint32_t reserved164;
    uint32_t innerSize; /* 168: 888 when the caller asks for the window's details */
    uint8_t inner[884];
} SplitWindowEntry;
QXNETSDK_LAYOUT(sizeof(SplitWindowEntry) == 1056);
QXNETSDK_LAYOUT(offsetof(SplitWindowEntry, window) == 8);
QXNETSDK_LAYOUT(offsetof(SplitWindowEntry, left) == 140);
QXNETSDK_LAYOUT(offsetof(SplitWindowEntry, bottom) == 152);
QXNETSDK_LAYOUT(offsetof(SplitWindowEntry, value) == 160);
QXNETSDK_LAYOUT(offsetof(SplitWindowEntry, innerSize) == 168);

typedef struct SplitWindowListReply {
    uint32_t size; /* 288 */
    uint32_t reserved4;
    uint32_t innerSize; /* 8: 280 */
    uint8_t reserved12[260];
    SplitWindowEntry* slots; /* 272 */
    int32_t slotCount;       /* 280 */
    int32_t returned;        /* 284: windows listed, written by the library */
} SplitWindowListReply;
QXNETSDK_LAYOUT(sizeof(SplitWindowListReply) == 288);
QXNETSDK_LAYOUT(offsetof(SplitWindowListReply, innerSize) == 8);
QXNETSDK_LAYOUT(offsetof(SplitWindowListReply, slots) == 272);
QXNETSDK_LAYOUT(offsetof(SplitWindowListReply, slotCount) == 280);
QXNETSDK_LAYOUT(offsetof(SplitWindowListReply, returned) == 284);

/* Closes the listed windows of a screen in one step. */
typedef struct SplitCloseRequest {
    uint32_t size; /* 32 */
    int32_t channel;
    uint64_t reserved8;      /* 0 */
    const uint32_t* windows; /* 16: window numbers */
    uint32_t count;          /* 24 */
    uint32_t reserved28;     /* 0 */
} SplitCloseRequest;
QXNETSDK_LAYOUT(sizeof(SplitCloseRequest) == 32);
QXNETSDK_LAYOUT(offsetof(SplitCloseRequest, windows) == 16);
QXNETSDK_LAYOUT(offsetof(SplitCloseRequest, count) == 24);

/* Replaces a screen's windows by the given rectangles, window i at rectangle i. */
typedef struct SplitLayoutRequest {
    uint32_t size; /* 40 */
    int32_t channel;
    uint64_t reserved8; /* 0 */
    uint32_t count;     /* 16 */
    uint32_t reserved20;
    const WindowRect* rects; /* 24 */
    uint64_t reserved32;     /* 0 */
} SplitLayoutRequest;
QXNETSDK_LAYOUT(sizeof(SplitLayoutRequest) == 40);
QXNETSDK_LAYOUT(offsetof(SplitLayoutRequest, count) == 16);
QXNETSDK_LAYOUT(offsetof(SplitLayoutRequest, rects) == 24);

/* The reply of a close or a layout: one zero-filled result slot per window, which the library
   may fill (260 bytes for a close; 140 for a layout, each with its first u32 set to 140). */
typedef struct SplitResultList {
    uint32_t size; /* 24 */
    uint32_t reserved4;
    void* results;  /* 8 */
    uint32_t count; /* 16 */
    uint32_t reserved20;
} SplitResultList;
QXNETSDK_LAYOUT(sizeof(SplitResultList) == 24);
QXNETSDK_LAYOUT(offsetof(SplitResultList, results) == 8);
QXNETSDK_LAYOUT(offsetof(SplitResultList, count) == 16);

typedef SplitResultList SplitCloseReply;
typedef SplitResultList SplitLayoutReply;

/* Set before a screen's windows are laid out anew (QXNETSDK_SetSplitMode). */
typedef struct SplitModeRecord {
    uint32_t size;    /* 16 */
    uint32_t value4;  /* 2000 */
    uint32_t value8;  /* 0 */
    uint32_t value12; /* 3 */
} SplitModeRecord;
QXNETSDK_LAYOUT(sizeof(SplitModeRecord) == 16);

/* ---- Wall layout: the named configuration "MonitorWall" ------------------------------------ */

#define QXNETSDK_CONFIG_MONITOR_WALL "MonitorWall"
#define QXNETSDK_WALL_SCREENS 128
#define QXNETSDK_WALL_OUTPUTS 128

/* One output of a screen, 136 bytes. */
typedef struct WallOutputEntry {
    uint32_t size; /* 136 */
    uint8_t reserved4[64];
    int32_t output; /* 68: output number */
    char name[64];  /* 72 */
} WallOutputEntry;
QXNETSDK_LAYOUT(sizeof(WallOutputEntry) == 136);
QXNETSDK_LAYOUT(offsetof(WallOutputEntry, output) == 68);
QXNETSDK_LAYOUT(offsetof(WallOutputEntry, name) == 72);

/* One screen of the wall, 18748 bytes: the block of cells it covers and its outputs. */
typedef struct WallBlockRecord {
    uint32_t size;          /* 18748 */
    uint32_t value4;        /* 1 when stored */
    uint32_t value8;        /* 1 when stored */
    uint32_t cellRangeSize; /* 12: 20, the size of the cell range that follows with it */
    int32_t firstColumn;    /* 16: 0-based, inclusive */
    int32_t firstRow;
    int32_t lastColumn;
    int32_t lastRow;
    int32_t outputCount;                            /* 32: 0..128 */
    WallOutputEntry outputs[QXNETSDK_WALL_OUTPUTS]; /* 36: row-major within the screen */
    uint8_t reserved17444[1176];
    char name[64];     /* 18620 */
    char screenId[64]; /* 18684 */
} WallBlockRecord;
QXNETSDK_LAYOUT(sizeof(WallBlockRecord) == 18748);
QXNETSDK_LAYOUT(offsetof(WallBlockRecord, cellRangeSize) == 12);
QXNETSDK_LAYOUT(offsetof(WallBlockRecord, firstColumn) == 16);
QXNETSDK_LAYOUT(offsetof(WallBlockRecord, lastRow) == 28);
QXNETSDK_LAYOUT(offsetof(WallBlockRecord, outputCount) == 32);
QXNETSDK_LAYOUT(offsetof(WallBlockRecord, outputs) == 36);
QXNETSDK_LAYOUT(offsetof(WallBlockRecord, name) == 18620);
QXNETSDK_LAYOUT(offsetof(WallBlockRecord, screenId) == 18684);

/* The record of "MonitorWall", 2400084 bytes. QXNETSDK_ParseData fills up to as many walls as
   the caller's array holds; QXNETSDK_PacketData packs one. */
typedef struct MonitorWallRecord {
    uint32_t size; /* 2400084 */
    char name[64]; /* 4 */
    uint32_t value68;
    uint32_t value72;
    int32_t screenCount;                            /* 76: 0..128 */
    WallBlockRecord screens[QXNETSDK_WALL_SCREENS]; /* 80 */
    uint32_t flag;                                  /* 2399824: 0 for the wall in use */
    uint8_t reserved2399828[256];
} MonitorWallRecord;
QXNETSDK_LAYOUT(sizeof(MonitorWallRecord) == 2400084);
QXNETSDK_LAYOUT(offsetof(MonitorWallRecord, name) == 4);
QXNETSDK_LAYOUT(offsetof(MonitorWallRecord, value68) == 68);
QXNETSDK_LAYOUT(offsetof(MonitorWallRecord, value72) == 72);
QXNETSDK_LAYOUT(offsetof(MonitorWallRecord, screenCount) == 76);
QXNETSDK_LAYOUT(offsetof(MonitorWallRecord, screens) == 80);
QXNETSDK_LAYOUT(offsetof(MonitorWallRecord, flag) == 2399824);

/* ---- Output cards and outputs -------------------------------------------------------------- */

#define QXNETSDK_MATRIX_CARDS 128
#define QXNETSDK_CARD_HAS_OUTPUTS 0x08u /* bit of MatrixCardEntry.flags */

/* One output card, 416 bytes. The caller sets `size` in every entry. */
typedef struct MatrixCardEntry {
    uint32_t size;    /* 416 */
    uint32_t present; /* 4: non-zero for a card in its slot */
    uint8_t flags;    /* 8 */
    uint8_t reserved9[115];
    int32_t outputCount; /* 124 */
    uint8_t reserved128[60];
    int32_t firstOutput; /* 188: output channel */
    int32_t lastOutput;  /* 192: inclusive */
    uint8_t reserved196[220];
} MatrixCardEntry;
QXNETSDK_LAYOUT(sizeof(MatrixCardEntry) == 416);
QXNETSDK_LAYOUT(offsetof(MatrixCardEntry, present) == 4);
QXNETSDK_LAYOUT(offsetof(MatrixCardEntry, flags) == 8);
QXNETSDK_LAYOUT(offsetof(MatrixCardEntry, outputCount) == 124);
QXNETSDK_LAYOUT(offsetof(MatrixCardEntry, firstOutput) == 188);
QXNETSDK_LAYOUT(offsetof(MatrixCardEntry, lastOutput) == 192);

typedef struct MatrixCardInfo {
    uint32_t size;     /* 53256 */
    int32_t cardCount; /* 4: written by the library */
    MatrixCardEntry cards[QXNETSDK_MATRIX_CARDS];
} MatrixCardInfo;
QXNETSDK_LAYOUT(sizeof(MatrixCardInfo) == 53256);
QXNETSDK_LAYOUT(offsetof(MatrixCardInfo, cards) == 8);

/* What an output can show, 1828 bytes. */
typedef struct SplitCapsRecord {
    uint32_t size; /* 1828 */
    uint8_t reserved4[260];
    int32_t value1; /* 264 */
    int32_t value2; /* 268 */
    uint8_t reserved272[1556];
} SplitCapsRecord;
QXNETSDK_LAYOUT(sizeof(SplitCapsRecord) == 1828);
QXNETSDK_LAYOUT(offsetof(SplitCapsRecord, value1) == 264);
QXNETSDK_LAYOUT(offsetof(SplitCapsRecord, value2) == 268);

/* Display options of an output, 48 bytes: two rectangles of four u32 each. */
typedef struct VideoOutOptionRecord {
    uint32_t size; /* 48 */
    uint32_t reserved4;
    const uint32_t* first;  /* 8 */
    const uint32_t* second; /* 16 */
    uint64_t reserved24;    /* 0 */
    uint8_t reserved32[16];
} VideoOutOptionRecord;
QXNETSDK_LAYOUT(sizeof(VideoOutOptionRecord) == 48);
QXNETSDK_LAYOUT(offsetof(VideoOutOptionRecord, first) == 8);
QXNETSDK_LAYOUT(offsetof(VideoOutOptionRecord, second) == 16);

/* Commands of QXNETSDK_ControlDeviceEx. */
#define QXNETSDK_CONTROL_OUTPUT_NAMES 237u /* input: OutputNameRecord; no output */

/* Shows or hides the names of the outputs on the wall, 20 bytes. */
typedef struct OutputNameRecord {
    uint32_t size; /* 20 */
    uint32_t reserved4;
    uint32_t show; /* 0 hide, 1 show */
    uint32_t reserved12;
    uint32_t reserved16;
} OutputNameRecord;
QXNETSDK_LAYOUT(sizeof(OutputNameRecord) == 20);
QXNETSDK_LAYOUT(offsetof(OutputNameRecord, show) == 8);

/* Switches a window's audio, 16 bytes. */
#define QXNETSDK_SPLIT_AUDIO_ON 3u
#define QXNETSDK_SPLIT_AUDIO_OFF 4u

typedef struct SplitAudioRecord {
    uint32_t size; /* 16 */
    int32_t channel;
    uint32_t mode; /* QXNETSDK_SPLIT_AUDIO_ON or _OFF */
    uint32_t window;
} SplitAudioRecord;
QXNETSDK_LAYOUT(sizeof(SplitAudioRecord) == 16);

/* A reply that carries only its size: the audio switch (4), a move (4), a window's sources (4)
   and the close of one window (8, with a second u32 that stays 0). */
typedef struct SplitSizeReply {
    uint32_t size;
} SplitSizeReply;
QXNETSDK_LAYOUT(sizeof(SplitSizeReply) == 4);

typedef struct SplitCloseWindowReply {
    uint32_t size; /* 8 */
    uint32_t reserved4;
} SplitCloseWindowReply;
QXNETSDK_LAYOUT(sizeof(SplitCloseWindowReply) == 8);

/* ---- Windows and their sources ------------------------------------------------------------- */

typedef struct SplitOpenRequest {
    uint32_t size; /* 28 */
    int32_t channel;
    uint32_t left, top, right, bottom;
    uint32_t reserved24; /* 0 */
} SplitOpenRequest;
QXNETSDK_LAYOUT(sizeof(SplitOpenRequest) == 28);

typedef struct SplitOpenReply {
    uint32_t size;   /* 12 */
    uint32_t window; /* the new window's number */
    uint32_t value;  /* a second value the device gives the window */
} SplitOpenReply;
QXNETSDK_LAYOUT(sizeof(SplitOpenReply) == 12);

typedef struct SplitCloseWindowRequest {
    uint32_t size; /* 24 */
    int32_t channel;
    uint32_t window;
    uint32_t reserved12;
    const char* screenId; /* 16 */
} SplitCloseWindowRequest;
QXNETSDK_LAYOUT(sizeof(SplitCloseWindowRequest) == 24);
QXNETSDK_LAYOUT(offsetof(SplitCloseWindowRequest, screenId) == 16);

typedef struct SplitMoveRequest {
    uint32_t size; /* 32 */
    int32_t channel;
    uint32_t window;
    uint32_t left, top, right, bottom;
    uint32_t reserved28;
} SplitMoveRequest;
QXNETSDK_LAYOUT(sizeof(SplitMoveRequest) == 32);
QXNETSDK_LAYOUT(offsetof(SplitMoveRequest, left) == 12);

/* One video source of a window, 5780 bytes: a device address with its values, or an RTSP URL.
   The caller zero-fills it. */
typedef struct TourSourceRecord {
    uint32_t size;    /* 5780 */
    uint32_t value4;  /* 1 */
    char address[16]; /* 8: device address; for a URL, the address part of the URL */
    uint8_t reserved24[16];
    int32_t valueA; /* 40 */
    int32_t valueB; /* 44 */
    int32_t valueC; /* 48 */
    uint32_t reserved52;
    uint32_t urlMode; /* 56: 0 for an address, 148 for a URL */
    uint8_t reserved60[64];
    uint32_t value124; /* 8 */
    uint8_t reserved128[77];
    uint8_t urlFlag; /* 205: 0 for an address, '0' for a URL */
    uint8_t reserved206[6];
    uint32_t value212; /* 554 */
    uint8_t reserved216[280];
    char url[260]; /* 496 */
    uint8_t reserved756[4744];
    int32_t dwell;      /* 5500: seconds a tour shows the source */
    char userName[128]; /* 5504 */
    char password[128]; /* 5632 */
    uint8_t reserved5760[20];
} TourSourceRecord;
QXNETSDK_LAYOUT(sizeof(TourSourceRecord) == 5780);
QXNETSDK_LAYOUT(offsetof(TourSourceRecord, address) == 8);
QXNETSDK_LAYOUT(offsetof(TourSourceRecord, valueA) == 40);
QXNETSDK_LAYOUT(offsetof(TourSourceRecord, valueB) == 44);
QXNETSDK_LAYOUT(offsetof(TourSourceRecord, valueC) == 48);
QXNETSDK_LAYOUT(offsetof(TourSourceRecord, urlMode) == 56);
QXNETSDK_LAYOUT(offsetof(TourSourceRecord, value124) == 124);
QXNETSDK_LAYOUT(offsetof(TourSourceRecord, urlFlag) == 205);
QXNETSDK_LAYOUT(offsetof(TourSourceRecord, value212) == 212);
QXNETSDK_LAYOUT(offsetof(TourSourceRecord, url) == 496);
QXNETSDK_LAYOUT(offsetof(TourSourceRecord, dwell) == 5500);
QXNETSDK_LAYOUT(offsetof(TourSourceRecord, userName) == 5504);
QXNETSDK_LAYOUT(offsetof(TourSourceRecord, password) == 5632);

/* Asks for a window's sources. With a screen identifier the window is given by its number;
   without one (null) by its position in the screen's window list. */
typedef struct TourSourceQuery {
    uint32_t size; /* 24 */
    int32_t channel;
    const char* screenId; /* 8: or null */
    uint32_t window;      /* 16 */
    uint32_t reserved20;  /* 0 */
} TourSourceQuery;
QXNETSDK_LAYOUT(sizeof(TourSourceQuery) == 24);
QXNETSDK_LAYOUT(offsetof(TourSourceQuery, screenId) == 8);
QXNETSDK_LAYOUT(offsetof(TourSourceQuery, window) == 16);

/* Slots for one list of sources, 24 bytes. */
typedef struct TourSourceList {
    uint32_t size; /* 24 */
    uint32_t reserved4;
    TourSourceRecord* sources; /* 8: zero-filled slots, each with its size set */
    uint32_t slotCount;        /* 16 */
    uint32_t returned;         /* 20: sources written by the library */
} TourSourceList;
QXNETSDK_LAYOUT(sizeof(TourSourceList) == 24);
QXNETSDK_LAYOUT(offsetof(TourSourceList, sources) == 8);
QXNETSDK_LAYOUT(offsetof(TourSourceList, returned) == 20);

typedef struct TourSourceReply {
    uint32_t size; /* 24 */
    uint32_t reserved4;
    TourSourceList* lists; /* 8 */
    uint32_t listCount;    /* 16 */
    uint32_t returned;     /* 20: lists written by the library */
} TourSourceReply;
QXNETSDK_LAYOUT(sizeof(TourSourceReply) == 24);
QXNETSDK_LAYOUT(offsetof(TourSourceReply, lists) == 8);
QXNETSDK_LAYOUT(offsetof(TourSourceReply, returned) == 20);

/* Gives a window its list of sources. */
typedef struct TourSourceSetRequest {
    uint32_t size; /* 32 */
    int32_t channel;
    uint32_t window;
    uint32_t reserved12;
    const TourSourceRecord* sources; /* 16 */
    uint32_t count;                  /* 24 */
    uint32_t reserved28;
} TourSourceSetRequest;
QXNETSDK_LAYOUT(sizeof(TourSourceSetRequest) == 32);
QXNETSDK_LAYOUT(offsetof(TourSourceSetRequest, sources) == 16);
QXNETSDK_LAYOUT(offsetof(TourSourceSetRequest, count) == 24);

/* ---- Cameras the decoder can show ---------------------------------------------------------- */

#define QXNETSDK_MATRIX_CAMERAS 4096
#define QXNETSDK_CAMERA_INNER_SIZE 584u

/* One camera, 992 bytes. The caller sets `size` and `innerSize` in every slot. */
typedef struct MatrixCameraEntry {
    uint32_t size;      /* 992 */
    char cameraId[384]; /* 4 */
    int32_t channel;    /* 388 */
    uint8_t reserved392[8];
    uint32_t innerSize; /* 400: 584 */
    uint8_t inner[580];
    uint8_t reserved984[4];
    int32_t listed; /* 988: 1 for a camera the decoder offers */
} MatrixCameraEntry;
QXNETSDK_LAYOUT(sizeof(MatrixCameraEntry) == 992);
QXNETSDK_LAYOUT(offsetof(MatrixCameraEntry, cameraId) == 4);
QXNETSDK_LAYOUT(offsetof(MatrixCameraEntry, channel) == 388);
QXNETSDK_LAYOUT(offsetof(MatrixCameraEntry, innerSize) == 400);
QXNETSDK_LAYOUT(offsetof(MatrixCameraEntry, listed) == 988);

typedef struct MatrixCameraReply {
    uint32_t size; /* 24 */
    uint32_t reserved4;
    MatrixCameraEntry* entries; /* 8 */
    uint32_t slotCount;         /* 16 */
    uint32_t returned;          /* 20 */
} MatrixCameraReply;
QXNETSDK_LAYOUT(sizeof(MatrixCameraReply) == 24);
QXNETSDK_LAYOUT(offsetof(MatrixCameraReply, entries) == 8);
QXNETSDK_LAYOUT(offsetof(MatrixCameraReply, returned) == 20);

/* ---- Calls -------------------------------------------------------------------------------- */

/* Lists, closes or lays out a screen's windows (QXNETSDK_SPLIT_ types above). */
QXNETSDK_API QXBOOL QXNETSDK_OperateSplit(int64_t login, int32_t type, void* request, void* reply,
                                          int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_SetSplitMode(int64_t login, int32_t channel,
                                          const SplitModeRecord* mode, int32_t waitMs);

QXNETSDK_API QXBOOL QXNETSDK_QueryMatrixCardInfo(int64_t login, MatrixCardInfo* info,
                                                 int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_GetSplitCaps(int64_t login, uint32_t output, SplitCapsRecord* caps,
                                          int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_SetVideoOutOption(int64_t login, uint32_t output,
                                               const VideoOutOptionRecord* option, int32_t waitMs);
/* Runs a device command with an input record and an optional output record. */
QXNETSDK_API QXBOOL QXNETSDK_ControlDeviceEx(int64_t login, uint32_t command, void* input,
                                             void* output, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_SetSplitAudioOuput(int64_t login, const SplitAudioRecord* record,
                                                SplitSizeReply* reply, int32_t waitMs);

QXNETSDK_API QXBOOL QXNETSDK_OpenSplitWindow(int64_t login, const SplitOpenRequest* request,
                                             SplitOpenReply* reply, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_CloseSplitWindow(int64_t login, const SplitCloseWindowRequest* request,
                                              SplitCloseWindowReply* reply, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_SetSplitWindowRect(int64_t login, const SplitMoveRequest* request,
                                                SplitSizeReply* reply, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_GetTourSource(int64_t login, const TourSourceQuery* query,
                                           TourSourceReply* reply, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_SetTourSource(int64_t login, const TourSourceSetRequest* request,
                                           SplitSizeReply* reply, int32_t waitMs);
/* Shows `count` sources in a window at once, the first of them on screen. */
QXNETSDK_API QXBOOL QXNETSDK_SetSplitSource(int64_t login, int32_t channel, uint32_t window,
                                            const TourSourceRecord* sources, int32_t count,
                                            int32_t waitMs);
/* The request is one u32 holding its size, 4. */
QXNETSDK_API QXBOOL QXNETSDK_MatrixGetCameras(int64_t login, const uint32_t* request,
                                              MatrixCameraReply* reply, int32_t waitMs);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXNETSDK_DECODER_H */
