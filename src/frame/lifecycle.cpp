#include "frame/lifecycle.h"

#include <memory>

#include "decoder/tours.h"
#include "events/alarm_thread.h"
#include "events/device_messages.h"
#include "events/event_stream.h"
#include "events/listen.h"
#include "events/snapshots.h"
#include "frame/adapter_context.h"
#include "frame/disconnect.h"
#include "frame/reverse_registration.h"
#include "platform/dynamic_library.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::frame {

namespace {

bool startAlarmWorker() {
    if (events::alarmWorker()) return true;
    try {
        auto worker = std::make_shared<events::CAlarmThread>();
        worker->start();
        events::setAlarmWorker(std::move(worker));
        return true;
    } catch (...) {
        return false;
    }
}

void stopAlarmWorker() {
    std::shared_ptr<events::CAlarmThread> worker = events::alarmWorker();
    if (!worker) return;
    worker->stop();
    worker->clearPending();
    // Forgetting the stopped worker lets the next SDK_Init start a working one.
    events::setAlarmWorker(nullptr);
}

}  // namespace

int64_t initAdapter(SDK_DISCONNECT_CALLBACK disconnect, uint64_t initValue) {
    // From inside a host callback the library and the workers would be set up again under
    // the thread that is delivering; the host gets a refusal instead.
    if (insideDelivery()) return SDK_FAILED;
    platform::pinCurrentModule();
    // The context object exists for the whole process; publishing it cannot fail.
    publishContext();
    if (!QXNETSDK_Init(&onDisconnect, 0)) return SDK_FAILED;
    {
        ContextRef context = acquireContext();
        context->disconnectCallback.store(disconnect);
        context->initValue.store(initValue);
    }
    QXNETSDK_SetDVRMessCallBack(&events::OnDeviceMessage, 0);
    QXNETSDK_SetDVRMessCallBackEx1(&events::IgnoreDeviceMessage, 0);
    QXNETSDK_SetSnapRevCallBack(&events::OnSnapPicture, 0);
    if (!events::startHttpClient() || !startAlarmWorker()) {
        // Leave nothing behind, so that the next SDK_Init starts from scratch.
        cleanUpAdapter();
        return SDK_FAILED;
    }
    return SDK_OK;
}

int64_t cleanUpAdapter() {
    // A host callback runs on a library or adapter thread that cleanup would have to stop and
    // wait for: refused, and nothing is changed.
    if (insideDelivery()) return SDK_FAILED;
    QXNETSDK_Cleanup();
    closeReverseEndpoint();
    clearRegistrations();
    events::stopAllListening();
    events::stopHttpClient();  // every stream thread has been joined
    events::forgetAllSnapRequests();
    decoder::StopAllTours();
    stopAlarmWorker();
    // Last: once every worker has stopped, empty the registries and wait for deliveries still
    // running on library threads. No host callback runs after this.
    retireContext();
    return SDK_OK;
}

}  // namespace keldan::frame
