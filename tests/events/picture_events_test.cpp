// Intelligent-analysis events: every type's code, header layout and action rule, the vehicle
// and object fields, and the pictures and cut-outs that come with them.
#include <cstring>

#include "event_fixture.h"
#include "events/alarm_thread.h"
#include "events/picture_events.h"

namespace keldan::test {
namespace {

// Hand-built binary records go in through the event entry point, and the assertions read back what
// reached the host callback. A test calls listen(), fills a RecordBuilder at raw byte offsets,
// passes it to raise() with a type number and perhaps a picture, then reads events() and
// pictureCalls(). Event and picture records arrive as separate calls joined by the event id. The
// loops that count events per case clear the host first, because recorded calls pile up. Cut-outs
// are given as offset and size pairs, and a pair is kept if its end does not pass the end of the
// picture.
struct Layout {
    size_t channel, time, number;
};

// The values are byte offsets into the record. In these four layouts the number lies 36 bytes
// after the time, for example 144 + 36 = 180 here.
constexpr Layout kA{0, 144, 180};
constexpr Layout kB{0, 16, 52};
// The channel moves to offset 4 because the types using this layout hold their action in the word
// at 0.
constexpr Layout kC{4, 16, 52};
constexpr Layout kD{0, 140, 176};

// One row of the table below: action is the byte offset of the action value, wordAction tells
// whether it is written as 32 bits or as a single byte, and code is the event code the host must
// see.
struct SimpleCase {
    uint32_t type;
    size_t action;
    bool wordAction;
    Layout layout;
    uint32_t code;
};

// The action offset 0 in the row for 0x177 is a filler: simpleRecord() writes no action for that
// type, and offset 0 holds its channel.
constexpr SimpleCase kSimpleTypes[] = {
    {0x116, 1004, false, kA, 16}, {0x0B, 11304, false, kA, 65}, {0x129, 1008, false, kA, 58},
    {0x07, 228, false, kA, 45},   {0x05, 920, false, kA, 38},   {0x27A, 4, true, kA, 59},
    {0x279, 4, true, kA, 60},     {0x115, 1004, false, kA, 44}, {0x10, 236, false, kA, 37},
    {0x16D, 4, true, kB, 78},     {0x20E, 184, true, kA, 64},   {0x2197, 0, true, kC, 48},
    {0x2195, 0, true, kC, 25},    {0x13A, 184, false, kD, 17},  {0x0E, 11304, false, kA, 32},
    {0x06, 920, false, kA, 33},   {0x177, 0, false, kA, 34},    {0x112, 1108, false, kA, 35},
    {0x0D, 920, false, kA, 36},
};

// Builds a record for channel 1 with the given action and number, and the offsets come from the
// table row. The tests use action 1 for a record that is reported and 2 for one that is not.
RecordBuilder simpleRecord(const SimpleCase& type, uint32_t action, int32_t number) {
    // The length comes from the code under test, so the record is as long as the adapter takes
    // this type to be.
    RecordBuilder record(events::eventRecordSize(type.type));
    if (type.wordAction)
        record.u32(type.action, action);
    else if (type.type != 0x177)
        record.byte(type.action, static_cast<uint8_t>(action));
    // Layout C keeps its action where layout A keeps the channel; write the header last only
    // where the two do not meet.
    return record.header(type.layout.channel, 1, type.layout.time, type.layout.number, number);
}

using PictureEventsTest = EventsTest;

// Runs one reportable record of each simple type through the adapter and checks the code, the
// header fields and the picture that comes with it.
TEST_F(PictureEventsTest, SimpleTypesGiveTheirCodesAndLayouts) {
    listen();
    const std::vector<uint8_t> picture = pictureOf(300);
    // Raised before each use, so the first type gets 101 and the next 102. An event id left over
    // from the type before would then end in the wrong number.
    int32_t number = 100;
    for (const SimpleCase& type : kSimpleTypes) {
        // Without this the size checks below would also count the calls of the types before.
        host.clear();
        RecordBuilder record = simpleRecord(type, 1, ++number);
        ASSERT_EQ(raise(type.type, record, picture), 1);
        const auto delivered = events();
        ASSERT_EQ(delivered.size(), 1u) << std::hex << type.type;
        EXPECT_EQ(delivered[0].eventCode, type.code) << std::hex << type.type;
        EXPECT_EQ(delivered[0].channel, 1) << std::hex << type.type;
        // Only the offset of the time is passed to header(), so the date expected here is not
        // chosen in this test.
        EXPECT_EQ(delivered[0].dateTime[0], 2026);
        EXPECT_EQ(delivered[0].dateTime[5], 17);
        // The host device id belongs to the login; nothing in the record carries it.
        EXPECT_EQ(delivered[0].hostDeviceId, 5);
        EXPECT_EQ(delivered[0].pictureCount, 1u);
        EXPECT_EQ(delivered[0].one, 1);
        EXPECT_TRUE(std::string(delivered[0].eventId).ends_with("_" + std::to_string(number)));
        const auto pictures = pictureCalls();
        ASSERT_EQ(pictures.size(), 1u);
        const auto record21 = pictures[0].as<SDK_EVENT_PICTURES>();
        // A host can match pictures to their event by this id alone, so both records must carry
        // the same text.
        EXPECT_STREQ(record21.eventId, delivered[0].eventId);
        EXPECT_EQ(record21.count, 1u);
        EXPECT_EQ(record21.pictures[0].role, 0);
        EXPECT_EQ(record21.pictures[0].kind, 0);
        // No cut-outs are set, so the one entry must be the whole picture, byte for byte.
        EXPECT_EQ(pictures[0].pictures[0], picture);
    }
}

// raise() still answers 1 for a record that is dropped, so its result cannot show whether an event
// was reported. One check after the loop covers all the types, since the host is not cleared in
// between.
TEST_F(PictureEventsTest, ActionsAboveOneAreNotReported) {
    listen();
    for (const SimpleCase& type : kSimpleTypes) {
        if (type.type == 0x177) continue;  // it has no action
        // Layout C's action is the first word, where a channel of 2 would be just as well.
        ASSERT_EQ(raise(type.type, simpleRecord(type, 2, 1), {}), 1);
    }
    EXPECT_TRUE(host.calls().empty());
}

// The types with fields of their own keep their action elsewhere; each case would be reported
// with an action of 1.
struct SpecialActionCase {
    uint32_t type;
    size_t action;
    bool wordAction;
};

constexpr SpecialActionCase kSpecialActions[] = {
    {0x1A, 920, false}, {0x117, 134072, false}, {0x17, 972, false}, {0x215, 180, true}};

// Each record is raised twice and differs only in its action. The pass with 1 shows that the rest
// of the record is fit to be reported, so the silence of the pass with 2 comes from the action.
TEST_F(PictureEventsTest, SpecialTypesWithActionsAboveOneAreNotReported) {
    listen();
    const std::vector<uint8_t> picture = pictureOf(200);
    for (const SpecialActionCase& type : kSpecialActions) {
        for (const uint32_t action : {2u, 1u}) {
            host.clear();
            RecordBuilder record(events::eventRecordSize(type.type));
            record.text(4, "TrafficJunction0");  // the rule that makes 0x17 a vehicle
            if (type.wordAction)
                record.u32(type.action, action);
            else
                record.byte(type.action, static_cast<uint8_t>(action));
            ASSERT_EQ(raise(type.type, record, picture), 1);
            // An event may have reached the host already or still wait in the alarm worker.
            // Looking at the host calls alone could miss one that is queued.
            const bool reported = !host.calls().empty() || events::alarmWorker()->pendingCount();
            EXPECT_EQ(reported, action == 1) << std::hex << type.type << " action " << action;
            // host.clear() empties just the recorded calls. An event left in the worker would make
            // the next pass look reported.
            events::alarmWorker()->dropPending(login);
        }
    }
}

// The object text is written at offset 188, and together with the type number it decides the
// expected code.
struct ObjectCase {
    uint32_t type;
    size_t action;
    const char* object;
    uint32_t code;
};

// Names are compared as a whole: "HumanX" and "Vehicles" get the same code as an unknown name.
// Within a type that fallback is the lowest code, "Human" is one above it and "Vehicle" or "Logo"
// two above, as in 26, 27 and 28 for type 0x03.
constexpr ObjectCase kObjects[] = {
    {0x03, 1088, "Vehicle", 28}, {0x03, 1088, "Logo", 28},    {0x03, 1088, "Human", 27},
    {0x03, 1088, "HumanX", 26},  {0x03, 1088, "", 26},        {0x02, 1088, "Vehicle", 24},
    {0x02, 1088, "Human", 23},   {0x02, 1088, "Boat", 22},    {0x09, 920, "Logo", 31},
    {0x09, 920, "Human", 30},    {0x09, 920, "Vehicles", 29},
};

TEST_F(PictureEventsTest, ObjectTypesChooseTheCode) {
    listen();
    for (const ObjectCase& object : kObjects) {
        host.clear();
        RecordBuilder record(events::eventRecordSize(object.type));
        // Action 0 is reported just as 1 is; the limit lies above one.
        record.header(0, 0, 144, 180, 9).byte(object.action, 0).text(188, object.object);
        ASSERT_EQ(raise(object.type, record, {}), 1);
        const auto delivered = events();
        ASSERT_EQ(delivered.size(), 1u) << object.object;
        EXPECT_EQ(delivered[0].eventCode, object.code)
            << std::hex << object.type << " " << object.object;
        // An event raised without a picture must say so in its count, since no picture record
        // follows it.
        EXPECT_EQ(delivered[0].pictureCount, 0u);
    }
    EXPECT_TRUE(pictureCalls().empty());
}

TEST_F(PictureEventsTest, SubKindsOfType13) {
    listen();
    // Pairs of sub-kind and expected code. Several sub-kinds share a code, such as 7 and 17 with
    // 72, and a code of 0 marks sub-kinds that must deliver nothing.
    const std::pair<uint8_t, uint32_t> kinds[] = {
        {6, 81},  {9, 71}, {14, 71}, {4, 69}, {5, 70}, {7, 72},  {17, 72}, {8, 73}, {3, 78},
        {16, 78}, {1, 75}, {10, 82}, {2, 76}, {0, 77}, {18, 77}, {11, 0},  {99, 0}};
    for (const auto& [subKind, code] : kinds) {
        host.clear();
        RecordBuilder record(events::eventRecordSize(0x13));
        // The byte at 229 picks the code; everything else in the record stays the same from case
        // to case.
        record.header(0, 0, 144, 180, 3).byte(228, 1).byte(229, subKind);
        ASSERT_EQ(raise(0x13, record, {}), 1);
        const auto delivered = events();
        // Here 0 is the marker from the table and is not compared with a delivered code.
        if (code == 0) {
            EXPECT_TRUE(delivered.empty()) << int(subKind);
        } else {
            ASSERT_EQ(delivered.size(), 1u) << int(subKind);
            EXPECT_EQ(delivered[0].eventCode, code) << int(subKind);
        }
    }
}

TEST_F(PictureEventsTest, IgnoredTypesDeliverNothing) {
    listen();
    // The length is arbitrary: eventRecordSize() gives 0 for these types, so it cannot supply one.
    RecordBuilder record(16);
    for (uint32_t type : {0x118u, 0x01u, 0xFFFFu}) {
        EXPECT_EQ(events::eventRecordSize(type), 0u);
        // Ignored types are still answered with 1, even when a picture comes with them.
        EXPECT_EQ(raise(type, record, pictureOf(10)), 1);
    }
    EXPECT_TRUE(host.calls().empty());
}

// A vehicle at a junction: type 0x17.
RecordBuilder vehicleRecord(std::string_view rule) {
    // The byte at 972 is the action of this type, and the text at 4 is the rule that decides
    // whether the record counts as a vehicle. The remaining texts are turned into the numbers
    // checked in VehicleFieldsAndPictures.
    RecordBuilder record(events::eventRecordSize(0x17));
    record.header(0, 1, 144, 180, 77)
        .text(4, rule)
        .byte(972, 1)
        .text(2024, "B 7KL21")
        .text(2056, "Police")
        .text(2088, "YellowGreen")
        .text(2120, "Green")
        .text(1340, "SaloonCar")
        .text(1212, "VolvoBus");
    return record;
}

TEST_F(PictureEventsTest, VehicleFieldsAndPictures) {
    listen();
    const std::vector<uint8_t> picture = pictureOf(1000);
    RecordBuilder record = vehicleRecord("TrafficJunction0");
    // The byte at 611 marks the cut-out as present, followed by its offset and size. 600 + 400 =
    // 1000 equals the picture length, so it just fits.
    record.byte(611, 1).u32(612, 600).u32(616, 400);  // a plate cut-out at the end

    ASSERT_EQ(raise(0x17, record, picture), 1);

    const auto delivered = events();
    ASSERT_EQ(delivered.size(), 1u);
    const SDK_EVENT_VEHICLE& vehicle = delivered[0].detail.vehicle;
    EXPECT_EQ(delivered[0].eventCode, 84u);
    EXPECT_STREQ(vehicle.plate, "B 7KL21");
    // The texts become numbers: "Police" gives 3, "YellowGreen" 8, "Green" 7 and "SaloonCar" 5,
    // while the text at 1212 gives the brand 143.
    EXPECT_EQ(vehicle.plateType, 3u);
    EXPECT_EQ(vehicle.plateColour, 8u);
    EXPECT_EQ(vehicle.vehicleColour, 7u);
    EXPECT_EQ(vehicle.vehicleKind, 5u);
    EXPECT_EQ(vehicle.brand, 143u);
    // The whole picture counts as the first entry and the plate cut-out as the second.
    EXPECT_EQ(delivered[0].pictureCount, 2u);
    const auto pictures = pictureCalls();
    ASSERT_EQ(pictures.size(), 1u);
    const auto entries = pictures[0].as<SDK_EVENT_PICTURES>();
    EXPECT_EQ(entries.pictures[0].kind, 3);
    EXPECT_EQ(entries.pictures[1].role, 2);
    EXPECT_EQ(entries.pictures[1].kind, 5);
    EXPECT_EQ(entries.pictures[1].channel, 1);
    // The cut-out holds the 400 bytes from offset 600 to the end.
    EXPECT_EQ(pictures[0].pictures[1], std::vector<uint8_t>(picture.begin() + 600, picture.end()));
}

// Either a known rule or a known object type is enough. "TrafficJunction1" is refused although
// "TrafficJunction0" is accepted, so the digit matters; "LineCrossing" passes only with an object
// such as "Logo".
TEST_F(PictureEventsTest, VehicleRecognisedByRuleOrObjectType) {
    listen();
    struct RuleCase {
        const char* rule;
        const char* object;
        bool delivered;
    };
    for (const RuleCase& rule :
         {RuleCase{"MotorDetection", "", true}, RuleCase{"LineCrossing", "Logo", true},
          RuleCase{"LineCrossing", "Human", false}, RuleCase{"TrafficJunction1", "", false}}) {
        host.clear();
        RecordBuilder record = vehicleRecord(rule.rule);
        record.text(984, rule.object);
        ASSERT_EQ(raise(0x17, record, {}), 1);
        EXPECT_EQ(events().size(), rule.delivered ? 1u : 0u) << rule.rule << " " << rule.object;
    }
}

TEST_F(PictureEventsTest, JunctionEventComesBeforeTheVehicleWithItsOwnId) {
    listen();
    const std::vector<uint8_t> picture = pictureOf(2000);
    RecordBuilder record = vehicleRecord("TrafficJunction0");
    // Setting the byte at 1952 adds the junction event; vehicleRecord() leaves it unset and yields
    // a single event. The cut-outs end at 100 + 200 = 300, 1900 + 200 = 2100 and 0 + 2000 = 2000
    // in a picture of 2000 bytes, so the second is dropped.
    record.byte(1952, 1)
        .u32(8100, 11)
        .i32(8136, -1)
        .i32(8148, 4)
        .u32(8152, 5)
        .u32(8160, 100)
        .u32(8164, 200)  // inside
        .u32(9260, 1900)
        .u32(9264, 200)  // ends beyond the picture: left out
        .u32(8948, 0)
        .u32(8952, 2000);  // exactly the whole picture: inside

    ASSERT_EQ(raise(0x17, record, picture), 1);

    const auto delivered = events();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].eventCode, 85u);
    EXPECT_EQ(delivered[1].eventCode, 84u);
    // Both events come from one record, so ids built from the record number alone would clash and
    // their pictures could not be told apart.
    EXPECT_STRNE(delivered[0].eventId, delivered[1].eventId);
    const SDK_EVENT_JUNCTION& junction = delivered[0].detail.junction;
    EXPECT_EQ(junction.value120, 11u);
    EXPECT_EQ(junction.value128, -1);
    EXPECT_EQ(junction.value152, 4);
    EXPECT_EQ(junction.value160, 5u);
    const auto pictures = pictureCalls();
    ASSERT_EQ(pictures.size(), 2u);
    const auto first = pictures[0].as<SDK_EVENT_PICTURES>();
    // The whole picture and the two cut-outs that fit. The dropped one leaves no gap: the entry of
    // size 2000 moves up to index 2.
    ASSERT_EQ(first.count, 3u);
    EXPECT_EQ(first.pictures[0].kind, 2);
    EXPECT_EQ(first.pictures[1].size, 200);
    EXPECT_EQ(first.pictures[1].kind, 2);
    EXPECT_EQ(first.pictures[2].role, 3);
    EXPECT_EQ(first.pictures[2].size, 2000);
}

// Type 0x117 holds its number at 132, just before the time at 136, unlike the layouts above. The
// match value at 135864 decides whether the event carries plain object fields or those of a
// recognised person.
RecordBuilder personRecord(int32_t match) {
    RecordBuilder record(events::eventRecordSize(0x117));
    record.header(0, 1, 136, 132, 55)
        .byte(134072, 0)
        .i32(134520, 42)
        .u32(134516, 3)
        .u32(134660, 10)
        .u32(134672, 40)
        .u32(134524, 9)
        .byte(134528, 0xAB)
        .i32(135864, match);
    return record;
}

TEST_F(PictureEventsTest, ObjectEventCodesByMatch) {
    listen();
    // With the next test, which uses 2 and expects 14, this covers a negative, a zero and a
    // positive match. Zero is a case of its own and must not be taken for either neighbour.
    for (const auto& [match, code] : {std::pair{-1, 13u}, std::pair{0, 15u}}) {
        host.clear();
        ASSERT_EQ(raise(0x117, personRecord(match), {}), 1);
        const auto delivered = events();
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].eventCode, code);
        const SDK_EVENT_OBJECT& object = delivered[0].detail.object;
        EXPECT_EQ(object.objectId, 42);
        EXPECT_EQ(object.objectType, 3u);
        // The box is four words from 134660 on, so its last one lies 12 bytes further, at 134672.
        // Checking both ends catches a shifted box.
        EXPECT_EQ(object.box[0], 10u);
        EXPECT_EQ(object.box[3], 40u);
        EXPECT_EQ(object.value160, 9u);
        EXPECT_EQ(object.attributes[0], 0xAB);
    }
}

TEST_F(PictureEventsTest, RecognisedPersonFieldsAndPictures) {
    listen();
    const std::vector<uint8_t> picture = pictureOf(5000);
    RecordBuilder record = personRecord(2);
    // The pair at 135976 places the inner picture at 1000 to 1500. Of the cut-outs, 10 + 100 = 110
    // fits into the 5000 bytes, while 4900 + 200 = 5100 does not.
    record
        .text(135872, std::string(40, 'N'))  // longer than its 31 characters
        .text(135942, "ID-1234")
        .text(138028, "Staff")
        .text(138180, "Gate 3")
        .text(138244, "note")
        .byte(135941, 7)
        .byte(137897, 8)
        .text(138376, "details")
        .u32(135976, 1000)
        .u32(135980, 500)
        .put<uint16_t>(135936, 0x1234)
        .byte(135938, 2)
        .byte(135939, 3)
        .byte(140584, 9)
        .u32(600, 10)
        .u32(604, 100)
        .u32(134080, 4900)
        .u32(134084, 200);  // beyond the picture: left out

    ASSERT_EQ(raise(0x117, record, picture), 1);

    const auto delivered = events();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].eventCode, 14u);
    const SDK_EVENT_PERSON& person = delivered[0].detail.person;
    // 40 characters go in and 31 come out, so a long name is cut and still ends in a terminator.
    EXPECT_EQ(std::string(person.name), std::string(31, 'N'));
    EXPECT_STREQ(person.identity, "ID-1234");
    EXPECT_STREQ(person.group, "Staff");
    EXPECT_STREQ(person.place, "Gate 3");
    EXPECT_STREQ(person.note, "note");
    EXPECT_EQ(person.value376, 7u);
    EXPECT_EQ(person.value380, 8u);
    EXPECT_STREQ(person.details, "details");
    // Compared with null only. The test does not read through the pointer after the delivery has
    // ended.
    EXPECT_NE(person.inner, nullptr);
    EXPECT_EQ(person.innerSize, 500u);
    EXPECT_EQ(person.value536, 0x1234u);
    EXPECT_EQ(person.value544, 2u);
    EXPECT_EQ(person.value552, 3u);
    // A recognised person carries the same object fields as a plain object event, filled from the
    // same offsets.
    EXPECT_EQ(person.object.objectId, 42);
    EXPECT_EQ(person.object.box[3], 40u);
    EXPECT_EQ(person.value760, 9u);
    const auto pictures = pictureCalls();
    ASSERT_EQ(pictures.size(), 1u);
    const auto entries = pictures[0].as<SDK_EVENT_PICTURES>();
    ASSERT_EQ(entries.count, 2u);
    EXPECT_EQ(entries.pictures[0].kind, 4);
    EXPECT_EQ(entries.pictures[1].role, 2);
    EXPECT_EQ(entries.pictures[1].kind, 1);
}

TEST_F(PictureEventsTest, InnerPictureOutsideTheDeliveredOneIsLeftOut) {
    listen();
    RecordBuilder record = personRecord(1);
    // 4000 + 2000 = 6000 passes the 5000 bytes delivered. The event itself still goes out, with
    // the pointer and the size both cleared.
    record.u32(135976, 4000).u32(135980, 2000);
    ASSERT_EQ(raise(0x117, record, pictureOf(5000)), 1);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].detail.person.inner, nullptr);
    EXPECT_EQ(events()[0].detail.person.innerSize, 0u);
}

TEST_F(PictureEventsTest, ObjectPairFields) {
    listen();
    RecordBuilder record(events::eventRecordSize(0x215));
    // The field values differ from one another, so a value read from the wrong object or offset
    // shows up. Of the cut-outs, 50 + 50 and 0 + 10 fit into 1000 bytes, while 990 + 20 = 1010
    // does not.
    record.header(0, 1, 144, 132, 66)
        .u32(180, 0)
        .i32(372, 5)
        .u32(376, 6)
        .u32(348, 1)
        .u32(356, 2)
        .u32(360, 3)
        .u32(364, 4)
        .u32(368, 7)
        .i32(576, 8)
        .u32(572, 9)
        .u32(716, 10)
        .u32(728, 13)
        .u32(780, 14)
        .u32(580, 15)
        .byte(584, 0xCD)
        .u32(272, 50)
        .u32(276, 50)
        .u32(200, 0)
        .u32(204, 10)
        .u32(500, 990)
        .u32(504, 20);  // beyond the picture: left out

    ASSERT_EQ(raise(0x215, record, pictureOf(1000)), 1);

    const auto delivered = events();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].eventCode, 66u);
    const SDK_EVENT_OBJECT_PAIR& pair = delivered[0].detail.pair;
    EXPECT_EQ(pair.firstId, 5);
    EXPECT_EQ(pair.firstType, 6u);
    EXPECT_EQ(pair.firstBox[0], 1u);
    EXPECT_EQ(pair.firstBox[3], 4u);
    EXPECT_EQ(pair.firstValue148, 7u);
    EXPECT_EQ(pair.secondId, 8);
    EXPECT_EQ(pair.secondType, 9u);
    EXPECT_EQ(pair.secondBox[0], 10u);
    EXPECT_EQ(pair.secondBox[3], 13u);
    EXPECT_EQ(pair.secondValue204, 14u);
    EXPECT_EQ(pair.secondValue216, 15u);
    EXPECT_EQ(pair.secondAttributes[0], 0xCD);
    // Index 48 of the detail, read as a raw byte and not through the pair structure.
    EXPECT_EQ(delivered[0].detail.bytes[168 - 120], 1);
    EXPECT_EQ(pictureCalls()[0].as<SDK_EVENT_PICTURES>().count, 3u);
}

TEST_F(PictureEventsTest, PicturesSwitchOffDeliversEventsOnly) {
    // With pictures switched off the event must still arrive, although a picture of 100 bytes was
    // raised with it.
    listen(0, 0);
    RecordBuilder record = vehicleRecord("TrafficJunction0");
    ASSERT_EQ(raise(0x17, record, pictureOf(100)), 1);
    EXPECT_EQ(events().size(), 1u);
    EXPECT_TRUE(pictureCalls().empty());
}

}  // namespace
}  // namespace keldan::test
