// Alarm outputs and the strobe light: what each request hands the device, what comes back, and
// the requests that fail before or at the device.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "adapter_fixture.h"

namespace keldan::test {
namespace {

// Fills host records before a call, so that a field the adapter left alone can be told from one it
// wrote, even one it wrote as 0. The tests send requests through the adapter's login, then check
// them from two sides: the simulator's journal shows which library calls were made and with what,
// and the simulated device shows the effect.
constexpr int64_t kUntouched = 0x5A5A5A5A5A5A5A5A;

// Two handles name the same camera: device is for questions to the simulator, login for calls to
// the adapter.
class IoTest : public AdapterTest {
  protected:
    void SetUp() override {
        AdapterTest::SetUp();
        camera = simDevice("10.7.0.1");
        // The device has to exist in the simulator before SDK_Login can reach it.
        device = QXSIM_AddDevice(&camera);
        ASSERT_GT(device, 0);
        const SDK_LOGIN_INFO info = loginInfoFor(camera);
        login = SDK_Login(3, &info, nullptr);
        ASSERT_GT(login, 0);
    }

    // The record of the last journal entry of `function`.
    template <class Record>
    Record lastRecordOf(const char* function) {
        // Stays zeroed when the journal has nothing to copy. The size check below fails when
        // Record is not the structure that was handed over. It is an EXPECT because ASSERT cannot
        // be used in a function that returns a value.
        Record record{};
        const int32_t index = QXSIM_JournalFind(function, QXSIM_JournalCount(function) - 1);
        EXPECT_EQ(QXSIM_JournalRecord(index, &record, sizeof record), sizeof record);
        return record;
    }
    // The function journaled right after the last call of `function`, "" when none.
    std::string callAfterLast(const char* function) {
        const std::vector<std::string> functions = journalFunctions();
        // Searches backwards. In a reverse range std::prev steps towards the end of the journal,
        // so it gives the later call: for A, B, C and function B the result is C. When the
        // function is itself the newest entry there is no later call, hence the second test below.
        const auto last = std::find(functions.rbegin(), functions.rend(), function);
        if (last == functions.rend() || last == functions.rbegin()) return "";
        return *std::prev(last);
    }
    // Asks the simulator rather than SDK_GetIOStateData, so the tests of switching do not depend
    // on the adapter's own query.
    std::vector<int32_t> outputStates(int32_t count) {
        std::vector<int32_t> states;
        for (int32_t i = 0; i < count; ++i)
            states.push_back(QXSIM_AlarmOutputState(device, i));
        return states;
    }
    // Both members are filled, so the failure test can compare a whole record with memcmp.
    static SDK_IO_STATE untouchedStates() {
        SDK_IO_STATE states;
        states.count = kUntouched;
        std::fill(std::begin(states.states), std::end(states.states), kUntouched);
        return states;
    }

    QXSIM_DEVICE camera{};
    int64_t device = 0;
    int64_t login = 0;
};

// ---- Alarm outputs -------------------------------------------------------------------------

TEST_F(IoTest, ControlIODataSwitchesOneOutput) {
    ASSERT_EQ(SDK_ControlIOData(login, 3, 1), SDK_OK);
    EXPECT_EQ(outputStates(4), (std::vector<int32_t>{0, 0, 0, 1}));
    const QXSIM_CALL call = callsOf("QXNETSDK_IOControl").back();
    EXPECT_EQ(call.args[0], login);
    EXPECT_EQ(call.args[1], QXNETSDK_IO_ALARM_OUTPUT);
    EXPECT_EQ(call.args[2], 4);
    const auto entry = lastRecordOf<IOControlEntry>("QXNETSDK_IOControl");
    EXPECT_EQ(entry.index, 3);
    EXPECT_EQ(entry.state, 1);
    // The library's last error is asked for after a successful call too.
    EXPECT_EQ(callAfterLast("QXNETSDK_IOControl"), "QXNETSDK_GetLastError");

    ASSERT_EQ(SDK_ControlIOData(login, 3, 0), SDK_OK);
    EXPECT_EQ(outputStates(4), (std::vector<int32_t>{0, 0, 0, 0}));
}

// The upper bits are dropped without an error: 0x10002 switches output 2 and 0x7FFFFFFF0001
// switches output 1. 0xFFFF stays 65535, which the device lacks, so that request fails.
TEST_F(IoTest, OutputIndexTravelsAsItsLow16Bits) {
    struct IndexCase {
        int64_t index;
        uint16_t sent;
    };
    constexpr IndexCase kIndexes[] = {{0x1'0002, 2}, {0x7FFF'FFFF'0001, 1}, {0xFFFF, 0xFFFF}};
    ASSERT_TRUE(QXSIM_SetAlarmOutputCount(device, 4));
    for (const IndexCase& c : kIndexes) {
        SCOPED_TRACE(c.index);
        const int64_t expected = c.sent < 4 ? SDK_OK : SDK_FAILED;  // the device has 4 outputs
        EXPECT_EQ(SDK_ControlIOData(login, c.index, 1), expected);
        // Holds for the refused index as well, because the journal keeps a call that the device
        // turned down.
        EXPECT_EQ(lastRecordOf<IOControlEntry>("QXNETSDK_IOControl").index, c.sent);
    }
    // Outputs 1 and 2 were switched by the first two cases; the refused third changed nothing.
    EXPECT_EQ(outputStates(4), (std::vector<int32_t>{0, 1, 1, 0}));
}

TEST_F(IoTest, ControlIODataFailures) {
    struct FailureCase {
        const char* name;
        int64_t login;
        int64_t index;
        // Negative handles and indexes are turned down before the library is called, giving 0. The
        // other cases get as far as the library and fail there, giving 1.
        int32_t libraryCalls;
        std::function<void()> prepare;
    };
    const FailureCase cases[] = {
        {"negative login", -1, 0, 0, [] {}},
        {"negative index", login, -1, 0, [] {}},
        {"output the device lacks", login, 4, 1, [] {}},
        {"unknown login", login + 1000, 0, 1, [] {}},
        {"refused", login, 0, 1, [] { QXSIM_FailCall("QXNETSDK_IOControl", 1, 0x80000068); }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The journal is not cleared between cases, so the calls of one case are a difference.
        const int32_t before = QXSIM_JournalCount("QXNETSDK_IOControl");
        EXPECT_EQ(SDK_ControlIOData(c.login, c.index, 1), SDK_FAILED);
        EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_IOControl") - before, c.libraryCalls);
        EXPECT_EQ(outputStates(4), (std::vector<int32_t>{0, 0, 0, 0}));
    }
}

TEST_F(IoTest, GetIOStateDataReportsTheCountAndTheFirst32States) {
    // The counts lie on both sides of the 32 states that a host record can hold.
    for (const int32_t count : {1, 4, 32, 33, 40}) {
        SCOPED_TRACE(count);
        // Going through 0 gives each round fresh outputs. With 4 and then 32, output 3 was
        // switched on in the earlier round and must read 0 in the later one.
        ASSERT_TRUE(QXSIM_SetAlarmOutputCount(device, 0));
        ASSERT_TRUE(QXSIM_SetAlarmOutputCount(device, count));
        // The first and the last output, and 5 where it is neither. With 33 or 40 outputs the last
        // lies beyond the record: it is on, but no state shows it.
        std::vector<int32_t> on = {0, count - 1};
        if (count > 5) on.push_back(5);
        for (const int32_t index : on)
            ASSERT_EQ(SDK_ControlIOData(login, index, 1), SDK_OK);

        QXSIM_JournalClear();
        // Memory right after the host's record shows a write past its 32 states.
        struct {
            SDK_IO_STATE states;
            int64_t after[16];
        } guarded;
        guarded.states = untouchedStates();
        std::fill(std::begin(guarded.after), std::end(guarded.after), kUntouched);
        SDK_IO_STATE& states = guarded.states;
        ASSERT_EQ(SDK_GetIOStateData(login, &states), SDK_OK);
        EXPECT_TRUE(std::all_of(std::begin(guarded.after), std::end(guarded.after),
                                [](int64_t word) { return word == kUntouched; }));
        // The count is the device's own and is not cut: for 40 outputs it says 40 while 32 states
        // are written. A host must therefore limit its own loop.
        EXPECT_EQ(states.count, count);
        const int32_t written = std::min(count, 32);
        for (int32_t i = 0; i < SDK_MAX_IO_STATES; ++i) {
            const bool isOn = std::find(on.begin(), on.end(), i) != on.end();
            // Entries past the device's outputs are left as they were, not zeroed. With 4 outputs,
            // states 4 to 31 keep the pattern.
            EXPECT_EQ(states.states[i], i < written ? (isOn ? 1 : 0) : kUntouched) << i;
        }

        // The state is fetched in two steps. The first query has no buffer and a size of 0 and
        // yields the count; the second passes room for 32 entries of 4 bytes, 128 in all, whatever
        // the count was.
        const auto queries = callsOf("QXNETSDK_QueryIOControlState");
        ASSERT_EQ(queries.size(), 2u);
        const int64_t countQuery[] = {login, QXNETSDK_IO_ALARM_OUTPUT, 0, 0, 1000};
        EXPECT_TRUE(std::equal(std::begin(countQuery), std::end(countQuery), queries[0].args));
        EXPECT_NE(queries[1].args[2], 0);    // the buffer
        EXPECT_EQ(queries[1].args[3], 128);  // 32 entries
        EXPECT_EQ(queries[1].args[4], 1000);
    }
}

TEST_F(IoTest, GetIOStateDataFailures) {
    struct FailureCase {
        const char* name;
        int64_t login;
        bool withRecord;
        // Tells where a case stops: 0 before the library, 1 at the count query, 2 at the query for
        // the states.
        int32_t libraryCalls;
        std::function<void()> prepare;
    };
    const FailureCase cases[] = {
        {"negative login", -1, true, 0, [] {}},
        {"null record", login, false, 0, [] {}},
        {"unknown login", login + 1000, true, 1, [] {}},
        {"device without outputs", login, true, 1,
         [&] { ASSERT_TRUE(QXSIM_SetAlarmOutputCount(device, 0)); }},
        {"count refused", login, true, 1,
         [] { QXSIM_FailCall("QXNETSDK_QueryIOControlState", 1, 0x80000068); }},
        {"states refused", login, true, 2,
         [] { QXSIM_FailCall("QXNETSDK_QueryIOControlState", 2, 0x80000068); }},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One case takes all outputs away, so each starts again from 4.
        ASSERT_TRUE(QXSIM_SetAlarmOutputCount(device, 4));
        c.prepare();
        const int32_t before = QXSIM_JournalCount("QXNETSDK_QueryIOControlState");
        SDK_IO_STATE states = untouchedStates();
        EXPECT_EQ(SDK_GetIOStateData(c.login, c.withRecord ? &states : nullptr), SDK_FAILED);
        EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_QueryIOControlState") - before, c.libraryCalls);
        const SDK_IO_STATE untouched = untouchedStates();
        // In the last case the count is already known when the states are refused. The record must
        // be unchanged even then, so the adapter may not store the count before both queries have
        // succeeded.
        EXPECT_EQ(std::memcmp(&states, &untouched, sizeof states), 0);
    }
}

// ---- Strobe light --------------------------------------------------------------------------

SDK_STROBE_OPEN strobeOpen(uint32_t value, const std::string& text) {
    // The text is copied without a terminator of its own. A shorter one ends in NUL because the
    // record is zeroed; one of 64 characters fills the field completely.
    SDK_STROBE_OPEN strobe{};
    strobe.value = value;
    std::memcpy(strobe.text, text.data(), std::min(text.size(), sizeof strobe.text));
    return strobe;
}

TEST_F(IoTest, OpenStrobeSendsItsValueAndText) {
    const SDK_STROBE_OPEN strobe = strobeOpen(7, "FLASH-A");
    ASSERT_EQ(SDK_OpenStrobe(login, &strobe), SDK_OK);
    const QXSIM_CALL call = callsOf("QXNETSDK_ControlDevice").back();
    EXPECT_EQ(call.args[0], login);
    EXPECT_EQ(call.args[1], QXNETSDK_CONTROL_STROBE_OPEN);
    EXPECT_EQ(call.args[2], 5000);
    const auto record = lastRecordOf<StrobeOpenRecord>("QXNETSDK_ControlDevice");
    // Built from zeroes and compared as a whole, so stray bytes after the seven characters of text
    // would be found as well.
    StrobeOpenRecord expected{};
    expected.size = 72;
    expected.value = 7;
    std::memcpy(expected.text, "FLASH-A", 7);
    EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);

    QXSIM_STROBE_STATE state;
    ASSERT_TRUE(QXSIM_StrobeState(device, &state));
    EXPECT_EQ(state.open, 1);
    EXPECT_EQ(state.openValue, 7u);
    EXPECT_STREQ(state.text, "FLASH-A");
}

TEST_F(IoTest, StrobeTextIsCutTo55Characters) {
    for (const size_t length : {0, 1, 54, 55, 56, 60, 64}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'x');  // 64: the host's field holds no NUL at all
        const SDK_STROBE_OPEN strobe = strobeOpen(1, text);
        ASSERT_EQ(SDK_OpenStrobe(login, &strobe), SDK_OK);
        const auto record = lastRecordOf<StrobeOpenRecord>("QXNETSDK_ControlDevice");
        // Up to 55 characters go out as they are. For 60, the record holds 55 of them from offset
        // 8, and the bytes from 63 to the end must be 0, which keeps the text terminated.
        const size_t sent = std::min<size_t>(length, 55);
        EXPECT_EQ(std::string(record.text, sent), text.substr(0, sent));
        const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
        EXPECT_TRUE(std::all_of(bytes + 8 + sent, bytes + sizeof record,
                                [](uint8_t byte) { return byte == 0; }));
    }
}

TEST_F(IoTest, CloseStrobeSendsItsValue) {
    // Opened first, so that the closed state at the end is a change. The closing value 3 differs
    // from the opening 7, so a mix-up of the two would show.
    const SDK_STROBE_OPEN strobe = strobeOpen(7, "FLASH-A");
    ASSERT_EQ(SDK_OpenStrobe(login, &strobe), SDK_OK);
    const uint32_t value = 3;
    ASSERT_EQ(SDK_CloseStrobe(login, &value), SDK_OK);
    const QXSIM_CALL call = callsOf("QXNETSDK_ControlDevice").back();
    EXPECT_EQ(call.args[1], QXNETSDK_CONTROL_STROBE_CLOSE);
    EXPECT_EQ(call.args[2], 5000);
    const auto record = lastRecordOf<StrobeCloseRecord>("QXNETSDK_ControlDevice");
    EXPECT_EQ(record.size, 8u);
    EXPECT_EQ(record.value, 3u);
    QXSIM_STROBE_STATE state;
    ASSERT_TRUE(QXSIM_StrobeState(device, &state));
    EXPECT_EQ(state.open, 0);
    EXPECT_EQ(state.closeValue, 3u);
}

TEST_F(IoTest, StrobeFailures) {
    const SDK_STROBE_OPEN strobe = strobeOpen(7, "FLASH-A");
    const uint32_t value = 3;
    struct FailureCase {
        const char* name;
        std::function<int64_t()> call;
        int32_t libraryCalls;
        // A refused open is followed by a request for the last error, while after a refused close
        // nothing more is called, so its entry is empty.
        const char* then;  // what the adapter calls right after the library call
    };
    const FailureCase cases[] = {
        {"open without a record", [&] { return SDK_OpenStrobe(login, nullptr); }, 0, ""},
        {"close without a value", [&] { return SDK_CloseStrobe(login, nullptr); }, 0, ""},
        {"open refused",
         [&] {
             QXSIM_FailCall("QXNETSDK_ControlDevice", 1, 0x80000068);
             return SDK_OpenStrobe(login, &strobe);
         },
         1, "QXNETSDK_GetLastError"},
        {"close refused",
         [&] {
             QXSIM_FailCall("QXNETSDK_ControlDevice", 1, 0x80000068);
             return SDK_CloseStrobe(login, &value);
         },
         1, ""},
        {"open on an unknown login", [&] { return SDK_OpenStrobe(login + 1000, &strobe); }, 1,
         "QXNETSDK_GetLastError"},
        {"close on an unknown login", [&] { return SDK_CloseStrobe(login + 1000, &value); }, 1, ""},
        // Handles go to the library unchecked; it refuses a negative one.
        {"open on a negative login", [&] { return SDK_OpenStrobe(-1, &strobe); }, 1,
         "QXNETSDK_GetLastError"},
        {"close on a negative login", [&] { return SDK_CloseStrobe(-1, &value); }, 1, ""},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the case before it, so the count and the call that follows belong to this
        // request.
        QXSIM_JournalClear();
        EXPECT_EQ(c.call(), SDK_FAILED);
        EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_ControlDevice"), c.libraryCalls);
        // Without a library call there is no position in the journal to look after.
        if (c.libraryCalls > 0) {
            EXPECT_EQ(callAfterLast("QXNETSDK_ControlDevice"), c.then);
        }
    }
    QXSIM_STROBE_STATE state;
    ASSERT_TRUE(QXSIM_StrobeState(device, &state));
    // The device itself counted no opening or closing in any of the cases.
    EXPECT_EQ(state.opens + state.closes, 0);
}

}  // namespace
}  // namespace keldan::test
