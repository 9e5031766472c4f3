// The stand-in device library's face library, called directly as the adapter calls it: groups
// kept per device, dispositions per channel, persons per group, and what each call refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "qxsim.h"
#include "stand_in_fixture.h"

namespace keldan::test {
namespace {

// Fixture with one camera logged in, whose helpers build requests with their sizes set, send them
// and fold the outcome into one string a test can compare. A refusal becomes "" or "failed", so a
// test that cares about the reason reads QXNETSDK_GetLastError straight afterwards, before another
// call can replace it.
class StandInFaceTest : public StandInTest {
  protected:
    // startLibrary has to come first: it fills the camera description that loginCamera then logs
    // in with.
    void SetUp() override {
        startLibrary("10.30.0.1");
        loginCamera();
    }

    // Adds a group; the identifier the device answered, "" on failure.
    std::string addGroup(const char* name, int64_t on = 0) {
        auto record = std::make_unique<FaceGroupRecord>();
        // The record and the info nested in it carry separate sizes, and both are set.
        // GroupRequestsTheDeviceRefuses shows a record with another size answered with a parameter
        // error.
        record->size = sizeof *record;
        record->info.size = sizeof record->info;
        std::snprintf(record->info.name, sizeof record->info.name, "%s", name);
        // The request only points to the record, so the unique_ptr has to hold it until the call
        // has returned.
        FaceGroupRequest request{sizeof request, QXNETSDK_FACE_GROUP_ADD, record.get()};
        FaceGroupIdRecord reply{sizeof reply, {}};
        // An `on` of 0 stands for the fixture's own login, so a test of an unknown handle has to
        // pass a non-zero one, such as login + 1000.
        if (!QXNETSDK_OperateFaceRecognitionGroup(on ? on : login, &request, &reply, 1000))
            return "";
        return reply.id;
    }
    // Builds a request that the device accepts apart from the person's own data. Tests then fill
    // in the texts and the uid, or clear one field to provoke a refusal.
    static std::unique_ptr<FacePersonRequest> personRequest(uint32_t operation,
                                                            const std::string& group) {
        auto request = std::make_unique<FacePersonRequest>();
        request->size = sizeof *request;
        request->operation = operation;
        request->one2284 = 1;
        // A delete request goes out with these two left at 0; adding without one4312 is refused,
        // as PersonRequestsWithoutTheirFlagsAreRefused checks.
        if (operation != QXNETSDK_FACE_PERSON_DELETE) {
            request->one2390 = 1;
            request->one4312 = 1;
        }
        std::snprintf(request->groupId, sizeof request->groupId, "%s", group.c_str());
        return request;
    }
    // Runs a person request; its reply's identifier, or "failed".
    std::string person(const FacePersonRequest& request) {
        FacePersonReply reply{sizeof reply, {}};
        if (!QXNETSDK_OperateFaceRecognitionDB(login, &request, &reply, 1000)) return "failed";
        // A uid may fill its field with no terminating NUL, as the 32-character one in
        // ARefusedPersonIsAnsweredWithZero does, so the read is bounded by the field's size.
        return std::string(reply.uid, strnlen(reply.uid, sizeof reply.uid));
    }
};

TEST_F(StandInFaceTest, GroupsAreCountedAddedFoundRenamedAndDeleted) {
    EXPECT_EQ(addGroup("Staff"), "1");
    EXPECT_EQ(addGroup("Visitors"), "2");
    EXPECT_EQ(QXSIM_FaceGroupCount(device), 2);

    FaceGroupIdRecord lookup{sizeof lookup, "2"};
    auto slot = std::make_unique<FaceGroupInfo>();
    // The caller provides the slot that the lookup fills, and states its size beforehand.
    slot->size = sizeof *slot;
    FaceGroupFindReply found{sizeof found, 0, slot.get(), 1, 9};
    ASSERT_TRUE(QXNETSDK_FindGroupInfo(login, &lookup, &found, 1000));
    EXPECT_EQ(found.found, 1u);
    EXPECT_STREQ(slot->id, "2");
    EXPECT_STREQ(slot->name, "Visitors");

    auto record = std::make_unique<FaceGroupRecord>();
    record->size = sizeof *record;
    // Copying the looked-up info brings the identifier "2" and the inner size along, so the modify
    // request names the group through the record itself and differs in the name and one reserved
    // byte.
    record->info = *slot;
    std::snprintf(record->info.name, sizeof record->info.name, "Guests");
    record->info.reserved200[17] = 0x42;  // the device keeps what it is given
    FaceGroupRequest modify{sizeof modify, QXNETSDK_FACE_GROUP_MODIFY, record.get()};
    FaceGroupIdRecord reply{sizeof reply, {}};
    ASSERT_TRUE(QXNETSDK_OperateFaceRecognitionGroup(login, &modify, &reply, 1000));
    EXPECT_STREQ(reply.id, "2");
    // This second lookup writes into the same slot, so the new name and the reserved byte checked
    // below come back from the device and not from the record that was sent.
    ASSERT_TRUE(QXNETSDK_FindGroupInfo(login, &lookup, &found, 1000));
    EXPECT_STREQ(slot->name, "Guests");
    EXPECT_EQ(slot->reserved200[17], 0x42);
    QXSIM_FACE_GROUP group;
    ASSERT_TRUE(QXSIM_FindFaceGroup(device, "2", &group));
    EXPECT_EQ(group.modifications, 1);

    FaceGroupIdRecord gone{sizeof gone, "1"};
    // A delete request points to an identifier record, whereas add and modify point to a whole
    // group record; the payload's type follows the operation.
    FaceGroupRequest remove{sizeof remove, QXNETSDK_FACE_GROUP_DELETE, &gone};
    ASSERT_TRUE(QXNETSDK_OperateFaceRecognitionGroup(login, &remove, &reply, 1000));
    EXPECT_STREQ(reply.id, "1");
    EXPECT_EQ(QXSIM_FaceGroupCount(device), 1);
    // Deleting the same group again is an error, in contrast to looking it up, which succeeds with
    // a count of 0.
    EXPECT_FALSE(QXNETSDK_OperateFaceRecognitionGroup(login, &remove, &reply, 1000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_NOT_FOUND);

    // A lookup of a group that is not there goes through and finds nothing.
    found.found = 9;
    // The count was set to 9 beforehand, so reading 0 shows that the call wrote it.
    ASSERT_TRUE(QXNETSDK_FindGroupInfo(login, &gone, &found, 1000));
    EXPECT_EQ(found.found, 0u);
}

TEST_F(StandInFaceTest, IdentifiersComeFromTheTestOrFromCounting) {
    // The chosen identifier serves one add and does not advance the counter: the next group gets
    // "1".
    ASSERT_TRUE(QXSIM_SetNextFaceGroupId(device, "G-7"));
    EXPECT_EQ(addGroup("Staff"), "G-7");
    EXPECT_EQ(addGroup("Visitors"), "1");
    ASSERT_TRUE(QXSIM_AddFaceGroup(device, "2", "Preset"));
    EXPECT_FALSE(QXSIM_AddFaceGroup(device, "2", "Again"));
    EXPECT_EQ(addGroup("Next"), "3");  // "2" is taken
    // A second login to the same camera continues the same count, from "3" to "4".
    const std::string other = addGroup("Elsewhere", loginTo(camera));
    EXPECT_EQ(other, "4");  // groups are the device's, whatever the login
}

TEST_F(StandInFaceTest, GroupRequestsTheDeviceRefuses) {
    EXPECT_EQ(addGroup(""), "");
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);
    EXPECT_EQ(addGroup("Staff", login + 1000), "");
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
    auto record = std::make_unique<FaceGroupRecord>();
    record->size = 100;  // not its size
    FaceGroupRequest request{sizeof request, QXNETSDK_FACE_GROUP_ADD, record.get()};
    FaceGroupIdRecord reply{sizeof reply, {}};
    EXPECT_FALSE(QXNETSDK_OperateFaceRecognitionGroup(login, &request, &reply, 1000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);
    // None of the three refused requests left a group behind.
    EXPECT_EQ(QXSIM_FaceGroupCount(device), 0);
}

TEST_F(StandInFaceTest, DispositionsArmAndDisarmChannels) {
    const std::string group = addGroup("Staff");
    auto put = std::make_unique<FaceDispositionPutRequest>();
    put->size = sizeof *put;
    std::snprintf(put->groupId, sizeof put->groupId, "%s", group.c_str());
    put->count = 2;
    put->entries[0].channel = 1;
    put->entries[0].similarity = 80;
    put->entries[1].channel = 3;
    put->entries[1].similarity = 65;
    auto reply = std::make_unique<FaceDispositionReply>();
    reply->size = sizeof *reply;
    ASSERT_TRUE(QXNETSDK_FaceRecognitionPutDisposition(login, put.get(), reply.get(), 1000));
    EXPECT_EQ(reply->count, 2u);
    EXPECT_EQ(QXSIM_FaceGroupSimilarity(device, group.c_str(), 1), 80);
    EXPECT_EQ(QXSIM_FaceGroupSimilarity(device, group.c_str(), 3), 65);

    // The first entry is valid and asks for 90, the second names a channel that does not exist.
    // Channel 1 still reading 80 afterwards shows that the request is refused as a whole, not
    // applied up to the bad entry.
    put->entries[1].channel = 4;  // the camera has channels 0-3: nothing is armed
    put->entries[0].similarity = 90;
    EXPECT_FALSE(QXNETSDK_FaceRecognitionPutDisposition(login, put.get(), reply.get(), 1000));
    EXPECT_EQ(QXSIM_FaceGroupSimilarity(device, group.c_str(), 1), 80);

    auto del = std::make_unique<FaceDispositionDelRequest>();
    del->size = sizeof *del;
    std::snprintf(del->groupId, sizeof del->groupId, "%s", group.c_str());
    del->count = 2;
    del->channels[0] = 1;
    del->channels[1] = 2;
    // The call succeeds although channel 2 was not armed; the outcome for a channel stands in
    // results at the same index as in the request.
    ASSERT_TRUE(QXNETSDK_FaceRecognitionDelDisposition(login, del.get(), reply.get(), 1000));
    EXPECT_EQ(reply->results[0], 0u);
    EXPECT_NE(reply->results[1], 0u);  // channel 2 was not armed
    // -1 is the answer for a channel that is not armed, while channel 3, which the request did not
    // name, keeps its 65.
    EXPECT_EQ(QXSIM_FaceGroupSimilarity(device, group.c_str(), 1), -1);
    EXPECT_EQ(QXSIM_FaceGroupSimilarity(device, group.c_str(), 3), 65);
}

TEST_F(StandInFaceTest, PersonsAreAddedModifiedAndDeleted) {
    const std::string group = addGroup("Staff");
    auto add = personRequest(QXNETSDK_FACE_PERSON_ADD, group);
    std::snprintf(add->text1, sizeof add->text1, "Ada");
    add->value3 = 99;
    EXPECT_EQ(person(*add), "P0001");
    QXSIM_FACE_PERSON kept;
    ASSERT_TRUE(QXSIM_FindFacePerson(device, "P0001", &kept));
    EXPECT_STREQ(kept.text1, "Ada");
    EXPECT_EQ(kept.value3, 99);
    QXSIM_FACE_GROUP described;
    ASSERT_TRUE(QXSIM_FindFaceGroup(device, group.c_str(), &described));
    EXPECT_EQ(described.persons, 1);

    auto modify = personRequest(QXNETSDK_FACE_PERSON_MODIFY, group);
    std::snprintf(modify->text1, sizeof modify->text1, "Ada King");
    std::snprintf(modify->uid, sizeof modify->uid, "P0001");
    // The request points to this local array, so it must live as long as the request is used.
    // Rewriting it below changes the request in place.
    char uids[1][QXNETSDK_FACE_UID_SIZE] = {"P0001"};
    modify->uidCount = 1;
    modify->uids = uids;
    EXPECT_EQ(person(*modify), "P0001");
    ASSERT_TRUE(QXSIM_FindFacePerson(device, "P0001", &kept));
    EXPECT_STREQ(kept.text1, "Ada King");
    EXPECT_EQ(kept.modifications, 1);
    // The list and the field must name the same person.
    std::snprintf(uids[0], sizeof uids[0], "P0002");
    EXPECT_EQ(person(*modify), "failed");
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);

    // The same request is sent twice: first with a group the person is not in, then with the right
    // one. The success of the second shows that the group was the reason for the refusal.
    auto remove = personRequest(QXNETSDK_FACE_PERSON_DELETE, "other");
    std::snprintf(remove->uid, sizeof remove->uid, "P0001");
    EXPECT_EQ(person(*remove), "failed");  // not in that group
    std::snprintf(remove->groupId, sizeof remove->groupId, "%s", group.c_str());
    EXPECT_EQ(person(*remove), "P0001");
    EXPECT_FALSE(QXSIM_FindFacePerson(device, "P0001", &kept));
}

// A refused person does not make the call fail: person() answers "0" and not "failed", so a caller
// has to look at the uid, with the reason in the last error. The next add gets "P0001", which
// shows that the refusal used up no number.
TEST_F(StandInFaceTest, ARefusedPersonIsAnsweredWithZero) {
    const std::string group = addGroup("Staff");
    ASSERT_TRUE(QXSIM_RefuseFacePersons(device, 1));
    auto add = personRequest(QXNETSDK_FACE_PERSON_ADD, group);
    EXPECT_EQ(person(*add), "0");
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_PARAMETER);
    EXPECT_EQ(person(*add), "P0001");

    const std::string full(32, 'U');
    ASSERT_TRUE(QXSIM_SetNextFacePersonUid(device, full.c_str()));
    EXPECT_EQ(person(*add), full);  // fills the reply's field
    QXSIM_FACE_PERSON kept;
    EXPECT_TRUE(QXSIM_FindFacePerson(device, full.c_str(), &kept));
}

TEST_F(StandInFaceTest, PersonRequestsWithoutTheirFlagsAreRefused) {
    const std::string group = addGroup("Staff");
    // The request is built anew before each change, so that a field cleared for one refusal cannot
    // cause the next.
    auto add = personRequest(QXNETSDK_FACE_PERSON_ADD, group);
    add->one4312 = 0;
    EXPECT_EQ(person(*add), "failed");
    add = personRequest(QXNETSDK_FACE_PERSON_ADD, group);
    add->one2284 = 0;
    EXPECT_EQ(person(*add), "failed");
    add = personRequest(QXNETSDK_FACE_PERSON_ADD, "nowhere");
    EXPECT_EQ(person(*add), "failed");
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_NOT_FOUND);
}

TEST_F(StandInFaceTest, FaceCallsAreJournaledWithWhatTheirRequestsPointTo) {
    addGroup("Staff");
    const int32_t index = QXSIM_JournalFind("QXNETSDK_OperateFaceRecognitionGroup", 0);
    ASSERT_GE(index, 0);
    // With no buffer and a length of 0 the call just tells the size of what was kept: here the
    // request followed by the record it points to.
    EXPECT_EQ(QXSIM_JournalRecord(index, nullptr, 0),
              sizeof(FaceGroupRequest) + sizeof(FaceGroupRecord));
    // The arguments script a result of 0 with a timeout error for one call. The error seen is the
    // scripted one, although the reply below has neither a size nor a slot.
    QXSIM_ScriptResult("QXNETSDK_FindGroupInfo", 0, QXNETSDK_ERROR_TIMEOUT, 1);
    FaceGroupIdRecord lookup{sizeof lookup, "1"};
    FaceGroupFindReply found{};
    EXPECT_FALSE(QXNETSDK_FindGroupInfo(login, &lookup, &found, 1000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_TIMEOUT);
}

}  // namespace
}  // namespace keldan::test
