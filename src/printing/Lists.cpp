// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "printing/PrintData.h"
#include "store/Dates.h"
#include "store/Store.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

// The registration list and the tally: two lists of the competitors the 旧番号 index names, 50
// rows to a page under a header block that repeats on every page.
namespace swimreg::printing::detail {

namespace {

namespace num = platform::num;
namespace text = platform::text;
using platform::Printer;

// A page holds 50 rows below its header block.
constexpr int kRowsPerPage = 50;
// The dashes of the rule under the captions and above the tally's totals.
constexpr std::size_t kRuleWidth = 91;

struct Column {
    int x;
    const char* caption;
};

// The header block of both lists at the printer's current font.
void printHeader(Printer& p, std::string_view title, std::span<const Column> columns,
    const store::WorkingValues& wv, const PrintSettings& s)
{
    // The header starts at a fixed height, so every page's block sits in the same place whatever
    // the cursor was.
    p.setCurrentY(1000);
    p.setCurrentX(8000);
    p.printLine(s.today + "  " + s.now);
    p.setCurrentX(4000);
    p.printLine(std::string(title) + "(" + sexLabel(wv) + ")");
    p.setCurrentX(8000);
    p.printLine("基 準 日 : " + s.txtKijun);
    // Each range prints its label and start at x 8000 and its end at x 10200.
    const std::pair<const char*, std::pair<const std::string*, const std::string*>> ranges[] = {
        {"団    体 : ", {&s.txtDanS, &s.txtDanE}},
        {"登 録 日 : ", {&s.txtNitiS, &s.txtNitiE}},
        {"ID発行日 : ", {&s.txtIdS, &s.txtIdE}},
    };
    for (const auto& [label, range] : ranges) {
        p.setCurrentX(8000);
        p.print(std::string(label) + *range.first);
        p.setCurrentX(10200);
        p.printLine(" - " + *range.second);
    }
    // The empty line parts the range block from the column captions.
    p.printLine();
    for (const Column& c : columns) {
        p.setCurrentX(c.x);
        p.print(c.caption);
    }
    p.printLine();
    p.setCurrentX(500);
    p.printLine(std::string(kRuleWidth, '-'));
}

// Calls take(entry code, competitor) for each entry of the 旧番号 index whose team code lies in
// the team range and is the competitor's first or second team, and whose competitor's
// registration month (and, when asked, ID month) lies in its range.
template<typename Take>
void walkOldNumbers(
    const store::WorkingValues& wv, const PrintSettings& s, bool idRange, Take&& take)
{
    const CompetitorTable competitors(wv);
    // Rows come in index order, so the index decides the order of the list and of the tally's
    // counting.
    for (const store::IndexEntry& entry : readIndex(wv, store::index::Q)) {
        // The first five characters of the key are the team code the entry lists the competitor
        // under.
        const std::string code = text::left(entry.key, 5);
        if (!inRange(code, s.txtDanS, s.txtDanE))
            continue;
        const auto [tavoru, idbi] = competitors.months(entry.number);
        // The registration month range always applies; the ID month range applies only when
        // idRange is set.
        if (!inRange(monthKey(tavoru), s.txtNitiS, s.txtNitiE))
            continue;
        if (idRange && !inRange(monthKey(idbi), s.txtIdS, s.txtIdE))
            continue;
        const Competitor r = competitors.at(entry.number);
        // An entry whose code is neither of the competitor's teams is skipped.
        if (code != r.Shozoku[0] && code != r.Shozoku[1])
            continue;
        // The entry's code is passed on, so the tally can tell which of the two slots it matched.
        take(code, r);
    }
}

// A page ends after every 50th row, and the header block starts the next.
class Pages {
public:
    // The header is printed on construction, so the first page has it before any row.
    Pages(Printer& p, std::function<void()> header)
        : m_printer(p)
        , m_header(std::move(header))
    {
        m_header();
    }
    void rowPrinted()
    {
        // m_rows counts the rows printed so far, so rows() + 1 numbers the next row. For example,
        // the 50th row makes m_rows 50, which ends the page and prints the header of the next.
        if (++m_rows % kRowsPerPage == 0) {
            m_printer.newPage();
            m_header();
        }
    }
    std::int64_t rows() const { return m_rows; }

private:
    Printer& m_printer;
    std::function<void()> m_header;
    std::int64_t m_rows = 0;
};

constexpr std::array kListColumns {
    Column {500, "   名前"},
    Column {2200, "フリカナ"},
    Column {3700, "生年月日"},
    Column {5000, "才学年"},
    Column {5800, "主登録"},
    Column {7150, "副登録"},
    Column {8700, "番号"},
    Column {9600, "登録日"},
    Column {10500, "ID発行日"},
};

constexpr std::array kTallyColumns {
    Column {500, "          団 体 名"},
    Column {3500, "登録日"},
    Column {5000, "主登録"},
    Column {6000, "副登録"},
};

} // namespace

void printList(store::WorkingValues& wv, const PrintSettings& s, Printer& p)
{
    runPrintout(wv, p, [&] {
        p.setPaperSize(platform::PaperSize::A4);
        p.setOrientation(platform::Orientation::Portrait);
        const TeamTable teams(wv);
        // The list sets no font of its own: it prints in the font every printout starts with.
        p.setFontName(Printer::defaultFontName);
        p.setFontSize(Printer::defaultFontSize);
        // Constructing Pages prints the first header at once.
        Pages pages(p, [&] { printHeader(p, "登  録  一  覧   ", kListColumns, wv, s); });
        const auto team
            = [&](const std::string& code) { return code + " " + teams.shortName(code, 3); };
        walkOldNumbers(wv, s, true, [&](const std::string&, const Competitor& r) {
            p.setCurrentX(500);
            // The row number is five wide, followed by up to eight characters of the name.
            p.print(num::alignedNumber(pages.rows() + 1, 5) + " " + text::left(r.Namae, 8));
            p.setCurrentX(2200);
            p.print(text::left(r.Kanamei, 12));
            p.setCurrentX(3700);
            p.print(store::separatedDate(r.Seinen, 8, "/"));
            p.setCurrentX(5000);
            // The age keeps its last two digits.
            p.print(text::right(num::alignedNumber(store::AgeAt(r.Seinen, s.txtKijun), 2), 2)
                + store::GradeLabel(r.Seinen, r.Gakunen, s.txtKijun));
            p.setCurrentX(5700);
            p.print(team(r.Shozoku[0]));
            p.setCurrentX(7200);
            p.print(team(r.Shozoku[1]));
            p.setCurrentX(8700);
            p.print(text::fit(r.Bango, 7) + " ");
            p.setCurrentX(9600);
            p.print(store::separatedDate(r.Tavoru, 6, "/"));
            p.setCurrentX(10500);
            p.printLine(store::separatedDate(r.Idbi, 6, "/"));
            pages.rowPrinted();
        });
    });
}

void printTally(store::WorkingValues& wv, const PrintSettings& s, Printer& p)
{
    runPrintout(wv, p, [&] {
        p.setPaperSize(platform::PaperSize::A4);
        p.setOrientation(platform::Orientation::Portrait);
        p.setFontName(kWindowFontName);
        p.setFontSize(10);
        // Counts are indexed by team number 1 to 999; index 0 stays unused.
        constexpr int kTeams = 1000;
        std::array<bool, kTeams> marked {};
        std::array<std::int64_t, kTeams> mainCount {};
        std::array<std::int64_t, kTeams> subCount {};
        std::int64_t mainTotal = 0;
        std::int64_t subTotal = 0;
        walkOldNumbers(wv, s, false, [&](const std::string& code, const Competitor& r) {
            // A team number that is 000 or no number names no team: neither marked nor counted.
            const double value = num::val(text::mid(code, 3, 3));
            if (!(value >= 1 && value < kTeams) || value != static_cast<int>(value))
                return;
            const auto t = static_cast<std::size_t>(value);
            marked[t] = true;
            // A code equal to the first team counts as main; otherwise walkOldNumbers guarantees
            // it is the second team, so it counts as sub.
            if (code == r.Shozoku[0]) {
                ++mainCount[t];
                ++mainTotal;
            } else {
                ++subCount[t];
                ++subTotal;
            }
        });
        // Team records are read only after the walk, since counting needs none of them.
        const TeamTable teams(wv);
        // The tally's header and rows use 12 points; counting printed nothing at the 10-point size
        // set above.
        p.setFontSize(12);
        Pages pages(p, [&] { printHeader(p, "集  計  表   ", kTallyColumns, wv, s); });
        // Rows come in ascending team number, not index order, and only for teams the walk marked.
        for (std::size_t t = 1; t < kTeams; ++t) {
            if (!marked[t])
                continue;
            // A team number missing from the team table still gets a row, with blanks for the
            // names and monthKey(0) for the registration date.
            const std::string code = teamCode(wv.prefCode, static_cast<int>(t));
            const store::TeamRecord* team = teams.find(code);
            p.setCurrentX(500);
            p.print(num::alignedNumber(pages.rows() + 1, 3) + " " + code + " "
                + (team ? text::left(team->Danmei2, 6) : text::spaces(6)));
            p.setCurrentX(3500);
            p.print(monthKey(team ? team->Torbi : 0));
            p.setCurrentX(5000);
            p.print(num::alignedNumber(mainCount[t], 4));
            p.setCurrentX(6000);
            p.print(num::alignedNumber(subCount[t], 4));
            p.setCurrentX(7000);
            p.printLine(team ? text::left(team->Danmei1, 18) : text::spaces(18));
            pages.rowPrinted();
        }
        // The totals follow the last row on the same page, under their own rule.
        p.setCurrentX(500);
        p.printLine(std::string(kRuleWidth, '-'));
        p.setCurrentX(3500);
        p.print("合 計");
        p.setCurrentX(5000);
        p.print(num::alignedNumber(mainTotal, 4));
        p.setCurrentX(6000);
        p.printLine(num::alignedNumber(subTotal, 4));
    });
}

} // namespace swimreg::printing::detail
