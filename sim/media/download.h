// A download: a recording file, a time span of a channel, or a time span as MP4. It produces
// its bytes a block per step, reports its progress, and, when given a save path, writes the
// stream data to that file. It stays open after it finished, until stopped.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "sim/media/stepped_job.h"

namespace qxsim {

// Downloads produce at most this many bytes, whatever the recording's size, so that demos and
// tests stay quick; progress is reported against what is produced.
constexpr uint32_t kDownloadCap = 512 * 1024;
// Bytes a download by time produces per second of its span (before the cap).
constexpr uint32_t kDownloadBytesPerSecond = 256;

class Download final : public SteppedJob {
  public:
    enum class Content { recording, mp4 };

    struct Request {
        Content content = Content::recording;
        uint32_t total = 0;    // bytes to produce
        std::string savePath;  // "" for none
        Registered<QXNETSDK_DOWNLOAD_POSITION_CALLBACK> position;
        // Downloads by time report the file they are in, of these.
        Registered<QXNETSDK_DOWNLOAD_SPAN_POSITION_CALLBACK> spanPosition;
        std::vector<QXNETSDK_RECORD_FILE> files;
        Registered<QXNETSDK_DOWNLOAD_DATA_CALLBACK> data;
    };

    Download(int64_t handle, int64_t device, const QXSIM_JOB_SETTINGS& settings, Request request);
    ~Download() override;

    // Creates (or empties) the save file; false when it cannot be created. Before start().
    bool openSaveFile();

    QXSIM_JOB_STATE state() const override;

    // The bytes of a download at `offset` of `total`, as the device produces them.
    static void fill(Content content, uint32_t total, uint32_t offset, uint8_t* out,
                     uint32_t length);

  private:
    void step() override;
    void report(uint32_t total, uint32_t done) override;
    void sending(uint32_t dataType, const uint8_t* data, uint32_t length) override;
    void ended() override;
    // Lock held.
    void closeSaveFile();

    const Request request_;
    // Guarded by stateLock_.
    std::FILE* saveFile_ = nullptr;
    uint32_t done_ = 0;
    bool finished_ = false;
};

}  // namespace qxsim
