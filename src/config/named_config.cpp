#include "config/named_config.h"

#include <cstring>

#include "frame/text.h"
#include "frame/traced_call.h"

namespace keldan::config {

NamedConfigText::NamedConfigText(const ConfigTarget& target, const char* name, uint32_t textSize)
    : target_(target), name_(name), size_(textSize), buffer_(std::make_unique<char[]>(textSize)) {}

bool NamedConfigText::terminated() const {
    return frame::terminatedWithin(buffer_.get(), size_);
}

uint32_t NamedConfigText::textLength() const {
    const void* nul = std::memchr(buffer_.get(), '\0', size_);
    return nul ? static_cast<uint32_t>(static_cast<const char*>(nul) - buffer_.get()) : size_;
}

bool NamedConfigText::get() {
    std::memset(buffer_.get(), 0, size_);
    int32_t error = 0;
    if (!traced<&QXNETSDK_GetNewDevConfig>(target_.login, name_, libraryChannel(target_.channel),
                                           buffer_.get(), size_, &error, target_.readWaitMs()))
        return false;
    return terminated();
}

bool NamedConfigText::query() {
    std::memset(buffer_.get(), 0, size_);
    int32_t error = 0;
    if (!traced<&QXNETSDK_QueryNewSystemInfo>(target_.login, name_, libraryChannel(target_.channel),
                                              buffer_.get(), size_, &error, target_.readWaitMs()))
        return false;
    return terminated();
}

bool NamedConfigText::parse(void* record, uint32_t size) const {
    int32_t returned = 0;
    return traced<&QXNETSDK_ParseData>(name_, buffer_.get(), record, size, &returned) != 0;
}

bool NamedConfigText::pack(const void* record, uint32_t size) {
    std::memset(buffer_.get(), 0, size_);
    if (!traced<&QXNETSDK_PacketData>(name_, record, size, buffer_.get(), size_)) return false;
    return terminated();
}

bool NamedConfigText::set(NamedWrite options) const {
    const uint32_t length = options.length == TextLength::kWholeBuffer ? size_ : textLength();
    int32_t error = 0;
    int32_t restart = 0;
    int32_t* errorOut = options.withReplies ? &error : nullptr;
    int32_t* restartOut = options.withReplies ? &restart : nullptr;
    return traced<&QXNETSDK_SetNewDevConfig>(target_.login, name_, libraryChannel(target_.channel),
                                             buffer_.get(), length, errorOut, restartOut,
                                             target_.writeWaitMs()) != 0;
}

}  // namespace keldan::config
