/*
 * Logs in a two-channel camera for each event test and raises library events on its subscriptions.
 * Call listen before raise: it stores the subscription handles that raise looks up by channel.
 */
#include "event_fixture.h"

namespace keldan::test {

RecordBuilder& RecordBuilder::header(size_t channelAt, int32_t channel, size_t timeAt,
                                     size_t numberAt, int32_t number) {
    i32(channelAt, channel);
    // Writes six consecutive u32 values, at timeAt to timeAt + 20; the remaining three of the
    // block keep what they held, zero in a new record.
    for (size_t i = 0; i < 6; ++i)
        u32(timeAt + 4 * i, kEventTime[i]);
    return i32(numberAt, number);
}

void EventsTest::SetUp() {
    AdapterTest::SetUp();
    camera = simDevice("10.6.0.1", 8000, 1);
    camera.channels = 2;
    device = QXSIM_AddDevice(&camera);
    ASSERT_GT(device, 0);
    const SDK_LOGIN_INFO info = loginInfoFor(camera);
    login = SDK_Login(5, &info, nullptr);
    ASSERT_GT(login, 0);
    ASSERT_EQ(SDK_SetMessCallback(login, host.callback(), host.user()), SDK_OK);
}

std::vector<int64_t> EventsTest::listen(uint8_t option, uint8_t pictures) {
    const uint8_t options[2] = {option, pictures};
    EXPECT_EQ(SDK_StartIvaListen(login, options), SDK_OK);
    std::vector<int64_t> handles(8);
    const int32_t count = QXSIM_PictureSubscriptions(login, handles.data(), 8);
    // A negative count from the library is treated as no subscriptions.
    handles.resize(static_cast<size_t>(count < 0 ? 0 : count));
    subscriptions = handles;
    return handles;
}

int32_t EventsTest::raise(uint32_t type, const RecordBuilder& record,
                          const std::vector<uint8_t>& picture, int32_t channel) {
    // A negative channel becomes a huge unsigned value, so this one comparison refuses it too.
    if (static_cast<size_t>(channel) >= subscriptions.size()) return -1;
    return QXSIM_RaisePictureEvent(subscriptions[static_cast<size_t>(channel)], type, record.data(),
                                   record.size(), picture.data(),
                                   static_cast<uint32_t>(picture.size()), 1);
}

std::vector<uint8_t> pictureOf(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    if (size >= 2) {
        bytes[0] = 0xFF;
        bytes[1] = 0xD8;
    }
    return bytes;
}

}  // namespace keldan::test
