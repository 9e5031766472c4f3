// What one transfer of a device's HTTP event stream reads: the reply's status and boundary from
// its headers, then the multipart body, whose text parts become events and whose JPEG parts
// become the pictures of the event before them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "events/multipart_reader.h"
#include "keldan.h"

namespace keldan::events {

class StreamParserState final : public MultipartReader::Sink {
  public:
    // Deliveries are for `login`; none once `stopped` is set.
    StreamParserState(int64_t login, const std::atomic<bool>& stopped, MultipartLimits limits = {});

    // A header line of a reply, the status line included (each reply of the transfer, such as
    // an authentication challenge, starts again).
    void onHeader(std::string_view line);
    // Body bytes of the reply; read only when it is the event stream (status 200).
    void onBody(const uint8_t* data, size_t size);
    // The device answered with its event stream.
    bool streamed() const { return status_ == 200; }

    void onText(std::string_view body) override;
    void onPicture(std::span<const uint8_t> picture) override;

  private:
    const int64_t login_;
    const std::atomic<bool>& stopped_;
    MultipartReader reader_;
    long status_ = 0;
    SDK_EVENT_INFO last_;  // the record of the last event text, zero at start
};

// libcurl's write and header callbacks; `state` is the StreamParserState. Each returns the
// bytes given, so the transfer is never ended by them.
size_t OnStreamData(char* data, size_t size, size_t count, void* state);
size_t OnStreamHeader(char* data, size_t size, size_t count, void* state);

}  // namespace keldan::events
