// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "register/MainWindow.h"

#include "SmallInstallation.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "startup/StartWindow.h"

#include <gtest/gtest.h>

namespace swimreg::reg {
namespace {

namespace fs = std::filesystem;
using platform::text::fit;
using test::writeFile;

// Each test gets a fresh installation with the standard data, scripted dialogs and a window with a
// fixed clock. Members are built in declaration order, so `inst.drives` exists before `wv` is
// built from it, and `wv` exists before the window receives it.
class MainWindowTest : public ::testing::Test {
protected:
    // This runs after all members are built but before any test calls `open`, so the window always
    // reads the standard files.
    MainWindowTest() { inst.writeStandard(); }

    const MainView& view() const { return window.view(); }
    // Trims `txtNamae` so the name compares without its padding.
    std::string shownName() const { return platform::text::trim(view().competitor.txtNamae); }

    test::SmallInstallation inst;
    store::WorkingValues wv {inst.drives};
    platform::ScriptedDialogs dialogs;
    MainWindow window {wv, dialogs, platform::Clock(platform::Date {2008, 7, 1})};
};

// The counter reads "current slot / register count (index position / index count)". Here slot 3 is
// the last of 3 competitors, and it sits at position 2 of the 3 kana entries.
TEST_F(MainWindowTest, OpenShowsTheLastMaleCompetitorOfTheFirstPrefecture)
{
    window.open("Ver 3.10");
    EXPECT_EQ(view().lblVersion, "Ver 3.10");
    EXPECT_EQ(view().tabKen.captions, (std::vector<std::string> {"13", "14"}));
    EXPECT_TRUE(view().tabKen.enabled);
    EXPECT_EQ(view().tabKenSelected, 0);
    EXPECT_EQ(view().tabKenTextColour, kMaleTabColour);
    EXPECT_EQ(view().tabSuiroSelected, 0);
    EXPECT_EQ(wv.sortOrder, 1);
    EXPECT_EQ(view().lblToro, "c:\\data\\ken13\\otoko\\");
    EXPECT_EQ(view().lblMosi, "c:\\entry\\taikai.mos");
    EXPECT_EQ(view().lblTenso, "c:\\ten\\");
    EXPECT_EQ(shownName(), "鈴木一郎");
    // Kana order: ｻﾄｳ, ｽｽﾞｷ, ﾔﾏﾀﾞ.
    EXPECT_EQ(view().lblKensu, " 3 / 3( 2 / 3)");
    EXPECT_TRUE(view().registerOpen);
    EXPECT_EQ(view().competitor.lblShozoku[0], fit("東京ＳＣ", 12));
    // A normal open shows no dialog.
    EXPECT_TRUE(dialogs.shown().empty());
}

// With an empty managed set, the strip still lists captions but is disabled, no register is
// opened, and the preset `prefCode` is kept.
TEST_F(MainWindowTest, NoManagedPrefectureGivesADisabledStripAndNoRegister)
{
    inst.setManaged({});
    wv.prefCode = "34";
    window.open("");
    EXPECT_FALSE(view().tabKen.enabled);
    EXPECT_EQ(view().tabKen.captions.size(), 80u);
    EXPECT_FALSE(view().registerOpen);
    EXPECT_EQ(wv.prefCode, "34");
    // Opening does not create a data folder for an unmanaged code.
    EXPECT_FALSE(fs::exists(inst.data("ken34")));
    EXPECT_EQ(view().lblKensu, " 0 / 0( 0 / 0)");
    EXPECT_EQ(view().competitor.txtBango, fit("", 7));
    // The strip is disabled: its events change nothing, and there is nothing to search.
    window.prefectureTabDoubleClicked();
    EXPECT_EQ(wv.sexFolder, "otoko");
    // `searchRequested` answers false while no register is open.
    EXPECT_FALSE(window.searchRequested(0));
}

// A click changes the prefecture and keeps the sex, while a double-click toggles the sex within
// the prefecture. So the third step, tab 0 clicked while on the female register, stays female.
TEST_F(MainWindowTest, PrefectureAndSexSwitchesLandOnTheLastCompetitorOfThatRegister)
{
    window.open("");
    const struct {
        const char* event;
        int tab;
        std::string name, toro;
        std::uint32_t colour;
    } steps[] = {
        {"click", 1, "伊藤健", "c:\\data\\ken14\\otoko\\", kMaleTabColour},
        {"double", 1, "渡辺愛", "c:\\data\\ken14\\onna\\", kFemaleTabColour},
        {"click", 0, "高橋桜", "c:\\data\\ken13\\onna\\", kFemaleTabColour},
        {"double", 0, "鈴木一郎", "c:\\data\\ken13\\otoko\\", kMaleTabColour},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.event) + " " + std::to_string(s.tab));
        if (std::string_view(s.event) == "click")
            window.prefectureTabClicked(s.tab);
        else
            window.prefectureTabDoubleClicked();
        EXPECT_EQ(shownName(), s.name);
        EXPECT_EQ(view().lblToro, s.toro);
        EXPECT_EQ(view().tabKenTextColour, s.colour);
        EXPECT_EQ(wv.currentNumber, wv.registerCount);
        // A non-zero position means the competitor landed on was found in the current index.
        EXPECT_NE(wv.indexPosition, 0);
    }
}

TEST_F(MainWindowTest, CourseTabSwitchesOnlyTheGrid)
{
    window.open("");
    window.prefectureTabDoubleClicked();
    // Each switch lands on the last competitor, so `currentNumber` is set only after both
    // double-clicks.
    window.prefectureTabDoubleClicked(); // back to the male register, still on 鈴木
    wv.currentNumber = 1; // 山田, as a search would choose him
    window.searchClosed();
    // This copies the display, because `view()` is a reference that the next event overwrites.
    const CompetitorDisplay longCourse = view().competitor;
    EXPECT_EQ(longCourse.txtKiroku[2], " 1:02.34");

    // Tab and course are inverted: tab 0 gives course 1, tab 1 gives course 0 (see below). Only
    // the record grid changes; name, affiliation and slot stay.
    window.courseTabClicked(0);
    EXPECT_EQ(wv.course, 1);
    EXPECT_EQ(view().tabSuiroSelected, 1);
    const CompetitorDisplay shortCourse = view().competitor;
    EXPECT_EQ(shortCourse.txtKiroku[2], "   59.99");
    EXPECT_EQ(shortCourse.txtBasho[2], fit("辰巳", 12));
    EXPECT_EQ(shortCourse.txtNamae, longCourse.txtNamae);
    EXPECT_EQ(shortCourse.txtShozoku, longCourse.txtShozoku);
    EXPECT_EQ(wv.currentNumber, 1);

    window.courseTabClicked(1);
    EXPECT_EQ(wv.course, 0);
    EXPECT_EQ(view().competitor.txtKiroku[2], " 1:02.34");
}

// A label click makes the label number the sort order, marks its key fields and looks the shown
// competitor up again in that index. Only the position in parentheses moves. Label 3's index holds
// four entries for a register of three.
TEST_F(MainWindowTest, SortOrderClickMarksTheKeyFieldsAndMovesThePosition)
{
    window.open("");
    const struct {
        int label;
        KeyFields keys;
        std::string kensu;
    } cases[] = {
        {0, {.txtBango = true}, " 3 / 3( 3 / 3)"}, // 1312001, 1312002, 1399100
        {2, {.txtSeinen = true}, " 3 / 3( 1 / 3)"}, // 19990101 first
        {3, {.txtSeinen = true, .txtSei = true, .txtShozoku0 = true}, " 3 / 3( 1 / 4)"},
        {1, {.txtKanamei = true}, " 3 / 3( 2 / 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        window.sortLabelClicked(c.label);
        EXPECT_EQ(wv.sortOrder, c.label);
        EXPECT_EQ(view().keyFields, c.keys);
        EXPECT_EQ(view().lblKensu, c.kensu);
        EXPECT_EQ(shownName(), "鈴木一郎");
    }
    // The captions of the other affiliations are no sort keys.
    for (int label = 4; label < 8; ++label) {
        window.sortLabelClicked(label);
        EXPECT_EQ(wv.sortOrder, 1);
        EXPECT_EQ(view().keyFields, (KeyFields {.txtKanamei = true}));
    }
}

// `searchRequested(label)` fails for 3 and succeeds for 2 and 0. The search key takes the place of
// `txtSeinen`, while `txtSei` and `txtShozoku0` from the sort order stay marked.
TEST_F(MainWindowTest, SearchHandOver)
{
    window.open("");
    window.sortLabelClicked(3);
    // Double-click: the three searchable keys only; the key of the search is marked.
    EXPECT_FALSE(window.searchRequested(3));
    ASSERT_TRUE(window.searchRequested(2));
    EXPECT_EQ(
        view().keyFields, (KeyFields {.txtSeinen = true, .txtSei = true, .txtShozoku0 = true}));
    ASSERT_TRUE(window.searchRequested(0));
    EXPECT_EQ(
        view().keyFields, (KeyFields {.txtBango = true, .txtSei = true, .txtShozoku0 = true}));

    // A number outside 1..count becomes 1.
    for (const std::int32_t chosen : {2, 0, 4, -7}) {
        wv.currentNumber = chosen;
        window.searchClosed();
        const std::int32_t shown = chosen == 2 ? 2 : 1;
        EXPECT_EQ(wv.currentNumber, shown) << chosen;
        // The first six characters are the slot and count part, e.g. " 1 / 3".
        EXPECT_EQ(view().lblKensu.substr(0, 6), " " + std::to_string(shown) + " / 3") << chosen;
    }
}

// Without its `kozin.dat`, the female register of tab 1 has count 0. `searchClosed` then sets the
// number to 0 rather than 1 and shows the empty record, whose photo number is "99999".
TEST_F(MainWindowTest, SearchClosedOnAnEmptyRegisterShowsTheEmptyCompetitor)
{
    fs::remove(inst.data("ken14\\onna\\kozin.dat"));
    window.open("");
    window.prefectureTabClicked(1);
    window.prefectureTabDoubleClicked();
    EXPECT_EQ(wv.registerCount, 0);
    wv.currentNumber = 1;
    window.searchClosed();
    EXPECT_EQ(wv.currentNumber, 0);
    EXPECT_EQ(view().competitor.txtImgNo, "99999");
}

// `inst.add` appends to the file only: the indexes keep three entries, and the count in memory is
// raised by hand.
TEST_F(MainWindowTest, IndexRebuildTakesInNewCompetitors)
{
    window.open("");
    inst.add("13", "otoko", test::competitor("1300007", "青木誠", "ｱｵｷ ﾏｺﾄ", 20030303, "1"));
    // The program's count in memory follows the file, as after an import.
    wv.registerCount = 4;
    window.sortLabelClicked(1);
    EXPECT_EQ(view().lblKensu, " 3 / 4( 2 / 3)");
    // After the rebuild, slot 4 (the added one, the last) is shown, and kana order puts it first:
    // " 4 / 4( 1 / 4)".
    window.rebuildIndexes();
    EXPECT_EQ(shownName(), "青木誠");
    EXPECT_EQ(view().lblKensu, " 4 / 4( 1 / 4)");
}

// Every setting is changed first, so `reset` is seen to restore each one.
TEST_F(MainWindowTest, ResetReturnsToTheFirstPrefectureMaleLongCourseKanaOrder)
{
    window.open("");
    window.prefectureTabClicked(1);
    window.prefectureTabDoubleClicked();
    window.courseTabClicked(0);
    window.sortLabelClicked(0);
    window.reset();
    EXPECT_EQ(wv.prefCode, "13");
    EXPECT_EQ(wv.sexFolder, "otoko");
    EXPECT_EQ(view().tabKenSelected, 0);
    EXPECT_EQ(view().tabKenTextColour, kMaleTabColour);
    EXPECT_EQ(wv.course, 0);
    EXPECT_EQ(view().tabSuiroSelected, 0);
    EXPECT_EQ(wv.sortOrder, 1);
    EXPECT_EQ(shownName(), "鈴木一郎");
    // The position is that of the kana index of this register.
    EXPECT_EQ(view().lblKensu, " 3 / 3( 2 / 3)");
}

// The work copies are written before `open`, so `close` is seen to delete them whether or not
// `open` made them. `pass.dat` is written too, to show that `close` leaves it.
TEST_F(MainWindowTest, CloseDeletesTheWorkCopiesAndSkipsMissingOnes)
{
    for (const char* name : {"KOZIN.DAT", "indexb.dat", "kanriken.ctl", "torlist.dat", "pass.dat"})
        writeFile(inst.temp(name), "x");
    window.open("");
    window.close();
    EXPECT_FALSE(wv.registerFile.isOpen());
    EXPECT_FALSE(wv.indexFile.isOpen());
    for (const char* name : {"KOZIN.DAT", "indexb.dat", "kanriken.ctl", "torlist.dat"})
        EXPECT_FALSE(fs::exists(inst.temp(name))) << name;
    // Not a copy of this window.
    EXPECT_TRUE(fs::exists(inst.temp("pass.dat")));
    // The data themselves stay.
    EXPECT_TRUE(fs::exists(inst.data("ken13\\otoko\\kozin.dat")));
}

// The competitor shown here gets the installation's `ctl\dsc9999.jpg`; unchecking empties the
// path.
TEST_F(MainWindowTest, PhotoFollowsTheCheckBox)
{
    window.open("");
    window.photoToggled(true);
    EXPECT_EQ(view().photo, (inst.dir / "c" / "hakuten" / "ctl" / "dsc9999.jpg").string());
    window.photoToggled(false);
    EXPECT_EQ(view().photo, "");
}

// Without `kanriken.ctl`, `open` throws; the `FAIL` after it catches an `open` that returns
// normally.
TEST_F(MainWindowTest, OpenFailureIsAnErrorAndLeavesNoRegisterOpen)
{
    fs::remove(inst.data("kanriken.ctl"));
    try {
        window.open("");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 53);
        // The failure text starts with the error number on its own line.
        EXPECT_EQ(failureText(e).substr(0, 10), "Err No.53\n");
    }
    EXPECT_FALSE(view().registerOpen);
}

// `supplierAddress` keeps the base's scheme, host and port and replaces its whole path with the
// second argument. The base path is dropped, not joined, and a trailing slash on the base gives no
// doubled slash.
TEST(MainWindowTextsTest, SupplierAddressAndFailureTexts)
{
    EXPECT_EQ(supplierAddress("http://127.0.0.1:8080/swim/2008/ken19/", "/swim/ctl/ken.ctl"),
        "http://127.0.0.1:8080/swim/ctl/ken.ctl");
    EXPECT_EQ(supplierAddress("https://www.example.com/", "/swim/ctl/dsc9999.jpg"),
        "https://www.example.com/swim/ctl/dsc9999.jpg");
    const platform::DownloadError download("http://h/x.dat", 404, "HTTP 404");
    EXPECT_EQ(failureText(download), startup::downloadFailedText(download));
}

} // namespace
} // namespace swimreg::reg
