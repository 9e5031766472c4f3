/*
 * Builds the two kinds of key, by name and by number, and looks entries up in the ordered map
 * without copying them, so a returned pointer holds only until its entry is erased.
 */
#include "sim/config/config_store.h"

namespace qxsim {

ConfigKey textKey(int32_t style, const std::string& name, int32_t channel) {
    return ConfigKey{style, 0, name, channel, 0};
}

ConfigKey recordKey(int32_t style, uint32_t number, int32_t channel, int32_t index) {
    return ConfigKey{style, number, std::string(), channel, index};
}

const ConfigBytes* ConfigStore::find(const ConfigKey& key) const {
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

ConfigBytes* ConfigStore::find(const ConfigKey& key) {
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

std::vector<const ConfigBytes*> ConfigStore::channelsOf(int32_t style, uint32_t number) const {
    std::vector<const ConfigBytes*> found;
    // Keys sort by style, number, name, channel, then index, so starting at channel 0 passes over
    // a whole-device entry at channel -1 and the matches lie side by side.
    for (auto entry = entries_.lower_bound(ConfigKey{style, number, std::string(), 0, 0});
         entry != entries_.end() && entry->first.style == style && entry->first.number == number &&
         entry->first.name.empty();
         ++entry) {
        // Further indexes, such as image profiles 1 and 2, are left out, giving one entry per
        // channel.
        if (entry->first.index == 0) found.push_back(&entry->second);
    }
    return found;
}

}  // namespace qxsim
