// Event texts of the HTTP event stream: which become events, and with what.
#include <string>

#include "event_fixture.h"
#include "events/event_delivery.h"
#include "events/event_text.h"
#include "stream_bytes.h"

namespace keldan::test {
namespace {

struct TextCase {
    const char* name;
    std::string text;
    bool delivered;
    uint32_t code = 0;
    int64_t channel = 0;
    int64_t dateTime[6] = {};
    const char* idSuffix = "";
};

std::string startEvent(const std::string& code, const std::string& channel, const std::string& utc,
                       const std::string& index, const std::string& lineEnd = "\r\n") {
    return eventText(code, "Start", channel, utc, index, lineEnd);
}

const TextCase kTexts[] = {
    {"overflow at the epoch",
     startEvent("TrashOverflow", "0", "0", "7"),
     true,
     88,
     0,
     {1970, 1, 1, 0, 0, 0},
     "_7"},
    {"garbage bin",
     startEvent("TrashGarbagebin", "3", "1700000000", "12"),
     true,
     86,
     3,
     {2023, 11, 14, 22, 13, 20},
     "_12"},
    {"garbage, bare line feeds",
     startEvent("TrashGarbage", "1", "86399", "-4", "\n"),
     true,
     87,
     1,
     {1970, 1, 1, 23, 59, 59},
     "_-4"},
    {"other codes give 0",
     startEvent("NoSmartMotion", "2", "951782400", "1"),
     true,
     0,
     2,
     {2000, 2, 29, 0, 0, 0},
     "_1"},
    {"before 1970",
     startEvent("TrashGarbage", "0", "-1", "5"),
     true,
     87,
     0,
     {1969, 12, 31, 23, 59, 59},
     "_5"},
    {"largest numbers",
     startEvent("TrashOverflow", "2147483647", "2147483647", "2147483647"),
     true,
     88,
     2147483647,
     {2038, 1, 19, 3, 14, 7},
     "_2147483647"},
    {"a later key wins",
     eventText("TrashOverflow", "Stop", "0", "0", "1") + "Events[0].EventBaseInfo.Action=Start\r\n",
     true,
     88,
     0,
     {1970, 1, 1, 0, 0, 0},
     "_1"},
    {"lines without '=' are skipped",
     "no equals here\r\n" + startEvent("TrashOverflow", "0", "0", "2"),
     true,
     88,
     0,
     {1970, 1, 1, 0, 0, 0},
     "_2"},
    {"stop", eventText("TrashOverflow", "Stop", "0", "0", "1"), false},
    {"action other than Start", eventText("TrashOverflow", "start", "0", "0", "1"), false},
    {"empty", "", false},
    {"heartbeat", "Heartbeat", false},
    {"no channel",
     "Events[0].EventBaseInfo.Action=Start\nEvents[0].UTC=0\n"
     "Events[0].EventBaseInfo.Index=1\n",
     false},
    {"no time",
     "Events[0].EventBaseInfo.Action=Start\nEvents[0].Channel=0\n"
     "Events[0].EventBaseInfo.Index=1\n",
     false},
    {"no index", "Events[0].EventBaseInfo.Action=Start\nEvents[0].Channel=0\nEvents[0].UTC=0\n",
     false},
    {"channel out of range", startEvent("TrashOverflow", "2147483648", "0", "1"), false},
    {"time out of range", startEvent("TrashOverflow", "0", "-2147483649", "1"), false},
    {"index not a number", startEvent("TrashOverflow", "0", "0", "7a"), false},
    {"number with a plus", startEvent("TrashOverflow", "+1", "0", "1"), false},
    {"number with a space", startEvent("TrashOverflow", "0", " 5", "1"), false},
    {"empty number", startEvent("TrashOverflow", "0", "0", ""), false},
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class EventTextTest : public EventsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(EventTextTest, TextGivesItsRecord) {
    const TextCase& c = GetParam();
    listen();
    host.clear();
    events::setEventSerial(40);
    const SDK_EVENT_INFO record = events::ParseEventText(c.text, login);
    const auto delivered = events();
    if (!c.delivered) {
        EXPECT_TRUE(delivered.empty());
        const SDK_EVENT_INFO zero{};
        EXPECT_EQ(std::memcmp(&record, &zero, sizeof record), 0);
        return;
    }
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(std::memcmp(&record, &delivered[0], sizeof record), 0);
    EXPECT_EQ(record.hostDeviceId, 5);
    EXPECT_EQ(record.eventCode, c.code);
    EXPECT_EQ(record.channel, c.channel);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(record.dateTime[i], c.dateTime[i]) << i;
    EXPECT_EQ(record.pictureCount, 1u);
    EXPECT_EQ(record.one, 1);
    EXPECT_EQ(std::string(record.eventId), std::string("40") + c.idSuffix);
}

INSTANTIATE_TEST_SUITE_P(Texts, EventTextTest, ::testing::ValuesIn(kTexts), [](const auto& param) {
    std::string name = param.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

using EventTextDeliveryTest = EventsTest;

TEST_F(EventTextDeliveryTest, WithoutListeningTheRecordIsMadeButNotDelivered) {
    const SDK_EVENT_INFO record =
        events::ParseEventText(startEvent("TrashOverflow", "1", "0", "3"), login);
    EXPECT_EQ(record.eventCode, 88u);
    EXPECT_TRUE(events().empty());
}

TEST_F(EventTextDeliveryTest, DroppedTextsTakeNoSerial) {
    listen();
    events::setEventSerial(9);
    events::ParseEventText(startEvent("TrashOverflow", "x", "0", "3"), login);
    events::ParseEventText(startEvent("TrashOverflow", "1", "0", "3"), login);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_STREQ(events()[0].eventId, "9_3");
}

}  // namespace
}  // namespace keldan::test
