// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "store/Store.h"

#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <filesystem>

namespace swimreg::store {

using platform::Error;
using platform::ErrorNumber;
using platform::RecordFile;

namespace {

// A missing folder is created under the name given; an existing one is found whatever its case.
void ensureFolder(const std::filesystem::path& parent, std::string_view name)
{
    const auto path = platform::findEntry(parent, name);
    std::error_code ec;
    // An existing directory ends the call; otherwise one level is created under the name findEntry
    // returned.
    if (std::filesystem::is_directory(path, ec))
        return;
    // create_directory returns false without an error when the directory already exists, so only a
    // real failure throws PathNotFound naming the folder.
    if (!std::filesystem::create_directory(path, ec) && ec)
        throw Error(ErrorNumber::PathNotFound, path.filename().string());
}

} // namespace

void createRegisterFolders(const WorkingValues& wv, std::string_view prefCode)
{
    const std::string folder = "ken" + std::string(prefCode);
    const auto data = wv.host(wv.dataFolder);
    // ensureFolder creates a single level, so the prefecture folder ("ken13" for code "13") is
    // made before Otoko and Onna, and each of those before its img folder.
    ensureFolder(data, folder);
    const auto pref = wv.host(wv.dataFolder + folder + "\\");
    ensureFolder(pref, "Otoko");
    ensureFolder(pref, "Onna");
    ensureFolder(platform::findEntry(pref, "Otoko"), "img");
    ensureFolder(platform::findEntry(pref, "Onna"), "img");
}

namespace {

std::int64_t checkedRecord16(std::int64_t k, std::int64_t offset)
{
    // Slot and venue numbers are 16-bit, and so are the record numbers they become.
    return platform::num::checkedInt16(k + offset);
}

} // namespace

void OpenRegister(WorkingValues& wv)
{
    wv.registerFile.close();
    const std::string path = registerFilePath(wv, "kozin.dat");
    try {
        wv.registerFile.open(wv.host(path), competitor::kLength);
    } catch (const Error&) {
        // In web mode no folders are created; the open is tried again as it is, and a second
        // failure propagates to the caller.
        if (!wv.webMode)
            createRegisterFolders(wv, wv.prefCode);
        wv.registerFile.open(wv.host(path), competitor::kLength);
    }
    // The register count is the 32-bit value at the start of header record 1; it is taken as
    // stored here, and checkedRegisterCount is what bounds it.
    wv.registerCount = bytes::getInt32(wv.registerFile.read(1), 0);
}

std::int32_t checkedRegisterCount(const RecordFile& file, std::int32_t count)
{
    // The whole path: an installation has one kozin.dat per prefecture and sex.
    const std::string name = file.path().string();
    // A negative count is rejected first, so the unsigned conversion below never wraps.
    if (count < 0)
        throw Error(ErrorNumber::SubscriptOutOfRange, name + " 件数 " + std::to_string(count));
    // Competitor k is record k + 10, so the last one is record count + 10, which begins at (count
    // + 9) * 1024 bytes: a count of 5 gives 14336. That byte must lie inside the file.
    const std::uint64_t lastOffset
        = (static_cast<std::uint64_t>(count) + competitor::kFirstRecordOffset - 1)
        * competitor::kLength;
    // A count of 0 needs no records, so even a file that holds only its header passes.
    if (count > 0 && lastOffset >= file.size())
        throw Error(ErrorNumber::InputPastEnd, name + " 件数 " + std::to_string(count));
    return count;
}

void ClearCompetitor(WorkingValues& wv)
{
    wv.current = CompetitorRecord::empty();
}

void ReadCompetitor(WorkingValues& wv, std::int32_t k)
{
    wv.current = competitorAt(wv, k);
}

CompetitorRecord competitorAt(const WorkingValues& wv, std::int32_t k)
{
    // Number 0 stands for no competitor and gives the cleared record without touching the file.
    if (k == 0)
        return CompetitorRecord::empty();
    return CompetitorRecord::decode(
        wv.registerFile.read(std::int64_t {k} + competitor::kFirstRecordOffset));
}

void WriteCompetitor(WorkingValues& wv, std::int32_t k)
{
    // The header is rewritten after the record, so registerCount must already hold the new count;
    // WriteCompetitorRecord alone leaves the header untouched.
    WriteCompetitorRecord(wv, k);
    WriteRegisterCount(wv);
}

void WriteCompetitorRecord(WorkingValues& wv, std::int32_t k)
{
    wv.registerFile.write(std::int64_t {k} + competitor::kFirstRecordOffset, wv.current.encode());
}

void WriteRegisterCount(WorkingValues& wv)
{
    wv.registerFile.write(1, countHeader32(competitor::kLength, wv.registerCount));
}

void OpenTeamFile(WorkingValues& wv)
{
    wv.teamFile.close();
    wv.teamFile.open(wv.host(teamFilePath(wv)), team::kLength);
    // A file shorter than 10 bytes counts as holding no teams and is not read; otherwise the count
    // is the 16-bit value at the start of record 1.
    wv.teamCount
        = wv.teamFile.size() < 10 ? std::int16_t {0} : bytes::getInt16(wv.teamFile.read(1), 0);
}

TeamRecord ReadTeam(const WorkingValues& wv, std::int16_t slot)
{
    return ReadTeam(wv.teamFile, slot);
}

TeamRecord ReadTeam(const RecordFile& file, std::int16_t slot)
{
    return teamAsRead(file.read(checkedRecord16(slot, team::kFirstRecordOffset)));
}

TeamRecord teamAsRead(std::string_view bytes)
{
    TeamRecord t = TeamRecord::decode(bytes);
    // A team type whose numeric value is 0, blank for example, is shown as "000000", as in an
    // empty team.
    if (platform::num::val(t.Shubetu) == 0)
        t.Shubetu = "000000";
    return t;
}

void WriteTeam(WorkingValues& wv, std::int16_t slot, const TeamRecord& t)
{
    WriteTeam(wv.teamFile, wv.teamCount, slot, t);
}

void WriteTeam(RecordFile& file, std::int16_t& count, std::int16_t slot, const TeamRecord& t)
{
    file.write(checkedRecord16(slot, team::kFirstRecordOffset), t.encode());
    // The count only grows: with a count of 4, writing slot 7 makes it 7, while writing slot 2
    // keeps it at 4. The header is rewritten on every write.
    if (slot > count)
        count = slot;
    file.write(1, countHeader16(team::kLength, count));
}

void ReadVenue(WorkingValues& wv, std::int16_t k)
{
    RecordFile file(
        wv.host(dataFilePath(wv, "Basho.dat")), venue::kLength, RecordFile::Mode::ReadOnly);
    // The count is stored in 32 bits but must fit the 16-bit venue count; venue k is record k + 1.
    wv.venueCount = platform::num::checkedInt16(bytes::getInt32(file.read(1), 0));
    wv.venueName = VenueRecord::decode(file.read(checkedRecord16(k, 1))).name;
}

void WriteVenue(WorkingValues& wv, std::int16_t k)
{
    RecordFile file(wv.host(wv.dataFolder + "Basho.dat"), venue::kLength);
    const std::int64_t record = checkedRecord16(k, 1);
    const std::int32_t stored = bytes::getInt32(file.read(1), 0);
    file.write(record, VenueRecord {wv.venueName}.encode());
    // With 12 venues stored, writing venue 15 raises the count to 15, while writing venue 3 keeps
    // 12.
    const std::int32_t count = std::max<std::int32_t>(stored, k);
    file.write(1, countHeader32(venue::kLength, count));
    wv.venueCount = platform::num::checkedInt16(count);
}

void ReadManagedPrefectures(WorkingValues& wv)
{
    RecordFile file(
        wv.host(dataFilePath(wv, "kanriken.ctl")), kManagedFlagsLength, RecordFile::Mode::ReadOnly);
    wv.managedFlags = platform::cp932::decodeField(file.read(1));
}

void WriteManagedPrefectures(const WorkingValues& wv)
{
    RecordFile file(wv.host(wv.dataFolder + "kanriken.ctl"), kManagedFlagsLength);
    // The flags go back as one 80-character field, in the same form that ReadManagedPrefectures
    // decodes.
    file.write(1, platform::cp932::encodeField(wv.managedFlags, kManagedFlagsLength));
}

bool isManaged(const WorkingValues& wv, int code)
{
    if (code < 1 || code > kPrefectureCodes)
        return false;
    // The flags are compared as characters, not bytes, so code 5 looks at the fifth character even
    // when earlier ones take several bytes.
    const auto u = platform::text::toU32(wv.managedFlags);
    if (static_cast<std::size_t>(code) > u.size())
        return false;
    // A zero byte is what a short or damaged kanriken.ctl reads as beyond its end: not a flag
    // anybody set, and the prefecture tabs (numeric value) do not show it either.
    const char32_t flag = u[static_cast<std::size_t>(code) - 1];
    // Any other character, "1" among them, counts as managed.
    return flag != U'0' && flag != U'\0';
}

std::string prefectureCodeText(int code)
{
    std::string s = std::to_string(code);
    // Codes below 10 get a leading zero: 7 gives "07", 13 stays "13".
    return s.size() < 2 ? "0" + s : s;
}

int prefectureNumber(std::string_view code)
{
    const bool digits
        = code.size() >= 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9';
    // Only the first two characters count: "07" gives 7, "131" gives 13, and "4" or "x1" give 0.
    return digits ? (code[0] - '0') * 10 + (code[1] - '0') : 0;
}

std::vector<PrefectureRecord> ReadPrefectureTable(
    const WorkingValues& wv, std::string_view windowsPath)
{
    RecordFile file(wv.host(windowsPath), prefecture::kLength, RecordFile::Mode::ReadOnly);
    // All 80 records are read in one range starting at record 1, so code k + 1 is the k-th slice
    // of 20 bytes.
    const std::string all = file.readRange(1, kPrefectureCodes);
    std::vector<PrefectureRecord> table;
    table.reserve(kPrefectureCodes);
    for (int k = 0; k < kPrefectureCodes; ++k)
        table.push_back(PrefectureRecord::decode(
            std::string_view(all).substr(k * prefecture::kLength, prefecture::kLength)));
    return table;
}

void WritePrefecture(
    const WorkingValues& wv, std::string_view windowsPath, int code, const PrefectureRecord& record)
{
    // The code is checked before the file is opened, so an out-of-range code neither creates nor
    // changes the file.
    if (code < 1 || code > kPrefectureCodes)
        throw Error(ErrorNumber::SubscriptOutOfRange, "ken " + std::to_string(code));
    RecordFile file(wv.host(windowsPath), prefecture::kLength);
    file.write(code, record.encode());
}

} // namespace swimreg::store
