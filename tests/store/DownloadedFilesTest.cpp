// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/DownloadedFiles.h"

#include "store/Records.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace swimreg::store {
namespace {

// `records` records of `length` bytes, the count in the header's first bytes.
std::string counted(std::size_t length, std::size_t records, std::int32_t count, bool count16)
{
    std::string bytes = count16 ? countHeader16(length, static_cast<std::int16_t>(count))
                                : countHeader32(length, count);
    bytes.resize(length * records, ' ');
    return bytes;
}

const std::string htmlPage = "<!DOCTYPE html>\n<html><head><title>404</title></head>"
                             "<body>The page you asked for is not here.</body></html>\n";

TEST(DownloadedFilesTest, OnlyPlausibleDataFilesPass)
{
    const struct {
        std::string name;
        std::string bytes;
        bool plausible;
    } cases[] = {
        // Registers: competitor k is record k + 10.
        {"kozin.dat", counted(1024, 13, 3, false), true},
        {"kozin.dat", counted(1024, 1, 0, false), true},
        {"kozin.dat", "", true}, // a register nobody wrote to yet
        {"kozin.dat", counted(1024, 12, 3, false), false}, // one competitor short
        {"kozin.dat", counted(1024, 13, 3, false).substr(0, 1024 * 12 + 500), false}, // cut
        {"kozin.dat", counted(1024, 13, -1, false), false},
        {"kozin.dat", htmlPage, false}, // "<!DO" reads as 1,329,865,020 competitors
        {"KOZIN.DAT", htmlPage + std::string(1024 - htmlPage.size(), ' '), false},
        // Team files: a 16-bit count, slot k is record k + 10.
        {"dantai.dat", counted(384, 12, 2, true), true},
        {"dantai.dat", counted(384, 12, 3, true), false},
        {"dantai.dat", counted(384, 12, -32768, true), false},
        // Venues: venue k is record k + 1.
        {"basho.dat", counted(17, 4, 3, false), true},
        {"basho.dat", counted(17, 4, 4, false), false},
        {"basho.dat", counted(17, 4, 3, false) + "x", false},
        // Indexes: entry i is record i + 1, each of its own length.
        {"indexb.dat", counted(11, 4, 3, false), true},
        {"indexk.dat", counted(20, 4, 3, false), true},
        {"indext.dat", counted(13, 4, 3, false), true},
        {"indexq.dat", counted(18, 4, 3, false), true},
        {"indexn.dat", counted(20, 4, 3, false), true},
        {"indexk.dat", counted(11, 4, 3, false), false}, // 44 bytes are not whole entries
        {"indexb.dat", counted(11, 4, 4, false), false},
        // Managed flags: 80 digits, at most followed by a line end.
        {"kanriken.ctl", std::string(80, '0'), true},
        {"kanriken.ctl", std::string(12, '0') + "1" + std::string(67, '0') + "\r\n", true},
        {"kanriken.ctl", std::string(79, '0'), false},
        {"kanriken.ctl", std::string(81, '0'), false},
        {"kanriken.ctl", std::string(40, '0') + std::string(40, '\0'), false},
        {"kanriken.ctl", "", false},
        {"kanriken.ctl", htmlPage.substr(0, 80), false},
        {"kanriken.ctl", htmlPage, false},
        // Files without a layout to check.
        {"ken.ctl", htmlPage, true},
        {"dsc9999.jpg", htmlPage, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + ", " + std::to_string(c.bytes.size()) + " bytes");
        test::TempDir dir;
        test::writeFile(dir / "received", c.bytes);
        const std::string problem = implausibleDataFile(c.name, dir / "received");
        if (c.plausible) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.name), std::string::npos) << problem;
        }
    }
}

} // namespace
} // namespace swimreg::store
