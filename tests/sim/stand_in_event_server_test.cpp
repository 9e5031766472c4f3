// The stand-in's HTTP event server over raw sockets: digest authentication, what other
// requests get, the layout options, the write modes, and closing, silence, heartbeats and
// stopping.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "event_server_fixture.h"
#include "sim/events/md5.h"
#include "sim/events/write_cutter.h"

namespace keldan::test {
namespace {

constexpr uint32_t kLimitMs = 30000;  // only ends a failing test

// ---- MD5 -----------------------------------------------------------------------------------

struct Md5Case {
    std::string input;
    const char* digest;
};

TEST(Md5, MatchesTheReferenceVectorsAndEveryPaddingLength) {
    const Md5Case cases[] = {
        // RFC 1321's test suite
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // around the block and padding boundaries
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
        {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
    };
    for (const Md5Case& c : cases)
        EXPECT_EQ(qxsim::md5Hex(c.input), c.digest) << c.input.size() << " bytes";
}

// ---- Write cuts ----------------------------------------------------------------------------

std::string joined(const std::vector<std::string>& writes) {
    std::string all;
    for (const std::string& write : writes)
        all += write;
    return all;
}

TEST(WriteCutter, EachModeCutsTheSameBytesAsItSays) {
    const std::vector<std::string> pieces = {"first part\r\n", "second\r\n", "3rd\r\n"};
    const std::string all = joined(pieces);

    qxsim::WriteCutter perPart({qxsim::WriteMode::perPart});
    EXPECT_EQ(perPart.cut(pieces), pieces);

    qxsim::WriteCutter severalParts({qxsim::WriteMode::severalParts, 2});
    EXPECT_EQ(severalParts.cut(pieces),
              (std::vector<std::string>{"first part\r\nsecond\r\n", "3rd\r\n"}));

    qxsim::WriteCutter perByte({qxsim::WriteMode::perByte});
    const auto bytes = perByte.cut(pieces);
    EXPECT_EQ(bytes.size(), all.size());
    EXPECT_EQ(joined(bytes), all);

    const qxsim::WritePlan random{qxsim::WriteMode::random, 2, 5, 42};
    qxsim::WriteCutter first(random), again(random),
        otherSeed({qxsim::WriteMode::random, 2, 5, 43});
    const auto cuts = first.cut(pieces);
    EXPECT_EQ(joined(cuts), all);
    for (const std::string& write : cuts) {
        EXPECT_GE(write.size(), 1u);
        EXPECT_LE(write.size(), 5u);
    }
    EXPECT_EQ(again.cut(pieces), cuts);
    EXPECT_NE(otherSeed.cut(pieces), cuts);
    EXPECT_NE(first.cut(pieces), cuts) << "the sequence goes on from call to call";
}

// ---- Starting ------------------------------------------------------------------------------

TEST_F(EventServerTest, RefusesOptionsItCannotServe) {
    struct BadOptions {
        const char* name;
        void (*spoil)(QXSIM_EVENT_SERVER&);
    };
    const BadOptions cases[] = {
        {"quote in realm", [](QXSIM_EVENT_SERVER& o) { std::strcpy(o.realm, "a\"b"); }},
        {"control in realm", [](QXSIM_EVENT_SERVER& o) { std::strcpy(o.realm, "a\rb"); }},
        {"space in boundary",
         [](QXSIM_EVENT_SERVER& o) { std::strcpy(o.boundary, "my boundary"); }},
        {"boundary too long", [](QXSIM_EVENT_SERVER& o) { std::memset(o.boundary, 'b', 61); }},
        {"unknown write mode", [](QXSIM_EVENT_SERVER& o) { o.writeMode = 4; }},
        {"negative write mode", [](QXSIM_EVENT_SERVER& o) { o.writeMode = -1; }},
        {"pause too long", [](QXSIM_EVENT_SERVER& o) { o.pauseUs = QXSIM_MAX_WRITE_PAUSE_US + 1; }},
    };
    for (const BadOptions& c : cases) {
        QXSIM_EVENT_SERVER options = serverOptions();
        c.spoil(options);
        EXPECT_EQ(QXSIM_StartEventServer(&options), 0) << c.name;
    }
    EXPECT_EQ(QXSIM_StartEventServer(nullptr), 0);
    EXPECT_EQ(QXSIM_EventServerPort(12345), 0);
    EXPECT_FALSE(QXSIM_StopEventServer(12345));
    EXPECT_EQ(QXSIM_EventServerRaise(12345, nullptr), -1);
    EXPECT_FALSE(QXSIM_EventServerWaitForStreams(12345, 0, 0));
}

// ---- Authentication ------------------------------------------------------------------------

TEST_F(EventServerTest, ChallengesThenStreamsOnTheSameConnection) {
    const int64_t server = startServer(serverOptions());
    HttpTestClient client(QXSIM_EventServerPort(server));
    // Bare LF line ends in the request are taken as well.
    ASSERT_TRUE(client.send(std::string("GET ") + kStreamTarget + " HTTP/1.1\nHost: x\n\n"));
    const auto challenge = client.readReply();
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->statusLine, "HTTP/1.1 401 Unauthorized");
    EXPECT_EQ(challenge->header("content-length"), "0");
    const std::string offer = challenge->header("www-authenticate");
    const auto fields = parseChallenge(offer);
    ASSERT_TRUE(fields) << offer;
    EXPECT_EQ(fields->realm, kRealm);
    EXPECT_EQ(fields->qop, "auth");
    EXPECT_EQ(fields->algorithm, "MD5");
    EXPECT_FALSE(fields->nonce.empty());
    EXPECT_FALSE(fields->opaque.empty());
    EXPECT_EQ(offer, "Digest realm=\"" + std::string(kRealm) + "\", qop=\"auth\", nonce=\"" +
                         fields->nonce + "\", opaque=\"" + fields->opaque + "\", algorithm=MD5");

    ASSERT_TRUE(client.send(
        eventRequest(kStreamTarget, answerFor(*fields, kUser, kPassword, kStreamTarget).header())));
    const auto ok = client.readReply();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(ok->header("content-type"), "multipart/x-mixed-replace; boundary=myboundary");
    EXPECT_EQ(ok->header("connection"), "close");
    EXPECT_EQ(ok->headers.count("content-length"), 0u);
    EXPECT_EQ(ok->headers.count("transfer-encoding"), 0u);

    const auto s = stats(server);
    EXPECT_EQ(s.requests, 2);
    EXPECT_EQ(s.challenges, 1);
    EXPECT_EQ(s.authFailures, 0);
    EXPECT_EQ(s.streamsAccepted, 1);
    EXPECT_EQ(s.streamsOpen, 1);
    EXPECT_EQ(s.connectionsOpen, 1);
    EXPECT_EQ(std::string(s.lastTarget), std::string("GET ") + kStreamTarget);
    EXPECT_STREQ(s.lastUserName, kUser);
    EXPECT_EQ(std::string(s.lastDigestUri), kStreamTarget);
}

TEST_F(EventServerTest, AcceptsTheUriAsTheTargetOrAsItsPath) {
    const int64_t server = startServer(serverOptions());
    for (const char* uri : {kStreamTarget, kStreamPath}) {
        HttpTestClient client(QXSIM_EventServerPort(server));
        ASSERT_TRUE(client.send(eventRequest(kStreamTarget)));
        const auto challenge = client.readReply();
        ASSERT_TRUE(challenge);
        const auto fields = parseChallenge(challenge->header("www-authenticate"));
        ASSERT_TRUE(fields);
        ASSERT_TRUE(client.send(
            eventRequest(kStreamTarget, answerFor(*fields, kUser, kPassword, uri).header())));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200) << uri;
        EXPECT_EQ(std::string(stats(server).lastDigestUri), uri);
    }
    EXPECT_EQ(stats(server).authFailures, 0);
}

struct WrongAnswer {
    const char* name;
    const char* attribute;  // replaced (null value: removed) before the response is computed
    const char* value;
    bool keepResponse = false;  // replace after computing, so only this attribute is wrong
};

const WrongAnswer kWrongAnswers[] = {
    {"wrong password", "password", "Bin-Pass-8"},
    {"wrong user", "username", "guest"},
    {"other realm", "realm", "Login to another"},
    {"nonce never issued", "nonce", "00112233445566778899aabbccddeeff"},
    {"uri of another path", "uri", "/cgi-bin/other.cgi"},
    {"uri with another query", "uri", "/cgi-bin/snapManager.cgi?action=attachFileProc"},
    {"qop auth-int", "qop", "auth-int"},
    {"short nc", "nc", "1"},
    {"nc not hexadecimal", "nc", "0000000g"},
    {"empty cnonce", "cnonce", ""},
    {"other opaque", "opaque", "ffff"},
    {"other algorithm", "algorithm", "SHA-256"},
    {"response of another uri", "uri", kStreamPath, true},
    {"no response", "response", nullptr, true},
    {"no cnonce", "cnonce", nullptr},
};

TEST_F(EventServerTest, RefusesWrongAnswersAndCountsThemKeepingTheConnection) {
    const int64_t server = startServer(serverOptions());
    int64_t failures = 0;
    for (const WrongAnswer& c : kWrongAnswers) {
        HttpTestClient client(QXSIM_EventServerPort(server));
        ASSERT_TRUE(client.send(eventRequest(kStreamTarget)));
        auto challenge = client.readReply();
        ASSERT_TRUE(challenge) << c.name;
        auto fields = parseChallenge(challenge->header("www-authenticate"));
        ASSERT_TRUE(fields) << c.name;

        DigestAnswerFields answer = answerFor(*fields, kUser, kPassword, kStreamTarget);
        if (std::string(c.attribute) == "password") {
            answer.password = c.value;
        } else if (!c.value) {
            answer.attributes.erase(c.attribute);
        } else {
            answer.attributes[c.attribute] = c.value;
        }
        if (!c.keepResponse) answer.computeResponse();
        if (!c.value && c.keepResponse) answer.attributes.erase(c.attribute);
        ASSERT_TRUE(client.send(eventRequest(kStreamTarget, answer.header())));
        const auto refused = client.readReply();
        ASSERT_TRUE(refused) << c.name;
        EXPECT_EQ(refused->status, 401) << c.name;
        EXPECT_EQ(stats(server).authFailures, ++failures) << c.name;

        // The same connection takes the right answer to the fresh challenge.
        fields = parseChallenge(refused->header("www-authenticate"));
        ASSERT_TRUE(fields) << c.name;
        ASSERT_TRUE(client.send(eventRequest(
            kStreamTarget, answerFor(*fields, kUser, kPassword, kStreamTarget).header())));
        const auto ok = client.readReply();
        ASSERT_TRUE(ok) << c.name;
        EXPECT_EQ(ok->status, 200) << c.name;
    }
    const auto s = stats(server);
    EXPECT_EQ(s.challenges, 2 * static_cast<int64_t>(std::size(kWrongAnswers)));
    EXPECT_EQ(s.streamsAccepted, static_cast<int64_t>(std::size(kWrongAnswers)));
}

TEST_F(EventServerTest, RefusesOtherSchemesAndGarbledDigests) {
    const int64_t server = startServer(serverOptions());
    HttpTestClient client(QXSIM_EventServerPort(server));
    const char* headers[] = {
        "Authorization: Basic YWRtaW46QmluLVBhc3MtNw==\r\n",
        "Authorization: Digest username=\"admin\r\n",
        "Authorization: Digest\r\n",
        "Authorization: Digest =x\r\n",
    };
    for (const char* header : headers) {
        ASSERT_TRUE(client.send(eventRequest(kStreamTarget, header)));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply) << header;
        EXPECT_EQ(reply->status, 401) << header;
    }
    const auto s = stats(server);
    EXPECT_EQ(s.authFailures, 4);
    EXPECT_EQ(s.challenges, 4);
    EXPECT_EQ(s.streamsAccepted, 0);
}

// ---- Other requests ------------------------------------------------------------------------

TEST_F(EventServerTest, AnswersOtherTargetsWithoutAuthenticationAndKeepsTheConnection) {
    struct OtherRequest {
        const char* request;
        int status;
    };
    const OtherRequest cases[] = {
        {"GET /index.html HTTP/1.1\r\n\r\n", 404},
        {"GET /cgi-bin/snapManager.cgi HTTP/1.1\r\n\r\n", 404},
        {"GET /cgi-bin/snapManager.cgi?action=getConfig HTTP/1.1\r\n\r\n", 404},
        {"GET /cgi-bin/snapManager.cgix?action=attachFileProc HTTP/1.1\r\n\r\n", 404},
        {"POST /cgi-bin/snapManager.cgi?action=attachFileProc HTTP/1.1\r\nContent-Length: 5\r\n"
         "\r\nabcde",
         405},
        {"\r\nGET /cgi-bin/snapManager.cgi?action=attachFileProc HTTP/1.1\r\n\r\n", 401},
    };
    const int64_t server = startServer(serverOptions());
    HttpTestClient client(QXSIM_EventServerPort(server));
    for (const OtherRequest& c : cases) {
        ASSERT_TRUE(client.send(c.request));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply) << c.request;
        EXPECT_EQ(reply->status, c.status) << c.request;
        EXPECT_EQ(reply->header("content-length"), "0") << c.request;
    }
    const auto s = stats(server);
    EXPECT_EQ(s.requests, static_cast<int64_t>(std::size(cases)));
    EXPECT_EQ(s.challenges, 1);
    EXPECT_EQ(std::string(s.lastTarget), "GET /cgi-bin/snapManager.cgi?action=attachFileProc");
}

TEST_F(EventServerTest, ClosesOnGarbageAndOversizedHeads) {
    const std::string cases[] = {
        "HELLO\r\n\r\n",
        "GET /x\r\n\r\n",
        "GET /x HTTP/2.0\r\n\r\n",
        "GET x HTTP/1.1\r\n\r\n",
        "GET /x HTTP/1.1\r\nno colon here\r\n\r\n",
        std::string("GET /x HTTP/1.1\r\nX: a\x01z\r\n\r\n"),
        "GET /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
        "GET /x HTTP/1.1\r\nContent-Length: 12a\r\n\r\n",
        "GET /x HTTP/1.1\r\nX: " + std::string(17 * 1024, 'x') + "\r\n\r\n",
        std::string(17 * 1024, '\n'),
    };
    const int64_t server = startServer(serverOptions());
    for (const std::string& request : cases) {
        HttpTestClient client(QXSIM_EventServerPort(server));
        ASSERT_TRUE(client.send(request));
        const auto reply = client.readReply();
        ASSERT_TRUE(reply) << request.substr(0, 40);
        EXPECT_EQ(reply->status, 400) << request.substr(0, 40);
        EXPECT_TRUE(client.readUntilClosed()) << request.substr(0, 40);
    }
    EXPECT_EQ(stats(server).streamsAccepted, 0);
}

// ---- The body ------------------------------------------------------------------------------

struct LayoutCase {
    uint32_t flags;
    const char* declared;  // the Content-Type header
    bool firstBoundary;
    bool contentLength;
    const char* lineEnd;
};

const LayoutCase kLayouts[] = {
    {0, "multipart/x-mixed-replace; boundary=myboundary", true, true, "\r\n"},
    {QXSIM_HTTP_BOUNDARY_DASHES, "multipart/x-mixed-replace; boundary=--myboundary", true, true,
     "\r\n"},
    {QXSIM_HTTP_NO_FIRST_BOUNDARY, "multipart/x-mixed-replace; boundary=myboundary", false, true,
     "\r\n"},
    {QXSIM_HTTP_NO_CONTENT_LENGTH, "multipart/x-mixed-replace; boundary=myboundary", true, false,
     "\r\n"},
    {QXSIM_HTTP_BARE_LF, "multipart/x-mixed-replace; boundary=myboundary", true, true, "\n"},
    {QXSIM_HTTP_BOUNDARY_DASHES | QXSIM_HTTP_NO_FIRST_BOUNDARY | QXSIM_HTTP_NO_CONTENT_LENGTH |
         QXSIM_HTTP_BARE_LF,
     "multipart/x-mixed-replace; boundary=--myboundary", false, false, "\n"},
};

TEST_F(EventServerTest, EveryLayoutOptionShowsInTheBytes) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.flags);
        const int64_t server = startServer(serverOptions(c.flags));
        HttpReply head;
        auto client = openStream(server, &head);
        EXPECT_EQ(head.header("content-type"), c.declared);

        QXSIM_STREAM_EVENT first = streamEvent("TrashOverflow", QXSIM_ACTION_START, 0, 7, 0, 16, 8);
        const char trailer[] = "\r\n\r\n";
        first.trailer = trailer;
        first.trailerSize = 4;
        QXSIM_STREAM_EVENT second =
            streamEvent("TrashGarbage", QXSIM_ACTION_STOP, 3, 2, 1700000000);
        second.extra = "Events[0].Object.Count=2\n\nEvents[0].Note=bin full\r\n";
        EXPECT_EQ(QXSIM_EventServerRaise(server, &first), 1);
        EXPECT_EQ(QXSIM_EventServerRaise(server, &second), 1);
        const char raw[] = "--myboundary\r\nraw";
        EXPECT_EQ(QXSIM_EventServerSendRaw(server, raw, sizeof raw - 1), 1);

        const std::string end = c.lineEnd;
        const std::string boundary = "--myboundary" + end;
        const std::string secondText = expectedEventText(second, 2, end) +
                                       "Events[0].Object.Count=2" + end +
                                       "Events[0].Note=bin full" + end;
        const std::string expected =
            expectedPart(c.firstBoundary ? boundary : "", c.contentLength, end, "text/plain",
                         expectedEventText(first, 1, end)) +
            expectedPart(boundary, c.contentLength, end, "image/jpeg",
                         jpegOf(16, 8, 96) + "\r\n\r\n") +
            expectedPart(boundary, c.contentLength, end, "text/plain", secondText) + raw;
        EXPECT_EQ(client->readBytes(expected.size()), expected);
        EXPECT_TRUE(QXSIM_EventServerWaitForWritten(server, kLimitMs));
        QXSIM_StopEventServer(server);
    }
}

TEST_F(EventServerTest, RaiseRefusesEventsItCannotSendAndQueuesNothing) {
    const int64_t server = startServer(serverOptions());
    auto client = openStream(server);
    QXSIM_STREAM_EVENT badSize = streamEvent("TrashOverflow", QXSIM_ACTION_START, 1, 1, 0, 12, 8);
    QXSIM_STREAM_EVENT badAction = streamEvent("TrashOverflow", 3, 1, 1, 0);
    QXSIM_STREAM_EVENT noTrailer = streamEvent("TrashOverflow", QXSIM_ACTION_START, 1, 1, 0, 8, 8);
    noTrailer.trailerSize = 3;
    EXPECT_EQ(QXSIM_EventServerRaise(server, &badSize), -1);
    EXPECT_EQ(QXSIM_EventServerRaise(server, &badAction), -1);
    EXPECT_EQ(QXSIM_EventServerRaise(server, &noTrailer), -1);
    EXPECT_EQ(QXSIM_EventServerSendRaw(server, nullptr, 3), -1);

    // Nothing of them went out, nor did they use up an event id.
    QXSIM_STREAM_EVENT good = streamEvent("NoSmartMotion", QXSIM_ACTION_TEXT, 1, 4, 99);
    std::strcpy(good.actionText, "Pulse");
    EXPECT_EQ(QXSIM_EventServerRaise(server, &good), 1);
    const std::string expected = expectedPart("--myboundary\r\n", true, "\r\n", "text/plain",
                                              expectedEventText(good, 1, "\r\n"));
    EXPECT_EQ(client->readBytes(expected.size()), expected);
}

struct WriteModeCase {
    int32_t mode;
    uint32_t partsPerWrite;
    uint32_t maxRandomWrite;
    uint32_t seed;
    uint32_t pauseUs;
};

const WriteModeCase kWriteModes[] = {
    {QXSIM_WRITE_PER_PART, 0, 0, 0, 0},       {QXSIM_WRITE_SEVERAL_PARTS, 0, 0, 0, 0},
    {QXSIM_WRITE_SEVERAL_PARTS, 3, 0, 0, 20}, {QXSIM_WRITE_PER_BYTE, 0, 0, 0, 0},
    {QXSIM_WRITE_RANDOM, 0, 0, 1, 0},         {QXSIM_WRITE_RANDOM, 0, 7, 99, 5},
    {QXSIM_WRITE_RANDOM, 0, 5000, 7, 0},
};

TEST_F(EventServerTest, EveryWriteModeDeliversTheSameBytes) {
    std::string reference;
    for (const WriteModeCase& c : kWriteModes) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " seed " << c.seed);
        QXSIM_EVENT_SERVER options = serverOptions(0, c.mode);
        options.partsPerWrite = c.partsPerWrite;
        options.maxRandomWrite = c.maxRandomWrite;
        options.seed = c.seed;
        options.pauseUs = c.pauseUs;
        const int64_t server = startServer(options);
        auto client = openStream(server);
        QXSIM_STREAM_EVENT picture =
            streamEvent("TrashGarbagebin", QXSIM_ACTION_START, 1, 3, 1700000123, 64, 48);
        QXSIM_STREAM_EVENT text = streamEvent("TrashOverflow", QXSIM_ACTION_STOP, 1, 3, 1700000124);
        EXPECT_EQ(QXSIM_EventServerRaise(server, &picture), 1);
        EXPECT_EQ(QXSIM_EventServerSendRaw(server, "\r\n", 2), 1);
        EXPECT_EQ(QXSIM_EventServerRaise(server, &text), 1);

        const std::string expected =
            expectedPart("--myboundary\r\n", true, "\r\n", "text/plain",
                         expectedEventText(picture, 1, "\r\n")) +
            expectedPart("--myboundary\r\n", true, "\r\n", "image/jpeg", jpegOf(64, 48, 96)) +
            "\r\n" +
            expectedPart("--myboundary\r\n", true, "\r\n", "text/plain",
                         expectedEventText(text, 2, "\r\n"));
        const std::string received = client->readBytes(expected.size());
        EXPECT_EQ(received, expected);
        if (reference.empty()) reference = received;
        EXPECT_EQ(received, reference);
        QXSIM_StopEventServer(server);
    }
}

// ---- Close, silence, heartbeats, stop ------------------------------------------------------

TEST_F(EventServerTest, ClosingConnectionsEndsThemAndServesTheNextRequest) {
    const int64_t server = startServer(serverOptions());
    auto stream = openStream(server);
    HttpTestClient idle(QXSIM_EventServerPort(server));
    ASSERT_TRUE(idle.send("GET /x HTTP/1.1\r\n\r\n"));  // answered: the server has it
    ASSERT_TRUE(idle.readReply());
    ASSERT_TRUE(idle.send("GET /cgi-bin/snap"));  // then half a request
    QXSIM_STREAM_EVENT event = streamEvent("TrashOverflow", QXSIM_ACTION_START, 1, 1, 5);
    EXPECT_EQ(QXSIM_EventServerRaise(server, &event), 1);
    EXPECT_FALSE(stream->readThrough("Events[0].EventID=1\r\n").empty());

    EXPECT_TRUE(QXSIM_EventServerCloseConnections(server));
    EXPECT_TRUE(stream->readUntilClosed());
    EXPECT_TRUE(idle.readUntilClosed());
    EXPECT_TRUE(QXSIM_EventServerWaitForOpen(server, 0, kLimitMs));
    EXPECT_EQ(QXSIM_EventServerRaise(server, &event), 0);

    auto again = openStream(server);
    EXPECT_EQ(stats(server).streamsAccepted, 2);
    EXPECT_EQ(QXSIM_EventServerRaise(server, &event), 1);
    EXPECT_FALSE(again->readThrough("Events[0].EventID=3\r\n").empty());
}

TEST_F(EventServerTest, SeesAClientGoAway) {
    const int64_t server = startServer(serverOptions());
    auto first = openStream(server);
    auto second = openStream(server);
    EXPECT_EQ(stats(server).streamsOpen, 2);
    first->close();
    EXPECT_TRUE(QXSIM_EventServerWaitForOpen(server, 1, kLimitMs));
    QXSIM_STREAM_EVENT event = streamEvent("TrashGarbage", QXSIM_ACTION_START, 1, 1, 5);
    EXPECT_EQ(QXSIM_EventServerRaise(server, &event), 1);
    EXPECT_FALSE(second->readThrough("Events[0].EventID=1\r\n").empty());
}

TEST_F(EventServerTest, SilentServerHoldsWhatIsRaisedUntilItSpeaks) {
    const int64_t server = startServer(serverOptions());
    auto client = openStream(server);
    EXPECT_TRUE(QXSIM_EventServerSetSilent(server, 1));
    QXSIM_STREAM_EVENT event = streamEvent("TrashOverflow", QXSIM_ACTION_START, 2, 9, 77, 8, 8);
    EXPECT_EQ(QXSIM_EventServerRaise(server, &event), 1);
    // A silent server never writes; this short wait can only miss a fault, never invent one.
    EXPECT_FALSE(QXSIM_EventServerWaitForWritten(server, 50));
    EXPECT_EQ(stats(server).streamsOpen, 1);

    EXPECT_TRUE(QXSIM_EventServerSetSilent(server, 0));
    EXPECT_TRUE(QXSIM_EventServerWaitForWritten(server, kLimitMs));
    const std::string expected =
        expectedPart("--myboundary\r\n", true, "\r\n", "text/plain",
                     expectedEventText(event, 1, "\r\n")) +
        expectedPart("--myboundary\r\n", true, "\r\n", "image/jpeg", jpegOf(8, 8, 96));
    EXPECT_EQ(client->readBytes(expected.size()), expected);
}

TEST_F(EventServerTest, SendsHeartbeatsWhileNotSilent) {
    QXSIM_EVENT_SERVER options = serverOptions();
    options.heartbeatMs = 5;
    const int64_t server = startServer(options);
    auto client = openStream(server);
    const std::string heartbeat =
        "--myboundary\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n\r\nHeartbeat\r\n";
    EXPECT_EQ(client->readBytes(heartbeat.size()), heartbeat);
    EXPECT_EQ(client->readBytes(heartbeat.size()), heartbeat);

    // An event raised while silent comes whole after the heartbeats written before it.
    EXPECT_TRUE(QXSIM_EventServerSetSilent(server, 1));
    QXSIM_STREAM_EVENT event = streamEvent("TrashOverflow", QXSIM_ACTION_START, 1, 1, 1);
    EXPECT_EQ(QXSIM_EventServerRaise(server, &event), 1);
    EXPECT_TRUE(QXSIM_EventServerSetSilent(server, 0));
    const std::string text = expectedPart("--myboundary\r\n", true, "\r\n", "text/plain",
                                          expectedEventText(event, 1, "\r\n"));
    std::string before = client->readThrough(text);
    ASSERT_FALSE(before.empty());
    before.resize(before.size() - text.size());
    ASSERT_EQ(before.size() % heartbeat.size(), 0u);
    for (size_t at = 0; at < before.size(); at += heartbeat.size())
        EXPECT_EQ(before.substr(at, heartbeat.size()), heartbeat);
}

TEST_F(EventServerTest, StopEndsEveryConnectionAndJoinsEvenWhenAClientDoesNotRead) {
    const int64_t server = startServer(serverOptions(0, QXSIM_WRITE_PER_PART));
    auto reading = openStream(server);
    auto stuck = openStream(server);  // never reads: the server blocks in a write to it
    HttpTestClient idle(QXSIM_EventServerPort(server));
    HttpTestClient halfHead(QXSIM_EventServerPort(server));
    ASSERT_TRUE(halfHead.send("GET / HTTP/1.1\r\nHost:"));
    QXSIM_STREAM_EVENT big = streamEvent("TrashOverflow", QXSIM_ACTION_START, 1, 1, 1, 1024, 1024);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(QXSIM_EventServerRaise(server, &big), 2);
    EXPECT_FALSE(reading->readThrough("Events[0].EventID=1\r\n").empty());

    EXPECT_TRUE(QXSIM_StopEventServer(server));
    EXPECT_TRUE(reading->readUntilClosed());
    EXPECT_TRUE(stuck->readUntilClosed());
    EXPECT_TRUE(idle.readUntilClosed());
    EXPECT_TRUE(halfHead.readUntilClosed());
    EXPECT_EQ(QXSIM_EventServerPort(server), 0);
    EXPECT_FALSE(HttpTestClient(QXSIM_EventServerPort(server)).connected());
}

TEST_F(EventServerTest, ResetStopsEveryServer) {
    const int64_t first = startServer(serverOptions());
    const int64_t second = startServer(serverOptions());
    auto stream = openStream(first);
    EXPECT_NE(QXSIM_EventServerPort(first), QXSIM_EventServerPort(second));
    QXSIM_Reset();
    EXPECT_TRUE(stream->readUntilClosed());
    EXPECT_EQ(QXSIM_EventServerPort(first), 0);
    EXPECT_EQ(QXSIM_EventServerPort(second), 0);
}

}  // namespace
}  // namespace keldan::test
