// SPDX-License-Identifier: Apache-2.0
// CSV records, name patterns and batch jobs as read from the input.
#include "host/tool/BatchInput.h"

#include "host/tool/CsvReader.h"
#include "host/tool/NamePattern.h"
#include "host/tool/ToolError.h"
#include "tests/support/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace svx::test {
namespace {

using ::testing::ElementsAre;

// Records as "line:field|field" strings, one per record.
std::vector<std::string> describe(const std::vector<host::CsvRecord>& records) {
    std::vector<std::string> out;
    for (const host::CsvRecord& record : records) {
        // The line is where the record starts, which a quoted line break makes different from its
        // position in the list.
        std::string text = std::to_string(record.line) + ":";
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            // The separator goes before each field but the first, so two empty fields show as
            // "1:|" and stay distinct from a single empty one, "1:".
            text += (i ? "|" : "") + record.fields[i];
        }
        out.push_back(text);
    }
    return out;
}

// CSV text and the records expected from it, in the notation of describe.
struct CsvCase {
    const char* name;
    std::string text;
    std::vector<std::string> records;
    friend void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }
};

class CsvReaderTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderTest, ReadsRecordsWithTheirFirstLine) {
    // The text is passed in directly; "in.csv" is just the name that error messages show.
    EXPECT_EQ(describe(host::readCsv(GetParam().text, "in.csv")), GetParam().records);
}

const CsvCase csvCases[] = {
    {"Plain", "a,b\n1,2\n", {"1:a|b", "2:1|2"}},
    {"CrLfAndNoFinalNewline", "a,b\r\n1,2", {"1:a|b", "2:1|2"}},
    {"EmptyFields", ",\n,x,", {"1:|", "2:|x|"}},
    {"QuotedCommaAndQuote", "\"a,\"\"b\"\"\",c\n", {"1:a,\"b\"|c"}},
    {"QuotedLineBreakKeepsLineNumbers", "\"one\ntwo\",x\nnext\n", {"1:one\ntwo|x", "3:next"}},
    {"EmptyLinesAreSkipped", "a\n\n\nb\n", {"1:a", "4:b"}},
    {"CarriageReturnInsideAField", "a\rb\n", {"1:a\rb"}},
};

INSTANTIATE_TEST_SUITE_P(Csv, CsvReaderTest, ::testing::ValuesIn(csvCases), CaseName{});

TEST(CsvReader, MalformedQuotingIsRefusedWithItsLine) {
    // The quote is never closed, so the field runs across the line break to the end of the input.
    EXPECT_THROW(host::readCsv("a\n\"open,\nb\n", "in.csv"), host::ToolError);
    EXPECT_THROW(host::readCsv("a\"b\n", "in.csv"), host::ToolError);
    // Caught by hand because EXPECT_THROW would check the type but not the text, which must name
    // the file and the line.
    try {
        host::readCsv("ok\n\"x\"y\n", "in.csv");
        FAIL();
    } catch (const host::ToolError& error) {
        EXPECT_STREQ(error.what(), "in.csv line 2: text after a closing quote");
    }
}

TEST(NamePattern, ExpandsWidthZerosAndPercent) {
    EXPECT_EQ(host::NamePattern("label-%05d.png").expand(42), "label-00042.png");
    EXPECT_EQ(host::NamePattern("%d.pbm").expand(7), "7.pbm");
    EXPECT_EQ(host::NamePattern("[%3d]%%.svg").expand(7), "[  7]%.svg");
    // The width is a minimum: 12345 keeps all five digits under %02d.
    EXPECT_EQ(host::NamePattern("%02d.png").expand(12345), "12345.png");
    // Refused on construction, before any number is expanded: no number, a wrong conversion, two
    // numbers, a path separator, an unfinished conversion and a flag other than zero.
    for (const char* bad : {"x.png", "%s.png", "%d%d.png", "a/%d.png", "%", "%5", "%-3d.png"}) {
        EXPECT_THROW(host::NamePattern{bad}, host::ToolError) << bad;
    }
}

TEST(BatchInput, LinesGetNumbersNamesAndEscapes) {
    // The doubled backslashes belong to C++: the input holds \x00 as four characters, which become
    // one zero byte. CRLF and LF both end a line, and the last line needs neither.
    const std::vector<host::BatchJob> jobs =
        host::readBatch("A\\x00\r\n\nC\\\\\nbad\\", "in", {}, host::NamePattern("s%d.png"));
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(jobs[0].message, (host::Bytes{'A', 0}));
    // An empty line is a job with an empty message here, whereas the CSV reader skips it.
    EXPECT_EQ(jobs[1].message, host::Bytes{});
    EXPECT_EQ(jobs[2].message, (host::Bytes{'C', '\\'}));
    // A bad escape is recorded in its own job and does not throw, so the jobs before it are still
    // returned.
    EXPECT_THAT(jobs[3].problem, ::testing::HasSubstr("bad escape"));
    EXPECT_EQ(jobs[3].line, 4u);
    EXPECT_EQ(jobs[3].fileName, "s4.png");
}

TEST(BatchInput, CsvJobsCountRecordsAndKeepStartingLines) {
    const std::vector<host::BatchJob> jobs = host::readBatch(
        "id,message\n1,\"a\nb\"\n2,c\n", "in", {true, "message", ""}, host::NamePattern("n%d.png"));
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].line, 2u);
    EXPECT_EQ(jobs[0].number, 1u);
    EXPECT_EQ(jobs[0].message, (host::Bytes{'a', '\n', 'b'}));
    EXPECT_EQ(jobs[1].line, 4u);
    EXPECT_EQ(jobs[1].fileName, "n2.png");
}

} // namespace
} // namespace svx::test
