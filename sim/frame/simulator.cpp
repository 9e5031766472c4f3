#include "sim/frame/simulator.h"

#include <algorithm>
#include <cstring>

#include "sim/config/config_defaults.h"
#include "sim/devices/device_upkeep.h"
#include "sim/events/event_schedule.h"
#include "sim/media/media_jobs.h"

namespace qxsim {

namespace {
thread_local uint32_t threadLastError = 0;
std::atomic<int64_t> nextHandle{1000};
}  // namespace

void setLastError(uint32_t error) {
    threadLastError = error;
}
uint32_t lastError() {
    return threadLastError;
}

Simulator& simulator() {
    static Simulator instance;
    return instance;
}

int64_t newHandle() {
    return nextHandle.fetch_add(1) + 1;
}

ConfigStore& Device::config() {
    if (!config_) {
        config_ = std::make_unique<ConfigStore>();
        seedConfiguration(*config_, description);
        config_->clock.startedAt = media.catalogueEnd;
        seedLensConfiguration(*config_, upkeep);
    }
    return *config_;
}

std::string addressText(const QXSIM_DEVICE& description) {
    const char* address = description.address;
    return std::string(address, std::find(address, address + sizeof description.address, '\0'));
}

Device* Simulator::deviceAt(const std::string& address, uint16_t port) {
    auto id = addresses.find({address, port});
    if (id == addresses.end()) return nullptr;
    auto device = devices.find(id->second);
    return device == devices.end() ? nullptr : &device->second;
}

void Simulator::moveDevice(Device& device, std::string_view address) {
    QXSIM_DEVICE& description = device.description;
    const auto listed = addresses.find({addressText(description), description.port});
    if (listed != addresses.end() && listed->second == device.id) addresses.erase(listed);
    std::memset(description.address, 0, sizeof description.address);
    std::memcpy(description.address, address.data(),
                std::min(address.size(), sizeof description.address - 1));
    addresses[{addressText(description), description.port}] = device.id;
}

Device* Simulator::deviceOfLogin(int64_t login) {
    Session* open = session(login);
    if (!open) return nullptr;
    auto device = devices.find(open->device);
    return device == devices.end() ? nullptr : &device->second;
}

Session* Simulator::session(int64_t login) {
    auto open = sessions.find(login);
    return open == sessions.end() ? nullptr : &open->second;
}

std::pair<std::string, int32_t> Simulator::peerOf(int64_t login) {
    const Session* open = session(login);
    return open ? std::pair{open->address, static_cast<int32_t>(open->port)}
                : std::pair{std::string(), 0};
}

bool runOnLibraryThread(std::function<void()> task, bool wait) {
    Simulator& sim = simulator();
    std::shared_ptr<LibraryThread> thread;
    {
        std::lock_guard<std::mutex> guard(sim.lock);
        if (!sim.initialised || !sim.thread) return false;
        thread = sim.thread;
    }
    thread->post(std::move(task), wait);
    return true;
}

void joinRetiredThreads() {
    std::vector<std::shared_ptr<LibraryThread>> retired;
    {
        Simulator& sim = simulator();
        std::lock_guard<std::mutex> guard(sim.lock);
        retired.swap(sim.retiredThreads);
    }
    retired.clear();  // each destructor joins its thread
    joinRetiredJobs();
    joinRetiredSchedules();
}

}  // namespace qxsim
