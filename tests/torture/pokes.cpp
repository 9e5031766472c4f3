#include "pokes.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "qxsim.h"

namespace keldan::test::torture {

namespace {

constexpr uint8_t kBytes[16] = {0, 0, 1, 0xBA};

// A library argument the journal kept, as the callback it was.
template <class Callback>
Callback callbackOf(int64_t argument) {
    return reinterpret_cast<Callback>(static_cast<intptr_t>(argument));
}

// The journal's call of `function` that opened `handle`.
bool openingCall(const char* function, int64_t handle, QXSIM_CALL& call) {
    for (int32_t i = 0;; ++i) {
        const int32_t index = QXSIM_JournalFind(function, i);
        if (index < 0) return false;
        if (QXSIM_JournalEntry(index, &call) && call.result == handle) return true;
    }
}

// An answer of a device that no search found before.
void lateAnswer(QXNETSDK_SEARCH_CALLBACK callback, uint64_t user) {
    if (!callback) return;
    QXNETSDK_SEARCH_DEVICE answer{};
    answer.kind = QXNETSDK_SEARCH_KIND_DEVICE;
    std::snprintf(answer.address, sizeof answer.address, "10.99.0.1");
    std::snprintf(answer.deviceKey, sizeof answer.deviceKey, "00:1f:99:00:00:01");
    callback(&answer, user);
}

}  // namespace

void lateUpgradeReport(int64_t upgrade) {
    QXSIM_CALL call;
    if (!openingCall("QXNETSDK_StartUpgradeEx", upgrade, call)) return;
    if (const auto callback = callbackOf<QXNETSDK_UPGRADE_CALLBACK>(call.args[2]))
        callback(call.args[0], upgrade, QXNETSDK_UPGRADE_WRITING, 70,
                 static_cast<uint64_t>(call.args[3]));
}

void lateSearchAnswer(int64_t search) {
    QXSIM_CALL call;
    if (openingCall("QXNETSDK_StartSearchDevices", search, call))
        lateAnswer(callbackOf<QXNETSDK_SEARCH_CALLBACK>(call.args[0]),
                   static_cast<uint64_t>(call.args[1]));
}

void pokeLogin(int64_t login) {
    static const uint8_t kStates[16] = {1, 1};
    QXSIM_MESSAGE message{};
    message.states = kStates;
    message.stateCount = sizeof kStates;
    QXSIM_RaiseDeviceMessage(login, 0x2101, &message, 1);
    QXSIM_RaiseSnapshot(login, 1, 0, kBytes, sizeof kBytes, 1);
    QXSIM_DropConnection(login, 1);
}

void pokeEverything() {
    const int32_t size = QXSIM_JournalSize();
    for (int32_t i = 0; i < size; ++i) {
        QXSIM_CALL call;
        if (!QXSIM_JournalEntry(i, &call) || call.result <= 0) continue;
        const std::string_view function = call.function;
        const int64_t handle = call.result;
        if (function == "QXNETSDK_RealPlayEx") {
            QXSIM_PushLiveData(handle, 0, kBytes, sizeof kBytes, 1);
        } else if (function == "QXNETSDK_PlayBackByTimeEx" ||
                   function.starts_with("QXNETSDK_DownloadBy")) {
            QXSIM_StepJob(handle, 1, 1);
        } else if (function == "QXNETSDK_StartTalkEx") {
            QXSIM_TalkFromDevice(handle, kBytes, sizeof kBytes, 1, 1);
        } else if (function == "QXNETSDK_RealLoadPictureEx") {
            QXSIM_RaiseTwoPictureEvent(call.args[0], static_cast<int32_t>(call.args[1]), 1, 1, 0,
                                       1);
        } else if (function == "QXNETSDK_StartUpgradeEx") {
            QXSIM_ReportUpgrade(handle, QXNETSDK_UPGRADE_SENDING, 50, 1);
            lateUpgradeReport(handle);
        } else if (function == "QXNETSDK_StartSearchDevices") {
            QXSIM_RepeatSearch(handle, 1);
            lateSearchAnswer(handle);
        } else if (function == "QXNETSDK_SearchDevicesByIPs") {
            lateAnswer(callbackOf<QXNETSDK_SEARCH_CALLBACK>(call.args[0]),
                       static_cast<uint64_t>(call.args[1]));
        } else if (function == "QXNETSDK_LoginEx") {
            pokeLogin(handle);
        } else if (function == "QXNETSDK_ListenServer") {
            const int64_t connection = QXSIM_Dial("127.0.0.1", QXSIM_ListenPort(handle));
            if (connection > 0) {
                QXSIM_SendRegistration(connection, QXNETSDK_REGISTER, "LATE-CALLER");
                QXSIM_HangUp(connection);
            }
        }
    }
}

}  // namespace keldan::test::torture
