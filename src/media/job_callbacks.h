// The host callbacks of playback and download jobs: filed under the host's job identifier
// before the job starts, and the one path by which the library's position and data reports
// reach them. The library hands the job identifier back as the user value of its callbacks.
#pragma once

#include <cstdint>
#include <memory>

#include "frame/adapter_context.h"
#include "frame/host_callback.h"
#include "keldan.h"

namespace keldan::media {

constexpr uint64_t jobUser(int64_t id) {
    return static_cast<uint64_t>(id);
}
constexpr int64_t jobId(uint64_t user) {
    return static_cast<int64_t>(user);
}

// The context's registry of one kind of job: playbacks or downloads.
template <class Holder>
using JobRegistry = frame::Registry<Holder, frame::InsertPolicy::kKeepFirst>;
template <class Holder>
using JobsOfContext = JobRegistry<Holder> frame::AdapterContext::*;

// Files the host's callbacks under the job identifier before the job starts, so that nothing
// the job reports early is lost; an identifier already filed keeps its callbacks. Gives the
// holder back when the job does not start, so that a retry under the same identifier does not
// inherit this attempt's callbacks.
template <class Holder>
class JobRegistration {
  public:
    JobRegistration(JobsOfContext<Holder> jobs, int64_t id, const frame::JobCallbacks& callbacks)
        : jobs_(jobs), id_(id) {
        if (!context_) return;
        filed_ = ((*context_).*jobs_).insert(id, std::make_shared<Holder>(Holder{callbacks, id}));
    }
    explicit operator bool() const { return static_cast<bool>(context_); }

    // The job's result: its handle when it started (> 0), else `failure` with the holder
    // withdrawn.
    int64_t finish(int64_t handle, int64_t failure) {
        if (handle > 0) return handle;
        if (filed_ && context_) ((*context_).*jobs_).eraseAndWait(id_);
        return failure;
    }

  private:
    frame::ContextRef context_ = frame::acquireContext();
    JobsOfContext<Holder> jobs_;
    int64_t id_;
    bool filed_ = false;
};

// Which of a job's two callbacks a report goes to.
struct JobReport {
    SDK_MESSAGE_CALLBACK frame::JobCallbacks::*callback;
    uint64_t frame::JobCallbacks::*user;
};
constexpr JobReport kPositionReport{&frame::JobCallbacks::positionCallback,
                                    &frame::JobCallbacks::positionUser};
constexpr JobReport kDataReport{&frame::JobCallbacks::dataCallback, &frame::JobCallbacks::dataUser};

// Hands `record` as message kind `kind` to the job's callback for the report, after the
// registry's lock is released; nothing for a job that is not filed or a null callback.
template <class Holder>
void deliverJobReport(JobsOfContext<Holder> jobs, uint64_t user, const JobReport& report,
                      int64_t kind, void* record) {
    const frame::ContextRef context = frame::acquireContext();
    if (!context) return;
    frame::Delivery delivery;
    const auto target =
        frame::hostCallback((*context).*jobs, jobId(user), delivery, report.callback, report.user);
    if (!target) return;
    target->callback(kind, record, target->user);
}

}  // namespace keldan::media
