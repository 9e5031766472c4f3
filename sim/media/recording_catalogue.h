// Recording catalogues of the simulated devices: per channel, a file per hour over the three
// days before the device was added (made on first use), or what a test set instead.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/frame/simulator.h"

namespace qxsim {

constexpr int kCatalogueHours = 72;

// The generated catalogue of a channel: the kCatalogueHours whole local hours before the one
// `end` (calendar seconds) falls in, oldest first.
std::vector<QXNETSDK_RECORD_FILE> generateCatalogue(int64_t deviceId, int32_t channel, int64_t end);

// Lock held: the catalogue of a device's channel, generated on first use.
std::vector<QXNETSDK_RECORD_FILE>& recordingsOf(Device& device, int32_t channel);

// Record types of the library: 0 all, 1..4 that kind, 9 motion and alarm.
bool matchesRecordType(const QXNETSDK_RECORD_FILE& file, uint32_t recordType);
bool overlaps(const QXNETSDK_RECORD_FILE& file, const QXNETSDK_TIME& start,
              const QXNETSDK_TIME& end);

// Lock held: the files of a channel of a record type that overlap [start, end], in time order.
std::vector<QXNETSDK_RECORD_FILE> findRecordings(Device& device, int32_t channel,
                                                 uint32_t recordType, const QXNETSDK_TIME& start,
                                                 const QXNETSDK_TIME& end);

}  // namespace qxsim
