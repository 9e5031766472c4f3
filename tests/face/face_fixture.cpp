#include "face_fixture.h"

#include "frame/text.h"

namespace keldan::test {

std::string textOfLength(size_t length, const std::string& stem) {
    std::string text;
    while (text.size() < length)
        text += stem;
    return text.substr(0, length);
}

SDK_FACE_PERSON personOf(const std::string& groupId) {
    SDK_FACE_PERSON person{};
    fillField(person.text1, "Ada Lovelace");
    fillField(person.text2, "F");
    fillField(person.groupId, groupId);
    fillField(person.groupName, "Staff");
    person.value1 = 7;
    person.value2 = 9;
    fillField(person.text3, "Badge 0042, second floor");
    person.value3 = 0x0102030405060708;
    person.value4 = 0xA1B2C3D4;
    return person;
}

std::string FaceTest::addGroup(const std::string& name) {
    char id[SDK_FACE_GROUP_ID_BYTES + 1] = {};
    EXPECT_EQ(SDK_FaceCompareGroupAdd(login, name.c_str(), id, 3000), SDK_OK);
    return id;
}

std::string FaceTest::addPerson(SDK_FACE_PERSON& person) {
    EXPECT_EQ(SDK_FaceCompareGroupPersonAdd(login, &person, 3000), SDK_OK);
    return std::string(frame::textOf(person.uid));
}

}  // namespace keldan::test
