#include "decoder/tours.h"

#include <map>
#include <mutex>
#include <utility>

#include "decoder/screens.h"

namespace keldan::decoder {

namespace {

// TourRegistry and TourRegistryLock. Never destroyed: a process may exit with tours running.
struct TourTable {
    std::mutex lock;
    std::map<int64_t, std::shared_ptr<CPlanThread>> tours;
};

TourTable& tourTable() {
    static TourTable* const instance = new TourTable;
    return *instance;
}

}  // namespace

void RebindTours(int64_t login) {
    TourTable& table = tourTable();
    std::lock_guard<std::mutex> guard(table.lock);
    for (auto& [channel, tour] : table.tours)
        tour->Rebind(login);
}

void StopAllTours() {
    TourTable& table = tourTable();
    std::lock_guard<std::mutex> guard(table.lock);
    // Every tour is told first, so they all wind down together rather than one after another.
    for (auto& [channel, tour] : table.tours)
        tour->RequestStop();
    for (auto& [channel, tour] : table.tours)
        tour->Join();
    table.tours.clear();
}

int64_t setWindowTour(const char* screen, int64_t window, uint8_t enable) {
    if (!screen) return SDK_FAILED;
    const int32_t channel = LookupScreenChannel(hostScreenId(screen));
    TourTable& table = tourTable();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.tours.find(channel);
    if (found == table.tours.end()) return SDK_FAILED;
    found->second->SetWindowEnabled(window, enable != 0);
    return SDK_OK;
}

void removeTour(int64_t channel) {
    TourTable& table = tourTable();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.tours.find(channel);
    if (found == table.tours.end()) return;
    found->second->Stop();
    found->second->Clear();
    table.tours.erase(found);
}

void addTourSources(int64_t channel, int64_t window, const std::vector<TourSourceRecord>& sources) {
    TourTable& table = tourTable();
    std::lock_guard<std::mutex> guard(table.lock);
    std::shared_ptr<CPlanThread>& tour = table.tours[channel];
    if (!tour) tour = std::make_shared<CPlanThread>();
    for (const TourSourceRecord& source : sources)
        tour->AddSource(window, source);
}

bool startTour(int64_t channel, int64_t login, const std::string& screenId) {
    TourTable& table = tourTable();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.tours.find(channel);
    if (found == table.tours.end()) return true;
    if (found->second->Start(login, screenId)) return true;
    table.tours.erase(found);
    return false;
}

std::shared_ptr<CPlanThread> tourOf(int64_t channel) {
    TourTable& table = tourTable();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.tours.find(channel);
    return found == table.tours.end() ? nullptr : found->second;
}

size_t tourCount() {
    TourTable& table = tourTable();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.tours.size();
}

}  // namespace keldan::decoder
