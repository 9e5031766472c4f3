// Entries of families that are not built yet: each fails with -1 until its family lands.
#include "exports/export.h"

#define KELDAN_NOT_YET_BUILT(name, parameters) \
    KELDAN_EXPORT int64_t name parameters {    \
        return SDK_FAILED;                     \
    }
#include "exports/pending_exports.inc"
#undef KELDAN_NOT_YET_BUILT
