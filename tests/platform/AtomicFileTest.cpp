// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/AtomicFile.h"

#include "platform/ControlFile.h"
#include "platform/Error.h"
#include "support/ExpectError.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace swimreg::platform {
namespace {

namespace fs = std::filesystem;

// Counts every entry of the folder, dot files included, so a temporary file left behind by a
// failed write raises the count above 1.
long entriesIn(const fs::path& folder)
{
    return std::distance(fs::directory_iterator(folder), {});
}

TEST(AtomicFileTest, AFullDiskLeavesTheOldFileAndNoPartOfTheNew)
{
    test::TempDir dir;
    const fs::path file = dir / "dr_tor.ctl";
    // The old content that both failed writes below must leave byte for byte.
    test::writeFile(file, "c:,c:\\swim\\data\r\n");
    {
        // Room for 8 KB, as on a nearly full disk.
        const test::FullDisk disk(8192);
        // 20000 bytes cannot fit in the 8192 bytes of room, so the write must fail with DiskFull.
        test::expectError(static_cast<int>(ErrorNumber::DiskFull),
            [&] { writeFileAtomically(file, std::string(20000, 'x')); });
        // 2000 lines of 10 characters plus CR LF make 24000 bytes; the failure may come from a
        // writeLine or from commit, and either way the old file must stay.
        test::expectError(static_cast<int>(ErrorNumber::DiskFull), [&] {
            WholeTextFile text(file);
            for (int i = 0; i < 2000; ++i)
                text.writeLine("0123456789");
            text.commit();
        });
    }
    // Checked after the FullDisk scope ends: the old content is intact and it is the only entry,
    // so no temporary survived either failure.
    EXPECT_EQ(test::readFile(file), "c:,c:\\swim\\data\r\n");
    EXPECT_EQ(entriesIn(dir.path()), 1);

    // A normal write then succeeds and still leaves one entry, showing that the failed attempts
    // left nothing in the way.
    writeTextFile(file, {"c:,c:\\data"});
    EXPECT_EQ(test::readFile(file), "c:,c:\\data\r\n");
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

TEST(AtomicFileTest, TheNewFileIsCreatedAsAnyOtherAndErrorsNameIt)
{
    test::TempDir dir;
    // With mask 022, read and write for all becomes 0644; the old mask is restored right after the
    // check.
    const mode_t mask = ::umask(022);
    writeFileAtomically(dir / "a.csv", "1,2\r\n");
    struct stat st { };
    ASSERT_EQ(::stat((dir / "a.csv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ::umask(mask);

    try {
        // The error must carry the full target path as its context, not the name of any temporary
        // file.
        writeFileAtomically(dir / "none" / "a.csv", "x");
        ADD_FAILURE() << "written into a missing folder";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), static_cast<int>(ErrorNumber::PathNotFound));
        EXPECT_EQ(e.context(), (dir / "none" / "a.csv").string());
    }
    // Not committed: nothing in the file's place.
    {
        // Destroyed without commit: neither b.csv nor a temporary remains, and the single entry
        // counted is a.csv.
        AtomicFile dropped(dir / "b.csv");
        dropped.write("half");
    }
    EXPECT_FALSE(fs::exists(dir / "b.csv"));
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

} // namespace
} // namespace swimreg::platform
