// The common ground of the stand-in's own tests: a fresh library with one camera in the fleet,
// logged in straight through the library (no adapter in between).
#pragma once

#include <gtest/gtest.h>

#include "adapter_fixture.h"
#include "qxsim.h"

namespace keldan::test {

class StandInTest : public ::testing::Test {
  protected:
    // Resets and initialises the library and adds a camera at `address`.
    void startLibrary(const char* address) {
        QXSIM_Reset();
        ASSERT_TRUE(QXNETSDK_Init(nullptr, 0));
        camera = simDevice(address);
        device = QXSIM_AddDevice(&camera);
        ASSERT_GT(device, 0);
    }
    void loginCamera() {
        login = loginTo(camera);
        ASSERT_GT(login, 0);
    }
    void TearDown() override {
        QXNETSDK_Cleanup();
        QXSIM_Reset();
    }

    static int64_t loginTo(const QXSIM_DEVICE& target) {
        QXNETSDK_LOGIN_REPLY reply{};
        return QXNETSDK_LoginEx(target.address, target.port, target.userName, target.password,
                                QXNETSDK_LOGIN_BY_ADDRESS, nullptr, &reply, nullptr);
    }

    QXSIM_DEVICE camera{};
    int64_t device = 0;
    int64_t login = 0;
};

}  // namespace keldan::test
