// A recorder's report of the devices attached to it: any count it announces, any number of
// records it sends (each of any bytes), and the web port of one of them. The host's list gets
// the announced count and one entry per record within it and the list's room; entries past
// them keep what the host had there.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "keldan.h"
#include "stand_in_harness.h"

namespace {

using keldan::fuzz::check;
using keldan::fuzz::FuzzInput;
using keldan::fuzz::kUntouched;
using keldan::fuzz::untouched;

void remoteDevices(FuzzInput& input) {
    const keldan::fuzz::StandInDevice& recorder = keldan::fuzz::recorder();
    const int32_t reported = input.i32();
    const size_t stored = input.u8() % 140;
    std::vector<QXNETSDK_REMOTE_DEVICE> records(stored);
    for (QXNETSDK_REMOTE_DEVICE& record : records) {
        std::memset(&record, 0, sizeof record);
        // Raw bytes for the record's start, then patches anywhere in it.
        const std::vector<uint8_t> raw = input.bytes(input.u8());
        keldan::fuzz::copyInto(&record, sizeof record, raw);
        for (uint8_t patches = input.u8() % 4; patches > 0; --patches)
            keldan::fuzz::patchRecord({reinterpret_cast<uint8_t*>(&record), sizeof record}, input);
    }
    check(QXSIM_SetRemoteDevices(recorder.device, records.data(),
                                 static_cast<uint32_t>(records.size()), reported));
    auto list = keldan::fuzz::untouchedRecord<SDK_REMOTE_DEVICE_LIST>();
    check(SDK_SVR_GetRemoteDeviceInfo(recorder.login, 0, list.get()) == SDK_OK);
    check(list->count == static_cast<uint32_t>(reported));
    const size_t filled = reported < 0 ? 0 : std::min<size_t>(reported, SDK_MAX_REMOTE_DEVICES);
    for (size_t i = filled; i < SDK_MAX_REMOTE_DEVICES; ++i)
        check(untouched(&list->devices[i], sizeof list->devices[i]));
    for (size_t i = 0; i < filled; ++i) {
        const SDK_REMOTE_DEVICE& entry = list->devices[i];
        check(memchr(entry.address, 0, sizeof entry.address) &&
              memchr(entry.name, 0, sizeof entry.name) &&
              memchr(entry.serial, 0, sizeof entry.serial));
    }
    keldan::fuzz::readWhole(list.get(), sizeof *list);
}

void webPort(FuzzInput& input) {
    const keldan::fuzz::StandInDevice& recorder = keldan::fuzz::recorder();
    const std::vector<uint8_t> bytes = input.bytes(input.u8() % 72);
    const std::string address(bytes.begin(), bytes.end());
    const uint32_t port = input.u32();
    const uint32_t enabled = input.u32();
    check(QXSIM_SetRemoteWebPort(recorder.device, address.c_str(), port, enabled));
    uint32_t answeredPort = 0;
    uint8_t answeredEnabled = kUntouched;
    // The device knows the address as the request's 48-byte field carries it.
    const int64_t result = SDK_SVR_GetRemoteDeviceWebPort(recorder.login, 0, address.c_str(),
                                                          &answeredPort, &answeredEnabled);
    if (result == SDK_OK) check(answeredEnabled == 0 || answeredEnabled == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::beginInput();
    FuzzInput input(data, size);
    if (input.flag())
        webPort(input);
    else
        remoteDevices(input);
    return 0;
}
