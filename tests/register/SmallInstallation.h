// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/Drives.h"
#include "startup/ControlFiles.h"
#include "store/Index.h"
#include "store/Records.h"
#include "store/Store.h"
#include "store/WorkingValues.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace swimreg::test {

// A competitor as the tests write it: the fields that matter, the rest as in a cleared record.
inline store::CompetitorRecord competitor(std::string bango, std::string namae, std::string kanamei,
    std::int32_t seinen, std::string sei, std::initializer_list<std::string> shozoku = {})
{
    store::CompetitorRecord r = store::CompetitorRecord::empty();
    r.Bango = std::move(bango);
    r.Namae = std::move(namae);
    r.Kanamei = std::move(kanamei);
    r.Seinen = seinen;
    r.Sei = std::move(sei);
    std::size_t i = 0;
    for (const std::string& code : shozoku)
        r.Shozoku.at(i++) = code;
    return r;
}

// An installation on drive c: written with the store's own routines: control files naming
// c:\data\ as data folder, the managed prefectures, registers, teams and venues.
class SmallInstallation {
public:
    SmallInstallation()
    {
        // The snapshots of this installation's commands, and the unfinished ones the window
        // offers at its start, are its own.
        ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        std::filesystem::create_directories(dir / "c" / "data");
        std::filesystem::create_directories(dir / "c" / "hakuten" / "temp");
        const startup::ControlFiles files(drives);
        files.createFolder();
        files.writeRegistrationFolder("c:\\data\\");
        files.writeEntrySettings("c:\\entry", 0, "taikai.mos");
        files.writeTransferFolder("c:\\ten");
        m_wv.dataFolder = "c:\\data\\";
    }

    void setManaged(std::initializer_list<int> codes)
    {
        m_wv.managedFlags = std::string(store::kManagedFlagsLength, '0');
        for (const int code : codes)
            m_wv.managedFlags[static_cast<std::size_t>(code) - 1] = '1';
        store::WriteManagedPrefectures(m_wv);
    }

    // Appended as the register's next competitor.
    void add(std::string_view pref, std::string_view sex, const store::CompetitorRecord& r)
    {
        open(pref, sex);
        m_wv.current = r;
        ++m_wv.registerCount;
        store::WriteCompetitor(m_wv, m_wv.registerCount);
    }

    void addTeam(std::string_view pref, std::string_view code, std::string_view shortName,
        std::string_view shortKana)
    {
        open(pref, "otoko");
        store::OpenTeamFile(m_wv);
        store::TeamRecord t = store::TeamRecord::empty();
        t.Bango = std::string(code);
        t.Danmei1 = std::string(shortName) + "水泳クラブ";
        t.Danmei2 = std::string(shortName);
        t.Kana2 = std::string(shortKana);
        store::WriteTeam(m_wv, static_cast<std::int16_t>(m_wv.teamCount + 1), t);
        m_wv.teamFile.close();
    }

    void addVenue(std::int16_t k, std::string_view name)
    {
        m_wv.venueName = std::string(name);
        store::WriteVenue(m_wv, k);
    }

    void rebuildIndexes(std::string_view pref, std::string_view sex)
    {
        open(pref, sex);
        store::RebuildIndexes(m_wv);
        m_wv.indexFile.close();
    }

    // The standard installation of the window tests: prefectures 13 and 14 managed, teams in
    // both, two venues, a male register of three and a female register of two in 13, one
    // competitor in each register of 14, all indexed.
    void writeStandard()
    {
        setManaged({13, 14});
        addTeam("13", "13001", "東京ＳＣ", "ﾄｳｷﾖｳ");
        addTeam("13", "13002", "港スイム", "ﾐﾅﾄ");
        addTeam("14", "14002", "横浜ＳＳ", "ﾖｺﾊﾏ");
        addVenue(1, "辰巳");
        addVenue(2, "横浜国際");

        store::CompetitorRecord yamada
            = competitor("1312001", "山田太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", 19991122, "1", {"13001", "14002"});
        yamada.Kiroku[0][2] = 10234;
        yamada.Kizitu[0][2] = 20080720;
        yamada.Basho[0][2] = 2;
        yamada.Sho[0][2] = "2";
        yamada.Kiroku[1][2] = 5999;
        yamada.Kizitu[1][2] = 20071103;
        yamada.Basho[1][2] = 1;
        yamada.Sho[1][2] = "1";
        add("13", "otoko", yamada);
        add("13", "otoko", competitor("1312002", "佐藤次郎", "ｻﾄｳ ｼﾞﾛｳ", 20010305, "1", {"13002"}));
        add("13", "otoko",
            competitor("1399100", "鈴木一郎", "ｽｽﾞｷ ｲﾁﾛｳ", 19990101, "1", {"13001"}));
        add("13", "onna", competitor("1322001", "田中花子", "ﾀﾅｶ ﾊﾅｺ", 20000202, "5", {"13002"}));
        add("13", "onna", competitor("1322002", "高橋桜", "ﾀｶﾊｼ ｻｸﾗ", 20020404, "5", {"13001"}));
        add("14", "otoko", competitor("1400001", "伊藤健", "ｲﾄｳ ｹﾝ", 19980808, "1", {"14002"}));
        add("14", "onna", competitor("1400501", "渡辺愛", "ﾜﾀﾅﾍﾞ ｱｲ", 19970707, "5", {"14002"}));
        for (const char* pref : {"13", "14"}) {
            rebuildIndexes(pref, "otoko");
            rebuildIndexes(pref, "onna");
        }
        m_wv.registerFile.close();
    }

    // Host path of a file of the data folder, Windows form ("ken13\\otoko\\kozin.dat").
    std::filesystem::path data(std::string_view relative) const
    {
        return m_wv.host("c:\\data\\" + std::string(relative));
    }
    std::filesystem::path temp(std::string_view name) const
    {
        return dir.path() / "c" / "hakuten" / "temp" / std::string(name);
    }

    TempDir dir;
    platform::Drives drives {dir.path()};

private:
    void open(std::string_view pref, std::string_view sex)
    {
        if (m_wv.prefCode != pref || m_wv.sexFolder != sex || !m_wv.registerFile.isOpen()) {
            m_wv.prefCode = std::string(pref);
            m_wv.sexFolder = std::string(sex);
            store::OpenRegister(m_wv);
        }
    }

    store::WorkingValues m_wv {drives};
};

} // namespace swimreg::test
