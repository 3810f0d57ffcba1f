// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "RelayInstallation.h"

#include "platform/Cp932.h"
#include "store/Records.h"
#include "store/Store.h"

namespace swimreg::relay::test {

namespace fs = std::filesystem;

// Every field first gets a distinct placeholder "x1".."x100", so a field no test sets can never
// match by chance. Fields 1-3 then give the male code-23 relay, 9 and 10 the team names, 29 the
// date, 31 the team code (prefecture 13), 36 the time and 37 kiro1ei.
Result::Result()
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = "x" + std::to_string(i + 1);
    set(1, "1").set(2, "7").set(3, "3").set(9, "ＳＣ水泳").set(10, "予備名");
    set(29, "2008/06/01").set(31, "13001").set(36, "1:45.23").set(37, "25.50");
    swimmer(0, "1300001", "山田　一郎", "1995/05/05");
    swimmer(1, "1300002", "鈴木　二郎", "1996/06/02");
    swimmer(2, "1300003", "佐藤　三郎", "1995/06/01");
    swimmer(3, "1300004", "田中　四郎", "1994/12/31");
}

Result& Result::set(int field, std::string value)
{
    // Fields are 1-based. at() throws std::out_of_range above 100, and field 0 wraps to a huge
    // index, so it throws too.
    fields.at(static_cast<std::size_t>(field) - 1) = std::move(value);
    return *this;
}

// Swimmer s (0..3) has four fields from 11 + 4s: number, then the untouched 12 + 4s, name, birth
// date. For s = 3 these are 23, 25 and 26.
Result& Result::swimmer(int s, std::string bango, std::string name, std::string birth)
{
    set(11 + 4 * s, std::move(bango));
    set(13 + 4 * s, std::move(name));
    return set(14 + 4 * s, std::move(birth));
}

RelayInstallation::RelayInstallation(std::initializer_list<int> managed)
{
    // dir/c/exchange is the host folder the tests write for wv.exchangeFolder "c:\exchange\".
    fs::create_directories(dir / "c" / "exchange");
    wv.exchangeFolder = "c:\\exchange\\";
    manage(managed);
}

fs::path RelayInstallation::exchange(std::string_view name) const
{
    return dir / "c" / "exchange" / std::string(name);
}

void writeGamesFile(const fs::path& file, std::string_view courseCode, std::string_view venue)
{
    std::string text;
    // A line break comes after every 20th field and after field 188, which makes ten lines, the
    // last with 8 fields. Only field 5 is quoted. The text is encoded in CP932 before it is
    // written.
    for (int f = 1; f <= 188; ++f) {
        std::string value = f == 2 ? std::string(courseCode)
            : f == 5               ? "\"" + std::string(venue) + "\""
                                   : "g" + std::to_string(f);
        text += value + (f % 20 == 0 || f == 188 ? "\r\n" : ",");
    }
    swimreg::test::writeFile(file, platform::cp932::encode(text));
}

void writeResultsFile(const fs::path& file, const std::vector<Result>& results)
{
    std::string text;
    for (const Result& r : results) {
        // Each field is double-quoted, with a comma between fields and CRLF after the 100th.
        for (std::size_t i = 0; i < r.fields.size(); ++i) {
            text += "\"" + r.fields[i] + "\"";
            text += i + 1 < r.fields.size() ? "," : "\r\n";
        }
    }
    swimreg::test::writeFile(file, platform::cp932::encode(text));
}

void RelayInstallation::writeGames(std::string_view courseCode, std::string_view venue)
{
    writeGamesFile(exchange("Games.dat"), courseCode, venue);
}

void RelayInstallation::writeResults(const std::vector<Result>& results)
{
    writeResultsFile(exchange("Results.Dat"), results);
}

fs::path RelayInstallation::relayPath(
    std::string_view pref, std::string_view sex, int course, int code) const
{
    // The file path is computed by relayFilePath, the same function the code under test uses, then
    // mapped by wv.host.
    return wv.host(relayFilePath(wv, pref, sex, course, code));
}

void RelayInstallation::writeRelays(std::string_view pref, std::string_view sex, int course,
    int code, const std::vector<RelayRecord>& entries)
{
    // Entries go to positions 1..n, and the count is written only after them.
    RelayFile file = openRelayFile(wv, pref, sex, course, code, RelayFile::Missing::Create);
    for (std::size_t k = 0; k < entries.size(); ++k)
        file.write(static_cast<std::int32_t>(k + 1), entries[k]);
    file.writeCount(static_cast<std::int32_t>(entries.size()));
}

std::vector<RelayRecord> RelayInstallation::relays(
    std::string_view pref, std::string_view sex, int course, int code) const
{
    return openRelayFile(wv, pref, sex, course, code, RelayFile::Missing::Empty).entries();
}

RelayRecord relay(
    std::int32_t time, std::array<std::string, kSwimmers> names, std::string_view team)
{
    // Fields left unset keep the values of RelayRecord::empty().
    RelayRecord r = RelayRecord::empty();
    r.Kiro = time;
    r.Shozoku = std::string(team);
    for (int s = 0; s < kSwimmers; ++s)
        r.Namae[s] = names[s];
    return r;
}

} // namespace swimreg::relay::test
