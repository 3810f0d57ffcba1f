// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Cp932.h"
#include "platform/Printer.h"
#include "printing/Printouts.h"
#include "store/Index.h"
#include "store/RecordBytes.h"
#include "store/Records.h"
#include "store/Store.h"
#include "support/DataFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace swimreg::printing {

// One text a printout placed, with the page it is on (from 1).
struct Placed {
    int page;
    int x;
    int y;
    std::string text;
};

// The texts of a trace, page by page.
inline std::vector<Placed> placedTexts(const std::string& trace)
{
    std::vector<Placed> out;
    std::istringstream in(trace);
    std::string line;
    int page = 1;
    while (std::getline(in, line)) {
        if (line == "page") {
            ++page;
        } else if (line.rfind("text ", 0) == 0) {
            std::istringstream fields(line.substr(5));
            Placed p {page, 0, 0, {}};
            fields >> p.x >> p.y;
            fields.get();
            std::getline(fields, p.text);
            out.push_back(p);
        }
    }
    return out;
}

inline int countLines(const std::string& trace, const std::string& wanted)
{
    std::istringstream in(trace);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        n += line == wanted;
    return n;
}

// The texts at one x, in order.
inline std::vector<std::string> column(const std::vector<Placed>& texts, int x, int page = 0)
{
    std::vector<std::string> out;
    for (const Placed& p : texts) {
        if (p.x == x && (page == 0 || p.page == page))
            out.push_back(p.text);
    }
    return out;
}

struct Person {
    std::string bango;
    std::string namae;
    std::int32_t seinen = 20000505;
    std::string sei = "1";
    std::string main;
    std::string sub;
    std::int32_t tavoru = 202605;
    std::int32_t idbi = 0;
    std::int16_t gakunen = 0;
};

inline store::TeamRecord team(
    std::string bango, std::int32_t torbi, std::string shortName, std::string name = "水泳クラブ")
{
    store::TeamRecord t = store::TeamRecord::empty();
    t.Bango = std::move(bango);
    t.Torbi = torbi;
    t.Danmei1 = std::move(name);
    t.Danmei2 = std::move(shortName);
    return t;
}

// The teams of the team data file fixture dantai13.csv, in file order: on 2026/12/13 the first
// three are of the fiscal year (two with one code), the last registered in March before it.
inline std::vector<store::TeamRecord> fiscalYearTeams()
{
    store::TeamRecord tokyo = team("13002", 202605, "東京ＳＣ", "東京水泳");
    tokyo.Shubetu = "101000";
    tokyo.Kana1 = "ﾄｳｷｮｳｽｲｴｲ";
    tokyo.Kana2 = "ﾄｳｷｮｳ";
    tokyo.Yubin1 = "100-0001";
    tokyo.Denwa1 = "03-1234-5678";
    tokyo.Zusho11 = "千代田区1-1";
    tokyo.Namae1 = "代表太郎";
    store::TeamRecord ab = team("13001", 202604, "", "ＡＢ");
    ab.Shubetu = "000001";
    store::TeamRecord second = team("13002", 202612, "", "第二");
    second.Shubetu = "111111";
    store::TeamRecord march = team("13003", 202603, "", "三月");
    return {tokyo, ab, second, march};
}

// A register of prefecture 13 with its team file and index files, printed on a trace.
class PrintFixture : public ::testing::Test, protected test::DataFolder {
protected:
    PrintFixture()
    {
        store::OpenRegister(wv);
        settings = loadPrintSettings(wv, today);
        settings.now = "10:20:30";
    }

    std::int32_t add(const Person& p)
    {
        store::CompetitorRecord r = store::CompetitorRecord::empty();
        r.Bango = p.bango;
        r.Namae = p.namae;
        r.Kanamei = "ｶﾅ";
        r.Seinen = p.seinen;
        r.Sei = p.sei;
        r.Gakunen = p.gakunen;
        r.Shozoku[0] = p.main;
        r.Shozoku[1] = p.sub;
        r.Tavoru = p.tavoru;
        r.Idbi = p.idbi;
        r.Shubetu = "100001";
        if (!wv.registerFile.isOpen())
            store::OpenRegister(wv);
        return append(r);
    }

    // The index files of the register as the menu 索引 builds them.
    void rebuild()
    {
        store::OpenRegister(wv);
        store::RebuildIndexes(wv);
    }

    void writeTeams(const std::vector<store::TeamRecord>& teams)
    {
        store::OpenTeamFile(wv);
        for (std::size_t k = 0; k < teams.size(); ++k)
            store::WriteTeam(wv, static_cast<std::int16_t>(k + 1), teams[k]);
        wv.teamFile.close();
    }

    // An index file with these keys and competitor numbers, in this order.
    void writeIndex(const store::IndexLayout& layout,
        const std::vector<std::pair<std::string, std::int32_t>>& entries)
    {
        std::string bytes(layout.recordLength(), '\0');
        store::bytes::putInt32(bytes, 0, static_cast<std::int32_t>(entries.size()));
        for (const auto& [key, number] : entries) {
            std::string record = platform::cp932::encodeField(key, layout.keyWidth);
            record.resize(layout.recordLength());
            store::bytes::putInt32(record, layout.keyWidth, number);
            bytes += record;
        }
        test::writeFile(wv.host(store::registerFilePath(wv, layout.fileName)), bytes);
    }

    std::string run(Printout printout)
    {
        platform::TracePrinter printer;
        print(wv, printout, settings, printer);
        return printer.text();
    }

    platform::Date today {2026, 12, 13};
    PrintSettings settings;
};

} // namespace swimreg::printing
