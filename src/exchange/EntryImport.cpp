// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "exchange/EntryImport.h"

#include "exchange/CompetitorLookup.h"
#include "exchange/EntryFile.h"
#include "exchange/ImportSteps.h"
#include "platform/Dialogs.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "reference/PrefectureTabs.h"
#include "store/Dates.h"
#include "store/Index.h"
#include "store/Store.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>

namespace swimreg::exchange {

using platform::Error;
using platform::ErrorNumber;
using store::WorkingValues;
namespace num = platform::num;

namespace {

// Indexes into a competitor's Shozoku: main team, sub team, then the other teams up to
// store::kAffiliations.
constexpr int kMainSlot = 0;
constexpr int kSubSlot = 1;
constexpr int kFirstOtherSlot = 2;

// The numeric value of a field of entry i; a value too large for a number is a malformed entry.
double entryValue(std::string_view text, std::int32_t i)
{
    // Any Error from num::val is replaced. The caller then sees ErrorNumber::InvalidArgument
    // whatever the first error number was, and importEntries turns that into the entry's message.
    try {
        return num::val(text);
    } catch (const Error&) {
        throw Error(ErrorNumber::InvalidArgument, malformedEntryText(i));
    }
}

// A field's value as a 32-bit number; one that does not fit is a malformed entry.
std::int32_t entryInt32(double value, std::int32_t i)
{
    try {
        return num::toInt32(value);
    } catch (const Error&) {
        throw Error(ErrorNumber::InvalidArgument, malformedEntryText(i));
    }
}

bool isInt32(double value)
{
    // The range test comes before the cast, because converting a double outside int32 is undefined
    // in C++. 20120515.0 passes; 2.5 fails the round trip.
    return value >= -2147483648.0 && value <= 2147483647.0
        && value == static_cast<double>(static_cast<std::int32_t>(value));
}

// The age a competitor of the entry's school grade nominally has: elementary 1-6 are 7-12,
// junior high 1-3 are 13-15, high school 1-5 are 16-20, university 1-6 are 19-24; codes over 50
// and categories of 7 or more count as adults (26), anything else as no grade (0).
int nominalAge(const EntryFileRecord& entry, std::int32_t i)
{
    const double code = entryValue(entry.gradeCode, i);
    // Two characters give whole numbers from 10 on.
    const int whole = code >= 10 && code <= 99 ? static_cast<int>(code) : 0;
    if (whole >= 11 && whole <= 16)
        return whole - 4;
    if (whole >= 21 && whole <= 23)
        return whole - 8;
    if (whole >= 31 && whole <= 35)
        return whole - 15;
    if (whole >= 41 && whole <= 46)
        return whole - 22;
    if (code > 50)
        return 26;
    return entry.category >= 7 ? 26 : 0;
}

bool isTorFile(std::string_view name)
{
    // Only a lower-case or upper-case "tor" ending counts; any other ending, "Tor" included,
    // imports as a non-tor file.
    const std::string last = platform::text::right(name, 3);
    return last == "tor" || last == "TOR";
}

// Applies entries one after another to the registers. It keeps across calls which register is open
// and whose header count has been written, so one object serves the whole file.
class EntryImport {
public:
    EntryImport(WorkingValues& wv, const EntryFileHeader& header, bool tor,
        CompetitorLookup& lookup, ImportSummary& summary)
        : m_wv(wv)
        , m_header(header)
        , m_tor(tor)
        , m_lookup(lookup)
        , m_summary(summary)
    {
    }

    void run(const EntryFileRecord& entry, std::int32_t i)
    {
        // An unmanaged prefecture is counted as skipped before any register is opened.
        const int code = entryPrefecture(entry, i);
        if (!store::isManaged(m_wv, code)) {
            ++m_summary.skipped;
            return;
        }
        // When select returns true, the lookup is told of the opened register. The written-count
        // flag is then taken from the set for that prefecture and sex, so coming back to a
        // register does not rewrite its count.
        if (m_registers.select(m_wv, code, entry.sexFolder())) {
            m_lookup.registerOpened(m_wv);
            m_countWritten = m_countsWritten.contains({m_wv.prefCode, m_wv.sexFolder});
        }

        // Match order is registration number (only when it reads as non-zero), then old number,
        // then birth date with kana; the first hit wins.
        const double number = entryValue(entry.Bango, i);
        const double birth = entryValue(entry.birthText(), i);
        std::int32_t k = 0;
        if (number != 0)
            k = steps::inRegister(m_wv, m_lookup.byNumber(m_wv, entry.Bango));
        if (k == 0)
            k = steps::inRegister(m_wv, m_lookup.byOldNumber(m_wv, entry.oldNumber));
        // A birth date that is not a whole number equals no stored one.
        if (k == 0 && isInt32(birth))
            k = m_lookup.byBirthAndKana(m_wv, static_cast<std::int32_t>(birth), entry.Kanamei);
        const bool created = k == 0;
        // With no match a competitor is appended: the register count grows by one, checked against
        // int32 overflow, and the new competitor takes that number.
        if (created) {
            store::ClearCompetitor(m_wv);
            m_wv.registerCount = num::checkedInt32(std::int64_t {m_wv.registerCount} + 1);
            k = m_wv.registerCount;
        } else {
            store::ReadCompetitor(m_wv, k);
        }
        m_wv.currentNumber = k;
        // The copy is taken after reading, so the changes made below can be told from no change.
        const store::CompetitorRecord before = m_wv.current;

        store::CompetitorRecord& r = m_wv.current;
        // A tor file overwrites the personal fields of a matched competitor; a non-tor file fills
        // them only for a new one. Gakunen stores the nominal age minus the age store::SchoolAge
        // gives for the birth date at the header's competition date, checked to fit 16 bits.
        if (m_tor || created) {
            r.Namae = entry.Namae;
            r.Kanamei = entry.Kanamei;
            r.Seinen = entryInt32(birth, i);
            r.Sei = platform::text::mid(entry.oldNumber, 14, 1);
            r.Shubetu = entry.Shubetu;
            r.Gakunen = num::checkedInt16(
                nominalAge(entry, i) - store::SchoolAge(r.Seinen, m_header.date));
        }
        // The registration number is taken whenever the entry has one, from either kind of file.
        if (number != 0)
            r.Bango = entry.Bango;
        placeTeam(entry, i);

        // The count in the header changes only with a new competitor; once written, rewriting
        // the same bytes after every update would only cost a write.
        if (created || !m_countWritten) {
            store::WriteCompetitor(m_wv, k);
            m_countsWritten.insert({m_wv.prefCode, m_wv.sexFolder});
            m_countWritten = true;
        } else {
            store::WriteCompetitorRecord(m_wv, k);
        }
        m_lookup.written(m_wv, k);
        // The record is written even when it is unchanged; only the counters tell the two apart.
        if (!created && m_wv.current == before) {
            ++m_summary.unchanged;
            return;
        }
        ++(created ? m_summary.created : m_summary.updated);
        m_summary.registerChanged(m_wv);
    }

private:
    // Main and sub slots are set only from a tor file, where kind "1" also sets Tavoru to yyyymm
    // from the header date (characters 1-4 and 6-7). Any other kind adds the team to the first
    // other slot reading 0, unless some slot already holds the same numeric value.
    void placeTeam(const EntryFileRecord& entry, std::int32_t i)
    {
        store::CompetitorRecord& r = m_wv.current;
        const std::string team = entry.teamCode();
        if (entry.kind == "1") {
            if (m_tor) {
                r.Shozoku[kMainSlot] = team;
                r.Tavoru = num::toInt32(num::val(platform::text::left(m_header.date, 4)) * 100
                    + num::val(platform::text::mid(m_header.date, 6, 2)));
            }
            return;
        }
        if (entry.kind == "2") {
            if (m_tor)
                r.Shozoku[kSubSlot] = team;
            return;
        }
        const double value = entryValue(team, i);
        for (const std::string& slot : r.Shozoku) {
            if (num::val(slot) == value)
                return;
        }
        for (int n = kFirstOtherSlot; n < store::kAffiliations; ++n) {
            if (num::val(r.Shozoku[n]) == 0) {
                r.Shozoku[n] = team;
                return;
            }
        }
        // All three other slots are taken: the team is not recorded.
    }

    WorkingValues& m_wv;
    const EntryFileHeader& m_header;
    bool m_tor;
    CompetitorLookup& m_lookup;
    ImportSummary& m_summary;
    steps::KeptRegisters m_registers;
    // The registers whose header this import has written, and whether the current one's is.
    std::set<std::pair<std::string, std::string>> m_countsWritten;
    bool m_countWritten = false;
};

// The first slot of each team number in one team file, kept in step with the slots added.
using TeamSlots = std::unordered_map<std::string, std::int16_t>;

TeamSlots readTeamSlots(const WorkingValues& wv)
{
    // A negative count is refused before it would become a huge size_t in the read below.
    if (wv.teamCount < 0)
        throw Error(
            ErrorNumber::SubscriptOutOfRange, "dantai.dat 件数 " + std::to_string(wv.teamCount));
    TeamSlots slots;
    // All team records are read in one range from record kFirstRecordOffset + 1; record t is cut
    // out at (t - 1) × store::team::kLength.
    const std::string all = wv.teamFile.readRange(
        store::team::kFirstRecordOffset + 1, static_cast<std::size_t>(wv.teamCount));
    // A 32-bit counter: a 16-bit one wraps after slot 32 767 before it can end the loop.
    for (std::int32_t t = 1; t <= wv.teamCount; ++t) {
        const std::string_view record = std::string_view(all).substr(
            static_cast<std::size_t>(t - 1) * store::team::kLength, store::team::kLength);
        // emplace keeps the first slot when a team number appears twice.
        slots.emplace(
            store::bytes::getText(record, store::team::Bango), static_cast<std::int16_t>(t));
    }
    return slots;
}

} // namespace

ImportSummary importEntries(
    WorkingValues& wv, platform::Dialogs& dialogs, std::string_view file, CompetitorLookup* given)
{
    RegisterLookup inMemory;
    // Without a given lookup, an in-memory RegisterLookup serves this call only.
    CompetitorLookup& lookup = given ? *given : inMemory;
    ImportSummary summary;
    const std::string name = steps::fileName(file);
    if (!dialogs.askOkCancel(name + "を読み込みますか？", {})) {
        summary.cancelled = true;
        return summary;
    }
    // The file is opened and checked before any working file is closed, so a missing or damaged
    // file leaves the open register as it was.
    const EntryFile entries(wv.host(file));
    const bool tor = isTorFile(name);
    // A tor import asks a second time because it also sets the main and sub teams and Tavoru.
    if (tor && !dialogs.askOkCancel("主・副登録団体、登録日も読み込みます", {})) {
        summary.cancelled = true;
        return summary;
    }

    steps::closeFiles(wv);
    EntryImport import(wv, entries.header(), tor, lookup, summary);
    const std::int32_t n = entries.header().count;
    // i is declared outside the try so the handler can name the entry that failed.
    std::int32_t i = 1;
    try {
        steps::checkRegisters(wv, entries);
        steps::Progress progress(dialogs, n);
        // The loop runs to the header count, not held(). An entry past the 16-bit record numbers
        // raises an overflow from entry(), which is caught below.
        for (; i <= n; ++i) {
            import.run(entries.entry(i), i);
            summary.entries = i;
            progress.done(i);
        }
    } catch (const Error& e) {
        // An Error ends the import and keeps what was already written. InvalidArgument is shown as
        // malformed entry i, and any other Error through steps::errorText. Other exceptions close
        // up with endAfterError and propagate.
        summary.failed = true;
        dialogs.tell(e.number() == static_cast<int>(ErrorNumber::InvalidArgument)
                ? malformedEntryText(i)
                : steps::errorText(e),
            {});
    } catch (...) {
        steps::endAfterError(wv);
        throw;
    }
    // Reached after success or after a handled Error; it reopens the first tab's register.
    selectFirstRegister(wv);
    return summary;
}

ImportSummary importTeams(WorkingValues& wv, platform::Dialogs& dialogs, std::string_view file)
{
    ImportSummary summary;
    if (!dialogs.askOkCancel(steps::fileName(file) + "を読み込みますか？", {})) {
        summary.cancelled = true;
        return summary;
    }
    const EntryFile entries(wv.host(file));
    steps::closeFiles(wv);
    try {
        // By the host path of dantai.dat: in web mode every prefecture uses the same work copy.
        std::unordered_map<std::string, TeamSlots> files;
        TeamSlots* slots = nullptr;
        std::string last;
        const std::int32_t n = entries.header().count;
        steps::Progress progress(dialogs, n);
        for (std::int32_t i = 1; i <= n; ++i) {
            const EntryFileRecord entry = entries.entry(i);
            summary.entries = i;
            progress.done(i);
            const std::string team = entry.teamCode();
            // Consecutive entries of one team are handled once; a team that reappears later in the
            // file is written again.
            if (i > 1 && team == last)
                continue;
            last = team;
            const int code = entryPrefecture(entry, i);
            if (!store::isManaged(wv, code)) {
                ++summary.skipped;
                continue;
            }
            const std::string pref = store::prefectureCodeText(code);
            // The team file is opened at the first managed entry and whenever the prefecture
            // changes; its slots are read only once per file path.
            if (!slots || pref != wv.prefCode) {
                wv.prefCode = pref;
                store::OpenTeamFile(wv);
                auto [it, added] = files.try_emplace(wv.teamFile.path().string());
                if (added)
                    it->second = readTeamSlots(wv);
                slots = &it->second;
            }

            store::TeamRecord record = store::TeamRecord::empty();
            std::int16_t slot = 0;
            // A known team keeps its stored record and slot. A new one starts from an empty record
            // in the slot after the count and is added to the map, so a later entry of it updates
            // that slot.
            if (const auto found = slots->find(team); found != slots->end()) {
                slot = found->second;
                // As stored: the display rule for blank sport flags is not written back.
                record = store::TeamRecord::decode(
                    wv.teamFile.read(std::int64_t {slot} + store::team::kFirstRecordOffset));
                ++summary.updated;
            } else {
                slot = num::checkedInt16(std::int64_t {wv.teamCount} + 1);
                slots->emplace(team, slot);
                ++summary.created;
            }
            // Only the number, name and kana come from the entry; every other field stays as
            // stored, or empty.
            record.Bango = team;
            record.Danmei2 = entry.teamName;
            record.Kana2 = entry.teamKana;
            store::WriteTeam(wv, slot, record);
        }
    } catch (...) {
        steps::endAfterError(wv);
        throw;
    }
    selectFirstRegister(wv);
    return summary;
}

void ImportSummary::registerChanged(const WorkingValues& wv)
{
    std::pair<std::string, std::string> reg {wv.prefCode, wv.sexFolder};
    // The back is compared first, which covers consecutive entries in one register. Otherwise a
    // linear search keeps each register once, in the order it was first changed.
    if (changedRegisters.empty() || changedRegisters.back() != reg) {
        if (std::find(changedRegisters.begin(), changedRegisters.end(), reg)
            == changedRegisters.end())
            changedRegisters.push_back(std::move(reg));
    }
}

namespace {

std::string_view importName(ImportKind kind)
{
    switch (kind) {
    case ImportKind::Entries:
        return "申込（個人）の読込";
    case ImportKind::Teams:
        return "申込（団体）の読込";
    case ImportKind::Results:
        return "大会結果の読込";
    }
    // Not reached for the listed kinds; it gives a return for values outside them.
    return {};
}

platform::CommandSummary importCommand(ImportKind kind, std::string_view file)
{
    std::string command(importName(kind));
    const std::string name = steps::fileName(file);
    // The file name is appended only when there is one.
    if (!name.empty())
        command += " " + name;
    return platform::CommandSummary(std::move(command));
}

} // namespace

platform::CommandSummary describeImport(
    ImportKind kind, std::string_view file, const ImportSummary& s)
{
    platform::CommandSummary summary = importCommand(kind, file);
    // A cancelled import reports only its command, marked as cancelled.
    if (s.cancelled)
        return summary.cancel();
    summary.add("読込", s.entries);
    switch (kind) {
    case ImportKind::Entries:
        summary.add("作成", s.created).add("更新", s.updated).add("変更なし", s.unchanged);
        break;
    case ImportKind::Teams:
        summary.add("団体作成", s.created).add("団体更新", s.updated);
        break;
    case ImportKind::Results:
        summary.add("記録更新", s.updated)
            .add("変更なし", s.unchanged)
            .add("登録なし", s.notFound)
            .add("競技場所追加", s.venuesAdded);
        break;
    }
    // Skipped entries and the stop mark are reported for every kind.
    summary.add("対象外", s.skipped);
    if (s.failed)
        summary.stop();
    return summary;
}

platform::CommandSummary describeStoppedImport(ImportKind kind, std::string_view file)
{
    return importCommand(kind, file).stop();
}

int offerIndexRebuild(WorkingValues& wv, platform::Dialogs& dialogs, const ImportSummary& summary)
{
    // Nothing is rebuilt and 0 is returned for a cancelled import, one that changed no register,
    // or a declined question.
    if (summary.cancelled || summary.changedRegisters.empty()
        || !dialogs.askOkCancel(kRebuildQuestion, {}))
        return 0;
    int rebuilt = 0;
    try {
        // Each changed register is opened in turn, with the files closed first; the returned count
        // is how many rebuilds finished.
        for (const auto& [pref, sex] : summary.changedRegisters) {
            steps::closeFiles(wv);
            wv.prefCode = pref;
            wv.sexFolder = sex;
            store::OpenRegister(wv);
            store::RebuildIndexes(wv);
            ++rebuilt;
        }
    } catch (const Error&) {
        steps::endAfterError(wv);
        throw;
    }
    selectFirstRegister(wv);
    return rebuilt;
}

void selectFirstRegister(WorkingValues& wv, std::string_view sexFolder)
{
    steps::closeFiles(wv);
    store::ReadManagedPrefectures(wv);
    // The prefecture of the first tab, as the window's tabs will show it.
    reference::PrefectureTabs tabs;
    reference::BuildPrefectureTabs(wv, tabs);
    if (!tabs.enabled)
        return; // no managed prefecture: the window opens no register either
    wv.sexFolder = std::string(sexFolder);
    store::OpenRegister(wv);
    // The current number becomes the register count, the last competitor, who is read and then
    // located.
    wv.currentNumber = wv.registerCount;
    store::ReadCompetitor(wv, wv.currentNumber);
    store::LocateCurrent(wv);
}

} // namespace swimreg::exchange
