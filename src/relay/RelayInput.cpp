// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#include "relay/RelayInput.h"

#include "exchange/EntryImport.h"
#include "exchange/ImportSteps.h"
#include "platform/ControlFile.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "relay/RelayFile.h"
#include "store/Codes.h"
#include "store/Dates.h"
#include "store/Index.h"
#include "store/Store.h"
#include "store/WorkingValues.h"

#include <array>
#include <optional>

namespace swimreg::relay {

using platform::ControlFileReader;
using platform::Error;
using platform::ErrorNumber;
namespace num = platform::num;
namespace text = platform::text;

namespace {

// Games.dat is read as 188 fields, and Results.Dat as blocks of 100 fields each.
constexpr int kGamesFields = 188;
constexpr int kResultFields = 100;
constexpr std::string_view kGamesFile = "Games.dat";
constexpr std::string_view kResultsFile = "Results.Dat";

// Fields of a result block, 1-based.
namespace field {
constexpr int Sex = 1;
constexpr int Style = 2;
constexpr int Distance = 3;
constexpr int Team = 9;
constexpr int TeamAlternative = 10;
constexpr int Bango = 11; // then every 4th field for swimmers 2-4
constexpr int Namae = 13;
constexpr int Birth = 14;
constexpr int SwimmerStride = 4;
constexpr int RaceDate = 29;
constexpr int TeamCode = 31;
constexpr int Time = 36;
constexpr int FirstSwimmerTime = 37;
} // namespace field

using Block = std::array<std::string, kResultFields>;

const std::string& at(const Block& b, int n)
{
    // Field numbers run from 1 to kResultFields, array indexes from 0.
    return b[static_cast<std::size_t>(n) - 1];
}

// yyyy/mm/dd as the eight characters yyyymmdd.
std::string birthDigits(std::string_view date)
{
    // Character positions are 1-based and assume slashes at positions 5 and 8; for example
    // "2009/04/15" gives "20090415".
    return text::left(date, 4) + text::mid(date, 6, 2) + text::mid(date, 9, 2);
}

// The birth date as a number; none gives 0. Anything but eight digits is a malformed number.
std::int32_t birthNumber(const std::string& digits, const std::string& given)
{
    // A blank birth date counts as none, and the swimmer gets no age.
    if (text::trim(digits).empty())
        return 0;
    bool ok = digits.size() == 8;
    for (const char c : digits)
        ok = ok && c >= '0' && c <= '9';
    if (!ok)
        throw Error(ErrorNumber::InvalidArgument, "生年月日 " + given);
    // Eight digits at most are 99999999, which fits in a 32-bit number.
    return static_cast<std::int32_t>(std::stol(digits));
}

// Appends each relay result block as a new entry of the relay file for its prefecture, sex, course
// and event. One file stays open while consecutive blocks go to the same path and is swapped when
// the path changes.
class TransferInput {
public:
    TransferInput(
        store::WorkingValues& wv, const Competition& competition, RelayInputSummary& summary)
        : m_wv(wv)
        , m_competition(competition)
        , m_summary(summary)
    {
    }

    void take(const Block& b)
    {
        const std::string& style = at(b, field::Style);
        // Style 6 is free and 7 is medley; any other block is an individual race and is only
        // counted as skipped.
        if (style != "6" && style != "7") {
            ++m_summary.skipped;
            return;
        }
        const std::string& teamCode = at(b, field::TeamCode);
        const int pref = store::prefectureNumber(teamCode);
        // An unknown prefecture is an error, and it ends the whole transfer.
        if (pref == 0)
            throw Error(ErrorNumber::InvalidArgument, "団体コード " + teamCode);
        const std::string& sex = at(b, field::Sex);
        // Only the two sexes have relay files; a code of neither names no register.
        if (!store::isManaged(m_wv, pref) || (sex != "1" && sex != "2")) {
            ++m_summary.skipped;
            return;
        }
        const std::string prefCode = store::prefectureCodeText(pref);
        const std::string sexFolder = sex == "1" ? "otoko" : "onna";
        const int code = relayCodeOf(style, at(b, field::Distance));
        const std::string path
            = relayFilePath(m_wv, prefCode, sexFolder, m_competition.course, code);
        if (!m_file || path != m_path) {
            // The old file is released before the next one is opened.
            m_file.reset();
            m_file = openRelayFile(
                m_wv, prefCode, sexFolder, m_competition.course, code, RelayFile::Missing::Create);
            m_path = path;
        }
        // checkedInt32 turns an overflowing count + 1 into an error. The entry is written before
        // the count, so if the write fails, the count still names only the earlier entries.
        const std::int32_t n = num::checkedInt32(std::int64_t {m_file->count()} + 1);
        m_file->write(n, entryOf(b, teamCode));
        m_file->writeCount(n);
        ++m_summary.appended;
    }

private:
    RelayRecord entryOf(const Block& b, const std::string& teamCode) const
    {
        // Starting from the empty record leaves every field not set below blank.
        RelayRecord r = RelayRecord::empty();
        r.Kiro = exportTime(at(b, field::Time));
        r.kiro1ei = exportTime(at(b, field::FirstSwimmerTime));
        const std::string& team = at(b, field::Team);
        // When the team field is empty, field 10 is used instead.
        r.Shozoku = team.empty() ? at(b, field::TeamAlternative) : team;
        r.Basho = m_competition.venue;
        const std::string& date = at(b, field::RaceDate);
        r.Nichi = date;
        for (int s = 0; s < kSwimmers; ++s) {
            // Swimmer s uses fields 11 + 4s, 13 + 4s and 14 + 4s; for example, the third swimmer
            // (s = 2) has birth date field 22.
            const int offset = s * field::SwimmerStride;
            const std::string& birth = at(b, field::Birth + offset);
            const std::string digits = birthDigits(birth);
            const std::int32_t born = birthNumber(digits, birth);
            r.Bango[s] = at(b, field::Bango + offset);
            r.Qbango[s] = teamCode + digits;
            r.Namae[s] = at(b, field::Namae + offset);
            r.Gakunen[s] = "**";
            // A swimmer without birth date has no age (rather than the year of the race).
            r.Nenrei[s] = born == 0 ? std::int16_t {0} : store::AgeAt(born, date);
        }
        return r;
    }

    store::WorkingValues& m_wv;
    const Competition& m_competition;
    RelayInputSummary& m_summary;
    std::optional<RelayFile> m_file;
    std::string m_path;
};

// An error while reading or taking result block b, told with the file and the block.
Error inResult(const Error& e, std::int32_t b)
{
    // Example: an error in block 12 gets the context "Results.Dat 結果 No.12", followed by its own
    // context if it had one.
    std::string context = std::string(kResultsFile) + " 結果 No." + std::to_string(b);
    if (!e.context().empty())
        context += " " + e.context();
    return Error(e.number(), context);
}

} // namespace

Competition readGames(const std::filesystem::path& file)
{
    ControlFileReader reader = ControlFileReader::open(file);
    std::array<std::string, kGamesFields> fields;
    for (auto& f : fields)
        f = reader.next();
    Competition c;
    // The second field "1" selects the long course, and any other value the short course.
    c.course = fields[1] == "1" ? store::kLongCourse : store::kShortCourse;
    c.venue = store::FamilyName(fields[4]) + text::spaces(8);
    return c;
}

std::int32_t exportTime(std::string_view field)
{
    // Example: "1:02.34" is aligned to " 1:02.34"; characters 1–2, 4–5 and 7–8 give " 10234",
    // which is read as 10234 in mmsshh form.
    const std::string t = text::alignRight(field, 8);
    return num::toInt32(num::val(text::left(t, 2) + text::mid(t, 4, 2) + text::mid(t, 7, 2)));
}

RelayInputSummary transferRelays(store::WorkingValues& wv)
{
    RelayInputSummary summary;
    try {
        const Competition competition
            = readGames(wv.host(wv.exchangeFolder + std::string(kGamesFile)));
        ControlFileReader reader
            = ControlFileReader::open(wv.host(wv.exchangeFolder + std::string(kResultsFile)));
        TransferInput input(wv, competition, summary);
        Block block;
        while (!reader.atEnd()) {
            // The block number is set before its fields are read, so a read error also names the
            // block it stopped in.
            const std::int32_t b = summary.results + 1;
            try {
                for (auto& f : block)
                    f = reader.next();
                // Every block read is counted, the skipped ones included.
                summary.results = b;
                input.take(block);
            } catch (const Error& e) {
                throw inResult(e, b);
            }
        }
    } catch (const Error&) {
        // The working values are put in the end state before the error goes on; entries appended
        // before it stay in their files.
        exchange::steps::endAfterError(wv);
        throw;
    }
    // Reached only when every block was taken.
    exchange::selectFirstRegister(wv);
    return summary;
}

} // namespace swimreg::relay
