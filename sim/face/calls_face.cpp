// The face library's calls: groups, their dispositions on channels, and persons.
#include <algorithm>
#include <cstring>
#include <vector>

#include "sim/face/face_library.h"
#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

using qxsim::addressOf;
using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

// Identifier fields of a modify's uid list that the journal keeps at most.
constexpr uint32_t kKeptUids = 16;

// Keeps `first` and, after it, the bytes `second` points to.
void keepRecords(Call& call, const void* first, size_t firstSize, const void* second,
                 size_t secondSize) {
    std::vector<uint8_t> bytes(firstSize + (second ? secondSize : 0));
    std::memcpy(bytes.data(), first, firstSize);
    if (second) std::memcpy(bytes.data() + firstSize, second, secondSize);
    call.keepRecord(bytes.data(), bytes.size());
}

void keepGroupRequest(Call& call, const FaceGroupRequest* request) {
    if (!request) return;
    const size_t recordSize = request->operation == QXNETSDK_FACE_GROUP_DELETE
                                  ? sizeof(FaceGroupIdRecord)
                                  : sizeof(FaceGroupRecord);
    keepRecords(call, request, sizeof *request, request->record, recordSize);
}

void keepPersonRequest(Call& call, const FacePersonRequest* request) {
    if (!request) return;
    const bool listed = request->operation == QXNETSDK_FACE_PERSON_MODIFY && request->uids;
    const uint32_t uids = listed ? std::min(request->uidCount, kKeptUids) : 0;
    keepRecords(call, request, sizeof *request, uids > 0 ? request->uids : nullptr,
                size_t{uids} * QXNETSDK_FACE_UID_SIZE);
}

// A face call after its journal entry is made: scripted, or carried out on the login's device
// under the lock by `operation(device)`, which gives 0 or the error to fail with.
template <class Operation>
QXBOOL onDevice(Call& call, int64_t login, bool recordsGiven, Operation operation) {
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    if (!recordsGiven) return failed(call, QXNETSDK_ERROR_PARAMETER);
    if (const uint32_t error = operation(*sim.deviceOfLogin(login))) return failed(call, error);
    return succeeded(call);
}

// A face call whose journal keeps its request as it is: `operation(device, request, reply)`.
template <class Request, class Reply, class Operation>
QXBOOL requestCall(const char* name, int64_t login, const Request* request, Reply* reply,
                   int32_t waitMs, Operation operation) {
    Call call(name, {login, addressOf(request), addressOf(reply), waitMs});
    if (request) call.keepRecord(request, sizeof *request);
    return onDevice(call, login, request && reply,
                    [&](qxsim::Device& device) { return operation(device, *request, *reply); });
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_OperateFaceRecognitionGroup(int64_t login,
                                                         const FaceGroupRequest* request,
                                                         FaceGroupIdRecord* reply, int32_t waitMs) {
    Call call("QXNETSDK_OperateFaceRecognitionGroup",
              {login, addressOf(request), addressOf(reply), waitMs});
    keepGroupRequest(call, request);
    return onDevice(call, login, request && reply, [&](qxsim::Device& device) {
        return qxsim::operateGroup(device.faces, *request, *reply);
    });
}

QXNETSDK_API QXBOOL QXNETSDK_FindGroupInfo(int64_t login, const FaceGroupIdRecord* request,
                                           FaceGroupFindReply* reply, int32_t waitMs) {
    return requestCall("QXNETSDK_FindGroupInfo", login, request, reply, waitMs,
                       [](qxsim::Device& device, const auto& asked, auto& answer) {
                           return qxsim::findGroup(device.faces, asked, answer);
                       });
}

QXNETSDK_API QXBOOL QXNETSDK_FaceRecognitionPutDisposition(int64_t login,
                                                           const FaceDispositionPutRequest* request,
                                                           FaceDispositionReply* reply,
                                                           int32_t waitMs) {
    return requestCall("QXNETSDK_FaceRecognitionPutDisposition", login, request, reply, waitMs,
                       [](qxsim::Device& device, const auto& asked, auto& answer) {
                           return qxsim::putDisposition(device.faces, device.description.channels,
                                                        asked, answer);
                       });
}

QXNETSDK_API QXBOOL QXNETSDK_FaceRecognitionDelDisposition(int64_t login,
                                                           const FaceDispositionDelRequest* request,
                                                           FaceDispositionReply* reply,
                                                           int32_t waitMs) {
    return requestCall("QXNETSDK_FaceRecognitionDelDisposition", login, request, reply, waitMs,
                       [](qxsim::Device& device, const auto& asked, auto& answer) {
                           return qxsim::deleteDisposition(device.faces, asked, answer);
                       });
}

QXNETSDK_API QXBOOL QXNETSDK_OperateFaceRecognitionDB(int64_t login,
                                                      const FacePersonRequest* request,
                                                      FacePersonReply* reply, int32_t waitMs) {
    Call call("QXNETSDK_OperateFaceRecognitionDB",
              {login, addressOf(request), addressOf(reply), waitMs});
    keepPersonRequest(call, request);
    bool refused = false;
    const QXBOOL result = onDevice(call, login, request && reply, [&](qxsim::Device& device) {
        return qxsim::operatePerson(device.faces, *request, *reply, refused);
    });
    // The call went through, but the library says why the device did not take the person.
    if (refused) qxsim::setLastError(QXNETSDK_ERROR_PARAMETER);
    return result;
}

}  // extern "C"
