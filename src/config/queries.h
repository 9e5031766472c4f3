// Capability and state queries.
//
//     ByteRecord caps(400);
//     if (queryCapabilities({login, channel, 5000}, 25, caps)) present = caps.i32(4) != 0;
//
//     ByteRecord disks(3076);
//     uint32_t returned = 0;
//     if (queryDeviceState(login, 4, disks, returned, wait)) count = disks.i32(0);
//
//     auto caps = querySystemInfo(target, kProtocolCapsQuery);   // null: failed
#pragma once

#include <cstdint>
#include <memory>

#include "config/byte_record.h"
#include "config/config_records.h"
#include "config/config_target.h"
#include "config/named_config.h"

namespace keldan::config {

// QXNETSDK_GetDevCaps with the common request {u32 size = 8, i32 channel}. The reply is zeroed
// and its first u32 set to its size before the query.
bool queryCapabilities(const ConfigTarget& target, int32_t type, ByteRecord& reply);

// QXNETSDK_QueryDevInfo with a request and reply the caller has laid out.
bool queryDeviceInfo(int64_t login, int32_t type, ByteRecord& request, ByteRecord& reply,
                     int32_t wait);

// QXNETSDK_QueryDevState into the zeroed reply; `returned` gets the bytes the device reports,
// never more than the reply holds (0 on failure).
bool queryDeviceState(int64_t login, uint32_t type, ByteRecord& reply, uint32_t& returned,
                      int32_t wait);

// QXNETSDK_QueryNewSystemInfo and QXNETSDK_ParseData on the method name; null when either
// fails.
template <class Record>
std::unique_ptr<Record> querySystemInfo(const ConfigTarget& target,
                                        const NamedConfig<Record>& method) {
    NamedConfigText text(target, method.name, method.textSize);
    auto record = std::make_unique<Record>();
    if (!text.query() || !text.parse(record.get(), sizeof(Record))) return nullptr;
    return record;
}

}  // namespace keldan::config
