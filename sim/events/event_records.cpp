/*
 * Makes complete analysis events in memory: a zero-filled record of fixed size, written at byte
 * offsets, and JPEG pictures to go with it. Both builders start with putHeader for the part the
 * records share. vehicleEvent packs its pictures back to back into one buffer and notes where the
 * cut-outs lie, while twoPictureEvents repeats one record over separate events with a picture
 * each. The put helpers check no bounds, so every offset must stay within the record's size.
 */
#include "sim/events/event_records.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "sim/events/jpeg_writer.h"
#include "sim/frame/field_text.h"
#include "sim/frame/library_time.h"
#include "sim/frame/simulator.h"

namespace qxsim {

namespace {

// Offsets shared by both records.
constexpr size_t kChannelAt = 0;
constexpr size_t kRuleAt = 4;
constexpr size_t kRuleField = 128;
constexpr size_t kTimeAt = 144;  // 9 u32: year .. second, then three zeros
// Directly after the nine time fields: 144 + 9 * 4 = 180.
constexpr size_t kEventNumberAt = 180;

// Offsets of the vehicle record.
constexpr size_t kVehicleActionAt = 972;
constexpr size_t kObjectTypeAt = 984;
constexpr size_t kObjectTypeField = 128;
constexpr size_t kPlateCutoutFlagAt = 611;
constexpr size_t kPlateCutoutOffsetAt = 612;
constexpr size_t kPlateCutoutSizeAt = 616;
constexpr size_t kBrandAt = 1212;
constexpr size_t kVehicleKindAt = 1340;
constexpr size_t kVehicleCutoutFlagAt = 1952;
// This and the next three fields lie 32 bytes apart, the size of kAttributeField, so a longer
// limit would let one text run into the next.
constexpr size_t kPlateAt = 2024;
constexpr size_t kPlateTypeAt = 2056;
constexpr size_t kPlateColourAt = 2088;
constexpr size_t kVehicleColourAt = 2120;
constexpr size_t kAttributeField = 32;
constexpr size_t kVehicleCutoutOffsetAt = 9260;
constexpr size_t kVehicleCutoutSizeAt = 9264;

// Offsets of the two-picture record.
constexpr size_t kPairActionAt = 920;
constexpr size_t kPairCountAt = 1276;
constexpr size_t kPairKindAt = 1280;
constexpr size_t kPairClassAt = 1284;
constexpr size_t kPairPatternAt = 1288;
constexpr size_t kPairPatternSize = 128;
// The box takes the record's last 16 bytes: 3116 + 16 = 3132, which is kTwoPictureRecordSize.
constexpr size_t kPairBoxAt = 3116;  // four u32

// Writes as many bytes as the argument's type has, which is why callers spell out types such as
// uint32_t{2}.
template <class Value>
void put(std::vector<uint8_t>& record, size_t offset, Value value) {
    std::memcpy(record.data() + offset, &value, sizeof value);
}

// Copies a text into a field as far as it goes, keeping the field's last byte a NUL.
void putText(std::vector<uint8_t>& record, size_t offset, size_t field, std::string_view text) {
    // In a field of 32, a text of 40 characters keeps its first 31, with the NUL in the last byte.
    // Bytes after the NUL are not cleared; they are zero because the records start zeroed.
    const size_t length = std::min(text.size(), field - 1);
    std::memcpy(record.data() + offset, text.data(), length);
    record[offset + length] = 0;
}

void putHeader(std::vector<uint8_t>& record, int32_t channel, std::string_view rule,
               const QXNETSDK_TIME& time, int32_t eventNumber) {
    put(record, kChannelAt, channel);
    putText(record, kRuleAt, kRuleField, rule);
    const uint32_t fields[9] = {time.year,   time.month, time.day, time.hour, time.minute,
                                time.second, 0,          0,        0};
    std::memcpy(record.data() + kTimeAt, fields, sizeof fields);
    put(record, kEventNumberAt, eventNumber);
}

// Appends a JPEG to a picture buffer; its offset and size there.
std::pair<uint32_t, uint32_t> append(std::vector<uint8_t>& picture,
                                     const std::vector<uint8_t>& jpeg) {
    // Must be read before the insert, when the old size is still the place where the new JPEG
    // begins.
    const auto offset = static_cast<uint32_t>(picture.size());
    picture.insert(picture.end(), jpeg.begin(), jpeg.end());
    return {offset, static_cast<uint32_t>(jpeg.size())};
}

// A shade per vehicle colour, so cut-outs of different vehicles differ.
uint8_t shadeOf(std::string_view colour) {
    // Unsigned arithmetic wraps, so a colour gives the same shade on every run. The result lies in
    // 40..215: an empty colour gives 40 + 17 = 57, and "R" gives 609 % 176 + 40 = 121. Two colours
    // can share a shade.
    uint32_t hash = 17;
    for (const char c : colour)
        hash = hash * 31u + static_cast<uint8_t>(c);
    return static_cast<uint8_t>(40 + hash % 176);
}

}  // namespace

int32_t nextEventNumber() {
    Simulator& sim = simulator();
    std::lock_guard<std::mutex> guard(sim.lock);
    // The lock makes the step and the read one action, so two threads can't draw the same number.
    return ++sim.events.lastEventNumber;
}

QXNETSDK_TIME eventTime(const QXNETSDK_TIME& time) {
    // All six fields must be zero; a time at midnight still has its date and is kept.
    const bool unset = time.year == 0 && time.month == 0 && time.day == 0 && time.hour == 0 &&
                       time.minute == 0 && time.second == 0;
    return unset ? localTimeAt(calendarNow()) : time;
}

PictureEvent vehicleEvent(int32_t channel, const QXSIM_VEHICLE& vehicle, int32_t eventNumber) {
    PictureEvent event;
    event.type = kVehicleEventType;
    event.record.assign(kVehicleRecordSize, 0);
    std::vector<uint8_t>& record = event.record;
    // The vehicle's own number wins over the parameter here too, so a caller may pass either.
    putHeader(record, channel, fieldText(vehicle.rule), eventTime(vehicle.time),
              vehicle.eventNumber != 0 ? vehicle.eventNumber : eventNumber);
    record[kVehicleActionAt] = 1;
    putText(record, kObjectTypeAt, kObjectTypeField, "Vehicle");
    putText(record, kBrandAt, kAttributeField, fieldText(vehicle.brand));
    putText(record, kVehicleKindAt, kAttributeField, fieldText(vehicle.vehicleKind));
    putText(record, kPlateAt, kAttributeField, fieldText(vehicle.plate));
    putText(record, kPlateTypeAt, kAttributeField, fieldText(vehicle.plateType));
    putText(record, kPlateColourAt, kAttributeField, fieldText(vehicle.plateColour));
    putText(record, kVehicleColourAt, kAttributeField, fieldText(vehicle.vehicleColour));

    // Appended first, so the scene starts at offset 0; the record gets no entry for it. If it
    // takes 5000 bytes and the vehicle cut-out 2000, the cut-out's offset is 5000 and the plate's
    // is 7000.
    append(event.picture, makeJpeg(320, 240, 96));  // the scene
    const auto [vehicleOffset, vehicleSize] =
        append(event.picture, makeJpeg(160, 120, shadeOf(fieldText(vehicle.vehicleColour))));
    record[kVehicleCutoutFlagAt] = 0;
    put(record, kVehicleCutoutOffsetAt, vehicleOffset);
    put(record, kVehicleCutoutSizeAt, vehicleSize);
    // Without a plate cut-out its flag, offset and size keep the zeros of the fresh record.
    if (vehicle.plateCutout) {
        const auto [plateOffset, plateSize] = append(event.picture, makeJpeg(96, 32, 200));
        record[kPlateCutoutFlagAt] = 1;
        put(record, kPlateCutoutOffsetAt, plateOffset);
        put(record, kPlateCutoutSizeAt, plateSize);
    }
    return event;
}

std::vector<PictureEvent> twoPictureEvents(int32_t channel, int32_t eventNumber, int32_t pictures,
                                           bool largerSecond) {
    std::vector<uint8_t> record(kTwoPictureRecordSize, 0);
    // The zero time makes eventTime take the current one. It is read once, so all events built
    // from this record share time and number.
    putHeader(record, channel, "ObjectPair", eventTime(QXNETSDK_TIME{}), eventNumber);
    record[kPairActionAt] = 1;
    put(record, kPairCountAt, uint32_t{2});
    put(record, kPairKindAt, int32_t{7});
    put(record, kPairClassAt, uint32_t{3});
    // Byte i is i * 37 + 11 modulo 256: 11, 48, 85, and 14 at i = 7, where 270 wraps. As 37 is
    // odd, the 128 bytes all differ, so a shifted copy doesn't match.
    for (size_t i = 0; i < kPairPatternSize; ++i)
        record[kPairPatternAt + i] = static_cast<uint8_t>(i * 37 + 11);
    const uint32_t box[4] = {10, 20, 30, 40};
    std::memcpy(record.data() + kPairBoxAt, box, sizeof box);

    std::vector<PictureEvent> events;
    // No pictures still means one event, with an empty picture buffer, so the record is delivered.
    if (pictures == 0) {
        events.push_back(PictureEvent{kTwoPictureEventType, record, {}});
        return events;
    }
    events.push_back(PictureEvent{kTwoPictureEventType, record, makeJpeg(160, 120, 64)});
    // The second picture is either larger or smaller than the first in both dimensions: 320x240 or
    // 96x64 against 160x120.
    if (pictures >= 2) {
        events.push_back(
            PictureEvent{kTwoPictureEventType, record,
                         largerSecond ? makeJpeg(320, 240, 160) : makeJpeg(96, 64, 160)});
    }
    return events;
}

}  // namespace qxsim
