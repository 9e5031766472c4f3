// Torture scenarios of event subscriptions with pictures, the HTTP event stream, snapshots,
// alarm outputs and the strobe light.
#include <cstring>
#include <string>

#include "scenario_support.h"
#include "scenarios.h"

namespace keldan::test::torture {

namespace {

constexpr uint8_t kListenWithPictures[2] = {0, 1};
// Steps of SDK_StartIvaListen whose failure it survives: the protocol query decides only which
// listening call is made, whose result is not read, and a channel whose subscription fails
// keeps no handle; subscriptions of an earlier start are stopped without looking.
constexpr const char* kListenAbsorbs[] = {"QXNETSDK_QueryDevState", "QXNETSDK_StartListen",
                                          "QXNETSDK_StartListenEx", "QXNETSDK_RealLoadPictureEx",
                                          "QXNETSDK_StopLoadPic"};

void raiseEvents(int64_t login) {
    QXSIM_VEHICLE vehicle{};
    std::strncpy(vehicle.plate, "B-TT 1234", sizeof vehicle.plate - 1);
    std::strncpy(vehicle.vehicleKind, "SaloonCar", sizeof vehicle.vehicleKind - 1);
    std::strncpy(vehicle.rule, "TrafficJunction0", sizeof vehicle.rule - 1);
    vehicle.plateCutout = 1;
    vehicle.eventNumber = 11;
    QXSIM_RaiseVehicleEvent(login, 0, &vehicle, 1);
    QXSIM_RaiseTwoPictureEvent(login, 1, 12, 2, 1, 1);
    static const uint8_t kStates[16] = {1, 0, 1};
    QXSIM_MESSAGE message{};
    message.states = kStates;
    message.stateCount = sizeof kStates;
    QXSIM_RaiseDeviceMessage(login, 0x2101, &message, 1);
}

int64_t startListening(Run& run, int64_t login) {
    return run.call("SDK_StartIvaListen",
                    {kListenAbsorbs[0], kListenAbsorbs[1], kListenAbsorbs[2], kListenAbsorbs[3],
                     kListenAbsorbs[4]},
                    [&] { return SDK_StartIvaListen(login, kListenWithPictures); });
}

// Listens, lets `raise` make events, stops listening (after which nothing of the
// subscriptions may come; device messages still may), and listens again with another message
// callback, for the logout and the cleanup to end.
void listenStopAndListenAgain(Run& run, int64_t login, const std::function<void()>& raise,
                              const std::function<void()>& settle = nullptr) {
    if (startListening(run, login) != SDK_OK) return;
    if (settle) settle();
    raise();
    const int64_t stopped =
        run.call("SDK_StopListen", {"QXNETSDK_StopLoadPic"}, [&] { return SDK_StopListen(login); });
    if (stopped != SDK_OK) return;  // the subscriptions stay
    run.stopped("messages", raise, {SDK_KIND_EVENT, SDK_KIND_EVENT_PICTURES});
    HostRecorder& again = run.messages("messages again");
    run.call("SDK_SetMessCallback", {},
             [&] { return SDK_SetMessCallback(login, again.callback(), again.user()); });
    if (startListening(run, login) != SDK_OK) return;
    if (settle) settle();
    raise();
}

// After the logout nothing of the login may come.
void logoutListening(Run& run, int64_t login, const std::function<void()>& raise) {
    logout(run, login);
    raise();
    run.pokeAfterCleanUp(raise);
}

}  // namespace

void eventsWithPictures(Run& run) {
    QXSIM_DEVICE camera = simDevice("10.3.0.1", 8000, 1);
    camera.channels = 2;
    addDevice(camera);
    const int64_t login = loginWithMessages(run, camera);
    if (login == 0) return;
    const auto raise = [login] { raiseEvents(login); };
    listenStopAndListenAgain(run, login, raise);
    logoutListening(run, login, raise);
}

void eventStream(Run& run) {
    QXSIM_EVENT_SERVER options{};
    std::strncpy(options.userName, "admin", sizeof options.userName - 1);
    std::strncpy(options.password, "Bin-Pass-1", sizeof options.password - 1);
    const int64_t server = QXSIM_StartEventServer(&options);
    const std::string address = "127.0.0.1:" + std::to_string(QXSIM_EventServerPort(server));
    QXSIM_DEVICE bin = simDevice(address.c_str(), 37777, 20);
    std::memcpy(bin.password, options.password, sizeof bin.password);
    bin.channels = 1;
    addDevice(bin);
    QXSIM_STREAM_EVENT event{};
    std::strncpy(event.code, "TrashOverflow", sizeof event.code - 1);
    event.channel = 1;
    event.index = 3;
    event.utc = 1768032000;
    event.pictureWidth = 64;
    event.pictureHeight = 64;
    auto raise = [server, event] { QXSIM_EventServerRaise(server, &event); };

    SDK_LOGIN_DEVICE said{};
    const int64_t login = loginWithMessages(run, bin, 7, &said);
    if (login == 0) return;
    // Each start opens a stream of its own (the earlier one was stopped), for a login that the
    // device said is of type 20.
    int32_t streams = 0;
    const auto connected = [server, &streams, type = said.deviceType] {
        if (type == 20) QXSIM_EventServerWaitForStreams(server, ++streams, 20000);
    };
    const auto raiseAndWrite = [server, raise] {
        raise();
        QXSIM_EventServerWaitForWritten(server, 20000);
    };
    listenStopAndListenAgain(run, login, raiseAndWrite, connected);
    logoutListening(run, login, raiseAndWrite);
}

void snapshots(Run& run) {
    const QXSIM_DEVICE camera = simDevice("10.3.0.2", 8000, 1);
    addDevice(camera);
    const int64_t login = loginWithMessages(run, camera);
    if (login == 0) return;
    size_t sent = 0;
    for (int64_t serial : {21, 22}) {
        SDK_SNAP_REQUEST request{};
        request.channel = serial - 21;
        request.serial = serial;
        sent += run.call("SDK_ManualSnap", {}, [&] { return SDK_ManualSnap(login, &request); }) ==
                SDK_OK;
    }
    // The pictures of the accepted requests come, when the snapshot callback is registered.
    if (lastCallSucceeded("QXNETSDK_SetSnapRevCallBack"))
        static_cast<void>(run.messages().waitForCount(sent));
    logout(run, login);
}

void alarmOutputsAndStrobe(Run& run) {
    const QXSIM_DEVICE camera = simDevice("10.3.0.3", 8000, 1);
    addDevice(camera);
    const int64_t login = loginWithMessages(run, camera);
    if (login == 0) return;
    run.call("SDK_ControlIOData", {}, [&] { return SDK_ControlIOData(login, 1, 1); });
    SDK_IO_STATE states{};
    run.call("SDK_GetIOStateData", {}, [&] { return SDK_GetIOStateData(login, &states); });
    SDK_STROBE_OPEN strobe{};
    strobe.value = 3;
    std::strncpy(strobe.text, "Lane 2", sizeof strobe.text - 1);
    run.call("SDK_OpenStrobe", {}, [&] { return SDK_OpenStrobe(login, &strobe); });
    const uint32_t value = 4;
    run.call("SDK_CloseStrobe", {}, [&] { return SDK_CloseStrobe(login, &value); });
    logout(run, login);
}

}  // namespace keldan::test::torture
