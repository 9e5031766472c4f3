// The stand-in's HTTP event server against real clients: libcurl with digest authentication
// reading the multipart body, and the adapter logging in to a type-20 device whose address
// text names the server.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "adapter_fixture.h"
#include "event_server_fixture.h"

namespace keldan::test {
namespace {

constexpr uint32_t kLimitMs = 30000;  // only ends a failing test

// One libcurl transfer of the event stream on a thread of its own, as the adapter runs it.
class CurlStream {
  public:
    CurlStream(uint16_t port, unsigned long auth, const char* password) {
        url_ = "http://127.0.0.1:" + std::to_string(port) + kStreamTarget;
        thread_ =
            std::thread([this, auth, password = std::string(password)] { run(auth, password); });
    }
    ~CurlStream() {
        abort_.store(true);
        thread_.join();
    }

    // Waits until the body holds `count` bytes; the time limit only ends a failing test.
    std::string waitForBody(size_t count) {
        std::unique_lock<std::mutex> guard(lock_);
        changed_.wait_for(guard, std::chrono::milliseconds(kLimitMs),
                          [&] { return body_.size() >= count || done_; });
        return body_;
    }
    // Aborts from the progress callback and waits for the transfer to end.
    CURLcode abortAndWait() {
        abort_.store(true);
        return waitForEnd();
    }
    CURLcode waitForEnd() {
        std::unique_lock<std::mutex> guard(lock_);
        changed_.wait_for(guard, std::chrono::milliseconds(kLimitMs), [&] { return done_; });
        return result_;
    }
    long httpCode() {
        std::lock_guard<std::mutex> guard(lock_);
        return httpCode_;
    }

  private:
    static size_t onData(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<CurlStream*>(user);
        std::lock_guard<std::mutex> guard(self->lock_);
        self->body_.append(data, size * count);
        self->changed_.notify_all();
        return size * count;
    }
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<CurlStream*>(user)->abort_.load() ? 1 : 0;
    }

    void run(unsigned long auth, const std::string& password) {
        CURL* curl = curl_easy_init();
        CURLcode result = CURLE_FAILED_INIT;
        long code = 0;
        if (curl) {
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, auth);
            curl_easy_setopt(curl, CURLOPT_USERNAME, kUser);
            curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
            curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlStream::onData);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 1L);
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlStream::onProgress);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
            result = curl_easy_perform(curl);
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
            curl_easy_cleanup(curl);
        }
        std::lock_guard<std::mutex> guard(lock_);
        result_ = result;
        httpCode_ = code;
        done_ = true;
        changed_.notify_all();
    }

    std::string url_;
    std::atomic<bool> abort_{false};
    std::mutex lock_;
    std::condition_variable changed_;
    std::string body_;
    bool done_ = false;
    CURLcode result_ = CURLE_OK;
    long httpCode_ = 0;
    std::thread thread_;
};

class EventServerCurlTest : public EventServerTest {
  protected:
    static void SetUpTestSuite() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    static void TearDownTestSuite() { curl_global_cleanup(); }
};

struct CurlAuthCase {
    const char* name;
    unsigned long auth;
    const char* uri;  // the uri attribute libcurl sends
};

const CurlAuthCase kCurlAuths[] = {
    {"IE mode sends the path", CURLAUTH_DIGEST_IE, kStreamPath},
    {"standard digest sends the target", CURLAUTH_DIGEST, kStreamTarget},
};

TEST_F(EventServerCurlTest, LibcurlAuthenticatesAndReadsTheEventParts) {
    for (const CurlAuthCase& c : kCurlAuths) {
        SCOPED_TRACE(c.name);
        QXSIM_EVENT_SERVER options = serverOptions(0, QXSIM_WRITE_RANDOM);
        options.seed = 5;
        options.maxRandomWrite = 300;
        const int64_t server = startServer(options);
        CurlStream stream(QXSIM_EventServerPort(server), c.auth, kPassword);
        ASSERT_TRUE(QXSIM_EventServerWaitForStreams(server, 1, kLimitMs));

        QXSIM_STREAM_EVENT event =
            streamEvent("TrashGarbagebin", QXSIM_ACTION_START, 1, 12, 1700000000, 160, 120);
        EXPECT_EQ(QXSIM_EventServerRaise(server, &event), 1);
        const std::string expected =
            expectedPart("--myboundary\r\n", true, "\r\n", "text/plain",
                         expectedEventText(event, 1, "\r\n")) +
            expectedPart("--myboundary\r\n", true, "\r\n", "image/jpeg", jpegOf(160, 120, 96));
        EXPECT_EQ(stream.waitForBody(expected.size()), expected);
        EXPECT_EQ(stream.abortAndWait(), CURLE_ABORTED_BY_CALLBACK);
        EXPECT_EQ(stream.httpCode(), 200);
        EXPECT_TRUE(QXSIM_EventServerWaitForOpen(server, 0, kLimitMs));

        const auto s = stats(server);
        EXPECT_EQ(s.challenges, 1);
        EXPECT_EQ(s.authFailures, 0);
        EXPECT_EQ(s.streamsAccepted, 1);
        EXPECT_EQ(s.requests, 2);
        EXPECT_STREQ(s.lastUserName, kUser);
        EXPECT_EQ(std::string(s.lastDigestUri), c.uri);
        EXPECT_EQ(std::string(s.lastTarget), std::string("GET ") + kStreamTarget);
        QXSIM_StopEventServer(server);
    }
}

TEST_F(EventServerCurlTest, LibcurlWithAWrongPasswordIsRefused) {
    const int64_t server = startServer(serverOptions());
    CurlStream stream(QXSIM_EventServerPort(server), CURLAUTH_DIGEST_IE, "Bin-Pass-8");
    EXPECT_EQ(stream.waitForEnd(), CURLE_OK);
    EXPECT_EQ(stream.httpCode(), 401);
    const auto s = stats(server);
    EXPECT_EQ(s.authFailures, 1);
    EXPECT_EQ(s.streamsAccepted, 0);
}

TEST_F(EventServerCurlTest, TheDeviceClosingEndsTheTransfer) {
    const int64_t server = startServer(serverOptions());
    CurlStream stream(QXSIM_EventServerPort(server), CURLAUTH_DIGEST_IE, kPassword);
    ASSERT_TRUE(QXSIM_EventServerWaitForStreams(server, 1, kLimitMs));
    // Closed once the body flows: libcurl would retry a request whose connection closed before
    // the reply, and that retry would be a stream of its own.
    ASSERT_EQ(QXSIM_EventServerSendRaw(server, "\r\n", 2), 1);
    EXPECT_EQ(stream.waitForBody(2), "\r\n");
    EXPECT_TRUE(QXSIM_EventServerCloseConnections(server));
    EXPECT_EQ(stream.waitForEnd(), CURLE_OK);
    EXPECT_TRUE(QXSIM_EventServerWaitForOpen(server, 0, kLimitMs));
}

// ---- The fleet -----------------------------------------------------------------------------

class EventServerFleetTest : public AdapterTest {};

TEST_F(EventServerFleetTest, ADeviceAddressNamingTheServerIsKeptWhole) {
    QXSIM_EVENT_SERVER options = serverOptions();
    const int64_t server = QXSIM_StartEventServer(&options);
    ASSERT_GT(server, 0);
    const std::string address = "127.0.0.1:" + std::to_string(QXSIM_EventServerPort(server));
    const int64_t login = addAndLogin(simDevice(address.c_str(), 37777, 20), 501);
    ASSERT_GT(login, 0);
    const auto calls = callsOf("QXNETSDK_LoginEx");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::string(calls[0].texts[0]), address);
    EXPECT_EQ(calls[0].args[0], 37777);

    // Another server's address at the same device port is another device, and the bare host
    // is none.
    const std::string other = "127.0.0.1:" + std::to_string(QXSIM_EventServerPort(server) + 1);
    const QXSIM_DEVICE second = simDevice(other.c_str(), 37777, 20);
    EXPECT_GT(QXSIM_AddDevice(&second), 0);
    SDK_LOGIN_INFO bare = loginInfoFor(simDevice("127.0.0.1", 37777, 20));
    EXPECT_LT(SDK_Login(502, &bare, nullptr), 0);
    QXSIM_StopEventServer(server);
}

}  // namespace
}  // namespace keldan::test
