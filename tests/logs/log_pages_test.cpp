// Log queries: opening and closing them, and each page as the host gets it.
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "logs_fixture.h"

namespace keldan::test {
namespace {

constexpr uint8_t kUntouched = 0x5A;
constexpr int64_t kUntouchedCount = 0x5A5A5A5A5A5A5A5A;

class LogPageTest : public LogsTest {
  protected:
    int64_t startQuery() {
        const int64_t query = SDK_StartQueryLog(login, 0, 3000);
        EXPECT_GT(query, 0);
        return query;
    }
    // Host entries, every byte kUntouched, with one more entry after those the host asks for.
    static std::vector<SDK_LOG_ENTRY> untouchedEntries(size_t count) {
        std::vector<SDK_LOG_ENTRY> entries(count + 1);
        std::memset(entries.data(), kUntouched, entries.size() * sizeof(SDK_LOG_ENTRY));
        return entries;
    }
    static bool untouched(const SDK_LOG_ENTRY& entry, size_t from = 0,
                          size_t to = sizeof(SDK_LOG_ENTRY)) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&entry);
        return std::all_of(bytes + from, bytes + to, [](uint8_t b) { return b == kUntouched; });
    }
};

// The host's entry of a device log entry: type, packed time, four values, three texts.
void expectEntry(const SDK_LOG_ENTRY& entry, const QXSIM_LOG_ENTRY& logged) {
    EXPECT_EQ(entry.values[0], logged.type);
    EXPECT_EQ(entry.values[1], QXSIM_PackLogTime(&logged.time));
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(entry.values[2 + k], logged.values[k]) << k;
    EXPECT_STREQ(entry.source, logged.source);
    EXPECT_STREQ(entry.title, logged.title);
    EXPECT_EQ(std::string(entry.detail), std::string(logged.text).substr(0, 1023));
}

TEST_F(LogPageTest, AQueryIsOpenedAndClosedOnTheDevice) {
    const int64_t query = SDK_StartQueryLog(login, 77, 2800);
    ASSERT_GT(query, 0);
    EXPECT_EQ(QXSIM_OpenLogQueries(device), 1);
    const QXSIM_CALL start = callsOf("QXNETSDK_StartQueryLog").back();
    EXPECT_EQ(start.args[0], login);
    EXPECT_EQ(start.args[3], 2800);
    EXPECT_EQ(start.result, query);
    const std::vector<uint8_t> request = recordOf("QXNETSDK_StartQueryLog");
    ASSERT_EQ(request.size(), 4u);
    EXPECT_EQ(valueAt<uint32_t>(request, 0), 4u);

    EXPECT_EQ(SDK_StopQueryLog(query), SDK_OK);
    EXPECT_EQ(callsOf("QXNETSDK_StopQueryLog").back().args[0], query);
    EXPECT_EQ(QXSIM_OpenLogQueries(device), 0);
    EXPECT_EQ(SDK_StopQueryLog(query), SDK_FAILED);
}

TEST_F(LogPageTest, StartFailures) {
    struct FailureCase {
        const char* name;
        int64_t login;
        std::function<void()> prepare;
    };
    const FailureCase cases[] = {
        {"refused", login, [] { QXSIM_FailCall("QXNETSDK_StartQueryLog", 1, 0x80000068); }},
        {"negative handle", login,
         [] { QXSIM_ScriptResult("QXNETSDK_StartQueryLog", -3, 0x80000068, 1); }},
        {"unknown login", login + 1000, [] {}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_EQ(SDK_StartQueryLog(c.login, 0, 3000), SDK_FAILED);
    }
    EXPECT_EQ(QXSIM_OpenLogQueries(device), 0);
}

TEST_F(LogPageTest, PagesHandOutTheLogInOrder) {
    const int32_t logged = QXSIM_DeviceLogSize(device);
    ASSERT_EQ(logged, 16);  // the device's own log
    const int64_t query = startQuery();
    int32_t next = 0;
    for (const int64_t expected : {6, 6, 4, 0}) {
        SCOPED_TRACE(next);
        std::vector<SDK_LOG_ENTRY> entries = untouchedEntries(6);
        SDK_LOG_PAGE page{6, entries.data(), kUntouchedCount};
        ASSERT_EQ(SDK_QueryNextLog(query, &page, 1900), SDK_OK);
        EXPECT_EQ(page.maximum, 6);
        EXPECT_EQ(page.entries, entries.data());
        ASSERT_EQ(page.returned, expected);
        for (int64_t i = 0; i < expected; ++i) {
            QXSIM_LOG_ENTRY entry;
            ASSERT_TRUE(QXSIM_DeviceLogEntry(device, next++, &entry));
            expectEntry(entries[static_cast<size_t>(i)], entry);
        }
        for (size_t i = static_cast<size_t>(expected); i < entries.size(); ++i)
            EXPECT_TRUE(untouched(entries[i])) << i;

        const QXSIM_CALL call = callsOf("QXNETSDK_QueryNextLog").back();
        EXPECT_EQ(call.args[0], query);
        EXPECT_EQ(call.args[3], 1900);
        const std::vector<uint8_t> kept = recordOf("QXNETSDK_QueryNextLog");
        ASSERT_EQ(kept.size(), sizeof(LogPageRequest) + sizeof(LogPageReply));
        EXPECT_EQ(valueAt<uint32_t>(kept, 0), 8u);
        EXPECT_EQ(valueAt<uint32_t>(kept, 4), 6u);  // wanted
        EXPECT_EQ(valueAt<uint32_t>(kept, 8), 24u);
        EXPECT_EQ(valueAt<uint32_t>(kept, 12), 6u);  // slots
    }
    EXPECT_EQ(SDK_StopQueryLog(query), SDK_OK);
}

TEST_F(LogPageTest, OnlyTheEntryFieldsAreWritten) {
    const int64_t query = startQuery();
    std::vector<SDK_LOG_ENTRY> entries = untouchedEntries(1);
    SDK_LOG_PAGE page{1, entries.data(), 0};
    ASSERT_EQ(SDK_QueryNextLog(query, &page, 3000), SDK_OK);
    ASSERT_EQ(page.returned, 1);
    EXPECT_TRUE(untouched(entries[0], 0, 8));
    EXPECT_TRUE(untouched(entries[0], 1240));
    // The texts are written up to and with their NUL; what follows stays as it was.
    const size_t source = offsetof(SDK_LOG_ENTRY, source) + std::strlen(entries[0].source) + 1;
    EXPECT_TRUE(untouched(entries[0], source, offsetof(SDK_LOG_ENTRY, title)));
}

TEST_F(LogPageTest, TextsFillingTheDeviceFieldsArriveTerminated) {
    QXSIM_LOG_ENTRY full = otherEntry(600, "");
    std::memset(full.source, 's', sizeof full.source);
    std::memset(full.title, 't', sizeof full.title);
    std::memset(full.text, 'd', sizeof full.text);
    setLog({full});
    const int64_t query = startQuery();
    std::vector<SDK_LOG_ENTRY> entries = untouchedEntries(2);
    SDK_LOG_PAGE page{2, entries.data(), 0};
    ASSERT_EQ(SDK_QueryNextLog(query, &page, 3000), SDK_OK);
    ASSERT_EQ(page.returned, 1);
    EXPECT_EQ(std::string(entries[0].source), std::string(31, 's'));
    EXPECT_EQ(std::string(entries[0].title), std::string(127, 't'));
    EXPECT_EQ(std::string(entries[0].detail), std::string(1023, 'd'));
    EXPECT_TRUE(untouched(entries[1]));
}

TEST_F(LogPageTest, AMaximumBelowOneOrANullPointerIsRefusedBeforeTheDevice) {
    const int64_t query = startQuery();
    std::vector<SDK_LOG_ENTRY> entries = untouchedEntries(1);
    struct RefusalCase {
        const char* name;
        int64_t maximum;
        SDK_LOG_ENTRY* entries;
        bool withPage;
    };
    const RefusalCase cases[] = {
        {"maximum 0", 0, entries.data(), true},
        {"maximum -1", -1, entries.data(), true},
        {"least maximum", std::numeric_limits<int64_t>::min(), entries.data(), true},
        {"no entry array", 5, nullptr, true},
        {"no page", 5, entries.data(), false},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDK_LOG_PAGE page{c.maximum, c.entries, kUntouchedCount};
        EXPECT_EQ(SDK_QueryNextLog(query, c.withPage ? &page : nullptr, 3000),
                  SDK_E_INVALID_ARGUMENT);
        EXPECT_EQ(page.returned, kUntouchedCount);
        EXPECT_EQ(QXSIM_JournalCount("QXNETSDK_QueryNextLog"), 0);
    }
    EXPECT_TRUE(untouched(entries[0]));
}

TEST_F(LogPageTest, ALargeMaximumIsClampedNotCut) {
    struct MaximumCase {
        int64_t maximum;
        uint32_t wanted;
    };
    constexpr MaximumCase kMaximums[] = {
        {65535, 65535},
        {SDK_LOG_PAGE_LIMIT, SDK_LOG_PAGE_LIMIT},
        {SDK_LOG_PAGE_LIMIT + 1, SDK_LOG_PAGE_LIMIT},
        {0x1'0000'0000, SDK_LOG_PAGE_LIMIT},  // its low 32 bits would ask for none
        {0x1'0000'0005, SDK_LOG_PAGE_LIMIT},  // ... or for five
        {std::numeric_limits<int64_t>::max(), SDK_LOG_PAGE_LIMIT},
    };
    for (const MaximumCase& c : kMaximums) {
        SCOPED_TRACE(c.maximum);
        const int64_t query = startQuery();
        // The device has 16 entries; more than that are never written.
        std::vector<SDK_LOG_ENTRY> entries = untouchedEntries(16);
        SDK_LOG_PAGE page{c.maximum, entries.data(), 0};
        ASSERT_EQ(SDK_QueryNextLog(query, &page, 3000), SDK_OK);
        EXPECT_EQ(page.returned, 16);
        EXPECT_TRUE(untouched(entries[16]));
        const std::vector<uint8_t> kept = recordOf("QXNETSDK_QueryNextLog");
        EXPECT_EQ(valueAt<uint32_t>(kept, 4), c.wanted);
        EXPECT_EQ(valueAt<uint32_t>(kept, 12), c.wanted);
        EXPECT_EQ(SDK_StopQueryLog(query), SDK_OK);
    }
}

TEST_F(LogPageTest, AnOverReportingDeviceIsReadNoFurtherThanTheSlots) {
    ASSERT_TRUE(QXSIM_SetLogOverReport(device, 5));
    const int64_t query = startQuery();
    std::vector<SDK_LOG_ENTRY> entries = untouchedEntries(6);
    SDK_LOG_PAGE page{6, entries.data(), 0};
    ASSERT_EQ(SDK_QueryNextLog(query, &page, 3000), SDK_OK);
    EXPECT_EQ(page.returned, 6);  // the device said 11
    EXPECT_TRUE(untouched(entries[6]));

    // 10 entries are left and 15 reported: the slots the device left empty come as they were
    // handed over, zeroed.
    entries = untouchedEntries(12);
    page = SDK_LOG_PAGE{12, entries.data(), 0};
    ASSERT_EQ(SDK_QueryNextLog(query, &page, 3000), SDK_OK);
    EXPECT_EQ(page.returned, 12);
    for (size_t i = 10; i < 12; ++i) {
        EXPECT_EQ(entries[i].values[0], 0u);
        EXPECT_STREQ(entries[i].detail, "");
    }
    EXPECT_TRUE(untouched(entries[12]));
}

TEST_F(LogPageTest, AFailedPageLeavesTheHostRecordAlone) {
    const int64_t query = startQuery();
    struct FailureCase {
        const char* name;
        int64_t query;
        std::function<void()> prepare;
    };
    const FailureCase cases[] = {
        {"refused", query, [] { QXSIM_FailCall("QXNETSDK_QueryNextLog", 1, 0x80000068); }},
        {"unknown query", query + 1000, [] {}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        std::vector<SDK_LOG_ENTRY> entries = untouchedEntries(4);
        SDK_LOG_PAGE page{4, entries.data(), kUntouchedCount};
        EXPECT_EQ(SDK_QueryNextLog(c.query, &page, 3000), SDK_FAILED);
        EXPECT_EQ(page.returned, kUntouchedCount);
        for (const SDK_LOG_ENTRY& entry : entries)
            EXPECT_TRUE(untouched(entry));
    }
    // The refused page did not move the query on.
    std::vector<SDK_LOG_ENTRY> entries = untouchedEntries(1);
    SDK_LOG_PAGE page{1, entries.data(), 0};
    ASSERT_EQ(SDK_QueryNextLog(query, &page, 3000), SDK_OK);
    QXSIM_LOG_ENTRY first;
    ASSERT_TRUE(QXSIM_DeviceLogEntry(device, 0, &first));
    expectEntry(entries[0], first);
}

TEST_F(LogPageTest, AQueryEndsWithItsLogin) {
    const int64_t query = startQuery();
    ASSERT_EQ(SDK_Logout(login), SDK_OK);
    std::vector<SDK_LOG_ENTRY> entries = untouchedEntries(1);
    SDK_LOG_PAGE page{1, entries.data(), kUntouchedCount};
    EXPECT_EQ(SDK_QueryNextLog(query, &page, 3000), SDK_FAILED);
    EXPECT_EQ(page.returned, kUntouchedCount);
    EXPECT_EQ(SDK_StopQueryLog(query), SDK_FAILED);
}

TEST_F(LogPageTest, TheWaitReachesTheDeviceAsItsLow32Bits) {
    const int64_t query = startQuery();
    std::vector<SDK_LOG_ENTRY> entries = untouchedEntries(1);
    for (const auto& [wait, sent] :
         {std::pair<int64_t, int64_t>{0x1'0000'0064, 100}, {-1, -1}, {0, 0}}) {
        SDK_LOG_PAGE page{1, entries.data(), 0};
        ASSERT_EQ(SDK_QueryNextLog(query, &page, wait), SDK_OK);
        EXPECT_EQ(callsOf("QXNETSDK_QueryNextLog").back().args[3], sent);
    }
    EXPECT_GT(SDK_StartQueryLog(login, 0, 0xFFFFFFFF), 0);
    EXPECT_EQ(callsOf("QXNETSDK_StartQueryLog").back().args[3], -1);
}

}  // namespace
}  // namespace keldan::test
