// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/ControlFile.h"

#include "platform/Error.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace swimreg::platform {
namespace {

using test::hexBytes;

// Takes the bytes by value and moves them into the reader, then collects fields until atEnd, so an
// empty field that is only reachable after atEnd is never collected.
std::vector<std::string> allFields(std::string bytes)
{
    ControlFileReader in(std::move(bytes));
    std::vector<std::string> fields;
    while (!in.atEnd())
        fields.push_back(in.next());
    return fields;
}

// One file's raw bytes and the fields expected from it, in order.
struct FieldCase {
    std::string bytes;
    std::vector<std::string> fields;
};

class ControlFileFieldsTest : public ::testing::TestWithParam<FieldCase> { };

TEST_P(ControlFileFieldsTest, SplitsAtCommasAndLineEnds)
{
    EXPECT_EQ(allFields(GetParam().bytes), GetParam().fields);
}

// Blanks around a field are trimmed, empty lines give no field, a quoted comma stays inside its
// field, empty input gives none, and CP932 fields come back as UTF-8 without splitting at a trail
// byte.
INSTANTIATE_TEST_SUITE_P(Files, ControlFileFieldsTest,
    ::testing::Values(FieldCase {"c:,c:\\data\r\n", {"c:", "c:\\data"}},
        // A comma at the end of a line is one delimiter with the line end.
        FieldCase {"19386,7350735073,\r\nhttp://a/,1,0\r\n",
            {"19386", "7350735073", "http://a/", "1", "0"}},
        FieldCase {" 2 , 1 \r\n", {"2", "1"}}, FieldCase {"a\n\nb\n\r\n", {"a", "b"}},
        FieldCase {"\"x,y\",z", {"x,y", "z"}}, FieldCase {"", {}},
        // CP932: 北海道 and 表, whose trail byte is a backslash.
        FieldCase {hexBytes("96 6B 8A 43 93 B9 2C 95 5C 0D 0A"), {"北海道", "表"}}));

TEST(ControlFileTest, TrailingCommaGivesOneEmptyFieldThenEndOfInput)
{
    // The input ends with a comma before its line end: fields c:, c:\, 0 and then the trailing
    // comma.
    ControlFileReader in("c:,c:\\,0,\r\n", "dr_mos.ctl");
    EXPECT_EQ(in.next(), "c:");
    EXPECT_EQ(in.next(), "c:\\");
    EXPECT_EQ(in.nextNumber(), 0);
    // atEnd is already true, yet one more next still returns an empty field; only the read after
    // that throws, with number 62.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.next(), "");
    try {
        in.next();
        FAIL() << "read past the end";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 62);
    }
}

TEST(ControlFileTest, WritesCp932LinesWithCrLfReplacingTheOldFile)
{
    test::TempDir dir;
    test::writeFile(dir / "list.dat", "a much longer old content\r\n");
    // The longer old content must not survive past the new bytes: the file holds exactly the two
    // CP932 lines, each ended by CR LF.
    writeTextFile(dir / "list.dat", {"北海道", "a,b"});
    EXPECT_EQ(test::toHex(test::readFile(dir / "list.dat")),
        test::toHex(hexBytes("96 6B 8A 43 93 B9 0D 0A") + "a,b\r\n"));

    // Returns the number of the Error thrown, or 0 when the action does not throw; any other
    // exception passes through.
    auto errorOf = [](auto&& action) {
        try {
            action();
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    };
    // A missing folder gives 76 both when writing and when opening, while a missing file in an
    // existing folder gives 53.
    EXPECT_EQ(errorOf([&] { writeTextFile(dir / "none" / "x.ctl", {"x"}); }), 76);
    EXPECT_EQ(errorOf([&] { ControlFileReader::open(dir / "none" / "x.ctl"); }), 76);
    EXPECT_EQ(errorOf([&] { ControlFileReader::open(dir / "x.ctl"); }), 53);
}

// Entries of a folder, hidden ones (a temporary file left behind) included.
long filesIn(const std::filesystem::path& folder)
{
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

TEST(ControlFileTest, WholeTextFileReplacesTheOldFileOnlyWhenCommitted)
{
    test::TempDir dir;
    const auto file = dir / "out.csv";
    test::writeFile(file, "old\r\n");
    {
        // Destroyed without commit, which must leave the old content and no temporary file.
        WholeTextFile out(file);
        out.writeLine("北海道");
        // Not committed: an error ended the work.
    }
    EXPECT_EQ(test::readFile(file), "old\r\n");
    EXPECT_EQ(filesIn(dir.path()), 1);

    WholeTextFile out(file);
    out.writeLine("北海道");
    out.writeLine("a,b");
    // The lines written so far do not reach the file before commit.
    EXPECT_EQ(test::readFile(file), "old\r\n");
    out.commit();
    EXPECT_EQ(test::toHex(test::readFile(file)),
        test::toHex(hexBytes("96 6B 8A 43 93 B9 0D 0A") + "a,b\r\n"));
    // After commit the folder still holds one entry, so the temporary was renamed into place.
    EXPECT_EQ(filesIn(dir.path()), 1);
}

} // namespace
} // namespace swimreg::platform
