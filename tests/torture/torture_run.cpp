#include "torture_run.h"

#include "qxsim.h"

namespace keldan::test::torture {

namespace {

// Disconnect notices have no user value: one process-wide flag closes them.
std::atomic<bool> disconnectsClosed{false};
std::atomic<int> lateDisconnects{0};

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

int64_t Run::call(const char* name, std::initializer_list<const char*> absorbs,
                  const std::function<int64_t()>& exported, bool (*success)(int64_t)) {
    Step step;
    step.name = name;
    step.absorbs.assign(absorbs.begin(), absorbs.end());
    step.absorbs.emplace_back("QXNETSDK_GetLastError");
    step.firstCall = QXSIM_TortureCallCount();
    step.result = exported();
    step.endCall = QXSIM_TortureCallCount();
    step.succeeded = success(step.result);
    steps_.push_back(std::move(step));
    return steps_.back().result;
}

void Run::callAbsorbingAll(const char* name, const std::function<void()>& exported) {
    Step step;
    step.name = name;
    step.firstCall = QXSIM_TortureCallCount();
    exported();
    step.endCall = QXSIM_TortureCallCount();
    step.absorbsAll = true;
    steps_.push_back(std::move(step));
}

HostRecorder& Run::host(const std::string& job) {
    auto& channel = hosts_[job];
    if (!channel) {
        channel = std::make_unique<HostChannel>();
        HostChannel* self = channel.get();
        self->recorder.setAction([self](const HostCall& call) {
            if (!self->closed) return;
            self->lastLateKind = call.kind;
            ++self->late;
        });
    }
    return channel->recorder;
}

void Run::stopped(const std::string& job, const std::function<void()>& poke) {
    host(job);
    hosts_[job]->closed = true;
    if (poke) poke();
}

void Run::closeAll() {
    for (auto& [job, channel] : hosts_)
        channel->closed = true;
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
