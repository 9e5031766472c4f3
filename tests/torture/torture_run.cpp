#include "torture_run.h"

#include <algorithm>

#include "qxsim.h"

namespace keldan::test::torture {

namespace {

// Disconnect notices have no user value: one process-wide flag closes them.
std::atomic<bool> disconnectsClosed{false};
std::atomic<int> lateDisconnects{0};

constexpr uint64_t kEveryKind = ~uint64_t{0};

uint64_t kindBit(int64_t kind) {
    return uint64_t{1} << (kind >= 0 && kind < 63 ? kind : 63);
}

}  // namespace

bool nonNegative(int64_t result) {
    return result >= 0;
}

Run::Run() {
    disconnectsClosed = false;
    lateDisconnects = 0;
    DisconnectRecorder::clear();
    DisconnectRecorder::setAction([](const DisconnectNotice&) {
        if (disconnectsClosed) ++lateDisconnects;
    });
}

Run::~Run() {
    DisconnectRecorder::clear();
}

int64_t Run::run(Step step, const std::function<int64_t()>& exported, bool (*success)(int64_t)) {
    step.firstCall = QXSIM_TortureCallCount();
    step.result = exported();
    step.endCall = QXSIM_TortureCallCount();
    step.succeeded = success(step.result);
    steps_.push_back(std::move(step));
    return steps_.back().result;
}

int64_t Run::init() {
    // SDK_Init registers the library's callbacks without looking at the results.
    return call("SDK_Init",
                {"QXNETSDK_SetDVRMessCallBack", "QXNETSDK_SetDVRMessCallBackEx1",
                 "QXNETSDK_SetSnapRevCallBack"},
                [] { return SDK_Init(&DisconnectRecorder::onDisconnect, 0); });
}

int64_t Run::call(const char* name, std::initializer_list<const char*> absorbs,
                  const std::function<int64_t()>& exported, bool (*success)(int64_t)) {
    Step step;
    step.name = name;
    step.absorbs.assign(absorbs.begin(), absorbs.end());
    return run(std::move(step), exported, success);
}

int64_t Run::callNeedingOne(const char* name, std::initializer_list<const char*> needed,
                            const std::function<int64_t()>& exported, bool (*success)(int64_t)) {
    Step step;
    step.name = name;
    step.absorbs = {"*"};
    step.needsOneOf.assign(needed.begin(), needed.end());
    return run(std::move(step), exported, success);
}

int64_t Run::callNeedingLast(const char* name, const char* function,
                             const std::function<int64_t()>& exported, bool (*success)(int64_t)) {
    Step step;
    step.name = name;
    step.absorbs = {"*"};
    step.needsLast = function;
    return run(std::move(step), exported, success);
}

void Run::callAbsorbingAll(const char* name, const std::function<void()>& exported) {
    Step step;
    step.name = name;
    step.absorbs = {"*"};
    step.checked = false;
    run(
        std::move(step),
        [&] {
            exported();
            return int64_t{0};
        },
        &nonNegative);
}

HostRecorder& Run::host(const std::string& job) {
    auto& channel = hosts_[job];
    if (!channel) {
        channel = std::make_unique<HostChannel>();
        HostChannel* self = channel.get();
        self->recorder.setAction([self](const HostCall& call) {
            if ((self->closedKinds.load() & kindBit(call.kind)) == 0) return;
            self->lastLateKind = call.kind;
            ++self->late;
        });
    }
    return channel->recorder;
}

HostRecorder& Run::messages(const std::string& name) {
    if (std::find(messageRecorders_.begin(), messageRecorders_.end(), name) ==
        messageRecorders_.end())
        messageRecorders_.push_back(name);
    return host(name);
}

void Run::loggedOut(const std::function<void()>& poke) {
    for (const std::string& name : messageRecorders_)
        stopped(name);
    disconnectsClosed = true;
    if (poke) poke();
}

void Run::stopped(const std::string& job, const std::function<void()>& poke,
                  std::initializer_list<int64_t> kinds) {
    host(job);
    uint64_t closed = kinds.size() == 0 ? kEveryKind : 0;
    for (int64_t kind : kinds)
        closed |= kindBit(kind);
    hosts_[job]->closedKinds |= closed;
    if (poke) poke();
}

void Run::closeAll() {
    for (auto& [job, channel] : hosts_)
        channel->closedKinds = kEveryKind;
    disconnectsClosed = true;
}

std::vector<std::string> Run::lateDeliveries() const {
    std::vector<std::string> late;
    for (const auto& [job, channel] : hosts_) {
        if (channel->late > 0)
            late.push_back(job + " kind " + std::to_string(channel->lastLateKind));
    }
    if (lateDisconnects > 0) late.emplace_back("disconnect notice");
    return late;
}

}  // namespace keldan::test::torture
