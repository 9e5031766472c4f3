/*
 * Builds the input for a simulated event server and, separately, the bytes its stream should
 * carry, so that tests can compare the two. Options and events go into the server;
 * expectedEventText gives a text body, jpegOf a picture body, and expectedPart wraps either one as
 * a multipart part. The fixture methods start a server and take a client through the digest
 * handshake, after which the stream is read through that same client. User, password and target
 * come from shared constants, so server and client agree on them.
 */
#include "event_server_fixture.h"

#include <cstring>

namespace keldan::test {

// The struct starts zeroed and each copy stops one byte short of its field, so the strings stay
// terminated; a longer text would be cut off silently.
QXSIM_EVENT_SERVER serverOptions(uint32_t flags, int32_t writeMode) {
    QXSIM_EVENT_SERVER options{};
    std::strncpy(options.userName, kUser, sizeof options.userName - 1);
    std::strncpy(options.password, kPassword, sizeof options.password - 1);
    std::strncpy(options.realm, kRealm, sizeof options.realm - 1);
    std::strncpy(options.boundary, "myboundary", sizeof options.boundary - 1);
    options.flags = flags;
    options.writeMode = writeMode;
    return options;
}

// The picture's shade is fixed at 96, so a test that rebuilds the expected picture with jpegOf has
// to pass the same shade.
QXSIM_STREAM_EVENT streamEvent(const char* code, int32_t action, int32_t channel, int32_t index,
                               int64_t utc, uint32_t width, uint32_t height) {
    QXSIM_STREAM_EVENT event{};
    std::strncpy(event.code, code, sizeof event.code - 1);
    event.action = action;
    event.channel = channel;
    event.index = index;
    event.utc = utc;
    event.pictureWidth = width;
    event.pictureHeight = height;
    event.pictureShade = 96;
    return event;
}

std::string expectedEventText(const QXSIM_STREAM_EVENT& event, int64_t eventId,
                              const std::string& lineEnd) {
    const std::string code = event.code;
    // An action that is neither start nor stop is written as the event's own actionText.
    const std::string action = event.action == QXSIM_ACTION_START  ? "Start"
                               : event.action == QXSIM_ACTION_STOP ? "Stop"
                                                                   : event.actionText;
    // The order of these lines is part of what is compared. Index 2 gives the rule name
    // WasteBinRule2, and the code appears twice, as Code and as Name.
    const std::vector<std::string> lines = {
        "Events[0].EventBaseInfo.Code=" + code,
        "Events[0].EventBaseInfo.Action=" + action,
        "Events[0].EventBaseInfo.Index=" + std::to_string(event.index),
        "Events[0].EventBaseInfo.Name=" + code,
        "Events[0].Channel=" + std::to_string(event.channel),
        "Events[0].UTC=" + std::to_string(event.utc),
        "Events[0].EventID=" + std::to_string(eventId),
        "Events[0].RuleName=WasteBinRule" + std::to_string(event.index),
    };
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    return text;
}

// The boundary line is used as given, so it must bring its dashes and its line end. Content-Length
// counts the body alone: with CR LF, a 5-byte body is announced as 5 although 7 bytes follow the
// blank line.
std::string expectedPart(const std::string& boundaryLine, bool contentLength,
                         const std::string& lineEnd, const std::string& contentType,
                         const std::string& body) {
    std::string part = boundaryLine + "Content-Type: " + contentType + lineEnd;
    if (contentLength) part += "Content-Length: " + std::to_string(body.size()) + lineEnd;
    return part + lineEnd + body + lineEnd;
}

std::string jpegOf(uint32_t width, uint32_t height, uint8_t shade) {
    // Room for one byte per pixel plus 4096 for the headers and tables; the string is then cut to
    // the size the encoder returns.
    std::vector<char> bytes(width * height + 4096);
    const uint32_t size =
        QXSIM_MakeJpeg(width, height, shade, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return std::string(bytes.data(), size);
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; the id comes back
// even after a failure.
int64_t EventServerTest::startServer(const QXSIM_EVENT_SERVER& options) {
    const int64_t server = QXSIM_StartEventServer(&options);
    EXPECT_GT(server, 0);
    EXPECT_NE(QXSIM_EventServerPort(server), 0);
    return server;
}

QXSIM_EVENT_SERVER_STATS EventServerTest::stats(int64_t server) {
    QXSIM_EVENT_SERVER_STATS stats{};
    EXPECT_TRUE(QXSIM_EventServerStats(server, &stats));
    return stats;
}

// The first request goes without credentials to obtain the nonce, and the second answers it on the
// same connection. Only the head of the 401 is read, so this relies on that reply having no body.
// Stream bytes that arrived along with the 200 head wait in the client's buffer.
std::unique_ptr<HttpTestClient> EventServerTest::openStream(int64_t server, HttpReply* reply) {
    auto client = std::make_unique<HttpTestClient>(QXSIM_EventServerPort(server));
    EXPECT_TRUE(client->connected());
    EXPECT_TRUE(client->send(eventRequest(kStreamTarget)));
    const auto challenge = client->readReply();
    EXPECT_TRUE(challenge && challenge->status == 401);
    const auto fields = parseChallenge(challenge ? challenge->header("www-authenticate") : "");
    EXPECT_TRUE(fields.has_value());
    // Without a parsed challenge there is nothing to answer, so the client is returned as it is,
    // with the failure already recorded.
    if (!fields) return client;
    EXPECT_TRUE(client->send(
        eventRequest(kStreamTarget, answerFor(*fields, kUser, kPassword, kStreamTarget).header())));
    const auto ok = client->readReply();
    EXPECT_TRUE(ok && ok->status == 200);
    if (ok && reply) *reply = *ok;
    return client;
}

}  // namespace keldan::test
