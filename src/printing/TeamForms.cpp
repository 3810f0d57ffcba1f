// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Text.h"
#include "printing/PrintData.h"
#include "store/Dates.h"
#include "store/Store.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The team forms: the registration form, one page per team; the cover sheet, two teams side by
// side with an empty fee table; the entry form, ten competitors of a team to a page.
namespace swimreg::printing::detail {

namespace {

namespace text = platform::text;
using platform::DrawStyle;
using platform::Orientation;
using platform::PaperSize;
using platform::Printer;
using store::TeamRecord;

// The teams of the cover sheet and the entry form: the numbers of txtDanS..txtDanE read whole,
// each as a five-digit code with leading zeros, and the first record with that code.
template<typename Take>
void forEachWholeCode(const TeamTable& teams, const PrintSettings& s, Take&& take)
{
    // The whole range text is read as one number, not just its last three digits. Example: "13001"
    // gives code "13001".
    constexpr int kLastCode = 99999;
    const int first = numberIn(s.txtDanS, 0, kLastCode);
    const int last = numberIn(s.txtDanE, -1, kLastCode);
    for (int n = first; n <= last; ++n) {
        std::string code = std::to_string(n);
        // Codes are at most five digits because n never exceeds kLastCode.
        code.insert(0, 5 - code.size(), '0');
        if (const TeamRecord* team = teams.find(code))
            take(*team);
    }
}

// The seven lines of name, address and people the cover sheet and the entry form head a team
// with, from (x, y) one line each at the current font.
void printTeamLines(Printer& p, int x, int y, const TeamRecord& t)
{
    // Seven lines go down from y, and each one resets x, because printLine moves the current
    // position to the next line.
    const std::string lines[] = {
        "団体名　" + store::SqueezeName(t.Danmei1),
        "　　〒　" + t.Yubin1,
        "住　所　" + t.Zusho11,
        "　　　　" + t.Zusho12,
        "代表者　" + t.Namae1,
        "責任者　" + t.Namae2,
        "電　話　" + t.Denwa1,
    };
    p.setCurrentY(y);
    for (const std::string& line : lines) {
        p.setCurrentX(x);
        p.printLine(line);
    }
}

// ---- registration form ----

struct Field {
    int size;
    int x;
    int y;
    std::string text;
};

void printTeamFormPage(Printer& p, const PrintSettings& s)
{
    // Sections of the frame: caption lines at the left, their rows' bottom edges.
    constexpr int kLeft = 1200;
    constexpr int kRight = 10800;
    constexpr int kCaptionRight = 2500;
    constexpr int kTop = 2150;
    constexpr int kBottom = 10650;
    p.setFontSize(10);
    p.printAt(1300, 500, "日本水泳連盟");
    p.setFontSize(20);
    p.printAt(1800, 900, "日本水泳連盟(" + s.txtRyakuna + ")団体登録");
    p.setFontSize(12);
    p.printAt(5000, 1450, s.txtShozoku);
    p.printAt(5000, 1750, s.txtDaihyo);

    // Thin section lines go first, and the thick box is drawn over them, so the outer edge stays
    // thick. The pen is then left thin for the captions.
    pen(p, kThin);
    const int sectionEnds[] = {2950, 4950, 6650, 7450, 9050};
    for (const int y : sectionEnds)
        p.line(kLeft, y, kRight, y);
    // Rows inside the sections, where a clerk writes beside the captions.
    pen(p, kThin, DrawStyle::Dot);
    // The dotted rows start at the caption column, so the caption cells stay undivided.
    for (const int y : {3650, 4450, 5850, 8050, 8450, 9650, 10050})
        p.line(kCaptionRight, y, kRight, y);
    pen(p, kThin);
    p.line(kCaptionRight, kTop, kCaptionRight, kBottom);
    // This splits the top section between the team number and its sport kinds.
    p.line(4800, kTop, 4800, sectionEnds[0]);
    pen(p, kThick);
    p.box(kLeft, kTop, kRight, kBottom);
    pen(p, kThin);

    p.setFontSize(10);
    const Caption captions[] = {
        {1300, 2350, " 登録団体"},
        {1300, 2600, " 番    号"},
        {4100, 2350, "(種別)"},
        {5000, 2200, "泳-飛-球-シ-日-遠"},
        {1300, 3850, "登録団体名"},
        {2600, 3100, "(団体名)"},
        {2600, 3900, "(ﾌﾘｶﾅ)"},
        {2600, 4700, "(略称)"},
        {6000, 4700, "(電光)"},
        {1300, 5700, "所  在  地"},
        {2600, 5500, "(〒)"},
        {5300, 5500, "(電話)"},
        {2600, 6300, "(住所)"},
        {1300, 7000, "代  表  者"},
        {2600, 7100, "(役職)"},
        {5300, 7100, "(名前)"},
        {1300, 8200, "連絡責任者"},
        {2600, 7900, "(役職)"},
        {5300, 7900, "(〒)"},
        {8250, 7900, "(電話)"},
        {2600, 8300, "(名前)"},
        {5300, 8700, "(住所)"},
        {1300, 9650, " 日本水連"},
        {1300, 9900, "広報送付先"},
        {2600, 9500, "(役職)"},
        {5300, 9500, "(〒)"},
        {8250, 9500, "(電話)"},
        {2600, 9900, "(名前)"},
        {5300, 10300, "(住所)"},
    };
    printCaptions(p, captions);
}

void printTeamFields(Printer& p, const PrintSettings& s, const TeamRecord& t)
{
    // Each field sets its own font size before it prints. The reference date and the registration
    // month print below the frame's bottom edge at 10650.
    const Field fields[] = {
        {20, 2950, 2400, text::fit(t.Bango, 5)},
        {18, 5000, 2450, sportFlags(t.Shubetu)},
        {18, 3000, 13000, s.txtKijun},
        {12, 3800, 3050, text::fit(t.Danmei1, 34)},
        {12, 3800, 3850, text::fit(t.Kana1, 15)},
        {12, 3800, 4650, text::left(t.Danmei2, 6)},
        {12, 6800, 4650, text::fit(t.Kana2, 6)},
        {12, 3800, 5450, text::fit(t.Yubin1, 8)},
        {12, 6100, 5450, text::fit(t.Denwa1, 13)},
        {12, 3800, 6250, text::left(t.Zusho11, 15)},
        {12, 7200, 6250, text::left(t.Zusho12, 15)},
        {12, 6100, 7050, text::left(t.Namae1, 8)},
        {12, 6100, 7850, text::fit(t.Yubin2, 8)},
        {12, 9000, 7850, text::fit(t.Denwa2, 13)},
        {12, 3300, 8250, text::left(t.Namae2, 8)},
        {12, 6100, 8650, text::left(t.Zusho21, 15)},
        {12, 8500, 8650, text::left(t.Zusho22, 15)},
        {12, 6100, 9450, text::fit(t.Yubin3, 8)},
        {12, 9000, 9450, text::fit(t.Denwa3, 13)},
        {12, 3300, 9850, text::left(t.Namae3, 8)},
        {12, 6100, 10250, text::left(t.Zusho31, 15)},
        {12, 8500, 10250, text::left(t.Zusho32, 15)},
        {12, 9300, 13500, monthKey(t.Torbi)},
    };
    for (const Field& f : fields) {
        p.setFontSize(f.size);
        p.printAt(f.x, f.y, f.text);
    }
}

// ---- cover sheet ----

struct FeeRow {
    const char* caption;
    const char* sex;
    const char* unit;
    bool yen;
};

// Each row gives its caption, its sex, its unit text and whether "円" prints in the amount column.
// Empty strings print nothing.
constexpr FeeRow kFeeRows[] = {
    {"団　体", "", "団体 ×", true},
    {"競技者", "男", "  名 ×", true},
    {"　主", "女", "  名 ×", true},
    {"競技者", "男", "  名", false},
    {"　副", "女", "  名", false},
    {"", "男", "種目 ×", true},
    {"", "女", "種目 ×", true},
    {"", "男", "種目 ×", true},
    {"", "女", "種目 ×", true},
    {"ﾌﾟﾛｸﾞﾗﾑ", "", "  冊 ×", true},
    {"記録入プロ", "", "  冊 ×", true},
    {"速　報", "", "  冊 ×", true},
    {"", "", "   　×", true},
    {"", "", "   　×", true},
    {"", "", "   　×", true},
    {"", "", "   　×", true},
    {"", "", "   　×", true},
    {"", "", "   　×", true},
};
// Must equal the number of kFeeRows, because the loops below index the table by this count.
constexpr int kFeeRowCount = 18;

// `o` shifts the whole table sideways: 0 for the left half of the page and 10000 for the right.
void printFeeTable(Printer& p, int o)
{
    constexpr int kLeft = 1100;
    constexpr int kRight = 9600;
    constexpr int kTop = 3450;
    constexpr int kHeadBottom = 3950;
    constexpr int kRowHeight = 500;
    constexpr int kRowsBottom = kHeadBottom + kRowHeight * kFeeRowCount; // 12950
    constexpr int kBottom = kRowsBottom + 500;
    constexpr int kGroupRight = 2600;
    constexpr int kCaptionRight = 3500;
    constexpr int kSexRight = 3900;
    constexpr int kAmountLeft = 7500;

    p.setFontSize(10);
    pen(p, kThin);
    p.line(kLeft + o, kHeadBottom, kRight + o, kHeadBottom);
    p.line(kLeft + o, kRowsBottom, kRight + o, kRowsBottom);
    // Row 5's line runs the full width and closes the registration group of rows 0–4. The other
    // rows start at the group column, or at the caption column when dashed.
    for (int row = 1; row < kFeeRowCount; ++row) {
        const int y = kHeadBottom + kRowHeight * row;
        if (row == 5) {
            p.line(kLeft + o, y, kRight + o, y);
        } else if (row == 2 || row == 4 || row == 6 || row == 8) {
            // The two sexes of one item.
            pen(p, kThin, DrawStyle::Dash);
            p.line(kCaptionRight + o, y, kRight + o, y);
            pen(p, kThin);
        } else {
            p.line(kGroupRight + o, y, kRight + o, y);
        }
    }
    for (const int x : {kGroupRight, kCaptionRight, kSexRight})
        p.line(x + o, kHeadBottom, x + o, kRowsBottom);
    p.line(kAmountLeft + o, kTop, kAmountLeft + o, kBottom);
    pen(p, kThick);
    p.box(kLeft + o, kTop, kRight + o, kBottom);
    pen(p, kThin);

    p.printAt(4200 + o, 3600, "内　　　　　訳");
    p.printAt(7800 + o, 3600, "金　額");
    p.printAt(1200 + o, 5100, "登　録");
    p.printAt(1200 + o, 9600, "競技会");
    p.printAt(2700 + o, 6850, "個　人");
    p.printAt(2700 + o, 7850, "リレー");
    for (int row = 0; row < kFeeRowCount; ++row) {
        const FeeRow& r = kFeeRows[row];
        // Text sits 150 below each row's top edge. Row 0's top is kHeadBottom at 3950.
        const int y = 4100 + kRowHeight * row;
        if (*r.caption)
            p.printAt(2700 + o, y, r.caption);
        if (*r.sex)
            p.printAt(3600 + o, y, r.sex);
        p.printAt(5000 + o, y, r.unit);
        if (r.yen)
            p.printAt(7200 + o, y, "円");
    }
    // The total goes in the band between kRowsBottom and kBottom.
    p.printAt(5000 + o, 13100, "総　　　額");
}

// ---- entry form ----

struct StrokeGroup {
    int firstRow;
    std::vector<const char*> caption;
    std::vector<const char*> distances;
    int firstCode;
};

// Groups follow one another without gaps: 1+7=8, 8+4=12, 12+4=16, 16+4=20, 20+3=23, 23+3=26, and
// 26+4 fills up to row 29. Row codes count up from firstCode, so freestyle is 10–16.
const std::vector<StrokeGroup>& strokeGroups()
{
    static const std::vector<StrokeGroup> groups {
        {1, {"自", "由", "形"}, {"  25m", "  50m", " 100m", " 200m", " 400m", " 800m", "1500m"},
            10},
        {8, {"背", "泳", "ぎ"}, {"  25m", "  50m", " 100m", " 200m"}, 20},
        {12, {"平", "泳", "ぎ"}, {"  25m", "  50m", " 100m", " 200m"}, 30},
        {16, {"バ", "タ", "フ", "ラ", "イ"}, {"  25m", "  50m", " 100m", " 200m"}, 40},
        {20, {"個", "人", "メ"}, {" 100m", " 200m", " 400m"}, 52},
        {23, {"Ｍ", "Ｒ"}, {" 100m", " 200m", " 400m"}, 62},
        {26, {"Ｆ", "Ｒ"}, {" 100m", " 200m", " 400m", " 800m"}, 72},
    };
    return groups;
}

constexpr int kEntryFontSize = 10;
constexpr int kEntryLeft = 1200;
constexpr int kEntryRight = 18690;
constexpr int kEntryTop = 600;
constexpr int kBlockTop = 2700; // the competitor block
constexpr int kEventsTop = 4800; // the event rows
constexpr int kEntryRowHeight = 300;
constexpr int kEventRows = 29;
constexpr int kEntryBottom = kEventsTop + kEntryRowHeight * kEventRows; // 13500
constexpr int kColumns = 10;
constexpr int kColumnWidth = 1500;
// Column lines stand a little left of each competitor column, so that the event code at the
// right edge keeps a column of its own.
constexpr int columnLine(int s)
{
    // s=0 gives 2520, 30 left of column 0. The gap grows by 10 per column, and s=10 gives 17420,
    // which leaves the right-hand code at 17455 outside the last column.
    return 2520 + 1490 * s;
}
constexpr int columnX(int s)
{
    return 2550 + kColumnWidth * s;
}

void printEntryPage(Printer& p)
{
    p.setFontSize(kEntryFontSize);
    pen(p, kThin);
    // Header: the competition, left to the office to fill in.
    const std::pair<int, const char*> header[] = {
        {900, "大会名"},
        {1500, "期　日　　　　年　　月　　日～　　日"},
        {2100, "場　所"},
    };
    for (const auto& [y, caption] : header) {
        p.printAt(1345, y, caption);
        p.line(1300, y + 250, 8300, y + 250);
    }
    // The competitor block.
    const char* rows[] = {
        " 登録番号", " 主 ・ 副", " 登 録 日", " ﾌ ﾘ ｶ ﾅ", " 名    前", "学年・年令", "生年月日性"};
    // Row lines start at i=1, because the block's top edge is drawn thick further down.
    for (int i = 0; i < 7; ++i) {
        const int y = 2760 + kEntryRowHeight * i;
        p.printAt(1345, y, rows[i]);
        if (i > 0)
            p.line(kEntryLeft, kBlockTop + kEntryRowHeight * i, columnLine(kColumns),
                kBlockTop + kEntryRowHeight * i);
    }
    for (int s = 0; s < kColumns; ++s) {
        p.printAt(columnX(s) + 600, 3060, "･");
        p.printAt(columnX(s) + 600, 4260, "･");
    }
    // The event rows, grouped by stroke.
    for (const StrokeGroup& g : strokeGroups()) {
        const int rowsInGroup = static_cast<int>(g.distances.size());
        // Example: backstroke, firstRow 8, has its top at 4800 + 300 * 7 = 6900.
        const int top = kEventsTop + kEntryRowHeight * (g.firstRow - 1);
        const int height = kEntryRowHeight * rowsInGroup;
        const int captionHeight = p.lineHeight() * static_cast<int>(g.caption.size());
        // Centres the vertical caption within the group's rows.
        p.setCurrentY(top + (height - captionHeight) / 2);
        for (const char* c : g.caption) {
            p.setCurrentX(1245);
            p.printLine(c);
        }
        for (int i = 0; i < rowsInGroup; ++i) {
            const int r = g.firstRow + i;
            // This is 60 below row r's top edge. Example: r=1 prints at 4860, and that row's top
            // is 4800.
            const int y = 4560 + kEntryRowHeight * r;
            const std::string code = std::to_string(g.firstCode + i);
            p.printAt(1510, y, g.distances[static_cast<std::size_t>(i)]);
            p.printAt(2100, y, code);
            for (int s = 0; s < kColumns; ++s)
                p.printAt(columnX(s) + 600, y, ":    .");
            p.printAt(17455, y, code);
            if (i > 0)
                p.line(1500, top + kEntryRowHeight * i, kEntryRight, top + kEntryRowHeight * i);
        }
        // Group boundaries after the first use a width-2 pen. The first group's top is the thick
        // events line.
        if (g.firstRow > 1) {
            pen(p, 2);
            p.line(kEntryLeft, top, kEntryRight, top);
            pen(p, kThin);
        }
    }
    p.line(1500, kEventsTop, 1500, kEntryBottom);
    p.line(2050, kEventsTop, 2050, kEntryBottom);
    for (int s = 0; s <= kColumns; ++s)
        p.line(columnLine(s), kBlockTop, columnLine(s), kEntryBottom);
    pen(p, kThick);
    p.line(kEntryLeft, kBlockTop, kEntryRight, kBlockTop);
    p.line(kEntryLeft, kEventsTop, kEntryRight, kEventsTop);
    p.box(kEntryLeft, kEntryTop, kEntryRight, kEntryBottom);
    pen(p, kThin);
}

void printEntryHeading(Printer& p, const store::WorkingValues& wv, const TeamRecord& t)
{
    p.setFontSize(20);
    p.printAt(17520, 750, sexLabel(wv));
    p.setFontSize(kEntryFontSize);
    p.printAt(16020, 1500, text::fit(t.Bango, 5));
    p.printAt(16020, 2000, store::SqueezeName(t.Danmei2));
    printTeamLines(p, 8520, 750, t);
}

} // namespace

void printTeamForm(store::WorkingValues& wv, const PrintSettings& s, Printer& p)
{
    runPrintout(wv, p, [&] {
        p.setPaperSize(PaperSize::A4);
        p.setOrientation(Orientation::Portrait);
        p.setFontName(Printer::defaultFontName);
        const TeamTable teams(wv);
        // Only the last three characters of each end are read, with the same bounds as
        // WriteTeamData.
        const int first = numberIn(text::right(s.txtDanS, 3), 0, 999);
        const int last = numberIn(text::right(s.txtDanE, 3), -1, 999);
        for (int n = first; n <= last; ++n) {
            const std::string code = teamCode(wv.prefCode, n);
            for (const TeamRecord& team : teams.records()) {
                if (team.Bango != code || monthKey(team.Torbi) < s.txtNitiS)
                    continue;
                printTeamFormPage(p, s);
                printTeamFields(p, s, team);
                p.newPage();
                // Only the first qualifying record per code prints a page, even when several
                // records share the code.
                break;
            }
        }
    });
}

void printCover(store::WorkingValues& wv, const PrintSettings& s, Printer& p)
{
    runPrintout(wv, p, [&] {
        p.setPaperSize(PaperSize::B4);
        p.setOrientation(Orientation::Landscape);
        p.setFontName(kWindowFontName);
        p.setFontSize(10);
        const TeamTable teams(wv);
        // The first team of each pair prints at the left, the second at offset 10000, and the page
        // ends after the second. With an odd count, the last page holds only a left half when the
        // job ends.
        int half = 0;
        forEachWholeCode(teams, s, [&](const TeamRecord& t) {
            // Unlike the registration form, the month has both bounds here.
            if (!inRange(monthKey(t.Torbi), s.txtNitiS, s.txtNitiE))
                return;
            const int o = half * 10000;
            printFeeTable(p, o);
            p.setFontSize(17);
            p.printAt(3000 + o, 500, "登録・競技会申込集計表");
            p.setFontSize(20);
            p.printAt(7500 + o, 1500, text::fit(t.Bango, 5));
            p.setFontSize(13);
            p.printAt(7500 + o, 3000, "(" + store::separatedDate(t.Torbi, 6, "/") + ")");
            printTeamLines(p, 1500 + o, 1500, t);
            if (half == 1)
                p.newPage();
            half = 1 - half;
        });
    });
}

void printEntryForm(store::WorkingValues& wv, const PrintSettings& s, Printer& p)
{
    runPrintout(wv, p, [&] {
        p.setPaperSize(PaperSize::B4);
        p.setOrientation(Orientation::Landscape);
        p.setFontName(Printer::defaultFontName);
        p.setFontSize(kEntryFontSize);
        const TeamTable teams(wv);
        // The competitors of each team, main or sub, in birth-date order: one pass over the index.
        const CompetitorTable competitors(wv);
        // A competitor goes under their main team, and under their sub team only when it differs,
        // so no list holds anyone twice.
        std::unordered_map<std::string, std::vector<std::int32_t>> byTeam;
        for (const store::IndexEntry& entry : readIndex(wv, store::index::T)) {
            // Lookups here and in the loop below use the kept bytes, so walking the index reads no
            // register record again.
            const Competitor r = competitors.at(entry.number);
            byTeam[r.Shozoku[0]].push_back(entry.number);
            if (r.Shozoku[1] != r.Shozoku[0])
                byTeam[r.Shozoku[1]].push_back(entry.number);
        }
        forEachWholeCode(teams, s, [&](const TeamRecord& t) {
            const auto found = byTeam.find(t.Bango);
            if (found == byTeam.end())
                return;
            std::size_t count = 0;
            for (const std::int32_t number : found->second) {
                const Competitor r = competitors.at(number);
                // Columns fill 0–9. Slot 0 starts a new page with its frame and team heading.
                const int slot = static_cast<int>(count % kColumns);
                ++count;
                if (slot == 0) {
                    printEntryPage(p);
                    printEntryHeading(p, wv, t);
                }
                const int d = columnX(slot);
                p.printAt(d + 300, 2750, text::fit(r.Bango, 7));
                p.printAt(d, 3050, r.Shozoku[0]);
                p.printAt(d + 800, 3050, r.Shozoku[1]);
                p.printAt(d + 300, 3350, store::separatedDate(r.Tavoru, 6, "-"));
                p.printAt(d, 3650, text::left(r.Kanamei, 12));
                p.printAt(d, 3950, text::left(r.Namae, 8));
                p.printAt(d + 200, 4250, store::GradeLabel(r.Seinen, r.Gakunen, s.today));
                p.printAt(
                    d, 4550, store::separatedDate(r.Seinen, 8, "-") + "-" + text::fit(r.Sei, 1));
                // A page ends once: after its tenth competitor, or after the team's last.
                if (slot == kColumns - 1)
                    p.newPage();
            }
            // This ends a partly filled last page. A full page already ended at slot 9, so no
            // blank page follows.
            if (count % kColumns != 0)
                p.newPage();
        });
    });
}

} // namespace swimreg::printing::detail
