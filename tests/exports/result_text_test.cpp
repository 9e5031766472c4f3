// Every result code has its own text, also when the header is compiled as C.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "keldan.h"

extern "C" const char* keldanResultTextFromC(int64_t code);

namespace {

constexpr int64_t kCodes[] = {
    SDK_OK,
    SDK_FAILED,
    SDK_E_INVALID_ARGUMENT,
    SDK_E_TALK_CAPS_INVALID,
    SDK_E_CONTEXT,
    SDK_E_LOGIN_FAILED,
    SDK_E_STOP_LISTEN,
    SDK_E_LOGOUT,
    SDK_E_OPEN_LIVE,
    SDK_E_CLOSE_LIVE,
    SDK_E_ATTACH_LIVE,
    SDK_E_OPEN_PLAYBACK,
    SDK_E_CLOSE_PLAYBACK,
    SDK_E_SEEK_PLAYBACK,
    SDK_E_PAUSE_PLAYBACK,
    SDK_E_DEVICE_QUERY,
    SDK_E_START_TALK,
    SDK_E_STOP_TALK,
    SDK_E_SET_TIME,
    SDK_E_PTZ,
    SDK_E_TALK_FORMAT,
    SDK_E_TALK_CAPS,
    SDK_E_REBOOT,
    SDK_E_LOGIN_PASSWORD,
    SDK_E_LOGIN_NO_RIGHT,
    SDK_E_LOGIN_UNREACHABLE,
    SDK_E_LOGIN_SEND,
    SDK_E_LOGIN_TIMEOUT,
    SDK_E_LOGIN_LOCKED,
    SDK_E_LOGIN_VERSION,
    SDK_E_LOGIN_BUSY,
    SDK_E_LOGIN_NO_USER,
    SDK_E_START_UPGRADE,
    SDK_E_SEND_UPGRADE,
    SDK_E_STOP_UPGRADE,
};

TEST(ResultTextTest, EveryCodeHasATextOfItsOwn) {
    std::set<std::string> texts;
    for (const int64_t code : kCodes) {
        const std::string text = SDK_ResultText(code);
        EXPECT_NE(text, "unknown result") << code;
        EXPECT_TRUE(texts.insert(text).second) << code << ": " << text;
        EXPECT_EQ(text, keldanResultTextFromC(code)) << code;
    }
}

TEST(ResultTextTest, HandlesAndUnlistedNumbers) {
    EXPECT_STREQ(SDK_ResultText(1), "handle");
    EXPECT_STREQ(SDK_ResultText(INT64_MAX), "handle");
    for (const int64_t unlisted : {int64_t{-2}, int64_t{-9923}, int64_t{-10000}, INT64_MIN})
        EXPECT_STREQ(SDK_ResultText(unlisted), "unknown result") << unlisted;
}

}  // namespace
