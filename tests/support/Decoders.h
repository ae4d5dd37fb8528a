// SPDX-License-Identifier: Apache-2.0
// Independent Data Matrix readers for the tests: the names of host/readers/Readers.h.
#pragma once

#include "host/readers/Readers.h"
#include "tests/support/RasterImage.h"

namespace svx::test {

using host::DecodedSymbol;
using host::decodeWithApplicableReader;
using host::decodeWithDmtx;
using host::decodeWithZxing;

} // namespace svx::test
