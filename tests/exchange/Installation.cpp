// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "Installation.h"

#include "store/Index.h"
#include "store/Store.h"

namespace swimreg::exchange::test {

namespace fs = std::filesystem;

// The entry folder is made inside the temporary `dir`. Its Windows-form name is what `entryFile`
// returns. Prefecture 01 is only a starting value: each helper selects its own register.
Installation::Installation(std::initializer_list<int> managed)
{
    fs::create_directories(dir / "c" / "entry");
    wv.entryFolder = "c:\\entry\\";
    manage(managed);
    wv.prefCode = "01";
}

// Every helper below goes through here. Each call leaves the window on the register it selected,
// with that register open.
void Installation::select(std::string_view pref, std::string_view sex)
{
    wv.prefCode = std::string(pref);
    wv.sexFolder = std::string(sex);
    store::OpenRegister(wv);
}

std::int32_t Installation::add(
    std::string_view pref, std::string_view sex, const store::CompetitorRecord& r)
{
    select(pref, sex);
    // The returned number is whatever `append` gives back for the record.
    return append(r);
}

void Installation::rebuildIndexes(std::string_view pref, std::string_view sex)
{
    select(pref, sex);
    store::RebuildIndexes(wv);
}

std::int32_t Installation::count(std::string_view pref, std::string_view sex)
{
    select(pref, sex);
    return wv.registerCount;
}

store::CompetitorRecord Installation::competitor(
    std::string_view pref, std::string_view sex, std::int32_t k)
{
    select(pref, sex);
    store::ReadCompetitor(wv, k);
    return wv.current;
}

// This leaves `prefCode` set to `pref` and the team file open.
std::vector<store::TeamRecord> Installation::teams(std::string_view pref)
{
    wv.prefCode = std::string(pref);
    store::OpenTeamFile(wv);
    std::vector<store::TeamRecord> out;
    for (std::int32_t t = 1; t <= wv.teamCount; ++t)
        out.push_back(store::TeamRecord::decode(wv.teamFile.read(t + 10)));
    return out;
}

std::string Installation::entryFile(std::string_view name, const EntryFileHeader& header,
    const std::vector<EntryFileRecord>& entries)
{
    writeEntryFile(dir / "c" / "entry" / std::string(name), header, entries);
    return wv.entryFolder + std::string(name);
}

std::map<std::string, std::string> Installation::snapshot() const
{
    std::map<std::string, std::string> files;
    const fs::path root = dir / "c" / "data";
    // Relative paths as keys make two snapshots equal only when the same files hold the same
    // bytes.
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).string()] = swimreg::test::readFile(e.path());
    }
    return files;
}

store::CompetitorRecord competitor(std::string_view bango, std::string_view kana,
    std::int32_t birth, std::string_view sei, std::vector<std::string> teams)
{
    store::CompetitorRecord r = store::CompetitorRecord::empty();
    r.Bango = std::string(bango);
    r.Namae = "名前";
    r.Kanamei = std::string(kana);
    r.Seinen = birth;
    r.Sei = std::string(sei);
    for (std::size_t n = 0; n < teams.size(); ++n)
        r.Shozoku[n] = teams[n];
    // As a read gives them back: padded to their widths.
    return store::CompetitorRecord::decode(r.encode());
}

EntryFileRecord entry(std::string_view team, std::string_view birth, char sei,
    std::string_view kana, std::string_view kind, std::string_view bango)
{
    EntryFileRecord e;
    e.Bango = std::string(bango);
    // Team, birth and sex joined make the old number. For example, 13001 + 19960615 + 1 gives
    // 13001199606151, the key the old-number index matches.
    e.oldNumber = std::string(team) + std::string(birth) + sei;
    e.Namae = "新しい名前";
    e.Kanamei = std::string(kana);
    e.teamName = "チーム";
    e.teamKana = "ﾁｰﾑ";
    e.gradeCode = "  ";
    e.kind = std::string(kind);
    e.Shubetu = "100000";
    // Every day flag is "1".
    for (std::string& d : e.days)
        d = "1";
    return e;
}

EntryFileHeader header(std::int16_t course, std::string_view venue)
{
    EntryFileHeader h;
    h.course = course;
    h.date = "2008/06/01";
    h.venue = std::string(venue);
    // The days are numbered 20080601 and 20080602.
    h.days[0] = 20080601;
    h.days[1] = 20080602;
    return h;
}

EntryFileRecord result(
    std::string_view team, std::string_view birth, std::string_view kana, std::int32_t t)
{
    EntryFileRecord r = entry(team, birth, '1', kana);
    r.times[0] = t;
    for (std::string& d : r.days)
        d = "1";
    return r;
}

std::map<std::string, std::string> withoutIndexes(std::map<std::string, std::string> files)
{
    // Any path that contains "Index" is dropped.
    std::erase_if(files, [](const auto& f) { return f.first.find("Index") != std::string::npos; });
    return files;
}

} // namespace swimreg::exchange::test
