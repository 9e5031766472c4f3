// The stand-in device library's alarms and intelligent events, called directly as the adapter
// calls them: alarm listening, picture subscriptions and their threads, the events the stand-in
// builds (vehicles, two-picture events, device messages), event schedules and the protocol
// state query.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "adapter_fixture.h"
#include "collector.h"
#include "jpeg_reader.h"
#include "qxsim.h"
#include "stand_in_fixture.h"

namespace keldan::test {
namespace {

// onPicture copies this many bytes for a vehicle event, so the size has to cover each offset the
// tests read. The highest is the 32-bit value at 9264, which ends at 9268, inside the 9272 bytes.
constexpr uint32_t kVehicleType = 0x17;
constexpr uint32_t kVehicleRecordSize = 9272;
// The box values checked at 3116 to 3128 are the last four 32-bit fields: 3116 + 4 * 4 = 3132,
// exactly the record size.
constexpr uint32_t kPairType = 0x1A;
constexpr uint32_t kPairRecordSize = 3132;
// Events the tests raise with records of their own use this type and size.
constexpr uint32_t kRawType = 0x22;
constexpr uint32_t kRawRecordSize = 48;

// The picture callback is given a type but no record length, so the length has to come from the
// type. A type not listed here counts as 48 bytes; a test that raises one with a shorter record
// would make onPicture read past its end.
uint32_t recordSizeOf(uint32_t type) {
    switch (type) {
        case kVehicleType:
            return kVehicleRecordSize;
        case kPairType:
            return kPairRecordSize;
        default:
            return kRawRecordSize;
    }
}

// What one picture callback received, held as copies so that a test can examine it after the
// callback has returned and the caller's buffers have changed.
struct PictureDelivery {
    int64_t listen = 0;
    uint32_t type = 0;
    std::vector<uint8_t> record;
    // Kept apart from `picture` because a null pointer and a non-null pointer with size 0 both
    // leave that vector empty.
    bool pictureNull = true;
    std::vector<uint8_t> picture;
    int32_t sequence = 0;
    bool reservedNull = false;
    std::thread::id thread;
};

// The user value of a picture subscription is the address of its collector.
struct PictureCollector : Collector<PictureDelivery> {
    // onPicture casts this value back to PictureCollector, so it must be made from the derived
    // object and not from a pointer to the Collector base. The collector has to stay alive for as
    // long as a callback can still arrive.
    int64_t user() { return reinterpret_cast<int64_t>(this); }
    // Atomic because a test sets it on its own thread while picture threads read it. A raise call
    // that waits hands this value back, which is how the tests see that the callback's result is
    // passed through.
    std::atomic<int32_t> answer{1};  // what the callback returns
};

// Picture callback shared by the subscriptions of these tests. It finds its collector through the
// user value, copies the record and picture instead of keeping their pointers, and returns the
// answer the test has chosen.
int32_t onPicture(int64_t listen, uint32_t type, void* record, uint8_t* picture,
                  uint32_t pictureSize, int64_t user, int32_t sequence, void* reserved) {
    auto& collector = *reinterpret_cast<PictureCollector*>(user);
    PictureDelivery delivery;
    delivery.listen = listen;
    delivery.type = type;
    const auto* bytes = static_cast<const uint8_t*>(record);
    // A null record leaves the copy empty, so a test that indexes into it must have raised the
    // event with a real record.
    if (bytes) delivery.record.assign(bytes, bytes + recordSizeOf(type));
    delivery.pictureNull = picture == nullptr;
    if (picture) delivery.picture.assign(picture, picture + pictureSize);
    delivery.sequence = sequence;
    delivery.reservedNull = reserved == nullptr;
    // Read before the delivery is added. Once it is in the collector, a waiting test may go on and
    // change the answer for its next event, and this callback would then return the wrong one.
    const int32_t answer = collector.answer.load();
    collector.add(std::move(delivery));
    return answer;
}

// One device message, with its bytes copied out of the callback's buffer.
struct MessageDelivery {
    int32_t type = 0;
    int64_t login = 0;
    std::vector<uint8_t> buffer;
};

// Being static, the collector outlives the test that registers it, so the process-wide callback
// never holds the address of a dead local. Nothing here empties it, so a test must compare against
// the number of messages present before its own.
Collector<MessageDelivery>& messages() {
    static Collector<MessageDelivery> collector;  // the message callback is process-wide
    return collector;
}

// The user value decides where a message goes: it must be the address of a
// Collector<MessageDelivery>, either the shared one from messages() or one local to a test.
QXBOOL onMessage(int32_t type, int64_t login, const uint8_t* buffer, uint32_t length, const char*,
                 int32_t, uint64_t user) {
    auto& collector = *reinterpret_cast<Collector<MessageDelivery>*>(user);
    // With a null buffer both ends of the range are null, which gives an empty vector whatever the
    // length says.
    collector.add({type, login, std::vector<uint8_t>(buffer, buffer ? buffer + length : buffer)});
    return 1;
}

// Reads a field out of a copied record in the machine's own byte order. memcpy is used because an
// offset into a byte vector need not be aligned for Value. There is no bounds check: offset +
// sizeof(Value) must lie within the bytes.
template <class Value>
Value valueAt(const std::vector<uint8_t>& bytes, size_t offset) {
    Value value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Reads a fixed-width text field up to its first NUL, or the whole field if it has none. "B 7KL21"
// in a 32-byte field comes back as 7 characters, without the padding. The caller must make sure
// that offset + field lies within the bytes.
std::string textAt(const std::vector<uint8_t>& bytes, size_t offset, size_t field) {
    const auto* start = reinterpret_cast<const char*>(bytes.data() + offset);
    return std::string(start, static_cast<size_t>(std::find(start, start + field, '\0') - start));
}

// The JPEG a slice of a picture buffer holds.
std::optional<DecodedJpeg> jpegIn(const std::vector<uint8_t>& picture, uint32_t offset,
                                  uint32_t size) {
    // The offset is widened before the addition so that, with a 64-bit size_t, a bad pair such as
    // 0xFFFFFFFF and 2 does not wrap round to 1 and pass the check. A slice outside the buffer
    // gives nullopt, which fails the test instead of reading foreign memory.
    if (size_t{offset} + size > picture.size()) return std::nullopt;
    return decodeJpeg(picture.data() + offset, size);
}

// Fixture for the tests below: each begins with the library started and one camera logged in,
// whose handle is `login`. The two helpers open picture subscriptions and list the open ones.
class StandInEventsTest : public StandInTest {
  protected:
    void SetUp() override {
        startLibrary("10.8.0.1");
        loginCamera();
    }
    // Opens a subscription for all event kinds that delivers to the given collector. The result is
    // the subscription's handle, or 0 when the library refuses, with the reason in
    // QXNETSDK_GetLastError.
    int64_t subscribe(int32_t channel, PictureCollector& collector) {
        return QXNETSDK_RealLoadPictureEx(login, channel, QXNETSDK_PICTURE_EVENTS_ALL, 1,
                                          &onPicture, collector.user(), nullptr);
    }
    std::vector<int64_t> subscriptionsOf(int64_t of) {
        std::vector<int64_t> handles(16);
        // The count returned is the number of open subscriptions, not the number copied. The 16
        // slots are plenty for these tests; with more subscriptions than that, the resize below
        // would pad the list with zeros. A negative count becomes an empty list.
        const int32_t count =
            QXSIM_PictureSubscriptions(of, handles.data(), static_cast<int32_t>(handles.size()));
        handles.resize(static_cast<size_t>(std::max(count, 0)));
        return handles;
    }
};

// ---- Listening and subscriptions ------------------------------------------------------------

TEST_F(StandInEventsTest, AlarmListeningIsMarkedPerLoginUntilStopped) {
    struct Case {
        const char* function;
        QXBOOL (*start)(int64_t);
        int32_t state;
    };
    // Both start functions go through the same steps and differ only in the state they leave
    // behind, 1 or 2. A function pointer in the table lets one loop cover them.
    const Case cases[] = {{"QXNETSDK_StartListen", &QXNETSDK_StartListen, 1},
                          {"QXNETSDK_StartListenEx", &QXNETSDK_StartListenEx, 2}};
    // A second login to the same camera. Its state must stay 0 while the first one listens, which
    // shows that listening belongs to the login and not to the device.
    const int64_t other = loginTo(camera);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        EXPECT_EQ(QXSIM_ListenState(login), 0);
        ASSERT_TRUE(c.start(login));
        EXPECT_EQ(QXSIM_ListenState(login), c.state);
        EXPECT_EQ(QXSIM_ListenState(other), 0);
        EXPECT_EQ(callsOf(c.function).back().args[0], login);
        ASSERT_TRUE(QXNETSDK_StopListen(login));
        EXPECT_EQ(QXSIM_ListenState(login), 0);

        // Adding 1000 gives a handle that no login in this test has. The same trick is used for
        // subscriptions and devices further down.
        EXPECT_FALSE(c.start(login + 1000));
        EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
    }
    EXPECT_FALSE(QXNETSDK_StopListen(login + 1000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
    // Here the listening is not stopped first, so the logout alone has to clear it. Asking for the
    // state of the ended login still answers 0.
    ASSERT_TRUE(QXNETSDK_StartListenEx(other));
    ASSERT_TRUE(QXNETSDK_Logout(other));
    EXPECT_EQ(QXSIM_ListenState(other), 0);  // the listening ended with the login
}

TEST_F(StandInEventsTest, SubscriptionsArePerChannelAndListedInChannelOrder) {
    PictureCollector collector;
    // Subscribed in the order 2, 0, 3, so that a list in order of creation would differ from the
    // expected list in order of channel.
    const int64_t second = subscribe(2, collector);
    const int64_t first = subscribe(0, collector);
    const int64_t third = subscribe(3, collector);
    ASSERT_GT(second, 0);
    ASSERT_GT(first, 0);
    ASSERT_GT(third, 0);
    EXPECT_EQ(subscriptionsOf(login), (std::vector<int64_t>{first, second, third}));
    // The array has two slots but the call is told of one. The second slot staying 0 shows that
    // nothing is written beyond the stated capacity.
    int64_t cut[2] = {0, 0};
    EXPECT_EQ(QXSIM_PictureSubscriptions(login, cut, 1), 3);  // copies one, counts all
    EXPECT_EQ(cut[0], first);
    EXPECT_EQ(cut[1], 0);

    const auto calls = callsOf("QXNETSDK_RealLoadPictureEx");
    ASSERT_EQ(calls.size(), 3u);
    // The call takes seven arguments, but the log keeps five: the callback pointer and the
    // reserved pointer are left out, so the user value comes directly after the fourth argument.
    EXPECT_EQ(calls[0].argCount, 5);
    const int64_t args[] = {login, 2, QXNETSDK_PICTURE_EVENTS_ALL, 1, collector.user()};
    EXPECT_TRUE(std::equal(std::begin(args), std::end(args), calls[0].args));
    EXPECT_EQ(calls[0].result, second);

    ASSERT_TRUE(QXNETSDK_StopLoadPic(second));
    EXPECT_EQ(subscriptionsOf(login), (std::vector<int64_t>{first, third}));
    // A handle is used up by its first stop; stopping it again is an error and not a silent
    // success.
    EXPECT_FALSE(QXNETSDK_StopLoadPic(second));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_INVALID_HANDLE);
    EXPECT_EQ(callsOf("QXNETSDK_StopLoadPic").back().args[0], second);

    // A logout leaves the subscriptions open; the library's cleanup ends them.
    ASSERT_TRUE(QXNETSDK_Logout(login));
    // Two remain because the one on channel 2 was stopped above. The raise that follows returns
    // the callback's answer of 1, so the subscription still delivers and is not merely listed.
    EXPECT_EQ(subscriptionsOf(login).size(), 2u);
    EXPECT_EQ(QXSIM_RaisePictureEvent(first, kRawType, nullptr, kRawRecordSize, nullptr, 0, 1), 1);
    ASSERT_TRUE(QXNETSDK_Cleanup());
    EXPECT_TRUE(subscriptionsOf(login).empty());
    EXPECT_EQ(QXSIM_RaisePictureEvent(first, kRawType, nullptr, kRawRecordSize, nullptr, 0, 1), -1);
}

TEST_F(StandInEventsTest, SubscriptionsFailForUnknownLoginsChannelsAndInjectedFailures) {
    PictureCollector collector;
    struct Case {
        const char* name;
        int64_t login;
        int32_t channel;
        uint32_t error;
    };
    // Channels are counted from 0, so the number of channels is itself the first one out of range.
    // An unknown login and an unknown channel are told apart by their error codes.
    const Case refused[] = {
        {"unknown login", login + 1000, 0, QXNETSDK_ERROR_INVALID_HANDLE},
        {"negative channel", login, -1, QXNETSDK_ERROR_NOT_FOUND},
        {"channel past the last", login, camera.channels, QXNETSDK_ERROR_NOT_FOUND},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QXNETSDK_RealLoadPictureEx(c.login, c.channel, 1, 1, &onPicture, collector.user(),
                                             nullptr),
                  0);
        EXPECT_EQ(QXNETSDK_GetLastError(), c.error);
    }

    // Makes the next two subscriptions on channel 1 fail. Attempts one and two therefore return 0
    // with a timeout, and the third, after the loop, succeeds.
    QXSIM_FailPictureSubscriptions(device, 1, 2);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(subscribe(1, collector), 0);
        EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_TIMEOUT);
        EXPECT_GT(subscribe(2, collector), 0);  // other channels are not affected
    }
    EXPECT_GT(subscribe(1, collector), 0);
    // Two subscriptions on channel 2, one from each round of the loop, and one on channel 1.
    // Repeated subscriptions to one channel are separate and do not replace each other.
    EXPECT_EQ(subscriptionsOf(login).size(), 3u);
    // Three refused calls, then two in each of the two rounds and one after the loop: 3 + 2 * 2 +
    // 1 = 8. Calls that fail are logged as well.
    EXPECT_EQ(callsOf("QXNETSDK_RealLoadPictureEx").size(), 3u + 5u);

    // Channel 0 would be accepted at this point, so the failure can only come from the scripted
    // result.
    QXSIM_ScriptResult("QXNETSDK_RealLoadPictureEx", 0, QXNETSDK_ERROR_SEND, 1);
    EXPECT_EQ(subscribe(0, collector), 0);
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_SEND);
}

// ---- Picture events -------------------------------------------------------------------------

TEST_F(StandInEventsTest, RaisedEventsReachTheCallbackOnTheSubscriptionsOwnThread) {
    PictureCollector collector;
    PictureCollector other;
    const int64_t listen = subscribe(1, collector);
    const int64_t otherListen = subscribe(1, other);
    ASSERT_GT(listen, 0);
    ASSERT_GT(otherListen, 0);

    // The bytes run from 1 to 48, so finding 1 at the front and 48 at the back shows that the
    // whole record arrived and in the right place.
    std::vector<uint8_t> record(kRawRecordSize);
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<uint8_t>(i + 1);
    // These bytes are only compared, not decoded: a raised picture has to arrive exactly as it was
    // given.
    const std::vector<uint8_t> picture = {0xFF, 0xD8, 7, 8, 0xFF, 0xD9};
    // An answer other than the usual 1 shows that the raise call returns what the callback
    // returned and not a fixed success value.
    collector.answer = 5;
    EXPECT_EQ(QXSIM_RaisePictureEvent(listen, kRawType, record.data(), kRawRecordSize,
                                      picture.data(), static_cast<uint32_t>(picture.size()), 1),
              5);
    EXPECT_EQ(collector.all().size(), 1u);  // `wait` returned after the callback
    collector.answer = 1;
    // Changed between the two raises so that the deliveries can be told apart: the first must
    // still hold 1 and the second must hold 99.
    record[0] = 99;
    EXPECT_EQ(
        QXSIM_RaisePictureEvent(listen, kRawType, record.data(), kRawRecordSize, nullptr, 0, 1), 1);
    EXPECT_EQ(QXSIM_RaisePictureEvent(otherListen, kRawType, record.data(), kRawRecordSize,
                                      picture.data(), static_cast<uint32_t>(picture.size()), 1),
              1);
    EXPECT_EQ(QXSIM_RaisePictureEvent(otherListen + 1000, kRawType, nullptr, 0, nullptr, 0, 1), -1);

    const auto events = collector.all();
    // Three events were raised on channel 1, but one was addressed to the other handle. Two here
    // and one there shows that a raise goes to a single subscription, even where two share a
    // channel.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].listen, listen);
    EXPECT_EQ(events[0].type, kRawType);
    EXPECT_EQ(events[0].record[0], 1);
    EXPECT_EQ(events[0].record.back(), static_cast<uint8_t>(kRawRecordSize));
    EXPECT_FALSE(events[0].pictureNull);
    EXPECT_EQ(events[0].picture, picture);
    EXPECT_TRUE(events[0].reservedNull);
    EXPECT_EQ(events[1].record[0], 99);
    EXPECT_TRUE(events[1].pictureNull);  // no picture: null and size 0
    EXPECT_TRUE(events[1].picture.empty());
    // Only the order is checked; the numbers need not start at a particular value.
    EXPECT_GT(events[1].sequence, events[0].sequence);
    EXPECT_NE(events[0].thread, std::this_thread::get_id());
    EXPECT_EQ(events[0].thread, events[1].thread);
    ASSERT_EQ(other.all().size(), 1u);
    EXPECT_NE(other.all()[0].thread, events[0].thread);  // a picture thread per subscription
}

TEST_F(StandInEventsTest, StopFromInsideTheCallbackEndsTheSubscriptionWithoutDeadlock) {
    PictureCollector collector;
    const int64_t listen = subscribe(0, collector);
    ASSERT_GT(listen, 0);
    std::promise<QXBOOL> stopped;
    // The stop runs within the delivery it reacts to, so the library must not wait there for the
    // callback to end. The promise can be set only once: a second delivery would make set_value
    // throw.
    collector.then(
        [&](const PictureDelivery&) { stopped.set_value(QXNETSDK_StopLoadPic(listen)); });
    // Two callbacks are due; the first one stops the subscription.
    EXPECT_EQ(QXSIM_RaiseTwoPictureEvent(login, 0, 12, 2, 0, 1), 1);
    // Blocks until the callback has stopped the subscription, so the checks below see the state
    // after the stop.
    EXPECT_TRUE(stopped.get_future().get());
    EXPECT_TRUE(subscriptionsOf(login).empty());
    EXPECT_EQ(QXSIM_RaisePictureEvent(listen, kRawType, nullptr, kRawRecordSize, nullptr, 0, 1),
              -1);
    QXNETSDK_Cleanup();  // joins the picture thread, which ended on its own
    EXPECT_EQ(collector.all().size(), 1u);
}

TEST_F(StandInEventsTest, NoCallbackAfterStopLoadPicReturns) {
    PictureCollector collector;
    const int64_t listen = subscribe(0, collector);
    ASSERT_GT(listen, 0);
    std::atomic<bool> stopReturned{false};
    std::atomic<int> late{0};
    collector.then([&](const PictureDelivery&) { late += stopReturned.load() ? 1 : 0; });
    // The last argument of 0 means the raise does not wait, so it returns 0 at once. Fifty events
    // in quick succession make it likely that some are still queued when the stop is called.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(QXSIM_RaisePictureEvent(listen, kRawType, nullptr, kRawRecordSize, nullptr, 0, 0),
                  0);
    }
    ASSERT_TRUE(QXNETSDK_StopLoadPic(listen));
    // Set only after the stop has returned, so any callback that starts later sees true and is
    // counted as late.
    stopReturned = true;
    // The count is not compared with 50, because the stop may drop queued events. It only must not
    // grow during the cleanup.
    const size_t delivered = collector.all().size();
    QXNETSDK_Cleanup();
    EXPECT_EQ(collector.all().size(), delivered);
    EXPECT_EQ(late.load(), 0);
}

TEST_F(StandInEventsTest, CleanupThatDoesNotWaitLeavesARunningCallbackToFinish) {
    PictureCollector collector;
    const int64_t listen = subscribe(3, collector);
    ASSERT_GT(listen, 0);
    std::promise<void> entered;
    std::promise<void> release;
    // A shared future can be copied into the handler, which a plain future cannot. The picture
    // thread then waits on its own copy.
    auto released = release.get_future().share();
    collector.then([&, released](const PictureDelivery&) {
        entered.set_value();
        released.wait();
    });
    // Two pictures are raised without waiting: the first callback blocks in the handler while the
    // second is still due, which gives the cleanup something to drop.
    ASSERT_EQ(QXSIM_RaiseTwoPictureEvent(login, 3, 1, 2, 1, 0), 0);
    entered.get_future().wait();  // the picture thread is inside the callback
    // Needed before the cleanup. If that waited for the running callback, this test would hang,
    // since the callback waits for a release that comes only after the cleanup.
    QXSIM_SetCleanupWaits(0);
    ASSERT_TRUE(QXNETSDK_Cleanup());  // returns although the callback has not
    EXPECT_TRUE(subscriptionsOf(login).empty());
    // The release must come before the reset, which joins the thread. The join in turn must come
    // before the end of the test, because the handler refers to the local promise and the thread
    // to the local collector.
    release.set_value();
    QXSIM_Reset();                          // joins the picture thread
    EXPECT_EQ(collector.all().size(), 1u);  // the second picture never came
}

// ---- Events the stand-in builds -------------------------------------------------------------

template <size_t N>
void setText(char (&field)[N], const std::string& text) {
    // Clearing the field first means that a shorter text is followed by NULs. A text as long as
    // the field fills it with no terminator, which the plate test below relies on; a longer one is
    // cut at N.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(N, text.size()));
}

QXSIM_VEHICLE vehicleOf(const std::string& plate, const std::string& brand, int32_t plateCutout) {
    QXSIM_VEHICLE vehicle{};
    setText(vehicle.plate, plate);
    setText(vehicle.plateType, "Yellow");
    setText(vehicle.plateColour, "YellowGreen");
    setText(vehicle.vehicleColour, "Red");
    setText(vehicle.vehicleKind, "LargeTruck");
    setText(vehicle.brand, brand);
    setText(vehicle.rule, "TrafficJunction0");
    vehicle.plateCutout = plateCutout;
    return vehicle;
}

TEST_F(StandInEventsTest, VehicleEventsCarryTheirFieldsAndCutOutsAtTheirOffsets) {
    PictureCollector collector;
    const int64_t listen = subscribe(2, collector);
    ASSERT_GT(listen, 0);
    struct Case {
        const char* name;
        QXSIM_VEHICLE vehicle;
        std::string plate;  // as the record holds it
    };
    QXSIM_VEHICLE dated = vehicleOf("B 7KL21", "Toyota", 1);
    // Six different values, so that two swapped time fields would be noticed.
    dated.time = QXNETSDK_TIME{2025, 3, 4, 5, 6, 7};
    dated.eventNumber = 4321;
    // The record keeps the last byte of the plate field for a terminator, so of the 32 letters 31
    // arrive and the byte at 2024 + 31 is 0.
    const std::string full(32, 'P');  // fills its field without a NUL
    const Case cases[] = {
        {"with a plate cut-out, a time and a number", dated, "B 7KL21"},
        {"without a plate cut-out, now, numbered by the device", vehicleOf(full, "BYD", 0),
         full.substr(0, 31)},
    };
    // Each raise waits for its callback, so the delivery of case i is already at index i. If it
    // were missing, at() would throw and the test would fail there.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_EQ(QXSIM_RaiseVehicleEvent(login, 2, &c.vehicle, 1), 1);
        const PictureDelivery event = collector.all().at(i);
        EXPECT_EQ(event.listen, listen);
        EXPECT_EQ(event.type, kVehicleType);
        const std::vector<uint8_t>& record = event.record;
        EXPECT_EQ(valueAt<int32_t>(record, 0), 2);
        EXPECT_EQ(textAt(record, 4, 128), "TrafficJunction0");
        EXPECT_EQ(record[972], 1);
        EXPECT_EQ(textAt(record, 984, 64), "Vehicle");
        EXPECT_EQ(textAt(record, 1212, 32), std::string(c.vehicle.brand));
        EXPECT_EQ(textAt(record, 1340, 32), "LargeTruck");
        EXPECT_EQ(textAt(record, 2024, 32), c.plate);
        EXPECT_EQ(record[2024 + 31], 0);
        EXPECT_EQ(textAt(record, 2056, 32), "Yellow");
        EXPECT_EQ(textAt(record, 2088, 32), "YellowGreen");
        EXPECT_EQ(textAt(record, 2120, 32), "Red");
        EXPECT_EQ(record[1952], 0);
        // The time starts at 144 with six 32-bit fields in use. Three more, at 168, 172 and 176,
        // must stay zero, and the event number follows at 144 + 4 * 9 = 180.
        for (size_t extra = 6; extra < 9; ++extra)
            EXPECT_EQ(valueAt<uint32_t>(record, 144 + 4 * extra), 0u);
        const int32_t number = valueAt<int32_t>(record, 180);
        if (c.vehicle.eventNumber != 0) {
            EXPECT_EQ(number, c.vehicle.eventNumber);
            const uint32_t expected[6] = {2025, 3, 4, 5, 6, 7};
            for (size_t field = 0; field < 6; ++field)
                EXPECT_EQ(valueAt<uint32_t>(record, 144 + 4 * field), expected[field]);
        } else {
            EXPECT_GT(number, 0);
            // The device's clock supplied this time, so only rough limits can be checked: a
            // plausible year and a month from 1 to 12.
            EXPECT_GE(valueAt<uint32_t>(record, 144), 2024u);  // now
            EXPECT_GE(valueAt<uint32_t>(record, 148), 1u);
            EXPECT_LE(valueAt<uint32_t>(record, 148), 12u);
        }

        // The picture buffer: the scene, the vehicle cut-out, then the plate cut-out.
        const uint32_t vehicleAt = valueAt<uint32_t>(record, 9260);
        const uint32_t vehicleSize = valueAt<uint32_t>(record, 9264);
        const auto scene = jpegIn(event.picture, 0, vehicleAt);
        ASSERT_TRUE(scene.has_value());
        EXPECT_EQ(scene->width, 320u);
        const auto cutout = jpegIn(event.picture, vehicleAt, vehicleSize);
        ASSERT_TRUE(cutout.has_value());
        EXPECT_EQ(cutout->width, 160u);
        EXPECT_EQ(cutout->height, 120u);
        const uint32_t plateAt = valueAt<uint32_t>(record, 612);
        const uint32_t plateSize = valueAt<uint32_t>(record, 616);
        if (c.vehicle.plateCutout) {
            EXPECT_EQ(record[611], 1);
            // The parts follow each other without gaps. With a scene of 5000 bytes and a vehicle
            // cut-out of 2000, the plate would start at 7000 and run to the end of the buffer.
            EXPECT_EQ(plateAt, vehicleAt + vehicleSize);
            EXPECT_EQ(size_t{plateAt} + plateSize, event.picture.size());
            const auto plate = jpegIn(event.picture, plateAt, plateSize);
            ASSERT_TRUE(plate.has_value());
            EXPECT_EQ(plate->width, 96u);
            EXPECT_EQ(plate->height, 32u);
        } else {
            // Without a plate cut-out its flag, offset and size are all 0, and the buffer ends
            // with the vehicle cut-out.
            EXPECT_EQ(record[611], 0);
            EXPECT_EQ(plateAt, 0u);
            EXPECT_EQ(plateSize, 0u);
            EXPECT_EQ(size_t{vehicleAt} + vehicleSize, event.picture.size());
        }
    }
    // Events without a number of their own are numbered by the device, counting up.
    ASSERT_EQ(QXSIM_RaiseVehicleEvent(login, 2, &cases[1].vehicle, 1), 1);
    const auto events = collector.all();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_GT(valueAt<int32_t>(events[2].record, 180), valueAt<int32_t>(events[1].record, 180));

    EXPECT_EQ(QXSIM_RaiseVehicleEvent(login, 1, &dated, 1), -1);  // channel 1 has no subscription
    // Channel 2 is subscribed, so this -1 comes from the null vehicle and not from a lack of
    // receivers.
    EXPECT_EQ(QXSIM_RaiseVehicleEvent(login, 2, nullptr, 1), -1);
}

TEST_F(StandInEventsTest, TwoPictureEventsShareTheirRecordAndCarryAPictureEach) {
    struct Case {
        int32_t pictures;
        int32_t largerSecond;
        std::vector<std::pair<uint32_t, uint32_t>> sizes;  // of each callback's picture
    };
    // An event without pictures still causes one callback, with a null picture; the size {0, 0}
    // marks that case. The second number only changes the second picture, from 96 by 64 to 320 by
    // 240.
    const Case cases[] = {
        {0, 0, {{0, 0}}},
        {1, 0, {{160, 120}}},
        {2, 0, {{160, 120}, {96, 64}}},
        {2, 1, {{160, 120}, {320, 240}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictures << " pictures, larger " << c.largerSecond);
        // Collector and subscription are new in each round, so the event count starts from zero.
        // The subscription is stopped at the end of the round, before the collector it points to
        // goes out of scope.
        PictureCollector collector;
        const int64_t listen = subscribe(1, collector);
        ASSERT_GT(listen, 0);
        ASSERT_EQ(
            QXSIM_RaiseTwoPictureEvent(login, 1, 300 + c.pictures, c.pictures, c.largerSecond, 1),
            1);
        const auto events = collector.all();  // `wait` returned after the last one
        ASSERT_EQ(events.size(), c.sizes.size());
        for (size_t i = 0; i < events.size(); ++i) {
            const PictureDelivery& event = events[i];
            EXPECT_EQ(event.type, kPairType);
            // Both callbacks of an event must bring the same bytes, which is why the record's
            // fields are checked only once, after this loop.
            EXPECT_EQ(event.record, events[0].record);
            if (i > 0) {
                // The two callbacks of one event have neighbouring sequence numbers, a stricter
                // rule than the growth expected between separate events.
                EXPECT_EQ(event.sequence, events[i - 1].sequence + 1);
            }
            if (c.sizes[i].first == 0) {
                EXPECT_TRUE(event.pictureNull);
                continue;
            }
            const auto picture = decodeJpeg(event.picture);
            ASSERT_TRUE(picture.has_value());
            EXPECT_EQ(std::pair(picture->width, picture->height), c.sizes[i]);
        }
        const std::vector<uint8_t>& record = events[0].record;
        EXPECT_EQ(valueAt<int32_t>(record, 0), 1);
        EXPECT_EQ(textAt(record, 4, 128), "ObjectPair");
        EXPECT_GE(valueAt<uint32_t>(record, 144), 2024u);
        EXPECT_EQ(valueAt<int32_t>(record, 180), 300 + c.pictures);
        EXPECT_EQ(record[920], 1);
        EXPECT_EQ(valueAt<uint32_t>(record, 1276), 2u);
        EXPECT_EQ(valueAt<int32_t>(record, 1280), 7);
        EXPECT_EQ(valueAt<uint32_t>(record, 1284), 3u);
        // Only that something was written into these 128 bytes is checked, not what it is.
        EXPECT_TRUE(std::any_of(record.begin() + 1288, record.begin() + 1288 + 128,
                                [](uint8_t byte) { return byte != 0; }));
        // The four values sit at 3116, 3120, 3124 and 3128. All differ, so a change of their order
        // would show.
        const uint32_t box[4] = {10, 20, 30, 40};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(valueAt<uint32_t>(record, 3116 + 4 * i), box[i]);
        ASSERT_TRUE(QXNETSDK_StopLoadPic(listen));
    }
    EXPECT_EQ(QXSIM_RaiseTwoPictureEvent(login, 1, 1, 1, 0, 1), -1);  // no subscription left
}

// ---- Device messages ------------------------------------------------------------------------

// A zeroed buffer with 32-bit values at some offsets.
std::vector<uint8_t> bufferWith(size_t size,
                                std::initializer_list<std::pair<size_t, uint32_t>> values) {
    // The size must leave room for four bytes at each offset, as nothing checks it. A size of 12
    // with {4, 2} and {8, 5} gives four zero bytes, then 2, then 5, each in the machine's byte
    // order.
    std::vector<uint8_t> buffer(size, 0);
    for (const auto& [offset, value] : values)
        std::memcpy(buffer.data() + offset, &value, sizeof value);
    return buffer;
}

TEST_F(StandInEventsTest, DeviceMessagesAreLaidOutAtTheOffsetsOfTheirType) {
    ASSERT_TRUE(QXNETSDK_SetDVRMessCallBack(&onMessage, reinterpret_cast<uint64_t>(&messages())));
    std::vector<uint8_t> summary(48);
    // Every third state is 1, starting with the first. An uneven pattern like this shows a shift
    // by one byte, which equal states would hide.
    for (size_t i = 0; i < summary.size(); ++i)
        summary[i] = static_cast<uint8_t>(i % 3 == 0);
    // The expected summary message is eight zero bytes followed by the 48 states, 56 bytes in all.
    std::vector<uint8_t> summaryBuffer(56, 0);
    std::copy(summary.begin(), summary.end(), summaryBuffer.begin() + 8);
    const std::vector<uint8_t> states = {1, 0, 0, 1};

    // Each message sets just the fields that its type's layout carries, and the rest stay zero.
    // The expected buffers are zero everywhere else, so a value written to a wrong offset fails
    // the comparison.
    QXSIM_MESSAGE plain{};
    plain.channel = 3;
    plain.eventNumber = 77;
    plain.value = 1;
    plain.time = QXNETSDK_TIME{2025, 6, 7, 8, 9, 10};
    QXSIM_MESSAGE disk{};
    disk.index = 2;
    disk.value = 5;
    QXSIM_MESSAGE alarm{};
    alarm.value = 1;
    QXSIM_MESSAGE summaryMessage{};
    // The message holds a pointer to the states and not the states themselves. Copies of it in the
    // case table share that pointer, so the vectors must live until the last raise.
    summaryMessage.states = summary.data();
    summaryMessage.stateCount = static_cast<uint32_t>(summary.size());
    QXSIM_MESSAGE stateMessage{};
    stateMessage.states = states.data();
    stateMessage.stateCount = static_cast<uint32_t>(states.size());

    struct Case {
        int32_t type;
        QXSIM_MESSAGE message;
        std::vector<uint8_t> expected;
    };
    std::vector<Case> cases = {
        {0x1100, summaryMessage, summaryBuffer},
        {0x2132, disk, bufferWith(12, {{4, 2}, {8, 5}})},
        {0x2183, alarm, bufferWith(32, {{28, 1}})},
        {0x218A, plain,
         bufferWith(60, {{4, 3},
                         {16, 2025},
                         {20, 6},
                         {24, 7},
                         {28, 8},
                         {32, 9},
                         {36, 10},
                         {52, 77},
                         {56, 1}})},
        {0x3000, stateMessage, states},  // a type of no layout of its own: the bytes as given
    };
    // These nine types carry the given states unchanged, just as the type without a layout of its
    // own does, so they share one message and one expected buffer.
    for (const int32_t type :
         {0x1101, 0x1102, 0x1103, 0x2101, 0x2102, 0x2103, 0x2104, 0x2106, 0x2107})
        cases.push_back({type, stateMessage, states});

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.type);
        // The shared collector may already hold messages from earlier cases or tests, so the check
        // is for exactly one more than before.
        const size_t before = messages().all().size();
        ASSERT_EQ(QXSIM_RaiseDeviceMessage(login, c.type, &c.message, 1), 1);
        const auto all = messages().all();
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_EQ(all.back().type, c.type);
        EXPECT_EQ(all.back().login, login);
        EXPECT_EQ(all.back().buffer, c.expected);
    }
    EXPECT_EQ(QXSIM_RaiseDeviceMessage(login, 0x2103, nullptr, 1), -1);
}

// ---- Schedules ------------------------------------------------------------------------------

TEST_F(StandInEventsTest, ScheduleRaisesVariedVehiclesOnEachSubscriptionAndMotionChanges) {
    Collector<MessageDelivery> motion;
    ASSERT_TRUE(QXNETSDK_SetDVRMessCallBack(&onMessage, reinterpret_cast<uint64_t>(&motion)));
    PictureCollector collector;
    const int64_t first = subscribe(0, collector);
    const int64_t second = subscribe(2, collector);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_FALSE(QXSIM_SetEventSchedule(device + 1000, 1, QXSIM_SCHEDULE_VEHICLES));
    ASSERT_TRUE(QXSIM_SetEventSchedule(device, 1, QXSIM_SCHEDULE_VEHICLES));
    // Both subscriptions feed this one collector. Twelve events are enough to see each of them
    // several times when they are served in turn, and to see more than one plate.
    ASSERT_TRUE(collector.waitFor(12));
    // Two changes are needed because the last check compares the first with the second.
    ASSERT_TRUE(motion.waitFor(2));
    // An interval of 0 ends the schedule. It is ended before the cleanup so that nothing new is
    // queued, and after the cleanup the collected events can be read as a final list.
    ASSERT_TRUE(QXSIM_SetEventSchedule(device, 0, QXSIM_SCHEDULE_VEHICLES));
    QXNETSDK_Cleanup();  // the events already queued are delivered or dropped

    // The generated plates share one shape, as in "B 7KL21": only the three digits vary.
    const std::regex plate("B [0-9]KL[0-9]{2}");
    const std::set<std::string> brands = {"Toyota", "Volkswagen", "Honda",
                                          "BYD",    "VolvoBus",   "NoSuchBrand"};
    std::set<std::string> plates;
    std::map<int64_t, int32_t> lastNumber;
    for (const PictureDelivery& event : collector.all()) {
        ASSERT_EQ(event.type, kVehicleType);
        ASSERT_TRUE(event.listen == first || event.listen == second);
        // Two facts must agree: the handle passed to the callback and the channel written into the
        // record, 0 for the first subscription and 2 for the second.
        EXPECT_EQ(valueAt<int32_t>(event.record, 0), event.listen == first ? 0 : 2);
        const std::string number = textAt(event.record, 2024, 32);
        EXPECT_TRUE(std::regex_match(number, plate)) << number;
        plates.insert(number);
        EXPECT_EQ(brands.count(textAt(event.record, 1212, 32)), 1u);
        const std::string rule = textAt(event.record, 4, 128);
        EXPECT_TRUE(rule == "TrafficJunction0" || rule == "MotorDetection") << rule;
        EXPECT_FALSE(textAt(event.record, 2056, 32).empty());
        EXPECT_FALSE(textAt(event.record, 1340, 32).empty());
        const int32_t eventNumber = valueAt<int32_t>(event.record, 180);
        // A handle seen for the first time starts at 0 in the map, so its first number must be
        // above 0. After that the numbers must rise for each subscription, but gaps are allowed.
        EXPECT_GT(eventNumber, lastNumber[event.listen]);
        lastNumber[event.listen] = eventNumber;
        // Generated vehicles may come without a plate cut-out, so the slice is decoded only where
        // the record's flag says there is one.
        if (event.record[611] == 1) {
            EXPECT_TRUE(jpegIn(event.picture, valueAt<uint32_t>(event.record, 612),
                               valueAt<uint32_t>(event.record, 616))
                            .has_value());
        }
    }
    EXPECT_EQ(lastNumber.size(), 2u);  // both subscriptions in turn
    EXPECT_GT(plates.size(), 1u);

    const auto changes = motion.all();
    ASSERT_GE(changes.size(), 2u);
    for (const MessageDelivery& change : changes) {
        EXPECT_EQ(change.type, 0x2103);
        EXPECT_EQ(change.login, login);
        // A motion message holds one state byte for each channel of the camera.
        EXPECT_EQ(change.buffer.size(), size_t{camera.channels});
    }
    EXPECT_NE(changes[0].buffer, changes[1].buffer);
}

TEST_F(StandInEventsTest, ScheduleOfBothKindsTakesTurnsWithVehiclesAndObjectEvents) {
    PictureCollector collector;
    ASSERT_GT(subscribe(1, collector), 0);
    ASSERT_TRUE(
        QXSIM_SetEventSchedule(device, 1, QXSIM_SCHEDULE_VEHICLES | QXSIM_SCHEDULE_OBJECTS));
    // This counts callbacks and not events. With strict turns starting with a vehicle, and two
    // callbacks for each object event, eight split as 1 + 2 + 1 + 2 + 1 + 1, which gives three
    // vehicles and three object events.
    ASSERT_TRUE(collector.waitFor(8));
    ASSERT_TRUE(QXSIM_SetEventSchedule(device, 0, 0));
    QXNETSDK_Cleanup();

    // Object events come as one or two callbacks of one event number, each with a picture.
    std::map<int32_t, int> picturesOfObject;
    size_t vehicles = 0;
    for (const PictureDelivery& event : collector.all()) {
        if (event.type == kVehicleType) {
            ++vehicles;
            continue;
        }
        ASSERT_EQ(event.type, kPairType);
        // onPicture takes the length from the type and leaves the copy empty for a null record, so
        // this check shows that a record was delivered.
        ASSERT_EQ(event.record.size(), size_t{kPairRecordSize});
        EXPECT_TRUE(
            jpegIn(event.picture, 0, static_cast<uint32_t>(event.picture.size())).has_value());
        // Both callbacks of an object event carry the same event number, so counting by number
        // gives the pictures per event.
        ++picturesOfObject[valueAt<int32_t>(event.record, 180)];
    }
    EXPECT_GE(vehicles, 3u);
    EXPECT_GE(picturesOfObject.size(), 2u);
    for (const auto& [number, pictures] : picturesOfObject)
        EXPECT_TRUE(pictures == 1 || pictures == 2) << number;
}

TEST_F(StandInEventsTest, SchedulesEndWithTheirDeviceAndWithReset) {
    PictureCollector collector;
    ASSERT_GT(subscribe(1, collector), 0);
    ASSERT_TRUE(QXSIM_SetEventSchedule(device, 1, QXSIM_SCHEDULE_VEHICLES));
    ASSERT_TRUE(
        QXSIM_SetEventSchedule(device, 2, QXSIM_SCHEDULE_VEHICLES));  // replaces the first one
    // Waiting for one event makes sure that the replacing schedule is running when the device is
    // removed.
    ASSERT_TRUE(collector.waitFor(1));
    ASSERT_TRUE(QXSIM_RemoveDevice(device));
    // Even a call that would only end the schedule is refused, because the device handle is no
    // longer known.
    EXPECT_FALSE(QXSIM_SetEventSchedule(device, 0, QXSIM_SCHEDULE_VEHICLES));

    const QXSIM_DEVICE other = simDevice("10.8.0.2");
    // The fixture's device is gone by now, so the reset is tried on a new one that has a schedule
    // but no login or subscription.
    const int64_t otherDevice = QXSIM_AddDevice(&other);
    ASSERT_TRUE(QXSIM_SetEventSchedule(
        otherDevice, 1, QXSIM_SCHEDULE_VEHICLES));  // no subscriptions: nothing to raise
    QXSIM_Reset();                                  // stops it
    // The reset removes the device too, so its old handle is refused.
    EXPECT_FALSE(QXSIM_SetEventSchedule(otherDevice, 1, QXSIM_SCHEDULE_VEHICLES));
}

// ---- Device state ---------------------------------------------------------------------------

TEST_F(StandInEventsTest, ProtocolStateIsAnsweredPerDevice) {
    const QXSIM_DEVICE older = simDevice("10.8.0.3");
    const int64_t olderDevice = QXSIM_AddDevice(&older);
    const int64_t olderLogin = loginTo(older);
    ASSERT_GT(olderLogin, 0);
    // Set on the second device only; the fixture's camera must go on answering its default of 5.
    ASSERT_TRUE(QXSIM_SetProtocolState(olderDevice, 3, 0));
    EXPECT_FALSE(QXSIM_SetProtocolState(olderDevice + 1000, 3, 0));
    struct Case {
        const char* name;
        int64_t login;
        int32_t expected;
    };
    for (const Case& c : {Case{"by default", login, 5}, Case{"as set", olderLogin, 3}}) {
        SCOPED_TRACE(c.name);
        // Both outputs start with values that the checks reject, so a query that succeeds without
        // writing them cannot pass.
        int32_t value = -1;
        uint32_t returned = 0;
        ASSERT_TRUE(
            QXNETSDK_QueryDevState(c.login, QXNETSDK_STATE_PROTOCOL, &value, 4, &returned, 1000));
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(returned, 4u);
    }
    int32_t value = 0;
    // The state takes four bytes, so a buffer of two is refused with an error of its own. The
    // pointer for the returned length may be null.
    EXPECT_FALSE(QXNETSDK_QueryDevState(login, QXNETSDK_STATE_PROTOCOL, &value, 2, nullptr, 1000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_BUFFER_SMALL);
    // With a last argument of 1 the device refuses the query as not supported, although a state of
    // 3 is set along with it.
    ASSERT_TRUE(QXSIM_SetProtocolState(olderDevice, 3, 1));
    EXPECT_FALSE(
        QXNETSDK_QueryDevState(olderLogin, QXNETSDK_STATE_PROTOCOL, &value, 4, nullptr, 1000));
    EXPECT_EQ(QXNETSDK_GetLastError(), QXNETSDK_ERROR_NOT_SUPPORTED);
    // The latest entry is the refused query above, so failed queries are logged too. Its second
    // argument is the kind of state asked for.
    const auto call = callsOf("QXNETSDK_QueryDevState").back();
    EXPECT_EQ(call.args[1], QXNETSDK_STATE_PROTOCOL);
}

}  // namespace
}  // namespace keldan::test
