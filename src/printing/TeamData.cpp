// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "platform/ControlFile.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "printing/PrintData.h"
#include "printing/Printouts.h"

#include <string>
#include <vector>

namespace swimreg::printing {

namespace {

namespace num = platform::num;
namespace text = platform::text;

// The month as its decimal digits: the first four and the last two with "/" between, so that
// 0 is "0/0".
std::string torbiText(std::int32_t torbi)
{
    // Example: 202404 gives "2024/04".
    const std::string digits = text::trimLeft(num::str(std::int64_t {torbi}));
    return text::left(digits, 4) + "/" + text::right(digits, 2);
}

std::string teamLine(const store::TeamRecord& t)
{
    // Each field is fitted to its fixed width and followed by a comma, so every line ends with a
    // comma.
    const std::pair<std::string, std::size_t> fields[] = {
        {t.Bango, 5},
        {detail::sportFlags(t.Shubetu), 11},
        {torbiText(t.Torbi), 7},
        {t.Danmei1, 34},
        {t.Kana1, 15},
        {t.Danmei2, 6},
        {t.Kana2, 6},
        {t.Yubin1, 8},
        {t.Denwa1, 13},
        {t.Zusho11, 26},
        {t.Zusho12, 26},
        {t.Namae1, 16},
        {t.Yubin2, 8},
        {t.Denwa2, 13},
        {t.Namae2, 16},
        {t.Zusho21, 26},
        {t.Zusho22, 26},
        {t.Yubin3, 8},
        {t.Denwa3, 13},
        {t.Namae3, 16},
        {t.Zusho31, 26},
        {t.Zusho32, 26},
    };
    std::string line;
    for (const auto& [value, width] : fields)
        line += text::fit(value, width) + ",";
    return line;
}

} // namespace

std::string teamDataFileName(const store::WorkingValues& wv)
{
    // Plain concatenation, with no separator added after exchangeFolder.
    return wv.exchangeFolder + "dantai" + wv.prefCode + ".csv";
}

int WriteTeamData(const store::WorkingValues& wv, const PrintSettings& s, std::string_view file)
{
    const detail::TeamTable teams(wv);
    // Only the last three characters of each end are read, and codes are rebuilt with wv.prefCode.
    // Example: "13001".."13999" gives 1..999. A lower bound of -1 for the end lets an end below
    // the start give no lines.
    const int first = detail::numberIn(text::right(s.txtDanS, 3), 0, 999);
    const int last = detail::numberIn(text::right(s.txtDanE, 3), -1, 999);
    std::vector<std::string> lines;
    for (int n = first; n <= last; ++n) {
        const std::string code = detail::teamCode(wv.prefCode, n);
        // Every record with the code is written, duplicates included, in file order within each
        // code.
        for (const store::TeamRecord& team : teams.records()) {
            // The registration month has only a lower bound here, compared as text.
            if (team.Bango == code && monthKey(team.Torbi) >= s.txtNitiS)
                lines.push_back(teamLine(team));
        }
    }
    platform::writeTextFile(wv.host(file), lines);
    return static_cast<int>(lines.size());
}

} // namespace swimreg::printing
