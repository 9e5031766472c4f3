#include "config/queries.h"

#include "frame/traced_call.h"

namespace keldan::config {

bool queryCapabilities(const ConfigTarget& target, int32_t type, ByteRecord& reply) {
    ByteRecord request(8);
    request.set<uint32_t>(0, request.size());
    request.set<int32_t>(4, libraryChannel(target.channel));
    reply.clear();
    reply.set<uint32_t>(0, reply.size());
    return traced<&QXNETSDK_GetDevCaps>(target.login, type, request.data(), reply.data(),
                                        target.readWaitMs()) != 0;
}

bool queryDeviceInfo(int64_t login, int32_t type, ByteRecord& request, ByteRecord& reply,
                     int32_t wait) {
    return traced<&QXNETSDK_QueryDevInfo>(login, type, request.data(), reply.data(), nullptr,
                                          wait) != 0;
}

bool queryDeviceState(int64_t login, uint32_t type, ByteRecord& reply, uint32_t& returned,
                      int32_t wait) {
    reply.clear();
    uint32_t reported = 0;
    const bool answered = traced<&QXNETSDK_QueryDevState>(login, type, reply.data(), reply.size(),
                                                          &reported, wait) != 0;
    returned = answered ? (reported < reply.size() ? reported : reply.size()) : 0;
    return answered;
}

}  // namespace keldan::config
