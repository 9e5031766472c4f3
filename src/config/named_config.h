// Named configurations: the device's settings as text, turned into a fixed record and back.
//
//     NamedConfigAccess access(target, kEncodeConfig);
//     if (access.get()) use(access.record());      // text read and parsed
//
//     updateNamedConfig(target, kAudioInputConfig,
//                       [&](RawRecord<256>& record) { ... change the fields the host sets ... });
//
// Every call allocates its own zeroed buffers and frees them when it returns.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "config/config_records.h"
#include "config/config_target.h"
#include "config/read_change_write.h"

namespace keldan::config {

// The length QXNETSDK_SetNewDevConfig is given: the text's, or the whole buffer's.
enum class TextLength { kUpToNul, kWholeBuffer };

struct NamedWrite {
    TextLength length = TextLength::kUpToNul;
    bool withReplies = true;  // pass out values for the device's error and restart flag
};

// The text side of one named configuration for one call: a zeroed heap buffer and the calls
// that fill, parse, pack and store it.
class NamedConfigText {
  public:
    NamedConfigText(const ConfigTarget& target, const char* name, uint32_t textSize);

    // Zeroes the buffer and fetches the device's text; false when the call fails or the buffer
    // holds no NUL.
    bool get();
    // The same for a query method: QXNETSDK_QueryNewSystemInfo with the name as the method.
    bool query();
    // Turns the text into the record; false when the library refuses the text.
    bool parse(void* record, uint32_t size) const;
    // Zeroes the buffer and turns the record into text; false when the library refuses or the
    // text leaves no NUL.
    bool pack(const void* record, uint32_t size);
    // Stores the text on the device.
    bool set(NamedWrite options = {}) const;

    const char* text() const { return buffer_.get(); }
    uint32_t bufferSize() const { return size_; }

  private:
    bool terminated() const;
    uint32_t textLength() const;

    ConfigTarget target_;
    const char* name_;
    uint32_t size_;
    std::unique_ptr<char[]> buffer_;
};

// A named configuration and its record for one call.
template <class Record>
class NamedConfigAccess {
  public:
    NamedConfigAccess(const ConfigTarget& target, const NamedConfig<Record>& config)
        : text_(target, config.name, config.textSize), record_(std::make_unique<Record>()) {}

    // Reads the text and parses it into the zeroed record: true when both succeeded.
    bool get() {
        textFetched_ = text_.get();
        parsed_ = textFetched_ && text_.parse(record_.get(), sizeof(Record));
        return parsed_;
    }
    bool textFetched() const { return textFetched_; }
    bool parsed() const { return parsed_; }

    // Packs the record as it stands into the text buffer.
    bool pack() { return text_.pack(record_.get(), sizeof(Record)); }
    bool set(NamedWrite options = {}) const { return text_.set(options); }

    Record& record() { return *record_; }
    const Record& record() const { return *record_; }
    // Hands the record over; the access has none afterwards.
    std::unique_ptr<Record> release() { return std::move(record_); }
    const char* text() const { return text_.text(); }

  private:
    NamedConfigText text_;
    std::unique_ptr<Record> record_;
    bool textFetched_ = false;
    bool parsed_ = false;
};

// Reads and parses a named configuration; null when either fails.
template <class Record>
std::unique_ptr<Record> getNamedConfig(const ConfigTarget& target,
                                       const NamedConfig<Record>& config) {
    NamedConfigAccess<Record> access(target, config);
    if (!access.get()) return nullptr;
    return access.release();
}

// Read, change, write back: the change sees the record as the device holds it and alters only
// what it sets. Reading covers the text and its parsing; writing, packing and storing the text.
// True when the device stored the text.
template <class Record, class Change>
bool updateNamedConfig(const ConfigTarget& target, const NamedConfig<Record>& config,
                       Change&& change, NamedWrite options = {}) {
    NamedConfigAccess<Record> access(target, config);
    return readChangeWrite(
        access.record(), [&](Record&) { return access.get(); }, change,
        [&](Record&) { return access.pack() && access.set(options); });
}

}  // namespace keldan::config
