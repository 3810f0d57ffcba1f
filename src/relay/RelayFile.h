// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: swimreg developers
#pragma once

#include "platform/RecordFile.h"
#include "store/RecordBytes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace swimreg::store {
struct WorkingValues;
}

// The relay record files: one per prefecture, sex, course and relay event, in the register's sex
// folder, named by sex letter, course letter and event code ("ML23.dat"). Record 1 holds the count
// of entries, entry k is record k + 1.
namespace swimreg::relay {

inline constexpr int kSwimmers = 4;

namespace relayrecord {
inline constexpr std::size_t kLength = 256;
inline constexpr std::size_t Kiro = 0;
inline constexpr std::size_t kiro1ei = 4;
inline constexpr store::bytes::Field Shozoku {8, 12};
inline constexpr store::bytes::Field Basho {20, 12};
inline constexpr store::bytes::Field Nichi {32, 10};
inline constexpr std::size_t Bango = 42; // 4 x 7
inline constexpr std::size_t Qbango = 70; // 4 x 14
inline constexpr std::size_t Namae = 126; // 4 x 16
inline constexpr std::size_t Gakunen = 190; // 4 x 2
inline constexpr std::size_t Nenrei = 198; // 4 x 16-bit

constexpr store::bytes::Field bango(int s)
{
    return {Bango + static_cast<std::size_t>(s) * 7, 7};
}
constexpr store::bytes::Field qbango(int s)
{
    return {Qbango + static_cast<std::size_t>(s) * 14, 14};
}
constexpr store::bytes::Field namae(int s)
{
    return {Namae + static_cast<std::size_t>(s) * 16, 16};
}
constexpr store::bytes::Field gakunen(int s)
{
    return {Gakunen + static_cast<std::size_t>(s) * 2, 2};
}
constexpr std::size_t nenrei(int s)
{
    return Nenrei + static_cast<std::size_t>(s) * 2;
}
} // namespace relayrecord

// One relay entry. Texts hold the decoded field padded with spaces to its width.
struct RelayRecord {
    std::int32_t Kiro = 0; // relay time mmsshh, 0 = none
    std::int32_t kiro1ei = 0; // first swimmer's time
    std::string Shozoku; // team name
    std::string Basho; // venue
    std::string Nichi; // date of the race, yyyy/mm/dd
    std::array<std::string, kSwimmers> Bango; // registration numbers
    std::array<std::string, kSwimmers> Qbango; // team code + birth date yyyymmdd
    std::array<std::string, kSwimmers> Namae;
    std::array<std::string, kSwimmers> Gakunen; // school grade, "**" when not given
    std::array<std::int16_t, kSwimmers> Nenrei {}; // age on the day of the race

    // Blank texts and no times: what 新規 stores.
    static RelayRecord empty();
    static RelayRecord decode(std::string_view bytes);
    std::string encode() const;

    friend bool operator==(const RelayRecord&, const RelayRecord&) = default;
};

// The seven relay events: code (part of the file name), style code (7 medley, 6 free), distance
// code (3..6 for 100..800 m) and the name the lists print.
struct RelayEvent {
    int code;
    char style;
    char distance;
    std::string_view name;
};

inline constexpr int kFirstRelayCode = 23;
inline constexpr std::array<RelayEvent, 7> kRelayEvents {{
    {23, '7', '3', " １００ｍメドレーリレー"},
    {24, '7', '4', " ２００ｍメドレーリレー"},
    {25, '7', '5', " ４００ｍメドレーリレー"},
    {26, '6', '3', " １００ｍフリーリレー"},
    {27, '6', '4', " ２００ｍフリーリレー"},
    {28, '6', '5', " ４００ｍフリーリレー"},
    {29, '6', '6', " ８００ｍフリーリレー"},
}};

// The event code of a style and distance code of an export, 0 for a relay that is none of the
// seven (it goes to the file without event code, which nothing else reads).
int relayCodeOf(std::string_view style, std::string_view distance);

// "ML23.dat": "M" for otoko, "F" for onna, course letter, the code (none for 0), ".dat".
std::string relayFileName(std::string_view sexFolder, int course, int code);
// The Windows-form path of a relay file of a prefecture ("01".."80") in the data folder.
std::string relayFilePath(const store::WorkingValues& wv, std::string_view prefCode,
    std::string_view sexFolder, int course, int code);

// An open relay file. The count is read on opening; a file of 0 or 1 byte is empty. A negative
// count is error 9 and a count of entries the file does not hold error 62: a damaged header must
// neither be walked into billions of zero records nor have entries appended behind it.
class RelayFile {
public:
    // What to do with a missing file: create it (the folder must exist), or leave it missing and
    // count it as empty, for the passes that only read or rewrite what is there.
    enum class Missing { Create, Empty };

    RelayFile() = default;
    RelayFile(const std::filesystem::path& path, Missing missing);

    bool isOpen() const { return m_file.isOpen(); }
    const std::filesystem::path& path() const { return m_path; }
    std::int32_t count() const { return m_count; }

    // Entry k (record k + 1), zero bytes beyond the end of the file.
    RelayRecord entry(std::int32_t k) const;
    // Entries 1..count in one read.
    std::vector<RelayRecord> entries() const;
    void write(std::int32_t k, const RelayRecord& r);
    // The count into record 1.
    void writeCount(std::int32_t n);

private:
    platform::RecordFile m_file;
    std::filesystem::path m_path;
    std::int32_t m_count = 0;
};

// The relay file of a prefecture, sex, course and event code in the data folder. With
// Missing::Create a missing file is created, and with it the register folders of a prefecture
// that has none yet.
RelayFile openRelayFile(const store::WorkingValues& wv, std::string_view prefCode,
    std::string_view sexFolder, int course, int code, RelayFile::Missing missing);

} // namespace swimreg::relay
