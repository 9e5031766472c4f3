/* Control API of the stand-in library's face library. Included by qxsim.h.

   Every device keeps face comparison groups, each with the persons in it and the channels
   (0-based) it is armed on with their similarity thresholds. A group that is added gets the
   identifier set with QXSIM_SetNextFaceGroupId, or else the next of "1", "2", ...; a person
   gets the identifier set with QXSIM_SetNextFacePersonUid, or else the next of "P0001",
   "P0002", ... Deleting a group deletes its persons and dispositions.

   Journal records: QXNETSDK_OperateFaceRecognitionGroup keeps its 16-byte request followed by
   the record the request points to (FaceGroupRecord for an add or a modify, FaceGroupIdRecord
   for a delete); QXNETSDK_OperateFaceRecognitionDB keeps its FacePersonRequest followed, for a
   modify, by the identifier fields its uid list points to (at most 16); the other calls keep
   their request. */
#ifndef KELDAN_QXSIM_FACE_H
#define KELDAN_QXSIM_FACE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QXSIM_FACE_GROUP {
    char id[64];
    char name[128];
    int32_t persons;       /* persons in the group */
    int32_t armedChannels; /* channels the group is armed on */
    int32_t modifications; /* modifies the device carried out */
} QXSIM_FACE_GROUP;

typedef struct QXSIM_FACE_PERSON {
    char uid[32]; /* may fill all 32 bytes without a NUL */
    char groupId[64];
    char groupName[128];
    char text1[64];
    char text2[32];
    char text3[128];
    uint8_t value1;
    uint8_t value2;
    int64_t value3;
    uint32_t value4;
    int32_t modifications; /* modifies the device carried out */
} QXSIM_FACE_PERSON;

/* Adds a group as the device's own, without a call of the library; 0 when the device is
   unknown or has a group with that identifier. */
QXNETSDK_API QXBOOL QXSIM_AddFaceGroup(int64_t device, const char* id, const char* name);
/* The device's groups, -1 for an unknown device. */
QXNETSDK_API int32_t QXSIM_FaceGroupCount(int64_t device);
/* The group of that identifier; 0 when there is none. */
QXNETSDK_API QXBOOL QXSIM_FindFaceGroup(int64_t device, const char* id, QXSIM_FACE_GROUP* group);
/* The identifier the next added group gets (at most 63 characters; "" goes back to counting). */
QXNETSDK_API QXBOOL QXSIM_SetNextFaceGroupId(int64_t device, const char* id);
/* The similarity a group is armed with on a channel, -1 when it is not armed there. */
QXNETSDK_API int32_t QXSIM_FaceGroupSimilarity(int64_t device, const char* id, uint32_t channel);

/* The person of that identifier (compared up to 32 characters); 0 when there is none. */
QXNETSDK_API QXBOOL QXSIM_FindFacePerson(int64_t device, const char* uid,
                                         QXSIM_FACE_PERSON* person);
/* The identifier the next added person gets: up to 32 characters, kept as they are (32 fill the
   reply's field without a NUL); "" goes back to counting. */
QXNETSDK_API QXBOOL QXSIM_SetNextFacePersonUid(int64_t device, const char* uid);
/* The next `times` adds or modifies of a person go through but the device does not take the
   person: the reply's identifier is "0" and the calling thread's last error is
   QXNETSDK_ERROR_PARAMETER. */
QXNETSDK_API QXBOOL QXSIM_RefuseFacePersons(int64_t device, int32_t times);

#ifdef __cplusplus
}
#endif

#endif /* KELDAN_QXSIM_FACE_H */
