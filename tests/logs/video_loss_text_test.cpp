// What the adapter reads of a video-loss entry: the packed time and the channel its text names.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "logs/video_loss_text.h"

namespace keldan::test {
namespace {

using logs::channelNumberOf;
using logs::PackedTime;
using logs::unpackLogTime;

constexpr uint32_t pack(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                        uint32_t second) {
    return year << 26 | month << 22 | day << 17 | hour << 12 | minute << 6 | second;
}

struct TimeCase {
    uint32_t packed;
    PackedTime time;
};

TEST(VideoLossTextTest, PackedTimesUnpackFieldByField) {
    const TimeCase cases[] = {
        {pack(24, 5, 17, 13, 45, 30), {24, 5, 17, 13, 45, 30}},
        {0, {0, 0, 0, 0, 0, 0}},
        {0xFFFFFFFF, {63, 15, 31, 31, 63, 63}},
        {pack(63, 12, 31, 23, 59, 59), {63, 12, 31, 23, 59, 59}},
        {1u << 26, {1, 0, 0, 0, 0, 0}},
        {1u << 22, {0, 1, 0, 0, 0, 0}},
        {1u << 17, {0, 0, 1, 0, 0, 0}},
        {1u << 12, {0, 0, 0, 1, 0, 0}},
        {1u << 6, {0, 0, 0, 0, 1, 0}},
        {1u, {0, 0, 0, 0, 0, 1}},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.packed);
        const PackedTime time = unpackLogTime(c.packed);
        EXPECT_EQ(time.year, c.time.year);
        EXPECT_EQ(time.month, c.time.month);
        EXPECT_EQ(time.day, c.time.day);
        EXPECT_EQ(time.hour, c.time.hour);
        EXPECT_EQ(time.minute, c.time.minute);
        EXPECT_EQ(time.second, c.time.second);
    }
}

struct ChannelCase {
    std::string text;
    uint64_t channel;
};

TEST(VideoLossTextTest, TheChannelIsTheNumberAfterTheColonInsideTheBrackets) {
    constexpr uint64_t kLargest = std::numeric_limits<uint64_t>::max();
    const ChannelCase cases[] = {
        {"Video signal lost <Channel:1>", 1},
        {"<Channel:10>", 10},
        {"<Channel:01>", 1},
        {"<Channel: 7>", 7},
        {"<Channel:\t3>", 3},
        {"<Channel:12abc>", 12},
        {"<Channel:>", 0},
        {"<Channel:x5>", 0},
        {"<Channel:-2>", 0},
        {"<Channel:+2>", 0},
        {"<8>", 8},
        {"<IPC:2:9>", 2},        // what follows the first colon: "2:9" starts with 2
        {"<a:b:3>", 0},          // ... and "b:3" with no digit
        {"lost <Channel:4", 4},  // no closing bracket: to the text's end
        {"9 lost <CH:5>", 5},    // the brackets win over a number before them
        {"5 lost", 5},           // no brackets: the whole text
        {"Channel:6 lost", 6},   // no brackets, a colon
        {"x>4 <Channel:2>", 2},  // a '>' before the '<' does not count
        {"lost >3", 0},          // no '<': from the start to the first '>'
        {"<Channel:1> then <Channel:2>", 1},
        {"", 0},
        {"<>", 0},
        {"<Channel:4294967296>", 4294967296},
        {"<Channel:18446744073709551615>", kLargest},
        {"<Channel:18446744073709551616>", kLargest},
        {"<Channel:99999999999999999999999999>", kLargest},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(channelNumberOf(c.text), c.channel);
    }
}

TEST(VideoLossTextTest, TheNumberIsReadWithinTheTextGiven) {
    const std::string text = "<Channel:123>";
    EXPECT_EQ(channelNumberOf(std::string_view(text).substr(0, 11)), 12u);
    EXPECT_EQ(channelNumberOf(std::string_view(text.data(), 9)), 0u);
}

}  // namespace
}  // namespace keldan::test
