/* Face library calls of the device network library. Included by qxnetsdk.h.

   A device with face recognition keeps comparison groups (named lists of persons) and compares
   the faces seen on a channel with the groups armed on that channel. Records are exchanged by
   address; every record that begins with a 32-bit size field carries its own size. Texts are
   fixed fields whose last byte is always NUL. A person reply whose identifier is the single
   character '0' means that the device did not take the person, although the call went
   through. */
#ifndef KELDAN_QXNETSDK_FACE_H
#define KELDAN_QXNETSDK_FACE_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Groups ------------------------------------------------------------------------------- */

/* Operations of FaceGroupRequest. */
#define QXNETSDK_FACE_GROUP_ADD 1u
#define QXNETSDK_FACE_GROUP_MODIFY 2u
#define QXNETSDK_FACE_GROUP_DELETE 3u

/* What a device knows of a group, 8660 bytes. */
typedef struct FaceGroupInfo {
    uint32_t size; /* 8660 */
    uint32_t reserved4;
    char id[64];    /* 8: the device's identifier of the group */
    char name[128]; /* 72 */
    uint8_t reserved200[8460];
} FaceGroupInfo;
QXNETSDK_LAYOUT(sizeof(FaceGroupInfo) == 8660);
QXNETSDK_LAYOUT(offsetof(FaceGroupInfo, id) == 8);
QXNETSDK_LAYOUT(offsetof(FaceGroupInfo, name) == 72);
QXNETSDK_LAYOUT(offsetof(FaceGroupInfo, reserved200) == 200);

/* A group to add or modify, 8664 bytes. */
typedef struct FaceGroupRecord {
    uint32_t size; /* 8664 */
    FaceGroupInfo info;
} FaceGroupRecord;
QXNETSDK_LAYOUT(sizeof(FaceGroupRecord) == 8664);
QXNETSDK_LAYOUT(offsetof(FaceGroupRecord, info) == 4);

/* A group named by its identifier, 68 bytes: the group to delete or look up, and the reply of
   every group operation (the new group's identifier after an add). */
typedef struct FaceGroupIdRecord {
    uint32_t size; /* 68 */
    char id[64];
} FaceGroupIdRecord;
QXNETSDK_LAYOUT(sizeof(FaceGroupIdRecord) == 68);
QXNETSDK_LAYOUT(offsetof(FaceGroupIdRecord, id) == 4);

/* Request of QXNETSDK_OperateFaceRecognitionGroup, 16 bytes. */
typedef struct FaceGroupRequest {
    uint32_t size;      /* 16 */
    uint32_t operation; /* QXNETSDK_FACE_GROUP_ */
    void* record;       /* 8: FaceGroupRecord (add, modify) or FaceGroupIdRecord (delete) */
} FaceGroupRequest;
QXNETSDK_LAYOUT(sizeof(FaceGroupRequest) == 16);
QXNETSDK_LAYOUT(offsetof(FaceGroupRequest, operation) == 4);
QXNETSDK_LAYOUT(offsetof(FaceGroupRequest, record) == 8);

/* Reply of QXNETSDK_FindGroupInfo, 24 bytes: the caller's slots, filled with the groups
   found. */
typedef struct FaceGroupFindReply {
    uint32_t size; /* 24 */
    uint32_t reserved4;
    FaceGroupInfo* slots; /* 8: each with its size set */
    uint32_t slotCount;   /* 16 */
    uint32_t found;       /* 20: groups written into the slots */
} FaceGroupFindReply;
QXNETSDK_LAYOUT(sizeof(FaceGroupFindReply) == 24);
QXNETSDK_LAYOUT(offsetof(FaceGroupFindReply, slots) == 8);
QXNETSDK_LAYOUT(offsetof(FaceGroupFindReply, slotCount) == 16);
QXNETSDK_LAYOUT(offsetof(FaceGroupFindReply, found) == 20);

/* ---- Arming groups on channels ------------------------------------------------------------ */

#define QXNETSDK_FACE_DISPOSITIONS 1024

/* One channel a group is armed on, with the similarity (percent) a face must reach. */
typedef struct FaceDispositionEntry {
    uint32_t channel;
    uint32_t similarity; /* 4 */
    uint8_t reserved8[256];
} FaceDispositionEntry;
QXNETSDK_LAYOUT(sizeof(FaceDispositionEntry) == 264);
QXNETSDK_LAYOUT(offsetof(FaceDispositionEntry, similarity) == 4);

/* Arms a group on channels, 270408 bytes. */
typedef struct FaceDispositionPutRequest {
    uint32_t size; /* 270408 */
    char groupId[64];
    uint32_t count;                                           /* 68: entries used */
    FaceDispositionEntry entries[QXNETSDK_FACE_DISPOSITIONS]; /* 72 */
} FaceDispositionPutRequest;
QXNETSDK_LAYOUT(sizeof(FaceDispositionPutRequest) == 270408);
QXNETSDK_LAYOUT(offsetof(FaceDispositionPutRequest, groupId) == 4);
QXNETSDK_LAYOUT(offsetof(FaceDispositionPutRequest, count) == 68);
QXNETSDK_LAYOUT(offsetof(FaceDispositionPutRequest, entries) == 72);

/* Disarms a group on channels, 4168 bytes. */
typedef struct FaceDispositionDelRequest {
    uint32_t size; /* 4168 */
    char groupId[64];
    uint32_t count;                                /* 68: channels used */
    uint32_t channels[QXNETSDK_FACE_DISPOSITIONS]; /* 72 */
} FaceDispositionDelRequest;
QXNETSDK_LAYOUT(sizeof(FaceDispositionDelRequest) == 4168);
QXNETSDK_LAYOUT(offsetof(FaceDispositionDelRequest, groupId) == 4);
QXNETSDK_LAYOUT(offsetof(FaceDispositionDelRequest, count) == 68);
QXNETSDK_LAYOUT(offsetof(FaceDispositionDelRequest, channels) == 72);

/* Reply of both disposition calls, 4104 bytes: what became of each entry (0 done). */
typedef struct FaceDispositionReply {
    uint32_t size;                                /* 4104 */
    uint32_t count;                               /* 4 */
    uint32_t results[QXNETSDK_FACE_DISPOSITIONS]; /* 8 */
} FaceDispositionReply;
QXNETSDK_LAYOUT(sizeof(FaceDispositionReply) == 4104);
QXNETSDK_LAYOUT(offsetof(FaceDispositionReply, results) == 8);

/* ---- Persons ------------------------------------------------------------------------------ */

/* Operations of FacePersonRequest (numbered unlike the group operations). */
#define QXNETSDK_FACE_PERSON_ADD 1u
#define QXNETSDK_FACE_PERSON_DELETE 2u
#define QXNETSDK_FACE_PERSON_MODIFY 3u

#define QXNETSDK_FACE_UID_SIZE 32

/* A person to add, modify or delete, 7000 bytes. The texts and values are the device's; the
   library moves them as they are. */
typedef struct FacePersonRequest {
    uint32_t size;      /* 7000 */
    uint32_t operation; /* 4: QXNETSDK_FACE_PERSON_ */
    uint8_t reserved8[2248];
    uint32_t uidCount; /* 2256: entries of uids, 1 in a modify */
    uint8_t reserved2260[4];
    char (*uids)[QXNETSDK_FACE_UID_SIZE]; /* 2264: the persons a modify concerns */
    int64_t value3;                       /* 2272 */
    uint32_t value4;                      /* 2280 */
    uint32_t one2284;                     /* 2284: 1 */
    char text1[64];                       /* 2288 */
    uint8_t reserved2352[5];
    uint8_t value1;   /* 2357 */
    char text2[32];   /* 2358 */
    uint16_t one2390; /* 2390: 1 in an add or modify */
    uint8_t reserved2392[4];
    uint32_t value4Copy; /* 2396: value4 again */
    uint8_t reserved2400[1912];
    uint8_t one4312; /* 4312: 1 in an add or modify */
    uint8_t value2;  /* 4313 */
    uint8_t reserved4314[130];
    char uid[64]; /* 4444: the person a modify or delete concerns */
    uint8_t reserved4508[88];
    char groupId[64];    /* 4596 */
    char groupName[128]; /* 4660 */
    uint8_t reserved4788[4];
    char text3[128]; /* 4792 */
    uint8_t reserved4920[2080];
} FacePersonRequest;
QXNETSDK_LAYOUT(sizeof(FacePersonRequest) == 7000);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, operation) == 4);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, uidCount) == 2256);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, uids) == 2264);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, value3) == 2272);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, value4) == 2280);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, one2284) == 2284);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, text1) == 2288);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, value1) == 2357);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, text2) == 2358);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, one2390) == 2390);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, value4Copy) == 2396);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, one4312) == 4312);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, value2) == 4313);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, uid) == 4444);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, groupId) == 4596);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, groupName) == 4660);
QXNETSDK_LAYOUT(offsetof(FacePersonRequest, text3) == 4792);

/* Reply of a person operation, 36 bytes. */
typedef struct FacePersonReply {
    uint32_t size;                    /* 36 */
    char uid[QXNETSDK_FACE_UID_SIZE]; /* 4: the person's identifier; "0": not taken */
} FacePersonReply;
QXNETSDK_LAYOUT(sizeof(FacePersonReply) == 36);
QXNETSDK_LAYOUT(offsetof(FacePersonReply, uid) == 4);

/* ---- Calls -------------------------------------------------------------------------------- */

/* Adds, modifies or deletes a group; the reply names the group. */
QXNETSDK_API QXBOOL QXNETSDK_OperateFaceRecognitionGroup(int64_t login,
                                                         const FaceGroupRequest* request,
                                                         FaceGroupIdRecord* reply, int32_t waitMs);
/* Looks a group up by its identifier; a group that is not there is no failure (found 0). */
QXNETSDK_API QXBOOL QXNETSDK_FindGroupInfo(int64_t login, const FaceGroupIdRecord* request,
                                           FaceGroupFindReply* reply, int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_FaceRecognitionPutDisposition(int64_t login,
                                                           const FaceDispositionPutRequest* request,
                                                           FaceDispositionReply* reply,
                                                           int32_t waitMs);
QXNETSDK_API QXBOOL QXNETSDK_FaceRecognitionDelDisposition(int64_t login,
                                                           const FaceDispositionDelRequest* request,
                                                           FaceDispositionReply* reply,
                                                           int32_t waitMs);
/* Adds, modifies or deletes a person of a group. */
QXNETSDK_API QXBOOL QXNETSDK_OperateFaceRecognitionDB(int64_t login,
                                                      const FacePersonRequest* request,
                                                      FacePersonReply* reply, int32_t waitMs);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXNETSDK_FACE_H */
