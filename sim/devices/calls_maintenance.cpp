// Upgrades, reboot, system reset and password changes.
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/devices/upgrade_job.h"
#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;
using qxsim::textOfField;

namespace {

// The size of a readable file, or nothing.
std::optional<uint32_t> fileSizeOf(const std::string& path) {
    // Opening with ate puts the position at the end, so tellg gives the length without a byte
    // being read. A path that cannot be opened yields nothing.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    // tellg returns -1 on failure. The sign is tested while the value is still signed, because as
    // uint32_t a -1 would read as 4294967295.
    const auto size = static_cast<int64_t>(file.tellg());
    return size < 0 ? std::nullopt : std::optional<uint32_t>(static_cast<uint32_t>(size));
}

// The library's thread reports the lost connections of a rebooting device, one by one, and the
// device is back once they are all told.
void rebootOnLibraryThread(int64_t device) {
    qxsim::Simulator& sim = simulator();
    // Each entry owns a copy of the login's peer, so the text handed to the callback stays valid
    // after the lock is released, even if the session is closed meanwhile.
    std::vector<std::pair<int64_t, std::pair<std::string, int32_t>>> dropped;
    qxsim::Registered<QXNETSDK_DISCONNECT_CALLBACK> callback;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        for (auto& [login, session] : sim.sessions) {
            if (session.device != device) continue;
            session.connected = false;
            dropped.emplace_back(login, sim.peerOf(login));
        }
        // The registration is copied under the same lock, so all notices of this reboot go to one
        // callback even if another is registered while they are being told.
        callback = sim.callbacks.disconnect;
    }
    // The lock must be free here: a callback may call the library again, and those functions take
    // the same non-recursive mutex. Without a callback the sessions still go down and come back.
    for (const auto& [login, peer] : dropped) {
        if (callback.function)
            callback.function(login, peer.first.c_str(), peer.second, callback.user);
    }
    std::lock_guard<std::mutex> guard(sim.lock);
    // Only the sessions dropped above come back. Each is looked up again by its login, because it
    // may have been closed while the lock was free, and then it is skipped.
    for (const auto& [login, peer] : dropped) {
        if (qxsim::Session* session = sim.session(login)) session->connected = true;
    }
}

}  // namespace

extern "C" {

QXNETSDK_API int64_t QXNETSDK_StartUpgradeEx(int64_t login, uint32_t type, const char* path,
                                             QXNETSDK_UPGRADE_CALLBACK callback, uint64_t user) {
    Call call("QXNETSDK_StartUpgradeEx",
              {login, type, qxsim::addressOf(callback), static_cast<int64_t>(user)}, {path});
    // A scripted result is returned before the login or any other argument is checked. The other
    // calls here keep the same order.
    if (call.scripted()) return call.scriptedResult();
    qxsim::UpgradeJob::Request request;
    request.login = login;
    request.callback = {callback, user};
    int64_t device = 0;
    {
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        if (const uint32_t error = qxsim::loginError(sim, login)) return call.fail(error);
        if (type != QXNETSDK_UPGRADE_FIRMWARE) return call.fail(QXNETSDK_ERROR_NOT_SUPPORTED);
        // strnlen bounds the scan, so a path without a terminator within
        // QXNETSDK_UPGRADE_PATH_SIZE bytes is refused. The longest accepted path is one byte
        // shorter than that.
        if (!path || strnlen(path, QXNETSDK_UPGRADE_PATH_SIZE) == QXNETSDK_UPGRADE_PATH_SIZE)
            return call.fail(QXNETSDK_ERROR_PARAMETER);
        // The pointer is used without a test because loginError has just accepted this login and
        // the lock has been held since.
        const qxsim::Device& found = *sim.deviceOfLogin(login);
        device = found.id;
        // The settings are copied at the start, so a later QXSIM_SetUpgradeSettings affects only
        // upgrades started after it.
        request.settings = found.upkeep.upgrade;
    }
    // Only now is the path known to be non-null and terminated. The file is looked at after the
    // lock is released, so a slow disk does not hold up other calls.
    request.path = path;
    const auto size = fileSizeOf(request.path);
    if (!size) return call.fail(QXNETSDK_ERROR_FILE);
    request.fileSize = *size;
    const int64_t handle = qxsim::newHandle();
    auto job = std::make_shared<qxsim::UpgradeJob>(handle, device, std::move(request));
    job->start();
    if (!qxsim::fileJob(job)) return call.fail(QXNETSDK_ERROR_NOT_INITIALISED);
    return call.succeed(handle);
}

QXNETSDK_API int32_t QXNETSDK_SendUpgrade(int64_t upgrade) {
    Call call("QXNETSDK_SendUpgrade", {upgrade});
    if (call.scripted()) return qxsim::scriptedResult<int32_t>(call);
    auto job = qxsim::findJobAs<qxsim::UpgradeJob>(upgrade, qxsim::Job::Kind::upgrade);
    if (!job) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    if (!job->beginSending()) return failed(call, QXNETSDK_ERROR_PARAMETER);
    // Success is QXNETSDK_UPGRADE_SEND_STARTED and not a plain true, hence the int32_t result. It
    // says that sending began, not that it finished.
    return succeeded<int32_t>(call, QXNETSDK_UPGRADE_SEND_STARTED);
}

QXNETSDK_API QXBOOL QXNETSDK_StopUpgrade(int64_t upgrade) {
    Call call("QXNETSDK_StopUpgrade", {upgrade});
    if (call.scripted()) return qxsim::scriptedResult(call);
    auto job = qxsim::takeJob(upgrade, qxsim::Job::Kind::upgrade);
    if (!job) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    qxsim::endJob(job);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_RebootDev(int64_t login) {
    Call call("QXNETSDK_RebootDev", {login});
    if (call.scripted()) return qxsim::scriptedResult(call);
    int64_t device = 0;
    {
        qxsim::Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
        qxsim::Device& found = *sim.deviceOfLogin(login);
        ++found.upkeep.counts.reboots;
        device = found.id;
    }
    // The task captures the id and not the reference, which is good only under the lock. It is not
    // waited for, so the call can return before the sessions are dropped and the callback runs.
    qxsim::runOnLibraryThread([device] { rebootOnLibraryThread(device); }, false);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_ResetSystem(int64_t login, const QXNETSDK_RESET_RECORD* request,
                                         QXNETSDK_RESET_RECORD* reply, int32_t waitMs) {
    Call call("QXNETSDK_ResetSystem",
              {login, qxsim::addressOf(request), qxsim::addressOf(reply), waitMs});
    // The request reaches the journal before anything is checked, so scripted and refused calls
    // are recorded too.
    call.keepRecord(request, sizeof(QXNETSDK_RESET_RECORD));
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    // Both records must carry exactly their own structure size. The reply is only checked here,
    // and nothing is written into it.
    if (!request || !reply || request->size != sizeof *request || reply->size != sizeof *reply)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    ++sim.deviceOfLogin(login)->upkeep.counts.resets;
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_OperateUserInfoNew(int64_t login, int32_t operation,
                                                const QXNETSDK_USER_INFO* newUser,
                                                const QXNETSDK_USER_INFO* oldUser, void* reserved,
                                                int32_t waitMs) {
    Call call("QXNETSDK_OperateUserInfoNew",
              {login, operation, qxsim::addressOf(newUser), qxsim::addressOf(oldUser),
               qxsim::addressOf(reserved), waitMs});
    // The journal keeps both records, the new user's first.
    std::vector<uint8_t> both(2 * sizeof(QXNETSDK_USER_INFO), 0);
    // A null record leaves its half zeroed, so the old user's record starts at the same offset
    // whether or not a new one was given.
    if (newUser) std::memcpy(both.data(), newUser, sizeof *newUser);
    if (oldUser) std::memcpy(both.data() + sizeof *newUser, oldUser, sizeof *oldUser);
    call.keepRecord(both.data(), both.size());
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
    if (operation != QXNETSDK_USER_CHANGE_PASSWORD)
        return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    if (!newUser || !oldUser || newUser->size != sizeof *newUser ||
        oldUser->size != sizeof *oldUser)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    qxsim::Device& device = *sim.deviceOfLogin(login);
    QXSIM_DEVICE& account = device.description;
    // The old name is compared before the old password, so a wrong name gives
    // QXNETSDK_ERROR_NO_USER whatever the password is. The new record's name is journalled but
    // neither compared nor stored.
    if (textOfField(oldUser->name) != textOfField(account.userName))
        return failed(call, QXNETSDK_ERROR_NO_USER);
    if (textOfField(oldUser->password) != textOfField(account.password))
        return failed(call, QXNETSDK_ERROR_PASSWORD);
    const std::string_view password = textOfField(newUser->password);
    // The length must stay below the field size, which keeps at least one zero byte behind the
    // password.
    if (password.empty() || password.size() >= sizeof account.password)
        return failed(call, QXNETSDK_ERROR_PARAMETER);
    // The whole field is cleared first because memcpy writes only the new characters. Otherwise
    // changing "abcdef" to "xyz" would leave "xyzdef".
    std::memset(account.password, 0, sizeof account.password);
    std::memcpy(account.password, password.data(), password.size());
    ++device.upkeep.counts.passwordChanges;
    return succeeded(call);
}

}  // extern "C"
