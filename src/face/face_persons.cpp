#include "face/face_persons.h"

#include <cstddef>
#include <memory>
#include <string_view>

#include "face/face_failure.h"
#include "frame/byte_view.h"
#include "frame/text.h"
#include "frame/traced_call.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::face {

namespace {

// A text of the host's record and the request field it goes to. Host fields are read no
// further than their own width, even where the device's field is wider.
struct PersonText {
    size_t hostOffset;
    size_t hostWidth;
    size_t requestOffset;
    size_t requestWidth;
};

#define KELDAN_PERSON_TEXT(host, request)                                            \
    PersonText {                                                                     \
        offsetof(SDK_FACE_PERSON, host), sizeof(SDK_FACE_PERSON::host),              \
            offsetof(FacePersonRequest, request), sizeof(FacePersonRequest::request) \
    }

constexpr PersonText kGroupIdText = KELDAN_PERSON_TEXT(groupId, groupId);

// What an add or an update sends besides the group identifier.
constexpr PersonText kPersonTexts[] = {
    KELDAN_PERSON_TEXT(text1, text1),
    KELDAN_PERSON_TEXT(text2, text2),
    KELDAN_PERSON_TEXT(groupName, groupName),
    KELDAN_PERSON_TEXT(text3, text3),
};

#undef KELDAN_PERSON_TEXT

// The characters of the person's identifier that an update and a delete send.
constexpr size_t kUpdateUidLimit = 32;
constexpr size_t kDeleteUidLimit = 31;

// The reply's identifier of a person the device did not take.
constexpr std::string_view kNotTaken = "0";

void sendText(frame::ByteView host, frame::MutableByteView request, const PersonText& text) {
    request.setText(text.requestOffset, text.requestWidth,
                    host.text(text.hostOffset, text.hostWidth));
}

std::string_view uidOf(const SDK_FACE_PERSON& person) {
    return frame::ByteView(&person, sizeof person)
        .text(offsetof(SDK_FACE_PERSON, uid), sizeof person.uid);
}

// The request of an operation on 7000 zeroed bytes of the heap, with its header fields and the
// group identifier.
std::unique_ptr<FacePersonRequest> personRequest(const SDK_FACE_PERSON& person,
                                                 uint32_t operation) {
    auto request = std::make_unique<FacePersonRequest>();
    request->size = sizeof *request;
    request->operation = operation;
    request->one2284 = 1;
    sendText(frame::ByteView(&person, sizeof person),
             frame::MutableByteView(request.get(), sizeof *request), kGroupIdText);
    return request;
}

// The texts and values an add and an update send.
void putPerson(const SDK_FACE_PERSON& person, FacePersonRequest& request) {
    const frame::ByteView host(&person, sizeof person);
    const frame::MutableByteView fields(&request, sizeof request);
    for (const PersonText& text : kPersonTexts)
        sendText(host, fields, text);
    request.value1 = person.value1;
    request.value2 = person.value2;
    request.value3 = person.value3;
    request.value4 = person.value4;
    request.value4Copy = person.value4;
    request.one2390 = 1;
    request.one4312 = 1;
}

// The person's identifier at its request field, at most `limit` characters.
void putUid(const SDK_FACE_PERSON& person, FacePersonRequest& request, size_t limit) {
    frame::MutableByteView(&request, sizeof request)
        .setText(offsetof(FacePersonRequest, uid), limit + 1, uidOf(person));
}

// The identifier the device answered with, bounded by its 32-byte field.
std::string_view replyUid(const FacePersonReply& reply) {
    return frame::ByteView(&reply, sizeof reply)
        .text(offsetof(FacePersonReply, uid), sizeof reply.uid);
}

// Sends the request; whether the device took it: the call succeeded and the answered
// identifier is not the device's "not taken".
bool taken(int64_t login, const FacePersonRequest& request, FacePersonReply& reply,
           int32_t waitMs) {
    reply = FacePersonReply{};
    reply.size = sizeof reply;
    return traced<&QXNETSDK_OperateFaceRecognitionDB>(login, &request, &reply, waitMs) != 0 &&
           replyUid(reply) != kNotTaken;
}

}  // namespace

int64_t addPerson(int64_t login, SDK_FACE_PERSON* person, int32_t waitMs) {
    if (!person) return SDK_FAILED;
    const SDK_FACE_PERSON copy = *person;
    const std::unique_ptr<FacePersonRequest> request =
        personRequest(copy, QXNETSDK_FACE_PERSON_ADD);
    putPerson(copy, *request);
    FacePersonReply reply;
    if (!taken(login, *request, reply, waitMs)) return failAtDevice();
    const std::string_view uid = replyUid(reply);
    frame::copyText(person->uid, uid.data(), uid.size());
    return SDK_OK;
}

int64_t updatePerson(int64_t login, const SDK_FACE_PERSON* person, int32_t waitMs) {
    if (!person) return SDK_FAILED;
    const SDK_FACE_PERSON copy = *person;
    const std::unique_ptr<FacePersonRequest> request =
        personRequest(copy, QXNETSDK_FACE_PERSON_MODIFY);
    putPerson(copy, *request);
    putUid(copy, *request, kUpdateUidLimit);
    // The device also takes the persons to change as a list of identifier fields: one here,
    // on the heap for the length of the call.
    auto uids = std::make_unique<char[][QXNETSDK_FACE_UID_SIZE]>(1);
    frame::MutableByteView(uids[0], QXNETSDK_FACE_UID_SIZE)
        .setField(0, QXNETSDK_FACE_UID_SIZE, uidOf(copy).substr(0, kUpdateUidLimit));
    request->uidCount = 1;
    request->uids = uids.get();
    FacePersonReply reply;
    return taken(login, *request, reply, waitMs) ? SDK_OK : SDK_FAILED;
}

int64_t deletePerson(int64_t login, const SDK_FACE_PERSON* person, int32_t waitMs) {
    if (!person) return SDK_FAILED;
    const SDK_FACE_PERSON copy = *person;
    const std::unique_ptr<FacePersonRequest> request =
        personRequest(copy, QXNETSDK_FACE_PERSON_DELETE);
    putUid(copy, *request, kDeleteUidLimit);
    FacePersonReply reply{};
    reply.size = sizeof reply;
    if (!traced<&QXNETSDK_OperateFaceRecognitionDB>(login, request.get(), &reply, waitMs))
        return failAtDevice();
    return SDK_OK;
}

}  // namespace keldan::face
