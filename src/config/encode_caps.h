// The encode capability query: the channel's "Encode" configuration, read, packed back into
// text and handed to capability query 2, which answers what each stream format can do.
//
//     EncodeCapsQuery query(target);
//     if (query.getEncode()) { ... query.encode().mainStreams[b] ... }
//     if (query.queryCapabilities()) {
//         for (size_t k = 0; k < query.mainStreams(); ++k)
//             fillCodecList(*query.mainBlock(k), host.blocks[k].codecs);
//     }
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "config/config_records.h"
#include "config/config_target.h"
#include "config/named_config.h"

namespace keldan::config {

class EncodeCapsQuery {
  public:
    explicit EncodeCapsQuery(const ConfigTarget& target);

    // Reads and parses the channel's "Encode" into the zeroed record: true when both succeeded.
    bool getEncode() { return encode_.get(); }
    bool encodeTextFetched() const { return encode_.textFetched(); }
    bool encodeParsed() const { return encode_.parsed(); }
    EncodeRecord& encode() { return encode_.record(); }
    const EncodeRecord& encode() const { return encode_.record(); }

    // Packs the record as it stands and asks capability query 2 with that text; true when the
    // text was packed and the device answered.
    bool queryCapabilities();
    bool packed() const { return packed_; }
    bool answered() const { return answered_; }
    const EncodeCapsReply& reply() const { return *reply_; }

    // The reply's counts, kept within the blocks of their kind (0 before an answer).
    size_t mainStreams() const;
    size_t extraStreams() const;
    size_t snapshotFormats() const;
    // Block of main stream, extra stream or snapshot format k; null beyond the reply's blocks.
    const FormatCapsBlock* mainBlock(size_t k) const;
    const FormatCapsBlock* extraBlock(size_t k) const;
    const FormatCapsBlock* snapshotBlock(size_t k) const;

  private:
    const FormatCapsBlock* block(size_t first, size_t blocks, size_t k) const;

    ConfigTarget target_;
    NamedConfigAccess<EncodeRecord> encode_;
    std::unique_ptr<EncodeCapsReply> reply_;
    bool packed_ = false;
    bool answered_ = false;
};

}  // namespace keldan::config
