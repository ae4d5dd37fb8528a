// SPDX-License-Identifier: Apache-2.0
// The encoder object's lifecycle through slots 8 to 10.
#include "tests/plugin/LoadedPlugin.h"

#include <ostream>

namespace svx::test {
namespace {

// Values no createEncoder writes, to see which out parameters it touched.
SVXEncoder* const staleEncoder = reinterpret_cast<SVXEncoder*>(std::uintptr_t{0x1234});
// The two markers have different values, and neither is null, so a refused call that cleared its
// out parameters would show up just as one that filled them.
SVXCompanion* const staleCompanion = reinterpret_cast<SVXCompanion*>(std::uintptr_t{0x5678});

struct FourCCCase {
    const char* name;
    std::uint32_t fourCC;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
    // otherwise dump the struct's bytes.
    friend void PrintTo(const FourCCCase& c, std::ostream* os) { *os << c.name; }
};

// Each code is a near miss of the accepted 0x656E6364: its four bytes reversed, each byte less
// 0x20 for upper case, and the value shifted left by 8 bits with the top byte lost, which gives
// 0x6E636400.
constexpr FourCCCase refusedCodes[] = {
    {"encd_other_byte_order", 0x64636E65u},
    {"ENCD_upper_case", 0x454E4344u},
    {"zero", 0u},
    {"encd_shifted", 0x6E636400u},
};

class RefusedFourCC : public LoadedPlugin, public ::testing::WithParamInterface<FourCCCase> {};

TEST_P(RefusedFourCC, ReturnsSevenAndTouchesNeitherOutParameter) {
    SVXEncoder* encoder = staleEncoder;
    SVXCompanion* companion = staleCompanion;
    EXPECT_EQ(table().createEncoder(nullptr, GetParam().fourCC, &encoder, &companion),
              SVX_ERR_PARAMETER);
    EXPECT_EQ(encoder, staleEncoder);
    EXPECT_EQ(companion, staleCompanion);
    // The code is checked first, even when the out parameters are missing too.
    EXPECT_EQ(table().createEncoder(nullptr, GetParam().fourCC, nullptr, nullptr),
              SVX_ERR_PARAMETER);
}

INSTANTIATE_TEST_SUITE_P(CreateEncoder, RefusedFourCC, ::testing::ValuesIn(refusedCodes));

TEST_F(LoadedPlugin, CreateEncoderForEncdGivesTwoObjects) {
    SVXEncoder* encoder = staleEncoder;
    SVXCompanion* companion = staleCompanion;
    int handle = 0;
    // A non-null first argument is accepted here, while the other tests pass null for it. ASSERT
    // stops the test before the pointers are used if creation failed.
    ASSERT_EQ(table().createEncoder(&handle, 0x656E6364u, &encoder, &companion), SVX_OK);
    EXPECT_NE(encoder, nullptr);
    // After success both checks are needed: not null, and no longer the marker, which would mean
    // the parameter was never written.
    EXPECT_NE(encoder, staleEncoder);
    EXPECT_NE(companion, nullptr);
    EXPECT_NE(companion, staleCompanion);
    EXPECT_EQ(table().encoderNoOperation(encoder), SVX_OK);
    EXPECT_EQ(table().destroyEncoder(encoder, companion), SVX_OK);
}

// The encoder needs no plug-in object, and outlives the one that existed when it was made.
TEST_F(LoadedEncoder, EncoderWorksWithoutAPluginObject) {
    ASSERT_EQ(table().destroyPlugin(), SVX_OK);
    EXPECT_EQ(table().encoderNoOperation(encoder), SVX_OK);
    // This pair is created while no plug-in object exists, so creation is covered as well as use
    // of an encoder made earlier.
    SVXEncoder* second = nullptr;
    SVXCompanion* secondCompanion = nullptr;
    ASSERT_EQ(table().createEncoder(nullptr, SVX_ENCODER_FOURCC, &second, &secondCompanion),
              SVX_OK);
    EXPECT_EQ(table().destroyEncoder(second, secondCompanion), SVX_OK);
}

TEST_F(LoadedPlugin, CreateEncoderWithoutAPlaceForAnObjectIsRefused) {
    SVXEncoder* encoder = staleEncoder;
    SVXCompanion* companion = staleCompanion;
    // The code has to be the accepted one to get this far: a wrong code is answered with
    // SVX_ERR_PARAMETER before the pointers are looked at.
    EXPECT_EQ(table().createEncoder(nullptr, SVX_ENCODER_FOURCC, nullptr, &companion),
              SVX_ERR_INTERNAL);
    // The parameter that was supplied keeps its marker, so a refused call never hands out one
    // object of a pair.
    EXPECT_EQ(companion, staleCompanion);
    EXPECT_EQ(table().createEncoder(nullptr, SVX_ENCODER_FOURCC, &encoder, nullptr),
              SVX_ERR_INTERNAL);
    EXPECT_EQ(encoder, staleEncoder);
}

TEST_F(LoadedPlugin, EncoderNoOperationWithoutAnEncoderIsRefused) {
    EXPECT_EQ(table().encoderNoOperation(nullptr), SVX_ERR_INTERNAL);
}

TEST_F(LoadedPlugin, DestroyEncoderAcceptsEitherObjectMissing) {
    EXPECT_EQ(table().destroyEncoder(nullptr, nullptr), SVX_OK);
    SVXEncoder* encoder = nullptr;
    SVXCompanion* companion = nullptr;
    ASSERT_EQ(table().createEncoder(nullptr, SVX_ENCODER_FOURCC, &encoder, &companion), SVX_OK);
    // Each object is destroyed by the call that names it; neither takes the other with it.
    EXPECT_EQ(table().destroyEncoder(encoder, nullptr), SVX_OK);
    // The companion has to be still alive here. Had the call above destroyed it too, this would
    // destroy it a second time.
    EXPECT_EQ(table().destroyEncoder(nullptr, companion), SVX_OK);
}

TEST_F(LoadedPlugin, ManyEncodersLiveSideBySide) {
    SVXEncoder* encoders[8];
    SVXCompanion* companions[8];
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(table().createEncoder(nullptr, SVX_ENCODER_FOURCC, &encoders[i], &companions[i]),
                  SVX_OK);
    }
    // Encoder i is used after encoders 0 to i - 1 are gone, so state shared between encoders and
    // torn down with the first would show up here.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(table().encoderNoOperation(encoders[i]), SVX_OK);
        EXPECT_EQ(table().destroyEncoder(encoders[i], companions[i]), SVX_OK);
    }
}

} // namespace
} // namespace svx::test
