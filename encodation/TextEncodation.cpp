// SPDX-License-Identifier: Apache-2.0
// Text encodation: the shared triplet packing over the Text character set.
#include "encodation/TextEncodation.h"

#include "encodation/TripletCharset.h"
#include "encodation/TripletPacker.h"

namespace svx {

void TextEncodation::encode(MessageBytes message) {
    beginEncoding();
    encoded =
        TripletPacker{}.encode(message, TripletCharset::text(), stream, sizeIndex, sizeToBeat);
}

} // namespace svx
