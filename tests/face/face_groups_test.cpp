// Face groups: what an add, a rename and a delete hand the device, what the host gets back,
// and what is printed when the device refuses.
#include <cstddef>
#include <functional>

#include "face_fixture.h"

namespace keldan::test {
namespace {

constexpr size_t kRecordAt = sizeof(FaceGroupRequest);  // the kept record follows the request
constexpr size_t kInfoAt = kRecordAt + offsetof(FaceGroupRecord, info);
constexpr size_t kInfoIdAt = kInfoAt + offsetof(FaceGroupInfo, id);
constexpr size_t kInfoNameAt = kInfoAt + offsetof(FaceGroupInfo, name);
constexpr char kUntouched = '#';

class FaceGroupTest : public FaceTest {
  protected:
    static std::vector<uint8_t> lastGroupRequest() {
        return recordOf("QXNETSDK_OperateFaceRecognitionGroup");
    }
    QXSIM_FACE_GROUP groupNamed(const std::string& id) {
        QXSIM_FACE_GROUP group{};
        EXPECT_TRUE(QXSIM_FindFaceGroup(device, id.c_str(), &group)) << id;
        return group;
    }
};

TEST_F(FaceGroupTest, AddSendsTheNameAndHandsBackTheIdentifier) {
    char id[16];
    std::memset(id, kUntouched, sizeof id);
    const PrintedOutcome added =
        printedBy([&] { return SDK_FaceCompareGroupAdd(login, "Staff", id, 4500); });
    ASSERT_EQ(added.result, SDK_OK);
    EXPECT_EQ(added.printed, "");
    EXPECT_EQ(std::string(id, 7), std::string("1\0\0\0\0\0\0", 7));
    EXPECT_EQ(id[7], kUntouched);  // exactly seven bytes
    EXPECT_EQ(groupNamed("1").name, std::string("Staff"));

    const QXSIM_CALL call = callsOf("QXNETSDK_OperateFaceRecognitionGroup").back();
    EXPECT_EQ(call.args[0], login);
    EXPECT_EQ(call.args[3], 4500);
    const std::vector<uint8_t> request = lastGroupRequest();
    ASSERT_EQ(request.size(), sizeof(FaceGroupRequest) + sizeof(FaceGroupRecord));
    EXPECT_EQ(valueAt<uint32_t>(request, 0), 16u);
    EXPECT_EQ(valueAt<uint32_t>(request, 4), QXNETSDK_FACE_GROUP_ADD);
    EXPECT_EQ(valueAt<uint32_t>(request, kRecordAt), 8664u);
    EXPECT_EQ(valueAt<uint32_t>(request, kInfoAt), 8660u);
    EXPECT_TRUE(zeroBetween(request, kInfoAt + 4, kInfoNameAt));  // no identifier
    EXPECT_EQ(bytesAt(request, kInfoNameAt, 8), std::string("Staff\0\0\0", 8));
    EXPECT_TRUE(zeroBetween(request, kInfoNameAt + 5, request.size()));
}

TEST_F(FaceGroupTest, TheHostGetsExactlySevenBytesOfTheIdentifier) {
    struct IdCase {
        const char* device;
        std::string host;  // the seven bytes written
    };
    const IdCase cases[] = {
        {"12", std::string("12\0\0\0\0\0", 7)},
        {"123456", std::string("123456\0", 7)},
        {"1234567", "1234567"},
        {"123456789", "1234567"},
        {"G-0000000000000000000000000000000000000000000000000000000000000", "G-00000"},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_TRUE(QXSIM_SetNextFaceGroupId(device, c.device));
        char id[16];
        std::memset(id, kUntouched, sizeof id);
        ASSERT_EQ(SDK_FaceCompareGroupAdd(login, "Visitors", id, 3000), SDK_OK);
        EXPECT_EQ(std::string(id, 7), c.host);
        EXPECT_EQ(std::string(id + 7, 9), std::string(9, kUntouched));
    }
}

TEST_F(FaceGroupTest, NamesAreCutTo127Characters) {
    for (const size_t length : {1, 126, 127, 128, 300}) {
        SCOPED_TRACE(length);
        const std::string name = textOfLength(length);
        char id[8];
        ASSERT_EQ(SDK_FaceCompareGroupAdd(login, name.c_str(), id, 3000), SDK_OK);
        const std::vector<uint8_t> request = lastGroupRequest();
        const size_t sent = std::min<size_t>(length, 127);
        EXPECT_EQ(textAt(request, kInfoNameAt, 128), name.substr(0, sent));
        EXPECT_EQ(valueAt<char>(request, kInfoNameAt + 127), '\0');
    }
}

TEST_F(FaceGroupTest, TheWaitReachesTheDeviceAsItsLow32Bits) {
    struct WaitCase {
        int64_t wait;
        int64_t sent;
    };
    constexpr WaitCase kWaits[] = {{0, 0}, {3000, 3000}, {0x1'0000'0BB8, 3000}, {-1, -1}};
    for (const WaitCase& c : kWaits) {
        SCOPED_TRACE(c.wait);
        char id[8];
        ASSERT_EQ(SDK_FaceCompareGroupAdd(login, "Staff", id, c.wait), SDK_OK);
        EXPECT_EQ(callsOf("QXNETSDK_OperateFaceRecognitionGroup").back().args[3], c.sent);
        ASSERT_EQ(SDK_FaceCompareGroupDel(login, id, c.wait), SDK_OK);
        EXPECT_EQ(callsOf("QXNETSDK_OperateFaceRecognitionGroup").back().args[3], c.sent);
    }
}

TEST_F(FaceGroupTest, RenameLooksTheGroupUpAndSendsItBackWithTheNewName) {
    const std::string id = addGroup("A rather long name for a group");
    QXSIM_JournalClear();
    const PrintedOutcome renamed =
        printedBy([&] { return SDK_FaceCompareGroupUpdate(login, id.c_str(), "Staff", 2500); });
    ASSERT_EQ(renamed.result, SDK_OK);
    EXPECT_EQ(renamed.printed, "");
    EXPECT_EQ(journalFunctions(), (std::vector<std::string>{
                                      "QXNETSDK_FindGroupInfo",
                                      "QXNETSDK_OperateFaceRecognitionGroup",
                                  }));
    const QXSIM_CALL lookup = callsOf("QXNETSDK_FindGroupInfo").back();
    EXPECT_EQ(lookup.args[3], 1000);  // the lookup's own wait
    const std::vector<uint8_t> asked = recordOf("QXNETSDK_FindGroupInfo");
    EXPECT_EQ(valueAt<uint32_t>(asked, 0), 68u);
    EXPECT_EQ(textAt(asked, 4, 64), id);

    EXPECT_EQ(callsOf("QXNETSDK_OperateFaceRecognitionGroup").back().args[3], 2500);
    const std::vector<uint8_t> request = lastGroupRequest();
    EXPECT_EQ(valueAt<uint32_t>(request, 4), QXNETSDK_FACE_GROUP_MODIFY);
    EXPECT_EQ(valueAt<uint32_t>(request, kRecordAt), 8664u);
    EXPECT_EQ(valueAt<uint32_t>(request, kInfoAt), 8660u);
    EXPECT_EQ(textAt(request, kInfoIdAt, 64), id);
    // The old, longer name leaves nothing behind the new one.
    EXPECT_EQ(bytesAt(request, kInfoNameAt, 6), std::string("Staff\0", 6));
    EXPECT_TRUE(zeroBetween(request, kInfoNameAt + 5, kInfoNameAt + 128));
    const QXSIM_FACE_GROUP group = groupNamed(id);
    EXPECT_STREQ(group.name, "Staff");
    EXPECT_EQ(group.modifications, 1);
}

TEST_F(FaceGroupTest, RenameOfAGroupTheDeviceDoesNotKnowSendsOnlyTheName) {
    addGroup("Staff");
    QXSIM_JournalClear();
    const PrintedOutcome renamed =
        printedBy([&] { return SDK_FaceCompareGroupUpdate(login, "99", "Visitors", 3000); });
    EXPECT_EQ(renamed.result, SDK_FAILED);
    EXPECT_EQ(renamed.printed, kPrintedNotFound);
    ASSERT_EQ(callsOf("QXNETSDK_FindGroupInfo").size(), 1u);
    EXPECT_EQ(callsOf("QXNETSDK_FindGroupInfo")[0].result, 1);  // found nothing, no failure
    const std::vector<uint8_t> request = lastGroupRequest();
    EXPECT_EQ(valueAt<uint32_t>(request, 4), QXNETSDK_FACE_GROUP_MODIFY);
    EXPECT_EQ(valueAt<uint32_t>(request, kInfoAt), 8660u);
    EXPECT_TRUE(zeroBetween(request, kInfoAt + 4, kInfoNameAt));
    EXPECT_EQ(textAt(request, kInfoNameAt, 128), "Visitors");
    EXPECT_TRUE(zeroBetween(request, kInfoNameAt + 8, request.size()));
    EXPECT_STREQ(groupNamed("1").name, "Staff");
}

TEST_F(FaceGroupTest, IdentifiersAreCutTo63Characters) {
    const std::string id = textOfLength(63, "0123456789");
    ASSERT_TRUE(QXSIM_AddFaceGroup(device, id.c_str(), "Staff"));
    const std::string longer = id + "XYZ";
    ASSERT_EQ(SDK_FaceCompareGroupUpdate(login, longer.c_str(), "Visitors", 3000), SDK_OK);
    EXPECT_EQ(textAt(recordOf("QXNETSDK_FindGroupInfo"), 4, 64), id);
    EXPECT_STREQ(groupNamed(id).name, "Visitors");
    ASSERT_EQ(SDK_FaceCompareGroupDel(login, longer.c_str(), 3000), SDK_OK);
    EXPECT_EQ(textAt(lastGroupRequest(), kRecordAt + 4, 64), id);
    EXPECT_EQ(QXSIM_FaceGroupCount(device), 0);
}

TEST_F(FaceGroupTest, DeleteNamesTheGroupAndTakesItsPersonsAlong) {
    const std::string staff = addGroup("Staff");
    const std::string visitors = addGroup("Visitors");
    SDK_FACE_PERSON person = personOf(staff);
    const std::string uid = addPerson(person);
    ASSERT_EQ(SDK_FaceCompareGroupDel(login, staff.c_str(), 1500), SDK_OK);
    const std::vector<uint8_t> request = lastGroupRequest();
    ASSERT_EQ(request.size(), sizeof(FaceGroupRequest) + sizeof(FaceGroupIdRecord));
    EXPECT_EQ(valueAt<uint32_t>(request, 4), QXNETSDK_FACE_GROUP_DELETE);
    EXPECT_EQ(valueAt<uint32_t>(request, kRecordAt), 68u);
    EXPECT_EQ(textAt(request, kRecordAt + 4, 64), staff);
    EXPECT_TRUE(zeroBetween(request, kRecordAt + 4 + staff.size(), request.size()));
    EXPECT_EQ(callsOf("QXNETSDK_OperateFaceRecognitionGroup").back().args[3], 1500);
    QXSIM_FACE_GROUP group;
    EXPECT_FALSE(QXSIM_FindFaceGroup(device, staff.c_str(), &group));
    EXPECT_TRUE(QXSIM_FindFaceGroup(device, visitors.c_str(), &group));
    QXSIM_FACE_PERSON kept;
    EXPECT_FALSE(QXSIM_FindFacePerson(device, uid.c_str(), &kept));
}

// Every way a group function fails: what it returns, prints and asks of the device.
TEST_F(FaceGroupTest, Failures) {
    const std::string id = addGroup("Staff");
    char out[16];
    struct FailureCase {
        const char* name;
        std::function<void()> prepare;
        std::function<int64_t()> call;
        std::string printed;
        std::vector<std::string> libraryCalls;
    };
    const std::string add = "QXNETSDK_OperateFaceRecognitionGroup";
    const std::string find = "QXNETSDK_FindGroupInfo";
    const std::string error = "QXNETSDK_GetLastError";
    const FailureCase cases[] = {
        {"add without a name",
         [] {},
         [&] { return SDK_FaceCompareGroupAdd(login, nullptr, out, 3000); },
         "",
         {}},
        {"add without an identifier buffer",
         [] {},
         [&] { return SDK_FaceCompareGroupAdd(login, "Staff", nullptr, 3000); },
         "",
         {}},
        {"add refused",
         [] { QXSIM_FailCall("QXNETSDK_OperateFaceRecognitionGroup", 1, 0x80000068); },
         [&] { return SDK_FaceCompareGroupAdd(login, "Staff", out, 3000); },
         kPrintedTimeout,
         {add, error}},
        {"add with an empty name",
         [] {},
         [&] { return SDK_FaceCompareGroupAdd(login, "", out, 3000); },
         kPrintedParameter,
         {add, error}},
        {"add on an unknown login",
         [] {},
         [&] { return SDK_FaceCompareGroupAdd(login + 1000, "Staff", out, 3000); },
         kPrintedInvalidHandle,
         {add, error}},
        {"rename without an identifier",
         [] {},
         [&] { return SDK_FaceCompareGroupUpdate(login, nullptr, "Visitors", 3000); },
         "",
         {}},
        {"rename without a name",
         [] {},
         [&] { return SDK_FaceCompareGroupUpdate(login, id.c_str(), nullptr, 3000); },
         "",
         {}},
        {"lookup refused",
         [] { QXSIM_FailCall("QXNETSDK_FindGroupInfo", 1, 0x80000068); },
         [&] { return SDK_FaceCompareGroupUpdate(login, id.c_str(), "Visitors", 3000); },
         kPrintedTimeout,
         {find, error}},
        {"rename refused",
         [] { QXSIM_FailCall("QXNETSDK_OperateFaceRecognitionGroup", 1, 0x80000068); },
         [&] { return SDK_FaceCompareGroupUpdate(login, id.c_str(), "Visitors", 3000); },
         kPrintedTimeout,
         {find, add, error}},
        {"delete without an identifier",
         [] {},
         [&] { return SDK_FaceCompareGroupDel(login, nullptr, 3000); },
         "",
         {}},
        {"delete of an unknown group",
         [] {},
         [&] { return SDK_FaceCompareGroupDel(login, "77", 3000); },
         kPrintedNotFound,
         {add, error}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        std::memset(out, kUntouched, sizeof out);
        QXSIM_JournalClear();
        const PrintedOutcome outcome = printedBy(c.call);
        EXPECT_EQ(outcome.result, SDK_FAILED);
        EXPECT_EQ(outcome.printed, c.printed);
        EXPECT_EQ(journalFunctions(), c.libraryCalls);
        EXPECT_EQ(std::string(out, sizeof out), std::string(sizeof out, kUntouched));
    }
    EXPECT_EQ(QXSIM_FaceGroupCount(device), 1);
    EXPECT_STREQ(groupNamed(id).name, "Staff");
}

}  // namespace
}  // namespace keldan::test
