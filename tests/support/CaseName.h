// SPDX-License-Identifier: Apache-2.0
// Names parameterised tests after the name field of their case struct.
#pragma once

#include <gtest/gtest.h>
#include <string>

namespace svx::test {

// INSTANTIATE_TEST_SUITE_P(Prefix, Suite, values, CaseName{}): a failure then names its row.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};

} // namespace svx::test
