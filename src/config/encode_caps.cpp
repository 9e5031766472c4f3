#include "config/encode_caps.h"

#include "frame/traced_call.h"

namespace keldan::config {

EncodeCapsQuery::EncodeCapsQuery(const ConfigTarget& target)
    : target_(target),
      encode_(target, kEncodeConfig),
      reply_(std::make_unique<EncodeCapsReply>()) {}

bool EncodeCapsQuery::queryCapabilities() {
    *reply_ = EncodeCapsReply{};
    answered_ = false;
    packed_ = encode_.pack();
    if (!packed_) return false;
    EncodeCapsRequest request{};
    request.size = sizeof request;
    request.channel = libraryChannel(target_.channel);
    request.encodeText = encode_.text();
    reply_->size = sizeof(EncodeCapsReply);
    for (FormatCapsBlock& format : reply_->formats)
        format.size = sizeof(FormatCapsBlock);
    answered_ = traced<&QXNETSDK_GetDevCaps>(target_.login, QXNETSDK_CAPS_ENCODE, &request,
                                             reply_.get(), target_.readWaitMs()) != 0;
    if (!answered_) *reply_ = EncodeCapsReply{};
    return answered_;
}

size_t EncodeCapsQuery::mainStreams() const {
    return answered_ ? clampCount(reply_->mainCount, QXNETSDK_CAPS_MAIN_BLOCKS) : 0;
}

size_t EncodeCapsQuery::extraStreams() const {
    return answered_ ? clampCount(reply_->extraCount, QXNETSDK_CAPS_EXTRA_BLOCKS) : 0;
}

size_t EncodeCapsQuery::snapshotFormats() const {
    return answered_ ? clampCount(reply_->snapCount, QXNETSDK_CAPS_SNAP_BLOCKS) : 0;
}

// Checks k against the room for the kind, not the count the device reported; loops should stop at
// mainStreams() and its siblings.
const FormatCapsBlock* EncodeCapsQuery::block(size_t first, size_t blocks, size_t k) const {
    return k < blocks ? &reply_->formats[first + k] : nullptr;
}

const FormatCapsBlock* EncodeCapsQuery::mainBlock(size_t k) const {
    return block(QXNETSDK_CAPS_FIRST_MAIN, QXNETSDK_CAPS_MAIN_BLOCKS, k);
}

const FormatCapsBlock* EncodeCapsQuery::extraBlock(size_t k) const {
    return block(QXNETSDK_CAPS_FIRST_EXTRA, QXNETSDK_CAPS_EXTRA_BLOCKS, k);
}

const FormatCapsBlock* EncodeCapsQuery::snapshotBlock(size_t k) const {
    return block(QXNETSDK_CAPS_FIRST_SNAP, QXNETSDK_CAPS_SNAP_BLOCKS, k);
}

}  // namespace keldan::config
