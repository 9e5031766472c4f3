// The host callback a delivery calls: one callback and its user value copied out of a holder
// while the registry marks the delivery (see Registry::deliver).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "frame/deliveries.h"
#include "keldan.h"

namespace keldan::frame {

struct HostCallback {
    SDK_MESSAGE_CALLBACK callback;
    uint64_t user;
};

// Nothing for a missing key or a null callback.
template <class Registry, class Holder>
std::optional<HostCallback> hostCallback(const Registry& registry, int64_t key, Delivery& delivery,
                                         SDK_MESSAGE_CALLBACK Holder::*callback,
                                         uint64_t Holder::*user) {
    const auto found = registry.deliver(key, delivery, [&](const Holder& holder) {
        return HostCallback{holder.*callback, holder.*user};
    });
    if (!found || !found->callback) return std::nullopt;
    return found;
}

}  // namespace keldan::frame
