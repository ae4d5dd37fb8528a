// SPDX-License-Identifier: Apache-2.0
// The library's one exported function: the version handshake that hands out the table.
#include "plugin/InterfaceTable.h"
#include "svx/svx_interface.h"

// A refused version, or no table to fill, leaves the host's memory untouched.
extern "C" SVX_EXPORT unsigned char SVX_CALL GetQuorvinSVXInterface(int32_t version,
                                                                    void* /*reserved*/,
                                                                    SVXInterfaceTable* table) {
    if (version != SVX_INTERFACE_VERSION || table == nullptr) {
        return 0;
    }
    *table = svx::interfaceTable();
    return 1;
}
