#include "sim/events/snapshot_delivery.h"

#include <memory>
#include <mutex>

#include "sim/frame/simulator.h"

namespace qxsim {

bool sendSnapshot(int64_t login, uint32_t serial, uint32_t encoding, std::vector<uint8_t> picture,
                  bool wait) {
    Registered<QXNETSDK_SNAP_CALLBACK> callback;
    {
        Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        callback = sim.callbacks.snap;
    }
    if (!callback.function) return false;
    // The library owns the picture for the duration of the callback.
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::move(picture));
    return runOnLibraryThread(
        [=] {
            callback.function(login, bytes->empty() ? nullptr : bytes->data(),
                              static_cast<uint32_t>(bytes->size()), encoding, serial,
                              callback.user);
        },
        wait);
}

}  // namespace qxsim
