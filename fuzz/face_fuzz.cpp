// What a camera answers about its face library: the identifier of a group it added (any text
// up to the 63 characters its field takes), the group a lookup finds before a rename (any
// identifier and name, the name filling its field), and the identifier of a person it took (up
// to 32 characters, which fill the reply's field without a NUL, or its "not taken"). The host
// gets exactly 7 bytes of a group's identifier and the person's identifier with a NUL in its
// own wider field, and nothing else of its memory is written; a rename sends the group back as
// the device described it with the new name; a person's texts reach the device cut to its
// fields.
#include <cstring>
#include <string>

#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "keldan.h"
#include "stand_in_harness.h"

namespace {

using keldan::fuzz::check;
using keldan::fuzz::FuzzInput;
using keldan::fuzz::kUntouched;

constexpr int64_t kWait = 1000;

// A text of at most `limit` characters without a NUL: as many bytes of the input as the next
// byte says, or, when that byte is 0xF0 or more, `limit` copies of one character.
std::string textOf(FuzzInput& input, size_t limit) {
    const uint8_t length = input.u8();
    if (length >= 0xF0) return std::string(limit, static_cast<char>(1 + input.u8() % 255));
    std::string text;
    for (uint8_t byte : input.bytes(length)) {
        if (byte != 0) text.push_back(static_cast<char>(byte));
    }
    return text.substr(0, limit);
}

// A text the device keeps in a field of `width` bytes: a host text cut to width less one.
std::string kept(const std::string& text, size_t width) {
    return text.substr(0, width - 1);
}

std::string fieldText(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}

template <size_t N>
std::string fieldText(const char (&field)[N]) {
    return fieldText(field, N);
}

// The identifier of a group the device has; never empty, which would make it count its own.
std::string groupIdOf(FuzzInput& input) {
    return "g" + textOf(input, 62);
}

// ---- Groups ----------------------------------------------------------------------------------

void addGroup(FuzzInput& input, const keldan::fuzz::StandInDevice& device) {
    const std::string id = groupIdOf(input);
    const std::string name = textOf(input, 200);
    check(QXSIM_SetNextFaceGroupId(device.device, id.c_str()));
    char answer[16];
    std::memset(answer, kUntouched, sizeof answer);
    const int64_t result = SDK_FaceCompareGroupAdd(device.login, name.c_str(), answer, kWait);
    char expected[sizeof answer];
    std::memset(expected, kUntouched, sizeof expected);
    // A group without a name the device refuses: nothing is written.
    if (name.empty()) {
        check(result == SDK_FAILED && std::memcmp(answer, expected, sizeof answer) == 0);
        return;
    }
    check(result == SDK_OK);
    std::memset(expected, 0, SDK_FACE_GROUP_ID_BYTES);
    std::memcpy(expected, id.data(), std::min<size_t>(id.size(), SDK_FACE_GROUP_ID_BYTES));
    check(std::memcmp(answer, expected, sizeof answer) == 0);
    QXSIM_FACE_GROUP group;
    check(QXSIM_FindFaceGroup(device.device, id.c_str(), &group) &&
          fieldText(group.name) == kept(name, 128));
    check(SDK_FaceCompareGroupDel(device.login, id.c_str(), kWait) == SDK_OK);
}

void renameGroup(FuzzInput& input, const keldan::fuzz::StandInDevice& device) {
    const std::string id = groupIdOf(input);
    const std::string name = textOf(input, 127);
    check(QXSIM_AddFaceGroup(device.device, id.c_str(), name.c_str()));
    const std::string asked = input.u8() < 0xE0 ? id : id + "x";
    const std::string renamed = textOf(input, 200);
    const int64_t result =
        SDK_FaceCompareGroupUpdate(device.login, asked.c_str(), renamed.c_str(), kWait);
    // The adapter sends 63 characters of the identifier; a group the device does not know
    // goes back as a description it refuses.
    check(result == (kept(asked, 64) == id && !renamed.empty() ? SDK_OK : SDK_FAILED));
    QXSIM_FACE_GROUP group;
    check(QXSIM_FindFaceGroup(device.device, id.c_str(), &group));
    check(fieldText(group.id) == id);
    check(fieldText(group.name) == (result == SDK_OK ? kept(renamed, 128) : name));
    check(SDK_FaceCompareGroupDel(device.login, id.c_str(), kWait) == SDK_OK);
}

// ---- Persons ---------------------------------------------------------------------------------

void fillPerson(FuzzInput& input, SDK_FACE_PERSON& person, const std::string& groupId) {
    std::memset(&person, kUntouched, sizeof person);
    keldan::fuzz::fillText(person.text1, sizeof person.text1, input);
    keldan::fuzz::fillText(person.text2, sizeof person.text2, input);
    keldan::fuzz::fillText(person.groupName, sizeof person.groupName, input);
    keldan::fuzz::fillText(person.text3, sizeof person.text3, input);
    person.value1 = input.u8();
    person.value2 = input.u8();
    person.value3 = static_cast<int64_t>(uint64_t{input.u32()} << 32 | input.u32());
    person.value4 = input.u32();
    std::memset(person.groupId, 0, sizeof person.groupId);
    std::memcpy(person.groupId, groupId.data(), std::min(groupId.size(), sizeof person.groupId));
}

// What the device keeps of the person a host record describes.
void expectPerson(const SDK_FACE_PERSON& host, const QXSIM_FACE_PERSON& device) {
    check(fieldText(device.text1) == fieldText(host.text1));
    check(fieldText(device.text2) == kept(fieldText(host.text2), 32));
    check(fieldText(device.groupName) == fieldText(host.groupName));
    check(fieldText(device.text3) == kept(fieldText(host.text3), 128));
    check(fieldText(device.groupId) == kept(fieldText(host.groupId), 64));
    check(device.value1 == host.value1 && device.value2 == host.value2 &&
          device.value3 == host.value3 && device.value4 == host.value4);
}

void persons(FuzzInput& input, const keldan::fuzz::StandInDevice& device) {
    const std::string groupId = groupIdOf(input);
    check(QXSIM_AddFaceGroup(device.device, groupId.c_str(), "group"));
    const uint8_t shape = input.u8();
    // The identifier the device answers with: its own count when empty, "0" when it does not
    // take the person, 32 characters when it fills the reply's field.
    const std::string uid = (shape & 3) == 0 ? std::string() : textOf(input, 32);
    const bool refused = (shape & 0x1C) == 0x1C || uid == "0";
    check(QXSIM_SetNextFacePersonUid(device.device, uid.c_str()));
    if (refused) check(QXSIM_RefuseFacePersons(device.device, 1));
    const std::string given = (shape & 0x60) != 0x60 ? groupId : groupId + "x";
    const bool inGroup = kept(given, 64) == groupId;

    static SDK_FACE_PERSON* const records = new SDK_FACE_PERSON[2];
    SDK_FACE_PERSON& person = records[0];
    SDK_FACE_PERSON& before = records[1];
    fillPerson(input, person, given);
    before = person;
    const int64_t added = SDK_FaceCompareGroupPersonAdd(device.login, &person, kWait);
    check(added == (refused || !inGroup ? SDK_FAILED : SDK_OK));
    if (added == SDK_FAILED) {
        check(std::memcmp(&person, &before, sizeof person) == 0);
        check(QXSIM_RefuseFacePersons(device.device, 0));
        check(SDK_FaceCompareGroupDel(device.login, groupId.c_str(), kWait) == SDK_OK);
        return;
    }
    // Only the identifier is written: what the device answered, with a NUL.
    const std::string written = fieldText(person.uid);
    check(uid.empty() ? !written.empty() : written == uid);
    std::memcpy(before.uid, person.uid, written.size() + 1);
    check(std::memcmp(&person, &before, sizeof person) == 0);
    QXSIM_FACE_PERSON stored;
    check(QXSIM_FindFacePerson(device.device, written.c_str(), &stored));
    check(fieldText(stored.uid) == written);
    expectPerson(person, stored);

    if (input.flag()) {
        // An update with other texts and values, of the person the reply named.
        const std::string uidNow = written;
        fillPerson(input, person, groupId);
        std::memset(person.uid, 0, sizeof person.uid);
        std::memcpy(person.uid, uidNow.data(), uidNow.size());
        check(SDK_FaceCompareGroupPersonUpdate(device.login, &person, kWait) == SDK_OK);
        check(QXSIM_FindFacePerson(device.device, uidNow.c_str(), &stored));
        expectPerson(person, stored);
    }
    // A delete sends 31 characters of the identifier: a person of 32 is not found.
    const int64_t deleted = SDK_FaceCompareGroupPersonDel(device.login, &person, kWait);
    check(deleted == (written.size() < 32 ? SDK_OK : SDK_FAILED));
    check(SDK_FaceCompareGroupDel(device.login, groupId.c_str(), kWait) == SDK_OK);
    check(!QXSIM_FindFacePerson(device.device, written.c_str(), &stored));
}

using Operation = void (*)(FuzzInput&, const keldan::fuzz::StandInDevice&);
constexpr Operation kOperations[] = {addGroup, renameGroup, persons};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keldan::fuzz::beginInput();
    FuzzInput input(data, size);
    const uint8_t operation = input.u8();
    kOperations[operation % std::size(kOperations)](input, keldan::fuzz::camera());
    check(QXSIM_FaceGroupCount(keldan::fuzz::camera().device) == 0);
    return 0;
}
