// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "register/FieldEntry.h"

#include "SmallInstallation.h"
#include "platform/Cp932.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "register/MainWindow.h"

#include <gtest/gtest.h>

namespace swimreg::reg {
namespace {

namespace f = store::competitor;
using platform::text::fit;
using test::readFile;
using test::toHex;

// Returns the four bytes putInt32 stores for v, as a 32-bit field of the record holds them.
std::string le32(std::int32_t v)
{
    std::string s(4, '\0');
    store::bytes::putInt32(s, 0, v);
    return s;
}

// Returns the two bytes of a 16-bit field.
std::string le16(std::int16_t v)
{
    std::string s(2, '\0');
    store::bytes::putInt16(s, 0, v);
    return s;
}

// Returns text as the record stores it: encoded to CP932 and fitted to the field width in bytes.
std::string cp932(std::string_view text, std::size_t width)
{
    return platform::cp932::encodeField(text, width);
}

// Returns the byte offset of one grid cell; each grid keeps a 4-byte value per course and event
// slot.
std::size_t gridOffset(std::size_t base, int course, int row)
{
    return base + f::eventSlot(course, row) * 4;
}

// The main window on the standard installation, showing 鈴木一郎 (slot 3 of the male register
// of 13) in the long course.
class FieldEntryTest : public ::testing::Test {
protected:
    FieldEntryTest()
    {
        // The installation files must exist before open reads them.
        inst.writeStandard();
        window.open("");
    }

    // Competitor k as it stands in kozin.dat.
    std::string slotBytes(std::int32_t k) const
    {
        // The file is read again on every call. When the file ends exactly where slot k begins,
        // the substring is empty, which the box-leaving test uses to see whether the slot was
        // written.
        const std::string file = readFile(inst.data("ken13\\otoko\\kozin.dat"));
        return file.substr(
            static_cast<std::size_t>(k + f::kFirstRecordOffset - 1) * f::kLength, f::kLength);
    }

    std::int32_t headerCount() const
    {
        // The competitor count is the 32-bit integer at the start of the file.
        return store::bytes::getInt32(readFile(inst.data("ken13\\otoko\\kozin.dat")), 0);
    }

    const MainView& view() const { return window.view(); }

    test::SmallInstallation inst;
    store::WorkingValues wv {inst.drives};
    platform::ScriptedDialogs dialogs;
    // A fixed clock keeps date-dependent values the same on every run.
    MainWindow window {wv, dialogs, platform::Clock(platform::Date {2008, 7, 1})};
};

// Each box's rule: the text in the box when Enter comes (what was typed in front of the value
// shown) and the caret after the typed characters; the bytes the field then holds in kozin.dat
// (nothing else of the record changes) and the box the focus goes to.
TEST_F(FieldEntryTest, EnterRulesStoreTheirFieldBytes)
{
    const std::string tooLarge(MainWindow::tooLarge);
    // Each row traces one rule. With the caret past 0, only the characters before the caret count:
    // 13000771399100 at caret 7 stores 1300077. With the caret at 0, a number box keeps its value,
    // while a telephone box is blanked. Dates round halves to even, so 20010404.5 gives 20010404.
    // A leading zero is lost from an affiliation code. An overflowing number shows tooLarge and
    // keeps the focus.
    const struct {
        const char* what;
        Box box;
        int course;
        std::string text;
        std::size_t caret;
        std::size_t offset;
        std::string bytes; // empty: the record stays as it was
        Box next;
        // The message expected in a dialog; empty means no dialog may appear.
        std::string told = {};
    } cases[] = {
        {"caret prefix, fit", {BoxKind::txtBango}, 0, "13000771399100", 7, f::Bango.offset,
            "1300077", {BoxKind::txtNamae}},
        {"caret prefix cut", {BoxKind::txtBango}, 0, "130007788", 9, f::Bango.offset, "1300077",
            {BoxKind::txtNamae}},
        {"Enter at once on a number keeps it", {BoxKind::txtBango}, 0, "1300077", 0, 0, "",
            {BoxKind::txtNamae}},
        {"whole text wherever the caret is", {BoxKind::txtNamae}, 0, "鈴木一朗", 1, f::Namae.offset,
            cp932("鈴木一朗", 16), {BoxKind::txtKanamei}},
        {"whole text, 10 kanji keep 8", {BoxKind::txtNamae}, 0, "一二三四五六七八九十", 0,
            f::Namae.offset, cp932("一二三四五六七八", 16), {BoxKind::txtKanamei}},
        {"whole text of half-width kana", {BoxKind::txtKanamei}, 0, "ｽｽﾞｷ ｲﾁﾛ", 3,
            f::Kanamei.offset, "\xbd\xbd\xde\xb7\x20\xb2\xc1\xdb        ", {BoxKind::txtSeinen}},
        {"to integer", {BoxKind::txtSeinen}, 0, "200104051999-01-01", 8, f::Seinen, le32(20010405),
            {BoxKind::txtSei}},
        {"to integer, halves to even", {BoxKind::txtSeinen}, 0, "20010404.52001-04-05", 10,
            f::Seinen, le32(20010404), {BoxKind::txtSei}},
        {"Enter at once", {BoxKind::txtSeinen}, 0, "2001-04-04", 0, 0, "", {BoxKind::txtSei}},
        {"sex digit as typed", {BoxKind::txtSei}, 0, "51", 1, f::Sei.offset, "5",
            {BoxKind::txtGakunen}},
        {"sex digit, first of 12", {BoxKind::txtSei}, 0, "125", 2, f::Sei.offset, "1",
            {BoxKind::txtGakunen}},
        {"sex digit of no number", {BoxKind::txtSei}, 0, "x1", 1, f::Sei.offset, "0",
            {BoxKind::txtGakunen}},
        {"16-bit integer", {BoxKind::txtGakunen}, 0, "-2 0", 2, f::Gakunen, le16(-2),
            {BoxKind::txtShozoku, 0}},
        {"16-bit overflow", {BoxKind::txtGakunen}, 0, "32768-2", 5, 0, "", {BoxKind::txtGakunen},
            tooLarge},
        {"affiliation code loses its zero", {BoxKind::txtShozoku, 0}, 0, "01400213001", 6,
            f::shozoku(0).offset, "14002", {BoxKind::txtShozoku, 1}},
        {"affiliation number text", {BoxKind::txtShozoku, 4}, 0, "13 002", 6, f::shozoku(4).offset,
            "13002", {BoxKind::txtZYuu}},
        {"postcode of seven digits", {BoxKind::txtZYuu}, 0, "1234567", 7, f::ZYuu.offset, "1234567",
            {BoxKind::txtZDen}},
        {"postcode typed as shown", {BoxKind::txtZYuu}, 0, "765-4321123-4567", 8, f::ZYuu.offset,
            "7654321", {BoxKind::txtZDen}},
        {"postcode of an old form", {BoxKind::txtKYuu}, 0, "123-45", 6, f::KYuu.offset, "123-45 ",
            {BoxKind::txtKDen}},
        {"postcode Enter at once on a code", {BoxKind::txtKYuu}, 0, "123-45", 0, 0, "",
            {BoxKind::txtKDen}},
        {"telephone Enter at once empties", {BoxKind::txtZDen}, 0, "03-1234-5678", 0,
            f::ZDen.offset, std::string(13, ' '), {BoxKind::txtZZusho1}},
        {"telephone caret prefix", {BoxKind::txtKDen}, 0, "045-111-2222x", 12, f::KDen.offset,
            "045-111-2222 ", {BoxKind::txtKZusho1}},
        {"address whole text", {BoxKind::txtZZusho2}, 0, "港区芝公園４丁目", 0, f::ZZusho2.offset,
            cp932("港区芝公園４丁目", 26), {BoxKind::txtKYuu}},
        {"month", {BoxKind::txtTavoru}, 0, "200804", 6, f::Tavoru, le32(200804),
            {BoxKind::txtIdbi}},
        {"32-bit overflow", {BoxKind::txtIdbi}, 0, "2147483648", 10, 0, "", {BoxKind::txtIdbi},
            tooLarge},
        {"end of the entry chain", {BoxKind::txtIdbi}, 0, "200805", 6, f::Idbi, le32(200805),
            {BoxKind::txtBango}},
        {"processing month is not edited here", {BoxKind::txtShoribi}, 0, "200806", 6, 0, "",
            {BoxKind::txtShoribi}},
        {"photo number is not edited here", {BoxKind::txtImgNo}, 0, "00012", 5, 0, "",
            {BoxKind::txtImgNo}},
        {"time in the short course", {BoxKind::txtKiroku, 5}, 1, "1052", 4,
            gridOffset(f::Kiroku, 1, 5), le32(1052), {BoxKind::txtKizitu, 5}},
        {"time Enter at once where the box reads 0", {BoxKind::txtKiroku, 5}, 1, "", 0,
            gridOffset(f::Kiroku, 1, 5), le32(0), {BoxKind::txtKizitu, 5}},
        {"time too large", {BoxKind::txtKiroku, 6}, 0, "99999999999", 11, 0, "",
            {BoxKind::txtKiroku, 6}, tooLarge},
        {"date set", {BoxKind::txtKizitu, 0}, 0, "20080720", 8, gridOffset(f::Kizitu, 0, 0),
            le32(20080720), {BoxKind::txtBasho, 0}},
        {"venue", {BoxKind::txtBasho, 21}, 0, "2", 1, gridOffset(f::Basho, 0, 21), le32(2),
            {BoxKind::txtSho, 21}},
        {"venue Enter at once", {BoxKind::txtBasho, 21}, 0, "横浜国際", 0, 0, "",
            {BoxKind::txtSho, 21}},
        {"affiliation when set, first character", {BoxKind::txtSho, 21}, 0, "67", 2,
            f::Sho + f::eventSlot(0, 21), "6", {BoxKind::txtKiroku, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Tab index i selects course 1-i, so clicking the tab numbered like the current course
        // switches to the other course.
        if (wv.course != c.course)
            window.courseTabClicked(wv.course);
        const std::size_t shownBefore = dialogs.shown().size();
        // The expected record is the current slot with only this field's bytes replaced; an empty
        // bytes string leaves it unchanged.
        std::string expected = slotBytes(3);
        expected.replace(c.offset, c.bytes.size(), c.bytes);

        EXPECT_EQ(window.enterPressed(c.box, c.text, c.caret), c.next);

        EXPECT_EQ(toHex(slotBytes(3)), toHex(expected));
        // The competitor in memory must equal what the file now holds.
        EXPECT_EQ(wv.current, store::CompetitorRecord::decode(expected));
        if (c.told.empty()) {
            EXPECT_EQ(dialogs.shown().size(), shownBefore);
        } else {
            ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
            EXPECT_EQ(dialogs.shown().back().text, c.told);
        }
    }
    // Editing the fields of slot 3 never changes the competitor count.
    EXPECT_EQ(headerCount(), 3);
}

TEST_F(FieldEntryTest, CommitsShowTheStoredValue)
{
    window.enterPressed({BoxKind::txtSeinen}, "200104051999-01-01", 8);
    // The box shows the stored value re-formatted: 20010405 as a date, and the bare postcode with
    // its hyphen.
    EXPECT_EQ(view().competitor.txtSeinen, "2001-04-05");
    window.enterPressed({BoxKind::txtZYuu}, "1234567", 7);
    EXPECT_EQ(view().competitor.txtZYuu, "123-4567");
    window.courseTabClicked(0);
    // After switching to course 1, the time lands in the short-course grid and is shown as 10.52.
    window.enterPressed({BoxKind::txtKiroku, 5}, "1052", 4);
    EXPECT_EQ(view().competitor.txtKiroku[5], "   10.52");
    window.enterPressed({BoxKind::txtBasho, 5}, "2", 1);
    EXPECT_EQ(view().competitor.txtBasho[5], fit("横浜国際", 12));
    // The long course kept nothing of it.
    window.courseTabClicked(1);
    EXPECT_EQ(view().competitor.txtKiroku[5], "");
    // A failed commit shows the stored text again.
    window.enterPressed({BoxKind::txtSeinen}, "99999999999", 11);
    EXPECT_EQ(view().competitor.txtSeinen, "2001-04-05");
}

TEST_F(FieldEntryTest, LeavingARecordOrDateBoxWritesTheCompetitor)
{
    // A new competitor reaches the file when the focus leaves a 記録 box, before any Enter.
    ASSERT_TRUE(window.newCompetitor());
    const struct {
        Box box;
        bool writes;
    } cases[] = {
        {{BoxKind::txtBango}, false},
        {{BoxKind::txtBasho, 3}, false},
        {{BoxKind::txtKiroku, 3}, true},
        {{BoxKind::txtKizitu, 21}, true},
        {{BoxKind::txtShoribi}, true},
    };
    for (const auto& c : cases) {
        // Each case cuts the file back so that slot 4 lies outside it; the slot reappears only if
        // leaving that box wrote the competitor.
        std::filesystem::resize_file(inst.data("ken13\\otoko\\kozin.dat"), 13 * f::kLength);
        window.boxLeft(c.box);
        EXPECT_EQ(slotBytes(4).size(), c.writes ? f::kLength : 0) << static_cast<int>(c.box.kind);
    }
    // The record written is an empty competitor with sex code 1.
    EXPECT_EQ(
        slotBytes(4), store::CompetitorRecord::empty().encode().replace(f::Sei.offset, 1, "1"));
    // Writing the new slot raised the count from 3 to 4.
    EXPECT_EQ(headerCount(), 4);
}

TEST_F(FieldEntryTest, SportBoxesWriteAtOnce)
{
    // Each checkbox index sets the character at that index of the six-character sport field,
    // written without Enter; boxes 2 and 5 give 001001.
    window.sportClicked(2, true);
    window.sportClicked(5, true);
    EXPECT_EQ(slotBytes(3).substr(f::Shubetu.offset, 6), "001001");
    window.sportClicked(2, false);
    EXPECT_EQ(slotBytes(3).substr(f::Shubetu.offset, 6), "000001");
    EXPECT_EQ(view().competitor.chkShubetu,
        (std::array<bool, 6> {false, false, false, false, false, true}));
}

// The empty screen of an empty register has no slot: edits store nothing, not even in the
// header records.
TEST_F(FieldEntryTest, EmptyRegisterStoresNothing)
{
    std::filesystem::remove(inst.data("ken14\\onna\\kozin.dat"));
    // Switching to the register whose file was just removed leaves no current slot, as
    // currentNumber 0 confirms.
    window.prefectureTabClicked(1);
    window.prefectureTabDoubleClicked();
    ASSERT_EQ(wv.currentNumber, 0);
    const auto path = inst.data("ken14\\onna\\kozin.dat");
    // The file is read after the register was opened, so only the edits below are measured.
    const std::string before = readFile(path);
    // Enter still moves the focus along the chain even though nothing is stored.
    EXPECT_EQ(window.enterPressed({BoxKind::txtNamae}, "名無し", 0), (Box {BoxKind::txtKanamei}));
    window.boxLeft({BoxKind::txtKiroku, 0});
    window.sportClicked(0, true);
    EXPECT_EQ(readFile(path), before);
    // The boxes fall back to an empty name and an unticked sport box.
    EXPECT_EQ(view().competitor.txtNamae, fit("", 16));
    EXPECT_FALSE(view().competitor.chkShubetu[0]);
}

TEST(EntryChainTest, EnterWalksBothChainsAndArrowsWrap)
{
    std::vector<BoxKind> personal;
    Box box {BoxKind::txtBango};
    do {
        personal.push_back(box.kind);
        box = nextBox(box);
    } while (box != Box {BoxKind::txtBango} && personal.size() < 40);
    // The chain has twenty-one boxes, with the affiliation box once for each of its five indexes.
    EXPECT_EQ(personal,
        (std::vector<BoxKind> {BoxKind::txtBango, BoxKind::txtNamae, BoxKind::txtKanamei,
            BoxKind::txtSeinen, BoxKind::txtSei, BoxKind::txtGakunen, BoxKind::txtShozoku,
            BoxKind::txtShozoku, BoxKind::txtShozoku, BoxKind::txtShozoku, BoxKind::txtShozoku,
            BoxKind::txtZYuu, BoxKind::txtZDen, BoxKind::txtZZusho1, BoxKind::txtZZusho2,
            BoxKind::txtKYuu, BoxKind::txtKDen, BoxKind::txtKZusho1, BoxKind::txtKZusho2,
            BoxKind::txtTavoru, BoxKind::txtIdbi}));

    // The grid: four boxes a row, row 21 back to row 0.
    box = {BoxKind::txtKiroku, 0};
    // The loop takes four steps per row over all kEvents rows, with row step/4 and kind step%4;
    // the last step wraps to txtKiroku of row 0.
    for (int step = 0; step < 4 * store::kEvents; ++step) {
        const BoxKind kinds[] {
            BoxKind::txtKiroku, BoxKind::txtKizitu, BoxKind::txtBasho, BoxKind::txtSho};
        ASSERT_EQ(box, (Box {kinds[step % 4], step / 4})) << step;
        box = nextBox(box);
    }
    EXPECT_EQ(box, (Box {BoxKind::txtKiroku, 0}));

    const struct {
        int row;
        int above, below;
    } arrows[] = {{0, 21, 1}, {10, 9, 11}, {21, 20, 0}};
    for (const auto& a : arrows) {
        EXPECT_EQ(recordBoxAbove(a.row), (Box {BoxKind::txtKiroku, a.above}));
        EXPECT_EQ(recordBoxBelow(a.row), (Box {BoxKind::txtKiroku, a.below}));
    }
}

TEST(PostcodeTest, SevenDigitsAreStoredBareAndShownWithTheHyphen)
{
    const struct {
        std::string typed, stored, shown;
    } cases[] = {
        {"1234567", "1234567", "123-4567"},
        {"123-4567", "1234567", "123-4567"},
        {"123-456", "123-456", "123-456"}, // older values stay readable
        {"123-45", "123-45 ", "123-45 "},
        {"123", "123    ", "123    "},
        {"", "       ", "       "},
        {"1234567890", "1234567", "123-4567"},
        {"12a4567", "12a4567", "12a4567"},
        {"１２３４５６７", "１２３４５６７", "１２３４５６７"},
    };
    // storedPostcode keeps seven ASCII digits bare, dropping a hyphen and any digits past the
    // seventh, and pads shorter text with spaces to seven characters. postcodeText adds the hyphen
    // only to seven bare digits, so 12a4567 and full-width digits come back as stored.
    for (const auto& c : cases) {
        EXPECT_EQ(storedPostcode(c.typed), c.stored) << c.typed;
        EXPECT_EQ(postcodeText(c.stored), c.shown) << c.typed;
    }
}

} // namespace
} // namespace swimreg::reg
