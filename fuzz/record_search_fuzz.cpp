// A device's answer to a record search: any recording files (each of any bytes, times
// included), any count it reports, any capacity the host gives. The host gets at most its
// capacity of files, the rest of its array untouched, each file as fillRecordFileInfo makes
// it; and a search with a smaller capacity gets the same first files (a cut of the answer reads
// as the whole would).
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "keldan.h"
#include "media/record_files.h"
#include "stand_in_harness.h"

namespace {

using keldan::fuzz::check;
using keldan::fuzz::FuzzInput;
using keldan::fuzz::kUntouched;
using keldan::fuzz::untouched;

std::vector<SDK_RECORD_FILE_INFO> search(int64_t login, int64_t capacity, int64_t& count,
                                         int64_t& result) {
    const SDK_TIME from{56, 0, 0, 0, 0, 0, 0};
    const SDK_TIME to{56, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
    std::vector<SDK_RECORD_FILE_INFO> files(static_cast<size_t>(std::max<int64_t>(capacity, 1)));
    std::memset(files.data(), kUntouched, files.size() * sizeof(SDK_RECORD_FILE_INFO));
    count = -7;
    result = SDK_QueryRecordFile(login, 0, 0, 0, &from, &to, capacity, files.data(), &count, 1000,
                                 0, 0, "");
    return files;
}

std::array<uint32_t, 6> fieldsOf(const QXNETSDK_TIME& time) {
    return {time.year, time.month, time.day, time.hour, time.minute, time.second};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::beginInput();
    FuzzInput input(data, size);
    const keldan::fuzz::StandInDevice& camera = keldan::fuzz::camera();
    const uint8_t countChoice = input.u8();
    const uint8_t capacityChoice = input.u8();
    const int64_t capacity = capacityChoice >= 0xF8 ? -static_cast<int64_t>(capacityChoice & 7)
                                                    : 1 + capacityChoice % 72;
    const int64_t smaller = 1 + input.u8() % std::max<int64_t>(capacity, 1);
    std::vector<QXNETSDK_RECORD_FILE> files(input.u8() % 80);
    for (QXNETSDK_RECORD_FILE& file : files) {
        std::memset(&file, 0, sizeof file);
        // The times first (they order the answer), then patches anywhere in the record.
        const std::vector<uint8_t> times = input.bytes(input.u8() % 49);
        keldan::fuzz::copyInto(&file.start, 48, times);
        for (uint8_t patches = input.u8() % 6; patches > 0; --patches)
            keldan::fuzz::patchRecord({reinterpret_cast<uint8_t*>(&file), sizeof file}, input);
    }
    const int32_t reported = countChoice < 0xE0 ? -1 : input.i32();
    check(QXSIM_SetRecordings(camera.device, 0, files.data(), static_cast<uint32_t>(files.size())));
    QXSIM_SetReportedRecordCount(camera.device, reported);

    int64_t count = 0;
    int64_t result = 0;
    const std::vector<SDK_RECORD_FILE_INFO> found = search(camera.login, capacity, count, result);
    if (capacity < 1) {
        check(result == SDK_E_INVALID_ARGUMENT && count == -7 &&
              untouched(&found[0], sizeof found[0]));
        return 0;
    }
    check(result == SDK_OK);
    const int64_t told = reported == -1 ? static_cast<int64_t>(files.size()) : reported;
    check(count == std::clamp<int64_t>(told, 0, capacity));
    // The device answers in the order of the start times.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return fieldsOf(a.start) < fieldsOf(b.start);
    });
    for (int64_t i = 0; i < capacity; ++i) {
        const SDK_RECORD_FILE_INFO& file = found[static_cast<size_t>(i)];
        if (i >= count) {
            check(untouched(&file, sizeof file));
            continue;
        }
        SDK_RECORD_FILE_INFO expected = file;
        keldan::media::fillRecordFileInfo(expected, i < static_cast<int64_t>(files.size())
                                                        ? files[static_cast<size_t>(i)]
                                                        : QXNETSDK_RECORD_FILE{});
        check(std::memcmp(&expected, &file, sizeof file) == 0 && file.size == 520 &&
              memchr(file.fileId, 0, sizeof file.fileId));
    }

    int64_t cutCount = 0;
    const std::vector<SDK_RECORD_FILE_INFO> cut = search(camera.login, smaller, cutCount, result);
    check(result == SDK_OK && cutCount == std::min(count, smaller));
    check(std::memcmp(cut.data(), found.data(),
                      static_cast<size_t>(cutCount) * sizeof(SDK_RECORD_FILE_INFO)) == 0);
    return 0;
}
