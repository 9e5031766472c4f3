/* Control API of the stand-in's HTTP event servers. Included by qxsim.h.

   Devices of type 20 report their events over their web interface: one long-lived GET of
   "/cgi-bin/snapManager.cgi?action=attachFileProc..." answered, after digest authentication,
   with an endless multipart/x-mixed-replace body. An event server plays that interface on a
   real loopback socket (127.0.0.1, a free port). It knows nothing of the adapter: whoever
   builds the fleet gives a type-20 device the address text "127.0.0.1:<port>", so that the URL
   built from that address reaches the server.

   1. Servers have ids > 0; 0 is a failure. Every call is safe from any thread.
   2. Each connection has a thread of the server's own. A connection becomes a stream once its
      request for the event path has been authenticated; what is raised or sent is queued to
      every stream open at that moment and written by that stream's thread.
   3. The server works in real time (heartbeats, pauses between writes). Tests synchronise
      with the wait functions, whose time limits only end a failing test.
   4. QXSIM_Reset stops every server. QXNETSDK_Cleanup does not: a server is a device's web
      interface, not part of the library, so an adapter that leaves its stream open after
      cleanup stays visible. */
#ifndef KELDAN_QXSIM_HTTP_H
#define KELDAN_QXSIM_HTTP_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Servers ------------------------------------------------------------------------------ */

/* Option flags of QXSIM_EVENT_SERVER. */
enum {
    /* The Content-Type header declares "boundary=--<boundary>"; the body's boundary lines are
       "--<boundary>" either way, as such devices send them. */
    QXSIM_HTTP_BOUNDARY_DASHES = 1,
    /* The body does not begin with a boundary line: its first part starts with its headers. */
    QXSIM_HTTP_NO_FIRST_BOUNDARY = 2,
    /* Parts carry no Content-Length header. */
    QXSIM_HTTP_NO_CONTENT_LENGTH = 4,
    /* Lines of the body (boundary lines, part headers, event text) end in LF alone instead of
       CR LF. Replies' HTTP headers always end in CR LF. */
    QXSIM_HTTP_BARE_LF = 8
};

/* How the body bytes are cut into socket writes (each write is one send on a socket with
   TCP_NODELAY; with a pause the receiver tends to see each as a chunk of its own). The
   bytes are the same in every mode. */
enum {
    QXSIM_WRITE_PER_PART = 0,      /* one write per part or raw block */
    QXSIM_WRITE_SEVERAL_PARTS = 1, /* `partsPerWrite` queued parts in one write */
    QXSIM_WRITE_PER_BYTE = 2,      /* one byte per write */
    QXSIM_WRITE_RANDOM = 3         /* cuts anywhere, 1 to `maxRandomWrite` bytes a write, drawn
                                      from `seed` (the same cuts for the same seed and bytes) */
};

#define QXSIM_MAX_WRITE_PAUSE_US 100000u

typedef struct QXSIM_EVENT_SERVER {
    char userName[64]; /* the one account the server accepts */
    char password[64];
    char realm[64];          /* "": "Device"; no '"', '\\' or control characters */
    char boundary[64];       /* "": "myboundary"; up to 60 of A-Z a-z 0-9 ' ( ) + _ , - . / : = ? */
    uint32_t flags;          /* QXSIM_HTTP_* */
    uint32_t heartbeatMs;    /* 0: none; else a text part "Heartbeat" every heartbeatMs on each
                                stream, while the server is not silent */
    int32_t writeMode;       /* QXSIM_WRITE_* */
    uint32_t partsPerWrite;  /* QXSIM_WRITE_SEVERAL_PARTS; 0: 2 */
    uint32_t maxRandomWrite; /* QXSIM_WRITE_RANDOM; 0: 64 */
    uint32_t seed;           /* QXSIM_WRITE_RANDOM; each stream draws from its own copy */
    uint32_t pauseUs; /* pause after each body write, up to QXSIM_MAX_WRITE_PAUSE_US; 0: none */
} QXSIM_EVENT_SERVER;

/* Binds 127.0.0.1 on a free port and starts serving; the server id, 0 when the options are
   invalid (null, a bad realm or boundary, an unknown write mode, a pause too long) or the
   socket or a thread cannot be had. */
QXNETSDK_API int64_t QXSIM_StartEventServer(const QXSIM_EVENT_SERVER* options);
/* The port the server listens on, 0 for an unknown server. */
QXNETSDK_API uint16_t QXSIM_EventServerPort(int64_t server);
/* Closes the listener and every connection and joins the server's threads; 0 for an unknown
   server. */
QXNETSDK_API QXBOOL QXSIM_StopEventServer(int64_t server);

/* ---- What the device sends ---------------------------------------------------------------- */

enum {
    QXSIM_ACTION_START = 0, /* Events[0].EventBaseInfo.Action=Start */
    QXSIM_ACTION_STOP = 1,  /* ...=Stop */
    QXSIM_ACTION_TEXT = 2   /* ...=<actionText>, which may be empty */
};

typedef struct QXSIM_STREAM_EVENT {
    char code[64];  /* Events[0].EventBaseInfo.Code: "TrashGarbagebin", "TrashOverflow", ... */
    int32_t action; /* QXSIM_ACTION_* */
    char actionText[32];
    int32_t channel; /* Events[0].Channel */
    int32_t index;   /* Events[0].EventBaseInfo.Index */
    int64_t utc;     /* Events[0].UTC: seconds since 1970-01-01 00:00 UTC */
    /* The picture part: a baseline JPEG of the stand-in's test image (width and height
       multiples of 8 up to 1024) in a shade; width or height 0: no picture part. */
    uint32_t pictureWidth;
    uint32_t pictureHeight;
    uint8_t pictureShade;
    /* Bytes written after the JPEG's end marker, inside the picture part (counted in its
       Content-Length); null or 0: none. */
    const void* trailer;
    uint32_t trailerSize;
    /* Further key=value lines appended to the text part, separated by LF; null: none. */
    const char* extra;
} QXSIM_STREAM_EVENT;

/* Queues one device event to every stream: a text part (Content-Type: text/plain) of
   key=value lines
       Events[0].EventBaseInfo.Code=<code>
       Events[0].EventBaseInfo.Action=<action>
       Events[0].EventBaseInfo.Index=<index>
       Events[0].EventBaseInfo.Name=<code>
       Events[0].Channel=<channel>
       Events[0].UTC=<utc>
       Events[0].EventID=<a number the server counts up>
       Events[0].RuleName=WasteBinRule<index>
   and the extra lines, then the picture part (Content-Type: image/jpeg), if any. Both are
   queued together, so no other part comes between them. Returns the number of streams it was
   queued to, -1 for an unknown server, a null event, an unknown action or a bad picture
   size (nothing is queued then). */
QXNETSDK_API int32_t QXSIM_EventServerRaise(int64_t server, const QXSIM_STREAM_EVENT* event);
/* Queues raw body bytes, written as they are (cut per the write mode), to every stream; the
   number of streams, -1 for an unknown server or null bytes with a size. */
QXNETSDK_API int32_t QXSIM_EventServerSendRaw(int64_t server, const void* bytes, uint32_t size);
/* The device closes every open connection, streams and others; what they had queued is
   dropped. The listener stays: the next request is served as usual. */
QXNETSDK_API QXBOOL QXSIM_EventServerCloseConnections(int64_t server);
/* While silent (non-zero) nothing is written, heartbeats neither, but connections stay open;
   what is raised meanwhile waits and is written once the server speaks again. */
QXNETSDK_API QXBOOL QXSIM_EventServerSetSilent(int64_t server, int32_t silent);

/* ---- What the device saw ------------------------------------------------------------------ */

typedef struct QXSIM_EVENT_SERVER_STATS {
    int64_t requests;         /* request heads received, on every connection */
    int64_t challenges;       /* 401 replies with a fresh challenge */
    int64_t authFailures;     /* Authorization headers refused: wrong scheme, user, realm,
                                 nonce, uri, qop, nc, cnonce, opaque or response */
    int64_t streamsAccepted;  /* authenticated streams so far */
    int32_t streamsOpen;      /* streams open now */
    int32_t connectionsOpen;  /* connections open now, streams included */
    char lastTarget[1024];    /* "GET /cgi-bin/snapManager.cgi?..." of the last request */
    char lastUserName[128];   /* username attribute of the last Authorization header */
    char lastDigestUri[1024]; /* uri attribute of the last Authorization header */
} QXSIM_EVENT_SERVER_STATS;

/* Texts are cut to their fields and always NUL-terminated. 0 for an unknown server or a null
   record. */
QXNETSDK_API QXBOOL QXSIM_EventServerStats(int64_t server, QXSIM_EVENT_SERVER_STATS* stats);

/* Waits until at least `accepted` streams have been accepted in total; 0 when the time limit
   passed first or the server is unknown. */
QXNETSDK_API QXBOOL QXSIM_EventServerWaitForStreams(int64_t server, int32_t accepted,
                                                    uint32_t timeoutMs);
/* Waits until at most `open` streams are open (a client went away, or was closed); 0 when
   the time limit passed first or the server is unknown. */
QXNETSDK_API QXBOOL QXSIM_EventServerWaitForOpen(int64_t server, int32_t open, uint32_t timeoutMs);
/* Waits until everything queued so far has been written (or dropped with its connection);
   0 when the time limit passed first (as it does while the server is silent) or the server is
   unknown. */
QXNETSDK_API QXBOOL QXSIM_EventServerWaitForWritten(int64_t server, uint32_t timeoutMs);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXSIM_HTTP_H */
