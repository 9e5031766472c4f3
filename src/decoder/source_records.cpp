#include "decoder/source_records.h"

#include <cstddef>

#include "decoder/host_values.h"
#include "frame/text.h"

namespace keldan::decoder {

namespace {

constexpr uint32_t kRecordMark = 1;        // offset 4 of every source
constexpr uint32_t kUrlMode = 148;         // offset 56 of a URL source
constexpr uint8_t kUrlFlag = '0';          // offset 205 of a URL source
constexpr uint32_t kSourceValue124 = 8;    // offset 124 of every filled source
constexpr uint32_t kSourceValue212 = 554;  // offset 212 of every filled source
constexpr size_t kSchemePrefix = 7;        // "rtsp://"

// The host's 16-byte credentials with their own width: the text of each field, never the
// bytes of the next.
void copyCredentials(const SDK_NVD_SOURCE& source, TourSourceRecord& record) {
    frame::copyText(record.userName, source.userName);
    frame::copyText(record.password, source.password);
}

void fillUrlSource(const SDK_NVD_SOURCE& source, TourSourceRecord& record) {
    const std::string_view url = frame::textOf(source.address);
    const std::string_view host = urlHostPart(url);
    frame::copyText(record.address, host.data(), host.size());
    copyCredentials(source, record);
    record.urlMode = kUrlMode;
    record.urlFlag = kUrlFlag;
    record.value212 = kSourceValue212;
    record.value124 = kSourceValue124;
    record.dwell = low32(source.dwell);
    frame::copyText(record.url, url.data(), url.size());
}

// What both conversions write for a device address.
void fillAddressSource(const SDK_NVD_SOURCE& source, TourSourceRecord& record) {
    record.urlMode = 0;
    record.value212 = kSourceValue212;
    record.value124 = kSourceValue124;
    record.valueA = low32(source.valueA);
    record.valueB = low32(source.valueB);
    frame::copyText(record.address, source.address);
    copyCredentials(source, record);
    record.urlFlag = 0;
    record.dwell = low32(source.dwell);
}

}  // namespace

TourSourceRecord blankSource() {
    TourSourceRecord record{};
    record.size = sizeof record;
    record.value4 = kRecordMark;
    return record;
}

std::string_view urlHostPart(std::string_view url) {
    if (url.size() <= kSchemePrefix) return {};
    const std::string_view rest = url.substr(kSchemePrefix);
    const size_t slash = rest.find('/');
    return slash == std::string_view::npos ? std::string_view() : rest.substr(0, slash);
}

TourSourceRecord windowSourceRecord(const SDK_NVD_SOURCE& source) {
    TourSourceRecord record = blankSource();
    if (source.kind == SDK_NVD_SOURCE_URL) {
        fillUrlSource(source, record);
    } else {
        fillAddressSource(source, record);
        record.valueC = low32(source.valueC);
    }
    return record;
}

TourSourceRecord planSourceRecord(const SDK_NVD_SOURCE& source) {
    TourSourceRecord record = blankSource();
    if (source.kind == SDK_NVD_SOURCE_DEVICE) {
        fillAddressSource(source, record);
        // Plans carry the address in the URL field too, and no value C.
        frame::copyText(record.url, source.address);
    } else if (source.kind == SDK_NVD_SOURCE_URL) {
        fillUrlSource(source, record);
    }
    return record;
}

namespace {

void copyDeviceText(frame::ByteView record, size_t offset, size_t width, char* field, size_t size) {
    const std::string_view text = record.text(offset, width);
    frame::copyText(field, size, text.data(), text.size());
}

// The values and credentials both reads take.
void readSourceValues(frame::ByteView record, SDK_NVD_SOURCE& source) {
    source.valueA = record.i32(offsetof(TourSourceRecord, valueA));
    copyDeviceText(record, offsetof(TourSourceRecord, userName), sizeof(TourSourceRecord::userName),
                   source.userName, sizeof source.userName);
    copyDeviceText(record, offsetof(TourSourceRecord, password), sizeof(TourSourceRecord::password),
                   source.password, sizeof source.password);
    source.valueB = record.i32(offsetof(TourSourceRecord, valueB));
    source.valueC = record.i32(offsetof(TourSourceRecord, valueC));
}

}  // namespace

void readSourceRecord(frame::ByteView record, SDK_NVD_SOURCE& source) {
    copyDeviceText(record, offsetof(TourSourceRecord, url), sizeof(TourSourceRecord::url),
                   source.address, sizeof source.address);
    readSourceValues(record, source);
    source.dwell = record.i32(offsetof(TourSourceRecord, dwell));
}

void readShownSource(frame::ByteView record, SDK_NVD_SOURCE& source) {
    source.kind = SDK_NVD_SOURCE_DEVICE;
    // The device's address field is 16 bytes: the text ends there.
    copyDeviceText(record, offsetof(TourSourceRecord, address), sizeof(TourSourceRecord::address),
                   source.address, sizeof source.address);
    readSourceValues(record, source);
}

}  // namespace keldan::decoder
