// What the event server's tests share: server options, a fixture that stops every server, a
// raw client brought to the start of the stream body, and the bytes a stream should carry.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "http_test_client.h"
#include "qxsim.h"

namespace keldan::test {

constexpr const char* kStreamTarget =
    "/cgi-bin/snapManager.cgi?action=attachFileProc&channel=1&heartbeat=60&Flags[0]=Event"
    "&Events=[TrashGarbagebin%2CTrashGarbage%2CTrashOverflow%2CNoSmartMotion]";
constexpr const char* kStreamPath = "/cgi-bin/snapManager.cgi";
constexpr const char* kUser = "admin";
constexpr const char* kPassword = "Bin-Pass-7";
constexpr const char* kRealm = "Login to 20-WB";

QXSIM_EVENT_SERVER serverOptions(uint32_t flags = 0, int32_t writeMode = QXSIM_WRITE_PER_PART);

// An event of the kind waste-bin devices send, with a picture when width and height are set.
QXSIM_STREAM_EVENT streamEvent(const char* code, int32_t action, int32_t channel, int32_t index,
                               int64_t utc, uint32_t width = 0, uint32_t height = 0);

// The text part's body the server writes for an event (line ends `lineEnd`).
std::string expectedEventText(const QXSIM_STREAM_EVENT& event, int64_t eventId,
                              const std::string& lineEnd);
// One part as it should appear on the wire.
std::string expectedPart(const std::string& boundaryLine, bool contentLength,
                         const std::string& lineEnd, const std::string& contentType,
                         const std::string& body);
std::string jpegOf(uint32_t width, uint32_t height, uint8_t shade);

class EventServerTest : public ::testing::Test {
  protected:
    void TearDown() override { QXSIM_Reset(); }

    // Starts a server; its id (the test fails when it does not start).
    int64_t startServer(const QXSIM_EVENT_SERVER& options);
    QXSIM_EVENT_SERVER_STATS stats(int64_t server);
    // A client that asked for the stream, answered the challenge and read the 200 head (in
    // `reply`); the server counts it as a stream when this returns.
    std::unique_ptr<HttpTestClient> openStream(int64_t server, HttpReply* reply = nullptr);
};

}  // namespace keldan::test
