// Device searches, readdressing and first accounts: none needs a login.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/devices/search_job.h"
#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;
using qxsim::textOfField;

namespace {

// Writes at most N - 1 characters after zeroing the field, so it ends in a NUL and nothing of a
// longer old value remains. The text must not be a view of the same field, which is cleared before
// the copy.
template <size_t N>
void setField(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Lock held: the device a record's key names, or null.
qxsim::Device* deviceOfKey(qxsim::Simulator& sim, std::string_view key) {
    for (auto& [id, device] : sim.devices) {
        // An empty key matches no device, even one whose own key is empty. If several devices
        // share a key, the first in the map's order is taken. The pointer should be used under the
        // same hold of the lock.
        if (!key.empty() && qxsim::deviceKeyOf(device) == key) return &device;
    }
    return nullptr;
}

// Starts a search's thread and files it; null when the library was cleaned up meanwhile.
std::shared_ptr<qxsim::SearchJob> openSearch(QXNETSDK_SEARCH_CALLBACK callback, uint64_t user) {
    auto job = std::make_shared<qxsim::SearchJob>(
        qxsim::newHandle(), qxsim::Registered<QXNETSDK_SEARCH_CALLBACK>{callback, user});
    job->start();
    // Callers test `initialised` and release the lock before coming here, so a cleanup can slip in
    // between; the answer of fileJob catches that case.
    return qxsim::fileJob(job) ? job : nullptr;
}

// Lock held: what readdressing asks of the device; 0 or the error.
uint32_t readdress(qxsim::Simulator& sim, const QXNETSDK_SEARCH_DEVICE& record) {
    // The checks come before the first change, so a refused request leaves the device as it was.
    qxsim::Device* device = deviceOfKey(sim, textOfField(record.deviceKey));
    if (!device) return QXNETSDK_ERROR_NOT_FOUND;
    QXSIM_DEVICE& description = device->description;
    if (textOfField(record.accountName) != textOfField(description.userName) ||
        textOfField(record.accountPassword) != textOfField(description.password))
        return QXNETSDK_ERROR_PASSWORD;
    const std::string_view address = textOfField(record.address);
    // The address must leave room for its NUL: a field of 16 bytes would take at most 15
    // characters.
    if (address.empty() || address.size() >= sizeof description.address)
        return QXNETSDK_ERROR_PARAMETER;
    // The port stays the same, so a clash means another device at the new address and this
    // device's port. Asking for the address the device already has finds the device itself and
    // passes.
    const qxsim::Device* other = sim.deviceAt(std::string(address), description.port);
    if (other && other != device) return QXNETSDK_ERROR_ADDRESS_IN_USE;
    sim.moveDevice(*device, address);
    device->upkeep.secondNetText = std::string(textOfField(record.secondNetText));
    device->upkeep.thirdNetText = std::string(textOfField(record.thirdNetText));
    // A device may hold a prepared search answer with its own copy of these fields, which has to
    // follow the move.
    if (device->upkeep.answerSet) {
        QXNETSDK_SEARCH_DEVICE& answer = device->upkeep.answer;
        // Must come after moveDevice to pick up the new address. The copy takes the size of the
        // answer's field, so the description's field must not be smaller.
        std::memcpy(answer.address, description.address, sizeof answer.address);
        std::memcpy(answer.secondNetText, record.secondNetText, sizeof answer.secondNetText);
        std::memcpy(answer.thirdNetText, record.thirdNetText, sizeof answer.thirdNetText);
    }
    return 0;
}

// Lock held: what a first account asks of the device; 0 or the error.
uint32_t giveAccount(qxsim::Simulator& sim, const QXNETSDK_INIT_ACCOUNT& account) {
    qxsim::Device* device = deviceOfKey(sim, textOfField(account.deviceKey));
    if (!device) return QXNETSDK_ERROR_NOT_FOUND;
    qxsim::DeviceUpkeep& upkeep = device->upkeep;
    // Tested first, so a device that has its account gives this error whatever mode or password is
    // passed.
    if (upkeep.initialised) return QXNETSDK_ERROR_NOT_SUPPORTED;
    if (account.initMode != upkeep.initMode) return QXNETSDK_ERROR_PARAMETER;
    const std::string_view password = textOfField(account.password);
    if (password.empty() || password.size() >= sizeof device->description.password)
        return QXNETSDK_ERROR_PARAMETER;
    // From here on this is the password that readdress compares with.
    setField(device->description.password, password);
    upkeep.contact = std::string(textOfField(account.contact));
    upkeep.initialised = true;
    // The prepared answer has its own flag, which would otherwise go on showing the device as not
    // initialised.
    if (upkeep.answerSet) upkeep.answer.initialised = 1;
    return 0;
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_SetDeviceSearchParam(const QXNETSDK_SEARCH_PARAM* param) {
    Call call("QXNETSDK_SetDeviceSearchParam", {qxsim::addressOf(param)});
    call.keepRecord(param, sizeof(QXNETSDK_SEARCH_PARAM));
    // A scripted result is returned ahead of the parameter check, so a script also decides calls
    // with a bad or null record.
    if (call.scripted()) return qxsim::scriptedResult(call);
    // Checking is all that happens with the parameters here: beyond the journal, none of them is
    // stored.
    if (!param || param->size != sizeof *param) return failed(call, QXNETSDK_ERROR_PARAMETER);
    return succeeded(call);
}

QXNETSDK_API int64_t QXNETSDK_StartSearchDevices(QXNETSDK_SEARCH_CALLBACK callback, uint64_t user,
                                                 uint32_t reserved) {
    Call call("QXNETSDK_StartSearchDevices",
              {qxsim::addressOf(callback), static_cast<int64_t>(user), reserved});
    // Uses the call's own result instead of qxsim::scriptedResult, because this function returns a
    // 64-bit handle and not a QXBOOL.
    if (call.scripted()) return call.scriptedResult();
    qxsim::Simulator& sim = simulator();
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        // Comes before the callback check, so without initialisation a null callback gives this
        // error too.
        if (!sim.initialised) return call.fail(QXNETSDK_ERROR_NOT_INITIALISED);
    }
    if (!callback) return call.fail(QXNETSDK_ERROR_PARAMETER);
    auto search = openSearch(callback, user);
    if (!search) return call.fail(QXNETSDK_ERROR_NOT_INITIALISED);
    std::vector<QXNETSDK_SEARCH_DEVICE> answers;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        // Collected under the lock into a local list, then handed to the search once the lock is
        // released.
        answers = qxsim::broadcastAnswers(sim);
    }
    search->answer(std::move(answers), false);
    // The search stays open after these answers; the caller ends it by passing this handle to
    // QXNETSDK_StopSearchDevices.
    return call.succeed(search->handle());
}

QXNETSDK_API QXBOOL QXNETSDK_StopSearchDevices(int64_t search) {
    Call call("QXNETSDK_StopSearchDevices", {search});
    if (call.scripted()) return qxsim::scriptedResult(call);
    // The kind is part of the request, so a handle that yields no search job is reported as
    // invalid.
    auto job = qxsim::takeJob(search, qxsim::Job::Kind::search);
    if (!job) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    qxsim::endJob(job);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_SearchDevicesByIPs(const QXNETSDK_SEARCH_ADDRESSES* addresses,
                                                QXNETSDK_SEARCH_CALLBACK callback, uint64_t user,
                                                uint64_t value, uint32_t waitMs) {
    Call call("QXNETSDK_SearchDevicesByIPs",
              {qxsim::addressOf(callback), static_cast<int64_t>(user), static_cast<int64_t>(value),
               waitMs});
    call.keepRecord(addresses, sizeof(QXNETSDK_SEARCH_ADDRESSES));
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        if (!sim.initialised) return failed(call, QXNETSDK_ERROR_NOT_INITIALISED);
    }
    // The null tests come first because the later ones read the record. A count of 0 is accepted
    // and searches for no addresses; the upper bound keeps the loop below inside the array.
    if (!addresses || !callback || addresses->size != sizeof *addresses || addresses->count < 0 ||
        addresses->count > QXNETSDK_MAX_SEARCH_ADDRESSES)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    std::vector<std::string_view> listed;
    for (int32_t i = 0; i < addresses->count; ++i)
        listed.push_back(textOfField(addresses->addresses[i]));
    auto search = openSearch(callback, user);
    if (!search) return failed(call, QXNETSDK_ERROR_NOT_INITIALISED);
    std::vector<QXNETSDK_SEARCH_DEVICE> answers;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        answers = qxsim::addressAnswers(sim, listed);
    }
    search->answer(std::move(answers), false);
    // The caller gets no handle from this function and so could not stop the search; it is told to
    // end by itself once the answers are delivered.
    search->endAfterAnswers();
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_ModifyDevice(const QXNETSDK_SEARCH_DEVICE* device, int32_t waitMs,
                                          int32_t* error, const char* text, void* reserved) {
    Call call("QXNETSDK_ModifyDevice",
              {waitMs, qxsim::addressOf(error), qxsim::addressOf(reserved)}, {text});
    call.keepRecord(device, sizeof(QXNETSDK_SEARCH_DEVICE));
    // Cleared before the scripted check, so a scripted failure leaves 0 here and not an error
    // code.
    if (error) *error = 0;
    if (call.scripted()) return qxsim::scriptedResult(call);
    // The text has to be present, but readdress is not given it. Missing parameters win over a
    // missing initialisation here, the reverse of the searches.
    uint32_t failure = device && text ? 0 : QXNETSDK_ERROR_PARAMETER;
    if (!failure) {
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        failure = sim.initialised ? readdress(sim, *device) : QXNETSDK_ERROR_NOT_INITIALISED;
    }
    if (!failure) return succeeded(call);
    // The same code goes to the caller's variable and to the failed call.
    if (error) *error = static_cast<int32_t>(failure);
    return failed(call, failure);
}

QXNETSDK_API QXBOOL QXNETSDK_InitDevAccount(const QXNETSDK_INIT_ACCOUNT* account,
                                            const QXNETSDK_INIT_DEVICE* device, int32_t waitMs,
                                            uint64_t value) {
    Call call("QXNETSDK_InitDevAccount",
              {qxsim::addressOf(device), waitMs, static_cast<int64_t>(value)});
    // The journal keeps the account record, then the device information.
    std::vector<uint8_t> both(sizeof(QXNETSDK_INIT_ACCOUNT) + sizeof(QXNETSDK_INIT_DEVICE), 0);
    // The buffer has a fixed layout: a null argument leaves its part zero, and the device
    // information starts at the same offset either way.
    if (account) std::memcpy(both.data(), account, sizeof *account);
    if (device) std::memcpy(both.data() + sizeof *account, device, sizeof *device);
    call.keepRecord(both.data(), both.size());
    if (call.scripted()) return qxsim::scriptedResult(call);
    if (!account || !device || account->size != sizeof *account || device->size != 4)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    qxsim::Simulator& sim = simulator();
    // Held until the function returns, so the checks and the changes in giveAccount form one step
    // for other threads.
    std::lock_guard<std::mutex> guard(sim.lock);
    if (!sim.initialised) return failed(call, QXNETSDK_ERROR_NOT_INITIALISED);
    if (const uint32_t failure = giveAccount(sim, *account)) return failed(call, failure);
    return succeeded(call);
}

}  // extern "C"
