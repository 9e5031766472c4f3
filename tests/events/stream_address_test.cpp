// Which device addresses may become the host part of the event stream's URL, and the URL.
#include <gtest/gtest.h>

#include "events/event_stream.h"
#include "events/stream_address.h"

namespace keldan::test {
namespace {

TEST(StreamAddressTest, OnlyHostsAndPortsAreAccepted) {
    struct AddressCase {
        const char* address;
        bool accepted;
    };
    const AddressCase cases[] = {
        {"10.1.2.3", true},
        {"10.1.2.3:8080", true},
        {"bin-7.site.example", true},
        {"bin7:1", true},
        {"[fe80::1]", true},
        {"[2001:db8::7]:65535", true},
        {"127.0.0.1:65535", true},
        {"", false},
        {":80", false},
        {"10.1.2.3:", false},
        {"10.1.2.3:0", false},
        {"10.1.2.3:65536", false},
        {"10.1.2.3:8o", false},
        {"10.1.2.3:80:81", false},
        {"fe80::1", false},  // IPv6 only in brackets
        {"[fe80::1", false},
        {"[fe80::1]x", false},
        {"[]", false},
        {"[fe80::g]", false},
        {"a b", false},
        {"host/x", false},
        {"user@host", false},
        {"host?a=b", false},
        {"host#frag", false},
        {"host\r\nX: 1", false},
        {"host\t", false},
        {"ho%73t", false},
        {"host\\x", false},
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(events::isStreamAddress(c.address), c.accepted) << '"' << c.address << '"';
}

TEST(StreamAddressTest, TheUrlAsksForTheWasteBinEventsWithoutCredentials) {
    const auto settings =
        events::eventStreamSettings("ad:min", "p@ss:word", "[2001:db8::7]:8080", 3);
    EXPECT_EQ(events::eventStreamUrl(settings),
              "http://[2001:db8::7]:8080/cgi-bin/snapManager.cgi?action=attachFileProc&channel=1"
              "&heartbeat=60&Flags[0]=Event"
              "&Events=[TrashGarbagebin%2CTrashGarbage%2CTrashOverflow%2CNoSmartMotion]");
}

}  // namespace
}  // namespace keldan::test
