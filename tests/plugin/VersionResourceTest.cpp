// SPDX-License-Identifier: Apache-2.0
// The version resource of the Windows DLL, read back the way Windows Explorer reads it: through
// GetFileVersionInfo and VerQueryValue on the built file. The expected version is the CMake
// project's, with a fourth part of 0 (SVX_FILE_VERSION and its parts, from the build).
#include "tests/support/CaseName.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>
#include <windows.h>

namespace svx::test {
namespace {

// Loads the version resource of the built library into memory once per test, then checks its
// strings and its binary version block against the values the build defines. SetUp must succeed
// first, because both kinds of check query the loaded block; a fatal failure there keeps the test
// body from running. The string tests take one field each, and the last test reads the fixed block
// directly.
class VersionResource : public ::testing::Test {
protected:
    void SetUp() override {
        DWORD ignored = 0;
        const DWORD size = ::GetFileVersionInfoSizeA(SVX_PLUGIN_PATH, &ignored);
        ASSERT_NE(size, 0u) << "no version resource, error " << ::GetLastError();
        block_.resize(size);
        ASSERT_TRUE(::GetFileVersionInfoA(SVX_PLUGIN_PATH, 0, size, block_.data()));
    }

    // A string of the first language and code page the resource declares.
    std::string text(const char* field) {
        struct Translation {
            WORD language;
            WORD codePage;
        };
        Translation* translation = nullptr;
        UINT length = 0;
        // The pointer received points into block_ and owns nothing. The length is in bytes here,
        // so it must cover one whole pair before the pair is read.
        if (!::VerQueryValueA(block_.data(), "\\VarFileInfo\\Translation",
                              reinterpret_cast<void**>(&translation), &length) ||
            length < sizeof(Translation)) {
            // A placeholder instead of an assertion, which a function returning a string cannot
            // use; the caller's comparison then fails and shows it.
            return "<no translation>";
        }
        char path[96];
        // Both numbers take four hex digits with leading zeros: language 0x0409 and code page
        // 0x04B0 give 040904b0. The buffer leaves room for field names of up to 70 characters.
        std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translation->language,
                      translation->codePage, field);
        char* value = nullptr;
        if (!::VerQueryValueA(block_.data(), path, reinterpret_cast<void**>(&value), &length) ||
            value == nullptr) {
            return "<missing>";
        }
        const std::string result(value);
        std::cout << "version " << field << ": " << result << '\n';
        return result;
    }

    // Backs every pointer VerQueryValueA hands out, so it must not be resized while one is in use.
    std::vector<char> block_;
};

struct Field {
    const char* name;
    const char* value;
    friend void PrintTo(const Field& f, std::ostream* os) { *os << f.name; }
};

const Field fields[] = {
    {"FileVersion", SVX_FILE_VERSION},
    {"ProductVersion", SVX_FILE_VERSION},
    {"ProductName", "DataMatrix Scrivlane Plug-In"},
    {"FileDescription", "DataMatrix Scrivlane Plug-In"},
    {"OriginalFilename", "DataMatrix.svx"},
};

class VersionString : public VersionResource, public ::testing::WithParamInterface<Field> {};

TEST_P(VersionString, ReadsBackAsBuilt) {
    EXPECT_EQ(text(GetParam().name), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Fields, VersionString, ::testing::ValuesIn(fields), CaseName{});

TEST_F(VersionResource, FixedVersionsAreTheProjectVersion) {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path selects the fixed block, which does not depend on a language.
    ASSERT_TRUE(::VerQueryValueA(block_.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // Two 16-bit parts share each DWORD, the earlier one in the high half: version 1.2.3 gives
    // 0x00010002 and 0x00030000, the low half of the second being the fourth part, 0.
    constexpr DWORD high = (DWORD{SVX_VERSION_MAJOR} << 16) | DWORD{SVX_VERSION_MINOR};
    constexpr DWORD low = DWORD{SVX_VERSION_PATCH} << 16;
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
}

} // namespace
} // namespace svx::test
