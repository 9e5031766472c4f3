// Persons of face groups: where each field of the host's record goes in the request, what
// comes back, and which failures are printed.
#include <functional>

#include "face_fixture.h"

namespace keldan::test {
namespace {

#define REQUEST_AT(field) offsetof(FacePersonRequest, field)

constexpr char kUntouched = '#';
constexpr size_t kUidListAt = sizeof(FacePersonRequest);  // kept after the request

class FacePersonTest : public FaceTest {
  protected:
    void SetUp() override {
        FaceTest::SetUp();
        group = addGroup("Staff");
    }
    static std::vector<uint8_t> lastRequest() {
        return recordOf("QXNETSDK_OperateFaceRecognitionDB");
    }
    QXSIM_FACE_PERSON stored(const std::string& uid) {
        QXSIM_FACE_PERSON person{};
        EXPECT_TRUE(QXSIM_FindFacePerson(device, uid.c_str(), &person)) << uid;
        return person;
    }
    std::string group;
};

// The header fields every request carries, and the flags of an add or a modify.
void expectHeader(const std::vector<uint8_t>& request, uint32_t operation, bool flags) {
    EXPECT_EQ(valueAt<uint32_t>(request, 0), 7000u);
    EXPECT_EQ(valueAt<uint32_t>(request, REQUEST_AT(operation)), operation);
    EXPECT_EQ(valueAt<uint32_t>(request, REQUEST_AT(one2284)), 1u);
    EXPECT_EQ(valueAt<uint16_t>(request, REQUEST_AT(one2390)), flags ? 1 : 0);
    EXPECT_EQ(valueAt<uint8_t>(request, REQUEST_AT(one4312)), flags ? 1 : 0);
}

// The texts and values of personOf() at their request fields.
void expectPersonFields(const std::vector<uint8_t>& request, const std::string& group) {
    EXPECT_EQ(textAt(request, REQUEST_AT(text1), 64), "Ada Lovelace");
    EXPECT_EQ(textAt(request, REQUEST_AT(text2), 32), "F");
    EXPECT_EQ(textAt(request, REQUEST_AT(groupId), 64), group);
    EXPECT_EQ(textAt(request, REQUEST_AT(groupName), 128), "Staff");
    EXPECT_EQ(textAt(request, REQUEST_AT(text3), 128), "Badge 0042, second floor");
    EXPECT_EQ(valueAt<uint8_t>(request, REQUEST_AT(value1)), 7);
    EXPECT_EQ(valueAt<uint8_t>(request, REQUEST_AT(value2)), 9);
    EXPECT_EQ(valueAt<int64_t>(request, REQUEST_AT(value3)), 0x0102030405060708);
    EXPECT_EQ(valueAt<uint32_t>(request, REQUEST_AT(value4)), 0xA1B2C3D4);
    EXPECT_EQ(valueAt<uint32_t>(request, REQUEST_AT(value4Copy)), 0xA1B2C3D4);
}

TEST_F(FacePersonTest, AddSendsEveryFieldAndWritesTheIdentifier) {
    SDK_FACE_PERSON person = personOf(group);
    std::memset(person.uid, kUntouched, sizeof person.uid);
    const SDK_FACE_PERSON before = person;
    const PrintedOutcome added =
        printedBy([&] { return SDK_FaceCompareGroupPersonAdd(login, &person, 2700); });
    ASSERT_EQ(added.result, SDK_OK);
    EXPECT_EQ(added.printed, "");
    EXPECT_STREQ(person.uid, "P0001");
    // Only the identifier is written.
    EXPECT_EQ(std::memcmp(&person, &before, offsetof(SDK_FACE_PERSON, uid)), 0);
    EXPECT_EQ(std::memcmp(&person.groupId, &before.groupId,
                          sizeof person - offsetof(SDK_FACE_PERSON, groupId)),
              0);

    EXPECT_EQ(callsOf("QXNETSDK_OperateFaceRecognitionDB").back().args[3], 2700);
    const std::vector<uint8_t> request = lastRequest();
    ASSERT_EQ(request.size(), sizeof(FacePersonRequest));
    expectHeader(request, QXNETSDK_FACE_PERSON_ADD, true);
    expectPersonFields(request, group);
    EXPECT_EQ(valueAt<uint32_t>(request, REQUEST_AT(uidCount)), 0u);
    EXPECT_EQ(valueAt<uint64_t>(request, REQUEST_AT(uids)), 0u);
    EXPECT_TRUE(zeroBetween(request, REQUEST_AT(uid), REQUEST_AT(uid) + 64));

    const QXSIM_FACE_PERSON kept = stored("P0001");
    EXPECT_STREQ(kept.text1, "Ada Lovelace");
    EXPECT_STREQ(kept.groupId, group.c_str());
    EXPECT_EQ(kept.value3, 0x0102030405060708);
}

// Each host text is read no further than its own field, and reaches the device with its
// request field's last byte NUL.
TEST_F(FacePersonTest, TextsAreBoundedByBothFields) {
    struct TextCase {
        const char* name;
        size_t requestOffset;
        size_t requestWidth;
        std::function<void(SDK_FACE_PERSON&, const std::string&)> fill;
        size_t hostWidth;
        size_t sent;
    };
    const TextCase cases[] = {
        {"text 1", REQUEST_AT(text1), 64, [](auto& p, auto& t) { fillField(p.text1, t); }, 32, 32},
        {"text 2", REQUEST_AT(text2), 32, [](auto& p, auto& t) { fillField(p.text2, t); }, 64, 31},
        {"group name", REQUEST_AT(groupName), 128,
         [](auto& p, auto& t) { fillField(p.groupName, t); }, 32, 32},
        {"text 3", REQUEST_AT(text3), 128, [](auto& p, auto& t) { fillField(p.text3, t); }, 128,
         127},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The host's field is full, without a NUL, and the next field begins with other text.
        const std::string text = textOfLength(c.hostWidth);
        SDK_FACE_PERSON person = personOf(group);
        c.fill(person, text);
        ASSERT_EQ(SDK_FaceCompareGroupPersonAdd(login, &person, 3000), SDK_OK);
        const std::vector<uint8_t> request = lastRequest();
        EXPECT_EQ(textAt(request, c.requestOffset, c.requestWidth), text.substr(0, c.sent));
        EXPECT_TRUE(
            zeroBetween(request, c.requestOffset + c.sent, c.requestOffset + c.requestWidth));
    }
}

TEST_F(FacePersonTest, TheGroupIdentifierIsCutTo63Characters) {
    const std::string id = textOfLength(63, "0123456789");
    ASSERT_TRUE(QXSIM_AddFaceGroup(device, id.c_str(), "Long"));
    SDK_FACE_PERSON person = personOf(id + "Z");  // all 64 bytes of the field
    const std::string uid = addPerson(person);
    EXPECT_EQ(textAt(lastRequest(), REQUEST_AT(groupId), 64), id);
    EXPECT_STREQ(stored(uid).groupId, id.c_str());
}

TEST_F(FacePersonTest, TheIdentifierIsBoundedByTheReplyField) {
    const std::string full = textOfLength(32, "UID-");
    for (const std::string& uid : {std::string("7"), textOfLength(31, "UID-"), full}) {
        SCOPED_TRACE(uid);
        ASSERT_TRUE(QXSIM_SetNextFacePersonUid(device, uid.c_str()));
        SDK_FACE_PERSON person = personOf(group);
        std::memset(person.uid, kUntouched, sizeof person.uid);
        ASSERT_EQ(SDK_FaceCompareGroupPersonAdd(login, &person, 3000), SDK_OK);
        // A reply field full of identifier has no NUL; the host's copy ends with one.
        EXPECT_EQ(std::string(person.uid), uid);
        EXPECT_EQ(std::string(person.uid + uid.size() + 1, sizeof person.uid - uid.size() - 1),
                  std::string(sizeof person.uid - uid.size() - 1, kUntouched));
    }
}

TEST_F(FacePersonTest, AddOfAPersonTheDeviceDoesNotTakeFails) {
    SDK_FACE_PERSON person = personOf(group);
    std::memset(person.uid, kUntouched, sizeof person.uid);
    ASSERT_TRUE(QXSIM_RefuseFacePersons(device, 1));
    const PrintedOutcome added =
        printedBy([&] { return SDK_FaceCompareGroupPersonAdd(login, &person, 3000); });
    EXPECT_EQ(added.result, SDK_FAILED);
    EXPECT_EQ(added.printed, kPrintedParameter);
    EXPECT_EQ(callsOf("QXNETSDK_OperateFaceRecognitionDB").back().result, 1);  // went through
    EXPECT_EQ(std::string(person.uid, sizeof person.uid), std::string(64, kUntouched));
    QXSIM_FACE_PERSON kept;
    EXPECT_FALSE(QXSIM_FindFacePerson(device, "P0001", &kept));
}

TEST_F(FacePersonTest, UpdateSendsTheFieldsAndTheIdentifierTwice) {
    SDK_FACE_PERSON person = personOf(group);
    const std::string uid = addPerson(person);
    fillField(person.text1, "Ada King");
    person.value1 = 8;
    const SDK_FACE_PERSON before = person;
    const PrintedOutcome updated =
        printedBy([&] { return SDK_FaceCompareGroupPersonUpdate(login, &person, 2600); });
    ASSERT_EQ(updated.result, SDK_OK);
    EXPECT_EQ(updated.printed, "");
    EXPECT_EQ(std::memcmp(&person, &before, sizeof person), 0);

    EXPECT_EQ(callsOf("QXNETSDK_OperateFaceRecognitionDB").back().args[3], 2600);
    const std::vector<uint8_t> request = lastRequest();
    ASSERT_EQ(request.size(), sizeof(FacePersonRequest) + QXNETSDK_FACE_UID_SIZE);
    expectHeader(request, QXNETSDK_FACE_PERSON_MODIFY, true);
    EXPECT_EQ(textAt(request, REQUEST_AT(text1), 64), "Ada King");
    EXPECT_EQ(valueAt<uint32_t>(request, REQUEST_AT(uidCount)), 1u);
    EXPECT_NE(valueAt<uint64_t>(request, REQUEST_AT(uids)), 0u);
    EXPECT_EQ(textAt(request, REQUEST_AT(uid), 64), uid);
    EXPECT_EQ(bytesAt(request, kUidListAt, 32), uid + std::string(32 - uid.size(), '\0'));

    const QXSIM_FACE_PERSON kept = stored(uid);
    EXPECT_STREQ(kept.text1, "Ada King");
    EXPECT_EQ(kept.modifications, 1);
}

TEST_F(FacePersonTest, UpdateAndDeleteSendTheIdentifierWithTheirLimits) {
    struct LimitCase {
        size_t length;
        size_t updateSent;
        size_t deleteSent;
    };
    constexpr LimitCase kLimits[] = {{5, 5, 5}, {31, 31, 31}, {32, 32, 31}, {40, 32, 31}};
    for (const LimitCase& c : kLimits) {
        SCOPED_TRACE(c.length);
        const std::string uid = textOfLength(c.length, "0123456789");
        SDK_FACE_PERSON person = personOf(group);
        fillField(person.uid, uid);
        SDK_FaceCompareGroupPersonUpdate(login, &person, 3000);  // the device knows no such person
        std::vector<uint8_t> request = lastRequest();
        EXPECT_EQ(textAt(request, REQUEST_AT(uid), 64), uid.substr(0, c.updateSent));
        EXPECT_EQ(bytesAt(request, kUidListAt, 32).substr(0, c.updateSent),
                  uid.substr(0, c.updateSent));
        SDK_FaceCompareGroupPersonDel(login, &person, 3000);
        request = lastRequest();
        EXPECT_EQ(textAt(request, REQUEST_AT(uid), 64), uid.substr(0, c.deleteSent));
    }
}

TEST_F(FacePersonTest, UpdateFailuresAreNotPrinted) {
    SDK_FACE_PERSON person = personOf(group);
    const std::string uid = addPerson(person);
    struct FailureCase {
        const char* name;
        std::function<void()> prepare;
        const SDK_FACE_PERSON* person;
        int32_t libraryCalls;
    };
    SDK_FACE_PERSON stranger = personOf(group);
    fillField(stranger.uid, "P9999");
    const FailureCase cases[] = {
        {"null record", [] {}, nullptr, 0},
        {"unknown person", [] {}, &stranger, 1},
        {"not taken", [&] { ASSERT_TRUE(QXSIM_RefuseFacePersons(device, 1)); }, &person, 1},
        {"refused", [] { QXSIM_FailCall("QXNETSDK_OperateFaceRecognitionDB", 1, 0x80000068); },
         &person, 1},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        QXSIM_JournalClear();
        const PrintedOutcome updated =
            printedBy([&] { return SDK_FaceCompareGroupPersonUpdate(login, c.person, 3000); });
        EXPECT_EQ(updated.result, SDK_FAILED);
        EXPECT_EQ(updated.printed, "");
        EXPECT_EQ(QXSIM_JournalSize(), c.libraryCalls);  // no error read either
    }
    EXPECT_EQ(stored(uid).modifications, 0);
}

TEST_F(FacePersonTest, DeleteSendsOnlyTheIdentifierAndTheGroup) {
    SDK_FACE_PERSON person = personOf(group);
    const std::string uid = addPerson(person);
    const SDK_FACE_PERSON before = person;
    const PrintedOutcome deleted =
        printedBy([&] { return SDK_FaceCompareGroupPersonDel(login, &person, 2400); });
    ASSERT_EQ(deleted.result, SDK_OK);
    EXPECT_EQ(deleted.printed, "");
    EXPECT_EQ(std::memcmp(&person, &before, sizeof person), 0);
    QXSIM_FACE_PERSON kept;
    EXPECT_FALSE(QXSIM_FindFacePerson(device, uid.c_str(), &kept));

    EXPECT_EQ(callsOf("QXNETSDK_OperateFaceRecognitionDB").back().args[3], 2400);
    const std::vector<uint8_t> request = lastRequest();
    ASSERT_EQ(request.size(), sizeof(FacePersonRequest));
    expectHeader(request, QXNETSDK_FACE_PERSON_DELETE, false);
    EXPECT_EQ(textAt(request, REQUEST_AT(uid), 64), uid);
    EXPECT_EQ(textAt(request, REQUEST_AT(groupId), 64), group);
    // Nothing else: all zero but the header, the identifier and the group.
    std::vector<uint8_t> rest = request;
    std::memset(rest.data(), 0, 8);
    std::memset(rest.data() + REQUEST_AT(one2284), 0, 4);
    std::memset(rest.data() + REQUEST_AT(uid), 0, 64);
    std::memset(rest.data() + REQUEST_AT(groupId), 0, 64);
    EXPECT_TRUE(zeroBetween(rest, 0, rest.size()));
}

TEST_F(FacePersonTest, AddAndDeleteFailures) {
    SDK_FACE_PERSON person = personOf(group);
    const std::string uid = addPerson(person);
    SDK_FACE_PERSON orphan = personOf("77");
    SDK_FACE_PERSON elsewhere = person;
    fillField(elsewhere.groupId, "77");
    struct FailureCase {
        const char* name;
        std::function<int64_t()> call;
        std::string printed;
        int32_t libraryCalls;
    };
    const FailureCase cases[] = {
        {"add without a record",
         [&] { return SDK_FaceCompareGroupPersonAdd(login, nullptr, 3000); }, "", 0},
        {"add to an unknown group",
         [&] { return SDK_FaceCompareGroupPersonAdd(login, &orphan, 3000); }, kPrintedNotFound, 2},
        {"add on an unknown login",
         [&] { return SDK_FaceCompareGroupPersonAdd(login + 1000, &orphan, 3000); },
         kPrintedInvalidHandle, 2},
        {"delete without a record",
         [&] { return SDK_FaceCompareGroupPersonDel(login, nullptr, 3000); }, "", 0},
        {"delete from another group",
         [&] { return SDK_FaceCompareGroupPersonDel(login, &elsewhere, 3000); }, kPrintedNotFound,
         2},
        {"delete refused",
         [&] {
             QXSIM_FailCall("QXNETSDK_OperateFaceRecognitionDB", 1, 0x80000068);
             return SDK_FaceCompareGroupPersonDel(login, &person, 3000);
         },
         kPrintedTimeout, 2},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        QXSIM_JournalClear();
        const PrintedOutcome outcome = printedBy(c.call);
        EXPECT_EQ(outcome.result, SDK_FAILED);
        EXPECT_EQ(outcome.printed, c.printed);
        EXPECT_EQ(QXSIM_JournalSize(), c.libraryCalls);  // the call and the error read
    }
    QXSIM_FACE_PERSON kept;
    EXPECT_TRUE(QXSIM_FindFacePerson(device, uid.c_str(), &kept));
}

#undef REQUEST_AT

}  // namespace
}  // namespace keldan::test
