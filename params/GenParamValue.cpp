// SPDX-License-Identifier: Apache-2.0
// The failure of a read of the wrong kind.
#include "params/GenParamValue.h"

#include "params/SVXGenParamException.h"

namespace svx {

void throwWrongKind() {
    throw SVXGenParamException(SVXGenParamException::wrongKind);
}

} // namespace svx
