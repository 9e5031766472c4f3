/*
 * Opens the adapter library and fills a table of typed function pointers by exported name. A
 * function the probe calls must resolve, or loading stops with an error naming it; the full export
 * list is only counted.
 */
#include "adapter_api.h"

#include <vector>

namespace probe {

namespace {

// Every name the adapter exports; the probe checks that a host would find them all.
const std::vector<const char*> kExportedNames = {
#include "keldan_export_names.inc"
};

template <class Function>
bool resolve(const keldan::platform::DynamicLibrary& library, const char* name, Function& function,
             std::string& error) {
    // The pointer type is deduced from the member being filled.
    function = library.function<Function>(name);
    if (!function) error = std::string("the adapter does not export ") + name;
    return function != nullptr;
}

}  // namespace

std::unique_ptr<AdapterApi> AdapterApi::load(const std::string& path, std::string& error) {
    auto api = std::make_unique<AdapterApi>();
    api->library = keldan::platform::DynamicLibrary::open(path, error);
    if (!api->library) return nullptr;
    const auto& library = *api->library;
#define KELDAN_PROBE_RESOLVE(member, name) \
    if (!resolve(library, #name, api->member, error)) return nullptr;
    KELDAN_PROBE_FUNCTIONS(KELDAN_PROBE_RESOLVE)
#undef KELDAN_PROBE_RESOLVE
    api->exportsListed = static_cast<int>(kExportedNames.size());
    // A name missing here does not fail the load; each one found adds 1.
    for (const char* name : kExportedNames)
        api->exportsFound += library.symbol(name) != nullptr;
    return api;
}

}  // namespace probe
