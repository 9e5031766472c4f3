// The device's clock and time zone: local-time conversions under a zone with daylight saving,
// failures of the conversions and of the device, and the time-zone record's fields and texts.
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "config/device_time.h"
#include "config_fixture.h"
#include "media_fixture.h"
#include "platform/clock.h"
#include "platform/local_time.h"

// Found by argument-dependent lookup for the library's record, which lives in the global
// namespace.
static bool operator==(const QXNETSDK_TIME& a, const QXNETSDK_TIME& b) {
    // Compares all the fields in one step. It also compares any padding, so a field of another
    // width added to the record would need a look here.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

namespace keldan::test {
namespace {

// POSIX zone rule: UTC+1 in winter and UTC+2 in summer, from the last Sunday of March to the last
// Sunday of October, when the change comes at 03:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// Dates far from the daylight-saving switches, so that every C runtime's rules agree.
struct TimeCase {
    // One instant written twice: as the zone's local date and as seconds since 1970 in UTC.
    QXNETSDK_TIME local;
    int64_t seconds;
};

// Noon on 29 February is 11:00 UTC, and midnight UTC of that day is 1709164800, so adding 11 *
// 3600 gives 1709204400. The July date is two hours ahead instead, so its noon is 10:00 UTC.
constexpr TimeCase kTimes[] = {
    {{2024, 2, 29, 12, 0, 0}, 1709204400},  // CET, UTC+1
    {{2024, 7, 15, 12, 0, 0}, 1721037600},  // CEST, UTC+2
    {{2024, 12, 31, 23, 59, 59}, 1735685999},
    {{1970, 1, 1, 1, 0, 0}, 0},  // the epoch
};

// Text for failure messages; numbers are not padded, so noon on 29 February prints as 2024-2-29
// 12:0:0.
std::string show(const QXNETSDK_TIME& t) {
    return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) +
           " " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
           std::to_string(t.second);
}

// Bytes carried by the latest journalled call of a function. The occurrence asked for is the count
// less one; a negative index from the search gives an empty vector. The record is fetched in two
// steps, first with no buffer to learn its size, then into a vector of that size.
std::vector<uint8_t> lastRecordOf(const char* function) {
    const int32_t index = QXSIM_JournalFind(function, QXSIM_JournalCount(function) - 1);
    if (index < 0) return {};
    std::vector<uint8_t> record(QXSIM_JournalRecord(index, nullptr, 0));
    QXSIM_JournalRecord(index, record.data(), static_cast<uint32_t>(record.size()));
    return record;
}

// Reads the simulated device's clock directly, without going through the functions under test. A
// failure is recorded but does not stop the test, and the time then starts from all zeros.
QXNETSDK_TIME deviceClock(int64_t device) {
    QXNETSDK_TIME time{};
    EXPECT_TRUE(QXSIM_GetDeviceTime(device, &time));
    return time;
}

TEST(DeviceTimeConversionTest, LocalTimesUnderDaylightSavingBothWays) {
    const ScopedTimeZone zone(kCentralEurope);
    for (const TimeCase& c : kTimes) {
        // The start value differs from every expected result, including the 0 of the epoch case,
        // so a conversion that succeeds without writing is caught.
        int64_t seconds = 12345;
        ASSERT_TRUE(config::calendarOfDeviceTime(c.local, seconds)) << show(c.local);
        EXPECT_EQ(seconds, c.seconds) << show(c.local);
        QXNETSDK_TIME local{};
        ASSERT_TRUE(config::deviceTimeOf(c.seconds, local)) << c.seconds;
        EXPECT_EQ(local, c.local) << show(local);
    }
}

TEST(DeviceTimeConversionTest, FieldsThatFitNoBrokenDownTimeAreRefused) {
    const ScopedTimeZone zone(kCentralEurope);
    int64_t seconds = 77;
    const QXNETSDK_TIME farPast{0x80000000u, 1, 1, 0, 0, 0};  // year - 1900 leaves int's range
    EXPECT_FALSE(config::calendarOfDeviceTime(farPast, seconds));
    const QXNETSDK_TIME badMonth{2024, 0x80000000u, 1, 0, 0, 0};
    EXPECT_FALSE(config::calendarOfDeviceTime(badMonth, seconds));
    // Both refusals must leave the output as it was, which is why it began at a recognisable 77.
    EXPECT_EQ(seconds, 77);
    // Six different values, so that a partial write to any one field would break the comparison
    // after the failed conversion.
    QXNETSDK_TIME local{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(config::deviceTimeOf(INT64_MAX, local));  // no local date
    EXPECT_EQ(local, (QXNETSDK_TIME{1, 2, 3, 4, 5, 6}));
}

TEST(DeviceTimeConversionTest, OneSecondBeforeTheEpochIsNotAFailure) {
    const ScopedTimeZone zone("UTC0");
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 69, 11 and 31 mean 31 December 1969, one
    // second before the epoch at 23:59:59.
    local.tm_year = 69;
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 59;
    int64_t seconds = 0;
    // A runtime that keeps no time before 1970 refuses it; one that does gives -1 as a success.
    if (platform::calendarOfLocalTime(local, seconds)) {
        // The C library's mktime returns -1 both as its error value and as the true answer for
        // this second, so success has to be told by the returned bool and not by the number.
        EXPECT_EQ(seconds, -1);
    }
    // The largest month alone adds about 179 million years to a year already at int's limit, so
    // normalising the date cannot give a year that fits tm_year.
    local.tm_year = std::numeric_limits<int>::max();
    local.tm_mon = std::numeric_limits<int>::max();  // a year past every broken-down time
    EXPECT_FALSE(platform::calendarOfLocalTime(local, seconds));
}

// The system clock, with local-time conversions a test decides.
class ScriptedLocalClock final : public platform::Clock {
  public:
    int64_t steadyNanos() override { return system_.steadyNanos(); }
    int64_t calendarSeconds() override { return system_.calendarSeconds(); }
    bool sleepUntil(platform::StopSignal& signal, int64_t deadlineNanos) override {
        return system_.sleepUntil(signal, deadlineNanos);
    }
    void wakeSleepers() override {}
    bool toLocal(int64_t seconds, std::tm& local) override {
        // The qualified call runs the base class's conversion. An unqualified one would dispatch
        // back to this override and recurse without end.
        return failToLocal ? false : Clock::toLocal(seconds, local);
    }
    bool localToCalendar(const std::tm& local, int64_t& seconds) override {
        // Three states: outer optional empty means the ordinary conversion, outer set with nothing
        // inside means failure, and outer set with a number means that number. On the scripted
        // failure, seconds is left untouched.
        if (!calendar) return Clock::localToCalendar(local, seconds);
        if (!calendar->has_value()) return false;
        // The first star opens the outer optional and the second the inner one, which the line
        // above has shown to hold a value.
        seconds = **calendar;
        return true;
    }

    bool failToLocal = false;
    std::optional<std::optional<int64_t>> calendar;  // set: the answer (empty: a failure)

  private:
    platform::SystemClock system_;
};

// Ties the installed clock to this object's lifetime. The member is built before the constructor
// body hands out its address, and the destructor body uninstalls it before the member is
// destroyed, so the platform does not keep a pointer to a dead clock.
struct InstalledClock {
    InstalledClock() { platform::installClock(&clock); }
    ~InstalledClock() { platform::installClock(nullptr); }
    ScriptedLocalClock clock;
};

class DeviceTimeTest : public ConfigTest {
  protected:
    // As a fixture member it is constructed before GoogleTest calls SetUp and destroyed after
    // TearDown, so the scripted clock stays installed through both.
    InstalledClock installed;  // before the adapter starts
};

TEST_F(DeviceTimeTest, ReadsTheDeviceClockAsLocalSeconds) {
    const ScopedTimeZone zone(kCentralEurope);
    for (const TimeCase& c : kTimes) {
        ASSERT_TRUE(QXSIM_SetDeviceTime(camera, &c.local));
        uint64_t seconds = 0;
        ASSERT_EQ(SDK_GetDeviceTime(static_cast<uint64_t>(login), &seconds), SDK_OK);
        EXPECT_EQ(seconds, static_cast<uint64_t>(c.seconds)) << show(c.local);
    }
    const auto calls = callsOf("QXNETSDK_QueryDeviceTime");
    // Each reading asks the device once; nothing is kept from an earlier reading, or the changed
    // clock would not be seen.
    ASSERT_EQ(calls.size(), std::size(kTimes));
    // Argument 1 of the query is the wait, 5000 here, which the caller of SDK_GetDeviceTime cannot
    // choose.
    EXPECT_EQ(calls[0].args[1], 5000);
}

TEST_F(DeviceTimeTest, SetsTheDeviceClockToTheLocalDateOfTheSeconds) {
    const ScopedTimeZone zone(kCentralEurope);
    for (const TimeCase& c : kTimes) {
        ASSERT_EQ(SDK_SetDeviceTime(login, static_cast<uint64_t>(c.seconds)), SDK_OK);
        EXPECT_EQ(deviceClock(camera), c.local) << c.seconds;
        // Checks the record that was sent as well as the clock that resulted, so the two cannot
        // hide an error in each other.
        const auto sent = lastRecordOf("QXNETSDK_SetupDeviceTime");
        ASSERT_EQ(sent.size(), sizeof(QXNETSDK_TIME));
        EXPECT_EQ(std::memcmp(sent.data(), &c.local, sent.size()), 0);
    }
}

TEST_F(DeviceTimeTest, RoundTripLeavesTheClockAsItWas) {
    const ScopedTimeZone zone(kCentralEurope);
    // A device starts at the host's time, which may lie in an hour the zone skips.
    ASSERT_TRUE(QXSIM_SetDeviceTime(camera, &kTimes[1].local));
    const QXNETSDK_TIME before = deviceClock(camera);
    uint64_t seconds = 0;
    ASSERT_EQ(SDK_GetDeviceTime(static_cast<uint64_t>(login), &seconds), SDK_OK);
    ASSERT_EQ(SDK_SetDeviceTime(login, seconds), SDK_OK);
    EXPECT_EQ(deviceClock(camera), before);
}

TEST_F(DeviceTimeTest, TheSecondBeforeTheEpochIsAValidReading) {
    // Outer optional set, inner value -1: the conversion succeeds with the value that a C runtime
    // also uses for failure.
    installed.clock.calendar = std::optional<int64_t>(-1);
    uint64_t seconds = 0;
    ASSERT_EQ(SDK_GetDeviceTime(static_cast<uint64_t>(login), &seconds), SDK_OK);
    // The output is unsigned, so -1 arrives as all bits set. The SDK_OK above is what marks it as
    // a reading.
    EXPECT_EQ(seconds, ~uint64_t{0});
}

TEST_F(DeviceTimeTest, ConversionFailuresAreTheFunctionsFailures) {
    // Sets the outer optional to an empty inner one, which means a failed conversion. Assigning
    // std::nullopt would clear the outer one and bring the ordinary conversion back.
    installed.clock.calendar = std::optional<int64_t>();
    uint64_t seconds = 42;
    EXPECT_EQ(SDK_GetDeviceTime(static_cast<uint64_t>(login), &seconds), SDK_E_DEVICE_QUERY);
    EXPECT_EQ(seconds, 42u);

    const QXNETSDK_TIME before = deviceClock(camera);
    // The date is converted before anything is sent, so a failure here must leave no set call in
    // the journal and the clock unchanged.
    installed.clock.failToLocal = true;
    EXPECT_EQ(SDK_SetDeviceTime(login, 0), SDK_E_SET_TIME);
    EXPECT_EQ(callsOf("QXNETSDK_SetupDeviceTime").size(), 0u);
    EXPECT_EQ(deviceClock(camera), before);
}

TEST_F(DeviceTimeTest, DeviceFailuresAndBadArguments) {
    uint64_t seconds = 42;
    // A null output is refused before the device is asked, hence the empty journal on the next
    // line.
    EXPECT_EQ(SDK_GetDeviceTime(static_cast<uint64_t>(login), nullptr), SDK_FAILED);
    EXPECT_EQ(callsOf("QXNETSDK_QueryDeviceTime").size(), 0u);
    QXSIM_FailCall("QXNETSDK_QueryDeviceTime", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_GetDeviceTime(static_cast<uint64_t>(login), &seconds), SDK_E_DEVICE_QUERY);
    EXPECT_EQ(SDK_GetDeviceTime(987654, &seconds), SDK_E_DEVICE_QUERY);
    // All bits set turns into -1 as a signed login, the same bad handle that the set function is
    // given below.
    EXPECT_EQ(SDK_GetDeviceTime(~uint64_t{0}, &seconds), SDK_E_DEVICE_QUERY);
    // One check covers the three failures above, because none of them may write the output.
    EXPECT_EQ(seconds, 42u);

    const QXNETSDK_TIME before = deviceClock(camera);
    QXSIM_FailCall("QXNETSDK_SetupDeviceTime", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_SetDeviceTime(login, 1721037600), SDK_E_SET_TIME);
    EXPECT_EQ(SDK_SetDeviceTime(987654, 1721037600), SDK_E_SET_TIME);
    EXPECT_EQ(SDK_SetDeviceTime(-1, 1721037600), SDK_E_SET_TIME);
    // All bits set, halved, is the largest signed 64-bit value, so it passes any sign check and
    // fails in the conversion to a local date.
    EXPECT_EQ(SDK_SetDeviceTime(login, ~uint64_t{0} / 2), SDK_E_SET_TIME);  // no local date
    EXPECT_EQ(deviceClock(camera), before);
}

// ---- Time zone ----

constexpr uint32_t kZoneCommand = 29;

class TimeZoneTest : public ConfigTest {
  protected:
    // The zone belongs to the whole device, so it is stored under channel -1. Reading the entry
    // directly avoids using the functions under test to judge themselves.
    std::vector<uint8_t> storedZone() const {
        return entry(configKey(QXSIM_CONFIG_DEVICE, kZoneCommand, -1));
    }
};

TEST_F(TimeZoneTest, ReadsTheFieldsAndCutsTextsToTheHostFields) {
    std::vector<uint8_t> device(308, 0);
    // Record layout used here: two 32-bit values at 0 and 4, a 32-byte text at 8, a 128-byte text
    // at 40 and three 32-bit values at 168, in 308 bytes.
    const int32_t values[] = {5, -3};
    std::memcpy(device.data(), values, 8);
    std::memset(device.data() + 8, 'a', 32);    // fills its field without a NUL
    std::memset(device.data() + 40, 'b', 128);  // the same
    const int32_t three[] = {-1, 2, 0x7FFFFFFF};
    std::memcpy(device.data() + 168, three, 12);
    store(configKey(QXSIM_CONFIG_DEVICE, kZoneCommand, -1), device.data(), 308);

    SDK_TIME_ZONE zone;
    // A non-zero fill means a text copied without its terminator would run on into 0x7E bytes and
    // fail the string comparisons below.
    std::memset(&zone, 0x7E, sizeof zone);
    ASSERT_EQ(SDK_GetTimeZone(login, &zone), SDK_OK);
    EXPECT_EQ(zone.flag, 1);  // non-zero reads as 1
    EXPECT_EQ(zone.value, -3);
    // The device's 32 characters fit the host field whole, with a NUL added. The second text loses
    // its last character, 127 of 128, to make room for one.
    EXPECT_EQ(std::string(zone.firstText), std::string(32, 'a'));
    EXPECT_EQ(std::string(zone.secondText), std::string(127, 'b'));
    EXPECT_EQ(zone.values[0], -1);
    EXPECT_EQ(zone.values[1], 2);
    EXPECT_EQ(zone.values[2], 0x7FFFFFFF);

    const auto calls = callsOf("QXNETSDK_GetDevConfig");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[1], kZoneCommand);
    EXPECT_EQ(calls[0].args[2], -1);
    EXPECT_EQ(calls[0].args[3], 308);
    EXPECT_EQ(calls[0].args[4], 3000);
}

TEST_F(TimeZoneTest, WritesTheWholeRecordWithBoundedTexts) {
    SDK_TIME_ZONE zone{};
    zone.flag = 1;
    // The host value is wider than the record's 32-bit field. The low half is kept, so 0x100000008
    // is stored as 8, and likewise 0x200000001 below as 1.
    zone.value = 0x1'0000'0008;
    std::memset(zone.firstText, 'x', 40);                       // 40 characters
    std::memset(zone.secondText, 'y', sizeof zone.secondText);  // no NUL at all
    zone.values[0] = -5;
    zone.values[1] = 0x2'0000'0001;
    zone.values[2] = 9;
    ASSERT_EQ(SDK_SetTimeZone(login, &zone), SDK_OK);
    // The write does not read first: the whole record is built from the caller's structure, so
    // nothing the device held before is carried over.
    EXPECT_EQ(callsOf("QXNETSDK_GetDevConfig").size(), 0u);
    const auto sets = callsOf("QXNETSDK_SetDevConfig");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].args[2], -1);
    EXPECT_EQ(sets[0].args[4], 500);

    const auto stored = storedZone();
    ASSERT_EQ(stored.size(), 308u);
    EXPECT_EQ(i32At(stored, 0), 1);
    EXPECT_EQ(i32At(stored, 4), 8);
    // Built up to the first NUL, so the length proves the terminator is inside the field: 40
    // characters are cut to 31 plus the NUL. A read, by contrast, accepts all 32 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.data() + 8)), std::string(31, 'x'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.data() + 40)),
              std::string(127, 'y'));
    EXPECT_EQ(i32At(stored, 168), -5);
    EXPECT_EQ(i32At(stored, 172), 1);
    EXPECT_EQ(i32At(stored, 176), 9);
    // Bytes after the last value, 180 to 307, go out as zeros.
    for (size_t k = 180; k < 308; ++k)
        ASSERT_EQ(stored[k], 0) << k;
}

TEST_F(TimeZoneTest, RoundTripLeavesTheDeviceAsItWas) {
    const auto before = storedZone();
    ASSERT_EQ(before.size(), 308u);
    SDK_TIME_ZONE zone{};
    ASSERT_EQ(SDK_GetTimeZone(login, &zone), SDK_OK);
    EXPECT_STREQ(zone.firstText, "pool.ntp.org");
    ASSERT_EQ(SDK_SetTimeZone(login, &zone), SDK_OK);
    SDK_TIME_ZONE again{};
    ASSERT_EQ(SDK_GetTimeZone(login, &again), SDK_OK);
    // Both structures start zeroed, so comparing them whole is meaningful even for bytes that a
    // read does not fill.
    EXPECT_EQ(std::memcmp(&zone, &again, sizeof zone), 0);
    EXPECT_EQ(storedZone(), before);
}

TEST_F(TimeZoneTest, FailuresReturnMinusOneAndLoseNothing) {
    const auto before = storedZone();
    EXPECT_EQ(SDK_GetTimeZone(login, nullptr), SDK_FAILED);
    EXPECT_EQ(SDK_SetTimeZone(login, nullptr), SDK_FAILED);
    // Null pointers are refused before any library call, so the journal is still empty.
    EXPECT_EQ(QXSIM_JournalSize(), 0);

    SDK_TIME_ZONE zone;
    std::memset(&zone, 0x33, sizeof zone);
    // A copy of the patterned structure, compared after the three failed reads to show that no
    // field was written.
    const SDK_TIME_ZONE untouched = zone;
    QXSIM_FailCall("QXNETSDK_GetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    EXPECT_EQ(SDK_GetTimeZone(login, &zone), SDK_FAILED);
    EXPECT_EQ(SDK_GetTimeZone(-1, &zone), SDK_FAILED);
    EXPECT_EQ(SDK_GetTimeZone(987654, &zone), SDK_FAILED);
    EXPECT_EQ(std::memcmp(&zone, &untouched, sizeof zone), 0);

    QXSIM_FailCall("QXNETSDK_SetDevConfig", 1, QXNETSDK_ERROR_TIMEOUT);
    // The first write fails because the simulator was told to fail it, the second because the
    // login is unknown. The structure still holds the 0x33 pattern, so a write that got through
    // would change the stored zone.
    EXPECT_EQ(SDK_SetTimeZone(login, &zone), SDK_FAILED);
    EXPECT_EQ(SDK_SetTimeZone(987654, &zone), SDK_FAILED);
    EXPECT_EQ(storedZone(), before);
}

}  // namespace
}  // namespace keldan::test
