// Snapshots: a picture a device takes on request and sends later through the snapshot
// callback, and the current frame of a live view saved to a file.
#include <cstdio>

#include "sim/events/jpeg_writer.h"
#include "sim/events/snapshot_delivery.h"
#include "sim/frame/journal.h"
#include "sim/frame/simulator.h"
#include "sim/media/live_stream.h"

using qxsim::Call;
using qxsim::failed;
using qxsim::simulator;
using qxsim::succeeded;

namespace {

bool writeFile(const char* fileName, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(fileName, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" {

QXNETSDK_API QXBOOL QXNETSDK_SnapPicture(int64_t login, const SnapRequestRecord* request) {
    Call call("QXNETSDK_SnapPicture", {login});
    call.keepRecord(request, sizeof(SnapRequestRecord));
    if (call.scripted()) return qxsim::scriptedResult(call);
    qxsim::Simulator& sim = simulator();
    int32_t channel;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        if (const uint32_t error = qxsim::loginError(sim, login)) return failed(call, error);
        qxsim::Device& device = *sim.deviceOfLogin(login);
        if (!request) return failed(call, QXNETSDK_ERROR_PARAMETER);
        channel = static_cast<int32_t>(request->channel);
        if (!qxsim::hasChannel(device, channel)) return failed(call, QXNETSDK_ERROR_NOT_FOUND);
        if (device.io.snapshotsIgnored) return succeeded(call);
        ++device.io.snapshotsSent;
    }
    // The device answers after the request has returned, from the library's thread.
    qxsim::sendSnapshot(login, request->serial, QXNETSDK_SNAP_JPEG,
                        qxsim::makeJpeg(qxsim::kSnapshotWidth, qxsim::kSnapshotHeight,
                                        qxsim::channelShade(channel)),
                        false);
    return succeeded(call);
}

QXNETSDK_API QXBOOL QXNETSDK_CapturePictureEx(int64_t live, const char* fileName, uint32_t format) {
    Call call("QXNETSDK_CapturePictureEx", {live, format}, {fileName});
    if (call.scripted()) return qxsim::scriptedResult(call);
    const auto stream = qxsim::findJobAs<qxsim::LiveStream>(live, qxsim::Job::Kind::live);
    if (!stream) return failed(call, QXNETSDK_ERROR_INVALID_HANDLE);
    if (!fileName) return failed(call, QXNETSDK_ERROR_PARAMETER);
    if (format != QXNETSDK_CAPTURE_JPEG) return failed(call, QXNETSDK_ERROR_NOT_SUPPORTED);
    // The frame on screen: the channel's picture, a shade lighter with every block shown.
    const auto shade = static_cast<uint8_t>(qxsim::channelShade(stream->channel()) +
                                            static_cast<uint8_t>(stream->blocksSent()));
    const std::vector<uint8_t> jpeg =
        qxsim::makeJpeg(qxsim::kSnapshotWidth, qxsim::kSnapshotHeight, shade);
    if (!writeFile(fileName, jpeg)) return failed(call, QXNETSDK_ERROR_FILE);
    return succeeded(call);
}

}  // extern "C"
