#include "events/picture_events.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "events/alarm_thread.h"
#include "events/attribute_tables.h"
#include "events/event_delivery.h"
#include "events/listen.h"
#include "frame/byte_view.h"
#include "frame/lookup.h"
#include "frame/text.h"

namespace keldan::events {

namespace {

// Where a record keeps its channel, its date-time block and the device's event number.
struct Layout {
    size_t channel;
    size_t dateTime;
    size_t number;
    // The date-time block is nine 4-byte values, hence 36 bytes. Layout A ends at max(4, 180, 184)
    // = 184. In layout E the number lies before the date-time, so the date-time decides: 136 + 36
    // = 172.
    constexpr size_t end() const { return std::max({channel + 4, dateTime + 36, number + 4}); }
};

constexpr Layout kLayoutA{0, 144, 180};
constexpr Layout kLayoutB{0, 16, 52};
constexpr Layout kLayoutC{4, 16, 52};
constexpr Layout kLayoutD{0, 140, 176};
constexpr Layout kLayoutE{0, 136, 132};

// The field runs from 4 to 144, where layout A's date-time block begins.
constexpr size_t kRuleName = 4;  // layout A: the rule's name
constexpr size_t kRuleNameField = 140;
constexpr size_t kObjectType = 188;  // layout A object types: "Vehicle", "Logo", "Human"
constexpr size_t kTextField = 32;

// The action of an event: 0 and 1 are reported, anything above is the end of the action.
struct ActionField {
    size_t offset;
    uint8_t width;  // 1 or 4 bytes; 0: the type has none
    constexpr size_t end() const { return offset + width; }
};

constexpr ActionField byteAt(size_t offset) {
    return {offset, 1};
}
constexpr ActionField wordAt(size_t offset) {
    return {offset, 4};
}
// Ends at 0, so it adds nothing to a record size, and reportable() lets such a type through
// without reading the record.
constexpr ActionField kNoAction{0, 0};

// How a simple type chooses its host event code.
enum class CodeRule {
    kFixed,     // `code`
    kByObject,  // "Vehicle"/"Logo": code; "Human": human; anything else: other
    kBySubKind  // the byte after the action, through kSubKinds
};

// One row of kSimpleTypes. `human` and `other` are read only under kByObject, and `code` is not
// used under kBySubKind, where kSubKinds supplies the code.
struct SimpleType {
    uint32_t type;
    ActionField action;
    Layout layout;
    CodeRule rule;
    uint32_t code;
    uint32_t human = 0;
    uint32_t other = 0;

    // The end of the furthest field simpleEvent reads for this row, so a new field read there has
    // to be counted here as well. Type 0x13: layout A ends at 184, the action at 229 and the
    // sub-kind at 230, which gives 230. Type 0x03: the object text ends at 220 but the action at
    // 1089, which gives 1089.
    constexpr size_t recordSize() const {
        size_t size = std::max(layout.end(), action.end());
        if (rule == CodeRule::kByObject) size = std::max(size, kObjectType + kTextField);
        if (rule == CodeRule::kBySubKind) size = std::max(size, action.offset + 2);
        return size;
    }
};

// The first row with a matching type wins. The four types with their own handlers are switched on
// before this table is searched, so a row for one of them would have no effect.
constexpr std::array kSimpleTypes{
    SimpleType{0x116, byteAt(1004), kLayoutA, CodeRule::kFixed, 16},
    SimpleType{0x0B, byteAt(11304), kLayoutA, CodeRule::kFixed, 65},
    SimpleType{0x129, byteAt(1008), kLayoutA, CodeRule::kFixed, 58},
    SimpleType{0x07, byteAt(228), kLayoutA, CodeRule::kFixed, 45},
    SimpleType{0x05, byteAt(920), kLayoutA, CodeRule::kFixed, 38},
    SimpleType{0x03, byteAt(1088), kLayoutA, CodeRule::kByObject, 28, 27, 26},
    SimpleType{0x02, byteAt(1088), kLayoutA, CodeRule::kByObject, 24, 23, 22},
    SimpleType{0x09, byteAt(920), kLayoutA, CodeRule::kByObject, 31, 30, 29},
    SimpleType{0x27A, wordAt(4), kLayoutA, CodeRule::kFixed, 59},
    SimpleType{0x279, wordAt(4), kLayoutA, CodeRule::kFixed, 60},
    SimpleType{0x115, byteAt(1004), kLayoutA, CodeRule::kFixed, 44},
    SimpleType{0x10, byteAt(236), kLayoutA, CodeRule::kFixed, 37},
    SimpleType{0x16D, wordAt(4), kLayoutB, CodeRule::kFixed, 78},
    SimpleType{0x13, byteAt(228), kLayoutA, CodeRule::kBySubKind, 0},
    SimpleType{0x20E, wordAt(184), kLayoutA, CodeRule::kFixed, 64},
    SimpleType{0x2197, wordAt(0), kLayoutC, CodeRule::kFixed, 48},
    SimpleType{0x2195, wordAt(0), kLayoutC, CodeRule::kFixed, 25},
    SimpleType{0x13A, byteAt(184), kLayoutD, CodeRule::kFixed, 17},
    SimpleType{0x0E, byteAt(11304), kLayoutA, CodeRule::kFixed, 32},
    SimpleType{0x06, byteAt(920), kLayoutA, CodeRule::kFixed, 33},
    SimpleType{0x177, kNoAction, kLayoutA, CodeRule::kFixed, 34},
    SimpleType{0x112, byteAt(1108), kLayoutA, CodeRule::kFixed, 35},
    SimpleType{0x0D, byteAt(920), kLayoutA, CodeRule::kFixed, 36},
};

// Type 0x13: the byte after the action names what happened.
constexpr std::array<std::pair<uint8_t, uint32_t>, 15> kSubKinds{{
    {6, 81},
    {9, 71},
    {14, 71},
    {4, 69},
    {5, 70},
    {7, 72},
    {17, 72},
    {8, 73},
    {3, 78},
    {16, 78},
    {1, 75},
    {10, 82},
    {2, 76},
    {0, 77},
    {18, 77},
}};

// The types with records of their own, and what the adapter reads of them.
constexpr uint32_t kTwoPictureType = 0x1A;
constexpr uint32_t kPersonType = 0x117;
constexpr uint32_t kJunctionType = 0x17;
constexpr uint32_t kObjectPairType = 0x215;

// Each size ends with the last byte the type's handler reads: 3116 + 16 for 0x1A, 140584 + 1 for
// 0x117, 9264 + 4 for 0x17 and 780 + 4 for 0x215. A handler that reads further needs a larger size
// here, or RecordReader gives it zeros.
constexpr size_t kTwoPictureRecord = 3132;
constexpr size_t kPersonRecord = 140585;
constexpr size_t kJunctionRecord = 9268;
constexpr size_t kObjectPairRecord = 784;

// The number comes before the date-time here, and the date-time ends at 144 + 36 = 180, where this
// record keeps its action.
constexpr Layout kObjectPairLayout{0, 144, 132};

const SimpleType* simpleType(uint32_t type) {
    for (const SimpleType& candidate : kSimpleTypes) {
        if (candidate.type == type) return &candidate;
    }
    return nullptr;
}

// The delivered picture, and the entries made of it.
class Pictures {
  public:
    // A null pointer or a zero size turns into null and zero together, so the other methods need
    // to test only the size. Zeroing the record starts its count at 0.
    Pictures(const uint8_t* data, uint32_t size, int64_t channel)
        : data_(size > 0 ? data : nullptr), size_(data ? size : 0), channel_(channel) {
        std::memset(&record_, 0, sizeof record_);
    }

    bool present() const { return size_ > 0; }

    // Entry 0: the whole picture as delivered.
    void whole(int64_t kind) {
        if (present()) add(0, size_, 0, kind);
    }
    // A cut-out inside the delivered picture; one that does not lie inside it is left out.
    void cutOut(uint32_t offset, uint32_t length, int64_t role, int64_t kind) {
        if (present() && inside(offset, length)) add(offset, length, role, kind);
    }
    // The offset is checked first so that the subtraction cannot wrap below zero. In a picture of
    // 1000 bytes, offset 900 takes a length of 100 but not 101. A length of 0 is refused, and so
    // is every range when there is no picture.
    bool inside(uint64_t offset, uint64_t length) const {
        return length > 0 && offset <= size_ && length <= size_ - offset;
    }
    // Checks nothing itself, so inside() must have accepted the offset first; that also rules out
    // a null data_.
    const uint8_t* at(uint32_t offset) const { return data_ + offset; }

    // The picture record, or null when it holds no entry.
    SDK_EVENT_PICTURES* record() { return record_.count > 0 ? &record_ : nullptr; }

  private:
    // Entries beyond SDK_MAX_EVENT_PICTURES are dropped without notice. The bytes are not copied:
    // an entry is good only while the delivered buffer is, and the pointer from record() only
    // while this object lives.
    void add(uint32_t offset, uint32_t length, int64_t role, int64_t kind) {
        if (record_.count >= SDK_MAX_EVENT_PICTURES) return;
        record_.pictures[record_.count++] =
            SDK_EVENT_PICTURE{channel_, role, length, data_ + offset, kind};
    }

    const uint8_t* data_;
    uint32_t size_;
    int64_t channel_;
    SDK_EVENT_PICTURES record_;
};

// The header every record has.
struct Header {
    int32_t channel;
    int32_t number;
    uint32_t dateTime[9];
};

// Nine u32 values at `offset`: year, month, day, hour, minute, second and three more.
void readDateTime(const frame::ByteView& record, size_t offset, uint32_t (&block)[9]) {
    for (size_t i = 0; i < 9; ++i)
        block[i] = record.u32(offset + 4 * i);
}

Header headerOf(const frame::ByteView& record, const Layout& layout) {
    Header header{record.i32(layout.channel), record.i32(layout.number), {}};
    readDateTime(record, layout.dateTime, header.dateTime);
    return header;
}

bool reportable(const frame::ByteView& record, const ActionField& action) {
    if (action.width == 0) return true;
    const uint32_t value = action.width == 1 ? record.u8(action.offset) : record.u32(action.offset);
    return value <= 1;
}

bool isVehicle(std::string_view object) {
    return object == "Vehicle" || object == "Logo";
}

void simpleEvent(const SimpleType& type, const frame::ByteView& record, const uint8_t* picture,
                 uint32_t pictureSize, int64_t login) {
    if (!reportable(record, type.action)) return;
    uint32_t code = type.code;
    if (type.rule == CodeRule::kByObject) {
        const std::string_view object = record.text(kObjectType, kTextField);
        code = isVehicle(object) ? type.code : object == "Human" ? type.human : type.other;
    } else if (type.rule == CodeRule::kBySubKind) {
        const uint8_t subKind = record.u8(type.action.offset + 1);
        code = frame::lookup(kSubKinds, subKind, 0u);
        if (code == 0) return;  // a sub-kind the host has no code for
    }
    const Header header = headerOf(record, type.layout);
    DeliverEvent(login, header.channel, header.number, code, header.dateTime,
                 pictureSize > 0 ? picture : nullptr, pictureSize);
}

// A zeroed event record, its detail filled by field name.
SDK_EVENT_INFO zeroedEvent() {
    SDK_EVENT_INFO event;
    std::memset(&event, 0, sizeof event);
    return event;
}

// A text of the record into a host text field: cut to the field less its NUL.
template <size_t Size>
void copyRecordText(char (&field)[Size], std::string_view text) {
    frame::copyText(field, text.data(), text.size());
}

// Where a record keeps an object block: identity, type, box, a value and 128 attribute bytes.
struct ObjectSource {
    size_t id;
    size_t type;
    size_t box;
    // Named after its place in the host event when the block starts at 120: 120 + 40 = 160.
    size_t value160;
    size_t attributes;
};

void readObject(const frame::ByteView& record, const ObjectSource& from, SDK_EVENT_OBJECT& object) {
    object.objectId = record.i32(from.id);
    object.objectType = record.u32(from.type);
    for (size_t i = 0; i < 4; ++i)
        object.box[i] = record.u32(from.box + 4 * i);
    object.value160 = record.u32(from.value160);
    record.copyOut(from.attributes, object.attributes, sizeof object.attributes);
}

void twoPictureEvent(const frame::ByteView& record, const uint8_t* picture, uint32_t pictureSize,
                     int64_t login) {
    if (record.u8(920) > 1) return;
    const Header header = headerOf(record, kLayoutA);
    SDK_EVENT_INFO event = zeroedEvent();
    readObject(record, ObjectSource{1280, 1276, 3116, 1284, 1288}, event.detail.object);
    event.pictureCount = 2;
    Pictures pictures(picture, pictureSize, header.channel);
    pictures.whole(1);
    const std::shared_ptr<CAlarmThread> worker = alarmWorker();
    if (!worker) return;  // nothing to collect the pictures: the event is dropped
    worker->AddPendingEvent(header.number, login, header.channel, 13, header.dateTime, event,
                            pictures.record());
}

void readPerson(const frame::ByteView& record, const Pictures& pictures, const ObjectSource& object,
                SDK_EVENT_PERSON& person) {
    copyRecordText(person.name, record.text(135872, 32));
    copyRecordText(person.identity, record.text(135942, 64));
    copyRecordText(person.group, record.text(138028, 64));
    copyRecordText(person.place, record.text(138180, 64));
    copyRecordText(person.note, record.text(138244, 32));
    person.value376 = record.u8(135941);
    person.value380 = record.u8(137897);
    copyRecordText(person.details, record.text(138376, 128));
    const uint32_t innerOffset = record.u32(135976);
    const uint32_t innerSize = record.u32(135980);
    // A picture inside the delivered one; one that is not inside it is left out.
    if (pictures.inside(innerOffset, innerSize)) {
        person.inner = pictures.at(innerOffset);
        person.innerSize = innerSize;
    }
    person.value536 = record.u16(135936);
    person.value544 = record.u8(135938);
    person.value552 = record.u8(135939);
    readObject(record, object, person.object);
    person.value760 = record.u8(140584);
}

void personEvent(const frame::ByteView& record, const uint8_t* picture, uint32_t pictureSize,
                 int64_t login) {
    if (record.u8(134072) > 1) return;
    const Header header = headerOf(record, kLayoutE);
    const ObjectSource object{134520, 134516, 134660, 134524, 134528};
    SDK_EVENT_INFO event = zeroedEvent();
    readObject(record, object, event.detail.object);
    Pictures pictures(picture, pictureSize, header.channel);
    pictures.whole(4);
    if (pictures.present() && record.u32(604) != 0) {
        pictures.cutOut(record.u32(600), record.u32(604), 2, 1);
        event.detail.object.attributes[0] = 1;  // marks the cut-out, over the device's byte
    }
    if (record.u32(134084) != 0) pictures.cutOut(record.u32(134080), record.u32(134084), 3, 4);

    const int32_t match = record.i32(135864);
    uint32_t code = match < 0 ? 13 : match == 0 ? 15 : 14;
    if (code == 14) {
        // The person's fields take the object block's place.
        std::memset(&event.detail.person, 0, sizeof event.detail.person);
        readPerson(record, pictures, object, event.detail.person);
    }
    DeliverEventRecord(login, &event, pictures.record(), header.channel, header.number, code,
                       header.dateTime);
}

void readJunction(const frame::ByteView& record, SDK_EVENT_JUNCTION& junction) {
    junction.value120 = record.u32(8100);
    junction.value128 = record.i32(8136);
    junction.value136 = record.i32(8140);
    junction.value144 = record.i32(8144);
    junction.value152 = record.i32(8148);
    junction.value160 = record.u32(8152);
}

void readVehicle(const frame::ByteView& record, SDK_EVENT_VEHICLE& vehicle) {
    copyRecordText(vehicle.plate, record.text(2024, kTextField));
    vehicle.plateType = plateTypeCode(record.text(2056, kTextField));
    vehicle.plateColour = plateColourCode(record.text(2088, kTextField));
    vehicle.vehicleColour = vehicleColourCode(record.text(2120, kTextField));
    vehicle.vehicleKind = vehicleKindCode(record.text(1340, kTextField));
    vehicle.brand = brandCode(record.text(1212, kTextField));
}

void junctionEvents(const frame::ByteView& record, const uint8_t* picture, uint32_t pictureSize,
                    int64_t login) {
    if (record.u8(972) > 1) return;
    const Header header = headerOf(record, kLayoutA);
    if (record.u8(1952) != 0) {
        SDK_EVENT_INFO event = zeroedEvent();
        readJunction(record, event.detail.junction);
        Pictures pictures(picture, pictureSize, header.channel);
        pictures.whole(2);
        if (record.u32(8164) != 0) pictures.cutOut(record.u32(8160), record.u32(8164), 2, 2);
        if (record.u32(9264) != 0) pictures.cutOut(record.u32(9260), record.u32(9264), 2, 5);
        if (record.u32(8952) != 0) pictures.cutOut(record.u32(8948), record.u32(8952), 3, 2);
        DeliverEventRecord(login, &event, pictures.record(), header.channel, header.number, 85,
                           header.dateTime);
    }
    const std::string_view rule = record.text(kRuleName, kRuleNameField);
    const bool vehicle = rule == "TrafficJunction0" || rule == "MotorDetection" ||
                         isVehicle(record.text(984, kTextField));
    if (!vehicle) return;
    SDK_EVENT_INFO event = zeroedEvent();
    readVehicle(record, event.detail.vehicle);
    Pictures pictures(picture, pictureSize, header.channel);
    pictures.whole(3);
    if (record.u8(611) != 0) pictures.cutOut(record.u32(612), record.u32(616), 2, 5);
    DeliverEventRecord(login, &event, pictures.record(), header.channel, header.number, 84,
                       header.dateTime);
}

void readObjectPair(const frame::ByteView& record, SDK_EVENT_OBJECT_PAIR& pair) {
    pair.firstId = record.i32(372);
    pair.firstType = record.u32(376);
    pair.firstBox[0] = record.u32(348);
    pair.firstBox[1] = record.u32(356);
    pair.firstBox[2] = record.u32(360);
    pair.firstBox[3] = record.u32(364);
    pair.firstValue148 = record.u32(368);
    pair.secondId = record.i32(576);
    pair.secondType = record.u32(572);
    for (size_t i = 0; i < 4; ++i)
        pair.secondBox[i] = record.u32(716 + 4 * i);
    pair.secondValue204 = record.u32(780);
    pair.secondValue216 = record.u32(580);
    record.copyOut(584, pair.secondAttributes, sizeof pair.secondAttributes);
}

void objectPairEvent(const frame::ByteView& record, const uint8_t* picture, uint32_t pictureSize,
                     int64_t login) {
    if (record.u32(180) > 1) return;
    const Header header = headerOf(record, kObjectPairLayout);
    SDK_EVENT_INFO event = zeroedEvent();
    readObjectPair(record, event.detail.pair);
    Pictures pictures(picture, pictureSize, header.channel);
    pictures.whole(4);
    if (pictures.present() && record.u32(276) != 0) {
        event.detail.pair.firstCutOut = 1;
        pictures.cutOut(record.u32(272), record.u32(276), 2, 1);
    }
    if (record.u32(204) != 0) pictures.cutOut(record.u32(200), record.u32(204), 2, 4);
    if (record.u32(504) != 0) pictures.cutOut(record.u32(500), record.u32(504), 3, 4);
    DeliverEventRecord(login, &event, pictures.record(), header.channel, header.number, 66,
                       header.dateTime);
}

}  // namespace

// The callback gets no record length, so the type alone tells how much may be read. Both
// OnPictureEvent and the handlers rely on this: 0 stops an unknown type before a handler is
// chosen.
size_t eventRecordSize(uint32_t eventType) {
    switch (eventType) {
        case kTwoPictureType:
            return kTwoPictureRecord;
        case kPersonType:
            return kPersonRecord;
        case kJunctionType:
            return kJunctionRecord;
        case kObjectPairType:
            return kObjectPairRecord;
        default: {
            const SimpleType* type = simpleType(eventType);
            return type ? type->recordSize() : 0;
        }
    }
}

int32_t OnPictureEvent(int64_t listen, uint32_t eventType, void* record, uint8_t* picture,
                       uint32_t pictureSize, int64_t login, int32_t, void*) {
    const size_t recordSize = eventRecordSize(eventType);
    if (!record || recordSize == 0) return 1;
    if (!picture) pictureSize = 0;
    // Only subscriptions that are still filed deliver; stopping them waits for this.
    whileSubscribed(login, listen, [&] {
        const frame::ByteView reader(record, recordSize);
        switch (eventType) {
            case kTwoPictureType:
                twoPictureEvent(reader, picture, pictureSize, login);
                break;
            case kPersonType:
                personEvent(reader, picture, pictureSize, login);
                break;
            case kJunctionType:
                junctionEvents(reader, picture, pictureSize, login);
                break;
            case kObjectPairType:
                objectPairEvent(reader, picture, pictureSize, login);
                break;
            default:
                simpleEvent(*simpleType(eventType), reader, picture, pictureSize, login);
                break;
        }
    });
    return 1;
}

}  // namespace keldan::events
