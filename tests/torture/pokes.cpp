/*
 * Makes the simulator deliver again through handles it gave out earlier. One function does this
 * for a single login; the other walks the call journal, picks the delivery by the name of the
 * function that returned the handle, and passes logins to the first.
 */
#include "pokes.h"

#include <string_view>

#include "qxsim.h"

namespace keldan::test::torture {

namespace {

constexpr uint8_t kBytes[16] = {0, 0, 1, 0xBA};

}  // namespace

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
    // The size is read once, so calls that get journalled during the walk are not walked too.
    const int32_t size = QXSIM_JournalSize();
    for (int32_t i = 0; i < size; ++i) {
        QXSIM_CALL call;
        // A result of zero or less is no handle to deliver through.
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
            // A subscription is reached by the login and channel arguments of its call, not by its
            // result.
            QXSIM_RaiseTwoPictureEvent(call.args[0], static_cast<int32_t>(call.args[1]), 1, 1, 0,
                                       1);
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
