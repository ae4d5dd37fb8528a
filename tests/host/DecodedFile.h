// SPDX-License-Identifier: Apache-2.0
// What an independent reader finds in an image file that svxhost wrote.
#pragma once

#include <string>

namespace svx::test {

// The bytes zxing-cpp (or, failing that, libdmtx) decodes from the file, its pixels scaled to
// 3 x 3 when the image is small; "<unreadable>" or "<no symbol>" otherwise.
std::string decodeImageFile(const std::string& path);

} // namespace svx::test
