// SPDX-License-Identifier: Apache-2.0
// C40 encodation: the shared triplet packing over the C40 character set.
#include "encodation/C40Encodation.h"

#include "encodation/TripletCharset.h"
#include "encodation/TripletPacker.h"

namespace svx {

void C40Encodation::encode(MessageBytes message) {
    beginEncoding();
    encoded = TripletPacker{}.encode(message, TripletCharset::c40(), stream, sizeIndex, sizeToBeat);
}

} // namespace svx
