// What a torture scenario works with: it runs exported calls as steps through a Run, which
// notes the library calls each step made and whether the step reported success, and hands out
// host recorders that note any delivery after the stop or cleanup that closed them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host_recorder.h"

namespace keldan::test::torture {

// One exported call of a scenario.
struct Step {
    std::string name;
    int64_t result = 0;
    bool succeeded = false;
    int32_t firstCall = 0;  // the library calls it made: [firstCall, endCall)
    int32_t endCall = 0;
    std::vector<std::string> absorbs;  // library functions whose failure it may survive; "*": all
    // Its success needs one of these functions to have succeeded ("*": any of its calls)...
    std::vector<std::string> needsOneOf;
    // ... or the last call of this function.
    std::string needsLast;
    bool checked = true;  // false: its result tells nothing
};

// A host recorder that knows when the job it records was stopped.
struct HostChannel {
    HostRecorder recorder;
    std::atomic<uint64_t> closedKinds{0};  // a bit per message kind (kinds from 63 share one)
    std::atomic<int> late{0};              // deliveries after it was closed
    std::atomic<int64_t> lastLateKind{0};
};

// What success means for a step: most exported calls give 0 or a handle.
bool nonNegative(int64_t result);

class Run {
  public:
    Run();
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // SDK_Init as a step, with the disconnect recorder.
    int64_t init();

    // Runs one exported call as a step and returns its result. A library call that fails inside
    // it makes the step fail unless its function is named in `absorbs` (QXNETSDK_GetLastError
    // always is).
    int64_t call(const char* name, std::initializer_list<const char*> absorbs,
                 const std::function<int64_t()>& exported, bool (*success)(int64_t) = &nonNegative);
    // A step that survives any failure but reports success only when one of the calls of
    // `needed` ("*": any of its calls) succeeded.
    int64_t callNeedingOne(const char* name, std::initializer_list<const char*> needed,
                           const std::function<int64_t()>& exported,
                           bool (*success)(int64_t) = &nonNegative);
    // A step that reports the outcome of its last call of `function` only.
    int64_t callNeedingLast(const char* name, const char* function,
                            const std::function<int64_t()>& exported,
                            bool (*success)(int64_t) = &nonNegative);
    // A step whose result tells nothing (a void call, or one that always succeeds).
    void callAbsorbingAll(const char* name, const std::function<void()>& exported);

    // The host recorder of a job (created on first use); its callback and user value go to the
    // adapter together.
    HostRecorder& host(const std::string& job);
    // A recorder that serves as a login's message callback.
    HostRecorder& messages(const std::string& name = "messages");
    // The job was stopped: nothing more (of those kinds, when given) may reach its recorder.
    // `poke` makes the library deliver for the job once more (it does, when the library's own
    // stop failed).
    void stopped(const std::string& job, const std::function<void()>& poke = nullptr,
                 std::initializer_list<int64_t> kinds = {});

    // Makes the library deliver once more after the final cleanup (the driver already pokes
    // every stream, job, subscription and login the journal shows).
    void pokeAfterCleanUp(std::function<void()> poke) { pokes_.push_back(std::move(poke)); }
    const std::vector<std::function<void()>>& pokes() const { return pokes_; }

    // The steps so far, oldest first.
    const std::vector<Step>& steps() const { return steps_; }
    // A login was logged out: nothing more may reach the message recorders, nor a disconnect
    // notice; `poke` makes the library deliver for the login once more.
    void loggedOut(const std::function<void()>& poke);
    // Closes every recorder and the disconnect notices (after the final cleanup).
    void closeAll();
    // Deliveries after a close: "job kind" for each recorder that got one.
    std::vector<std::string> lateDeliveries() const;

  private:
    int64_t run(Step step, const std::function<int64_t()>& exported, bool (*success)(int64_t));

    std::vector<Step> steps_;
    std::map<std::string, std::unique_ptr<HostChannel>> hosts_;
    std::vector<std::string> messageRecorders_;
    std::vector<std::function<void()>> pokes_;
};

}  // namespace keldan::test::torture
