// The wall layout as the host reads and writes it: the "MonitorWall" configuration of the
// decoder, its screens as blocks of cells converted to and from wall coordinates.
#pragma once

#include <cstdint>

#include "keldan.h"

namespace keldan::decoder {

// Serves SDK_GetNvdMatrixCfg.
int64_t readMatrix(int64_t login, SDK_NVD_MATRIX_CFG* matrix, int64_t wait);
// Serves SDK_SetNvdMatrixCfg.
int64_t writeMatrix(int64_t login, const SDK_NVD_MATRIX_CFG* matrix, int64_t wait);

}  // namespace keldan::decoder
