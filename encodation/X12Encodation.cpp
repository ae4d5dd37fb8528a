// SPDX-License-Identifier: Apache-2.0
// X12 encodation: the shared triplet packing over the X12 character set.
#include "encodation/X12Encodation.h"

#include "encodation/TripletCharset.h"
#include "encodation/TripletPacker.h"

namespace svx {

void X12Encodation::encode(MessageBytes message) {
    beginEncoding();
    encoded = TripletPacker{}.encode(message, TripletCharset::x12(), stream, sizeIndex, sizeToBeat);
}

} // namespace svx
