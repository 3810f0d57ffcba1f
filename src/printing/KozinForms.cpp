// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "printing/PrintData.h"
#include "store/Dates.h"
#include "store/Store.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The competitor registration form: per team, its competitors of the current sex registered with
// it as main (kind 1) or sub team (kind 2), 20 to a page on two lines each.
namespace swimreg::printing::detail {

namespace {

namespace num = platform::num;
namespace text = platform::text;
using platform::Printer;

constexpr int kRowsPerPage = 20;
constexpr int kSlotHeight = 650;
constexpr int kFrameLeft = 1200;
constexpr int kFrameRight = 11200;
constexpr int kFrameTop = 1500;
// One slot above the 20 rows holds the captions: 1500 + 650 * 21 = 15150.
constexpr int kFrameBottom = kFrameTop + kSlotHeight * (kRowsPerPage + 1); // 15150

// Column boundaries of the frame, between the captions and the fields under them.
constexpr int kColumnLines[] = {2100, 3800, 5550, 6800, 7100, 7650, 9100};
// The other team's number and short name share the 他団体 caption; a line below it parts them.
constexpr int kOtherTeamSplit = 9750;

void printFrame(Printer& p, const PrintSettings& s)
{
    p.setFontSize(10);
    pen(p, kThin);
    for (int slot = 1; slot <= kRowsPerPage; ++slot) {
        // The rules fall on slot boundaries: slot 1 at 2150 up to slot 20 at 14500. The frame's
        // bottom edge, 15150, is drawn by the box.
        const int y = kFrameTop + kSlotHeight * slot;
        p.line(kFrameLeft, y, kFrameRight, y);
    }
    for (const int x : kColumnLines)
        p.line(x, kFrameTop, x, kFrameBottom);
    // kColumnLines[6] is 9100: this rule runs 200 twips below the frame's top from there to the
    // right edge, under the 他団体 caption.
    p.line(kColumnLines[6], kFrameTop + 200, kFrameRight, kFrameTop + 200);
    // The split starts at that rule, so the caption above it stays whole.
    p.line(kOtherTeamSplit, kFrameTop + 200, kOtherTeamSplit, kFrameBottom);
    // The outer box is drawn thick over the thin rules, then the pen goes back to thin for the
    // captions.
    pen(p, kThick);
    p.box(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
    pen(p, kThin);

    const Caption captions[] = {
        {1400, 1550, "番号"},
        {8000, 1550, "種  別"},
        {9700, 1550, "他 団 体"},
        {2400, 1700, "名    前"},
        {4100, 1700, "ﾌ ﾘ ｶ ﾅ"},
        {5700, 1700, "生年月日"},
        {6820, 1700, "性"},
        {7150, 1700, "学年"},
        {1400, 1850, "ID日"},
        {7670, 1850, "泳飛球シ日遠"},
        {9200, 1850, "番号"},
        {10150, 1850, "団体名"},
    };
    printCaptions(p, captions);
    p.printAt(9700, 500, s.txtKijun);
    p.printAt(4600, 500, "日本水泳連盟競技者登録");
}

} // namespace

void printKozinForm(store::WorkingValues& wv, const PrintSettings& s, int kind, Printer& p)
{
    runPrintout(wv, p, [&] {
        p.setPaperSize(platform::PaperSize::A4);
        p.setOrientation(platform::Orientation::Portrait);
        p.setFontName(kWindowFontName);
        p.setFontSize(10);
        const TeamTable teams(wv);
        // The entries of each team code, in index order: a team walks only its own.
        std::unordered_map<std::string, std::vector<std::int32_t>> byCode;
        // The first five characters of a key are the team code; each team's numbers keep the index
        // order.
        for (const store::IndexEntry& entry : readIndex(wv, store::index::Q))
            byCode[text::left(entry.key, 5)].push_back(entry.number);
        const CompetitorTable competitors(wv);
        // Kind 1 treats the first team slot as the competitor's own and the second as the other;
        // any other kind swaps them.
        const std::size_t own = kind == 1 ? 0 : 1;
        const std::size_t other = kind == 1 ? 1 : 0;
        for (const store::TeamRecord& team : teams.records()) {
            // A team outside the team range, or whose registration month is earlier than the
            // registration range's start, is skipped.
            if (!inRange(team.Bango, s.txtDanS, s.txtDanE) || monthKey(team.Torbi) < s.txtNitiS)
                continue;
            const auto found = byCode.find(team.Bango);
            // A team with no index entries prints nothing and adds no page break.
            if (found == byCode.end())
                continue;
            const std::string shortName = text::left(team.Danmei2, 6);
            std::int64_t row = 0;
            for (const std::int32_t number : found->second) {
                const auto [tavoru, idbi] = competitors.months(number);
                if (!inRange(monthKey(tavoru), s.txtNitiS, s.txtNitiE)
                    || !inRange(monthKey(idbi), s.txtIdS, s.txtIdE))
                    continue;
                const Competitor r = competitors.at(number);
                // A competitor listed under this team but holding it in the other slot belongs to
                // the other form and is skipped.
                if (r.Shozoku[own] != team.Bango)
                    continue;
                ++row;
                // For example, row 20 gives slot 20, and row 21 gives (20 % 20) + 1 = 1, so a new
                // page and frame begin.
                const int slot = static_cast<int>((row - 1) % kRowsPerPage) + 1;
                if (slot == 1) {
                    // A break is made only from the 21st row on; a team's first page follows the
                    // break the previous team ended with.
                    if (row > 1)
                        p.newPage();
                    printFrame(p, s);
                    p.printAt(1200, 1200,
                        team.Bango + "  " + shortName + "  (" + sexLabel(wv) + ")   "
                            + (kind == 1 ? "主登録" : "副登録"));
                }
                // For slot 1, y1 = 2200 and y2 = 2500, the two lines inside the band from 2150 to
                // 2800.
                const int y1 = 1550 + kSlotHeight * slot;
                const int y2 = 1850 + kSlotHeight * slot;
                p.printAt(800, y1, num::alignedNumber(row, 3));
                p.printAt(1270, y1, text::fit(r.Bango, 7) + " ");
                p.printAt(2150, y1, text::left(r.Namae, 8));
                p.printAt(3850, y1, text::left(r.Kanamei, 12));
                p.printAt(5600, y1, store::separatedDate(r.Seinen, 8, "-"));
                p.printAt(6900, y1, text::fit(r.Sei, 1));
                p.printAt(7200, y1, store::GradeLabel(r.Seinen, r.Gakunen, s.txtKijun));
                p.printAt(7700, y1, sportFlags(r.Shubetu));
                p.printAt(9170, y1, r.Shozoku[other]);
                // The other team's short name starts right of kOtherTeamSplit, under the 団体名
                // caption.
                p.setCurrentX(9820);
                p.printLine(teams.shortName(r.Shozoku[other], 6));
                p.printAt(1220, y2, store::separatedDate(r.Idbi, 6, "-"));
            }
            // Each team that printed rows ends its pages; PagePainter makes a break only when
            // something is drawn after it, so the last team's break adds no sheet there.
            if (row > 0)
                p.newPage();
        }
    });
}

} // namespace swimreg::printing::detail
