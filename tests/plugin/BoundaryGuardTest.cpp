// SPDX-License-Identifier: Apache-2.0
// The guard: which return code each kind of escaping exception becomes, in clause order.
#include "plugin/BoundaryGuard.h"

#include "params/EncoderGenParams.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <ostream>
#include <stdexcept>

namespace svx::test {
namespace {

using Code = DataMatrixEncoderException::errorCode;

// The guard promises the C boundary that nothing escapes, whatever its body throws.
static_assert(noexcept(guarded([]() -> std::int32_t { throw 1; })));

struct GuardCase {
    const char* name;
    // Called inside the guarded body. std::function lets rows made by throws() and hand-written
    // lambdas share one table.
    std::function<void()> thrower;
    // Written as a plain number in the table, so a changed value of a return-code constant shows
    // up as a failure.
    std::int32_t code;
    friend void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }
};

// Keeps a copy of the exception and throws it with its static type E, so throws(5) throws an int
// and throws(Code::SYMBOL_SIZE) the bare enum. Pass the concrete type: a base-typed argument would
// be sliced.
template <class E>
std::function<void()> throws(E e) {
    return [e] { throw e; };
}

// The code depends on the type first. Encoder exceptions have codes of their own, with SYMBOL_SIZE
// and out-of-range values falling back to 8, while the same enum thrown bare gives 23.
const GuardCase guardCases[] = {
    {"svx_exception_create", throws(SVXException(SVX_ERR_CREATE)), 1},
    {"svx_exception_internal", throws(SVXException(SVX_ERR_INTERNAL)), 23},
    {"encoder_unknown", throws(DataMatrixEncoderException(Code::UNKNOWN)), 8},
    {"encoder_message_too_big", throws(DataMatrixEncoderException(Code::MESSAGE_TOO_BIG)), 9},
    {"encoder_image_too_small", throws(DataMatrixEncoderException(Code::IMAGE_TOO_SMALL)), 10},
    {"encoder_resolution", throws(DataMatrixEncoderException(Code::RESOLUTION)), 15},
    {"encoder_width", throws(DataMatrixEncoderException(Code::WIDTH)), 17},
    {"encoder_height", throws(DataMatrixEncoderException(Code::HEIGHT)), 18},
    {"encoder_xsymwidth", throws(DataMatrixEncoderException(Code::XSYMWIDTH)), 19},
    {"encoder_symbol_size", throws(DataMatrixEncoderException(Code::SYMBOL_SIZE)), 8},
    {"encoder_code_out_of_range", throws(DataMatrixEncoderException(static_cast<Code>(42))), 8},
    {"encoder_code_negative", throws(DataMatrixEncoderException(static_cast<Code>(-1))), 8},
    {"encoder_through_its_base",
     [] {
         // The rethrow with a plain throw keeps the dynamic type, so the guard must still answer
         // 19, not the 23 of a lone TolvaException.
         try {
             throw DataMatrixEncoderException(Code::XSYMWIDTH);
         } catch (const TolvaException&) {
             throw;
         }
     },
     19},
    {"bare_symbol_size", throws(Code::SYMBOL_SIZE), 23},
    {"bare_message_too_big", throws(Code::MESSAGE_TOO_BIG), 23},
    {"tolva_base_alone", throws(TolvaException{}), 23},
    {"param_wrong_kind", throws(SVXGenParamException(SVXGenParamException::wrongKind)), 7},
    {"param_no_such_name", throws(SVXGenParamException(SVXGenParamException::noSuchName)), 7},
    {"egp_internal", throws(EncoderGenParams::EGPInternalException{}), 23},
    {"bad_alloc", throws(std::bad_alloc{}), 23},
    {"length_error", throws(std::length_error("too long")), 23},
    {"an_int", throws(5), 23},
};

class Guard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(Guard, TurnsTheExceptionIntoItsCode) {
    const std::function<void()>& thrower = GetParam().thrower;
    EXPECT_EQ(guarded([&] {
                  thrower();
                  // Reached only if the thrower returns, in which case the test sees SVX_OK
                  // instead of the expected code.
                  return SVX_OK;
              }),
              GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(BoundaryGuard, Guard, ::testing::ValuesIn(guardCases));

TEST(BoundaryGuard, PassesTheWorksOwnCodeThrough) {
    EXPECT_EQ(guarded([] { return SVX_OK; }), SVX_OK);
    // An error code that the body returns is handed on unchanged; translation applies to
    // exceptions.
    EXPECT_EQ(guarded([] { return SVX_ERR_PARAMETER; }), SVX_ERR_PARAMETER);
}

TEST(BoundaryGuard, RequireRefusesANullPointerWithInternal) {
    int value = 3;
    // Comparing addresses shows that require returns a reference to the very object, not to a
    // copy.
    EXPECT_EQ(&require(&value), &value);
    EXPECT_EQ(guarded([] {
                  // The cast gives the null a concrete pointer type from which the template
                  // argument can be deduced.
                  require(static_cast<int*>(nullptr));
                  return SVX_OK;
              }),
              SVX_ERR_INTERNAL);
}

} // namespace
} // namespace svx::test
