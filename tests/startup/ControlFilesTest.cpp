// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "startup/ControlFiles.h"

#include "Installation.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace swimreg::startup {
namespace {

using test::hexBytes;
using test::readFile;
using test::toHex;

// Each file as another installation wrote it; reading and writing it again keeps every byte.
TEST(ControlFilesTest, ReadAndWrittenAgainByteForByte)
{
    test::Installation inst;
    const ControlFiles files(inst.drives);
    // "c:\データ" and "d:\申込\2008": CP932 folder names.
    const std::string tor = "c:,c:\\" + hexBytes("83 66 81 5B 83 5E") + "\r\n";
    const std::string ten = "e:\\exchange\\\r\n";
    const std::string mos = "d:,d:\\" + hexBytes("90 5C 8D 9E") + "\\2008,2,taikai.tor\r\n";
    inst.writeCtl("dr_tor.ctl", tor);
    inst.writeCtl("dr_ten.ctl", ten);
    inst.writeCtl("dr_mos.ctl", mos);

    // The folder bytes are CP932 on disk but come back as UTF-8 text, so writing them back must
    // convert again to reproduce the same bytes.
    const auto registration = files.readRegistrationFolder();
    EXPECT_EQ(registration.drive, "c:");
    EXPECT_EQ(registration.folder, "c:\\データ");
    const auto entry = files.readEntrySettings();
    EXPECT_EQ(entry.folder, "d:\\申込\\2008");
    EXPECT_EQ(entry.patternIndex, 2);
    EXPECT_EQ(entry.fileName, "taikai.tor");

    // Every value is written back exactly as it was read. The hex comparison shows which byte
    // differs if the conversion is not reversible.
    files.writeRegistrationFolder(registration.folder);
    files.writeTransferFolder(files.readTransferFolder());
    files.writeEntrySettings(entry.folder, static_cast<int>(entry.patternIndex), entry.fileName);
    EXPECT_EQ(toHex(readFile(inst.ctl("dr_tor.ctl"))), toHex(tor));
    EXPECT_EQ(toHex(readFile(inst.ctl("dr_ten.ctl"))), toHex(ten));
    EXPECT_EQ(toHex(readFile(inst.ctl("dr_mos.ctl"))), toHex(mos));
}

TEST(ControlFilesTest, DefaultsAndTheirEmptyFileName)
{
    test::Installation inst;
    const ControlFiles files(inst.drives);
    // The control folder is created first; with no folder, writing fails, as the next test shows
    // for the transfer file.
    files.createFolder();
    files.writeDefaults();
    EXPECT_EQ(readFile(inst.ctl("dr_tor.ctl")), "c:,c:\\\r\n");
    EXPECT_EQ(readFile(inst.ctl("dr_ten.ctl")), "c:\\\r\n");
    // The default entry line ends with an empty fourth field after the trailing comma, which reads
    // back as an empty file name.
    EXPECT_EQ(readFile(inst.ctl("dr_mos.ctl")), "c:,c:\\,0,\r\n");
    const auto entry = files.readEntrySettings();
    EXPECT_EQ(entry.folder, "c:\\");
    EXPECT_EQ(entry.patternIndex, 0);
    EXPECT_EQ(entry.fileName, "");
}

TEST(ControlFilesTest, MissingFolderFileAndFieldAreTheirErrors)
{
    test::Installation inst;
    const ControlFiles files(inst.drives);
    // The lambda returns 0 when nothing is thrown, so an unexpected success shows up as 0 instead
    // of an error number.
    auto errorOf = [](auto&& read) {
        try {
            read();
        } catch (const platform::Error& e) {
            return e.number();
        }
        return 0;
    };
    // With no control folder, reading and writing give the same number. Once the folder exists, a
    // missing file gives 53, and a registration line lacking its folder field gives 62.
    EXPECT_EQ(errorOf([&] { files.readTransferFolder(); }), 76);
    EXPECT_EQ(errorOf([&] { files.writeTransferFolder("c:\\"); }), 76);
    files.createFolder();
    EXPECT_EQ(errorOf([&] { files.readTransferFolder(); }), 53);
    inst.writeCtl("dr_tor.ctl", "c:\r\n");
    EXPECT_EQ(errorOf([&] { files.readRegistrationFolder(); }), 62);
}

} // namespace
} // namespace swimreg::startup
