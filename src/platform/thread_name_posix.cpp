/*
 * Names the calling thread, cutting the name to 15 characters because pthread_setname_np rejects
 * longer ones.
 */
#include <pthread.h>

#include <cstring>

#include "platform/thread.h"

namespace keldan::platform {

void nameCurrentThread(const char* name) {
    char shortName[16] = {};  // the kernel keeps 15 characters
    std::strncpy(shortName, name, sizeof shortName - 1);
    pthread_setname_np(pthread_self(), shortName);
}

}  // namespace keldan::platform
