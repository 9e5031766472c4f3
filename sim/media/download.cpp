#include "sim/media/download.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace qxsim {

namespace {

// The start of a recording download: "QXSIMREC" and the size produced.
void recordingHeader(uint32_t total, std::vector<uint8_t>& header) {
    header.assign({'Q', 'X', 'S', 'I', 'M', 'R', 'E', 'C'});
    header.resize(12);
    std::memcpy(header.data() + 8, &total, sizeof total);
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// The start of an MP4 download: an ftyp box, then the header of an mdat box that holds the
// rest.
void mp4Header(uint32_t total, std::vector<uint8_t>& header) {
    header.clear();
    putBigEndian(header, 24);
    for (char c : std::string_view("ftypisom"))
        header.push_back(static_cast<uint8_t>(c));
    putBigEndian(header, 0x200);
    for (char c : std::string_view("isomiso2"))
        header.push_back(static_cast<uint8_t>(c));
    putBigEndian(header, total > 24 ? total - 24 : 0);
    for (char c : std::string_view("mdat"))
        header.push_back(static_cast<uint8_t>(c));
}

}  // namespace

Download::Download(int64_t handle, int64_t device, const QXSIM_JOB_SETTINGS& settings,
                   Request request)
    : SteppedJob(Kind::download, handle, device, settings, request.data),
      request_(std::move(request)) {}

Download::~Download() {
    std::lock_guard<std::mutex> guard(stateLock_);
    closeSaveFile();
}

bool Download::openSaveFile() {
    if (request_.savePath.empty()) return true;
    std::lock_guard<std::mutex> guard(stateLock_);
    saveFile_ = std::fopen(request_.savePath.c_str(), "wb");
    return saveFile_ != nullptr;
}

void Download::closeSaveFile() {
    if (saveFile_) std::fclose(saveFile_);
    saveFile_ = nullptr;
}

void Download::fill(Content content, uint32_t total, uint32_t offset, uint8_t* out,
                    uint32_t length) {
    std::vector<uint8_t> header;
    if (content == Content::mp4)
        mp4Header(total, header);
    else
        recordingHeader(total, header);
    for (uint32_t i = 0; i < length; ++i) {
        const uint32_t at = offset + i;
        out[i] = at < header.size() ? header[at] : static_cast<uint8_t>(at * 13u + (at >> 8));
    }
}

QXSIM_JOB_STATE Download::state() const {
    QXSIM_JOB_STATE state{};
    state.kind = 2;
    state.total = request_.total;
    state.blocksSent = blocksSent();
    std::snprintf(state.savePath, sizeof state.savePath, "%s", request_.savePath.c_str());
    std::lock_guard<std::mutex> guard(stateLock_);
    state.done = done_;
    state.finished = finished_;
    return state;
}

void Download::step() {
    uint32_t chunk;
    uint32_t offset;
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        if (finished_) return;
        offset = done_;
        chunk = std::min(settings_.blockSize, request_.total - done_);
    }
    beginStep();
    if (chunk > 0) {
        block_.resize(chunk);
        fill(request_.content, request_.total, offset, block_.data(), chunk);
        sendData(QXNETSDK_DATA_STREAM, block_.data(), chunk);
    }
    uint32_t done;
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        done_ = offset + chunk;
        finished_ = done_ >= request_.total;
        if (finished_) closeSaveFile();
        done = finished_ ? QXNETSDK_DOWNLOAD_FINISHED : done_;
    }
    report(request_.total, done);
}

void Download::report(uint32_t total, uint32_t done) {
    if (request_.spanPosition.function) {
        const QXNETSDK_RECORD_FILE* file = nullptr;
        uint32_t index = 0;
        if (!request_.files.empty()) {
            // The file the download is in, by its share of the span.
            const size_t count = request_.files.size();
            const uint32_t produced = std::min(done, total);
            index = static_cast<uint32_t>(
                total == 0 ? count - 1
                           : std::min<size_t>(count - 1, uint64_t{produced} * count / total));
            file = &request_.files[index];
        }
        deliver(request_.spanPosition.function, handle(), total, done, file, index,
                request_.spanPosition.user);
        return;
    }
    deliver(request_.position.function, handle(), total, done, request_.position.user);
}

void Download::sending(uint32_t dataType, const uint8_t* data, uint32_t length) {
    if (dataType != QXNETSDK_DATA_STREAM) return;
    std::lock_guard<std::mutex> guard(stateLock_);
    if (saveFile_ && length > 0) std::fwrite(data, 1, length, saveFile_);
}

void Download::ended() {
    std::lock_guard<std::mutex> guard(stateLock_);
    closeSaveFile();
}

}  // namespace qxsim
