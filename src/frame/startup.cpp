#include "frame/startup.h"

#include "frame/adapter_context.h"
#include "frame/disconnect.h"
#include "frame/traced_call.h"
#include "platform/dynamic_library.h"
#include "qxnetsdk/qxnetsdk.h"

namespace keldan::frame {

bool startFrame(SDK_DISCONNECT_CALLBACK disconnect) {
    platform::pinCurrentModule();
    // The context object exists for the whole process; publishing it cannot fail.
    publishContext();
    if (!traced<&QXNETSDK_Init>(&onDisconnect, 0)) return false;
    ContextRef context = acquireContext();
    context->disconnectCallback.store(disconnect);
    return true;
}

void stopDeviceLibrary() {
    traced<&QXNETSDK_Cleanup>();
}

}  // namespace keldan::frame
