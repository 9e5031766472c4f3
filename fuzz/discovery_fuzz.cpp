// What the library hands over on its threads for discovery and maintenance: devices' answers
// to the broadcast search and to the search of addresses (any kind, every text of any bytes or
// filling its field without a NUL, any numbers, for the search's own user value or another),
// and upgrade progress reports (any values, for the upgrade filed or another). The host gets an
// answer of a device, and only of a device, as its record must carry it, once, and only for its
// own search; the discovery cache keeps the answer whole under its device key. A progress
// report reaches the host of its upgrade only, with its tag and values.
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devices/discovery.h"
#include "devices/discovery_cache.h"
#include "devices/upgrade.h"
#include "frame/adapter_context.h"
#include "fuzz_checks.h"
#include "fuzz_harness.h"
#include "fuzz_input.h"

namespace {

using keldan::fuzz::check;
using keldan::fuzz::expectText;
using keldan::fuzz::FuzzInput;

constexpr int64_t kSearchKey = 9001;
constexpr uint64_t kSearchUser = 0x5EA4C4;
constexpr uint64_t kAddressUser = 0xADD4E55;
constexpr int64_t kUpgrade = 8123;
constexpr uint64_t kUpgradeUser = 0x0B6ADE;
constexpr int64_t kUpgradeTag = -42;

// What the host's callbacks got, in order.
struct Delivered {
    int64_t key = 0;
    uint64_t user = 0;
    std::vector<uint8_t> record;
};
std::vector<Delivered> delivered;

void keep(int64_t key, uint64_t user, const void* record, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(record);
    delivered.push_back({key, user, std::vector<uint8_t>(bytes, bytes + size)});
}

void onBroadcast(int64_t key, void* device, uint64_t user) {
    keep(key, user, device, sizeof(SDK_BROADCAST_DEVICE_INFO));
}

void onAddress(void* device, uint64_t user) {
    keep(0, user, device, sizeof(SDK_SEARCH_DEVICE_INFO));
}

void onProgress(int64_t kind, void* record, uint64_t user) {
    check(kind == SDK_KIND_UPGRADE_PROGRESS);
    keep(kind, user, record, sizeof(SDK_UPGRADE_PROGRESS));
}

void prepare() {
    static const bool prepared = [] {
        keldan::fuzz::prepare();
        const keldan::frame::ContextRef context = keldan::frame::acquireContext();
        auto search = std::make_shared<keldan::frame::ORBA_SEARCH_DEVICE>();
        search->callback = &onBroadcast;
        search->user = kSearchUser;
        context->searches.insert(kSearchKey, std::move(search));
        context->addressSearch.set(&onAddress, kAddressUser);
        auto upgrade = std::make_shared<keldan::frame::ORBA_UPGRADECB>();
        upgrade->progressCallback = &onProgress;
        upgrade->user = kUpgradeUser;
        upgrade->tag = kUpgradeTag;
        context->upgrades.insert(kUpgrade, std::move(upgrade));
        return true;
    }();
    (void)prepared;
}

// ---- Answers ---------------------------------------------------------------------------------

struct TextField {
    size_t offset;
    size_t width;
};

// The texts of an answer: address, the two network texts, device key, device type, serial,
// description and version.
constexpr std::array<TextField, 8> kAnswerTexts{{
    {4, 64},
    {72, 64},
    {136, 64},
    {200, 40},
    {240, 32},
    {364, 48},
    {412, 128},
    {540, 224},
}};

constexpr std::array<const char*, 6> kDeviceTypes{"ITC", "Matrix", "IPC", "NVR", "ITCX", "Matri"};
constexpr std::array<const char*, 3> kDeviceKeys{"00:1f:00:00:00:01", "00:1f:00:00:00:02", ""};

std::unique_ptr<QXNETSDK_SEARCH_DEVICE> answerOf(FuzzInput& input) {
    auto answer = std::make_unique<QXNETSDK_SEARCH_DEVICE>();
    const uint8_t shape = input.u8();
    answer->kind = (shape & 7) != 0 ? QXNETSDK_SEARCH_KIND_DEVICE : input.i32();
    auto* bytes = reinterpret_cast<uint8_t*>(answer.get());
    const uint8_t texts = input.u8();
    for (size_t t = 0; t < kAnswerTexts.size(); ++t) {
        if (texts & (1u << t))
            keldan::fuzz::fillText(bytes + kAnswerTexts[t].offset, kAnswerTexts[t].width, input);
    }
    // Types the host's words translate, and keys that come again.
    if (shape & 0x08) {
        const char* type = input.pick(kDeviceTypes);
        std::memcpy(answer->deviceType, type, std::strlen(type));
    }
    if (shape & 0x10) {
        const char* key = input.pick(kDeviceKeys);
        std::memset(answer->deviceKey, 0, sizeof answer->deviceKey);
        std::memcpy(answer->deviceKey, key, std::strlen(key));
    }
    if (shape & 0x20) {
        answer->port = input.u32();
        answer->flag = input.u8();
        answer->initialised = input.u8();
        answer->initMode = input.u8();
    }
    for (uint8_t patches = (shape >> 6); patches > 0; --patches)
        keldan::fuzz::patchRecord({bytes, sizeof *answer}, input);
    return answer;
}

void expectAnswerText(const uint8_t* answer, size_t offset, size_t width, char* field,
                      size_t size) {
    expectText(field, size, reinterpret_cast<const char*>(answer + offset), width);
}

// The host's record of a device's answer, built from the offsets the host and the library give.
SDK_SEARCH_DEVICE_INFO expectedDevice(const QXNETSDK_SEARCH_DEVICE& answer) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&answer);
    SDK_SEARCH_DEVICE_INFO device{};
    device.kind = answer.kind;
    expectAnswerText(bytes, 4, 64, device.address, sizeof device.address);
    device.port = answer.port;
    expectAnswerText(bytes, 72, 64, device.secondNetText, sizeof device.secondNetText);
    expectAnswerText(bytes, 136, 64, device.thirdNetText, sizeof device.thirdNetText);
    expectAnswerText(bytes, 200, 40, device.deviceKey, sizeof device.deviceKey);
    const std::string_view type(answer.deviceType, strnlen(answer.deviceType, 32));
    const char* hostType = type == "ITC" ? "Traffic" : type == "Matrix" ? "NVD" : nullptr;
    if (hostType)
        expectText(device.deviceType, sizeof device.deviceType, hostType, std::strlen(hostType));
    else
        expectAnswerText(bytes, 240, 32, device.deviceType, sizeof device.deviceType);
    device.flag = answer.flag;
    expectAnswerText(bytes, 364, 48, device.serial, sizeof device.serial);
    expectAnswerText(bytes, 412, 128, device.description, sizeof device.description);
    expectAnswerText(bytes, 540, 224, device.version, sizeof device.version);
    expectText(device.manufacturer, sizeof device.manufacturer, "MIRAX", 5);
    device.initialised = answer.initialised;
    device.initMode = answer.initMode;
    return device;
}

bool cached(const std::string& key, QXNETSDK_SEARCH_DEVICE& answer) {
    return keldan::devices::discoveryCache().find(key, answer);
}

void answer(FuzzInput& input, bool broadcast) {
    const uint8_t userChoice = input.u8();
    const uint64_t own = broadcast ? static_cast<uint64_t>(kSearchKey) : kAddressUser;
    const uint64_t user = userChoice < 0xE0 ? own : input.u32();
    const std::unique_ptr<QXNETSDK_SEARCH_DEVICE> given = answerOf(input);
    const std::string key(given->deviceKey, strnlen(given->deviceKey, sizeof given->deviceKey));
    auto before = std::make_unique<QXNETSDK_SEARCH_DEVICE>();
    const bool wasCached = cached(key, *before);

    delivered.clear();
    if (broadcast)
        keldan::devices::OnBroadcastAnswer(given.get(), user);
    else
        keldan::devices::OnAddressAnswer(given.get(), user);

    auto after = std::make_unique<QXNETSDK_SEARCH_DEVICE>();
    const bool isCached = cached(key, *after);
    if (given->kind != QXNETSDK_SEARCH_KIND_DEVICE) {
        // Not a device: nothing reaches the host or the cache.
        check(delivered.empty() && isCached == wasCached);
        if (wasCached) check(std::memcmp(before.get(), after.get(), sizeof *after) == 0);
        return;
    }
    check(isCached && std::memcmp(given.get(), after.get(), sizeof *after) == 0);
    if (user != own) {
        check(delivered.empty());
        return;
    }
    check(delivered.size() == 1);
    const Delivered& got = delivered[0];
    const SDK_SEARCH_DEVICE_INFO device = expectedDevice(*given);
    if (broadcast) {
        SDK_BROADCAST_DEVICE_INFO record{};
        record.device = device;
        expectText(record.localAddress, sizeof record.localAddress, "0.0.0.0", 7);
        check(got.key == kSearchKey && got.user == kSearchUser &&
              std::memcmp(got.record.data(), &record, sizeof record) == 0);
    } else {
        check(got.user == kAddressUser &&
              std::memcmp(got.record.data(), &device, sizeof device) == 0);
    }
}

// ---- Upgrade progress ------------------------------------------------------------------------

void progress(FuzzInput& input) {
    const uint8_t choice = input.u8();
    const int64_t upgrade = choice < 0xE0 ? kUpgrade : static_cast<int64_t>(input.u32()) - 0x10000;
    const int32_t value1 = input.i32();
    const int32_t value2 = input.i32();
    delivered.clear();
    keldan::devices::OnUpgradeProgress(keldan::fuzz::kLogin, upgrade, value1, value2, input.u32());
    if (upgrade != kUpgrade) {
        check(delivered.empty());
        return;
    }
    check(delivered.size() == 1 && delivered[0].user == kUpgradeUser);
    const SDK_UPGRADE_PROGRESS expected{kUpgradeTag, value1, value2};
    check(std::memcmp(delivered[0].record.data(), &expected, sizeof expected) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    FuzzInput input(data, size);
    for (int reports = 0; !input.empty() && reports < 32; ++reports) {
        switch (input.u8() % 4) {
            case 0:
                answer(input, true);
                break;
            case 1:
                answer(input, false);
                break;
            case 2:
                progress(input);
                break;
            default:
                // No record at all.
                delivered.clear();
                keldan::devices::OnBroadcastAnswer(nullptr, kSearchKey);
                keldan::devices::OnAddressAnswer(nullptr, kAddressUser);
                check(delivered.empty());
                break;
        }
    }
    return 0;
}
