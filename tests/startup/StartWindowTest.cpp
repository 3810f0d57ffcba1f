// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "startup/StartWindow.h"

#include "Installation.h"

#include <gtest/gtest.h>

namespace swimreg::startup {
namespace {

using platform::Answer;
using platform::Clock;
using platform::Date;
using test::readFile;

// The prompt text follows a drive name, hence the leading space; the test compares it whole.
const std::string floppyText = " にフロッピーを入れてください。\rドライブ変更はキャンセル";

class StartWindowTest : public ::testing::Test {
protected:
    void writeControlFiles(std::string_view tor, std::string_view ten, std::string_view mos)
    {
        inst.writeCtl("dr_tor.ctl", tor);
        inst.writeCtl("dr_ten.ctl", ten);
        inst.writeCtl("dr_mos.ctl", mos);
    }

    test::Installation inst;
    // The fixed date is 1 April 2008, the first day of registration year 2008 in the year test
    // below.
    Clock clock {Date {2008, 4, 1}};
};

TEST_F(StartWindowTest, FirstStartWithoutControlFolderWritesAndReadsTheDefaults)
{
    StartWindow window(inst.wv, clock, inst.dialogs);
    // With no control folder, start shows one error and writes all three default files. It then
    // reads them back, so every folder list shows c:\.
    EXPECT_EQ(window.start(), Outcome::Stay);
    EXPECT_EQ(inst.dialogs.texts(), std::vector<std::string> {"Err No.76です"});
    EXPECT_EQ(readFile(inst.ctl("dr_tor.ctl")), "c:,c:\\\r\n");
    EXPECT_EQ(readFile(inst.ctl("dr_ten.ctl")), "c:\\\r\n");
    EXPECT_EQ(readFile(inst.ctl("dr_mos.ctl")), "c:,c:\\,0,\r\n");
    for (int list = 0; list < 3; ++list)
        EXPECT_EQ(window.folderPath(list), "c:\\");
    EXPECT_EQ(window.patternIndex(), 0);
    EXPECT_EQ(window.fileLabel(), "");
    EXPECT_EQ(window.webList().clubCode(), "19386");
    EXPECT_EQ(window.webList().entries().size(), 2U);
}

// Empty, zero bytes, a field missing: each damaged file gets its first-start content and the
// operator is told which one it was; the others keep what they hold.
TEST_F(StartWindowTest, DamagedControlFilesAreRewrittenLikeMissingOnes)
{
    struct Case {
        const char* file;
        std::string damage;
        const char* written;
    };
    // Each damage is one of these: an empty file, only NUL bytes, or a line missing a field. Each
    // must be replaced by that file's default line.
    const Case cases[] = {
        {"dr_tor.ctl", "", "c:,c:\\\r\n"},
        {"dr_tor.ctl", std::string(16, '\0'), "c:,c:\\\r\n"},
        {"dr_tor.ctl", "c:\r\n", "c:,c:\\\r\n"},
        {"dr_ten.ctl", "", "c:\\\r\n"},
        {"dr_mos.ctl", std::string(80, '\0'), "c:,c:\\,0,\r\n"},
        {"dr_mos.ctl", "c:,c:\\\r\n", "c:,c:\\,0,\r\n"},
    };
    for (const Case& c : cases) {
        test::Installation fresh;
        // The folders named by the valid lines exist, so only the damaged file can be reported.
        for (const char* folder : {"data", "exchange", "entry"})
            fresh.makeFolder('c', folder);
        fresh.writeCtl("dr_tor.ctl", "c:,c:\\data\r\n");
        fresh.writeCtl("dr_ten.ctl", "c:\\exchange\r\n");
        fresh.writeCtl("dr_mos.ctl", "c:,c:\\entry,1,taikai.kek\r\n");
        const std::string kept[] = {readFile(fresh.ctl("dr_tor.ctl")),
            readFile(fresh.ctl("dr_ten.ctl")), readFile(fresh.ctl("dr_mos.ctl"))};
        fresh.writeCtl(c.file, c.damage);
        StartWindow window(fresh.wv, clock, fresh.dialogs);
        EXPECT_EQ(window.start(), Outcome::Stay) << c.file;
        // Exactly one message is shown, and it names the damaged file.
        EXPECT_EQ(fresh.dialogs.texts(),
            std::vector<std::string> {"制御ファイル " + std::string(c.file)
                + " が壊れていたため、初期設定で作り直しました。"});
        EXPECT_EQ(readFile(fresh.ctl(c.file)), c.written) << c.file;
        // n counts every name, including the damaged one, so kept[n] stays aligned with the order
        // dr_tor, dr_ten, dr_mos.
        int n = 0;
        for (const char* name : {"dr_tor.ctl", "dr_ten.ctl", "dr_mos.ctl"}) {
            if (std::string_view(name) != c.file) {
                EXPECT_EQ(readFile(fresh.ctl(name)), kept[n]) << name;
            }
            ++n;
        }
    }
}

// A new user's drives root does not exist: the first start makes it with drive c: and takes the
// first-start path (no control folder), not the one of a drive without a medium.
TEST(StartWindowFirstStart, MissingDrivesRootIsMadeWithDriveC)
{
    test::TempDir dir;
    store::WorkingValues wv {platform::Drives(dir / "new" / "drives")};
    platform::ScriptedDialogs dialogs;
    const Clock clock(Date {2008, 4, 1});
    StartWindow window(wv, clock, dialogs);
    // Error 76 is the first-start case. Error 68, which a drive without a medium gives in the next
    // tests, must not appear.
    EXPECT_EQ(window.start(), Outcome::Stay);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string> {"Err No.76です"});
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new" / "drives" / "c" / "hakuten" / "ctl"));
    EXPECT_EQ(window.folderPath(0), "c:\\");
    EXPECT_EQ(window.drives(), std::vector<std::string> {"c:"});
}

TEST_F(StartWindowTest, CancelOnAStartErrorEndsWithoutWriting)
{
    // The queued Cancel answers the first start error, so start quits before the control folder is
    // created.
    inst.dialogs.queue(Answer::Cancel);
    StartWindow window(inst.wv, clock, inst.dialogs);
    EXPECT_EQ(window.start(), Outcome::Quit);
    EXPECT_FALSE(std::filesystem::exists(inst.ctl("")));
}

// A remembered folder on the floppy drive without a disk: OK tries again, Cancel goes on without
// it.
TEST_F(StartWindowTest, DeviceUnavailableRetriesOnOkAndSkipsOnCancel)
{
    writeControlFiles("a:,a:\\\r\n", "c:\\\r\n", "c:,c:\\,0,\r\n");
    // Four answers cover two rounds of an error plus a floppy prompt. The first three Oks retry,
    // and the Cancel on the second prompt gives up on a:.
    for (auto answer : {Answer::Ok, Answer::Ok, Answer::Ok, Answer::Cancel})
        inst.dialogs.queue(answer);
    StartWindow window(inst.wv, clock, inst.dialogs);
    EXPECT_EQ(window.start(), Outcome::Stay);
    EXPECT_EQ(inst.dialogs.texts(),
        (std::vector<std::string> {"Err No.68です", floppyText, "Err No.68です", floppyText}));
    EXPECT_EQ(window.folderPath(0), "c:\\hakuten\\bin");
    EXPECT_EQ(window.folderPath(1), "c:\\");
}

TEST_F(StartWindowTest, DeviceUnavailableRetryFindsTheInsertedDisk)
{
    // The operator inserts the disk before answering OK.
    struct InsertingDialogs : platform::ScriptedDialogs {
        test::Installation& inst;
        explicit InsertingDialogs(test::Installation& i)
            : inst(i)
        {
        }
        bool askOkCancel(std::string_view text, std::string_view title) override
        {
            if (text.find("フロッピー") != std::string_view::npos)
                inst.makeFolder('a', "2008");
            return ScriptedDialogs::askOkCancel(text, title);
        }
    } dialogs(inst);
    writeControlFiles("c:,c:\\\r\n", "c:\\\r\n", "a:,a:\\2008,1,k.kek\r\n");
    StartWindow window(inst.wv, clock, dialogs);
    EXPECT_EQ(window.start(), Outcome::Stay);
    // Two dialogs, the error and the prompt, show that the first retry succeeded.
    EXPECT_EQ(dialogs.texts().size(), 2U);
    EXPECT_EQ(window.folderPath(2), "a:\\2008");
    EXPECT_EQ(window.patternIndex(), 1);
    EXPECT_EQ(window.fileLabel(), "k.kek");
    // Drive a: is listed once its folder exists, and it sorts before c:.
    EXPECT_EQ(window.drives(), (std::vector<std::string> {"a:", "c:"}));
}

TEST_F(StartWindowTest, RegistrationYearStartsInApril)
{
    writeControlFiles("c:,c:\\\r\n", "c:\\\r\n", "c:,c:\\,0,\r\n");
    struct Case {
        Date today;
        const char* year;
    };
    // The year changes on 1 April, so 15 March 2008 belongs to 2007, while 1 January 2009 still
    // belongs to 2008.
    for (const auto& c : {Case {{2008, 3, 15}, "2007"}, Case {{2008, 4, 1}, "2008"},
             Case {{2008, 12, 31}, "2008"}, Case {{2009, 1, 1}, "2008"}}) {
        const Clock fixed(c.today);
        StartWindow window(inst.wv, fixed, inst.dialogs);
        window.start();
        EXPECT_EQ(window.year(), c.year) << c.today.text();
    }
}

TEST_F(StartWindowTest, RememberedFileNameComesBackEvenWhenTheFileIsGone)
{
    inst.makeFolder('c', "Entry");
    // The file names C:\ENTRY, but only c:\Entry exists. No dialog may appear, and the folder
    // comes back with its on-disk case.
    writeControlFiles("c:,c:\\\r\n", "c:\\\r\n", "c:,C:\\ENTRY,2,gone.tor\r\n");
    StartWindow window(inst.wv, clock, inst.dialogs);
    window.start();
    EXPECT_TRUE(inst.dialogs.texts().empty());
    // Names as they are on disk, whatever the case in the file.
    EXPECT_EQ(window.folderPath(2), "c:\\Entry");
    EXPECT_EQ(window.patternIndex(), 2);
    EXPECT_EQ(window.fileLabel(), "gone.tor");
    // The label keeps gone.tor, but the file list is empty because no such file is in the folder.
    EXPECT_TRUE(window.files().empty());
}

TEST_F(StartWindowTest, FileListFollowsFolderAndPattern)
{
    writeControlFiles("c:,c:\\\r\n", "c:\\\r\n", "c:,c:\\,0,\r\n");
    const auto entry = inst.makeFolder('c', "entry");
    inst.makeFolder('c', "entry/Sub");
    // Pattern 0 matches ".mos" in any case. ".hidden.mos" (leading dot), "x.most" and "c.tor" are
    // excluded, and "A.MOS" sorts before "b.mos" by byte value.
    for (const char* name : {"b.mos", "A.MOS", "c.tor", ".hidden.mos", "x.most"})
        test::writeFile(entry / name, "");
    StartWindow window(inst.wv, clock, inst.dialogs);
    window.start();
    window.folderChosen(2, "c:\\entry\\");
    EXPECT_EQ(window.files(), (std::vector<std::string> {"A.MOS", "b.mos"}));
    EXPECT_EQ(window.subfolders(2), std::vector<std::string> {"Sub"});
    window.fileChosen("b.mos");
    // Changing the pattern clears the chosen file name and relists the folder, so only c.tor
    // matches pattern 2.
    window.patternChosen(2);
    EXPECT_EQ(window.fileLabel(), "");
    EXPECT_EQ(window.files(), std::vector<std::string> {"c.tor"});
    // Choosing a drive resets that list's folder to the drive root.
    window.driveChosen(2, 'c');
    EXPECT_EQ(window.folderPath(2), "c:\\");
}

TEST_F(StartWindowTest, GoSavesTheFoldersAndOpensTheMainWindowOnlyWithAFile)
{
    writeControlFiles("c:,c:\\\r\n", "c:\\\r\n", "c:,c:\\,0,\r\n");
    inst.makeFolder('c', "data");
    inst.makeFolder('c', "exchange");
    inst.makeFolder('c', "entry");
    StartWindow window(inst.wv, clock, inst.dialogs);
    window.start();
    window.folderChosen(0, "c:\\data");
    window.folderChosen(1, "c:\\exchange");
    window.folderChosen(2, "c:\\entry");
    window.patternChosen(1);

    // Without a file, go saves the registration and transfer folders but leaves dr_mos.ctl at its
    // old content. It then stays, with a hint instead of a dialog.
    EXPECT_EQ(window.go(), Outcome::Stay);
    EXPECT_EQ(readFile(inst.ctl("dr_tor.ctl")), "c:,c:\\data\r\n");
    EXPECT_EQ(readFile(inst.ctl("dr_ten.ctl")), "c:\\exchange\r\n");
    EXPECT_EQ(readFile(inst.ctl("dr_mos.ctl")), "c:,c:\\,0,\r\n");
    // The window says why, without a message box.
    EXPECT_EQ(window.hint(), StartWindow::noFileHint);
    EXPECT_TRUE(inst.dialogs.shown().empty());

    window.fileChosen("taikai.kek");
    EXPECT_EQ(window.hint(), "");
    // Once a file is chosen, go also writes the entry folder, pattern 1 and the file name, and
    // opens the main window.
    EXPECT_EQ(window.go(), Outcome::OpenMainWindow);
    EXPECT_EQ(readFile(inst.ctl("dr_mos.ctl")), "c:,c:\\entry,1,taikai.kek\r\n");
}

} // namespace
} // namespace swimreg::startup
