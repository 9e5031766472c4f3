// The login reply, every byte of it: any serial text (all 48 bytes, NUL or not), any counts and
// type. The host's device record must carry them as the reply gave them, the serial cut to its
// field; then the channel states, which read the counts and type the login kept.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "keldan.h"
#include "stand_in_harness.h"

using keldan::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::beginInput();
    keldan::fuzz::FuzzInput input(data, size);
    const keldan::fuzz::StandInDevice& recorder = keldan::fuzz::recorder();
    const bool withRecord = input.flag();
    QXNETSDK_LOGIN_REPLY given{};
    keldan::fuzz::copyInto(&given, sizeof given, input.bytes(sizeof given));
    check(QXSIM_SetLoginReply(recorder.device, &given));

    SDK_LOGIN_INFO info{};
    info.port = recorder.description.port;
    std::memcpy(info.address, recorder.description.address, sizeof recorder.description.address);
    std::memcpy(info.userName, recorder.description.userName, sizeof recorder.description.userName);
    std::memcpy(info.password, recorder.description.password, sizeof recorder.description.password);
    SDK_LOGIN_DEVICE reply;
    std::memset(&reply, keldan::fuzz::kUntouched, sizeof reply);
    const int64_t login = SDK_Login(77, &info, withRecord ? &reply : nullptr);
    check(login > 0);
    if (withRecord) {
        const std::string sent(given.serial, strnlen(given.serial, sizeof given.serial));
        check(std::string(reply.serial) == sent.substr(0, sizeof reply.serial - 1));
        check(reply.alarmInputs == given.alarmInputs && reply.secondCount == given.secondCount &&
              reply.thirdCount == given.thirdCount && reply.deviceType == given.deviceType &&
              reply.channels == given.channels && reply.reserved == 0);
    }
    auto states = keldan::fuzz::untouchedRecord<SDK_NET_CHN_STATE>();
    if (SDK_GetNetChnState(login, states.get()) == SDK_OK) {
        check(states->count == given.channels);
        keldan::fuzz::readWhole(states.get(), sizeof *states);
    }
    check(SDK_Logout(login) == SDK_OK);
    check(QXSIM_SetLoginReply(recorder.device, nullptr));
    return 0;
}
