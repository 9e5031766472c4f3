// Torture scenario of the face library: a group added, renamed, armed and disarmed, a person
// added, updated and deleted in it, and the group deleted.
#include <cstdio>
#include <cstring>

#include "scenario_support.h"
#include "scenarios.h"

namespace keldan::test::torture {

namespace {

constexpr int64_t kWait = 2000;
constexpr int64_t kChannel = 1;

}  // namespace

void faceLibrary(Run& run) {
    const QXSIM_DEVICE camera = simDevice("10.8.0.1");
    addDevice(camera);
    const int64_t login = loginWithMessages(run, camera);
    if (login == 0) return;
    // The identifier comes back as exactly 7 bytes; the eighth keeps it terminated here.
    char group[SDK_FACE_GROUP_ID_BYTES + 1] = {};
    if (run.call("SDK_FaceCompareGroupAdd", {},
                 [&] { return SDK_FaceCompareGroupAdd(login, "Staff", group, kWait); }) == SDK_OK) {
        run.call("SDK_FaceCompareGroupUpdate", {},
                 [&] { return SDK_FaceCompareGroupUpdate(login, group, "Staff east", kWait); });
        run.call("SDK_FaceCompareGroupArm", {},
                 [&] { return SDK_FaceCompareGroupArm(login, kChannel, group, 80, kWait); });
        SDK_FACE_PERSON person{};
        setText(person.text1, "Ada");
        setText(person.text2, "1990-01-01");
        setText(person.groupId, group);
        setText(person.groupName, "Staff east");
        setText(person.text3, "badge 17");
        person.value1 = 1;
        person.value4 = 3;
        if (run.call("SDK_FaceCompareGroupPersonAdd", {}, [&] {
                return SDK_FaceCompareGroupPersonAdd(login, &person, kWait);
            }) == SDK_OK) {
            setText(person.text3, "badge 18");
            run.call("SDK_FaceCompareGroupPersonUpdate", {},
                     [&] { return SDK_FaceCompareGroupPersonUpdate(login, &person, kWait); });
            run.call("SDK_FaceCompareGroupPersonDel", {},
                     [&] { return SDK_FaceCompareGroupPersonDel(login, &person, kWait); });
        }
        run.call("SDK_FaceCompareGroupDisrm", {},
                 [&] { return SDK_FaceCompareGroupDisrm(login, kChannel, group, kWait); });
        run.call("SDK_FaceCompareGroupDel", {},
                 [&] { return SDK_FaceCompareGroupDel(login, group, kWait); });
    }
    logout(run, login);
}

}  // namespace keldan::test::torture
